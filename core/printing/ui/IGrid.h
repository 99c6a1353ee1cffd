#pragma once
#include "core/printing/ModeloResultado.h"
#include <QStringList>
#include <QTableView>
#include <QVariant>

// The program's leveled grid: columns with a key, a heading, a width in pixels, a
// heading alignment (0 left, 1 right, 2 centre) and a visible flag; rows of values
// with the colours and font of their row. Rows and columns are numbered from 1, as
// the callers count them. Read-only, whole-row selection, no row headings.
//
// The grid is a view: columns, rows, values and styles live in a ModeloResultado,
// its own by default or one handed over with PonModelo (a result computed without
// a window). Widths and visibility are kept in the model and applied to the view
// whenever the model changes them, so two views of one model agree.
class IGrid : public QTableView {
    Q_OBJECT
public:
    explicit IGrid(QWidget* padre = nullptr);
    ~IGrid() override;

    // The design colours of the grid (OLE values, &H00BBGGRR): the text of rows that
    // carry no colour of their own, and the selected row's background and text.
    void PonColoresDiseno(quint32 texto, quint32 fondoSeleccion, quint32 textoSeleccion);

    int ColCount() const;
    // Adds a column at the end; answers its number. The cells take the heading's
    // alignment.
    int AddCol(const QString& key, const QString& encabezado, int ancho = 80, int alineacion = 0,
               bool visible = true);
    // A column's presentation, as its model keeps it (empty for a column out of range).
    bool ColVisible(int col) const;
    QString ColHeaderText(int col) const;
    int ColWidth(int col) const;  // pixels, kept while the column is hidden
    int ColHeaderTextAlign(int col) const;

    int RowCount() const;
    // Adds rows at the end; answers the number of the first one added.
    int AddRow(int cuantas = 1);
    void RemoveRow(int fila);
    // The text the grid shows: the value through the column's format.
    QString CellText(int fila, int col) const;
    void SetCellText(int fila, int col, const QString& texto);
    void SetCellValue(int fila, int col, const QVariant& valor);
    // The current row (0 when none).
    int CurRow() const;
    void SetCurRow(int fila);

    // While off, changes are gathered and the view is refreshed once when it is
    // switched on again (for filling many rows).
    void SetRedraw(bool on);

    // Removes every row (and every column too when quitaColumnas is true).
    void Clear(bool quitaColumnas);

    // Shows another model (nullptr: back to a fresh one of the grid's own). The
    // grid does not take ownership of a model handed over; it must outlive the grid
    // or be replaced first.
    void PonModelo(ModeloResultado* m);

private:
    void AplicaColumna(int col);  // counted from 0
    void AplicaColumnas();
    void Conecta();

    ModeloResultado* modelo_ = nullptr;
    ModeloResultado* propio_ = nullptr;  // the grid's own, child of the grid
    QList<QMetaObject::Connection> conexiones_;
    bool aplicando_ = false;  // the grid itself is sizing columns
    bool redibuja_ = true;
};
