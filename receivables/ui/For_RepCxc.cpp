/*
 * The receivables and payables query builder window. The user picks the party, places field
 * buttons on four level labels and one measure label, chooses aging or by concept with its dates
 * and options, selects concepts and adds filter rows. Consulta reads the widgets into a
 * ConsultaCxc; Bt_Ok_Click checks it, runs MotorCxc inside a Corrida and hands the described
 * result on, while PonConsulta loads a saved query back into the widgets. The party reaction
 * rebuilds captions, colours, operators and concepts and clears the query, so it must run before
 * anything else is set. numerosConceptos_ must stay aligned row by row with Ls_Con.
 */
#include "receivables/ui/For_RepCxc.h"
#include "receivables/ResultadoCxc.h"
#include "receivables/RegistroCxc.h"
#include "core/Rutinas.h"
#include "core/Sesion.h"
#include "core/db/Conexion.h"
#include "core/db/ErrorBD.h"
#include "core/db/Recordset.h"
#include "core/printing/ColorOle.h"
#include "core/ui/AccionVentana.h"
#include "core/ui/Controles.h"
#include "queries/ui/ArrastreCampos.h"
#include "core/ui/For_Ayuda.h"
#include "queries/ui/RejillaFiltro.h"
#include "core/ui/RelojArena.h"
#include "core/ui/SeleccionTexto.h"
#include "core/ui/Servicios.h"
#include "receivables/CamposCxc.h"
#include "receivables/MotorCxc.h"
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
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

// The party and kind options are drawn as push buttons, one pressed at a time.
QPushButton* OpcionBoton(QWidget* padre, QButtonGroup* g, const QString& grupo, int indice, const QString& texto,
                         const QString& fondo) {
    // The object name is the group name and the index, such as "Op_CXC_1". QButtonGroup is
    // exclusive by default, so only one button in a group stays checked.
    auto* b = Normal(new QPushButton(texto, padre));
    b->setObjectName(grupo + QLatin1Char('_') + QString::number(indice));
    b->setCheckable(true);
    b->setStyleSheet(QStringLiteral("QPushButton { background-color: %1; padding: 3px; } "
                                    "QPushButton:checked { border: 2px inset #404040; font-weight: bold; }")
                         .arg(fondo));
    g->addButton(b, indice);
    return b;
}

QDateEdit* Fecha(QWidget* padre, const QString& nombre) { return Normal(CampoFecha(padre, nombre)); }

void PonFecha(QDateEdit* f, const QDate& d) {
    // An invalid date leaves the control as it is, so the unset pair of a loaded query keeps what
    // the window shows. Blocking signals keeps the change from triggering reactions.
    if (!d.isValid()) return;
    const QSignalBlocker b(f);
    f->setDate(d);
}

QDate Minima(const Sesion& s) {
    // Unset session limits fall back to the defaults; the run options and AjustaFechasVentana both
    // use these.
    return s.V_FechaMin.isValid() ? s.V_FechaMin : kFechaMinPorOmision;
}
QDate Maxima(const Sesion& s) {
    return s.V_FechaMax.isValid() ? s.V_FechaMax : kFechaMaxPorOmision;
}

CampoNivelCxc CampoDe(const EstadoEtiqueta& e) {
    // The tag, which is the button's object name, becomes the field and the caption becomes its
    // title.
    if (e.Vacia()) return {};
    return {e.tag, e.titulo};
}

}  // namespace

