#pragma once
class MDI_Main;
// Plugs every working window of the program into the main window's entries.
void RegistraVentanas(MDI_Main* principal);
