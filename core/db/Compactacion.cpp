#include "Compactacion.h"
#include "Conexion.h"
#include "ErrorBD.h"
#include <QFile>
#include <cstdio>
#include <cerrno>
#include <cstring>
#include <sqlite3.h>

namespace Compactacion {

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
        if (std::rename(QFile::encodeName(temporal).constData(), QFile::encodeName(ruta).constData()) != 0)
            throw ErrorBD(SQLITE_IOERR, QString::fromLocal8Bit(std::strerror(errno)));
    } catch (...) {
        QFile::remove(temporal);
        throw;
    }
}

}  // namespace Compactacion
