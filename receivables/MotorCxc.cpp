#include "receivables/MotorCxc.h"
#include "core/db/Conexion.h"
#include "core/db/ErrorBD.h"
#include "queries/FiltroSql.h"
#include "queries/MarcoCorrida.h"
#include "receivables/CamposCxc.h"
#include "results/AjusteResultado.h"

namespace {

const QString kSalto = QStringLiteral("\n");

// The balance table of the aging as the level statements name it.
const QString kSaldos = QStringLiteral("TB_SaldosUsuario");

// The source a column is read from: the movements (by concept and the balances of
// the aging) or the balance table (the levels of the aging).
enum class Origen { Movimientos, Saldos };

// The column of a field of the fixed table, qualified; in the balance table a
// movement's column is the balance row's. Only names from the fixed table reach
// here, so the text is the program's own.
QString Columna(const DescriptorCampo& c, Origen o) {
    if (o == Origen::Saldos && QLatin1String(c.tabla) == QLatin1String("TB_Cxc"))
        return kSaldos + QLatin1Char('.') + QLatin1String(c.nombre);
    return c.Columna();
}

// The code a level writes.
QString ExpresionCodigo(const CampoCxc& c, Origen o) { return CodigoDeRejilla(Columna(c, o), c.tipo); }

// The rows a level reads, joined to the party and (with `vendedor`) the salesperson.
// The balances come from the balance table or, named as it, from a table expression
// of the statement.
QString Fuente(Origen o, bool vendedor, const QString& saldos = QStringLiteral("temp.") + kSaldos) {
    const QString t = o == Origen::Saldos ? kSaldos : QStringLiteral("TB_Cxc");
    const QString desde = o == Origen::Saldos ? saldos : t;
    return QStringLiteral("FROM %2 INNER JOIN TB_Cliente ON %1.F_Cliente = TB_Cliente.F_ClaCli "
                          "AND %1.F_CVC = TB_Cliente.F_CV ")
               .arg(t, desde) +
           (vendedor ? SqlJuntaVendedor(t) : QString());
}



const CampoCxc* CifraDeExpresion(const QString& e) { return CifraDeSuma(CamposCxc(), e); }

// What the receivables field table allows in a filter row: a field gives rows of its
// own letter only, and a due date is a date but in a pattern.
ReglasFiltro Reglas() {
    ReglasFiltro r;
    r.campo = [](QStringView nombre) -> const DescriptorCampo* { return BuscaCampoCxc(nombre); };
    r.cifra = [](const QString& expresion) -> const DescriptorCampo* { return CifraDeExpresion(expresion); };
    r.letraExacta = true;
    r.fechasValidas = true;
    return r;
}

// The eight figures of the aging, `patron` holding %1 for the number.
QStringList CifrasSaldo(const QString& patron) {
    QStringList r;
    for (int k = 1; k <= 8; ++k) r << patron.arg(k);
    return r;
}

QString Sumas(const QString& patron) { return CifrasSaldo(patron).join(QStringLiteral(", ")); }

// The eight figures of the aging's balances, summed as g's c1…c8.
QStringList SumasSaldos() {
    QStringList r;
    for (int k = 1; k <= 8; ++k) r << QStringLiteral("Sum(%1.F_C%2) AS c%2").arg(kSaldos).arg(k);
    return r;
}

}  // namespace

// ---- Checks ------------------------------------------------------------------------

std::optional<RechazoConsulta> ValidaCorridaCxc(const ConsultaCxc& c) {
    if (c.niveles[0].Vacio()) return RechazoConsulta{QStringLiteral("Es necesario Seleccionar Nivel 1 como Mínimo")};
    if (c.cifra.Vacio()) return RechazoConsulta{QStringLiteral("Es necesario Seleccionar Cifra")};
    if (c.tipo == TipoCxc::PorConcepto && c.conceptos.empty())
        return RechazoConsulta{QStringLiteral("Seleccione al menos un Concepto")};
    return std::nullopt;
}

