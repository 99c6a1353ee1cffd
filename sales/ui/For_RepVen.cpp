#include "sales/ui/For_RepVen.h"
#include "sales/ResultadoVentas.h"
#include "core/ui/For_Ayuda.h"
#include "core/ui/Servicios.h"
#include "core/Accesos.h"
#include "core/Rutinas.h"
#include "core/Sesion.h"
#include "core/db/Conexion.h"
#include "core/db/Recordset.h"
#include "core/printing/ColorOle.h"
#include "queries/ui/ArrastreCampos.h"
#include "core/ui/Controles.h"
#include "queries/ui/RejillaFiltro.h"
#include "core/ui/RelojArena.h"
#include "sales/MotorVentas.h"
#include "core/ui/SeleccionTexto.h"
#include "sales/CamposVentas.h"
#include "sales/FiltroVentas.h"
#include "sales/OpcionesVentas.h"
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QDateEdit>
#include <QDragEnterEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QSignalBlocker>
#include <QStyle>
#include <QVBoxLayout>

using namespace ControlesConstructor;

namespace {

// Section header: bold white text on the given colour. The text is plain, so no markup in it is
// interpreted.
QLabel* Encabezado(QWidget* padre, const QString& nombre, const QString& texto, quint32 fondo) {
    auto* l = new QLabel(texto, padre);
    l->setObjectName(nombre);
    l->setTextFormat(Qt::PlainText);
    l->setAlignment(Qt::AlignCenter);
    l->setStyleSheet(QStringLiteral("QLabel { background-color: %1; color: #ffffff; font-weight: bold; }")
                         .arg(ColorCss(fondo)));
    return l;
}

QCheckBox* Casilla(QWidget* padre, const QString& nombre, const QString& texto) {
    auto* c = Normal(new QCheckBox(texto, padre));
    c->setObjectName(nombre);
    return c;
}

QDateEdit* Fecha(QWidget* padre, const QString& nombre, const QString& formato) {
    return Normal(CampoFecha(padre, nombre, formato));
}

// A date set by the program: no reaction of the picker runs.
void PonFecha(QDateEdit* f, const QDate& d) {
    // The blocker lifts when the function returns, so the date is set with signals silent.
    const QSignalBlocker b(f);
    f->setDate(d);
}

// The month pickers may show any day. Reading them through this gives the first of the month that
// the annual kind uses.
QDate PrimeroDelMes(const QDate& d) { return QDate(d.year(), d.month(), 1); }

// An item of the concept list carries its concept's number in its data, set when the
// list is filled; the text is only what the person reads.
int NumeroDe(const QListWidgetItem* it) { return it->data(Qt::UserRole).toInt(); }

CampoConsulta CampoDe(const EstadoEtiqueta& e) {
    CampoConsulta c;
    // An empty label gives an empty field. A tag missing from the table keeps its name and caption
    // but no group.
    if (e.Vacia()) return c;
    c.campo = e.tag;
    c.titulo = e.titulo;
    if (const CampoVentas* cv = BuscaCampoVentas(e.tag)) c.grupo = QLatin1Char(cv->grupo);
    return c;
}

// The state of a label holding a field of the button table; empty for an empty or
// unknown field.
EstadoEtiqueta EstadoDe(const CampoConsulta& c) {
    EstadoEtiqueta e;
    const CampoVentas* cv = BuscaCampoVentas(c.campo);
    // Both an empty field and a name unknown to the table leave the label's state empty.
    if (c.Vacio() || !cv) return e;
    e.titulo = c.titulo;
    e.tag = c.campo;
    e.color = cv->Color();
    return e;
}

}  // namespace

For_RepVen::For_RepVen(const Entorno& e, QWidget* padre) : ConstructorConsulta(e, padre) {
    setObjectName(QStringLiteral("For_RepVen"));
    setWindowTitle(QStringLiteral("Información Valtemora"));
    QFont letra(QStringLiteral("Arial"), 8);
    setFont(letra);
    buscador_ = [this](QWidget* p, int tipo, int numero) { return MuestraAyuda(e_, p, tipo, numero); };
    CreaControles();

    // Form_Load
    const Sesion& s = e_.sesion;
    // Session colour entries: 8 for clients, 10 for suppliers, 9 for products. The
    // inverted-figures box takes the clients' colour.
    const QColor clientes = ColorOle(s.V_Colores[8]);
    const QColor proveedores = ColorOle(s.V_Colores[10]);
    const QColor productos = ColorOle(s.V_Colores[9]);
    Ch_Fac->setStyleSheet(QStringLiteral("QCheckBox { color: %1; }").arg(clientes.name()));
    Ch_CI->setStyleSheet(QStringLiteral("QCheckBox { color: %1; }").arg(clientes.name()));
    Ch_Com->setStyleSheet(QStringLiteral("QCheckBox { color: %1; }").arg(proveedores.name()));
    for (QGroupBox* g : {Fr_Pro, Fr_SPro})
        g->setStyleSheet(QStringLiteral("QGroupBox { color: %1; }").arg(productos.name()));
    // Runs after CreaControles, because it fills and clears the widgets created there.
    InicializaCampos();
}

For_RepVen::~For_RepVen() = default;

