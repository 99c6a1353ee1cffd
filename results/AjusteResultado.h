#pragma once
#include <QString>
#include <QStringList>

// What a result table needs written before a result window shows it, as statements
// on the table named (the analyses run them on their own connection, the work file
// attached, naming their table with its schema: "trabajo.<table>"). The analysis
// that ran the query writes them as the last step of its run, in its transaction; a
// result window only reads. Table and column names are the program's own, never a
// caller's text.

// The day number of each code of a date level, counted from 28/04/1969, into the
// level's order column (F_O<nivel>) of the rows of that level (one mark: the level).
// A code is read as the result tables write dates (dd/MM/yyyy, or ISO yyyy-MM-dd),
// with or without a time; a code that holds no date takes the number of 11/11/1111,
// the program's "no date", so it sorts before every date.
QString SqlDiasDeFecha(const QString& tabla, int nivel);

// A one-digit code of a concept level gets a leading blank, so that " 7" sorts
// before "10". The numeric reading takes the leading number of the code with blanks
// skipped wherever they stand ("1 0" is 10), 0 when it has none. With `vacios` every
// code below 10 is rewritten (empty codes of the upper rows and of the total row
// become one blank); without it only 1 to 9.
QString SqlCodigoUnDigito(const QString& tabla, int nivel, bool vacios);

// The columns negated, every row (the total row too).
QString SqlNiega(const QString& tabla, const QStringList& columnas);

// Every row of an aging table, total included: each bucket F_C2..F_C8 as a
// percentage of the row's balance F_C1; a row without balance gets 0 in every
// bucket. The balance stays an amount.
QString SqlPorcentajesDelSaldo(const QString& tabla);
