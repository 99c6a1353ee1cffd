#pragma once
#include "receivables/ConsultaCxc.h"
#include <QWidget>
#include <array>
#include <functional>
#include <optional>
#include <vector>

class BasuraCampos;
class BotonCampo;
class EtiquetaCampo;
class QAbstractButton;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class RejillaFiltro;
class TableroArrastre;
struct RechazoFiltroCxc;

// "Información CXC/CXP", the receivables and payables query builder: the party and
// the kind, field buttons dragged onto the level and measure labels, the dates of the
// kind, the concepts and the filter rows. "Consultar" checks the query, holds its
// dates inside the permitted range, runs the engine into TB_ResCxc and hands the
// query as it ran to whoever shows its result (consultaTerminada), while the window
// waits disabled. What the user composes is handed over as a ConsultaCxc
// (Consulta()); a saved query is put back with PonConsulta().
class For_RepCxc : public QWidget {
    Q_OBJECT
public:
    explicit For_RepCxc(QWidget* padre = nullptr);
    ~For_RepCxc() override;

    // The query as the controls hold it (levels as they stand, gaps included).
    ConsultaCxc Consulta() const;
    // Puts a query back as a saved one is: the party chosen (which clears the
    // builder), the levels and the measure each at its own position, the kind chosen,
    // the options, the dates that are valid in it (the others keep their values),
    // the filter rows and, by concept, the concepts. "Graba" stays disabled until the
    // next run.
    void PonConsulta(const ConsultaCxc& c);

    // The check "Graba" makes before the save dialog: closes the gaps among the
    // levels and answers the refusal's text when the query cannot be saved.
    std::optional<QString> RevisaGrabacion();

    // The party letter "C" or "V" (V_CVC).
    QString CVC() const { return cvc_; }

    void Op_CXC_Click();
    void Op_Con_Click();
    void InicializaCampos();
    void LimpiaConsulta();
    void PonConceptos();
    bool ValidaConcepto() const;
    void SeleccionaTodos(int marca);
    // One compaction pass over the levels (the callers run it four times).
    void RecorreCampos();
    void BT_Limpia_Click();
    void Bt_Salir_Click();
    void Bt_Ok_Click();
    void Bt_Graba_Click();
    void Bt_Abre_Click();
    void T_Dias_LostFocus();

    // Filter rows.
    void Bt_Add_Click();
    void Bt_Bor_Click();
    void Bt_Ayu_Click();
    void T_Valor_GotFocus();

    TableroArrastre* Tablero() const { return tablero_; }
    // The lookup dialog "?" opens (kind, field) → chosen key or "". Tests put a
    // scripted one in place of For_Ayuda.
    using Buscador = std::function<QString(QWidget* padre, int tipo, const QString& campo)>;
    void PonBuscador(Buscador b) { buscador_ = std::move(b); }

signals:
    // A run ended well: TB_ResCxc holds its result. The query as it ran (levels
    // closed up, dates clamped; V_Colores 1..4, V_RangosDias and V_TitRangos set).
    // The receiver shows the result window modally; the builder stays disabled
    // until it returns.
    void consultaTerminada(const ConsultaCxc& consulta);
    // "Abrir" was pressed (V_TipoConsulta holds this window's kind). The saved
    // queries (ConectaConsultasCxc) show the open dialog and load the chosen query.
    void abrirPedido();
    // "Graba" passed its checks (V_TipoConsulta holds this window's kind).
    void grabarPedido();

protected:
    void dragEnterEvent(QDragEnterEvent* e) override;
    void dragMoveEvent(QDragMoveEvent* e) override;
    void dropEvent(QDropEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void CreaControles();
    QGroupBox* CreaMarcoCampos(const char* marco, const QString& titulo, int porFila);
    int OpcionMarcada(QButtonGroup* g) const;
    void MarcaOpcion(QButtonGroup* g, int indice);
    void HabilitaTipo(bool antiguedad);
    void AjustaFechasVentana(bool todas);
    void AplicaRechazo(const RechazoFiltroCxc& r);
    bool EnFondo(const QPointF& punto) const;
    int Tipo() const;

    TableroArrastre* tablero_;
    std::vector<BotonCampo*> botones_;
    std::array<EtiquetaCampo*, 4> N{};
    EtiquetaCampo* C1;
    EtiquetaCampo* CamFil;
    BasuraCampos* Basura;
    QLabel *Label9, *L_Cif;
    QGroupBox *Fr_Cli, *Fr_CXC, *Fr_Sub, *Fr_Cif;
    QPushButton *BT_Limpia, *Bt_Abre, *Bt_Graba, *Bt_Ok, *Bt_Salir;
    QPushButton *Bt_Ayu, *Bt_Add, *Bt_Bor;
    QButtonGroup *Op_CXC, *Op_Con, *Op_Fec, *Op_Cif;
    QDateEdit *T_FI, *T_FF, *T_FC, *T_FR;
    QLineEdit *T_Dias, *T_Valor;
    QListWidget* Ls_Con;
    QCheckBox* Ch_Sel;
    QComboBox* Cb_Oper;
    RejillaFiltro* G_Fil;

    QString cvc_ = QStringLiteral("C");
    std::vector<int> numerosConceptos_;  // the concept number of each item of Ls_Con
    Buscador buscador_;
};
