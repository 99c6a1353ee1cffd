/*
 * Tests of workbook export that check the written xlsx by reading it back through the lee helpers.
 * Each test builds an EntornoImpresion for a scratch folder and recording services, and fills an
 * IGrid, a Recordset, a Sentencia or a custom FuenteTabla. It then calls one of the Exporta
 * functions and checks cell text, type, style, layout rows and the drawing. The messages recorded
 * in srv show whether the user was warned: in the tests here a successful export records none and
 * each failure records one. Also covered are text classification, column and row limits, level
 * filtering, cleanup after failure, and the file dialog and notice helpers.
 */
#include "tests/core/printing/EntornoImpresion.h"
#include "tests/core/printing/LeeSalidas.h"
#include "core/printing/LibroExcel.h"
#include "core/db/ModeloRecordset.h"
#include "core/printing/ui/Mod_ImpValtemora.h"
#include "core/db/Recordset.h"
#include <QFile>
#include <QHeaderView>
#include <QTableView>
#include <gtest/gtest.h>

using lee::Ref;

namespace {

// Text becomes a number only if writing the number back gives the same text. Leading zeros,
// blanks, "-0", misplaced thousands separators, a trailing point, exponents, a plus sign and
// digits beyond double precision all stay text. The format follows the written grouping and
// decimals, so "-1,234,567.5" gives "#,##0.0".
TEST(ClasificaTexto, NumeroSoloSiSeLeeIgualYNuncaFormula) {
    struct Caso {
        const char* texto;
        ValorCelda::Tipo tipo;
        double numero;
        const char* formato;
    };
    const Caso casos[] = {
        {"1,234.50", ValorCelda::Numero, 1234.5, "#,##0.00"},
        {"-1,234,567.5", ValorCelda::Numero, -1234567.5, "#,##0.0"},
        {"12", ValorCelda::Numero, 12, ""},
        {"0.50", ValorCelda::Numero, 0.5, "0.00"},
        {"0", ValorCelda::Numero, 0, ""},
        {"00012", ValorCelda::Texto, 0, ""},      // a code keeps its zeros
        {" 123", ValorCelda::Texto, 0, ""},       // and its blanks
        {"-0", ValorCelda::Texto, 0, ""},
        {"1,23", ValorCelda::Texto, 0, ""},
        {"1,2345", ValorCelda::Texto, 0, ""},
        {"0,123", ValorCelda::Texto, 0, ""},
        {"12.", ValorCelda::Texto, 0, ""},
        {"-0.5", ValorCelda::Numero, -0.5, "0.0"},
        {"123456789012345", ValorCelda::Numero, 123456789012345.0, ""},
        {"12345678901234567890", ValorCelda::Texto, 0, ""},  // would not read back
        {"1e5", ValorCelda::Texto, 0, ""},
        {"=HYPERLINK(\"http://x\",\"y\")", ValorCelda::Texto, 0, ""},
        {"-ABC", ValorCelda::Texto, 0, ""},
        {"+1", ValorCelda::Texto, 0, ""},
        {"15/03/2013", ValorCelda::Fecha, 0, ""},
        {"31/02/2013", ValorCelda::Texto, 0, ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto);
        const ValorCelda v = ClasificaTexto(QString::fromUtf8(c.texto));
        EXPECT_EQ(v.tipo, c.tipo);
        if (c.tipo == ValorCelda::Numero) {
            EXPECT_DOUBLE_EQ(v.numero, c.numero);
            EXPECT_EQ(v.formato, QString::fromUtf8(c.formato));
        }
    }
    // The date case is also checked for its parsed day, month and year, read as dd/mm/yyyy. 31/02
    // is no real date, so it stayed text above.
    EXPECT_EQ(ClasificaTexto(QStringLiteral("15/03/2013")).fecha, QDate(2013, 3, 15));
}

// Four columns, the second hidden; rows of codes, amounts and would-be formulas.
void LlenaGrid(IGrid& g, int filas) {
    g.AddCol(QStringLiteral("Cve"), QStringLiteral("Clave"));
    g.AddCol(QStringLiteral("Oculta"), QStringLiteral("Oculta"), 80, 0, false);
    g.AddCol(QStringLiteral("Nom"), QStringLiteral("=Nombre"));
    g.AddCol(QStringLiteral("Imp"), QStringLiteral("Importe"), 80, 1);
    // The format is set on the model, not the grid. Exported, it shows up as "#,##0.00".
    CambiaColumna(g, 4, [](ColumnaResultado& c) { c.formato = QStringLiteral("#,###,##0.00"); });
    g.AddRow(filas);
    for (int r = 1; r <= filas; ++r) {
        // Codes are zero-padded to five digits, such as "00001", to check that they stay text.
        g.SetCellText(r, 1, QStringLiteral("%1").arg(r, 5, 10, QLatin1Char('0')));
        g.SetCellText(r, 2, QStringLiteral("SECRETO"));
        // Only the first row's name looks like a formula.
        g.SetCellText(r, 3, r == 1 ? QStringLiteral("=HYPERLINK(\"http://x\",\"y\")") : QStringLiteral("Cliente %1").arg(r));
        // Amounts are 1234.5 times the row number, so row 3 holds 3703.5.
        g.SetCellValue(r, 4, 1234.5 * r);
    }
}

TEST(ExportaIGrid, PortadaEncabezadosYCeldasTipadas) {
    struct Caso {
        bool logo;
        QStringList titulos;
        int filaEmpresa, filaEncabezado;
    };
    // The company sits on filaEmpresa, each non-empty title goes below it, then one blank row,
    // then the header. With no titles that gives rows 1 and 3. Four non-empty titles put the
    // header at 1+4+2 = 7, and eight put it at 11. With the logo the company moves to row 10, the
    // one title to 11 and the header to 13.
    const Caso casos[] = {
        {false, Titulos({}), 1, 3},
        {false, Titulos({"T1", "", "T3", "=1+1", "", "", "", "T8"}), 1, 7},
        {false, Titulos({"1", "2", "3", "4", "5", "6", "7", "8"}), 1, 11},
        {true, Titulos({"VENTAS"}), 10, 13},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.filaEncabezado);
        EntornoImpresion e;
        if (c.logo) e.LogoBueno();
        IGrid g;
        LlenaGrid(g, 3);
        const QString archivo = e.Ruta(QStringLiteral("salida.xlsx"));
        // The parent window is null. A successful export must leave no message for the user.
        ASSERT_TRUE(ExportaIGrid(e.Ent(), nullptr, g, c.titulos, archivo));
        EXPECT_TRUE(e.srv.mensajes.empty());
        const lee::Hoja h = lee::LeeHoja(archivo);

        EXPECT_EQ(h.Texto(Ref(c.filaEmpresa, 1)), QStringLiteral("EMPRESA DE PRUEBA"));
        EXPECT_TRUE(h.En(Ref(c.filaEmpresa, 1)).estilo.negrita);
        int f = c.filaEmpresa + 1;
        // Empty titles take no row, and even "=1+1" is written as inline text.
        for (const QString& t : c.titulos)
            if (!t.isEmpty()) {
                EXPECT_EQ(h.En(Ref(f, 1)).tipo, QStringLiteral("inlineStr"));  // "=1+1" too
                EXPECT_EQ(h.Texto(Ref(f++, 1)), t);
            }
        // After the last title, f points at the blank row, which must hold no cell, and the header
        // comes right after it.
        EXPECT_EQ(f + 1, c.filaEncabezado);
        EXPECT_FALSE(h.Tiene(Ref(f, 1)));

        // Headers at the grid's own columns; the grey covers as many columns as are
        // visible, from the first.
        const int he = c.filaEncabezado;
        EXPECT_EQ(h.Texto(Ref(he, 1)), QStringLiteral("Clave"));
        // The hidden column keeps its place but gets no header text.
        EXPECT_EQ(h.Texto(Ref(he, 2)), QString());
        EXPECT_EQ(h.Texto(Ref(he, 3)), QStringLiteral("=Nombre"));
        EXPECT_FALSE(h.En(Ref(he, 3)).formula);
        EXPECT_EQ(h.Texto(Ref(he, 4)), QStringLiteral("Importe"));
        // Three columns are visible, so the grey fill covers columns 1 to 3, even though column 2
        // is the hidden one and column 4 is visible. Column 4's header is bold but has no fill.
        for (int col = 1; col <= 3; ++col) EXPECT_EQ(h.En(Ref(he, col)).estilo.relleno, QStringLiteral("solid:FFC0C0C0"));
        EXPECT_EQ(h.En(Ref(he, 4)).estilo.relleno, QString());
        EXPECT_TRUE(h.En(Ref(he, 4)).estilo.negrita);
        EXPECT_FALSE(h.Tiene(Ref(he, 5)));

        // Data straight under the headers, typed by what the text reads back as.
        EXPECT_EQ(h.Texto(Ref(he + 1, 1)), QStringLiteral("00001"));
        EXPECT_FALSE(h.En(Ref(he + 1, 1)).EsNumero());
        // No cells at all are written for the hidden column.
        EXPECT_FALSE(h.Tiene(Ref(he + 1, 2)));  // hidden column: nothing
        EXPECT_EQ(h.Texto(Ref(he + 1, 3)), QStringLiteral("=HYPERLINK(\"http://x\",\"y\")"));
        EXPECT_FALSE(h.En(Ref(he + 1, 3)).formula);
        EXPECT_EQ(h.En(Ref(he + 1, 3)).tipo, QStringLiteral("inlineStr"));
        EXPECT_TRUE(h.En(Ref(he + 3, 4)).EsNumero());
        EXPECT_DOUBLE_EQ(h.Texto(Ref(he + 3, 4)).toDouble(), 3703.5);
        EXPECT_EQ(h.En(Ref(he + 3, 4)).estilo.formato, QStringLiteral("#,##0.00"));
        // With three data rows, the last row is the header row plus 3.
        EXPECT_EQ(h.ultimaFila, he + 3);

        // The picture: at A1, 102 points (136 pixels) high, 2:1 as the logo.
        if (c.logo) {
            EXPECT_TRUE(h.dibujo.contains(QStringLiteral("<xdr:col>0</xdr:col>")));
            EXPECT_TRUE(h.dibujo.contains(QStringLiteral("<xdr:row>0</xdr:row>")));
            // At 12700 drawing units per point, 1295400 is 102 points high and 2590800 is twice
            // that wide, matching the logo's 200 by 100 proportion.
            EXPECT_TRUE(h.dibujo.contains(QStringLiteral("cx=\"2590800\" cy=\"1295400\""))) << h.dibujo.toStdString();
        } else {
            EXPECT_TRUE(h.dibujo.isEmpty());
        }
        // Nothing left beside the workbook.
        EXPECT_EQ(QDir(e.dir.path()).entryList({QStringLiteral("*.xlsx")}, QDir::Files | QDir::Hidden).size(), 1);
    }
}