std::optional<RechazoConsulta> ValidaFiltrosCxc(const std::vector<FilaFiltroCxc>& filas) {
    return RevisaFiltros(FilasDe(filas), Reglas()).rechazo;
}

// ---- The engine ------------------------------------------------------------------

MotorCxc::MotorCxc(Conexion& base, const QString& rutaTrabajo)
    : MotorConsulta(base, {rutaTrabajo, {QStringLiteral("TB_ResCxc")},
                           QStringLiteral("La base de trabajo no tiene la tabla TB_ResCxc: %1")}) {}

MotorCxc::~MotorCxc() = default;

MotorCxc::Resultado MotorCxc::Ejecuta(const ConsultaCxc& c) { return Ejecuta(c, Opciones{}); }

MotorCxc::Resultado MotorCxc::Ejecuta(const ConsultaCxc& consulta, const Opciones& op) {
    Resultado r;
    ConsultaCxc c = consulta;
    c.Compacta();
    auto rechaza = [&](const QString& texto) {
        r.Rechaza(texto);
        r.consulta = c;
        return r;
    };
    if (auto v = ValidaCorridaCxc(c)) return rechaza(v->texto);
    // Levels and the measure only from the fixed table, each of its class.
    QStringList niveles;
    for (int i = 0; i < c.NumNiveles(); ++i) niveles << c.niveles[size_t(i)].campo;
    if (const auto i = FueraDeClase(CamposCxc(), niveles, ClaseCampo::Dimension))
        return rechaza(QStringLiteral("Nivel %1 no válido: [%2]").arg(*i + 1).arg(niveles[*i].trimmed()));
    if (FueraDeClase(CamposCxc(), {c.cifra.campo}, ClaseCampo::Cifra))
        return rechaza(QStringLiteral("Cifra no válida: [%1]").arg(c.cifra.campo));
    const RevisionFiltros filtros = RevisaFiltros(FilasDe(c.filtros), Reglas());
    if (filtros.rechazo) return rechaza(filtros.rechazo->texto);
    AjustaFechas(c, op.fechaMin, op.fechaMax);
    r.consulta = c;
    if (c.tipo == TipoCxc::Antiguedad) r.rangos = ArmaRangosSaldo(DiasPeriodo(c.dias));

    Corrida(
        r,
        [&] {
            PreparaNiveles(c);
            PreparaFiltros(filtros.filas);
        },
        [&] {
            // Whether two salespeople share a key, asked once for every statement of the run.
            const bool clavesVendedor = ClavesDeVendedorUnicas();
            Corre(QStringLiteral("DELETE FROM trabajo.TB_ResCxc"));
            if (c.tipo == TipoCxc::PorConcepto) {
                PorConcepto(c, clavesVendedor);
            } else if (const VendedorAntiguedad v = JuntasAntiguedad(clavesVendedor); !AntiguedadDirecta(c, op, r, v)) {
                ConstruyeSaldos();
                GeneraSaldos(c, op, r, v.saldos);
                InsertaAntiguedad(c, v.niveles);
                TotalYCerosAntiguedad();
                // The total sums level 1's amounts: the percentages follow it.
                if (c.importes == ImportesCxc::Porcentajes)
                    Corre(SqlPorcentajesDelSaldo(QStringLiteral("trabajo.TB_ResCxc")));
                DestruyeSaldos();
            }
        },
        [&] { DestruyeSaldos(); }, [](const ErrorBD& e) { return e.Mensaje(); });
    return r;
}

// Levels in use, their code and name expressions.
void MotorCxc::PreparaNiveles(const ConsultaCxc& c) {
    const Origen o = c.tipo == TipoCxc::Antiguedad ? Origen::Saldos : Origen::Movimientos;
    std::vector<NivelConsulta> niveles;
    for (int i = 0; i < c.NumNiveles(); ++i) {
        const CampoCxc* f = BuscaCampoCxc(c.niveles[size_t(i)].campo.trimmed());
        niveles.push_back({f, ExpresionCodigo(*f, o), c.niveles[size_t(i)].titulo});
    }
    plan_ = PlanNiveles(std::move(niveles));
}

