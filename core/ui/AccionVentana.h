#pragma once
#include "core/db/ErrorBD.h"
#include <utility>

class QWidget;
class Servicios;

// How a window's action meets a failure of the local databases (a lock held by
// another workstation, a full disk, a damaged file): the failure is shown as
// "Valtemora <Error>" with the critical icon and the engine's number and text, the
// action ends there, and the window stays open and usable, so that the person can
// try again. The program goes on; only failures during start-up end it.
//
// Every window runs its handlers through AccionVentana (or catches ErrorBD itself
// where it has a message of its own and calls MuestraErrorBD for the rest). An
// exception must never leave a handler: Qt's event loop cannot carry it.

// Shows the failure to the person in front of the window.
void MuestraErrorBD(Servicios& srv, QWidget* ventana, const ErrorBD& e);

// Runs a window's action; answers true when it ran to its end, false when a failure
// of the local databases stopped it (the failure has been shown).
template <class Accion>
bool AccionVentana(Servicios& srv, QWidget* ventana, Accion&& accion) {
    try {
        std::forward<Accion>(accion)();
        return true;
    } catch (const ErrorBD& e) {
        MuestraErrorBD(srv, ventana, e);
        return false;
    }
}
