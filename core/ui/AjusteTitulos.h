#pragma once

class QApplication;
class QWidget;

// Captions shown whole. A window manager draws a window's caption in its own
// title-bar font, beside the window's icon and buttons, and cuts what does not fit
// ("Valtemo...rizado>"); the MDI area does the same for its child windows. Every
// window of the program is therefore made at least as wide as its caption needs;
// its height and layout stay as they are.

// Width that shows a window's caption whole: the caption in a bold face of the
// title-bar font with room to spare for a window manager's larger font, plus the
// icon and three buttons.
int AnchoParaTitulo(const QWidget* ventana);

// Makes a window (a top-level window or an MDI child window) at least that wide:
// its minimum width, and its width when narrower. A message box, which fixes its
// own size when shown, is widened through its button row.
void AjustaAlTitulo(QWidget* ventana);

// Applies AjustaAlTitulo to every window of the program as it is shown and when its
// caption changes while shown. Installed once at start-up; a second call does nothing.
void InstalaAjusteTitulos(QApplication& app);
