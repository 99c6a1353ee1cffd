#pragma once
#include <functional>

class MDI_Main;
struct Entorno;

// How a run starts: the splash time and the hooks later parts of the program use
// to plug their windows in.
struct Arranque {
    int esperaSplash = 1500;  // milliseconds
    // Registers the working windows of the menu entries.
    std::function<void(MDI_Main*)> registraVentanas;
    // The main-database location dialog, shown when no main database is found;
    // answers true when the program has ended from it.
    std::function<bool(MDI_Main*)> muestraRutSer;
    // The login dialog; answers whether the login was valid. Tests replace it.
    std::function<bool(MDI_Main*)> login;
};

// Brings the program from nothing to a logged-in user in front of the main window,
// on the session and services handed in.
// Answers the main window, or nullptr when the program ended on the way (Termina
// has run).
MDI_Main* Main(const Entorno& e, const Arranque& a);
