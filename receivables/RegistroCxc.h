#pragma once
#include "receivables/ConsultaCxc.h"
#include <QDate>
#include <QString>
#include <QVariantMap>
#include <functional>
#include <optional>
#include <vector>

class Conexion;

// A receivables query as a saved-query row of TB_Consulta (kinds F_TC 3 aging and 4
// by concept) and back. The saved-query dialogs write and read the row; these two
// functions are all they need to know of this builder. The fields are named as the
// table's columns; dates are QDates.
//
// Written here: F_N1..F_N4 (the field of each level, "   " for an empty one), F_C1,
// F_Mod, F_TC, F_TP, F_CR, F_Sel, F_FI, F_FF, F_FIC, F_FFC, F_Ano, F_Filtro,
// F_Concep. The dialog adds the name, the comment, the users and dates of creation
// and change, and the date mode F_Tipo.

// The concept numbers of a party ("C" or "V") in the order the builder lists them:
// a saved query keeps the positions of its concepts in this list.
std::vector<int> ConceptosCxc(Conexion& base, const QString& letra);

// The row's fields of a query. `lista`: the concept numbers of the query's party in
// list order.
QVariantMap RegistroDeConsultaCxc(const ConsultaCxc& c, const std::vector<int>& lista);

// A query read back from a row, or why it cannot be. Levels and the measure must
// name fields of this builder, the party, kind and options their known values, and
// every filter row must be one the builder writes (type, operator, field, quoted
// value); a refused row restores nothing. Dates follow the date mode F_Tipo from
// `hoy`: 1 as saved, 2 the current month, 3 the previous calendar month; only the
// pair of the saved kind is set, the other stays invalid (the builder keeps what
// it shows). Concept positions beyond the list are skipped; an aging query's
// concepts are not applied.
struct ConsultaRestaurada {
    ConsultaCxc consulta;
    QString nombre, observacion;  // F_NomCon, F_ObsCon
    int tipoFechas = 0;           // F_Tipo
    std::optional<QString> rechazo;
};
// `lista(letra)` gives the concept numbers of a party in list order.
ConsultaRestaurada ConsultaCxcDeRegistro(const QVariantMap& registro, const QDate& hoy,
                                         const std::function<std::vector<int>(const QString&)>& lista);

// The filter text of a saved query: "@", then every cell of every row followed by
// "@"; and its reading, up to the first "|", five cells a row.
QString TextoFiltros(const std::vector<FilaFiltroCxc>& filas);
std::vector<FilaFiltroCxc> LeeTextoFiltros(const QString& texto);
// The concept text: "|", then each selected position followed by "|".
QString TextoConceptos(const std::vector<int>& posiciones);
std::vector<int> LeeTextoConceptos(const QString& texto);
