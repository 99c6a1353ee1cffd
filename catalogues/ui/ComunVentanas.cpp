/*
 * Helpers shared by the catalogue windows: they pick the session's layout for a kind, read the
 * session's colour table, set a widget's text colours, and close a window whether or not it sits
 * in an MDI frame.
 */
#include "catalogues/ui/ComunVentanas.h"
#include "core/Sesion.h"
#include <QMdiSubWindow>
#include <QPalette>
#include <QWidget>

namespace VentanasCatalogo {

DisenoSubCls& DisenoDe(Sesion& s, ClaseSubCls c) {
    switch (c) {
    case ClaseSubCls::Clientes: return s.cli;
    case ClaseSubCls::Proveedores: return s.prv;
    case ClaseSubCls::Productos: break;
    }
    // Productos, and any value outside the enum, fall through to s.pro.
    return s.pro;
}

}  // namespace VentanasCatalogo

namespace VentanasCatalogo {

QColor ColorSesion(const Sesion& s, int entrada) {
    // An entry outside the table, negative included, gives ColorOle(0).
    return ColorOle(entrada >= 0 && entrada < int(s.V_Colores.size()) ? s.V_Colores[size_t(entrada)] : 0);
}

void PonColorTexto(QWidget* w, const QColor& c) {
    QPalette p = w->palette();
    p.setColor(QPalette::Text, c);
    p.setColor(QPalette::WindowText, c);
    p.setColor(QPalette::ButtonText, c);
    w->setPalette(p);
}

void CierraVentana(QWidget* w) {
    // Closing the QMdiSubWindow takes the frame away along with its contents.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget())) sub->close();
    else w->close();
}

}  // namespace VentanasCatalogo
