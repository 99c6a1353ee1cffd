#include "results/ConsultaResultado.h"

int ConsultaResultado::NumNiveles() const {
    int n = 0;
    for (int i = 0; i < 4; ++i)
        if (!titulos[size_t(i)].isEmpty()) n = i + 1;
    return n;
}

void ConsultaResultado::PonColores(const std::array<quint32, 4>& niveles, const std::array<quint32, 12>& tabla) {
    colores = niveles;
    colorCliente = tabla[8];
    colorProveedor = tabla[10];
    colorOtro = tabla[11];
}
