// The saved-query record: its stored formats, the sales query going into a row of
// TB_Consulta and coming back, the store's overwrite and families, the refusals of
// a row the builder cannot take, and the upgrade of an older table.
#include "tests/fixtures/CarpetaPrueba.h"
#include "core/Accesos.h"
#include "core/Esquema.h"
#include "core/db/Conexion.h"
#include "core/db/ErrorBD.h"
#include "core/db/Recordset.h"
#include "sales/OpcionesVentas.h"
#include "queries/saved/RegistroConsulta.h"
#include "sales/RegistroVentas.h"
#include <gtest/gtest.h>

namespace {

// The concept list of the builder as a fixture company has it.
const std::vector<int> kLista = {1, 2, 4, 5, 10, 51, 52, 56, 57};

// Builds a filter row from the given texts, putting the first in celda[1], so Fila({"a", "b"})
// fills only celda[1] and celda[2]. The nine texts used below are exactly the nine cells that each
// stored filter row carries.
FilaFiltro Fila(std::initializer_list<const char*> celdas) {
    FilaFiltro f;
    int j = 1;
    for (const char* c : celdas) f.celda[size_t(j++)] = QString::fromUtf8(c);
    return f;
}

// A level or measure as field name, title and one-letter group. The tests use 'C' and 'P' for
// levels and 'S' for measures.
CampoConsulta Campo(const char* nombre, const char* titulo, char grupo) {
    return CampoConsulta{QString::fromUtf8(nombre), QString::fromUtf8(titulo), QLatin1Char(grupo)};
}

// A query of each kind with two levels, measures, filters of every type and concepts.
ConsultaVentas Consulta(TipoConsulta tipo) {
    // Only Periodo gets a second and third measure. The other kinds leave cifras[1] to cifras[3]
    // as built, and a stored row shows them as three spaces (F_C2 below).
    ConsultaVentas c;
    c.niveles[0] = Campo("F_ClaCli", "Cte/Prv", 'C');
    c.niveles[1] = Campo("F_LinPro", "Linea", 'P');
    c.cifras[0] = Campo("F_VtaNet", "Imp.Net", 'S');
    if (tipo == TipoConsulta::Periodo) {
        c.cifras[1] = Campo("F_Costo", "Costo", 'S');
        c.cifras[2] = Campo("F_PorUti", "% Uti/Net", 'S');
    }
    c.tipo = tipo;
    c.fi = QDate(2013, 1, 5);
    c.ff = QDate(2013, 2, 20);
    c.fic = QDate(2012, 1, 5);
    c.ffc = QDate(2012, 2, 20);
    // Every kind carries all six dates. The round trip expects back only the ones its kind uses,
    // and invalid dates for the rest.
    c.mesIni = QDate(2013, 3, 1);
    c.mesFin = QDate(2013, 8, 1);
    c.base = 0;
    c.remisiones = 1;
    c.kits = 1;
    // Concepts are values from kLista, stored as their positions in it. Here 2, 10 and 57 sit at
    // positions 1, 4 and 8, which gives "|1|4|8|".
    c.conceptos = {2, 10, 57};
    // The first value doubles its quote as SQL text, and the second row filters on an aggregate.
    // Each row encodes as its nine cells, with "'C0''1'" kept verbatim in F_Filtro.
    c.filtros = {Fila({"", "", "", "Cte/Prv", "=", "'C0''1'", "F_ClaCli", "C", ""}),
                 Fila({"", "", "", "Imp.Net", ">", "1000", "Sum(F_VtaNet)", "N", ""})};
    return c;
}

// SetUp opens the fixture's bases for each test, and cn() is the session's base connection.
// almacen() makes a new store over that connection on every call, so whatever persists between
// calls lives in TB_Consulta.
class PruebaRegistro : public ::testing::Test {
protected:
    void SetUp() override { c.AbreBases(); }
    Conexion& cn() { return *c.sesion.Cn_Base; }
    AlmacenConsultas almacen() { return AlmacenConsultas(cn()); }