// A logo file that can't be read as a picture exports as if there were no logo: the company stays
// in A1 and no warning is shown.
TEST(ExportaIGrid, LogoIlegibleEsSinLogo) {
    EntornoImpresion e;
    e.LogoIlegible();
    IGrid g;
    LlenaGrid(g, 1);
    const QString archivo = e.Ruta(QStringLiteral("salida.xlsx"));
    ASSERT_TRUE(ExportaIGrid(e.Ent(), nullptr, g, Titulos({}), archivo));
    const lee::Hoja h = lee::LeeHoja(archivo);
    EXPECT_EQ(h.Texto(QStringLiteral("A1")), QStringLiteral("EMPRESA DE PRUEBA"));
    EXPECT_TRUE(h.dibujo.isEmpty());
    EXPECT_TRUE(e.srv.mensajes.empty());
}

// The header row (row 3) carries all 25 column titles in both exports, but data stops at column 20
// for a grid and at column 21 for a recordset list.
TEST(Exporta, LimiteDeColumnasIGrid20Lista21) {
    EntornoImpresion e;
    IGrid g;
    for (int c = 1; c <= 25; ++c) g.AddCol(QString::number(c), QStringLiteral("C%1").arg(c));
    g.AddRow();
    for (int c = 1; c <= 25; ++c) g.SetCellText(1, c, QStringLiteral("v%1").arg(c));
    ASSERT_TRUE(ExportaIGrid(e.Ent(), nullptr, g, Titulos({}), e.Ruta(QStringLiteral("ig.xlsx"))));
    lee::Hoja h = lee::LeeHoja(e.Ruta(QStringLiteral("ig.xlsx")));
    EXPECT_EQ(h.Texto(Ref(3, 25)), QStringLiteral("C25"));
    EXPECT_EQ(h.Texto(Ref(4, 20)), QStringLiteral("v20"));
    EXPECT_FALSE(h.Tiene(Ref(4, 21)));

    // A list over a recordset: 25 columns, the first row current after export.
    QStringList campos;
    // Every column is a constant, so the UNION ALL returns two identical rows, which land in data
    // rows 4 and 5.
    for (int c = 1; c <= 25; ++c) campos << QStringLiteral("'v%1' AS C%1").arg(c);
    auto rs = std::make_shared<Recordset>(Recordset::Abre(
        e.Cn(), QStringLiteral("SELECT %1 UNION ALL SELECT %1").arg(campos.join(QStringLiteral(", ")))));
    ModeloRecordset m(rs);
    QTableView v;
    v.setModel(&m);
    // The recordset and the view are first moved to the second row, to check that the export
    // leaves both on row 0.
    rs->MueveA(1);
    v.setCurrentIndex(m.index(1, 0));
    ASSERT_TRUE(ExportaDataGrid(e.Ent(), nullptr, *rs, v, Titulos({}), e.Ruta(QStringLiteral("dg.xlsx"))));
    h = lee::LeeHoja(e.Ruta(QStringLiteral("dg.xlsx")));
    EXPECT_EQ(h.Texto(Ref(3, 25)), QStringLiteral("C25"));
    EXPECT_EQ(h.Texto(Ref(5, 21)), QStringLiteral("v21"));
    EXPECT_FALSE(h.Tiene(Ref(5, 22)));
    EXPECT_EQ(rs->Actual(), 0);
    EXPECT_EQ(v.currentIndex().row(), 0);
}

