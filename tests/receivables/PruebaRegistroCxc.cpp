// A receivables query as a saved-query row and back: the round trip of every field,
// the filter and concept texts, the dates of each date mode, and the rows that are
// refused (fields, options and filter rows the builder does not write).
#include "receivables/RegistroCxc.h"
#include "receivables/CamposCxc.h"
#include <gtest/gtest.h>

namespace {

const std::vector<int> kClientes{1, 2, 5, 10};
const std::vector<int> kProveedores{1, 10};

std::vector<int> Lista(const QString& letra) { return letra == QLatin1String("C") ? kClientes : kProveedores; }

FilaFiltroCxc Fila(const QString& a, const QString& b, const QString& c, const QString& d, const QString& e) {
    FilaFiltroCxc f;
    f.celda = {QString(), a, b, c, d, e};
    return f;
}

ConsultaCxc Ejemplo() {
    ConsultaCxc c;
    c.parte = ParteCxc::Clientes;
    c.tipo = TipoCxc::PorConcepto;
    c.niveles = {CampoNivelCxc{"F_ClaCli", "Cliente"}, {"F_TipMov", "Concepto"}, {}, {}};
    c.cifra = {"F_ImpME", "Sdo.Ext"};
    c.fi = QDate(2013, 1, 1);
    c.ff = QDate(2013, 1, 31);
    c.fc = QDate(2013, 3, 31);
    c.fr = QDate(2013, 4, 15);
    c.baseFecha = BaseFechaCxc::Aplicacion;
    c.importes = ImportesCxc::Porcentajes;
    c.dias = QStringLiteral("45");
    c.conceptos = {2, 10};
    c.filtros = {Fila("Cliente", "Lista", "'A1','B''2'", "F_ClaCli", "C"), Fila("Sdo.Base", ">", "1000", "Sum(F_Import)", "N"),
                 Fila("F.Venci.", ">=", "'01/03/2013'", "F_FecVen", "C")};
    return c;
}

TEST(RegistroCxc, IdaYVuelta) {
    const ConsultaCxc c = Ejemplo();
    QVariantMap r = RegistroDeConsultaCxc(c, kClientes);
    EXPECT_EQ(r["F_N1"], QStringLiteral("F_ClaCli"));
    EXPECT_EQ(r["F_N3"], QStringLiteral("   "));
    EXPECT_EQ(r["F_C1"], QStringLiteral("F_ImpME"));
    EXPECT_EQ(r["F_TC"], 4);
    EXPECT_EQ(r["F_TP"], 0);
    EXPECT_EQ(r["F_CR"], 1);
    EXPECT_EQ(r["F_Ano"], 45);
    EXPECT_EQ(r["F_Concep"], QStringLiteral("|1|3|"));
    EXPECT_EQ(r["F_Filtro"], QStringLiteral("@Cliente@Lista@'A1','B''2'@F_ClaCli@C@Sdo.Base@>@1000@Sum(F_Import)@N@"
                                            "F.Venci.@>=@'01/03/2013'@F_FecVen@C@"));
    r["F_NomCon"] = QStringLiteral("MIA");
    r["F_Tipo"] = 1;
    const ConsultaRestaurada v = ConsultaCxcDeRegistro(r, QDate(2020, 6, 6), Lista);
    ASSERT_FALSE(v.rechazo) << v.rechazo->toStdString();
    const ConsultaCxc& d = v.consulta;
    EXPECT_EQ(v.nombre, QStringLiteral("MIA"));
    EXPECT_EQ(v.tipoFechas, 1);
    EXPECT_EQ(d.parte, c.parte);
    EXPECT_EQ(d.tipo, c.tipo);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(d.niveles[size_t(i)].campo, c.niveles[size_t(i)].campo);
    EXPECT_EQ(d.cifra.campo, c.cifra.campo);
    EXPECT_EQ(d.baseFecha, c.baseFecha);
    EXPECT_EQ(d.importes, c.importes);
    EXPECT_EQ(d.dias, c.dias);
    EXPECT_EQ(d.fi, c.fi);
    EXPECT_EQ(d.ff, c.ff);
    EXPECT_FALSE(d.fc.isValid());  // the other kind's dates stay as the builder shows them
    EXPECT_EQ(d.conceptos, c.conceptos);
    ASSERT_EQ(d.filtros.size(), c.filtros.size());
    for (size_t i = 0; i < c.filtros.size(); ++i) EXPECT_EQ(d.filtros[i].celda, c.filtros[i].celda);

    // Empty grid and no concepts; an aging query's concepts are not applied.
    ConsultaCxc a = Ejemplo();
    a.tipo = TipoCxc::Antiguedad;
    a.filtros.clear();
    QVariantMap ra = RegistroDeConsultaCxc(a, kClientes);
    EXPECT_EQ(ra["F_Filtro"], QStringLiteral("@"));
    ra["F_Tipo"] = 1;
    const ConsultaRestaurada va = ConsultaCxcDeRegistro(ra, QDate(2020, 6, 6), Lista);
    ASSERT_FALSE(va.rechazo);
    EXPECT_TRUE(va.consulta.conceptos.empty());
    EXPECT_TRUE(va.consulta.filtros.empty());
    EXPECT_EQ(va.consulta.fc, QDate(2013, 3, 31));
    EXPECT_EQ(va.consulta.fr, QDate(2013, 4, 15));
    EXPECT_FALSE(va.consulta.fi.isValid());
}

TEST(RegistroCxc, FechasPorModo) {
    struct Caso {
        int modo;
        QDate hoy;
        TipoCxc tipo;
        QDate d1, d2;  // fi/ff by concept, fc/fr aging
    };
    const std::vector<Caso> casos = {
        {3, QDate(2013, 5, 1), TipoCxc::PorConcepto, QDate(2013, 4, 1), QDate(2013, 4, 30)},
        {3, QDate(2013, 3, 2), TipoCxc::PorConcepto, QDate(2013, 2, 1), QDate(2013, 2, 28)},
        {3, QDate(2025, 1, 15), TipoCxc::PorConcepto, QDate(2024, 12, 1), QDate(2024, 12, 31)},
        {3, QDate(2025, 1, 15), TipoCxc::Antiguedad, QDate(2024, 12, 31), QDate(2024, 12, 31)},
        {2, QDate(2025, 1, 15), TipoCxc::PorConcepto, QDate(2025, 1, 1), QDate(2025, 1, 15)},
        {2, QDate(2025, 1, 15), TipoCxc::Antiguedad, QDate(2025, 1, 15), QDate(2025, 1, 15)},
        {7, QDate(2025, 1, 15), TipoCxc::Antiguedad, QDate(), QDate()},
    };
    for (const Caso& k : casos) {
        ConsultaCxc c = Ejemplo();
        c.tipo = k.tipo;
        QVariantMap r = RegistroDeConsultaCxc(c, kClientes);
        r["F_Tipo"] = k.modo;
        const ConsultaRestaurada v = ConsultaCxcDeRegistro(r, k.hoy, Lista);
        ASSERT_FALSE(v.rechazo);
        const bool ant = k.tipo == TipoCxc::Antiguedad;
        EXPECT_EQ(ant ? v.consulta.fc : v.consulta.fi, k.d1) << k.modo << " " << k.hoy.toString().toStdString();
        EXPECT_EQ(ant ? v.consulta.fr : v.consulta.ff, k.d2) << k.modo << " " << k.hoy.toString().toStdString();
    }
}

TEST(RegistroCxc, TextosDeFiltrosYConceptos) {
    // Seven rows come back in order; the text is read up to a "|".
    std::vector<FilaFiltroCxc> siete;
    for (int i = 0; i < 7; ++i) siete.push_back(Fila(QStringLiteral("Docto."), "=", QStringLiteral("'R%1'").arg(i), "F_Refer", "C"));
    const auto leidas = LeeTextoFiltros(TextoFiltros(siete));
    ASSERT_EQ(leidas.size(), 7u);
    for (size_t i = 0; i < 7; ++i) EXPECT_EQ(leidas[i].celda, siete[i].celda);
    EXPECT_EQ(LeeTextoFiltros(TextoFiltros(siete) + "|basura@").size(), 7u);
    EXPECT_EQ(LeeTextoFiltros(QStringLiteral("@Docto.@=@'A'@F_Refer@C@|Docto.@=@'B'@F_Refer@C@")).size(), 1u);
    EXPECT_TRUE(LeeTextoFiltros(QStringLiteral("@")).empty());
    // A cell holding an "@" moves the following cells on.
    const auto corridas = LeeTextoFiltros(QStringLiteral("@Docto.@=@'a@b'@F_Refer@C@"));
    ASSERT_EQ(corridas.size(), 2u);
    EXPECT_EQ(corridas[0].celda[4], QStringLiteral("b'"));
    EXPECT_EQ(corridas[1].celda[1], QStringLiteral("C"));

    EXPECT_EQ(TextoConceptos({0, 3, 12}), QStringLiteral("|0|3|12|"));
    EXPECT_EQ(LeeTextoConceptos(QStringLiteral("|0|3|12|")), (std::vector<int>{0, 3, 12}));
    EXPECT_TRUE(LeeTextoConceptos(QStringLiteral("|")).empty());

    // Positions past the end of today's list select nothing.
    ConsultaCxc c = Ejemplo();
    QVariantMap r = RegistroDeConsultaCxc(c, kClientes);
    r["F_Concep"] = QStringLiteral("|0|9|");
    r["F_Tipo"] = 1;
    EXPECT_EQ(ConsultaCxcDeRegistro(r, QDate(2020, 1, 1), Lista).consulta.conceptos, (std::vector<int>{1}));
}

TEST(RegistroCxc, RegistrosRechazados) {
    const std::vector<std::pair<QString, QVariant>> cambios = {
        {"F_N2", "F_Cliente) OR (1"},
        {"F_N1", "F_Import"},
        {"F_C1", "F_ClaCli"},
        {"F_Mod", 2},
        {"F_Mod", QVariant()},
        {"F_TC", 1},
        {"F_TP", 5},
        {"F_Filtro", "@Cliente@= 'x' OR 1 =@'1'@F_ClaCli@C@"},
        {"F_Filtro", "@Cliente@=@'1'@F_CVC<>''@C@"},
        {"F_Filtro", "@Docto.@=@'a@b'@F_Refer@C@"},
        {"F_Filtro", "@F.Venci.@=@'mañana'@F_FecVen@C@"},
    };
    for (const auto& [campo, valor] : cambios) {
        QVariantMap r = RegistroDeConsultaCxc(Ejemplo(), kClientes);
        r["F_NomCon"] = QStringLiteral("MALA");
        r[campo] = valor;
        const ConsultaRestaurada v = ConsultaCxcDeRegistro(r, QDate(2020, 1, 1), Lista);
        ASSERT_TRUE(v.rechazo) << campo.toStdString() << " " << valor.toString().toStdString();
        EXPECT_TRUE(v.rechazo->startsWith("La consulta [MALA] no se puede abrir: ")) << v.rechazo->toStdString();
    }
}

}  // namespace
