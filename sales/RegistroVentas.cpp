/*
 * Converts between the sales builder's ConsultaVentas and a saved RegistroConsulta row. It also
 * checks a stored row and derives the dates a load applies. VentasARegistro writes labels, kind,
 * dates, options and concept positions. RegistroAVentas expects a row that RevisaVentas accepted:
 * it rebuilds the query, closes label gaps, replays the check boxes' effect on the concept list,
 * and takes its dates from FechasDeModo. Both directions treat concepts as indexes into `lista`,
 * so the list must be in the same order at save and at load.
 */
#include "sales/RegistroVentas.h"
#include "core/Rutinas.h"
#include "sales/CamposVentas.h"
#include "sales/CifrasVentas.h"
#include "sales/MotorVentas.h"
#include "sales/OpcionesVentas.h"
#include <algorithm>

namespace {

// An empty level or measure is stored as three spaces. Readers trim what they load, so the blanco
// test in RegistroAVentas treats it as empty.
const QString kEtiquetaVacia = QStringLiteral("   ");

bool Contiene(const std::vector<int>& v, int x) { return std::find(v.begin(), v.end(), x) != v.end(); }

template <size_t N>
bool Contiene(const std::array<int, N>& v, int x) {
    return std::find(v.begin(), v.end(), x) != v.end();
}

QDate UltimoDelMes(const QDate& d) { return QDate(d.year(), d.month(), d.daysInMonth()); }

}  // namespace

void VentasARegistro(const ConsultaVentas& c, const std::vector<int>& lista, RegistroConsulta& r) {
    for (size_t i = 0; i < 4; ++i) {
        r.niveles[i] = c.niveles[i].Vacio() ? kEtiquetaVacia : c.niveles[i].campo;
        r.cifras[i] = c.cifras[i].Vacio() ? kEtiquetaVacia : c.cifras[i].campo;
    }
    r.tc = int(c.tipo);
    r.fi = c.fi;
    r.ff = c.ff;
    r.fic = c.fic;
    r.ffc = c.ffc;
    // The annual range is stored as a month count plus the last month and its year. For mesIni
    // 2023-03 and mesFin 2024-02 this stores mi 11, mf 2, ano 2024, and a load rebuilds mesIni as
    // mesFin minus mi months.
    r.mi = MesesEntre(c.mesIni, c.mesFin);
    r.mf = c.mesFin.month();
    r.ano = c.mesFin.year();
    r.tp = c.kits;
    r.cr = c.remisiones;
    r.ci = c.invertidas ? 1 : 0;
    r.mod = c.base;
    r.sel = c.todos ? 1 : 0;
    r.fac = c.ventas ? 1 : 0;
    r.com = c.compras ? 1 : 0;

    r.filtro = GuardaFiltros(c.filtros);

    // Positions, not concept numbers, are stored. With lista {1, 2, 4} and conceptos {2, 4} the
    // positions are {1, 2}; a selected concept missing from lista is dropped.
    std::vector<int> posiciones;
    for (size_t i = 0; i < lista.size(); ++i)
        if (Contiene(c.conceptos, lista[i])) posiciones.push_back(int(i));
    r.conceptos = CodificaConceptos(posiciones);
}