For_RepCxc::For_RepCxc(const Entorno& e, QWidget* padre) : ConstructorConsulta(e, padre) {
    setObjectName(QStringLiteral("For_RepCxc"));
    setWindowTitle(QStringLiteral("Información CXC/CXP"));
    setFont(QFont(QStringLiteral("Arial"), 8));
    buscador_ = [this](QWidget* p, int tipo, int numero) { return MuestraAyuda(e_, p, tipo, numero); };
    CreaControles();

    // Form_Load
    Sesion& s = e_.sesion;
    // Initial values: both aging dates are today, periods are 30 days, and the application range
    // runs from the first of the month to today (for hoy 15/03, 01/03 to 15/03).
    const QDate hoy = e_.srv.Hoy();
    PonFecha(T_FC, hoy);
    PonFecha(T_FR, hoy);
    T_Dias->setText(QStringLiteral("30"));
    PonFecha(T_FI, Rutinas::PrimerDiaMes(hoy, 0));
    PonFecha(T_FF, hoy);
    // CXC gets colour entry 8 and CXP entry 10, the same entries Op_CXC_Click uses for the party
    // frames.
    Op_CXC->button(0)->setStyleSheet(Op_CXC->button(0)->styleSheet() +
                                     QStringLiteral(" QPushButton { color: %1; }").arg(ColorOle(s.V_Colores[8]).name()));
    Op_CXC->button(1)->setStyleSheet(Op_CXC->button(1)->styleSheet() +
                                     QStringLiteral(" QPushButton { color: %1; }").arg(ColorOle(s.V_Colores[10]).name()));
    // The party button was checked in CreaControles before its signal was connected, so its
    // reaction is run here once by hand.
    AccionVentana(e_.srv, this, [&] { Op_CXC_Click(); });
    Bt_Ok->setFocus();
}

For_RepCxc::~For_RepCxc() = default;

// Holds only the catalogue fields whose marco matches the frame, laid out row by row: with porFila
// 4, the sixth match (i 5) goes to row 1, column 1.
QGroupBox* For_RepCxc::CreaMarcoCampos(const char* marco, const QString& titulo, int porFila) {
    auto* g = Marco(this, Utf8(marco), titulo);
    auto* rejilla = new QGridLayout(g);
    rejilla->setContentsMargins(3, 3, 3, 3);
    rejilla->setSpacing(2);
    int i = 0;
    for (const CampoCxc& c : CamposCxc()) {
        if (qstrcmp(c.marco, marco) != 0) continue;
        rejilla->addWidget(CreaBotonCampo(c.nombre, c.titulo, c.grupo, c.Color(), c.ayuda, g), i / porFila, i % porFila);
        ++i;
    }
    return g;
}

