#include "import/sae/AperturaSAE.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <cerrno>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

Q_LOGGING_CATEGORY(lcSAE, "valtemora.sae", QtWarningMsg)

namespace SAE {

CopiaLocal HazCopiaLocal(const QString& rutaSAE, const QString& carpetaPrograma) {
    CopiaLocal c;
    if (ConexionSAE::EsRutaServidor(rutaSAE)) {
        c.error = QStringLiteral("La Base de Datos está en un servidor (%1): no es posible copiarla a esta computadora")
                      .arg(rutaSAE);
        return c;
    }
    const qsizetype corte = std::max(rutaSAE.lastIndexOf(QLatin1Char('/')), rutaSAE.lastIndexOf(QLatin1Char('\\')));
    const QString nombre = rutaSAE.mid(corte + 1);
    if (nombre.isEmpty()) {
        c.error = QStringLiteral("La ruta de la Base de Datos no incluye el nombre del archivo: %1").arg(rutaSAE);
        return c;
    }
    const QString carpeta = QDir(carpetaPrograma).filePath(QStringLiteral("TMPVALTEMORA"));
    if (!QDir().mkpath(carpeta)) {
        c.error = QStringLiteral("No se pudo crear la carpeta %1").arg(QDir::toNativeSeparators(carpeta));
        return c;
    }
    c.ruta = QDir(carpeta).filePath(nombre);

    QFile origen(rutaSAE);
    if (!origen.open(QIODevice::ReadOnly)) {
        c.error = QStringLiteral("No se pudo leer %1: %2").arg(rutaSAE, origen.errorString());
        return c;
    }
    QSaveFile destino(c.ruta);
    if (!destino.open(QIODevice::WriteOnly)) {
        c.error = QStringLiteral("No se pudo escribir %1: %2").arg(c.ruta, destino.errorString());
        return c;
    }
    QByteArray bloque;
    while (!origen.atEnd()) {
        bloque = origen.read(1 << 20);
        if (bloque.isEmpty() && origen.error() != QFileDevice::NoError) {
            c.error = QStringLiteral("No se pudo leer %1: %2").arg(rutaSAE, origen.errorString());
            destino.cancelWriting();
            return c;
        }
        if (destino.write(bloque) != bloque.size()) {
            c.error = QStringLiteral("No se pudo escribir %1: %2").arg(c.ruta, destino.errorString());
            destino.cancelWriting();
            return c;
        }
    }
    if (!destino.commit()) {
        c.error = QStringLiteral("No se pudo escribir %1: %2").arg(c.ruta, destino.errorString());
        return c;
    }
    // The embedded engine writes to the file it opens, even to read it.
    QFile::setPermissions(c.ruta, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
    c.ok = true;
    return c;
}

QString MensajeCopia(const CopiaLocal& c, const QString& salto) {
    return QStringLiteral("No fue posible crear la copia local de la Base de Datos de SAE®") + salto + c.error;
}

namespace {

// Codes of Firebird's status vector the causes are told by.
constexpr long kErrorES = 335544344L;            // isc_io_error: the engine could not open, read or lock the file
constexpr long kNoEsBase = 335544323L;           // isc_bad_db_format
constexpr long kSinPermiso = 335544352L;         // isc_no_priv
constexpr long kUsuario = 335544472L;            // isc_login
constexpr long kRed = 335544721L;                // isc_network_error
constexpr long kRechazo = 335544421L;            // isc_connect_reject: also a server that did not answer in time
constexpr long kAbiertaPorOtro = 335545107L;     // isc_already_opened: another engine instance holds the file
constexpr long kConflicto = 335544345L;          // isc_lock_conflict
constexpr long kEsperaBloqueo = 335544510L;      // isc_lock_timeout
constexpr long kCerrada = 335544528L;            // isc_shutdown
// Pages the engine cannot read or does not recognise: a damaged or cut file.
constexpr long kPaginasDanadas[] = {
    335544335L,  // isc_db_corrupt
    335544333L,  // isc_bug_check: internal consistency check
    335544405L,  // isc_badpage
    335544649L,  // isc_bad_checksum
    335544650L,  // isc_page_type_err
    335544736L,  // isc_io_read_err
    335545039L,  // isc_no_crypt_plugin: garbage over a page reads as an encrypted page
    335545043L,  // isc_decrypt_error
};

enum class Causa {
    SinRuta, NoExiste, Carpeta, SinPermisoCarpeta, OtraVersion, EnUso, SinPermiso, Danada, NoEsBase, Servidor,
    Usuario, Otra
};

struct Clase {
    Causa causa = Causa::Otra;
    QString carpeta;  // SinPermisoCarpeta: the folder this user may not enter (empty when not found)
};

// The first 20 bytes of the file are a Firebird header page: its type, a page
// size the engine writes and the flag of Firebird's on-disk structures.
bool CabeceraFirebird(const QString& ruta) {
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly)) return false;
    const QByteArray b = f.read(20);
    if (b.size() < 20 || b[0] != 1) return false;
    const auto palabra = [&](int i) { return quint16(quint8(b[i]) | quint8(b[i + 1]) << 8); };
    const quint16 pagina = palabra(16), ods = palabra(18);
    return pagina >= 1024 && (pagina & (pagina - 1)) == 0 && (ods & 0x8000) != 0;
}

// The engine read pages it does not recognise, or could not read them (past the end
// of a file cut short, or failing on the disk) out of a file that is Firebird's.
bool Danada(const ErrorSAE& e, bool archivoFirebird) {
    for (long c : kPaginasDanadas)
        if (e.Contiene(c)) return true;
    return archivoFirebird && e.Contiene(kErrorES) && e.TextoTras(kErrorES) == QLatin1String("read");
}

// A path the system says nothing of because a folder on the way to it may not be
// entered by this user: that folder (the nearest one that can be looked at and not
// entered), or an empty text when the path is simply not there.
std::optional<QString> CarpetaSinPermiso(const QString& ruta) {
    struct stat st;
    if (::stat(QFile::encodeName(ruta).constData(), &st) == 0 || errno != EACCES) return std::nullopt;
    for (QString d = QFileInfo(ruta).absolutePath();; d = QFileInfo(d).absolutePath()) {
        const QByteArray n = QFile::encodeName(d);
        if (::stat(n.constData(), &st) == 0 && ::access(n.constData(), X_OK) != 0) return d;
        if (QDir(d).isRoot()) return QString();
    }
}

Clase Clasifica(const ErrorSAE& e, const QString& ruta) {
    if (ruta.trimmed().isEmpty()) return {Causa::SinRuta};
    const bool local = !ConexionSAE::EsRutaServidor(ruta);
    if (local) {
        const QFileInfo fi(ruta);
        if (!fi.exists()) {
            if (std::optional<QString> carpeta = CarpetaSinPermiso(ruta)) return {Causa::SinPermisoCarpeta, *carpeta};
            return {Causa::NoExiste};
        }
        if (fi.isDir()) return {Causa::Carpeta};
        // The engine writes to the file it opens, even to read it.
        if (!fi.isReadable() || !fi.isWritable()) return {Causa::SinPermiso};
    }
    const long so = e.Sistema();
    if (e.VersionDistinta()) return {Causa::OtraVersion};
    if (e.Contiene(kAbiertaPorOtro) || e.Contiene(kConflicto) || e.Contiene(kEsperaBloqueo) || e.Contiene(kCerrada) ||
        so == EBUSY || so == EAGAIN || so == ETXTBSY)
        return {Causa::EnUso};
    if (e.Contiene(kSinPermiso) || so == EACCES || so == EPERM || so == EROFS) return {Causa::SinPermiso};
    if (so == ENOENT || so == ENOTDIR) return {Causa::NoExiste};
    if (so == EISDIR) return {Causa::Carpeta};
    if (e.Contiene(kRed) || e.Contiene(kRechazo)) return {Causa::Servidor};
    if (e.Contiene(kUsuario)) return {Causa::Usuario};
    if (Danada(e, local && CabeceraFirebird(ruta))) return {Causa::Danada};
    // A file too short for a database page, or whose header is not Firebird's.
    if (e.Contiene(kNoEsBase) || (e.Contiene(kErrorES) && so == 0)) return {Causa::NoEsBase};
    return {Causa::Otra};
}

QString Entre(const QString& ruta) { return QLatin1Char('<') + ruta + QLatin1Char('>'); }

QString TextoDanada(const QString& ruta) {
    return QStringLiteral("El archivo %1 de la Base de Datos de SAE® está dañado o incompleto: restáurelo de su "
                          "respaldo o cópielo de nuevo desde el sistema SAE®")
        .arg(Entre(ruta));
}

QString OtraVersionSAE() { return QStringLiteral(", que lee la importación: puede ser de otra versión de SAE®"); }

// The tables a statement reads, each with its alias (empty when it has none), as
// "FROM t [AS] a" and "JOIN t [AS] a" name them.
std::vector<std::pair<QString, QString>> TablasDe(const QString& sql) {
    static const QRegularExpression re(
        QStringLiteral(R"(\b(?:FROM|JOIN)\s+\(*\s*([A-Za-z_][A-Za-z0-9_$]*)(?:\s+(?:AS\s+)?([A-Za-z_][A-Za-z0-9_$]*))?)"),
        QRegularExpression::CaseInsensitiveOption);
    static const QStringList reservadas{QStringLiteral("WHERE"), QStringLiteral("LEFT"),  QStringLiteral("RIGHT"),
                                        QStringLiteral("INNER"), QStringLiteral("FULL"),  QStringLiteral("OUTER"),
                                        QStringLiteral("CROSS"), QStringLiteral("JOIN"),  QStringLiteral("ON"),
                                        QStringLiteral("ORDER"), QStringLiteral("GROUP"), QStringLiteral("UNION"),
                                        QStringLiteral("PLAN"),  QStringLiteral("ROWS"),  QStringLiteral("HAVING")};
    std::vector<std::pair<QString, QString>> r;
    for (auto it = re.globalMatch(sql); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        QString alias = m.captured(2);
        if (reservadas.contains(alias, Qt::CaseInsensitive)) alias.clear();
        r.emplace_back(m.captured(1).toUpper(), alias.toUpper());
    }
    return r;
}

// A column the import reads and the file lacks, with the table it is read from:
// Firebird names it as the statement does ("A.CVE_DOC" or "CVE_DOC"), and the
// statement says which table the alias stands for; a bare name may be of any table
// the statement reads.
QString TextoColumna(const ErrorSAE& e, const QString& ruta) {
    QString columna = e.TextoTras(ErrorSAE::kColumnaDesconocida).toUpper(), alias;
    if (const qsizetype punto = columna.lastIndexOf(QLatin1Char('.')); punto >= 0) {
        alias = columna.left(punto);
        columna = columna.mid(punto + 1);
    }
    QStringList tablas;
    for (const auto& [tabla, a] : TablasDe(e.Sentencia()))
        if ((alias.isEmpty() || alias == a || alias == tabla) && !tablas.contains(tabla)) tablas << tabla;
    QString t = QStringLiteral("La Base de Datos de SAE® %1 no tiene la columna %2").arg(Entre(ruta), columna);
    if (tablas.size() == 1) t += QStringLiteral(" de la tabla ") + tablas[0];
    else if (tablas.size() > 1) t += QStringLiteral(" de las tablas ") + tablas.join(QStringLiteral(" o "));
    return t + OtraVersionSAE();
}

}  // namespace