// Filter rows: movement conditions into the WHERE, conditions on sums into the
// HAVING. Every value is bound; field names come from the fixed table.
void MotorCxc::PreparaFiltros(const std::vector<FiltroValido>& filtros) {
    LectorFiltro lector;
    lector.columna = [](const DescriptorCampo& campo) { return campo.Columna(); };
    const CondicionesFiltro k = ArmaCondiciones(filtros, lector);
    valFiltro_ = k.valores;
    havings_ = k.sumas;
    sqlFiltro_ = k.Donde();
    filtros_ = filtros;
}

// The balance table lives on the main connection only, under a fixed name, and is
// made from the template's columns; one left over from a run that did not end goes
// first.
void MotorCxc::ConstruyeSaldos() {
    DestruyeSaldos();
    Corre(QStringLiteral("CREATE TEMP TABLE %1 AS SELECT * FROM main.TB_Saldos WHERE 0").arg(kSaldos));
}

void MotorCxc::DestruyeSaldos() { Corre(QStringLiteral("DROP TABLE IF EXISTS temp.%1").arg(kSaldos)); }

// One balance per party key and reference at the cut-off date, in one statement that
// reads the party's movements once, grouped by key and reference: the balance sums
// the movements up to the cut-off that pass the filters and have their party in the
// catalogue; the group's first row in (F_AB, rowid) order, any date, is the document
// row that describes the reference (document rows before movement rows); the balance
// goes to the bucket of its age. A group with no movement counted has no balance. A
// balance whose age cannot be counted (its date is missing or unreadable) gets no
// bucket; it is reported and left out.
MotorCxc::TextoSaldos MotorCxc::Saldos(const ConsultaCxc& c, const Opciones& op, const Resultado& r, bool vendedor,
                                       bool marca) {
    const CampoCxc* m = BuscaCampoCxc(c.cifra.campo.trimmed());
    const QString medida = QLatin1String(m->nombre);
    // The movements counted have `cuenta` true; every sum of the group reads only them,
    // in the measure's own column of the movements.
    auto sumaDe = [](const QString& campo) { return QStringLiteral("Sum(iif(cuenta, %1, NULL))").arg(campo); };
    const QString suma = sumaDe(medida);
    const QString grupo =
        havings_.empty()
            ? QStringLiteral("(%1 < -0.009 OR %1 > 0.009)").arg(suma)
            : CondicionSumas(havings_, [&](const SumaFiltro& h, size_t) { return sumaDe(QLatin1String(h.cifra->nombre)); });
    const QString base = c.baseFecha == BaseFechaCxc::Aplicacion ? QStringLiteral("F_FecApl") : QStringLiteral("F_FecVen");
    const bool cuentaDias = op.verSAE == 5;

    // The values: the reference date, the cut-off, the party, the filter rows' and the
    // bucket limits.
    TextoSaldos t;
    ParametrosNombrados& v = t.valores;
    v = valFiltro_;
    const QString referencia = v.Pon(QStringLiteral("referencia"), Valores::FechaISO(c.fr));
    const QString corte = v.Pon(QStringLiteral("corte"), Valores::FechaISO(c.fc));
    const QString parte = v.Pon(QStringLiteral("parte"), c.Letra());
    // The bucket of each balance by its age `a`, as the ordered choice "younger than a
    // day, then up to each limit in turn, else the oldest" places it. When the limits
    // grow (they are multiples of the period's days) every bucket is one interval of
    // the age, compared on the stored age; otherwise the choice is made once per
    // balance. Not counting days, every balance is current. `intervalos` holds the
    // condition of each bucket, `cubeta` the choice.
    QStringList intervalos;
    QString cubeta;
    if (!cuentaDias) {
        intervalos << QStringLiteral("1");
        for (int k = 1; k <= 6; ++k) intervalos << QStringLiteral("0");
    } else {
        const auto& l = r.rangos.limites;
        bool crecen = true;
        for (int k = 2; k <= 5; ++k) crecen = crecen && l[size_t(k)] >= l[size_t(k - 1)];
        if (crecen) {
            // The limits are whole numbers of days the program computed.
            const auto n = [](qint64 x) { return QString::number(x); };
            const auto desde = [&](int k) {
                return k == 1 || l[size_t(k - 1)] < 1 ? QStringLiteral("a >= 1") : QStringLiteral("a > ") + n(l[size_t(k - 1)]);
            };
            intervalos << QStringLiteral("a < 1");
            for (int k = 1; k <= 5; ++k) intervalos << desde(k) + QStringLiteral(" AND a <= ") + n(l[size_t(k)]);
            intervalos << desde(6);
        } else {
            QStringList hasta;
            for (int k = 1; k <= 5; ++k)
                hasta << QStringLiteral("WHEN a <= %1 THEN %2")
                             .arg(v.Pon(QStringLiteral("limite%1").arg(k), r.rangos.limites[size_t(k)]))
                             .arg(k);
            cubeta = QStringLiteral("CASE WHEN a IS NULL THEN NULL WHEN a < 1 THEN 0 ") + hasta.join(QLatin1Char(' ')) +
                     QStringLiteral(" ELSE 6 END");
        }
    }

    // The first row of a group: a key that orders the document rows ("A") before the
    // movement rows ("B") and each kind by rowid, as (F_AB, rowid) orders them, when
    // every rowid lies in [0, 2^42); a row with any other mark gets -1, and a group
    // whose least key is -1 finds its first row by its own ordered lookup.
    const QString rango = QStringLiteral("SELECT (SELECT min(rowid) FROM TB_Cxc) >= 0 AND "
                                         "(SELECT max(rowid) FROM TB_Cxc) < 4398046511104");
    Anota(rango);
    const QString orden = base_.Valor(rango).toInt() != 0
                              ? QStringLiteral("CASE TB_Cxc.F_AB WHEN 'A' THEN 4398046511104 + TB_Cxc.rowid "
                                               "WHEN 'B' THEN 8796093022208 + TB_Cxc.rowid ELSE -1 END")
                              : QStringLiteral("-1");

    // A balance whose age has no bucket keeps Null in every bucket column; or, with
    // `marca`, zero there and true in the column "malo".
    const QString sinEdad = cubeta.isEmpty() ? (cuentaDias ? QStringLiteral("a IS NULL") : QStringLiteral("0"))
                                             : QStringLiteral("cubeta IS NULL");
    QStringList columnas;
    for (int k = 0; k <= 6; ++k) {
        const QString en = cubeta.isEmpty() ? intervalos[k] : QStringLiteral("cubeta = %1").arg(k);
        const QString valor = QStringLiteral("iif(%1, saldo, 0)").arg(en);
        columnas << (marca ? valor : QStringLiteral("iif(%1, NULL, %2)").arg(sinEdad, valor)) +
                        QStringLiteral(" AS F_C%1").arg(k + 2);
    }
    if (marca) columnas << sinEdad + QStringLiteral(" AS malo");
    // The describing row's columns the levels read, and its date the age is counted
    // from, are kept with each balance; the others are Null (the party, the
    // salesperson and the kind are always kept, for the catalogues' joins).
    QStringList descriptivas;
    for (const CampoCxc& f : CamposCxc()) {
        if (!f.descriptiva) continue;
        const QLatin1String nombre(f.nombre);
        bool lee = nombre == base;  // the age is counted from it
        for (int j = 1; j <= plan_.Cuantos(); ++j) lee = lee || plan_.Campo(j) == &f;
        descriptivas << (lee ? QStringLiteral("d.") + nombre : QStringLiteral("NULL AS ") + nombre);
    }
    // The document's name is no field's: no level reads it.
    descriptivas << QStringLiteral("NULL AS F_NomDoc");
    // Every measure's column of the movements, which the sums read.
    QStringList medidas;
    for (const CampoCxc& f : CamposCxc())
        if (f.EsCifra()) medidas << f.Columna();
    // The salesperson is joined only for a filter row on its fields, or when a key
    // names more than one salesperson (the join then counts a movement once for each).
    const QString vende = vendedor ? SqlJuntaVendedor(QStringLiteral("TB_Cxc")) : QString();
    t.cte =
        // The age of each balance is read once (reading dates is the costly part), in
        // the materialized balances.
        QStringLiteral("b AS MATERIALIZED (SELECT *, julianday(%1) - julianday(date(%3)) AS a "
                       "FROM (SELECT d.F_Cliente, %6, d.F_Vende, d.F_CVC, s.saldo "
                       "FROM (SELECT cli, ref, %4 AS saldo, min(orden) AS orden "
                       "FROM (SELECT TB_Cxc.F_Cliente AS cli, TB_Cxc.F_Refer AS ref, %5 AS orden, "
                       "%7, (TB_Cliente.F_ClaCli IS NOT NULL AND TB_Cxc.F_FecApl <= %2 ")
            .arg(referencia, corte, base, suma, orden, descriptivas.join(QStringLiteral(", ")),
                 medidas.join(QStringLiteral(", "))) +
        sqlFiltro_ +
        QStringLiteral(") AS cuenta FROM TB_Cxc LEFT JOIN TB_Cliente ON TB_Cxc.F_Cliente = TB_Cliente.F_ClaCli "
                       "AND TB_Cxc.F_CVC = TB_Cliente.F_CV ") +
        vende +
        QStringLiteral("WHERE TB_Cxc.F_CVC = %1) GROUP BY cli, ref HAVING max(cuenta) AND ").arg(parte) + grupo +
        QStringLiteral(") AS s JOIN TB_Cxc AS d ON d.rowid = iif(s.orden < 0, (SELECT y.rowid FROM TB_Cxc AS y "
                       "WHERE y.F_CVC = %1 AND y.F_Refer IS s.ref AND y.F_Cliente IS s.cli ORDER BY y.F_AB, y.rowid "
                       "LIMIT 1), s.orden % 4398046511104)))").arg(parte) +
        (cubeta.isEmpty() ? QStringLiteral(", c AS (SELECT * FROM b)")
                          : QStringLiteral(", c AS MATERIALIZED (SELECT *, ") + cubeta + QStringLiteral(" AS cubeta FROM b)"));
    t.filas = QStringLiteral("SELECT F_Cliente, F_TipMov, F_Refer AS F_Docto, F_NomDoc, F_Refer, F_FecApl, F_FecVen, "
                             "F_Vende, saldo AS F_C1, %1, F_CVC FROM c")
                  .arg(columnas.join(QStringLiteral(", ")));
    return t;
}

