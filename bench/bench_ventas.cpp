// The sales engine over generated main databases (about 10,000 clients and 10,000
// products; with --catalogo grande 20,000 and 50,000, with --catalogo minimo 100 and
// 100), each kind with four levels (the salesperson of the client, the client, the
// product line, the product), next to the least work that gives the same rows: one
// hand-written statement per kind that reads the lines once and writes the finished
// result (every level, the names, the total row, the percentages and the change, the
// all-zero rows left out) into the result table, emptied in the same transaction, on
// the same file in the same process, timed both under the program's settings and at
// SQLite's defaults (as the sqlite3 shell runs it), with the lines grouped as they are
// or first by party, client and product (less work where a client buys a product over
// and over: --catalogo minimo), the fastest counting. The bench checks that both leave
// the same rows (to the cent). Prints for each size and kind the run, the statement,
// their ratio (goal: 1.15 or less), the CPU seconds of both (the machine may be
// shared); then the growth of whole runs from the smallest to the largest size (goal:
// 12 or less for ten times the lines: linear) and the peak memory.
//   bench_ventas [lines …=100000 1000000] [--veces 2] [--carpeta DIR] [--catalogo grande|minimo]
// The database of each size is generated once in a child process (so its memory does
// not count); with --carpeta it is kept in DIR and reused by later runs. Each kind runs
// once unmeasured first; then run and statement alternate --veces times, which goes
// first alternating too; the best of each counts.
#include "bench/BancoVentas.h"
#include "bench/BasesBench.h"
#include "bench/ComparaFilas.h"
#include "core/CarpetaPrograma.h"
#include "core/Mod_Valtemora.h"
#include "core/db/BaseTrabajo.h"
#include "core/db/Conexion.h"
#include "sales/MotorVentas.h"
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <map>

namespace {

using namespace BancoVentas;

// The least work of one kind, in one transaction: its result table emptied and
// written by the statement; seconds of wall clock and of CPU.
std::pair<double, double> Desnudo(Conexion& base, TipoConsulta tipo, const ConsultaVentas& c, bool crudo) {
    const auto [sql, v] = SentenciaDesnuda(tipo, c, crudo);
    const double cpu = ComparaFilas::SegundosCPU();
    QElapsedTimer t;
    t.start();
    Transaccion tr(base);
    // Emptying the previous result is part of the least work, as it is of the run.
    base.Ejecuta(QStringLiteral("DELETE FROM trabajo.%1").arg(QLatin1String(TablaDe(tipo))));
    base.Ejecuta(sql, v);
    tr.Confirma();
    return {t.nsecsElapsed() / 1e9, ComparaFilas::SegundosCPU() - cpu};
}

// The engine as a user who may see every measure runs it.
struct MotorSinRestriccion {
    MotorVentas& motor;
    const TablaPermisos cifras = CifrasDe(QString(50, QLatin1Char('S')));
    MotorVentas::Resultado Ejecuta(const ConsultaVentas& c) { return motor.Ejecuta(c, cifras); }
};

}  // namespace

int main(int argc, char** argv) {
    const ArgumentosBench args(argc, argv);
    const std::vector<int>& tamanos = args.tamanos;
    const int veces = args.veces;
    const QString& carpeta = args.carpeta;

    std::map<int, std::map<int, Tiempos>> todo;
    for (int lineas : tamanos) {
        const QString dir = BaseDeTamano(carpeta, args.catalogo.Prefijo("ventas"), lineas, "líneas",
                                         [&](const QString& d, int n) { GeneraVentas(d, n, args.catalogo); });
        if (dir.isEmpty()) return 1;
        auto base = Conexion::Abre(ArchivoBase(dir));
        const QString rutaTrabajo = ArchivoTrabajo(dir);
        auto omision = ConexionPorOmision(dir);
        MotorVentas ventas(*base, rutaTrabajo);
        MotorSinRestriccion motor{ventas};
        for (TipoConsulta tipo : {TipoConsulta::Periodo, TipoConsulta::Comparativa, TipoConsulta::Anual}) {
            Tiempos& t = todo[lineas][int(tipo)];
            const ConsultaVentas c = Consulta(tipo);
            // One run unmeasured first, so that neither timing pays for reading the
            // main database from disk; its rows are the ones the statement must give.
            if (!motor.Ejecuta(c).Ok()) return 1;
            // A run leaves the work file detached; the statements here read and write it.
            AdjuntaTrabajo(*base, rutaTrabajo);
            const QString tabla = QStringLiteral("trabajo.") + QLatin1String(TablaDe(tipo));
            ComparaFilas::Copia(*base, tabla, QStringLiteral("Bench_Corrida"));
            t.filas = base->Valor(QStringLiteral("SELECT count(*) FROM ") + tabla).toLongLong();
            if (!AlternaConDesnudo(motor, c, Nombre(tipo), veces, *base, tabla,
                                   {QStringLiteral("F_Nv"), QStringLiteral("F_N1"), QStringLiteral("F_N2"),
                                    QStringLiteral("F_N3"), QStringLiteral("F_N4"), QStringLiteral("F_RCV"),
                                    QStringLiteral("F_Nm")},
                                   [&] {
                                       // Both ways of grouping the lines; the one grouped
                                       // first runs last, so its rows are the ones checked.
                                       auto ambas = [&](bool crudo) {
                                           return MasRapido(
                                               [&] {
                                                   AdjuntaTrabajo(*base, rutaTrabajo);
                                                   return Desnudo(*base, tipo, c, crudo);
                                               },
                                               [&] { return Desnudo(*omision, tipo, c, crudo); });
                                       };
                                       return MasRapido([&] { return ambas(false); }, [&] { return ambas(true); });
                                   }, t))
                return 1;
            ImprimeRazon(lineas, "líneas", Nombre(tipo), t);
        }
    }
    if (tamanos.size() >= 2) {
        const int chico = tamanos.front(), grande = tamanos.back();
        for (TipoConsulta tipo : {TipoConsulta::Periodo, TipoConsulta::Comparativa, TipoConsulta::Anual}) {
            ImprimeCrecimiento(Nombre(tipo), chico, grande, "líneas", todo[chico][int(tipo)],
                               todo[grande][int(tipo)]);
        }
    }
    std::printf("memoria pico: %.1f MB\n", MedidaBench::PicoMB());
    return 0;
}
