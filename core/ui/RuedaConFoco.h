#pragma once

class QApplication;

namespace Rutinas {

// Makes the mouse wheel step a date box, a number box or a drop-down list only while
// it holds the keyboard focus (given by a click or the tabulator). Over such a box
// without the focus the wheel scrolls what holds it, as over the window's background,
// and the box keeps its value; nor does the wheel give it the focus. Installed once
// at start-up for the whole program; a second call does nothing.
void InstalaRuedaConFoco(QApplication& app);

}  // namespace Rutinas
