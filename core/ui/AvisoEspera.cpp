/*
 * Hooks the connection's wait callback to show a wait cursor and a seconds counter in the visible
 * main window's status bar. Muestra sets the cursor on a wait's first call and queues Quita at
 * zero delay, so both clear once the event loop runs again. TerminaAvisoEspera clears them at
 * once.
 */
#include "core/ui/AvisoEspera.h"
#include "core/db/Conexion.h"
#include <QApplication>
#include <QMainWindow>
#include <QStatusBar>
#include <QThread>
#include <QTimer>

namespace {

bool mostrando = false;
// -1 stands for no second shown yet, so the first call of a wait always writes the line.
int segundos = -1;

QMainWindow* Principal() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* m = qobject_cast<QMainWindow*>(w); m && m->isVisible()) return m;
    return nullptr;
}

void Quita() {
    if (!mostrando) return;
    mostrando = false;
    segundos = -1;
    QApplication::restoreOverrideCursor();
    if (QMainWindow* m = Principal()) {
        m->statusBar()->clearMessage();
        m->statusBar()->hide();
    }
}

void Muestra(int milisegundos) {
    // Only the window thread may touch windows; a wait elsewhere stays silent.
    if (!qApp || QThread::currentThread() != qApp->thread()) return;
    if (!mostrando) {
        mostrando = true;
        QApplication::setOverrideCursor(Qt::WaitCursor);
        QTimer::singleShot(0, qApp, &Quita);
    }
    const int s = milisegundos / 1000;
    // The line is rewritten only when the whole second changes: 1200 and 1900 ms both give 1.
    if (s == segundos) return;
    segundos = s;
    if (QMainWindow* m = Principal()) {
        m->statusBar()->show();
        m->statusBar()->showMessage(TextoEspera(milisegundos));
        // Painted at once: the event loop does not run until the wait is over.
        m->statusBar()->repaint();
    }
}

}  // namespace

QString TextoEspera(int milisegundos) {
    return QStringLiteral("Esperando la Base de Datos, utilizada en otra estación de Trabajo... %1 seg.")
        .arg(milisegundos / 1000);
}

void TerminaAvisoEspera() { Quita(); }

void InstalaAvisoEspera() { Conexion::AlEsperar(&Muestra); }
