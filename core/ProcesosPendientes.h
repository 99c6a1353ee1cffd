#pragma once
#include <QString>
#include <memory>

class Conexion;

namespace CerrojoBase {
class Retencion;
}

// Long processes on the main database that leave it half done when they are cut
// short (the program killed, the machine off, a step that fails): the import, which
// replaces the company's information step by step and drops the relations while it
// copies documents and moves, and the generation of sub-classification codes, which
// rewrites them in batches. Each marks itself in the main database when it begins
// and clears the mark when it ends well, and holds a lock on the database file
// itself while it runs (core/db/CerrojoBase.h), the same lock whatever path or link
// reaches the file. The system drops that lock when the process ends, however it
// ends: a mark whose lock nobody holds is a process that did not finish.
namespace ProcesosPendientes {

inline const QString kImportacion = QStringLiteral("Importacion");
inline const QString kGeneracionSubCls = QStringLiteral("GeneracionSubCls");

// Marks `proceso` begun on `cn`'s main database and holds its lock until
// destruction, as `cn`'s: a lock that `cn` meets is then never taken for that process
// run by another workstation (ErrorBD::DelMotor). Throws ErrorBD when the mark cannot
// be written.
class EnCurso {
public:
    EnCurso(Conexion& cn, const QString& proceso);
    ~EnCurso();
    EnCurso(const EnCurso&) = delete;
    EnCurso& operator=(const EnCurso&) = delete;
    // The lock was free and is this run's (false: another workstation runs the same
    // process, and its own lock keeps the mark from being taken for an interrupted one).
    bool Propio() const { return retencion_ != nullptr; }
    // The process finished well: its mark goes (errors ignored: a mark left behind
    // only repeats a harmless repair or notice).
    void Termina();

private:
    Conexion& cn_;
    QString proceso_;
    std::unique_ptr<CerrojoBase::Retencion> retencion_;
};

// Another workstation (or another part of this one) runs `proceso` on this main
// database now.
bool EnMarcha(Conexion& cn, const QString& proceso);

// Waits, as the program waits for a lock (Conexion::EsperaHasta), until no one runs
// `proceso` on this main database; false when it still runs once the wait is over.
bool EsperaQueTermine(Conexion& cn, const QString& proceso);

// For what rewrites the main database (a compaction, a purge, the generation of
// sub-classification codes and the save of its layout): an import under way
// (another workstation's: this one imports in no other action) is waited for, within
// the action's bound (PlazoEspera); past it ErrorBD::Importando() is thrown, before
// anything is changed.
void EsperaImportacion(Conexion& cn);
// The same rewrite, inside its transaction once it has reserved the main database:
// an import that took its lock since the wait is refused there too
// (ErrorBD::Importando()); one that takes it later writes nothing until the
// transaction ends.
void RechazaImportacion(Conexion& cn);

// `proceso` began on this main database and did not finish, and no workstation runs
// it now. False when the mark cannot be read.
bool Interrumpido(Conexion& cn, const QString& proceso);

// Clears the mark of `proceso` (errors ignored).
void Limpia(Conexion& cn, const QString& proceso);

// For a run of an analysis, inside its transaction, once the transaction has read
// the main database (so that no import can commit until it ends): throws
// ErrorBD::Importando() when an import runs (what the transaction reads may be half
// imported), and answers whether the information mixes two imports (the last one
// did not end well).
bool LecturaMezclada(Conexion& cn);

// What a person reads who analyses the information an import left when it did not
// end (LecturaMezclada), asked in the same transaction: when an import had ended
// before it, the information mixes that import with the cut one; when none had, it
// is only the part of the first import that was written.
QString TextoMezcla(Conexion& cn);

}  // namespace ProcesosPendientes
