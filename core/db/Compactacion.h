#pragma once
#include <QString>

class Conexion;

namespace Compactacion {

// The file a path names: the target of a link (of a chain of links), the path
// itself when it is no link or its target cannot be resolved.
QString ArchivoReal(const QString& ruta);

// Where the temporary file `nombre` of the compaction of `ruta` goes: in `carpeta`
// when that folder lies on the file system of the database file (after links),
// otherwise in the database file's own folder, since the compacted copy takes the
// database's place by a rename, which only works inside one file system.
QString RutaTemporal(const QString& carpeta, const QString& ruta, const QString& nombre);

// Throws ErrorBD (SQLITE_READONLY) unless the program may write the database file
// and the folders of the file and of the temporary file. The file's mode is read
// explicitly: a file without the write right for this process's user, group or
// others (as applies) is refused also for the superuser, whom the system itself
// would let write it.
void VerificaEscritura(const QString& ruta, const QString& temporal);

// Compacts a database file that nobody holds open. A link is followed: the file it
// points to is compacted and the link stays. The program must be allowed to write
// the file (VerificaEscritura), checked before anything is done. Then any leftover
// temporary file is removed, the database is copied compacted into the temporary
// file, the copy is checked, given the original's access rights, flushed to disk
// and only then renamed over the original. On any failure the original stays as it
// was, the temporary file is removed and ErrorBD is thrown.
void CompactaArchivo(const QString& ruta, const QString& temporal);

// Compacts the database of `cn` in place (VACUUM): the file keeps its name, inode
// and rights, and every other connection that has it open reads the compacted
// contents at its next statement (SQLite notices the change of the file), so no
// workstation is left reading a file that was replaced. The rewrite goes through a
// rollback journal beside the file: an interruption leaves the database as it was
// (the next opening rolls the journal back). It needs the file to itself for the
// time of the rewrite and waits for readers and writers elsewhere as long as the
// connection waits (EsperaOcupada); past that it throws ErrorBD (EsOcupada) with
// nothing changed. Statements kept on the connection are finished first.
void CompactaEnSuLugar(Conexion& cn);

// Removes what an interrupted compaction of `ruta` left behind: the temporary file
// and its journal files. Only when nobody holds the database (an exclusive lock is
// taken at once or not at all), so that a compaction running in another process is
// never disturbed. Answers whether the leftovers are gone; never throws.
bool QuitaRestos(const QString& ruta, const QString& temporal);

}  // namespace Compactacion
