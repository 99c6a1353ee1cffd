/*
 * Prepares SQL on a shared attachment and transaction and reads the resulting rows through a
 * cursor. A SentenciaSAE owns an EstadoSentencia, which holds the statement handle, its input
 * Parametros and the description of its output columns. Each Abre makes an EstadoCursor that keeps
 * that state alive through a shared_ptr and holds one row buffer, filled by fetchNext. The
 * statement keeps only a weak reference to its latest cursor, so opening it again closes the
 * earlier one. Every reader goes through Dato, which checks for a current row and the null flag,
 * then decodes the column by its Firebird type.
 */
#include "import/sae/SentenciaSAE.h"
#include "import/sae/ApiFirebird.h"
#include "core/Rutinas.h"
#include <QHash>
#include <cmath>
#include <cstring>

using namespace Firebird;
using namespace SAE::detalle;

namespace SAE::detalle {

// Where one output column sits in the row buffer and how to decode it: type, declared length,
// scale, the offsets of its data and of its null flag, and the name it is looked up by.
struct InfoColumna {
    unsigned tipo = 0, largo = 0, desplaza = 0, nulo = 0;
    int escala = 0;
    QString nombre;
};

// Shared by the statement and every cursor made from it. Holding the Enlace keeps the attachment
// and transaction pointers reachable for as long as this state lives.
struct EstadoSentencia {
    std::shared_ptr<Enlace> enlace;
    IStatement* st = nullptr;
    Parametros par;
    QString sql;
    IMessageMetadata* salida = nullptr;
    unsigned largoSalida = 0;
    std::vector<InfoColumna> cols;
    QHash<QString, int> indices;  // upper-case name → first column with it
    // Weak, because the cursor owns the statement's state and not the reverse, so the two never
    // hold each other alive.
    std::weak_ptr<EstadoCursor> cursor;

    // free is called only while the attachment is still attached; once Enlace::Termina has
    // detached, the handle is only released. A failed free also ends in a release.
    ~EstadoSentencia() {
        if (salida) salida->release();
        if (st) {
            Estado e;
            if (enlace && enlace->att) st->free(&e);
            else st->release();
            if (e.Fallo()) st->release();
        }
    }
};

struct EstadoCursor {
    std::shared_ptr<EstadoSentencia> s;
    IResultSet* rs = nullptr;
    std::vector<unsigned char> buf;
    // True only while buf holds a fetched row; Dato refuses to read otherwise.
    bool fila = false;

    // Closes the result set the same way the statement is freed: close while attached, release
    // otherwise or after a failure. A second call finds rs null and only clears fila.
    void Cierra() {
        fila = false;
        if (!rs) return;
        Estado e;
        if (s->enlace && s->enlace->att) rs->close(&e);
        else rs->release();
        if (e.Fallo()) rs->release();
        rs = nullptr;
    }
    ~EstadoCursor() { Cierra(); }
};

}  // namespace SAE::detalle

