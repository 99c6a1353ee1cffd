/*
 * Builds the import dialog and hands each run to Importacion. The constructor lays out the check
 * boxes, the two date ranges, the local-copy box, the labels and the progress bar, connects the
 * toggles that enable each range, and calls Form_Load to fill dates and labels from the session.
 * Bt_Ok_Click copies the choices and the session setup into a new Importacion, checks them, asks
 * for confirmation and runs it without returning to the event loop. The dialog is the run's
 * progress sink, so Avance and Estado repaint while the run holds the thread, and the window
 * closes only when the run ends as Terminado.
 */
#include "import/ui/For_Importa.h"
#include "core/ui/SesionPrograma.h"
#include "core/ui/Controles.h"
#include "core/Mod_Valtemora.h"
#include "core/ui/RelojArena.h"
#include "core/Rutinas.h"
#include "core/ui/Servicios.h"
#include "core/Sesion.h"
#include <QCheckBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Each box is owned by padre and carries an object name, so it can be found by that name later.
QCheckBox* Casilla(QWidget* padre, const QString& nombre, const QString& texto) {
    auto* c = new QCheckBox(texto, padre);
    c->setObjectName(nombre);
    return c;
}

// The two pickers of a range with their "Desde:" and "Hasta:" labels, on one row.
void FilaFechas(QGridLayout* g, int fila, QWidget* padre, QDateEdit* desde, QDateEdit* hasta) {
    // The 24-pixel indent sets the pickers under the check boxes above them; the whole row fills
    // column 0 of the grid.
    auto* l = new QHBoxLayout;
    l->addSpacing(24);
    l->addWidget(new QLabel(QStringLiteral("Desde:"), padre));
    l->addWidget(desde);
    l->addSpacing(12);
    l->addWidget(new QLabel(QStringLiteral("Hasta:"), padre));
    l->addWidget(hasta);
    l->addStretch();
    g->addLayout(l, fila, 0);
}

}  // namespace

// Only the fields a run reads are taken from the session, each into its own field of a fresh
// EntornoImportacion.
EntornoImportacion EntornoDeSesion(const Sesion& s) {
    EntornoImportacion e;
    e.rutaSAE = s.V_RutaSAE;
    e.carpeta = s.carpeta;
    e.fechaMaxima = s.V_FechaMax;
    e.salto = s.V_Salto;
    e.cli = s.cli;
    e.prv = s.prv;
    e.pro = s.pro;
    return e;
}

