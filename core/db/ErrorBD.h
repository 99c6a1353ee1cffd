#pragma once
#include <QString>
#include <stdexcept>

// A failure of the local databases: SQLite's result code, its text and the
// statement that failed (kept apart: it is for the developer, never for a message).
class ErrorBD : public std::runtime_error {
public:
    ErrorBD(int codigo, const QString& texto, const QString& instruccion = QString())
        : std::runtime_error(texto.toStdString()), codigo_(codigo), texto_(texto), instruccion_(instruccion) {}
    // The result code of a file that could not be opened, for errors raised by the
    // program itself.
    static constexpr int kApertura = 14;
    int Codigo() const { return codigo_; }
    const QString& Texto() const { return texto_; }
    const QString& Instruccion() const { return instruccion_; }
    // A key, a unique index, a NOT NULL or a relation refused the write.
    bool EsRestriccion() const;
    // Another connection holds the lock the statement needed (busy or locked).
    bool EsOcupada() const;
    // The database file could not be opened.
    bool EsApertura() const;
    // The disk or the file refused the write: full, past the file-size limit, or an
    // input/output failure of the file system.
    bool EsDisco() const;

    // The one place where a failure becomes what the user reads. A lock held by
    // another workstation and a disk that refuses the write have texts of the
    // program's own; any other failure reads as its text (the program's own texts
    // are Spanish already). The engine's English text for those causes and the
    // statement never reach a message.
    QString Motivo() const;
    // The same, with "Error <code>: " before a text that is not the program's own
    // Spanish one for a lock or a disk.
    QString Mensaje() const;

    static const QString& TextoOcupada();
    static const QString& TextoDiscoLleno();
    static const QString& TextoDisco();

private:
    int codigo_;
    QString texto_;
    QString instruccion_;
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
