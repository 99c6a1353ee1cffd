#pragma once
#include <QString>

class Conexion;

// Long processes on the main database that leave it half done when they are cut
// short (the program killed, the machine off): the import, which drops the
// relations while it copies documents and moves, and the generation of
// sub-classification codes, which rewrites them in batches. Each marks itself in
// the main database when it begins and clears the mark when it ends, and holds a
// lock on a companion file beside the database (`<database>-<process>.lck`) while
// it runs. The system drops that lock when the process ends, however it ends: a
// mark whose lock nobody holds is a process that did not finish. The lock is the
// network file system's, the one SQLite's own locks rely on.
namespace ProcesosPendientes {

inline const QString kImportacion = QStringLiteral("Importacion");
inline const QString kGeneracionSubCls = QStringLiteral("GeneracionSubCls");

// Marks `proceso` begun on `cn`'s main database and holds its lock until
// Termina() or destruction. Throws ErrorBD when the mark cannot be written.
class EnCurso {
public:
    EnCurso(Conexion& cn, const QString& proceso);
    ~EnCurso();
    EnCurso(const EnCurso&) = delete;
    EnCurso& operator=(const EnCurso&) = delete;
    // The process finished: its mark goes (errors ignored: a mark left behind only
    // repeats a harmless repair or notice).
    void Termina();

private:
    Conexion& cn_;
    QString proceso_;
    int fd_ = -1;
};

// `proceso` began on this main database and did not finish, and no workstation runs
// it now. False when the mark cannot be read.
bool Interrumpido(Conexion& cn, const QString& proceso);

// Clears the mark of `proceso` (errors ignored).
void Limpia(Conexion& cn, const QString& proceso);

}  // namespace ProcesosPendientes