// A small result table: three levels and the total, codes with zeros, a text like a
// formula, dates, amounts.
void CreaResultado(Conexion& cn) {
    cn.EjecutaScript(QStringLiteral(
        "CREATE TABLE R (F_Cv1 TEXT(5), F_Cv2 TEXT(5), F_Cv3 TEXT(5), F_Nm TEXT(60), F_Fec DATE, F_Imp DOUBLE,"
        " F_Nv INTEGER, F_RCV TEXT(1));"
        "INSERT INTO R VALUES ('A', NULL, NULL, 'Zona A', NULL, 300, 1, 'V');"
        "INSERT INTO R VALUES ('A', '00012', NULL, 'Linea', NULL, 300, 2, 'V');"
        "INSERT INTO R VALUES ('A', '00012', 'X1', '=1+2', '2013-03-15', 100.25, 3, 'V');"
        "INSERT INTO R VALUES ('A', '00012', 'X2', 'Otro', '2013-03-16', 199.75, 3, 'V');"
        "INSERT INTO R VALUES (NULL, NULL, NULL, 'Total', NULL, 300, 9, 'V');"));
}

// The grid of the result window over those fields: the first six shown.
void ColumnasResultado(IGrid& g, const QStringList& campos) {
    for (int i = 0; i < campos.size(); ++i) g.AddCol(campos[i], campos[i], 80, 0, i < 6);
}

