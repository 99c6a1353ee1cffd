#pragma once
#include "core/ui/Entorno.h"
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

// The lookup dialog of a kind (1..8), with the sub-classification number of kinds 4,
// 5 and 8 (DefineAyuda). The caller shows it modally and
// reads the chosen key from Eleccion() ("" when nothing was chosen). Building the
// dialog is its load: it lists the whole catalogue. The first move of the grid's
// current cell made by the user chooses the row now current.
class For_Ayuda : public QDialog {
    Q_OBJECT
public:
    explicit For_Ayuda(const Entorno& e, int tipo, int numero = 0, QWidget* padre = nullptr);
    ~For_Ayuda() override;

    // Runs the search with the texts of T_Cla and T_Nom.
    void Bt_Busca_Click();
    // Takes the current row's key as the choice and closes.
    void Salir();
    // The key chosen; "" until a row is chosen.
    const QString& Eleccion() const { return eleccion_; }

    std::shared_ptr<Recordset> Resultado() const { return rs_; }  // kept for tests

private:
    Entorno e_;
    void G_Ayu_RowColChange(const QModelIndex& actual, const QModelIndex& anterior);

    TipoAyuda tipo_;
    QString eleccion_;
    std::shared_ptr<Recordset> rs_;
    ModeloRecordset* modelo_;
    bool listo_ = false;  // false while the grid is being refilled: moves then choose nothing

    QGroupBox* Fr_Ayu;
    QLineEdit* T_Cla;
    QLineEdit* T_Nom;
    QPushButton* Bt_Busca;
    QTableView* G_Ayu;
};

// Shows For_Ayuda of that kind and sub-classification number modally and answers the
// chosen key, or "" when the dialog was closed without a choice.
QString MuestraAyuda(const Entorno& e, QWidget* padre, int tipo, int numero);
