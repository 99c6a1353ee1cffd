#pragma once
#include <QString>
#include <memory>

// Locks of the program's own on the main database file itself, beside SQLite's: one
// byte for each long process that other workstations must see while it runs (the
// import, the generation of sub-classification codes). Being the file's own, the
// lock is the same whatever path or link reaches the file, on this machine or on
// another one through the share; the system drops it when the process ends, however
// it ends. The bytes lie past the ones SQLite locks and are never read or written.
//
// The locks belong to an open file description (not to the process), so that a
// check made by this same process sees a lock it holds elsewhere. The descriptors
// opened for them stay open while the file exists: closing any descriptor of a file
// drops every lock SQLite's connections of this process hold on it.
class Conexion;

namespace CerrojoBase {

enum class Proceso { Importacion = 0, GeneracionSubCls = 1 };

// The lock of `proceso` on the file at `ruta`, held until destruction.
class Retencion {
public:
    ~Retencion();
    Retencion(const Retencion&) = delete;
    Retencion& operator=(const Retencion&) = delete;
    // The lock, or nothing when another one holds it (or the file cannot be opened
    // for writing, so nothing can be written to it either). `dueno` is the connection
    // the process writes through, which Retenido then leaves out.
    static std::unique_ptr<Retencion> Toma(const QString& ruta, Proceso proceso, const Conexion* dueno = nullptr);

private:
    Retencion(int fd, Proceso proceso) : fd_(fd), proceso_(proceso) {}
    int fd_;
    Proceso proceso_;
};

// Someone (another workstation, or another part of this one) holds the lock of
// `proceso` on the file at `ruta`. False when the file cannot be opened, and when
// the one who holds it is `salvo` (given to Toma as its dueno): the lock is held by
// one at a time, so what `salvo` meets is then never that process of another.
bool Retenido(const QString& ruta, Proceso proceso, const void* salvo = nullptr);

}  // namespace CerrojoBase
