#pragma once
// What the engine benchmarks share: their arguments, deterministic pseudo-random
// numbers for the generated main databases, and the generation of each size once
// in a child process, kept in a folder that later runs may reuse.
#include "bench/ComparaFilas.h"
#include "bench/MedidaBench.h"
#include "core/Mod_Valtemora.h"
#include "core/db/Conexion.h"
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QStringList>
#include <QString>
#include <QTemporaryDir>
#include <QtGlobal>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

// Deterministic pseudo-random numbers.
struct Azar {
    quint64 s;
    explicit Azar(quint64 semilla) : s(semilla) {}
    quint32 Siguiente() {
        s = s * 6364136223846793005ULL + 1442695040888963407ULL;
        return quint32(s >> 33);
    }
    int Menor(int n) { return int(Siguiente() % quint32(n)); }
};

// The catalogues of a generated company: the small one of about 10,000 clients and
// 10,000 products, the large one of 20,000 clients and 50,000 products, and the
// least, of 100 clients and 100 products ("minimo"), where a client buys a product
// over and over.
struct CatalogoBench {
    int clientes = 10000, productos = 10000;
    bool grande = false;
    const char* sufijo = "";
    static CatalogoBench De(bool grande) { return grande ? CatalogoBench{20000, 50000, true, "_grande"} : CatalogoBench{}; }
    // By its name: "grande", "minimo", anything else the small one.
    static CatalogoBench De(QStringView nombre) {
        if (nombre == QLatin1String("minimo")) return CatalogoBench{100, 100, false, "_minimo"};
        return De(nombre == QLatin1String("grande"));
    }
    // The prefix of the folders generated with this catalogue.
    QString Prefijo(const char* tipo) const { return QString::fromUtf8(tipo) + QLatin1String(sufijo); }
};

// [sizes …] [--veces N] [--carpeta DIR] [--catalogo grande|minimo]; the sizes fall back to
// 100,000 and 1,000,000, the runs to two and the catalogue to the small one.
struct ArgumentosBench {
    std::vector<int> tamanos;
    int veces = 2;
    CatalogoBench catalogo;
    QString carpeta;  // a temporary folder removed at the end when none is given
    QTemporaryDir temporal;

    ArgumentosBench(int argc, char** argv) {
        for (int i = 1; i < argc; ++i) {
            const QString a = QString::fromLocal8Bit(argv[i]);
            if (a == QLatin1String("--veces") && i + 1 < argc) veces = std::max(1, std::atoi(argv[++i]));
            else if (a == QLatin1String("--carpeta") && i + 1 < argc) carpeta = QString::fromLocal8Bit(argv[++i]);
            else if (a == QLatin1String("--catalogo") && i + 1 < argc)
                catalogo = CatalogoBench::De(QString::fromLocal8Bit(argv[++i]));
            else tamanos.push_back(std::atoi(argv[i]));
        }
        if (tamanos.empty()) tamanos = {100000, 1000000};
        if (carpeta.isEmpty()) carpeta = temporal.path();
    }
};

// The parties and salespeople of a generated company: `clientes` clients and
// `proveedores` suppliers keyed "000000" on, each with its sub-classification 1, its
// client's salesperson and a credit limit, and `vendedores` salespeople "V00" on with
// their zones. Inside the caller's transaction.
inline void LlenaPartes(Conexion& cn, int clientes, int proveedores, int vendedores) {
    Sentencia st = cn.Prepara(QStringLiteral(
        "INSERT INTO TB_Cliente (F_CV, F_ClaCli, F_NomCli, F_Clasif, F_CC1, F_ClaRep, F_LimCre) "
        "VALUES (?, printf('%06d', ?), 'NOMBRE DEL CLIENTE ' || ?, 'A', printf('Z%d', ?), printf('V%02d', ?), ?)"));
    for (int i = 0; i < clientes + proveedores; ++i) {
        st.LigaTexto(1, i < clientes ? "C" : "V");
        const int clave = i < clientes ? i : i - clientes;
        st.LigaEntero(2, clave);
        st.LigaEntero(3, clave);
        st.LigaEntero(4, clave % 30);
        st.LigaEntero(5, clave % vendedores);
        st.LigaReal(6, 1000.0 * (clave % 20));
        st.Corre();
    }
    for (int i = 0; i < vendedores; ++i)
        cn.Ejecuta(QStringLiteral("INSERT INTO TB_Vendedor (F_ClaVen, F_NomVen, F_ClaZon) VALUES (?, ?, ?)"),
                   {QStringLiteral("V%1").arg(i, 2, 10, QLatin1Char('0')),
                    QStringLiteral("VENDEDOR %1").arg(i, 2, 10, QLatin1Char('0')), QStringLiteral("Z%1").arg(i % 5)});
}

// A second connection to the main database of `carpeta` at SQLite's own defaults, as
// the plain sqlite3 shell runs (its page cache of 2 MB, no memory-mapped reads, no
// sorter threads, temporary files, secure deletion as built: the work database is
// attached plainly): the least work is timed on it as well as under the program's
// settings.
inline std::unique_ptr<Conexion> ConexionPorOmision(const QString& carpeta) {
    auto cn = Conexion::Abre(ArchivoBase(carpeta));
    cn->Ejecuta(QStringLiteral("ATTACH DATABASE ? AS trabajo"), {ArchivoTrabajo(carpeta)});
    for (const char* esquema : {"main", "trabajo"})
        cn->EjecutaScript(QStringLiteral("PRAGMA %1.cache_size = -2000; PRAGMA %1.mmap_size = 0;").arg(QLatin1String(esquema)));
    cn->EjecutaScript(QStringLiteral("PRAGMA threads = 0; PRAGMA temp_store = 0;"));
    return cn;
}

