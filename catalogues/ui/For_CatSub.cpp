/*
 * Lets a person pick a kind with three radio buttons, which sets V_TipoCls and reloads the eight
 * position titles into Ls_Clasif. Choosing a row sets V_NumCls, and LlenaGrid reopens Rs_SubCls
 * for that kind and position, shown in G_Aux through modelo_. Editing a title swaps Pila_TitCls to
 * its edit page, and Bt_Si stores the title and reloads the list. Altas, Bajas and Modificar open
 * For_CatSu2 modally on the same Rs_SubCls, with a callback that refills the grid after each
 * write. Print and export fill listado_ through PreparaListado, bind it to the hidden G_Usu and
 * empty it again afterwards.
 */
#include "catalogues/ui/For_CatSub.h"
#include "catalogues/SubClasificaciones.h"
#include "catalogues/ui/ComunVentanas.h"
#include "catalogues/ui/For_CatSu2.h"
#include "core/Nombres.h"
#include "core/Sesion.h"
#include "core/db/ModeloRecordset.h"
#include "core/db/Omision.h"
#include "core/db/Recordset.h"
#include "core/printing/ui/Mod_ImpValtemora.h"
#include "core/ui/AccionVentana.h"
#include "core/ui/Controles.h"
#include "core/ui/Servicios.h"
#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

using namespace VentanasCatalogo;

namespace {

// Both tables are indexed like Option1 and the radio group's ids: 0 clients "C", 1 suppliers "V",
// 2 products "P". kColores holds the session colour index that ColorSesion gets for each kind.
const char* const kTipos[3] = {"C", "V", "P"};
const int kColores[3] = {8, 10, 9};

// Maps a kind letter back to its index, so "P" gives 2; any other text falls back to 0 and so
// takes the clients' colour.
int IndiceTipo(const QString& tipo) {
    for (int i = 0; i < 3; ++i)
        if (tipo == QLatin1String(kTipos[i])) return i;
    return 0;
}

}  // namespace

