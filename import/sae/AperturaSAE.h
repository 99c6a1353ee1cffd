#pragma once
#include "import/sae/ConexionSAE.h"
#include "import/sae/ErrorSAE.h"
#include <QLoggingCategory>
#include <QString>

Q_DECLARE_LOGGING_CATEGORY(lcSAE)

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

// Why the accounting database at ruta could not be opened, in the person's words:
// no path, the file does not exist, a folder this user may not enter on the way to
// it, a folder, not a database of the accounting system, in use, no permission, a
// version of Firebird this engine cannot open, a damaged or cut file (restore it or
// copy it again), the server that does not answer or refuses the account, or,
// failing all of them, that it could not be opened. A local path is looked at on the
// disk first (a file whose first page is Firebird's header is a database, however
// short); then the codes of the error (and the system's error number) decide.
QString CausaApertura(const ErrorSAE& e, const QString& ruta);

// Why the open accounting database at ruta could not be read, in the person's words:
// the file is damaged or shorter than its database says (restore it or copy it
// again); it lacks a table or a column the import reads, which is named (the table
// as Firebird names it; a column with the table its statement reads it from), since
// it may be of another version of the accounting system; a failure of this layer's
// own, in its own Spanish words; or, failing all of them, that it could not be read.
// Firebird's text is not in it: AnotaError logs it.
QString CausaLectura(const ErrorSAE& e, const QString& ruta);
// The error number, " - " and CausaLectura: what a failed read of the run shows
// above the lines that follow it.
QString TextoLectura(const ErrorSAE& e, const QString& ruta);

// The message for a database that cannot be opened: the error number, " - ", the
// cause (CausaApertura), then "Imposible Abrir Base de Datos de Red" and the advice
// to try a local copy; for a file of another Firebird version (2.x) the advice is
// to name the database through its server ("host:path") instead, since the local
// engine cannot read it. Firebird's own text is not in it: AnotaError logs it.
QString MensajeApertura(const ErrorSAE& e, const QString& ruta, const QString& salto = QStringLiteral("\n"));

// Writes Firebird's number and text of a failure that a message tells in other
// words to the log, category "valtemora.sae" (warnings, shown by default;
// QT_LOGGING_RULES="valtemora.sae=false" silences them), with what was being done.
void AnotaError(const QString& que, const ErrorSAE& e);

// Company number text: "01" to "09", then "10", "11", ...
QString NumeroEmpresa(int n);
// The company number of the open database: the first of CONC01 to CONC99 that opens.
// Only an unknown table moves the probe to the next number; any other error is
// thrown (ErrorSAE). Empty when none of the 99 exists.
QString BuscaNumEmpresa(ConexionSAE& cn);
// The message when no company was found.
QString MensajeSinEmpresa(const QString& salto = QStringLiteral("\n"));

}  // namespace SAE