TEST(ExportaTabla, SoloElNivelConValoresGuardados) {
    EntornoImpresion e;
    CreaResultado(e.Cn());
    Recordset rs = Recordset::Abre(e.Cn(), QStringLiteral("SELECT * FROM R"));
    IGrid g;
    ColumnasResultado(g, rs.NombresCampos());
    rs.MueveA(3);
    // The last 3 is the level, as the next test shows by varying it, so only the two rows with
    // F_Nv = 3 are written. The recordset was moved to row 3 and must come back to 0.
    ASSERT_TRUE(ExportaTabla(e.Ent(), nullptr, rs, g, Titulos({"Ventas"}), 3, 3, e.Ruta(QStringLiteral("t.xlsx"))));
    EXPECT_EQ(rs.Actual(), 0);
    const lee::Hoja h = lee::LeeHoja(e.Ruta(QStringLiteral("t.xlsx")));
    // company, one title, blank, header on row 4, two level-3 rows
    EXPECT_EQ(h.Texto(QStringLiteral("F4")), QStringLiteral("F_Imp"));
    EXPECT_EQ(h.ultimaFila, 6);
    EXPECT_EQ(h.Texto(QStringLiteral("B5")), QStringLiteral("00012"));
    EXPECT_FALSE(h.En(QStringLiteral("B5")).EsNumero());
    EXPECT_EQ(h.Texto(QStringLiteral("C5")), QStringLiteral("X1"));
    EXPECT_EQ(h.Texto(QStringLiteral("D5")), QStringLiteral("=1+2"));
    EXPECT_FALSE(h.En(QStringLiteral("D5")).formula);
    EXPECT_TRUE(h.En(QStringLiteral("E5")).EsNumero());  // a date: serial number, date format
    // 41348 is 15 March 2013 as a spreadsheet day serial, shown through the dd/mm/yyyy format.
    EXPECT_EQ(h.Texto(QStringLiteral("E5")).toDouble(), 41348);
    EXPECT_EQ(h.En(QStringLiteral("E5")).estilo.formato, QStringLiteral("dd/mm/yyyy"));
    EXPECT_DOUBLE_EQ(h.Texto(QStringLiteral("F6")).toDouble(), 199.75);
    // Columns G and H would hold F_Nv and F_RCV, which ColumnasResultado hides.
    EXPECT_FALSE(h.Tiene(QStringLiteral("G5")));  // F_Nv and F_RCV stay out
    EXPECT_FALSE(h.Tiene(QStringLiteral("H5")));
}