namespace {

// This layer's own failures carry number 0.
[[noreturn]] void Falla(const QString& texto) { throw ErrorSAE(0, texto); }

// Throws the failure a status holds, with the statement it was about.
void VerificaSentencia(Estado& e, const EstadoSentencia& s) {
    // The statement's SQL is added to the ErrorSAE before it is rethrown, so the error names the
    // statement that failed.
    try {
        e.Verifica();
    } catch (ErrorSAE& x) {
        x.PonSentencia(s.sql);
        throw;
    }
}

// Reads the output layout once, when the statement is prepared; every row then lands at the same
// offsets in a buffer of largoSalida bytes.
void Describe(EstadoSentencia& s) {
    Estado e;
    s.salida = s.st->getOutputMetadata(&e);
    e.Verifica();
    const unsigned n = s.salida->getCount(&e);
    s.largoSalida = s.salida->getMessageLength(&e);
    e.Verifica();
    s.cols.resize(n);
    for (unsigned i = 0; i < n; ++i) {
        InfoColumna& c = s.cols[i];
        c.tipo = s.salida->getType(&e, i);
        c.largo = s.salida->getLength(&e, i);
        c.escala = s.salida->getScale(&e, i);
        c.desplaza = s.salida->getOffset(&e, i);
        c.nulo = s.salida->getNullOffset(&e, i);
        const char* alias = s.salida->getAlias(&e, i);
        const char* campo = s.salida->getField(&e, i);
        // The alias wins over the field name, so "SELECT X AS Y" is looked up as Y. A column with
        // neither gets an empty name.
        c.nombre = QString::fromLatin1(alias && *alias ? alias : (campo ? campo : ""));
        const QString clave = c.nombre.toUpper();
        // When names repeat, the first column keeps the name; later ones are reached only by
        // index.
        if (!s.indices.contains(clave)) s.indices.insert(clave, static_cast<int>(i));
    }
    e.Verifica();
}

template <class T>
T Lee(const unsigned char* p) {
    T x;
    std::memcpy(&x, p, sizeof x);
    return x;
}

// Numeric columns have a scale of zero or below: 12345 stored with scale -2 reads as 123.45.
double Potencia10(int escala) { return std::pow(10.0, escala); }

// The bytes of a text column inside the row buffer, without copying them (valid
// until the next fetch).
QByteArray Crudo(const unsigned char* p, const InfoColumna& c) {
    // A VARCHAR has a two-byte length before its bytes. A CHAR fills its declared length, trailing
    // blanks included.
    if (c.tipo == SQL_VARYING)
        return QByteArray::fromRawData(reinterpret_cast<const char*>(p + 2), Lee<unsigned short>(p));
    return QByteArray::fromRawData(reinterpret_cast<const char*>(p), static_cast<qsizetype>(c.largo));
}

}  // namespace

// ---- SentenciaSAE ----

SentenciaSAE::SentenciaSAE(std::shared_ptr<Enlace> enlace, const QString& sql)
    : e_(std::make_shared<EstadoSentencia>()) {
    // The transaction is checked too, because each statement is prepared and run in it.
    if (!enlace || !enlace->att || !enlace->tra) Falla(QStringLiteral("La conexión con la Base de Datos de SAE® no está abierta"));
    e_->enlace = std::move(enlace);
    e_->sql = sql;
    Estado e;
    // Character set NONE: the statement's own text goes as Windows-1252 bytes too, so
    // a literal compares byte for byte with what the database holds.
    e_->st = e_->enlace->att->prepare(&e, e_->enlace->tra, 0, ACp1252(sql).constData(), 3,
                                      IStatement::PREPARE_PREFETCH_METADATA);
    // On a failed prepare the error carries the SQL, and e_'s destructor frees whatever was set
    // up.
    VerificaSentencia(e, *e_);
    e_->par.Prepara(e_->st);
    Describe(*e_);
}

SentenciaSAE::~SentenciaSAE() = default;
SentenciaSAE::SentenciaSAE(SentenciaSAE&&) noexcept = default;
SentenciaSAE& SentenciaSAE::operator=(SentenciaSAE&&) noexcept = default;

int SentenciaSAE::Parametros() const { return static_cast<int>(e_->par.Cuenta()); }

void SentenciaSAE::Liga(int indice, const ValorSAE& valor) {
    // Indices count from 1, as the ? markers do, up to the statement's own parameter count.
    if (indice < 1 || indice > Parametros())
        Falla(QStringLiteral("Parámetro %1 fuera de rango en: %2").arg(indice).arg(e_->sql));
    e_->par.Liga(static_cast<unsigned>(indice - 1), valor);
}

void SentenciaSAE::Liga(const std::vector<ValorSAE>& valores) {
    // The values are bound all at once or not at all: a count that does not match fails before any
    // value is bound.
    if (static_cast<int>(valores.size()) != Parametros())
        Falla(QStringLiteral("Se esperaban %1 parámetros y hay %2 en: %3")
                  .arg(Parametros())
                  .arg(valores.size())
                  .arg(e_->sql));
    for (unsigned i = 0; i < valores.size(); ++i) e_->par.Liga(i, valores[i]);
}

