/*
 * Builds and runs the modal window that shows a finished result. The constructor creates the
 * controls according to the result's kind, then reads the total row and the leveled rows through
 * the engine into two models that the grids display. Every engine call that can fail runs inside
 * Protege, which turns an exception into an error box and a false return. A failed or empty read
 * puts the window in its empty state, and vacio_ then blocks print, export and sorting. Sorting
 * builds a fresh model and swaps it in only when the sort succeeds.
 */
#include "results/ui/VentanaResultado.h"
#include "core/db/Omision.h"
#include "core/FechaActualizacion.h"
#include "core/Mod_Valtemora.h"
#include "core/Sesion.h"
#include "core/db/Conexion.h"
#include "core/db/ErrorBD.h"
#include "core/db/Recordset.h"
#include "core/printing/ModeloResultado.h"
#include "core/printing/ui/IGrid.h"
#include "core/printing/ui/Mod_ImpValtemora.h"
#include "core/ui/Controles.h"
#include "core/ui/RelojArena.h"
#include "core/ui/Entorno.h"
#include "core/ui/Servicios.h"
#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// Converts a UTF-8 literal, so accented captions such as the last-update label keep their letters.
QString U(const char* s) { return QString::fromUtf8(s); }

// Unpacks a colour whose low byte is red, middle byte green and high byte blue into a style-sheet
// string; for example 0x800000 gives "#000080", which is a blue, not a red.
QString Css(quint32 bgr) {
    return QStringLiteral("#%1%2%3")
        .arg(bgr & 0xFF, 2, 16, QLatin1Char('0'))
        .arg((bgr >> 8) & 0xFF, 2, 16, QLatin1Char('0'))
        .arg((bgr >> 16) & 0xFF, 2, 16, QLatin1Char('0'));
}

// The default title prompt returns the typed text when the dialog is accepted, even if that text
// is empty, and nullopt when it is cancelled.
std::optional<QString> PideTextoQt(QWidget* padre, const QString& pregunta, const QString& caption,
                                   const QString& actual) {
    bool ok = false;
    // QInputDialog takes the window title before the label, so caption and pregunta swap places
    // relative to this function's parameters.
    const QString t = QInputDialog::getText(padre, caption, pregunta, QLineEdit::Normal, actual, &ok);
    if (!ok) return std::nullopt;
    return t;
}

QString FechaActualizacion(const Sesion& s) {
    // The main database may be closed (or unreadable) while a result is shown; the
    // label then shows the program's "no date".
    QString fecha = QStringLiteral("11/11/1111");
    // The date is read only when the main connection exists and is open. The read runs through
    // Omision::Intenta, and when nothing is assigned, fecha keeps the default above.
    Omision::Intenta(QStringLiteral("Fecha de actualización"), [&] {
        if (s.Cn_Base && s.Cn_Base->Abierta()) fecha = LeeFechaAct(*s.Cn_Base);
    });
    return fecha;
}

}  // namespace

// motor_ and cn_ both dereference the session's work connection, so that connection must not be
// null when the window is built.
VentanaResultado::VentanaResultado(const Entorno& e, const ConsultaResultado& c, QWidget* padre)
    : QDialog(padre), e_(e), motor_(*e.sesion.Cn_Trabajo, c), cn_(*e.sesion.Cn_Trabajo), srv_(e.srv),
      pideTexto_(PideTextoQt) {
    setObjectName(motor_.Nombre());
    setWindowTitle(motor_.Caption());
    setModal(true);
    // Both models are children of the dialog and are deleted with it. They must exist before
    // CreaControles, because that method hands them to the grids.
    total_ = new ModeloResultado(this);
    niveles_ = new ModeloResultado(this);
    CreaControles();
    // Abre runs last because it may disable buttons and hide the grid, and those controls must
    // already exist.
    Abre();
}

VentanaResultado::~VentanaResultado() {
    // The grids let go of the models before they go.
    G_Gen->PonModelo(nullptr);
    G_Nivel->PonModelo(nullptr);
}

