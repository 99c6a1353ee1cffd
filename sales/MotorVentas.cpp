#include "sales/MotorVentas.h"
#include "sales/CifrasVentas.h"
#include "core/Esquema.h"
#include "core/Rutinas.h"
#include "core/db/Conexion.h"
#include "core/db/ErrorBD.h"
#include "queries/FiltroSql.h"
#include "queries/MarcoCorrida.h"
#include "sales/CamposVentas.h"
#include "sales/FiltroVentas.h"
#include <algorithm>
#include <QSet>
#include <functional>

namespace {
// The client and the product of the lines: every line has one of each (a line without
// them is left out).
const QString kJuntaCatalogos = QStringLiteral(
    "INNER JOIN TB_Cliente ON TB_Factura.F_CVM = TB_Cliente.F_CV AND TB_Factura.F_Cliente = TB_Cliente.F_ClaCli "
    "INNER JOIN TB_Producto ON TB_Factura.F_Produc = TB_Producto.F_ClaPro ");
// The columns of a line that pick its client (with the party) and its product, which
// the lines are grouped by as they are: the sorter's record then holds each code once.
// No index of the lines holds all three, so none can give the grouping's order: the
// lines are read by the date index and sorted, each group's in the order of that scan.
const QString kCodigosCrudos = QStringLiteral("TB_Factura.F_CVM AS F_CVM, TB_Factura.F_Cliente AS F_Cliente, "
                                              "TB_Factura.F_Produc AS F_Produc");

// ---- Fields of the builder as the statement reads them ----------------------------

// The code a level writes of a field of the fixed table. Only names from the fixed
// table reach here, so the text is the program's own.
QString ExpresionCodigo(const CampoVentas& c) { return CodigoDeRejilla(c.Columna(), c.tipo); }

// The sum of a line column as the statement reads it: `patron` holds %1 for the
// column's name ("Sum(TB_Factura.%1)" over the lines, "Sum(%1_1)" over the sums of
// the deepest groups).
const QString kSobreLineas = QStringLiteral("Sum(TB_Factura.%1)");

// a over b as a percentage; 0 when b is 0.
QString Razon(const QString& a, const QString& b) {
    return QStringLiteral("iif(%2<>0,(%1 / %2) * 100,0)").arg(a, b);
}

using Familia = FamiliaCifra;

Familia FamiliaDe(const QString& cifra) {
    const CampoVentas* f = BuscaCampoVentas(cifra);
    return f ? f->familia : Familia::Ninguna;
}

// The line columns a measure sums: a ratio's part and base, any other measure the
// column of its name.
QStringList ColumnasDe(const QString& cifra) {
    switch (FamiliaDe(cifra)) {
    case Familia::PorUti: return {QStringLiteral("F_Utilid"), QStringLiteral("F_VtaNet")};
    case Familia::PorCos: return {QStringLiteral("F_Utilid"), QStringLiteral("F_Costo")};
    case Familia::UniConv: return {QStringLiteral("F_Unidad"), QStringLiteral("F_Costo")};
    case Familia::Ninguna: break;
    }
    return {cifra};
}

// The grouped expression of a measure. The three ratios guard their zero base; every
// other measure is the sum of the line column of its name.
QString ExpresionCifra(const QString& cifra, const QString& patron = kSobreLineas) {
    const QStringList columnas = ColumnasDe(cifra);
    if (columnas.size() == 2) return Razon(patron.arg(columnas[0]), patron.arg(columnas[1]));
    return patron.arg(cifra);
}

// ---- Filter rows -----------------------------------------------------------------

// The measure a HAVING row's expression stands for, as the builder writes it.
const CampoVentas* CifraDeExpresion(const QString& e) {
    for (const CampoVentas& f : CamposVentas())
        if (f.EsCifra() && e == ExpresionFiltroCifra(f)) return &f;
    return CifraDeSuma(CamposVentas(), e);
}

// What the sales field table allows in a filter row.
ReglasFiltro Reglas() {
    ReglasFiltro r;
    r.campo = [](QStringView nombre) -> const DescriptorCampo* { return BuscaCampoVentas(nombre); };
    r.cifra = [](const QString& expresion) -> const DescriptorCampo* { return CifraDeExpresion(expresion); };
    return r;
}

// The merge of the rows a group had in each range or month, as summing them column by
// column gives it: `p` tells whether the row of range u was there (1 or 0), `x` its
// value in the column and `np` how many rows there were. A missing row adds nothing,
// a Null value adds nothing, and the sum is Null only when every row there had Null;
// any other row adds 0 (its own ranges' columns hold the figures), so the result is
// x, 0 or Null exactly.
QString Fundida(const QString& p, const QString& x, const QString& np) {
    return QStringLiteral("CASE WHEN %1 AND %2 IS NOT NULL THEN %2 WHEN %3 > %1 THEN 0 END").arg(p, x, np);
}

// `veces` copies of .01 added one after the other, as the merge adds the base
// placeholders of the rows of a group: a literal that reads back as the same double.
QString Centesimos(int veces, int repite = 1) {
    double una = 0;
    for (int i = 0; i < veces; ++i) una += .01;
    double r = una;
    for (int i = 1; i < repite; ++i) r += una;
    return QString::number(r, 'g', 17);
}

// Column x ("m", "u" or "v") of range or month u, merged over the rows of a group.
using Funde = std::function<QString(int u, const char* x)>;

// The merged columns of a comparative row: the measure of both ranges, the difference
// and the change over the first (CalculaPorcenCom leaves these rows as they are), then
// each range's percentage pair, or the placeholders of the bases.
QStringList FundidasComparativa(const Funde& fundida, bool porcentaje) {
    const QString c1 = fundida(1, "m"), c2 = fundida(2, "m");
    QStringList r{c1, c2, QStringLiteral("(%1) - (%2)").arg(c1, c2),
                  QStringLiteral("iif((%1)<>0,((((%1) - (%2))/(%1))*100),0)").arg(c1, c2)};
    if (porcentaje) r << fundida(1, "u") << fundida(1, "v") << fundida(2, "u") << fundida(2, "v");
    else r << QStringLiteral("0") << QStringLiteral("np") << QStringLiteral("0") << QStringLiteral("np");
    return r;
}

// The merged columns of an annual row: the twelve months and their percentage pairs
// (or the placeholders of the bases) in calendar order, and the range's totals, which
// add the merged months in calendar order (a percentage: the ratio of the summed
// pair). `meses` holds the calendar month of each month of the range.
struct FundidasAnuales {
    QStringList meses, total;
};
FundidasAnuales FundeMeses(const Funde& fundida, const std::vector<int>& meses, bool porcentaje) {
    const int nt = int(meses.size());
    QStringList m12, pares, m13, u13, v13;
    QString cent, cent13;
    if (!porcentaje) {
        QStringList a, b;
        for (int i = 1; i <= nt; ++i) {
            a << QStringLiteral("WHEN %1 THEN %2").arg(i).arg(Centesimos(i));
            b << QStringLiteral("WHEN %1 THEN %2").arg(i).arg(Centesimos(i, 12));
        }
        cent = QStringLiteral("CASE np %1 END").arg(a.join(QLatin1Char(' ')));
        cent13 = QStringLiteral("CASE np %1 END").arg(b.join(QLatin1Char(' ')));
    }
    for (int mes = 1; mes <= 12; ++mes) {
        int u = 0;
        for (int t = 0; t < nt; ++t)
            if (meses[size_t(t)] == mes) u = t + 1;
        const QString m = u ? fundida(u, "m") : QStringLiteral("0");
        m12 << m;
        if (u) m13 << m;
        if (porcentaje) {
            const QString pu = u ? fundida(u, "u") : QStringLiteral("0");
            const QString pv = u ? fundida(u, "v") : QStringLiteral("0");
            pares << pu << pv;
            if (u) {
                u13 << pu;
                v13 << pv;
            }
        } else {
            pares << QStringLiteral("0") << cent;
        }
    }
    const QString mas = QStringLiteral(" + ");
    FundidasAnuales r{m12 + pares, {}};
    if (porcentaje) {
        const QString su = QLatin1Char('(') + u13.join(mas) + QLatin1Char(')');
        const QString sv = QLatin1Char('(') + v13.join(mas) + QLatin1Char(')');
        r.total << Razon(su, sv) << su << sv;
    } else {
        r.total << QLatin1Char('(') + m13.join(mas) + QLatin1Char(')') << QStringLiteral("0") << cent13;
    }
    return r;
}

QString Lista(const QString& patron, int desde, int hasta, const QString& sep = QStringLiteral(", ")) {
    QStringList r;
    for (int i = desde; i <= hasta; ++i) r << patron.arg(i);
    return r.join(sep);
}

}  // namespace

