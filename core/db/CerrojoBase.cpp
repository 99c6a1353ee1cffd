#include "core/db/CerrojoBase.h"
#include "core/db/Conexion.h"
#include <QFile>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace CerrojoBase {
namespace {

// SQLite locks the bytes from 0x40000000 to 0x400001FF; these lie a page further.
constexpr off_t kPrimerByte = 0x40000000 + 0x1000;

struct flock Cerrojo(short tipo, Proceso p) {
    struct flock f {};
    f.l_type = tipo;
    f.l_whence = SEEK_SET;
    f.l_start = kPrimerByte + off_t(p);
    f.l_len = 1;
    return f;
}

// The descriptors of one file not in use now, kept for the next lock or check.
struct Libres {
    dev_t dev;
    ino_t ino;
    std::vector<int> lectura, escritura;
};

// The locks this process holds: the file, the descriptor that holds it, who took it.
struct Propia {
    dev_t dev;
    ino_t ino;
    int fd;
    Proceso proceso;
    const void* dueno;
};

std::mutex mutex;
std::vector<Libres> libres;
std::vector<Propia> propias;

// A file that no longer exists can take its descriptors with it: no connection can
// reach it any more.
void QuitaBorrados() {
    for (auto it = libres.begin(); it != libres.end();) {
        const int fd = !it->escritura.empty() ? it->escritura.front() : !it->lectura.empty() ? it->lectura.front() : -1;
        struct stat st {};
        if (fd >= 0 && ::fstat(fd, &st) == 0 && st.st_nlink > 0) {
            ++it;
            continue;
        }
        for (int d : it->lectura) ::close(d);
        for (int d : it->escritura) ::close(d);
        it = libres.erase(it);
    }
}

// A descriptor of the file at `ruta`, open for writing when `escritura`; -1 when the
// file cannot be opened so.
int Toma(const QString& ruta, bool escritura, dev_t& dev, ino_t& ino) {
    const QByteArray nativa = QFile::encodeName(ruta);
    struct stat st {};
    if (::stat(nativa.constData(), &st) != 0 || !S_ISREG(st.st_mode)) return -1;
    dev = st.st_dev;
    ino = st.st_ino;
    {
        std::lock_guard<std::mutex> g(mutex);
        QuitaBorrados();
        for (Libres& l : libres) {
            if (l.dev != dev || l.ino != ino) continue;
            std::vector<int>& v = escritura ? l.escritura : l.lectura;
            if (!v.empty()) {
                const int fd = v.back();
                v.pop_back();
                return fd;
            }
            // A check may use a descriptor open for writing as well.
            if (!escritura && !l.escritura.empty()) {
                const int fd = l.escritura.back();
                l.escritura.pop_back();
                return fd;
            }
        }
    }
    const int fd = ::open(nativa.constData(), (escritura ? O_RDWR : O_RDONLY) | O_CLOEXEC);
    if (fd < 0) return -1;
    // The path may have been pointed at another file between the stat and the open.
    struct stat abierto {};
    if (::fstat(fd, &abierto) != 0 || abierto.st_dev != dev || abierto.st_ino != ino) {
        dev = abierto.st_dev;
        ino = abierto.st_ino;
    }
    return fd;
}

void Devuelve(int fd, dev_t dev, ino_t ino) {
    const bool escritura = (::fcntl(fd, F_GETFL) & O_ACCMODE) == O_RDWR;
    std::lock_guard<std::mutex> g(mutex);
    for (Libres& l : libres)
        if (l.dev == dev && l.ino == ino) {
            (escritura ? l.escritura : l.lectura).push_back(fd);
            return;
        }
    Libres l{dev, ino, {}, {}};
    (escritura ? l.escritura : l.lectura).push_back(fd);
    libres.push_back(std::move(l));
}

}  // namespace

std::unique_ptr<Retencion> Retencion::Toma(const QString& ruta, Proceso proceso, const Conexion* dueno) {
    dev_t dev;
    ino_t ino;
    const int fd = CerrojoBase::Toma(ruta, true, dev, ino);
    if (fd < 0) return nullptr;
    struct flock f = Cerrojo(F_WRLCK, proceso);
    if (::fcntl(fd, F_OFD_SETLK, &f) != 0) {
        Devuelve(fd, dev, ino);
        return nullptr;
    }
    {
        std::lock_guard<std::mutex> g(mutex);
        propias.push_back({dev, ino, fd, proceso, dueno ? static_cast<const void*>(dueno->Manejador()) : nullptr});
    }
    return std::unique_ptr<Retencion>(new Retencion(fd, proceso));
}

Retencion::~Retencion() {
    struct flock f = Cerrojo(F_UNLCK, proceso_);
    ::fcntl(fd_, F_OFD_SETLK, &f);
    {
        std::lock_guard<std::mutex> g(mutex);
        for (auto it = propias.begin(); it != propias.end(); ++it)
            if (it->fd == fd_ && it->proceso == proceso_) {
                propias.erase(it);
                break;
            }
    }
    struct stat st {};
    if (::fstat(fd_, &st) == 0) Devuelve(fd_, st.st_dev, st.st_ino);
}

bool Retenido(const QString& ruta, Proceso proceso, const void* salvo) {
    dev_t dev;
    ino_t ino;
    const int fd = CerrojoBase::Toma(ruta, false, dev, ino);
    if (fd < 0) return false;
    bool suya = false;
    if (salvo) {
        std::lock_guard<std::mutex> g(mutex);
        for (const Propia& p : propias)
            suya = suya || (p.dev == dev && p.ino == ino && p.proceso == proceso && p.dueno == salvo);
    }
    if (suya) {
        Devuelve(fd, dev, ino);
        return false;
    }
    struct flock f = Cerrojo(F_WRLCK, proceso);
    const bool retenido = ::fcntl(fd, F_OFD_GETLK, &f) == 0 && f.l_type != F_UNLCK;
    Devuelve(fd, dev, ino);
    return retenido;
}

}  // namespace CerrojoBase
