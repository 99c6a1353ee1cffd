#pragma once
#include "queries/FiltroConsulta.h"
#include "sales/ConsultaVentas.h"
#include <QString>
#include <QStringList>
#include <optional>
#include <variant>

// The rules of the sales builder's filter rows: what "Agregar" refuses, the nine
// cells it stores, and which lookup "?" opens for a field. Pure functions: the window
// shows the refusals and moves the focus as each one says.

// The characters no cell of a sales filter row may hold: saved queries keep a row's
// cells joined by "@".
inline const QString kSeparadoresVentas = QStringLiteral("@");

// The operators of Cb_Oper, in order; the first is the default.
const QStringList& OperadoresFiltro();

// Checks a row and builds its cells, or says why it is refused. The value is checked
// as typed (blanks count as a value). A value holding "@" is refused: saved queries
// keep a row's cells joined by "@".
std::variant<FilaFiltro, RechazoConsulta> ArmaFilaFiltro(const CampoFiltro& campo, const QString& operador,
                                                       const QString& valor);

// The lookup the "?" button opens for the field: the kind of For_Ayuda (1 clients,
// 2 products, 3 salespeople, 4 client sub-classification, 5 product
// sub-classification, 6 product lines, 7 suppliers, 8 supplier sub-classification),
// or the refusal to show. `clientes`: the "Cte" option (else "Prv") is selected.
AyudaFiltro AyudaDeFiltro(const CampoFiltro& campo, bool clientes);
