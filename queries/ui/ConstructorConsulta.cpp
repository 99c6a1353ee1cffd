/*
 * Shared groundwork of the query builders: the ControlesConstructor helpers build bold frames,
 * option groups and plain-font buttons, and ConstructorConsulta wires them to the drag board
 * (tablero_), which every field button, label, trash strip and the window background share. A
 * filter row goes from CamFil, Cb_Oper and T_Valor through the derived builder's ArmaFila into
 * G_Fil, or back as a refusal that AplicaRechazo carries out. The "?" lookup leaves its key in
 * ayuda_, and the value box's next focus-in takes it. Corrida disables the builder for a scope and
 * restores it on destruction. The Crea* helpers must run before the handlers that use the members
 * they set.
 */
#include "queries/ui/ConstructorConsulta.h"
#include "core/ui/Controles.h"
#include "core/Nombres.h"
#include "core/Sesion.h"
#include <QBoxLayout>
#include <QRadioButton>
#include "queries/FiltroSql.h"
#include "queries/ui/ArrastreCampos.h"
#include "queries/ui/RejillaFiltro.h"
#include "core/ui/SeleccionTexto.h"
#include "core/ui/Servicios.h"
#include "core/ui/VentanaDesplazable.h"
#include <QButtonGroup>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMimeData>
#include <QPushButton>
#include <QShortcut>
#include <QStyle>
#include <algorithm>

using namespace ControlesConstructor;

namespace {
// The filter field takes any field button, replacing what it holds.
const ReglaEtiqueta kReglaFiltro{ReglaEtiqueta::Modo::Filtro, 0, 0};
}  // namespace

namespace ControlesConstructor {

QString Utf8(const char* s) { return QString::fromUtf8(s); }

QGroupBox* Marco(QWidget* padre, const QString& nombre, const QString& titulo) {
    auto* g = new QGroupBox(titulo, padre);
    g->setObjectName(nombre);
    QFont f = g->font();
    // Qt passes a widget's font on to its children, so controls placed inside this frame go
    // through Normal to lose the bold.
    f.setBold(true);
    g->setFont(f);
    return g;
}

QGroupBox* MarcoEtiquetas(QWidget* padre, const QString& nombre, const QString& titulo) {
    QGroupBox* g = Marco(padre, nombre, titulo);
    g->setAutoFillBackground(true);
    g->setStyleSheet(QStringLiteral("QGroupBox { background-color: #ffff80; }"));
    return g;
}

QRadioButton* Opcion(QWidget* padre, QButtonGroup* g, const QString& grupo, int indice, const QString& texto,
                     const QString& ayuda) {
    auto* o = Normal(new QRadioButton(texto, padre));
    // The object name is the group name and the index, e.g. group "Orden", index 1 → "Orden_1".
    o->setObjectName(grupo + QLatin1Char('_') + QString::number(indice));
    if (!ayuda.isEmpty()) o->setToolTip(ayuda);
    // The button id is the index, so checkedId gives the index straight back to OpcionMarcada and
    // MarcaOpcion.
    g->addButton(o, indice);
    return o;
}

QButtonGroup* GrupoOpciones(QObject* dueno, QWidget* marco, QBoxLayout* fila, const QString& nombre,
                            const std::vector<std::pair<QString, QString>>& opciones) {
    // The group is not a widget, so it belongs to dueno and not to the frame that holds its
    // buttons.
    auto* g = new QButtonGroup(dueno);
    g->setObjectName(nombre);
    for (size_t i = 0; i < opciones.size(); ++i)
        fila->addWidget(Opcion(marco, g, nombre, int(i), opciones[i].first, opciones[i].second));
    return g;
}

QPushButton* BotonNormal(QWidget* padre, const QString& nombre, const QString& texto) {
    return Normal(::Boton(padre, nombre, texto));
}

}  // namespace ControlesConstructor

ConstructorConsulta::ConstructorConsulta(const Entorno& e, QWidget* padre)
    : QWidget(padre), e_(e), tablero_(new TableroArrastre(this)) {
    // Without this the background would never see the drag events that EnFondo and dropEvent
    // handle.
    setAcceptDrops(true);
}