    // Sets the fields the builder does not own (name, a fixed observation and the date mode) and
    // lets VentasARegistro convert the rest against kLista. Nothing is written to the table here.
    RegistroConsulta Registro(const ConsultaVentas& q, const QString& nombre, int modo) {
        RegistroConsulta r;
        r.nombre = nombre;
        r.observacion = QStringLiteral("Ventas netas");
        r.tipoFechas = modo;
        VentasARegistro(q, kLista, r);
        return r;
    }

    CarpetaPrueba c;
};

// A filter is stored as "@" followed by each cell and an "@". Decoding needs the row width and
// answers an empty optional when the text does not fit that frame.
TEST(FormatosConsulta, FiltroYConceptosComoSeGuardan) {
    EXPECT_EQ(CodificaFiltro({}), QStringLiteral("@"));
    const std::vector<QStringList> dos = {QStringList{"a", "", "c"}, QStringList{"d", "e", "f"}};
    EXPECT_EQ(CodificaFiltro(dos), QStringLiteral("@a@@c@d@e@f@"));
    // With width 3, the six cells split back into the same two rows, the empty middle cell
    // included.
    EXPECT_EQ(DecodificaFiltro(QStringLiteral("@a@@c@d@e@f@"), 3), dos);

    // Eighteen cells of nine give exactly two rows.
    QString dieciocho = QStringLiteral("@");
    for (int i = 0; i < 18; ++i) dieciocho += QString::number(i) + QLatin1Char('@');
    const auto filas = DecodificaFiltro(dieciocho, 9);
    ASSERT_TRUE(filas);
    ASSERT_EQ(filas->size(), 2u);
    EXPECT_EQ((*filas)[1].first(), QStringLiteral("9"));
    EXPECT_EQ((*filas)[1].last(), QStringLiteral("17"));

    // A bare frame, an empty text and a frame padded with spaces all read as zero rows rather than
    // as a refusal.
    for (const char* vacio : {"@", "", "  @ "}) EXPECT_EQ(DecodificaFiltro(QString::fromUtf8(vacio), 9)->size(), 0u);
    // Not a stored filter: a cell short (a value holding "@" moves every cell after
    // it), a missing frame, plain SQL.
    for (const char* malo : {"@1@2@3@4@5@6@7@8@", "@1@2@3@4@5@6@7@8@9@10@", "1@2@3@4@5@6@7@8@9@",
                             "F_Vende = '01'"})
        EXPECT_FALSE(DecodificaFiltro(QString::fromUtf8(malo), 9)) << malo;

    // Concepts use the same frame with "|": "|" alone means none, and {0, 3, 12} becomes
    // "|0|3|12|".
    EXPECT_EQ(CodificaConceptos({}), QStringLiteral("|"));
    EXPECT_EQ(CodificaConceptos({0, 3, 12}), QStringLiteral("|0|3|12|"));
    EXPECT_EQ(DecodificaConceptos(QStringLiteral("|0|3|12|")), (std::vector<int>{0, 3, 12}));
    EXPECT_EQ(DecodificaConceptos(QStringLiteral("|"))->size(), 0u);
    // Each of these is refused: no leading bar, a letter, an empty slot, a minus sign and embedded
    // text. Only unsigned positions between bars get through.
    for (const char* malo : {"0|3|", "|a|", "|3||", "|-1|", "|1 OR 1|"})
        EXPECT_FALSE(DecodificaConceptos(QString::fromUtf8(malo))) << malo;
}

TEST_F(PruebaRegistro, UnaConsultaNuevaSeGuardaEnSusColumnas) {
    // The session user and the user passed to Graba are both ANA, so F_UsuCre and F_UsuMod below
    // do not tell the two apart.
    c.sesion.V_Usuario = QStringLiteral("ANA");
    ConsultaVentas q = Consulta(TipoConsulta::Anual);
    RegistroConsulta r = Registro(q, QStringLiteral("ANUAL"), 1);
    // With overwrite false and no row of that name, Graba inserts and answers Nueva. The date
    // passed becomes both the creation date and the modification date.
    ASSERT_EQ(almacen().Graba(r, FamiliaConsulta::Ventas, QStringLiteral("ANA"), QDate(2014, 5, 17), false),
              AlmacenConsultas::Grabado::Nueva);

    Recordset rs = Recordset::Abre(cn(), QStringLiteral("SELECT * FROM TB_Consulta"));
    ASSERT_EQ(rs.Filas(), 1);
    rs.Primero();
    // Anual is stored as F_TC 2, and the date mode 1 lands in F_Tipo. Unused levels and measures
    // are stored as three spaces, and concepts as positions rather than values.
    const std::pair<const char*, QVariant> esperado[] = {
        {"F_NomCon", "ANUAL"},     {"F_FCC", "2014-05-17"}, {"F_FCM", "2014-05-17"}, {"F_UsuCre", "ANA"},
        {"F_UsuMod", "ANA"},       {"F_ObsCon", "Ventas netas"}, {"F_N1", "F_ClaCli"}, {"F_N2", "F_LinPro"},
        {"F_N3", "   "},           {"F_N4", "   "},         {"F_C1", "F_VtaNet"},   {"F_C2", "   "},
        {"F_FI", "2013-01-05"},    {"F_FF", "2013-02-20"},  {"F_FIC", "2012-01-05"}, {"F_FFC", "2012-02-20"},
        {"F_MI", 5},               {"F_MF", 8},             {"F_Ano", 2013},        {"F_TP", 1},
        {"F_CR", 1},               {"F_CI", 0},             {"F_TC", 2},            {"F_Mod", 0},
        {"F_Sel", 0},              {"F_Fac", 0},            {"F_Com", 0},           {"F_Tipo", 1},
        {"F_Filtro", "@@@@Cte/Prv@=@'C0''1'@F_ClaCli@C@@@@@Imp.Net@>@1000@Sum(F_VtaNet)@N@@"},
        {"F_Concep", "|1|4|8|"},
    };
    // Values are compared as text, so dates match in ISO form and numbers as digits, whatever type
    // each column reads back as.
    for (const auto& [campo, valor] : esperado)
        EXPECT_EQ(rs.Valor(QString::fromUtf8(campo)).toString(), valor.toString()) << campo;

    // No filter and no concept.
    q.filtros.clear();
    q.conceptos.clear();
    RegistroConsulta vacia = Registro(q, QStringLiteral("VACIA"), 1);
    EXPECT_EQ(vacia.filtro, QStringLiteral("@"));
    EXPECT_EQ(vacia.conceptos, QStringLiteral("|"));
}

// Every kind through the table and back, with every date mode on days that test the
// month arithmetic; the expected dates are written out by hand.
TEST_F(PruebaRegistro, IdaYVueltaPorCadaTipoYModoDeFechas) {
    // One saved query per case. Mode 1 keeps the saved dates, mode 2 takes the current month and
    // mode 3 the previous calendar month, all resolved against hoy when the row is read back.
    struct Caso {
        TipoConsulta tipo;
        int modo;
        QDate hoy;
        QDate fi, ff, fic, ffc, mesIni, mesFin;  // invalid: the builder keeps its own
    } casos[] = {
        // As saved.
        {TipoConsulta::Periodo, 1, {2014, 5, 17}, {2013, 1, 5}, {2013, 2, 20}, {}, {}, {}, {}},
        {TipoConsulta::Comparativa, 1, {2014, 5, 17}, {2013, 1, 5}, {2013, 2, 20}, {2012, 1, 5}, {2012, 2, 20}, {}, {}},
        {TipoConsulta::Anual, 1, {2014, 5, 17}, {}, {}, {}, {}, {2013, 3, 1}, {2013, 8, 1}},
        // Current month.
        {TipoConsulta::Periodo, 2, {2014, 5, 17}, {2014, 5, 1}, {2014, 5, 17}, {}, {}, {}, {}},
        {TipoConsulta::Comparativa, 2, {2014, 5, 17}, {2014, 5, 1}, {2014, 5, 17}, {2013, 5, 1}, {2013, 5, 31}, {}, {}},
        {TipoConsulta::Comparativa, 2, {2016, 2, 29}, {2016, 2, 1}, {2016, 2, 29}, {2015, 2, 1}, {2015, 2, 28}, {}, {}},
        {TipoConsulta::Anual, 2, {2014, 5, 17}, {}, {}, {}, {}, {2014, 1, 1}, {2014, 12, 1}},
        // Previous calendar month.
        {TipoConsulta::Periodo, 3, {2014, 5, 17}, {2014, 4, 1}, {2014, 4, 30}, {}, {}, {}, {}},
        {TipoConsulta::Periodo, 3, {2014, 1, 20}, {2013, 12, 1}, {2013, 12, 31}, {}, {}, {}, {}},
        {TipoConsulta::Periodo, 3, {2014, 3, 1}, {2014, 2, 1}, {2014, 2, 28}, {}, {}, {}, {}},
        {TipoConsulta::Comparativa, 3, {2016, 3, 31}, {2016, 2, 1}, {2016, 2, 29}, {2015, 2, 1}, {2015, 2, 28}, {}, {}},
        {TipoConsulta::Comparativa, 3, {2016, 2, 29}, {2016, 1, 1}, {2016, 1, 31}, {2015, 1, 1}, {2015, 1, 31}, {}, {}},
        {TipoConsulta::Anual, 3, {2014, 1, 20}, {}, {}, {}, {}, {2013, 1, 1}, {2013, 12, 1}},
    };
    // A permission table that allows every measure, so RevisaVentas should give no reason for any
    // case.
    TablaPermisos todas;
    CargaCifras(todas, QString(50, QLatin1Char('S')));
    int n = 0;
    // Mode 3 on 2014-01-20 crosses into December 2013. On 2016-03-31 it gives February 2016 to the
    // 29th, with a comparison of February 2015 to the 28th. Mode 2's comparison covers the whole
    // month a year back, 2013-05-01 to 2013-05-31 for 2014-05-17.
    for (const Caso& k : casos) {
        SCOPED_TRACE(QStringLiteral("tipo %1 modo %2 hoy %3").arg(int(k.tipo)).arg(k.modo).arg(k.hoy.toString(Qt::ISODate)).toStdString());
        const ConsultaVentas q = Consulta(k.tipo);
        // Each case saves under its own name (Q1, Q2 and so on) so no save meets an existing row;
        // the result of Graba is not checked here.
        const QString nombre = QStringLiteral("Q%1").arg(++n);
        almacen().Graba(Registro(q, nombre, k.modo), FamiliaConsulta::Ventas, QStringLiteral("ANA"), k.hoy, false);
        // Reads back by the lower-case name, so the lookup must find "Q1" regardless of letter
        // case.
        const auto r = almacen().Lee(FamiliaConsulta::Ventas, nombre.toLower());
        ASSERT_TRUE(r);
        EXPECT_FALSE(RevisaVentas(*r, todas));
        // hoy is the day that modes 2 and 3 measure from.
        const ConsultaVentas v = RegistroAVentas(*r, kLista, k.hoy);

        // All four slots are compared, so unused levels and measures must also come back unused.
        for (size_t i = 0; i < 4; ++i) {
            EXPECT_EQ(v.niveles[i].campo, q.niveles[i].campo);
            EXPECT_EQ(v.niveles[i].titulo, q.niveles[i].titulo);
            EXPECT_EQ(v.cifras[i].campo, q.cifras[i].campo);
        }
        EXPECT_EQ(v.tipo, q.tipo);
        EXPECT_EQ(v.base, q.base);
        EXPECT_EQ(v.remisiones, q.remisiones);
        EXPECT_EQ(v.kits, q.kits);
        EXPECT_EQ(v.conceptos, q.conceptos);
        ASSERT_EQ(v.filtros.size(), q.filtros.size());
        for (size_t i = 0; i < q.filtros.size(); ++i) EXPECT_EQ(v.filtros[i].celda, q.filtros[i].celda);
        // Dates the kind does not use are expected invalid, as the Caso field's comment says.
        EXPECT_EQ(v.fi, k.fi);
        EXPECT_EQ(v.ff, k.ff);
        EXPECT_EQ(v.fic, k.fic);
        EXPECT_EQ(v.ffc, k.ffc);
        EXPECT_EQ(v.mesIni, k.mesIni);
        EXPECT_EQ(v.mesFin, k.mesFin);
    }
}

// The check boxes select their concepts as a click does, in the order "Todos",
// "Ventas", "Compras"; the stored positions are added to that.
TEST_F(PruebaRegistro, LasCasillasMarcanSusConceptosYSeSumanLasPosiciones) {
    struct Caso {
        int sel, fac, com;
        const char* posiciones;
        std::vector<int> conceptos;
    } casos[] = {
        {0, 0, 0, "|0|3|", {1, 5}},
        {0, 1, 0, "|4|", {2, 4, 10, 51, 56}},
        {0, 1, 1, "|", {1, 2, 4, 5, 51, 52, 56, 57}},
        {1, 1, 1, "|", kLista},
        // "Todos" ticked, then "Ventas" cleared: the sales concepts go again.
        {1, 0, 1, "|", {1, 5, 10, 52, 57}},
        // A position past the end of a list that has become shorter selects nothing.
        {0, 0, 0, "|2|40|", {4}},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.posiciones);
        RegistroConsulta r = Registro(Consulta(TipoConsulta::Periodo), QStringLiteral("X"), 1);
        r.sel = k.sel;
        r.fac = k.fac;
        r.com = k.com;
        // The stored positions are set after Registro, so they replace the ones VentasARegistro
        // wrote.
        r.conceptos = QString::fromUtf8(k.posiciones);
        EXPECT_EQ(RegistroAVentas(r, kLista, QDate(2014, 5, 17)).conceptos, k.conceptos);
    }
}