// ---- Checks ------------------------------------------------------------------------

int MesesAnuales(const QDate& a, const QDate& b) {
    return (b.year() * 12 + b.month()) - (a.year() * 12 + a.month()) + 1;
}

std::optional<RechazoConsulta> ValidaMeses(const ConsultaVentas& c) {
    if (c.tipo != TipoConsulta::Anual) return std::nullopt;
    const int meses = MesesAnuales(c.mesIni, c.mesFin);
    if (meses < 1 || meses > 12)
        return RechazoConsulta{QStringLiteral("En Consulta Anual el rango permitido es de 12 Meses Máximo")};
    return std::nullopt;
}

std::optional<RechazoConsulta> ValidaCorrida(const ConsultaVentas& c) {
    if (c.niveles[0].Vacio() || c.niveles[0].titulo.trimmed().isEmpty())
        return RechazoConsulta{QStringLiteral("Es necesario Seleccionar Nivel 1 Mínimo")};
    if (c.cifras[0].Vacio() || c.cifras[0].titulo.trimmed().isEmpty())
        return RechazoConsulta{QStringLiteral("Es necesario Seleccionar Cifra 1 Mínimo")};
    if (c.conceptos.empty())
        return RechazoConsulta{QStringLiteral("Seleccione al menos un Concepto de Movimientos al Inventario")};
    return std::nullopt;
}

QString CifraDeFiltro(const QString& expresion) {
    const CampoVentas* f = CifraDeExpresion(expresion);
    return f ? QLatin1String(f->nombre) : QString();
}

std::optional<RechazoConsulta> ValidaFiltros(const std::vector<FilaFiltro>& filas) {
    return RevisaFiltros(FilasDe(filas), Reglas()).rechazo;
}

// ---- The engine ------------------------------------------------------------------

MotorVentas::MotorVentas(Conexion& base, const QString& rutaTrabajo)
    : MotorConsulta(base, {rutaTrabajo,
                           {QStringLiteral("TB_ResPer"), QStringLiteral("TB_ResCom"), QStringLiteral("TB_ResAnu")},
                           QStringLiteral("La base de trabajo no tiene las tablas de resultados: %1")}) {}

MotorVentas::~MotorVentas() = default;

MotorVentas::Resultado MotorVentas::Ejecuta(const ConsultaVentas& c, const TablaPermisos& cifras) {
    Resultado r;
    auto rechaza = [&](const QString& texto) {
        r.Rechaza(texto);
        return r;
    };
    if (auto v = ValidaCorrida(c)) return rechaza(v->texto);
    // Levels and measures only from the fixed table, each of its class.
    QStringList niveles, medidas;
    for (size_t i = 0; i < 4; ++i) {
        niveles << c.niveles[i].campo;
        medidas << c.cifras[i].campo;
    }
    if (const auto i = FueraDeClase(CamposVentas(), niveles, ClaseCampo::Dimension))
        return rechaza(QStringLiteral("Nivel %1 no válido: [%2]").arg(*i + 1).arg(niveles[*i]));
    if (const auto i = FueraDeClase(CamposVentas(), medidas, ClaseCampo::Cifra))
        return rechaza(QStringLiteral("Cifra %1 no válida: [%2]").arg(*i + 1).arg(medidas[*i]));
    const RevisionFiltros filtros = RevisaFiltros(FilasDe(c.filtros), Reglas());
    if (filtros.rechazo) return rechaza(filtros.rechazo->texto);
    if (auto v = ValidaMeses(c)) return rechaza(v->texto);
    if (!CifrasVisibles(MedidasDe(c), cifras)) {
        rechaza(TextoCifrasNoAutorizadas());
        r.etiqueta = QStringLiteral("Msg");
        return r;
    }

    Corrida(
        r,
        [&] {
            // A work file of an older version gets the columns and indexes the run needs.
            Esquema::ActualizaTrabajo(base_, QStringLiteral("trabajo"));
            PreparaNiveles(c);
            SeleccionaOpciones(c, filtros.filas);
        },
        [&] {
            // Whether two salespeople share a key, asked once for every statement of the run.
            const bool clavesVendedor = ClavesDeVendedorUnicas();
            BorraTablas();
            GeneraInserts(c, clavesVendedor);
            GeneraGrupos(c);
            if (c.tipo == TipoConsulta::Comparativa) CalculaPorcenCom();
            EscribeVista(c);
        },
        {}, [](const ErrorBD& e) { return e.Motivo(); });
    r.nivelCVM = nivelCVM_;
    return r;
}

