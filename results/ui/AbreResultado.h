#pragma once
#include "results/ConsultaCxcResultado.h"
#include "results/CorridaVentas.h"
#include "sales/ConsultaVentas.h"

class Conexion;
class QWidget;
class Servicios;

// The entry points the builders call after a successful run: the result window of
// the query's kind, shown modally over the result table of the work database
// reached through `trabajo` (the session's work connection, Cn_Trabajo). The text
// colours of the levels come from the session's colour table. Answers the dialog's
// result when it is closed.

// For_ResPer, For_ResCom or For_ResAnu by the query's kind.
int AbreResultadoVentas(QWidget* padre, Conexion& trabajo, const ConsultaVentas& consulta,
                        const CorridaVentas& corrida, Servicios& srv);
// For_ResAnt (aging) or For_ResCon (by concept) over TB_ResCxc.
int AbreResultadoCxc(QWidget* padre, Conexion& trabajo, const ConsultaCxcResultado& consulta, Servicios& srv);
