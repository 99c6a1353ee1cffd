#pragma once
#include "core/Ayuda.h"
#include <QDialog>
#include <memory>

class ModeloRecordset;
class QGroupBox;
class QLineEdit;
class QModelIndex;
class QPushButton;
class QTableView;
class QWidget;

// The lookup dialog. The caller puts the kind into V_TipoAyuda and its field's name
// into V_Ayuda, shows the dialog modally and reads the chosen key from V_Ayuda
// ("" when nothing was chosen). Building the dialog is its load: it reads the kind,
// empties V_Ayuda and lists the whole catalogue. The first move of the grid's
// current cell made by the user chooses the row now current.
class For_Ayuda : public QDialog {
    Q_OBJECT
public:
    explicit For_Ayuda(QWidget* padre = nullptr);
    ~For_Ayuda() override;

    // Runs the search with the texts of T_Cla and T_Nom.
    void Bt_Busca_Click();
    // Hands the current row's key back in V_Ayuda and closes.
    void Salir();

    const TipoAyuda& Tipo() const { return tipo_; }
    std::shared_ptr<Recordset> Resultado() const { return rs_; }

private:
    void G_Ayu_RowColChange(const QModelIndex& actual, const QModelIndex& anterior);

    TipoAyuda tipo_;
    std::shared_ptr<Recordset> rs_;
    ModeloRecordset* modelo_;
    bool listo_ = false;  // false while the grid is being refilled: moves then choose nothing

    QGroupBox* Fr_Ayu;
    QLineEdit* T_Cla;
    QLineEdit* T_Nom;
    QPushButton* Bt_Busca;
    QTableView* G_Ayu;
};

// Sets V_TipoAyuda and V_Ayuda, shows For_Ayuda modally and answers V_Ayuda: the
// chosen key, or "" when the dialog was closed without a choice.
QString MuestraAyuda(QWidget* padre, int tipo, const QString& campo);
