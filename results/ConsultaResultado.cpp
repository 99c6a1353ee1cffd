#include "results/ConsultaResultado.h"

int ConsultaResultado::NumNiveles() const {
    int n = 0;
    for (int i = 0; i < 4; ++i)
        if (!titulos[size_t(i)].isEmpty()) n = i + 1;
    return n;
}

std::array<quint32, 4> ColoresNivelVentas(const ConsultaVentas& c, const std::array<quint32, 12>& colores) {
    std::array<quint32, 4> r{};
    for (int i = 0; i < 4; ++i) {
        const QChar g = c.niveles[size_t(i)].grupo;
        if (g == QLatin1Char('C'))
            r[size_t(i)] = colores[8];
        else if (g == QLatin1Char('P'))
            r[size_t(i)] = colores[9];
        else if (g == QLatin1Char('F'))
            r[size_t(i)] = colores[11];
        else
            r[size_t(i)] = colores[size_t(i + 1)];
    }
    return r;
}

std::array<quint32, 4> ColoresNivelCxc(const ConsultaCxcResultado& c, const std::array<quint32, 12>& colores) {
    std::array<quint32, 4> r{};
    for (int i = 0; i < 4; ++i)
        r[size_t(i)] = c.niveles[size_t(i)].grupo == QLatin1Char('P') ? colores[9]
                       : c.proveedores                                ? colores[10]
                                                                      : colores[8];
    return r;
}

namespace {
void ColoresFijos(ConsultaResultado& r, const std::array<quint32, 12>& colores) {
    r.colorCliente = colores[8];
    r.colorProveedor = colores[10];
    r.colorOtro = colores[11];
}
}  // namespace

ConsultaResultado ConsultaResultado::DeVentas(const ConsultaVentas& c, const CorridaVentas& corrida,
                                              const std::array<quint32, 12>& colores) {
    ConsultaResultado r;
    switch (c.tipo) {
    case TipoConsulta::Periodo: r.tipo = TipoResultado::Periodo; break;
    case TipoConsulta::Comparativa: r.tipo = TipoResultado::Comparativa; break;
    case TipoConsulta::Anual: r.tipo = TipoResultado::Anual; break;
    }
    for (size_t i = 0; i < 4; ++i) {
        if (!c.niveles[i].Vacio()) {
            r.campos[i] = c.niveles[i].campo.trimmed();
            r.titulos[i] = c.niveles[i].titulo;
        }
        if (!c.cifras[i].Vacio()) r.cifras[i] = c.cifras[i].titulo;
        r.nivelCVM[i] = corrida.nivelCVM[i];
    }
    r.colores = ColoresNivelVentas(c, colores);
    ColoresFijos(r, colores);
    r.invertidas = c.invertidas;
    r.fi = c.fi;
    r.ff = c.ff;
    r.fic = c.fic;
    r.ffc = c.ffc;
    r.mesIni = c.mesIni;
    r.mesFin = c.mesFin;
    r.filtros = int(c.filtros.size());
    return r;
}

ConsultaResultado ConsultaResultado::DeCxc(const ConsultaCxcResultado& c, const std::array<quint32, 12>& colores) {
    ConsultaResultado r;
    r.tipo = c.antiguedad ? TipoResultado::Antiguedad : TipoResultado::Conceptos;
    for (size_t i = 0; i < 4; ++i) {
        r.campos[i] = c.niveles[i].campo.trimmed();
        r.titulos[i] = c.niveles[i].titulo;
    }
    r.cifras[0] = c.cifra;
    r.colores = ColoresNivelCxc(c, colores);
    ColoresFijos(r, colores);
    r.fi = c.fi;
    r.ff = c.ff;
    r.fc = c.fc;
    r.fr = c.fr;
    r.filtros = c.filtros;
    r.porVencimiento = c.porVencimiento;
    r.porcentajes = c.porcentajes;
    r.dias = c.dias;
    r.titRangos = c.titRangos;
    return r;
}
