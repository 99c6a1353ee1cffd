#pragma once
#include <QString>
#include <stdexcept>

// A failure of the local databases: SQLite's result code and its text.
class ErrorBD : public std::runtime_error {
public:
    ErrorBD(int codigo, const QString& texto)
        : std::runtime_error(texto.toStdString()), codigo_(codigo), texto_(texto) {}
    // The result code of a file that could not be opened, for errors raised by the
    // program itself.
    static constexpr int kApertura = 14;
    int Codigo() const { return codigo_; }
    const QString& Texto() const { return texto_; }
    // A key, a unique index, a NOT NULL or a relation refused the write.
    bool EsRestriccion() const;
    // Another connection holds the lock the statement needed (busy or locked).
    bool EsOcupada() const;
    // The database file could not be opened.
    bool EsApertura() const;

private:
    int codigo_;
    QString texto_;
};

// The row being written was changed or deleted since it was read (by another
// workstation, or by this one's own import or code generation). Eliminado() tells
// a row that is gone from one whose compared values changed.
class ErrorConcurrencia : public ErrorBD {
public:
    explicit ErrorConcurrencia(const QString& texto, bool eliminado = false)
        : ErrorBD(-1, texto), eliminado_(eliminado) {}
    bool Eliminado() const { return eliminado_; }

private:
    bool eliminado_ = false;
};