// Both recordsets exist, empty, before the models are bound to them, so the grids have a recordset
// from the start.
For_CatSub::For_CatSub(const Entorno& e, QWidget* padre)
    : QWidget(padre), e_(e), Rs_SubCls(std::make_shared<Recordset>()), listado_(std::make_shared<Recordset>()) {
    setObjectName(QStringLiteral("For_CatSub"));
    setWindowTitle(QStringLiteral("Descripciones de Sub-Clasificaciones"));

    auto* l = new QHBoxLayout(this);
    auto* izq = new QVBoxLayout;
    auto* tipos = new QGroupBox(this);
    tipos->setObjectName(QStringLiteral("Fr_Tipo"));
    auto* lt = new QHBoxLayout(tipos);
    auto* grupo = new QButtonGroup(this);
    const char* const captions[3] = {"Clientes", "Proveedores", "Productos"};
    for (int i = 0; i < 3; ++i) {
        Option1[size_t(i)] = new QRadioButton(QString::fromUtf8(captions[i]), tipos);
        Option1[size_t(i)]->setObjectName(QStringLiteral("Option1_%1").arg(i));
        // The button id i is the same index that Option1_Click receives and looks up in kTipos.
        grupo->addButton(Option1[size_t(i)], i);
        lt->addWidget(Option1[size_t(i)]);
    }
    izq->addWidget(tipos);

    auto* lista = new QHBoxLayout;
    auto* subs = new QVBoxLayout;
    subs->setSpacing(0);
    Ls_Clasif = new QListWidget(this);
    Ls_Clasif->setObjectName(QStringLiteral("Ls_Clasif"));
    Ls_Clasif->setUniformItemSizes(true);
    // Each "Sub n" stands beside the n-th row: the labels take the height of the
    // list's rows, measured on a row, and start below the list's frame.
    Ls_Clasif->addItem(QStringLiteral("Sub"));
    // sizeHintForRow needs a row to measure, hence the temporary item, which is removed before the
    // titles are loaded.
    const int alto = Ls_Clasif->sizeHintForRow(0);
    Ls_Clasif->clear();
    subs->setContentsMargins(0, Ls_Clasif->frameWidth(), 0, 0);
    for (int i = 0; i < 8; ++i) {
        QLabel* e = Etiqueta(this, QStringLiteral("Label1_%1").arg(i), QStringLiteral("Sub %1").arg(i + 1));
        e->setFixedHeight(alto);
        subs->addWidget(e);
    }
    subs->addStretch(1);
    lista->addLayout(subs);
    // With rows 20 pixels high and a frame of 1, the list is 20*8+2 = 162 pixels: exactly eight
    // rows, with no scrolling.
    Ls_Clasif->setFixedHeight(alto * 8 + 2 * Ls_Clasif->frameWidth());
    lista->addWidget(Ls_Clasif, 1, Qt::AlignTop);
    izq->addLayout(lista);

    // The title button and, while a title is edited, the edit row in its place: both
    // in one stack, whose size is that of the larger, so the panes keep their widths.
    auto* cambio = new QStackedWidget(this);
    cambio->setObjectName(QStringLiteral("Pila_TitCls"));
    Bt_TitCls = Boton(cambio, QStringLiteral("Bt_TitCls"), QStringLiteral("Cambia Titulo  Sub-Clasificación"));
    auto* paginaBoton = new QWidget(cambio);
    auto* lb = new QVBoxLayout(paginaBoton);
    lb->setContentsMargins(0, 0, 0, 0);
    lb->addWidget(Bt_TitCls);
    lb->addStretch(1);
    auto* edicion = new QWidget(cambio);
    auto* le = new QVBoxLayout(edicion);
    le->setContentsMargins(0, 0, 0, 0);
    L_Tit = Etiqueta(edicion, QStringLiteral("L_Tit"),
                     QStringLiteral("  Sub-Clasificación       Titulo, máximo      [ 10 Posiciones ]"));
    le->addWidget(L_Tit);
    auto* titulo = new QHBoxLayout;
    T_TitCls = Caja(edicion, QStringLiteral("T_TitCls"), 10);
    Bt_Si = Boton(edicion, QStringLiteral("Bt_Si"), QStringLiteral("Si"));
    Bt_No = Boton(edicion, QStringLiteral("Bt_No"), QStringLiteral("No"));
    titulo->addWidget(T_TitCls, 1);
    titulo->addWidget(Bt_Si);
    titulo->addWidget(Bt_No);
    le->addLayout(titulo);
    cambio->addWidget(paginaBoton);
    cambio->addWidget(edicion);
    // Page order matters: EditandoTitulo shows index 0 for the button page and 1 for the edit
    // page.
    Pila_TitCls = cambio;
    izq->addWidget(cambio);
    izq->addStretch(1);
    l->addLayout(izq);

    auto* centro = new QVBoxLayout;
    G_Aux = Rejilla(this, QStringLiteral("G_Aux"));
    modelo_ = MuestraRecordset(G_Aux, Rs_SubCls, this);
    centro->addWidget(G_Aux, 1);
    // The listing of print and export: carries its captions and widths, never shown.
    G_Usu = Rejilla(this, QStringLiteral("G_Usu"));
    // A model of its own over listado_, so setting the listing's titles and columns leaves G_Aux
    // untouched.
    modeloUsu_ = new ModeloRecordset(listado_, this);
    G_Usu->setModel(modeloUsu_);
    G_Usu->hide();
    l->addLayout(centro, 1);

    auto* der = new QVBoxLayout;
    Bt_Alta = Boton(this, QStringLiteral("Bt_Alta"), QStringLiteral("Altas"));
    Bt_Baja = Boton(this, QStringLiteral("Bt_Baja"), QStringLiteral("Bajas"));
    Bt_Cambia = Boton(this, QStringLiteral("Bt_Cambia"), QStringLiteral("Modificar"));
    Bt_Imprime = Boton(this, QStringLiteral("Bt_Imprime"), QStringLiteral("Imprimir"));
    Bt_Excel = Boton(this, QStringLiteral("Bt_Excel"), QStringLiteral("Exportar"));
    Bt_Salir = Boton(this, QStringLiteral("Bt_Salir"), QStringLiteral("Salir"));
    for (QPushButton* b : {Bt_Alta, Bt_Baja, Bt_Cambia, Bt_Imprime, Bt_Excel}) der->addWidget(b);
    der->addStretch(1);
    der->addWidget(Bt_Salir);
    l->addLayout(der);
    resize(760, 380);

    for (int i = 0; i < 3; ++i)
        connect(Option1[size_t(i)], &QRadioButton::toggled, this, [this, i](bool si) {
            if (si) Option1_Click(i);
        });
    // Clearing the list reports row -1, which is ignored.
    connect(Ls_Clasif, &QListWidget::currentRowChanged, this, [this](int fila) {
        if (fila >= 0) Ls_Clasif_Click();
    });
    connect(Bt_TitCls, &QPushButton::clicked, this, &For_CatSub::Bt_TitCls_Click);
    connect(Bt_Si, &QPushButton::clicked, this, &For_CatSub::Bt_Si_Click);
    connect(Bt_No, &QPushButton::clicked, this, &For_CatSub::Bt_No_Click);
    connect(Bt_Alta, &QPushButton::clicked, this, &For_CatSub::Bt_Alta_Click);
    connect(Bt_Baja, &QPushButton::clicked, this, &For_CatSub::Bt_Baja_Click);
    connect(Bt_Cambia, &QPushButton::clicked, this, &For_CatSub::Bt_Cambia_Click);
    connect(Bt_Imprime, &QPushButton::clicked, this, &For_CatSub::Bt_Imprime_Click);
    connect(Bt_Excel, &QPushButton::clicked, this, &For_CatSub::Bt_Excel_Click);
    connect(Bt_Salir, &QPushButton::clicked, this, &For_CatSub::Bt_Salir_Click);
    connect(G_Aux, &QTableView::doubleClicked, this, &For_CatSub::G_Aux_DblClick);

    EditandoTitulo(false);
    // These stay off until LlenaGrid finds a row with a code.
    for (QPushButton* b : {Bt_Baja, Bt_Cambia, Bt_Imprime, Bt_Excel}) b->setEnabled(false);
    // Opening: clients, position 1. Descriptions that cannot be read leave the window
    // unopened (the caller shows why).
    V_TituloRep = TituloReporteSubCls(V_TipoCls);
    {
        // Blocked so that Option1_Click does not run here; the colour and PonCls are done directly
        // below.
        const QSignalBlocker bloqueo(Option1[0]);
        Option1[0]->setChecked(true);
    }
    PonColorTexto(Ls_Clasif, ColorSesion(e_.sesion, kColores[0]));
    PonCls();  // selects position 1, which fills the grid
}

