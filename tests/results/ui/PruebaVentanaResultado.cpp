// The result window driven through its controls, found by their object names, on
// result tables written for each case; exports and prints read back from the files.
#include "tests/core/printing/LeeSalidas.h"
#include "tests/fixtures/CarpetaPrueba.h"
#include "tests/fixtures/MedidaTextos.h"
#include "tests/results/DatosResultado.h"
#include "core/printing/ModeloResultado.h"
#include "core/printing/ui/CambiaOrientacion.h"
#include "core/printing/ui/DtR_Reporte.h"
#include "core/printing/ui/IGrid.h"
#include "core/printing/ui/Mod_ImpValtemora.h"
#include "results/AjusteResultado.h"
#include "results/ui/AbreResultado.h"
#include "receivables/ResultadoCxc.h"
#include "sales/ResultadoVentas.h"
#include "results/ui/VentanaResultado.h"
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPageLayout>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOption>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

QString U(const char* s) { return QString::fromUtf8(s); }

template <class W = QWidget>
W* Hijo(QWidget& v, const char* nombre) {
    return v.findChild<W*>(QString::fromLatin1(nombre));
}

FilaRes Hoja(std::initializer_list<const char*> codigos, std::vector<double> c, const char* nm) {
    FilaRes f;
    int i = 0;
    for (const char* v : codigos) f.n[size_t(i++)] = QString::fromUtf8(v);
    f.c = std::move(c);
    f.nm = QString::fromUtf8(nm);
    f.rcv = QStringLiteral("C");
    return f;
}

struct Montaje {
    CarpetaPrueba c;
    Montaje() {
        c.AbreBases();
        c.sesion.V_NomEmpresa = QStringLiteral("EMPRESA DE PRUEBA");
        c.sesion.V_Colores[8] = 0xC00000;
        c.sesion.V_Colores[9] = 0xC0;
        c.sesion.V_Colores[10] = 0x4000;
        c.sesion.V_Colores[11] = 0x400040;
    }
    Conexion& T() { return *c.sesion.Cn_Trabajo; }
    QString Ruta(const char* n) const { return c.Ruta(QString::fromLatin1(n)); }
};

// Clients with their products: two levels of a period query, two measures.
std::vector<FilaRes> Periodo() {
    return ArmaResultado(2, {
                                Hoja({"C01", "P-1"}, {100.5, 2}, "Tornillo"),
                                Hoja({"C01", "P-2"}, {20, 1}, "Tuerca"),
                                Hoja({"C02", "P-1"}, {7.25, 3}, "Tornillo"),
                            });
}

// The colour table of Montaje.
const std::array<quint32, 12> kColores{0, 0, 0, 0, 0, 0, 0, 0, 0xC00000, 0xC0, 0x4000, 0x400040};

const QStringList kRangos{"Saldo", "Corr.", "1-30", "31-60", "61-90", "91-120", "121-150", U("151 ó mas")};

// A sales query by client and product, two measures, over January 2013 (against
// 2012; the annual one from January to March).
ConsultaVentas Ventas(TipoConsulta tipo = TipoConsulta::Periodo) {
    ConsultaVentas c;
    c.tipo = tipo;
    c.niveles[0] = {QStringLiteral("F_ClaCli"), QStringLiteral("Cliente"), QLatin1Char('C')};
    c.niveles[1] = {QStringLiteral("F_ClaPro"), QStringLiteral("Producto"), QLatin1Char('P')};
    c.cifras[0] = {QStringLiteral("F_VtaNet"), QStringLiteral("Vta.Neta"), QLatin1Char('S')};
    c.cifras[1] = {QStringLiteral("F_Unidad"), QStringLiteral("Unidades"), QLatin1Char('S')};
    c.fi = QDate(2013, 1, 1), c.ff = QDate(2013, 1, 31), c.fic = QDate(2012, 1, 1), c.ffc = QDate(2012, 1, 31);
    c.mesIni = QDate(2013, 1, 1), c.mesFin = QDate(2013, 3, 1);
    return c;
}

