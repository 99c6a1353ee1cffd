#pragma once
#include "core/db/Recordset.h"
#include <QAbstractTableModel>
#include <memory>

// A table model over a shared recordset: every list bound to a recordset uses it,
// and a list window and its edit window share the recordset behind it. Columns can
// be given captions and hidden; Null shows as an empty cell; ISO dates show as
// dd/MM/yyyy.
class ModeloRecordset : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit ModeloRecordset(std::shared_ptr<Recordset> rs, QObject* padre = nullptr);

    void PonRecordset(std::shared_ptr<Recordset> rs);
    void PonTitulo(const QString& campo, const QString& titulo);
    // Tells the views that the recordset's rows changed.
    void Recargado();
    // Tells the views that the values of one row changed (it was written back).
    void FilaCambiada(int fila);

    int rowCount(const QModelIndex& padre = {}) const override;
    int columnCount(const QModelIndex& padre = {}) const override;
    QVariant data(const QModelIndex& i, int rol) const override;
    QVariant headerData(int seccion, Qt::Orientation o, int rol) const override;

private:
    std::shared_ptr<Recordset> rs_;
    QHash<int, QString> titulos_;
};
