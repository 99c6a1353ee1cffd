/*
 * Builds the user access window as a VentanaPermisos given one fixed design: its object name,
 * captions and notice, the field F_Acceso, and loading through CargaAccesos and saving through
 * GrabaAccesos.
 */
#include "core/ui/For_Acceso.h"
#include "core/Accesos.h"

namespace {
void Carga(TablaPermisos& t, const QString& s) { CargaAccesos(t, s); }

const DisenoPermisos kDiseno{
    "For_Acceso",
    "Seguridad en ACCESOS",
    "F_Acceso",
    "Opción",
    200,
    "       Acceso     Si / No",
    "ACCESO DE OPCIONES VALTEMORA",
    "SEGURIDAD A USUARIO",
    "Los Cambios de ACCESO aplicaran en la próxima SESION del Usuario Seleccionado.",
    Carga,
    GrabaAccesos,
};
}  // namespace

For_Acceso::For_Acceso(const Entorno& e, std::shared_ptr<Recordset> usuarios, QWidget* padre)
    : VentanaPermisos(e, kDiseno, std::move(usuarios), padre) {}
