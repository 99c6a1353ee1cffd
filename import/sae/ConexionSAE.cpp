#include "import/sae/ConexionSAE.h"
#include "import/sae/ApiFirebird.h"
#include "core/db/Conexion.h"
#include <algorithm>

#include <csignal>

using namespace SAE::detalle;

namespace {
// The embedded engine takes over SIGINT and SIGTERM on its first attachment and
// then keeps the process alive when they arrive. With no accounting database open
// any more the program gets its usual behaviour back: those signals end it.
int g_abiertas = 0;
void DevuelveSenales() {
    std::signal(SIGINT, SIG_DFL);
    std::signal(SIGTERM, SIG_DFL);
}
}  // namespace

ConexionSAE::ConexionSAE() = default;
ConexionSAE::~ConexionSAE() { Cierra(); }

bool ConexionSAE::EsRutaServidor(const QString& ruta) { return SAE::detalle::EsRutaServidor(ruta); }

int ConexionSAE::EsperaServidor() { return std::max(1, Conexion::EsperaPrograma() / 4 / 1000); }

void ConexionSAE::Abre(const QString& ruta, const AjustesSAE& ajustes) {
    Cierra();
    auto enlace = std::make_shared<Enlace>();
    try {
        enlace->att = Adjunta(ruta, ajustes.usuario, ajustes.clave, false, 0, EsperaServidor());
        // One read-only snapshot for the whole run.
        enlace->tra = IniciaTransaccion(enlace->att, {isc_tpb_read, isc_tpb_concurrency, isc_tpb_wait});
    } catch (...) {
        enlace.reset();
        if (g_abiertas == 0) DevuelveSenales();
        throw;
    }
    enlace_ = std::move(enlace);
    ++g_abiertas;
}

void ConexionSAE::Cierra() {
    if (!enlace_) return;
    enlace_->Termina(true);
    enlace_.reset();
    if (--g_abiertas == 0) DevuelveSenales();
}

bool ConexionSAE::Abierta() const { return enlace_ && enlace_->att; }

SentenciaSAE ConexionSAE::Prepara(const QString& sql) {
    if (!Abierta()) throw ErrorSAE(0, QStringLiteral("La conexión con la Base de Datos de SAE® no está abierta"));
    return SentenciaSAE(enlace_, sql);
}

CursorSAE ConexionSAE::Consulta(const QString& sql, const std::vector<ValorSAE>& parametros) {
    SentenciaSAE s = Prepara(sql);
    if (!parametros.empty() || s.Parametros() > 0) s.Liga(parametros);
    return s.Abre();  // the cursor keeps the statement alive
}

CursorSAE ConexionSAE::ConsultaRango(const QString& sql, const QDate& desde, const QDate& hasta) {
    SentenciaSAE s = Prepara(sql);
    s.LigaRango(1, desde, hasta);
    return s.Abre();
}
