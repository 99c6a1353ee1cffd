#pragma once
// The Firebird client library as this layer and the company-file generator use it.
// Not for the import steps: they work through ConexionSAE, SentenciaSAE and CursorSAE.
#include "import/sae/ErrorSAE.h"
#include "import/sae/ValorSAE.h"
#include <firebird/Interface.h>
#include <QString>
#include <memory>
#include <vector>

namespace SAE::detalle {

// The client library's master interface. The first call also gives the engine a
// private lock and temporary folder when FIREBIRD_LOCK / FIREBIRD_TMP are not set
// (the library's default, /tmp/firebird, may belong to another user).
Firebird::IMaster* Maestro();
Firebird::IUtil* Util();

// Whether a path names a database on a server ("host:path", "host/port:path",
// "inet://host/path") rather than a file of this computer ("/dir/file", "C:\dir\file").
bool EsRutaServidor(const QString& ruta);

// The error held in a status, as an ErrorSAE.
ErrorSAE ErrorDe(Firebird::IStatus* estado);

// A status owned for the length of a call sequence; Verifica() throws the error it holds.
class Estado {
public:
    Estado();
    ~Estado();
    Estado(const Estado&) = delete;
    Estado& operator=(const Estado&) = delete;
    Firebird::CheckStatusWrapper* operator&() { return &w_; }
    Firebird::CheckStatusWrapper* W() { return &w_; }
    bool Fallo() const;
    void Verifica();

private:
    Firebird::IStatus* st_;
    Firebird::CheckStatusWrapper w_;
};

// An attachment and its one transaction, shared by the statements made on them.
struct Enlace {
    Firebird::IAttachment* att = nullptr;
    Firebird::ITransaction* tra = nullptr;
    ~Enlace();
    // Commits (or rolls back) and detaches; never throws. Statements still alive
    // only release their handles afterwards.
    void Termina(bool confirma);
};

// Attaches or creates with a DPB; user, password, lc_ctype NONE and, for a local
// path, the embedded engine alone; for a server path, esperaServidor seconds for the
// server to answer the connection (0: the client library's own, three minutes), not
// its statements. Throws ErrorSAE.
Firebird::IAttachment* Adjunta(const QString& ruta, const QString& usuario, const QString& clave, bool crea,
                               int tamPagina = 0, int esperaServidor = 0);
// A transaction with the given TPB tags (empty: the engine's default, read-write).
Firebird::ITransaction* IniciaTransaccion(Firebird::IAttachment* att, const std::vector<unsigned char>& etiquetas);

// Input message of a statement built from the values bound to it: each parameter is
// sent with the type of its value (DATE, TIMESTAMP, BIGINT, DOUBLE, VARCHAR of
// charset NONE) and the engine converts it to the parameter's type. The message
// layout is rebuilt only when the types or text lengths change.
class Parametros {
public:
    Parametros() = default;
    ~Parametros();
    Parametros(const Parametros&) = delete;
    Parametros& operator=(const Parametros&) = delete;

    void Prepara(Firebird::IStatement* st);
    unsigned Cuenta() const { return static_cast<unsigned>(valores_.size()); }
    void Liga(unsigned i, const ValorSAE& v);   // i from 0
    // Lays the bound values out; answers the layout and the buffer to pass.
    void Arma();
    Firebird::IMessageMetadata* Meta() const { return actual_; }
    unsigned char* Buffer() { return buf_.empty() ? nullptr : buf_.data(); }

private:
    struct Tipo {
        unsigned tipo = 0, largo = 0;
        bool operator==(const Tipo&) const = default;
    };
    Firebird::IMessageMetadata* descrita_ = nullptr;
    Firebird::IMessageMetadata* actual_ = nullptr;
    std::vector<Tipo> descritos_, firma_, nueva_;
    std::vector<ValorSAE> valores_;
    std::vector<unsigned> desplaza_, nulos_;
    std::vector<unsigned char> buf_;
};

}  // namespace SAE::detalle