TEST_F(PruebaRegistro, SobrescribirConservaCreadorYFechaDeCreacion) {
    // ANA saves this with mode 2 on 2014-05-01; the later writes are measured against this row.
    const RegistroConsulta r = Registro(Consulta(TipoConsulta::Periodo), QStringLiteral("Mensual"), 2);
    ASSERT_EQ(almacen().Graba(r, FamiliaConsulta::Ventas, QStringLiteral("ANA"), QDate(2014, 5, 1), false),
              AlmacenConsultas::Grabado::Nueva);
    // A snapshot of the whole table, to show that a refused write changes nothing.
    const QStringList antes = VolcadoTabla(cn(), QStringLiteral("TB_Consulta"));

    // The same name in another letter case is the same query: nothing is written
    // without the person's consent.
    RegistroConsulta otra = Registro(Consulta(TipoConsulta::Comparativa), QStringLiteral("MENSUAL"), 3);
    // A different observation makes any rewrite visible in F_ObsCon.
    otra.observacion = QStringLiteral("Otra");
    EXPECT_EQ(almacen().Graba(otra, FamiliaConsulta::Ventas, QStringLiteral("LUIS"), QDate(2014, 6, 2), false),
              AlmacenConsultas::Grabado::Existe);
    EXPECT_EQ(VolcadoTabla(cn(), QStringLiteral("TB_Consulta")), antes);

    // With consent, the row is rewritten in place. Its name takes the new spelling and its
    // contents change, while the creator and creation date stay ANA and 2014-05-01; LUIS and
    // 2014-06-02 become the modifier and modification date.
    EXPECT_EQ(almacen().Graba(otra, FamiliaConsulta::Ventas, QStringLiteral("LUIS"), QDate(2014, 6, 2), true),
              AlmacenConsultas::Grabado::Reescrita);
    Recordset rs = Recordset::Abre(cn(), QStringLiteral("SELECT * FROM TB_Consulta"));
    ASSERT_EQ(rs.Filas(), 1);
    rs.Primero();
    EXPECT_EQ(rs.Texto("F_NomCon"), QStringLiteral("MENSUAL"));
    EXPECT_EQ(rs.Texto("F_UsuCre"), QStringLiteral("ANA"));
    EXPECT_EQ(rs.Fecha("F_FCC"), QDate(2014, 5, 1));
    EXPECT_EQ(rs.Texto("F_UsuMod"), QStringLiteral("LUIS"));
    EXPECT_EQ(rs.Fecha("F_FCM"), QDate(2014, 6, 2));
    EXPECT_EQ(rs.Texto("F_ObsCon"), QStringLiteral("Otra"));
    // Comparativa is stored as F_TC 1, and date mode 3 as F_Tipo.
    EXPECT_EQ(rs.Entero("F_TC"), 1);
    EXPECT_EQ(rs.Entero("F_Tipo"), 3);

    // Two workstations cannot both add the name: the table itself refuses the second.
    EXPECT_THROW(cn().Ejecuta(QStringLiteral("INSERT INTO TB_Consulta (F_NomCon, F_NomPle, F_TC) "
                                             "VALUES ('mensual', 'mensual', 0)")),
                 ErrorBD);
}

