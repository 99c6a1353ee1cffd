#pragma once
#include <QString>

struct Sesion;

// The session of this run filled and used through the core's functions: the
// databases it holds open, the values read from them, and the rights of the
// logged-in user. Start-up and the windows call these on the session they were
// handed; the core's functions take connections and values and never reach the
// session themselves.

// Opens the main database on the session's connection (see AbreBaseDatos in
// core/Mod_Valtemora.h). False when the file does not open as a main database.
bool AbreBaseDatos(Sesion& s, const QString& ruta);
// The main database is open.
bool BaseDatosAbierta(const Sesion& s);
// Opens (or opens anew) the work database; errors go to the caller.
void AbreBaseTrabajo(Sesion& s, const QString& ruta);

// Reads the path table of the work database into the session.
void LeeRuta(Sesion& s);
// Reads the company name and tax id of the main database into the session.
void LeeParametros(Sesion& s);
// Brings the main database up to date; every failing step is skipped and logged.
void ActualizaEsquema(Sesion& s);
// Reloads the sub-classification layout from the parameters.
void LeeSubClasificaciones(Sesion& s);

// Date and time of the end of the last import; "11/11/1111" when there is none. The
// import writes it on its own connection (GrabaFechaAct of core/FechaActualizacion);
// this form of the session is kept for tests.
void GrabaFechaAct(Sesion& s);
QString LeeFechaAct(Sesion& s);

// The permitted date range and the sub-classification layout; the caption of the
// main window follows from CaptionPrincipal().
void PreparaSesionValores(Sesion& s);
QString CaptionPrincipal(const Sesion& s);

// The temporary file of the work database's compaction.
QString RutaTemporalTrabajo(const Sesion& s);
// Empties the result tables, closes the work database and compacts it.
void LimpiaTrabajo(Sesion& s);

// The user's key and password checked on the main database; on success the user's
// key as stored becomes the session's user, and his menu options and measure flags
// are loaded into the session, once for the session: the windows read them and none
// writes them. One action: its waits for other workstations share one bound
// (PlazoEspera).
bool EntraEnSesion(Sesion& s, const QString& clave, const QString& pass);

// Maintenance of the session's main database (see core/Mantenimiento.h).
namespace Mantenimiento {
QString RutaTemporal(const Sesion& s);
void VerificaEscritura(const Sesion& s);
void CompactaBD(Sesion& s);
void Pro_Compacta(Sesion& s);
}  // namespace Mantenimiento
