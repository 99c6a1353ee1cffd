/*
 * Inserts rows into one table through one prepared INSERT whose parameters follow the column list,
 * numbered from 1. Callers bind each parameter, then call Inserta once per row. sqlite3_reset
 * keeps bindings, so a value left unbound repeats from the previous row. ligado_ holds each slot's
 * state (0 unbound, 1 value, 2 NULL) beside its last value, so an unchanged value skips the bind.
 * Text and dates are bound SQLITE_STATIC from textos_ and iso_, which hold them until the slot is
 * bound again.
 */
#include "core/db/Insercion.h"
#include "core/db/Conexion.h"
#include "core/db/ErrorBD.h"
#include <sqlite3.h>
#include <cstring>

namespace {

// yyyy-MM-dd without going through a format string.
bool ISO(const QDate& d, std::array<char, 10>& b) {
    // Only years 0 to 9999 fit in four digits; for any other date this returns false and Fecha
    // binds NULL.
    if (!d.isValid() || d.year() < 0 || d.year() > 9999) return false;
    int y = 0, m = 0, dd = 0;
    d.getDate(&y, &m, &dd);
    // Digits come by division: year 987 gives 0, 9, 8, 7, so "0987". No NUL is written; the length
    // is passed as 10.
    b[0] = char('0' + y / 1000);
    b[1] = char('0' + y / 100 % 10);
    b[2] = char('0' + y / 10 % 10);
    b[3] = char('0' + y % 10);
    b[4] = '-';
    b[5] = char('0' + m / 10);
    b[6] = char('0' + m % 10);
    b[7] = '-';
    b[8] = char('0' + dd / 10);
    b[9] = char('0' + dd % 10);
    return true;
}

}  // namespace

Insercion::Insercion(Conexion& cn, const QString& tabla, const QStringList& columnas)
    : cn_(cn), tabla_(tabla), columnas_(columnas) {
    // There is one slot more than there are columns, so index k is SQLite's parameter number k and
    // slot 0 stays unused.
    const size_t n = size_t(columnas.size()) + 1;
    anchos_.assign(n, 0);
    ligado_.assign(n, 0);
    textos_.assign(n, QString());
    numeros_.assign(n, 0);
    fechas_.assign(n, QDate());
    iso_.assign(n, {});
    QString marcas;
    for (int i = 0; i < columnas.size(); ++i) {
        if (i) marcas += QStringLiteral(", ");
        marcas += QLatin1Char('?');
        anchos_[size_t(i + 1)] = cn.Ancho(tabla, columnas[i]);
    }
    const QByteArray sql =
        QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(tabla, columnas.join(QStringLiteral(", ")), marcas).toUtf8();
    if (!cn.Manejador()) throw ErrorBD(SQLITE_MISUSE, QStringLiteral("La base de datos está cerrada"));
    const int rc = sqlite3_prepare_v3(cn.Manejador(), sql.constData(), int(sql.size()), SQLITE_PREPARE_PERSISTENT, &st_,
                                      nullptr);
    if (rc != SQLITE_OK) {
        // It is finalized here because a constructor that throws never runs the destructor.
        sqlite3_finalize(st_);
        st_ = nullptr;
        Falla(rc);
    }
}

Insercion::~Insercion() { sqlite3_finalize(st_); }

void Insercion::Falla(int rc) {
    throw ErrorBD::DelMotor(cn_.Manejador(), rc, QString::fromUtf8(sqlite3_errmsg(cn_.Manejador())) +
                                                    QStringLiteral(" [INSERT INTO ") + tabla_ + QLatin1Char(']'));
}

void Insercion::Texto(int i, const QString& s) {
    const size_t k = static_cast<size_t>(i);
    if (ligado_[k] == 1 && textos_[k] == s) return;
    const int ancho = anchos_[k];
    // Size counts UTF-16 code units. The throw comes before any state change, so the earlier
    // binding stays.
    if (ancho > 0 && s.size() > ancho)
        throw ErrorBD(SQLITE_TOOBIG, QStringLiteral("%1.%2: el valor excede %3 caracteres: \"%4\"")
                                         .arg(tabla_, columnas_[i - 1])
                                         .arg(ancho)
                                         .arg(s));
    // The slot is marked unbound first so that a failed bind is never mistaken for the old value.
    ligado_[k] = 0;
    // A null QString becomes empty, so the parameter gets empty text rather than SQL NULL.
    textos_[k] = s.isNull() ? QString(QLatin1String("")) : s;
    // Read by SQLite from textos_[k], which holds it until the next binding.
    const int rc = sqlite3_bind_text16(st_, i, textos_[k].utf16(), int(textos_[k].size() * 2), SQLITE_STATIC);
    if (rc != SQLITE_OK) Falla(rc);
    ligado_[k] = 1;
}

void Insercion::Real(int i, double v) {
    const size_t k = static_cast<size_t>(i);
    qint64 bits = 0;
    // Values are compared by bit pattern: 0.0 followed by -0.0 rebinds, and a repeated NaN is
    // skipped.
    std::memcpy(&bits, &v, sizeof bits);
    if (ligado_[k] == 1 && numeros_[k] == bits) return;
    ligado_[k] = 0;
    const int rc = sqlite3_bind_double(st_, i, v);
    if (rc != SQLITE_OK) Falla(rc);
    numeros_[k] = bits;
    ligado_[k] = 1;
}

void Insercion::Entero(int i, qint64 v) {
    const size_t k = static_cast<size_t>(i);
    if (ligado_[k] == 1 && numeros_[k] == v) return;
    ligado_[k] = 0;
    const int rc = sqlite3_bind_int64(st_, i, v);
    if (rc != SQLITE_OK) Falla(rc);
    numeros_[k] = v;
    ligado_[k] = 1;
}

void Insercion::Nulo(int i) {
    const size_t k = static_cast<size_t>(i);
    if (ligado_[k] == 2) return;
    ligado_[k] = 0;
    const int rc = sqlite3_bind_null(st_, i);
    if (rc != SQLITE_OK) Falla(rc);
    ligado_[k] = 2;
}

void Insercion::Fecha(int i, const QDate& d) {
    const size_t k = static_cast<size_t>(i);
    if (ligado_[k] == 1 && fechas_[k] == d) return;
    ligado_[k] = 0;
    // An invalid date binds NULL but still records state 1, so repeating that date is skipped.
    const int rc = ISO(d, iso_[k]) ? sqlite3_bind_text(st_, i, iso_[k].data(), 10, SQLITE_STATIC)
                                   : sqlite3_bind_null(st_, i);
    if (rc != SQLITE_OK) Falla(rc);
    fechas_[k] = d;
    ligado_[k] = 1;
}

void Insercion::Inserta() {
    const int rc = sqlite3_step(st_);
    if (rc != SQLITE_DONE) {
        const QString texto = QString::fromUtf8(sqlite3_errmsg(cn_.Manejador()));
        sqlite3_reset(st_);
        throw ErrorBD::DelMotor(cn_.Manejador(), rc, texto + QStringLiteral(" [INSERT INTO ") + tabla_ + QLatin1Char(']'));
    }
    sqlite3_reset(st_);
}
