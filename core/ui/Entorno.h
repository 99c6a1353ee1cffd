#pragma once
#include "core/Sesion.h"
#include "core/ui/Servicios.h"

// What start-up (app/) hands every window: the environment of this run (the program
// folder, both connections, the company, the permitted dates, the rights of the
// logged-in user, the colours) and the services the window talks to the user
// through. A window keeps the references and never reaches for a global; a window
// it opens gets the same two.
struct Entorno {
    Sesion& sesion;
    Servicios& srv;
};