QString MotorVentas::TablaResultado(TipoConsulta t) {
    switch (t) {
    case TipoConsulta::Comparativa: return QStringLiteral("TB_ResCom");
    case TipoConsulta::Anual: return QStringLiteral("TB_ResAnu");
    case TipoConsulta::Periodo: break;
    }
    return QStringLiteral("TB_ResPer");
}

// Levels in use, their code and name expressions and the party flags.
void MotorVentas::PreparaNiveles(const ConsultaVentas& c) {
    numNiveles_ = c.NumNiveles();
    nivelCVM_ = {};
    std::vector<NivelConsulta> niveles;
    for (int i = 0; i < numNiveles_; ++i) {
        const CampoVentas* f = c.niveles[i].Vacio() ? nullptr : BuscaCampoVentas(c.niveles[i].campo.trimmed());
        niveles.push_back({f, f ? ExpresionCodigo(*f) : QStringLiteral("''"), c.niveles[i].titulo});
        // The client and its sub-classifications group by party, and so every level below.
        nivelCVM_[i] = (i > 0 && nivelCVM_[i - 1]) || (f && f->PorParte());
    }
    for (int i = numNiveles_; i < 4; ++i) nivelCVM_[i] = numNiveles_ > 0 && nivelCVM_[numNiveles_ - 1];
    plan_ = PlanNiveles(std::move(niveles));
}

void MotorVentas::BorraTablas() {
    for (const char* tabla : {"TB_ResPer", "TB_ResCom", "TB_ResAnu"})
        Corre(QStringLiteral("DELETE FROM trabajo.%1").arg(QLatin1String(tabla)));
}

// The pieces of the statements that do not depend on the level.
void MotorVentas::SeleccionaOpciones(const ConsultaVentas& c, const std::vector<FiltroValido>& filtros) {
    SeleccionaCifras(c);
    sqlInsert_ = CabezaInsercion(c.tipo);
    valores_ = ParametrosNombrados();
    PreparaLineas(c, filtros);
    PreparaTramos(c);
}

// The measures of the query, their percentage families by position, and the line
// columns their sums read: each measure's own and the bases of the percentages.
void MotorVentas::SeleccionaCifras(const ConsultaVentas& c) {
    porUti_.clear();
    porCos_.clear();
    uniConv_.clear();
    const int usadas = c.tipo == TipoConsulta::Periodo ? 4 : 1;
    for (int k = 1; k <= usadas; ++k) {
        if (c.cifras[k - 1].Vacio()) continue;
        switch (FamiliaDe(c.cifras[k - 1].campo.trimmed())) {
        case Familia::PorUti: porUti_.push_back(k); break;
        case Familia::PorCos: porCos_.push_back(k); break;
        case Familia::UniConv: uniConv_.push_back(k); break;
        case Familia::Ninguna: break;
        }
    }
    porcentaje_ = !porUti_.empty() || !porCos_.empty() || !uniConv_.empty();

    cifras_.clear();
    for (int k = 0; k < usadas; ++k) cifras_ << (c.cifras[k].Vacio() ? QString() : c.cifras[k].campo.trimmed());
    columnas_.clear();
    for (const QString& m : cifras_)
        if (!m.isEmpty()) SumaColumnas(ColumnasDe(m));
    if (porcentaje_) {
        if (c.tipo == TipoConsulta::Periodo)
            SumaColumnas({QStringLiteral("F_Utilid"), QStringLiteral("F_VtaNet"), QStringLiteral("F_Costo"),
                          QStringLiteral("F_Unidad")});
        else
            SumaColumnas(ColumnasDe(cifras_[0]));
    }
}

void MotorVentas::SumaColumnas(const QStringList& columnas) {
    for (const QString& x : columnas)
        if (!columnas_.contains(x)) columnas_ << x;
}

// The insert head: the rows of the levels as the post-processing finds them, with the
// mark of the kind ('S' on kept period rows, '*' on merged rows).
QString MotorVentas::CabezaInsercion(TipoConsulta t) {
    switch (t) {
    case TipoConsulta::Comparativa:
        return QStringLiteral("INSERT INTO trabajo.TB_ResCom(F_Nv, F_N1, F_N2, F_N3, F_N4, F_Nm, "
                              "F_C1, F_C2, F_Df, F_Pr, F_Ut, F_VC, F_UtC, F_VCC, F_O1, F_O2, F_O3, F_O4, F_RCV, "
                              "F_Sw) ");
    case TipoConsulta::Anual:
        return QStringLiteral("INSERT INTO trabajo.TB_ResAnu(F_Nv, F_N1, F_N2, F_N3, F_N4, F_Nm, ") +
               Lista(QStringLiteral("F_M%1"), 1, 12) + QStringLiteral(", ") + Lista(QStringLiteral("F_U%1, F_V%1"), 1, 12) +
               QStringLiteral(", F_O1, F_O2, F_O3, F_O4, F_RCV, F_M13, F_U13, F_V13, F_Sw) ");
    case TipoConsulta::Periodo: break;
    }
    return QStringLiteral("INSERT INTO trabajo.TB_ResPer(F_Nv, F_N1, F_N2, F_N3, F_N4, F_Nm, "
                          "F_C1, F_C2, F_C3, F_C4, F_Ut, F_Vt, F_Cs, F_Un, F_O1, F_O2, F_O3, F_O4, F_RCV, F_Sw) ");
}