void For_RepCxc::CreaControles() {
    auto* principal = new QVBoxLayout(this);
    principal->setContentsMargins(4, 4, 4, 4);

    // Party and field buttons.
    auto* Frame8 = Marco(this, QStringLiteral("Frame8"), QStringLiteral("NIVELES  [ 1, 2, 3, 4 ]"));
    auto* l8 = new QGridLayout(Frame8);
    Label9 = Normal(new QLabel(QStringLiteral("Base de Consulta:"), Frame8));
    Label9->setObjectName(QStringLiteral("Label9"));
    Op_CXC = new QButtonGroup(this);
    Op_CXC->setObjectName(QStringLiteral("Op_CXC"));
    auto* filaParte = new QHBoxLayout;
    filaParte->addWidget(Label9);
    filaParte->addWidget(OpcionBoton(Frame8, Op_CXC, QStringLiteral("Op_CXC"), 0, QStringLiteral("CXC"), QStringLiteral("#c0ffff")));
    filaParte->addWidget(OpcionBoton(Frame8, Op_CXC, QStringLiteral("Op_CXC"), 1, QStringLiteral("CXP"), QStringLiteral("#c0ffc0")));
    filaParte->addStretch();
    l8->addLayout(filaParte, 0, 0, 1, 2);
    Fr_Cli = CreaMarcoCampos("Fr_Cli", QStringLiteral("CLIENTES"), 4);
    Fr_CXC = CreaMarcoCampos("Fr_CXC", QStringLiteral("CXC"), 3);
    Fr_Sub = CreaMarcoCampos("Fr_Sub", QStringLiteral("Sub-Clasificaciones CLIENTES"), 4);
    Fr_Cif = CreaMarcoCampos("Fr_Cif", QStringLiteral("CIFRA  [ 1 ]"), 2);
    l8->addWidget(Fr_Cli, 1, 0);
    l8->addWidget(Fr_CXC, 1, 1);
    l8->addWidget(Fr_Sub, 2, 0);
    l8->addWidget(Fr_Cif, 2, 1);
    principal->addWidget(Frame8);

    // Levels and the measure.
    auto* filaEtiquetas = new QHBoxLayout;
    auto* Frame6 = MarcoEtiquetas(this, QStringLiteral("Frame6"), QStringLiteral("NIVELES  [ 1, 2, 3, 4 ]"));
    auto* Frame9 = MarcoEtiquetas(this, QStringLiteral("Frame9"), QStringLiteral("CIFRA  [ 1 ]"));
    auto* g6 = new QHBoxLayout(Frame6);
    for (int i = 0; i < 4; ++i) {
        // The four level labels and the measure label share tablero_, with separate rules for
        // levels and for the measure.
        N[size_t(i)] = new EtiquetaCampo(tablero_, QStringLiteral("N%1").arg(i + 1), kReglaNivel, kTextoNivel, Frame6);
        N[size_t(i)]->setFixedSize(65, 25);
        g6->addWidget(N[size_t(i)]);
    }
    auto* g9 = new QHBoxLayout(Frame9);
    C1 = new EtiquetaCampo(tablero_, QStringLiteral("C1"), kReglaCifra, kTextoCifra, Frame9);
    C1->setFixedSize(65, 25);
    g9->addWidget(C1);
    L_Cif = Normal(new QLabel(QStringLiteral("Solo una Cifra "), Frame9));
    L_Cif->setObjectName(QStringLiteral("L_Cif"));
    g9->addWidget(L_Cif);
    filaEtiquetas->addWidget(Frame6, 3);
    filaEtiquetas->addWidget(Frame9, 1);
    principal->addLayout(filaEtiquetas);

    // Kind, dates and concepts.
    auto* filaTipo = new QHBoxLayout;
    auto* Frame16 = Marco(this, QStringLiteral("Frame16"), QStringLiteral("Tipo de CONSULTA"));
    auto* l16 = new QVBoxLayout(Frame16);
    Op_Con = new QButtonGroup(this);
    Op_Con->setObjectName(QStringLiteral("Op_Con"));
    auto* filaCon = new QHBoxLayout;
    filaCon->addWidget(OpcionBoton(Frame16, Op_Con, QStringLiteral("Op_Con"), 0, QStringLiteral("Antigüedad de Saldos"),
                                   QStringLiteral("#ff8000")));
    filaCon->addWidget(OpcionBoton(Frame16, Op_Con, QStringLiteral("Op_Con"), 1, QStringLiteral("Por Concepto"),
                                   QStringLiteral("#ff8000")));
    l16->addLayout(filaCon);
    auto* FR_AS = Marco(Frame16, QStringLiteral("FR_AS"), QString());
    auto* las = new QHBoxLayout(FR_AS);
    auto* Frame4 = Marco(FR_AS, QStringLiteral("Frame4"), QStringLiteral("Fecha Corte"));
    T_FC = Fecha(Frame4, QStringLiteral("T_FC"));
    (new QVBoxLayout(Frame4))->addWidget(T_FC);
    auto* Frame3 = Marco(FR_AS, QStringLiteral("Frame3"), QStringLiteral("Fecha Referencia"));
    auto* l3 = new QVBoxLayout(Frame3);
    auto* filaFec = new QHBoxLayout;
    // The button ids are cast straight to BaseFechaCxc and ImportesCxc in Consulta, and back in
    // PonConsulta, so the option order must match those enums.
    Op_Fec = GrupoOpciones(this, Frame3, filaFec, QStringLiteral("Op_Fec"),
                           {{QStringLiteral("Aplicación"), {}}, {QStringLiteral("Vencimiento"), {}}});
    l3->addLayout(filaFec);
    T_FR = Fecha(Frame3, QStringLiteral("T_FR"));
    l3->addWidget(T_FR);
    auto* Frame2 = Marco(FR_AS, QStringLiteral("Frame2"), QStringLiteral("Días Periodo"));
    T_Dias = Normal(new QLineEdit(Frame2));
    T_Dias->setObjectName(QStringLiteral("T_Dias"));
    T_Dias->setMaxLength(3);
    T_Dias->setFixedWidth(40);
    // The event filter selects the text on focus-in and puts back 30 on focus-out when the value
    // is zero.
    T_Dias->installEventFilter(this);
    (new QVBoxLayout(Frame2))->addWidget(T_Dias);
    auto* Frame7 = Marco(FR_AS, QStringLiteral("Frame7"), QStringLiteral("Importes"));
    auto* l7 = new QVBoxLayout(Frame7);
    Op_Cif = GrupoOpciones(this, Frame7, l7, QStringLiteral("Op_Cif"),
                           {{QStringLiteral("Montos"), {}}, {QStringLiteral("Porcentajes"), {}}});
    for (QWidget* w : {static_cast<QWidget*>(Frame4), static_cast<QWidget*>(Frame3), static_cast<QWidget*>(Frame2),
                       static_cast<QWidget*>(Frame7)})
        las->addWidget(w);
    l16->addWidget(FR_AS);
    auto* Frame13 = Marco(Frame16, QStringLiteral("Frame13"), QStringLiteral("Rango Fechas de Aplicación"));
    auto* l13 = new QHBoxLayout(Frame13);
    T_FI = Fecha(Frame13, QStringLiteral("T_FI"));
    T_FF = Fecha(Frame13, QStringLiteral("T_FF"));
    l13->addWidget(T_FI);
    l13->addWidget(T_FF);
    l16->addWidget(Frame13);
    filaTipo->addWidget(Frame16, 3);

    auto* Frame14 = Marco(this, QStringLiteral("Frame14"), QString());
    auto* l14 = new QVBoxLayout(Frame14);
    Ch_Sel = Normal(new QCheckBox(QStringLiteral("Seleccionar todos"), Frame14));
    Ch_Sel->setObjectName(QStringLiteral("Ch_Sel"));
    Ls_Con = Normal(new QListWidget(Frame14));
    Ls_Con->setObjectName(QStringLiteral("Ls_Con"));
    Ls_Con->setSelectionMode(QAbstractItemView::MultiSelection);
    l14->addWidget(Ch_Sel);
    l14->addWidget(Ls_Con, 1);
    filaTipo->addWidget(Frame14, 2);
    principal->addLayout(filaTipo);

    // Filters.
    auto* Frame17 = Marco(this, QStringLiteral("Frame17"), QStringLiteral("FILTROS  [ Campo, Operador, Valor ]"));
    auto* l17 = new QVBoxLayout(Frame17);
    auto* filaFiltro = new QHBoxLayout;
    CreaFilaFiltro(Frame17, filaFiltro, QStringLiteral("Añadir"), false);
    l17->addLayout(filaFiltro);
    l17->addWidget(CreaRejillaFiltro({{QStringLiteral("Campo"), 80, true},
                                      {QStringLiteral("Oper."), 60, true},
                                      {QStringLiteral("Valor"), 350, true},
                                      {QStringLiteral("F"), 0, true},
                                      {QStringLiteral("T"), 0, true}},
                                     Frame17, 80));
    G_Fil->PonColoresDiseno(0x400000, 0x404000, 0xE0E0E0);
    principal->addWidget(Frame17, 1);

    // Trash strip and the buttons.
    auto* filaFin = new QHBoxLayout;
    filaFin->addWidget(CreaBasura(40), 1);
    BT_Limpia = BotonNormal(this, QStringLiteral("BT_Limpia"), QStringLiteral("Limpiar Consulta"));
    Bt_Abre = BotonNormal(this, QStringLiteral("Bt_Abre"), QStringLiteral("Abrir"));
    Bt_Graba = BotonNormal(this, QStringLiteral("Bt_Graba"), QStringLiteral("Graba"));
    CreaBotonesCorrida();
    for (QPushButton* b : {BT_Limpia, Bt_Abre, Bt_Graba, Bt_Ok, Bt_Salir}) {
        b->setAutoDefault(false);
        filaFin->addWidget(b);
    }
    principal->addLayout(filaFin);
    // "Consultar" comes first in the tab order.
    setTabOrder(Bt_Ok, Bt_Salir);

    // Design state.
    Op_CXC->button(0)->setChecked(true);
    Op_Con->button(0)->setChecked(true);
    Op_Fec->button(1)->setChecked(true);
    Op_Cif->button(0)->setChecked(true);

    // Reactions. Options and the check box react to changes made from code too, as
    // the loading of saved queries relies on.
    connect(Op_CXC, &QButtonGroup::idToggled, this, [this](int, bool on) {
        if (on) AccionVentana(e_.srv, this, [&] { Op_CXC_Click(); });
    });
    connect(Op_Con, &QButtonGroup::idToggled, this, [this](int, bool on) {
        if (on) AccionVentana(e_.srv, this, [&] { Op_Con_Click(); });
    });
    // Checking selects every concept and unchecking clears them all.
    connect(Ch_Sel, &QCheckBox::toggled, this, [this](bool on) { SeleccionaTodos(on ? 1 : 0); });
    connect(BT_Limpia, &QPushButton::clicked, this, &For_RepCxc::BT_Limpia_Click);
    connect(Bt_Salir, &QPushButton::clicked, this, &For_RepCxc::Bt_Salir_Click);
    connect(Bt_Ok, &QPushButton::clicked, this, &For_RepCxc::Bt_Ok_Click);
    connect(Bt_Abre, &QPushButton::clicked, this, &For_RepCxc::Bt_Abre_Click);
    connect(Bt_Graba, &QPushButton::clicked, this, &For_RepCxc::Bt_Graba_Click);
    connect(Bt_Add, &QPushButton::clicked, this, &ConstructorConsulta::Bt_Add_Click);
    connect(Bt_Bor, &QPushButton::clicked, this, &For_RepCxc::Bt_Bor_Click);
    connect(Bt_Ayu, &QPushButton::clicked, this, &ConstructorConsulta::Bt_Ayu_Click);
    EscapePulsaGraba();
}

