#include "core/ProcesosPendientes.h"
#include "core/db/Conexion.h"
#include "core/db/Omision.h"
#include <QFile>
#include <fcntl.h>
#include <unistd.h>

namespace ProcesosPendientes {
namespace {

QByteArray Candado(Conexion& cn, const QString& proceso) {
    return QFile::encodeName(cn.Ruta() + QLatin1Char('-') + proceso + QStringLiteral(".lck"));
}

// A lock of the open file description (not of the process), so that a check made
// by this same process on another descriptor neither sees through nor drops it.
struct flock Cerrojo(short tipo) {
    struct flock f {};
    f.l_type = tipo;
    f.l_whence = SEEK_SET;
    f.l_start = 0;
    f.l_len = 0;
    return f;
}

void CreaTabla(Conexion& cn) {
    cn.Ejecuta(QStringLiteral("CREATE TABLE IF NOT EXISTS TB_Proceso (F_Proceso TEXT(20) PRIMARY KEY, F_Inicio DATE)"));
}

}  // namespace

EnCurso::EnCurso(Conexion& cn, const QString& proceso) : cn_(cn), proceso_(proceso) {
    fd_ = ::open(Candado(cn, proceso).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd_ >= 0) {
        struct flock f = Cerrojo(F_WRLCK);
        // Held by another workstation running the same process: its own lock keeps
        // the mark from being taken for an interrupted one; this run adds nothing.
        if (::fcntl(fd_, F_OFD_SETLK, &f) != 0) {
            ::close(fd_);
            fd_ = -1;
        }
    }
    CreaTabla(cn_);
    cn_.Ejecuta(QStringLiteral("INSERT OR REPLACE INTO TB_Proceso (F_Proceso, F_Inicio) "
                               "VALUES (?, strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime'))"),
                {proceso_});
}

EnCurso::~EnCurso() {
    if (fd_ >= 0) ::close(fd_);
}

void EnCurso::Termina() { Limpia(cn_, proceso_); }

bool Interrumpido(Conexion& cn, const QString& proceso) {
    // A table that cannot be read marks nothing as interrupted.
    bool marcado = false;
    Omision::Intenta(QStringLiteral("Lectura de los procesos en curso"), [&] {
        marcado = cn.ExisteTabla(QStringLiteral("TB_Proceso")) &&
                  cn.Valor(QStringLiteral("SELECT 1 FROM TB_Proceso WHERE F_Proceso = ?"), {proceso}).isValid();
    });
    if (!marcado) return false;
    const int fd = ::open(Candado(cn, proceso).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return true;
    struct flock f = Cerrojo(F_WRLCK);
    const bool libre = ::fcntl(fd, F_OFD_GETLK, &f) == 0 && f.l_type == F_UNLCK;
    ::close(fd);
    return libre;
}

void Limpia(Conexion& cn, const QString& proceso) {
    Omision::Intenta(QStringLiteral("Fin del proceso ") + proceso, [&] {
        if (cn.ExisteTabla(QStringLiteral("TB_Proceso")))
            cn.Ejecuta(QStringLiteral("DELETE FROM TB_Proceso WHERE F_Proceso = ?"), {proceso});
    });
}

}  // namespace ProcesosPendientes
