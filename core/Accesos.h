#pragma once
#include <QString>
#include <array>
#include <vector>

class Conexion;

// A permissions table (menu options or measures): rows 1..count with the control
// or field name, the flag ("S", "N" or empty) and the caption. The count is kept
// as the text the tables have always held ("14", "23"; empty = never loaded).
struct TablaPermisos {
    QString cuenta;
    std::vector<std::array<QString, 4>> filas;  // filas[i][1] name, [2] flag, [3] caption
    int Cuenta() const;
};

// Menu options (14) and measures (23) a user may use, stored per user as strings of
// "S"/"N" flags (F_Acceso, 30 characters; F_Cifras, 50 characters).

// Fills a table with the 14 option rows (or 23 measure rows) and the flags read
// from the string (character i for row i; empty when the string is shorter).
void CargaAccesos(TablaPermisos& t, const QString& acceso);
void CargaCifras(TablaPermisos& t, const QString& cifras);

// The one rule of the sales measures a user may see, asked by the builder (which
// buttons it enables), the saved queries (which they open) and the sales engine
// (which runs it refuses): a measure the user's table lists with a flag other than
// "S" is hidden; a measure it does not list (F_GInd, F_ImpMov, Uni_Conv) is not; with
// no table loaded every measure is hidden.
bool CifraVisible(const TablaPermisos& t, const QString& campo);

// The measure flags of a user, looked up by key without regard to letter case, as
// the login loads them. A measure the stored flags do not cover (no row for the
// user, a short flag text) is not allowed.
TablaPermisos CifrasDeUsuario(Conexion& cn, const QString& usuario);
// A measures table loaded from a flag text (tests, tools: CifrasDe(QString(50, 'S'))
// sees every measure).
TablaPermisos CifrasDe(const QString& banderas);

// The stored string of a table: 30 (or 50) characters, "N" where a row's flag is
// empty and beyond the rows.
QString TextoAccesos(const TablaPermisos& t);
QString TextoCifras(const TablaPermisos& t);
// Writes the flags into the user's row; answers whether the row existed.
bool GrabaAccesos(Conexion& cn, const TablaPermisos& t, const QString& clave);
bool GrabaCifras(Conexion& cn, const TablaPermisos& t, const QString& clave);

// Menu entry → toolbar button key of the six entries that have one; "" otherwise.
QString BotonDeMenu(const QString& menu);
// The other way: the menu entry a toolbar button opens; "" for a key without one.
QString MenuDeBoton(const QString& boton);