TEST_F(PruebaRegistro, LasFamiliasNoSeMezclan) {
    // Same name as the receivables row below, apart from letter case.
    RegistroConsulta ventas = Registro(Consulta(TipoConsulta::Periodo), QStringLiteral("SALDOS"), 1);
    // A receivables row as its builder writes it: no second to fourth measure, no
    // annual months, no sales check boxes.
    RegistroConsulta cxc;
    cxc.nombre = QStringLiteral("saldos");
    cxc.niveles = {QStringLiteral("F_ClaCli"), QStringLiteral("   "), QStringLiteral("   "), QStringLiteral("   ")};
    cxc.cifras[0] = QStringLiteral("F_Import");
    // tc 3 marks the receivables family; a sales row carrying it is refused (see "tipo ajeno").
    cxc.tc = 3;
    cxc.fi = cxc.ff = cxc.fic = cxc.ffc = QDate(2014, 5, 31);
    cxc.ano = 30;
    cxc.tp = cxc.cr = cxc.mod = cxc.sel = 0;
    // Both writes are Nueva although the names fold alike, so a name is unique within a family,
    // not across the whole table.
    EXPECT_EQ(almacen().Graba(ventas, FamiliaConsulta::Ventas, QStringLiteral("ANA"), QDate(2014, 5, 1), false),
              AlmacenConsultas::Grabado::Nueva);
    EXPECT_EQ(almacen().Graba(cxc, FamiliaConsulta::Cxc, QStringLiteral("ANA"), QDate(2014, 5, 1), false),
              AlmacenConsultas::Grabado::Nueva);

    // A sales read of "saldos" finds the sales row (tc 0), not the receivables one.
    EXPECT_EQ(almacen().Lee(FamiliaConsulta::Ventas, QStringLiteral("saldos"))->tc, 0);
    const auto leida = almacen().Lee(FamiliaConsulta::Cxc, QStringLiteral("SALDOS"));
    ASSERT_TRUE(leida);
    EXPECT_EQ(leida->tc, 3);
    // Columns the receivables row never wrote read back empty rather than as zero.
    for (const auto* nulo : {&leida->mi, &leida->mf, &leida->ci, &leida->fac, &leida->com}) EXPECT_FALSE(*nulo);
    EXPECT_FALSE(leida->cifras[1]);
    for (FamiliaConsulta f : {FamiliaConsulta::Ventas, FamiliaConsulta::Cxc})
        EXPECT_EQ(almacen().Abre(AlmacenConsultas::SqlLista(f)).Filas(), 1);

    // Overwriting a receivables row leaves the sales columns it never writes alone.
    cn().Ejecuta(QStringLiteral("UPDATE TB_Consulta SET F_MI = 4 WHERE F_TC = 3"));
    // The overwrite rewrites the receivables row in place. F_MI keeps the 4 set by hand, and the
    // row count stays at two.
    almacen().Graba(cxc, FamiliaConsulta::Cxc, QStringLiteral("LUIS"), QDate(2014, 6, 1), true);
    EXPECT_EQ(cn().Valor(QStringLiteral("SELECT F_MI FROM TB_Consulta WHERE F_TC = 3")).toInt(), 4);
    EXPECT_EQ(cn().Valor(QStringLiteral("SELECT count(*) FROM TB_Consulta")).toInt(), 2);
}

