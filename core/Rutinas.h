#pragma once
#include <QByteArray>
#include <QDate>
#include <QString>


// Small shared routines: text cleaning, the numeric reading of texts, calendar
// helpers.
namespace Rutinas {

// Removes leading and trailing blanks (spaces only; tabs and line breaks stay).
QString Recorta(const QString& s);
// Numeric value of a text as the old runtime read it: blanks (spaces, tabs, line
// breaks) are skipped wherever they stand, reading stops at the first other
// character that cannot continue a number; "" → 0, "5a" → 5, "1 000" → 1000.
double Val(const QString& s);

// Bytes of the accounting system (Windows-1252) to text.
QString DeCp1252(const QByteArray& bytes);
// Cleans a text copied from the accounting system: apostrophe, bar and NUL become
// a blank; the code-page characters ± ß Ú Ý ¾ · become ñ á é í ó ú. Same length.
QString CorrigeTexto(const QString& s);
// The same, straight from the bytes as they arrive.
QString CorrigeTexto(const QByteArray& cp1252);

// First / last day of the month n calendar months before the month of f.
// The first and last day the program's date pickers take (years 100 to 9999).
inline QDate PrimeraFechaCalendario() { return QDate(100, 1, 1); }
inline QDate UltimaFechaCalendario() { return QDate(9999, 12, 31); }
QDate PrimerDiaMes(const QDate& f, int n);
QDate UltimoDiaMes(const QDate& f, int n);
// Same day one year earlier; 29 February gives 28 February.
QDate FechaAnoAnterior(const QDate& f);

}  // namespace Rutinas