// The pointer behind this reference is replaced and the old model is deleted on every successful
// sort, so a caller must not keep the reference across Bt_Orden_Click.
ModeloResultado& VentanaResultado::ModeloNiveles() const { return *niveles_; }


// ErrorBD is caught first so that its own message is shown; any other standard exception shows its
// what() text. Both cases show a critical box over this window and return false, while exceptions
// of other types propagate.
bool VentanaResultado::Protege(const std::function<void()>& f) {
    try {
        f();
        return true;
    } catch (const ErrorBD& e) {
        srv_.Mensaje(this, e.Mensaje(), QStringLiteral("Error"),
                     Icono::Critico);
        return false;
    } catch (const std::exception& e) {
        srv_.Mensaje(this, QString::fromUtf8(e.what()), QStringLiteral("Error"), Icono::Critico);
        return false;
    }
}

// Lays out three bands: totals and action buttons on top, the leveled grid with the empty message
// over it in the middle, and ordering and exit at the bottom. Sizes are design units converted by
// Pixeles, and the result's kind chooses the widths, the extra labels and whether Imprimir exists.
void VentanaResultado::CreaControles() {
    const TipoResultado tipo = motor_.Tipo();
    const bool anual = tipo == TipoResultado::Anual;
    QFont letra(QStringLiteral("Arial"));
    letra.setPointSizeF(8.25);
    setFont(letra);
    setAutoFillBackground(true);
    QPalette fondo = palette();
    fondo.setColor(QPalette::Window, Qt::white);
    setPalette(fondo);

    // The controls keep the design's places as their order and their sizes as the
    // least they take; the layouts give each caption the room its text needs at the
    // screen's font, so none is cut, and the window opens at the design's size or
    // larger when its texts need it.
    auto boton = [&](const char* nombre, const QString& texto, int ancho, int alto) {
        auto* b = new QPushButton(texto, this);
        b->setObjectName(QLatin1String(nombre));
        b->setAutoDefault(false);
        b->setMinimumSize(Pixeles(this, ancho), Pixeles(this, alto));
        return b;
    };
    auto etiqueta = [&](const char* nombre, const QString& texto, int ancho, int alto, const QString& estilo) {
        auto* l = new QLabel(texto, this);
        l->setObjectName(QLatin1String(nombre));
        // Plain text makes dates and captions show exactly as given, with no rich-text
        // interpretation.
        l->setTextFormat(Qt::PlainText);
        l->setMinimumSize(Pixeles(this, ancho), Pixeles(this, alto));
        l->setAlignment(Qt::AlignCenter);
        l->setStyleSheet(estilo);
        return l;
    };
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(Pixeles(this, 120), Pixeles(this, 50), Pixeles(this, 120), Pixeles(this, 90));
    l->setSpacing(Pixeles(this, 60));

    // Total row, last update and the kind's own labels; title, print, export.
    auto* arriba = new QHBoxLayout;
    auto* total = new QVBoxLayout;
    total->setSpacing(0);
    // Anual gets 8535 units, Comparativa 6255 and every other kind 8415. The last-update label
    // below takes the same width so that it lines up with the grid.
    const int anchoGen = anual ? 8535 : tipo == TipoResultado::Comparativa ? 6255 : 8415;
    G_Gen = new IGrid(this);
    G_Gen->setObjectName(QStringLiteral("G_Gen"));
    G_Gen->setMinimumWidth(Pixeles(this, anchoGen));
    // Conceptos gets a shorter grid of 615 units plus the 120-unit spacing added below, so its top
    // band still totals 735 like the other kinds.
    G_Gen->setFixedHeight(Pixeles(this, tipo == TipoResultado::Conceptos ? 615 : 735));
    G_Gen->setStyleSheet(QStringLiteral("QTableView { color: %1; }").arg(Css(0x404040)));
    G_Gen->PonModelo(total_);
    // The total row is for display only, so it accepts neither selection nor keyboard focus.
    G_Gen->setSelectionMode(QAbstractItemView::NoSelection);
    G_Gen->setFocusPolicy(Qt::NoFocus);
    if (tipo == TipoResultado::Conceptos) total->addSpacing(Pixeles(this, 120));
    total->addWidget(G_Gen);
    L_FUAct = etiqueta("L_FUAct", QString(), anchoGen, 285,
                       QStringLiteral("QLabel { color: %1; font-weight: bold; font-size: 9pt; border: 1px solid black; }").arg(Css(0x000080)));
    total->addSpacing(Pixeles(this, 60));
    total->addWidget(L_FUAct);
    arriba->addLayout(total, 1);

    if (anual) {
        auto* cifra = new QVBoxLayout;
        cifra->setSpacing(0);
        cifra->addWidget(etiqueta("Label1", QStringLiteral("Cifra "), 1215, 255,
                                  QStringLiteral("QLabel { color: %1; border: 1px solid black; }").arg(Css(0x000040))));
        // QList::value returns an empty string past the end, so a query with no labels shows a
        // blank box instead of failing.
        cifra->addWidget(etiqueta("L_Cifra", motor_.Consulta().etiquetas.value(0), 1215, 375,
                                  QStringLiteral("QLabel { background: white; color: %1; font-weight: bold; font-size: 9.75pt; border: 1px solid black; }")
                                      .arg(Css(0x400040))));
        cifra->addStretch(1);
        arriba->addLayout(cifra);
    } else if (tipo == TipoResultado::Comparativa) {
        const ConsultaResultado& c = motor_.Consulta();
        const QString estilo =
            QStringLiteral("QLabel { background: white; color: %1; font-weight: bold; font-size: 7pt; border: 1px solid black; }").arg(Css(0x800000));
        arriba->addWidget(etiqueta("Label1", QStringLiteral("Vs."), 255, 255,
                                   QStringLiteral("QLabel { background: white; color: %1; font-weight: bold; }").arg(Css(0x400040))));
        auto* fechas = new QVBoxLayout;
        fechas->addWidget(etiqueta("L_F1", c.etiquetas.value(0), 1815, 300, estilo));
        fechas->addWidget(etiqueta("L_F2", c.etiquetas.value(1), 1815, 300, estilo));
        fechas->addStretch(1);
        arriba->addLayout(fechas);
    }
    Bt_Tit = boton("Bt_Tit", QStringLiteral("TIT"), 375, 855);
    Bt_Tit->setToolTip(QStringLiteral("Teclear titulo del reporte"));
    arriba->addWidget(Bt_Tit, 0, Qt::AlignTop);
    // Imprimir is created only for kinds other than Anual. Bt_Imp stays null for Anual, which is
    // why later code tests it before use.
    if (!anual) {
        Bt_Imp = boton("Bt_Imp", QStringLiteral("Imprimir"), 1335, 855);
        arriba->addWidget(Bt_Imp, 0, Qt::AlignTop);
    }
    Bt_Excel = boton("Bt_Excel", QStringLiteral("Exportar"), 1335, 855);
    arriba->addWidget(Bt_Excel, 0, Qt::AlignTop);
    Ch_Tab = new QCheckBox(QStringLiteral(" Exp.      tipo Tabla"), this);
    Ch_Tab->setObjectName(QStringLiteral("Ch_Tab"));
    Ch_Tab->setMinimumHeight(Pixeles(this, 735));
    Ch_Tab->setStyleSheet(QStringLiteral("QCheckBox { background: white; color: %1; font-weight: bold; }").arg(Css(0x404000)));
    // Starting checked makes table export the default path in Bt_Excel_Click.
    Ch_Tab->setChecked(true);
    arriba->addWidget(Ch_Tab, 0, Qt::AlignTop);
    l->addLayout(arriba);

    // The leveled result, with "No Records Found !" over its top when there is none.
    auto* centro = new QGridLayout;
    G_Nivel = new IGrid(this);
    G_Nivel->setObjectName(QStringLiteral("G_Nivel"));
    G_Nivel->setMinimumSize(Pixeles(this, 12615), Pixeles(this, 3600));
    QSizePolicy conservar = G_Nivel->sizePolicy();
    // Keeping the grid's size when hidden stops the middle band from collapsing when EstadoVacio
    // hides it. L_Msg shares the same cell at the top, so it appears where the grid was.
    conservar.setRetainSizeWhenHidden(true);
    G_Nivel->setSizePolicy(conservar);
    G_Nivel->PonColoresDiseno(0x404000, 0x404000, 0xE0E0E0);
    G_Nivel->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    G_Nivel->PonModelo(niveles_);
    centro->addWidget(G_Nivel, 0, 0);
    L_Msg = etiqueta("L_Msg", QStringLiteral("No Records Found !"), 12615, 375,
                     QStringLiteral("QLabel { color: %1; font-weight: bold; border: 1px solid black; }").arg(Css(0x000040)));
    L_Msg->hide();
    centro->addWidget(L_Msg, 0, 0, Qt::AlignTop);
    l->addLayout(centro, 1);

    // Order options and direction, "Ordenar" and "Salir".
    auto* abajo = new QHBoxLayout;
    Fr_Ordena = new QGroupBox(QStringLiteral("Ordenar Por:"), this);
    Fr_Ordena->setObjectName(QStringLiteral("Fr_Ordena"));
    Fr_Ordena->setStyleSheet(QStringLiteral("QGroupBox { color: %1; font-weight: bold; }").arg(Css(0x000040)));
    // Options are drawn in the window's plain font and black while enabled, and in the
    // style's colour for disabled text when they cannot be chosen.
    const QString estiloOpcion = QStringLiteral("QRadioButton { font-weight: normal; color: black; } "
                                                "QRadioButton:disabled { color: %1; }")
                                     .arg(palette().color(QPalette::Disabled, QPalette::WindowText).name());
    Op_Orden = new QButtonGroup(this);
    // Each option supplies its caption, its enabled and checked states, and the field it sorts by.
    const auto opciones = motor_.OpcionesOrden();
    for (int i = 0; i < int(opciones.size()); ++i) {
        auto* o = new QRadioButton(opciones[size_t(i)].titulo, Fr_Ordena);
        o->setObjectName(QStringLiteral("Op_Orden_%1").arg(i));
        o->setStyleSheet(estiloOpcion);
        o->setEnabled(opciones[size_t(i)].habilitada);
        o->setChecked(opciones[size_t(i)].marcada);
        // The button id equals the option's index, and Op_Orden_Click relies on this to find the
        // field again.
        Op_Orden->addButton(o, i);
        opciones_.push_back(o);
    }
    // One row when the options fit the frame's design width, else two.
    int anchoOrdena = 6495, anchoSentido = 3015;
    // The default widths of 6495 and 3015 apply to every kind not listed here; Comparativa is one
    // of them.
    switch (tipo) {
    case TipoResultado::Anual: anchoOrdena = 8295, anchoSentido = 1455; break;
    case TipoResultado::Conceptos: anchoOrdena = 6255, anchoSentido = 3255; break;
    case TipoResultado::Antiguedad: anchoOrdena = 6735, anchoSentido = 2895; break;
    default: break;
    }
    auto* lo = new QGridLayout(Fr_Ordena);
    lo->setContentsMargins(4, 2, 4, 2);
    lo->setHorizontalSpacing(4);
    lo->setVerticalSpacing(0);
    int necesario = 0;
    // Each option contributes its preferred width plus one spacing, measured in pixels before the
    // options are placed.
    for (QRadioButton* o : opciones_) necesario += o->sizeHint().width() + lo->horizontalSpacing();
    // Example: with five options whose total exceeds the frame width, porFila is (5+1)/2 = 3,
    // which gives rows of three and two.
    const int porFila = necesario <= Pixeles(this, anchoOrdena) ? int(opciones_.size()) : (int(opciones_.size()) + 1) / 2;
    // std::max keeps porFila at least 1, which prevents a division by zero when the engine offers
    // no options.
    for (int i = 0; i < int(opciones_.size()); ++i) lo->addWidget(opciones_[size_t(i)], i / std::max(porFila, 1), i % std::max(porFila, 1));
    // Stretching the column after the last option keeps the options packed to the left.
    lo->setColumnStretch(std::max(porFila, 1), 1);
    Fr_Ordena->setMinimumWidth(Pixeles(this, anchoOrdena));
    // The connection is made after the initial setChecked calls, so the preselected option never
    // reaches Op_Orden_Click and campoOrden_ starts empty.
    connect(Op_Orden, &QButtonGroup::idToggled, this, [this](int i, bool on) {
        if (on) Op_Orden_Click(i);
    });
    abajo->addWidget(Fr_Ordena, 1);

    Fr_AsDes = new QGroupBox(QStringLiteral("De Manera:"), this);
    Fr_AsDes->setObjectName(QStringLiteral("Fr_AsDes"));
    Fr_AsDes->setStyleSheet(QStringLiteral("QGroupBox { background: %1; }").arg(Css(0xE0E0E0)));
    Fr_AsDes->setMinimumWidth(Pixeles(this, anchoSentido));
    auto* ls = new QHBoxLayout(Fr_AsDes);
    ls->setContentsMargins(4, 2, 4, 2);
    Op_AsDes = new QButtonGroup(this);
    const QStringList sentidos = motor_.TitulosSentido();
    // Exactly two direction buttons are built, so TitulosSentido must return at least two entries.
    for (int i = 0; i < 2; ++i) {
        auto* o = new QRadioButton(sentidos[i], Fr_AsDes);
        o->setObjectName(QStringLiteral("Op_AsDes_%1").arg(i));
        o->setStyleSheet(estiloOpcion);
        Op_AsDes->addButton(o, i);
        ls->addWidget(o);
    }
    // The second button starts checked, so the flag that Bt_Orden_Click passes to Ordena starts as
    // false.
    Op_AsDes->button(1)->setChecked(true);
    abajo->addWidget(Fr_AsDes);

    Bt_Orden = boton("Bt_Orden", QStringLiteral("Ordenar"), 1342, 855);
    Bt_Salir = boton("Bt_Salir", QStringLiteral("Salir"), 1335, 855);
    abajo->addWidget(Bt_Orden, 0, Qt::AlignBottom);
    abajo->addWidget(Bt_Salir, 0, Qt::AlignBottom);
    l->addLayout(abajo);

    // The window opens at the larger of the layout's needs and the design size of 12885 by 9345
    // units.
    resize(sizeHint().expandedTo(QSize(Pixeles(this, 12885), Pixeles(this, 9345))));

    connect(Bt_Tit, &QPushButton::clicked, this, &VentanaResultado::Bt_Tit_Click);
    if (Bt_Imp) connect(Bt_Imp, &QPushButton::clicked, this, &VentanaResultado::Bt_Imp_Click);
    connect(Bt_Excel, &QPushButton::clicked, this, &VentanaResultado::Bt_Excel_Click);
    connect(Bt_Orden, &QPushButton::clicked, this, &VentanaResultado::Bt_Orden_Click);
    connect(Bt_Salir, &QPushButton::clicked, this, &VentanaResultado::Bt_Salir_Click);
    // clicked fires only on user action, not on the setChecked call made above.
    connect(Ch_Tab, &QCheckBox::clicked, this, &VentanaResultado::Ch_Tab_Click);
}

