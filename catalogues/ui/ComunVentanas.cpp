#include "catalogues/ui/ComunVentanas.h"
#include "core/Sesion.h"
#include "core/ui/Controles.h"
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPalette>
#include <QPushButton>

namespace VentanasCatalogo {

QPushButton* Boton(QWidget* padre, const QString& nombre, const QString& texto) {
    auto* b = new QPushButton(texto, padre);
    b->setObjectName(nombre);
    b->setAutoDefault(false);
    return b;
}

QLineEdit* Caja(QWidget* padre, const QString& nombre, int maximo) {
    auto* c = new QLineEdit(padre);
    c->setObjectName(nombre);
    if (maximo > 0) LimitaCaracteres(c, maximo);
    return c;
}

QLabel* Etiqueta(QWidget* padre, const QString& nombre, const QString& texto) {
    auto* l = new QLabel(texto, padre);
    l->setObjectName(nombre);
    l->setTextFormat(Qt::PlainText);
    return l;
}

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
