#pragma once
#include "core/ui/Entorno.h"
#include <QDialog>

class QLineEdit;
class QPushButton;
class MDI_Main;

// The login dialog: three tries of user key and password. On success the user's key
// as stored is recorded in V_Usuario and the main window's permitted entries are enabled.
class For_Login : public QDialog {
    Q_OBJECT
public:
    explicit For_Login(const Entorno& e, MDI_Main* principal, QWidget* padre = nullptr);

    bool UsuarioValido = false;
    int Intentos = 0;

    void Bt_Ok_Click();
    void Bt_Salir_Click();

protected:
    void reject() override;

private:
    Entorno e_;
    MDI_Main* principal_;
    QLineEdit* T_ClaUsu;
    QLineEdit* T_Pass;
};
