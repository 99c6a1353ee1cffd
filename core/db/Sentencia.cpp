#include "core/db/Sentencia.h"
#include "core/db/ErrorBD.h"
#include <sqlite3.h>

namespace {
[[noreturn]] void Falla(sqlite3* db, int rc) {
    throw ErrorBD::DelMotor(db, rc, QString::fromUtf8(db ? sqlite3_errmsg(db) : sqlite3_errstr(rc)));
}
}  // namespace

Sentencia::Sentencia(sqlite3* db, const QString& sql) : db_(db), sql_(sql) {
    if (!db_) throw ErrorBD(SQLITE_MISUSE, QStringLiteral("La base de datos está cerrada"));
    const QByteArray u = sql.toUtf8();
    int rc = sqlite3_prepare_v2(db_, u.constData(), int(u.size()), &st_, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_finalize(st_);
        st_ = nullptr;
        Falla(db_, rc);
    }
}

Sentencia::~Sentencia() { sqlite3_finalize(st_); }

Sentencia::Sentencia(Sentencia&& o) noexcept : db_(o.db_), st_(o.st_), sql_(std::move(o.sql_)) {
    o.st_ = nullptr;
}

void Sentencia::Liga(int indice, const QVariant& v) {
    int rc;
    if (!v.isValid() || v.isNull()) {
        rc = sqlite3_bind_null(st_, indice);
    } else {
        switch (v.typeId()) {
        case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong:
        case QMetaType::ULongLong: case QMetaType::Short: case QMetaType::UShort:
        case QMetaType::UChar: case QMetaType::SChar: case QMetaType::Char: case QMetaType::Long:
            rc = sqlite3_bind_int64(st_, indice, v.toLongLong());
            break;
        case QMetaType::Bool:
            rc = sqlite3_bind_int64(st_, indice, v.toBool() ? 1 : 0);
            break;
        case QMetaType::Double: case QMetaType::Float:
            rc = sqlite3_bind_double(st_, indice, v.toDouble());
            break;
        case QMetaType::QDate: {
            if (!v.toDate().isValid()) {
                rc = sqlite3_bind_null(st_, indice);
                break;
            }
            const QByteArray u = Valores::FechaISO(v.toDate()).toUtf8();
            rc = sqlite3_bind_text(st_, indice, u.constData(), int(u.size()), SQLITE_TRANSIENT);
            break;
        }
        case QMetaType::QDateTime: {
            if (!v.toDateTime().isValid()) {
                rc = sqlite3_bind_null(st_, indice);
                break;
            }
            const QByteArray u = Valores::FechaHoraISO(v.toDateTime()).toUtf8();
            rc = sqlite3_bind_text(st_, indice, u.constData(), int(u.size()), SQLITE_TRANSIENT);
            break;
        }
        case QMetaType::QByteArray: {
            const QByteArray b = v.toByteArray();
            rc = sqlite3_bind_blob(st_, indice, b.constData(), int(b.size()), SQLITE_TRANSIENT);
            break;
        }
        default: {
            const QByteArray u = v.toString().toUtf8();
            rc = sqlite3_bind_text(st_, indice, u.constData(), int(u.size()), SQLITE_TRANSIENT);
        }
        }
    }
    if (rc != SQLITE_OK) Falla(db_, rc);
}

void Sentencia::Liga(const Parametros& valores) {
    sqlite3_reset(st_);
    sqlite3_clear_bindings(st_);
    for (size_t i = 0; i < valores.size(); ++i) Liga(int(i) + 1, valores[i]);
}

void Sentencia::Liga(const ParametrosNombrados& valores) {
    sqlite3_reset(st_);
    sqlite3_clear_bindings(st_);
    const int n = sqlite3_bind_parameter_count(st_);
    for (int i = 1; i <= n; ++i) {
        const char* nombre = sqlite3_bind_parameter_name(st_, i);
        const QString marca = nombre ? QString::fromUtf8(nombre) : QStringLiteral("?");
        const QVariant* v = nombre ? valores.Valor(marca) : nullptr;
        if (!v)
            throw ErrorBD(SQLITE_RANGE, QStringLiteral("La sentencia no tiene valor para %1").arg(marca));
        Liga(i, *v);
    }
}

