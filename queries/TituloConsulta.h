#pragma once
#include <QString>
#include <cstddef>

// The title line of a result that tells whether the query had filter rows, the same
// for both analyses: "Consulta [Con Filros]" or "Consulta [Sin Filtros]".
QString LineaFiltros(std::size_t filas);
