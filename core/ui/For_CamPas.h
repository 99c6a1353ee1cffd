/*
 * Declares the own-password change dialog: a copy of the Entorno, the OK handler, the checking
 * step it runs, and its four text boxes.
 */
#pragma once
#include "core/ui/Entorno.h"
#include <QDialog>

class QLineEdit;

// Change of the logged-in user's own password.
class For_CamPas : public QDialog {
    Q_OBJECT
public:
    explicit For_CamPas(const Entorno& e, QWidget* padre = nullptr);
    void Bt_Ok_Click();

private:
    Entorno e_;
    void Acepta();

    QLineEdit* T_ClaUsu;
    QLineEdit* T_PassAct;
    QLineEdit* T_PassNew;
    QLineEdit* T_PassOk;
};
