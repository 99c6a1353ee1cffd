#pragma once
#include <QDate>
#include <QString>
#include <memory>

class Conexion;

// Maintenance of the main database: compaction and the purge of movement lines.
namespace Mantenimiento {

// The temporary file of the compaction: in the program folder, or in the
// database's folder when the database lies on another file system.
QString RutaTemporal(const QString& carpeta, const QString& ruta);

// ErrorBD when the program may not write the main database or the folders of the
// database and of the temporary file (Compactacion::VerificaEscritura).
void VerificaEscritura(const QString& carpeta, const QString& ruta);

// Compacts the main database at ruta and leaves base open on it again.
// A database the program may not write is refused with ErrorBD before anything is
// done (base stays open, nothing changes). Otherwise the main connection is
// closed; the file must be free of every other connection (one that reads or
// writes makes the compaction fail at once); the compacted copy goes through the
// temporary file, is checked, and replaces the database in one rename. On a
// failure the database stays as it was, the temporary file is removed, base is
// opened again and ErrorBD is thrown. When the main database
// cannot be opened again the program ends with the message of AbreBaseDatos and
// ErrorBD is thrown where ending returns.
void CompactaBD(std::unique_ptr<Conexion>& base, const QString& carpeta, const QString& ruta);

// Compaction and then the keys and relations of the main database.
void Pro_Compacta(std::unique_ptr<Conexion>& base, const QString& carpeta, const QString& ruta);

// Deletes the movement lines (TB_Factura) whose date lies in [desde, hasta], both
// days included; a range whose first day is after its last deletes nothing.
// Answers the lines deleted. Failures throw ErrorBD and delete nothing.
int BorraMovimientos(Conexion& base, const QDate& desde, const QDate& hasta);

// The text shown to the user for a failure of the compaction or the purge.
QString Motivo(int codigo, const QString& texto);

}  // namespace Mantenimiento
