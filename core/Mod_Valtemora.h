#pragma once
#include "core/DisenoSubCls.h"
#include <QDate>
#include <QString>
#include <array>
#include <memory>
#include <optional>

class Conexion;

// Start-up, the local databases and shut-down: each function works on the
// connection it is given and answers what it read; filling the session with it is
// the start-up's and the windows' business.

// True when the file can be taken to exist: false for "", for a missing file or
// folder and for an invalid name; true for anything else (a folder, a file that
// cannot be read, a locked file).
bool ExisteArchivo(const QString& ruta);
// True only for an existing regular file (or a link to one).
bool EsArchivoRegular(const QString& ruta);

// Opens the main database on base (an existing connection object is kept and
// pointed at the file, so open recordsets follow it). False when the file does not
// open as a main database: the connection is then closed (or, when there was none,
// stays empty) and the caller tells the person (TerminaSinBase). A file held by
// another connection past the program's wait throws that ErrorBD (EsOcupada), the
// connection closed as well.
bool AbreBaseDatos(std::unique_ptr<Conexion>& base, const QString& ruta);

// The one row of the work database's path table (TB_Ruta).
struct RutaTrabajo {
    QString rutaSAE, rutaBase, rutaEmpresas, empresa, logo;
    int verSAE = 5;
};
// ErrorBD when the table has no row.
RutaTrabajo LeeRuta(Conexion& trabajo);

// Company name and tax id of the main database (TB_Parametro); ErrorBD without a row.
struct DatosEmpresa {
    QString nombre, rfc;
};
DatosEmpresa LeeParametros(Conexion& base);

// Brings the main database (and the work database, when given) up to date; a step
// that fails is skipped and logged (Omision). A company-list path of the old
// accounting version is replaced in TB_Ruta and in rutaEmpresas.
void ActualizaEsquema(Conexion& base, Conexion* trabajo, QString& rutaEmpresas);

// The sub-classification layouts of clients, suppliers and products (in that
// order) from the parameters; nothing when TB_Parametro has no row.
std::optional<std::array<DisenoSubCls, 3>> LeeSubClasificaciones(Conexion& base);

// The first and last day the analyses accept.
QDate FechaMinima();
QDate FechaMaxima();

// The caption of the main window for a company.
QString CaptionPrincipal(const QString& empresa);

// The work database of the program folder `carpeta`: VALTEMORA.ZMR inside it.
QString ArchivoTrabajo(const QString& carpeta);
// The main database's place in the program folder `carpeta`: DATOS/VALTEMORA.MDB
// inside it (the default when the configured one is missing).
QString ArchivoBase(const QString& carpeta);
// The temporary file of the work database's compaction (VALTEMORAR.ZMR): in the
// program folder, or beside the work database when a link puts it on another file system.
QString RutaTemporalTrabajo(const QString& carpeta);
// Empties the result tables, closes the work database (trabajo ends empty) and
// compacts it.
void LimpiaTrabajo(std::unique_ptr<Conexion>& trabajo, const QString& carpeta);
