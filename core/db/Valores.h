#pragma once
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>
#include <vector>

// Values exchanged with SQLite. A null QVariant is SQL Null; a QDate travels as
// ISO text "yyyy-MM-dd", a QDateTime as "yyyy-MM-dd HH:mm:ss".
// Values bound by position, one for each "?" of the text in its order.
using Parametros = std::vector<QVariant>;

// Values bound by name: the text writes ":nombre" wherever it uses a value, as often
// as it needs, and the value is kept once under its name. Names are the program's
// own (letters, digits and "_"). A set may hold values its statement does not use
// (one set serves every statement of a run); a mark of the text with no value in the
// set fails the statement (ErrorBD), as does a "?" among named marks.
class ParametrosNombrados {
public:
    // Keeps `valor` under `nombre`, replacing the value kept there before, and answers
    // the mark to write in the text.
    QString Pon(const QString& nombre, const QVariant& valor);
    // The mark of a name: ":nombre".
    static QString Marca(const QString& nombre);
    // Every value of `otros`, replacing those of the same name.
    void Agrega(const ParametrosNombrados& otros);
    // The value of a mark as the text writes it (":nombre"); nullptr when there is none.
    const QVariant* Valor(QStringView marca) const;

private:
    std::vector<std::pair<QString, QVariant>> valores_;  // by mark, in the order put
};

namespace Valores {

QString FechaISO(const QDate& f);
QString FechaHoraISO(const QDateTime& f);
// Reads "yyyy-MM-dd" or "yyyy-MM-dd HH:mm:ss" (date part only); invalid QDate otherwise.
QDate DeISO(const QString& texto);
QDateTime FechaHoraDeISO(const QString& texto);
// dd/MM/yyyy, the one form dates take on screen.
QString FechaPantalla(const QDate& f);
// A number as the screen and the prints show it: `decimales` decimals, rounded from
// its binary value, the thousands grouped by commas when `agrupa` ("1,250.50"),
// never "-0.00" (an amount that rounds to zero shows without sign). The result
// grid's sums are NumeroPantalla(v, 2, true), which every connection also has as
// CifraPantalla(x), so that a pattern on a sum meets the text the grid shows.
QString NumeroPantalla(double v, int decimales, bool agrupa);
// A text literal for statement pieces built by the program: quotes doubled.
QString Literal(const QString& texto);
// An identifier the program itself produced, in double quotes.
QString Identificador(const QString& nombre);

// Width limits count characters (Unicode code points), not UTF-16 units: a
// character outside the basic plane counts once.
qsizetype Caracteres(const QString& texto);
// The first n characters of a text; a character is never cut in half.
QString CortaCaracteres(const QString& texto, qsizetype n);

// The numeric value of a text as the old runtime read it (Val): blanks (spaces,
// tabs, line breaks) are skipped wherever they stand, reading stops at the first
// other character that cannot continue a number; "" → 0, "5a" → 5, "1 000" → 1000.
// Registered on every connection as ValTexto(x).
double NumeroDeTexto(const QString& s);

}  // namespace Valores