// What the sales analysis tells the window of the query's run.
ConsultaResultado Descripcion(const ConsultaVentas& c) { return DescripcionVentas(c, {}, kColores); }

ConsultaResultado ConsultaPeriodo() { return Descripcion(Ventas()); }

// What the receivables analysis tells the window of a run of the kind by client and
// document.
ConsultaResultado DescribeCxc(TipoCxc tipo) {
    MotorCxc::Resultado corrida;
    ConsultaCxc& c = corrida.consulta;
    c.tipo = tipo;
    c.niveles[0] = {QStringLiteral("F_ClaCli"), QStringLiteral("Cliente")};
    c.niveles[1] = {QStringLiteral("F_Refer"), QStringLiteral("Docto.")};
    c.cifra = {QStringLiteral("F_Import"), QStringLiteral("Sdo.Base")};
    c.fi = QDate(2013, 1, 1), c.ff = QDate(2013, 1, 31), c.fc = c.fr = QDate(2013, 3, 31);
    corrida.rangos.titulos = kRangos;
    return DescripcionCxc(corrida, kColores);
}

TEST(VentanaResultado, ControlesDeCadaVentanaPorNombre) {
    Montaje e;
    Escribe(e.T(), QStringLiteral("TB_ResPer"), Periodo());
    VentanaResultado v(e.c.Ent(), ConsultaPeriodo());
    EXPECT_EQ(v.objectName(), QStringLiteral("For_ResPer"));
    EXPECT_EQ(v.windowTitle(), QStringLiteral("  Resultado de la Consulta PERIODO"));
    for (const char* n : {"G_Gen", "L_FUAct", "G_Nivel", "L_Msg", "Bt_Tit", "Bt_Imp", "Bt_Excel", "Ch_Tab", "Fr_Ordena",
                          "Fr_AsDes", "Bt_Orden", "Bt_Salir", "Op_Orden_0", "Op_Orden_4", "Op_AsDes_0", "Op_AsDes_1"})
        EXPECT_NE(Hijo(v, n), nullptr) << n;
    EXPECT_TRUE(Hijo<QLabel>(v, "L_FUAct")->text().startsWith(U("Ultima Actualización:  ")));
    EXPECT_TRUE(Hijo<QLabel>(v, "L_Msg")->isHidden());
    EXPECT_TRUE(Hijo<QCheckBox>(v, "Ch_Tab")->isChecked());
    EXPECT_EQ(Hijo<QCheckBox>(v, "Ch_Tab")->text(), QStringLiteral(" Exp.      tipo Tabla"));
    EXPECT_EQ(Hijo<QPushButton>(v, "Bt_Tit")->toolTip(), QStringLiteral("Teclear titulo del reporte"));
    EXPECT_TRUE(Hijo<QRadioButton>(v, "Op_AsDes_1")->isChecked());
    EXPECT_EQ(Hijo<QRadioButton>(v, "Op_AsDes_0")->text(), QStringLiteral("Ascendente"));
    EXPECT_TRUE(Hijo<QRadioButton>(v, "Op_Orden_0")->isChecked());
    EXPECT_FALSE(Hijo<QRadioButton>(v, "Op_Orden_2")->isEnabled());  // "S/C"
    EXPECT_EQ(Hijo<QRadioButton>(v, "Op_Orden_4")->text(), QStringLiteral("Abc"));

    // the total grid: the two measures and the hidden level
    auto* gen = Hijo<IGrid>(v, "G_Gen");
    ASSERT_EQ(gen->RowCount(), 1);
    EXPECT_EQ(gen->ColHeaderText(1), QStringLiteral("Vta.Neta"));
    EXPECT_EQ(gen->CellText(1, 1), QStringLiteral("127.75"));
    EXPECT_FALSE(gen->ColVisible(3));
    // the leveled grid: children, their subtotal, ..., the total
    auto* g = Hijo<IGrid>(v, "G_Nivel");
    ASSERT_EQ(g->RowCount(), 6);
    EXPECT_EQ(g->ColHeaderText(1), QStringLiteral("Cliente"));
    EXPECT_EQ(g->ColWidth(2), 90);  // a product key
    QStringList nombres;
    for (int f = 1; f <= g->RowCount(); ++f) nombres << g->CellText(f, 3);
    EXPECT_EQ(nombres.last(), QStringLiteral("TOTAL CONSULTA"));
    EXPECT_EQ(g->CellText(1, 1), QString());  // the parent code blanked
    EXPECT_EQ(g->CellText(3, 1), QStringLiteral("C01"));

    // the annual window: no print button, the measure's caption, short directions
    VentanaResultado va(e.c.Ent(), Descripcion(Ventas(TipoConsulta::Anual)));
    EXPECT_EQ(va.objectName(), QStringLiteral("For_ResAnu"));
    EXPECT_EQ(Hijo(va, "Bt_Imp"), nullptr);
    EXPECT_EQ(Hijo<QLabel>(va, "L_Cifra")->text(), QStringLiteral("Vta.Neta"));
    EXPECT_EQ(Hijo<QRadioButton>(va, "Op_AsDes_1")->text(), QStringLiteral("Des"));
    EXPECT_TRUE(Hijo<QRadioButton>(va, "Op_Orden_12")->isChecked());
    EXPECT_FALSE(Hijo<QRadioButton>(va, "Op_Orden_3")->isEnabled());
    EXPECT_TRUE(Hijo<QLabel>(va, "L_Msg")->isVisible() || va.Vacio());  // TB_ResAnu is empty
}

