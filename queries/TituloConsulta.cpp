/*
 * Builds a query result's title line from whether filter rows exist.
 */
#include "queries/TituloConsulta.h"

QString LineaFiltros(std::size_t filas) {
    return QStringLiteral("Consulta [") +
           (filas > 0 ? QStringLiteral("Con Filros") : QStringLiteral("Sin Filtros")) + QStringLiteral("]");
}
