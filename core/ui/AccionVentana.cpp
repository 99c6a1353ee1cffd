/*
 * Ends any wait indication before showing a database failure as a critical message box.
 */
#include "core/ui/AccionVentana.h"
#include "core/ui/AvisoEspera.h"
#include "core/ui/Servicios.h"

void MuestraErrorBD(Servicios& srv, QWidget* ventana, const ErrorBD& e) {
    TerminaAvisoEspera();
    srv.Mensaje(ventana, e.Mensaje(), QStringLiteral("Error"), Icono::Critico);
}
