#pragma once
#include "sales/ConsultaVentas.h"
#include <QWidget>
#include <array>
#include <functional>
#include <memory>
#include <vector>

class MotorVentas;

class BasuraCampos;
class BotonCampo;
class EtiquetaCampo;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class RejillaFiltro;
class TableroArrastre;

// "Información Valtemora", the sales query builder: field buttons dragged onto the
// level and measure labels, the kind with its dates, the base, the concepts and
// their special views, and the filter rows. What the user composes is handed over
// as a ConsultaVentas (Consulta()); a saved query is put back with PonConsulta().
class For_RepVen : public QWidget {
    Q_OBJECT
public:
    explicit For_RepVen(QWidget* padre = nullptr);
    ~For_RepVen() override;

    // The query as the controls hold it (levels and measures without gaps, in order).
    ConsultaVentas Consulta() const;
    // Empties the query and puts the given one into the controls. Dates are set
    // without the first month's reaction, so a saved range loads as saved.
    void PonConsulta(const ConsultaVentas& c);

    // "Graba" works only on a query that has run: a loaded query disables it until
    // the next run.
    void PonGrabaHabilitado(bool habilitado);

    void InicializaCampos();
    void LimpiaConsulta();
    // One pass closing the gaps among the level labels and among the measure labels.
    void RecorreCampos();
    void BT_Limpia_Click();
    void Bt_Salir_Click();
    // "Consultar": closes the gaps, checks that a level, a measure and a concept are
    // chosen, keeps the dates inside the permitted range (the pickers show the kept
    // dates), computes the query and shows the result window of its kind while the
    // builder stays disabled. "Graba" is enabled after every run that passed the
    // checks.
    void Bt_Ok_Click();
    // Computes the query; false when the engine refused it or the database failed
    // (the message is shown and the builder stays usable).
    bool GeneraConsulta(const ConsultaVentas& c);
    // The text colour of each level of the last run (V_Colores 1..levels), by the
    // group of the level's field: clients, products or documents.
    void ColorGrid();
    // Moves the pickers of the chosen kind inside the permitted date range.
    void AcotaFechas();

    // Shows the result of a computed run, modally. The program hands the result
    // windows here; without one a run computes and shows nothing.
    using MuestraResultado =
        std::function<void(QWidget* padre, const ConsultaVentas& consulta, const MotorVentas& motor)>;
    void PonMuestraResultado(MuestraResultado m) { muestra_ = std::move(m); }
    // The engine of the last computed run with its run state; null before the first.
    const MotorVentas* Motor() const { return motor_.get(); }

    // Kind, base, concepts (the handlers run on changes made from code as well).
    void Op_Con_Click(int indice);
    void Op_Mod_Click(int indice);
    void PonConceptos();
    void LlenaArregloCifras();
    bool CuentaConceptos() const;
    void SeleccionaTodos(bool marca);
    void MarcaConceptosVenta(bool marca);
    void MarcaConceptosCompra(bool marca);
    void HabilitaOpciones();
    void DTPicker1_Change();

    // Filter rows.
    void Bt_Add_Click();
    void Bt_Bor_Click();
    void Bt_Ayu_Click();
    void T_Valor_GotFocus();

    // The twelve-month span of the annual kind as the window opened (11 normally).
    int LapsoAnual() const { return lapso_; }
    TableroArrastre* Tablero() const { return tablero_; }
    // The lookup dialog the "?" button opens (kind, field) → chosen key or "". Tests
    // put a scripted one in place of For_Ayuda.
    using Buscador = std::function<QString(QWidget* padre, int tipo, const QString& campo)>;
    void PonBuscador(Buscador b) { buscador_ = std::move(b); }

signals:
    // "Consultar" passed its checks: the query about to run, dates kept in range.
    void consultaPedida(const ConsultaVentas& consulta);
    // "Abrir" and "Graba" were pressed.
    void abrirPedido();
    void grabarPedido();

protected:
    void dragEnterEvent(QDragEnterEvent* e) override;
    void dragMoveEvent(QDragMoveEvent* e) override;
    void dropEvent(QDropEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void CreaControles();
    QGroupBox* CreaMarcoCampos(const char* marco);
    void MarcaConceptos(const std::array<int, 4>& conceptos, bool marca);
    void AlCambiarConceptos();
    void VaciaCampoFiltro();
    int OpcionMarcada(QButtonGroup* g) const;
    void MarcaOpcion(QButtonGroup* g, int indice);
    void AplicaRechazo(const struct RechazoFiltro& r);
    bool EnFondo(const QPointF& punto) const;

    TableroArrastre* tablero_;
    std::vector<BotonCampo*> botones_;
    std::array<EtiquetaCampo*, 4> N{}, C{};
    EtiquetaCampo* CamFil;
    BasuraCampos* Basura;
    QLabel *L_Cif, *Label13, *Label3;
    QPushButton *BT_Limpia, *Bt_Abre, *Bt_Graba, *Bt_Ok, *Bt_Salir;
    QPushButton *Bt_Ayu, *Bt_Add, *Bt_Bor;
    QButtonGroup *Op_Con, *Op_Mod, *Op_CR, *Op_TP, *Op_CP;
    QDateEdit *T_FI, *T_FF, *T_FIC, *T_FFC, *DTPicker1, *DTPicker2;
    QListWidget* Ls_Con;
    QCheckBox *Ch_Sel, *Ch_Fac, *Ch_Com, *Ch_CI;
    QComboBox* Cb_Oper;
    QLineEdit* T_Valor;
    RejillaFiltro* G_Fil;
    QGroupBox *Fr_Pro, *Fr_SPro;

    int lapso_ = 11;
    bool marcandoConceptos_ = false;
    Buscador buscador_;
    MuestraResultado muestra_;
    std::unique_ptr<MotorVentas> motor_;
};