ConstructorConsulta::~ConstructorConsulta() = default;

ConstructorConsulta::Corrida::Corrida(ConstructorConsulta* constructor) : constructor_(constructor) {
    // Disabling the builder takes the focus from its controls, and the main window is
    // left with none: when it is active again Qt gives the focus to the first control
    // of its chain, which may be another builder's, and that builder's sub-window
    // comes to the front. The control is remembered to be given the focus back.
    if (QWidget* f = constructor_->focusWidget(); f && constructor_->isAncestorOf(f)) foco_ = f;
    constructor_->setEnabled(false);
    // Started after disabling. It is optional so that TerminaReloj can end it early while the
    // builder stays disabled.
    reloj_.emplace();
}

ConstructorConsulta::Corrida::~Corrida() {
    // The hourglass goes first. Enabling must come before VuelveAlFrente, which falls back to
    // Bt_Ok for a control that is still disabled. foco_ is a QPointer, so a control deleted during
    // the run arrives as null and gets the same fallback.
    reloj_.reset();
    constructor_->setEnabled(true);
    constructor_->VuelveAlFrente(foco_);
}

Conexion* ConstructorConsulta::Corrida::Base() {
    const Entorno& e = constructor_->e_;
    if (e.sesion.Cn_Base) return e.sesion.Cn_Base.get();
    // The hourglass ends before the error, so the message is read under the ordinary pointer.
    // Callers must stop on nullptr.
    TerminaReloj();
    e.srv.Error(constructor_, QStringLiteral("No hay conexión con la base de datos"));
    return nullptr;
}

void ConstructorConsulta::EntregaResultado(const ConsultaResultado& descripcion) {
    emit resultadoListo(window() == this ? nullptr : window(), descripcion);
}

void ConstructorConsulta::VuelveAlFrente(QWidget* foco) {
    // Inside the main window the sub-window is made the area's active one and raised,
    // so that whatever the main window activates when a modal window closes, it is
    // this builder, never a window behind it.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) {
        if (QMdiArea* area = sub->mdiArea()) area->setActiveSubWindow(sub);
        sub->raise();
    } else {
        raise();
    }
    // The main window keeps the focus in this builder while it is not active: when the
    // window manager activates it again once the modal window is gone, Qt gives the
    // focus back there, and the area keeps this sub-window active.
    if (!foco || !foco->isEnabled() || !foco->isVisibleTo(this) || foco->focusPolicy() == Qt::NoFocus) foco = Bt_Ok;
    if (foco) foco->setFocus(Qt::OtherFocusReason);
    window()->activateWindow();
}

void ConstructorConsulta::BT_Limpia_Click() {
    LimpiaConsulta();
    Bt_Ok->setFocus();
}

void ConstructorConsulta::Bt_Salir_Click() {
    // Inside the main window the sub-window goes with it.
    if (QWidget* p = parentWidget(); p && p->inherits("QMdiSubWindow")) p->close();
    else close();
}

void ConstructorConsulta::Bt_Bor_Click() {
    // When QuitaActual returns 0 the button is disabled; any other count leaves it enabled.
    if (G_Fil->QuitaActual() == 0) Bt_Bor->setEnabled(false);
}

void ConstructorConsulta::T_Valor_GotFocus() {
    if (!ayuda_.isEmpty()) {
        // The key is combined with the chosen operator and the current text, then cleared, so a
        // later focus-in does not put it in again.
        T_Valor->setText(ValorTrasAyudaFiltro(Cb_Oper->currentText(), T_Valor->text(), ayuda_));
        ayuda_.clear();
    }
    Rutinas::SeleccionaTexto(T_Valor);
}

bool ConstructorConsulta::eventFilter(QObject* o, QEvent* e) {
    // The filter is installed in CreaFilaFiltro. The base's answer (false for QObject) lets
    // T_Valor still receive its FocusIn.
    if (o == T_Valor && e->type() == QEvent::FocusIn) T_Valor_GotFocus();
    return QWidget::eventFilter(o, e);
}

