#pragma once

class QApplication;
class QLineEdit;

namespace Rutinas {

// Selects the whole text of a box.
void SeleccionaTexto(QLineEdit* caja);

// Makes every text box of the program select its whole text when it receives the
// focus, by keyboard or by mouse (not when the focus comes back as a popup closes,
// such as a completer's list while typing). Installed once at start-up; a second call does
// nothing.
void InstalaSeleccionAlEnfocar(QApplication& app);

}  // namespace Rutinas
