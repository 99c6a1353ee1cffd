// The sales query as a saved-query record: into a row of TB_Consulta and back for
// every kind and date mode, the concept boxes as stored positions, and the refusals
// of a row the sales builder cannot take.
#include "tests/fixtures/CarpetaMotor.h"
#include "core/Accesos.h"
#include "core/db/Conexion.h"
#include "core/db/Recordset.h"
#include "sales/OpcionesVentas.h"
#include "queries/saved/RegistroConsulta.h"
#include "sales/RegistroVentas.h"
#include <gtest/gtest.h>
#include <functional>

namespace {

// The concept list of the builder as a fixture company has it.
const std::vector<int> kLista = {1, 2, 4, 5, 10, 51, 52, 56, 57};

FilaFiltro Fila(std::initializer_list<const char*> celdas) {
    FilaFiltro f;
    int j = 1;
    // The counter starts at 1, so the strings fill celda[1] onward and celda[0] keeps its default;
    // nine strings fill celda[1] to celda[9].
    for (const char* c : celdas) f.celda[size_t(j++)] = QString::fromUtf8(c);
    return f;
}

CampoConsulta Campo(const char* nombre, const char* titulo, char grupo) {
    return CampoConsulta{QString::fromUtf8(nombre), QString::fromUtf8(titulo), QLatin1Char(grupo)};
}

// A query of each kind with two levels, measures, filters of every type and concepts.
ConsultaVentas Consulta(TipoConsulta tipo) {
    ConsultaVentas c;
    c.niveles[0] = Campo("F_ClaCli", "Cte/Prv", 'C');
    c.niveles[1] = Campo("F_LinPro", "Linea", 'P');
    c.cifras[0] = Campo("F_VtaNet", "Imp.Net", 'S');
    // Only a Periodo query gets three measures; the other kinds have one, so an Anual record
    // stores "   " in F_C2.
    if (tipo == TipoConsulta::Periodo) {
        c.cifras[1] = Campo("F_Costo", "Costo", 'S');
        c.cifras[2] = Campo("F_PorUti", "% Uti/Net", 'S');
    }
    c.tipo = tipo;
    // None of these dates falls on the first of a month, so a record read in mode 1 cannot be
    // mistaken for one whose dates were computed from the first day.
    c.fi = QDate(2013, 1, 5);
    c.ff = QDate(2013, 2, 20);
    c.fic = QDate(2012, 1, 5);
    c.ffc = QDate(2012, 2, 20);
    c.mesIni = QDate(2013, 3, 1);
    c.mesFin = QDate(2013, 8, 1);
    c.base = 0;
    c.remisiones = 1;
    c.kits = 1;
    // With kLista these sit at zero-based positions 1, 4 and 8, which is why F_Concep is expected
    // to read "|1|4|8|".
    c.conceptos = {2, 10, 57};
    // The first value holds a doubled quote inside quotes; it must come back cell for cell, and
    // the refusal test shows an unquoted value is rejected.
    c.filtros = {Fila({"", "", "", "Cte/Prv", "=", "'C0''1'", "F_ClaCli", "C", ""}),
                 Fila({"", "", "", "Imp.Net", ">", "1000", "Sum(F_VtaNet)", "N", ""})};
    return c;
}

class PruebaRegistro : public ::testing::Test {
protected:
    // gtest builds a new fixture for each test, so the databases are opened again before every
    // test, and the first test expects TB_Consulta to hold only its own row.
    void SetUp() override { c.AbreBases(); }
    Conexion& cn() { return *c.sesion.Cn_Base; }
    // Each call wraps the same connection in a new store, so whatever passes between Graba and Lee
    // lives in the database, not in the store object.
    AlmacenConsultas almacen() { return AlmacenConsultas(cn()); }

