/*
 * Checks for the session's work connection, then runs the result window as a modal dialog owned on
 * the stack.
 */
#include "results/ui/AbreResultado.h"
#include "core/db/Conexion.h"
#include "results/ui/VentanaResultado.h"

int AbreResultado(const Entorno& e, QWidget* padre, const ConsultaResultado& descripcion) {
    if (!e.sesion.Cn_Trabajo) return 0;
    VentanaResultado v(e, descripcion, padre);
    return v.exec();
}
