/*
 * Binds the core's functions to one Sesion: each passes the session's connections, folder and
 * values to the core function of the same name and, for the readers, copies the result into the
 * session's fields. The work connection must be open (AbreBaseTrabajo) before LeeRuta, and the
 * main one before the functions that dereference Cn_Base.
 */
#include "core/ui/SesionPrograma.h"
#include "core/Accesos.h"
#include "core/FechaActualizacion.h"
#include "core/Mantenimiento.h"
#include "core/Mod_Valtemora.h"
#include "core/Seguridad.h"
#include "core/Sesion.h"
#include "core/db/BaseTrabajo.h"
#include "core/db/Conexion.h"

bool AbreBaseDatos(Sesion& s, const QString& ruta) { return AbreBaseDatos(s.Cn_Base, ruta); }

bool BaseDatosAbierta(const Sesion& s) { return s.Cn_Base && s.Cn_Base->Abierta(); }

void AbreBaseTrabajo(Sesion& s, const QString& ruta) {
    // The previous connection is released before the new one is opened.
    s.Cn_Trabajo.reset();
    s.Cn_Trabajo = Conexion::Abre(ruta);
    SinBorradoSeguro(*s.Cn_Trabajo, QStringLiteral("main"));
}

void LeeRuta(Sesion& s) {
    const RutaTrabajo r = LeeRuta(*s.Cn_Trabajo);
    s.V_RutaSAE = r.rutaSAE;
    s.V_RutaBase = r.rutaBase;
    s.V_RutaEmpresas = r.rutaEmpresas;
    // Overwritten by LeeParametros with the main database's company name when that runs
    // afterwards.
    s.V_NomEmpresa = r.empresa;
    s.V_Logo = r.logo;
    s.V_VerSAE = r.verSAE;
}

void LeeParametros(Sesion& s) {
    const DatosEmpresa d = LeeParametros(*s.Cn_Base);
    s.V_NomEmpresa = d.nombre;
    s.V_RFC = d.rfc;
}

void ActualizaEsquema(Sesion& s) { ActualizaEsquema(*s.Cn_Base, s.Cn_Trabajo.get(), s.V_RutaEmpresas); }

void LeeSubClasificaciones(Sesion& s) {
    // When nothing is read the session keeps its previous layout; items 0, 1 and 2 go to cli, prv
    // and pro.
    if (const auto d = LeeSubClasificaciones(*s.Cn_Base)) {
        s.cli = (*d)[0];
        s.prv = (*d)[1];
        s.pro = (*d)[2];
    }
}

void GrabaFechaAct(Sesion& s) { GrabaFechaAct(*s.Cn_Base); }

QString LeeFechaAct(Sesion& s) { return LeeFechaAct(*s.Cn_Base); }

void PreparaSesionValores(Sesion& s) {
    s.V_FechaMin = FechaMinima();
    s.V_FechaMax = FechaMaxima();
    LeeSubClasificaciones(s);
}

QString CaptionPrincipal(const Sesion& s) { return CaptionPrincipal(s.V_NomEmpresa); }

QString RutaTemporalTrabajo(const Sesion& s) { return RutaTemporalTrabajo(s.carpeta); }

void LimpiaTrabajo(Sesion& s) { LimpiaTrabajo(s.Cn_Trabajo, s.carpeta); }

bool EntraEnSesion(Sesion& s, const QString& clave, const QString& pass) {
    // One action of the person: its statements' waits share one bound.
    PlazoEspera plazo;
    const std::optional<UsuarioEntrado> usuario = EntraUsuario(*s.Cn_Base, clave, pass);
    // A rejected key or password leaves the session's user, options and flags as they were.
    if (!usuario) return false;
    // The session's user is the stored key: every later look-up of the user, the
    // saved queries' creator and the balance table's name read it.
    s.V_Usuario = usuario->clave;
    CargaAccesos(s.V_Opciones, usuario->acceso);
    s.V_Cifras = CifrasDeUsuario(*s.Cn_Base, usuario->clave);
    return true;
}


namespace Mantenimiento {

QString RutaTemporal(const Sesion& s) { return RutaTemporal(s.carpeta, s.V_RutaBase); }

void VerificaEscritura(const Sesion& s) { VerificaEscritura(s.carpeta, s.V_RutaBase); }

void CompactaBD(Sesion& s) { CompactaBD(s.Cn_Base, s.carpeta, s.V_RutaBase); }

void Pro_Compacta(Sesion& s) { Pro_Compacta(s.Cn_Base, s.carpeta, s.V_RutaBase); }

}  // namespace Mantenimiento
