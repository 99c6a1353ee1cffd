#pragma once
#include <QString>
#include <stdexcept>
#include <utility>
#include <vector>

// A failure of the accounting database: the Firebird error number (the first code
// of the status vector), every code of the vector with the texts that follow it
// (the name of an unknown table or column among them), the system's error number the
// vector carries (errno of a file the engine could not open or read; 0 when none),
// the text Firebird gives for it and, when a statement failed, that statement. Errors
// of this layer itself (a column that is not in the result, a cursor used after its
// end) carry number 0.
class ErrorSAE : public std::runtime_error {
public:
    // Codes of the status vector this layer and its callers ask about.
    static constexpr long kTablaDesconocida = 335544580L;   // isc_dsql_relation_err
    static constexpr long kColumnaDesconocida = 335544578L;  // isc_dsql_field_err

    ErrorSAE(long numero, const QString& texto, std::vector<long> codigos = {}, long sistema = 0,
             std::vector<std::pair<long, QString>> argumentos = {})
        : std::runtime_error(texto.toStdString()), numero_(numero), texto_(texto), codigos_(std::move(codigos)),
          sistema_(sistema), argumentos_(std::move(argumentos)) {}

    // A column the statement's result does not have, which a step reads: told as
    // Firebird tells an unknown column (kColumnaDesconocida with its name), number 0.
    static ErrorSAE ColumnaFaltante(const QString& columna, const QString& sentencia) {
        ErrorSAE e(0, QStringLiteral("La columna %1 no está en el resultado de: %2").arg(columna, sentencia),
                   {kColumnaDesconocida}, 0, {{kColumnaDesconocida, columna}});
        e.sentencia_ = sentencia;
        return e;
    }

    long Numero() const { return numero_; }
    const QString& Texto() const { return texto_; }
    long Sistema() const { return sistema_; }
    bool Contiene(long codigo) const {
        for (long c : codigos_)
            if (c == codigo) return true;
        return false;
    }
    // The first text of the vector after the code `codigo` (Firebird gives the name
    // of an unknown table or column so); empty when the code is not there or no text
    // follows it.
    QString TextoTras(long codigo) const {
        bool visto = false;
        for (const auto& [c, t] : argumentos_) {
            visto = visto || c == codigo;
            if (visto && !t.isEmpty()) return t;
        }
        return {};
    }
    // The statement that failed (empty when the failure was no statement's).
    const QString& Sentencia() const { return sentencia_; }
    void PonSentencia(const QString& sql) { sentencia_ = sql; }

    // The statement names a table that the database does not have.
    bool TablaDesconocida() const { return Contiene(kTablaDesconocida); }
    // The statement names a column that the table does not have, or a step reads one
    // that its result does not have.
    bool ColumnaDesconocida() const { return Contiene(kColumnaDesconocida); }
    // The file was written by another version of Firebird (on-disk structure), e.g. 2.x.
    bool VersionDistinta() const { return Contiene(335544379L) || Contiene(335544394L); }  // isc_wrong_ods, isc_badodsver

private:
    long numero_;
    QString texto_;
    std::vector<long> codigos_;
    long sistema_;
    // Each text argument of the vector with the code it follows.
    std::vector<std::pair<long, QString>> argumentos_;
    QString sentencia_;
};
