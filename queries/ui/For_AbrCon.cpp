/*
 * Lists the saved queries of one family in a modal dialog and lets the person pick, delete, print
 * or export them. The constructor builds the search row, grid and buttons, then loads the family's
 * unfiltered list. Bt_Busca_Click replaces sentencia_ with a statement built from the search
 * boxes. LlenaGrid is the one place that opens sentencia_ into the shared recordset rs_ and sets
 * which columns and buttons show. Selection, deletion, printing and export all work on rs_, so
 * they depend on LlenaGrid having filled it; Elegida returns what Bt_Sel_Click stored before
 * accepting.
 */
#include "queries/ui/For_AbrCon.h"
#include "core/Sesion.h"
#include "core/db/ModeloRecordset.h"
#include "core/db/Omision.h"
#include "core/db/Recordset.h"
#include "core/printing/ui/Mod_ImpValtemora.h"
#include "core/ui/AccionVentana.h"
#include "core/ui/Controles.h"
#include "core/ui/RelojArena.h"
#include "core/ui/Entorno.h"
#include "core/ui/Servicios.h"
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// The columns of the list by field: caption and width in twips. Every other column
// is hidden.
struct ColumnaLista {
    const char* campo;
    const char* titulo;
    int ancho;
};
// Order here is the order LlenaGrid captions and sizes the columns; a field the statement does not
// return is skipped there, not shown blank.
const ColumnaLista kColumnas[] = {
    {"F_NomCon", "Consulta", 1200},          {"F_FCC", "Creación", 1100},
    {"F_FCM", "Modificación", 1100},         {"F_UsuCre", "User creó", 1100},
    {"F_UsuMod", "User modificó", 1100},     {"F_ObsCon", "Observación consulta", 3300},
};

}  // namespace

For_AbrCon::For_AbrCon(const Entorno& e, FamiliaConsulta familia, QWidget* padre)
    : QDialog(padre), e_(e), familia_(familia), rs_(std::make_shared<Recordset>()) {
    setObjectName(QStringLiteral("For_AbrCon"));
    setWindowTitle(QStringLiteral(" Abrir Consulta"));
    setModal(true);

    auto* l = new QVBoxLayout(this);
    auto* busqueda = new QGridLayout;
    T_Nom = Caja(this, QStringLiteral("T_Nom"), 10);
    T_FM = CampoFecha(this, QStringLiteral("T_FM"));
    T_UC = Caja(this, QStringLiteral("T_UC"), 10);
    T_UM = Caja(this, QStringLiteral("T_UM"), 10);
    T_Obs = Caja(this, QStringLiteral("T_Obs"), 30);
    const std::pair<const char*, QWidget*> cajas[] = {{"Consulta", T_Nom},      {"Modificación", T_FM},
                                                      {"User creó", T_UC},      {"User modificó", T_UM},
                                                      {"Observaciones", T_Obs}};
    int col = 0;
    // Each caption goes in row 0 and its box in row 1 of the same column; after five boxes col is
    // 5, which places the search button beside the last box.
    for (const auto& [texto, caja] : cajas) {
        auto* e = new QLabel(QString::fromUtf8(texto), this);
        e->setBuddy(caja);
        busqueda->addWidget(e, 0, col);
        busqueda->addWidget(caja, 1, col);
        ++col;
    }
    Bt_Busca = Boton(this, QStringLiteral("Bt_Busca"), QStringLiteral("Buscar"));
    // As the default button, Enter in any search box runs the search.
    Bt_Busca->setDefault(true);
    busqueda->addWidget(Bt_Busca, 1, col);
    l->addLayout(busqueda);

    L_Caption = TituloRejilla(this, QStringLiteral("Consultas"));
    G_Aux = Rejilla(this, QStringLiteral("G_Aux"));
    modelo_ = MuestraRecordset(G_Aux, rs_, this);
    l->addWidget(L_Caption);
    l->addWidget(G_Aux, 1);

    auto* botones = new QHBoxLayout;
    Bt_Sel = Boton(this, QStringLiteral("Bt_Sel"), QStringLiteral("Seleccionar"));
    Bt_Baja = Boton(this, QStringLiteral("Bt_Baja"), QStringLiteral("Baja"));
    Bt_Imprime = Boton(this, QStringLiteral("Bt_Imprime"), QStringLiteral("Imprimir"));
    Bt_Excel = Boton(this, QStringLiteral("Bt_Excel"), QStringLiteral("Exportar"));
    Bt_Salir = Boton(this, QStringLiteral("Bt_Salir"), QStringLiteral("Salir"));
    // These four start disabled: LlenaGrid enables Seleccionar, Imprimir and Exportar when rows
    // exist, while Baja is enabled only by a click on the grid.
    for (QPushButton* b : {Bt_Sel, Bt_Baja, Bt_Imprime, Bt_Excel}) {
        b->setEnabled(false);
        botones->addWidget(b);
    }
    botones->addStretch(1);
    botones->addWidget(Bt_Salir);
    l->addLayout(botones);
    resize(720, 420);

    connect(Bt_Busca, &QPushButton::clicked, this, &For_AbrCon::Bt_Busca_Click);
    connect(Bt_Sel, &QPushButton::clicked, this, &For_AbrCon::Bt_Sel_Click);
    connect(Bt_Baja, &QPushButton::clicked, this, &For_AbrCon::Bt_Baja_Click);
    connect(Bt_Imprime, &QPushButton::clicked, this, &For_AbrCon::Bt_Imprime_Click);
    connect(Bt_Excel, &QPushButton::clicked, this, &For_AbrCon::Bt_Excel_Click);
    connect(Bt_Salir, &QPushButton::clicked, this, &QDialog::reject);
    // Baja needs an explicit single click on a row; LlenaGrid can disable it but never enables it.
    connect(G_Aux, &QTableView::clicked, this, [this] { Bt_Baja->setEnabled(true); });
    connect(G_Aux, &QTableView::doubleClicked, this, &For_AbrCon::Bt_Sel_Click);

    // Form_Load
    T_FM->setDate(e_.srv.Hoy());
    // The first list uses SqlLista with no search argument, so T_FM's date of today only takes
    // effect once Buscar is pressed.
    sentencia_ = AlmacenConsultas::SqlLista(familia_);
    AccionVentana(e_.srv, this, [this] { LlenaGrid(); });
}

