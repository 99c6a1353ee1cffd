#include "catalogues/ui/ComunVentanas.h"
#include "core/Sesion.h"
#include <QMdiSubWindow>
#include <QPalette>
#include <QWidget>

namespace VentanasCatalogo {


QColor ColorSesion(int entrada) {
    return ColorOle(entrada >= 0 && entrada < int(S().V_Colores.size()) ? S().V_Colores[size_t(entrada)] : 0);
}

void PonColorTexto(QWidget* w, const QColor& c) {
    QPalette p = w->palette();
    p.setColor(QPalette::Text, c);
    p.setColor(QPalette::WindowText, c);
    p.setColor(QPalette::ButtonText, c);
    w->setPalette(p);
}

void CierraVentana(QWidget* w) {
    if (auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget())) sub->close();
    else w->close();
}

}  // namespace VentanasCatalogo
