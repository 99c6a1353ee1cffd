#pragma once
#include "core/ui/Entorno.h"
#include "catalogues/GeneracionSubCls.h"
#include <QDialog>
#include <array>

class QCheckBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

// "Generación Sub-Clasificaciones": the start, length and title of codes 1 to 5 of
// each kind (clients, suppliers, products). OK stores the layout and titles of the
// ticked kinds, reloads the session's layout and regenerates codes 1 to 5 of every
// row of those kinds, with the progress bar, then closes. A failed write stops the
// run, gives the window and the pointer back and tells why.
class For_SubCla : public QDialog {
    Q_OBJECT
public:
    explicit For_SubCla(const Entorno& e, QWidget* padre = nullptr);

    void Bt_Ok_Click();
    void Bt_Salir_Click();

    // Kinds ticked now (raised and lowered by the check boxes).
    // Rows written per transaction by the generation; kept for tests, which make it
    // small.
    void PonFilasPorLote(int n) { filasPorLote_ = n; }

    // Told once, when the window first shows, after a generation that did not finish.
    static QString TextoInterrumpida(const Sesion& s);

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    Entorno e_;
    bool avisado_ = false;
    struct Panel {
        QCheckBox* marca = nullptr;
        QLabel* etiquetaConteo = nullptr;
        QLineEdit* conteo = nullptr;  // hidden; the count itself is kept in valorConteo
        int valorConteo = 0;
        std::array<QLineEdit*, 5> ini{}, lon{}, titulo{};
    };
    PanelDiseno Leido(const Panel& p) const;
    void Avanza(int puntos);

    std::array<Panel, 3> paneles_;
    int marcadas_ = 0;
    int filasPorLote_ = 5000;
    QProgressBar* Pr_Pro1;
    QPushButton* Bt_Ok;
    QPushButton* Bt_Salir;
};