QGroupBox* For_RepVen::CreaMarcoCampos(const char* marco) {
    const MarcoCampos* m = nullptr;
    // The frame name must be one listed in kMarcosCampos; if listed twice, the last entry wins.
    for (const MarcoCampos& x : kMarcosCampos)
        if (qstrcmp(x.nombre, marco) == 0) m = &x;
    auto* g = Marco(this, Utf8(m->nombre), Utf8(m->titulo));
    auto* l = new QVBoxLayout(g);
    l->setContentsMargins(3, 3, 3, 3);
    l->setSpacing(2);
    // A frame has a header only when its entry names a label and gives a nonzero colour.
    if (*m->etiqueta && m->colorEtiqueta)
        l->addWidget(Encabezado(g, Utf8(m->etiqueta), Utf8(m->textoEtiqueta), m->colorEtiqueta));
    auto* rejilla = new QGridLayout;
    rejilla->setSpacing(2);
    int i = 0;
    for (const CampoVentas& c : CamposVentas()) {
        if (qstrcmp(c.marco, marco) != 0) continue;
        // Buttons fill the grid row by row. With porFila 3, the fifth button of the frame (i 4)
        // lands at row 1, column 1.
        rejilla->addWidget(CreaBotonCampo(c.nombre, c.titulo, c.grupo, c.Color(), c.ayuda, g), i / m->porFila,
                           i % m->porFila);
        ++i;
    }
    l->addLayout(rejilla);
    return g;
}

