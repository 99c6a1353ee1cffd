#include "core/Idioma.h"
#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace {
// Texts of Qt that its Spanish translations lack: the kind of a folder, a drive or a
// file without a known type in the file dialog's list.
class FaltantesQt : public QTranslator {
public:
    using QTranslator::QTranslator;
    bool isEmpty() const override { return false; }
    QString translate(const char* contexto, const char* texto, const char* = nullptr, int = -1) const override {
        if (qstrcmp(contexto, "QAbstractFileIconProvider") != 0) return {};
        if (qstrcmp(texto, "Folder") == 0) return QStringLiteral("Carpeta");
        if (qstrcmp(texto, "Drive") == 0) return QStringLiteral("Unidad");
        if (qstrcmp(texto, "File") == 0) return QStringLiteral("Archivo");
        return {};
    }
};
}  // namespace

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
    if (!QCoreApplication::installTranslator(qt)) return false;
    // Installed last, it is asked first; it answers only what the translations lack.
    return QCoreApplication::installTranslator(new FaltantesQt(&app));
}
