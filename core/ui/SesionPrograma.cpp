#include "core/ui/SesionPrograma.h"
#include "core/Accesos.h"
#include "core/FechaActualizacion.h"
#include "core/Mantenimiento.h"
#include "core/Mod_Valtemora.h"
#include "core/Seguridad.h"
#include "core/Sesion.h"
#include "core/db/BaseTrabajo.h"
#include "core/db/Conexion.h"

bool AbreBaseDatos(const QString& ruta) { return AbreBaseDatos(S().Cn_Base, ruta); }

bool BaseDatosAbierta() {
    const Sesion& s = S();
    return s.Cn_Base && s.Cn_Base->Abierta();
}

void AbreBaseTrabajo(const QString& ruta) {
    S().Cn_Trabajo.reset();
    S().Cn_Trabajo = Conexion::Abre(ruta);
    SinBorradoSeguro(*S().Cn_Trabajo, QStringLiteral("main"));
}

void LeeRuta() {
    Sesion& s = S();
    const RutaTrabajo r = LeeRuta(*s.Cn_Trabajo);
    s.V_RutaSAE = r.rutaSAE;
    s.V_RutaBase = r.rutaBase;
    s.V_RutaEmpresas = r.rutaEmpresas;
    s.V_NomEmpresa = r.empresa;
    s.V_Logo = r.logo;
    s.V_VerSAE = r.verSAE;
}

void LeeParametros() {
    Sesion& s = S();
    const DatosEmpresa d = LeeParametros(*s.Cn_Base);
    s.V_NomEmpresa = d.nombre;
    s.V_RFC = d.rfc;
}

void ActualizaEsquema() {
    Sesion& s = S();
    ActualizaEsquema(*s.Cn_Base, s.Cn_Trabajo.get(), s.V_RutaEmpresas);
}

void LeeSubClasificaciones() {
    Sesion& s = S();
    if (const auto d = LeeSubClasificaciones(*s.Cn_Base)) {
        s.cli = (*d)[0];
        s.prv = (*d)[1];
        s.pro = (*d)[2];
    }
}

void GrabaFechaAct() { GrabaFechaAct(*S().Cn_Base); }

QString LeeFechaAct() { return LeeFechaAct(*S().Cn_Base); }

void PreparaSesionValores() {
    Sesion& s = S();
    s.V_FechaMin = FechaMinima();
    s.V_FechaMax = FechaMaxima();
    LeeSubClasificaciones();
}

QString CaptionPrincipal() { return CaptionPrincipal(S().V_NomEmpresa); }

QString RutaTemporalTrabajo() { return RutaTemporalTrabajo(S().carpeta); }

void LimpiaTrabajo() {
    Sesion& s = S();
    LimpiaTrabajo(s.Cn_Trabajo, s.carpeta);
}

bool EntraEnSesion(const QString& clave, const QString& pass) {
    Sesion& s = S();
    const std::optional<QString> acceso = EntraUsuario(*s.Cn_Base, clave, pass);
    if (!acceso) return false;
    CargaAccesos(s.V_Opciones, *acceso);
    return true;
}

void CargaAccesos(const QString& acceso) { CargaAccesos(S().V_Opciones, acceso); }
void CargaCifras(const QString& cifras) { CargaCifras(S().V_Cifras, cifras); }
bool CifraAutorizada(const QString& campo) { return CifraAutorizada(S().V_Cifras, campo); }

namespace Mantenimiento {

QString RutaTemporal() {
    const Sesion& s = S();
    return RutaTemporal(s.carpeta, s.V_RutaBase);
}

void VerificaEscritura() {
    const Sesion& s = S();
    VerificaEscritura(s.carpeta, s.V_RutaBase);
}

void CompactaBD() {
    Sesion& s = S();
    CompactaBD(s.Cn_Base, s.carpeta, s.V_RutaBase);
}

void Pro_Compacta() {
    Sesion& s = S();
    Pro_Compacta(s.Cn_Base, s.carpeta, s.V_RutaBase);
}

}  // namespace Mantenimiento
