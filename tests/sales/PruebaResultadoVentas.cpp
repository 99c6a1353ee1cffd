// What the result window of a sales run is told to show: the description the
// analysis writes from the query and its run.
#include "sales/ResultadoVentas.h"
#include "tests/fixtures/CasosNiveles.h"
#include <gtest/gtest.h>

namespace {

CampoConsulta Campo(const char* campo, const char* titulo, char grupo) {
    return {QString::fromLatin1(campo), QString::fromLatin1(titulo), QLatin1Char(grupo)};
}

ConsultaVentas Consulta(TipoConsulta tipo) {
    ConsultaVentas c;
    c.tipo = tipo;
    c.niveles[0] = Campo("F_ClaCli", "Cliente", 'C');
    c.cifras[0] = Campo("F_VtaNet", "Vta.Neta", 'S');
    c.cifras[1] = Campo("F_Unidad", "Unidades", 'S');
    c.fi = QDate(2013, 1, 1), c.ff = QDate(2013, 1, 31), c.fic = QDate(2012, 1, 1), c.ffc = QDate(2012, 1, 31);
    c.mesIni = QDate(2012, 11, 1), c.mesFin = QDate(2013, 2, 1);
    return c;
}

const std::array<quint32, 12> kColores{1, 2, 3, 4, 5, 6, 7, 8, 0xC00000, 0xC0, 0x4000, 0x400040};

QStringList Titulos(const std::vector<OpcionOrden>& o, bool soloHabilitadas = false) {
    QStringList r;
    for (const OpcionOrden& x : o)
        if (!soloHabilitadas || x.habilitada) r << x.titulo;
    return r;
}

// The title lines of each kind (the person's own title goes second, in the window),
// the window's labels and the result table.
TEST(DescripcionVentas, TitulosEtiquetasYTablaDeCadaTipo) {
    const QString sin = QStringLiteral("Consulta [Sin Filtros]"), con = QStringLiteral("Consulta [Con Filros]");
    struct Caso {
        TipoConsulta tipo;
        int filtros;
        TipoResultado ventana;
        const char* tabla;
        QStringList titulos, etiquetas;
    };
    const Caso casos[] = {
        {TipoConsulta::Anual, 0, TipoResultado::Anual, "TB_ResAnu",
         {"ANALISIS DE VENTAS [CONSULTA ANUAL]", "Desde: [ Noviembre - 2012 ]", "Hasta: [ Febrero - 2013 ]", sin},
         {"Vta.Neta"}},
        {TipoConsulta::Comparativa, 2, TipoResultado::Comparativa, "TB_ResCom",
         {"ANALISIS DE VENTAS [CONSULTA COMPARATIVA]", "Fechas: [ 01/01/2013 A 31/01/2013 ]",
          "Vs.Fechas: [ 01/01/2012 A 31/01/2012 ]", con},
         {"01/01/2013 A 31/01/2013", "01/01/2012 A 31/01/2012"}},
        {TipoConsulta::Periodo, 1, TipoResultado::Periodo, "TB_ResPer",
         {"ANALISIS DE VENTAS [CONSULTA POR PERIODO]", "Fechas: [01/01/2013 A 31/01/2013]", con},
         {}},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.tabla);
        ConsultaVentas c = Consulta(k.tipo);
        c.filtros.assign(size_t(k.filtros), FilaFiltro{});  // only their number counts
        const ConsultaResultado r = DescripcionVentas(c, {}, kColores);
        EXPECT_EQ(r.tipo, k.ventana);
        EXPECT_EQ(r.tabla, QString::fromLatin1(k.tabla));
        EXPECT_TRUE(r.conParte);
        EXPECT_EQ(r.titulos, k.titulos);
        EXPECT_EQ(r.etiquetas, k.etiquetas);
    }
}

