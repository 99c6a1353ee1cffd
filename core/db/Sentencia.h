#pragma once
#include "core/db/Valores.h"
#include <QByteArrayView>
#include <QString>
#include <QVariant>

struct sqlite3;
struct sqlite3_stmt;

// One prepared statement with bound parameters. Parameters are numbered from 1,
// as SQLite numbers them; Liga(values) binds them all in order, or every mark of the
// text by its name (ParametrosNombrados).
class Sentencia {
public:
    Sentencia(sqlite3* db, const QString& sql);
    ~Sentencia();
    Sentencia(const Sentencia&) = delete;
    Sentencia& operator=(const Sentencia&) = delete;
    Sentencia(Sentencia&& o) noexcept;

    void Liga(int indice, const QVariant& valor);
    void Liga(const Parametros& valores);
    // Every mark of the text (":nombre") gets its value from `valores`; a mark with no
    // value there, or a "?" in the text, fails (ErrorBD) before anything runs.
    void Liga(const ParametrosNombrados& valores);
    // One parameter of a known kind, bound straight through SQLite's interface with
    // no QVariant in between (loops that bind every row). A binding stays until it is
    // replaced: Reinicia and Corre keep it, Liga(valores) and Ejecuta clear them all.
    // Kept for tests and benchmarks (the import's bulk writes bind through Insercion).
    void LigaNulo(int indice);
    void LigaEntero(int indice, qint64 valor);
    void LigaReal(int indice, double valor);
    // UTF-8 bytes; SQLite keeps its own copy.
    void LigaTexto(int indice, QByteArrayView utf8);
    // Advances to the next row; false when there is none. Throws ErrorBD.
    bool Paso();
    // Runs a statement that returns no rows; answers the rows it changed.
    int Ejecuta(const Parametros& valores = {});
    int Ejecuta(const ParametrosNombrados& valores);
    // Runs a statement that returns no rows once with the parameters bound now, and
    // leaves it ready to run again with them (one row of a bulk write). Throws ErrorBD.
    // Kept for tests and benchmarks.
    void Corre();
    // Makes the statement ready to run again from its first row, its bindings kept.
    void Reinicia();

    int Columnas() const;
    QString NombreColumna(int i) const;
    QString TipoDeclarado(int i) const;
    QVariant Valor(int i) const;
    bool EsNulo(int i) const;
    QString Texto(int i) const;
    double Numero(int i) const;
    qint64 Entero(int i) const;

    // The storage class SQLite holds for column i of the current row, so that a
    // reader can keep each value in its own kind without a QVariant per cell.
    enum class Clase { Nulo, Entero, Real, Texto, Blob };
    Clase ClaseValor(int i) const;
    // Column i's text as UTF-8 bytes, without a copy; valid until the next Paso,
    // Reinicia or read of the same column in another kind.
    QByteArrayView TextoUtf8(int i) const;


private:
    // Steps to the end; the rows changed.
    int HastaElFin();

    sqlite3* db_;
    sqlite3_stmt* st_ = nullptr;
    QString sql_;
};