void VentanaResultado::Abre() {
    // The date is filled outside Protege because its read has its own handling, so it shows even
    // when the result read fails.
    L_FUAct->setText(U("Ultima Actualización:  ") + FechaActualizacion(e_.sesion));
    bool hayTotal = false;
    const bool ok = Protege([&] {
        RelojArena reloj;
        hayTotal = motor_.LeeTotal(*total_);
        // The levels are read only when a total exists. An empty total therefore leaves niveles_
        // as built and shows the no-records message.
        if (hayTotal) motor_.VerNiveles(*niveles_);
    });
    if (!ok) {
        // Nothing of the result can be trusted: only "Salir" acts.
        EstadoVacio(false);
        return;
    }
    if (!hayTotal) EstadoVacio(true);
}

// vacio_ is what print, export and sorting check. Salir and Ch_Tab are left enabled, and Bt_Imp
// may be null for the Anual kind.
void VentanaResultado::EstadoVacio(bool mensaje) {
    vacio_ = true;
    G_Nivel->setVisible(!mensaje);
    L_Msg->setVisible(mensaje);
    for (QPushButton* b : {Bt_Tit, Bt_Imp, Bt_Excel, Bt_Orden})
        if (b) b->setEnabled(false);
    for (QAbstractButton* o : Op_Orden->buttons()) o->setEnabled(false);
    for (QAbstractButton* o : Op_AsDes->buttons()) o->setEnabled(false);
}

