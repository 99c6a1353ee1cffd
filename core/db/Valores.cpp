/*
 * Keeps the named parameters of a statement and turns program values into the texts SQLite and the
 * screen use, and back. ParametrosNombrados holds each value under its full mark (":nombre") in a
 * vector searched from the start, so Pon, Agrega and Valor all compare whole marks, and a name put
 * twice keeps one entry with its last value. The Valores functions keep no state of their own
 * besides the two locales NumeroPantalla builds on its first call.
 */
#include "core/db/Valores.h"
#include <QLocale>
#include <cmath>

QString ParametrosNombrados::Marca(const QString& nombre) { return QLatin1Char(':') + nombre; }

QString ParametrosNombrados::Pon(const QString& nombre, const QVariant& valor) {
    const QString marca = Marca(nombre);
    // A replaced value keeps its place in the vector; only a new mark is added at the end.
    for (auto& [m, v] : valores_)
        if (m == marca) {
            v = valor;
            return marca;
        }
    valores_.emplace_back(marca, valor);
    return marca;
}

void ParametrosNombrados::Agrega(const ParametrosNombrados& otros) {
    // mid(1) drops the ":" that Marca added, so Pon adds it back and replaces any value under the
    // same name.
    for (const auto& [m, v] : otros.valores_) Pon(m.mid(1), v);
}

// The mark must carry its colon: "nombre" never matches a value put as "nombre".
const QVariant* ParametrosNombrados::Valor(QStringView marca) const {
    for (const auto& [m, v] : valores_)
        if (m == marca) return &v;
    return nullptr;
}

namespace Valores {

QString FechaISO(const QDate& f) { return f.toString(QStringLiteral("yyyy-MM-dd")); }

QString FechaHoraISO(const QDateTime& f) {
    return f.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QDate DeISO(const QString& texto) {
    // left(10) keeps only the date part of "yyyy-MM-dd HH:mm:ss"; a shorter or malformed text
    // gives an invalid date.
    return QDate::fromString(texto.left(10), QStringLiteral("yyyy-MM-dd"));
}

QDateTime FechaHoraDeISO(const QString& texto) {
    // A text of at most 10 units is read as a date at midnight; an invalid date gives an invalid
    // QDateTime.
    if (texto.size() <= 10) return QDateTime(DeISO(texto), QTime(0, 0));
    QDateTime r = QDateTime::fromString(texto.left(19), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    // Falls back to the ISO "T" separator; anything after the 19th unit (fractions, zone) is
    // dropped.
    if (!r.isValid()) r = QDateTime::fromString(texto.left(19), QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
    return r;
}

QString FechaPantalla(const QDate& f) { return f.toString(QStringLiteral("dd/MM/yyyy")); }

QString NumeroPantalla(double v, int decimales, bool agrupa) {
    // en-US gives "," between thousands and "." for decimals; the C locale with OmitGroupSeparator
    // gives the same without groups.
    static const QLocale agrupado(QLocale::English, QLocale::UnitedStates);
    static const QLocale simple = [] {
        QLocale l = QLocale::c();
        l.setNumberOptions(QLocale::OmitGroupSeparator);
        return l;
    }();
    const double escala = std::pow(10.0, decimales);
    // Example: v = -0.004, decimales 2: escala 100, round(-0.4) is zero, so v becomes 0 and prints
    // "0.00".
    if (std::round(v * escala) == 0) v = 0;  // no "-0.00"
    return (agrupa ? agrupado : simple).toString(v, 'f', decimales);
}

QString Literal(const QString& texto) {
    QString r = texto;
    // Example: O'Brien becomes 'O''Brien'.
    r.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + r + QLatin1Char('\'');
}

QString Identificador(const QString& nombre) {
    QString r = nombre;
    r.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + r + QLatin1Char('"');
}

namespace {
// UTF-16 units the first n characters take.
qsizetype Unidades(const QString& t, qsizetype n) {
    // A surrogate pair takes two units but counts once; a lone surrogate counts as one; n past the
    // end answers the whole size.
    qsizetype i = 0;
    for (qsizetype k = 0; k < n && i < t.size(); ++k)
        i += t[i].isHighSurrogate() && i + 1 < t.size() && t[i + 1].isLowSurrogate() ? 2 : 1;
    return i;
}
}  // namespace

qsizetype Caracteres(const QString& texto) {
    qsizetype n = 0;
    // Same pairing rule as Unidades: "a" followed by one emoji is 3 units and 2 characters.
    for (qsizetype i = 0; i < texto.size(); ++n)
        i += texto[i].isHighSurrogate() && i + 1 < texto.size() && texto[i + 1].isLowSurrogate() ? 2 : 1;
    return n;
}

QString CortaCaracteres(const QString& texto, qsizetype n) {
    if (n <= 0) return QString();
    return texto.left(Unidades(texto, n));
}

double NumeroDeTexto(const QString& s) {
    qsizetype i = 0;
    const qsizetype n = s.size();
    auto blanco = [](QChar c) {
        return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n') ||
               c == QLatin1Char('\r');
    };
    // Blanks are skipped wherever they stand: "1 000" reads 1000, "- 5" reads -5.
    while (i < n && blanco(s[i])) ++i;

    QByteArray numero;
    // A sign is read only before the first digit; one standing later ends the reading.
    if (i < n && (s[i] == QLatin1Char('-') || s[i] == QLatin1Char('+'))) numero.append(char(s[i++].unicode()));
    bool punto = false, digitos = false;
    for (; i < n; ++i) {
        const char16_t c = s[i].unicode();
        if (blanco(s[i])) continue;
        if (c >= u'0' && c <= u'9') {
            numero.append(char(c));
            digitos = true;
        } else if (c == u'.' && !punto) {
            numero.append('.');
            punto = true;
        } else {
            break;
        }
    }
    // A text with no digit ("", "-", ".") reads 0.
    if (!digitos) return 0.0;
    // Example: "  12 345.6x" gathers "12345.6" and answers 12345.6.
    return numero.toDouble();  // C locale, whatever the user's settings
}

}  // namespace Valores
