/*
 * Builds the list window of one catalogue family. It has a search panel with key, name,
 * third-column and eight code boxes, a grid over a shared Recordset snapshot, and a column of
 * buttons. The constructor lays out and wires the widgets, then runs a search with an empty
 * filter. Bt_Busca_Click reruns the search with the boxes' texts. Both paths end in LlenaGrid,
 * which reloads the model and shows only the key, name, third and code columns. Bt_Cambia_Click
 * hands the same snapshot to VentanaCodigos, then refreshes the edited row and the column widths,
 * while print and export read the snapshot and the grid.
 */
#include "catalogues/ui/VentanaCatalogo.h"
#include "catalogues/ui/ComunVentanas.h"
#include "catalogues/ui/VentanaCodigos.h"
#include "core/Sesion.h"
#include "core/db/ModeloRecordset.h"
#include "core/db/Omision.h"
#include "core/db/Recordset.h"
#include "core/printing/ui/Mod_ImpValtemora.h"
#include "core/ui/AccionVentana.h"
#include "core/ui/Controles.h"
#include "core/ui/RelojArena.h"
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

using namespace VentanasCatalogo;

VentanaCatalogo::VentanaCatalogo(const Entorno& e, Catalogo catalogo, QWidget* padre)
    : QWidget(padre), e_(e), f_(::Familia(catalogo)), rs_(std::make_shared<Recordset>()) {
    setObjectName(QLatin1String(f_.ventana));
    setWindowTitle(QString::fromUtf8(f_.caption));

    auto* l = new QHBoxLayout(this);
    auto* izq = new QVBoxLayout;
    auto* busca = new QGroupBox(QStringLiteral("Busqueda"), this);
    busca->setObjectName(QStringLiteral("Fr_Busca"));
    auto* g = new QGridLayout(busca);
    T_Cla = Caja(busca, QLatin1String(f_.cajaClave), f_.largoClave);
    T_Nom = Caja(busca, QLatin1String(f_.cajaNombre), 50);
    T_Clas = Caja(busca, QStringLiteral("T_Clas"), 5);
    g->addWidget(Etiqueta(busca, QStringLiteral("L_Clave"), QString::fromUtf8(f_.etiquetaClave)), 0, 0);
    g->addWidget(Etiqueta(busca, QStringLiteral("L_Nombre"), QString::fromUtf8(f_.etiquetaNombre)), 0, 1);
    g->addWidget(Etiqueta(busca, QStringLiteral("L_Tercero"), QString::fromUtf8(f_.etiquetaTercero)), 0, 2);
    g->addWidget(T_Cla, 1, 0);
    g->addWidget(T_Nom, 1, 1);
    g->addWidget(T_Clas, 1, 2);
    // The width is measured once on T_Clas and reused for the eight code boxes, so every
    // five-character box has the same width.
    const int ancho = AnchoCodigo(T_Clas, 5);
    T_Clas->setMaximumWidth(ancho);
    // The key box gets half the advance of largoClave 'M' characters plus 12 pixels. For example,
    // largoClave 10 with a 10-pixel 'M' gives 50 + 12 = 62.
    T_Cla->setMaximumWidth(T_Cla->fontMetrics().horizontalAdvance(QString(f_.largoClave, QLatin1Char('M'))) / 2 + 12);
    // Code k goes into grid column 2 + k, after the key, name and third columns, with its number
    // label in row 0 and its box in row 1. T_Cls[k-1] holds code k.
    for (int k = 1; k <= 8; ++k) {
        QLineEdit*& c = T_Cls[size_t(k - 1)];
        c = Caja(busca, QStringLiteral("T_Cls%1").arg(k), 5);
        c->setMaximumWidth(ancho);
        QLabel* n = Etiqueta(busca, QStringLiteral("L_Num%1").arg(k), QString::number(k));
        n->setAlignment(Qt::AlignCenter);
        g->addWidget(n, 0, 2 + k);
        g->addWidget(c, 1, 2 + k);
    }
    // Only the name column takes extra width.
    g->setColumnStretch(1, 1);
    izq->addWidget(busca);

    L_Caption = TituloRejilla(this, QString::fromUtf8(f_.caption));
    // Every change of codes goes through the edit window.
    G_Aux = Rejilla(this, QStringLiteral("G_Aux"));
    G_Aux->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // The model reads through the shared rs_, so replacing the contents of *rs_ later reaches the
    // grid once LlenaGrid calls Recargado.
    modelo_ = MuestraRecordset(G_Aux, rs_, this);
    izq->addWidget(L_Caption);
    izq->addWidget(G_Aux, 1);
    l->addLayout(izq, 1);

    auto* der = new QVBoxLayout;
    Bt_Busca = Boton(this, QStringLiteral("Bt_Busca"), QStringLiteral("Buscar"));
    Bt_Salir = Boton(this, QStringLiteral("Bt_Salir"), QStringLiteral("Salir"));
    Bt_Cambia = Boton(this, QStringLiteral("Bt_Cambia"), QStringLiteral("Modificar"));
    Bt_Imprime = Boton(this, QStringLiteral("Bt_Imprime"), QStringLiteral("Imprimir"));
    Bt_Excel = Boton(this, QStringLiteral("Bt_Excel"), QStringLiteral("Exportar"));
    for (QPushButton* b : {Bt_Busca, Bt_Salir, Bt_Cambia, Bt_Imprime, Bt_Excel}) der->addWidget(b);
    der->addStretch(1);
    l->addLayout(der);
    resize(980, 520);

    // Tab order runs through the search boxes and then the buttons; the grid is left out.
    std::vector<QWidget*> orden{T_Cla, T_Nom, T_Clas};
    orden.insert(orden.end(), T_Cls.begin(), T_Cls.end());
    orden.insert(orden.end(), {Bt_Busca, Bt_Salir, Bt_Cambia, Bt_Imprime, Bt_Excel});
    OrdenTabulador(orden);

    connect(Bt_Busca, &QPushButton::clicked, this, &VentanaCatalogo::Bt_Busca_Click);
    connect(Bt_Salir, &QPushButton::clicked, this, &VentanaCatalogo::Bt_Salir_Click);
    connect(Bt_Cambia, &QPushButton::clicked, this, &VentanaCatalogo::Bt_Cambia_Click);
    connect(Bt_Imprime, &QPushButton::clicked, this, &VentanaCatalogo::Bt_Imprime_Click);
    connect(Bt_Excel, &QPushButton::clicked, this, &VentanaCatalogo::Bt_Excel_Click);
    connect(G_Aux, &QTableView::doubleClicked, this, &VentanaCatalogo::G_Aux_DblClick);

    for (QPushButton* b : {Bt_Cambia, Bt_Imprime, Bt_Excel}) b->setEnabled(false);
    PonColorTexto(G_Aux, ColorSesion(e_.sesion, f_.color));
    // A list that cannot be read leaves the window unopened (the caller shows why).
    *rs_ = BuscaCatalogo(*e_.sesion.Cn_Base, f_, {});
    // An empty result hides the grid and keeps Modificar, Imprimir and Exportar disabled, since
    // each of them works on rows.
    const bool hay = !rs_->Vacio();
    G_Aux->setVisible(hay);
    for (QPushButton* b : {Bt_Cambia, Bt_Imprime, Bt_Excel}) b->setEnabled(hay);
    LlenaGrid();
}

