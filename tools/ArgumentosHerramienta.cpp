#include "tools/ArgumentosHerramienta.h"
#include <QFileInfo>
#include <cstdio>

namespace ArgumentosHerramienta {

std::optional<int> Lee(int argc, char** argv, const QString& uso, const QList<Opcion>& opciones, int posicionales,
                       Argumentos& leidos) {
    QStringList args;
    for (int i = 0; i < argc; ++i) args << QString::fromLocal8Bit(argv[i]);
    const QString programa = args.isEmpty() ? QString() : QFileInfo(args[0]).fileName();
    const auto error = [&](const QString& texto) {
        std::fprintf(stderr, "%s: %s\n%s", qPrintable(programa), qPrintable(texto), qPrintable(uso));
        return 2;
    };
    leidos = {};
    for (int i = 1; i < args.size(); ++i) {
        const QString& a = args[i];
        // A lone "-" is a name, as for most tools.
        if (!a.startsWith(QLatin1Char('-')) || a == QLatin1String("-")) {
            leidos.posicionales << a;
            continue;
        }
        if (a == QLatin1String("--help") || a == QLatin1String("-h")) {
            std::printf("%s", qPrintable(uso));
            return 0;
        }
        const Opcion* conocida = nullptr;
        for (const Opcion& o : opciones)
            if (a == QLatin1String(o.nombre)) conocida = &o;
        if (!conocida) return error(QStringLiteral("opción desconocida: ") + a);
        if (!conocida->conValor) {
            leidos.opciones.append({a, QString()});
            continue;
        }
        if (i + 1 >= args.size()) return error(QStringLiteral("falta el valor de ") + a);
        leidos.opciones.append({a, args[++i]});
    }
    if (leidos.posicionales.size() != posicionales)
        return error(leidos.posicionales.size() < posicionales ? QStringLiteral("faltan argumentos")
                                                               : QStringLiteral("sobra el argumento ") +
                                                                     leidos.posicionales[posicionales]);
    return std::nullopt;
}

}  // namespace ArgumentosHerramienta
