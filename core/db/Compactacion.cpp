#include "core/db/Compactacion.h"
#include "core/db/Conexion.h"
#include "core/db/ErrorBD.h"
#include <QFile>
#include <QFileInfo>
#include <cstdio>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

namespace Compactacion {
namespace {
// Forces a file (or a folder's entries) onto the disk, so that the rename never
// puts a copy in place whose data is still only in memory.
void Sincroniza(const QString& ruta) {
    const int fd = ::open(QFile::encodeName(ruta).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) throw ErrorBD(SQLITE_IOERR, QString::fromLocal8Bit(std::strerror(errno)) + QStringLiteral(": ") + ruta);
    const int r = ::fsync(fd);
    const int e = errno;
    ::close(fd);
    if (r != 0 && e != EINVAL) throw ErrorBD(SQLITE_IOERR, QString::fromLocal8Bit(std::strerror(e)) + QStringLiteral(": ") + ruta);
}
}  // namespace

void CompactaArchivo(const QString& ruta, const QString& temporal) {
    if (QFile::exists(temporal) && !QFile::remove(temporal))
        throw ErrorBD(SQLITE_CANTOPEN, QStringLiteral("No se puede eliminar ") + temporal);
    try {
        {
            auto cn = Conexion::Abre(ruta);
            cn->Ejecuta(QStringLiteral("VACUUM INTO ?"), {temporal});
        }
        {
            auto copia = Conexion::Abre(temporal);
            const QString r = copia->Valor(QStringLiteral("PRAGMA quick_check")).toString();
            if (r != QStringLiteral("ok")) throw ErrorBD(SQLITE_CORRUPT, r);
        }
        Sincroniza(temporal);
        if (std::rename(QFile::encodeName(temporal).constData(), QFile::encodeName(ruta).constData()) != 0)
            throw ErrorBD(SQLITE_IOERR, QString::fromLocal8Bit(std::strerror(errno)));
        // The file is in place; a failure to record the rename on disk is not worth
        // undoing it for.
        try {
            Sincroniza(QFileInfo(ruta).absolutePath());
        } catch (const ErrorBD&) {
        }
    } catch (...) {
        QFile::remove(temporal);
        throw;
    }
}

}  // namespace Compactacion