For_CatSub::~For_CatSub() = default;

void For_CatSub::EditandoTitulo(bool si) {
    editando_ = si;
    Pila_TitCls->setCurrentIndex(si ? 1 : 0);
}

void For_CatSub::CargaTitCls() {
    Conexion& cn = *e_.sesion.Cn_Base;
    // Index 0 of V_TitCls is never filled; positions 1 to 8 use their own number as the index.
    for (int k = 1; k <= 8; ++k) V_TitCls[size_t(k)] = TituloSubCls(cn, V_TipoCls, k);
}

void For_CatSub::PonCls() {
    CargaTitCls();
    {
        // Signals are blocked so that clear, the additions and the selection do not each call
        // Ls_Clasif_Click; the single explicit call below does it once.
        const QSignalBlocker bloqueo(Ls_Clasif);
        Ls_Clasif->clear();
        for (int k = 1; k <= 8; ++k) Ls_Clasif->addItem(V_TitCls[size_t(k)]);
        Ls_Clasif->setCurrentRow(0);
    }
    // Selecting a row from here makes it current as a click does.
    Ls_Clasif_Click();
}

void For_CatSub::Ls_Clasif_Click() {
    // With no current row, currentRow gives -1, which becomes 0 and is then raised to position 1.
    V_NumCls = Ls_Clasif->currentRow() + 1;
    if (V_NumCls < 1) V_NumCls = 1;
    AccionVentana(e_.srv, this, [this] { LlenaGrid(); });
}

void For_CatSub::LlenaGrid() {
    *Rs_SubCls = AbreDescripciones(*e_.sesion.Cn_Base, V_TipoCls, V_NumCls);
    modelo_->Recargado();
    // A row whose code is null counts as no description, and the buttons that need a row stay off.
    const bool hay = !Rs_SubCls->Vacio() && !Rs_SubCls->EsNulo(QStringLiteral("F_ClaCls"));
    for (QPushButton* b : {Bt_Cambia, Bt_Baja, Bt_Imprime, Bt_Excel}) b->setEnabled(hay);
    PonColorTexto(G_Aux, ColorSesion(e_.sesion, kColores[IndiceTipo(V_TipoCls)]));
    modelo_->PonTitulo(QStringLiteral("F_ClaCls"), QStringLiteral("Clv."));
    modelo_->PonTitulo(QStringLiteral("F_NomCls"), QStringLiteral("Descripción"));
    const int cCla = Rs_SubCls->IndiceCampo(QStringLiteral("F_ClaCls"));
    const int cNom = Rs_SubCls->IndiceCampo(QStringLiteral("F_NomCls"));
    // Every column but the code and the description is hidden.
    for (int c = 0; c < Rs_SubCls->Campos(); ++c) G_Aux->setColumnHidden(c, c != cCla && c != cNom);
    // A code of five of the widest letters shows whole, whatever the font's size.
    G_Aux->setColumnWidth(cCla, std::max(Pixeles(G_Aux, 650), AnchoCodigo(G_Aux, cCla, 5)));
    // Pixeles turns the stored width into pixels for G_Aux's font.
    G_Aux->setColumnWidth(cNom, Pixeles(G_Aux, 3000));
    if (!Rs_SubCls->Vacio()) G_Aux->setCurrentIndex(modelo_->index(0, cCla));
}

