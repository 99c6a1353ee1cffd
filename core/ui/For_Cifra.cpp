/*
 * Sets up the shared permissions window for measure authorisation: kDiseno gives the names,
 * captions, the F_Cifras field, and the load and save functions that For_Cifra passes to
 * VentanaPermisos.
 */
#include "core/ui/For_Cifra.h"
#include "core/Accesos.h"

namespace {
void Carga(TablaPermisos& t, const QString& s) { CargaCifras(t, s); }

const DisenoPermisos kDiseno{
    "For_Cifra",
    "Seguridad en CIFRAS",
    "F_Cifras",
    "Cifra",
    90,
    "        Cifra         Si / No",
    "AUTORIZACION DE CIFRAS VALTEMORA",
    "AUTORIZACION A USUARIO",
    nullptr,
    Carga,
    GrabaCifras,
};
}  // namespace

For_Cifra::For_Cifra(const Entorno& e, std::shared_ptr<Recordset> usuarios, QWidget* padre)
    : VentanaPermisos(e, kDiseno, std::move(usuarios), padre) {}