// checkedId is -1 when nothing is checked, which becomes option 0.
int ConstructorConsulta::OpcionMarcada(QButtonGroup* g) const { return g->checkedId() < 0 ? 0 : g->checkedId(); }

void ConstructorConsulta::MarcaOpcion(QButtonGroup* g, int indice) {
    // An index with no button checks nothing.
    if (QAbstractButton* b = g->button(indice)) b->setChecked(true);
}

BotonCampo* ConstructorConsulta::CreaBotonCampo(const char* nombre, const char* titulo, char grupo, quint32 color,
                                                const char* ayuda, QWidget* padre) {
    // The one-char group becomes a one-letter string.
    auto* b = new BotonCampo(tablero_, Utf8(nombre), Utf8(titulo), QString(QLatin1Char(grupo)), color, padre);
    Normal(b);
    b->setToolTip(Utf8(ayuda));
    b->setMinimumWidth(62);
    b->setFixedHeight(19);
    b->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Kept so that AjustaEtiquetas can measure every caption.
    botones_.push_back(b);
    return b;
}

void ConstructorConsulta::PonTituloSubCls(const DescriptorCampo& campo, const QStringList& tipos) {
    const QString boton = Utf8(campo.nombre);
    // The button is found by its object name, which is the descriptor's nombre. Without such a
    // button nothing changes.
    auto* b = findChild<BotonCampo*>(boton);
    if (!b) return;
    const int numero = campo.nombres.numero;
    QStringList titulos;
    for (const QString& tipo : tipos)
        titulos << (e_.sesion.Cn_Base ? TituloSubCls(*e_.sesion.Cn_Base, tipo, numero) : QString::number(numero));
    const QString titulo = titulos.join(QLatin1Char('/'));
    // Stored under the button name, the key that TitulosDeFila later compares with a row's
    // expression.
    titulosSubCls_.insert(boton, titulos);
    b->setText(titulo);
    b->setToolTip(QStringLiteral("Sub-Clasificación ") + titulo);
    QFont f = b->font();
    f.setPointSize(7);
    b->setFont(f);
    // The smaller font and new caption change the widest caption, so the labels are measured
    // again.
    AjustaEtiquetas();
}

QStringList ConstructorConsulta::TitulosDeFila(const FiltroConsulta& f) const {
    const auto t = titulosSubCls_.constFind(f.expresion);
    // The stored list is returned only while the row's caption still equals the joined titles; any
    // other caption comes back whole as a single-item list.
    if (t != titulosSubCls_.cend() && t->join(QLatin1Char('/')) == f.titulo) return *t;
    return {f.titulo};
}

void ConstructorConsulta::RecorreFila(const std::array<EtiquetaCampo*, 4>& fila,
                                      const std::function<bool(const EstadoEtiqueta&)>& quita) {
    std::array<EstadoEtiqueta, 4> e;
    for (size_t i = 0; i < fila.size(); ++i) e[i] = fila[i]->Estado();
    // CierraEtiquetas works on copies. When it returns false the labels are left untouched, and
    // otherwise all four take their new states together.
    if (!CierraEtiquetas(e, quita)) return;
    for (size_t i = 0; i < fila.size(); ++i) fila[i]->PonEstado(e[i]);
}

void ConstructorConsulta::AjustaEtiquetas() {
    // Covers every EtiquetaCampo child, CamFil included.
    for (EtiquetaCampo* e : findChildren<EtiquetaCampo*>()) {
        e->ensurePolished();
        const QFontMetrics fm(e->font());
        int texto = 0;
        for (const BotonCampo* b : botones_) texto = std::max(texto, fm.horizontalAdvance(b->text()));
        // Frame width plus margin and indent on both sides, with a negative indent counted as 0.
        const int marco = e->width() - e->contentsRect().width() + 2 * e->margin() + 2 * std::max(e->indent(), 0);
        // With room to spare, so no caption touches the label's edges.
        const int ancho = texto + marco + fm.horizontalAdvance(QStringLiteral("xx"));
        // Labels only ever grow. A fixed-width label stays fixed at the new width, e.g. CamFil at
        // 80 with widest caption 70, frame 4 and "xx" 14 becomes fixed at 88.
        if (e->minimumWidth() >= ancho) continue;
        if (e->minimumWidth() == e->maximumWidth()) e->setFixedWidth(ancho);
        else e->setMinimumWidth(ancho);
    }
}