void For_CatSub::Option1_Click(int indice) {
    // The index comes from the radio button's id, 0 to 2.
    V_TipoCls = QLatin1String(kTipos[indice]);
    PonColorTexto(Ls_Clasif, ColorSesion(e_.sesion, kColores[indice]));
    V_TituloRep = TituloReporteSubCls(V_TipoCls);
    // Reset because PonCls selects the first position.
    V_NumCls = 1;
    AccionVentana(e_.srv, this, [this] { PonCls(); });
    Ls_Clasif->setFocus();
}

void For_CatSub::Bt_TitCls_Click() {
    EditandoTitulo(true);
    PonColorTexto(T_TitCls, ColorSesion(e_.sesion, kColores[IndiceTipo(V_TipoCls)]));
    // The title is read again from the database rather than taken from the list's text.
    AccionVentana(e_.srv, this, [this] { T_TitCls->setText(TituloSubCls(*e_.sesion.Cn_Base, V_TipoCls, V_NumCls)); });
    T_TitCls->setFocus();
    T_TitCls->selectAll();
}

void For_CatSub::Bt_Si_Click() {
    // Ignored unless the edit row is showing.
    if (!editando_) return;
    // Kept because PonCls selects row 0, which sets V_NumCls to 1. For example, after editing
    // position 4, setCurrentRow(3) below raises the row change, and Ls_Clasif_Click makes it 4
    // again.
    const int num = V_NumCls;
    // SeparadorEnTitulo yields a message when the title cannot be stored as written; the person
    // fixes it in place.
    if (const auto separador = SeparadorEnTitulo(T_TitCls->text())) {
        e_.srv.Error(this, *separador);
        T_TitCls->setFocus();
        T_TitCls->selectAll();
        return;
    }
    // A title that cannot be stored stays in its box, to try again.
    if (!AccionVentana(e_.srv, this, [&] { GrabaTituloSubCls(*e_.sesion.Cn_Base, V_TipoCls, num, T_TitCls->text()); }))
        return;
    EditandoTitulo(false);
    AccionVentana(e_.srv, this, [this] { PonCls(); });
    Ls_Clasif->setCurrentRow(num - 1);  // makes it current and refills the grid
    // If selecting the row raised no change, the position and the grid are set here instead.
    if (V_NumCls != num) {
        V_NumCls = num;
        AccionVentana(e_.srv, this, [this] { LlenaGrid(); });
    }
}

void For_CatSub::Bt_No_Click() { EditandoTitulo(false); }

void For_CatSub::Edita(int modo) {
    // modo holds a For_CatSu2::Modo value passed as an int. Deleting and changing need a current
    // row: an empty snapshot does nothing, and a cursor past the end goes back to the first row
    // before its texts are read.
    const auto m = For_CatSu2::Modo(modo);
    if (m != For_CatSu2::Modo::Alta) {
        if (Rs_SubCls->Vacio()) return;
        if (Rs_SubCls->FinDatos()) Rs_SubCls->Primero();
    }
    // A list that cannot be read again keeps showing the rows it had.
    For_CatSu2 d(
        e_, m, Rs_SubCls, [this] { AccionVentana(e_.srv, this, [this] { LlenaGrid(); }); }, this);
    // The boxes are found by object name, so For_CatSu2 must keep the names "T_ClaCls" and
    // "T_NomCls"; findChild gives null otherwise.
    auto* clave = d.findChild<QLineEdit*>(QStringLiteral("T_ClaCls"));
    auto* nombre = d.findChild<QLineEdit*>(QStringLiteral("T_NomCls"));
    switch (m) {
    case For_CatSu2::Modo::Alta:
        d.setWindowTitle(QStringLiteral("Alta Descripción"));
        d.PonClase(V_TipoCls, V_NumCls);
        clave->setFocus();
        break;
    case For_CatSu2::Modo::Baja:
        d.setWindowTitle(QStringLiteral("Baja Descripción"));
        d.PonTextos(Rs_SubCls->Texto(QStringLiteral("F_ClaCls")), Rs_SubCls->Texto(QStringLiteral("F_NomCls")));
        // Deleting only confirms the shown row, so neither box can be edited.
        clave->setEnabled(false);
        nombre->setEnabled(false);
        break;
    case For_CatSu2::Modo::Cambia:
        d.setWindowTitle(QStringLiteral("Cambia Descripción"));
        d.PonTextos(Rs_SubCls->Texto(QStringLiteral("F_ClaCls")), Rs_SubCls->Texto(QStringLiteral("F_NomCls")));
        // Changing keeps the code fixed; only the description is edited.
        clave->setEnabled(false);
        nombre->setFocus();
        break;
    }
    // exec blocks until the dialog closes; the grid is refreshed by the callback after each write,
    // not here.
    d.exec();
}

