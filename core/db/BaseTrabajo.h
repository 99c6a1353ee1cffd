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
