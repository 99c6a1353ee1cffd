/*
 * Offers a help lookup dialog. The caller's tipo and numero pick a help definition; the key and
 * description boxes are the filters of a search through BuscaAyuda on the base connection, whose
 * rows fill a grid that shows only F_Cla and F_Nom. Moving the grid's current cell to another row
 * takes that row's key as the choice and closes the dialog. MuestraAyuda runs it modally and
 * returns the choice, and the flag listo_ keeps current-cell changes made while loading from
 * counting as a choice.
 */
#include "core/ui/For_Ayuda.h"
#include "core/ui/Controles.h"
#include "core/ui/AccionVentana.h"
#include "core/db/ModeloRecordset.h"
#include "core/Sesion.h"
#include "core/ui/Controles.h"
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {


// The search button's pointer for the length of a search, restored on every way out.
class PunteroEspera {
public:
    explicit PunteroEspera(QWidget* w) : w_(w) { w_->setCursor(Qt::WaitCursor); }
    // unsetCursor returns the widget to its parent's cursor, not to a saved one.
    ~PunteroEspera() { w_->unsetCursor(); }

private:
    QWidget* w_;
};

}  // namespace

For_Ayuda::For_Ayuda(const Entorno& e, int tipo, int numero, QWidget* padre) : QDialog(padre), e_(e) {
    setObjectName(QStringLiteral("For_Ayuda"));
    setWindowTitle(QStringLiteral("Ayuda"));
    resize(520, 440);

    // tipo_ holds the title shown below and the key column width used after each search.
    tipo_ = DefineAyuda(tipo, numero);

    auto* l = new QVBoxLayout(this);
    Fr_Ayu = new QGroupBox(QStringLiteral("Catálogo de Ayuda [ ") + tipo_.titulo + QStringLiteral(" ]"), this);
    Fr_Ayu->setObjectName(QStringLiteral("Fr_Ayu"));
    auto* g = new QGridLayout(Fr_Ayu);
    T_Cla = new QLineEdit(Fr_Ayu);
    T_Cla->setObjectName(QStringLiteral("T_Cla"));
    LimitaCaracteres(T_Cla, 16);
    T_Nom = new QLineEdit(Fr_Ayu);
    T_Nom->setObjectName(QStringLiteral("T_Nom"));
    LimitaCaracteres(T_Nom, 60);
    Bt_Busca = new QPushButton(QStringLiteral("Buscar"), Fr_Ayu);
    Bt_Busca->setObjectName(QStringLiteral("Bt_Busca"));
    Bt_Busca->setDefault(true);
    G_Ayu = Rejilla(Fr_Ayu, QStringLiteral("G_Ayu"), QAbstractItemView::SelectItems);
    // Columns keep the widths set after each search instead of the last one stretching.
    G_Ayu->horizontalHeader()->setStretchLastSection(false);
    // The model starts without a snapshot; each search hands it a new one.
    modelo_ = new ModeloRecordset(nullptr, this);
    G_Ayu->setModel(modelo_);
    auto* lCla = new QLabel(QStringLiteral("Clave"), Fr_Ayu);
    lCla->setBuddy(T_Cla);
    auto* lNom = new QLabel(QStringLiteral("Descripción"), Fr_Ayu);
    lNom->setBuddy(T_Nom);
    g->addWidget(lCla, 0, 0);
    g->addWidget(lNom, 0, 1);
    g->addWidget(T_Cla, 1, 0);
    g->addWidget(T_Nom, 1, 1);
    g->addWidget(Bt_Busca, 1, 2);
    g->addWidget(G_Ayu, 2, 0, 1, 3);
    g->setColumnStretch(1, 1);
    l->addWidget(Fr_Ayu);
    setTabOrder(T_Cla, T_Nom);
    setTabOrder(T_Nom, Bt_Busca);
    setTabOrder(Bt_Busca, G_Ayu);

    connect(Bt_Busca, &QPushButton::clicked, this, &For_Ayuda::Bt_Busca_Click);
    connect(G_Ayu->selectionModel(), &QItemSelectionModel::currentChanged, this, &For_Ayuda::G_Ayu_RowColChange);

    // A first search with both filters empty fills the list as the window opens.
    Bt_Busca_Click();
    T_Cla->setFocus();
}

For_Ayuda::~For_Ayuda() = default;

void For_Ayuda::Bt_Busca_Click() {
    PunteroEspera puntero(Bt_Busca);
    // Cleared while the model is rebound, so the current-cell changes of the reset are not taken
    // as a choice.
    listo_ = false;
    G_Ayu->setEnabled(false);
    try {
        // A failing BuscaAyuda leaves both the model and rs_ unchanged, with listo_ false and the
        // grid disabled.
        auto nuevo = std::make_shared<Recordset>(BuscaAyuda(*e_.sesion.Cn_Base, tipo_, T_Cla->text(), T_Nom->text()));
        modelo_->PonRecordset(nuevo);
        rs_ = std::move(nuevo);
    } catch (const ErrorBD& e) {
        // The list stays empty and unusable; Buscar tries again.
        MuestraErrorBD(e_.srv, this, e);
        return;
    }
    modelo_->PonTitulo(QStringLiteral("F_Cla"), QStringLiteral("Clave"));
    modelo_->PonTitulo(QStringLiteral("F_Nom"), QStringLiteral("Descripción"));
    const int cCla = rs_->IndiceCampo(QStringLiteral("F_Cla"));
    const int cNom = rs_->IndiceCampo(QStringLiteral("F_Nom"));
    // With five fields where F_Cla is 0 and F_Nom is 1, columns 2 to 4 are hidden.
    for (int c = 0; c < rs_->Campos(); ++c) G_Ayu->setColumnHidden(c, c != cCla && c != cNom);
    // Widths are in twips: the key's from the help definition, the name's a fixed constant.
    G_Ayu->setColumnWidth(cCla, Pixeles(G_Ayu, tipo_.anchoClave));
    G_Ayu->setColumnWidth(cNom, Pixeles(G_Ayu, kAnchoNombreAyuda));
    // As bound, the first row's key cell is current: only a move away from it chooses.
    if (!rs_->Vacio()) G_Ayu->setCurrentIndex(modelo_->index(0, cCla));
    G_Ayu->setEnabled(true);
    // Only from here on does a change of current cell count as the user's choice.
    listo_ = true;
}

void For_Ayuda::G_Ayu_RowColChange(const QModelIndex& actual, const QModelIndex&) {
    // Changes during loading or teardown and invalid indexes are ignored; otherwise the new cell's
    // row becomes the snapshot's position.
    if (!listo_ || !G_Ayu->isEnabled() || !actual.isValid() || !rs_) return;
    rs_->MueveA(actual.row());
    Salir();
}

void For_Ayuda::Salir() {
    // Cleared first so the current-cell changes caused by unbinding the model cannot re-enter
    // Salir.
    listo_ = false;
    // The key is taken only when the snapshot is not past its end.
    if (rs_ && !rs_->FinDatos()) eleccion_ = rs_->Texto(QStringLiteral("F_Cla"));
    modelo_->PonRecordset(nullptr);
    rs_.reset();
    accept();
}

// Runs the dialog modally and returns its Eleccion once it closes.
QString MuestraAyuda(const Entorno& e, QWidget* padre, int tipo, int numero) {
    For_Ayuda d(e, tipo, numero, padre);
    d.exec();
    return d.Eleccion();
}