std::optional<QString> RevisaVentas(const RegistroConsulta& r, const TablaPermisos& cifras) {
    // The kind is 0 Periodo, 1 Comparativa or 2 Anual, as TipoConsulta(r.tc) casts it on load; any
    // other value is rejected before anything else is read.
    if (r.tc < 0 || r.tc > 2) return QStringLiteral("Tipo de consulta desconocido [%1]").arg(r.tc);

    const QStringList niveles(r.niveles.begin(), r.niveles.end());
    QStringList etiquetas;
    for (const auto& m : r.cifras) etiquetas << m.value_or(QString());
    // The first fault position by position, a level before its measure.
    const auto nivel = FueraDeClase(CamposVentas(), niveles, ClaseCampo::Dimension);
    const auto cifra = FueraDeClase(CamposVentas(), etiquetas, ClaseCampo::Cifra);
    // When both a level and a measure are unknown, the one at the earlier position is reported. A
    // level at position 2 and a measure at 1 give the measure's message. Positions are shown
    // counting from 1.
    if (nivel && (!cifra || *nivel <= *cifra))
        return QStringLiteral("Nivel %1 desconocido [%2]").arg(*nivel + 1).arg(niveles[*nivel].trimmed());
    if (cifra) return QStringLiteral("Cifra %1 desconocida [%2]").arg(*cifra + 1).arg(etiquetas[*cifra].trimmed());

    // Rows must decode as nine cells each. Malformed text is rejected before the contents of the
    // rows are validated.
    const auto filas = LeeFiltros<kFiltroNueveCeldas>(r.filtro);
    if (!filas) return QStringLiteral("Filtro mal formado");
    if (auto v = ValidaFiltros(*filas)) return v->texto;

    if (!DecodificaConceptos(r.conceptos)) return QStringLiteral("Conceptos mal formados");

    if (auto v = RevisaFechasGuardadas(r)) return v;
    // Only date mode 1 uses the row's own dates, so only then must they be present. Modes 2 and 3
    // are computed from today in FechasDeModo.
    if (r.tipoFechas == 1) {
        const auto enRango = [](const QDate& d) {
            return d.isValid() && d >= Rutinas::PrimeraFechaCalendario() && d <= Rutinas::UltimaFechaCalendario();
        };
        bool completas = true;
        switch (r.tc) {
        case 0: completas = r.fi && r.ff; break;
        case 1: completas = r.fi && r.ff && r.fic && r.ffc; break;
        case 2:
            // For ano 2024, mf 2 and mi 11, both 2024-02-01 and 2023-03-01 must be valid and
            // inside the calendar limits. The month check comes before either QDate is built.
            completas = r.mi && r.mf && r.ano && *r.mf >= 1 && *r.mf <= 12 && enRango(QDate(*r.ano, *r.mf, 1)) &&
                        enRango(QDate(*r.ano, *r.mf, 1).addMonths(-*r.mi));
            break;
        }
        if (!completas) return QStringLiteral("Fechas no válidas");
    }

    // The measures of both the labels and the filter rows must be visible to this user; this is
    // the last check, after the structural ones.
    if (!CifrasVisibles(MedidasDe(etiquetas, FilasDe(*filas)), cifras)) return TextoCifrasNoAutorizadas();
    return std::nullopt;
}

// Mode 1 copies the stored dates, mode 2 derives the current period from today, and mode 3 derives
// the previous one. Any other mode leaves every date unset, so the builder keeps its own.
FechasCarga FechasDeModo(const RegistroConsulta& r, const QDate& hoy) {
    FechasCarga f;
    switch (r.tipoFechas) {
    case 1:
        if (r.tc == 2) {
            if (r.mf && r.ano) {
                f.mesFin = QDate(*r.ano, *r.mf, 1);
                // A missing month count counts as 0, making the range a single month.
                f.mesIni = f.mesFin->addMonths(-r.mi.value_or(0));
            }
        } else {
            f.fi = r.fi;
            f.ff = r.ff;
            if (r.tc == 1) {
                f.fic = r.fic;
                f.ffc = r.ffc;
            }
        }
        break;
    case 2:
        if (r.tc == 2) {
            // Mode 2 in the annual kind takes January to December of today's year. For hoy
            // 2024-05-10 that is mesIni 2024-01-01 and mesFin 2024-12-01.
            f.mesFin = QDate(hoy.year(), 12, 1);
            f.mesIni = f.mesFin->addMonths(-11);
        } else {
            f.fi = Rutinas::PrimerDiaMes(hoy, 0);
            f.ff = hoy;
            if (r.tc == 1) {
                // The comparison range spans the month of the date FechaAnoAnterior gives for
                // today, from its first day to its last.
                const QDate antes = Rutinas::FechaAnoAnterior(hoy);
                f.fic = Rutinas::PrimerDiaMes(antes, 0);
                f.ffc = Rutinas::UltimoDiaMes(antes, 0);
            }
        }
        break;
    case 3:
        if (r.tc == 2) {
            // Mode 3 in the annual kind takes January to December of the previous year.
            f.mesFin = QDate(hoy.year() - 1, 12, 1);
            f.mesIni = f.mesFin->addMonths(-11);
        } else {
            // The calendar month before today's.
            f.fi = Rutinas::PrimerDiaMes(hoy, 1);
            // The end is the last day of the month fi opens, computed here from fi itself.
            f.ff = UltimoDelMes(*f.fi);
            if (r.tc == 1) {
                f.fic = Rutinas::PrimerDiaMes(Rutinas::FechaAnoAnterior(*f.fi), 0);
                f.ffc = Rutinas::UltimoDiaMes(Rutinas::FechaAnoAnterior(*f.ff), 0);
            }
        }
        break;
    default: break;
    }
    return f;
}

