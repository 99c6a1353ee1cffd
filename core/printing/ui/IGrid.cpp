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
        if (!c.visible || c.ancho == nuevo) return;
        c.ancho = nuevo;
        aplicando_ = true;
        modelo_->PonColumna(s, c);
        aplicando_ = false;
    });
    PonModelo(nullptr);
}

IGrid::~IGrid() {
    for (const auto& c : conexiones_) disconnect(c);
}

void IGrid::PonModelo(ModeloResultado* m) {
    if (!redibuja_) SetRedraw(true);
    for (const auto& c : conexiones_) disconnect(c);
    conexiones_.clear();
    if (!m) {
        if (!propio_) propio_ = new ModeloResultado(this);
        m = propio_;
    }
    modelo_ = m;
    setModel(m);
    Conecta();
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
        if (o == modelo_ && o != propio_) {
            conexiones_.clear();
            modelo_ = nullptr;
            PonModelo(nullptr);
        }
    });
}

void IGrid::AplicaColumna(int c) {
    if (c < 0 || c >= modelo_->Columnas() || c >= horizontalHeader()->count()) return;
    const ColumnaResultado& col = modelo_->Columna(c);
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
    return modelo_->AgregaColumna(c) + 1;
}

int IGrid::ColIndex(const QString& key) const { return modelo_->IndiceColumna(key) + 1; }

// The column's presentation, changed by `cambia` and handed back to the model;
// nothing for a column out of range.
#define LEE_COLUMNA(col, defecto)                         \
    if ((col) < 1 || (col) > ColCount()) return defecto;  \
    const ColumnaResultado& columna = modelo_->Columna((col) - 1)
#define CAMBIA_COLUMNA(col, cambio)                       \
    if ((col) < 1 || (col) > ColCount()) return;          \
    ColumnaResultado columna = modelo_->Columna((col) - 1); \
    cambio;                                               \
    modelo_->PonColumna((col) - 1, columna)

QString IGrid::ColKey(int col) const {
    LEE_COLUMNA(col, QString());
    return columna.llave;
}

bool IGrid::ColVisible(int col) const {
    LEE_COLUMNA(col, false);
    return columna.visible;
}

void IGrid::SetColVisible(int col, bool visible) { CAMBIA_COLUMNA(col, columna.visible = visible); }

QString IGrid::ColHeaderText(int col) const {
    LEE_COLUMNA(col, QString());
    return columna.encabezado;
}

void IGrid::SetColHeaderText(int col, const QString& texto) { CAMBIA_COLUMNA(col, columna.encabezado = texto); }

int IGrid::ColWidth(int col) const {
    LEE_COLUMNA(col, 0);
    return columna.ancho;
}

void IGrid::SetColWidth(int col, int ancho) {
    CAMBIA_COLUMNA(col, columna.ancho = ancho);
    AplicaColumna(col - 1);  // the view may have a width of its own for the column
}

int IGrid::ColHeaderTextAlign(int col) const {
    LEE_COLUMNA(col, 0);
    return columna.alineacionEncabezado;
}

void IGrid::SetColHeaderTextAlign(int col, int alineacion) {
    CAMBIA_COLUMNA(col, columna.alineacionEncabezado = alineacion);
}

int IGrid::ColTextAlign(int col) const {
    LEE_COLUMNA(col, 0);
    return columna.alineacion;
}

void IGrid::SetColTextAlign(int col, int alineacion) { CAMBIA_COLUMNA(col, columna.alineacion = alineacion); }

QString IGrid::ColFormat(int col) const {
    LEE_COLUMNA(col, QString());
    return columna.formato;
}

void IGrid::SetColFormat(int col, const QString& formato) { CAMBIA_COLUMNA(col, columna.formato = formato); }

#undef LEE_COLUMNA
#undef CAMBIA_COLUMNA

int IGrid::RowCount() const { return modelo_->Filas(); }

int IGrid::AddRow(int cuantas) {
    if (cuantas < 1) return RowCount() + 1;
    return modelo_->AgregaFilas(cuantas) + 1;
}

void IGrid::RemoveRow(int fila) { modelo_->QuitaFilas(fila - 1, 1); }

QString IGrid::CellText(int fila, int col) const { return modelo_->Texto(fila - 1, col - 1); }

void IGrid::SetCellText(int fila, int col, const QString& texto) { SetCellValue(fila, col, texto); }

QVariant IGrid::CellValue(int fila, int col) const { return modelo_->Valor(fila - 1, col - 1); }

void IGrid::SetCellValue(int fila, int col, const QVariant& valor) { modelo_->PonValor(fila - 1, col - 1, valor); }

void IGrid::SetRowForeColor(int fila, const QColor& c) { modelo_->PonFrenteFila(fila - 1, c); }

QColor IGrid::RowForeColor(int fila) const { return modelo_->Estilo(fila - 1).frente; }

void IGrid::SetRowBackColor(int fila, const QColor& c) { modelo_->PonFondoFila(fila - 1, c); }

QColor IGrid::RowBackColor(int fila) const { return modelo_->Estilo(fila - 1).fondo; }

void IGrid::SetRowFont(int fila, const QFont& f) { modelo_->PonLetraFila(fila - 1, f); }

void IGrid::SetCellForeColor(int fila, int col, const QColor& c) { modelo_->PonFrenteCelda(fila - 1, col - 1, c); }

QColor IGrid::CellForeColor(int fila, int col) const {
    const QColor c = modelo_->FrenteCelda(fila - 1, col - 1);
    return c.isValid() ? c : RowForeColor(fila);
}

void IGrid::SetCellBackColor(int fila, int col, const QColor& c) { modelo_->PonFondoCelda(fila - 1, col - 1, c); }

QColor IGrid::CellBackColor(int fila, int col) const {
    const QColor c = modelo_->FondoCelda(fila - 1, col - 1);
    return c.isValid() ? c : RowBackColor(fila);
}

int IGrid::CurRow() const {
    const QModelIndex i = currentIndex();
    return i.isValid() ? i.row() + 1 : 0;
}

void IGrid::SetCurRow(int fila) {
    if (fila < 1 || fila > RowCount() || ColCount() == 0) {
        setCurrentIndex({});
        clearSelection();
        return;
    }
    int col = currentIndex().isValid() ? currentIndex().column() : 0;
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
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive}) {
        p.setColor(g, QPalette::Text, ColorOle(texto));
        p.setColor(g, QPalette::Highlight, ColorOle(fondoSeleccion));
        p.setColor(g, QPalette::HighlightedText, ColorOle(textoSeleccion));
    }
    setPalette(p);
}