void For_RepVen::CreaControles() {
    auto* principal = new QHBoxLayout(this);
    principal->setContentsMargins(4, 4, 4, 4);
    auto* izq = new QVBoxLayout;
    auto* der = new QVBoxLayout;
    // The left column gets three parts of the width and the right column one.
    principal->addLayout(izq, 3);
    principal->addLayout(der, 1);

    // Field buttons.
    Label13 = Encabezado(this, QStringLiteral("Label13"), QStringLiteral("NIVELES  [ 1, 2, 3, 4 ]"), 0x004000);
    izq->addWidget(Label13);
    auto* Frame8 = Marco(this, QStringLiteral("Frame8"), QString());
    auto* g8 = new QGridLayout(Frame8);
    g8->setContentsMargins(3, 3, 3, 3);
    g8->setSpacing(3);
    g8->addWidget(CreaMarcoCampos("Fr_Cli"), 0, 0);
    Fr_Pro = CreaMarcoCampos("Fr_Pro");
    g8->addWidget(Fr_Pro, 0, 1);
    g8->addWidget(CreaMarcoCampos("Frame1"), 1, 0);
    Fr_SPro = CreaMarcoCampos("Fr_SPro");
    g8->addWidget(Fr_SPro, 1, 1);
    auto* fila4 = new QHBoxLayout;
    fila4->addWidget(CreaMarcoCampos("Frame4"));
    {
        // "Uni. Esp.": the two special unit measures, inside the field-button frame.
        auto* especial = new QVBoxLayout;
        auto* Label4 = new QLabel(QStringLiteral("Uni. Esp."), Frame8);
        Label4->setObjectName(QStringLiteral("Label4"));
        Normal(Label4);
        especial->addWidget(Label4);
        for (const CampoVentas& c : CamposVentas()) {
            // The "Frame8" fields are stacked in this column instead of getting a frame of their
            // own.
            if (qstrcmp(c.marco, "Frame8") != 0) continue;
            especial->addWidget(CreaBotonCampo(c.nombre, c.titulo, c.grupo, c.Color(), c.ayuda, Frame8));
        }
        especial->addStretch();
        fila4->addLayout(especial);
    }
    g8->addLayout(fila4, 2, 0, 1, 2);
    izq->addWidget(Frame8);

    // Levels and measures.
    auto* filaEtiquetas = new QHBoxLayout;
    auto* Frame6 = MarcoEtiquetas(this, QStringLiteral("Frame6"), QStringLiteral("NIVELES  [ 1, 2, 3, 4 ]"));
    auto* Frame7 = MarcoEtiquetas(this, QStringLiteral("Frame7"), QStringLiteral("CIFRAS  [ 1, 2, 3, 4 ]"));
    auto* g6 = new QGridLayout(Frame6);
    // The measure labels in one row, each the same gap from the next, the notice in
    // place of the last three while they are hidden. (A grid with the notice spanning
    // their columns, even hidden, left no gap between them.)
    auto* g7 = new QHBoxLayout(Frame7);
    // The measure row uses the same gap as the level grid, so both rows line up.
    g7->setSpacing(g6->horizontalSpacing());
    for (int i = 0; i < 4; ++i) {
        // Labels are named N1..N4 and C1..C4. Each row gets its own drop rule and prompt text.
        N[i] = new EtiquetaCampo(tablero_, QStringLiteral("N%1").arg(i + 1), kReglaNivel, kTextoNivel, Frame6);
        C[i] = new EtiquetaCampo(tablero_, QStringLiteral("C%1").arg(i + 1), kReglaCifra, kTextoCifra, Frame7);
        for (EtiquetaCampo* e : {N[i], C[i]}) e->setFixedSize(65, 25);
        g6->addWidget(N[i], 0, i);
        g7->addWidget(C[i]);
    }
    L_Cif = new QLabel(QStringLiteral("Solo Una Cifra por Tipo de Consulta"), Frame7);
    L_Cif->setObjectName(QStringLiteral("L_Cif"));
    // One line: it has the room of three labels, and a wrapped label would ask the
    // window for the height of many lines.
    L_Cif->setAlignment(Qt::AlignCenter);
    L_Cif->hide();
    // The notice gets stretch 1 so it takes the room that the three hidden labels free.
    g7->addWidget(L_Cif, 1);
    g7->addStretch();
    filaEtiquetas->addWidget(Frame6);
    filaEtiquetas->addWidget(Frame7);
    izq->addLayout(filaEtiquetas);

    // Trash strip and the query buttons.
    auto* filaBasura = new QHBoxLayout;
    filaBasura->addWidget(CreaBasura(44), 1);
    BT_Limpia = BotonNormal(this, QStringLiteral("BT_Limpia"), QStringLiteral("Limpiar"));
    BT_Limpia->setStyleSheet(QStringLiteral("QPushButton { background-color: #ffffff; }"));
    Bt_Abre = BotonNormal(this, QStringLiteral("Bt_Abre"), QStringLiteral("Abrir"));
    Bt_Graba = BotonNormal(this, QStringLiteral("Bt_Graba"), QStringLiteral("Graba"));
    for (QPushButton* b : {Bt_Abre, Bt_Graba}) b->setStyleSheet(QStringLiteral("QPushButton { background-color: #c0ffc0; }"));
    for (QPushButton* b : {BT_Limpia, Bt_Abre, Bt_Graba}) filaBasura->addWidget(b);
    izq->addLayout(filaBasura);

    // Filters.
    auto* Frame17 = Marco(this, QStringLiteral("Frame17"), QStringLiteral("FILTROS  [ Cte|Prv,  Campo, Operador, Valor]"));
    auto* l17 = new QVBoxLayout(Frame17);
    auto* filaFiltro = new QHBoxLayout;
    Op_CP = GrupoOpciones(this, Frame17, filaFiltro, QStringLiteral("Op_CP"),
                          {{QStringLiteral("Cte"), {}}, {QStringLiteral("Prv"), {}}});
    CreaFilaFiltro(Frame17, filaFiltro, QStringLiteral("Agregar"), true);
    l17->addLayout(filaFiltro);
    // The grid has nine columns with pixel widths; "F" and "T" have width 0.
    l17->addWidget(CreaRejillaFiltro({{QStringLiteral("Y/O"), 40, false},
                                      {QStringLiteral("("), 20, false},
                                      {QStringLiteral("Y/O2"), 40, false},
                                      {QStringLiteral("Campo"), 80, true},
                                      {QStringLiteral("Oper."), 60, true},
                                      {QStringLiteral("Valor"), 350, true},
                                      {QStringLiteral("F"), 0, true},
                                      {QStringLiteral("T"), 0, true},
                                      {QStringLiteral(")"), 20, false}},
                                     Frame17, 90));
    izq->addWidget(Frame17, 1);

    // Kind and dates, run and exit.
    auto* filaTipo = new QHBoxLayout;
    auto* Frame16 = Marco(this, QStringLiteral("Frame16"), QStringLiteral("Tipo de CONSULTA"));
    auto* g16 = new QGridLayout(Frame16);
    Op_Con = new QButtonGroup(this);
    Op_Con->setObjectName(QStringLiteral("Op_Con"));
    const QStringList tipos = {QStringLiteral("Periodo"), QStringLiteral("Comparativa"), QStringLiteral("Anual")};
    for (int i = 0; i < 3; ++i) {
        // The ids 0, 1 and 2 stand for Periodo, Comparativa and Anual;
        // TipoConsulta(OpcionMarcada(Op_Con)) casts them in that order.
        QRadioButton* o = Opcion(Frame16, Op_Con, QStringLiteral("Op_Con"), i, tipos[i]);
        o->setStyleSheet(QStringLiteral("QRadioButton { background-color: #ff8000; padding: 2px; }"));
        g16->addWidget(o, i, 0);
    }
    auto* Fr_Per = Marco(Frame16, QStringLiteral("Fr_Per"), QString());
    auto* gPer = new QGridLayout(Fr_Per);
    const QString dma = QStringLiteral("dd/MM/yyyy");
    T_FI = Fecha(Fr_Per, QStringLiteral("T_FI"), dma);
    T_FF = Fecha(Fr_Per, QStringLiteral("T_FF"), dma);
    T_FIC = Fecha(Fr_Per, QStringLiteral("T_FIC"), dma);
    T_FFC = Fecha(Fr_Per, QStringLiteral("T_FFC"), dma);
    gPer->addWidget(T_FI, 0, 0);
    gPer->addWidget(T_FF, 0, 1);
    gPer->addWidget(T_FIC, 1, 0);
    gPer->addWidget(T_FFC, 1, 1);
    g16->addWidget(Fr_Per, 0, 1, 2, 1);
    auto* Fr_Anu = Marco(Frame16, QStringLiteral("Fr_Anu"), QString());
    auto* gAnu = new QGridLayout(Fr_Anu);
    const QString mes = QStringLiteral("MMM, yyyy");
    DTPicker1 = Fecha(Fr_Anu, QStringLiteral("DTPicker1"), mes);
    DTPicker2 = Fecha(Fr_Anu, QStringLiteral("DTPicker2"), mes);
    gAnu->addWidget(Normal(new QLabel(QStringLiteral("Inicio"), Fr_Anu)), 0, 0);
    gAnu->addWidget(DTPicker1, 0, 1);
    gAnu->addWidget(Normal(new QLabel(QStringLiteral("Fin"), Fr_Anu)), 0, 2);
    gAnu->addWidget(DTPicker2, 0, 3);
    g16->addWidget(Fr_Anu, 2, 1);
    filaTipo->addWidget(Frame16, 1);
    auto* botonesFin = new QVBoxLayout;
    // Creates Bt_Ok and Bt_Salir, which the next loop sizes and places.
    CreaBotonesCorrida();
    for (QPushButton* b : {Bt_Ok, Bt_Salir}) {
        b->setMinimumHeight(36);
        botonesFin->addWidget(b);
    }
    filaTipo->addLayout(botonesFin);
    izq->addLayout(filaTipo);

    // Right column: measure buttons, base, concepts, special views.
    Label3 = Encabezado(this, QStringLiteral("Label3"), QStringLiteral("CIFRAS  [ 1, 2, 3, 4 ]"), 0x400040);
    der->addWidget(Label3);
    auto* Frame5 = Marco(this, QStringLiteral("Frame5"), QString());
    auto* l5 = new QVBoxLayout(Frame5);
    l5->setContentsMargins(3, 3, 3, 3);
    for (const char* m : {"Frame11", "Frame13", "Frame12", "Frame14"}) l5->addWidget(CreaMarcoCampos(m));
    der->addWidget(Frame5);

    auto* Frame2 = Marco(this, QStringLiteral("Frame2"), QStringLiteral("Base de Consulta"));
    auto* l2 = new QHBoxLayout(Frame2);
    Op_Mod = GrupoOpciones(this, Frame2, l2, QStringLiteral("Op_Mod"),
                           {{QStringLiteral("Movs. al Inv."), QStringLiteral("Información del módulo de Movimientos al Inventario")},
                            {QStringLiteral("Módulos"),
                             QStringLiteral("Información de los módulos (Facturación, Compras y Mov. Inv.)")}});
    der->addWidget(Frame2);

    auto* Frame10 = Marco(this, QStringLiteral("Frame10"), QStringLiteral("Conceptos"));
    auto* l10 = new QHBoxLayout(Frame10);
    Ls_Con = Normal(new QListWidget(Frame10));
    Ls_Con->setObjectName(QStringLiteral("Ls_Con"));
    Ls_Con->setSelectionMode(QAbstractItemView::MultiSelection);
    l10->addWidget(Ls_Con, 1);
    auto* atajos = new QVBoxLayout;
    Ch_Sel = Casilla(Frame10, QStringLiteral("Ch_Sel"), QStringLiteral("Todos"));
    Ch_Fac = Casilla(Frame10, QStringLiteral("Ch_Fac"), QStringLiteral("Ventas"));
    Ch_Com = Casilla(Frame10, QStringLiteral("Ch_Com"), QStringLiteral("Compras"));
    for (QCheckBox* c : {Ch_Sel, Ch_Fac, Ch_Com}) atajos->addWidget(c);
    atajos->addStretch();
    l10->addLayout(atajos);
    der->addWidget(Frame10, 1);

    auto* Fr_VE = Marco(this, QStringLiteral("Fr_VE"), QStringLiteral("Vistas Especiales (Ventas)"));
    auto* lVE = new QVBoxLayout(Fr_VE);
    Ch_CI = Casilla(Fr_VE, QStringLiteral("Ch_CI"), QStringLiteral("Ver cifras invertidas"));
    lVE->addWidget(Ch_CI);
    auto* filaVE = new QHBoxLayout;
    auto* Fr_Rem = Marco(Fr_VE, QStringLiteral("Fr_Rem"), QString());
    auto* lRem = new QHBoxLayout(Fr_Rem);
    Op_CR = GrupoOpciones(this, Fr_Rem, lRem, QStringLiteral("Op_CR"),
                          {{QStringLiteral("-Rem"), QStringLiteral("-Remisiones (No Incluye Remisiones)")},
                           {QStringLiteral("+Rem"), QStringLiteral("+Remisiones (Incluye Remisiones No Facturadas)")}});
    auto* Fr_Kit = Marco(Fr_VE, QStringLiteral("Fr_Kit"), QString());
    auto* lKit = new QHBoxLayout(Fr_Kit);
    Op_TP = GrupoOpciones(this, Fr_Kit, lKit, QStringLiteral("Op_TP"),
                          {{QStringLiteral("K/G"), QStringLiteral("K/G (Consulta con KIT's y Grupos)")},
                           {QStringLiteral("Com."), QStringLiteral("Componentes (Consulta con Componentes)")}});
    filaVE->addWidget(Fr_Rem);
    filaVE->addWidget(Fr_Kit);
    lVE->addLayout(filaVE);
    der->addWidget(Fr_VE);

    // Design state.
    Op_Con->button(0)->setChecked(true);
    Op_Mod->button(1)->setChecked(true);
    Op_CR->button(0)->setChecked(true);
    Op_TP->button(0)->setChecked(true);
    Op_CP->button(0)->setChecked(true);
    T_FIC->setEnabled(false);
    T_FFC->setEnabled(false);
    DTPicker1->setEnabled(false);
    DTPicker2->setEnabled(false);

    // Reactions. Options, check boxes and the list react to changes made from code
    // too, as the loading of saved queries and the shortcuts rely on.
    connect(Op_Con, &QButtonGroup::idToggled, this, [this](int id, bool on) {
        if (on) Op_Con_Click(id);
    });
    connect(Op_Mod, &QButtonGroup::idToggled, this, [this](int id, bool on) {
        if (on) Op_Mod_Click(id);
    });
    connect(Ch_Sel, &QCheckBox::toggled, this, [this](bool on) {
        SeleccionaTodos(on);
        Ch_Fac->setChecked(on);
        Ch_Com->setChecked(on);
    });
    connect(Ch_Fac, &QCheckBox::toggled, this, [this](bool on) {
        MarcaConceptosVenta(on);
        HabilitaOpciones();
    });
    connect(Ch_Com, &QCheckBox::toggled, this, [this](bool on) {
        MarcaConceptosCompra(on);
        HabilitaOpciones();
    });
    connect(Ls_Con, &QListWidget::itemSelectionChanged, this, [this] {
        // While MarcaConceptosSi or PonConsulta changes many items, the per-item signal is
        // skipped; those callers recompute once at the end.
        if (!marcandoConceptos_) HabilitaOpciones();
    });
    // The first month reacts to the person's edits only; dates set by the program
    // go through PonFecha, which keeps it silent.
    connect(DTPicker1, &QDateEdit::dateChanged, this, [this] { DTPicker1_Change(); });

    connect(BT_Limpia, &QPushButton::clicked, this, &For_RepVen::BT_Limpia_Click);
    connect(Bt_Salir, &QPushButton::clicked, this, &For_RepVen::Bt_Salir_Click);
    connect(Bt_Ok, &QPushButton::clicked, this, &For_RepVen::Bt_Ok_Click);
    connect(Bt_Abre, &QPushButton::clicked, this, &For_RepVen::abrirPedido);
    connect(Bt_Graba, &QPushButton::clicked, this, &For_RepVen::grabarPedido);
    connect(Bt_Add, &QPushButton::clicked, this, &ConstructorConsulta::Bt_Add_Click);
    connect(Bt_Bor, &QPushButton::clicked, this, &For_RepVen::Bt_Bor_Click);
    connect(Bt_Ayu, &QPushButton::clicked, this, &ConstructorConsulta::Bt_Ayu_Click);
    EscapePulsaGraba();
}