VentanaCatalogo::~VentanaCatalogo() = default;

void VentanaCatalogo::Bt_Busca_Click() {
    // reloj lives until the method returns, so it spans both the search and the refill of the
    // grid.
    RelojArena reloj;
    BusquedaCatalogo b;
    b.clave = T_Cla->text();
    b.nombre = T_Nom->text();
    b.tercero = T_Clas->text();
    // b.codigos[k] takes the text of box k + 1.
    for (size_t k = 0; k < 8; ++k) b.codigos[k] = T_Cls[k]->text();
    // A search that cannot run is shown; the list keeps the rows it had.
    AccionVentana(e_.srv, this, [&] {
        Recordset nuevo = BuscaCatalogo(*e_.sesion.Cn_Base, f_, b);
        *rs_ = std::move(nuevo);
    });
    // The same visibility rule runs after every search, including one that failed and kept the old
    // rows.
    const bool hay = !rs_->Vacio();
    G_Aux->setVisible(hay);
    for (QPushButton* x : {Bt_Cambia, Bt_Imprime, Bt_Excel}) x->setEnabled(hay);
    LlenaGrid();
}

void VentanaCatalogo::LlenaGrid() {
    // The model is reloaded first so that its columns match the new snapshot before any column is
    // hidden or indexed.
    modelo_->Recargado();
    L_Caption->setText(QString::fromUtf8(f_.caption));
    const Recordset& r = *rs_;
    const int cClave = r.IndiceCampo(QLatin1String(f_.clave));
    const int cNombre = r.IndiceCampo(QLatin1String(f_.nombre));
    const int cTercero = r.IndiceCampo(QLatin1String(f_.tercero));
    // Every field is hidden first, and columna reveals only the wanted ones. A field the result
    // lacks gives a negative index and stays hidden.
    for (int c = 0; c < r.Campos(); ++c) G_Aux->setColumnHidden(c, true);
    const auto columna = [&](int c, const QString& titulo) {
        if (c < 0) return;
        modelo_->PonTitulo(r.NombreCampo(c), titulo);
        G_Aux->setColumnHidden(c, false);
    };
    columna(cClave, QStringLiteral("Clave"));
    columna(cNombre, QStringLiteral("Nombre"));
    columna(cTercero, QString::fromUtf8(f_.tituloTercero));
    for (int k = 1; k <= 8; ++k) columna(r.IndiceCampo(CampoCodigo(f_, k)), QString::number(k));
    AnchosColumnas();
    // The current cell goes to row 0, in the key column, or in column 0 when there is no key
    // field. That row is the one Bt_Cambia_Click edits.
    if (!r.Vacio()) G_Aux->setCurrentIndex(modelo_->index(0, std::max(cClave, 0)));
}

