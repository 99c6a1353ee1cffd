#pragma once
#include "core/ui/AccionVentana.h"

// A database failure that a window's handler does not handle itself: shown as
// MuestraErrorBD shows it; the program goes on and the window stays usable.
inline void ErrorNoAtrapado(QWidget* padre, const ErrorBD& e) { MuestraErrorBD(padre, e); }