    // Name, observation and date mode are set by hand; VentasARegistro fills the rest, turning the
    // query's concept values into positions in kLista.
    RegistroConsulta Registro(const ConsultaVentas& q, const QString& nombre, int modo) {
        RegistroConsulta r;
        r.nombre = nombre;
        r.observacion = QStringLiteral("Ventas netas");
        r.tipoFechas = modo;
        VentasARegistro(q, kLista, r);
        return r;
    }

    CarpetaMotor c;
};

TEST_F(PruebaRegistro, UnaConsultaNuevaSeGuardaEnSusColumnas) {
    c.sesion.V_Usuario = QStringLiteral("ANA");
    ConsultaVentas q = Consulta(TipoConsulta::Anual);
    RegistroConsulta r = Registro(q, QStringLiteral("ANUAL"), 1);
    // The date passed here becomes both the creation and the modification date, and "ANA" both
    // users, as the expected F_FCC, F_FCM, F_UsuCre and F_UsuMod show.
    ASSERT_EQ(almacen().Graba(r, FamiliaConsulta::Ventas, QStringLiteral("ANA"), QDate(2014, 5, 17), false),
              AlmacenConsultas::Grabado::Nueva);

    Recordset rs = Recordset::Abre(cn(), QStringLiteral("SELECT * FROM TB_Consulta"));
    ASSERT_EQ(rs.Filas(), 1);
    rs.Primero();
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
    // Every column is compared as text, so integers such as F_TC and dates in ISO form are matched
    // by their string; the column name is streamed so a failure names it.
    for (const auto& [campo, valor] : esperado)
        EXPECT_EQ(rs.Valor(QString::fromUtf8(campo)).toString(), valor.toString()) << campo;

    // No filter and no concept.
    q.filtros.clear();
    q.conceptos.clear();
    RegistroConsulta vacia = Registro(q, QStringLiteral("VACIA"), 1);
    // An empty filter list is stored as a single "@" and an empty concept list as "|", so neither
    // column is left as an empty string.
    EXPECT_EQ(vacia.filtro, QStringLiteral("@"));
    EXPECT_EQ(vacia.conceptos, QStringLiteral("|"));
}

// Every kind through the table and back, with every date mode on days that test the
// month arithmetic; the expected dates are written out by hand.
TEST_F(PruebaRegistro, IdaYVueltaPorCadaTipoYModoDeFechas) {
    // Worked rules from the rows below: mode 2 runs from the first of today's month to today, and
    // the comparative range is that whole month a year earlier (2016-02-29 gives 2015-02-01 to
    // 2015-02-28). Mode 3 takes the whole previous month (2014-01-20 gives December 2013). Annual
    // takes January to December of today's year in mode 2 and of the year before in mode 3.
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
    TablaPermisos todas;
    // Fifty 'S' flags load a table that allows every measure the fixture query uses, so
    // RevisaVentas is expected to accept each saved row.
    CargaCifras(todas, QString(50, QLatin1Char('S')));
    int n = 0;
    for (const Caso& k : casos) {
        SCOPED_TRACE(QStringLiteral("tipo %1 modo %2 hoy %3").arg(int(k.tipo)).arg(k.modo).arg(k.hoy.toString(Qt::ISODate)).toStdString());
        const ConsultaVentas q = Consulta(k.tipo);
        const QString nombre = QStringLiteral("Q%1").arg(++n);
        almacen().Graba(Registro(q, nombre, k.modo), FamiliaConsulta::Ventas, QStringLiteral("ANA"), k.hoy, false);
        // The record is saved as "Q1", "Q2"… and read back by the lowercased name, so the lookup
        // must still find it.
        const auto r = almacen().Lee(FamiliaConsulta::Ventas, nombre.toLower());
        ASSERT_TRUE(r);
        EXPECT_FALSE(RevisaVentas(*r, todas));
        // Today's date is passed in because modes 2 and 3 compute their ranges from it, while mode
        // 1 ignores it.
        const ConsultaVentas v = RegistroAVentas(*r, kLista, k.hoy);

        // All four slots are compared, the empty ones too; levels are matched by field and
        // caption, measures by field only.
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
        // A valid Periodo record is built first; only the three box flags and the position string
        // are then overwritten.
        RegistroConsulta r = Registro(Consulta(TipoConsulta::Periodo), QStringLiteral("X"), 1);
        r.sel = k.sel;
        r.fac = k.fac;
        r.com = k.com;
        r.conceptos = QString::fromUtf8(k.posiciones);
        EXPECT_EQ(RegistroAVentas(r, kLista, QDate(2014, 5, 17)).conceptos, k.conceptos);
    }
}

// A stored row is data: whatever names something the builder does not have, or a
// measure the user may not see, refuses the whole query.
TEST_F(PruebaRegistro, UnaFilaAjenaONoAutorizadaSeRechaza) {
    TablaPermisos cifras;
    CargaCifras(cifras, QString(50, QLatin1Char('S')));
    TablaPermisos sinCosto = cifras;
    // The copy differs only in the row whose second cell is F_Costo, whose third cell becomes "N";
    // the Periodo fixture uses F_Costo as its second measure.
    for (auto& f : sinCosto.filas)
        if (f[1] == QLatin1String("F_Costo")) f[2] = QStringLiteral("N");

    const TablaPermisos ninguna;
    // A one-row stored filter; a case below appends a second row to it.
    const QString n9 = QStringLiteral("@@@@Imp.Net@>@1000@Sum(F_VtaNet)@N@@");
    // A refused row must report exactly its reason. The cases show that a value holding "@" splits
    // into an extra cell, and that an unlisted measure passes while an empty table refuses.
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
        // Position by position, a level before its measure.
        {"cifra antes que un nivel más hondo",
         [](RegistroConsulta& r) {
             // Level 2 and measure 1 are both wrong, yet measure 1 is reported, because position 1
             // is checked in full before position 2.
             r.niveles[1] = QStringLiteral("F_NomCli");
             r.cifras[0] = QStringLiteral("F_ClaCli");
         },
         &cifras, "Cifra 1 desconocida [F_ClaCli]"},
        {"nivel antes que su cifra",
         [](RegistroConsulta& r) {
             // The reason shows the name without its spaces, so the name is trimmed before it is
             // checked and reported; at the same position the level is reported before the
             // measure.
             r.niveles[0] = QStringLiteral(" F_NomCli ");
             r.cifras[0] = QStringLiteral("F_ClaCli");
         },
         &cifras, "Nivel 1 desconocido [F_NomCli]"},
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
             // An annual record with year 10000 fails the general date check rather than the range
             // check that catches years before 100.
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
             // With the costly measure cleared from the labels, the refusal can only come from the
             // filter's Sum(F_Costo), so filter expressions are checked against permissions too.
             r.cifras[1] = QStringLiteral("   ");
             r.filtro = n9 + QStringLiteral("@@@Costo@<@5@Sum(F_Costo)@N@@");
         },
         &sinCosto, "Consulta contiene Cifras NO Autorizadas"},
        // Measures the user's table does not list are never disabled in the builder.
        {"cifra sin renglón de permisos", [](RegistroConsulta& r) { r.cifras[1] = QStringLiteral("Uni_Conv"); },
         &sinCosto, ""},
        {"sin permisos cargados", [](RegistroConsulta&) {}, &ninguna, "Consulta contiene Cifras NO Autorizadas"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        RegistroConsulta r = Registro(Consulta(TipoConsulta::Periodo), QStringLiteral("X"), 1);
        k.cambia(r);
        const auto motivo = RevisaVentas(r, *k.permisos);
        // value_or turns an accepted row into an empty string, so it matches a case whose expected
        // reason is "".
        EXPECT_EQ(motivo.value_or(QString()), QString::fromUtf8(k.motivo));
    }
}

}  // namespace