// The figures, their headings and the order options of each kind.
TEST(DescripcionVentas, CifrasYOpcionesDeOrden) {
    // Annual from November to February: a column per month and the total; twelve
    // month options from November, those of the range enabled, the total chosen.
    ConsultaResultado r = DescripcionVentas(Consulta(TipoConsulta::Anual), {}, kColores);
    QStringList campos, titulos;
    for (const CifraResultado& k : r.cifras) campos << k.campo, titulos << k.titulo;
    EXPECT_EQ(campos, (QStringList{"F_M11", "F_M12", "F_M1", "F_M2", "F_M13"}));
    EXPECT_EQ(titulos, (QStringList{"Noviembre 2012", "Diciembre 2012", "Enero 2013", "Febrero 2013", "Total"}));
    EXPECT_EQ(Titulos(r.orden),
              (QStringList{"Nov", "Dic", "Ene", "Feb", "Mzo", "Abr", "May", "Jun", "Jul", "Ago", "Sep", "Oct", "Tot", "Abc"}));
    EXPECT_EQ(Titulos(r.orden, true), (QStringList{"Nov", "Dic", "Ene", "Feb", "Tot", "Abc"}));
    EXPECT_EQ(r.orden[2].campo, QStringLiteral("F_M1"));
    EXPECT_EQ(r.orden[11].campo, QStringLiteral("F_M10"));
    ASSERT_EQ(r.orden.size(), 14u);
    for (size_t i = 0; i < r.orden.size(); ++i) EXPECT_EQ(r.orden[i].marcada, i == 12) << i;
    EXPECT_EQ(r.orden[12].campo, QStringLiteral("F_M13"));
    EXPECT_EQ(r.orden[13].campo, QStringLiteral("F_Nm"));

    // Comparative: the measure against its second range, the change and its share.
    r = DescripcionVentas(Consulta(TipoConsulta::Comparativa), {}, kColores);
    campos.clear(), titulos.clear();
    for (const CifraResultado& k : r.cifras) campos << k.campo, titulos << k.titulo;
    EXPECT_EQ(campos, (QStringList{"F_C1", "F_C2", "F_Df", "F_Pr"}));
    EXPECT_EQ(titulos, (QStringList{"Vta.Neta", "VS. Vta.Neta", "Diferencia", "% Dif."}));
    EXPECT_EQ(Titulos(r.orden, true), (QStringList{"Vta.Neta", "VS. Vta.Neta", "Diferencia", "% Dif.", "Abc"}));
    EXPECT_TRUE(r.orden[0].marcada);

    // Period with the second measure left empty: F_C1 and F_C3 shown, "S/C" offered
    // disabled in its place.
    ConsultaVentas p = Consulta(TipoConsulta::Periodo);
    p.cifras[1] = {};
    p.cifras[2] = Campo("F_CtoVta", "Tres", 'S');
    r = DescripcionVentas(p, {}, kColores);
    campos.clear();
    for (const CifraResultado& k : r.cifras) campos << k.campo;
    EXPECT_EQ(campos, (QStringList{"F_C1", "F_C3"}));
    EXPECT_EQ(Titulos(r.orden), (QStringList{"Vta.Neta", "S/C", "Tres", "S/C", "Abc"}));
    EXPECT_EQ(Titulos(r.orden, true), (QStringList{"Vta.Neta", "Tres", "Abc"}));
    EXPECT_EQ(r.orden[1].campo, QStringLiteral("F_C2"));
    EXPECT_TRUE(r.orden[0].marcada);
}

// The window shows the levels the run wrote, counted as the query counts them: a
// level without a caption counts too.
TEST(DescripcionVentas, CuentaLosNivelesComoLaConsulta) {
    ConsultaVentas c = Consulta(TipoConsulta::Periodo);
    c.niveles[0] = Campo("F_ClaPro", "Producto", 'P');
    c.niveles[1] = Campo("F_CP1", "", 'P');
    EXPECT_EQ(DescripcionVentas(c, {}, kColores).numNiveles, 2);
}

// The levels in use, counted as a receivables query counts the same labels: up to the
// last one with a field, an empty one between two others counted.
TEST(DescripcionVentas, NivelesEnUsoComoEnCxc) {
    for (const CasoNiveles& k : kCasosNiveles) {
        ConsultaVentas c = Consulta(TipoConsulta::Periodo);
        for (size_t i = 0; i < 4; ++i) c.niveles[i] = Campo(k.campos[i], "Nivel", 'C');
        EXPECT_EQ(c.NumNiveles(), k.enUso) << k.campos[0] << "|" << k.campos[1] << "|" << k.campos[2] << "|" << k.campos[3];
        EXPECT_EQ(DescripcionVentas(c, {}, kColores).numNiveles, k.enUso);
    }
}

// Each level's caption, width, date flag, party flag and colour.
TEST(DescripcionVentas, Niveles) {
    ConsultaVentas c = Consulta(TipoConsulta::Periodo);
    c.niveles[0] = Campo("F_ClaPro", "Producto", 'P');
    c.niveles[1] = Campo("F_ClaCli", "Cliente", 'C');
    c.niveles[2] = Campo("F_FCad", "Caducidad", 'F');
    MotorVentas::Resultado corrida;
    corrida.nivelCVM = {false, true, false, false};
    ConsultaResultado r = DescripcionVentas(c, corrida, kColores);
    EXPECT_EQ(r.numNiveles, 3);
    const NivelResultado& producto = r.niveles[0];
    const NivelResultado& cliente = r.niveles[1];
    const NivelResultado& caducidad = r.niveles[2];
    EXPECT_EQ(producto.titulo, QStringLiteral("Producto"));
    EXPECT_EQ(producto.ancho, 90);
    EXPECT_EQ(producto.color, 0xC0u);
    EXPECT_FALSE(producto.porParte);
    EXPECT_EQ(cliente.ancho, 60);
    EXPECT_EQ(cliente.color, 0xC00000u);
    EXPECT_TRUE(cliente.porParte);
    // the expiry date is a date level in the period window only
    EXPECT_TRUE(caducidad.fecha);
    EXPECT_EQ(caducidad.ancho, 70);
    EXPECT_EQ(caducidad.color, 0x400040u);
    EXPECT_TRUE(r.niveles[3].titulo.isEmpty());
    EXPECT_EQ(r.colorCliente, 0xC00000u);
    EXPECT_EQ(r.colorProveedor, 0x4000u);
    EXPECT_EQ(r.colorOtro, 0x400040u);
    c.tipo = TipoConsulta::Comparativa;
    r = DescripcionVentas(c, corrida, kColores);
    EXPECT_FALSE(r.niveles[2].fecha);
    EXPECT_EQ(r.niveles[2].ancho, 60);
}

}  // namespace