// The source of the lines and the conditions every range or month puts on them: base
// options, concepts and the filter rows on the lines; the filter rows on sums become
// the HAVING of level 1, and the line columns they read are summed too. Every value
// is bound by name.
void MotorVentas::PreparaLineas(const ConsultaVentas& c, const std::vector<FiltroValido>& filtros) {
    sqlFrom_ = QStringLiteral("FROM TB_Factura ") + kJuntaCatalogos;
    filtros_ = filtros;
    if (c.base == 1) {
        sqlLineas_ = QStringLiteral("AND TB_Factura.F_Aux IN ('A','D','E') ");
        if (c.remisiones == 0) sqlLineas_ += QStringLiteral("AND TB_Factura.F_IDMod <> 'R' ");
        sqlLineas_ += c.kits == 0 ? QStringLiteral("AND TB_Factura.F_TipPro <> 'E' ")
                                  : QStringLiteral("AND TB_Factura.F_TipPro NOT IN ('K','G') ");
    } else {
        sqlLineas_ = QStringLiteral("AND TB_Factura.F_Aux IN ('A','B','C') ");
    }
    QStringList marcas;
    for (size_t i = 0; i < c.conceptos.size(); ++i)
        marcas << valores_.Pon(QStringLiteral("concepto%1").arg(i + 1), c.conceptos[i]);
    sqlLineas_ += QStringLiteral("AND TB_Factura.F_NCon IN (%1) ").arg(marcas.join(QStringLiteral(", ")));

    LectorFiltro lector;
    lector.columna = [](const DescriptorCampo& campo) { return campo.Columna(); };
    lector.invertidas = c.invertidas;
    const CondicionesFiltro k = ArmaCondiciones(filtros, lector);
    valores_.Agrega(k.valores);
    sqlLineas_ += k.Donde();
    havings_ = k.sumas;
    for (const SumaFiltro& h : havings_) SumaColumnas(ColumnasDe(QLatin1String(h.cifra->nombre)));
}

// The ranges or months of the kind, each one's dates named once.
void MotorVentas::PreparaTramos(const ConsultaVentas& c) {
    tramos_.clear();
    // The lines from `desde` up to `hasta` (included, or not: an annual month is a
    // half-open range of dates, so the date index serves it).
    auto tramo = [&](const QDate& desde, const QDate& hasta, bool incluido, int mes) {
        const int u = int(tramos_.size()) + 1;
        const QString d = valores_.Pon(QStringLiteral("desde%1").arg(u), Valores::FechaISO(desde));
        const QString h = valores_.Pon(QStringLiteral("hasta%1").arg(u), Valores::FechaISO(hasta));
        const QString hastaOp = incluido ? QStringLiteral("<=") : QStringLiteral("<");
        tramos_.push_back({QStringLiteral("WHERE TB_Factura.F_FecApl >= %1 AND TB_Factura.F_FecApl %2 %3 ").arg(d, hastaOp, h) +
                               sqlLineas_,
                           mes});
    };
    switch (c.tipo) {
    case TipoConsulta::Periodo: tramo(c.fi, c.ff, true, 0); break;
    case TipoConsulta::Comparativa:
        tramo(c.fi, c.ff, true, 0);
        tramo(c.fic, c.ffc, true, 0);
        break;
    case TipoConsulta::Anual: {
        QDate d(c.mesIni.year(), c.mesIni.month(), 1);
        for (int k = 1; k <= MesesAnuales(c.mesIni, c.mesFin); ++k, d = d.addMonths(1))
            tramo(d, d.addMonths(1), false, d.month());
        break;
    }
    }
}

bool MotorVentas::Poda() const { return plan_.Poda(!havings_.empty()); }

// The HAVING rows over the sums of one range or month of a group (`patron` as for
// ExpresionCifra); each value is bound once under its name, however many ranges or
// months compare it.
QString MotorVentas::Having(const QString& patron) const {
    return CondicionSumas(havings_, [&](const SumaFiltro& h, size_t) {
        return ExpresionCifra(QLatin1String(h.cifra->nombre), patron);
    });
}

// The deepest groups as the table expression g: the lines grouped by the codes of
// every level (with the names the levels read off joined rows, and the party when the
// levels group by party), each group holding the sums of the line columns the
// measures, bases and HAVING rows read, per range or month u (column_u), and with
// several ranges or months in which of them it had lines (bit u of b).
QString MotorVentas::GruposDeLineas() const {
    if (crudo_) return GruposCrudos();
    const QString coma = QStringLiteral(", ");
    const QStringList partido =
        nivelCVM_[numNiveles_ - 1] ? QStringList{QStringLiteral("TB_Factura.F_CVM AS cvm")} : QStringList();
    if (tramos_.size() == 1) {
        QStringList sumas;
        for (const QString& col : columnas_) sumas << QStringLiteral("Sum(TB_Factura.%1) AS %1_1").arg(col);
        return plan_.Grupos(sqlFrom_ + tramos_[0].where, sumas, partido);
    }
    // One branch per range or month, its lines marked with its number; each deepest
    // group sums every column per range or month.
    const QStringList claves = plan_.Claves(partido);
    QStringList brazos, sumas = plan_.Alias(partido);
    for (size_t t = 0; t < tramos_.size(); ++t) {
        QStringList cols = claves;
        cols << QStringLiteral("%1 AS t").arg(t + 1);
        for (const QString& col : columnas_) cols << QStringLiteral("TB_Factura.%1 AS %1").arg(col);
        brazos << QStringLiteral("SELECT ") + cols.join(coma) + QLatin1Char(' ') + sqlFrom_ + tramos_[t].where;
    }
    for (int u = 1; u <= int(tramos_.size()); ++u) {
        for (const QString& col : columnas_) sumas << QStringLiteral("Sum(iif(t = %2, %1, NULL)) AS %1_%2").arg(col).arg(u);
    }
    // In which ranges or months the group had lines: bit u of b.
    sumas << QStringLiteral("UneBits(1 << t) AS b");
    return QStringLiteral("g AS MATERIALIZED (SELECT ") + sumas.join(coma) + QStringLiteral(" FROM (") +
           brazos.join(QStringLiteral(" UNION ALL ")) + QStringLiteral(") ") +
           PlanNiveles::AgrupaPosiciones(claves.size()) + QLatin1Char(')');
}

