#include "core/printing/ui/IGrid.h"
#include <QAbstractTableModel>
#include <QDate>
#include <QHeaderView>
#include <QLocale>
#include <cmath>
#include <optional>
#include <vector>

namespace {

Qt::Alignment AlineacionQt(int a) {
    switch (a) {
    case 1: return Qt::AlignRight | Qt::AlignVCenter;
    case 2: return Qt::AlignHCenter | Qt::AlignVCenter;
    default: return Qt::AlignLeft | Qt::AlignVCenter;
    }
}

struct Celda {
    QVariant valor;
    QColor frente, fondo;
};

}  // namespace

QString FormateaNumero(double v, const QString& formato) {
    if (formato.isEmpty()) return QString::number(v, 'g', 15);
    const int punto = formato.indexOf(QLatin1Char('.'));
    int decimales = 0;
    if (punto >= 0)
        for (int i = punto + 1; i < formato.size() && (formato[i] == QLatin1Char('0') || formato[i] == QLatin1Char('#'));
             ++i)
            ++decimales;
    const bool agrupa = formato.left(punto < 0 ? formato.size() : punto).contains(QLatin1Char(','));
    static const QLocale agrupado(QLocale::English, QLocale::UnitedStates);
    static const QLocale simple = [] {
        QLocale l = QLocale::c();
        l.setNumberOptions(QLocale::OmitGroupSeparator);
        return l;
    }();
    const double escala = std::pow(10.0, decimales);
    if (std::round(v * escala) == 0) v = 0;  // no "-0.00"
    return (agrupa ? agrupado : simple).toString(v, 'f', decimales);
}

class ModeloIGrid : public QAbstractTableModel {
    friend class IGrid;

public:
    struct Columna {
        QString key, encabezado, formato;
        int ancho = 80, alineacion = 0, alineacionTexto = 0;
        bool visible = true;
    };
    struct Fila {
        std::vector<Celda> celdas;  // grows as cells are written
        QColor frente, fondo;
        std::optional<QFont> letra;
    };

    std::vector<Columna> cols;
    std::vector<Fila> filas;
    bool redibuja = true;
    bool pendiente = false;
    bool aplicando = false;  // the grid itself is sizing a column

    using QAbstractTableModel::QAbstractTableModel;

    int rowCount(const QModelIndex& p = {}) const override { return p.isValid() ? 0 : int(filas.size()); }
    int columnCount(const QModelIndex& p = {}) const override { return p.isValid() ? 0 : int(cols.size()); }

    const Celda* CeldaEn(int f, int c) const {
        if (f < 0 || f >= int(filas.size()) || c < 0 || c >= int(cols.size())) return nullptr;
        const auto& v = filas[f].celdas;
        return c < int(v.size()) ? &v[c] : nullptr;
    }
    Celda* CeldaPara(int f, int c) {
        if (f < 0 || f >= int(filas.size()) || c < 0 || c >= int(cols.size())) return nullptr;
        auto& v = filas[f].celdas;
        if (c >= int(v.size())) v.resize(c + 1);
        return &v[c];
    }

    QString Texto(int f, int c) const {
        const Celda* x = CeldaEn(f, c);
        if (!x || !x->valor.isValid() || x->valor.isNull()) return QString();
        const QVariant& v = x->valor;
        switch (v.typeId()) {
        case QMetaType::QString: return v.toString();
        case QMetaType::Double:
        case QMetaType::Float:
        case QMetaType::Int:
        case QMetaType::LongLong:
        case QMetaType::UInt:
        case QMetaType::ULongLong:
            return cols[c].formato.isEmpty() && v.typeId() != QMetaType::Double ? v.toString()
                                                                                 : FormateaNumero(v.toDouble(), cols[c].formato);
        case QMetaType::QDate: return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
        default: return v.toString();
        }
    }

    QVariant data(const QModelIndex& i, int rol) const override {
        if (!i.isValid()) return {};
        const int f = i.row(), c = i.column();
        if (f >= int(filas.size()) || c >= int(cols.size())) return {};
        const Fila& fila = filas[f];
        const Celda* x = CeldaEn(f, c);
        switch (rol) {
        case Qt::DisplayRole: return Texto(f, c);
        case Qt::EditRole: return x ? x->valor : QVariant();
        case Qt::TextAlignmentRole: return QVariant::fromValue(AlineacionQt(cols[c].alineacionTexto));
        case Qt::ForegroundRole:
            if (x && x->frente.isValid()) return x->frente;
            return fila.frente.isValid() ? QVariant(fila.frente) : QVariant();
        case Qt::BackgroundRole:
            if (x && x->fondo.isValid()) return x->fondo;
            return fila.fondo.isValid() ? QVariant(fila.fondo) : QVariant();
        case Qt::FontRole: return fila.letra ? QVariant(*fila.letra) : QVariant();
        default: return {};
        }
    }