// The query of each kind, the annual one over a whole year (every month an option).
std::vector<ConsultaResultado> ConsultasDeCadaTipo() {
    std::vector<ConsultaResultado> r;
    for (TipoConsulta t : {TipoConsulta::Periodo, TipoConsulta::Comparativa, TipoConsulta::Anual}) {
        ConsultaVentas c = Ventas(t);
        c.fic = QDate(2012, 1, 1);
        c.ffc = QDate(2012, 12, 31);
        c.mesFin = QDate(2013, 12, 1);
        r.push_back(Descripcion(c));
    }
    r.push_back(DescribeCxc(TipoCxc::PorConcepto));
    r.push_back(DescribeCxc(TipoCxc::Antiguedad));
    return r;
}

// The darkest grey of an option's caption as drawn.
int GrisMasOscuro(QRadioButton& o) {
    QStyleOptionButton op;
    op.initFrom(&o);
    op.text = o.text();
    const QRect texto = o.style()->subElementRect(QStyle::SE_RadioButtonContents, &op, &o);
    const QImage img = o.grab().toImage();
    int gris = 255;
    for (int y = texto.top(); y <= texto.bottom() && y < img.height(); ++y)
        for (int x = texto.left(); x <= texto.right() && x < img.width(); ++x) gris = std::min(gris, qGray(img.pixel(x, y)));
    return gris;
}

// Every caption of every kind of result window shows whole, with its result and in
// its empty state, and the window fits a 1366x768 screen (less a panel and its
// title bar).
TEST(VentanaResultado, CadaTextoSeVeEntero) {
    Montaje e;
    Escribe(e.T(), QStringLiteral("TB_ResPer"), Periodo());
    for (const ConsultaResultado& q : ConsultasDeCadaTipo()) {
        VentanaResultado v(e.c.Ent(), q);
        SCOPED_TRACE(v.objectName().toStdString());
        v.show();
        QApplication::processEvents();
        EXPECT_EQ(TextosCortados(v), QStringList());
        EXPECT_LE(v.width(), 1366);
        EXPECT_LE(v.height(), 768 - 40 - 30);
    }
}

// An order option that cannot be chosen (a month outside the annual range, any
// option of an empty result) is drawn as disabled, lighter than a live one.
TEST(VentanaResultado, LasOpcionesDeshabilitadasSeVenDeshabilitadas) {
    Montaje e;
    VentanaResultado v(e.c.Ent(), Descripcion(Ventas(TipoConsulta::Anual)));
    v.show();
    QApplication::processEvents();
    auto* vacia = Hijo<QRadioButton>(v, "Op_Orden_3");
    auto* viva = Hijo<QRadioButton>(v, "Op_Orden_12");
    ASSERT_FALSE(vacia->isEnabled());
    // the window opened empty: every option is disabled; one enabled for comparison
    viva->setEnabled(true);
    EXPECT_GT(GrisMasOscuro(*vacia), GrisMasOscuro(*viva) + 40);
}

