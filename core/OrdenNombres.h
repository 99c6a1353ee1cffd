#pragma once
#include <QString>
#include <QStringList>
#include <vector>

class Conexion;

// Names that people read are listed in Spanish order, by their key
// (Funciones::ClaveEspanol). The catalogue tables keep each row's key in a column
// beside its name, written with the name, so that a list ordered by name reads the
// key instead of computing it for every row; a row without a key (written by
// something that does not know the column) has it computed as it is listed.
//
// Keys hold only under the collator that made them: TB_Parametro.F_VerOrd names it
// (Funciones::VersionClaveEspanol). Whoever writes a name writes its key too when
// the stored keys are this program's (Vigentes), and leaves the key column alone
// otherwise; a program whose collator is another one (another ICU on this
// workstation) reads no stored key, and its start gives every row a key of its own
// collator.
namespace OrdenNombres {

struct NombreOrdenado {
    const char* tabla;
    const char* nombre;  // the name column
    const char* clave;   // the column of its key
    const char* disparador;  // the trigger that drops a key its name no longer has
};

// TB_Cliente, TB_Producto, TB_Vendedor, TB_Linea and TB_SubCls.
const std::vector<NombreOrdenado>& Nombres();
// The entry of a table's name column; nullptr when that name keeps no key.
const NombreOrdenado* Busca(const QString& tabla, const QString& nombre);

// True when the keys stored in the database are this program's (F_VerOrd names its
// collator); false also when the database has no F_VerOrd yet.
bool Vigentes(Conexion& cn);

// The ORDER BY term that lists a table's rows by a name: its stored key (computed
// for a row without one) when the table keeps keys and they are this program's,
// else the key computed for every row. Column names only: statements of one table.
QString Termino(Conexion& cn, const QString& tabla, const QString& nombre);

// The trigger of each entry: a name changed by a writer that did not change its key
// (another program, an earlier version of this one) loses the key, so the listing
// computes it instead of trusting one of another name. Names no function of the
// program.
QStringList Disparadores();

// Brings a main database to this version's keys: the key columns, F_VerOrd and the
// triggers when they are missing, and when the keys stored are not this program's
// (or the columns are new), a key for every row and F_VerOrd set. One transaction:
// a failure (ErrorBD) leaves the file as it was. On a database up to date it writes
// nothing.
void Actualiza(Conexion& cn);

}  // namespace OrdenNombres
