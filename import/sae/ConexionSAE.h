#pragma once
#include "import/sae/AjustesSAE.h"
#include "import/sae/ErrorSAE.h"
#include "import/sae/SentenciaSAE.h"
#include <QString>
#include <memory>
#include <vector>

// The connection to one SAE company database (Firebird) for one import run. A file
// of this computer opens through the embedded engine; "host:path" through that
// host's server. Account and password go only into the attach parameters. The whole
// run reads inside one read-only snapshot transaction: every count and every read
// sees the same data, and the engine refuses any change. Texts are read as bytes
// (character set NONE). Failures are ErrorSAE with Firebird's number and text.
class ConexionSAE {
public:
    ConexionSAE();
    ~ConexionSAE();
    ConexionSAE(const ConexionSAE&) = delete;
    ConexionSAE& operator=(const ConexionSAE&) = delete;

    // Attaches (a server within EsperaServidor()) and starts the run's transaction.
    // Throws ErrorSAE.
    void Abre(const QString& ruta, const AjustesSAE& ajustes = AjustesSAE::Lee());
    // Ends the transaction and detaches; never throws. Also done by the destructor.
    void Cierra();
    bool Abierta() const;

    SentenciaSAE Prepara(const QString& sql);
    // Prepares, binds and opens in one step (statements run once).
    CursorSAE Consulta(const QString& sql, const std::vector<ValorSAE>& parametros = {});
    // The same for a statement whose parameters are one range of whole days,
    // "col >= ? AND col < ?", from desde to hasta (SentenciaSAE::LigaRango).
    CursorSAE ConsultaRango(const QString& sql, const QDate& desde, const QDate& hasta);

    static bool EsRutaServidor(const QString& ruta);
    // Seconds an attach to a server waits for it to answer the connection: a quarter
    // of the program's bound for one action (Conexion::EsperaPrograma(), two minutes:
    // 30 s), at least one. A server that does not answer in that time is told as one
    // that cannot be reached; one that answers is never cut, however slow its statements.
    static int EsperaServidor();

private:
    std::shared_ptr<SAE::detalle::Enlace> enlace_;
};
