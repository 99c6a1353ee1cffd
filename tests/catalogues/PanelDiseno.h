#pragma once
// A layout panel as the sub-classification window hands it over: the count, the ten
// boxes and the five titles as typed.
#include "catalogues/GeneracionSubCls.h"
#include <QString>
#include <array>

inline PanelDiseno Panel(int conteo, std::array<const char*, 10> cajas, std::array<const char*, 5> titulos) {
    PanelDiseno p;
    p.conteo = conteo;
    for (size_t i = 0; i < 10; ++i) p.cajas[i] = QString::fromUtf8(cajas[i]);
    for (size_t i = 0; i < 5; ++i) p.titulos[i] = QString::fromUtf8(titulos[i]);
    return p;
}