// A stored row is data: whatever names something the builder does not have, or a
// measure the user may not see, refuses the whole query.
TEST_F(PruebaRegistro, UnaFilaAjenaONoAutorizadaSeRechaza) {
    TablaPermisos cifras;
    CargaCifras(cifras, QString(50, QLatin1Char('S')));
    // A copy in which the row whose second cell is F_Costo has its third cell set to "N", hiding
    // only that measure.
    TablaPermisos sinCosto = cifras;
    for (auto& f : sinCosto.filas)
        if (f[1] == QLatin1String("F_Costo")) f[2] = QStringLiteral("N");

    // A table with no rows loaded at all. An unlisted measure passes against sinCosto, but this
    // table refuses even the unaltered query.
    const TablaPermisos ninguna;
    // One valid filter row on Imp.Net. The hidden-filter case appends a second nine-cell row on
    // Sum(F_Costo).
    const QString n9 = QStringLiteral("@@@@Imp.Net@>@1000@Sum(F_VtaNet)@N@@");
    // Each case alters a valid Periodo record and names the refusal expected. A measure used as a
    // level, or a level used as a measure, is refused as unknown. The reasons number slots from
    // one, so niveles[1] is "Nivel 2", and a value holding "@" shifts the cells into "Filtro mal
    // formado".
    struct Caso {
        const char* nombre;
        std::function<void(RegistroConsulta&)> cambia;
        const TablaPermisos* permisos;
        const char* motivo;  // empty: loads
    } casos[] = {
        {"tal cual", [](RegistroConsulta&) {}, &cifras, ""},
        {"campo que no existe", [](RegistroConsulta& r) { r.niveles[1] = QStringLiteral("F_NomCli"); }, &cifras,
         "Nivel 2 desconocido [F_NomCli]"},
        {"cifra como nivel", [](RegistroConsulta& r) { r.niveles[0] = QStringLiteral("F_VtaNet"); }, &cifras,
         "Nivel 1 desconocido [F_VtaNet]"},
        {"nivel como cifra", [](RegistroConsulta& r) { r.cifras[3] = QStringLiteral("F_ClaCli"); }, &cifras,
         "Cifra 4 desconocida [F_ClaCli]"},
        {"SQL en una cifra", [](RegistroConsulta& r) { r.cifras[0] = QStringLiteral("1);DROP"); }, &cifras,
         "Cifra 1 desconocida [1);DROP]"},
        {"tipo ajeno", [](RegistroConsulta& r) { r.tc = 3; }, &cifras, "Tipo de consulta desconocido [3]"},
        {"filtro con una celda de más",
         [](RegistroConsulta& r) { r.filtro = QStringLiteral("@x@@@Cte/Prv@=@'a@b'@F_ClaCli@C@@"); }, &cifras,
         "Filtro mal formado"},
        {"operador ajeno",
         [](RegistroConsulta& r) { r.filtro = QStringLiteral("@@@@Cte/Prv@= 1 OR@'a'@F_ClaCli@C@@"); }, &cifras,
         "Filtro 1 no válido: operador desconocido [= 1 OR]"},
        {"expresión ajena",
         [](RegistroConsulta& r) { r.filtro = QStringLiteral("@@@@x@=@'a'@F_NomCli||'x'@C@@"); }, &cifras,
         "Filtro 1 no válido: campo desconocido [F_NomCli||'x']"},
        {"valor sin comillas",
         [](RegistroConsulta& r) { r.filtro = QStringLiteral("@@@@x@=@'a' OR 1=1 --@F_ClaCli@C@@"); }, &cifras,
         "Filtro 1 no válido: valor mal formado ['a' OR 1=1 --]"},
        {"conceptos que no son posiciones", [](RegistroConsulta& r) { r.conceptos = QStringLiteral("|2,4|"); },
         &cifras, "Conceptos mal formados"},
        {"fechas que faltan", [](RegistroConsulta& r) { r.ff.reset(); }, &cifras, "Fechas no válidas"},
        {"modo de fechas ajeno", [](RegistroConsulta& r) { r.tipoFechas = 9; }, &cifras, "Modo de fechas desconocido [9]"},
        {"fecha antes del año 100", [](RegistroConsulta& r) { r.fi = QDate(99, 12, 31); }, &cifras,
         "Fecha fuera de rango [31/12/0099]"},
        {"anual en el año 10000",
         [](RegistroConsulta& r) {
             // Anual in the year 10000 is refused as invalid dates, not with the out-of-range
             // message the year-99 date gets.
             r.tc = 2;
             r.mi = 2;
             r.mf = 3;
             r.ano = 10000;
         },
         &cifras, "Fechas no válidas"},
        {"cifra oculta en una etiqueta", [](RegistroConsulta&) {}, &sinCosto,
         "Consulta contiene Cifras NO Autorizadas"},
        {"cifra oculta en un filtro",
         [&](RegistroConsulta& r) {
             // The Periodo record carries F_Costo as its second measure. Blanking it leaves the
             // filter's Sum(F_Costo) as the only place the hidden measure appears.
             r.cifras[1] = QStringLiteral("   ");
             r.filtro = n9 + QStringLiteral("@@@Costo@<@5@Sum(F_Costo)@N@@");
         },
         &sinCosto, "Consulta contiene Cifras NO Autorizadas"},
        // Measures the user's table does not list are never disabled in the builder.
        {"cifra sin renglón de permisos", [](RegistroConsulta& r) { r.cifras[1] = QStringLiteral("Uni_Conv"); },
         &sinCosto, ""},
        {"sin permisos cargados", [](RegistroConsulta&) {}, &ninguna, "Consulta contiene Cifras NO Autorizadas"},
    };
    // Each case starts from a fresh record, so alterations never add up.
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        RegistroConsulta r = Registro(Consulta(TipoConsulta::Periodo), QStringLiteral("X"), 1);
        k.cambia(r);
        const auto motivo = RevisaVentas(r, *k.permisos);
        // value_or turns an acceptance into an empty text, which matches the cases whose reason is
        // "".
        EXPECT_EQ(motivo.value_or(QString()), QString::fromUtf8(k.motivo));
    }
}

