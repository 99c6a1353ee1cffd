/*
 * Describes what the result window shows for a finished sales run. DescripcionVentas maps the kind
 * to the result kind and table, then fills each level's caption, width, date flag and party flag.
 * It sets the level colours, lets PonCifras add the figure columns, order options and labels of
 * the kind, and lets Titulos add the print title lines. Fields are looked up in the sales field
 * table by trimmed name; an unknown name gives a null descriptor, and the helpers then answer
 * false.
 */
#include "sales/ResultadoVentas.h"
#include "core/db/Valores.h"
#include "queries/TituloConsulta.h"
#include "sales/CamposVentas.h"
#include <algorithm>

// An empty level passes nullptr, so ColorNivel gives it no field colour.
std::array<quint32, 4> ColoresNivelVentas(const ConsultaVentas& c, const std::array<quint32, 12>& colores) {
    std::array<quint32, 4> r{};
    // A party level takes the clients' colour; the window colours each row by its party.
    for (size_t i = 0; i < 4; ++i)
        r[i] = ColorNivel(c.niveles[i].Vacio() ? nullptr : BuscaCampoVentas(c.niveles[i].campo.trimmed()), colores,
                          false);
    return r;
}

bool NivelFechaVentas(TipoConsulta tipo, const QString& campo) {
    const CampoVentas* f = BuscaCampoVentas(campo);
    // A level counts as a date when its field is of the date class and is either the kind's own
    // date field or any date in the period kind.
    return f && f->tipo == ClaseColumnaFiltro::Fecha && (f->EsFechaDelTipo() || tipo == TipoConsulta::Periodo);
}

bool EsConceptoVentas(const QString& campo) {
    const CampoVentas* f = BuscaCampoVentas(campo);
    return f && f->EsConcepto();
}

int AnchoNivelVentas(TipoConsulta tipo, const QString& campo) {
    return AnchoNivel(BuscaCampoVentas(campo), NivelFechaVentas(tipo, campo));
}