// ---- load, reset, close ----

void For_RepVen::InicializaCampos() {
    Sesion& s = e_.sesion;
    // The sub-classifications (the fields whose descriptor has a number): the
    // products' by their own titles, the clients' by the clients' and the suppliers'.
    if (s.Cn_Base)
        for (const CampoVentas& f : CamposVentas())
            if (f.nombres.numero)
                PonTituloSubCls(f, f.nombres.ayuda == AyudaCodigo::SubClsProducto
                                       ? QStringList{QStringLiteral("P")}
                                       : QStringList{QStringLiteral("C"), QStringLiteral("V")});

    // Date limits come from the session when valid, otherwise from the defaults.
    const QDate min = s.V_FechaMin.isValid() ? s.V_FechaMin : kFechaMinPorOmision;
    const QDate max = s.V_FechaMax.isValid() ? s.V_FechaMax : kFechaMaxPorOmision;
    const FechasVentas f = FechasIniciales(e_.srv.Hoy(), min, max);
    PonFecha(T_FI, f.fi);
    PonFecha(T_FF, f.ff);
    PonFecha(T_FIC, f.fic);
    PonFecha(T_FFC, f.ffc);
    PonFecha(DTPicker1, f.mesIni);
    PonFecha(DTPicker2, f.mesFin);
    // Remembers the opening month span. With the default twelve-month window it is 11, which makes
    // DTPicker1_Change move the last month along with the first.
    lapso_ = MesesEntre(f.mesIni, f.mesFin);

    Cb_Oper->clear();
    // The operator list is refilled and reset to its first entry.
    Cb_Oper->addItems(OperadoresFiltro());
    Cb_Oper->setCurrentIndex(0);

    PonConceptos();
    // The measures the logged-in user may not see (the table the login loaded).
    for (const CampoVentas& f : CamposVentas()) {
        // Only measures the user may not see are handled; each one's button is disabled when a
        // button of that name exists.
        if (!f.EsCifra() || CifraVisible(s.V_Cifras, QLatin1String(f.nombre))) continue;
        if (auto* b = findChild<BotonCampo*>(QLatin1String(f.nombre))) b->setEnabled(false);
    }
    // Clearing last leaves the window with no labels, filters or selected concepts.
    LimpiaConsulta();
}

