#pragma once
#include "results/ConsultaResultado.h"

class Conexion;
class QWidget;
class Servicios;

// The one way to show a finished run: the result window of the description's kind
// (For_ResPer, For_ResCom, For_ResAnu, For_ResCon or For_ResAnt), shown modally over
// its result table of the work database reached through `trabajo`. Answers the
// dialog's result when it is closed.
int AbreResultado(QWidget* padre, Conexion& trabajo, const ConsultaResultado& descripcion, Servicios& srv);