// Rows written as a statement reads them make the very workbook the snapshot makes,
// for every level (the total's row has Null codes).
TEST(ExportaTabla, LeidaFilaAFilaEsElMismoLibro) {
    EntornoImpresion e;
    CreaResultado(e.Cn());
    Recordset rs = Recordset::Abre(e.Cn(), QStringLiteral("SELECT * FROM R"));
    IGrid g;
    ColumnasResultado(g, rs.NombresCampos());
    // Levels 1, 3 and 9 cover a single row, two rows and the total row with NULL codes.
    for (int nivel : {1, 3, 9}) {
        SCOPED_TRACE(nivel);
        const QString a = e.Ruta(QStringLiteral("a%1.xlsx").arg(nivel)), b = e.Ruta(QStringLiteral("b%1.xlsx").arg(nivel));
        ASSERT_TRUE(ExportaTabla(e.Ent(), nullptr, rs, g, Titulos({"Ventas", "", "Periodo"}), 3, nivel, a));
        // A Sentencia yields rows one at a time as the statement reads them, while the Recordset
        // is a snapshot. Both must produce byte-identical sheet and style XML.
        Sentencia filas = e.Cn().Prepara(QStringLiteral("SELECT * FROM R"));
        ASSERT_TRUE(ExportaTabla(e.Ent(), nullptr, filas, g, Titulos({"Ventas", "", "Periodo"}), 3, nivel, b));
        const QString hoja = QStringLiteral("xl/worksheets/sheet1.xml");
        // Without this check, two exports that both failed would pass the comparison, since both
        // would read back as empty.
        EXPECT_FALSE(lee::Zip(a, hoja).isEmpty());
        EXPECT_EQ(lee::Zip(a, hoja), lee::Zip(b, hoja));
        EXPECT_EQ(lee::Zip(a, QStringLiteral("xl/styles.xml")), lee::Zip(b, QStringLiteral("xl/styles.xml")));
    }
}

TEST(Exporta, CuarentaMilFilas) {
    EntornoImpresion e;
    IGrid g;
    // With 40000 rows the header stays on row 3 and the last data row is 40003.
    LlenaGrid(g, 40000);
    ASSERT_TRUE(ExportaIGrid(e.Ent(), nullptr, g, Titulos({}), e.Ruta(QStringLiteral("g.xlsx"))));
    const lee::Hoja h = lee::LeeHoja(e.Ruta(QStringLiteral("g.xlsx")));
    EXPECT_EQ(h.ultimaFila, 3 + 40000);
    // The code 40000 already has five digits, so it gets no padding.
    EXPECT_EQ(h.Texto(Ref(40003, 1)), QStringLiteral("40000"));
    EXPECT_DOUBLE_EQ(h.Texto(Ref(40003, 4)).toDouble(), 1234.5 * 40000);
}

// A source of any size that holds nothing in memory.
struct FuenteEnorme : FuenteTabla {
    // Rows are produced on request, so NumFilas can exceed the sheet limit without storing
    // anything.
    int filas;
    explicit FuenteEnorme(int f) : filas(f) {}
    int NumColumnas() const override { return 1; }
    ColumnaTabla Columna(int) const override { return {QStringLiteral("A"), 1440, 0, true}; }
    int NumFilas() const override { return filas; }
    // Every cell of the single column reads "x".
    QString Texto(int, int) const override { return QStringLiteral("x"); }
};

