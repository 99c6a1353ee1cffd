/*
 * Each later source overrides the earlier: built-in defaults, then the per-user INI file, then the
 * environment, so the environment wins.
 */
#include "import/sae/AjustesSAE.h"
#include <QSettings>
#include <QStandardPaths>
#include <QFileInfo>

QString AjustesSAE::RutaArchivo() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/valtemora/sae.conf");
}

AjustesSAE AjustesSAE::Lee() {
    AjustesSAE a;
    const QString archivo = RutaArchivo();
    if (QFileInfo::exists(archivo)) {
        QSettings s(archivo, QSettings::IniFormat);
        s.beginGroup(QStringLiteral("sae"));
        // A missing key keeps the value already in the struct, since that value is passed as the
        // default.
        a.usuario = s.value(QStringLiteral("usuario"), a.usuario).toString();
        a.clave = s.value(QStringLiteral("clave"), a.clave).toString();
        s.endGroup();
    }
    // A variable that is set but empty still counts, so it replaces the value with an empty text.
    if (qEnvironmentVariableIsSet("VALTEMORA_SAE_USUARIO")) a.usuario = qEnvironmentVariable("VALTEMORA_SAE_USUARIO");
    if (qEnvironmentVariableIsSet("VALTEMORA_SAE_CLAVE")) a.clave = qEnvironmentVariable("VALTEMORA_SAE_CLAVE");
    return a;
}
