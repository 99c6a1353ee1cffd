#pragma once
#include <QString>

// Account and password for the accounting database, settings of the installation.
// They travel only inside the attach parameters: never shown, never logged, never
// part of an error text. The embedded engine (a local path) ignores the password;
// a server ("host:path") checks both.
struct AjustesSAE {
    QString usuario = QStringLiteral("SYSDBA");
    QString clave = QStringLiteral("plumtower");

    // The settings in force: the defaults above, replaced by the keys "usuario" and
    // "clave" of the per-user file <config>/valtemora/sae.conf (section [sae]) and
    // then by the environment values VALTEMORA_SAE_USUARIO and VALTEMORA_SAE_CLAVE.
    static AjustesSAE Lee();
    // Where Lee() looks for the per-user file.
    static QString RutaArchivo();
};