TEST(Exporta, FallasAvisanYNoDejanNada) {
    EntornoImpresion e;
    IGrid g;
    LlenaGrid(g, 2);
    const QString viejo = e.Ruta(QStringLiteral("viejo.xlsx"));
    {
        QFile f(viejo);
        f.open(QIODevice::WriteOnly);
        f.write("contenido anterior");
    }
    // A folder named like the target file, so writing there must fail.
    QDir(e.dir.path()).mkdir(QStringLiteral("carpeta.xlsx"));
    struct Caso {
        QString archivo;
        int filas;
        const char* detalle;
    };
    // Two paths that can't be written, plus one row count past the limit. The header sits on row
    // 3, so 1048574 data rows would end on row 3 + 1048574 = 1048577.
    const Caso casos[] = {
        {e.Ruta(QStringLiteral("no/existe/x.xlsx")), 0, "No fue posible grabar el archivo"},
        {e.Ruta(QStringLiteral("carpeta.xlsx")), 0, "No fue posible grabar el archivo"},
        // the last data row would be 1,048,577
        {viejo, 1048574, "excede el máximo de 1,048,576 renglones"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.archivo.toStdString());
        // Cleared for each case, so each failure is expected to leave exactly one message.
        e.srv.mensajes.clear();
        // The row-count case goes through ExportaFuente with the generated source, and the path
        // cases go through the ordinary grid export.
        const bool ok = c.filas ? ExportaFuente(e.Ent(), nullptr, FuenteEnorme(c.filas), Titulos({}), 20, c.archivo)
                                : ExportaIGrid(e.Ent(), nullptr, g, Titulos({}), c.archivo);
        EXPECT_FALSE(ok);
        ASSERT_EQ(e.srv.mensajes.size(), 1u);
        // Each failure message starts with the same fixed heading and a blank line, followed by
        // the specific detail.
        EXPECT_TRUE(e.srv.Ultimo().texto.startsWith(QStringLiteral("Error: Imposible Exportar a EXCEL®\n\n")));
        EXPECT_TRUE(e.srv.Ultimo().texto.contains(QString::fromUtf8(c.detalle)));
        EXPECT_EQ(e.srv.Ultimo().titulo, QStringLiteral("Valtemora <Error>"));
        EXPECT_EQ(e.srv.Ultimo().icono, Icono::Critico);
    }
    // Failing over an existing file must leave its old content intact.
    QFile f(viejo);
    f.open(QIODevice::ReadOnly);
    EXPECT_EQ(f.readAll(), QByteArray("contenido anterior"));
    EXPECT_TRUE(QFileInfo(e.Ruta(QStringLiteral("carpeta.xlsx"))).isDir());
    // No hidden temporary file starting with ".~" may be left in the folder.
    const QStringList quedan = QDir(e.dir.path()).entryList({QStringLiteral(".~*")}, QDir::Files | QDir::Hidden);
    EXPECT_TRUE(quedan.isEmpty()) << quedan.join(QLatin1Char(' ')).toStdString();
}

TEST(Exporta, DialogoAvisoYLimpiaIGrid) {
    EntornoImpresion e;
    // The recording services answer the save dialog with these in turn: first a name with no
    // extension, then an empty answer, which acts as a cancel.
    e.srv.archivos = {e.Ruta(QStringLiteral("ventas")), QString()};
    // ".xlsx" is added to a name that lacks it.
    EXPECT_EQ(PideArchivoExcel(e.Ent(), nullptr), e.Ruta(QStringLiteral("ventas.xlsx")));
    EXPECT_EQ(PideArchivoExcel(e.Ent(), nullptr), QString());
    AvisaExportacion(e.Ent(), nullptr);
    EXPECT_EQ(e.srv.Ultimo().texto, QStringLiteral("Exportación EFECTUADA con EXITO!!!"));
    EXPECT_EQ(e.srv.Ultimo().titulo, QStringLiteral("Valtemora <Ok>"));
    EXPECT_EQ(e.srv.Ultimo().icono, Icono::Informacion);

    IGrid vacio;
    // Clearing a grid that is already empty must not fail.
    LimpiaIGrid(vacio);
    EXPECT_EQ(vacio.ColCount(), 0);
    IGrid g;
    LlenaGrid(g, 2);
    // LimpiaIGrid removes the columns as well as the rows.
    LimpiaIGrid(g);
    EXPECT_EQ(g.ColCount(), 0);
    EXPECT_EQ(g.RowCount(), 0);
}

}  // namespace
