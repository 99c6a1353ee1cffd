#include "core/db/Funciones.h"
#include <QCollator>
#include <QList>
#include <algorithm>
#include <iterator>
#include <QLocale>
#include <sqlite3.h>

namespace Funciones {
namespace {

// Characters whose full case folding is more than one character (the "F" entries
// of the Unicode case-folding data; the Turkic "T" entries are left out). Every
// other character folds as Qt's simple folding does.
struct Expansion {
    char32_t c;
    char32_t a[3];
};
constexpr Expansion kExpansiones[] = {
    {0x00DF, {0x0073, 0x0073}},
    {0x0130, {0x0069, 0x0307}},
    {0x0149, {0x02BC, 0x006E}},
    {0x01F0, {0x006A, 0x030C}},
    {0x0390, {0x03B9, 0x0308, 0x0301}},
    {0x03B0, {0x03C5, 0x0308, 0x0301}},
    {0x0587, {0x0565, 0x0582}},
    {0x1E96, {0x0068, 0x0331}},
    {0x1E97, {0x0074, 0x0308}},
    {0x1E98, {0x0077, 0x030A}},
    {0x1E99, {0x0079, 0x030A}},
    {0x1E9A, {0x0061, 0x02BE}},
    {0x1E9E, {0x0073, 0x0073}},
    {0x1F50, {0x03C5, 0x0313}},
    {0x1F52, {0x03C5, 0x0313, 0x0300}},
    {0x1F54, {0x03C5, 0x0313, 0x0301}},
    {0x1F56, {0x03C5, 0x0313, 0x0342}},
    {0x1F80, {0x1F00, 0x03B9}},
    {0x1F81, {0x1F01, 0x03B9}},
    {0x1F82, {0x1F02, 0x03B9}},
    {0x1F83, {0x1F03, 0x03B9}},
    {0x1F84, {0x1F04, 0x03B9}},
    {0x1F85, {0x1F05, 0x03B9}},
    {0x1F86, {0x1F06, 0x03B9}},
    {0x1F87, {0x1F07, 0x03B9}},
    {0x1F88, {0x1F00, 0x03B9}},
    {0x1F89, {0x1F01, 0x03B9}},
    {0x1F8A, {0x1F02, 0x03B9}},
    {0x1F8B, {0x1F03, 0x03B9}},
    {0x1F8C, {0x1F04, 0x03B9}},
    {0x1F8D, {0x1F05, 0x03B9}},
    {0x1F8E, {0x1F06, 0x03B9}},
    {0x1F8F, {0x1F07, 0x03B9}},
    {0x1F90, {0x1F20, 0x03B9}},
    {0x1F91, {0x1F21, 0x03B9}},
    {0x1F92, {0x1F22, 0x03B9}},
    {0x1F93, {0x1F23, 0x03B9}},
    {0x1F94, {0x1F24, 0x03B9}},
    {0x1F95, {0x1F25, 0x03B9}},
    {0x1F96, {0x1F26, 0x03B9}},
    {0x1F97, {0x1F27, 0x03B9}},
    {0x1F98, {0x1F20, 0x03B9}},
    {0x1F99, {0x1F21, 0x03B9}},
    {0x1F9A, {0x1F22, 0x03B9}},
    {0x1F9B, {0x1F23, 0x03B9}},
    {0x1F9C, {0x1F24, 0x03B9}},
    {0x1F9D, {0x1F25, 0x03B9}},
    {0x1F9E, {0x1F26, 0x03B9}},
    {0x1F9F, {0x1F27, 0x03B9}},
    {0x1FA0, {0x1F60, 0x03B9}},
    {0x1FA1, {0x1F61, 0x03B9}},
    {0x1FA2, {0x1F62, 0x03B9}},
    {0x1FA3, {0x1F63, 0x03B9}},
    {0x1FA4, {0x1F64, 0x03B9}},
    {0x1FA5, {0x1F65, 0x03B9}},
    {0x1FA6, {0x1F66, 0x03B9}},
    {0x1FA7, {0x1F67, 0x03B9}},
    {0x1FA8, {0x1F60, 0x03B9}},
    {0x1FA9, {0x1F61, 0x03B9}},
    {0x1FAA, {0x1F62, 0x03B9}},
    {0x1FAB, {0x1F63, 0x03B9}},
    {0x1FAC, {0x1F64, 0x03B9}},
    {0x1FAD, {0x1F65, 0x03B9}},
    {0x1FAE, {0x1F66, 0x03B9}},
    {0x1FAF, {0x1F67, 0x03B9}},
    {0x1FB2, {0x1F70, 0x03B9}},
    {0x1FB3, {0x03B1, 0x03B9}},
    {0x1FB4, {0x03AC, 0x03B9}},
    {0x1FB6, {0x03B1, 0x0342}},
    {0x1FB7, {0x03B1, 0x0342, 0x03B9}},
    {0x1FBC, {0x03B1, 0x03B9}},
    {0x1FC2, {0x1F74, 0x03B9}},
    {0x1FC3, {0x03B7, 0x03B9}},
    {0x1FC4, {0x03AE, 0x03B9}},
    {0x1FC6, {0x03B7, 0x0342}},
    {0x1FC7, {0x03B7, 0x0342, 0x03B9}},
    {0x1FCC, {0x03B7, 0x03B9}},
    {0x1FD2, {0x03B9, 0x0308, 0x0300}},
    {0x1FD3, {0x03B9, 0x0308, 0x0301}},
    {0x1FD6, {0x03B9, 0x0342}},
    {0x1FD7, {0x03B9, 0x0308, 0x0342}},
    {0x1FE2, {0x03C5, 0x0308, 0x0300}},
    {0x1FE3, {0x03C5, 0x0308, 0x0301}},
    {0x1FE4, {0x03C1, 0x0313}},
    {0x1FE6, {0x03C5, 0x0342}},
    {0x1FE7, {0x03C5, 0x0308, 0x0342}},
    {0x1FF2, {0x1F7C, 0x03B9}},
    {0x1FF3, {0x03C9, 0x03B9}},
    {0x1FF4, {0x03CE, 0x03B9}},
    {0x1FF6, {0x03C9, 0x0342}},
    {0x1FF7, {0x03C9, 0x0342, 0x03B9}},
    {0x1FFC, {0x03C9, 0x03B9}},
    {0xFB00, {0x0066, 0x0066}},
    {0xFB01, {0x0066, 0x0069}},
    {0xFB02, {0x0066, 0x006C}},
    {0xFB03, {0x0066, 0x0066, 0x0069}},
    {0xFB04, {0x0066, 0x0066, 0x006C}},
    {0xFB05, {0x0073, 0x0074}},
    {0xFB06, {0x0073, 0x0074}},
    {0xFB13, {0x0574, 0x0576}},
    {0xFB14, {0x0574, 0x0565}},
    {0xFB15, {0x0574, 0x056B}},
    {0xFB16, {0x057E, 0x0576}},
    {0xFB17, {0x0574, 0x056D}},

};


std::u32string Plegado(const QString& s) {
    const QList<uint> u = s.toCaseFolded().toUcs4();
    return std::u32string(u.begin(), u.end());
}

bool CoincideU(const std::u32string& p, const std::u32string& t, char32_t esc) {
    size_t pi = 0, ti = 0;
    size_t estrella = std::u32string::npos, marca = 0;
    while (ti < t.size()) {
        if (pi < p.size()) {
            char32_t c = p[pi];
            if (esc && c == esc && pi + 1 < p.size()) {
                if (p[pi + 1] == t[ti]) {
                    pi += 2;
                    ++ti;
                    continue;
                }
            } else if (c == U'%') {
                estrella = pi++;
                marca = ti;
                continue;
            } else if (c == U'_' || c == t[ti]) {
                ++pi;
                ++ti;
                continue;
            }
        }
        if (estrella == std::u32string::npos) return false;
        pi = estrella + 1;
        ti = ++marca;
    }
    while (pi < p.size() && p[pi] == U'%') ++pi;
    return pi == p.size();
}

QString TextoArg(sqlite3_value* v) {
    const unsigned char* t = sqlite3_value_text(v);
    return t ? QString::fromUtf8(reinterpret_cast<const char*>(t), sqlite3_value_bytes(v)) : QString();
}

void BorraPatron(void* p) { delete static_cast<std::u32string*>(p); }

void Like(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    char32_t esc = 0;
    if (argc == 3) {
        const std::u32string e = Plegado(TextoArg(argv[2]));
        if (e.size() != 1) {
            sqlite3_result_error(ctx, "ESCAPE expression must be a single character", -1);
            return;
        }
        esc = e[0];
    }
    auto* patron = static_cast<std::u32string*>(sqlite3_get_auxdata(ctx, 0));
    if (!patron) {
        patron = new std::u32string(Plegado(TextoArg(argv[0])));
        sqlite3_set_auxdata(ctx, 0, patron, BorraPatron);
        patron = static_cast<std::u32string*>(sqlite3_get_auxdata(ctx, 0));
        if (!patron) {
            std::u32string local = Plegado(TextoArg(argv[0]));
            sqlite3_result_int(ctx, CoincideU(local, Plegado(TextoArg(argv[1])), esc) ? 1 : 0);
            return;
        }
    }
    sqlite3_result_int(ctx, CoincideU(*patron, Plegado(TextoArg(argv[1])), esc) ? 1 : 0);
}

// Part of an ISO date text: 0 year, 1 month, 2 day.
void ParteFecha(sqlite3_context* ctx, sqlite3_value* v, int parte) {
    if (sqlite3_value_type(v) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const QString t = TextoArg(v);
    bool ok = false;
    int n = 0;
    if (parte == 0) n = t.mid(0, 4).toInt(&ok);
    else if (parte == 1) n = t.mid(5, 2).toInt(&ok);
    else n = t.mid(8, 2).toInt(&ok);
    if (!ok || t.size() < 10) {
        sqlite3_result_null(ctx);
        return;
    }
    sqlite3_result_int(ctx, n);
}

void Ano(sqlite3_context* c, int, sqlite3_value** a) { ParteFecha(c, a[0], 0); }
void Mes(sqlite3_context* c, int, sqlite3_value** a) { ParteFecha(c, a[0], 1); }
void Dia(sqlite3_context* c, int, sqlite3_value** a) { ParteFecha(c, a[0], 2); }

int ColUnicase(void*, int n1, const void* p1, int n2, const void* p2) {
    return ComparaSinMayusculas(QString::fromUtf8(static_cast<const char*>(p1), n1),
                                QString::fromUtf8(static_cast<const char*>(p2), n2));
}

int ColEspanol(void*, int n1, const void* p1, int n2, const void* p2) {
    return ComparaEspanol(QString::fromUtf8(static_cast<const char*>(p1), n1),
                          QString::fromUtf8(static_cast<const char*>(p2), n2));
}

QCollator& Colador() {
    static QCollator c = [] {
        QCollator k(QLocale(QLocale::Spanish, QLocale::Spain));
        k.setCaseSensitivity(Qt::CaseInsensitive);
        k.setNumericMode(false);
        return k;
    }();
    return c;
}

}  // namespace

QString Pliega(const QString& s) {
    bool simple = true;
    for (QChar c : s)
        if (c.unicode() >= kExpansiones[0].c) {
            simple = false;
            break;
        }
    if (simple) return s.toCaseFolded();
    // Expansions come out folded already; simple folding leaves them as they are.
    QString r;
    r.reserve(s.size() + 8);
    for (char32_t c : s.toUcs4()) {
        const auto* fin = std::end(kExpansiones);
        const auto* e = std::lower_bound(std::begin(kExpansiones), fin, c,
                                         [](const Expansion& x, char32_t v) { return x.c < v; });
        if (e != fin && e->c == c) {
            for (char32_t a : e->a)
                if (a) r += QChar(char16_t(a));  // every expansion lies in the basic plane
            continue;
        }
        if (QChar::requiresSurrogates(c)) {
            r += QChar(QChar::highSurrogate(c));
            r += QChar(QChar::lowSurrogate(c));
        } else {
            r += QChar(char16_t(c));
        }
    }
    return r.toCaseFolded();
}

bool Coincide(const QString& patron, const QString& texto, QChar escape) {
    char32_t e = 0;
    if (!escape.isNull()) e = Plegado(QString(escape))[0];
    return CoincideU(Plegado(patron), Plegado(texto), e);
}

int ComparaSinMayusculas(const QString& a, const QString& b) {
    const int r = QString::compare(Pliega(a), Pliega(b));
    return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

int ComparaEspanol(const QString& a, const QString& b) {
    int r = Colador().compare(a, b);
    if (r == 0) r = QString::compare(a, b);  // a total order: equal only when identical
    return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

const QStringList& NombresRegistrados() {
    static const QStringList n{QStringLiteral("UNICASE"), QStringLiteral("ESPANOL"), QStringLiteral("like"),
                               QStringLiteral("Year"),    QStringLiteral("Month"),   QStringLiteral("Day")};
    return n;
}

void Registra(sqlite3* db) {
    const int f = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    sqlite3_create_collation(db, "UNICASE", SQLITE_UTF8, nullptr, ColUnicase);
    sqlite3_create_collation(db, "ESPANOL", SQLITE_UTF8, nullptr, ColEspanol);
    sqlite3_create_function(db, "like", 2, f, nullptr, Like, nullptr, nullptr);
    sqlite3_create_function(db, "like", 3, f, nullptr, Like, nullptr, nullptr);
    sqlite3_create_function(db, "Year", 1, f, nullptr, Ano, nullptr, nullptr);
    sqlite3_create_function(db, "Month", 1, f, nullptr, Mes, nullptr, nullptr);
    sqlite3_create_function(db, "Day", 1, f, nullptr, Dia, nullptr, nullptr);
}

}  // namespace Funciones
