// Builds an SAE company file (Firebird) with generated data.
//   genera_sae ARCHIVO [--empresa N] [--semilla S] [--clientes N] [--proveedores N]
//              [--productos N] [--vendedores N] [--lineas N] [--documentos N]
//              [--partidas N] [--movimientos N] [--cxc N] [--cxp N]
//              [--desde AAAA-MM-DD] [--hasta AAAA-MM-DD] [--sin-casos] [--indices] [--reemplaza]
// --indices gives the file the indexes a company file in use has on the keys the
// import joins on and looks up by; without it the file has none.
// Without dates the data covers the twelve months up to today.
#include "import/sae/ErrorSAE.h"
#include "tools/GeneradorSAE.h"
#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QStringList>
#include <cstdio>
#include <exception>

namespace {

void Uso() {
    std::fprintf(stderr,
                 "uso: genera_sae ARCHIVO [--empresa N] [--semilla S] [--clientes N] [--proveedores N]\n"
                 "       [--productos N] [--vendedores N] [--lineas N] [--documentos N] [--partidas N]\n"
                 "       [--movimientos N] [--cxc N] [--cxp N] [--desde AAAA-MM-DD] [--hasta AAAA-MM-DD]\n"
                 "       [--sin-casos] [--indices] [--reemplaza]\n");
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments();
    if (a.size() < 2 || a[1].startsWith(QLatin1String("--"))) {
        Uso();
        return 2;
    }
    GeneradorSAE::Opciones op;
    op.ruta = a[1];
    op.hasta = QDate::currentDate();
    op.desde = op.hasta.addYears(-1).addDays(1);
    for (int i = 2; i < a.size(); ++i) {
        const QString& k = a[i];
        if (k == QLatin1String("--sin-casos")) {
            op.casosBorde = false;
            continue;
        }
        if (k == QLatin1String("--indices")) {
            op.indices = true;
            continue;
        }
        if (k == QLatin1String("--reemplaza")) {
            op.reemplaza = true;
            continue;
        }
        if (i + 1 >= a.size()) {
            Uso();
            return 2;
        }
        const QString v = a[++i];
        bool ok = true;
        if (k == QLatin1String("--desde") || k == QLatin1String("--hasta")) {
            const QDate d = QDate::fromString(v, Qt::ISODate);
            ok = d.isValid();
            (k == QLatin1String("--desde") ? op.desde : op.hasta) = d;
        } else if (k == QLatin1String("--semilla")) {
            op.semilla = v.toULongLong(&ok);
        } else {
            const int n = v.toInt(&ok);
            if (k == QLatin1String("--empresa")) op.empresa = n;
            else if (k == QLatin1String("--clientes")) op.clientes = n;
            else if (k == QLatin1String("--proveedores")) op.proveedores = n;
            else if (k == QLatin1String("--productos")) op.productos = n;
            else if (k == QLatin1String("--vendedores")) op.vendedores = n;
            else if (k == QLatin1String("--lineas")) op.lineas = n;
            else if (k == QLatin1String("--documentos")) op.documentos = n;
            else if (k == QLatin1String("--partidas")) op.partidas = n;
            else if (k == QLatin1String("--movimientos")) op.movimientos = n;
            else if (k == QLatin1String("--cxc")) op.cuentasCobrar = n;
            else if (k == QLatin1String("--cxp")) op.cuentasPagar = n;
            else ok = false;
            ok = ok && n >= 0;
        }
        if (!ok) {
            std::fprintf(stderr, "genera_sae: valor no válido para %s: %s\n", qPrintable(k), qPrintable(v));
            return 2;
        }
    }
    try {
        QElapsedTimer t;
        t.start();
        const GeneradorSAE::Resumen r = GeneradorSAE::Genera(op);
        qint64 total = 0;
        for (auto it = r.begin(); it != r.end(); ++it) {
            std::printf("%-14s %12lld\n", qPrintable(it.key()), static_cast<long long>(it.value()));
            total += it.value();
        }
        std::printf("%lld filas en %.1f s: %s\n", static_cast<long long>(total), t.elapsed() / 1000.0, qPrintable(op.ruta));
    } catch (const ErrorSAE& e) {
        std::fprintf(stderr, "genera_sae: %ld - %s\n", e.Numero(), qPrintable(e.Texto()));
        return 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "genera_sae: %s\n", e.what());
        return 1;
    }
    return 0;
}
