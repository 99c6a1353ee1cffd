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

bool NivelFechaVentas(TipoConsulta tipo, const QString& campo) {
    return campo == QLatin1String("F_FecApl") || (tipo == TipoConsulta::Periodo && campo == QLatin1String("F_FCad"));
}

int AnchoNivelVentas(TipoConsulta tipo, const QString& campo) {
    if (NivelFechaVentas(tipo, campo)) return 70;
    if (campo == QLatin1String("F_NLot") || campo == QLatin1String("F_ClaPro")) return 90;
    if (campo == QLatin1String("F_NSer")) return 110;
    if (campo == QLatin1String("F_ClaDoc")) return 130;
    return 60;
}

int NivelesMostrados(const ConsultaVentas& c) {
    int n = 0;
    for (int i = 0; i < 4; ++i)
        if (!c.niveles[size_t(i)].Vacio() && !c.niveles[size_t(i)].titulo.isEmpty()) n = i + 1;
    return n;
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
            const QString campo = c.niveles[i].campo.trimmed();
            r.titulos[i] = c.niveles[i].titulo;
            r.anchos[i] = AnchoNivelVentas(c.tipo, campo);
            r.fechas[i] = NivelFechaVentas(c.tipo, campo);
        }
        if (!c.cifras[i].Vacio()) r.cifras[i] = c.cifras[i].titulo;
        r.nivelCVM[i] = corrida.nivelCVM[i];
    }
    r.PonColores(ColoresNivelVentas(c, colores), colores);
    r.fi = c.fi;
    r.ff = c.ff;
    r.fic = c.fic;
    r.ffc = c.ffc;
    r.mesIni = c.mesIni;
    r.mesFin = c.mesFin;
    r.filtros = int(c.filtros.size());
    return r;
}