// The deepest groups as GruposDeLineas writes them, where each is the lines of one
// party, client and product (CodigosCrudos): the lines grouped by those three columns
// alone, read in the same order, so each group sums the same lines in the same order;
// then the catalogues joined to the groups, and the groups written in the order of
// their codes and names, as grouping by those writes them.
QString MotorVentas::GruposCrudos() const {
    const QString coma = QStringLiteral(", ");
    const QStringList partido =
        nivelCVM_[numNiveles_ - 1] ? QStringList{QStringLiteral("TB_Factura.F_CVM AS cvm")} : QStringList();
    const QStringList claves = plan_.Claves(partido);
    QStringList sumas;
    QString lineas;
    if (tramos_.size() == 1) {
        for (const QString& col : columnas_) sumas << QStringLiteral("Sum(TB_Factura.%1) AS %1_1").arg(col);
        lineas = QStringLiteral("SELECT ") + kCodigosCrudos + coma + sumas.join(coma) +
                 QStringLiteral(" FROM TB_Factura ") + tramos_[0].where + QStringLiteral("GROUP BY 1, 2, 3");
    } else {
        QStringList brazos;
        for (size_t t = 0; t < tramos_.size(); ++t) {
            QStringList cols{kCodigosCrudos, QStringLiteral("%1 AS t").arg(t + 1)};
            for (const QString& col : columnas_) cols << QStringLiteral("TB_Factura.%1 AS %1").arg(col);
            brazos << QStringLiteral("SELECT ") + cols.join(coma) + QStringLiteral(" FROM TB_Factura ") + tramos_[t].where;
        }
        for (int u = 1; u <= int(tramos_.size()); ++u)
            for (const QString& col : columnas_)
                sumas << QStringLiteral("Sum(iif(t = %2, %1, NULL)) AS %1_%2").arg(col).arg(u);
        sumas << QStringLiteral("UneBits(1 << t) AS b");
        lineas = QStringLiteral("SELECT F_CVM, F_Cliente, F_Produc, ") + sumas.join(coma) + QStringLiteral(" FROM (") +
                 brazos.join(QStringLiteral(" UNION ALL ")) + QStringLiteral(") GROUP BY 1, 2, 3");
    }
    QStringList orden;
    for (qsizetype i = 1; i <= claves.size(); ++i) orden << QString::number(i);
    QStringList columnas = claves;
    for (const QString& s : sumas) columnas << s.section(QStringLiteral(" AS "), -1);
    return QStringLiteral("g AS MATERIALIZED (SELECT ") + columnas.join(coma) + QStringLiteral(" FROM (") + lineas +
           QStringLiteral(") AS TB_Factura ") + kJuntaCatalogos + QStringLiteral("ORDER BY ") + orden.join(coma) +
           QLatin1Char(')');
}

// What every kind writes the same way of level L's rows: its codes, name, order and
// party, the groups it reads and how it groups them.
MotorVentas::PartesNivel MotorVentas::Partes(int L) {
    PartesNivel p;
    p.orden = PlanNiveles::Orden(L);
    p.grupo = plan_.Grupo(L);
    const bool cvm = nivelCVM_[L - 1];
    if (cvm) p.grupo << QStringLiteral("cvm");
    p.parte = cvm ? QStringLiteral("cvm") : QStringLiteral("'M'");
    // The name: the catalogue's column of the client, product or salesperson, the
    // level's caption and the code when that column is empty text or the field has no
    // catalogue, or the code's name from its catalogue.
    p.cabeza = PlanNiveles::Cabeza(
        L, plan_.Nombre(L, NombreCatalogo(plan_.Campo(L), QStringLiteral("k%1").arg(L), p.parte), true, valores_));
    // With a HAVING and two levels or more, the deeper rows of a level-1 code that no
    // level-1 row kept are not written.
    p.desde = QStringLiteral(" FROM g");
    if (L >= 2 && Poda())
        p.desde += nivelCVM_[0] ? QStringLiteral(" WHERE (k1, cvm) IN (SELECT F_N1, F_RCV FROM n1)")
                                : QStringLiteral(" WHERE k1 IN (SELECT F_N1 FROM n1)");
    // Level 1 names its party, which the pruning of the deeper levels reads.
    if (L == 1) p.parte += QStringLiteral(" AS F_RCV");
    p.having = L == 1 && !havings_.empty();
    p.directo = directo_ && L == numNiveles_;
    return p;
}

// Level L's rows of a kind with one range (period): each measure from its group's
// sums, the percentages' bases, and 'S' on the rows a pruning keeps.
QString MotorVentas::NivelDeUnTramo(const PartesNivel& p) const {
    const QString coma = QStringLiteral(", ");
    const QString patron = p.directo ? QStringLiteral("%1_1") : QStringLiteral("Sum(%1_1)");
    QStringList cifras;
    for (const QString& m : cifras_) cifras << (m.isEmpty() ? QStringLiteral("0") : ExpresionCifra(m, patron));
    if (porcentaje_)
        for (const char* x : {"F_Utilid", "F_VtaNet", "F_Costo", "F_Unidad"}) cifras << patron.arg(QLatin1String(x));
    else
        cifras << QStringLiteral("0, 0, 0, 0");
    QString r = p.cabeza + coma + cifras.join(coma) + coma + p.orden.join(coma) + coma + p.parte + coma +
                plan_.MarcaPoda(!havings_.empty()) + p.desde;
    if (!p.directo) r += QStringLiteral(" GROUP BY ") + p.grupo.join(coma);
    if (p.having) r += QStringLiteral(" HAVING ") + Having(patron);
    return r;
}

