#pragma once
#include <QString>
#include <array>

class MotorVentas;

// What a sales run leaves for its result window besides the query itself: the
// levels in use, the name expression of each level, which levels group by party
// (client or supplier, told apart by F_RCV) and the positions of the percentage
// measures.
struct CorridaVentas {
    int numNiveles = 0;
    std::array<QString, 4> nombresNivel{};
    std::array<bool, 4> nivelCVM{};
    int posPorUti = 0, posPorCos = 0;

    static CorridaVentas De(const MotorVentas& m);
};
