/*
 * Takes a snapshot of the sales engine's level count, level names, party-level flags and
 * percentage-measure positions as plain values.
 */
#include "results/CorridaVentas.h"
#include "sales/MotorVentas.h"

CorridaVentas CorridaVentas::De(const MotorVentas& m) {
    CorridaVentas c;
    c.numNiveles = m.NumNiveles();
    c.nombresNivel = m.NombresNivel();
    c.nivelCVM = m.NivelCVM();
    c.posPorUti = m.PosPorUti();
    c.posPorCos = m.PosPorCos();
    return c;
}