// The salesperson's join multiplies no movement and no balance when its key is
// unique; it is needed then only where a statement reads its row: the balances for
// a filter row on its fields, the levels for a level of them (the filter rows are
// the balances' own).
MotorCxc::VendedorAntiguedad MotorCxc::JuntasAntiguedad(bool clavesVendedor) const {
    return {JuntaVendedor(PlanNiveles(), filtros_, clavesVendedor), JuntaVendedor(plan_, {}, clavesVendedor)};
}

// One balance per party key and reference into the balance table; balances whose
// age cannot be counted are reported and left out.
void MotorCxc::GeneraSaldos(const ConsultaCxc& c, const Opciones& op, Resultado& r, bool vendedor) {
    const TextoSaldos t = Saldos(c, op, r, vendedor, false);
    const QString base = c.baseFecha == BaseFechaCxc::Aplicacion ? QStringLiteral("F_FecApl") : QStringLiteral("F_FecVen");
    Corre(QStringLiteral("WITH ") + t.cte +
              QStringLiteral(" INSERT INTO temp.%1 (F_Cliente, F_TipMov, F_Docto, F_NomDoc, F_Refer, F_FecApl, F_FecVen, "
                             "F_Vende, F_C1, F_C2, F_C3, F_C4, F_C5, F_C6, F_C7, F_C8, F_CVC) ")
                  .arg(kSaldos) +
              t.filas,
          t.valores);

    // Balances without a bucket: their date basis is missing or no date. That is no
    // malformed statement but an error of the value, reported in the general form,
    // the error's number, a blank and its description (an empty date: "invalid use
    // of Null", any other: "type mismatch"), in the order read; the balances are left out.
    const QString malos =
        QStringLiteral("SELECT %2 IS NULL FROM temp.%1 WHERE F_C2 IS NULL ORDER BY rowid").arg(kSaldos, base);
    Anota(malos);
    {
        Sentencia q = base_.Prepara(malos);
        while (q.Paso())
            r.avisos << (q.Entero(0) ? QStringLiteral("94 Uso no válido de Null") : QStringLiteral("13 No coinciden los tipos"));
    }
    if (!r.avisos.isEmpty()) Corre(QStringLiteral("DELETE FROM temp.%1 WHERE F_C2 IS NULL").arg(kSaldos));
}

