#pragma once
#include "import/sae/ErrorSAE.h"
#include "import/sae/ValorSAE.h"
#include <QDate>
#include <QDateTime>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

namespace SAE::detalle {
struct Enlace;
struct EstadoSentencia;
struct EstadoCursor;
}  // namespace SAE::detalle

class CursorSAE;

// One prepared statement on the accounting database. Parameters are numbered from
// 1, as in the local layer, and are typed: a date goes as a DATE, a date with time
// as a TIMESTAMP, never as text in some format. Prepared once, it may be run many
// times with other values (the per-line lookups). Throws ErrorSAE.
class SentenciaSAE {
public:
    SentenciaSAE(std::shared_ptr<SAE::detalle::Enlace> enlace, const QString& sql);
    ~SentenciaSAE();
    SentenciaSAE(SentenciaSAE&&) noexcept;
    SentenciaSAE& operator=(SentenciaSAE&&) noexcept;
    SentenciaSAE(const SentenciaSAE&) = delete;
    SentenciaSAE& operator=(const SentenciaSAE&) = delete;

    int Parametros() const;
    void Liga(int indice, const ValorSAE& valor);
    // Binds every parameter in order.
    void Liga(const std::vector<ValorSAE>& valores);
    // A whole-day date range for "col >= ? AND col < ?": binds desde at indice and
    // the day after hasta at indice + 1, so rows of the last day that carry a time of
    // day are inside the range.
    void LigaRango(int indice, const QDate& desde, const QDate& hasta);

    // Runs the statement and opens a forward cursor on its rows. A cursor opened
    // earlier on this statement is closed first.
    CursorSAE Abre();
    // Runs a statement that returns no rows (the company-file generator; the import
    // connection is read-only and refuses any change).
    void Ejecuta();

private:
    std::shared_ptr<SAE::detalle::EstadoSentencia> e_;
};

// A forward cursor over the rows of a statement, with typed getters that keep Null
// apart from empty: each answers std::nullopt for Null. Columns are numbered from 0
// or found by name without regard to case; when a name appears more than once (A.*,
// B.* of a join) the first occurrence wins. Texts come back exactly as stored
// (never trimmed): Bytes() raw, Texto() decoded as Windows-1252, TextoCorregido()
// decoded and cleaned by CorrigeTexto. In loops over many rows, find the column
// numbers once with Indice() and read by number.
class CursorSAE {
public:
    CursorSAE();
    explicit CursorSAE(std::shared_ptr<SAE::detalle::EstadoCursor> e);
    ~CursorSAE();
    CursorSAE(CursorSAE&&) noexcept;
    CursorSAE& operator=(CursorSAE&&) noexcept;
    CursorSAE(const CursorSAE&) = delete;
    CursorSAE& operator=(const CursorSAE&) = delete;

    // Moves to the next row; false (and the cursor closes) after the last one.
    bool Siguiente();

    int Columnas() const;
    QString NombreColumna(int i) const;  // kept for tests and benchmarks
    // Column number of a name, -1 when the result has no such column.
    int Indice(const QString& nombre) const;
    // Column number of a name a step reads: a name the result does not have is
    // ErrorSAE::ColumnaFaltante (a file of another version of the accounting system).
    int Columna(const QString& nombre) const;

    bool EsNulo(int i) const;  // kept for tests and benchmarks
    std::optional<QByteArray> Bytes(int i) const;
    std::optional<QString> Texto(int i) const;
    std::optional<QString> TextoCorregido(int i) const;
    // Numbers: any numeric column; a text column when it reads as a number (else nullopt).
    std::optional<double> Real(int i) const;
    // Whole numbers: integer columns as they are; real and scaled ones rounded half to even.
    std::optional<qint64> Entero(int i) const;
    // DATE or TIMESTAMP columns; Fecha() drops the time of day.
    std::optional<QDate> Fecha(int i) const;
    std::optional<QDateTime> FechaHora(int i) const;

    // The same by name; a name the result does not have is an ErrorSAE (number 0).
    // Kept for tests (the import reads by position).
    bool EsNulo(const QString& c) const { return EsNulo(Columna(c)); }
    std::optional<QByteArray> Bytes(const QString& c) const { return Bytes(Columna(c)); }
    std::optional<QString> Texto(const QString& c) const { return Texto(Columna(c)); }
    std::optional<QString> TextoCorregido(const QString& c) const { return TextoCorregido(Columna(c)); }
    std::optional<double> Real(const QString& c) const { return Real(Columna(c)); }
    std::optional<qint64> Entero(const QString& c) const { return Entero(Columna(c)); }
    std::optional<QDate> Fecha(const QString& c) const { return Fecha(Columna(c)); }
    std::optional<QDateTime> FechaHora(const QString& c) const { return FechaHora(Columna(c)); }

private:
    const unsigned char* Dato(int i) const;  // nullptr for Null
    std::shared_ptr<SAE::detalle::EstadoCursor> e_;
};
