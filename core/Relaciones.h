#pragma once

class Conexion;

// The keys and relations of the main database. The keys, once made, stay; the
// relations are dropped while an import copies documents, moves, receivables and
// payables, and added again at its end (and after a compaction). Every step that
// fails (a key already there, data that breaks a relation) is skipped silently.
namespace Relaciones {
void CreaRelaciones(Conexion& cn);
void QuitaRelaciones(Conexion& cn);
}  // namespace Relaciones
