#pragma once
#include "sales/ConsultaVentas.h"
#include <QString>
#include <QStringList>
#include <optional>
#include <variant>

// The rules of the sales builder's filter rows: what "Agregar" refuses, the nine
// cells it stores, and which lookup "?" opens for a field. Pure functions: the window
// shows the refusals and moves the focus as each one says.

// The field of the next filter row, as the filter field holds it.
struct CampoFiltro {
    QString campo;   // the field button's name (Tag), "   " when empty
    QString titulo;  // its caption
    bool cifra = false;  // a measure (the field's colour is the measure colour)
};

// What the window does after a refusal's message.
enum class TrasRechazo {
    Nada,          // nothing else happens
    FocoValor,     // the focus goes to the value box
    VaciaFiltro,   // the field and the value are emptied, the focus goes to "Consultar"
    VaciaCampo,    // the field is emptied
};
struct RechazoFiltro {
    QString texto;
    QString etiqueta;  // "Error" or "Ayuda" (title "Valtemora <etiqueta>"); critical icon
    TrasRechazo tras;
};

// The operators of Cb_Oper, in order; the first is the default.
const QStringList& OperadoresFiltro();

// A text as an SQL text literal: in single quotes, every quote inside doubled.
QString LiteralSql(const QString& texto);
// The value of a text row as stored: with "Lista" every comma piece becomes its own
// literal (blanks inside a piece kept) and the literals are joined by commas; with
// any other operator the whole text is one literal.
QString ValorSqlTexto(const QString& operador, const QString& valor);

// Dimension fields compared as numbers (type letter "V", value as typed).
bool EsDimensionNumerica(const QString& campo);

// Checks a row and builds its cells, or says why it is refused. The value is checked
// as typed (blanks count as a value). A value holding "@" is refused: saved queries
// keep a row's cells joined by "@".
std::variant<FilaFiltro, RechazoFiltro> ArmaFilaFiltro(const CampoFiltro& campo, const QString& operador,
                                                       const QString& valor);

// The lookup the "?" button opens for the field: the kind of For_Ayuda (1 clients,
// 2 products, 3 salespeople, 4 client sub-classification, 5 product
// sub-classification, 6 product lines, 7 suppliers, 8 supplier sub-classification),
// or the refusal to show. `clientes`: the "Cte" option (else "Prv") is selected.
struct AyudaFiltro {
    int tipo = 0;
    std::optional<RechazoFiltro> rechazo;
};
AyudaFiltro AyudaDeFiltro(const CampoFiltro& campo, bool clientes);

// The value box after a lookup returned `clave` (not empty): with "Lista" and a
// value already typed, the key is appended after a comma; otherwise it replaces the
// value.
QString ValorTrasAyuda(const QString& operador, const QString& valor, const QString& clave);