// Whether range or month u's row of a group is there (1 or 0): the group had lines in
// it and, under the HAVING rows, its sums there pass them.
QString MotorVentas::HayFila(int u, bool having, bool directo) const {
    QString r = QStringLiteral("((%1 >> %2) & 1)").arg(directo ? QStringLiteral("b") : QStringLiteral("UneBits(b)")).arg(u);
    if (having)
        r += QStringLiteral(" AND (") + Having(QStringLiteral("Sum(%1_") + QString::number(u) + QLatin1Char(')')) +
             QLatin1Char(')');
    return QStringLiteral("iif(%1, 1, 0)").arg(r);
}

// Level L's rows of a kind with several ranges or months: per range or month u the
// group's measure m_u, its percentage's pair u_u, v_u and whether its row is there,
// p_u, and how many rows there are, np, merged (Fundida) into the kind's columns.
QString MotorVentas::NivelFundido(const ConsultaVentas& c, const PartesNivel& p) const {
    const QString coma = QStringLiteral(", ");
    const int nt = int(tramos_.size());
    QStringList interior = p.grupo, ps, todas;
    for (int u = 1; u <= nt; ++u) {
        const QString columna = QStringLiteral("%1_") + QString::number(u);
        const QString patron = p.directo ? columna : QStringLiteral("Sum(") + columna + QLatin1Char(')');
        interior << QStringLiteral("%1 AS m_%2").arg(ExpresionCifra(cifras_[0], patron)).arg(u);
        if (porcentaje_) {
            const QStringList par = ColumnasDe(cifras_[0]);
            interior << QStringLiteral("%1 AS u_%2").arg(patron.arg(par[0])).arg(u)
                     << QStringLiteral("%1 AS v_%2").arg(patron.arg(par[1])).arg(u);
        }
        interior << QStringLiteral("%1 AS p_%2").arg(HayFila(u, p.having, p.directo)).arg(u);
        ps << QStringLiteral("p_%1").arg(u);
        todas << HayFila(u, p.having, p.directo);
    }
    // How many rows the group had, once per group.
    interior << todas.join(QStringLiteral(" + ")) + QStringLiteral(" AS np");
    const Funde fundida = [](int u, const char* x) {
        return Fundida(QStringLiteral("p_%1").arg(u), QStringLiteral("%1_%2").arg(QLatin1String(x)).arg(u),
                       QStringLiteral("np"));
    };
    QStringList cifras;
    if (c.tipo == TipoConsulta::Comparativa) {
        cifras << FundidasComparativa(fundida, porcentaje_) << p.orden << p.parte;
    } else {
        std::vector<int> meses;
        for (const Tramo& t : tramos_) meses.push_back(t.mes);
        const FundidasAnuales a = FundeMeses(fundida, meses, porcentaje_);
        cifras << a.meses << p.orden << p.parte << a.total;
    }
    QString r = p.cabeza + coma + cifras.join(coma) + QStringLiteral(", '*' FROM (SELECT ") + interior.join(coma) + p.desde;
    // Read as it is, g's rows pass through a subquery that stays one ("OFFSET 0"):
    // merged into the outer select, each of the many references to p_u, m_u and np
    // would compute its expression again.
    r += p.directo ? QStringLiteral(" LIMIT -1 OFFSET 0)") : QStringLiteral(" GROUP BY ") + p.grupo.join(coma) + QLatin1Char(')');
    if (p.having) r += QStringLiteral(" WHERE ") + ps.join(QStringLiteral(" OR "));
    return r;
}

// The whole result in one statement. The lines are read once into the deepest groups
// (GruposDeLineas). Every level is then those groups summed by its own codes, name and
// party: sums add up exactly, and each measure is computed from its group's sums as
// the lines would give it (percentages as the ratio of the summed bases). With several
// ranges or months, a range's or month's row of a group is there when the group has
// lines in it (at level 1 when its HAVING holds too), and the merged row sums those
// rows column by column (NivelFundido). With a HAVING and two levels or more, level 1
// is read once more by the deeper levels, which keep only the codes it kept.
void MotorVentas::GeneraInserts(const ConsultaVentas& c, bool clavesVendedor) {
    // The deepest groups g are grouped by every level's code, the names the levels
    // read off joined rows and the party; the deepest level groups by its codes, its
    // own name and the party. Where each upper level's name is picked by the codes and
    // party (MotorConsulta::NombresDeterminados), no two rows of g fall in one group of
    // the deepest level, which then reads g as it is. Its rows are then written in g's
    // order, which is the order of its own grouping but between two rows of the same
    // codes and another party, when a client's name lies above: those are rows of
    // different parties' groups of the client level, which the result window shows
    // apart, each under its own.
    directo_ = numNiveles_ >= 2 && NombresDeterminados(plan_, nivelCVM_[numNiveles_ - 1]);
    crudo_ = CodigosCrudos(clavesVendedor);
    // The lines' salesperson, joined where a level, a name or a filter row reads its
    // row, or where a repeated key must count a line once per salesperson as it always
    // has. Grouped first, the lines join no salesperson (CodigosCrudos).
    if (!crudo_ && JuntaVendedor(plan_, filtros_, clavesVendedor)) sqlFrom_ += SqlJuntaVendedor(QStringLiteral("TB_Factura"));
    Corre(Insercion(c), valores_);
}