For_Importa::For_Importa(const Entorno& e, QWidget* padre) : QDialog(padre), e_(e) {
    setObjectName(QStringLiteral("For_Importa"));
    setWindowTitle(QStringLiteral("Importación de Información"));
    auto* l = new QVBoxLayout(this);

    Frame3 = new QGroupBox(QStringLiteral("Tipo de Información"), this);
    Frame3->setObjectName(QStringLiteral("Frame3"));
    auto* g = new QGridLayout(Frame3);
    Ch_Base = Casilla(Frame3, QStringLiteral("Ch_Base"),
                      QStringLiteral("Catálogos (Clientes, Proveedores, Productos, Vendedores, Líneas)"));
    Ch_Mov = Casilla(Frame3, QStringLiteral("Ch_Mov"), QStringLiteral("Registros de MOVIMIENTOS AL INVENTARIO"));
    Ch_Fac = Casilla(Frame3, QStringLiteral("Ch_Fac"), QStringLiteral("Registros del módulo de FACTURAS"));
    Ch_Com = Casilla(Frame3, QStringLiteral("Ch_Com"), QStringLiteral("Registros del módulo de COMPRAS"));
    Ch_CXC = Casilla(Frame3, QStringLiteral("Ch_CXC"), QStringLiteral("Registros de CUENTAS POR COBRAR"));
    Ch_CXP = Casilla(Frame3, QStringLiteral("Ch_CXP"), QStringLiteral("Registros de CUENTAS POR PAGAR"));
    T_FI = CampoFecha(Frame3, QStringLiteral("T_FI"));
    T_FF = CampoFecha(Frame3, QStringLiteral("T_FF"));
    T_FIC = CampoFecha(Frame3, QStringLiteral("T_FIC"));
    T_FFC = CampoFecha(Frame3, QStringLiteral("T_FFC"));
    int fila = 0;
    g->addWidget(Ch_Base, fila++, 0);
    g->addWidget(Ch_Mov, fila++, 0);
    g->addWidget(Ch_Fac, fila++, 0);
    g->addWidget(Ch_Com, fila++, 0);
    FilaFechas(g, fila++, Frame3, T_FI, T_FF);
    g->addWidget(Ch_CXC, fila++, 0);
    g->addWidget(Ch_CXP, fila++, 0);
    FilaFechas(g, fila++, Frame3, T_FIC, T_FFC);
    l->addWidget(Frame3);

    Ch_Local = Casilla(this, QStringLiteral("Ch_Local"), QStringLiteral("Crear copia local"));
    l->addWidget(Ch_Local);

    Label8 = Etiqueta(this, QStringLiteral("Label8"),
                      QStringLiteral("Este Proceso leerá Directamente a la Base de Datos del Sistema SAE®, podrá ser "
                                     "ejecutado las veces que sean necesarias."));
    Label8->setWordWrap(true);
    l->addWidget(Label8);
    auto* info = new QHBoxLayout;
    L_VerSae = Etiqueta(this, QStringLiteral("L_VerSae"));
    L_FUAct = Etiqueta(this, QStringLiteral("L_FUAct"));
    info->addWidget(L_VerSae);
    info->addStretch();
    info->addWidget(L_FUAct);
    l->addLayout(info);
    L_Msg = Etiqueta(this, QStringLiteral("L_Msg"));
    l->addWidget(L_Msg);
    Pr_Pro1 = new QProgressBar(this);
    Pr_Pro1->setObjectName(QStringLiteral("Pr_Pro1"));
    Pr_Pro1->setRange(0, 100);
    Pr_Pro1->setValue(0);
    Pr_Pro1->setFormat(QStringLiteral("%p% Importado"));
    l->addWidget(Pr_Pro1);

    const auto [ok, salir] = AgregaBotones(this, l);
    Bt_Ok = ok;
    Bt_Salir = salir;
    connect(Bt_Ok, &QPushButton::clicked, this, &For_Importa::Bt_Ok_Click);
    connect(Bt_Salir, &QPushButton::clicked, this, &QDialog::reject);

    for (QCheckBox* c : {Ch_Mov, Ch_Fac, Ch_Com})
        connect(c, &QCheckBox::toggled, this, &For_Importa::HabilitaFechas);
    for (QCheckBox* c : {Ch_CXC, Ch_CXP})
        connect(c, &QCheckBox::toggled, this, &For_Importa::HabilitaFechasCxc);

    // The boxes are checked after the connections are made, so toggled fires and both ranges start
    // enabled; Form_Load then unchecks CXC and CXP.
    for (QCheckBox* c : {Ch_Base, Ch_Mov, Ch_Fac, Ch_Com, Ch_CXC, Ch_CXP}) c->setChecked(true);
    Ch_Local->setChecked(false);
    Form_Load();
}

For_Importa::~For_Importa() = default;

void For_Importa::Form_Load() {
    Sesion& s = e_.sesion;
    // Only version 5 writes a label; any other V_VerSAE leaves L_VerSae empty.
    if (s.V_VerSAE == 5) L_VerSae->setText(QStringLiteral("5.0 FDB"));
    const QDate hoy = e_.srv.Hoy();
    // The first range runs from Rutinas::PrimerDiaMes of today to today; the receivables range
    // starts as a copy of it.
    T_FI->setDate(Rutinas::PrimerDiaMes(hoy, 0));
    T_FF->setDate(hoy);
    T_FIC->setDate(T_FI->date());
    T_FFC->setDate(T_FF->date());
    // CXC and CXP start unchecked even though the constructor checked them, so their range starts
    // disabled.
    Ch_CXC->setChecked(false);
    Ch_CXP->setChecked(false);
    // toggled stays silent when a box already had that state.
    HabilitaFechas();
    HabilitaFechasCxc();
    L_FUAct->setText(QStringLiteral("Ultima Actualización:  ") + LeeFechaAct(e_.sesion));
}

