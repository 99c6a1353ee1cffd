#include "core/ui/SeleccionTexto.h"
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QLineEdit>
#include <QTimer>

namespace Rutinas {

void SeleccionaTexto(QLineEdit* caja) {
    if (caja) caja->selectAll();
}

namespace {

// Watches focus for the whole program. The selection is made once the event that
// brought the focus has been handled: a mouse press places the cursor after the box
// has received the focus and would undo an immediate selection.
class SeleccionAlEnfocar : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* obj, QEvent* ev) override {
        // The focus that comes back as a popup closes (a completer's list, a menu) is
        // no move of the person's, who may be typing on: a selection then would make
        // the next key replace what was typed.
        if (ev->type() == QEvent::FocusIn && static_cast<QFocusEvent*>(ev)->reason() != Qt::PopupFocusReason) {
            if (auto* caja = qobject_cast<QLineEdit*>(obj); caja && EsCajaDeTexto(caja))
                QTimer::singleShot(0, caja, &QLineEdit::selectAll);
        }
        return false;
    }

private:
    // The editor inside a date field, a spin box or an editable list is not a text
    // box of its own: those widgets place their cursor themselves.
    static bool EsCajaDeTexto(const QLineEdit* caja) {
        const QWidget* padre = caja->parentWidget();
        return !qobject_cast<const QAbstractSpinBox*>(padre) && !qobject_cast<const QComboBox*>(padre);
    }
};

}  // namespace

void InstalaSeleccionAlEnfocar(QApplication& app) {
    static const char* const kNombre = "SeleccionAlEnfocar";
    if (app.findChild<QObject*>(QLatin1String(kNombre), Qt::FindDirectChildrenOnly)) return;
    auto* filtro = new SeleccionAlEnfocar(&app);
    filtro->setObjectName(QLatin1String(kNombre));
    app.installEventFilter(filtro);
}

}  // namespace Rutinas
