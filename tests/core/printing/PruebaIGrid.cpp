/*
 * Tests of IGrid, a table view whose own calls number rows and columns from 1, while its Qt model
 * and QTableView calls count from 0, so grid column 2 is model section 1. Covered are column setup
 * and visibility, formatted cell text over the ModeloResultado behind the grid, row removal,
 * batched redraw, the current row and clearing.
 */
#include "core/printing/ui/IGrid.h"
#include <gtest/gtest.h>

namespace {

TEST(IGrid, ColumnasConAnchoAlineacionYVisibilidad) {
    IGrid g;
    // AddCol returns the new column's 1-based number. The arguments after the header text are
    // width, header alignment and visibility.
    EXPECT_EQ(g.AddCol(QStringLiteral("Cve"), QStringLiteral("Clave"), 80), 1);
    EXPECT_EQ(g.AddCol(QStringLiteral("Imp"), QStringLiteral("Importe"), 100, 1), 2);
    EXPECT_EQ(g.AddCol(QStringLiteral("F_Nv"), QStringLiteral("Nivel"), 40, 0, false), 3);
    EXPECT_EQ(g.ColHeaderTextAlign(2), 1);
    EXPECT_EQ(g.ColHeaderText(2), QStringLiteral("Importe"));
    EXPECT_EQ(g.model()->headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Importe"));
    // A hidden column keeps its width for when it shows again.
    EXPECT_TRUE(g.isColumnHidden(2));
    EXPECT_FALSE(g.ColVisible(3));
    EXPECT_EQ(g.ColWidth(3), 40);
    EXPECT_TRUE(g.ColVisible(2));
    EXPECT_EQ(g.columnWidth(1), 100);
    // Out-of-range columns answer empty.
    EXPECT_FALSE(g.ColVisible(9));
    // There is no column 0 in 1-based numbering, so it also answers empty.
    EXPECT_EQ(g.ColHeaderText(0), QString());
    EXPECT_EQ(g.ColWidth(4), 0);
}

TEST(IGrid, TextoDeCeldaConFormatoYQuitaFilas) {
    IGrid g;
    g.AddCol(QStringLiteral("Cve"), QStringLiteral("Clave"));
    const int imp = g.AddCol(QStringLiteral("Imp"), QStringLiteral("Importe"), 80, 1);
    // The number format comes from the model, as a result's columns are set.
    auto& m = *static_cast<ModeloResultado*>(g.model());
    ColumnaResultado c = m.Columna(imp - 1);
    c.formato = QStringLiteral("#,###,##0.00");
    m.PonColumna(imp - 1, c);
    EXPECT_EQ(g.AddRow(3), 1);
    g.SetCellText(1, 1, QStringLiteral("00012"));
    g.SetCellValue(1, imp, 1234567.5);
    // Under two decimals, -0.001 rounds to zero and shows as "0.00", with no sign.
    g.SetCellValue(2, imp, -0.001);
    g.SetCellValue(3, 1, 7);
    EXPECT_EQ(g.CellText(1, 1), QStringLiteral("00012"));
    EXPECT_EQ(g.CellText(1, imp), QStringLiteral("1,234,567.50"));
    EXPECT_EQ(g.CellText(2, imp), QStringLiteral("0.00"));
    EXPECT_EQ(g.CellText(3, 1), QStringLiteral("7"));
    // A cell never set shows empty text, not a formatted zero.
    EXPECT_EQ(g.CellText(3, imp), QString());
    EXPECT_EQ(g.model()->data(g.model()->index(0, 1)).toString(), QStringLiteral("1,234,567.50"));
    // The display role gives the formatted text, while the edit role keeps the raw double.
    EXPECT_EQ(g.model()->data(g.model()->index(0, 1), Qt::EditRole).toDouble(), 1234567.5);

    g.RemoveRow(1);
    EXPECT_EQ(g.RowCount(), 2);
    EXPECT_EQ(g.CellText(1, imp), QStringLiteral("0.00"));  // the old row 2 moved up
    EXPECT_EQ(g.CellText(2, 1), QStringLiteral("7"));
}

TEST(IGrid, FilaActualRedibujoYLimpieza) {
    IGrid g;
    g.AddCol(QStringLiteral("A"), QStringLiteral("A"));
    g.AddCol(QStringLiteral("B"), QStringLiteral("B"), 50, 0, false);
    EXPECT_EQ(g.CurRow(), 0);
    g.SetRedraw(false);
    // AddRow with no count adds one row and returns its number, which is used straight away as the
    // row to fill.
    for (int i = 0; i < 100; ++i) g.SetCellText(g.AddRow(), 1, QString::number(i));
    g.SetRedraw(true);
    EXPECT_EQ(g.model()->rowCount(), 100);
    EXPECT_TRUE(g.isColumnHidden(1));  // the refresh keeps the hidden column hidden
    g.SetCurRow(5);
    EXPECT_EQ(g.CurRow(), 5);

    // Clear(false) drops the rows and resets the current row but keeps the columns and their
    // hidden state. Clear(true) removes the columns too.
    g.Clear(false);
    EXPECT_EQ(g.RowCount(), 0);
    EXPECT_EQ(g.ColCount(), 2);
    EXPECT_TRUE(g.isColumnHidden(1));
    EXPECT_EQ(g.CurRow(), 0);
    g.Clear(true);
    EXPECT_EQ(g.ColCount(), 0);
    EXPECT_EQ(g.model()->columnCount(), 0);
}

}  // namespace
