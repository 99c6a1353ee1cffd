/*
 * Copies each level's text colour, then takes the three party colours from fixed entries of the
 * colour table.
 */
#include "results/ConsultaResultado.h"

void ConsultaResultado::PonColores(const std::array<quint32, 4>& colores, const std::array<quint32, 12>& tabla) {
    for (size_t i = 0; i < 4; ++i) niveles[i].color = colores[i];
    colorCliente = tabla[8];
    colorProveedor = tabla[10];
    colorOtro = tabla[11];
}
