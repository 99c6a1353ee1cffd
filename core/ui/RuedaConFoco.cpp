#include "core/ui/RuedaConFoco.h"
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QWheelEvent>

namespace Rutinas {

namespace {

// A control whose value the wheel steps.
bool CambiaConLaRueda(const QWidget* w) { return qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QComboBox*>(w); }

// The control the wheel would step when it turns over w: w itself or the control it
// is part of (the text of a date or number box), never past w's window (the list a
// drop-down opens is a window of its own).
QWidget* ControlDeLaRueda(QWidget* w) {
    for (; w; w = w->parentWidget()) {
        if (CambiaConLaRueda(w)) return w;
        if (w->isWindow()) break;
    }
    return nullptr;
}

class RuedaConFoco : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* obj, QEvent* ev) override {
        // Qt gives the focus to the control under a turning wheel whose policy says
        // so (the default of these controls) before any filter sees the wheel: the
        // policy is cut to the click and the tabulator as the control is made ready.
        if (ev->type() == QEvent::Polish) {
            auto* w = qobject_cast<QWidget*>(obj);
            if (w && CambiaConLaRueda(w) && (w->focusPolicy() & Qt::WheelFocus) == Qt::WheelFocus)
                w->setFocusPolicy(Qt::StrongFocus);
            return false;
        }
        if (ev->type() != QEvent::Wheel || !obj->isWidgetType()) return false;
        QWidget* control = ControlDeLaRueda(static_cast<QWidget*>(obj));
        if (!control || control->hasFocus()) return false;
        // The wheel goes on to what holds the control, from the nearest outwards, as
        // Qt passes on a wheel that a widget leaves: the scroll area of the window
        // scrolls. It is passed on here, not left to Qt, because Qt passes on only the
        // wheel of the device, not one that a widget sends.
        const auto* e = static_cast<QWheelEvent*>(ev);
        for (QWidget* w = control->parentWidget(); w; w = w->parentWidget()) {
            QWheelEvent pasa(w->mapFromGlobal(e->globalPosition()), e->globalPosition(), e->pixelDelta(),
                             e->angleDelta(), e->buttons(), e->modifiers(), e->phase(), e->inverted(), e->source(),
                             e->pointingDevice());
            pasa.setTimestamp(e->timestamp());
            QCoreApplication::sendEvent(w, &pasa);
            if (pasa.isAccepted() || w->isWindow() || w->testAttribute(Qt::WA_NoMousePropagation)) break;
        }
        ev->accept();
        return true;
    }
};

}  // namespace

void InstalaRuedaConFoco(QApplication& app) {
    static const char* const kNombre = "RuedaConFoco";
    if (app.findChild<QObject*>(QLatin1String(kNombre), Qt::FindDirectChildrenOnly)) return;
    auto* filtro = new RuedaConFoco(&app);
    filtro->setObjectName(QLatin1String(kNombre));
    app.installEventFilter(filtro);
}

}  // namespace Rutinas
