#include "core/ui/AjusteTitulos.h"
#include <QApplication>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFontMetrics>
#include <QLayout>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <cmath>

namespace {

// Room of the window icon, three title-bar buttons and the frame's margins.
constexpr int kMarcoTitulo = 128;
// Window managers draw captions in a face of their own (often larger than the
// application's, and bold); the caption's width is taken with this much to spare.
constexpr double kHolguraFuente = 1.25;

bool LlevaTitulo(const QWidget* w) {
    if (qobject_cast<const QMdiSubWindow*>(w)) return !(w->windowFlags() & Qt::FramelessWindowHint);
    if (!w->isWindow()) return false;
    if (w->windowFlags() & Qt::FramelessWindowHint) return false;
    const Qt::WindowType tipo = w->windowType();
    return tipo == Qt::Window || tipo == Qt::Dialog;
}

class AjusteAlMostrar : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        const QEvent::Type t = e->type();
        if (t != QEvent::Show && t != QEvent::WindowTitleChange) return false;
        if (!o->isWidgetType()) return false;
        auto* w = static_cast<QWidget*>(o);
        if (!LlevaTitulo(w)) return false;
        if (t == QEvent::WindowTitleChange && !w->isVisible()) return false;
        AjustaAlTitulo(w);
        return false;
    }
};

}  // namespace

int AnchoParaTitulo(const QWidget* ventana) {
    const QString titulo = ventana->windowTitle();
    if (titulo.isEmpty()) return 0;
    QFont f = QApplication::font("QMdiSubWindowTitleBar");
    f.setBold(true);
    const int texto = QFontMetrics(f).horizontalAdvance(titulo);
    return int(std::ceil(texto * kHolguraFuente)) + kMarcoTitulo;
}

void AjustaAlTitulo(QWidget* ventana) {
    const int ancho = AnchoParaTitulo(ventana);
    if (ancho <= 0) return;
    if (auto* caja = qobject_cast<QMessageBox*>(ventana)) {
        // A message box sets its fixed size from its layout's minimum width as it is
        // shown (after this runs); the row of buttons spans the whole box.
        auto* botones = caja->findChild<QDialogButtonBox*>();
        QLayout* l = caja->layout();
        if (botones && l) {
            const QMargins m = l->contentsMargins();
            const int fila = ancho - m.left() - m.right();
            if (botones->minimumWidth() < fila) botones->setMinimumWidth(fila);
        }
        if (caja->isVisible() && caja->width() < ancho) caja->setFixedWidth(ancho);
        return;
    }
    if (ventana->minimumWidth() < ancho) ventana->setMinimumWidth(ancho);
    if (ventana->width() < ancho) ventana->resize(ancho, ventana->height());
}

void InstalaAjusteTitulos(QApplication& app) {
    static const char* const kNombre = "AjusteTitulos";
    if (app.findChild<QObject*>(QLatin1String(kNombre), Qt::FindDirectChildrenOnly)) return;
    auto* filtro = new AjusteAlMostrar(&app);
    filtro->setObjectName(QLatin1String(kNombre));
    app.installEventFilter(filtro);
}