// The options are read again and the index is bounds-checked; only the field is stored, and
// nothing is sorted until Ordenar is pressed.
void VentanaResultado::Op_Orden_Click(int indice) {
    const auto opciones = motor_.OpcionesOrden();
    if (indice >= 0 && indice < int(opciones.size())) campoOrden_ = opciones[size_t(indice)].campo;
}

void VentanaResultado::Bt_Orden_Click() {
    if (vacio_) return;
    RelojArena reloj(this);
    auto* nuevo = new ModeloResultado(this);
    // An empty campoOrden_ is passed as it is when the user never picked an option. The second
    // argument is true only when the first direction button is checked.
    const bool ok = Protege([&] { motor_.Ordena(campoOrden_, Op_AsDes->checkedId() == 0, *nuevo); });
    if (!ok) {
        // The grid keeps the order it had.
        delete nuevo;
        return;
    }
    // After a sort with no chosen field, the engine's current field is taken, so CampoOrden
    // reports the field actually in effect.
    if (campoOrden_.isEmpty()) campoOrden_ = motor_.CampoOrden();
    ModeloResultado* viejo = niveles_;
    niveles_ = nuevo;
    // The grid is switched to the new model before the old one is deleted, so it never points at
    // freed memory.
    G_Nivel->PonModelo(niveles_);
    // The newly ordered result is shown from its first row.
    G_Nivel->scrollToTop();
    delete viejo;
}

