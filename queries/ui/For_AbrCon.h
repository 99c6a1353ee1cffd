#pragma once
#include "core/ui/Entorno.h"
#include "queries/saved/RegistroConsulta.h"
#include <QDialog>
#include <memory>

class ModeloRecordset;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class Recordset;

// " Abrir Consulta": the saved queries of one family, searched by modification date,
// name, creator, modifier and comment; deletes one, prints and exports the list,
// and hands back the chosen name ("Seleccionar" or a double click).
class For_AbrCon : public QDialog {
    Q_OBJECT
public:
    For_AbrCon(const Entorno& e, FamiliaConsulta familia, QWidget* padre = nullptr);
    ~For_AbrCon() override;

    // The chosen name; empty when the dialog closed without a choice.
    const QString& Elegida() const { return elegida_; }

    // Opens the current list statement into the grid.
    void LlenaGrid();

    void Bt_Busca_Click();
    void Bt_Sel_Click();
    void Bt_Baja_Click();
    void Bt_Imprime_Click();
    void Bt_Excel_Click();

    std::shared_ptr<Recordset> Lista() const { return rs_; }  // kept for tests

private:
    QStringList Titulos() const;

    Entorno e_;
    FamiliaConsulta familia_;
    AlmacenConsultas::SentenciaLista sentencia_;
    std::shared_ptr<Recordset> rs_;
    ModeloRecordset* modelo_;
    QString elegida_;

    QLineEdit *T_Nom, *T_UC, *T_UM, *T_Obs;
    QDateEdit* T_FM;
    QLabel* L_Caption;
    QTableView* G_Aux;
    QPushButton *Bt_Busca, *Bt_Sel, *Bt_Baja, *Bt_Imprime, *Bt_Excel, *Bt_Salir;
};