void For_RepVen::LimpiaConsulta() {
    // The special views start disabled; HabilitaOpciones turns them on again when only Ventas is
    // ticked.
    Ch_CI->setEnabled(false);
    for (QButtonGroup* g : {Op_CR, Op_TP})
        for (QAbstractButton* b : g->buttons()) b->setEnabled(false);
    for (int i = 0; i < 4; ++i) {
        N[i]->Vacia();
        C[i]->Vacia();
    }
    CamFil->Vacia();
    T_Valor->clear();
    G_Fil->Reinicia();
    // The list is cleared directly. Unticking the boxes then runs their handlers only for the
    // boxes that were ticked.
    SeleccionaTodos(false);
    for (QCheckBox* c : {Ch_Sel, Ch_Fac, Ch_Com}) c->setChecked(false);
    Bt_Graba->setEnabled(false);
    Bt_Bor->setEnabled(false);
}

void For_RepVen::RecorreCampos() {
    RecorreFila(N);
    RecorreFila(C);
}

void For_RepVen::Bt_Ok_Click() {
    RecorreCampos();
    repaint();
    Servicios& srv = e_.srv;
    // A rejected query returns before the run starts, leaving "Graba" as it was.
    if (const auto rechazo = ValidaCorrida(Consulta())) {
        srv.Error(this, rechazo->texto);
        return;
    }
    {
        // The builder stays disabled, with the hourglass on the run button, until the
        // result window closes; the pointer is the hourglass only while the run works.
        const QCursor antes = Bt_Ok->cursor();
        Bt_Ok->setCursor(Qt::WaitCursor);
        Corrida corrida(this);
        // Only the pickers of the current kind are clamped, and the query is read again so the
        // month check sees the clamped dates.
        AcotaFechas();
        repaint();
        const ConsultaVentas c = Consulta();
        if (const auto rechazo = ValidaMeses(c)) {
            // The hourglass ends before the message box so the pointer is normal while it shows.
            corrida.TerminaReloj();
            srv.Error(this, rechazo->texto);
        } else {
            // The signal is sent before the run, whatever the run's outcome.
            emit consultaPedida(c);
            if (const auto resultado = GeneraConsulta(c, corrida)) {
                // The last query and result are kept only when the run succeeds.
                ultimaConsulta_ = c;
                ultimoResultado_ = *resultado;
                EntregaResultado(DescripcionVentas(c, *resultado, e_.sesion.V_Colores));
            }
        }
        Bt_Ok->setCursor(antes);
    }
    // Reached after every run attempt that passed the first check, failed runs included.
    Bt_Graba->setEnabled(true);
}

