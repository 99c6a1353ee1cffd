#pragma once
#include "receivables/MotorCxc.h"
#include "results/ConsultaResultado.h"
#include <array>

// A finished receivables or payables run as its result window reads it: the query
// as it ran (party, kind, levels, measure, dates, options, number of filter rows),
// the captions of the aging columns the run set, and the level colours from the
// program's colour table. The run stores amounts; the aging window turns them into
// percentages when `porcentajes` says so.
ConsultaResultado DescripcionCxc(const MotorCxc::Resultado& r, const std::array<quint32, 12>& colores);

// The width in pixels of the code column of a level grouped by the field, and
// whether the level is a date the window orders by its day number.
int AnchoNivelCxc(const QString& campo);
bool NivelFechaCxc(const QString& campo);
// The levels of a query the result window shows: up to the last one in use.
int NivelesMostradosCxc(const ConsultaCxc& c);

// The text colour of each level of a receivables query: entry 9 for a level whose
// field is a document field, else 10 for suppliers and 8 for clients.
std::array<quint32, 4> ColoresNivelCxc(const ConsultaCxc& c, const std::array<quint32, 12>& colores);
