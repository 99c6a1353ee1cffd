#pragma once
#include "core/ui/Entorno.h"
#include <QWidget>
#include <array>
#include <memory>

class ModeloRecordset;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTableView;
class Recordset;

// "Descripciones de Sub-Clasificaciones": the titles of the eight positions of a
// kind (clients, suppliers, products), edited in place, and the descriptions of the
// codes of the current position, added, changed and deleted through For_CatSu2,
// which writes into this window's snapshot of them. Print and export list every
// described code of the kind.
class For_CatSub : public QWidget {
    Q_OBJECT
public:
    explicit For_CatSub(const Entorno& e, QWidget* padre = nullptr);
    ~For_CatSub() override;

    // Opens the descriptions of the current kind and position anew, first row current.
    void LlenaGrid();
    // Reloads the titles and the title list, selecting position 1.
    void PonCls();
    void CargaTitCls();

    void Option1_Click(int indice);
    void Ls_Clasif_Click();
    void Bt_TitCls_Click();
    void Bt_Si_Click();
    void Bt_No_Click();
    void Bt_Alta_Click();
    void Bt_Baja_Click();
    void Bt_Cambia_Click();
    void G_Aux_DblClick();
    void Bt_Imprime_Click();
    void Bt_Excel_Click();
    void Bt_Salir_Click();

    std::shared_ptr<Recordset> Descripciones() const { return Rs_SubCls; }  // kept for tests

protected:
    // Enter saves the title while one is edited; Escape presses Salir.
    void keyPressEvent(QKeyEvent* e) override;

private:
    Entorno e_;
    // The print and export listing of the kind, bound to G_Usu with its columns set.
    void PreparaListado();
    void Edita(int modo);
    void EditandoTitulo(bool si);

    QString V_TipoCls = QStringLiteral("C");
    int V_NumCls = 1;
    QString V_TituloRep;
    std::array<QString, 9> V_TitCls;  // 1..8
    bool editando_ = false;           // a title is being edited

    std::shared_ptr<Recordset> Rs_SubCls;
    std::shared_ptr<Recordset> listado_;
    ModeloRecordset* modelo_;
    ModeloRecordset* modeloUsu_;

    std::array<QRadioButton*, 3> Option1{};
    QListWidget* Ls_Clasif;
    QPushButton* Bt_TitCls;
    QLabel* L_Tit;
    // Holds the title button, or the edit row while a title is edited.
    QStackedWidget* Pila_TitCls = nullptr;
    QLineEdit* T_TitCls;
    QPushButton* Bt_Si;
    QPushButton* Bt_No;
    QTableView* G_Aux;
    QTableView* G_Usu;
    QPushButton* Bt_Alta;
    QPushButton* Bt_Baja;
    QPushButton* Bt_Cambia;
    QPushButton* Bt_Imprime;
    QPushButton* Bt_Excel;
    QPushButton* Bt_Salir;
};