// The faster (by CPU) of two runs of the least work: `a` and `b` answer wall and CPU
// seconds.
inline std::pair<double, double> MasRapido(const std::function<std::pair<double, double>()>& a,
                                           const std::function<std::pair<double, double>()>& b) {
    const auto x = a(), y = b();
    return x.second <= y.second ? x : y;
}

// One timed run of an engine's query (the program's side), kept in `mejor` when it
// is the best so far (seconds); a failed run is told with the name of its kind.
template <class Motor, class Consulta>
bool CorridaMedida(Motor& motor, const Consulta& c, const char* nombre, double& mejor) {
    QElapsedTimer reloj;
    reloj.start();
    const auto r = motor.Ejecuta(c);
    const double s = reloj.nsecsElapsed() / 1e9;
    if (!r.Ok()) {
        std::fprintf(stderr, "%s: %s\n", nombre, qPrintable(r.mensaje));
        return false;
    }
    mejor = std::min(mejor, s);
    return true;
}

// The best times of a kind: the program's run and the least work beside it, wall
// clock and CPU seconds, and the rows of the result.
struct Tiempos {
    double corrida = 1e30, desnudo = 1e30, cpuCorrida = 1e30, cpuDesnudo = 1e30;
    qint64 filas = 0;
};

// The program's run of `c` and the least work (`desnudo`: wall and CPU seconds),
// `veces` times each, which goes first alternating; the best of each counts. The
// program has run once before, unmeasured, and its rows were copied to
// "Bench_Corrida": after each least work `tabla` must hold the same rows, matched by
// the `claves` columns (to the cent). False, told, when either fails.
template <class Motor, class Consulta>
bool AlternaConDesnudo(Motor& motor, const Consulta& c, const char* nombre, int veces, Conexion& base,
                       const QString& tabla, const QStringList& claves,
                       const std::function<std::pair<double, double>()>& desnudo, Tiempos& t) {
    for (int vez = 0; vez < veces; ++vez) {
        for (int lado = 0; lado < 2; ++lado) {
            if ((lado + vez) % 2 == 0) {
                const double cpu = ComparaFilas::SegundosCPU();
                if (!CorridaMedida(motor, c, nombre, t.corrida)) return false;
                t.cpuCorrida = std::min(t.cpuCorrida, ComparaFilas::SegundosCPU() - cpu);
            } else {
                const auto [pared, cpu] = desnudo();
                t.desnudo = std::min(t.desnudo, pared);
                t.cpuDesnudo = std::min(t.cpuDesnudo, cpu);
                QString diferencia;
                if (!ComparaFilas::Iguales(base, tabla, QStringLiteral("Bench_Corrida"), claves, &diferencia)) {
                    std::fprintf(stderr, "%s: la sentencia no da las filas de la corrida: %s\n", nombre,
                                 qPrintable(diferencia));
                    return false;
                }
            }
        }
    }
    return true;
}

// One line of a kind at one size, `unidad` naming what is counted.
inline void ImprimeRazon(int n, const char* unidad, const char* nombre, const Tiempos& t) {
    std::printf("%8d %s  %-11s  corrida %7.3f s  sentencia %7.3f s  razón %.2f  (cpu %6.3f s / %6.3f s, %.2f)  "
                "filas %lld\n",
                n, unidad, nombre, t.corrida, t.desnudo, t.corrida / t.desnudo, t.cpuCorrida, t.cpuDesnudo,
                t.cpuCorrida / t.cpuDesnudo, static_cast<long long>(t.filas));
    std::fflush(stdout);
}

// The growth of whole runs of a kind from the smallest size to the largest.
inline void ImprimeCrecimiento(const char* nombre, int chico, int grande, const char* unidad, const Tiempos& a,
                               const Tiempos& b) {
    std::printf("crecimiento %-11s  %d → %d %s: corrida %.2f×, sentencia %.2f× (cpu %.2f×, %.2f×)\n", nombre, chico,
                grande, unidad, b.corrida / a.corrida, b.desnudo / a.desnudo, b.cpuCorrida / a.cpuCorrida,
                b.cpuDesnudo / a.cpuDesnudo);
}

// The program folder of one size below `carpeta` ("<prefijo>_<n>"), generated by
// `genera` in a child process unless a main database is already there. `unidad`
// names what is counted in the messages. Empty when the generation failed.
inline QString BaseDeTamano(const QString& carpeta, const QString& prefijo, int n, const char* unidad,
                            const std::function<void(const QString&, int)>& genera) {
    const QString dir = QDir(carpeta).filePath(QStringLiteral("%1_%2").arg(prefijo).arg(n));
    if (!QFileInfo::exists(ArchivoBase(dir))) {
        QDir().mkpath(dir);
        std::printf("generando %d %s en %s …\n", n, unidad, qPrintable(dir));
        std::fflush(stdout);
        if (!MedidaBench::EnHijo([&] { genera(dir, n); })) {
            std::fprintf(stderr, "no se pudo generar la base de %d %s\n", n, unidad);
            return {};
        }
    }
    return dir;
}