// Binds desde at indice and the day after hasta at indice+1, so "col >= ? AND col < ?" takes in
// every moment of hasta: 1 to 31 January binds 1 January and 1 February. An invalid hasta is
// passed on as an invalid QDate.
void SentenciaSAE::LigaRango(int indice, const QDate& desde, const QDate& hasta) {
    Liga(indice, desde);
    Liga(indice + 1, hasta.isValid() ? hasta.addDays(1) : QDate());
}

CursorSAE SentenciaSAE::Abre() {
    // A statement has at most one open cursor. The earlier one is closed, and a CursorSAE still
    // holding it then gets no rows from Siguiente and no values from Dato.
    if (auto anterior = e_->cursor.lock()) anterior->Cierra();
    // Enlace::Termina sets att to null, so a statement kept past ConexionSAE::Cierra fails here.
    if (!e_->enlace->att) Falla(QStringLiteral("La conexión con la Base de Datos de SAE® no está abierta"));
    e_->par.Arma();
    auto c = std::make_shared<EstadoCursor>();
    c->s = e_;
    // Each cursor has its own buffer, sized from the description, so a newer cursor never writes
    // into an older cursor's row.
    c->buf.assign(e_->largoSalida, 0);
    Estado e;
    c->rs = e_->st->openCursor(&e, e_->enlace->tra, e_->par.Meta(), e_->par.Buffer(), e_->salida, 0);
    VerificaSentencia(e, *e_);
    // The cursor is recorded only after a successful open.
    e_->cursor = c;
    return CursorSAE(std::move(c));
}

void SentenciaSAE::Ejecuta() {
    // Runs the statement without an output message; statements that return rows go through Abre.
    if (auto anterior = e_->cursor.lock()) anterior->Cierra();
    if (!e_->enlace->att) Falla(QStringLiteral("La conexión con la Base de Datos de SAE® no está abierta"));
    e_->par.Arma();
    Estado e;
    e_->st->execute(&e, e_->enlace->tra, e_->par.Meta(), e_->par.Buffer(), nullptr, nullptr);
    e.Verifica();
}

// ---- CursorSAE ----

CursorSAE::CursorSAE() = default;
CursorSAE::CursorSAE(std::shared_ptr<EstadoCursor> e) : e_(std::move(e)) {}
CursorSAE::~CursorSAE() = default;
CursorSAE::CursorSAE(CursorSAE&&) noexcept = default;
CursorSAE& CursorSAE::operator=(CursorSAE&&) noexcept = default;

// A default-made or closed cursor answers false at once. On a failed fetch the row is marked gone
// before the error is thrown.
bool CursorSAE::Siguiente() {
    if (!e_ || !e_->rs) return false;
    Estado e;
    const int r = e_->rs->fetchNext(&e, e_->buf.data());
    if (e.Fallo()) {
        e_->fila = false;
        VerificaSentencia(e, *e_->s);
    }
    // Any result other than RESULT_OK, such as no more data, closes the result set, so later calls
    // answer false without calling the engine.
    if (r != IStatus::RESULT_OK) {
        e_->Cierra();
        return false;
    }
    e_->fila = true;
    return true;
}

int CursorSAE::Columnas() const { return e_ ? static_cast<int>(e_->s->cols.size()) : 0; }

QString CursorSAE::NombreColumna(int i) const {
    if (i < 0 || i >= Columnas()) return {};
    return e_->s->cols[static_cast<unsigned>(i)].nombre;
}

// Names are matched without regard to case, through the upper-case keys Describe made; -1 when the
// name is missing.
int CursorSAE::Indice(const QString& nombre) const {
    if (!e_) return -1;
    return e_->s->indices.value(nombre.toUpper(), -1);
}

int CursorSAE::Columna(const QString& nombre) const {
    const int i = Indice(nombre);
    // Reported as Firebird reports an unknown column, so ErrorSAE::ColumnaDesconocida holds for
    // it.
    if (i < 0) throw ErrorSAE::ColumnaFaltante(nombre, e_ ? e_->s->sql : QString());
    return i;
}