std::optional<MotorVentas::Resultado> For_RepVen::GeneraConsulta(const ConsultaVentas& c, Corrida& corrida) {
    Sesion& s = e_.sesion;
    Conexion* base = corrida.Base();
    // No connection ends the run without a message from here.
    if (!base) return std::nullopt;
    const MotorVentas::Resultado r = MotorVentas(*base, s.V_RutaTrabajo).Ejecuta(c, s.V_Cifras);
    corrida.TerminaReloj();
    if (!r.Ok()) {
        // A failure that names no icon is shown as critical.
        e_.srv.Mensaje(this, r.mensaje, r.etiqueta, r.icono == Icono::Ninguno ? Icono::Critico : r.icono);
        return std::nullopt;
    }
    // A warning is shown and the result is still returned.
    if (!r.advertencia.isEmpty()) e_.srv.Mensaje(this, r.advertencia, QStringLiteral("Msg"), Icono::Exclamacion);
    return r;
}

void For_RepVen::AcotaFechas() {
    const Sesion& s = e_.sesion;
    const QDate min = s.V_FechaMin.isValid() ? s.V_FechaMin : kFechaMinPorOmision;
    const QDate max = s.V_FechaMax.isValid() ? s.V_FechaMax : kFechaMaxPorOmision;
    // End dates outside the range become max, start dates become min, and the annual last month
    // becomes the first of max's month. With max 2025-06-15, a T_FF of 2026-01-01 becomes
    // 2025-06-15.
    switch (TipoConsulta(OpcionMarcada(Op_Con))) {
    case TipoConsulta::Periodo:
        PonFecha(T_FF, DentroDeRango(T_FF->date(), min, max, max));
        PonFecha(T_FI, DentroDeRango(T_FI->date(), min, max, min));
        break;
    case TipoConsulta::Comparativa:
        PonFecha(T_FF, DentroDeRango(T_FF->date(), min, max, max));
        PonFecha(T_FI, DentroDeRango(T_FI->date(), min, max, min));
        PonFecha(T_FFC, DentroDeRango(T_FFC->date(), min, max, max));
        PonFecha(T_FIC, DentroDeRango(T_FIC->date(), min, max, min));
        break;
    case TipoConsulta::Anual:
        PonFecha(DTPicker2, DentroDeRango(DTPicker2->date(), min, max, QDate(max.year(), max.month(), 1)));
        PonFecha(DTPicker1, DentroDeRango(DTPicker1->date(), min, max, min));
        break;
    }
}

// ---- kind, base, concepts ----

void For_RepVen::Op_Con_Click(int indice) {
    // The labels are compacted before measures 2 to 4 are hidden, for any kind other than Periodo.
    RecorreCampos();
    const bool periodo = indice == 0;
    // Periodo shows all four measures. The other kinds show only the first, with the notice in
    // place of the rest.
    for (int i = 1; i < 4; ++i) C[size_t(i)]->setVisible(periodo);
    L_Cif->setVisible(!periodo);
    T_FI->setEnabled(indice != 2);
    T_FF->setEnabled(indice != 2);
    T_FIC->setEnabled(indice == 1);
    T_FFC->setEnabled(indice == 1);
    DTPicker1->setEnabled(indice == 2);
    DTPicker2->setEnabled(indice == 2);
    // Choosing Comparativa overwrites the comparison range with the main range moved a year back.
    if (indice == 1) {
        PonFecha(T_FIC, Rutinas::FechaAnoAnterior(T_FI->date()));
        PonFecha(T_FFC, Rutinas::FechaAnoAnterior(T_FF->date()));
    }
    (indice == 0 ? T_FI : indice == 1 ? T_FIC : DTPicker1)->setFocus();
}

