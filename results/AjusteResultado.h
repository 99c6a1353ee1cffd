#pragma once
#include "core/db/Valores.h"
#include <QString>
#include <QStringList>

// What a result table needs written before a result window shows it: as expressions
// over a row's values, for the statement that writes the rows, and as statements on
// the table named, for an analysis that writes them after its rows (the analyses run
// them on their own connection, the work file attached, naming their table with its
// schema: "trabajo.<table>"). Either way the analysis that ran the query writes them
// in its run, in its transaction; a result window only reads. Table and column names
// and the expressions given are the program's own, never a caller's text. An
// expression and the statement built on it give the same values, to the last bit.

// The day number of a date code (the expression `codigo`), counted from 28/04/1969.
// A code is read as the result tables write dates (dd/MM/yyyy, or ISO yyyy-MM-dd),
// with or without a time; a code that holds no date takes the number of 11/11/1111,
// the program's "no date", so it sorts before every date.
QString DiaDeFecha(const QString& codigo);
// The same number for a code that is empty text or a date as the grids write it
// (dd/MM/ and the year, four digits from the year 0 on, a sign before it:
// CodigoDeRejilla), read by its parts. Both dates fall on a half day, so their
// difference is whole.
QString DiaDeFechaDeRejilla(const QString& codigo);

// A concept code (the expression `codigo`) as the window shows it: with one digit it
// gets a leading blank, so that " 7" sorts before "10". The numeric reading takes the
// leading number of the code with blanks skipped wherever they stand ("1 0" is 10), 0
// when it has none. With `vacios` every code below 10 is rewritten (an empty code
// becomes one blank); without it only 1 to 9. Kept for tests, which hold the form
// below to it.
QString CodigoUnDigito(const QString& codigo, bool vacios);
// The same code for a code that is empty text or a number as the grids write it
// (printf's "%.15g": CodigoDeRejilla), read with SQLite's own functions.
QString CodigoUnDigitoDeRejilla(const QString& codigo, bool vacios);

// A bucket (the expression `cifra`) as a percentage of the balance `saldo`; 0 without
// balance.
QString PorcentajeDelSaldo(const QString& cifra, const QString& saldo);

// The day number of each code of a date level (DiaDeFecha) into the level's order
// column (F_O<nivel>) of the rows of that level, the level bound as ":nivel" (put in `v`).
QString SqlDiasDeFecha(const QString& tabla, int nivel, ParametrosNombrados& v);

// Every code of a concept level, on every row (the empty codes of the upper rows and
// of the total row too), as CodigoUnDigito writes it.
QString SqlCodigoUnDigito(const QString& tabla, int nivel, bool vacios);

// The columns negated, every row (the total row too).
QString SqlNiega(const QString& tabla, const QStringList& columnas);

// Every row of an aging table, total included: each bucket F_C2..F_C8 as a
// percentage of the row's balance F_C1 (PorcentajeDelSaldo); a row without balance
// gets 0 in every bucket. The balance stays an amount.
QString SqlPorcentajesDelSaldo(const QString& tabla);