// Whether every deepest group is the lines of one party, client and product, which
// GruposCrudos then groups by those columns of the lines before joining the
// catalogues: the levels show the client's code (with its party) and the product's,
// every other level reads a field of the client or the product, no filter row reads a
// catalogue, a key names one client of each party and one product (each a unique
// index), and the salesperson's join multiplies no line (it is then left out). It
// pays only where a client and product pair has many lines: grouped first, the
// lines are sorted twice (by their codes, then the groups by the levels' codes and
// names), once otherwise; so only where there are no more pairs of a client and a
// product than lines.
bool MotorVentas::CodigosCrudos(bool clavesVendedor) {
    // The catalogues a line joins by its own codes, and the level that is each one's key.
    const QLatin1String catalogos[] = {QLatin1String("TB_Cliente"), QLatin1String("TB_Producto")};
    const DescriptorCampo* llaves[] = {nullptr, nullptr};
    for (int L = 1; L <= numNiveles_; ++L) {
        const DescriptorCampo* campo = plan_.Campo(L);
        if (!campo) continue;
        const auto* catalogo = std::find(std::begin(catalogos), std::end(catalogos), QLatin1String(campo->tabla));
        if (catalogo == std::end(catalogos)) return false;
        if (campo->EsLlave()) llaves[catalogo - std::begin(catalogos)] = campo;
    }
    if (!llaves[0] || !llaves[1]) return false;
    for (const char* catalogo : {"TB_Cliente", "TB_Producto", kCatVendedor.tabla})
        if (FiltrosLeen(filtros_, QLatin1StringView(catalogo))) return false;
    const QString pares = QStringLiteral("SELECT (SELECT count(*) FROM TB_Cliente) * (SELECT count(*) FROM TB_Producto) "
                                         "<= (SELECT IFNULL(max(rowid), 0) FROM TB_Factura)");
    Anota(pares);
    if (base_.Valor(pares).toInt() == 0) return false;
    for (const DescriptorCampo* llave : llaves)
        if (!LlaveUnica(QLatin1String(llave->tabla), llave->nombres)) return false;
    return clavesVendedor;
}

// The grouped insert of every level.
QString MotorVentas::Insercion(const ConsultaVentas& c) {
    QString sql = QStringLiteral("WITH ") + GruposDeLineas();
    QStringList niveles;
    for (int L = 1; L <= numNiveles_; ++L) {
        const PartesNivel p = Partes(L);
        const QString nivel = tramos_.size() == 1 ? NivelDeUnTramo(p) : NivelFundido(c, p);
        if (L == 1 && Poda()) {
            sql += QStringLiteral(", n1 AS MATERIALIZED (") + nivel + QLatin1Char(')');
            niveles << QStringLiteral("SELECT * FROM n1");
        } else {
            niveles << nivel;
        }
    }
    return sql + QLatin1Char(' ') + sqlInsert_ + niveles.join(QStringLiteral(" UNION ALL "));
}

void MotorVentas::GeneraGrupos(const ConsultaVentas& c) {
    const QString tabla = TablaResultado(c.tipo);
    const QString t = QStringLiteral("trabajo.") + tabla;
    // The grouped insert of every level writes each percentage as the ratio of its own
    // group's sums (a party apart from the other), which is what recomputing it from
    // the level below gives, since the children's lines are exactly the parent's. The
    // upper levels are recomputed from their children only where a level-1 row may
    // not cover its children's lines: a HAVING filter in a kind with two ranges or
    // with months, which filters each range's or month's level-1 row on its own.
    rollUp_ = numNiveles_ >= 2 && !havings_.empty() && c.tipo != TipoConsulta::Periodo;

    // The total row sums level 1; the kind's measures decide which rows are zero.
    auto total = [&](const QStringList& cifras) {
        Corre(InsertaTotal(t, cifras, QStringLiteral("F_RCV"), QStringLiteral("'Z'")));
    };

    switch (c.tipo) {
    case TipoConsulta::Periodo: {
        total({"F_C1", "F_C2", "F_C3", "F_C4", "F_Ut", "F_Vt", "F_Cs", "F_Un"});
        if (porcentaje_) SumaTotalesPer();
        Corre(BorraCeros(t, {"F_C1", "F_C2", "F_C3", "F_C4"}));
        break;
    }
    case TipoConsulta::Comparativa: {
        // The difference and the change are left to CalculaPorcenCom, which writes
        // them on every row.
        total({"F_C1", "F_C2", "F_Df", "F_Pr", "F_Ut", "F_VC", "F_UtC", "F_VCC"});
        if (porcentaje_) SumaTotalesCom();
        Corre(BorraCeros(t, {"F_C1", "F_C2"}));
        break;
    }
    case TipoConsulta::Anual: {
        QStringList cols;
        for (int m = 1; m <= 12; ++m) cols << QStringLiteral("F_M%1").arg(m);
        for (int m = 1; m <= 12; ++m) cols << QStringLiteral("F_U%1").arg(m) << QStringLiteral("F_V%1").arg(m);
        cols << QStringLiteral("F_M13") << QStringLiteral("F_U13") << QStringLiteral("F_V13");
        total(cols);
        if (porcentaje_) SumaTotalesAnu(c);
        Corre(BorraCeros(t, {"F_M13"}));
        break;
    }
    }
}

namespace {

// The roll-up of one level: the rows of level d grouped by the codes of the levels
// above (and by the party when the parent level is a party level) rewrite the
// measures of their parent rows in one statement.
QString RollUp(const QString& t, int d, bool party, const QString& agregados, const QString& asignaciones) {
    QStringList codigos, cond;
    for (int j = 1; j < d; ++j) {
        codigos << QStringLiteral("F_N%1").arg(j);
        cond << QStringLiteral("r.F_N%1 = s.F_N%1").arg(j);
    }
    if (party) {
        codigos << QStringLiteral("F_RCV");
        cond << QStringLiteral("r.F_RCV = s.F_RCV");
    }
    return QStringLiteral("UPDATE %1 AS r SET %2 FROM (SELECT %3, %4 FROM %1 WHERE F_Nv = %5 GROUP BY %3) AS s "
                          "WHERE r.F_Nv = %6 AND %7")
        .arg(t, asignaciones, codigos.join(QStringLiteral(", ")), agregados)
        .arg(d)
        .arg(d - 1)
        .arg(cond.join(QStringLiteral(" AND ")));
}

}  // namespace

