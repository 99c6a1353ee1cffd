#pragma once
#include "core/ui/Entorno.h"
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class MDI_Main;

// General parameters: company name and tax id, the accounting company database,
// the accounting-system version, the company list file, the logo, and the
// installer of the accounting database driver. Saved settings take effect at once.
class For_Config : public QDialog {
    Q_OBJECT
public:
    explicit For_Config(const Entorno& e, MDI_Main* principal, QWidget* padre = nullptr);

    void Bt_Ok_Click();
    void Bt_ODBC_Click();
    void R_EmpSAE_Click();
    void R_Logotipo_Click();

    // The installer of the driver, in the program folder.
    static QString RutaInstalador(const Sesion& s);

private:
    Entorno e_;
    void Acepta();
    void MuestraImagen(const QString& ruta);

    MDI_Main* principal_;
    QLineEdit* T_Empresa;
    QLineEdit* T_RFC;
    QLineEdit* T_RutSAE;
    QRadioButton* Opt_SAE5;
    QLineEdit* T_RutEmp;
    QPushButton* R_EmpSAE;
    QLineEdit* T_Logotipo;
    QPushButton* R_Logotipo;
    QLabel* Image1;
    QPushButton* Bt_ODBC;
    QString rutaEmpresas_;  // starting point of the company list dialog
    QString logo_;          // starting point of the logo dialog
};
