#pragma once
#include "receivables/ConsultaCxc.h"
#include "queries/saved/RegistroConsulta.h"
#include <QDate>
#include <QString>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

class Conexion;

// The receivables builder's query as a saved-query row (kinds F_TC 3 aging and 4 by
// concept) and back. The concept list is stored by position: a saved query keeps the
// positions of its concepts in the list of its party as it stood when saving.

// The concept numbers of a party ("C" or "V") in the order the builder lists them.
std::vector<int> ConceptosCxc(Conexion& base, const QString& letra);
// The same with each concept's name, as the list shows them.
std::vector<std::pair<int, QString>> ListaConceptosCxc(Conexion& base, const QString& letra);

// The query into the receivables fields of the row: F_N1..F_N4 (the field of each
// level, "   " for an empty one), F_C1, F_Mod, F_TC, F_TP, F_CR, F_Sel, all four
// dates whatever the kind, F_Ano, F_Filtro and F_Concep. `lista`: the concept
// numbers of the query's party in list order. The sales fields stay unset.
void CxcARegistro(const ConsultaCxc& c, const std::vector<int>& lista, RegistroConsulta& r);

// Whether a stored receivables row may be loaded; otherwise the line saying why.
// Levels and the measure must name fields of this builder of their class, the party,
// kind and options their known values, the filter text whole rows of five cells (read
// up to its first "|") that the engine takes as they stand, and the concept text
// positions.
std::optional<QString> RevisaCxc(const RegistroConsulta& r);

// The query of a row that passed RevisaCxc. Dates follow the date mode from `hoy`:
// 1 as saved, 2 the current month, 3 the previous calendar month; only the pair of
// the saved kind is set, the other stays invalid (the builder keeps what it shows).
// `lista(letra)` gives the concept numbers of a party in list order; positions
// beyond it are skipped, and an aging query's concepts are not applied.
ConsultaCxc RegistroACxc(const RegistroConsulta& r, const QDate& hoy,
                         const std::function<std::vector<int>(const QString&)>& lista);
