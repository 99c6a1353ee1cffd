#pragma once
#include <QString>
#include <stdexcept>
#include <vector>

// A failure of the accounting database: the Firebird error number (the first code
// of the status vector), every code of the vector, the system's error number the
// vector carries (errno of a file the engine could not open or read; 0 when none)
// and the text Firebird gives for it. Errors of this layer itself (a column that is
// not in the result, a cursor used after its end) carry number 0.
class ErrorSAE : public std::runtime_error {
public:
    ErrorSAE(long numero, const QString& texto, std::vector<long> codigos = {}, long sistema = 0)
        : std::runtime_error(texto.toStdString()), numero_(numero), texto_(texto), codigos_(std::move(codigos)),
          sistema_(sistema) {}

    long Numero() const { return numero_; }
    const QString& Texto() const { return texto_; }
    long Sistema() const { return sistema_; }
    bool Contiene(long codigo) const {
        for (long c : codigos_)
            if (c == codigo) return true;
        return false;
    }

    // The statement names a table that the database does not have.
    bool TablaDesconocida() const { return Contiene(335544580L); }  // isc_dsql_relation_err
    // The file was written by another version of Firebird (on-disk structure), e.g. 2.x.
    bool VersionDistinta() const { return Contiene(335544379L) || Contiene(335544394L); }  // isc_wrong_ods, isc_badodsver

private:
    long numero_;
    QString texto_;
    std::vector<long> codigos_;
    long sistema_;
};
