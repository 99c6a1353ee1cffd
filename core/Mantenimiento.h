#pragma once
#include <QDate>
#include <QString>
#include <memory>

class Conexion;

// Maintenance of the main database: compaction and the purge of movement lines.
namespace Mantenimiento {

// The temporary file an earlier version's compaction went through: in the program
// folder, or in the database's folder when the database lies on another file
// system. Only removed when left over.
QString RutaTemporal(const QString& carpeta, const QString& ruta);

// ErrorBD when the program may not write the main database or its folder
// (Compactacion::VerificaEscritura).
void VerificaEscritura(const QString& carpeta, const QString& ruta);

// Compacts the main database at ruta in place on base, opening it first when it is
// not open (Compactacion::CompactaEnSuLugar): other workstations that have the file
// open go on reading it, compacted, and none is left on a removed file. A database
// the program may not write is refused with ErrorBD before anything is done. While
// another workstation reads or writes the file past the program's wait, nothing
// changes and ErrorBD (EsOcupada) is thrown; base stays open either way. Another
// workstation's import is waited for within the same wait, and past it nothing
// changes and ErrorBD::Importando() is thrown.
void CompactaBD(std::unique_ptr<Conexion>& base, const QString& carpeta, const QString& ruta);

// Compaction and then the keys and relations of the main database
// (Relaciones::RestauraRelaciones), as one action.
void Pro_Compacta(std::unique_ptr<Conexion>& base, const QString& carpeta, const QString& ruta);

// Deletes the movement lines (TB_Factura) whose date lies in [desde, hasta], both
// days included; a range whose first day is after its last deletes nothing.
// Answers the lines deleted. Failures throw ErrorBD and delete nothing; an import
// under way is waited for as by CompactaBD.
int BorraMovimientos(Conexion& base, const QDate& desde, const QDate& hasta);

}  // namespace Mantenimiento