// The rows of every level, level 1 first, each with `cifras` figures (c1…): a level
// reads the rows `origen` names for it and sums them by its own codes and name (sums
// add up exactly), unless those rows are already one for each of its codes and names
// (the second of the pair); `extra`, when given, is one more column of every row. A
// level whose field has a catalogue names its codes from it as the sales levels do,
// the party's letter the kind of a sub-classification and of a concept; any other is
// named by the row it read its name from, or by its caption and the code. Codes and
// order columns are written as the window shows them (CodigosVista, OrdenVista).
QStringList MotorCxc::Niveles(const ConsultaCxc& c, int cifras,
                              const std::function<std::pair<QString, bool>(int nivel)>& origen, ParametrosNombrados& v,
                              const QString& extra) const {
    const QString coma = QStringLiteral(", ");
    const auto figuras = [&](const QString& patron) {
        QStringList r;
        for (int k = 1; k <= cifras; ++k) r << patron.arg(k);
        return r.join(coma);
    };
    const QString letra = v.Pon(QStringLiteral("parte"), c.Letra());
    QStringList niveles;
    for (int L = 1; L <= plan_.Cuantos(); ++L) {
        const auto [desde, filas] = origen(L);
        const QString catalogo = NombreCatalogo(plan_.Campo(L), QStringLiteral("k%1").arg(L), letra);
        niveles << PlanNiveles::Cabeza(L, plan_.Nombre(L, catalogo, false, v), CodigosVista(c, L)) + coma +
                       figuras(filas ? QStringLiteral("c%1") : QStringLiteral("Sum(c%1)")) + coma +
                       OrdenVista(c, L).join(coma) + (extra.isEmpty() ? QString() : coma + extra) + QLatin1Char(' ') +
                       desde + (filas ? QString() : QStringLiteral(" GROUP BY ") + plan_.Grupo(L).join(coma));
    }
    return niveles;
}

