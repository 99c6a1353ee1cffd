/*
 * Builds a new program folder in a fixed order. Crea makes the main database's folder and
 * TMPVALTEMORA, refuses the folder once either database file exists, and writes the company list
 * file when one is named but missing. It then builds the work database and after it the main
 * database. Each builder opens its own connection and runs under one Transaccion, confirmed only
 * after the tables, the indexes and the settings rows are all in. The main database also gets the
 * name-order triggers and the user ZMR.
 */
#include "core/CarpetaPrograma.h"
#include "core/db/Conexion.h"
#include "core/db/ErrorBD.h"
#include "core/Esquema.h"
#include "core/Mod_Valtemora.h"
#include "core/OrdenNombres.h"
#include "core/Seguridad.h"
#include "core/db/Funciones.h"
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <stdexcept>

namespace CarpetaPrograma {

void CreaBaseTrabajo(const QString& ruta, const Opciones& op) {
    auto cn = Conexion::Crea(ruta);
    Transaccion t(*cn);
    for (const auto& sql : Esquema::TablasTrabajo()) cn->EjecutaScript(sql);
    for (const auto& sql : Esquema::IndicesTrabajo()) cn->EjecutaScript(sql);
    // F_PSer and F_Logo start empty; GrabaRutaBD and GrabaConfiguracion fill them later through
    // the lowest-rowid row this insert creates.
    cn->Ejecuta(QStringLiteral("INSERT INTO TB_Ruta (F_PSae, F_PSer, F_PEmp, F_NmE, F_Logo, F_VerSAE) "
                               "VALUES (?, '', ?, ?, '', ?)"),
                {op.rutaSAE, op.rutaEmpresas, op.empresa, op.verSAE});
    t.Confirma();
}

void CreaBasePrincipal(const QString& ruta, const Opciones& op) {
    auto cn = Conexion::Crea(ruta);
    Transaccion t(*cn);
    for (const auto& sql : Esquema::TablasBase()) cn->EjecutaScript(sql);
    for (const auto& sql : Esquema::IndicesBase()) cn->EjecutaScript(sql);
    for (const auto& sql : OrdenNombres::Disparadores()) cn->EjecutaScript(sql);
    // The catalogues are empty: every key there is (none) is this collator's.
    cn->Ejecuta(QStringLiteral("INSERT INTO TB_Parametro (F_NmE, F_RFC, F_FUAct, F_TCC, F_TCV, F_TCP, "
                               "F_NCC, F_NCV, F_NCP, F_VerOrd) VALUES (?, ?, '1111-11-11', 5, 5, 5, "
                               "'0000000000', '0000000000', '0000000000', ?)"),
                {op.empresa, op.rfc, Funciones::VersionClaveEspanol()});
    // The access string is 14 'S' then 16 'N', 30 characters in all, matching F_Acceso TEXT(30).
    // The measure string is 23 'S' then 27 'N', 50 characters, matching F_Cifras TEXT(50).
    // F_ClaPle gets the folded key, the column Ind_Usuario keeps unique.
    cn->Ejecuta(QStringLiteral("INSERT INTO TB_Usuario (F_ClaUsu, F_Pass, F_Tipo, F_Acceso, F_Cifras, F_ClaPle) "
                               "VALUES ('ZMR', ?, 'A', ?, ?, ?)"),
                {CodificaPass(op.passZMR), QString(14, QLatin1Char('S')) + QString(16, QLatin1Char('N')),
                 QString(23, QLatin1Char('S')) + QString(27, QLatin1Char('N')), Funciones::Pliega(QStringLiteral("ZMR"))});
    t.Confirma();
}

void Crea(const QString& carpeta, const Opciones& op) {
    QDir d(carpeta);
    const QString trabajo = ArchivoTrabajo(carpeta);
    const QString base = ArchivoBase(carpeta);
    // mkpath on the main database's parent folder also creates the carpeta itself. TMPVALTEMORA is
    // then created inside it.
    if (!QDir().mkpath(QFileInfo(base).absolutePath()) || !d.mkpath(QStringLiteral("TMPVALTEMORA")))
        throw std::runtime_error("No se puede crear la carpeta " + carpeta.toStdString());
    // Checked before any database is built, so an existing file is never overwritten and no
    // half-built pair is left.
    if (QFileInfo::exists(trabajo) || QFileInfo::exists(base))
        throw std::runtime_error("La carpeta ya tiene sus bases de datos: " + carpeta.toStdString());
    // An existing company list file is left as it is; an empty path writes none.
    if (!op.rutaEmpresas.isEmpty() && !QFileInfo::exists(op.rutaEmpresas)) CreaListaEmpresas(op.rutaEmpresas, op);
    CreaBaseTrabajo(trabajo, op);
    CreaBasePrincipal(base, op);
}

void CreaListaEmpresas(const QString& ruta, const Opciones& op) {
    QSaveFile f(ruta);
    // Escapes &, <, > and quotes so a company name such as A&B "SA" stays a valid XML attribute.
    const auto atributo = [](const QString& v) { return v.toHtmlEscaped(); };
    const QString texto =
        QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                       "<Empresas>\n"
                       "  <Empresa Numero=\"1\" Nombre=\"%1\" RFC=\"%2\" Ruta=\"%3\"/>\n"
                       "</Empresas>\n")
            .arg(atributo(op.empresa), atributo(op.rfc), atributo(op.rutaSAE));
    // QSaveFile replaces the file only on commit, so a failed open, write or commit throws without
    // leaving a partial file.
    if (!QDir().mkpath(QFileInfo(ruta).absolutePath()) || !f.open(QIODevice::WriteOnly) ||
        f.write(texto.toUtf8()) < 0 || !f.commit())
        throw std::runtime_error("No se puede escribir el archivo de empresas " + ruta.toStdString());
}

}  // namespace CarpetaPrograma