// ---- party, kind, reset ----

int For_RepCxc::Tipo() const { return OpcionMarcada(Op_Con) == 0 ? 3 : 4; }

void For_RepCxc::Op_CXC_Click() {
    Sesion& s = e_.sesion;
    // cvc_ picks the concepts and the sub-classification titles for the party.
    const bool clientes = OpcionMarcada(Op_CXC) == 0;
    cvc_ = clientes ? QStringLiteral("C") : QStringLiteral("V");
    HabilitaCampos(DisponibleCxc::SoloClientes, clientes);
    // The party's key: its caption names the party.
    for (const CampoCxc& c : CamposCxc())
        if (c.EsLlave() && c.PorParte())
            if (auto* b = findChild<BotonCampo*>(Utf8(c.nombre)))
                b->setText(clientes ? Utf8(c.titulo) : QStringLiteral("Provee."));
    Fr_Cli->setTitle(clientes ? QStringLiteral("CLIENTES") : QStringLiteral("PROVEEDORES"));
    Fr_Sub->setTitle(clientes ? QStringLiteral("Sub-Clasificaciones CLIENTES") : QStringLiteral("Sub-Clasificaciones PROVEEDORES"));
    Fr_CXC->setTitle(clientes ? QStringLiteral("CXC") : QStringLiteral("CXP"));
    const QColor color = ColorOle(s.V_Colores[clientes ? 8 : 10]);
    for (QGroupBox* g : {Fr_Cli, Fr_Sub, Fr_CXC})
        g->setStyleSheet(QStringLiteral("QGroupBox { color: %1; }").arg(color.name()));
    // The query is cleared after the switch, so no level built from the other party's fields
    // remains.
    InicializaCampos();
}

