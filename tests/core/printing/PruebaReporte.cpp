/*
 * Tests how grids and data grids become printed reports: the column slots and title rule
 * DtR_Reporte lays out, the pages and text of the PDFs it paints, the logo, the orientation
 * CambiaOrientacion sets around the preview, and the messages given when there is no printer or
 * the columns are too wide. VistaDePrueba takes the place of the preview for one test: it counts
 * the calls, notes the orientation at that moment, and can paint the report to a PDF. Its
 * destructor puts back the previous preview, printer check and page layout. LineasPorPagina turns
 * a page height read from the PDF back into detail lines, so the page counts can be checked.
 */
#include "core/printing/ui/CambiaOrientacion.h"
#include "core/printing/ui/DtR_Reporte.h"
#include "tests/core/printing/EntornoImpresion.h"
#include "tests/core/printing/LeeSalidas.h"
#include "core/db/ModeloRecordset.h"
#include "core/printing/ui/Mod_ImpValtemora.h"
#include "core/db/Recordset.h"
#include <QApplication>
#include <QPageLayout>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QTimer>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRegularExpression>
#include <QTableView>
#include <gtest/gtest.h>
#include <cmath>

namespace {

// Columns "Clave" (80 px), a hidden one, "Nombre" (200 px), "Importe" (right);
// rows FILA0001... with a hidden text no report may show.
void LlenaGrid(IGrid& g, int filas, int columnasExtra = 0) {
    // AddCol takes key, title, width in px, alignment and visibility; SetCellText below counts
    // rows and columns from 1, so column 2 is the hidden "Oculta".
    g.AddCol(QStringLiteral("Cve"), QStringLiteral("Clave"), 80);
    g.AddCol(QStringLiteral("Oculta"), QStringLiteral("Oculta"), 80, 0, false);
    g.AddCol(QStringLiteral("Nom"), QStringLiteral("Nombre"), 200);
    g.AddCol(QStringLiteral("Imp"), QStringLiteral("Importe"), 80, 1);
    // Extra columns are 40 px each and titled from Col5 on, so their titles follow on from the
    // four fixed columns.
    for (int c = 0; c < columnasExtra; ++c) g.AddCol(QString::number(c), QStringLiteral("Col%1").arg(c + 5), 40);
    g.AddRow(filas);
    for (int r = 1; r <= filas; ++r) {
        g.SetCellText(r, 1, QStringLiteral("FILA%1").arg(r, 4, 10, QLatin1Char('0')));
        g.SetCellText(r, 2, QStringLiteral("SECRETO"));
        g.SetCellText(r, 3, QStringLiteral("Cliente %1").arg(r));
        g.SetCellText(r, 4, QStringLiteral("1,234.50"));
        for (int c = 0; c < columnasExtra; ++c) g.SetCellText(r, 5 + c, QStringLiteral("v%1").arg(c + 5));
    }
}

TEST(DtR_Reporte, RanurasDeColumnas) {
    EntornoImpresion e;
    IGrid g;
    LlenaGrid(g, 0, 13);  // 17 columns: only the first 15 have a slot
    // CambiaColumna counts from 1 as well: column 5 is slot 4 and column 6 is slot 5, which is
    // where the alignments are checked.
    CambiaColumna(g, 5, [](ColumnaResultado& c) { c.alineacionEncabezado = 7; });  // no alignment of ours: prints left
    CambiaColumna(g, 6, [](ColumnaResultado& c) { c.alineacionEncabezado = 2; });
    const DtR_Reporte r(e.Ent(), FuenteIGrid(g), Titulos({}), 1);
    const auto& s = r.Slots();
    // Pixels become twips ×14, and each slot starts one twip after the previous one ends: 100 +
    // 1120 + 1 = 1221, the 1-twip hidden slot ends at 1222, so the next starts at 1223, and 1223 +
    // 2800 + 1 = 4024.
    EXPECT_EQ(s[0].izq, 100);
    EXPECT_EQ(s[0].ancho, 1120);  // 80 px × 14
    EXPECT_TRUE(s[0].usado);
    EXPECT_FALSE(s[1].usado);  // the hidden column keeps its slot, 1 twip wide
    EXPECT_EQ(s[1].izq, 1221);
    EXPECT_EQ(s[2].izq, 1223);
    EXPECT_EQ(s[2].ancho, 2800);
    EXPECT_EQ(s[3].izq, 4024);
    EXPECT_EQ(s[3].alineacion, 1);
    EXPECT_EQ(s[4].alineacion, 0);
    EXPECT_EQ(s[5].alineacion, 2);
    EXPECT_EQ(s[14].titulo, QStringLiteral("Col15"));
    // Slots 4 to 14 are 11 columns of 40 px, 561 twips each with the gap; slot 3 adds 1120 + 1.
    EXPECT_EQ(s[14].izq + s[14].ancho, 4024 + 1121 + 11 * 561 - 1);
    // The slots end at 11315, short of 11500, and the answer is 11500; after widening column 15 to
    // 1400 twips they end at 12155, and that becomes the answer.
    EXPECT_EQ(r.AnchoNecesario(), 11500);
    CambiaColumna(g, 15, [](ColumnaResultado& c) { c.ancho = 100; });  // now the columns run past the narrow report
    EXPECT_EQ(DtR_Reporte(e.Ent(), FuenteIGrid(g), Titulos({}), 1).AnchoNecesario(), 4024 + 1121 + 10 * 561 + 1400);

    // The rule under the titles, by kind and logo.
    struct Caso {
        int tipo;
        bool logo;
        int izq, fin;
    };
    // Across these four cases the rule starts at 1470 with a readable logo and at 15 without one,
    // and it ends near 11500 for kind 1 and near 15200 for kind 2.
    for (const Caso& c : {Caso{1, true, 1470, 11520}, Caso{1, false, 15, 11515}, Caso{2, true, 1470, 15220},
                          Caso{2, false, 15, 15215}}) {
        // The logo is set before each report is built, since HayLogo and the rule's position are
        // read from the report that is built next.
        c.logo ? e.LogoBueno() : e.LogoIlegible();
        const DtR_Reporte x(e.Ent(), FuenteIGrid(g), Titulos({}), c.tipo);
        EXPECT_EQ(x.HayLogo(), c.logo);
        EXPECT_EQ(x.Linea1Izq(), c.izq);
        EXPECT_EQ(x.Linea1Izq() + x.Linea1Ancho(), c.fin);
    }
}

// Lines of detail that fit, from the page height the PDF reports (points), by the
// report's section heights and 360-twip top and bottom margins.
std::pair<int, int> LineasPorPagina(double altoPuntos) {
    // Points ×20 give twips; 720 is the two margins. Example: 792 points gives 15120 twips, then
    // (15120 − 2505) / 210 = 60 lines on the first page and (15120 − 1035) / 210 = 67 on the rest;
    // 1470 is taken only on the first page.
    const double alto = altoPuntos * 20 - 720;
    return {int((alto - 1470 - 420 - 615) / 210), int((alto - 420 - 615) / 210)};
}

// Replaces the preview for the length of a test and restores the printer.
struct VistaDePrueba {
    int llamadas = 0;
    int orientacionDurante = 0;
    QString pdf;  // when set, the preview prints there
    VistaPrevia anterior;
    HayImpresora hayAnterior;
    // Read when the object is built, so the destructor can put back whatever layout the test
    // started with.
    QPageLayout disenoAnterior = ImpresoraPrograma().pageLayout();

