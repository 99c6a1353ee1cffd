#include "core/Idioma.h"
#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

bool PonEspanol(QCoreApplication& app) {
    const QLocale espanol(QLocale::Spanish, QLocale::Mexico);
    QLocale::setDefault(espanol);
    // qtbase_es_MX when there were one, else qtbase_es.
    auto* qt = new QTranslator(&app);
    if (!qt->load(espanol, QStringLiteral("qtbase"), QStringLiteral("_"),
                  QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete qt;
        return false;
    }
    return QCoreApplication::installTranslator(qt);
}
