#include "core/db/Funciones.h"
#include <QCollator>
#include <QLocale>
#include <sqlite3.h>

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

bool Coincide(const QString& patron, const QString& texto, QChar escape) {
    char32_t e = 0;
    if (!escape.isNull()) e = Plegado(QString(escape))[0];
    return CoincideU(Plegado(patron), Plegado(texto), e);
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
    sqlite3_create_function(db, "Year", 1, f, nullptr, Ano, nullptr, nullptr);
    sqlite3_create_function(db, "Month", 1, f, nullptr, Mes, nullptr, nullptr);
    sqlite3_create_function(db, "Day", 1, f, nullptr, Dia, nullptr, nullptr);
}

}  // namespace Funciones
