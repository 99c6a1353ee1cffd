// The filter rows of the sales builder: the cells stored per case, the refusals,
// and the lookup each field opens.
#include "queries/FiltroSql.h"
#include "sales/FiltroVentas.h"
#include <gtest/gtest.h>
#include <vector>

namespace {

// Dimension and Medida differ only in the third member of CampoFiltro, set true for a measure; in
// the cases below that flag is what wraps the field in Sum and gives type N, while dimensions get
// V or C by field.
CampoFiltro Dimension(const char* campo, const char* titulo) { return {campo, titulo, false}; }
CampoFiltro Medida(const char* campo, const char* titulo) { return {campo, titulo, true}; }

// One expected filter row: valorGuardado, expresion and tipo are the cells 6, 7 and 8 that
// ArmaFilaFiltro must write for campo, operador and valor.
struct CasoFila {
    CampoFiltro campo;
    const char* operador;
    QString valor;
    const char* valorGuardado;  // cell 6
    const char* expresion;      // cell 7
    const char* tipo;           // cell 8
};

// Text dimensions (type C) store the value quoted with inner apostrophes doubled, so O'B becomes
// 'O''B'; Lista splits on commas and quotes each item untrimmed, so "A,B, C" gives 'A','B',' C'.
// LIKE quotes the whole value, comma included, and a value of blanks is kept as typed. Numeric
// dimensions (V) and measures (N) keep the value unquoted, even with LIKE or Lista.
TEST(FiltroVentas, CeldasDeCadaFila) {
    const std::vector<CasoFila> casos = {
        {Medida("F_Utilid", "Utilidad"), ">", "1000", "1000", "Sum(F_Utilid)", "N"},
        {Medida("F_PorCos", "% Uti/Cos"), "<", "10", "10", "(Sum(F_Utilid)/Sum(F_Costo))*100", "N"},
        {Medida("F_PorUti", "% Uti/Net"), ">=", "5", "5", "(Sum(F_Utilid)/Sum(F_VtaNet))*100", "N"},
        {Dimension("F_LimCre", "Lim.Cred"), ">=", "5000", "5000", "F_LimCre", "V"},
        {Dimension("F_NumAlm", "Num.Alm"), "<>", "3", "3", "F_NumAlm", "V"},
        {Dimension("F_ClaCli", "Cte/Prv"), "=", "0010", "'0010'", "F_ClaCli", "C"},
        {Dimension("F_ClaCli", "Cte/Prv"), "=", "O'B", "'O''B'", "F_ClaCli", "C"},
        {Dimension("F_ClaCli", "Cte/Prv"), "Lista", "A,B, C", "'A','B',' C'", "F_ClaCli", "C"},
        {Dimension("F_ClaCli", "Cte/Prv"), "Lista", "O'B,X", "'O''B','X'", "F_ClaCli", "C"},
        {Dimension("F_LinPro", "Linea"), "LIKE", "AB%", "'AB%'", "F_LinPro", "C"},
        {Dimension("F_LinPro", "Linea"), "NOT LIKE", "a,b", "'a,b'", "F_LinPro", "C"},
        {Dimension("F_StsCli", "Status"), "<=", "   ", "'   '", "F_StsCli", "C"},
        // no rule ties the operator to the field
        {Medida("F_VtaNet", "Imp.Net"), "LIKE", "1%", "1%", "Sum(F_VtaNet)", "N"},
        {Dimension("F_Peso", "Peso"), "Lista", "1,2", "1,2", "F_Peso", "V"},
    };
    for (const CasoFila& c : casos) {
        SCOPED_TRACE(c.campo.campo.toStdString() + " " + c.operador + " " + c.valor.toStdString());
        const auto r = ArmaFilaFiltro(c.campo, c.operador, c.valor);
        ASSERT_TRUE(std::holds_alternative<FilaFiltro>(r));
        const FilaFiltro& f = std::get<FilaFiltro>(r);
        // Cells 1, 2, 3 and 9 stay empty in every accepted row, so the row has at least ten cells
        // counted from 0.
        for (int col : {1, 2, 3, 9}) EXPECT_TRUE(f.celda[size_t(col)].isEmpty()) << col;
        EXPECT_EQ(f.celda[4], c.campo.titulo);
        EXPECT_EQ(f.celda[5], QString::fromUtf8(c.operador));
        EXPECT_EQ(f.celda[6], QString::fromUtf8(c.valorGuardado));
        EXPECT_EQ(f.celda[7], QString::fromUtf8(c.expresion));
        EXPECT_EQ(f.celda[8], QString::fromUtf8(c.tipo));
    }
}

// The list of operators is fixed in this order, and each one is accepted for a text dimension; P1
// is quoted the same way whichever operator is chosen, Lista included, as a one-item list.
TEST(FiltroVentas, TodosLosOperadores) {
    EXPECT_EQ(OperadoresFiltro(), QStringList({"=", "<>", ">", "<", ">=", "<=", "Lista", "LIKE", "NOT LIKE"}));
    for (const QString& op : OperadoresFiltro()) {
        const auto r = ArmaFilaFiltro(Dimension("F_ClaPro", "Producto"), op, QStringLiteral("P1"));
        ASSERT_TRUE(std::holds_alternative<FilaFiltro>(r)) << op.toStdString();
        EXPECT_EQ(std::get<FilaFiltro>(r).celda[5], op);
        EXPECT_EQ(std::get<FilaFiltro>(r).celda[6], QStringLiteral("'P1'"));
    }
}

// tras is what the caller must do after the refusal: nothing, focus the value, or empty the filter
// row.
struct CasoRechazo {
    CampoFiltro campo;
    QString valor;
    QString texto;
    TrasRechazo tras;
};

// A field name of three blanks counts as no field selected. An empty value sends focus back to the
// value; date and concept fields are refused whatever the value and empty the row; "@" is refused
// in dimensions and measures alike. Every refusal here carries the label Error.
TEST(FiltroVentas, Rechazos) {
    const CampoFiltro vacio{QStringLiteral("   "), QString(), false};
    const std::vector<CasoRechazo> casos = {
        {vacio, "1", "Es necesario seleccionar Campo para Filtro", TrasRechazo::Nada},
        {Dimension("F_ClaCli", "Cte/Prv"), "", "Es necesario teclear Valor del Filtro", TrasRechazo::FocoValor},
        {Dimension("F_FecApl", "Fec.Apl"), "01/01/2013",
         "Imposible utilizar Fecha como Filtro\nUse Fechas del Tipo de Consulta", TrasRechazo::VaciaFiltro},
        {Dimension("F_NCon", "Concepto"), "2",
         "Imposible utilizar Concepto como Filtro\nUse Concepto de la relación que esta a la derecha",
         TrasRechazo::VaciaFiltro},
        {Dimension("F_ClaCli", "Cte/Prv"), "a@1=1) OR (1",
         "Imposible utilizar @ en el Valor del Filtro\nEs el separador de las Consultas Grabadas", TrasRechazo::FocoValor},
        {Medida("F_VtaNet", "Imp.Net"), "1@", "Imposible utilizar @ en el Valor del Filtro\nEs el separador de las Consultas Grabadas",
         TrasRechazo::FocoValor},
    };
    for (const CasoRechazo& c : casos) {
        SCOPED_TRACE(c.texto.toStdString());
        // Every refusal case uses "=", so the operator plays no part in these refusals.
        const auto r = ArmaFilaFiltro(c.campo, QStringLiteral("="), c.valor);
        ASSERT_TRUE(std::holds_alternative<RechazoConsulta>(r));
        const RechazoConsulta& x = std::get<RechazoConsulta>(r);
        EXPECT_EQ(x.texto, c.texto);
        EXPECT_EQ(x.etiqueta, QStringLiteral("Error"));
        EXPECT_EQ(x.tras, c.tras);
    }
}

// numero is the digit that ends a sub-classification field's name (F_CC4 gives 4, F_CP2 gives 2)
// and 0 for other fields. F_ClaCli opens kind 1 for clients and 7 otherwise; F_CC4 opens 4 or 8
// the same way.
TEST(FiltroVentas, AyudaPorCampo) {
    struct Caso {
        const char* campo;
        bool clientes;
        int tipo;
        int numero = 0;  // the sub-classification's
    };
    const std::vector<Caso> casos = {
        {"F_ClaCli", true, 1}, {"F_ClaCli", false, 7}, {"F_ClaRep", true, 3}, {"F_CC4", true, 4, 4},
        {"F_CC4", false, 8, 4}, {"F_ClaPro", false, 2}, {"F_LinPro", true, 6}, {"F_CP2", false, 5, 2},
        {"F_Consig", false, 1}, {"F_Vende", true, 3},
    };
    for (const Caso& c : casos) {
        const AyudaFiltro a = AyudaDeFiltro(Dimension(c.campo, "x"), c.clientes);
        EXPECT_FALSE(a.rechazo) << c.campo;
        EXPECT_EQ(a.tipo, c.tipo) << c.campo << " " << c.clientes;
        EXPECT_EQ(a.numero, c.numero) << c.campo;
    }

    // A blank field in the lookup is refused under the label Ayuda, with "del Filtro" where
    // ArmaFilaFiltro says "para Filtro".
    const auto sinCampo = AyudaDeFiltro({QStringLiteral("   "), QStringLiteral(" "), false}, true);
    ASSERT_TRUE(sinCampo.rechazo);
    EXPECT_EQ(sinCampo.rechazo->texto, QStringLiteral("Es necesario seleccionar Campo del Filtro"));
    EXPECT_EQ(sinCampo.rechazo->etiqueta, QStringLiteral("Ayuda"));

    // A concept field is refused here too, but the refusal empties the field rather than the whole
    // row.
    const auto concepto = AyudaDeFiltro(Dimension("F_NCon", "Concepto"), true);
    ASSERT_TRUE(concepto.rechazo);
    EXPECT_EQ(concepto.rechazo->etiqueta, QStringLiteral("Error"));
    EXPECT_EQ(concepto.rechazo->tras, TrasRechazo::VaciaCampo);

    const auto cifra = AyudaDeFiltro(Medida("F_VtaNet", "Imp.Net"), true);
    ASSERT_TRUE(cifra.rechazo);
    EXPECT_EQ(cifra.rechazo->texto, QStringLiteral("No Existe Ayuda para Campo Cifra"));

    // A dimension with no lookup names its caption in brackets and keeps focus on the value.
    const auto status = AyudaDeFiltro(Dimension("F_StsCli", "Status"), true);
    ASSERT_TRUE(status.rechazo);
    EXPECT_EQ(status.rechazo->texto, QStringLiteral("No Existe Ayuda para Campo [Status]"));
    EXPECT_EQ(status.rechazo->etiqueta, QStringLiteral("Ayuda"));
    EXPECT_EQ(status.rechazo->tras, TrasRechazo::FocoValor);
}

// Under Lista the chosen value is appended after a comma; a current value of blanks is replaced,
// not extended. Any other operator replaces the value.
TEST(FiltroVentas, ValorTrasAyuda) {
    EXPECT_EQ(ValorTrasAyudaFiltro("Lista", "0010", "0012"), QStringLiteral("0010,0012"));
    EXPECT_EQ(ValorTrasAyudaFiltro("Lista", "  ", "0012"), QStringLiteral("0012"));
    EXPECT_EQ(ValorTrasAyudaFiltro("=", "0010", "0012"), QStringLiteral("0012"));
}

}  // namespace
