// The receivables builder's rules as plain functions: the cells of a filter row and
// its refusals, the lookups, the bucket width and captions, the date clamp, the
// compaction of the levels and the level colours.
#include "receivables/CamposCxc.h"
#include "queries/FiltroSql.h"
#include "receivables/ConsultaCxc.h"
#include "tests/fixtures/CasosNiveles.h"
#include <gtest/gtest.h>

namespace {

// Builds the filter field from the receivables field table: its name, its caption decoded as
// UTF-8, and whether it is a figure. The name must exist in that table, because the lookup result
// is dereferenced.
CampoFiltro Campo(const char* nombre) {
    const CampoCxc* c = BuscaCampoCxc(QString::fromLatin1(nombre));
    return {QLatin1String(nombre), QString::fromUtf8(c->titulo), c->EsCifra()};
}

// Each case gives the field, operator and typed value, followed by the expected value, field
// expression and type letter of the row the builder makes.
TEST(ReglasCxc, CeldasDeCadaFila) {
    struct Caso {
        const char* campo;
        QString op, valor;
        QString celda3, celda4, celda5;
    };
    // Text values are quoted with inner quotes doubled, and list items are split at commas with
    // their spaces and empty items kept ("A1,,B2" becomes 'A1','','B2'). V fields stay unquoted.
    // Figures become Sum(field) with letter N. Dates are rewritten as dd/MM/yyyy and quoted
    // ("1/3/2013" becomes '01/03/2013'), while LIKE patterns are quoted as typed.
    const std::vector<Caso> casos = {
        {"F_ClaCli", "=", "ABC", "'ABC'", "F_ClaCli", "C"},
        {"F_ClaCli", "Lista", "A1,B2", "'A1','B2'", "F_ClaCli", "C"},
        {"F_ClaCli", "Lista", "A1, B2", "'A1',' B2'", "F_ClaCli", "C"},
        {"F_ClaCli", "Lista", "A1,,B2", "'A1','','B2'", "F_ClaCli", "C"},
        {"F_ClaCli", "Lista", "A1,", "'A1',''", "F_ClaCli", "C"},
        {"F_Clasif", "=", "O'Hara", "'O''Hara'", "F_Clasif", "C"},
        {"F_Clasif", "=", "   ", "'   '", "F_Clasif", "C"},
        {"F_DiaCre", "Lista", "30,60", "30,60", "F_DiaCre", "V"},
        {"F_LimCre", ">", "5000", "5000", "F_LimCre", "V"},
        {"F_Import", ">", "1000", "1000", "Sum(F_Import)", "N"},
        {"F_ImpME", "Lista", "100,200", "100,200", "Sum(F_ImpME)", "N"},
        {"F_FecVen", ">=", "1/3/2013", "'01/03/2013'", "F_FecVen", "C"},
        {"F_FecVen", "Lista", "01/03/2013, 2/3/2013", "'01/03/2013','02/03/2013'", "F_FecVen", "C"},
        {"F_FecVen", "LIKE", "%/2013", "'%/2013'", "F_FecVen", "C"},
        {"F_FecVen", "NOT LIKE", "01/%", "'01/%'", "F_FecVen", "C"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(std::string(k.campo) + " " + k.op.toStdString() + " " + k.valor.toStdString());
        const auto r = ArmaFilaFiltroCxc(Campo(k.campo), k.op, k.valor);
        // ArmaFilaFiltroCxc returns either a row or a refusal, and every case here must give a
        // row.
        const auto* fila = std::get_if<FilaFiltroCxc>(&r);
        ASSERT_TRUE(fila);
        EXPECT_EQ(fila->celda[1], QString::fromUtf8(BuscaCampoCxc(QString::fromLatin1(k.campo))->titulo));
        EXPECT_EQ(fila->celda[2], k.op);
        EXPECT_EQ(fila->celda[3], k.celda3);
        EXPECT_EQ(fila->celda[4], k.celda4);
        EXPECT_EQ(fila->celda[5], k.celda5);
    }
}

TEST(ReglasCxc, RechazosDeAnadirYDeAyuda) {
    const QString concepto = QStringLiteral("Imposible utilizar Concepto como Filtro\nUse Concepto del Tipo de Consulta");
    const QString arroba = QStringLiteral("Imposible utilizar @ en el Valor del Filtro\nEs el separador de las Consultas Grabadas");
    const QString barra = QStringLiteral("Imposible utilizar | en el Valor del Filtro\nEs el separador de las Consultas Grabadas");
    struct Caso {
        CampoFiltro campo;
        QString valor, texto;
        TrasRechazo tras;
    };
    // A blank field leads to no follow-up. An empty or ill-formed value sends focus back to the
    // value. Date and concept fields, which belong to the query kind rather than the grid, clear
    // the filter instead. An impossible date (31/02) and the yyyy-MM-dd form are both refused.
    const std::vector<Caso> casos = {
        {{"   ", "", false}, "x", "Es necesario seleccionar Campo para Filtro", TrasRechazo::Nada},
        {Campo("F_ClaCli"), "", "Es necesario teclear Valor del Filtro", TrasRechazo::FocoValor},
        {Campo("F_FecApl"), "01/01/2013", "Imposible utilizar Fecha como Filtro\nUse Fechas del Tipo de Consulta",
         TrasRechazo::VaciaFiltro},
        {Campo("F_TipMov"), "1", concepto, TrasRechazo::VaciaFiltro},
        {Campo("F_FecVen"), "31/02/2013", "El Valor del Filtro debe ser una Fecha (dd/mm/aaaa)", TrasRechazo::FocoValor},
        {Campo("F_FecVen"), "2013-03-01", "El Valor del Filtro debe ser una Fecha (dd/mm/aaaa)", TrasRechazo::FocoValor},
        // The saved query splits its filter text at every "@" and cuts it at the first "|".
        {Campo("F_CL1"), "ana@correo.mx", arroba, TrasRechazo::FocoValor},
        {Campo("F_Import"), "1@", arroba, TrasRechazo::FocoValor},
        {Campo("F_Refer"), "A|B", barra, TrasRechazo::FocoValor},
        {Campo("F_DiaCre"), "30|60", barra, TrasRechazo::FocoValor},
    };
    for (const Caso& k : casos) {
        const auto r = ArmaFilaFiltroCxc(k.campo, QStringLiteral("="), k.valor);
        const auto* rechazo = std::get_if<RechazoConsulta>(&r);
        ASSERT_TRUE(rechazo) << k.texto.toStdString();
        EXPECT_EQ(rechazo->texto, k.texto);
        EXPECT_EQ(rechazo->etiqueta, QStringLiteral("Error"));
        EXPECT_EQ(rechazo->tras, k.tras);
    }

    // tipo is the help lookup to open, and it differs by part: F_ClaCli gives 1 for clients and 7
    // for suppliers, and F_CC3 gives 4 or 8. numero carries the sub-classification. Fields without
    // help return tipo 0 and a refusal.
    struct Ayuda {
        CampoFiltro campo;
        ParteCxc parte;
        int tipo;
        QString texto, etiqueta;
        int numero = 0;  // the sub-classification's
    };
    const std::vector<Ayuda> ayudas = {
        {Campo("F_ClaCli"), ParteCxc::Clientes, 1, "", ""},
        {Campo("F_ClaCli"), ParteCxc::Proveedores, 7, "", ""},
        {Campo("F_ClaRep"), ParteCxc::Clientes, 3, "", ""},
        {Campo("F_CC3"), ParteCxc::Clientes, 4, "", "", 3},
        {Campo("F_CC3"), ParteCxc::Proveedores, 8, "", "", 3},
        {{"   ", "", false}, ParteCxc::Clientes, 0, "Es necesario seleccionar Campo del Filtro", "Ayuda"},
        {Campo("F_TipMov"), ParteCxc::Clientes, 0, concepto, "Error"},
        {Campo("F_Import"), ParteCxc::Clientes, 0, "No Existe Ayuda para Campo Cifra", "Ayuda"},
        {Campo("F_Refer"), ParteCxc::Clientes, 0, "No Existe Ayuda para Campo [Docto.]", "Ayuda"},
        {Campo("F_Vende"), ParteCxc::Clientes, 0, "No Existe Ayuda para Campo [Vendedor]", "Ayuda"},
    };
    for (const Ayuda& a : ayudas) {
        const AyudaFiltro r = AyudaDeFiltroCxc(a.campo, a.parte);
        EXPECT_EQ(r.tipo, a.tipo) << a.campo.campo.toStdString();
        EXPECT_EQ(r.numero, a.numero) << a.campo.campo.toStdString();
        EXPECT_EQ(r.rechazo ? r.rechazo->texto : QString(), a.texto);
        EXPECT_EQ(r.rechazo ? r.rechazo->etiqueta : QString(), a.etiqueta);
    }
    // With "Lista", the chosen value is appended after a comma unless the current value is blank;
    // any other operator replaces the value.
    EXPECT_EQ(ValorTrasAyudaFiltro("Lista", "A001", "B002"), QStringLiteral("A001,B002"));
    EXPECT_EQ(ValorTrasAyudaFiltro("Lista", "  ", "B002"), QStringLiteral("B002"));
    EXPECT_EQ(ValorTrasAyudaFiltro("=", "A001", "B002"), QStringLiteral("B002"));
}

TEST(ReglasCxc, AnchoDePeriodoYTitulos) {
    // Leading spaces and a minus sign are accepted, and text that is not a number or is empty
    // gives 0. Halves round to the even neighbour: 7.5 gives 8 and 6.5 gives 6.
    for (auto [texto, d] : std::vector<std::pair<QString, int>>{
             {"30", 30}, {" 45", 45}, {"-5", -5}, {"7.5", 8}, {"6.5", 6}, {"abc", 0}, {"", 0}})
        EXPECT_EQ(DiasPeriodo(texto), d) << texto.toStdString();
    // With a 30-day width the six periods end at 30, 60 and so on up to 150, and limits[6] is
    // 30000. The last caption reads "151 ó mas".
    const RangosSaldo r = ArmaRangosSaldo(30);
    EXPECT_EQ(r.titulos, (QStringList{"Saldo", "Corr.", "1-30", "31-60", "61-90", "91-120", "121-150",
                                      QStringLiteral("151 ó mas")}));
    EXPECT_EQ(r.limites[1], 30);
    EXPECT_EQ(r.limites[5], 150);
    EXPECT_EQ(r.limites[6], 30000);
}

// A date out of range is not pushed to the nearer limit: a start date becomes the lower limit and
// an end date the upper one, whichever side it fell on. So fi 2150 becomes 1969-01-01 and ff 1950
// becomes 2100-12-31.
TEST(ReglasCxc, FechasNivelesYColores) {
    ConsultaCxc c;
    c.tipo = TipoCxc::PorConcepto;
    c.fi = QDate(2150, 1, 1);
    c.ff = QDate(1950, 1, 1);
    c.fc = QDate(1950, 1, 1);
    c.fr = QDate(2200, 1, 1);
    const QDate min(1969, 1, 1), max(2100, 12, 31);
    // True means some date changed. Here, for a by-concept query, the call without the flag leaves
    // fc untouched, while the flagged call also adjusts fc/fr.
    EXPECT_TRUE(AjustaFechas(c, min, max));
    EXPECT_EQ(c.fi, min);
    EXPECT_EQ(c.ff, max);
    EXPECT_EQ(c.fc, QDate(1950, 1, 1));
    EXPECT_TRUE(AjustaFechas(c, min, max, true));
    EXPECT_EQ(c.fc, min);
    EXPECT_EQ(c.fr, max);
    // Every date is already in range, so nothing changes and the result is false.
    EXPECT_FALSE(AjustaFechas(c, min, max, true));

    // Gaps close up in order; the concept goes in the aging kind only.
    c.niveles = {CampoNivelCxc{}, {"F_TipMov", "Concepto"}, {}, {"F_FecVen", "F.Venci."}};
    // The copy is taken before compacting, so both kinds start from the same gapped levels.
    ConsultaCxc a = c;
    c.Compacta();
    EXPECT_EQ(c.niveles[0].campo, QStringLiteral("F_TipMov"));
    EXPECT_EQ(c.niveles[1].campo, QStringLiteral("F_FecVen"));
    EXPECT_EQ(c.NumNiveles(), 2);
    a.tipo = TipoCxc::Antiguedad;
    a.Compacta();
    EXPECT_EQ(a.niveles[0].campo, QStringLiteral("F_FecVen"));
    EXPECT_EQ(a.NumNiveles(), 1);
}

// The levels in use, counted as a sales query counts the same labels: up to the last
// one with a field, an empty one between two others counted; closing the gaps
// (Compacta) keeps the fields and counts only them.
TEST(ReglasCxc, NivelesEnUsoComoEnVentas) {
    // For each shared case, NumNiveles before compaction must match the count a sales query gives,
    // and after Compacta it must equal the number of non-blank fields.
    for (const CasoNiveles& k : kCasosNiveles) {
        SCOPED_TRACE(std::string(k.campos[0]) + "|" + k.campos[1] + "|" + k.campos[2] + "|" + k.campos[3]);
        ConsultaCxc c;
        int campos = 0;
        for (size_t i = 0; i < 4; ++i) {
            c.niveles[i] = {QString::fromLatin1(k.campos[i]), QStringLiteral("Nivel")};
            // A field made only of spaces counts as blank.
            if (!QByteArray(k.campos[i]).trimmed().isEmpty()) ++campos;
        }
        EXPECT_EQ(c.NumNiveles(), k.enUso);
        c.Compacta();
        EXPECT_EQ(c.NumNiveles(), campos);
    }
}

}  // namespace