// "Ordenar" shows the newly ordered result from its first row.
TEST(VentanaResultado, OrdenarMuestraElPrincipio) {
    Montaje e;
    std::vector<FilaRes> hojas;
    for (int i = 0; i < 200; ++i) hojas.push_back(Hoja({QStringLiteral("C%1").arg(i, 3, 10, QLatin1Char('0')).toUtf8().constData()}, {double(i), 0}, "n"));
    Escribe(e.T(), QStringLiteral("TB_ResPer"), ArmaResultado(1, hojas));
    ConsultaVentas c = Ventas();
    c.niveles[1] = {};
    VentanaResultado v(e.c.Ent(), Descripcion(c));
    v.show();
    QApplication::processEvents();
    auto* g = Hijo<IGrid>(v, "G_Nivel");
    g->verticalScrollBar()->setValue(g->verticalScrollBar()->maximum());
    ASSERT_GT(g->verticalScrollBar()->value(), 0);
    Hijo<QRadioButton>(v, "Op_AsDes_0")->click();
    Hijo<QPushButton>(v, "Bt_Orden")->click();
    QApplication::processEvents();
    EXPECT_EQ(g->verticalScrollBar()->value(), 0);
}

TEST(VentanaResultado, ResultadoVacio) {
    Montaje e;
    VentanaResultado v(e.c.Ent(), DescribeCxc(TipoCxc::Antiguedad));
    v.show();
    EXPECT_EQ(v.objectName(), QStringLiteral("For_ResAnt"));
    EXPECT_TRUE(v.Vacio());
    EXPECT_TRUE(Hijo<QLabel>(v, "L_Msg")->isVisible());
    EXPECT_EQ(Hijo<QLabel>(v, "L_Msg")->text(), QStringLiteral("No Records Found !"));
    EXPECT_FALSE(Hijo(v, "G_Nivel")->isVisible());
    for (const char* n : {"Bt_Tit", "Bt_Imp", "Bt_Excel", "Bt_Orden", "Op_Orden_0", "Op_Orden_7", "Op_AsDes_0", "Op_AsDes_1"})
        EXPECT_FALSE(Hijo(v, n)->isEnabled()) << n;
    EXPECT_TRUE(Hijo(v, "Bt_Salir")->isEnabled());
    EXPECT_TRUE(Hijo(v, "Ch_Tab")->isEnabled());
    EXPECT_EQ(Hijo<IGrid>(v, "G_Gen")->ColHeaderText(8), U("151 ó mas"));
    Hijo<QCheckBox>(v, "Ch_Tab")->click();  // moves no focus
    EXPECT_NE(QApplication::focusWidget(), Hijo(v, "Bt_Excel"));
    Hijo<QPushButton>(v, "Bt_Salir")->click();
    EXPECT_FALSE(v.isVisible());
    EXPECT_TRUE(e.c.srv.mensajes.empty());
}

TEST(VentanaResultado, OrdenarPorNombreAscendente) {
    Montaje e;
    Escribe(e.T(), QStringLiteral("TB_ResPer"),
            ArmaResultado(1, {Hoja({"C1"}, {5, 0}, "oso"), Hoja({"C2"}, {9, 0}, U("Ñandú").toUtf8().constData()),
                              Hoja({"C3"}, {1, 0}, "Nube"), Hoja({"C4"}, {3, 0}, "ardilla")}));
    ConsultaVentas c = Ventas();
    c.niveles[1] = {};
    VentanaResultado v(e.c.Ent(), Descripcion(c));
    Hijo<QRadioButton>(v, "Op_Orden_4")->click();
    Hijo<QRadioButton>(v, "Op_AsDes_0")->click();
    EXPECT_EQ(v.CampoOrden(), QStringLiteral("F_Nm"));
    Hijo<QPushButton>(v, "Bt_Orden")->click();
    auto* g = Hijo<IGrid>(v, "G_Nivel");
    QStringList n;
    for (int f = 1; f <= g->RowCount(); ++f) n << g->CellText(f, 2);
    EXPECT_EQ(n, (QStringList{"ardilla", "Nube", U("Ñandú"), "oso", "TOTAL CONSULTA"}));
    // descending by the first measure: the option as the window opened
    Hijo<QRadioButton>(v, "Op_Orden_0")->click();
    Hijo<QRadioButton>(v, "Op_AsDes_1")->click();
    Hijo<QPushButton>(v, "Bt_Orden")->click();
    n.clear();
    for (int f = 1; f <= g->RowCount(); ++f) n << g->CellText(f, 2);
    EXPECT_EQ(n, (QStringList{U("Ñandú"), "oso", "ardilla", "Nube", "TOTAL CONSULTA"}));
    EXPECT_TRUE(e.c.srv.mensajes.empty());
}