void VentanaResultado::Bt_Tit_Click() {
    const std::optional<QString> t =
        pideTexto_(this, motor_.PreguntaTitulo(), TituloMensaje(QStringLiteral("Titulo")), tituloUsuario_);
    // Cancelling clears the user title rather than keeping the previous one.
    tituloUsuario_ = t ? *t : QString();
}

QStringList VentanaResultado::PonTitulos() const { return motor_.Titulos(tituloUsuario_); }

void VentanaResultado::Bt_Imp_Click() {
    if (vacio_) return;
    // The report preview switches the printer to landscape for the wide layout and
    // back afterwards; it reports its own failures.
    ImprimeIGrid(e_, this, *G_Nivel, PonTitulos(), 2);
}

void VentanaResultado::Bt_Excel_Click() {
    if (vacio_) return;
    // An empty file name means the user cancelled the file choice, so nothing is exported.
    const QString archivo = PideArchivoExcel(e_, this);
    if (archivo.isEmpty()) return;
    const QStringList titulos = PonTitulos();
    bool escrito = false;
    if (Ch_Tab->isChecked()) {
        // Only the deepest level's rows, each with all its codes, its name and its
        // stored figures, in the order the grid shows.
        Protege([&] {
            RelojArena reloj;
            // The level is clamped to at least 1, even when the engine reports no levels.
            const int nivel = std::max(motor_.NumNiveles(), 1);
            motor_.RecorreTabla(nivel, [&](Sentencia& filas) {
                // ExportaTabla runs inside the row walk, so it consumes the rows while
                // RecorreTabla's statement is still open.
                escrito = ExportaTabla(e_, this, filas, *G_Nivel, titulos, motor_.Sobrante(), nivel, archivo);
            });
        });
    } else {
        escrito = ExportaIGrid(e_, this, *G_Nivel, titulos, archivo);
    }
    // The routines have shown their own error when the workbook was not written.
    if (escrito) AvisaExportacion(e_, this);
}

void VentanaResultado::Ch_Tab_Click() {
    // Moves focus to Exportar after the checkbox is toggled, and only when export is still
    // enabled.
    if (Bt_Excel->isEnabled()) Bt_Excel->setFocus();
}

// Salir accepts the dialog, even in the empty state.
void VentanaResultado::Bt_Salir_Click() { done(QDialog::Accepted); }
