/*
 * Shows the wait cursor and disables the given window while alive; destruction re-enables it, then
 * restores the cursor.
 */
#include "core/ui/RelojArena.h"
#include <QApplication>

RelojArena::RelojArena(QWidget* deshabilitar) : ventana_(deshabilitar) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    if (ventana_) ventana_->setEnabled(false);
}

RelojArena::~RelojArena() {
    if (ventana_) ventana_->setEnabled(true);
    QApplication::restoreOverrideCursor();
}
