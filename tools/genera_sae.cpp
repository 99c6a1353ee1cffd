// Builds an SAE company file (Firebird) with generated data.
//   genera_sae ARCHIVO [--empresa N] [--semilla S] [--clientes N] [--proveedores N]
//              [--productos N] [--vendedores N] [--lineas N] [--documentos N]
//              [--partidas N] [--movimientos N] [--cxc N] [--cxp N]
//              [--desde AAAA-MM-DD] [--hasta AAAA-MM-DD] [--sin-casos] [--nombres-legibles]
//              [--indices] [--reemplaza]
// --indices gives the file the indexes a company file in use has on the keys the
// import joins on and looks up by; without it the file has none.
// --nombres-legibles writes the clients' and suppliers' names as a person writes
// them, without the old data's code-page spelling (a demo company).
// Without dates the data covers the twelve months up to today.
// A folder or file it may not write is said in Spanish, naming it; it then ends
// with code 1 and leaves nothing behind.
#include "import/sae/ConexionSAE.h"
#include "import/sae/ErrorSAE.h"
#include "tools/ArgumentosHerramienta.h"
#include "tools/GeneradorSAE.h"
#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QStringList>
#include <QFile>
#include <cerrno>
#include <cstdio>
#include <exception>
#include <fcntl.h>
#include <unistd.h>