TEST(VentanaResultado, FalloDeLaBaseAlOrdenarSeInformaYLaVentanaSigue) {
    Montaje e;
    Escribe(e.T(), QStringLiteral("TB_ResPer"), Periodo());
    VentanaResultado v(e.c.Ent(), ConsultaPeriodo());
    auto* g = Hijo<IGrid>(v, "G_Nivel");
    const int filas = g->RowCount();
    // another connection holds the work database's write lock
    auto otra = Conexion::Abre(e.c.RutaTrabajo());
    otra->Ejecuta(QStringLiteral("BEGIN IMMEDIATE"));
    e.T().EsperaOcupada(0);
    Hijo<QPushButton>(v, "Bt_Orden")->click();
    ASSERT_EQ(e.c.srv.mensajes.size(), 1u);
    EXPECT_EQ(e.c.srv.Ultimo().titulo, QStringLiteral("Valtemora <Error>"));
    EXPECT_EQ(e.c.srv.Ultimo().icono, Icono::Critico);
    EXPECT_EQ(g->RowCount(), filas);  // the grid as it was
    EXPECT_TRUE(v.isEnabled());
    EXPECT_TRUE(Hijo(v, "Bt_Orden")->isEnabled());
    otra->Ejecuta(QStringLiteral("ROLLBACK"));
    Hijo<QPushButton>(v, "Bt_Orden")->click();  // and it works again
    EXPECT_EQ(e.c.srv.mensajes.size(), 1u);
    EXPECT_EQ(g->RowCount(), filas);
}

TEST(VentanaResultado, FalloAlAbrirDejaSoloSalir) {
    Montaje e;
    e.T().Ejecuta(QStringLiteral("DROP TABLE TB_ResCom"));
    VentanaResultado v(e.c.Ent(), Descripcion(Ventas(TipoConsulta::Comparativa)));
    ASSERT_EQ(e.c.srv.mensajes.size(), 1u);
    EXPECT_EQ(e.c.srv.Ultimo().titulo, QStringLiteral("Valtemora <Error>"));
    EXPECT_FALSE(Hijo(v, "Bt_Excel")->isEnabled());
    EXPECT_FALSE(Hijo(v, "Bt_Orden")->isEnabled());
    EXPECT_TRUE(Hijo(v, "Bt_Salir")->isEnabled());
}

TEST(VentanaResultado, TituloDelUsuario) {
    Montaje e;
    Escribe(e.T(), QStringLiteral("TB_ResPer"), Periodo());
    VentanaResultado v(e.c.Ent(), ConsultaPeriodo());
    QString pregunta, caption;
    std::optional<QString> respuesta = QStringLiteral("Ventas de enero");
    v.PonPideTexto([&](QWidget*, const QString& p, const QString& c, const QString&) {
        pregunta = p;
        caption = c;
        return respuesta;
    });
    Hijo<QPushButton>(v, "Bt_Tit")->click();
    EXPECT_EQ(pregunta, QStringLiteral("Teclee Titulo que desea para el reporte"));
    EXPECT_EQ(caption, QStringLiteral("Valtemora <Titulo>"));
    EXPECT_EQ(v.PonTitulos().value(1), QStringLiteral("Ventas de enero"));
    respuesta.reset();  // cancelled: the title goes
    Hijo<QPushButton>(v, "Bt_Tit")->click();
    EXPECT_EQ(v.PonTitulos().value(1), QString());
}

