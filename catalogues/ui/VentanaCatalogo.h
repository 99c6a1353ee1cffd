#pragma once
#include "core/ui/Entorno.h"
#include "catalogues/Catalogos.h"
#include <QWidget>
#include <array>
#include <memory>

class ModeloRecordset;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class Recordset;

// The one design of the three catalogue lists (For_CatCli, For_CatPrv, For_CatPro):
// a search by key, name, classification or line and the eight codes; the rows found
// in a grid over the window's own snapshot, which the edit window writes into;
// print and export of the list. The family says everything the three differ in.
class VentanaCatalogo : public QWidget {
    Q_OBJECT
public:
    // Opening runs the search with every box empty: every listed row in key order.
    explicit VentanaCatalogo(const Entorno& e, Catalogo catalogo, QWidget* padre = nullptr);
    ~VentanaCatalogo() override;

    void Bt_Busca_Click();
    // Binds the grid to the snapshot and lays out its columns.
    void LlenaGrid();
    // Opens the edit window on the current row (the first when none is current).
    void Bt_Cambia_Click();
    void G_Aux_DblClick();
    void Bt_Imprime_Click();
    void Bt_Excel_Click();
    void Bt_Salir_Click();

    // Kept for tests.
    const FamiliaCatalogo& Familia() const { return f_; }
    std::shared_ptr<Recordset> Filas() const { return rs_; }

protected:
    // Enter presses Buscar, Escape Salir.
    void keyPressEvent(QKeyEvent* e) override;

private:
    Entorno e_;
    QStringList Titulos(const char* primera) const;
    // Every visible column at least its design width, and as wide as its caption and
    // the texts it shows need.
    void AnchosColumnas();

    const FamiliaCatalogo& f_;
    std::shared_ptr<Recordset> rs_;
    ModeloRecordset* modelo_;

    QLineEdit* T_Cla;  // T_ClaPro | T_ClaCli
    QLineEdit* T_Nom;  // T_NomPro | T_NomCli
    QLineEdit* T_Clas;
    std::array<QLineEdit*, 8> T_Cls{};
    QLabel* L_Caption;
    QTableView* G_Aux;
    QPushButton* Bt_Busca;
    QPushButton* Bt_Salir;
    QPushButton* Bt_Cambia;
    QPushButton* Bt_Imprime;
    QPushButton* Bt_Excel;
};
