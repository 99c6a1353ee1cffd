#pragma once
#include "core/ui/Entorno.h"
#include <QWidget>
#include <memory>

class ModeloRecordset;
class QLabel;
class QPushButton;
class QTableView;
class Recordset;

// The user catalogue: the users ordered by class, adding, deleting, changing the
// class, the menu access and measure windows of the selected user, and the printed
// list. The list, the edit dialog and the permission windows share one snapshot of
// the users table whose current row is the selected user.
class For_CatUsu : public QWidget {
    Q_OBJECT
public:
    explicit For_CatUsu(const Entorno& e, QWidget* padre = nullptr);
    ~For_CatUsu() override;

    // (Re)opens the users snapshot and binds and formats the grid.
    void LlenaGrid();

    void Bt_Alta_Click();
    void Bt_Baja_Click();
    void Bt_Cambia_Click();
    void Bt_Acceso_Click();
    void Bt_Cifra_Click();
    void Bt_Imprime_Click();
    void Bt_Salir_Click();

    std::shared_ptr<Recordset> Usuarios() const { return Rs_Usuario; }  // kept for tests

protected:
    // Escape presses Salir, the cancel button.
    void keyPressEvent(QKeyEvent* e) override;

private:
    Entorno e_;
    // Makes a row current (the first when none is); false when the list is empty.
    bool AseguraActual();
    void Edita(const QString& titulo, const QString& boton, bool llena, bool claveActiva, bool tipoActivo);

    std::shared_ptr<Recordset> Rs_Usuario;
    ModeloRecordset* modelo_;
    QLabel* L_Caption;
    QTableView* G_Aux;
    QPushButton* Bt_Alta;
    QPushButton* Bt_Baja;
    QPushButton* Bt_Cambia;
    QPushButton* Bt_Acceso;
    QPushButton* Bt_Cifra;
    QPushButton* Bt_Imprime;
    QPushButton* Bt_Salir;
};