TEST(VentanaResultado, ExportaTablaYRejilla) {
    Montaje e;
    Escribe(e.T(), QStringLiteral("TB_ResPer"), Periodo());
    VentanaResultado v(e.c.Ent(), ConsultaPeriodo());
    v.PonPideTexto([](QWidget*, const QString&, const QString&, const QString&) { return QStringLiteral("Mi titulo"); });
    Hijo<QPushButton>(v, "Bt_Tit")->click();

    // Flat table: only the deepest rows, every code, the stored figures.
    e.c.srv.archivos.push_back(e.Ruta("tabla.xlsx"));
    Hijo<QPushButton>(v, "Bt_Excel")->click();
    ASSERT_EQ(e.c.srv.mensajes.size(), 1u);
    EXPECT_EQ(e.c.srv.Ultimo().texto, QStringLiteral("Exportación EFECTUADA con EXITO!!!"));
    EXPECT_EQ(e.c.srv.Ultimo().titulo, QStringLiteral("Valtemora <Ok>"));
    lee::Hoja h = lee::LeeHoja(e.Ruta("tabla.xlsx"));
    // company, the non-empty titles (line 1, the user's, dates, filters), a blank row, headers on row 7
    EXPECT_EQ(h.Texto(QStringLiteral("A1")), QStringLiteral("EMPRESA DE PRUEBA"));
    EXPECT_EQ(h.Texto(QStringLiteral("A3")), QStringLiteral("Mi titulo"));
    EXPECT_EQ(h.Texto(QStringLiteral("A7")), QStringLiteral("Cliente"));
    EXPECT_EQ(h.Texto(QStringLiteral("D7")), QStringLiteral("Vta.Neta"));
    EXPECT_EQ(h.ultimaFila, 10);
    QStringList filas;
    for (int r = 8; r <= 10; ++r)
        filas << h.Texto(lee::Ref(r, 1)) + QLatin1Char('|') + h.Texto(lee::Ref(r, 2)) + QLatin1Char('|') +
                     h.Texto(lee::Ref(r, 4));
    filas.sort();
    EXPECT_EQ(filas, (QStringList{"C01|P-1|100.5", "C01|P-2|20", "C02|P-1|7.25"}));
    EXPECT_TRUE(h.En(QStringLiteral("D8")).EsNumero());
    EXPECT_FALSE(h.Tiene(QStringLiteral("F8")));  // F_Nv and F_RCV stay out

    // The grid as shown: subtotals, the total, parent codes blank.
    Hijo<QCheckBox>(v, "Ch_Tab")->click();
    e.c.srv.archivos.push_back(e.Ruta("rejilla.xlsx"));
    Hijo<QPushButton>(v, "Bt_Excel")->click();
    ASSERT_EQ(e.c.srv.mensajes.size(), 2u);
    EXPECT_EQ(e.c.srv.Ultimo().titulo, QStringLiteral("Valtemora <Ok>"));
    h = lee::LeeHoja(e.Ruta("rejilla.xlsx"));
    EXPECT_EQ(h.ultimaFila, 7 + 6);
    EXPECT_EQ(h.Texto(QStringLiteral("C13")), QStringLiteral("TOTAL CONSULTA"));
    EXPECT_EQ(h.Texto(QStringLiteral("D13")), QStringLiteral("127.75"));
    EXPECT_EQ(h.Texto(QStringLiteral("B8")), QStringLiteral("P-1"));
    EXPECT_FALSE(h.Tiene(QStringLiteral("A8")));  // the parent code of a product row

    // Cancelled: nothing written, nothing said.
    Hijo<QPushButton>(v, "Bt_Excel")->click();
    EXPECT_EQ(e.c.srv.mensajes.size(), 2u);

    // A file that cannot be written: the error, never the success.
    e.c.srv.archivos.push_back(e.Ruta("no/existe/r.xlsx"));
    Hijo<QPushButton>(v, "Bt_Excel")->click();
    ASSERT_EQ(e.c.srv.mensajes.size(), 3u);
    EXPECT_EQ(e.c.srv.Ultimo().titulo, QStringLiteral("Valtemora <Error>"));
    EXPECT_NE(e.c.srv.Ultimo().texto, QStringLiteral("Exportación EFECTUADA con EXITO!!!"));
}

