#pragma once
#include "core/printing/ColorOle.h"
#include <QColor>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

// Small pieces every catalogue window builds its controls with.
namespace VentanasCatalogo {

// A button that Enter does not press unless it is made the default.
QPushButton* Boton(QWidget* padre, const QString& nombre, const QString& texto);
// A text box of at most maximo characters (0: no limit).
QLineEdit* Caja(QWidget* padre, const QString& nombre, int maximo);
QLabel* Etiqueta(QWidget* padre, const QString& nombre, const QString& texto);
// A colour written &HBBGGRR, as the session's colour table keeps them.
using ::ColorOle;
// Entry of the session's colour table.
QColor ColorSesion(int entrada);
// Text colour of a list, grid, box or label.
void PonColorTexto(QWidget* w, const QColor& c);
// Closes a child window of the main window (its frame with it), or the widget itself.
void CierraVentana(QWidget* w);

}  // namespace VentanasCatalogo
