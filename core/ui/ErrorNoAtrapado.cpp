/*
 * Shows a database error's code and text as a critical message, then calls the services' Termina
 * with 1.
 */
#include "core/ui/ErrorNoAtrapado.h"
#include "core/ui/Servicios.h"
#include "core/Sesion.h"

void ErrorNoAtrapado(QWidget* padre, const ErrorBD& e) {
    Sesion& s = S();
    s.srv->Mensaje(padre, QStringLiteral("Error %1: %2").arg(e.Codigo()).arg(e.Texto()), QStringLiteral("Error"),
                   Icono::Critico);
    s.srv->Termina(1);
}
