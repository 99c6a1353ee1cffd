#include "core/ui/VentanaDesplazable.h"
#include <QEvent>
#include <QLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>

namespace {

const char* const kFondo = "fondoDesplazable";

// A scroll area whose size hint is that of its content (QScrollArea caps its own at
// a few dozen lines), so a window that fits is shown whole, with a small minimum,
// so a window that does not fit scrolls.
class AreaDesplazable : public QScrollArea {
public:
    using QScrollArea::QScrollArea;
    QSize sizeHint() const override {
        const int marco = 2 * frameWidth();
        if (!widget()) return QScrollArea::sizeHint();
        return widget()->sizeHint().expandedTo(widget()->minimumSizeHint()) + QSize(marco, marco);
    }
    QSize minimumSizeHint() const override {
        const int barra = verticalScrollBar()->sizeHint().width();
        return QSize(4 * barra, 4 * barra);
    }
};

// The scrolled content. Its height never follows its width: a word-wrapped label
// inside would make the scroll area give it the height its preferred sizes need,
// growing it (and the scrolling) whenever that label shows.
class Contenido : public QWidget {
public:
    using QWidget::QWidget;
    bool hasHeightForWidth() const override { return false; }
};

}  // namespace

void HazDesplazable(QWidget* ventana) {
    QLayout* propio = ventana->layout();
    if (!propio || ventana->findChild<QScrollArea*>(QStringLiteral("Desplazamiento"), Qt::FindDirectChildrenOnly)) return;
    auto* contenido = new Contenido;
    contenido->setObjectName(QStringLiteral("Contenido"));
    contenido->setProperty(kFondo, true);
    // Takes the layout off the window, and with it the controls it holds.
    contenido->setLayout(propio);
    auto* area = new AreaDesplazable(ventana);
    area->setObjectName(QStringLiteral("Desplazamiento"));
    area->setProperty(kFondo, true);
    area->viewport()->setProperty(kFondo, true);
    area->setFrameShape(QFrame::NoFrame);
    area->setFocusPolicy(Qt::NoFocus);
    area->setWidgetResizable(true);
    area->setWidget(contenido);
    auto* l = new QVBoxLayout(ventana);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(area);
}

bool EsFondoDesplazable(const QWidget* w) { return w && w->property(kFondo).toBool(); }

namespace {

const char* const kRecortada = "recortadaAlArea";
const char* const kAlRestaurar = "ajustadaAlRestaurar";

// Keeps the area's sub-windows inside it as it changes size: regrows those the area
// made smaller than they asked for as it grows (the main window maximized), up to
// the size they asked for, and fits every one as it shrinks (the main window
// restored), so that none is left larger than the area with part of it out of reach.
class CrecenConElArea : public QObject {
public:
    explicit CrecenConElArea(QMdiArea* area) : QObject(area), area_(area) { setObjectName(QLatin1String(kNombre)); }
    static constexpr const char* kNombre = "CrecenConElArea";

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() != QEvent::Resize) return false;
        for (QMdiSubWindow* s : area_->subWindowList()) {
            if (s->isMaximized() || s->isMinimized()) continue;
            if (s->property(kRecortada).toBool()) {
                const QSize pedido = s->property(kRecortada + QByteArray("Tam")).toSize();
                if (s->width() < pedido.width() || s->height() < pedido.height()) s->resize(s->size().expandedTo(pedido));
            }
            AjustaAlArea(s, area_);
        }
        return false;
    }

private:
    QMdiArea* area_;
};

}  // namespace

void AjustaAlArea(QMdiSubWindow* s, QMdiArea* area) {
    // An area not shown yet has no size of its own to fit.
    // Restored from maximized, a sub-window takes back the size it had before, which
    // a main window restored meanwhile may no longer hold: it is fitted again.
    if (!s->property(kAlRestaurar).toBool()) {
        s->setProperty(kAlRestaurar, true);
        QObject::connect(s, &QMdiSubWindow::windowStateChanged, area, [s, area](Qt::WindowStates, Qt::WindowStates nuevo) {
            if (!(nuevo & (Qt::WindowMaximized | Qt::WindowMinimized))) AjustaAlArea(s, area);
        });
    }
    if (!area->isVisible()) return;
    const QRect visible = area->viewport()->rect();
    if (!area->findChild<QObject*>(QLatin1String(CrecenConElArea::kNombre), Qt::FindDirectChildrenOnly))
        area->viewport()->installEventFilter(new CrecenConElArea(area));
    // What it asked for: its own size or, larger, its size hint (the area may have
    // capped it already).
    if (!s->property(kRecortada).isValid())
        s->setProperty(kRecortada + QByteArray("Tam"), s->size().expandedTo(s->sizeHint()));
    const QSize pedido = s->property(kRecortada + QByteArray("Tam")).toSize();
    const QSize tam = s->size().boundedTo(visible.size()).expandedTo(s->minimumSize());
    s->setProperty(kRecortada, tam.width() < pedido.width() || tam.height() < pedido.height());
    if (tam != s->size()) s->resize(tam);
    const int x = std::max(0, std::min(s->x(), visible.width() - tam.width()));
    const int y = std::max(0, std::min(s->y(), visible.height() - tam.height()));
    if (x != s->x() || y != s->y()) s->move(x, y);
}