ConsultaVentas RegistroAVentas(const RegistroConsulta& r, const std::vector<int>& lista, const QDate& hoy,
                               const std::function<QString(const QString&)>& titulo) {
    ConsultaVentas c;
    auto campo = [&](const QString& guardado) {
        CampoConsulta k;
        // A name missing from the field table yields an empty CampoConsulta. Without a `titulo`
        // callback, the table's own caption is used.
        const CampoVentas* f = BuscaCampoVentas(guardado.trimmed());
        if (!f) return k;
        k.campo = QString::fromUtf8(f->nombre);
        k.titulo = titulo ? titulo(k.campo) : QString::fromUtf8(f->titulo);
        k.grupo = QLatin1Char(f->grupo);
        return k;
    };
    // The stored names close their gaps; a name the table does not list leaves its
    // place empty.
    std::array<QString, 4> niveles = r.niveles, cifras;
    for (size_t i = 0; i < 4; ++i) cifras[i] = r.cifras[i].value_or(QString());
    const auto blanco = [](const QString& x) { return x.trimmed().isEmpty(); };
    CierraHuecos<QString>(niveles, blanco);
    CierraHuecos<QString>(cifras, blanco);
    for (size_t i = 0; i < 4; ++i) {
        if (!blanco(niveles[i])) c.niveles[i] = campo(niveles[i]);
        if (!blanco(cifras[i])) c.cifras[i] = campo(cifras[i]);
    }

    c.tipo = TipoConsulta(r.tc);
    // Absent options fall back to kits 0, remisiones 0 and base 1, the base option the builder
    // marks at design time.
    c.kits = r.tp.value_or(0);
    c.remisiones = r.cr.value_or(0);
    c.base = r.mod.value_or(1);
    c.todos = r.sel.value_or(0) != 0;
    c.ventas = r.fac.value_or(0) != 0;
    c.compras = r.com.value_or(0) != 0;
    c.invertidas = r.ci.value_or(0) != 0;
    c.vistasEspeciales = c.ventas && !c.compras && !c.todos;

    const FechasCarga f = FechasDeModo(r, hoy);
    c.fi = f.fi.value_or(QDate());
    c.ff = f.ff.value_or(QDate());
    c.fic = f.fic.value_or(QDate());
    c.ffc = f.ffc.value_or(QDate());
    c.mesIni = f.mesIni.value_or(QDate());
    c.mesFin = f.mesFin.value_or(QDate());

    // The check boxes are set in the order "Todos", "Ventas", "Compras", each
    // selecting or clearing its concepts as a click does ("Todos" ticks the other two
    // as well); the stored positions are added to what they leave selected.
    std::vector<char> marcado(lista.size(), 0);
    auto marca = [&](auto&& grupo, bool valor) {
        for (size_t i = 0; i < lista.size(); ++i)
            if (Contiene(grupo, lista[i])) marcado[i] = valor;
    };
    if (c.todos) std::fill(marcado.begin(), marcado.end(), 1);
    if (c.ventas != c.todos) marca(kConceptosVenta, c.ventas);
    if (c.compras != c.todos) marca(kConceptosCompra, c.compras);
    // Malformed position text adds nothing. Positions outside the list are ignored rather than
    // indexing past `marcado`.
    for (int p : DecodificaConceptos(r.conceptos).value_or(std::vector<int>()))
        if (p >= 0 && size_t(p) < lista.size()) marcado[size_t(p)] = 1;
    for (size_t i = 0; i < lista.size(); ++i)
        if (marcado[i]) c.conceptos.push_back(lista[i]);

    // A filter text that does not decode leaves the query with no filter rows.
    c.filtros = LeeFiltros<kFiltroNueveCeldas>(r.filtro).value_or(std::vector<FilaFiltro>());
    return c;
}