void ConstructorConsulta::CreaFilaFiltro(QWidget* marco, QHBoxLayout* fila, const QString& textoAgregar,
                                         bool iconoQuitar) {
    CamFil = new EtiquetaCampo(tablero_, QStringLiteral("CamFil"), kReglaFiltro, 0x000000, marco);
    CamFil->setFixedSize(80, 22);
    fila->addWidget(CamFil);
    Cb_Oper = Normal(new QComboBox(marco));
    Cb_Oper->setObjectName(QStringLiteral("Cb_Oper"));
    Cb_Oper->setEditable(false);
    fila->addWidget(Cb_Oper);
    T_Valor = Normal(new QLineEdit(marco));
    T_Valor->setObjectName(QStringLiteral("T_Valor"));
    // This sends T_Valor's focus-in to eventFilter, which runs T_Valor_GotFocus.
    T_Valor->installEventFilter(this);
    // Stretch 1: the value box takes the row's spare width.
    fila->addWidget(T_Valor, 1);
    Bt_Ayu = BotonNormal(marco, QStringLiteral("Bt_Ayu"), QStringLiteral("?"));
    Bt_Ayu->setFixedWidth(24);
    Bt_Add = BotonNormal(marco, QStringLiteral("Bt_Add"), textoAgregar);
    Bt_Bor = BotonNormal(marco, QStringLiteral("Bt_Bor"), QStringLiteral("Quitar"));
    const QIcon quitar = style()->standardIcon(QStyle::SP_TrashIcon);
    if (iconoQuitar) Bt_Bor->setIcon(quitar);
    // There is nothing to remove until AgregaFilaFiltro adds a row.
    Bt_Bor->setEnabled(false);
    // The board gets the trash pixmap whether or not the button shows it.
    tablero_->PonIconoQuitar(quitar.pixmap(32, 32));
    for (QPushButton* b : {Bt_Ayu, Bt_Add, Bt_Bor}) fila->addWidget(b);
}

RejillaFiltro* ConstructorConsulta::CreaRejillaFiltro(std::vector<RejillaFiltro::Columna> columnas, QWidget* marco,
                                                      int alto) {
    G_Fil = new RejillaFiltro(std::move(columnas), marco);
    G_Fil->setObjectName(QStringLiteral("G_Fil"));
    Normal(G_Fil);
    G_Fil->setMinimumHeight(alto);
    return G_Fil;
}

void ConstructorConsulta::CreaBotonesCorrida() {
    Bt_Ok = BotonNormal(this, QStringLiteral("Bt_Ok"), QStringLiteral("Consultar"));
    Bt_Ok->setIcon(style()->standardIcon(QStyle::SP_DialogApplyButton));
    Bt_Salir = BotonNormal(this, QStringLiteral("Bt_Salir"), QStringLiteral("Salir"));
    Bt_Salir->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
}

BasuraCampos* ConstructorConsulta::CreaBasura(int guiones) {
    Basura = new BasuraCampos(tablero_, QStringLiteral("Basura"), QStringLiteral(" [ Depósito de Basura "), guiones, this);
    // Ignored horizontally, so the strip's size hint does not widen the window.
    Basura->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    return Basura;
}

void ConstructorConsulta::EscapePulsaGraba() {
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    // The shortcut works only while the focus is inside the builder, so two builders' Escape keys
    // do not clash.
    escape->setContext(Qt::WidgetWithChildrenShortcut);
    connect(escape, &QShortcut::activated, this, [this] {
        if (Bt_Graba->isEnabled()) Bt_Graba->click();
    });
}

