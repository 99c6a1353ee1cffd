/*
 * Implements the grid as a QTableView over a ModeloResultado and turns the callers' 1-based rows
 * and columns into the model's 0-based ones. Column widths and visibility go from model to view
 * through AplicaColumna. Widths the user drags go back into the model through the sectionResized
 * handler. The aplicando_ flag marks resizing done by the grid itself, so the two directions don't
 * feed each other. SetRedraw maps onto the model's batches, and PonModelo swaps models by dropping
 * every connection before connecting to the new one.
 */
#include "core/printing/ui/IGrid.h"
#include "core/printing/ColorOle.h"
#include <QHeaderView>

IGrid::IGrid(QWidget* padre) : QTableView(padre) {
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    verticalHeader()->setVisible(false);
    verticalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setDefaultSectionSize(17);
    horizontalHeader()->setHighlightSections(false);
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int s, int, int nuevo) {
        // a width the person drags is the column's width from then on
        if (aplicando_ || modelo_->EnLote() || s >= modelo_->Columnas() || nuevo <= 0) return;
        ColumnaResultado c = modelo_->Columna(s);
        // A hidden column keeps its stored width, and an unchanged width sends no notice.
        if (!c.visible || c.ancho == nuevo) return;
        c.ancho = nuevo;
        // PonColumna makes the model emit presentacionColumna, which comes back here through
        // AplicaColumna. The flag makes that echo a no-op.
        aplicando_ = true;
        modelo_->PonColumna(s, c);
        aplicando_ = false;
    });
    // The grid starts on its own model.
    PonModelo(nullptr);
}

IGrid::~IGrid() {
    // Drops the model connections before the base destructors run, so no model signal, the own
    // model's destruction included, reaches a handler of a grid already half destroyed.
    for (const auto& c : conexiones_) disconnect(c);
}

void IGrid::PonModelo(ModeloResultado* m) {
    // Closes any open batch on the old model first. Otherwise the old model would stay in its
    // batch and the new one would later get a TerminaLote without its EmpiezaLote.
    if (!redibuja_) SetRedraw(true);
    for (const auto& c : conexiones_) disconnect(c);
    conexiones_.clear();
    if (!m) {
        // The own model is created once and reused each time the grid goes back to it.
        if (!propio_) propio_ = new ModeloResultado(this);
        m = propio_;
    }
    modelo_ = m;
    setModel(m);
    Conecta();
    // setModel leaves the view at default sizes, so the model's widths and visibility are applied
    // at once.
    AplicaColumnas();
}

void IGrid::Conecta() {
    // While the model resets, the header goes back to default sizes; those are not
    // the person's widths.
    conexiones_ << connect(modelo_, &QAbstractItemModel::modelAboutToBeReset, this, [this] { aplicando_ = true; });
    conexiones_ << connect(modelo_, &QAbstractItemModel::modelReset, this, [this] {
        aplicando_ = false;
        AplicaColumnas();
    });
    conexiones_ << connect(modelo_, &QAbstractItemModel::columnsInserted, this, [this](const QModelIndex&, int a, int b) {
        for (int c = a; c <= b; ++c) AplicaColumna(c);
    });
    conexiones_ << connect(modelo_, &ModeloResultado::presentacionColumna, this, [this](int c) { AplicaColumna(c); });
    conexiones_ << connect(modelo_, &QObject::destroyed, this, [this](QObject* o) {
        // Only an external model dying sends the grid back to its own. The connections are
        // forgotten rather than disconnected because their sender is being destroyed.
        if (o == modelo_ && o != propio_) {
            conexiones_.clear();
            modelo_ = nullptr;
            PonModelo(nullptr);
        }
    });
}

void IGrid::AplicaColumna(int c) {
    // Also checks the header's count, because the model can report a column before the view's
    // header has its section.
    if (c < 0 || c >= modelo_->Columnas() || c >= horizontalHeader()->count()) return;
    const ColumnaResultado& col = modelo_->Columna(c);
    // Restores the previous flag value instead of clearing it, so a call made during a model reset
    // leaves the reset's flag set.
    const bool antes = aplicando_;
    aplicando_ = true;
    setColumnWidth(c, col.ancho);
    setColumnHidden(c, !col.visible);
    aplicando_ = antes;
}