    QVariant headerData(int s, Qt::Orientation o, int rol) const override {
        if (o == Qt::Vertical) return rol == Qt::DisplayRole ? QVariant(s + 1) : QVariant();
        if (s < 0 || s >= int(cols.size())) return {};
        if (rol == Qt::DisplayRole) return cols[s].encabezado;
        if (rol == Qt::TextAlignmentRole) return QVariant::fromValue(AlineacionQt(cols[s].alineacion));
        return {};
    }

    Qt::ItemFlags flags(const QModelIndex& i) const override {
        return i.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
    }

    // Change notices, held back while redrawing is off.
    void CeldasCambiaron(int f1, int c1, int f2, int c2) {
        if (!redibuja) {
            pendiente = true;
            return;
        }
        emit dataChanged(index(f1, c1), index(f2, c2));
    }
    void EncabezadoCambio(int c) {
        if (!redibuja) {
            pendiente = true;
            return;
        }
        emit headerDataChanged(Qt::Horizontal, c, c);
    }
    void Empieza() {
        if (redibuja) beginResetModel();
    }
    void Termina() {
        if (redibuja)
            endResetModel();
        else
            pendiente = true;
    }
};

IGrid::IGrid(QWidget* padre) : QTableView(padre), modelo_(new ModeloIGrid(this)) {
    setModel(modelo_);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    verticalHeader()->setVisible(false);
    verticalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setDefaultSectionSize(17);
    horizontalHeader()->setHighlightSections(false);
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int s, int, int nuevo) {
        // a width the person drags is the column's width from then on
        if (!modelo_->aplicando && s < int(modelo_->cols.size()) && modelo_->cols[s].visible && nuevo > 0) modelo_->cols[s].ancho = nuevo;
    });
}

IGrid::~IGrid() = default;

int IGrid::ColCount() const { return int(modelo_->cols.size()); }

void IGrid::AplicaColumna(int col) {
    const auto& c = modelo_->cols[col - 1];
    modelo_->aplicando = true;
    setColumnWidth(col - 1, c.ancho);
    setColumnHidden(col - 1, !c.visible);
    modelo_->aplicando = false;
}

int IGrid::AddCol(const QString& key, const QString& encabezado, int ancho, int alineacion, bool visible) {
    const int n = ColCount();
    ModeloIGrid::Columna c;
    c.key = key;
    c.encabezado = encabezado;
    c.ancho = ancho;
    c.alineacion = alineacion;
    c.alineacionTexto = alineacion;
    c.visible = visible;
    if (modelo_->redibuja) {
        modelo_->beginInsertColumns({}, n, n);
        modelo_->cols.push_back(c);
        modelo_->endInsertColumns();
    } else {
        modelo_->cols.push_back(c);
        modelo_->pendiente = true;
    }
    AplicaColumna(n + 1);
    return n + 1;
}

int IGrid::ColIndex(const QString& key) const {
    for (int i = 0; i < ColCount(); ++i)
        if (modelo_->cols[i].key.compare(key, Qt::CaseInsensitive) == 0) return i + 1;
    return 0;
}

#define COLUMNA_O(col, defecto)                                      \
    if ((col) < 1 || (col) > ColCount()) return defecto;             \
    auto& columna = modelo_->cols[(col) - 1]

QString IGrid::ColKey(int col) const {
    COLUMNA_O(col, QString());
    return columna.key;
}

bool IGrid::ColVisible(int col) const {
    COLUMNA_O(col, false);
    return columna.visible;
}

void IGrid::SetColVisible(int col, bool visible) {
    COLUMNA_O(col, );
    columna.visible = visible;
    AplicaColumna(col);
}

QString IGrid::ColHeaderText(int col) const {
    COLUMNA_O(col, QString());
    return columna.encabezado;
}

void IGrid::SetColHeaderText(int col, const QString& texto) {
    COLUMNA_O(col, );
    columna.encabezado = texto;
    modelo_->EncabezadoCambio(col - 1);
}

int IGrid::ColWidth(int col) const {
    COLUMNA_O(col, 0);
    return columna.ancho;
}

void IGrid::SetColWidth(int col, int ancho) {
    COLUMNA_O(col, );
    columna.ancho = ancho;
    AplicaColumna(col);
}

int IGrid::ColHeaderTextAlign(int col) const {
    COLUMNA_O(col, 0);
    return columna.alineacion;
}

void IGrid::SetColHeaderTextAlign(int col, int alineacion) {
    COLUMNA_O(col, );
    columna.alineacion = alineacion;
    modelo_->EncabezadoCambio(col - 1);
}

int IGrid::ColTextAlign(int col) const {
    COLUMNA_O(col, 0);
    return columna.alineacionTexto;
}

void IGrid::SetColTextAlign(int col, int alineacion) {
    COLUMNA_O(col, );
    columna.alineacionTexto = alineacion;
    if (RowCount() > 0) modelo_->CeldasCambiaron(0, col - 1, RowCount() - 1, col - 1);
}

QString IGrid::ColFormat(int col) const {
    COLUMNA_O(col, QString());
    return columna.formato;
}