    VistaDePrueba() {
        anterior = PonVistaPrevia([this](QWidget*, QPrinter& imp, DtR_Reporte& r) {
            ++llamadas;
            orientacionDurante = CambiaOrientacion::Orientacion();
            // Without a path the hook only counts and notes the orientation; nothing is painted.
            if (pdf.isEmpty()) return;
            QPrinter p(QPrinter::HighResolution);
            p.setOutputFormat(QPrinter::PdfFormat);
            p.setOutputFileName(pdf);
            // The PDF takes the program printer's layout, so its page size and orientation show
            // what the report chose.
            p.setPageLayout(imp.pageLayout());
            r.Pinta(&p);
        });
        // The printer check answers yes, so these tests do not depend on the machine having a
        // printer.
        hayAnterior = PonHayImpresora([] { return true; });
    }
    ~VistaDePrueba() {
        PonVistaPrevia(anterior);
        PonHayImpresora(hayAnterior);
        ImpresoraPrograma().setPageLayout(disenoAnterior);
    }
};

TEST(ImprimeIGrid, TitulosColumnasYPaginas) {
    struct Caso {
        int tipo;
        bool apaisado;
        int extra;  // columns after the first four
    };
    // The narrow report takes 12 columns on its portrait page; the wide one 17, of
    // which columns 16 and 17 ("Col16", "Col17") are not printed.
    for (const Caso& c : {Caso{1, false, 8}, Caso{2, true, 13}}) {
        SCOPED_TRACE(c.tipo);
        EntornoImpresion e;
        IGrid g;
        const int filas = 150;
        LlenaGrid(g, filas, c.extra);
        const QString largo = QString(100, QLatin1Char('N')) + QStringLiteral("FIN");
        g.SetCellText(2, 3, largo);
        VistaDePrueba v;
        v.pdf = e.Ruta(QStringLiteral("r.pdf"));
        // Start in portrait so the wide report has to switch to landscape.
        CambiaOrientacion::Instancia().CambiaVertical();
        const QStringList titulos =
            Titulos({"TITULO UNO", "TITULO DOS", "TRES", "CUATRO", "CINCO", "SEIS", "SIETE", "OCHO"});
        ImprimeIGrid(e.Ent(), nullptr, g, titulos, c.tipo);
        ASSERT_EQ(v.llamadas, 1);
        EXPECT_TRUE(e.srv.mensajes.empty());

        const auto [ancho, alto] = lee::TamanoPdf(v.pdf);
        EXPECT_EQ(ancho > alto, c.apaisado);
        const auto [primera, siguientes] = LineasPorPagina(alto);
        const int lineas = filas + 1;  // the blank first line
        // The blank first line counts as a line. With 60 and 67, 151 lines give 1 + ceil(91 / 67)
        // = 3 pages.
        const int paginas = 1 + int(std::ceil(double(lineas - primera) / siguientes));
        const QStringList p = lee::PaginasPdf(v.pdf);
        ASSERT_EQ(p.size(), paginas);

        QStringList impresas{QStringLiteral("Clave"), QStringLiteral("Nombre"), QStringLiteral("Importe")};
        // Only 15 slots exist, so headings stop at Col15 even when the grid has more columns.
        for (int k = 5; k <= std::min(4 + c.extra, 15); ++k) impresas << QStringLiteral("Col%1").arg(k);
        QStringList ocultas{QStringLiteral("Oculta"), QStringLiteral("SECRETO")};
        // For kind 1 (12 columns) this loop adds nothing; for kind 2 it adds Col16, Col17 and
        // their values v16, v17.
        for (int k = 16; k <= 4 + c.extra; ++k)
            ocultas << QStringLiteral("Col%1").arg(k) << QStringLiteral("v%1").arg(k);
        const QString uno = lee::Plano(p[0]);
        EXPECT_TRUE(uno.contains(QStringLiteral("EMPRESA DE PRUEBA")));
        for (const QString& t : titulos) EXPECT_TRUE(uno.contains(t)) << t.toStdString();
        for (int i = 0; i < paginas; ++i) {
            SCOPED_TRACE(i);
            const QString t = lee::Plano(p[i]);
            for (const QString& h : impresas) EXPECT_TRUE(t.contains(h)) << h.toStdString();
            for (const QString& h : ocultas) EXPECT_FALSE(t.contains(h)) << h.toStdString();
            EXPECT_TRUE(t.contains(QStringLiteral("Página")));
            // The word boundaries keep, say, "1 de 3" from matching inside "11 de 3".
            EXPECT_TRUE(QRegularExpression(QStringLiteral("\\b%1 de %2\\b").arg(i + 1).arg(paginas)).match(t).hasMatch());
            if (i > 0) EXPECT_FALSE(t.contains(QStringLiteral("TITULO UNO")));
        }
        // The first line is blank: page 1 ends one row short of its lines.
        EXPECT_TRUE(uno.contains(QStringLiteral("FILA%1").arg(primera - 1, 4, 10, QLatin1Char('0'))));
        EXPECT_FALSE(uno.contains(QStringLiteral("FILA%1").arg(primera, 4, 10, QLatin1Char('0'))));
        EXPECT_TRUE(p.last().contains(QStringLiteral("FILA0150")));
        EXPECT_TRUE(uno.contains(QStringLiteral("NNNNNNNNNNNNNNNNNNNN")));  // a long name is not cut at 25
    }
}

TEST(ImprimeIGrid, LogoLegibleOIlegible) {
    EntornoImpresion e;
    IGrid g;
    LlenaGrid(g, 3);
    VistaDePrueba v;
    v.pdf = e.Ruta(QStringLiteral("r.pdf"));
    e.LogoBueno();
    ImprimeIGrid(e.Ent(), nullptr, g, Titulos({"CON LOGO"}), 1);
    ASSERT_EQ(v.llamadas, 1);
    // Both prints write to the same path, so each count reads only the latest report.
    EXPECT_EQ(lee::ImagenesPdf(v.pdf), 1);
    e.LogoIlegible();
    ImprimeIGrid(e.Ent(), nullptr, g, Titulos({"SIN LOGO"}), 1);
    ASSERT_EQ(v.llamadas, 2);
    EXPECT_EQ(lee::ImagenesPdf(v.pdf), 0);
    EXPECT_TRUE(lee::Plano(lee::PaginasPdf(v.pdf).value(0)).contains(QStringLiteral("SIN LOGO")));
    EXPECT_TRUE(e.srv.mensajes.empty());
}

TEST(CambiaOrientacion, ProtocoloDeLosBotones) {
    EntornoImpresion e;
    IGrid g;
    LlenaGrid(g, 2);
    struct Caso {
        int tipo, antes, durante, despues;
    };
    const Caso casos[] = {
        {2, 1, 2, 1},  // wide on portrait: landscape for the preview, portrait again
        {2, 2, 2, 2},  // wide on landscape: stays
        {1, 2, 1, 1},  // narrow on landscape: portrait, and left so
        {1, 1, 1, 1},
    };
    for (const Caso& c : casos) {
        // The trace joins kind and starting orientation, as 21 for a wide report begun in
        // portrait.
        SCOPED_TRACE(c.tipo * 10 + c.antes);
        VistaDePrueba v;
        // Orientation 2 is landscape and 1 portrait, as the cases use them.
        c.antes == 2 ? CambiaOrientacion::Instancia().CambiaHorizontal() : CambiaOrientacion::Instancia().CambiaVertical();
        ImprimeIGrid(e.Ent(), nullptr, g, Titulos({"X"}), c.tipo);
        EXPECT_EQ(v.llamadas, 1);
        EXPECT_EQ(v.orientacionDurante, c.durante);
        EXPECT_EQ(CambiaOrientacion::Orientacion(), c.despues);
        EXPECT_TRUE(e.srv.mensajes.empty());
    }
}

TEST(ImprimeIGrid, ErroresDeImpresoraYAncho) {
    EntornoImpresion e;
    IGrid angosto;
    LlenaGrid(angosto, 2);
    IGrid ancho;  // 4 + 11 columns of 100 px: wider than any page
    LlenaGrid(ancho, 2);
    // Fifteen columns, eleven of them at 1400 twips, run past any page width.
    for (int c = 0; c < 11; ++c) ancho.AddCol(QString::number(c), QStringLiteral("X"), 100);
    struct Caso {
        const IGrid* g;
        int tipo;
        bool hayImpresora;
        QString texto, etiqueta;
    };
    const Caso casos[] = {
        {&angosto, 1, false,
         QStringLiteral("Error: De Impresora:\n\nEs posible que NO tenga una impresora Instalada."),
         QStringLiteral("Valtemora <Impresora>")},
        {&ancho, 1, true,
         QStringLiteral("Error: Imposible Cambiar Orientación\n\nPor características de la Impresora, es necesario "
                        "cambiar la Orientación a HORIZONTAL \nVía Panel de Control"),
         QStringLiteral("Valtemora <Msg>")},
        {&ancho, 2, true,
         QStringLiteral("Error: Imposible Generar Reporte\n\nPor tamaño de información, Se recomienda utilizar "
                        "Exportación a EXCEL®\nó eliminar un Nivel de Consulta"),
         QStringLiteral("Valtemora <Msg>")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto.toStdString());
        VistaDePrueba v;
        CambiaOrientacion::Instancia().CambiaVertical();
        // Set after VistaDePrueba has saved the check, so its destructor still restores it.
        if (!c.hayImpresora) PonHayImpresora([] { return false; });
        e.srv.mensajes.clear();
        ImprimeIGrid(e.Ent(), nullptr, *c.g, Titulos({}), c.tipo);
        EXPECT_EQ(v.llamadas, 0);
        ASSERT_EQ(e.srv.mensajes.size(), 1u);
        EXPECT_EQ(e.srv.Ultimo().texto, c.texto);
        EXPECT_EQ(e.srv.Ultimo().titulo, c.etiqueta);
        EXPECT_EQ(e.srv.Ultimo().icono, Icono::Critico);
        // In every error case the orientation is left in portrait, even for the wide report.
        EXPECT_EQ(CambiaOrientacion::Orientacion(), 1);
    }
}

// Without a test's answer the check asks the system whether any printer is
// installed (Qt's own PDF fallback is no printer): on a machine without one the
// message comes and no preview opens; with one, the preview opens.
TEST(ImprimeIGrid, SinImpresoraInstaladaAvisaEnLugarDeLaVistaPrevia) {
    EntornoImpresion e;
    IGrid g;
    LlenaGrid(g, 2);
    VistaDePrueba v;
    // An empty function leaves the answer to the system check.
    PonHayImpresora({});
    CambiaOrientacion::Instancia().CambiaVertical();
    ImprimeIGrid(e.Ent(), nullptr, g, Titulos({"X"}), 1);
    // Which branch runs depends on the machine the test runs on.
    if (QPrinterInfo::availablePrinters().isEmpty()) {
        EXPECT_EQ(v.llamadas, 0);
        ASSERT_EQ(e.srv.mensajes.size(), 1u);
        EXPECT_EQ(e.srv.Ultimo().texto,
                  QStringLiteral("Error: De Impresora:\n\nEs posible que NO tenga una impresora Instalada."));
        EXPECT_EQ(e.srv.Ultimo().titulo, QStringLiteral("Valtemora <Impresora>"));
    } else {
        EXPECT_EQ(v.llamadas, 1);
        EXPECT_TRUE(e.srv.mensajes.empty());
    }
}

TEST(ImprimeDataGrid, ListaDeUsuariosConColumnaOculta) {
    EntornoImpresion e;
    e.Cn().EjecutaScript(QStringLiteral(
        "CREATE TABLE TB_Usuario (F_ClaUsu TEXT(10), F_Pass TEXT(200), F_Tipo TEXT(1));"
        "INSERT INTO TB_Usuario VALUES ('ZMR', 'HASHSECRETO', 'A');"
        "INSERT INTO TB_Usuario VALUES ('ANA', 'HASHSECRETO', 'B');"
        "INSERT INTO TB_Usuario VALUES ('LUIS', 'HASHSECRETO', 'B');"));
    auto rs = std::make_shared<Recordset>(
        Recordset::Abre(e.Cn(), QStringLiteral("SELECT * FROM TB_Usuario ORDER BY F_Tipo, F_ClaUsu")));
    ModeloRecordset m(rs);
    m.PonTitulo(QStringLiteral("F_ClaUsu"), QStringLiteral("Usuario"));
    m.PonTitulo(QStringLiteral("F_Tipo"), QStringLiteral("Clase"));
    QTableView lista;
    lista.setModel(&m);
    // The hidden column still takes a 1-twip slot, so column 2 starts at 100 + 1500 + 1 + 1 + 1 =
    // 1603.
    lista.setColumnWidth(0, 100);  // 1500 twips
    lista.setColumnHidden(1, true);
    lista.setColumnWidth(2, 53);   // 800 twips
    // The view and the recordset are both moved to row 2, to check where printing leaves them.
    lista.setCurrentIndex(m.index(2, 0));
    rs->MueveA(2);

    const DtR_Reporte r(e.Ent(), FuenteDataGrid(lista), Titulos({}), 1);
    EXPECT_EQ(r.Slots()[0].ancho, 1500);
    EXPECT_EQ(r.Slots()[0].titulo, QStringLiteral("Usuario"));
    EXPECT_FALSE(r.Slots()[1].usado);
    EXPECT_EQ(r.Slots()[2].izq, 1603);
    EXPECT_EQ(r.Slots()[2].ancho, 795);

    VistaDePrueba v;
    v.pdf = e.Ruta(QStringLiteral("usuarios.pdf"));
    ImprimeDataGrid(e.Ent(), nullptr, *rs, lista, Titulos({"Catalogo de Usuarios"}), 1);
    EXPECT_EQ(v.llamadas, 1);
    // After printing, both are expected back on row 0, not on row 2.
    EXPECT_EQ(rs->Actual(), 0);
    EXPECT_EQ(lista.currentIndex().row(), 0);
    const QString t = lee::Plano(lee::PaginasPdf(v.pdf).value(0));
    for (const char* s : {"Catalogo de Usuarios", "Usuario", "Clase", "ZMR", "ANA", "LUIS"})
        EXPECT_TRUE(t.contains(QLatin1String(s))) << s;
    // Neither the hidden password values nor that column's field name may reach the PDF.
    EXPECT_FALSE(t.contains(QStringLiteral("HASHSECRETO")));
    EXPECT_FALSE(t.contains(QStringLiteral("F_Pass")));
}

TEST(ImprimeIGrid, VistaPreviaDelPrograma) {
    EntornoImpresion e;
    IGrid g;
    LlenaGrid(g, 5);
    // No VistaDePrueba here: the program's own preview dialog opens, so only the printer check is
    // replaced, and it is restored below.
    const HayImpresora antes = PonHayImpresora([] { return true; });
    QString titulo;
    bool tienePaginas = false;
    // Closes the modal preview as soon as it shows.
    QTimer::singleShot(0, [&] {
        if (auto* d = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget())) {
            titulo = d->windowTitle();
            if (auto* w = d->findChild<QPrintPreviewWidget*>()) tienePaginas = w->pageCount() == 1;
            d->reject();
        }
    });
    ImprimeIGrid(e.Ent(), nullptr, g, Titulos({"X"}), 1);
    PonHayImpresora(antes);
    EXPECT_EQ(titulo, QStringLiteral("Vista Previa del Reporte"));
    EXPECT_TRUE(tienePaginas);
}

}  // namespace