namespace {

// Why the system refused a write, in the person's words.
QString Motivo(int so) {
    switch (so) {
    case EACCES:
    case EPERM: return QStringLiteral("no tiene permiso");
    case EROFS: return QStringLiteral("el sistema de archivos es de sólo lectura");
    case ENOSPC:
    case EDQUOT: return QStringLiteral("no hay espacio en el disco");
    case EISDIR: return QStringLiteral("es una carpeta");
    case EEXIST: return QStringLiteral("el archivo ya existe");
    case ENOENT:
    case ENOTDIR: return QStringLiteral("la carpeta no existe");
    default: return QStringLiteral("error del sistema %1").arg(so);
    }
}

// Gives the file `de` the name `a`; without `reemplaza` a file already named so is
// left alone (false, EEXIST). False with errno on failure.
bool PonNombre(const QByteArray& de, const QByteArray& a, bool reemplaza) {
    if (reemplaza) return ::rename(de.constData(), a.constData()) == 0;
    if (::renameat2(AT_FDCWD, de.constData(), AT_FDCWD, a.constData(), RENAME_NOREPLACE) == 0) return true;
    if (errno != EINVAL && errno != ENOSYS) return false;
    // A file system without that rename: a second name, then the first one goes.
    if (::link(de.constData(), a.constData()) != 0) return false;
    ::unlink(de.constData());
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace ArgumentosHerramienta;
    QList<Opcion> opciones{{"--sin-casos", false}, {"--nombres-legibles", false}, {"--indices", false},
                           {"--reemplaza", false}};
    for (const char* conValor : {"--empresa", "--semilla", "--clientes", "--proveedores", "--productos", "--vendedores",
                                 "--lineas", "--documentos", "--partidas", "--movimientos", "--cxc", "--cxp", "--desde",
                                 "--hasta"})
        opciones.append({conValor, true});
    const QString uso = QStringLiteral(
        "uso: genera_sae ARCHIVO [--empresa N] [--semilla S] [--clientes N] [--proveedores N]\n"
        "       [--productos N] [--vendedores N] [--lineas N] [--documentos N] [--partidas N]\n"
        "       [--movimientos N] [--cxc N] [--cxp N] [--desde AAAA-MM-DD] [--hasta AAAA-MM-DD]\n"
        "       [--sin-casos] [--nombres-legibles] [--indices] [--reemplaza]\n");
    Argumentos leidos;
    if (const std::optional<int> fin = Lee(argc, argv, uso, opciones, 1, leidos)) return *fin;
    const auto error = [&](const QString& texto) { return ErrorDeUso(argc, argv, texto, uso); };
    QCoreApplication app(argc, argv);
    GeneradorSAE::Opciones op;
    op.ruta = leidos.posicionales[0];
    op.hasta = QDate::currentDate();
    op.desde = op.hasta.addYears(-1).addDays(1);
    for (const auto& [k, v] : leidos.opciones) {
        bool ok = true;
        if (k == QLatin1String("--sin-casos")) {
            op.casosBorde = false;
        } else if (k == QLatin1String("--nombres-legibles")) {
            op.nombresLegados = false;
        } else if (k == QLatin1String("--indices")) {
            op.indices = true;
        } else if (k == QLatin1String("--reemplaza")) {
            op.reemplaza = true;
        } else if (k == QLatin1String("--desde") || k == QLatin1String("--hasta")) {
            const QDate d = QDate::fromString(v, Qt::ISODate);
            ok = d.isValid();
            (k == QLatin1String("--desde") ? op.desde : op.hasta) = d;
        } else if (k == QLatin1String("--semilla")) {
            op.semilla = v.toULongLong(&ok);
        } else {
            const int n = v.toInt(&ok);
            if (k == QLatin1String("--empresa")) op.empresa = n;
            else if (k == QLatin1String("--clientes")) op.clientes = n;
            else if (k == QLatin1String("--proveedores")) op.proveedores = n;
            else if (k == QLatin1String("--productos")) op.productos = n;
            else if (k == QLatin1String("--vendedores")) op.vendedores = n;
            else if (k == QLatin1String("--lineas")) op.lineas = n;
            else if (k == QLatin1String("--documentos")) op.documentos = n;
            else if (k == QLatin1String("--partidas")) op.partidas = n;
            else if (k == QLatin1String("--movimientos")) op.movimientos = n;
            else if (k == QLatin1String("--cxc")) op.cuentasCobrar = n;
            else if (k == QLatin1String("--cxp")) op.cuentasPagar = n;
            ok = ok && n >= 0 && (k != QLatin1String("--empresa") || (n >= 1 && n <= 99));
        }
        if (!ok) return error(QStringLiteral("valor no válido para %1: %2").arg(k, v));
    }
    // What the generator would refuse is said here, with the usage, before anything
    // is made.
    if (op.hasta < op.desde)
        return error(QStringLiteral("el rango de fechas no es válido: --desde %1 es posterior a --hasta %2")
                         .arg(op.desde.toString(Qt::ISODate), op.hasta.toString(Qt::ISODate)));
    if (ConexionSAE::EsRutaServidor(op.ruta))
        return error(QStringLiteral("sólo se generan archivos locales: ") + op.ruta);
    if (const QString carpeta = QFileInfo(op.ruta).path(); !QFileInfo(carpeta).isDir())
        return error(QStringLiteral("no existe la carpeta del archivo: ") + carpeta);
    if (!op.reemplaza && QFileInfo::exists(op.ruta))
        return error(QStringLiteral("el archivo ya existe: %1 (--reemplaza lo reemplaza)").arg(op.ruta));
    const auto falla = [](const QString& texto) {
        std::fprintf(stderr, "genera_sae: %s\n", qPrintable(texto));
        return 1;
    };
    if (QFileInfo(op.ruta).isDir())
        return falla(QStringLiteral("no se puede escribir el archivo %1: %2").arg(op.ruta, Motivo(EISDIR)));
    const QString carpeta = QFileInfo(op.ruta).path();
    if (::access(QFile::encodeName(carpeta).constData(), W_OK | X_OK) != 0)
        return falla(QStringLiteral("no se puede escribir en la carpeta %1: %2").arg(carpeta, Motivo(errno)));

    // The file is made beside its name and takes it only once it is whole: whatever
    // stops the generation leaves nothing behind, and a file it replaces stays until
    // then.
    const QString destino = op.ruta;
    op.ruta = QStringLiteral("%1.%2.tmp").arg(destino).arg(QCoreApplication::applicationPid());
    const bool reemplaza = op.reemplaza;
    op.reemplaza = false;
    QFile::remove(op.ruta);
    const auto deshace = [&] { QFile::remove(op.ruta); };
    try {
        QElapsedTimer t;
        t.start();
        const GeneradorSAE::Resumen r = GeneradorSAE::Genera(op);
        if (!PonNombre(QFile::encodeName(op.ruta), QFile::encodeName(destino), reemplaza)) {
            const int causa = errno;
            deshace();
            return falla(QStringLiteral("no se puede escribir el archivo %1: %2").arg(destino, Motivo(causa)));
        }
        qint64 total = 0;
        for (auto it = r.begin(); it != r.end(); ++it) {
            std::printf("%-14s %12lld\n", qPrintable(it.key()), static_cast<long long>(it.value()));
            total += it.value();
        }
        std::printf("%lld filas en %.1f s: %s\n", static_cast<long long>(total), t.elapsed() / 1000.0, qPrintable(destino));
    } catch (const ErrorSAE& e) {
        deshace();
        // A file the system would not let the engine write is said so; any other
        // failure with Firebird's number and text.
        if (const long so = e.Sistema(); so == EACCES || so == EPERM || so == EROFS || so == ENOSPC || so == EDQUOT)
            return falla(QStringLiteral("no se puede escribir el archivo %1: %2").arg(destino, Motivo(int(so))));
        return falla(QStringLiteral("%1 - %2").arg(e.Numero()).arg(e.Texto()));
    } catch (const std::exception& e) {
        deshace();
        return falla(QString::fromUtf8(e.what()));
    }
    return 0;
}
