#pragma once
#include <QColor>
#include <QFont>
#include <QStringList>
#include <QTableView>
#include <vector>

class QStandardItemModel;

// The program's leveled grid: columns with a key, a heading, a width in pixels, a
// heading alignment (0 left, 1 right, 2 centre) and a visible flag; rows of texts
// with a colour and a font per row. Rows and columns are numbered from 1, as the
// callers count them.
class IGrid : public QTableView {
    Q_OBJECT
public:
    explicit IGrid(QWidget* padre = nullptr);

    int ColCount() const;
    // Adds a column at the end; answers its number.
    int AddCol(const QString& key, const QString& encabezado, int ancho = 80, int alineacion = 0,
               bool visible = true);
    int ColIndex(const QString& key) const;  // 0 when no column has that key
    QString ColKey(int col) const;
    bool ColVisible(int col) const;
    void SetColVisible(int col, bool visible);
    QString ColHeaderText(int col) const;
    void SetColHeaderText(int col, const QString& texto);
    int ColWidth(int col) const;
    void SetColWidth(int col, int ancho);
    int ColHeaderTextAlign(int col) const;
    void SetColHeaderTextAlign(int col, int alineacion);

    int RowCount() const;
    // Adds rows at the end; answers the number of the first one added.
    int AddRow(int cuantas = 1);
    void RemoveRow(int fila);
    QString CellText(int fila, int col) const;
    void SetCellText(int fila, int col, const QString& texto);
    void SetRowForeColor(int fila, const QColor& c);
    QColor RowForeColor(int fila) const;
    void SetRowFont(int fila, const QFont& f);
    // The current row (0 when none).
    int CurRow() const;
    void SetCurRow(int fila);

    // Removes every row (and every column too when quitaColumnas is true).
    void Clear(bool quitaColumnas);

private:
    QStandardItemModel* modelo_;
    QStringList keys_;
    std::vector<int> alineaciones_;
};
