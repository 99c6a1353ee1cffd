// The saved-query store on the main database: its stored formats, the overwrite of a
// name and the families kept apart, and the upgrade of an older table.
#include "tests/fixtures/CarpetaMotor.h"
#include "core/Esquema.h"
#include "core/db/Conexion.h"
#include "core/db/ErrorBD.h"
#include "core/db/Recordset.h"
#include "queries/saved/RegistroConsulta.h"
#include <gtest/gtest.h>

namespace {

// A sales row as its builder leaves it: two levels, three measures, the dates of
// each box, the options, a filter and concepts. `tc` is the builder's kind.
RegistroConsulta Ventas(int tc, const QString& nombre, int modo) {
    RegistroConsulta r;
    r.nombre = nombre;
    r.observacion = QStringLiteral("Ventas netas");
    r.tipoFechas = modo;
    r.niveles = {QStringLiteral("F_ClaCli"), QStringLiteral("F_LinPro"), QStringLiteral("   "), QStringLiteral("   ")};
    r.cifras = {QStringLiteral("F_VtaNet"), QStringLiteral("F_Costo"), QStringLiteral("F_PorUti"), QStringLiteral("   ")};
    r.tc = tc;
    r.fi = QDate(2013, 1, 5);
    r.ff = QDate(2013, 2, 20);
    r.fic = QDate(2012, 1, 5);
    r.ffc = QDate(2012, 2, 20);
    r.mi = 5;
    r.mf = 8;
    r.ano = 2013;
    r.tp = r.cr = 1;
    r.ci = r.mod = r.sel = r.fac = r.com = 0;
    r.filtro = QStringLiteral("@@@@Cte/Prv@=@'C0''1'@F_ClaCli@C@@");
    r.conceptos = QStringLiteral("|1|4|8|");
    return r;
}

class PruebaRegistro : public ::testing::Test {
protected:
    void SetUp() override { c.AbreBases(); }
    Conexion& cn() { return *c.sesion.Cn_Base; }
    AlmacenConsultas almacen() { return AlmacenConsultas(cn()); }

