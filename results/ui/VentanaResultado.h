#pragma once
#include "core/ui/Entorno.h"
#include "results/MotorResultado.h"
#include <QDialog>
#include <functional>
#include <optional>
#include <vector>

class Conexion;
class IGrid;
class ModeloResultado;
class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

// The result window of every kind: For_ResAnu, For_ResCom, For_ResPer (sales) and
// For_ResCon, For_ResAnt (receivables and payables), one design configured by the
// kind of its query. The total row in G_Gen, the last update in L_FUAct, the
// leveled result in G_Nivel (or "No Records Found !" in L_Msg), the title, print
// and export buttons, the order options and "Ordenar", "Salir".
//
// It shows the description it is given (ConsultaResultado) over the result table the
// run wrote. Opening reads the table and writes nothing to it; a failure of the work
// database is shown ("Valtemora <Error>") and leaves the window
// open with only "Salir" to press. The window reads its result table through the
// environment's work connection, which must be open, and the date of the last
// update through its main connection, when that is open.
class VentanaResultado : public QDialog {
    Q_OBJECT
public:
    VentanaResultado(const Entorno& e, const ConsultaResultado& c, QWidget* padre = nullptr);
    ~VentanaResultado() override;

    // Kept for benchmarks (the engine and the grid's model) and tests (the order
    // field, whether the result is empty).
    MotorResultado& Motor() { return motor_; }
    ModeloResultado& ModeloNiveles() const;
    const QString& CampoOrden() const { return campoOrden_; }
    bool Vacio() const { return vacio_; }

    // The input box of the title button: prompt, caption, current title → the
    // answer, nothing when cancelled. Kept for tests, which put a scripted one in
    // place.
    using PideTexto = std::function<std::optional<QString>(QWidget* padre, const QString& pregunta,
                                                           const QString& caption, const QString& actual)>;
    void PonPideTexto(PideTexto p) { pideTexto_ = std::move(p); }

    void Bt_Tit_Click();
    void Bt_Imp_Click();
    void Bt_Excel_Click();
    void Bt_Orden_Click();
    void Bt_Salir_Click();
    void Ch_Tab_Click();
    void Op_Orden_Click(int indice);
    // The eight title lines as the next print or export gets them.
    QStringList PonTitulos() const;

private:
    void CreaControles();
    void Abre();
    void EstadoVacio(bool mensaje);
    bool Protege(const std::function<void()>& f);

    Entorno e_;
    MotorResultado motor_;
    Conexion& cn_;
    Servicios& srv_;
    PideTexto pideTexto_;
    QString tituloUsuario_;
    QString campoOrden_;
    bool vacio_ = false;

    ModeloResultado* total_ = nullptr;
    ModeloResultado* niveles_ = nullptr;
    IGrid *G_Gen = nullptr, *G_Nivel = nullptr;
    QLabel *L_FUAct = nullptr, *L_Msg = nullptr;
    QPushButton *Bt_Tit = nullptr, *Bt_Imp = nullptr, *Bt_Excel = nullptr, *Bt_Orden = nullptr, *Bt_Salir = nullptr;
    QCheckBox* Ch_Tab = nullptr;
    QGroupBox *Fr_Ordena = nullptr, *Fr_AsDes = nullptr;
    QButtonGroup *Op_Orden = nullptr, *Op_AsDes = nullptr;
    std::vector<QRadioButton*> opciones_;
};
