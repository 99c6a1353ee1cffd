#pragma once
#include "results/ConsultaResultado.h"
#include "sales/ConsultaVentas.h"
#include "sales/MotorVentas.h"
#include <array>

// What the result window of a finished sales run shows, written from the query as
// the builder composed it, the party flags of the levels the run left in its outcome
// and the program's colour table: the result table of the kind; each level's
// caption, width, date flag, party flag and colour; the figures and their headings
// (the measures with a caption in the period window; the first measure against its
// second range, the change and its percentage in the comparative one; a column per
// month of the range and the total in the annual one); the order options (one per
// measure, "S/C" and disabled without a caption; twelve months from the first of the
// range, those outside it disabled, and "Tot"; "Abc" last); the title lines (the
// kind, its dates, whether it had filter rows) and the labels of the window (the
// annual measure, the comparative ranges).
ConsultaResultado DescripcionVentas(const ConsultaVentas& c, const MotorVentas::Resultado& r,
                                    const std::array<quint32, 12>& colores);

// The width in pixels of the code column of a level grouped by the field (AnchoNivel),
// and whether the level is a date the window orders by its day number (the
// application date; any other date column in the period kind).
bool NivelFechaVentas(TipoConsulta tipo, const QString& campo);
int AnchoNivelVentas(TipoConsulta tipo, const QString& campo);
// Whether the field is the movements' concept (DescriptorCampo::EsConcepto).
bool EsConceptoVentas(const QString& campo);

// The text colour of each level of a sales query (ColorNivel of its field): clients
// and suppliers (group "C") entry 8, products ("P") entry 9, documents ("F") entry
// 11; an empty level has none (0).
std::array<quint32, 4> ColoresNivelVentas(const ConsultaVentas& c, const std::array<quint32, 12>& colores);
