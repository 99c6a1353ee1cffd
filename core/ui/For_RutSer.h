#pragma once
#include "core/ui/Entorno.h"
#include <QDialog>

class QLineEdit;

// Location of the main database. A changed location is saved and takes effect at
// the next start: the program ends after telling so.
class For_RutSer : public QDialog {
    Q_OBJECT
public:
    explicit For_RutSer(const Entorno& e, QWidget* padre = nullptr);

    void Bt_Ok_Click();
    void Bt_Ruta_Click();

    // True once the program has been told to end from this window.
    bool Terminado() const { return terminado_; }

private:
    Entorno e_;
    void Acepta();
    QLineEdit* T_Archivo;
    QString rutaDialogo_;  // starting point of the file dialog
    QString rutaInicial_;  // the path the window was opened with
    bool terminado_ = false;
};
