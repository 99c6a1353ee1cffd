#include "import/sae/AperturaSAE.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <cerrno>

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
constexpr long kAbiertaPorOtro = 335545107L;     // isc_already_opened: another engine instance holds the file
constexpr long kConflicto = 335544345L;          // isc_lock_conflict
constexpr long kEsperaBloqueo = 335544510L;      // isc_lock_timeout
constexpr long kCerrada = 335544528L;            // isc_shutdown

enum class Causa { SinRuta, NoExiste, Carpeta, OtraVersion, EnUso, SinPermiso, NoEsBase, Servidor, Usuario, Otra };

Causa Clasifica(const ErrorSAE& e, const QString& ruta) {
    if (ruta.trimmed().isEmpty()) return Causa::SinRuta;
    if (!ConexionSAE::EsRutaServidor(ruta)) {
        const QFileInfo fi(ruta);
        if (!fi.exists()) return Causa::NoExiste;
        if (fi.isDir()) return Causa::Carpeta;
        // The engine writes to the file it opens, even to read it.
        if (!fi.isReadable() || !fi.isWritable()) return Causa::SinPermiso;
    }
    const long so = e.Sistema();
    if (e.VersionDistinta()) return Causa::OtraVersion;
    if (e.Contiene(kAbiertaPorOtro) || e.Contiene(kConflicto) || e.Contiene(kEsperaBloqueo) || e.Contiene(kCerrada) ||
        so == EBUSY || so == EAGAIN || so == ETXTBSY)
        return Causa::EnUso;
    if (e.Contiene(kSinPermiso) || so == EACCES || so == EPERM || so == EROFS) return Causa::SinPermiso;
    if (so == ENOENT || so == ENOTDIR) return Causa::NoExiste;
    if (so == EISDIR) return Causa::Carpeta;
    if (e.Contiene(kRed)) return Causa::Servidor;
    if (e.Contiene(kUsuario)) return Causa::Usuario;
    // A file too short for a database page, or whose header is not Firebird's.
    if (e.Contiene(kNoEsBase) || (e.Contiene(kErrorES) && so == 0)) return Causa::NoEsBase;
    return Causa::Otra;
}

}  // namespace

QString CausaApertura(const ErrorSAE& e, const QString& ruta) {
    const QString r = QLatin1Char('<') + ruta + QLatin1Char('>');
    const QString revise = QStringLiteral(": revise su ruta en [Configuración / Parámetros Generales]");
    switch (Clasifica(e, ruta)) {
    case Causa::SinRuta:
        return QStringLiteral("No se ha indicado la ruta de la Base de Datos de SAE®: indíquela en [Configuración / "
                              "Parámetros Generales]");
    case Causa::NoExiste:
        return QStringLiteral("No existe el archivo %1 de la Base de Datos de SAE®").arg(r) + revise;
    case Causa::Carpeta:
        return QStringLiteral("%1 es una carpeta, no el archivo de la Base de Datos de SAE®").arg(r) + revise;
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
