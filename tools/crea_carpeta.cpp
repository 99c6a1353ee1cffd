// Builds a new program folder.
//   crea_carpeta CARPETA [--empresa NOMBRE] [--rfc RFC] [--sae RUTA] [--empresas RUTA] [--version N]
// --empresas names the accounting system's company list file; one that does not
// exist is written, naming the company and its accounting database (a demo folder).
// The first password of the built-in user ZMR comes from VALTEMORA_PASS_ZMR, and is
// the key itself ("ZMR") when that is not set.
#include "core/CarpetaPrograma.h"
#include "core/db/ErrorBD.h"
#include "tools/ArgumentosHerramienta.h"
#include <QCoreApplication>
#include <QStringList>
#include <cstdio>
#include <exception>

int main(int argc, char** argv) {
    using namespace ArgumentosHerramienta;
    Argumentos leidos;
    const QString uso = QStringLiteral(
        "uso: crea_carpeta CARPETA [--empresa NOMBRE] [--rfc RFC] [--sae RUTA] [--empresas RUTA] [--version N]\n");
    if (const std::optional<int> fin =
            Lee(argc, argv, uso,
                {{"--empresa", true}, {"--rfc", true}, {"--sae", true}, {"--empresas", true}, {"--version", true}}, 1,
                leidos))
        return *fin;
    // The program reads the accounting system's version as a number and works only
    // with version 5: any other value would be stored and then refuse every import.
    for (const auto& [k, v] : leidos.opciones) {
        bool numero = false;
        if (k == QLatin1String("--version") && !(v.trimmed().toInt(&numero) == 5 && numero))
            return ErrorDeUso(argc, argv,
                              QStringLiteral("valor no válido para --version: %1 (sólo se lee la versión 5)").arg(v), uso);
    }
    QCoreApplication app(argc, argv);
    const QString carpeta = leidos.posicionales[0];
    CarpetaPrograma::Opciones op;
    const QByteArray pass = qgetenv("VALTEMORA_PASS_ZMR");
    if (!pass.isEmpty()) op.passZMR = QString::fromUtf8(pass);
    for (const auto& [k, v] : leidos.opciones) {
        if (k == QLatin1String("--empresa")) op.empresa = v.trimmed().toUpper();
        else if (k == QLatin1String("--rfc")) op.rfc = v.trimmed().toUpper();
        else if (k == QLatin1String("--sae")) op.rutaSAE = v;
        else if (k == QLatin1String("--empresas")) op.rutaEmpresas = v;
        else if (k == QLatin1String("--version")) op.verSAE = QStringLiteral("5");
    }
    try {
        CarpetaPrograma::Crea(carpeta, op);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "crea_carpeta: %s\n", e.what());
        return 1;
    }
    std::printf("Carpeta creada: %s\n", qPrintable(carpeta));
    return 0;
}
