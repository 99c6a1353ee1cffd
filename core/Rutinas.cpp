#include "core/Rutinas.h"
#include "core/db/Valores.h"
#include <array>

namespace Rutinas {

QString Recorta(const QString& s) {
    qsizetype i = 0, j = s.size();
    while (i < j && s[i] == QLatin1Char(' ')) ++i;
    while (j > i && s[j - 1] == QLatin1Char(' ')) --j;
    return s.mid(i, j - i);
}

double Val(const QString& s) { return Valores::NumeroDeTexto(s); }

namespace {

// Windows-1252 → Unicode. 0x80–0x9F carry the code page's own characters; the five
// bytes it leaves undefined keep their own code point, as the system's conversion
// does. Every other byte is the Latin-1 character of the same code.
constexpr std::array<char16_t, 32> kAltos = {
    u'\u20AC', u'\u0081', u'\u201A', u'\u0192', u'\u201E', u'\u2026', u'\u2020', u'\u2021',
    u'\u02C6', u'\u2030', u'\u0160', u'\u2039', u'\u0152', u'\u008D', u'\u017D', u'\u008F',
    u'\u0090', u'\u2018', u'\u2019', u'\u201C', u'\u201D', u'\u2022', u'\u2013', u'\u2014',
    u'\u02DC', u'\u2122', u'\u0161', u'\u203A', u'\u0153', u'\u009D', u'\u017E', u'\u0178',
};

constexpr char16_t Cp1252(unsigned char b) {
    return (b >= 0x80 && b <= 0x9F) ? kAltos[b - 0x80] : char16_t(b);
}

// The cleaning of one character. The accounting system's letters arrive mangled as
// ± ß Ú Ý ¾ ·, whose Windows-1252 codes equal their Unicode code points.
constexpr char16_t Corrige(char16_t c) {
    switch (c) {
    case u'\'': case u'|': case u'\0': return u' ';
    case u'\u00B1': return u'\u00F1';  // ± → ñ
    case u'\u00DF': return u'\u00E1';  // ß → á
    case u'\u00DA': return u'\u00E9';  // Ú → é
    case u'\u00DD': return u'\u00ED';  // Ý → í
    case u'\u00BE': return u'\u00F3';  // ¾ → ó
    case u'\u00B7': return u'\u00FA';  // · → ú
    default: return c;
    }
}

constexpr std::array<char16_t, 256> TablaCorregida() {
    std::array<char16_t, 256> t{};
    for (int b = 0; b < 256; ++b) t[b] = Corrige(Cp1252(static_cast<unsigned char>(b)));
    return t;
}
constexpr std::array<char16_t, 256> kCorregida = TablaCorregida();

}  // namespace

QString DeCp1252(const QByteArray& bytes) {
    QString r(bytes.size(), Qt::Uninitialized);
    QChar* d = r.data();
    for (qsizetype i = 0; i < bytes.size(); ++i) d[i] = QChar(Cp1252(static_cast<unsigned char>(bytes[i])));
    return r;
}

QString CorrigeTexto(const QString& s) {
    QString r = s;
    for (qsizetype i = 0; i < s.size(); ++i) {
        const char16_t c = s[i].unicode();
        const char16_t m = Corrige(c);
        if (m != c) r[i] = QChar(m);  // detaches only when something changes
    }
    return r;
}

QString CorrigeTexto(const QByteArray& cp1252) {
    QString r(cp1252.size(), Qt::Uninitialized);
    QChar* d = r.data();
    for (qsizetype i = 0; i < cp1252.size(); ++i)
        d[i] = QChar(kCorregida[static_cast<unsigned char>(cp1252[i])]);
    return r;
}

QDate PrimerDiaMes(const QDate& f, int n) {
    if (!f.isValid()) return {};
    return QDate(f.year(), f.month(), 1).addMonths(-n);
}

QDate UltimoDiaMes(const QDate& f, int n) {
    const QDate p = PrimerDiaMes(f, n);
    if (!p.isValid()) return {};
    return QDate(p.year(), p.month(), p.daysInMonth());
}

QDate FechaAnoAnterior(const QDate& f) {
    if (!f.isValid()) return {};
    const QDate mes(f.year() - 1, f.month(), 1);
    return QDate(mes.year(), mes.month(), qMin(f.day(), mes.daysInMonth()));
}

}  // namespace Rutinas
