// The first import of a company into a new program folder, next to the least work
// that gives the same rows: a re-import of the same data into a folder that already
// holds it (catalogues updated in place, the same document and move lines
// replaced). Both are whole runs as the import window starts them: catalogues,
// concepts, inventory moves, sales and purchase documents, offsets, placeholder
// catalogue rows, keys and relations.
//
// The company file carries 200,000 products (and 20,000 clients) whatever the number
// of lines, so that a lookup that scans a catalogue shows. Each round measures both
// runs, each in a process of its own, and alternates which runs first (a prepared
// folder is re-imported; a new one gets the first import). Printed per size: every
// round, the best of each side and their ratio (goal: 1.3 or less); over the sizes,
// the growth of the whole first import against the growth of the lines.
//
//   bench_primera_importacion [lines ...] [--productos 200000] [--veces 2] [--carpeta DIR]
// The sizes default to 100,000 and 1,000,000 lines. With --carpeta the generated
// company files are kept there and reused by later runs.
#include "bench/BasesBench.h"
#include "bench/ImportaBench.h"
#include "core/CarpetaPrograma.h"
#include "bench/MedidaBench.h"
#include "core/db/Conexion.h"
#include "import/Importacion.h"
#include "tools/GeneradorSAE.h"
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

namespace {

const QDate kDesde(2013, 1, 1), kHasta(2013, 12, 31);

struct Corrida {
    double segundos = 0;
    double cpu = 0;        // processor time of the run (all its threads)
    qint64 lineas = 0;     // TB_Factura rows after the run
    qint64 productos = 0;  // TB_Producto rows after the run
};

double Cpu() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

struct SinAvance : AvanceImportacion {
    void Avance(int) override {}
    void Estado(const QString&) override {}
};

// A company of `lineas` document lines (a quarter as many documents) and 1% as many
// inventory moves, with the indexes a company file in use has.
bool Genera(const QString& ruta, int lineas, int productos) {
    return MedidaBench::EnHijo([&] {
        GeneradorSAE::Genera(EmpresaBench(ruta, lineas, 20000, productos));
    });
}

// One whole import run of the company file into the program folder `dir` (made when
// it does not exist yet), in a process of its own.
std::optional<Corrida> Importa(const QString& fdb, const QString& dir) {
    return MedidaBench::EnHijoValor<Corrida>([&] {
        if (!QFileInfo::exists(ArchivoBase(dir))) CarpetaPrograma::Crea(dir);
        auto base = Conexion::Abre(ArchivoBase(dir));
        SinAvance avance;
        Importacion imp(*base, &avance);
        imp.op.base = imp.op.movimientos = imp.op.facturas = imp.op.compras = true;
        imp.op.cxc = imp.op.cxp = false;
        imp.op.desde = kDesde;
        imp.op.hasta = kHasta;
        imp.op.entorno.rutaSAE = fdb;
        imp.op.entorno.carpeta = dir;
        QElapsedTimer t;
        t.start();
        const double cpu0 = Cpu();
        const Importacion::Fin fin = imp.Ejecuta();
        Corrida c;
        c.segundos = t.nsecsElapsed() / 1e9;
        c.cpu = Cpu() - cpu0;
        if (fin.estado != Importacion::Estado::Terminado)
            throw std::runtime_error(fin.aviso.mensaje.toStdString());
        c.lineas = base->Valor(QStringLiteral("SELECT count(*) FROM TB_Factura")).toLongLong();
        c.productos = base->Valor(QStringLiteral("SELECT count(*) FROM TB_Producto")).toLongLong();
        return c;
    });
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<int> tamanos;
    int productos = 200000, veces = 2;
    QString carpeta;
    for (int i = 1; i < argc; ++i) {
        const QString a = QString::fromLocal8Bit(argv[i]);
        if (a == QLatin1String("--carpeta") && i + 1 < argc) carpeta = QString::fromLocal8Bit(argv[++i]);
        else if (a == QLatin1String("--veces") && i + 1 < argc) veces = std::max(1, QString::fromLocal8Bit(argv[++i]).toInt());
        else if (a == QLatin1String("--productos") && i + 1 < argc) productos = std::max(1, QString::fromLocal8Bit(argv[++i]).toInt());
        else if (a.toInt() > 0) tamanos.push_back(a.toInt());
        else {
            std::fprintf(stderr, "uso: bench_primera_importacion [lineas ...] [--productos 200000] [--veces 2] "
                                 "[--carpeta DIR]\n");
            return 2;
        }
    }
    if (tamanos.empty()) tamanos = {100000, 1000000};

    // The embedded engine gets lock and temporary folders of its own.
    const CarpetasFirebird firebird;
    QTemporaryDir datos, folders;
    const QString dir = carpeta.isEmpty() ? datos.path() : carpeta;
    QDir().mkpath(dir);

    std::printf("First import into a new folder against a re-import of the same data, %d products\n", productos);
    std::vector<std::pair<int, double>> primeras;
    bool dentro = true;
    for (const int n : tamanos) {
        const QString fdb = QDir(dir).filePath(QStringLiteral("PRIMERA_%1_%2.FDB").arg(n).arg(productos));
        if (!QFileInfo::exists(fdb)) {
            std::printf("generating %d document lines, %d products into %s ...\n", n, productos, qPrintable(fdb));
            QElapsedTimer t;
            t.start();
            if (!Genera(fdb, n, productos)) {
                QFile::remove(fdb);
                std::fprintf(stderr, "the company file could not be generated\n");
                return 1;
            }
            std::printf("  generated in %.1f s\n", t.nsecsElapsed() / 1e9);
        }
        // The folder every round re-imports into, prepared (not measured) by a first import.
        const QString preparada = QDir(folders.path()).filePath(QStringLiteral("reimporta_%1").arg(n));
        if (!Importa(fdb, preparada)) {
            std::fprintf(stderr, "the prepared folder could not be imported\n");
            return 1;
        }
        std::printf("\n%d document lines\n  round  first   first import s (cpu)   re-import s (cpu)   ratio (cpu)   "
                    "lines (first/re)\n",
                    n);
        double mejorPrimera = 1e18, mejorRe = 1e18, cpuPrimera = 1e18, cpuRe = 1e18;
        for (int r = 0; r < veces; ++r) {
            const QString nueva = QDir(folders.path()).filePath(QStringLiteral("nueva_%1_%2").arg(n).arg(r));
            const bool primeraAntes = r % 2 == 0;
            std::optional<Corrida> p, re;
            if (primeraAntes) {
                p = Importa(fdb, nueva);
                re = Importa(fdb, preparada);
            } else {
                re = Importa(fdb, preparada);
                p = Importa(fdb, nueva);
            }
            QDir(nueva).removeRecursively();
            if (!p || !re) {
                std::fprintf(stderr, "a run failed\n");
                return 1;
            }
            mejorPrimera = std::min(mejorPrimera, p->segundos);
            mejorRe = std::min(mejorRe, re->segundos);
            cpuPrimera = std::min(cpuPrimera, p->cpu);
            cpuRe = std::min(cpuRe, re->cpu);
            std::printf("  %5d  %-6s %8.2f (%6.2f) %11.2f (%6.2f) %7.2f (%4.2f)   %lld/%lld (products %lld/%lld)\n", r + 1,
                        primeraAntes ? "first" : "re", p->segundos, p->cpu, re->segundos, re->cpu,
                        p->segundos / re->segundos, p->cpu / re->cpu, static_cast<long long>(p->lineas),
                        static_cast<long long>(re->lineas), static_cast<long long>(p->productos),
                        static_cast<long long>(re->productos));
        }
        const double ratio = mejorPrimera / mejorRe;
        dentro = dentro && ratio <= 1.3;
        std::printf("  best: first import %.2f s (cpu %.2f s), re-import %.2f s (cpu %.2f s), ratio %.2f, cpu %.2f "
                    "(goal <= 1.30)\n",
                    mejorPrimera, cpuPrimera, mejorRe, cpuRe, ratio, cpuPrimera / cpuRe);
        primeras.emplace_back(n, mejorPrimera);
    }
    if (primeras.size() > 1) {
        const auto& a = primeras.front();
        const auto& b = primeras.back();
        std::printf("\nfirst import %d lines / %d lines: %.2f for %.0fx the lines (linear: %.0f)\n", b.first, a.first,
                    b.second / a.second, double(b.first) / a.first, double(b.first) / a.first);
    }
    if (!dentro) std::printf("a ratio is above its goal\n");
    return 0;
}
