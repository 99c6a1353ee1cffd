#pragma once
#include "core/ui/Entorno.h"
#include "import/Importacion.h"
#include <QDialog>
#include <memory>
#include <optional>

struct Sesion;
class QCheckBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QProgressBar;
class QPushButton;
class RelojArena;

// What a run takes from the program's setup as this run of the program holds it:
// the accounting file, the program folder, the latest date the program takes, the
// line break of the messages and the sub-classification layouts.
EntornoImportacion EntornoDeSesion(const Sesion& s);

// The import window: what to import, the two date ranges, the local copy, and the
// run with its progress bar and status label. The run itself is Importacion.
class For_Importa : public QDialog, private AvanceImportacion {
    Q_OBJECT
public:
    explicit For_Importa(const Entorno& e, QWidget* padre = nullptr);
    ~For_Importa() override;

    void Form_Load();
    void HabilitaFechas();
    void HabilitaFechasCxc();
    void Bt_Ok_Click();

    // The engine of the last run; kept for tests, which read its values.
    const Importacion* UltimaImportacion() const { return imp_.get(); }

private:
    Entorno e_;
    void Avance(int valor) override;
    void Estado(const QString& texto) override;

    QGroupBox* Frame3;
    QCheckBox *Ch_Base, *Ch_Mov, *Ch_Fac, *Ch_Com, *Ch_CXC, *Ch_CXP, *Ch_Local;
    QDateEdit *T_FI, *T_FF, *T_FIC, *T_FFC;
    QLabel *Label8, *L_VerSae, *L_FUAct, *L_Msg;
    QProgressBar* Pr_Pro1;
    QPushButton *Bt_Ok, *Bt_Salir;

    std::unique_ptr<Importacion> imp_;
    std::unique_ptr<RelojArena> reloj_;
};
