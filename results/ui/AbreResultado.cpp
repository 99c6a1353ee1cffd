#include "results/ui/AbreResultado.h"
#include "results/ui/VentanaResultado.h"

int AbreResultado(QWidget* padre, Conexion& trabajo, const ConsultaResultado& descripcion, Servicios& srv) {
    VentanaResultado v(trabajo, descripcion, srv, padre);
    return v.exec();
}
