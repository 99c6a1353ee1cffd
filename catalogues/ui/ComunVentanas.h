#pragma once
#include "catalogues/GeneracionSubCls.h"
#include "core/printing/ColorOle.h"
#include <QColor>
#include <QString>

class QWidget;
struct Sesion;

// Small pieces every catalogue window builds its controls with (with the shared
// controls of core/ui/Controles.h).
namespace VentanasCatalogo {

// A colour written &HBBGGRR, as the session's colour table keeps them.
using ::ColorOle;
// Entry of the session's colour table.
QColor ColorSesion(const Sesion& s, int entrada);
// Text colour of a list, grid, box or label.
void PonColorTexto(QWidget* w, const QColor& c);
// The session's layout of a kind (V_NumClsCli/V_IniCli/V_LonCli and twins).
DisenoSubCls& DisenoDe(Sesion& s, ClaseSubCls c);
// Closes a child window of the main window (its frame with it), or the widget itself.
void CierraVentana(QWidget* w);

}  // namespace VentanasCatalogo