// Every reader goes through here. It checks for a current row and a valid index, then answers null
// for a NULL value, or a pointer into the row buffer that is valid until the next fetch.
const unsigned char* CursorSAE::Dato(int i) const {
    if (!e_ || !e_->fila) Falla(QStringLiteral("No hay fila actual en el cursor de SAE®"));
    if (i < 0 || i >= Columnas()) Falla(QStringLiteral("Columna %1 fuera de rango").arg(i));
    const InfoColumna& c = e_->s->cols[static_cast<unsigned>(i)];
    const unsigned char* b = e_->buf.data();
    // The null indicator is a short; any value other than 0 means NULL.
    if (Lee<short>(b + c.nulo) != 0) return nullptr;
    return b + c.desplaza;
}

bool CursorSAE::EsNulo(int i) const { return Dato(i) == nullptr; }

// Text columns give their bytes as they are, a CHAR with its padding. Other types go through Texto
// and back as Latin-1: a NUMERIC 123.45 gives the bytes "123.45".
std::optional<QByteArray> CursorSAE::Bytes(int i) const {
    const unsigned char* p = Dato(i);
    if (!p) return std::nullopt;
    const InfoColumna& c = e_->s->cols[static_cast<unsigned>(i)];
    switch (c.tipo) {
    case SQL_TEXT: return QByteArray(reinterpret_cast<const char*>(p), c.largo);
    case SQL_VARYING: {
        const unsigned short largo = Lee<unsigned short>(p);
        return QByteArray(reinterpret_cast<const char*>(p + 2), largo);
    }
    default: return Texto(i)->toLatin1();
    }
}

std::optional<QString> CursorSAE::Texto(int i) const {
    const unsigned char* p = Dato(i);
    if (!p) return std::nullopt;
    const InfoColumna& c = e_->s->cols[static_cast<unsigned>(i)];
    switch (c.tipo) {
    case SQL_TEXT:
    // CHAR and VARCHAR are decoded as Windows-1252, the encoding the statement texts are sent in.
    case SQL_VARYING: return Rutinas::DeCp1252(Crudo(p, c));
    case SQL_SHORT:
    case SQL_LONG:
    case SQL_INT64:
        if (c.escala == 0) return QString::number(*Entero(i));
        // A scaled integer is written with -escala decimals: 12345 with scale -2 gives "123.45".
        return QString::number(*Real(i), 'f', -c.escala);
    case SQL_FLOAT:
    case SQL_DOUBLE:
    // Fifteen significant digits.
    case SQL_D_FLOAT: return QString::number(*Real(i), 'g', 15);
    case SQL_BOOLEAN: return QString::number(*p ? 1 : 0);
    case SQL_TYPE_DATE: return Fecha(i)->toString(QStringLiteral("yyyy-MM-dd"));
    case SQL_TIMESTAMP: return FechaHora(i)->toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    case SQL_TYPE_TIME: {
        unsigned h = 0, m = 0, s = 0, f = 0;
        Util()->decodeTime(Lee<ISC_TIME>(p), &h, &m, &s, &f);
        // Fractions of a second are dropped.
        return QTime(static_cast<int>(h), static_cast<int>(m), static_cast<int>(s)).toString(QStringLiteral("HH:mm:ss"));
    }
    default: Falla(QStringLiteral("La columna %1 es de un tipo que no se lee como texto").arg(c.nombre));
    }
}

std::optional<QString> CursorSAE::TextoCorregido(int i) const {
    const unsigned char* p = Dato(i);
    if (!p) return std::nullopt;
    const InfoColumna& c = e_->s->cols[static_cast<unsigned>(i)];
    // Text columns are corrected from their raw bytes; other types from their Texto form.
    if (c.tipo == SQL_TEXT || c.tipo == SQL_VARYING) return Rutinas::CorrigeTexto(Crudo(p, c));
    return Rutinas::CorrigeTexto(*Texto(i));
}