TEST(VentanaResultado, ImprimeEnHorizontalConLosTitulos) {
    Montaje e;
    Escribe(e.T(), QStringLiteral("TB_ResPer"), Periodo());
    VentanaResultado v(e.c.Ent(), ConsultaPeriodo());
    v.PonPideTexto([](QWidget*, const QString&, const QString&, const QString&) { return QStringLiteral("Titulo mio"); });
    Hijo<QPushButton>(v, "Bt_Tit")->click();
    const QString pdf = e.Ruta("r.pdf");
    int llamadas = 0, durante = 0;
    ImpresoraPrograma().setPageOrientation(QPageLayout::Portrait);
    auto anterior = PonVistaPrevia([&](QWidget*, QPrinter& imp, DtR_Reporte& r) {
        ++llamadas;
        durante = CambiaOrientacion::Orientacion();
        QPrinter p(QPrinter::HighResolution);
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(pdf);
        p.setPageLayout(imp.pageLayout());
        r.Pinta(&p);
    });
    auto hay = PonHayImpresora([] { return true; });
    Hijo<QPushButton>(v, "Bt_Imp")->click();
    PonVistaPrevia(anterior);
    PonHayImpresora(hay);
    EXPECT_EQ(llamadas, 1);
    EXPECT_EQ(durante, 2);                              // landscape for the wide report
    EXPECT_EQ(CambiaOrientacion::Orientacion(), 1);     // portrait again afterwards
    const QString texto = lee::Plano(lee::PaginasPdf(pdf).join(QLatin1Char(' ')));
    EXPECT_TRUE(texto.contains(QStringLiteral("ANALISIS DE VENTAS [CONSULTA POR PERIODO]")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Titulo mio")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Fechas: [01/01/2013 A 31/01/2013]")));
    EXPECT_TRUE(texto.contains(QStringLiteral("TOTAL CONSULTA")));
    EXPECT_TRUE(e.c.srv.mensajes.empty());
}

// Without a work database there is no result table to show: no window opens.
TEST(AbreResultado, SinBaseDeTrabajoNoAbreNada) {
    Montaje e;
    e.c.sesion.Cn_Trabajo.reset();
    EXPECT_EQ(AbreResultado(e.c.Ent(), nullptr, ConsultaPeriodo()), 0);
    EXPECT_TRUE(e.c.srv.mensajes.empty());
}

TEST(AbreResultado, VentanaDeCxcModalHastaSalir) {
    Montaje e;
    Escribe(e.T(), QStringLiteral("TB_ResCxc"),
            ArmaResultado(1, {Hoja({"7"}, {10, 0, 0, 0, 0, 0, 0, 0}, "Pago"), Hoja({"12"}, {5, 0, 0, 0, 0, 0, 0, 0}, "Cargo")}));
    // The concept codes as the by-concept run leaves them, one digit after a blank.
    e.T().Ejecuta(SqlCodigoUnDigito(QStringLiteral("TB_ResCxc"), 1, true));
    const QStringList escrita = VolcadoTabla(e.T(), QStringLiteral("TB_ResCxc"));
    // A by-concept run of suppliers as the receivables analysis describes it.
    MotorCxc::Resultado corrida;
    corrida.consulta.tipo = TipoCxc::PorConcepto;
    corrida.consulta.parte = ParteCxc::Proveedores;
    corrida.consulta.niveles[0] = {QStringLiteral("F_TipMov"), QStringLiteral("Concepto")};
    corrida.consulta.cifra = {QStringLiteral("F_Import"), QStringLiteral("Importe")};
    const ConsultaResultado c = DescripcionCxc(corrida, e.c.sesion.V_Colores);
    QString visto;
    QStringList codigos;
    QColor color;
    QTimer::singleShot(0, [&] {
        QWidget* w = QApplication::activeModalWidget();
        ASSERT_NE(w, nullptr);
        visto = w->objectName();
        auto* g = w->findChild<IGrid*>(QStringLiteral("G_Nivel"));
        for (int f = 1; f <= g->RowCount(); ++f) codigos << g->CellText(f, 1);
        color = static_cast<ModeloResultado*>(g->model())->Estilo(0).frente;
        w->findChild<QPushButton*>(QStringLiteral("Bt_Salir"))->click();
    });
    AbreResultado(e.c.Ent(), nullptr, c);
    EXPECT_EQ(visto, QStringLiteral("For_ResCon"));
    // " 7" before "12"; the total's empty code is one blank
    EXPECT_EQ(codigos, (QStringList{" 7", "12", " "}));
    EXPECT_EQ(color, QColor(192, 0, 0));  // a document field's level, suppliers or clients
    // Opening, showing and leaving the window wrote nothing.
    EXPECT_EQ(VolcadoTabla(e.T(), QStringLiteral("TB_ResCxc")), escrita);
}

}  // namespace

