#pragma once
#include <QString>
#include <QStringList>

class Conexion;

// The work database (the file that holds the query results) joins the main
// connection under the name "trabajo", so one statement can read the main database
// and write the work one. The sales and the receivables engines attach the same file
// under the same name, and either may find it attached by the other.

// Turns secure_delete off for the work database under `esquema` ("main" on the work
// connection, "trabajo" where it is attached): its freed pages need no overwriting.
void SinBorradoSeguro(Conexion& cn, const QString& esquema);

// The file attached as "trabajo"; empty when none is.
QString ArchivoTrabajo(Conexion& base);

// Attaches the file at `ruta` (its path bound, never spliced into the SQL) as
// "trabajo", detaching whatever was attached under that name. ATTACH would create a
// missing file, so a path that is not an existing file is refused with ErrorBD and
// nothing is attached.
void AdjuntaTrabajo(Conexion& base, const QString& ruta);

// How many of the named tables the attached work database holds.
int TablasDeTrabajo(Conexion& base, const QStringList& tablas);

// The condition that makes a row of a result table a zero row: each measure named
// is 0.00 once rounded to cents. Sums that cancel out leave floating residues (a few
// 1e-11) that the grid shows as 0.00; such a row is as empty as one of exact zeros.
// Half a cent is no residue: a sum that should be 0.005 may come out a hair below it
// depending on the order of its terms, so the bound sits just under half a cent
// rather than at round(x, 2) = 0. A Null measure is no zero. Names from the
// program's own tables only.
QString CondicionCeros(const QStringList& cifras);
