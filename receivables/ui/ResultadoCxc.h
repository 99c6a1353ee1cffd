#pragma once
#include "receivables/ConsultaCxc.h"
#include "results/ConsultaCxcResultado.h"
#include <QStringList>

// What the result window reads of a query as it ran: the party, the kind, the
// levels (with their fields' groups) and the measure, the dates, the options, the
// number of filter rows and the captions of the aging columns the run set
// (V_TitRangos). The run stores amounts; the aging window turns them into
// percentages when `porcentajes` says so.
ConsultaCxcResultado ResultadoDeCxc(const ConsultaCxc& c, const QStringList& titRangos);
