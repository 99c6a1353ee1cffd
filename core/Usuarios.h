#pragma once
#include "core/db/Recordset.h"
#include "core/Accesos.h"
#include <QString>
#include "core/db/Valores.h"
#include <QVariant>
#include <memory>
#include <optional>

class Conexion;

// The users of the program: the list with its current row shared by the user
// catalogue and the permission windows, adding, deleting and changing the class.
// User keys are compared without regard to letter case.

// The built-in user, never deleted.
inline const QString kUsuarioInterno = QStringLiteral("ZMR");
bool EsUsuarioInterno(const QString& clave);

// The WHERE condition that finds a user's row by his key in any letter case (the
// full case foldings compare), with its parameters. A key written without its
// folding (by an earlier version sharing the file) and a file whose keys could not
// yet be brought to their folded form at the start are found as before.
struct FiltroClave {
    QString condicion;
    Parametros valores;
};
FiltroClave FiltraClave(Conexion& cn, const QString& clave);

// Flags of a new user: no menu option, every measure.
QString AccesosNuevoUsuario();
QString CifrasNuevoUsuario();

// The users table as an editable snapshot ordered by class; the first row current.
Recordset AbreUsuarios(Conexion& cn);

enum class ResultadoAlta { Alta, Existe, Vacia };
// Adds a user with the key trimmed of blanks and the class as typed (and the key's
// folding), his key as first password and the flags of a new user. A key of blanks
// only answers Vacia; a key that exists once trimmed, in any letter case, also one
// added by another workstation an instant earlier, answers Existe; both write
// nothing. A key wider than the column throws ErrorBD.
ResultadoAlta AltaUsuario(Conexion& cn, const QString& clave, const QString& tipo);

enum class ResultadoBaja { Baja, Interno };
// Deletes the current row of the users snapshot unless it is the built-in user.
// A row changed or deleted meanwhile by someone else raises ErrorConcurrencia.
ResultadoBaja BajaUsuario(Recordset& usuarios);

// Sets the class of the current row; key, password and flags stay.
void CambiaClase(Recordset& usuarios, const QString& tipo);

// The stored flag string (F_Acceso or F_Cifras) of a user, Null read as ""; no value
// when the user's row does not exist.
std::optional<QString> LeeBanderas(Conexion& cn, const QString& campo, const QString& clave);

// Flips the flag of row fila (1..count) of a permissions table: "S" becomes "N",
// anything else (also "N", empty or "s") becomes "S". Answers the new flag, or ""
// when the table has no such row.
QString AlternaBandera(TablaPermisos& t, int fila);
