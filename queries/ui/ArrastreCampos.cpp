/*
 * Implements one builder's drag and drop: field buttons and filled labels start drags, labels take
 * drops, and the trash strip empties labels. TableroArrastre keeps both kinds of widget by
 * objectName. It writes each drag's payload as its own address plus the source name, and turns a
 * payload back into a FuenteArrastre for the label rules to judge. Labels consult ColorAlEntrar,
 * Suelta and ColorEnReposo for their highlight and their drop. The board signals etiquetaCambiada
 * after a drop fills a label or a removal empties one, and a drag runs to its end inside the mouse
 * press that starts it.
 */
#include "queries/ui/ArrastreCampos.h"
#include <QDrag>
#include <QDragEnterEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionButton>
#include <algorithm>

namespace {

// A private format, so drags from other programs lack it and Fuente rejects them at once.
const QString kMime = QStringLiteral("application/x-valtemora-campo");

// Payload: "<board identity>\n<source name>".
QByteArray Identidad(const TableroArrastre* t) { return QByteArray::number(quintptr(t), 16); }

}  // namespace

// Masks off everything above 24 bits and pads to six lowercase hex digits, so 0xFF00 gives
// "#00ff00".
QString ColorCss(quint32 rgb) { return QStringLiteral("#%1").arg(rgb & 0xFFFFFF, 6, 16, QLatin1Char('0')); }

TableroArrastre::TableroArrastre(QObject* padre) : QObject(padre) {}

// Keyed by objectName, so the name must be set before registering, and a later widget with the
// same name replaces the earlier one; QPointer turns a destroyed widget's entry null, which the
// look-ups treat as absent.
void TableroArrastre::Registra(BotonCampo* boton) { botones_.insert(boton->objectName(), boton); }
void TableroArrastre::Registra(EtiquetaCampo* etiqueta) { etiquetas_.insert(etiqueta->objectName(), etiqueta); }

QMimeData* TableroArrastre::Carga(const QString& nombreFuente) const {
    auto* d = new QMimeData;
    // The payload is the board's address in hex, a newline, then the UTF-8 name, for example
    // "7f3a10\nlbN1"; CreaArrastre hands it to QDrag, which takes ownership.
    d->setData(kMime, Identidad(this) + '\n' + nombreFuente.toUtf8());
    return d;
}

FuenteArrastre TableroArrastre::Fuente(const QMimeData* datos) const {
    FuenteArrastre f;
    if (!datos || !datos->hasFormat(kMime)) return f;
    const QByteArray carga = datos->data(kMime);
    const int corte = carga.indexOf('\n');
    // A payload is read only when its identity equals this board's, so a drag from another builder
    // window yields the default source.
    if (corte < 0 || carga.left(corte) != Identidad(this)) return f;
    const QString nombre = QString::fromUtf8(carga.mid(corte + 1));
    // Buttons are looked up before labels, and a name registered as neither leaves the default
    // source.
    if (BotonCampo* b = botones_.value(nombre)) {
        // A disabled button yields the default source, so no label highlights for it or takes it.
        if (!b->isEnabled()) return f;
        f.clase = ClaseFuente::Boton;
        f.nombre = nombre;
        f.titulo = b->text();
        f.tag = b->Tag();
        f.color = b->Color();
    } else if (EtiquetaCampo* e = etiquetas_.value(nombre)) {
        if (e->EstaVacia()) return f;  // only a filled label can be dragged
        f.clase = ClaseFuente::Etiqueta;
        f.nombre = nombre;
        f.titulo = e->Estado().titulo;
        f.tag = e->Estado().tag;
        f.color = e->Estado().color;
    }
    return f;
}

EtiquetaCampo* TableroArrastre::Etiqueta(const QString& nombre) const { return etiquetas_.value(nombre); }

// Uses the same rule as Quita, so the trash and the background accept exactly the drags a drop
// would act on.
bool TableroArrastre::Quitaria(const QMimeData* datos) const { return SeVaciaAlQuitar(Fuente(datos)); }

bool TableroArrastre::Quita(const QMimeData* datos) {
    const FuenteArrastre f = Fuente(datos);
    if (!SeVaciaAlQuitar(f)) return false;
    EtiquetaCampo* e = etiquetas_.value(f.nombre);
    // When the named source is not a live registered label, such as a button, nothing is emptied
    // and false is answered.
    if (!e) return false;
    e->Vacia();
    // Emitted after emptying, so listeners read the label's new empty state.
    emit etiquetaCambiada(e);
    return true;
}