QString CausaApertura(const ErrorSAE& e, const QString& ruta) {
    const QString r = Entre(ruta);
    const QString revise = QStringLiteral(": revise su ruta en [Configuración / Parámetros Generales]");
    const Clase c = Clasifica(e, ruta);
    switch (c.causa) {
    case Causa::SinRuta:
        return QStringLiteral("No se ha indicado la ruta de la Base de Datos de SAE®: indíquela en [Configuración / "
                              "Parámetros Generales]");
    case Causa::NoExiste:
        return QStringLiteral("No existe el archivo %1 de la Base de Datos de SAE®").arg(r) + revise;
    case Causa::Carpeta:
        return QStringLiteral("%1 es una carpeta, no el archivo de la Base de Datos de SAE®").arg(r) + revise;
    case Causa::SinPermisoCarpeta:
        if (c.carpeta.isEmpty())
            return QStringLiteral("No tiene permiso para entrar en la carpeta del archivo %1 de la Base de Datos de SAE®")
                .arg(r);
        return QStringLiteral("No tiene permiso para entrar en la carpeta %1, donde está el archivo %2 de la Base de "
                              "Datos de SAE®")
            .arg(Entre(c.carpeta), r);
    case Causa::OtraVersion:
        return QStringLiteral("El archivo %1 es de otra versión de Firebird (por ejemplo 2.x), que este programa no "
                              "puede abrir directamente")
            .arg(r);
    case Causa::EnUso:
        return QStringLiteral("El archivo %1 de la Base de Datos de SAE® está en uso: otro programa lo tiene abierto")
            .arg(r);
    case Causa::SinPermiso:
        return QStringLiteral("No tiene permiso para leer y escribir el archivo %1 de la Base de Datos de SAE® (Firebird "
                              "necesita ambos, aun para leer)")
            .arg(r);
    case Causa::Danada:
        return TextoDanada(ruta);
    case Causa::NoEsBase:
        return QStringLiteral("El archivo %1 no es una Base de Datos de SAE® (no es una base de datos de Firebird)")
            .arg(r);
    case Causa::Servidor:
        return QStringLiteral("No fue posible comunicarse con el servidor de la Base de Datos de SAE® %1").arg(r);
    case Causa::Usuario:
        return QStringLiteral("El servidor de la Base de Datos de SAE® %1 no aceptó el usuario y la clave").arg(r);
    case Causa::Otra:
        break;
    }
    return QStringLiteral("No fue posible abrir la Base de Datos de SAE® %1").arg(r);
}