std::optional<double> CursorSAE::Real(int i) const {
    const unsigned char* p = Dato(i);
    if (!p) return std::nullopt;
    const InfoColumna& c = e_->s->cols[static_cast<unsigned>(i)];
    switch (c.tipo) {
    // Integers apply their scale: SQL_LONG 12345 with scale -2 gives 123.45.
    case SQL_SHORT: return Lee<short>(p) * Potencia10(c.escala);
    case SQL_LONG: return Lee<ISC_LONG>(p) * Potencia10(c.escala);
    case SQL_INT64: return static_cast<double>(Lee<ISC_INT64>(p)) * Potencia10(c.escala);
    case SQL_FLOAT: return Lee<float>(p);
    case SQL_DOUBLE:
    case SQL_D_FLOAT: return Lee<double>(p);
    case SQL_BOOLEAN: return *p ? 1.0 : 0.0;
    // A text counts as a number only when its trimmed form parses; otherwise it answers nullopt,
    // as a NULL or a type that cannot be read as a number does.
    case SQL_TEXT:
    case SQL_VARYING: {
        bool ok = false;
        const double v = Texto(i)->trimmed().toDouble(&ok);
        if (!ok) return std::nullopt;
        return v;
    }
    default: return std::nullopt;
    }
}

std::optional<qint64> CursorSAE::Entero(int i) const {
    const unsigned char* p = Dato(i);
    if (!p) return std::nullopt;
    const InfoColumna& c = e_->s->cols[static_cast<unsigned>(i)];
    // An unscaled integer is read exactly, without going through a double.
    if (c.escala == 0) {
        switch (c.tipo) {
        case SQL_SHORT: return Lee<short>(p);
        case SQL_LONG: return Lee<ISC_LONG>(p);
        case SQL_INT64: return Lee<ISC_INT64>(p);
        case SQL_BOOLEAN: return *p ? 1 : 0;
        default: break;
        }
    }
    const std::optional<double> r = Real(i);
    if (!r) return std::nullopt;
    // Any other value goes through Real and is rounded by the current rounding mode (to nearest,
    // ties to even, by default): 123.45 gives 123, and 2.5 gives 2.
    return static_cast<qint64>(std::nearbyint(*r));
}

std::optional<QDate> CursorSAE::Fecha(int i) const {
    const unsigned char* p = Dato(i);
    if (!p) return std::nullopt;
    const InfoColumna& c = e_->s->cols[static_cast<unsigned>(i)];
    ISC_DATE d;
    // A TIMESTAMP gives its date part; any other type is not a date.
    if (c.tipo == SQL_TYPE_DATE) d = Lee<ISC_DATE>(p);
    else if (c.tipo == SQL_TIMESTAMP) d = Lee<ISC_TIMESTAMP>(p).timestamp_date;
    else return std::nullopt;
    unsigned y = 0, m = 0, dd = 0;
    Util()->decodeDate(d, &y, &m, &dd);
    return QDate(static_cast<int>(y), static_cast<int>(m), static_cast<int>(dd));
}

std::optional<QDateTime> CursorSAE::FechaHora(int i) const {
    const unsigned char* p = Dato(i);
    if (!p) return std::nullopt;
    const InfoColumna& c = e_->s->cols[static_cast<unsigned>(i)];
    // A DATE column reads as midnight of that day.
    if (c.tipo == SQL_TYPE_DATE) return QDateTime(*Fecha(i), QTime(0, 0));
    if (c.tipo != SQL_TIMESTAMP) return std::nullopt;
    const ISC_TIMESTAMP ts = Lee<ISC_TIMESTAMP>(p);
    unsigned h = 0, m = 0, s = 0, f = 0;
    Util()->decodeTime(ts.timestamp_time, &h, &m, &s, &f);
    // The time's fraction is in ten-thousandths of a second, so dividing by 10 gives milliseconds:
    // 2500 becomes 250.
    return QDateTime(*Fecha(i), QTime(static_cast<int>(h), static_cast<int>(m), static_cast<int>(s),
                                      static_cast<int>(f / 10)));
}
