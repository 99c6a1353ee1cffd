#include "results/ConsultaResultado.h"

int ConsultaResultado::NumNiveles() const {
    int n = 0;
    for (int i = 0; i < 4; ++i)
        if (!niveles[size_t(i)].titulo.isEmpty()) n = i + 1;
    return n;
}

void ConsultaResultado::PonColores(const std::array<quint32, 4>& colores, const std::array<quint32, 12>& tabla) {
    for (size_t i = 0; i < 4; ++i) niveles[i].color = colores[i];
    colorCliente = tabla[8];
    colorProveedor = tabla[10];
    colorOtro = tabla[11];
}
