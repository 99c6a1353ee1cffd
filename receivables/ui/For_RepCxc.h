#pragma once
#include "queries/ui/ConstructorConsulta.h"
#include "receivables/CamposCxc.h"
#include "receivables/ConsultaCxc.h"
#include "receivables/MotorCxc.h"
#include <optional>
#include <vector>

class QButtonGroup;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;

// "Información CXC/CXP", the receivables and payables query builder: the party and
// the kind, field buttons dragged onto the level and measure labels, the dates of the
// kind, the concepts and the filter rows. "Consultar" checks the query, holds its
// dates inside the permitted range, runs the engine into TB_ResCxc and hands the
// run's result to whoever shows it (resultadoListo), while the window
// waits disabled. What the user composes is handed over as a ConsultaCxc
// (Consulta()); a saved query is put back with PonConsulta().
class For_RepCxc : public ConstructorConsulta {
    Q_OBJECT
public:
    explicit For_RepCxc(const Entorno& e, QWidget* padre = nullptr);
    ~For_RepCxc() override;

    // The query as the controls hold it (levels as they stand, gaps included).
    ConsultaCxc Consulta() const;
    // The window's own kind as its saved queries store it: 3 aging, 4 by concept.
    int Tipo() const;
    // Puts a query back as a saved one is: the party chosen (which clears the
    // builder), the levels and the measure each at its own position, the kind chosen,
    // the options, the dates that are valid in it (the others keep their values),
    // the filter rows and, by concept, the concepts. "Graba" stays disabled until the
    // next run.
    void PonConsulta(const ConsultaCxc& c);

    // The check "Graba" makes before the save dialog: closes the gaps among the
    // levels and answers the refusal's text when the query cannot be saved.
    std::optional<QString> RevisaGrabacion();

    void Op_CXC_Click();
    void Op_Con_Click();
    void InicializaCampos();
    void LimpiaConsulta() override;
    void PonConceptos();
    void SeleccionaTodos(int marca);
    // Closes the gaps among the level labels; in the aging kind the concept goes.
    void RecorreCampos();
    void Bt_Ok_Click();
    void Bt_Graba_Click();
    void Bt_Abre_Click();
    void T_Dias_LostFocus();

    // Filter rows.

    // The last run handed over (resultadoListo): the query as it ran (levels closed
    // up, dates clamped) and the aging captions; TB_ResCxc holds its result.
    // Kept for tests.
    const MotorCxc::Resultado& UltimoResultado() const { return ultimoResultado_; }

signals:
    // abrirPedido: "Abrir" was pressed; the
    // saved queries (ConectaConsultasCxc) show the open dialog and load the chosen
    // query. grabarPedido: "Graba" passed its checks.

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

protected:
    std::variant<QStringList, RechazoConsulta> ArmaFila(const CampoFiltro& campo, const QString& operador,
                                                        const QString& valor) const override;
    AyudaFiltro AyudaDe(const CampoFiltro& campo) const override;

private:
    void CreaControles();
    QGroupBox* CreaMarcoCampos(const char* marco, const QString& titulo, int porFila);
    void HabilitaTipo(bool antiguedad);
    // The field buttons the field table makes available only `cuando`.
    void HabilitaCampos(DisponibleCxc cuando, bool habilita);
    void AjustaFechasVentana(bool todas);

    EtiquetaCampo* C1;
    QLabel *Label9, *L_Cif;
    QGroupBox *Fr_Cli, *Fr_CXC, *Fr_Sub, *Fr_Cif;
    QButtonGroup *Op_CXC, *Op_Con, *Op_Fec, *Op_Cif;
    QDateEdit *T_FI, *T_FF, *T_FC, *T_FR;
    QLineEdit* T_Dias;

    QString cvc_ = QStringLiteral("C");
    std::vector<int> numerosConceptos_;  // the concept number of each item of Ls_Con
    MotorCxc::Resultado ultimoResultado_;
};
