/*
 * Checks and stores the general settings. Valida returns the first refused field in a fixed order,
 * before anything is written. GrabaConfiguracion updates TB_Ruta in the work database and
 * TB_Parametro in the main database under one EscrituraEnAmbas, confirmed only after both writes.
 * Every UPDATE targets only the lowest-rowid row of its table. EsBasePrincipal probes a file
 * without changing it.
 */
#include "core/Configuracion.h"
#include "core/db/BaseTrabajo.h"
#include "core/db/Conexion.h"
#include "core/db/ErrorBD.h"
#include "core/Mod_Valtemora.h"
#include "core/Rutinas.h"

namespace Configuracion {
namespace {
// With several rows only the first is changed; with none, the UPDATE changes nothing and returns
// 0.
const QString kPrimeraRuta = QStringLiteral("rowid = (SELECT min(rowid) FROM TB_Ruta)");
const QString kPrimerParametro = QStringLiteral("rowid = (SELECT min(rowid) FROM TB_Parametro)");
}  // namespace

// For example, "  abc sa " becomes "ABC SA".
QString Normaliza(const QString& texto) { return Rutinas::Recorta(texto).toUpper(); }

bool ExisteArchivoEmpresas(const QString& ruta) { return EsArchivoRegular(ruta); }

std::optional<Rechazo> Valida(const Datos& d) {
    const QString msg = QStringLiteral("Msg");
    if (Rutinas::Recorta(d.empresa).isEmpty())
        return Rechazo{Campo::Empresa, QStringLiteral("Debe proporcionar nombre de la Empresa"), msg,
                       Icono::Informacion};
    const QString rfc = Rutinas::Recorta(d.rfc);
    if (rfc.isEmpty())
        return Rechazo{Campo::RFC, QStringLiteral("Debe proporcionar RFC de la Empresa"), msg, Icono::Informacion};
    // The length is measured after trimming, so " ABC123 " (6 characters) is refused.
    if (rfc.size() < 10)
        return Rechazo{Campo::RFC, QStringLiteral("Debe proporcionar RFC válido de la Empresa"), msg,
                       Icono::Informacion};
    // Only an empty path is refused here; the path is not trimmed.
    if (d.rutaSAE.isEmpty())
        return Rechazo{Campo::RutaSAE,
                       QStringLiteral("Es necesario Teclear la Ruta de la Base de Datos de la Empresa!!!"),
                       QStringLiteral("Error"), Icono::Critico};
    // An empty path or a folder fails too, since neither is a regular file.
    if (!ExisteArchivoEmpresas(d.rutaEmpresas))
        return Rechazo{Campo::RutaEmpresas, QStringLiteral("El archivo <Empresas.XML> no es archivo válido"), msg,
                       Icono::Informacion};
    return std::nullopt;
}

void GrabaParametros(Conexion& base, Conexion& trabajo, const QString& empresa, const QString& rfc) {
    const QString nombre = empresa.toUpper();
    const QString clave = rfc.toUpper();
    // Both width checks run before the first UPDATE.
    base.ValidaAncho(QStringLiteral("TB_Parametro"), QStringLiteral("F_NmE"), nombre);
    base.ValidaAncho(QStringLiteral("TB_Parametro"), QStringLiteral("F_RFC"), clave);
    base.Ejecuta(QStringLiteral("UPDATE TB_Parametro SET F_NmE = ?, F_RFC = ? WHERE ") + kPrimerParametro,
                 {nombre, clave});
    // No row count is checked here, unlike GrabaConfiguracion and GrabaRutaBD.
    trabajo.Ejecuta(QStringLiteral("UPDATE TB_Ruta SET F_NmE = ? WHERE ") + kPrimeraRuta, {nombre});
}

void GrabaConfiguracion(Conexion& base, Conexion& trabajo, const Datos& d) {
    EscrituraEnAmbas escritura(base, trabajo);
    const int n = trabajo.Ejecuta(
        QStringLiteral("UPDATE TB_Ruta SET F_PSae = ?, F_PEmp = ?, F_VerSAE = ?, F_Logo = ? WHERE ") + kPrimeraRuta,
        {d.rutaSAE, d.rutaEmpresas, QString::number(d.verSAE), d.logo});
    // Throwing before GrabaParametros leaves escritura unconfirmed, so neither database takes the
    // change.
    if (n == 0) throw ErrorBD(-1, QStringLiteral("TB_Ruta no tiene registro"));
    GrabaParametros(base, trabajo, Normaliza(d.empresa), Normaliza(d.rfc));
    escritura.Confirma();
}

void GrabaRutaBD(Conexion& trabajo, const QString& rutaBase) {
    const int n = trabajo.Ejecuta(QStringLiteral("UPDATE TB_Ruta SET F_PSer = ? WHERE ") + kPrimeraRuta, {rutaBase});
    if (n == 0) throw ErrorBD(-1, QStringLiteral("TB_Ruta no tiene registro"));
}

bool EsBasePrincipal(const QString& ruta) {
    // A missing path or a folder returns false without opening a connection.
    if (!EsArchivoRegular(ruta)) return false;
    try {
        auto cn = Conexion::Abre(ruta);
        // Exceptions other than ErrorBD are not caught and reach the caller.
        return cn->ExisteTabla(QStringLiteral("TB_Parametro")) && cn->ExisteTabla(QStringLiteral("TB_Usuario"));
    } catch (const ErrorBD& e) {
        // A file another workstation holds is not a bad file: the caller says so.
        if (e.EsOcupada()) throw;
        return false;
    }
}

}  // namespace Configuracion
