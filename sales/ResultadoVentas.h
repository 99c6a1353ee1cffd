#pragma once
#include "results/ConsultaResultado.h"
#include "sales/ConsultaVentas.h"
#include "sales/MotorVentas.h"
#include <array>

// A finished sales run as its result window reads it: the query as the builder
// composed it, the party flags of the levels the run left in its outcome, and the
// level colours from the program's colour table.
ConsultaResultado DescripcionVentas(const ConsultaVentas& c, const MotorVentas::Resultado& r,
                                    const std::array<quint32, 12>& colores);

// The text colour of each level of a sales query: clients and suppliers (group
// "C") entry 8, products ("P") entry 9, documents ("F") entry 11; an empty level
// has none (0).
std::array<quint32, 4> ColoresNivelVentas(const ConsultaVentas& c, const std::array<quint32, 12>& colores);
