#include "core/db/Funciones.h"
#include <QCollator>
#include <algorithm>
#include <string>
#include <vector>
#include <QLocale>
#include <sqlite3.h>
#include <unicode/ucol.h>

namespace Funciones {
namespace {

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
// strength, no numeric order, punctuation not ignored), its closing zero byte, then
// the text's UTF-16 code units high byte first. Comparing two keys byte by byte
// gives ComparaEspanol's answer: the collator's order, and between texts it holds
// equal, their code-unit order. A statement that orders by the key computes it
// once per row instead of collating twice per comparison.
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

// The key of n UTF-16 code units into k (replacing what it held).
void ClaveEn(const UChar* u, int n, std::string& k) {
    k.clear();
    if (UCollator* c = ColadorIcu()) {
        k.resize(static_cast<size_t>(std::max(64, 3 * n + 16)));
        int largo = ucol_getSortKey(c, u, n, reinterpret_cast<uint8_t*>(k.data()), int(k.size()));
        if (largo > int(k.size())) {
            k.resize(static_cast<size_t>(largo));
            largo = ucol_getSortKey(c, u, n, reinterpret_cast<uint8_t*>(k.data()), largo);
        }
        k.resize(static_cast<size_t>(largo));
    } else {
        k.push_back('\0');
    }
    for (int i = 0; i < n; ++i) {
        k.push_back(static_cast<char>(u[i] >> 8));
        k.push_back(static_cast<char>(u[i] & 0xFF));
    }
}

void ClaveEspanolSql(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) != SQLITE_TEXT) {
        // Null, numbers and blobs keep their own place in the order.
        sqlite3_result_value(ctx, argv[0]);
        return;
    }
    thread_local std::vector<UChar> u;
    thread_local std::string k;
    const unsigned char* t = sqlite3_value_text(argv[0]);
    const int n = sqlite3_value_bytes(argv[0]);
    if (EsAscii(t, n)) {
        // ASCII: one code unit per byte, no decoding needed.
        u.assign(t, t + n);
        ClaveEn(u.data(), n, k);
    } else {
        const QString q = TextoArg(argv[0]);
        ClaveEn(reinterpret_cast<const UChar*>(q.utf16()), int(q.size()), k);
    }
    sqlite3_result_blob(ctx, k.data(), int(k.size()), SQLITE_TRANSIENT);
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

bool Coincide(const QString& patron, const QString& texto, QChar escape) {
    char32_t e = 0;
    if (!escape.isNull()) e = Plegado(QString(escape))[0];
    return CoincideU(Plegado(patron), Plegado(texto), e);
}

QByteArray ClaveEspanol(const QString& texto) {
    std::string k;
    ClaveEn(reinterpret_cast<const UChar*>(texto.utf16()), int(texto.size()), k);
    return QByteArray(k.data(), qsizetype(k.size()));
}

int ComparaSinMayusculas(const QString& a, const QString& b) {
    int r = QString::compare(a, b, Qt::CaseInsensitive);
    return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

int ComparaEspanol(const QString& a, const QString& b) {
    int r = Colador().compare(a, b);
    if (r == 0) r = QString::compare(a, b);  // a total order: equal only when identical
    return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

void Registra(sqlite3* db) {
    const int f = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    sqlite3_create_collation(db, "UNICASE", SQLITE_UTF8, nullptr, ColUnicase);
    sqlite3_create_collation(db, "ESPANOL", SQLITE_UTF8, nullptr, ColEspanol);
    sqlite3_create_function(db, "like", 2, f, nullptr, Like, nullptr, nullptr);
    sqlite3_create_function(db, "like", 3, f, nullptr, Like, nullptr, nullptr);
    sqlite3_create_function(db, "ClaveEspanol", 1, f, nullptr, ClaveEspanolSql, nullptr, nullptr);
    sqlite3_create_function(db, "Year", 1, f, nullptr, Ano, nullptr, nullptr);
    sqlite3_create_function(db, "Month", 1, f, nullptr, Mes, nullptr, nullptr);
    sqlite3_create_function(db, "Day", 1, f, nullptr, Dia, nullptr, nullptr);
}

}  // namespace Funciones
