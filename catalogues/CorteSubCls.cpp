#include "catalogues/CorteSubCls.h"
#include "core/db/Conexion.h"
#include "core/db/ErrorBD.h"
#include <QVarLengthArray>
#include <sqlite3.h>

std::optional<QStringView> CortaSubCls(std::optional<QStringView> fuente, const DisenoSubCls& d, int k) {
    static constexpr char16_t kBlancos[] = u"     ";
    if (k < 1 || k > 5 || k > d.num || d.ini[size_t(k)] <= 0 || d.lon[size_t(k)] <= 0) return QStringView(kBlancos);
    if (!fuente) return std::nullopt;
    const qsizetype inicio = d.ini[size_t(k)] - 1;
    // Past the end of the source the code is the empty text, never Null.
    if (inicio >= fuente->size()) return QStringView(u"");
    return fuente->sliced(inicio, std::min<qsizetype>(d.lon[size_t(k)], fuente->size() - inicio));
}

namespace {

// The function runs once per row and code in the generation's statements: texts go
// between SQLite's UTF-8 and the cut's UTF-16 through buffers on the stack, copied
// byte by byte when they are ASCII (codes nearly always are) and decoded otherwise.
void CorteSql(sqlite3_context* ctx, int, sqlite3_value** v) {
    DisenoSubCls d;
    const int k = sqlite3_value_int(v[1]);
    if (k >= 1 && k <= 5) {
        d.num = sqlite3_value_int(v[2]);
        d.ini[size_t(k)] = sqlite3_value_int(v[3]);
        d.lon[size_t(k)] = sqlite3_value_int(v[4]);
    }
    std::optional<QStringView> fuente;
    QVarLengthArray<char16_t, 64> utf16;
    QString decodificado;
    if (sqlite3_value_type(v[0]) != SQLITE_NULL) {
        const auto* t = sqlite3_value_text(v[0]);
        const int n = sqlite3_value_bytes(v[0]);
        bool ascii = true;
        utf16.resize(n);
        for (int i = 0; i < n && ascii; ++i) {
            ascii = t[i] < 0x80;
            utf16[i] = char16_t(t[i]);
        }
        if (ascii) {
            fuente = QStringView(utf16.constData(), n);
        } else {
            decodificado = QString::fromUtf8(reinterpret_cast<const char*>(t), n);
            fuente = QStringView(decodificado);
        }
    }
    const std::optional<QStringView> r = CortaSubCls(fuente, d, k);
    if (!r) {
        sqlite3_result_null(ctx);
        return;
    }
    QVarLengthArray<char, 64> utf8(r->size());
    bool ascii = true;
    for (qsizetype i = 0; i < r->size() && ascii; ++i) {
        ascii = r->at(i).unicode() < 0x80;
        utf8[i] = char(r->at(i).unicode());
    }
    if (ascii) {
        sqlite3_result_text(ctx, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
    } else {
        const QByteArray b = r->toUtf8();
        sqlite3_result_text(ctx, b.constData(), int(b.size()), SQLITE_TRANSIENT);
    }
}

}  // namespace

void RegistraCorteSubCls(Conexion& cn) {
    const int rc = sqlite3_create_function(cn.Manejador(), "CortaSubCls", 5, SQLITE_UTF8 | SQLITE_DETERMINISTIC,
                                           nullptr, CorteSql, nullptr, nullptr);
    if (rc != SQLITE_OK) throw ErrorBD(rc, QString::fromUtf8(sqlite3_errstr(rc)));
}