void For_RepVen::Op_Mod_Click(int indice) {
    // "Movs. al Inv." (0) always disables the remission and kit options. "Módulos" (1) enables
    // them only while "Ver cifras invertidas" is ticked, and otherwise leaves them as they are.
    const bool habilita = indice == 1 && Ch_CI->isChecked();
    if (indice == 1 && !habilita) return;
    for (QButtonGroup* g : {Op_CR, Op_TP})
        for (QAbstractButton* b : g->buttons()) b->setEnabled(habilita);
}

void For_RepVen::PonConceptos() {
    {
        // Signals are blocked so clearing and refilling the list does not run HabilitaOpciones for
        // each item.
        const QSignalBlocker b(Ls_Con);
        Ls_Con->clear();
        // Without a database connection the list stays empty.
        if (e_.sesion.Cn_Base)
            for (const auto& [numero, descripcion] : ConceptosInventario(*e_.sesion.Cn_Base)) {
                auto* it = new QListWidgetItem(TextoConcepto(numero, descripcion), Ls_Con);
                // The concept number is kept in the item's data, which NumeroDe reads, independent
                // of the text.
                it->setData(Qt::UserRole, numero);
            }
    }
    // The shortcut boxes are unticked after the refill, because their selections referred to the
    // old items.
    for (QCheckBox* c : {Ch_Sel, Ch_Fac, Ch_Com}) c->setChecked(false);
}

void For_RepVen::MarcaConceptos(const std::array<int, 4>& conceptos, bool marca) {
    MarcaConceptosSi(marca, [&](int n) { return std::find(conceptos.begin(), conceptos.end(), n) != conceptos.end(); });
}

void For_RepVen::MarcaConceptosSi(bool marca, const std::function<bool(int)>& cual) {
    bool cambio = false;
    // The flag mutes the per-item selection handler. HabilitaOpciones then runs once, and only if
    // some item actually changed.
    marcandoConceptos_ = true;
    for (int i = 0; i < Ls_Con->count(); ++i) {
        QListWidgetItem* it = Ls_Con->item(i);
        if (!cual(NumeroDe(it))) continue;
        // Items already in the wanted state are left alone and do not count as a change.
        if (it->isSelected() != marca) {
            it->setSelected(marca);
            cambio = true;
        }
    }
    marcandoConceptos_ = false;
    // Moves the current item back to the top without altering the selection.
    AlCambiarConceptos();
    if (cambio) HabilitaOpciones();
}

void For_RepVen::AlCambiarConceptos() {
    if (Ls_Con->count() > 0) {
        Ls_Con->setCurrentItem(Ls_Con->item(0), QItemSelectionModel::NoUpdate);
        Ls_Con->scrollToTop();
    }
}

void For_RepVen::SeleccionaTodos(bool marca) {
    MarcaConceptosSi(marca, [](int) { return true; });
}

void For_RepVen::MarcaConceptosVenta(bool marca) { MarcaConceptos(kConceptosVenta, marca); }
void For_RepVen::MarcaConceptosCompra(bool marca) { MarcaConceptos(kConceptosCompra, marca); }

void For_RepVen::HabilitaOpciones() {
    // The special views are reset and then granted only for Ventas alone, which ticks the inverted
    // figures. The remission and kit options also need the "Módulos" base.
    Ch_CI->setChecked(false);
    Ch_CI->setEnabled(false);
    for (QButtonGroup* g : {Op_CR, Op_TP})
        for (QAbstractButton* b : g->buttons()) b->setEnabled(false);
    if (Ch_Fac->isChecked() && !Ch_Com->isChecked() && !Ch_Sel->isChecked()) {
        Ch_CI->setEnabled(true);
        Ch_CI->setChecked(true);
        if (OpcionMarcada(Op_Mod) == 1)
            for (QButtonGroup* g : {Op_CR, Op_TP})
                for (QAbstractButton* b : g->buttons()) b->setEnabled(true);
    }
}

void For_RepVen::DTPicker1_Change() {
    // With an eleven-month span the last month follows the first. For example, DTPicker1 at May
    // 2023 moves DTPicker2 to April 2024.
    if (lapso_ == 11) {
        PonFecha(DTPicker2, DTPicker1->date().addMonths(11));
        return;
    }
    const Sesion& s = e_.sesion;
    const QDate min = s.V_FechaMin.isValid() ? s.V_FechaMin : kFechaMinPorOmision;
    const QDate max = s.V_FechaMax.isValid() ? s.V_FechaMax : kFechaMaxPorOmision;
    // Otherwise both months are only kept inside the permitted range, as AcotaFechas does for the
    // annual kind.
    PonFecha(DTPicker2, DentroDeRango(DTPicker2->date(), min, max, QDate(max.year(), max.month(), 1)));
    PonFecha(DTPicker1, DentroDeRango(DTPicker1->date(), min, max, min));
}

// ---- filters ----

std::variant<QStringList, RechazoConsulta> For_RepVen::ArmaFila(const CampoFiltro& campo, const QString& operador,
                                                                 const QString& valor) const {
    const auto r = ArmaFilaFiltro(campo, operador, valor);
    // Either the rejection is passed on, or the built row is turned into the grid's cells.
    if (const auto* rechazo = std::get_if<RechazoConsulta>(&r)) return *rechazo;
    return std::get<FilaFiltro>(r).Celdas();
}

