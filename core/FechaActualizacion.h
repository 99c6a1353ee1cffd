#pragma once
#include <QString>

class Conexion;

// The date and time of the end of the last import, kept in the first row of the
// main database's parameters; the import window and the main window show it.

// Stores now as the end of the last import.
void GrabaFechaAct(Conexion& base);
// As the windows show it: dd/MM/yyyy, then HH:mm:ss unless the time is midnight;
// "11/11/1111" when no import has ended.
QString LeeFechaAct(Conexion& base);
// Whether an import has ever ended on this main database.
bool HuboImportacion(Conexion& base);