// Percentage measures of a period result: the total row's percentage columns become
// the ratio of its own summed bases (every position of a family, units over cost from
// the units base). Where the upper levels are recomputed (see GeneraGrupos), plain
// measures are summed from the level below and percentages are the ratio of the
// summed bases.
void MotorVentas::SumaTotalesPer() {
    const QString t = QStringLiteral("trabajo.TB_ResPer");
    auto razon = [&](int k, const QString& ut, const QString& vt, const QString& cs, const QString& un) -> QString {
        auto en = [k](const std::vector<int>& v) { return std::find(v.begin(), v.end(), k) != v.end(); };
        if (en(porUti_)) return Razon(ut, vt);
        if (en(porCos_)) return Razon(ut, cs);
        if (en(uniConv_)) return Razon(un, cs);
        return {};
    };
    if (rollUp_) {
        Corre(QStringLiteral("UPDATE %1 SET F_C1=0, F_C2=0, F_C3=0, F_C4=0 WHERE F_Nv < %2").arg(t).arg(numNiveles_));
        const QString agregados = QStringLiteral("Sum(F_C1) AS c1, Sum(F_C2) AS c2, Sum(F_C3) AS c3, Sum(F_C4) AS c4, "
                                                 "Sum(F_Ut) AS ut, Sum(F_Vt) AS vt, Sum(F_Cs) AS cs, Sum(F_Un) AS un");
        QStringList asig;
        for (int k = 1; k <= 4; ++k) {
            const QString e = razon(k, QStringLiteral("s.ut"), QStringLiteral("s.vt"), QStringLiteral("s.cs"),
                                    QStringLiteral("s.un"));
            asig << QStringLiteral("F_C%1 = %2").arg(k).arg(e.isEmpty() ? QStringLiteral("s.c%1").arg(k) : e);
        }
        for (int d = numNiveles_; d >= 2; --d)
            Corre(RollUp(t, d, nivelCVM_[d - 2], agregados, asig.join(QStringLiteral(", "))));
    }
    QStringList asig;
    for (int k = 1; k <= 4; ++k) {
        const QString e = razon(k, QStringLiteral("F_Ut"), QStringLiteral("F_Vt"), QStringLiteral("F_Cs"),
                                QStringLiteral("F_Un"));
        if (!e.isEmpty()) asig << QStringLiteral("F_C%1 = %2").arg(k).arg(e);
    }
    Corre(QStringLiteral("UPDATE %1 SET %2 WHERE F_Nv = 9").arg(t, asig.join(QStringLiteral(", "))));
}

void MotorVentas::SumaTotalesCom() {
    const QString t = QStringLiteral("trabajo.TB_ResCom");
    if (rollUp_) {
        Corre(QStringLiteral("UPDATE %1 SET F_C1=0, F_C2=0, F_Df=0, F_Pr=0 WHERE F_Nv < %2").arg(t).arg(numNiveles_));
        const QString agregados = QStringLiteral("Sum(F_Df) AS df, Sum(F_Ut) AS ut, Sum(F_VC) AS vc, "
                                                 "Sum(F_UtC) AS utc, Sum(F_VCC) AS vcc");
        const QString asig = QStringLiteral("F_C1 = %1, F_C2 = %2, F_Df = s.df, F_Pr = 0")
                                 .arg(Razon(QStringLiteral("s.ut"), QStringLiteral("s.vc")),
                                      Razon(QStringLiteral("s.utc"), QStringLiteral("s.vcc")));
        for (int d = numNiveles_; d >= 2; --d) Corre(RollUp(t, d, nivelCVM_[d - 2], agregados, asig));
    }
    Corre(QStringLiteral("UPDATE %1 SET F_C1 = %2, F_C2 = %3 WHERE F_Nv = 9")
              .arg(t, Razon(QStringLiteral("F_Ut"), QStringLiteral("F_VC")), Razon(QStringLiteral("F_UtC"), QStringLiteral("F_VCC"))));
}

// Annual: every month of the upper levels the ratio of its summed pair, the total of
// the range the ratio of the summed twelve-month pair. The merge made the total
// column of every level row a ratio already, the deepest level's included (not the
// sum of its monthly percentages).
void MotorVentas::SumaTotalesAnu(const ConsultaVentas& c) {
    const QString t = QStringLiteral("trabajo.TB_ResAnu");
    if (rollUp_) {
        Corre(QStringLiteral("UPDATE %1 SET %2, F_M13=0 WHERE F_Nv < %3")
                  .arg(t, Lista(QStringLiteral("F_M%1=0"), 1, 12))
                  .arg(numNiveles_));
        const QString agregados = Lista(QStringLiteral("Sum(F_U%1) AS u%1, Sum(F_V%1) AS v%1"), 1, 13);
        QStringList asig;
        for (int m = 1; m <= 13; ++m)
            asig << QStringLiteral("F_M%1 = %2").arg(m).arg(Razon(QStringLiteral("s.u%1").arg(m), QStringLiteral("s.v%1").arg(m)));
        for (int d = numNiveles_; d >= 2; --d)
            Corre(RollUp(t, d, nivelCVM_[d - 2], agregados, asig.join(QStringLiteral(", "))));
    }
    QStringList asig{QStringLiteral("F_M13 = %1").arg(Razon(QStringLiteral("F_U13"), QStringLiteral("F_V13")))};
    QDate d(c.mesIni.year(), c.mesIni.month(), 1);
    for (int k = 1; k <= MesesAnuales(c.mesIni, c.mesFin); ++k, d = d.addMonths(1))
        asig << QStringLiteral("F_M%1 = %2").arg(d.month()).arg(
            Razon(QStringLiteral("F_U%1").arg(d.month()), QStringLiteral("F_V%1").arg(d.month())));
    Corre(QStringLiteral("UPDATE %1 SET %2 WHERE F_Nv = 9").arg(t, asig.join(QStringLiteral(", "))));
}

// The difference of the two ranges and the change over the first, in one pass: the
// insert wrote them on the level rows from the measures it wrote, so only the rows
// rewritten since need them (the total row, and every row the roll-up recomputed).
void MotorVentas::CalculaPorcenCom() {
    Corre(QStringLiteral("UPDATE trabajo.TB_ResCom SET F_Df = F_C1 - F_C2, "
                         "F_Pr = iif(F_C1<>0,(((F_C1 - F_C2)/F_C1)*100),0)") +
          (rollUp_ ? QString() : QStringLiteral(" WHERE F_Nv = 9")));
}