void For_RepCxc::InicializaCampos() {
    // The sub-classifications (the fields whose descriptor has a number), by the party's titles.
    for (const CampoCxc& f : CamposCxc())
        if (f.nombres.numero) PonTituloSubCls(f, {cvc_});
    // Clamps all four dates to the session limits.
    AjustaFechasVentana(true);
    Cb_Oper->clear();
    Cb_Oper->addItems(OperadoresCxc());
    Cb_Oper->setCurrentIndex(0);
    PonConceptos();
    // Aging (3) disables the concept list. By concept enables the list and the fields offered only
    // by concept.
    if (Tipo() == 3) {
        HabilitaTipo(true);
    } else {
        Ch_Sel->setEnabled(true);
        Ls_Con->setEnabled(true);
        HabilitaCampos(DisponibleCxc::SoloPorConcepto, true);
    }
    // Also clears the concept selection and the "all" box.
    LimpiaConsulta();
}

void For_RepCxc::HabilitaTipo(bool antiguedad) {
    // Each kind enables its own controls and disables the other kind's, so only one set is
    // editable at a time.
    for (QWidget* w : std::initializer_list<QWidget*>{T_FC, T_FR, T_Dias, Op_Fec->button(0), Op_Fec->button(1),
                                                      Op_Cif->button(0), Op_Cif->button(1)})
        w->setEnabled(antiguedad);
    for (QWidget* w : std::initializer_list<QWidget*>{T_FI, T_FF, Ch_Sel, Ls_Con}) w->setEnabled(!antiguedad);
    HabilitaCampos(DisponibleCxc::SoloPorConcepto, !antiguedad);
}

