#pragma once
#include "core/ui/Entorno.h"
#include "catalogues/Catalogos.h"
#include <QDialog>
#include <array>
#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;
class Recordset;

// The one design of the three edit windows (For_CatCl2, For_CatPrv2, For_CatPr2):
// the eight codes of the current row of a list's snapshot with the title of each
// position and the description of each code, typed or picked in the lookup dialog.
// The codes the layout generates are shown but not editable. OK stores the codes
// the person may edit through the list's snapshot, so the list shows them at once;
// Salir, Escape or the close box store nothing.
class VentanaCodigos : public QDialog {
    Q_OBJECT
public:
    // Loads the current row of the list's snapshot (which must stand on a row).
    VentanaCodigos(const Entorno& e, Catalogo catalogo, std::shared_ptr<Recordset> filas, QWidget* padre = nullptr);

    // Puts the eight titles.
    void ColocaTitulos();
    // Lookup of code k (1..8).
    void Bt_A_Click(int k);
    void Bt_Ok_Click();
    void Bt_Salir_Click();

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    Entorno e_;
    // The description of code k as its box holds it.
    void T_Cls_Change(int k);
    // NombreSubCls of a code that is not empty or blank; "" otherwise.
    QString Descripcion(int k, const QString& codigo) const;

    const FamiliaCatalogo& f_;
    std::shared_ptr<Recordset> rs_;
    std::array<bool, 8> editable_{};

    QLineEdit* T_Cla;
    QLabel* L_Nom;
    QLabel* L_Clasif;
    std::array<QLabel*, 8> L_C{};
    std::array<QLineEdit*, 8> T_Cls{};
    std::array<QPushButton*, 8> Bt_A{};
    std::array<QLabel*, 8> L_Cls{};
    QPushButton* Bt_Ok;
    QPushButton* Bt_Salir;
};
