// Builds a new program folder.
//   crea_carpeta CARPETA [--empresa NOMBRE] [--rfc RFC] [--sae RUTA] [--empresas RUTA] [--version N]
// --empresas names the accounting system's company list file; one that does not
// exist is written, naming the company and its accounting database (a demo folder).
// The first password of the built-in user ZMR comes from VALTEMORA_PASS_ZMR, and is
// the key itself ("ZMR") when that is not set.
#include "core/CarpetaPrograma.h"
#include "core/db/ErrorBD.h"
#include <QCoreApplication>
#include <QStringList>
#include <cstdio>
#include <exception>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments();
    if (a.size() < 2) {
        std::fprintf(stderr, "uso: crea_carpeta CARPETA [--empresa NOMBRE] [--rfc RFC] [--sae RUTA] "
                             "[--empresas RUTA] [--version N]\n");
        return 2;
    }
    CarpetaPrograma::Opciones op;
    const QByteArray pass = qgetenv("VALTEMORA_PASS_ZMR");
    if (!pass.isEmpty()) op.passZMR = QString::fromUtf8(pass);
    for (int i = 2; i + 1 < a.size(); i += 2) {
        if (a[i] == QLatin1String("--empresa")) op.empresa = a[i + 1].trimmed().toUpper();
        else if (a[i] == QLatin1String("--rfc")) op.rfc = a[i + 1].trimmed().toUpper();
        else if (a[i] == QLatin1String("--sae")) op.rutaSAE = a[i + 1];
        else if (a[i] == QLatin1String("--empresas")) op.rutaEmpresas = a[i + 1];
        else if (a[i] == QLatin1String("--version")) op.verSAE = a[i + 1];
    }
    try {
        CarpetaPrograma::Crea(a[1], op);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "crea_carpeta: %s\n", e.what());
        return 1;
    }
    std::printf("Carpeta creada: %s\n", qPrintable(a[1]));
    return 0;
}
