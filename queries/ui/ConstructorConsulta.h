#pragma once
#include "core/ui/Entorno.h"
#include "queries/FiltroConsulta.h"
#include "queries/ui/ReglasArrastre.h"
#include "queries/ui/RejillaFiltro.h"
#include "results/ConsultaResultado.h"
#include <QDate>
#include <QHash>
#include <QPointer>
#include "core/ui/RelojArena.h"
#include <QStringList>
#include <QWidget>
#include <array>
#include <functional>
#include <optional>
#include <utility>
#include <variant>
#include <vector>

class BasuraCampos;
class BotonCampo;
class Conexion;
class EtiquetaCampo;
class QButtonGroup;
class QComboBox;
class QDateEdit;
class QBoxLayout;
class QGroupBox;
class QRadioButton;
class QHBoxLayout;
class QLineEdit;
class QListWidget;
class QCheckBox;
class QPushButton;
class TableroArrastre;

// What the sales and the receivables query builders have in common: the drag board
// with its field buttons, level labels, filter-field label and trash strip; the
// window background that empties a label dropped on it; the filter row (field,
// operator, value, "?", add, remove) over its grid; and the buttons that clear the
// query, open and save queries, run and leave; "Agregar" and the lookup "?" of the
// filter row, with the rules of the builder's field table. Each builder creates its
// own controls with these pieces and keeps its own kinds, checks and query model.
class ConstructorConsulta : public QWidget {
    Q_OBJECT
public:
    explicit ConstructorConsulta(const Entorno& e, QWidget* padre = nullptr);
    ~ConstructorConsulta() override;

    TableroArrastre* Tablero() const { return tablero_; }  // kept for tests
    // The environment the builder was given; its saved-query side reads it too.
    const Entorno& Ent() const { return e_; }
    // The lookup dialog the "?" button opens (kind, sub-classification number: the
    // field's AyudaFiltro) → chosen key or "". PonBuscador is kept for tests, which
    // put a scripted one in place of For_Ayuda.
    using Buscador = std::function<QString(QWidget* padre, int tipo, int numero)>;
    void PonBuscador(Buscador b) { buscador_ = std::move(b); }

    // What a filter row's caption is made of, as the person typed it: for a row of a
    // sub-classification field that carries its button's caption, the titles of
    // Descripciones that caption joins; otherwise the caption itself.
    QStringList TitulosDeFila(const FiltroConsulta& f) const;