// An older table gets the folded names and the index; names an older version let in
// twice keep their rows and leave the index out until they are told apart.
TEST_F(PruebaRegistro, LaTablaAnteriorSeActualiza) {
    // The older table is the current create statement without F_NomPle. The next assertion proves
    // that text was actually there to remove.
    const QString vieja = Esquema::CreaConsulta().replace(QStringLiteral(", F_NomPle TEXT(30)"), QString());
    ASSERT_NE(vieja, Esquema::CreaConsulta());
    // One pass with names that repeat only across families, and one with a second sales row of the
    // same name.
    for (bool repetida : {false, true}) {
        SCOPED_TRACE(repetida);
        // The index is dropped before the table, then the older table is created in its place.
        cn().EjecutaScript(QStringLiteral("DROP INDEX IF EXISTS Ind_Consulta; DROP TABLE TB_Consulta;") + vieja);
        cn().OlvidaEsquema();
        // 'Año' (kind 0) and 'AÑO' (kind 3) fold alike but lie in different families, so the index
        // can still be built.
        cn().EjecutaScript(QStringLiteral("INSERT INTO TB_Consulta (F_NomCon, F_TC) VALUES ('Año', 0), ('AÑO', 3);"));
        // 'año' with kind 1 is a second sales row of the same folded name.
        if (repetida) cn().EjecutaScript(QStringLiteral("INSERT INTO TB_Consulta (F_NomCon, F_TC) VALUES ('año', 1);"));
        Esquema::ActualizaConsultas(cn());
        // Every row gets its folded name, Ñ and ñ included, whether or not the index can be made.
        EXPECT_EQ(cn().Valor(QStringLiteral("SELECT count(*) FROM TB_Consulta WHERE F_NomPle = 'año'")).toInt(),
                  repetida ? 3 : 2);
        const bool indice =
            cn().Valor(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name = 'Ind_Consulta'")).toInt() == 1;
        // The index exists only when no family holds the name twice.
        EXPECT_EQ(indice, !repetida);
        // The first of two rows of a name is the one loaded and rewritten.
        EXPECT_EQ(almacen().Busca(FamiliaConsulta::Ventas, QStringLiteral("AñO")), std::optional<qint64>(1));
        // Running the upgrade a second time must leave every row as it was.
        const QStringList antes = VolcadoTabla(cn(), QStringLiteral("TB_Consulta"));
        Esquema::ActualizaConsultas(cn());
        EXPECT_EQ(VolcadoTabla(cn(), QStringLiteral("TB_Consulta")), antes);
    }
}

}  // namespace
