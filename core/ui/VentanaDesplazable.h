#pragma once

class QMdiArea;
class QMdiSubWindow;
class QWidget;

// Working windows that keep the room their controls need. A window whose controls
// do not fit where it is shown (a small screen, a large font scale, a sub-window
// maximized in a small main window) scrolls instead of squashing its controls below
// the room their captions need.

// Moves the window's layout, with the controls it holds, into a scroll area that
// fills the window. The scrolled content is never made smaller than its layout's
// minimum; the window's own size hint stays that of its content, its minimum is small.
// A window without a layout, or already made so, is left as it is.
void HazDesplazable(QWidget* ventana);

// Whether w is the bare background of a window made scrollable (the scroll area,
// its viewport or the content widget), where a drop on the window's background lands.
bool EsFondoDesplazable(const QWidget* w);

// Fits a sub-window just shown inside its area: no larger than the area's visible
// part, and moved so that it lies wholly inside it. Nothing while the area is hidden.
// A sub-window made smaller than it was grows back towards that size as the area
// grows (the main window maximized); every sub-window is fitted again as the area
// shrinks and as it is restored from maximized, whatever the order of the two.
void AjustaAlArea(QMdiSubWindow* s, QMdiArea* area);
