#include "core/db/Funciones.h"
#include "core/db/Valores.h"
#include <QCollator>
#include <QList>
#include <algorithm>
#include <iterator>
#include <string>
#include <vector>
#include <QLocale>
#include <sqlite3.h>
#include <unicode/ucol.h>
#include <unicode/ustring.h>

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

// A LIKE pattern folded once per statement. Most texts compared with it are plain
// ASCII: for them the folding is the ASCII lower case (no ASCII letter folds to
// anything else), done in place on the bytes without building a QString, and when
// the folded pattern is ASCII too the match runs on the bytes. Any other text takes
// the general road through full Unicode folding; both roads give the same answer.
struct Patron {
    std::u32string plegado;
    std::string ascii;  // the folded pattern when every character of it is ASCII
    bool esAscii = false;
    // "%piece%" with no other wildcard (the lookup's own form): a plain search for
    // the piece in the folded text, when no escape character is given.
    bool contiene = false;
    std::string trozo;
    explicit Patron(const QString& p) : plegado(Plegado(p)) {
        esAscii = std::all_of(plegado.begin(), plegado.end(), [](char32_t c) { return c < 0x80; });
        if (!esAscii) return;
        ascii.assign(plegado.begin(), plegado.end());
        if (ascii.size() >= 2 && ascii.front() == '%' && ascii.back() == '%') {
            trozo = ascii.substr(1, ascii.size() - 2);
            contiene = trozo.find_first_of("%_") == std::string::npos;
        }
    }
};

void BorraPatron(void* p) { delete static_cast<Patron*>(p); }

bool EsAscii(const unsigned char* t, int n) {
    for (int i = 0; i < n; ++i)
        if (t[i] >= 0x80) return false;
    return true;
}

// The same walk as CoincideU over folded ASCII bytes.
bool CoincideAscii(const std::string& p, const std::string& t, char32_t esc) {
    size_t pi = 0, ti = 0;
    size_t estrella = std::string::npos, marca = 0;
    while (ti < t.size()) {
        if (pi < p.size()) {
            const char32_t c = static_cast<unsigned char>(p[pi]);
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
            } else if (c == U'_' || p[pi] == t[ti]) {
                ++pi;
                ++ti;
                continue;
            }
        }
        if (estrella == std::string::npos) return false;
        pi = estrella + 1;
        ti = ++marca;
    }
    while (pi < p.size() && p[pi] == '%') ++pi;
    return pi == p.size();
}

bool CoincidePatron(const Patron& p, sqlite3_value* v, char32_t esc) {
    const unsigned char* t = sqlite3_value_text(v);
    const int n = sqlite3_value_bytes(v);
    if (!t || !EsAscii(t, n)) return CoincideU(p.plegado, Plegado(TextoArg(v)), esc);
    thread_local std::string texto;
    texto.resize(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        const unsigned char c = t[i];
        texto[static_cast<size_t>(i)] = static_cast<char>(c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c);
    }
    if (p.contiene && !esc) return texto.find(p.trozo) != std::string::npos;
    if (p.esAscii) return CoincideAscii(p.ascii, texto, esc);
    return CoincideU(p.plegado, std::u32string(texto.begin(), texto.end()), esc);
}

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
    auto* patron = static_cast<Patron*>(sqlite3_get_auxdata(ctx, 0));
    if (!patron) {
        sqlite3_set_auxdata(ctx, 0, new Patron(TextoArg(argv[0])), BorraPatron);
        patron = static_cast<Patron*>(sqlite3_get_auxdata(ctx, 0));
        if (!patron) {
            const Patron local(TextoArg(argv[0]));
            sqlite3_result_int(ctx, CoincidePatron(local, argv[1], esc) ? 1 : 0);
            return;
        }
    }
    sqlite3_result_int(ctx, CoincidePatron(*patron, argv[1], esc) ? 1 : 0);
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

// ValTexto(x): the leading number of a text as Val reads it (blanks anywhere
// skipped); a number stays itself, Null and anything else read 0.
void ValTexto(sqlite3_context* c, int, sqlite3_value** a) {
    switch (sqlite3_value_type(a[0])) {
    case SQLITE_INTEGER:
    case SQLITE_FLOAT: sqlite3_result_double(c, sqlite3_value_double(a[0])); return;
    case SQLITE_TEXT: sqlite3_result_double(c, Valores::NumeroDeTexto(TextoArg(a[0]))); return;
    default: sqlite3_result_double(c, 0.0); return;
    }
}