void For_RepCxc::HabilitaCampos(DisponibleCxc cuando, bool habilita) {
    for (const CampoCxc& c : CamposCxc())
        if (c.disponible == cuando)
            if (auto* b = findChild<BotonCampo*>(Utf8(c.nombre))) b->setEnabled(habilita);
}

void For_RepCxc::Op_Con_Click() {
    // Switching to aging reloads the concepts and unchecks "all", whose reaction deselects every
    // concept.
    if (OpcionMarcada(Op_Con) == 0) {
        PonConceptos();
        Ch_Sel->setChecked(false);
        HabilitaTipo(true);
        T_FC->setFocus();
    } else {
        HabilitaTipo(false);
        T_FI->setFocus();
    }
}

void For_RepCxc::AjustaFechasVentana(bool todas) {
    ConsultaCxc c;
    c.tipo = OpcionMarcada(Op_Con) == 0 ? TipoCxc::Antiguedad : TipoCxc::PorConcepto;
    c.fi = T_FI->date();
    c.ff = T_FF->date();
    c.fc = T_FC->date();
    c.fr = T_FR->date();
    // When AjustaFechas returns false the controls keep their dates; otherwise all four are
    // written back with signals blocked.
    if (!AjustaFechas(c, Minima(e_.sesion), Maxima(e_.sesion), todas)) return;
    PonFecha(T_FI, c.fi);
    PonFecha(T_FF, c.ff);
    PonFecha(T_FC, c.fc);
    PonFecha(T_FR, c.fr);
}

void For_RepCxc::LimpiaConsulta() {
    for (EtiquetaCampo* e : N) e->Vacia();
    C1->Vacia();
    CamFil->Vacia();
    T_Valor->clear();
    G_Fil->Reinicia();
    Bt_Graba->setEnabled(false);
    Bt_Bor->setEnabled(false);
    SeleccionaTodos(0);
    {
        // Blocked because SeleccionaTodos(0) has already cleared the list.
        const QSignalBlocker b(Ch_Sel);
        Ch_Sel->setChecked(false);
    }
}

// Row i of Ls_Con shows numerosConceptos_[i]. Without a main connection, both stay empty.
void For_RepCxc::PonConceptos() {
    Ls_Con->clear();
    numerosConceptos_.clear();
    if (!e_.sesion.Cn_Base) return;
    for (const auto& [n, nombre] : ListaConceptosCxc(*e_.sesion.Cn_Base, cvc_)) {
        numerosConceptos_.push_back(n);
        Ls_Con->addItem(QString::number(n) + QStringLiteral("  -  ") + nombre.trimmed());
    }
}

void For_RepCxc::SeleccionaTodos(int marca) {
    // NoUpdate moves the current row to the top without changing the selection.
    for (int i = 0; i < Ls_Con->count(); ++i) Ls_Con->item(i)->setSelected(marca == 1);
    if (Ls_Con->count() > 0) {
        Ls_Con->setCurrentItem(Ls_Con->item(0), QItemSelectionModel::NoUpdate);
        Ls_Con->scrollToTop();
    }
}

// The levels close their gaps; a field the kind has no place for goes.
void For_RepCxc::RecorreCampos() {
    // Gaps between levels close and fields not allowed in the selected kind are removed, before a
    // run or a save reads the labels.
    const TipoCxc tipo = OpcionMarcada(Op_Con) == 0 ? TipoCxc::Antiguedad : TipoCxc::PorConcepto;
    RecorreFila(N, [tipo](const EstadoEtiqueta& e) { return NivelFueraDeTipo(tipo, e.tag); });
}

void For_RepCxc::T_Dias_LostFocus() {
    // Empty or non-numeric text counts as 0, so both "" and "0" become "30".
    if (Rutinas::Val(T_Dias->text()) == 0) T_Dias->setText(QStringLiteral("30"));
}

// ---- the run ----