namespace {

QString NombreMes(int mes) {
    static const char* const nombres[] = {"Enero", "Febrero", "Marzo", "Abril", "Mayo", "Junio", "Julio",
                                          "Agosto", "Septiembre", "Octubre", "Noviembre", "Diciembre"};
    // A month outside 1..12 gives an empty name instead of reading past the twelve entries.
    return mes >= 1 && mes <= 12 ? QString::fromLatin1(nombres[mes - 1]) : QString();
}

QString AbreviaturaMes(int mes) {
    static const char* const nombres[] = {"Ene", "Feb", "Mzo", "Abr", "May", "Jun",
                                          "Jul", "Ago", "Sep", "Oct", "Nov", "Dic"};
    return mes >= 1 && mes <= 12 ? QString::fromLatin1(nombres[mes - 1]) : QString();
}

QString Fecha(const QDate& d) { return Valores::FechaPantalla(d); }

// "dd/MM/yyyy A dd/MM/yyyy"
QString Rango(const QDate& desde, const QDate& hasta) { return Fecha(desde) + QStringLiteral(" A ") + Fecha(hasta); }

// The months an annual window shows: those of the query, kept to 1..12 (one when a
// month is missing).
int MesesMostrados(const ConsultaVentas& c) {
    if (!c.mesIni.isValid() || !c.mesFin.isValid()) return 1;
    // A range longer than twelve months still shows only twelve columns; an empty or reversed
    // count shows one.
    return std::clamp(MesesAnuales(c.mesIni, c.mesFin), 1, 12);
}

// The columns of figures, the order options and the window's own labels of each kind.
void PonCifras(const ConsultaVentas& c, ConsultaResultado& r) {
    auto cifra = [&](const QString& campo, const QString& titulo) { r.cifras.push_back({campo, titulo}); };
    auto opcion = [&](const QString& t, const QString& campo, bool habilitada, bool marcada = false) {
        r.orden.push_back({t, campo, habilitada, marcada});
    };
    // A missing measure gives an empty caption, which the period kind turns into "S/C".
    auto titulo = [&](int k) { return c.cifras[size_t(k)].Vacio() ? QString() : c.cifras[size_t(k)].titulo; };
    switch (c.tipo) {
    case TipoConsulta::Anual: {
        // A column per month of the range and the total; twelve month options from the
        // first of the range, only those of the range enabled.
        const int meses = MesesMostrados(c);
        // The range's start is moved to day 1 so the loop steps by whole months; an invalid start
        // makes no month columns.
        QDate d(c.mesIni.isValid() ? QDate(c.mesIni.year(), c.mesIni.month(), 1) : QDate());
        for (int j = 0; j < meses && d.isValid(); ++j, d = d.addMonths(1))
            cifra(QStringLiteral("F_M%1").arg(d.month()), NombreMes(d.month()) + QLatin1Char(' ') + QString::number(d.year()));
        cifra(QStringLiteral("F_M13"), QStringLiteral("Total"));
        const int primero = c.mesIni.isValid() ? c.mesIni.month() : 1;
        for (int i = 0; i < 12; ++i) {
            // Month numbers wrap from the first month. With primero 11, i 0, 1 and 2 give months
            // 11, 12 and 1, and only the first `meses` of them are enabled.
            const int mes = (primero - 1 + i) % 12 + 1;
            opcion(AbreviaturaMes(mes), QStringLiteral("F_M%1").arg(mes), i < meses);
        }
        // The total is the option checked by default in the annual kind.
        opcion(QStringLiteral("Tot"), QStringLiteral("F_M13"), true, true);
        r.etiquetas << titulo(0);
        break;
    }
    case TipoConsulta::Comparativa: {
        const QString t = titulo(0);
        // The comparative kind always has these four columns: the first measure, the same measure
        // over the second range, their difference and its percentage.
        const QStringList campos{QStringLiteral("F_C1"), QStringLiteral("F_C2"), QStringLiteral("F_Df"), QStringLiteral("F_Pr")};
        const QStringList titulos{t, QStringLiteral("VS. ") + t, QStringLiteral("Diferencia"), QStringLiteral("% Dif.")};
        for (int k = 0; k < 4; ++k) {
            cifra(campos[k], titulos[k]);
            opcion(titulos[k], campos[k], true, k == 0);
        }
        // The window's two labels are the main range and the comparison range.
        r.etiquetas << Rango(c.fi, c.ff) << Rango(c.fic, c.ffc);
        break;
    }
    case TipoConsulta::Periodo:
        // The measures with a caption; an option per measure, "S/C" and disabled
        // where there is none.
        for (int k = 0; k < 4; ++k) {
            const QString t = titulo(k), campo = QStringLiteral("F_C%1").arg(k + 1);
            if (!t.isEmpty()) cifra(campo, t);
            // The first option is checked even when it is the disabled "S/C".
            opcion(t.isEmpty() ? QStringLiteral("S/C") : t, campo, !t.isEmpty(), k == 0);
        }
        break;
    }
    // The name-order option closes the list for every kind and is never checked.
    opcion(QStringLiteral("Abc"), QStringLiteral("F_Nm"), true);
}

// The title lines of prints and exports: the analysis and kind, the dates, the filters.
QStringList Titulos(const ConsultaVentas& c) {
    auto mes = [](const QDate& d) {
        // Gives lines such as "Marzo - 2023 ]"; the opening bracket comes from the prefix.
        return NombreMes(d.month()) + QStringLiteral(" - ") + QString::number(d.year()) + QStringLiteral(" ]");
    };
    // LineaFiltros receives only the number of filter rows.
    const QString filtros = LineaFiltros(c.filtros.size());
    switch (c.tipo) {
    case TipoConsulta::Anual:
        return {QStringLiteral("ANALISIS DE VENTAS [CONSULTA ANUAL]"), QStringLiteral("Desde: [ ") + mes(c.mesIni),
                QStringLiteral("Hasta: [ ") + mes(c.mesFin), filtros};
    case TipoConsulta::Comparativa:
        return {QStringLiteral("ANALISIS DE VENTAS [CONSULTA COMPARATIVA]"),
                QStringLiteral("Fechas: [ ") + Rango(c.fi, c.ff) + QStringLiteral(" ]"),
                QStringLiteral("Vs.Fechas: [ ") + Rango(c.fic, c.ffc) + QStringLiteral(" ]"), filtros};
    // The period kind uses the return after the switch.
    case TipoConsulta::Periodo: break;
    }
    return {QStringLiteral("ANALISIS DE VENTAS [CONSULTA POR PERIODO]"),
            QStringLiteral("Fechas: [") + Rango(c.fi, c.ff) + QStringLiteral("]"), filtros};
}

}  // namespace

ConsultaResultado DescripcionVentas(const ConsultaVentas& c, const MotorVentas::Resultado& corrida,
                                    const std::array<quint32, 12>& colores) {
    ConsultaResultado r;
    switch (c.tipo) {
    case TipoConsulta::Periodo: r.tipo = TipoResultado::Periodo; break;
    case TipoConsulta::Comparativa: r.tipo = TipoResultado::Comparativa; break;
    case TipoConsulta::Anual: r.tipo = TipoResultado::Anual; break;
    }
    r.tabla = MotorVentas::TablaResultado(c.tipo);
    r.conParte = true;
    r.numNiveles = c.NumNiveles();
    for (size_t i = 0; i < 4; ++i) {
        NivelResultado& n = r.niveles[i];
        if (!c.niveles[i].Vacio()) {
            const QString campo = c.niveles[i].campo.trimmed();
            n.titulo = c.niveles[i].titulo;
            n.ancho = AnchoNivelVentas(c.tipo, campo);
            n.fecha = NivelFechaVentas(c.tipo, campo);
        }
        // The party flag comes from the run for all four positions, empty ones included.
        n.porParte = corrida.nivelCVM[i];
    }
    // The level colours go in before PonCifras adds the figure columns.
    r.PonColores(ColoresNivelVentas(c, colores), colores);
    PonCifras(c, r);
    r.titulos = Titulos(c);
    return r;
}
