#include "sales/ResultadoVentas.h"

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
    }
    return r;
}

ConsultaResultado DescripcionVentas(const ConsultaVentas& c, const MotorVentas::Resultado& corrida,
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
    r.PonColores(ColoresNivelVentas(c, colores), colores);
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
