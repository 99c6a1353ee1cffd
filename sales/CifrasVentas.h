#pragma once
#include "core/Accesos.h"
#include "sales/ConsultaVentas.h"
#include <QString>
#include <QStringList>
#include <vector>

// The measures a sales query shows or filters on, and whether the user may see
// every one of them (the rule of CifraVisible). The engine refuses a run that
// holds a hidden one, the saved queries refuse to open it; both with the same text.

// The measures of the labels C1..C4 and of the filter rows on sums ("N": the measure
// CifraDeFiltro reads from the row's expression), in that order.
QStringList MedidasDe(const ConsultaVentas& c);
// The same of the measure labels' fields (blanks around a name ignored, a blank one
// holds none) and the filter rows, as a saved query holds them.
QStringList MedidasDe(const QStringList& etiquetas, const std::vector<FiltroConsulta>& filas);

// Whether the user whose measure table is `cifras` may see every measure named.
bool CifrasVisibles(const QStringList& medidas, const TablaPermisos& cifras);

// The refusal's text: "Consulta contiene Cifras NO Autorizadas".
QString TextoCifrasNoAutorizadas();