    CarpetaMotor c;
};

TEST(FormatosConsulta, FiltroYConceptosComoSeGuardan) {
    EXPECT_EQ(CodificaFiltro({}), QStringLiteral("@"));
    const std::vector<QStringList> dos = {QStringList{"a", "", "c"}, QStringList{"d", "e", "f"}};
    EXPECT_EQ(CodificaFiltro(dos), QStringLiteral("@a@@c@d@e@f@"));
    EXPECT_EQ(DecodificaFiltro(QStringLiteral("@a@@c@d@e@f@"), 3), dos);

    // Eighteen cells of nine give exactly two rows.
    QString dieciocho = QStringLiteral("@");
    for (int i = 0; i < 18; ++i) dieciocho += QString::number(i) + QLatin1Char('@');
    const auto filas = DecodificaFiltro(dieciocho, 9);
    ASSERT_TRUE(filas);
    ASSERT_EQ(filas->size(), 2u);
    EXPECT_EQ((*filas)[1].first(), QStringLiteral("9"));
    EXPECT_EQ((*filas)[1].last(), QStringLiteral("17"));

    for (const char* vacio : {"@", "", "  @ "}) EXPECT_EQ(DecodificaFiltro(QString::fromUtf8(vacio), 9)->size(), 0u);
    // Not a stored filter: a cell short (a value holding "@" moves every cell after
    // it), a missing frame, plain SQL.
    for (const char* malo : {"@1@2@3@4@5@6@7@8@", "@1@2@3@4@5@6@7@8@9@10@", "1@2@3@4@5@6@7@8@9@",
                             "F_Vende = '01'"})
        EXPECT_FALSE(DecodificaFiltro(QString::fromUtf8(malo), 9)) << malo;

    EXPECT_EQ(CodificaConceptos({}), QStringLiteral("|"));
    EXPECT_EQ(CodificaConceptos({0, 3, 12}), QStringLiteral("|0|3|12|"));
    EXPECT_EQ(DecodificaConceptos(QStringLiteral("|0|3|12|")), (std::vector<int>{0, 3, 12}));
    EXPECT_EQ(DecodificaConceptos(QStringLiteral("|"))->size(), 0u);
    for (const char* malo : {"0|3|", "|a|", "|3||", "|-1|", "|1 OR 1|"})
        EXPECT_FALSE(DecodificaConceptos(QString::fromUtf8(malo))) << malo;
}

TEST_F(PruebaRegistro, SobrescribirConservaCreadorYFechaDeCreacion) {
    const RegistroConsulta r = Ventas(0, QStringLiteral("Mensual"), 2);
    ASSERT_EQ(almacen().Graba(r, FamiliaConsulta::Ventas, QStringLiteral("ANA"), QDate(2014, 5, 1), false),
              AlmacenConsultas::Grabado::Nueva);
    const QStringList antes = VolcadoTabla(cn(), QStringLiteral("TB_Consulta"));

    // The same name in another letter case is the same query: nothing is written
    // without the person's consent.
    RegistroConsulta otra = Ventas(1, QStringLiteral("MENSUAL"), 3);
    otra.observacion = QStringLiteral("Otra");
    EXPECT_EQ(almacen().Graba(otra, FamiliaConsulta::Ventas, QStringLiteral("LUIS"), QDate(2014, 6, 2), false),
              AlmacenConsultas::Grabado::Existe);
    EXPECT_EQ(VolcadoTabla(cn(), QStringLiteral("TB_Consulta")), antes);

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
    EXPECT_EQ(rs.Entero("F_TC"), 1);
    EXPECT_EQ(rs.Entero("F_Tipo"), 3);

    // Two workstations cannot both add the name: the table itself refuses the second.
    EXPECT_THROW(cn().Ejecuta(QStringLiteral("INSERT INTO TB_Consulta (F_NomCon, F_NomPle, F_TC) "
                                             "VALUES ('mensual', 'mensual', 0)")),
                 ErrorBD);
}

TEST_F(PruebaRegistro, LasFamiliasNoSeMezclan) {
    RegistroConsulta ventas = Ventas(0, QStringLiteral("SALDOS"), 1);
    // A receivables row as its builder writes it: no second to fourth measure, no
    // annual months, no sales check boxes.
    RegistroConsulta cxc;
    cxc.nombre = QStringLiteral("saldos");
    cxc.niveles = {QStringLiteral("F_ClaCli"), QStringLiteral("   "), QStringLiteral("   "), QStringLiteral("   ")};
    cxc.cifras[0] = QStringLiteral("F_Import");
    cxc.tc = 3;
    cxc.fi = cxc.ff = cxc.fic = cxc.ffc = QDate(2014, 5, 31);
    cxc.ano = 30;
    cxc.tp = cxc.cr = cxc.mod = cxc.sel = 0;
    EXPECT_EQ(almacen().Graba(ventas, FamiliaConsulta::Ventas, QStringLiteral("ANA"), QDate(2014, 5, 1), false),
              AlmacenConsultas::Grabado::Nueva);
    EXPECT_EQ(almacen().Graba(cxc, FamiliaConsulta::Cxc, QStringLiteral("ANA"), QDate(2014, 5, 1), false),
              AlmacenConsultas::Grabado::Nueva);

    EXPECT_EQ(almacen().Lee(FamiliaConsulta::Ventas, QStringLiteral("saldos"))->tc, 0);
    const auto leida = almacen().Lee(FamiliaConsulta::Cxc, QStringLiteral("SALDOS"));
    ASSERT_TRUE(leida);
    EXPECT_EQ(leida->tc, 3);
    for (const auto* nulo : {&leida->mi, &leida->mf, &leida->ci, &leida->fac, &leida->com}) EXPECT_FALSE(*nulo);
    EXPECT_FALSE(leida->cifras[1]);
    for (FamiliaConsulta f : {FamiliaConsulta::Ventas, FamiliaConsulta::Cxc})
        EXPECT_EQ(almacen().Abre(AlmacenConsultas::SqlLista(f)).Filas(), 1);

    // Overwriting a receivables row leaves the sales columns it never writes alone.
    cn().Ejecuta(QStringLiteral("UPDATE TB_Consulta SET F_MI = 4 WHERE F_TC = 3"));
    almacen().Graba(cxc, FamiliaConsulta::Cxc, QStringLiteral("LUIS"), QDate(2014, 6, 1), true);
    EXPECT_EQ(cn().Valor(QStringLiteral("SELECT F_MI FROM TB_Consulta WHERE F_TC = 3")).toInt(), 4);
    EXPECT_EQ(cn().Valor(QStringLiteral("SELECT count(*) FROM TB_Consulta")).toInt(), 2);
}

// An older table gets the folded names and the index; names an older version let in
// twice keep their rows and leave the index out until they are told apart.
TEST_F(PruebaRegistro, LaTablaAnteriorSeActualiza) {
    const QString vieja = Esquema::CreaConsulta().replace(QStringLiteral(", F_NomPle TEXT(30)"), QString());
    ASSERT_NE(vieja, Esquema::CreaConsulta());
    for (bool repetida : {false, true}) {
        SCOPED_TRACE(repetida);
        cn().EjecutaScript(QStringLiteral("DROP INDEX IF EXISTS Ind_Consulta; DROP TABLE TB_Consulta;") + vieja);
        cn().OlvidaEsquema();
        cn().EjecutaScript(QStringLiteral("INSERT INTO TB_Consulta (F_NomCon, F_TC) VALUES ('Año', 0), ('AÑO', 3);"));
        if (repetida) cn().EjecutaScript(QStringLiteral("INSERT INTO TB_Consulta (F_NomCon, F_TC) VALUES ('año', 1);"));
        Esquema::ActualizaConsultas(cn());
        EXPECT_EQ(cn().Valor(QStringLiteral("SELECT count(*) FROM TB_Consulta WHERE F_NomPle = 'año'")).toInt(),
                  repetida ? 3 : 2);
        const bool indice =
            cn().Valor(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name = 'Ind_Consulta'")).toInt() == 1;
        EXPECT_EQ(indice, !repetida);
        // The first of two rows of a name is the one loaded and rewritten.
        EXPECT_EQ(almacen().Busca(FamiliaConsulta::Ventas, QStringLiteral("AñO")), std::optional<qint64>(1));
        const QStringList antes = VolcadoTabla(cn(), QStringLiteral("TB_Consulta"));
        Esquema::ActualizaConsultas(cn());
        EXPECT_EQ(VolcadoTabla(cn(), QStringLiteral("TB_Consulta")), antes);
    }
}

}  // namespace
