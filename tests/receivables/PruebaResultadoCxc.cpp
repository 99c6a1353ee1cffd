// What the result window of a receivables or payables run is told to show: the
// description the analysis writes from the query as it ran.
#include "DatosCxc.h"
#include "receivables/ResultadoCxc.h"
#include <gtest/gtest.h>

namespace {

QString U(const char* s) { return QString::fromUtf8(s); }

const QStringList kRangos{"Saldo", "Corr.", "1-30", "31-60", "61-90", "91-120", "121-150", U("151 ó mas")};

std::array<quint32, 12> Colores() {
    std::array<quint32, 12> colores{};
    colores[8] = 0xC00000;
    colores[9] = 0xC0;
    colores[10] = 0x4000;
    colores[11] = 0x400040;
    return colores;
}

// The levels and colours: suppliers and clients in their colours, document fields
// in theirs; the due date a date level, told as its width and flag, never the field.
TEST(DescripcionCxc, NivelesYColores) {
    MotorCxc::Resultado corrida;
    ConsultaCxc& p = corrida.consulta;
    p = Consulta(TipoCxc::Antiguedad, {"F_FecVen", "F_ClaCli"}, QStringLiteral("F_ImpME"));
    p.parte = ParteCxc::Proveedores;
    corrida.rangos.titulos = kRangos;
    ConsultaResultado r = DescripcionCxc(corrida, Colores());
    EXPECT_EQ(r.tipo, TipoResultado::Antiguedad);
    EXPECT_EQ(r.tabla, QStringLiteral("TB_ResCxc"));
    EXPECT_FALSE(r.conParte);
    EXPECT_EQ(r.numNiveles, 2);
    EXPECT_TRUE(r.niveles[0].fecha);
    EXPECT_FALSE(r.niveles[1].fecha);
    EXPECT_EQ(r.niveles[0].ancho, 70);
    EXPECT_EQ(r.niveles[1].ancho, 60);
    EXPECT_EQ(r.niveles[1].titulo, p.niveles[1].titulo);
    EXPECT_FALSE(r.niveles[0].porParte || r.niveles[1].porParte);
    EXPECT_EQ(r.niveles[0].color, 0xC0u);
    EXPECT_EQ(r.niveles[1].color, 0x4000u);

    p.parte = ParteCxc::Clientes;
    p.tipo = TipoCxc::PorConcepto;
    r = DescripcionCxc(corrida, Colores());
    EXPECT_EQ(r.tipo, TipoResultado::Conceptos);
    EXPECT_EQ(r.niveles[0].color, 0xC0u);
    EXPECT_EQ(r.niveles[1].color, 0xC00000u);
}

// The figures and order options: the measure by concept; the balance, the current
// part and the six periods in the aging, with the captions the run set.
TEST(DescripcionCxc, CifrasYOpcionesDeOrden) {
    MotorCxc::Resultado corrida;
    corrida.consulta = Consulta(TipoCxc::PorConcepto, {"F_ClaCli"}, QStringLiteral("F_ImpME"));
    corrida.rangos.titulos = kRangos;
    ConsultaResultado r = DescripcionCxc(corrida, Colores());
    ASSERT_EQ(r.cifras.size(), 1u);
    EXPECT_EQ(r.cifras[0].campo, QStringLiteral("F_C1"));
    EXPECT_EQ(r.cifras[0].titulo, corrida.consulta.cifra.titulo);
    ASSERT_EQ(r.orden.size(), 1u);  // no "Abc" by concept
    EXPECT_EQ(r.orden[0].titulo, corrida.consulta.cifra.titulo);
    EXPECT_TRUE(r.orden[0].habilitada && r.orden[0].marcada);

    corrida.consulta.tipo = TipoCxc::Antiguedad;
    r = DescripcionCxc(corrida, Colores());
    ASSERT_EQ(r.cifras.size(), 8u);
    ASSERT_EQ(r.orden.size(), 8u);
    for (size_t k = 0; k < 8; ++k) {
        const QString campo = QStringLiteral("F_C%1").arg(k + 1);
        EXPECT_EQ(r.cifras[k].campo, campo);
        EXPECT_EQ(r.cifras[k].titulo, kRangos[qsizetype(k)]);
        EXPECT_EQ(r.orden[k].campo, campo);
        EXPECT_EQ(r.orden[k].titulo, kRangos[qsizetype(k)]);
        EXPECT_TRUE(r.orden[k].habilitada);
        EXPECT_EQ(r.orden[k].marcada, k == 0);
    }
}

// The title lines of each kind (the person's own title goes second, in the window).
TEST(DescripcionCxc, TitulosDeCadaTipo) {
    const QString sin = QStringLiteral("Consulta [Sin Filtros]"), con = QStringLiteral("Consulta [Con Filros]");
    struct Caso {
        TipoCxc tipo;
        int filtros;
        BaseFechaCxc base;
        ImportesCxc importes;
        QStringList lineas;
    };
    const Caso casos[] = {
        {TipoCxc::PorConcepto, 0, BaseFechaCxc::Aplicacion, ImportesCxc::Montos,
         {"ANALISIS DE CUENTAS POR COBRAR [POR CONCEPTO]", U("Fechas Aplicación: [01/01/2013 A 31/01/2013]"), sin}},
        {TipoCxc::Antiguedad, 0, BaseFechaCxc::Vencimiento, ImportesCxc::Porcentajes,
         {U("ANALISIS DE CUENTAS POR COBRAR [ANTIGÜEDAD DE SALDOS]"), "Fecha Corte: [31/03/2013]", sin,
          "Fecha Referencia: [30/03/2013] Por [Vencimiento]", U("Días Periodo [30]"), "Importes [Porcentajes]"}},
        {TipoCxc::Antiguedad, 3, BaseFechaCxc::Aplicacion, ImportesCxc::Montos,
         {U("ANALISIS DE CUENTAS POR COBRAR [ANTIGÜEDAD DE SALDOS]"), "Fecha Corte: [31/03/2013]", con,
          U("Fecha Referencia: [30/03/2013] Por [Aplicación]"), U("Días Periodo [30]"), "Importes [Montos]"}},
    };
    for (const Caso& k : casos) {
        MotorCxc::Resultado corrida;
        ConsultaCxc& c = corrida.consulta;
        c = Consulta(k.tipo, {"F_ClaCli"});
        c.fi = QDate(2013, 1, 1), c.ff = QDate(2013, 1, 31), c.fc = QDate(2013, 3, 31), c.fr = QDate(2013, 3, 30);
        c.dias = QStringLiteral(" 30 ");
        c.baseFecha = k.base;
        c.importes = k.importes;
        c.filtros.assign(size_t(k.filtros), Filtro("=", "'A'", "F_Clasif", "C"));
        corrida.rangos.titulos = kRangos;
        const ConsultaResultado r = DescripcionCxc(corrida, Colores());
        EXPECT_EQ(r.titulos, k.lineas) << k.lineas.join('|').toStdString();
        EXPECT_TRUE(r.etiquetas.isEmpty());
    }
}

}  // namespace
