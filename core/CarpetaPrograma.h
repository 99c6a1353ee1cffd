#pragma once
#include <QString>

// Builds a new program folder: the work database VALTEMORA.ZMR, the main database
// DATOS/VALTEMORA.MDB, both with their tables and their one-row settings, the
// built-in user ZMR with every option and measure allowed, and the folder
// TMPVALTEMORA for local copies of the accounting database.
namespace CarpetaPrograma {

struct Opciones {
    QString empresa = QStringLiteral("EMPRESA DEMOSTRACION");
    QString passZMR = QStringLiteral("ZMR");  // first password of ZMR; change it after the first login
    QString rfc;                              // tax id of the company
    QString rutaSAE;                          // accounting database to import from
    QString rutaEmpresas;                     // the accounting system's company list file
    QString verSAE = QStringLiteral("5");
};

// Fails (std::runtime_error) when the folder already holds a database. A company
// list file named in the options that does not exist yet is written
// (CreaListaEmpresas).
void Crea(const QString& carpeta, const Opciones& op = {});
// Writes a company list file that names the one company of the options (its name
// and accounting database), for a folder that has no accounting system installed
// beside it (a demonstration). Fails (std::runtime_error) when it cannot be written.
void CreaListaEmpresas(const QString& ruta, const Opciones& op);
void CreaBaseTrabajo(const QString& ruta, const Opciones& op = {});
void CreaBasePrincipal(const QString& ruta, const Opciones& op = {});

}  // namespace CarpetaPrograma