void VentanaCatalogo::AnchosColumnas() {
    const Recordset& r = *rs_;
    // The widths are in twips, handed to AnchoColumna. A field the result lacks is skipped.
    const auto ancho = [&](int c, int twips) {
        if (c >= 0) AnchoColumna(G_Aux, c, twips);
    };
    ancho(r.IndiceCampo(QLatin1String(f_.clave)), f_.anchoClave);
    ancho(r.IndiceCampo(QLatin1String(f_.nombre)), 3800);
    ancho(r.IndiceCampo(QLatin1String(f_.tercero)), 800);
    for (int k = 1; k <= 8; ++k) ancho(r.IndiceCampo(CampoCodigo(f_, k)), 500);
}

void VentanaCatalogo::Bt_Cambia_Click() {
    if (rs_->Vacio()) return;
    // A cursor past the last row is moved to the first row, so the dialog always opens on a real
    // row.
    if (rs_->FinDatos()) rs_->Primero();
    // The row is captured before the dialog runs, so the refresh afterwards targets the row that
    // was edited.
    const int fila = rs_->Actual();
    // Titles or descriptions that cannot be read leave the edit window unopened.
    AccionVentana(e_.srv, this, [&] {
        VentanaCodigos d(e_, f_.catalogo, rs_, this);
        d.exec();
    });
    // A stored change, or the row read again after a refused one, shows at once,
    // whole: a code longer than any the list showed widens its column.
    modelo_->FilaCambiada(fila);
    AnchosColumnas();
}

// A double click goes through the same empty check and refresh as Modificar.
void VentanaCatalogo::G_Aux_DblClick() { Bt_Cambia_Click(); }

QStringList VentanaCatalogo::Titulos(const char* primera) const {
    // Eight titles: the given first line, the family's report line, then six empty entries.
    return {QString::fromUtf8(primera), QString::fromUtf8(f_.lineaReporte), {}, {}, {}, {}, {}, {}};
}

void VentanaCatalogo::Bt_Imprime_Click() {
    // Printing never stops the window.
    Omision::IntentaTodo(QStringLiteral("Impresión del catálogo"), [&] {
        // Print and export pass different first titles; each call builds its own list.
        ImprimeDataGrid(e_, this, *rs_, *G_Aux, Titulos("Catalogo de SubClasificaciones"), 1);
    });
}

void VentanaCatalogo::Bt_Excel_Click() {
    const QString archivo = PideArchivoExcel(e_, this);
    // An empty name means no file was chosen, so nothing is exported.
    if (archivo.isEmpty()) return;
    // A failed export has shown its own error.
    if (ExportaDataGrid(e_, this, *rs_, *G_Aux, Titulos("Catalogo de Sub-Clasificaciones"), archivo))
        AvisaExportacion(e_, this);
}

void VentanaCatalogo::Bt_Salir_Click() { CierraVentana(this); }

void VentanaCatalogo::keyPressEvent(QKeyEvent* e) {
    // Only unmodified keys or keypad keys are taken, which covers Enter on the keypad. Any other
    // combination goes to QWidget.
    if (e->modifiers() == Qt::NoModifier || e->modifiers() == Qt::KeypadModifier) {
        if (e->key() == Qt::Key_Escape) {
            Bt_Salir->click();
            return;
        }
        if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
            Bt_Busca->click();
            return;
        }
    }
    QWidget::keyPressEvent(e);
}
