#pragma once
#include "import/sae/ConexionSAE.h"
#include "import/sae/ErrorSAE.h"
#include <QString>

// What the import run does around the accounting connection: the optional local
// copy, the message of a failed open, and the company-number probe.
namespace SAE {

// Outcome of the local copy of the accounting database.
struct CopiaLocal {
    bool ok = false;
    QString ruta;   // the copy: <program folder>/TMPVALTEMORA/<file name>
    QString error;  // why it failed (empty on success)
};

// Copies the accounting file into <carpetaPrograma>/TMPVALTEMORA/ (made when
// missing), replacing an earlier copy. The file name is the last part of rutaSAE,
// whether written with '/' or '\'. The copy is written beside its final name and
// renamed over it, so a failed copy never leaves a half-written file, and a failure
// is reported: the run must stop rather than read an earlier copy. A server path
// ("host:path") cannot be copied.
CopiaLocal HazCopiaLocal(const QString& rutaSAE, const QString& carpetaPrograma);
// The message for a failed copy.
QString MensajeCopia(const CopiaLocal& c, const QString& salto = QStringLiteral("\n"));

// The message for a database that cannot be opened: number, " - ", Firebird's text,
// then "Imposible Abrir Base de Datos de Red" and the advice to try a local copy;
// for a file of another Firebird version (2.x) the advice is to name the database
// through its server ("host:path") instead, since the local engine cannot read it.
QString MensajeApertura(const ErrorSAE& e, const QString& salto = QStringLiteral("\n"));

// Company number text: "01" to "09", then "10", "11", ...
QString NumeroEmpresa(int n);
// The company number of the open database: the first of CONC01 to CONC99 that opens.
// Only an unknown table moves the probe to the next number; any other error is
// thrown (ErrorSAE). Empty when none of the 99 exists.
QString BuscaNumEmpresa(ConexionSAE& cn);
// The message when no company was found.
QString MensajeSinEmpresa(const QString& salto = QStringLiteral("\n"));

}  // namespace SAE
