#pragma once
#include "core/ui/Entorno.h"
#include <QDialog>
#include <functional>
#include <memory>

class QLineEdit;
class QPushButton;
class Recordset;

// Edit dialog of the user catalogue: adds a user, deletes or changes the class of the
// current row of the shared users snapshot. The list window sets the caption and
// the caption of Bt_Ok, which chooses the mode: "Graba", "Borra" or "Cambia".
class For_CatUs2 : public QDialog {
    Q_OBJECT
public:
    // alSalir refreshes the list (the list window's LlenaGrid).
    For_CatUs2(const Entorno& e, std::shared_ptr<Recordset> usuarios, std::function<void()> alSalir,
               QWidget* padre = nullptr);

    void Bt_Ok_Click();
    // Refreshes the list and closes.
    void Salir();

protected:
    // Esc presses Salir, the cancel button.
    void keyPressEvent(QKeyEvent* e) override;

private:
    Entorno e_;
    std::shared_ptr<Recordset> Rs_Usuario;
    std::function<void()> alSalir_;
    QLineEdit* T_ClaUsu;
    QLineEdit* T_Tipo;
    QPushButton* Bt_Ok;
    QPushButton* Bt_Salir;
};