QDrag* TableroArrastre::CreaArrastre(QWidget* fuente, const QPoint& agarre) {
    // Parented to the source; the source's current picture follows the pointer, with the point
    // where it was grabbed under the mouse.
    auto* drag = new QDrag(fuente);
    drag->setMimeData(Carga(fuente->objectName()));
    drag->setPixmap(fuente->grab());
    drag->setHotSpot(agarre);
    // Over a label the drop is a copy (no icon); over the trash strip or the
    // background a move, which shows the remove icon; where nothing takes the drop
    // the pointer is an empty picture, so the source's picture alone follows the mouse.
    if (!iconoQuitar_.isNull()) drag->setDragCursor(iconoQuitar_, Qt::MoveAction);
    QPixmap nada(1, 1);
    nada.fill(Qt::transparent);
    // Set on every drag, so an ignored position shows only the picture; the remove icon is set
    // only once PonIconoQuitar has supplied one.
    drag->setDragCursor(nada, Qt::IgnoreAction);
    return drag;
}

void TableroArrastre::Arrastra(QWidget* fuente, const QPoint& agarre) {
    // Blocks until the drag ends; copy and move are offered, with copy as the default.
    CreaArrastre(fuente, agarre)->exec(Qt::CopyAction | Qt::MoveAction, Qt::CopyAction);
}

BotonCampo::BotonCampo(TableroArrastre* tablero, const QString& nombre, const QString& titulo, const QString& tag,
                       quint32 color, QWidget* padre)
    : QPushButton(titulo, padre), tablero_(tablero), tag_(tag), color_(color) {
    // Must come before Registra, which keys the board by this name.
    setObjectName(nombre);
    setProperty("Tag", tag);
    // NoFocus keeps a press from moving keyboard focus to the button.
    setFocusPolicy(Qt::NoFocus);
    setStyleSheet(QStringLiteral("QPushButton { background-color: %1; border: 1px solid #808080; padding: 0px; }"
                                 "QPushButton:disabled { color: #a0a0a0; }")
                      .arg(ColorCss(color)));
    tablero_->Registra(this);
}

QSize BotonCampo::sizeHint() const {
    QStyleOptionButton op;
    initStyleOption(&op);
    // The room the style leaves around the caption, measured on a roomy button.
    op.rect = QRect(0, 0, 200, 50);
    // The style's padding is the 200x50 rect minus its contents rect. For example, an 80px caption
    // with contents 190 wide and a 7px 'x' gives a width of 80 + 10 + 7 = 97.
    const QRect contenido = style()->subElementRect(QStyle::SE_PushButtonContents, &op, this);
    const QFontMetrics fm = fontMetrics();
    const int ancho = fm.horizontalAdvance(text()) + (op.rect.width() - contenido.width()) + fm.horizontalAdvance(QLatin1Char('x'));
    const int alto = fm.height() + (op.rect.height() - contenido.height());
    // Never below the minimum size set on the widget.
    return QSize(std::max(minimumWidth(), ancho), std::max(minimumHeight(), alto));
}

void BotonCampo::mousePressEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton || !isEnabled()) {
        QPushButton::mousePressEvent(e);
        return;
    }
    // Accepted and handed to the drag at once, so QPushButton never sees the press and no click
    // follows.
    e->accept();
    tablero_->Arrastra(this, e->position().toPoint());
}

EtiquetaCampo::EtiquetaCampo(TableroArrastre* tablero, const QString& nombre, const ReglaEtiqueta& regla,
                             quint32 colorTexto, QWidget* padre)
    : QLabel(padre), tablero_(tablero), regla_(regla), colorTexto_(colorTexto) {
    setObjectName(nombre);
    setAlignment(Qt::AlignCenter);
    // Plain text, so captions are never read as rich text.
    setTextFormat(Qt::PlainText);
    setAcceptDrops(true);
    QFont f = font();
    f.setBold(true);
    setFont(f);
    tablero_->Registra(this);
    // Starts empty, which also paints the rule's rest background.
    PonEstado(EstadoEtiqueta{});
}

void EtiquetaCampo::PonEstado(const EstadoEtiqueta& e) {
    estado_ = e;
    setText(e.titulo);
    setProperty("Tag", e.tag);
    // Shows an open hand only where a drag can start, that is, on a filled label.
    setCursor(e.Vacia() ? Qt::ArrowCursor : Qt::OpenHandCursor);
    PintaFondo(ColorEnReposo(regla_, estado_));
}

void EtiquetaCampo::PintaFondo(quint32 color) {
    // Recorded so that Fondo answers what is painted, highlight included.
    fondo_ = color;
    setStyleSheet(QStringLiteral("QLabel { background-color: %1; color: %2; border: 1px solid #404040; }")
                      .arg(ColorCss(color), ColorCss(colorTexto_)));
}

void EtiquetaCampo::AlEntrar(const QMimeData* datos) {
    // When the rule gives no colour, the background stays as it is.
    if (auto c = ColorAlEntrar(regla_, estado_, Visible(), objectName(), tablero_->Fuente(datos)))
        PintaFondo(*c);
}

// Hidden by its window (a measure label the kind does not use), a label takes
// nothing; a window not yet shown does not count as hiding it.
bool EtiquetaCampo::Visible() const { return isVisibleTo(window()); }

