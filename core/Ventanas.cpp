/*
 * Declares RegistraVentanas, which receives the main window and leaves it untouched.
 */
#include "Ventanas.h"
#include "MDI_Main.h"

void RegistraVentanas(MDI_Main* principal) {
    (void)principal;
}