void IGrid::SetColFormat(int col, const QString& formato) {
    COLUMNA_O(col, );
    columna.formato = formato;
    if (RowCount() > 0) modelo_->CeldasCambiaron(0, col - 1, RowCount() - 1, col - 1);
}

#undef COLUMNA_O

int IGrid::RowCount() const { return int(modelo_->filas.size()); }

int IGrid::AddRow(int cuantas) {
    const int n = RowCount();
    if (cuantas < 1) return n + 1;
    if (modelo_->redibuja) {
        modelo_->beginInsertRows({}, n, n + cuantas - 1);
        modelo_->filas.resize(n + cuantas);
        modelo_->endInsertRows();
    } else {
        modelo_->filas.resize(n + cuantas);
        modelo_->pendiente = true;
    }
    return n + 1;
}

void IGrid::RemoveRow(int fila) {
    if (fila < 1 || fila > RowCount()) return;
    if (modelo_->redibuja) {
        modelo_->beginRemoveRows({}, fila - 1, fila - 1);
        modelo_->filas.erase(modelo_->filas.begin() + (fila - 1));
        modelo_->endRemoveRows();
    } else {
        modelo_->filas.erase(modelo_->filas.begin() + (fila - 1));
        modelo_->pendiente = true;
    }
}

QString IGrid::CellText(int fila, int col) const { return modelo_->Texto(fila - 1, col - 1); }

void IGrid::SetCellText(int fila, int col, const QString& texto) { SetCellValue(fila, col, texto); }

QVariant IGrid::CellValue(int fila, int col) const {
    const Celda* x = modelo_->CeldaEn(fila - 1, col - 1);
    return x ? x->valor : QVariant();
}

void IGrid::SetCellValue(int fila, int col, const QVariant& valor) {
    Celda* x = modelo_->CeldaPara(fila - 1, col - 1);
    if (!x) return;
    x->valor = valor;
    modelo_->CeldasCambiaron(fila - 1, col - 1, fila - 1, col - 1);
}

void IGrid::SetRowForeColor(int fila, const QColor& c) {
    if (fila < 1 || fila > RowCount()) return;
    modelo_->filas[fila - 1].frente = c;
    if (ColCount() > 0) modelo_->CeldasCambiaron(fila - 1, 0, fila - 1, ColCount() - 1);
}

QColor IGrid::RowForeColor(int fila) const {
    return fila < 1 || fila > RowCount() ? QColor() : modelo_->filas[fila - 1].frente;
}

void IGrid::SetRowBackColor(int fila, const QColor& c) {
    if (fila < 1 || fila > RowCount()) return;
    modelo_->filas[fila - 1].fondo = c;
    if (ColCount() > 0) modelo_->CeldasCambiaron(fila - 1, 0, fila - 1, ColCount() - 1);
}

QColor IGrid::RowBackColor(int fila) const {
    return fila < 1 || fila > RowCount() ? QColor() : modelo_->filas[fila - 1].fondo;
}

void IGrid::SetRowFont(int fila, const QFont& f) {
    if (fila < 1 || fila > RowCount()) return;
    modelo_->filas[fila - 1].letra = f;
    if (ColCount() > 0) modelo_->CeldasCambiaron(fila - 1, 0, fila - 1, ColCount() - 1);
}

void IGrid::SetCellForeColor(int fila, int col, const QColor& c) {
    Celda* x = modelo_->CeldaPara(fila - 1, col - 1);
    if (!x) return;
    x->frente = c;
    modelo_->CeldasCambiaron(fila - 1, col - 1, fila - 1, col - 1);
}

QColor IGrid::CellForeColor(int fila, int col) const {
    const Celda* x = modelo_->CeldaEn(fila - 1, col - 1);
    if (x && x->frente.isValid()) return x->frente;
    return RowForeColor(fila);
}

void IGrid::SetCellBackColor(int fila, int col, const QColor& c) {
    Celda* x = modelo_->CeldaPara(fila - 1, col - 1);
    if (!x) return;
    x->fondo = c;
    modelo_->CeldasCambiaron(fila - 1, col - 1, fila - 1, col - 1);
}

QColor IGrid::CellBackColor(int fila, int col) const {
    const Celda* x = modelo_->CeldaEn(fila - 1, col - 1);
    if (x && x->fondo.isValid()) return x->fondo;
    return RowBackColor(fila);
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
    if (on == modelo_->redibuja) return;
    if (!on) {
        modelo_->redibuja = false;
        modelo_->pendiente = false;
        return;
    }
    modelo_->redibuja = true;
    if (modelo_->pendiente) {
        modelo_->beginResetModel();
        modelo_->endResetModel();
        for (int c = 1; c <= ColCount(); ++c) AplicaColumna(c);
    }
    modelo_->pendiente = false;
}

void IGrid::Clear(bool quitaColumnas) {
    modelo_->Empieza();
    modelo_->filas.clear();
    if (quitaColumnas) modelo_->cols.clear();
    modelo_->Termina();
    if (!quitaColumnas)
        for (int c = 1; c <= ColCount(); ++c) AplicaColumna(c);
}