void For_Importa::HabilitaFechas() {
    const bool si = Ch_Mov->isChecked() || Ch_Fac->isChecked() || Ch_Com->isChecked();
    T_FI->setEnabled(si);
    T_FF->setEnabled(si);
}

void For_Importa::HabilitaFechasCxc() {
    const bool si = Ch_CXC->isChecked() || Ch_CXP->isChecked();
    T_FIC->setEnabled(si);
    T_FFC->setEnabled(si);
}

void For_Importa::Bt_Ok_Click() {
    Sesion& s = e_.sesion;
    // The dialog passes itself as the AvanceImportacion sink. imp_ keeps the engine after the run
    // so UltimaImportacion can read it, and each click replaces the previous one.
    imp_ = std::make_unique<Importacion>(*s.Cn_Base, static_cast<AvanceImportacion*>(this));
    Importacion& imp = *imp_;
    imp.op.base = Ch_Base->isChecked();
    imp.op.movimientos = Ch_Mov->isChecked();
    imp.op.facturas = Ch_Fac->isChecked();
    imp.op.compras = Ch_Com->isChecked();
    imp.op.cxc = Ch_CXC->isChecked();
    imp.op.cxp = Ch_CXP->isChecked();
    imp.op.copiaLocal = Ch_Local->isChecked();
    imp.op.desde = T_FI->date();
    imp.op.hasta = T_FF->date();
    imp.op.desdeCxc = T_FIC->date();
    imp.op.hastaCxc = T_FFC->date();
    imp.op.entorno = EntornoDeSesion(s);

    // The nothing-selected check comes before the date checks, so an empty selection is reported
    // even when a range is inverted.
    if (imp.NadaMarcado()) {
        e_.srv.Mensaje(this, QStringLiteral("Debe Seleccionar Tipo de Información, por Favor"), QStringLiteral("Error"),
                       Icono::Critico);
        Ch_Base->setFocus();
        return;
    }
    // A range that starts after its end is corrected before the question.
    if (const std::optional<Importacion::FechasInvertidas> f = imp.RevisaFechas()) {
        e_.srv.Mensaje(this, f->aviso.mensaje, f->aviso.etiqueta, f->aviso.icono);
        (f->cxc ? T_FIC : T_FI)->setFocus();
        return;
    }
    // Answering no returns with imp_ already holding the new options, but nothing has been run.
    if (!e_.srv.Pregunta(this, QStringLiteral("¿Esta Ud. Seguro de Importar la Información?"))) return;

    // The end dates as the run clamps them.
    imp.AjustaFechas();
    // The pickers are rewritten so the window shows the end dates the run actually used.
    T_FF->setDate(imp.op.hasta);
    T_FFC->setDate(imp.op.hastaCxc);

    Importacion::Fin r;
    {
        // reloj_ lives only for the duration of Ejecuta and is reset as soon as it returns.
        reloj_ = std::make_unique<RelojArena>(this);
        r = imp.Ejecuta();
        reloj_.reset();
    }
    // The pointer and the window are given back before the person is told.
    if (r.aviso.HayMensaje()) e_.srv.Mensaje(this, r.aviso.mensaje, r.aviso.etiqueta, r.aviso.icono);
    // Any other state keeps the window open, so the options can be changed and the run started
    // again.
    if (r.estado == Importacion::Estado::Terminado) accept();
}

void For_Importa::Avance(int valor) {
    // Values above the bar's range are capped: 150 shows as 100.
    Pr_Pro1->setValue(std::min(valor, 100));
    // The run does not return to the event loop: paint what it reached.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void For_Importa::Estado(const QString& texto) {
    // repaint paints the label at once; processEvents then lets other pending paints through while
    // excluding user input, so no click reaches the dialog during the run.
    L_Msg->setText(texto);
    L_Msg->repaint();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

