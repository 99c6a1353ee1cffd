/*
 * States the main database's keys and relations as static tables and applies them. CreaRelaciones
 * first tries every key, then every relation that is missing, and reports only the first failure
 * raised by the database engine. RestauraRelaciones wraps that call in a transaction and checks
 * for a running import only after the transaction has started. QuitaRelaciones drops the relations
 * one by one, and Completas checks that each one exists.
 */
#include "core/Relaciones.h"
#include "core/ProcesosPendientes.h"
#include "core/db/Conexion.h"
#include "core/db/ErrorBD.h"
#include "core/db/Llaves.h"
#include "core/db/Omision.h"
#include <functional>

namespace Relaciones {
namespace {
// A key or relation that cannot be made (or dropped) is skipped and logged.
void Intenta(const std::function<void()>& f) { Omision::Intenta(QStringLiteral("Llaves y relaciones"), f); }
// The Ind_Cliente key and both relations that point at TB_Cliente share this list, so the referred
// columns are the key's columns.
const QStringList kCliente{QStringLiteral("F_CV"), QStringLiteral("F_ClaCli")};
}  // namespace

const std::vector<Llave>& TodasLasLlaves() {
    static const std::vector<Llave> llaves{
        {QStringLiteral("Ind_Cliente"), QStringLiteral("TB_Cliente"), kCliente},
        {QStringLiteral("Ind_Producto"), QStringLiteral("TB_Producto"), {QStringLiteral("F_ClaPro")}},
        {QStringLiteral("Ind_ConCxc"), QStringLiteral("TB_ConCxc"), {QStringLiteral("F_CVCon"), QStringLiteral("F_NumCon")}},
        {QStringLiteral("Ind_ConInv"), QStringLiteral("TB_ConInv"), {QStringLiteral("F_ConInv")}},
    };
    return llaves;
}

const std::vector<Relacion>& TodasLasRelaciones() {
    static const std::vector<Relacion> relaciones{
        {QStringLiteral("Rel_Cliente"), QStringLiteral("TB_Factura"), {QStringLiteral("F_CVM"), QStringLiteral("F_Cliente")},
         QStringLiteral("TB_Cliente"), kCliente},
        {QStringLiteral("Rel_Produc"), QStringLiteral("TB_Factura"), {QStringLiteral("F_Produc")}, QStringLiteral("TB_Producto"),
         {QStringLiteral("F_ClaPro")}},
        {QStringLiteral("Rel_Cxc"), QStringLiteral("TB_Cxc"), {QStringLiteral("F_CVC"), QStringLiteral("F_Cliente")},
         QStringLiteral("TB_Cliente"), kCliente},
    };
    return relaciones;
}

// For example, Rel_Cxc gives "CREATE INDEX IF NOT EXISTS Idx_Rel_Cxc ON TB_Cxc(F_CVC, F_Cliente)".
QString IndiceReferencia(const Relacion& r) {
    // Names from the table above only: never from outside input.
    return QStringLiteral("CREATE INDEX IF NOT EXISTS Idx_%1 ON %2(%3)")
        .arg(r.nombre, r.hija, r.columnas.join(QStringLiteral(", ")));
}

std::optional<ErrorBD> CreaRelaciones(Conexion& cn) {
    // A key that fails is logged and skipped, and it is never reported in the returned failure.
    for (const Llave& k : TodasLasLlaves()) Intenta([&] { Llaves::CreaLlave(cn, k.nombre, k.tabla, k.columnas); });
    std::optional<ErrorBD> falla;
    for (const Relacion& r : TodasLasRelaciones()) {
        try {
            // Relations that already exist are skipped, so repeated runs only add what is missing.
            if (Llaves::ExisteRelacion(cn, r.nombre)) continue;
            Llaves::CreaRelacion(cn, r.nombre, r.hija, r.columnas, r.padre, r.columnasPadre);
        } catch (const ErrorBD& e) {
            // Rethrown inside Omision::Intenta so that it is logged the same way Intenta logs
            // every other failure.
            Omision::Intenta(QStringLiteral("Llaves y relaciones"), [&] { throw e; });
            // Data that breaks the relation leaves it out, as the data is; the
            // database refusing to make it (a lock, the disk) is a failure.
            if (!falla && e.DelMotor()) falla = e;
        }
    }
    return falla;
}

std::optional<ErrorBD> RestauraRelaciones(Conexion& cn) {
    try {
        Transaccion t(cn);
        // While an import runs, nothing is made and no failure is reported.
        if (ProcesosPendientes::EnMarcha(cn, ProcesosPendientes::kImportacion)) return std::nullopt;
        const std::optional<ErrorBD> falla = CreaRelaciones(cn);
        // What could be made stays, whatever the others.
        t.Confirma();
        return falla;
    } catch (const ErrorBD& e) {
        // The open transaction is undone before the failure is logged and returned.
        cn.DeshaceAbierta();
        Omision::Intenta(QStringLiteral("Llaves y relaciones"), [&] { throw e; });
        return e;
    }
}

// Stops at the first missing relation; keys are not checked.
bool Completas(Conexion& cn) {
    for (const Relacion& r : TodasLasRelaciones())
        if (!Llaves::ExisteRelacion(cn, r.nombre)) return false;
    return true;
}

void QuitaRelaciones(Conexion& cn) {
    // Each drop is tried on its own, so one that fails does not stop the others.
    for (const Relacion& r : TodasLasRelaciones()) Intenta([&] { Llaves::QuitaRelacion(cn, r.nombre); });
}

}  // namespace Relaciones