AyudaFiltro For_RepVen::AyudaDe(const CampoFiltro& campo) const {
    // Option 0 of Op_CP is "Cte", which selects the clients' help.
    return AyudaDeFiltro(campo, OpcionMarcada(Op_CP) == 0);
}

// ---- the query model ----

ConsultaVentas For_RepVen::Consulta() const {
    ConsultaVentas c;
    for (size_t i = 0; i < 4; ++i) {
        // Empty labels are skipped, and CierraHuecos then closes the gaps they leave.
        if (!N[i]->EstaVacia()) c.niveles[i] = CampoDe(N[i]->Estado());
        if (!C[i]->EstaVacia()) c.cifras[i] = CampoDe(C[i]->Estado());
    }
    c.CierraHuecos();
    c.tipo = TipoConsulta(OpcionMarcada(Op_Con));
    c.fi = T_FI->date();
    c.ff = T_FF->date();
    c.fic = T_FIC->date();
    c.ffc = T_FFC->date();
    // The month pickers are read as first days, whatever day they display.
    c.mesIni = PrimeroDelMes(DTPicker1->date());
    c.mesFin = PrimeroDelMes(DTPicker2->date());
    c.base = OpcionMarcada(Op_Mod);
    c.remisiones = OpcionMarcada(Op_CR);
    c.kits = OpcionMarcada(Op_TP);
    // Checked against this window rather than all its ancestors, so the answer does not change
    // while a run keeps the window disabled.
    c.vistasEspeciales = Ch_CI->isEnabledTo(this);
    c.invertidas = Ch_CI->isChecked();
    for (int i = 0; i < Ls_Con->count(); ++i)
        if (Ls_Con->item(i)->isSelected()) c.conceptos.push_back(NumeroDe(Ls_Con->item(i)));
    c.todos = Ch_Sel->isChecked();
    c.ventas = Ch_Fac->isChecked();
    c.compras = Ch_Com->isChecked();
    // Each grid row becomes a FilaFiltro built from its cells.
    for (const QStringList& celdas : G_Fil->Filas()) c.filtros.push_back(FilaFiltro::DeCeldas(celdas));
    return c;
}

void For_RepVen::PonConsulta(const ConsultaVentas& c) {
    // Starting from a cleared window means no earlier labels, filters or concepts survive the
    // load.
    LimpiaConsulta();
    for (int i = 0; i < 4; ++i) {
        N[size_t(i)]->PonEstado(EstadoDe(c.niveles[size_t(i)]));
        C[size_t(i)]->PonEstado(EstadoDe(c.cifras[size_t(i)]));
    }
    // The kind first: choosing "Comparativa" rewrites the comparison range, which the
    // saved dates then replace.
    MarcaOpcion(Op_Con, int(c.tipo));
    // The last month before the first, as saved queries are loaded: setting the first
    // month from code must not move the last one.
    for (auto [f, d] : {std::pair{T_FI, c.fi}, std::pair{T_FF, c.ff}, std::pair{T_FIC, c.fic},
                        std::pair{T_FFC, c.ffc}, std::pair{DTPicker2, c.mesFin}, std::pair{DTPicker1, c.mesIni}})
        if (d.isValid()) PonFecha(f, d);
    MarcaOpcion(Op_Mod, c.base);
    MarcaOpcion(Op_CR, c.remisiones);
    MarcaOpcion(Op_TP, c.kits);

    {
        // The boxes are set silently so their handlers do not reselect concepts. The list's
        // selection comes from c.conceptos, which already reflects the boxes.
        const QSignalBlocker b1(Ch_Sel), b2(Ch_Fac), b3(Ch_Com);
        Ch_Sel->setChecked(c.todos);
        Ch_Fac->setChecked(c.ventas);
        Ch_Com->setChecked(c.compras);
    }
    // Per-item selection signals are muted; HabilitaOpciones runs once below.
    marcandoConceptos_ = true;
    for (int i = 0; i < Ls_Con->count(); ++i) {
        QListWidgetItem* it = Ls_Con->item(i);
        const int n = NumeroDe(it);
        it->setSelected(std::find(c.conceptos.begin(), c.conceptos.end(), n) != c.conceptos.end());
    }
    marcandoConceptos_ = false;
    AlCambiarConceptos();
    HabilitaOpciones();
    // The saved inverted flag applies only when HabilitaOpciones has enabled the box, that is with
    // Ventas alone; otherwise it stays unticked.
    if (Ch_CI->isEnabled()) Ch_CI->setChecked(c.invertidas);

    std::vector<QStringList> filas;
    // Each row's first cell is dropped; the grid receives the rest.
    for (const FilaFiltro& f : c.filtros) filas.emplace_back(QStringList(f.celda.begin() + 1, f.celda.end()));
    G_Fil->PonFilas(filas);
    // "Borrar" is enabled only when the load brought filter rows.
    Bt_Bor->setEnabled(!filas.empty());
}

void For_RepVen::PonGrabaHabilitado(bool habilitado) { Bt_Graba->setEnabled(habilitado); }

std::vector<int> For_RepVen::NumerosConceptos() const {
    std::vector<int> r;
    // Every item gives its number from its data, in list order, whether selected or not.
    for (int i = 0; i < Ls_Con->count(); ++i) r.push_back(NumeroDe(Ls_Con->item(i)));
    return r;
}
