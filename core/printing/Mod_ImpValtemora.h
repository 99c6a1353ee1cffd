#pragma once
#include <QString>
#include <QStringList>
#include <Qt>
#include <vector>

class IGrid;
class QTableView;
class QWidget;
class Recordset;

// Printing and export of any grid or recordset a window hands over. The grids and
// recordsets are first turned into one neutral table.

struct ColumnaTabla {
    QString titulo;
    int anchoTwips = 1440;  // width in twips (a pixel is 15 twips on the report)
    int alineacion = 0;     // 0 left, 1 right, 2 centre
    bool visible = true;
};

struct TablaImpresion {
    std::vector<ColumnaTabla> columnas;
    std::vector<QStringList> filas;  // one text per column, hidden columns included
};

// The table of an IGrid (widths in pixels × 14 as twips) and of a list bound to a
// recordset (the view's columns, the recordset's rows from the first).
TablaImpresion TablaDeIGrid(const IGrid& grid);
TablaImpresion TablaDeDataGrid(const QTableView& grid, const Recordset& rs);

// Report preview "Vista Previa del Reporte": logo, company, eight titles, up to
// fifteen columns, page numbers; tipo 1 narrow (portrait), 2 wide (landscape).
void ImprimeTabla(QWidget* padre, const TablaImpresion& t, const QStringList& titulos, int tipo);
void ImprimeIGrid(QWidget* padre, const IGrid& grid, const QStringList& titulos, int tipo);
void ImprimeDataGrid(QWidget* padre, const Recordset& rs, const QTableView& grid, const QStringList& titulos,
                     int tipo);
// The same report written to a PDF file (tests, and printing to a file).
bool ImprimeTablaPdf(const TablaImpresion& t, const QStringList& titulos, int tipo, const QString& archivo);

// Workbook export (.xlsx). Each answers true when the file was written; on failure
// it has already shown the error.
bool ExportaIGrid(QWidget* padre, const IGrid& grid, const QStringList& titulos, const QString& archivo);
bool ExportaDataGrid(QWidget* padre, const Recordset& rs, const QTableView& grid, const QStringList& titulos,
                     const QString& archivo);
bool ExportaTabla(QWidget* padre, const Recordset& rs, const IGrid& grid, const QStringList& titulos, int sobrante,
                  int nivel, const QString& archivo);
void LimpiaIGrid(IGrid& grid);
