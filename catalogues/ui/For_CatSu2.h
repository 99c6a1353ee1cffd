#pragma once
#include "core/ui/Entorno.h"
#include <QDialog>
#include <functional>
#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;
class Recordset;

// Adds, deletes or changes one description of the descriptions window's snapshot.
// The mode is given when the dialog is made and shows as the caption of Bt_Ok
// ("Graba", "Borra", "Cambia"); the window sets the caption, and the kind and
// position labels (add) or the two boxes (delete, change).
class For_CatSu2 : public QDialog {
    Q_OBJECT
public:
    enum class Modo { Alta, Baja, Cambia };
    // alGrabar refills the window's list (its LlenaGrid) after every write.
    For_CatSu2(const Entorno& e, Modo modo, std::shared_ptr<Recordset> descripciones, std::function<void()> alGrabar,
               QWidget* padre = nullptr);

    void PonClase(const QString& tipo, int num);
    void PonTextos(const QString& clave, const QString& nombre);

    void Bt_Ok_Click();
    void Bt_Salir_Click();

protected:
    // Escape presses Salir.
    void keyPressEvent(QKeyEvent* e) override;

private:
    Entorno e_;
    void Escrito();

    Modo modo_;
    std::shared_ptr<Recordset> Rs_SubCls;
    std::function<void()> alGrabar_;
    QLabel* L_Tipo;
    QLabel* L_NumCls;
    QLineEdit* T_ClaCls;
    QLineEdit* T_NomCls;
    QPushButton* Bt_Ok;
    QPushButton* Bt_Salir;
};
