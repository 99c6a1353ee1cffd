#include "core/ui/AccionVentana.h"
#include "core/Sesion.h"
#include "core/ui/Servicios.h"

void MuestraErrorBD(QWidget* ventana, const ErrorBD& e) {
    S().srv->Mensaje(ventana, e.Mensaje(), QStringLiteral("Error"),
                     Icono::Critico);
}