void For_CatSub::Bt_Alta_Click() { Edita(int(For_CatSu2::Modo::Alta)); }
void For_CatSub::Bt_Baja_Click() { Edita(int(For_CatSu2::Modo::Baja)); }
void For_CatSub::Bt_Cambia_Click() { Edita(int(For_CatSu2::Modo::Cambia)); }

void For_CatSub::G_Aux_DblClick() {
    // A double click on an empty grid does nothing; otherwise it acts as Modificar.
    if (Rs_SubCls->Vacio()) return;
    Bt_Cambia_Click();
}

void For_CatSub::PreparaListado() {
    *listado_ = ListadoSubCls(*e_.sesion.Cn_Base, V_TipoCls);
    modeloUsu_->PonRecordset(listado_);
    const struct {
        const char* campo;
        const char* titulo;
        int ancho;
    } columnas[] = {{"F_NumCls", "Numero", 800}, {"F_TitCls", "Nom/Cla.", 1000}, {"F_ClaCls", "Clave", 1000},
                    {"F_NomCls", "Descripcion", 3000}};
    // Every column is hidden first, then only the four listed ones are shown, with their titles
    // and widths.
    for (int c = 0; c < listado_->Campos(); ++c) G_Usu->setColumnHidden(c, true);
    for (const auto& col : columnas) {
        const int c = listado_->IndiceCampo(QLatin1String(col.campo));
        modeloUsu_->PonTitulo(QLatin1String(col.campo), QString::fromUtf8(col.titulo));
        G_Usu->setColumnHidden(c, false);
        G_Usu->setColumnWidth(c, Pixeles(G_Usu, col.ancho));
    }
}

void For_CatSub::Bt_Imprime_Click() {
    // Eight title lines are given; only the first and the fourth carry text.
    const QStringList titulos{QStringLiteral("Descripciones de Sub-Clasificaciones"), {}, {}, V_TituloRep, {}, {}, {}, {}};
    // A listing that cannot be read is said, and nothing is printed; from the
    // preview on, failures are ignored and the window stays usable.
    if (AccionVentana(e_.srv, this, [&] { PreparaListado(); }))
        Omision::IntentaTodo(QStringLiteral("Impresión de las descripciones"),
                             [&] { ImprimeDataGrid(e_, this, *listado_, *G_Usu, titulos, 1); });
    unsetCursor();
    *listado_ = Recordset();
    modeloUsu_->Recargado();
}

void For_CatSub::Bt_Excel_Click() {
    const QString archivo = PideArchivoExcel(e_, this);
    // An empty name means no file was chosen.
    if (archivo.isEmpty()) return;
    const QStringList titulos{QStringLiteral("Descripciones de Sub-Clasificaciones"), {}, {}, V_TituloRep, {}, {}, {}, {}};
    bool ok = false;
    // ok becomes true only when ExportaDataGrid runs and reports success.
    AccionVentana(e_.srv, this, [&] {
        PreparaListado();
        ok = ExportaDataGrid(e_, this, *listado_, *G_Usu, titulos, archivo);
    });
    *listado_ = Recordset();
    modeloUsu_->Recargado();
    // A failed export has shown its own error.
    if (ok) AvisaExportacion(e_, this);
}

void For_CatSub::Bt_Salir_Click() { CierraVentana(this); }

void For_CatSub::keyPressEvent(QKeyEvent* e) {
    // The keypad modifier is accepted so that the keypad's Enter works too. Enter acts only while
    // a title is edited; any other key goes on to QWidget.
    if (e->modifiers() == Qt::NoModifier || e->modifiers() == Qt::KeypadModifier) {
        if (e->key() == Qt::Key_Escape) {
            Bt_Salir->click();
            return;
        }
        if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && editando_) {
            Bt_Si->click();
            return;
        }
    }
    QWidget::keyPressEvent(e);
}
