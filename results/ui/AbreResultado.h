#pragma once
#include "core/ui/Entorno.h"
#include "results/ConsultaResultado.h"

class QWidget;

// The one way to show a finished run: the result window of the description's kind
// (For_ResPer, For_ResCom, For_ResAnu, For_ResCon or For_ResAnt), shown modally over
// its result table, read through the environment's work connection, and talking to
// the user through its services. Answers the dialog's result when it is closed;
// without an open work connection no window opens and the answer is 0.
int AbreResultado(const Entorno& e, QWidget* padre, const ConsultaResultado& descripcion);
