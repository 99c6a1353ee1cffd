#pragma once
#include "core/Resultado.h"
#include <QString>
#include <optional>

class Conexion;

// The settings of the program: company name and tax id (main database), paths,
// accounting-system version and logo (work database), and the location of the
// main database.
namespace Configuracion {

// What the general-parameters window collects.
struct Datos {
    QString empresa;       // as typed
    QString rfc;           // as typed
    QString rutaSAE;       // accounting company database, as typed
    QString rutaEmpresas;  // company list file, as typed
    QString logo;          // logo picture, "" for none
    int verSAE = 5;        // accounting-system version to store
};

// The field a refused check points at.
enum class Campo { Empresa, RFC, RutaSAE, RutaEmpresas };

struct Rechazo {
    Campo campo;
    QString texto;
    QString etiqueta;
    Icono icono;
};

// Company name and tax id as they are stored: blanks removed at both ends, upper case.
QString Normaliza(const QString& texto);

// The first check the data fails, in the order the window checks them; nothing
// when everything is in order.
std::optional<Rechazo> Valida(const Datos& d);

// True when the path names an existing regular file (a folder is no file).
bool ExisteArchivoEmpresas(const QString& ruta);

// Company name and tax id, upper case, into the one row of TB_Parametro (main
// database) and the name into the one row of TB_Ruta (work database). A table
// without a row stays without one. Failures throw ErrorBD.
void GrabaParametros(Conexion& base, Conexion& trabajo, const QString& empresa, const QString& rfc);

// Every setting of the general-parameters window: the paths, the version and the
// logo into TB_Ruta, then GrabaParametros. Either all of it is written or, on a
// failure (ErrorBD, also for a TB_Ruta without its row), none of it.
void GrabaConfiguracion(Conexion& base, Conexion& trabajo, const Datos& d);

// The main database location into TB_Ruta.F_PSer of the work database; ErrorBD
// when the row is missing or the write fails.
void GrabaRutaBD(Conexion& trabajo, const QString& rutaBase);

// True when the file opens as a main database of this program (it holds the core
// tables TB_Parametro and TB_Usuario). Opening it changes nothing in it. A file
// that stays locked by another connection past the program's wait throws that
// ErrorBD (EsOcupada): it may well be a main database, in use elsewhere.
bool EsBasePrincipal(const QString& ruta);

}  // namespace Configuracion