    // Empties the labels, the filter row and its grid, and what else the builder holds.
    virtual void LimpiaConsulta() = 0;
    void BT_Limpia_Click();
    void Bt_Salir_Click();
    // "Agregar": the builder's rules check the row being composed (field, operator,
    // value) and give its cells, which go into the grid; a refused row shows its
    // message and does what the refusal says.
    void Bt_Add_Click();
    // "?": the lookup of the filter field's kind, or the refusal the rules give.
    void Bt_Ayu_Click();
    // Removes the current filter row; "Quitar" goes disabled with the last one.
    void Bt_Bor_Click();
    // The value box took the focus: a key chosen by the lookup goes into it, and its
    // text is selected.
    void T_Valor_GotFocus();

signals:
    // "Abrir" and "Graba" were pressed (and passed the builder's checks).
    void abrirPedido();
    void grabarPedido();
    // A run from "Consultar" ended well: the description of its result, for whoever
    // shows it (the program opens the result window, modally, while the builder
    // waits disabled). `padre` is the builder's frame window (the main window), so
    // the disabled builder does not disable the result; none when the builder is a
    // window of its own.
    void resultadoListo(QWidget* padre, const ConsultaResultado& descripcion);

protected:
    void dragEnterEvent(QDragEnterEvent* e) override;
    void dragMoveEvent(QDragMoveEvent* e) override;
    void dropEvent(QDropEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

    // A query run from "Consultar", for the length of a scope: the builder stays
    // disabled until the run and whatever shows its outcome (a message, the result
    // window) are over, while the hourglass belongs to the run's own work only, so a
    // message or a result is read under the ordinary pointer. On every way out the
    // builder is enabled again and comes back as the active window, in front of the
    // main window's other windows, with the keyboard focus where it was when the run
    // began ("Consultar" itself, as a rule).
    class Corrida {
    public:
        explicit Corrida(ConstructorConsulta* constructor);
        ~Corrida();
        Corrida(const Corrida&) = delete;
        Corrida& operator=(const Corrida&) = delete;
        // The run's work is over: the hourglass goes, the builder stays disabled.
        void TerminaReloj() { reloj_.reset(); }
        // The main database the run reads. Without one nothing runs: the hourglass
        // goes and the builder says so ("No hay conexión con la base de datos",
        // "Valtemora <Error>", critical icon); nullptr.
        Conexion* Base();

    private:
        ConstructorConsulta* constructor_;
        QPointer<QWidget> foco_;  // the builder's control that had the focus
        std::optional<RelojArena> reloj_;
    };
    // Makes the builder the active window again, in front of its siblings, and gives
    // the focus to `foco` (to "Consultar" when that control cannot take it).
    void VuelveAlFrente(QWidget* foco = nullptr);
    // Hands a finished run's result over (resultadoListo), inside the run's scope.
    void EntregaResultado(const ConsultaResultado& descripcion);

    // The checked option of a group (the first when none is), and checking one.
    int OpcionMarcada(QButtonGroup* g) const;
    void MarcaOpcion(QButtonGroup* g, int indice);

    // A field button of the board, kept among botones_.
    BotonCampo* CreaBotonCampo(const char* nombre, const char* titulo, char grupo, quint32 color, const char* ayuda,
                               QWidget* padre);
    // The caption of a sub-classification field's button, which is its tip too: the
    // titles typed in Descripciones for the number its descriptor holds
    // (NombreDeCodigo::numero, the one source of that number) in each kind of
    // `tipos` ("C", "V", "P"), joined by "/" (the sales builder's client field names
    // the clients' and the suppliers' title); a kind without a title, or a builder
    // without a main database, shows the number itself.
    void PonTituloSubCls(const DescriptorCampo& campo, const QStringList& tipos);
    // Makes the level, measure and filter-field labels wide enough for the caption
    // of every field button, so whatever is dropped on them shows whole.
    void AjustaEtiquetas();
    // The filter-field label, the operator list, the value box and the "?", add
    // ("textoAgregar") and remove buttons, appended to `fila` inside `marco`.
    // `iconoQuitar`: whether the remove button shows the trash icon.
    void CreaFilaFiltro(QWidget* marco, QHBoxLayout* fila, const QString& textoAgregar, bool iconoQuitar);
    // The filter grid with the builder's columns, at least `alto` pixels high.
    RejillaFiltro* CreaRejillaFiltro(std::vector<RejillaFiltro::Columna> columnas, QWidget* marco, int alto);
    // "Consultar" and "Salir", with their icons.
    void CreaBotonesCorrida();
    // The trash strip: its caption with up to `guiones` dashes, as many as its width takes.
    BasuraCampos* CreaBasura(int guiones);
    // A row of labels closes its gaps (CierraEtiquetas; `quita`: labels that go); the
    // labels show the outcome.
    static void RecorreFila(const std::array<EtiquetaCampo*, 4>& fila,
                            const std::function<bool(const EstadoEtiqueta&)>& quita = {});
    // "Graba" is the window's cancel button: Escape presses it while it is enabled.
    void EscapePulsaGraba();

    // The builder's rules for the row being composed: its cells in the grid's
    // layout, or why it is refused; and the lookup "?" opens for a field.
    virtual std::variant<QStringList, RechazoConsulta> ArmaFila(const CampoFiltro& campo, const QString& operador,
                                                                const QString& valor) const = 0;
    virtual AyudaFiltro AyudaDe(const CampoFiltro& campo) const = 0;
    // The field of the filter-field label.
    CampoFiltro CampoDelFiltro() const;

    // A filter row the rules built goes into the grid; the row being composed is
    // emptied and "Quitar" enabled.
    void AgregaFilaFiltro(const QStringList& celdas);
    // A refused filter row: the message (critical icon), then what the refusal does
    // to the row being composed.
    void AplicaRechazo(const RechazoConsulta& r);

    Entorno e_;
    TableroArrastre* tablero_;
    std::vector<BotonCampo*> botones_;
    std::array<EtiquetaCampo*, 4> N{};
    EtiquetaCampo* CamFil = nullptr;
    BasuraCampos* Basura = nullptr;
    QPushButton *BT_Limpia = nullptr, *Bt_Abre = nullptr, *Bt_Graba = nullptr, *Bt_Ok = nullptr,
                *Bt_Salir = nullptr;
    QPushButton *Bt_Ayu = nullptr, *Bt_Add = nullptr, *Bt_Bor = nullptr;
    QComboBox* Cb_Oper = nullptr;
    QLineEdit* T_Valor = nullptr;
    RejillaFiltro* G_Fil = nullptr;
    QListWidget* Ls_Con = nullptr;
    QCheckBox* Ch_Sel = nullptr;
    Buscador buscador_;
    // The key the last lookup chose, waiting for the value box to take the focus.
    QString ayuda_;
    // The titles each sub-classification field button's caption joins, by button.
    QHash<QString, QStringList> titulosSubCls_;

private:
    // Only the bare background empties a label: a drag that reaches the window
    // through a frame or another control (none of which take drops) does nothing.
    bool EnFondo(const QPointF& punto) const;
};

// Small pieces the builders make their controls with.
namespace ControlesConstructor {

QString Utf8(const char* s);

// Level labels refuse measures, measure labels refuse dimensions; while filled each
// shows its own kind's colour.
inline const ReglaEtiqueta kReglaNivel{ReglaEtiqueta::Modo::Casilla, kColorCifra, kColorDimension};
inline const ReglaEtiqueta kReglaCifra{ReglaEtiqueta::Modo::Casilla, kColorDimension, kColorCifra};
// Text colours of the level and measure labels.
inline constexpr quint32 kTextoNivel = 0x004000;
inline constexpr quint32 kTextoCifra = 0x400040;
// The permitted date range when the program has none.
inline const QDate kFechaMinPorOmision(1969, 1, 1);
inline const QDate kFechaMaxPorOmision(2100, 12, 31);

// Children of a bold frame keep the window's plain font.
template <class W>
W* Normal(W* w) {
    QFont f = w->font();
    f.setBold(false);
    w->setFont(f);
    return w;
}

// A frame with a bold title.
QGroupBox* Marco(QWidget* padre, const QString& nombre, const QString& titulo);
// The frame of the level or measure labels: a bold title on the builders' yellow.
QGroupBox* MarcoEtiquetas(QWidget* padre, const QString& nombre, const QString& titulo);
// An option of the group g named grupo_indice, in the window's plain font, with its
// tool tip when one is given.
QRadioButton* Opcion(QWidget* padre, QButtonGroup* g, const QString& grupo, int indice, const QString& texto,
                     const QString& ayuda = {});
// A group of options named nombre owned by dueno: one option a (caption, tool tip)
// pair, numbered from 0, each added to fila.
QButtonGroup* GrupoOpciones(QObject* dueno, QWidget* marco, QBoxLayout* fila, const QString& nombre,
                            const std::vector<std::pair<QString, QString>>& opciones);
// A button in the window's plain font.
QPushButton* BotonNormal(QWidget* padre, const QString& nombre, const QString& texto);

}  // namespace ControlesConstructor