void EtiquetaCampo::AlSalir() { PintaFondo(ColorEnReposo(regla_, estado_)); }

bool EtiquetaCampo::AlSoltar(const QMimeData* datos) {
    const FuenteArrastre f = tablero_->Fuente(datos);
    const ResultadoSoltar r = Suelta(regla_, estado_, Visible(), f);
    if (!r.aceptado) {
        // A refused drop repaints the rest background, undoing the highlight from AlEntrar.
        AlSalir();
        return false;
    }
    PonEstado(r.destino);
    if (r.vaciaFuente)
        if (EtiquetaCampo* e = tablero_->Etiqueta(f.nombre); e && e != this) e->Vacia();
    // Signalled for this label only; an emptied source label sends no signal of its own.
    emit tablero_->etiquetaCambiada(this);
    return true;
}

void EtiquetaCampo::mousePressEvent(QMouseEvent* e) {
    // A press by another button, or on an empty label, falls through to QLabel.
    if (e->button() != Qt::LeftButton || estado_.Vacia()) {
        QLabel::mousePressEvent(e);
        return;
    }
    e->accept();
    tablero_->Arrastra(this, e->position().toPoint());
}

void EtiquetaCampo::dragEnterEvent(QDragEnterEvent* e) {
    // Payloads from elsewhere are ignored so that this label neither highlights nor takes them;
    // whether one of this board's own drags is taken is left to AlSoltar.
    if (tablero_->Fuente(e->mimeData()).clase == ClaseFuente::Otra) {
        e->ignore();
        return;
    }
    AlEntrar(e->mimeData());
    e->setDropAction(Qt::CopyAction);
    e->accept();
}

void EtiquetaCampo::dragMoveEvent(QDragMoveEvent* e) {
    // Always a copy over a label, so no move icon shows here.
    e->setDropAction(Qt::CopyAction);
    e->accept();
}

void EtiquetaCampo::dragLeaveEvent(QDragLeaveEvent*) { AlSalir(); }

void EtiquetaCampo::dropEvent(QDropEvent* e) {
    AlSoltar(e->mimeData());
    // Reported as a copy whether or not AlSoltar took the drop; emptying a source label happens in
    // AlSoltar, not through the drag's move action.
    e->setDropAction(Qt::CopyAction);
    e->accept();
}

BasuraCampos::BasuraCampos(TableroArrastre* tablero, const QString& nombre, const QString& titulo, int guiones,
                           QWidget* padre)
    : QLabel(padre), tablero_(tablero), titulo_(titulo), guiones_(guiones) {
    setObjectName(nombre);
    setTextFormat(Qt::PlainText);
    setAcceptDrops(true);
    setStyleSheet(QStringLiteral("QLabel { background-color: #ffffff; color: #c0c0c0; }"));
    // Polished first so the stylesheet's font and frame are in force before they are measured.
    ensurePolished();
    // Counts twice the frame, margin and indent, with a negative indent counted as none.
    const int marco = 2 * frameWidth() + 2 * margin() + 2 * std::max(indent(), 0);
    // The floor is the caption with no dashes, so the closing bracket always fits.
    setMinimumWidth(fontMetrics().horizontalAdvance(titulo_ + QLatin1Char(']')) + marco);
    Rotula();
}

void BasuraCampos::resizeEvent(QResizeEvent* e) {
    QLabel::resizeEvent(e);
    // Each resize recomputes how many dashes fit.
    Rotula();
}

void BasuraCampos::Rotula() {
    const int ancho = contentsRect().width() - 2 * margin() - 2 * std::max(indent(), 0);
    const QFontMetrics fm = fontMetrics();
    int n = guiones_;
    QString t = titulo_ + QStringLiteral("- ").repeated(n) + QLatin1Char(']');
    while (n > 0 && fm.horizontalAdvance(t) > ancho) t = titulo_ + QStringLiteral("- ").repeated(--n) + QLatin1Char(']');
    // Skips setText when nothing changed, since this runs on every resize.
    if (t != text()) setText(t);
}

void BasuraCampos::dragEnterEvent(QDragEnterEvent* e) { AceptaSiQuitaria(tablero_, e); }

void AceptaSiQuitaria(const TableroArrastre* tablero, QDragMoveEvent* e) {
    if (!tablero->Quitaria(e->mimeData())) {
        e->ignore();
        return;
    }
    // Accepted as a move, so the drag shows the remove icon set in CreaArrastre.
    e->setDropAction(Qt::MoveAction);
    e->accept();
}

void BasuraCampos::dropEvent(QDropEvent* e) {
    if (tablero_->Quita(e->mimeData())) {
        // Reapplies the constructor's stylesheet after a removal.
        setStyleSheet(QStringLiteral("QLabel { background-color: #ffffff; color: #c0c0c0; }"));
        e->setDropAction(Qt::MoveAction);
        e->accept();
    } else {
        // A drop that empties nothing is ignored.
        e->ignore();
    }
}
