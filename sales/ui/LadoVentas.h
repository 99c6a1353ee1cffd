#pragma once
#include "queries/ui/ConsultasGuardadas.h"

class For_RepVen;

// The sales builder's side of the saved queries, over its query model: the query
// of Consulta() goes into a row, a stored row comes back through PonConsulta().
using LadoVentas = LadoDe<For_RepVen>;

// Plugs the saved queries into a sales builder: "Abrir" and "Graba" go to them.
ConsultasGuardadas* ConectaConsultasVentas(For_RepVen* ventana);
