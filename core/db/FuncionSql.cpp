/*
 * Adapts a std::function to SQLite's scalar function callbacks. RegistraFuncion moves the function
 * onto the heap as its user data. Llama wraps each call's arguments and context in ArgumentosSql
 * and ResultadoSql and runs it. Borra frees the copy when SQLite drops the function.
 */
#include "core/db/FuncionSql.h"
#include "core/db/Conexion.h"
#include "core/db/ErrorBD.h"
#include <sqlite3.h>

// i must be below the argument count SQLite passed.
bool ArgumentosSql::EsNulo(int i) const { return sqlite3_value_type(v_[i]) == SQLITE_NULL; }

qint64 ArgumentosSql::Entero(int i) const { return sqlite3_value_int64(v_[i]); }

QByteArrayView ArgumentosSql::Texto(int i) const {
    const auto* t = reinterpret_cast<const char*>(sqlite3_value_text(v_[i]));
    // The length is read after the text so it counts the UTF-8 bytes just produced.
    return QByteArrayView(t, sqlite3_value_bytes(v_[i]));
}

void ResultadoSql::Nulo() { sqlite3_result_null(c_); }

void ResultadoSql::Entero(qint64 v) { sqlite3_result_int64(c_, v); }

void ResultadoSql::Texto(QByteArrayView utf8) {
    sqlite3_result_text(c_, utf8.data(), int(utf8.size()), SQLITE_TRANSIENT);
}

namespace {

void Llama(sqlite3_context* ctx, int n, sqlite3_value** v) {
    const auto& f = *static_cast<const FuncionSql*>(sqlite3_user_data(ctx));
    const ArgumentosSql a(n, v);
    ResultadoSql r(ctx);
    f(a, r);
}

void Borra(void* p) { delete static_cast<FuncionSql*>(p); }

}  // namespace

void RegistraFuncion(Conexion& cn, const char* nombre, int argumentos, FuncionSql f) {
    auto* copia = new FuncionSql(std::move(f));
    // On failure SQLite calls the destructor itself.
    const int rc = sqlite3_create_function_v2(cn.Manejador(), nombre, argumentos, SQLITE_UTF8 | SQLITE_DETERMINISTIC,
                                              copia, Llama, nullptr, nullptr, Borra);
    if (rc != SQLITE_OK) throw ErrorBD::DelMotor(cn.Manejador(), rc, QString::fromUtf8(sqlite3_errstr(rc)));
}