// By concept in one statement. The movements of the range and the concepts that pass
// the filter rows are read once, grouped by the codes of every level and the names
// from the catalogues (g), with the sum of the measure (c1) and of every measure a
// filter row on sums names. Level 1 groups g by its code and name and keeps the
// groups whose sums pass those rows (u); every deeper level sums the rows of g whose
// level-1 code passed (the pruning); the total row sums level 1.
void MotorCxc::PorConcepto(const ConsultaCxc& c, bool clavesVendedor) {
    const QString coma = QStringLiteral(", ");
    ParametrosNombrados v = valFiltro_;
    // The selected concepts and no other (the run refuses an empty selection).
    QStringList marcas;
    for (size_t i = 0; i < c.conceptos.size(); ++i) marcas << v.Pon(QStringLiteral("concepto%1").arg(i + 1), c.conceptos[i]);
    const QString where = QStringLiteral("WHERE TB_Cxc.F_CVC = %1 AND TB_Cxc.F_FecApl >= %2 AND TB_Cxc.F_FecApl <= %3 "
                                         "AND TB_Cxc.F_TipMov IN (%4) ")
                              .arg(v.Pon(QStringLiteral("parte"), c.Letra()),
                                   v.Pon(QStringLiteral("desde"), Valores::FechaISO(c.fi)),
                                   v.Pon(QStringLiteral("hasta"), Valores::FechaISO(c.ff)), marcas.join(coma)) +
                          sqlFiltro_;
    const auto columna = [](const QString& campo) { return Columna(*BuscaCampoCxc(campo), Origen::Movimientos); };
    QStringList sumas{QStringLiteral("Sum(%1) AS c1").arg(columna(c.cifra.campo.trimmed()))};
    for (size_t i = 0; i < havings_.size(); ++i)
        sumas << QStringLiteral("Sum(%1) AS h%2").arg(Columna(*havings_[i].cifra, Origen::Movimientos)).arg(i + 1);
    const bool poda = !havings_.empty();
    const QString e1 = plan_.ConNombre(1) ? QStringLiteral(", e1") : QString();
    // Every name in g follows from its code (one party): the deepest level is then g's rows.
    const bool directa = NombresDeterminados(plan_, true);
    // The salesperson's join multiplies no movement when its key is unique; it is
    // needed then only by a level's code or name or a filter row on its fields.
    const bool vendedor = JuntaVendedor(plan_, filtros_, clavesVendedor);
    QString sql = QStringLiteral("WITH ") +
                  plan_.Grupos(Fuente(Origen::Movimientos, vendedor) + where, sumas) +
                  QStringLiteral(", u AS MATERIALIZED (SELECT k1") + e1 + QStringLiteral(", Sum(c1) AS c1 FROM g GROUP BY k1") +
                  e1;
    if (poda)
        sql += QStringLiteral(" HAVING ") +
               CondicionSumas(havings_, [](const SumaFiltro&, size_t i) { return QStringLiteral("Sum(h%1)").arg(i + 1); });
    // The rows the pruning keeps carry its mark in F_Sw, as they always have.
    const QString marca = plan_.MarcaPoda(poda);
    QStringList filas = Niveles(c, 1,
                                [&](int L) -> std::pair<QString, bool> {
                                    if (L == 1) return {QStringLiteral("FROM u"), true};
                                    return {QStringLiteral("FROM g") +
                                                (poda ? QStringLiteral(" WHERE k1 IN (SELECT k1 FROM u)") : QString()),
                                            directa && L == plan_.Cuantos()};
                                },
                                v, marca);
    filas << FilaTotal({QStringLiteral("Sum(c1)")}, {QStringLiteral("NULL")}, QStringLiteral("FROM u"), CodigosVista(c, 0));
    sql += QStringLiteral(") INSERT INTO trabajo.TB_ResCxc (%1, F_C1, %2, F_Sw) ").arg(kColumnasNivel, kColumnasOrden) +
           filas.join(QStringLiteral(" UNION ALL "));
    Corre(sql, v);
}