void ConstructorConsulta::AgregaFilaFiltro(const QStringList& celdas) {
    G_Fil->Agrega(celdas);
    CamFil->Vacia();
    T_Valor->clear();
    // The grid takes the cells first; only then is the row being composed reset to the first
    // operator.
    Cb_Oper->setCurrentIndex(0);
    Bt_Bor->setEnabled(true);
    Bt_Ok->setFocus();
}

void ConstructorConsulta::AplicaRechazo(const RechazoConsulta& r) {
    e_.srv.Mensaje(this, r.texto, r.etiqueta, Icono::Critico);
    switch (r.tras) {
    // Nada keeps the composed row as typed, and VaciaCampo empties only the field label.
    case TrasRechazo::Nada: break;
    case TrasRechazo::FocoValor: T_Valor->setFocus(); break;
    case TrasRechazo::VaciaFiltro:
        T_Valor->clear();
        CamFil->Vacia();
        Bt_Ok->setFocus();
        break;
    case TrasRechazo::VaciaCampo: CamFil->Vacia(); break;
    }
}

CampoFiltro ConstructorConsulta::CampoDelFiltro() const {
    const EstadoEtiqueta& e = CamFil->Estado();
    // The field counts as a measure when the label's colour is kColorCifra.
    return CampoFiltro{e.tag, e.titulo, e.color == kColorCifra};
}

void ConstructorConsulta::Bt_Add_Click() {
    const auto r = ArmaFila(CampoDelFiltro(), Cb_Oper->currentText(), T_Valor->text());
    if (const auto* rechazo = std::get_if<RechazoConsulta>(&r)) {
        AplicaRechazo(*rechazo);
        return;
    }
    AgregaFilaFiltro(std::get<QStringList>(r));
}

void ConstructorConsulta::Bt_Ayu_Click() {
    const CampoFiltro campo = CampoDelFiltro();
    const AyudaFiltro a = AyudaDe(campo);
    if (a.rechazo) {
        // ayuda_ is cleared so that the focus-in this refusal brings only selects the text and
        // inserts no stale key.
        if (a.rechazo->tras == TrasRechazo::FocoValor) ayuda_.clear();
        AplicaRechazo(*a.rechazo);
        // Called directly because a value box that already had the focus gets no new FocusIn from
        // setFocus.
        if (a.rechazo->tras == TrasRechazo::FocoValor) T_Valor_GotFocus();
        return;
    }
    // An empty key from the lookup leaves ayuda_ empty, so nothing is inserted.
    ayuda_ = buscador_(this, a.tipo, a.numero);
    T_Valor->setFocus();
    // If setFocus raised a FocusIn, ayuda_ has already been used and this call only selects the
    // text. If the box already had the focus, this call is the one that inserts the key.
    T_Valor_GotFocus();
}

// ---- the window background as a drop target ----

void ConstructorConsulta::dragEnterEvent(QDragEnterEvent* e) { AceptaSiQuitaria(tablero_, e); }

bool ConstructorConsulta::EnFondo(const QPointF& punto) const {
    QWidget* debajo = childAt(punto.toPoint());
    // childAt gives the deepest child under the point. Null, the builder itself, or what
    // EsFondoDesplazable accepts count as bare background.
    return !debajo || debajo == this || EsFondoDesplazable(debajo);
}

void ConstructorConsulta::dragMoveEvent(QDragMoveEvent* e) {
    if (!EnFondo(e->position())) {
        // Outside the background the cursor shows that no drop is taken.
        e->ignore();
        return;
    }
    AceptaSiQuitaria(tablero_, e);
}

void ConstructorConsulta::dropEvent(QDropEvent* e) {
    if (EnFondo(e->position()) && tablero_->Quita(e->mimeData())) {
        // MoveAction tells the drag's source that the content left its label. A drop that tablero_
        // refuses is ignored.
        e->setDropAction(Qt::MoveAction);
        e->accept();
    } else {
        e->ignore();
    }
}
