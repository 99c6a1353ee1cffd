#pragma once
#include "queries/ui/ConsultasGuardadas.h"

class For_RepCxc;

// The receivables builder's side of the saved queries, over its query model: the
// query of Consulta() goes into a row, a stored row comes back through PonConsulta().
using LadoCxc = LadoDe<For_RepCxc>;

// Plugs the saved queries into a receivables builder: "Abrir" and "Graba" go to them.
ConsultasGuardadas* ConectaConsultasCxc(For_RepCxc* ventana);
