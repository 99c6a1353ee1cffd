#include "core/db/ModeloRecordset.h"

ModeloRecordset::ModeloRecordset(std::shared_ptr<Recordset> rs, QObject* padre)
    : QAbstractTableModel(padre), rs_(std::move(rs)) {}

void ModeloRecordset::PonRecordset(std::shared_ptr<Recordset> rs) {
    beginResetModel();
    rs_ = std::move(rs);
    titulos_.clear();
    endResetModel();
}

void ModeloRecordset::PonTitulo(const QString& campo, const QString& titulo) {
    if (!rs_) return;
    const int c = rs_->IndiceCampo(campo);
    if (c < 0) return;
    titulos_.insert(c, titulo);
    emit headerDataChanged(Qt::Horizontal, c, c);
}

void ModeloRecordset::Recargado() {
    beginResetModel();
    endResetModel();
}

void ModeloRecordset::FilaCambiada(int fila) {
    if (!rs_ || fila < 0 || fila >= rs_->Filas() || rs_->Campos() == 0) return;
    emit dataChanged(index(fila, 0), index(fila, rs_->Campos() - 1));
}

int ModeloRecordset::rowCount(const QModelIndex& padre) const {
    return padre.isValid() || !rs_ ? 0 : rs_->Filas();
}

int ModeloRecordset::columnCount(const QModelIndex& padre) const {
    return padre.isValid() || !rs_ ? 0 : rs_->Campos();
}

QVariant ModeloRecordset::data(const QModelIndex& i, int rol) const {
    if (!rs_ || !i.isValid() || i.row() >= rs_->Filas()) return {};
    if (rol != Qt::DisplayRole && rol != Qt::EditRole) return {};
    const QVariant v = rs_->Valor(i.row(), i.column());
    if (!v.isValid() || v.isNull()) return QString();
    if (rol == Qt::DisplayRole && rs_->TipoCampo(i.column()).startsWith(QStringLiteral("DATE"), Qt::CaseInsensitive)) {
        const QDate f = Valores::DeISO(v.toString());
        if (f.isValid()) {
            const QString t = v.toString();
            return t.size() > 10 && !t.endsWith(QStringLiteral("00:00:00"))
                       ? Valores::FechaPantalla(f) + t.mid(10)
                       : Valores::FechaPantalla(f);
        }
    }
    return v;
}

QVariant ModeloRecordset::headerData(int seccion, Qt::Orientation o, int rol) const {
    if (rol != Qt::DisplayRole) return {};
    if (o == Qt::Vertical) return seccion + 1;
    if (!rs_) return {};
    return titulos_.contains(seccion) ? titulos_.value(seccion) : rs_->NombreCampo(seccion);
}