void For_RepCxc::Bt_Ok_Click() {
    // Compacting comes first so the query and its check see closed-up levels; the repaint shows
    // the change before the run blocks.
    RecorreCampos();
    repaint();
    Sesion& s = e_.sesion;
    Servicios& srv = e_.srv;
    const ConsultaCxc consulta = Consulta();
    const auto rechazo = ValidaCorridaCxc(consulta);
    // A missing level or measure stops before the run; missing concepts are told
    // within it, and the query may still be saved.
    if (rechazo && (consulta.niveles[0].Vacio() || consulta.cifra.Vacio())) {
        srv.Error(this, rechazo->texto);
        return;
    }
    {
        // From here on the run goes through a Corrida, which supplies the connection; its clock is
        // ended before any message is shown.
        Corrida corrida(this);
        // Rejections other than a missing level or measure, such as missing concepts, are shown
        // here, and saving is still enabled afterwards.
        if (rechazo) {
            corrida.TerminaReloj();
            srv.Error(this, rechazo->texto);
        } else {
            // Clamps the dates before the query is read again for the run, so the engine gets the
            // adjusted dates rather than those in consulta.
            AjustaFechasVentana(false);
            MotorCxc::Opciones op;
            op.fechaMin = Minima(s);
            op.fechaMax = Maxima(s);
            op.verSAE = s.V_VerSAE;
            if (Conexion* base = corrida.Base()) {
                const MotorCxc::Resultado r = MotorCxc(*base, s.V_RutaTrabajo).Ejecuta(Consulta(), op);
                corrida.TerminaReloj();
                // Each left-out balance gets its own message, with no icon, before the outcome.
                for (const QString& aviso : r.avisos) srv.Mensaje(this, aviso, QString(), Icono::Ninguno);
                if (!r.Ok()) {
                    srv.Mensaje(this, r.mensaje, r.etiqueta, r.icono);
                } else {
                    if (!r.advertencia.isEmpty())
                        srv.Mensaje(this, r.advertencia, QStringLiteral("Msg"), Icono::Exclamacion);
                    // Only a successful run replaces ultimoResultado_ and reaches the result
                    // window.
                    ultimoResultado_ = r;
                    EntregaResultado(DescripcionCxc(r, e_.sesion.V_Colores));
                }
            }
        }
        // Enabled after any attempt that got past the missing-level check, including a failed run.
        Bt_Graba->setEnabled(true);
    }
}

// ---- saved queries ----

void For_RepCxc::Bt_Abre_Click() {
    emit abrirPedido();
}

std::optional<QString> For_RepCxc::RevisaGrabacion() {
    RecorreCampos();
    repaint();
    const QString salto = e_.sesion.V_Salto;
    // Saving needs level 1 and a measure. Compacting has already run, so a level left in slot 2
    // counts as level 1.
    if (N[0]->Estado().titulo.trimmed().isEmpty())
        return QStringLiteral("Es necesario Seleccionar Nivel 1 Minimo") + salto + QStringLiteral("Para Grabar Consulta");
    if (C1->Estado().titulo.trimmed().isEmpty())
        return QStringLiteral("Es necesario Seleccionar Cifra") + salto + QStringLiteral("Para Grabar Consulta");
    return std::nullopt;
}

void For_RepCxc::Bt_Graba_Click() {
    if (const auto rechazo = RevisaGrabacion()) {
        e_.srv.Error(this, *rechazo);
        return;
    }
    emit grabarPedido();
}

// ---- filters ----

std::variant<QStringList, RechazoConsulta> For_RepCxc::ArmaFila(const CampoFiltro& campo, const QString& operador,
                                                                 const QString& valor) const {
    // A row the builder rejects comes back as the rejection; an accepted row comes back as its
    // cells.
    const auto r = ArmaFilaFiltroCxc(campo, operador, valor);
    if (const auto* rechazo = std::get_if<RechazoConsulta>(&r)) return *rechazo;
    return std::get<FilaFiltroCxc>(r).Celdas();
}

AyudaFiltro For_RepCxc::AyudaDe(const CampoFiltro& campo) const {
    // The filter help depends on the selected party.
    return AyudaDeFiltroCxc(campo, OpcionMarcada(Op_CXC) == 0 ? ParteCxc::Clientes : ParteCxc::Proveedores);
}

bool For_RepCxc::eventFilter(QObject* o, QEvent* e) {
    // The event always goes on to the base class, so nothing is consumed here.
    if (o == T_Dias && e->type() == QEvent::FocusIn) Rutinas::SeleccionaTexto(T_Dias);
    if (o == T_Dias && e->type() == QEvent::FocusOut) T_Dias_LostFocus();
    return ConstructorConsulta::eventFilter(o, e);
}

