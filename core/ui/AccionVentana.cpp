#include "core/ui/AccionVentana.h"
#include "core/Sesion.h"
#include "core/ui/Servicios.h"

void MuestraErrorBD(QWidget* ventana, const ErrorBD& e) {
    S().srv->Mensaje(ventana, QStringLiteral("Error %1: %2").arg(e.Codigo()).arg(e.Texto()), QStringLiteral("Error"),
                     Icono::Critico);
}