void IGrid::AplicaColumnas() {
    for (int c = 0; c < modelo_->Columnas(); ++c) AplicaColumna(c);
}

int IGrid::ColCount() const { return modelo_->Columnas(); }

int IGrid::AddCol(const QString& key, const QString& encabezado, int ancho, int alineacion, bool visible) {
    ColumnaResultado c;
    c.llave = key;
    c.encabezado = encabezado;
    c.ancho = ancho;
    c.alineacionEncabezado = alineacion;
    c.alineacion = alineacion;
    c.visible = visible;
    // The cells take the heading's alignment. The answer is the new column's 1-based number.
    return modelo_->AgregaColumna(c) + 1;
}

// The column's presentation; the default for a column out of range.
#define LEE_COLUMNA(col, defecto)                         \
    if ((col) < 1 || (col) > ColCount()) return defecto;  \
    const ColumnaResultado& columna = modelo_->Columna((col) - 1)

// Columns outside 1..ColCount return the given default and never reach the model.
bool IGrid::ColVisible(int col) const {
    LEE_COLUMNA(col, false);
    return columna.visible;
}

QString IGrid::ColHeaderText(int col) const {
    LEE_COLUMNA(col, QString());
    return columna.encabezado;
}

int IGrid::ColWidth(int col) const {
    LEE_COLUMNA(col, 0);
    return columna.ancho;
}

int IGrid::ColHeaderTextAlign(int col) const {
    LEE_COLUMNA(col, 0);
    return columna.alineacionEncabezado;
}

#undef LEE_COLUMNA

int IGrid::RowCount() const { return modelo_->Filas(); }

int IGrid::AddRow(int cuantas) {
    // Asking for fewer than one row adds nothing and answers the number just past the last row.
    if (cuantas < 1) return RowCount() + 1;
    return modelo_->AgregaFilas(cuantas) + 1;
}

// Converts the caller's 1-based row to the model's 0-based one; the rest is left to the model.
void IGrid::RemoveRow(int fila) { modelo_->QuitaFilas(fila - 1, 1); }

QString IGrid::CellText(int fila, int col) const { return modelo_->Texto(fila - 1, col - 1); }

void IGrid::SetCellText(int fila, int col, const QString& texto) { SetCellValue(fila, col, texto); }

void IGrid::SetCellValue(int fila, int col, const QVariant& valor) { modelo_->PonValor(fila - 1, col - 1, valor); }

int IGrid::CurRow() const {
    const QModelIndex i = currentIndex();
    return i.isValid() ? i.row() + 1 : 0;
}

void IGrid::SetCurRow(int fila) {
    // A row out of range, or a grid with no columns, leaves no current cell and no selection.
    if (fila < 1 || fila > RowCount() || ColCount() == 0) {
        setCurrentIndex({});
        clearSelection();
        return;
    }
    int col = currentIndex().isValid() ? currentIndex().column() : 0;
    // Keeps the current column when it is visible, else moves to the first visible one. If every
    // column is hidden, the column stays as it was.
    if (isColumnHidden(col))
        for (int c = 0; c < ColCount(); ++c)
            if (!isColumnHidden(c)) {
                col = c;
                break;
            }
    setCurrentIndex(modelo_->index(fila - 1, col));
    selectRow(fila - 1);
}

void IGrid::SetRedraw(bool on) {
    // A repeated value is ignored, so each EmpiezaLote gets exactly one TerminaLote.
    if (on == redibuja_) return;
    redibuja_ = on;
    // the model gathers the changes under one reset, begun by the first of them
    if (on)
        modelo_->TerminaLote();
    else
        modelo_->EmpiezaLote();
}

void IGrid::Clear(bool quitaColumnas) { modelo_->Limpia(quitaColumnas); }

void IGrid::PonColoresDiseno(quint32 texto, quint32 fondoSeleccion, quint32 textoSeleccion) {
    QPalette p = palette();
    // Sets both the Active and Inactive groups so text and selection look the same whether or not
    // the grid has focus; the Disabled group is left as it is.
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive}) {
        p.setColor(g, QPalette::Text, ColorOle(texto));
        p.setColor(g, QPalette::Highlight, ColorOle(fondoSeleccion));
        p.setColor(g, QPalette::HighlightedText, ColorOle(textoSeleccion));
    }
    setPalette(p);
}