void Sentencia::LigaNulo(int indice) {
    const int rc = sqlite3_bind_null(st_, indice);
    if (rc != SQLITE_OK) Falla(db_, rc);
}

void Sentencia::LigaEntero(int indice, qint64 valor) {
    const int rc = sqlite3_bind_int64(st_, indice, valor);
    if (rc != SQLITE_OK) Falla(db_, rc);
}

void Sentencia::LigaReal(int indice, double valor) {
    const int rc = sqlite3_bind_double(st_, indice, valor);
    if (rc != SQLITE_OK) Falla(db_, rc);
}

void Sentencia::LigaTexto(int indice, QByteArrayView utf8) {
    // A null view would bind Null; an empty text stays an empty text.
    const int rc = sqlite3_bind_text(st_, indice, utf8.data() ? utf8.data() : "", int(utf8.size()), SQLITE_TRANSIENT);
    if (rc != SQLITE_OK) Falla(db_, rc);
}

bool Sentencia::Paso() {
    int rc = sqlite3_step(st_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    sqlite3_reset(st_);
    Falla(db_, rc);
}

int Sentencia::HastaElFin() {
    while (Paso()) {
    }
    int n = sqlite3_changes(db_);
    sqlite3_reset(st_);
    return n;
}

int Sentencia::Ejecuta(const Parametros& valores) {
    Liga(valores);
    return HastaElFin();
}

int Sentencia::Ejecuta(const ParametrosNombrados& valores) {
    Liga(valores);
    return HastaElFin();
}

void Sentencia::Corre() {
    const int rc = sqlite3_step(st_);
    sqlite3_reset(st_);
    if (rc != SQLITE_DONE && rc != SQLITE_ROW) Falla(db_, rc);
}

void Sentencia::Reinicia() { sqlite3_reset(st_); }

int Sentencia::Columnas() const { return sqlite3_column_count(st_); }

QString Sentencia::NombreColumna(int i) const {
    return QString::fromUtf8(sqlite3_column_name(st_, i));
}

QString Sentencia::TipoDeclarado(int i) const {
    const char* t = sqlite3_column_decltype(st_, i);
    return t ? QString::fromUtf8(t) : QString();
}

QVariant Sentencia::Valor(int i) const {
    switch (sqlite3_column_type(st_, i)) {
    case SQLITE_INTEGER: return QVariant(qint64(sqlite3_column_int64(st_, i)));
    case SQLITE_FLOAT: return QVariant(sqlite3_column_double(st_, i));
    case SQLITE_TEXT:
        return QVariant(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st_, i)),
                                          sqlite3_column_bytes(st_, i)));
    case SQLITE_BLOB:
        return QVariant(QByteArray(static_cast<const char*>(sqlite3_column_blob(st_, i)),
                                   sqlite3_column_bytes(st_, i)));
    default: return QVariant();
    }
}

bool Sentencia::EsNulo(int i) const { return sqlite3_column_type(st_, i) == SQLITE_NULL; }

QString Sentencia::Texto(int i) const {
    const unsigned char* t = sqlite3_column_text(st_, i);
    if (!t) return QString();
    return QString::fromUtf8(reinterpret_cast<const char*>(t), sqlite3_column_bytes(st_, i));
}

double Sentencia::Numero(int i) const { return sqlite3_column_double(st_, i); }

qint64 Sentencia::Entero(int i) const { return sqlite3_column_int64(st_, i); }

Sentencia::Clase Sentencia::ClaseValor(int i) const {
    switch (sqlite3_column_type(st_, i)) {
    case SQLITE_INTEGER: return Clase::Entero;
    case SQLITE_FLOAT: return Clase::Real;
    case SQLITE_TEXT: return Clase::Texto;
    case SQLITE_BLOB: return Clase::Blob;
    default: return Clase::Nulo;
    }
}

QByteArrayView Sentencia::TextoUtf8(int i) const {
    const unsigned char* t = sqlite3_column_text(st_, i);
    if (!t) return {};
    return QByteArrayView(reinterpret_cast<const char*>(t), sqlite3_column_bytes(st_, i));
}
