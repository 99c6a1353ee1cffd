#include "core/ui/VentanaDesplazable.h"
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
    if (!propio || ventana->findChild<AreaDesplazable*>(QString(), Qt::FindDirectChildrenOnly)) return;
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

void AjustaAlArea(QMdiSubWindow* s, QMdiArea* area) {
    // An area not shown yet has no size of its own to fit.
    if (!area->isVisible()) return;
    const QRect visible = area->viewport()->rect();
    const QSize tam = s->size().boundedTo(visible.size()).expandedTo(s->minimumSize());
    if (tam != s->size()) s->resize(tam);
    const int x = std::max(0, std::min(s->x(), visible.width() - tam.width()));
    const int y = std::max(0, std::min(s->y(), visible.height() - tam.height()));
    if (x != s->x() || y != s->y()) s->move(x, y);
}
