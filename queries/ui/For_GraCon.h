#pragma once
#include "core/ui/Entorno.h"
#include <QDialog>

class LadoConsulta;
class QButtonGroup;
class QLineEdit;
class QPushButton;

// "Grabar consulta": stores the query of the builder that opened it under a name,
// with a comment and a date mode, in that builder's family. A name the family holds
// already is rewritten only after the person confirms; the creator and the creation
// date of a rewritten row stay.
class For_GraCon : public QDialog {
    Q_OBJECT
public:
    For_GraCon(const Entorno& e, LadoConsulta& lado, QWidget* padre = nullptr);

    // The name, comment and date mode proposed (a mode other than 1 to 3 leaves the
    // first option selected).
    void PonPropuesta(const QString& nombre, const QString& observacion, int modoFechas);

    void Bt_Ok_Click();
    void T_Cla_LostFocus();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void Graba();

    Entorno e_;
    LadoConsulta& lado_;
    QLineEdit* T_Cla;
    QLineEdit* T_Obs;
    QButtonGroup* Op_Tipo;
    QPushButton* Bt_Ok;
    QPushButton* Bt_Salir;
};