// The levels of the aging from the balance table, in one statement.
void MotorCxc::InsertaAntiguedad(const ConsultaCxc& c, bool vendedor) {
    ParametrosNombrados v;
    const QStringList niveles =
        Niveles(c, 8, [](int) { return std::pair<QString, bool>(QStringLiteral("FROM g"), false); }, v);
    Corre(QStringLiteral("WITH ") + plan_.Grupos(Fuente(Origen::Saldos, vendedor), SumasSaldos()) +
              QStringLiteral(" INSERT INTO trabajo.TB_ResCxc(%1, %2, %3) ")
                  .arg(kColumnasNivel, Sumas(QStringLiteral("F_C%1")), kColumnasOrden) +
              niveles.join(QStringLiteral(" UNION ALL ")),
          v);
}

// The whole aging in one statement that writes no balance table: the balances, their
// groups, every level, the total row, and no all-zero row. When a balance's age
// cannot be counted the statement leaves a mark row instead of it (F_Nv -1); the rows
// are then emptied and the run takes the balance table, which reports each such
// balance in the order read (false).
bool MotorCxc::AntiguedadDirecta(const ConsultaCxc& c, const Opciones& op, Resultado& r,
                                 const VendedorAntiguedad& vendedor) {
    // The deepest level is g's rows when every name in g follows from its code (one party).
    const bool directa = NombresDeterminados(plan_, true);

    const QString coma = QStringLiteral(", ");
    const TextoSaldos t = Saldos(c, op, r, vendedor.saldos, true);
    ParametrosNombrados v = t.valores;
    const QString noMalo = QStringLiteral("WHERE NOT malo");
    // The mark row, when there is one, is the first row written: the check after the
    // statement reads one row.
    QStringList filas{QStringLiteral("SELECT -1, '', '', '', '', '', 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 "
                                     "FROM (SELECT 1 FROM g WHERE malo LIMIT 1)")};
    filas += Niveles(c, 8,
                     [&](int L) {
                         return std::pair<QString, bool>(QStringLiteral("FROM g ") + noMalo,
                                                         directa && L == plan_.Cuantos());
                     },
                     v);
    filas << FilaTotal(CifrasSaldo(QStringLiteral("Sum(c%1)")), {}, QStringLiteral("FROM g WHERE NOT malo"),
                       CodigosVista(c, 0));
    const QStringList cifras = CifrasSaldo(QStringLiteral("F_C%1"));
    const QString columnas = kColumnasNivel + coma + cifras.join(coma) + coma + kColumnasOrden;
    // The zero rows are those of the amounts; the buckets are then written as the
    // window shows them.
    const QString vista = kColumnasNivel + coma + CifrasVista(c).join(coma) + coma + kColumnasOrden;
    Corre(QStringLiteral("WITH ") + t.cte + QStringLiteral(", saldos AS (") + t.filas + QStringLiteral("), ") +
              plan_.Grupos(Fuente(Origen::Saldos, vendedor.niveles, QStringLiteral("saldos AS ") + kSaldos), SumasSaldos(),
                           {QStringLiteral("%1.malo AS malo").arg(kSaldos)}) +
              QStringLiteral(", n (%1) AS (").arg(columnas) + filas.join(QStringLiteral(" UNION ALL ")) +
              QStringLiteral(") INSERT INTO trabajo.TB_ResCxc (%1) SELECT %2 FROM n WHERE NOT (%3)")
                  .arg(columnas, vista, CondicionCeros(cifras)),
          v);
    const QString marca = QStringLiteral("SELECT count(*) FROM (SELECT F_Nv FROM trabajo.TB_ResCxc ORDER BY rowid LIMIT 1) "
                                         "WHERE F_Nv = -1");
    Anota(marca);
    if (base_.Valor(marca).toInt() == 0) return true;
    Corre(QStringLiteral("DELETE FROM trabajo.TB_ResCxc"));
    return false;
}

// The total row of the aging from the balance table sums level 1 (none when level 1
// is empty); every row whose eight figures are all zero goes, the total included.
void MotorCxc::TotalYCerosAntiguedad() {
    const QString t = QStringLiteral("trabajo.TB_ResCxc");
    Corre(InsertaTotal(t, CifrasSaldo(QStringLiteral("F_C%1"))));
    Corre(BorraCeros(t, CifrasSaldo(QStringLiteral("F_C%1"))));
}
