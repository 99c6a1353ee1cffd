#include "results/ui/AbreResultado.h"
#include "core/Sesion.h"
#include "results/ui/VentanaResultado.h"

int AbreResultadoVentas(QWidget* padre, Conexion& trabajo, const ConsultaVentas& consulta,
                        const CorridaVentas& corrida, Servicios& srv) {
    VentanaResultado v(trabajo, ConsultaResultado::DeVentas(consulta, corrida, S().V_Colores), srv, padre);
    return v.exec();
}

int AbreResultadoCxc(QWidget* padre, Conexion& trabajo, const ConsultaCxcResultado& consulta, Servicios& srv) {
    VentanaResultado v(trabajo, ConsultaResultado::DeCxc(consulta, S().V_Colores), srv, padre);
    return v.exec();
}
