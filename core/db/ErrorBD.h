#pragma once
#include <QString>
#include <stdexcept>

struct sqlite3;

// A failure of the local databases: SQLite's result code and its text.
class ErrorBD : public std::runtime_error {
public:
    ErrorBD(int codigo, const QString& texto)
        : std::runtime_error(texto.toStdString()), codigo_(codigo), texto_(texto) {}
    // A failure the engine reported on the connection `db` (nullptr when it has none):
    // its text is the engine's, kept for the developer and never shown. A lock held
    // while another workstation imports on the same main database is said to be so;
    // a lock met by the connection of the import itself is never that.
    static ErrorBD DelMotor(sqlite3* db, int codigo, const QString& texto);
    // A run refused because another workstation imports on the main database.
    static ErrorBD Importando();
    // The result code of a file that could not be opened, for errors raised by the
    // program itself.
    static constexpr int kApertura = 14;
    int Codigo() const { return codigo_; }
    const QString& Texto() const { return texto_; }
    // A key, a unique index, a NOT NULL or a relation refused the write.
    bool EsRestriccion() const;
    // Another connection holds the lock the statement needed (busy or locked).
    bool EsOcupada() const;
    // The disk or the file refused the write: full, past the file-size limit, or an
    // input/output failure of the file system.
    bool EsDisco() const;

    // The engine reported it (its text is English, for the developer only).
    bool DelMotor() const { return motor_; }

    // The one place where a failure becomes what the user reads. A lock held by
    // another workstation (or by its import), a disk or a file that refuses the work
    // (full, no room for the journal, read-only, no permission, damaged, no memory)
    // have texts of the program's own, in Spanish, never the engine's; a statement
    // the schema or the data refuses, and a failure the program raised, read as their
    // text. The statement never reaches a message.
    QString Motivo() const;
    // The same, with "Error <code>: " before a text that is not one of the program's
    // own above.
    QString Mensaje() const;

    static const QString& TextoOcupada();
    static const QString& TextoImportando();
    static const QString& TextoDiscoLleno();
    static const QString& TextoDisco();
    static const QString& TextoApertura();
    static const QString& TextoSoloLectura();
    static const QString& TextoPermiso();
    static const QString& TextoDanada();
    static const QString& TextoMemoria();

private:
    int codigo_;
    QString texto_;
    bool motor_ = false;
    bool importando_ = false;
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
