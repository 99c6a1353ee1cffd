#pragma once
#include <QString>
#include <QStringList>
#include <vector>

class Conexion;

// Names that people read are listed in Spanish order, by their key
// (Funciones::ClaveEspanol: the collator's prefix, then the name). The catalogue
// tables keep each row's prefix (Funciones::PrefijoEspanol) in a column beside its
// name, written with the name, so that a list ordered by name orders by the stored
// prefix and then the name instead of computing a key for every row; a row without
// a prefix (written by something that does not know the column) has it computed as
// it is listed.
//
// Prefixes hold only under the collator that made them: TB_Parametro.F_VerOrd
// names it (Funciones::VersionClaveEspanol). Whoever writes a name writes its prefix
// too when the stored ones are this program's (Vigentes), and leaves the column
// alone otherwise; a program whose collator is another one (another ICU on this
// workstation) reads no stored prefix, and its start gives every row a prefix of its
// own collator.
namespace OrdenNombres {

struct NombreOrdenado {
    const char* tabla;
    const char* nombre;  // the name column
    const char* clave;   // the column of its key's prefix
    const char* disparador;  // the trigger that drops a prefix its name no longer has
};

// TB_Cliente, TB_Producto, TB_Vendedor, TB_Linea and TB_SubCls.
const std::vector<NombreOrdenado>& Nombres();
// The entry of a table's name column; nullptr when that name keeps no prefix.
const NombreOrdenado* Busca(const QString& tabla, const QString& nombre);

// True when the prefixes stored in the database are this program's (F_VerOrd names
// its collator); false also when the database has no F_VerOrd yet.
bool Vigentes(Conexion& cn);

// The ORDER BY terms that list a table's rows by a name: its stored prefix (computed
// for a row without one) and the name, when the table keeps prefixes and they are
// this program's, else the key computed for every row. Either gives the order of
// ClaveEspanol. Column names only: statements of one table.
QString Termino(Conexion& cn, const QString& tabla, const QString& nombre);

// The trigger of each entry: a name changed by a writer that did not change its
// prefix (another program, an earlier version of this one) loses the prefix, so the
// listing computes the key instead of trusting one of another name. (A change of
// letter case alone, whose prefix is the same, loses it too; the next write of the
// name brings it back.) Names no function of the program.
QStringList Disparadores();

// Brings a main database to this version's prefixes: the prefix columns, F_VerOrd
// and the triggers when they are missing, and when the prefixes stored are not this
// program's (or the columns are new), a prefix for every row and F_VerOrd set. One transaction:
// a failure (ErrorBD) leaves the file as it was. On a database up to date it writes
// nothing.
void Actualiza(Conexion& cn);

}  // namespace OrdenNombres
