/*
 * Reads argv as local-8-bit text and sorts it into positional arguments and options from the
 * caller's list. It stops the tool with a usage message on help or on a mistake. Lee does the
 * reading and sends every failure through ErrorDeUso, so each error appears the same way:
 * "program: text" on stderr, then the usage, with exit code 2.
 */
#include "tools/ArgumentosHerramienta.h"
#include <QFileInfo>
#include <cstdio>

namespace ArgumentosHerramienta {

namespace {

QString Programa(int argc, char** argv) {
    // Only the file name of argv[0] is kept, so "/usr/bin/tool" is printed as "tool". With argc 0
    // the prefix is empty.
    return argc > 0 ? QFileInfo(QString::fromLocal8Bit(argv[0])).fileName() : QString();
}

// An argument the reading takes for an option: a lone "-" is a name, as for most
// tools.
bool PareceOpcion(const QString& a) { return a.startsWith(QLatin1Char('-')) && a != QLatin1String("-"); }

}  // namespace

int ErrorDeUso(int argc, char** argv, const QString& texto, const QString& uso) {
    std::fprintf(stderr, "%s: %s\n%s", qPrintable(Programa(argc, argv)), qPrintable(texto), qPrintable(uso));
    return 2;
}

std::optional<int> Lee(int argc, char** argv, const QString& uso, const QList<Opcion>& opciones, int posicionales,
                       Argumentos& leidos) {
    QStringList args;
    for (int i = 0; i < argc; ++i) args << QString::fromLocal8Bit(argv[i]);
    const auto error = [&](const QString& texto) { return ErrorDeUso(argc, argv, texto, uso); };
    // Cleared first so that values from an earlier call never mix in, even when the reading stops
    // early.
    leidos = {};
    for (int i = 1; i < args.size(); ++i) {
        const QString& a = args[i];
        if (!PareceOpcion(a)) {
            leidos.posicionales << a;
            continue;
        }
        if (a == QLatin1String("--help") || a == QLatin1String("-h")) {
            std::printf("%s", qPrintable(uso));
            return 0;
        }
        const Opcion* conocida = nullptr;
        // There is no break, so if a name is listed twice the last match is used.
        for (const Opcion& o : opciones)
            if (a == QLatin1String(o.nombre)) conocida = &o;
        if (!conocida) return error(QStringLiteral("opción desconocida: ") + a);
        if (!conocida->conValor) {
            leidos.opciones.append({a, QString()});
            continue;
        }
        // An option in place of the value ("--empresa --help") leaves it missing.
        if (i + 1 >= args.size() || PareceOpcion(args[i + 1])) return error(QStringLiteral("falta el valor de ") + a);
        leidos.opciones.append({a, args[++i]});
    }
    // The count is checked only after every argument is read, so a --help anywhere wins over a
    // count error. With posicionales 1 and the names "a" and "b", the message names "b", the first
    // extra one.
    if (leidos.posicionales.size() != posicionales)
        return error(leidos.posicionales.size() < posicionales ? QStringLiteral("faltan argumentos")
                                                               : QStringLiteral("sobra el argumento ") +
                                                                     leidos.posicionales[posicionales]);
    return std::nullopt;
}

}  // namespace ArgumentosHerramienta
