#pragma once
#include "core/Sesion.h"
#include <QString>

// Start-up, the local databases and shut-down.

// True when the file can be taken to exist: false for "", for a missing file or
// folder and for an invalid name; true for anything else (a folder, a file that
// cannot be read, a locked file).
bool ExisteArchivo(const QString& ruta);
// True only for an existing regular file (or a link to one).
bool EsArchivoRegular(const QString& ruta);

// Opens the main database on the session's connection (kept as an object, so open
// recordsets follow it). False when the file does not open as a main database: the
// connection is then closed and the caller tells the person (TerminaSinBase). A
// file held by another connection past the program's wait throws that ErrorBD
// (EsOcupada), the connection closed as well.
bool AbreBaseDatos(const QString& ruta);
// The main database is open.
bool BaseDatosAbierta();
// Opens (or opens anew) the work database; errors go to the caller.
void AbreBaseTrabajo(const QString& ruta);

// Reads the path table of the work database into the session.
void LeeRuta();
// Reads the company name and tax id of the main database into the session.
void LeeParametros();
// Brings the main database up to date; every failing step is skipped silently.
void ActualizaEsquema();
// Reloads the sub-classification layout from the parameters.
void LeeSubClasificaciones();

// Date and time of the end of the last import; "11/11/1111" when there is none.
void GrabaFechaAct();
QString LeeFechaAct();

// The permitted date range and the sub-classification layout; the caption of the
// main window follows from CaptionPrincipal().
void PreparaSesionValores();
QString CaptionPrincipal();

// The temporary file of the work database's compaction (VALTEMORAR.ZMR): in the
// program folder, or beside the work database when a link puts it on another file system.
QString RutaTemporalTrabajo();
// Empties the result tables, closes the work database and compacts it.
void LimpiaTrabajo();