// ---- the query model ----

ConsultaCxc For_RepCxc::Consulta() const {
    ConsultaCxc c;
    // Option 0 means clients and aging.
    c.parte = OpcionMarcada(Op_CXC) == 0 ? ParteCxc::Clientes : ParteCxc::Proveedores;
    c.tipo = OpcionMarcada(Op_Con) == 0 ? TipoCxc::Antiguedad : TipoCxc::PorConcepto;
    for (int i = 0; i < 4; ++i) c.niveles[size_t(i)] = CampoDe(N[size_t(i)]->Estado());
    c.cifra = CampoDe(C1->Estado());
    c.fi = T_FI->date();
    c.ff = T_FF->date();
    c.fc = T_FC->date();
    c.fr = T_FR->date();
    c.baseFecha = BaseFechaCxc(OpcionMarcada(Op_Fec));
    // The days stay as raw text, as typed.
    c.dias = T_Dias->text();
    c.importes = ImportesCxc(OpcionMarcada(Op_Cif));
    c.todos = Ch_Sel->isChecked();
    for (int i = 0; i < Ls_Con->count(); ++i)
        if (Ls_Con->item(i)->isSelected()) c.conceptos.push_back(numerosConceptos_[size_t(i)]);
    for (const QStringList& celdas : G_Fil->Filas()) c.filtros.push_back(FilaFiltroCxc::DeCeldas(celdas));
    return c;
}

void For_RepCxc::PonConsulta(const ConsultaCxc& c) {
    // The party first: its reaction clears the builder and loads the party's captions
    // and concepts, which the labels then take.
    {
        // Blocked so that the reaction below runs exactly once, even when the party does not
        // change. It clears the builder and loads the party's captions and concepts before the
        // labels are filled.
        const QSignalBlocker b(Op_CXC);
        MarcaOpcion(Op_CXC, int(c.parte));
    }
    Op_CXC_Click();
    auto estado = [&](const CampoNivelCxc& n) {
        EstadoEtiqueta e;
        if (n.campo.trimmed().isEmpty()) return e;
        auto* b = findChild<BotonCampo*>(n.campo.trimmed());
        // A field with no button here, or not in the catalogue, leaves its label empty.
        if (!b || !BuscaCampoCxc(n.campo.trimmed())) return e;  // a field this window has no button for
        e.titulo = b->text();
        e.tag = b->objectName();
        e.color = b->Color();
        return e;
    };
    for (int i = 0; i < 4; ++i) N[size_t(i)]->PonEstado(estado(c.niveles[size_t(i)]));
    C1->PonEstado(estado(c.cifra));
    {
        // Same pattern as the party: the kind's reaction runs exactly once. For aging, it reloads
        // the concepts.
        const QSignalBlocker b(Op_Con);
        MarcaOpcion(Op_Con, int(c.tipo));
    }
    Op_Con_Click();
    MarcaOpcion(Op_Fec, int(c.baseFecha));
    MarcaOpcion(Op_Cif, int(c.importes));
    // When the value changes, toggled selects or clears every concept; the saved concepts are then
    // selected by number below.
    Ch_Sel->setChecked(c.todos);
    T_Dias->setText(c.dias);
    PonFecha(T_FI, c.fi);
    PonFecha(T_FF, c.ff);
    PonFecha(T_FC, c.fc);
    PonFecha(T_FR, c.fr);
    std::vector<QStringList> filas;
    // Each stored row gives the grid every cell after its first.
    for (const FilaFiltroCxc& f : c.filtros) filas.emplace_back(QStringList(f.celda.begin() + 1, f.celda.end()));
    G_Fil->PonFilas(filas);
    if (!filas.empty()) Bt_Bor->setEnabled(true);
    if (c.tipo == TipoCxc::PorConcepto) {
        Ls_Con->setEnabled(true);
        for (int i = 0; i < Ls_Con->count(); ++i)
            if (std::find(c.conceptos.begin(), c.conceptos.end(), numerosConceptos_[size_t(i)]) != c.conceptos.end())
                Ls_Con->item(i)->setSelected(true);
    }
    // A freshly loaded query cannot be saved until a run is attempted.
    Bt_Graba->setEnabled(false);
    Bt_Ok->setFocus();
}