namespace {

// The sales entry point: the window of the query's kind, the level colours from the
// fields' groups (products, clients), the party's colour on the client level.
TEST(AbreResultado, VentasPorElTipoDeLaConsulta) {
    Montaje e;
    std::vector<FilaRes> hojas{Hoja({"P-1", "A1"}, {10, 0, 0, 0}, "Uno"), Hoja({"P-1", "A1"}, {4, 0, 0, 0}, "Uno")};
    hojas[1].rcv = QStringLiteral("V");
    Escribe(e.T(), QStringLiteral("TB_ResCom"), ArmaResultado(2, hojas, {false, true, false, false}));
    ConsultaVentas c;
    c.tipo = TipoConsulta::Comparativa;
    c.niveles[0] = {QStringLiteral("F_ClaPro"), QStringLiteral("Producto"), QLatin1Char('P')};
    c.niveles[1] = {QStringLiteral("F_ClaCli"), QStringLiteral("Cliente"), QLatin1Char('C')};
    c.cifras[0] = {QStringLiteral("F_VtaNet"), QStringLiteral("Vta.Neta"), QLatin1Char('S')};
    c.fi = QDate(2013, 1, 1), c.ff = QDate(2013, 1, 31), c.fic = QDate(2012, 1, 1), c.ffc = QDate(2012, 1, 31);
    MotorVentas::Resultado corrida;
    corrida.nivelCVM = {false, true, false, false};
    QString visto, rango;
    std::map<QString, QColor> colores;
    QTimer::singleShot(0, [&] {
        QWidget* w = QApplication::activeModalWidget();
        ASSERT_NE(w, nullptr);
        visto = w->objectName();
        rango = w->findChild<QLabel*>(QStringLiteral("L_F2"))->text();
        auto* g = w->findChild<IGrid*>(QStringLiteral("G_Nivel"));
        const auto* m = static_cast<ModeloResultado*>(g->model());
        for (int f = 1; f <= g->RowCount(); ++f)
            colores[g->CellText(f, 1) + g->CellText(f, 2) + g->CellText(f, 9)] = m->Estilo(f - 1).frente;
        w->findChild<QPushButton*>(QStringLiteral("Bt_Salir"))->click();
    });
    AbreResultado(e.c.Ent(), nullptr, DescripcionVentas(c, corrida, e.c.sesion.V_Colores));
    EXPECT_EQ(visto, QStringLiteral("For_ResCom"));
    EXPECT_EQ(rango, QStringLiteral("01/01/2012 A 31/01/2012"));
    EXPECT_EQ(colores[QStringLiteral("A1C")], QColor(0, 0, 192));  // client
    EXPECT_EQ(colores[QStringLiteral("A1V")], QColor(0, 64, 0));   // supplier
    EXPECT_EQ(colores[QStringLiteral("P-1M")], QColor(192, 0, 0));  // product
}

}  // namespace