// CifraPantalla(x): the text the result grid shows of a sum x, "1,250.50", from the
// binary value as the grid rounds it; Null, as a sum of no amounts, reads as 0.
void CifraPantalla(sqlite3_context* c, int, sqlite3_value** a) {
    const QByteArray t = Valores::NumeroPantalla(sqlite3_value_double(a[0]), 2, true).toLatin1();
    sqlite3_result_text(c, t.constData(), int(t.size()), SQLITE_TRANSIENT);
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

// The Spanish order as a sort key: ICU's key under the settings QCollator gives a
// Spanish, case-insensitive collator (Colador below: normalization on, secondary
// strength, no numeric order, punctuation not ignored) with its closing zero byte,
// then the text itself. Between two texts the collator holds equal, the text
// decides by its characters, so the key orders as ComparaEspanol. The key is a text
// whose byte order (SQLite's BINARY) is that order: each byte b of ICU's key is the
// character b + 1, so ICU's part holds no NUL and ends where its closing zero stood,
// and UTF-8 orders by character. A statement that orders by the key computes it once
// per row instead of collating twice per comparison. Since no prefix (the part
// before the text) is the beginning of another, ordering by a prefix kept in a
// column and then by the text gives the key's order with no function at all.
UCollator* ColadorIcu() {
    static UCollator* const c = [] {
        UErrorCode e = U_ZERO_ERROR;
        UCollator* k = ucol_open("es_ES", &e);
        if (U_FAILURE(e)) return static_cast<UCollator*>(nullptr);
        ucol_setAttribute(k, UCOL_NORMALIZATION_MODE, UCOL_ON, &e);
        ucol_setAttribute(k, UCOL_STRENGTH, UCOL_SECONDARY, &e);
        ucol_setAttribute(k, UCOL_NUMERIC_COLLATION, UCOL_OFF, &e);
        ucol_setAttribute(k, UCOL_ALTERNATE_HANDLING, UCOL_NON_IGNORABLE, &e);
        if (U_FAILURE(e)) {
            ucol_close(k);
            return static_cast<UCollator*>(nullptr);
        }
        return k;
    }();
    return c;
}

// Appends character c (1 .. 0x10FFFF, no surrogate) in UTF-8.
inline void Utf8(char32_t c, std::string& k) {
    if (c < 0x80) {
        k.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        k.push_back(static_cast<char>(0xC0 | (c >> 6)));
        k.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        k.push_back(static_cast<char>(0xE0 | (c >> 12)));
        k.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        k.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        k.push_back(static_cast<char>(0xF0 | (c >> 18)));
        k.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        k.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        k.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

// The prefix of the key of n UTF-16 code units into k, in UTF-8 (replacing what it held).
void PrefijoEn(const UChar* u, int n, std::string& k) {
    thread_local std::string icu;
    icu.clear();
    if (UCollator* c = ColadorIcu()) {
        icu.resize(static_cast<size_t>(std::max(64, 3 * n + 16)));
        int largo = ucol_getSortKey(c, u, n, reinterpret_cast<uint8_t*>(icu.data()), int(icu.size()));
        if (largo > int(icu.size())) {
            icu.resize(static_cast<size_t>(largo));
            largo = ucol_getSortKey(c, u, n, reinterpret_cast<uint8_t*>(icu.data()), largo);
        }
        icu.resize(static_cast<size_t>(largo));
    } else {
        icu.push_back('\0');
    }
    k.clear();
    k.reserve(icu.size() + static_cast<size_t>(n) + 8);
    for (const char b : icu) Utf8(char32_t(static_cast<unsigned char>(b)) + 1, k);
}

// The prefix (or, with conTexto, the whole key) of an SQL value: Null, numbers and
// blobs come back as they are and keep their own place in the order.
void ClaveSql(sqlite3_context* ctx, sqlite3_value* v, bool conTexto) {
    if (sqlite3_value_type(v) != SQLITE_TEXT) {
        sqlite3_result_value(ctx, v);
        return;
    }
    thread_local std::vector<UChar> u;
    thread_local std::string k;
    const unsigned char* t = sqlite3_value_text(v);
    const int n = sqlite3_value_bytes(v);
    if (EsAscii(t, n)) {
        // ASCII: one code unit per byte, no decoding needed.
        u.assign(t, t + n);
        PrefijoEn(u.data(), n, k);
    } else {
        const QString q = TextoArg(v);
        PrefijoEn(reinterpret_cast<const UChar*>(q.utf16()), int(q.size()), k);
    }
    if (conTexto) k.append(reinterpret_cast<const char*>(t), static_cast<size_t>(n));
    sqlite3_result_text(ctx, k.data(), int(k.size()), SQLITE_TRANSIENT);
}

void ClaveEspanolSql(sqlite3_context* ctx, int, sqlite3_value** argv) { ClaveSql(ctx, argv[0], true); }
void PrefijoEspanolSql(sqlite3_context* ctx, int, sqlite3_value** argv) { ClaveSql(ctx, argv[0], false); }

QCollator& Colador() {
    static QCollator c = [] {
        QCollator k(QLocale(QLocale::Spanish, QLocale::Spain));
        k.setCaseSensitivity(Qt::CaseInsensitive);
        k.setNumericMode(false);
        return k;
    }();
    return c;
}

// UneBits(x): the bitwise OR of the integers it reads, Null when it read none (as
// Sum, so "IS NOT NULL" still asks whether a group had rows). One call per row says
// in which of several ranges a row lies (UneBits(1 << t)) where a Sum per range would
// take one call per range.
void UneBitsPaso(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) return;
    auto* b = static_cast<sqlite3_int64*>(sqlite3_aggregate_context(ctx, sizeof(sqlite3_int64) * 2));
    if (!b) {
        sqlite3_result_error_nomem(ctx);
        return;
    }
    b[0] |= sqlite3_value_int64(argv[0]);
    b[1] = 1;
}

void UneBitsFin(sqlite3_context* ctx) {
    auto* b = static_cast<sqlite3_int64*>(sqlite3_aggregate_context(ctx, 0));
    if (b && b[1]) sqlite3_result_int64(ctx, b[0]);
    else sqlite3_result_null(ctx);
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

QString PrefijoEspanol(const QString& texto) {
    thread_local std::string k;
    PrefijoEn(reinterpret_cast<const UChar*>(texto.utf16()), int(texto.size()), k);
    return QString::fromUtf8(k.data(), qsizetype(k.size()));
}

QString ClaveEspanol(const QString& texto) { return PrefijoEspanol(texto) + texto; }

const QString& VersionClaveEspanol() {
    // The collator's version, then the form of the prefix (2: the text above).
    static const QString version = [] {
        UVersionInfo v{};
        UCollator* c = ColadorIcu();
        if (!c) return QStringLiteral("sin colador/2");
        ucol_getVersion(c, v);
        return QStringLiteral("icu %1.%2.%3.%4/2").arg(v[0]).arg(v[1]).arg(v[2]).arg(v[3]);
    }();
    return version;
}

int ComparaSinMayusculas(const QString& a, const QString& b) {
    const int r = QString::compare(Pliega(a), Pliega(b));
    return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

int ComparaEspanol(const QString& a, const QString& b) {
    int r = Colador().compare(a, b);
    // A total order: equal only when identical; between texts the collator holds
    // equal, by their characters (code points, as UTF-8 bytes order them).
    if (r == 0) r = u_strCompare(reinterpret_cast<const UChar*>(a.utf16()), int32_t(a.size()),
                                 reinterpret_cast<const UChar*>(b.utf16()), int32_t(b.size()), true);
    return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

const QStringList& NombresRegistrados() {
    static const QStringList n{QStringLiteral("UNICASE"), QStringLiteral("ESPANOL"), QStringLiteral("like"),
                               QStringLiteral("Year"),    QStringLiteral("Month"),   QStringLiteral("Day"),
                               QStringLiteral("ClaveEspanol"), QStringLiteral("PrefijoEspanol"),
                               QStringLiteral("ValTexto"), QStringLiteral("CifraPantalla"),
                               QStringLiteral("UneBits")};
    return n;
}

void Registra(sqlite3* db) {
    const int f = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    sqlite3_create_collation(db, "UNICASE", SQLITE_UTF8, nullptr, ColUnicase);
    sqlite3_create_collation(db, "ESPANOL", SQLITE_UTF8, nullptr, ColEspanol);
    sqlite3_create_function(db, "like", 2, f, nullptr, Like, nullptr, nullptr);
    sqlite3_create_function(db, "like", 3, f, nullptr, Like, nullptr, nullptr);
    sqlite3_create_function(db, "ClaveEspanol", 1, f, nullptr, ClaveEspanolSql, nullptr, nullptr);
    sqlite3_create_function(db, "PrefijoEspanol", 1, f, nullptr, PrefijoEspanolSql, nullptr, nullptr);
    sqlite3_create_function(db, "Year", 1, f, nullptr, Ano, nullptr, nullptr);
    sqlite3_create_function(db, "Month", 1, f, nullptr, Mes, nullptr, nullptr);
    sqlite3_create_function(db, "Day", 1, f, nullptr, Dia, nullptr, nullptr);
    sqlite3_create_function(db, "ValTexto", 1, f, nullptr, ValTexto, nullptr, nullptr);
    sqlite3_create_function(db, "CifraPantalla", 1, f, nullptr, CifraPantalla, nullptr, nullptr);
    sqlite3_create_function(db, "UneBits", 1, f, nullptr, nullptr, UneBitsPaso, UneBitsFin);
}

}  // namespace Funciones
