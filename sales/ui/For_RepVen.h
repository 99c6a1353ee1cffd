#pragma once
#include "queries/ui/ConstructorConsulta.h"
#include "sales/ConsultaVentas.h"
#include "sales/MotorVentas.h"
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QButtonGroup;
class QCheckBox;
class QDateEdit;
class QGroupBox;
class QLabel;

// "Información Valtemora", the sales query builder: field buttons dragged onto the
// level and measure labels, the kind with its dates, the base, the concepts and
// their special views, and the filter rows. What the user composes is handed over
// as a ConsultaVentas (Consulta()); a saved query is put back with PonConsulta().
class For_RepVen : public ConstructorConsulta {
    Q_OBJECT
public:
    explicit For_RepVen(const Entorno& e, QWidget* padre = nullptr);
    ~For_RepVen() override;

    // The query as the controls hold it (levels and measures without gaps, in order).
    ConsultaVentas Consulta() const;
    // Empties the query and puts the given one into the controls. Dates are set
    // without the first month's reaction, so a saved range loads as saved.
    void PonConsulta(const ConsultaVentas& c);

    // "Graba" works only on a query that has run: a loaded query disables it until
    // the next run.
    void PonGrabaHabilitado(bool habilitado);

    // The concept number of every item of the concept list, in the list's order: the
    // positions a saved query stores refer to it.
    std::vector<int> NumerosConceptos() const;

    void InicializaCampos();
    void LimpiaConsulta() override;
    // Closes the gaps among the level labels and among the measure labels.
    void RecorreCampos();
    // "Consultar": closes the gaps, checks that a level, a measure and a concept are
    // chosen, keeps the dates inside the permitted range (the pickers show the kept
    // dates), computes the query and shows the result window of its kind while the
    // builder stays disabled. "Graba" is enabled after every run that passed the
    // checks.
    void Bt_Ok_Click();
    // Computes the query; nothing when the engine refused it or the database failed
    // (the message is shown and the builder stays usable).
    std::optional<MotorVentas::Resultado> GeneraConsulta(const ConsultaVentas& c, Corrida& corrida);
    // Moves the pickers of the chosen kind inside the permitted date range.
    void AcotaFechas();

    // The last run handed over (resultadoListo): the query as it ran and the
    // engine's outcome. Kept for tests.
    const ConsultaVentas& UltimaConsulta() const { return ultimaConsulta_; }
    const MotorVentas::Resultado& UltimoResultado() const { return ultimoResultado_; }

    // Kind, base, concepts (the handlers run on changes made from code as well).
    void Op_Con_Click(int indice);
    void Op_Mod_Click(int indice);
    void PonConceptos();
    void SeleccionaTodos(bool marca);
    void MarcaConceptosVenta(bool marca);
    void MarcaConceptosCompra(bool marca);
    void HabilitaOpciones();
    void DTPicker1_Change();

signals:
    // "Consultar" passed its checks: the query about to run, dates kept in range.
    void consultaPedida(const ConsultaVentas& consulta);
    // abrirPedido and grabarPedido: "Abrir" and "Graba" were pressed.

protected:
    std::variant<QStringList, RechazoConsulta> ArmaFila(const CampoFiltro& campo, const QString& operador,
                                                        const QString& valor) const override;
    AyudaFiltro AyudaDe(const CampoFiltro& campo) const override;

private:
    void CreaControles();
    QGroupBox* CreaMarcoCampos(const char* marco);
    void MarcaConceptos(const std::array<int, 4>& conceptos, bool marca);
    // Selects (or clears) every concept of the list whose number `cual` takes.
    void MarcaConceptosSi(bool marca, const std::function<bool(int)>& cual);
    void AlCambiarConceptos();

    std::array<EtiquetaCampo*, 4> C{};
    QLabel *L_Cif, *Label13, *Label3;
    QButtonGroup *Op_Con, *Op_Mod, *Op_CR, *Op_TP, *Op_CP;
    QDateEdit *T_FI, *T_FF, *T_FIC, *T_FFC, *DTPicker1, *DTPicker2;
    QCheckBox *Ch_Fac, *Ch_Com, *Ch_CI;
    QGroupBox *Fr_Pro, *Fr_SPro;

    int lapso_ = 11;
    bool marcandoConceptos_ = false;
    ConsultaVentas ultimaConsulta_;
    MotorVentas::Resultado ultimoResultado_;
};
