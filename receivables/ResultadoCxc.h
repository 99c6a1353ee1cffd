#pragma once
#include "receivables/MotorCxc.h"
#include "results/ConsultaResultado.h"
#include <array>

// What the result window of a finished receivables or payables run shows, written
// from the query as it ran (party, kind, levels, measure, dates, options, number of
// filter rows), the captions of the aging columns the run set and the program's
// colour table: the result table; each level's caption, width, date flag and colour;
// the figures with their headings and an order option each (the measure by concept;
// the balance, the current part and the six periods in the aging); and the title
// lines (the kind, its dates, whether it had filter rows and, in the aging, the
// reference date and its base, the days per period and whether the periods are
// amounts or percentages of the balance, which the run has already written).
ConsultaResultado DescripcionCxc(const MotorCxc::Resultado& r, const std::array<quint32, 12>& colores);

// The width in pixels of the code column of a level grouped by the field (AnchoNivel),
// and whether the level is a date the window orders by its day number (a date
// column).
int AnchoNivelCxc(const QString& campo);
bool NivelFechaCxc(const QString& campo);
// Whether the field is the movements' concept (DescriptorCampo::EsConcepto).
bool EsConceptoCxc(const QString& campo);

// The text colour of each level of a receivables query (ColorNivel of its field):
// entry 9 for a level whose field is a document field (group "P"), else 10 for
// suppliers and 8 for clients; an empty level has none (0).
std::array<quint32, 4> ColoresNivelCxc(const ConsultaCxc& c, const std::array<quint32, 12>& colores);
