#pragma once
#include <QString>

// While a statement waits for a lock another workstation holds, the program shows
// it: the wait cursor and a line in the main window's status bar with the seconds
// waited. Both go once the program is back in its event loop, that is, once the
// statement has its lock or has given up. The status bar shows only while a wait
// lasts: it takes no room from the windows otherwise.
void InstalaAvisoEspera();

// Takes the wait's cursor and status line away at once: a message about a write
// that gave up waiting is shown with the normal pointer and without the line.
void TerminaAvisoEspera();

// The status line shown after `milisegundos` of waiting.
QString TextoEspera(int milisegundos);
