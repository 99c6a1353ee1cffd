#include "core/db/Compactacion.h"
#include "core/db/Conexion.h"
#include "core/db/ErrorBD.h"
#include "core/db/Omision.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace Compactacion {
namespace {

QByteArray Nativa(const QString& ruta) { return QFile::encodeName(ruta); }

QString TextoErrno(int e, const QString& ruta) {
    return QString::fromLocal8Bit(std::strerror(e)) + QStringLiteral(": ") + ruta;
}

// Forces a file (or a folder's entries) onto the disk, so that the rename never
// puts a copy in place whose data is still only in memory.
void Sincroniza(const QString& ruta) {
    const int fd = ::open(Nativa(ruta).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) throw ErrorBD(SQLITE_IOERR, TextoErrno(errno, ruta));
    const int r = ::fsync(fd);
    const int e = errno;
    ::close(fd);
    if (r != 0 && e != EINVAL) throw ErrorBD(SQLITE_IOERR, TextoErrno(e, ruta));
}

bool EnGrupo(gid_t g) {
    if (g == ::getegid()) return true;
    const int n = ::getgroups(0, nullptr);
    if (n <= 0) return false;
    std::vector<gid_t> grupos(static_cast<size_t>(n));
    const int m = ::getgroups(n, grupos.data());
    for (int i = 0; i < m; ++i)
        if (grupos[static_cast<size_t>(i)] == g) return true;
    return false;
}

// The write right the mode grants to this process: the owner's bit for the owner,
// the group's for a member, the others' for everybody else.
bool ModoPermiteEscribir(const struct stat& st) {
    if (st.st_uid == ::geteuid()) return st.st_mode & S_IWUSR;
    if (EnGrupo(st.st_gid)) return st.st_mode & S_IWGRP;
    return st.st_mode & S_IWOTH;
}

[[noreturn]] void SinPermiso(const QString& ruta) {
    throw ErrorBD(SQLITE_READONLY, QStringLiteral("No se tiene permiso para escribir en ") + ruta);
}

void VerificaCarpeta(const QString& carpeta) {
    if (::access(Nativa(carpeta).constData(), W_OK | X_OK) != 0) SinPermiso(carpeta);
}

void QuitaTemporal(const QString& temporal) {
    for (const char* sufijo : {"", "-journal", "-wal", "-shm"}) {
        const QString f = temporal + QLatin1String(sufijo);
        if (QFileInfo(f).isFile() || QFileInfo(f).isSymLink()) QFile::remove(f);
    }
}

}  // namespace

QString ArchivoReal(const QString& ruta) {
    const QString real = QFileInfo(ruta).canonicalFilePath();
    return real.isEmpty() ? ruta : real;
}

QString RutaTemporal(const QString& carpeta, const QString& ruta, const QString& nombre) {
    const QString carpetaArchivo = QFileInfo(ArchivoReal(ruta)).absolutePath();
    struct stat sa {}, sb {};
    const bool mismo = ::stat(Nativa(carpeta).constData(), &sa) == 0 &&
                       ::stat(Nativa(carpetaArchivo).constData(), &sb) == 0 && sa.st_dev == sb.st_dev;
    return QDir(mismo ? carpeta : carpetaArchivo).filePath(nombre);
}

void VerificaEscritura(const QString& ruta, const QString& temporal) {
    const QString real = ArchivoReal(ruta);
    struct stat st {};
    if (::stat(Nativa(real).constData(), &st) != 0) throw ErrorBD(SQLITE_CANTOPEN, TextoErrno(errno, real));
    if (!S_ISREG(st.st_mode)) throw ErrorBD(SQLITE_CANTOPEN, QStringLiteral("No es un archivo: ") + real);
    // access() answers for a read-only file system also to the superuser; the mode
    // answers for the rights the file was given.
    if (::access(Nativa(real).constData(), W_OK) != 0 || !ModoPermiteEscribir(st)) SinPermiso(real);
    VerificaCarpeta(QFileInfo(real).absolutePath());
    VerificaCarpeta(QFileInfo(temporal).absolutePath());
}

void CompactaArchivo(const QString& ruta, const QString& temporal) {
    const QString real = ArchivoReal(ruta);
    VerificaEscritura(real, temporal);
    struct stat original {};
    if (::stat(Nativa(real).constData(), &original) != 0) throw ErrorBD(SQLITE_CANTOPEN, TextoErrno(errno, real));
    if (QFile::exists(temporal) && !QFile::remove(temporal))
        throw ErrorBD(SQLITE_CANTOPEN, QStringLiteral("No se puede eliminar ") + temporal);
    // A journal left beside an earlier copy would be played back into the new one.
    QuitaTemporal(temporal);
    try {
        {
            auto cn = Conexion::Abre(real);
            cn->Ejecuta(QStringLiteral("VACUUM INTO ?"), {temporal});
        }
        {
            auto copia = Conexion::Abre(temporal);
            const QString r = copia->Valor(QStringLiteral("PRAGMA quick_check")).toString();
            if (r != QStringLiteral("ok")) throw ErrorBD(SQLITE_CORRUPT, r);
        }
        // The copy takes the original's access rights before it takes its place, so
        // that the database is never reachable with other rights.
        if (::chmod(Nativa(temporal).constData(), original.st_mode & 07777) != 0)
            throw ErrorBD(SQLITE_IOERR, TextoErrno(errno, temporal));
        Sincroniza(temporal);
        if (std::rename(Nativa(temporal).constData(), Nativa(real).constData()) != 0)
            throw ErrorBD(SQLITE_IOERR, TextoErrno(errno, real));
        // The file is in place; a failure to record the rename on disk is not worth
        // undoing it for.
        Omision::Intenta(QStringLiteral("Registro en disco del reemplazo de ") + real,
                         [&] { Sincroniza(QFileInfo(real).absolutePath()); });
    } catch (...) {
        QuitaTemporal(temporal);
        throw;
    }
}

void CompactaEnSuLugar(Conexion& cn) {
    // A kept statement in the middle of its rows would make VACUUM refuse.
    cn.OlvidaEsquema();
    cn.DeshaceAbierta();
    cn.EjecutaScript(QStringLiteral("VACUUM main"));
    cn.OlvidaEsquema();
}

bool QuitaRestos(const QString& ruta, const QString& temporal) {
    bool restos = false;
    for (const char* sufijo : {"", "-journal", "-wal", "-shm"})
        restos = restos || QFileInfo::exists(temporal + QLatin1String(sufijo));
    if (!restos) return true;
    try {
        auto cn = Conexion::Abre(ruta);
        cn->EsperaOcupada(0);
        // A compaction in progress holds the database (the main one with a reserved
        // lock, the work one with a shared lock while it is copied): then the
        // temporary file is its own and stays.
        cn->EjecutaScript(QStringLiteral("BEGIN EXCLUSIVE"));
        QuitaTemporal(temporal);
        cn->EjecutaScript(QStringLiteral("ROLLBACK"));
    } catch (const ErrorBD&) {
        return false;
    }
    for (const char* sufijo : {"", "-journal", "-wal", "-shm"})
        if (QFileInfo::exists(temporal + QLatin1String(sufijo))) return false;
    return true;
}

}  // namespace Compactacion