QString CausaLectura(const ErrorSAE& e, const QString& ruta) {
    if (Danada(e, true)) return TextoDanada(ruta);
    if (e.TablaDesconocida())
        return QStringLiteral("La Base de Datos de SAE® %1 no tiene la tabla %2")
                   .arg(Entre(ruta), e.TextoTras(ErrorSAE::kTablaDesconocida).toUpper()) +
               OtraVersionSAE();
    if (e.ColumnaDesconocida()) return TextoColumna(e, ruta);
    // This layer's own failures (a value out of range in a row) say it in Spanish.
    if (e.Numero() == 0) return e.Texto();
    return QStringLiteral("No fue posible leer la Base de Datos de SAE® %1").arg(Entre(ruta));
}

QString TextoLectura(const ErrorSAE& e, const QString& ruta) {
    return QString::number(e.Numero()) + QStringLiteral(" - ") + CausaLectura(e, ruta);
}

QString MensajeApertura(const ErrorSAE& e, const QString& ruta, const QString& salto) {
    QString m = QString::number(e.Numero()) + QStringLiteral(" - ") + CausaApertura(e, ruta) + salto +
                QStringLiteral("Imposible Abrir Base de Datos de Red") + salto + salto;
    if (e.VersionDistinta())
        m += QStringLiteral("Indique en la configuración la ruta a través de su servidor (servidor:ruta)");
    else
        m += QStringLiteral("Intente seleccionando 'Crear copia Local'");
    return m;
}

void AnotaError(const QString& que, const ErrorSAE& e) {
    qCWarning(lcSAE).noquote() << que << "- error" << e.Numero() << e.Texto();
}

QString NumeroEmpresa(int n) {
    return n < 10 ? QStringLiteral("0%1").arg(n) : QString::number(n);
}

QString BuscaNumEmpresa(ConexionSAE& cn) {
    for (int n = 1; n <= 99; ++n) {
        const QString num = NumeroEmpresa(n);
        try {
            CursorSAE c = cn.Consulta(QStringLiteral("Select * From CONC") + num + QStringLiteral(" "));
            c.Siguiente();
            return num;
        } catch (const ErrorSAE& e) {
            if (!e.TablaDesconocida()) throw;
        }
    }
    return {};
}

QString MensajeSinEmpresa(const QString& salto) {
    return QStringLiteral("No se encontró ninguna empresa en la Base de Datos de SAE®") + salto +
           QStringLiteral("(se buscaron las tablas CONC01 a CONC99)");
}

}  // namespace SAE
