#pragma once
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>
#include <vector>

// The pieces of a builder's filter rows that both query engines turn into SQL the
// same way: the operator list the builders offer, their SQL form, the conditions with
// their parameters and the text literals a row's value is written in.

// The operators of the filter rows, in the order the builders list them ("Lista" is
// an IN over a list of literals).
const QStringList& OperadoresFiltroSql();

// The SQL form of an operator of that list; nullptr when it is none.
const char* OperadorSql(const QString& op);

// A condition on the values of the `marcas` (":f1_1"…): "expr IN (:a, :b)" for
// "Lista", "expr op :a" for any other operator of the list.
QString CondicionSql(const QString& expr, const QString& op, const QStringList& marcas);

// The kind of the column a text ("C") filter row compares.
enum class ClaseColumnaFiltro { Texto, Numero, Fecha };

// The text the result grid shows of a column: a number in its plain form ("2", not
// "2.0"), a date as dd/mm/yyyy, a text as stored; Null stays Null.
QString TextoDeRejilla(const QString& columna, ClaseColumnaFiltro clase);

// A pattern ("LIKE" or "NOT LIKE", as `op`) on a measure's sum `suma` against the text
// the grid shows of it (CifraPantalla: two decimals with the thousands grouped,
// "1,250.50", rounded as the grid rounds the binary value, never "-0.00"), the same
// without grouping ("1250.50") or as plainly typed ("1250.5", "250"); the pattern
// under the mark `marca` matches when it matches any of the three, all from one
// rounding of the sum. `negada`: the sum is shown negated.
QString CondicionPatronCifra(const QString& suma, bool negada, const QString& op, const QString& marca);

// The code a level writes of a column: the text the grid shows of it, Null the
// empty code (one group like any other).
QString CodigoDeRejilla(const QString& columna, ClaseColumnaFiltro clase);

// Reads one SQL text literal ('…' with quotes doubled) or, for a list, several
// separated by commas; nullopt when the text is anything else.
std::optional<QStringList> LeeLiterales(const QString& s, bool lista);

// Saved queries keep a filter row's cells in one text, joined by "@"; the receivables
// builder's text is also read only up to its first "|". A value holding one of the
// given separators could be saved but never opened again: the refusal's two lines
// for the first separator the value holds ("Valtemora <Error>"), or nothing.
std::optional<QString> SeparadorEnValor(const QString& valor, const QString& separadores);

// The same for the captions of a query's filter rows: a caption holding a separator
// is a sub-classification title an earlier version stored; the lines that name it,
// the separator and the window to change it in, or nothing.
std::optional<QString> SeparadorEnTitulo(const QStringList& titulos, const QString& separadores);

// The refusal of a filter row the engine cannot run, numbered from 1.
QString FiltroNoValido(int fila, const QString& que);

// The value box of a filter row once a lookup chose `clave`: a "Lista" with values
// gets the key appended after a comma; anything else is replaced by it.
QString ValorTrasAyudaFiltro(const QString& operador, const QString& valor, const QString& clave);