For_AbrCon::~For_AbrCon() = default;

void For_AbrCon::LlenaGrid() {
    AlmacenConsultas almacen(*e_.sesion.Cn_Base);
    *rs_ = almacen.Abre(sentencia_);
    // The model is told after the recordset's contents were replaced by the assignment above.
    modelo_->Recargado();
    // With no rows the grid and its caption are hidden, and every action button but Salir ends up
    // disabled.
    const bool hay = !rs_->Vacio();
    G_Aux->setVisible(hay);
    L_Caption->setVisible(hay);
    Bt_Sel->setEnabled(hay);
    Bt_Imprime->setEnabled(hay);
    Bt_Excel->setEnabled(hay);
    if (!hay) Bt_Baja->setEnabled(false);

    // Every column is hidden first, then only the kColumnas fields the recordset returns
    // (IndiceCampo not negative) are shown with their caption and width.
    for (int c = 0; c < rs_->Campos(); ++c) G_Aux->setColumnHidden(c, true);
    for (const ColumnaLista& k : kColumnas) {
        const QString campo = QLatin1String(k.campo);
        const int c = rs_->IndiceCampo(campo);
        if (c < 0) continue;
        modelo_->PonTitulo(campo, QString::fromUtf8(k.titulo));
        G_Aux->setColumnHidden(c, false);
        AnchoColumna(G_Aux, c, k.ancho);
    }
    // The recordset is moved to its first row and the grid's current cell set to row 0 of
    // F_NomCon, so Seleccionar without a click takes the first query.
    if (hay) {
        rs_->Primero();
        G_Aux->setCurrentIndex(modelo_->index(0, rs_->IndiceCampo(QStringLiteral("F_NomCon"))));
    }
}

void For_AbrCon::Bt_Busca_Click() {
    // The hourglass lasts as long as this object, that is, for the whole method.
    RelojArena reloj;
    // Field order of the search: modification date, name, creator, modifier, comment.
    const BusquedaConsultas b{T_FM->date(), T_Nom->text(), T_UC->text(), T_UM->text(), T_Obs->text()};
    // The search is passed by address; b lives only in this method, while the resulting statement
    // is kept in sentencia_ for later reloads.
    sentencia_ = AlmacenConsultas::SqlLista(familia_, &b);
    AccionVentana(e_.srv, this, [this] { LlenaGrid(); });
}

void For_AbrCon::Bt_Sel_Click() {
    // An empty list leaves the dialog open with no choice made.
    if (rs_->Vacio()) return;
    // Past the last row the recordset is rewound, so the name is read from a real row.
    if (rs_->FinDatos()) rs_->Primero();
    // The name comes from the recordset's current row and is what Elegida returns after accept.
    elegida_ = rs_->Texto(QStringLiteral("F_NomCon"));
    accept();
}

void For_AbrCon::Bt_Baja_Click() {
    if (rs_->Vacio()) return;
    if (rs_->FinDatos()) rs_->Primero();
    // A row changed or deleted meanwhile by another workstation is not deleted; the
    // list is read again either way.
    AccionVentana(e_.srv, this, [this] { rs_->Borra(); });
    AccionVentana(e_.srv, this, [this] { LlenaGrid(); });
    // After the reload no row counts as picked, so Baja waits for another click and focus returns
    // to the name box.
    Bt_Baja->setEnabled(false);
    T_Nom->setFocus();
}

QStringList For_AbrCon::Titulos() const {
    QStringList t{QStringLiteral("Catalogo de consultas"),
                  familia_ == FamiliaConsulta::Cxc ? QStringLiteral("CXC") : QStringLiteral("VENTAS")};
    while (t.size() < 8) t << QString();
    return t;
}

void For_AbrCon::Bt_Imprime_Click() {
    // Printing never stops the dialog.
    Omision::IntentaTodo(QStringLiteral("Impresión de las consultas"),
                         [&] { ImprimeDataGrid(e_, this, *rs_, *G_Aux, Titulos(), 1); });
    // The cursor is reset after printing whether it succeeded or not.
    unsetCursor();
}

void For_AbrCon::Bt_Excel_Click() {
    const QString archivo = PideArchivoExcel(e_, this, QStringLiteral("Guardar exportación a Excel®® (*.xlsx)"),
                                             QStringLiteral("Archivos de Excel®® (*.xlsx)"));
    // An empty path means the file dialog was cancelled: nothing is exported and no message shows.
    if (archivo.isEmpty()) return;
    // The routine shows its own message when the workbook could not be written.
    if (!ExportaDataGrid(e_, this, *rs_, *G_Aux, Titulos(), archivo)) return;
    // The success message appears only when ExportaDataGrid answered true.
    e_.srv.Mensaje(this, QStringLiteral("Exportación efectuada con éxito"), QStringLiteral("Ok"),
                   Icono::Informacion);
}
