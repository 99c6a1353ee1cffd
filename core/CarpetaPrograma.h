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
    QString rutaSAE;                          // accounting database to import from
    QString verSAE = QStringLiteral("5");
};

// Fails (std::runtime_error) when the folder already holds a database.
void Crea(const QString& carpeta, const Opciones& op = {});
void CreaBaseTrabajo(const QString& ruta, const Opciones& op = {});
void CreaBasePrincipal(const QString& ruta, const Opciones& op = {});

}  // namespace CarpetaPrograma
