#pragma once
#include <QString>
#include <stdexcept>

// A failure of the local databases: SQLite's result code and its text.
class ErrorBD : public std::runtime_error {
public:
    ErrorBD(int codigo, const QString& texto)
        : std::runtime_error(texto.toStdString()), codigo_(codigo), texto_(texto) {}
    int Codigo() const { return codigo_; }
    const QString& Texto() const { return texto_; }

private:
    int codigo_;
    QString texto_;
};

// The row being written was changed or deleted by someone else since it was read.
class ErrorConcurrencia : public ErrorBD {
public:
    explicit ErrorConcurrencia(const QString& texto) : ErrorBD(-1, texto) {}
};
