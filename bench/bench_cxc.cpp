// The receivables engine over generated main databases (about 10,000 clients, or
// 20,000 with --catalogo grande, 500
// suppliers, one document row and up to three payments per reference), the aging and
// the by-concept kind with four levels, each next to the least work that gives the
// same rows: one hand-written statement that reads the clients' movements once and
// writes the four levels with their names, the total row and what the result window
// shows (the date level's day numbers, the padded concept codes) into the result
// table, emptied in the same transaction, on the same file in the same process, timed both
// under the program's settings and at SQLite's defaults, the faster counting (for the
// aging: the open balance of each reference with its describing document row, in its
// age bucket, and no all-zero row). The bench checks that both leave the same rows
// (to the cent). Prints for each size and kind the run, the statement, their ratio
// (goal: 1.15 or less) and the CPU seconds of both (the machine may be shared); then
// the growth of whole runs from the smallest to the largest size (goal: 12 or less
// for ten times the movements: linear) and the peak memory.
//   bench_cxc [movements …=100000 1000000] [--veces 2] [--carpeta DIR] [--catalogo grande]
// The database of each size is generated once in a child process; with --carpeta it
// is kept in DIR and reused by later runs. Each kind runs once unmeasured first; then
// run and statement alternate --veces times, which goes first alternating too; the
// best of each counts.
#include "bench/BancoCxc.h"
#include "bench/BasesBench.h"
#include "bench/ComparaFilas.h"
#include "core/CarpetaPrograma.h"
#include "core/Mod_Valtemora.h"
#include "core/db/BaseTrabajo.h"
#include "core/db/Conexion.h"
#include "receivables/CamposCxc.h"
#include "receivables/MotorCxc.h"
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <map>

namespace {

using namespace BancoCxc;

// The least work of one kind, in one transaction: the result table emptied and
// written by the statement; seconds of wall clock and of CPU.
std::pair<double, double> Desnudo(Conexion& base, const ConsultaCxc& c) {
    const double cpu = ComparaFilas::SegundosCPU();
    QElapsedTimer t;
    t.start();
    Transaccion tr(base);
    // Emptying the previous result is part of the least work, as it is of the run.
    base.Ejecuta(QStringLiteral("DELETE FROM trabajo.TB_ResCxc"));
    const auto [sql, v] = SentenciaDesnuda(c);
    base.Ejecuta(sql, v);
    tr.Confirma();
    return {t.nsecsElapsed() / 1e9, ComparaFilas::SegundosCPU() - cpu};
}

}  // namespace

int main(int argc, char** argv) {
    const ArgumentosBench args(argc, argv);
    const std::vector<int>& tamanos = args.tamanos;
    const int veces = args.veces;
    const QString& carpeta = args.carpeta;

    const TipoCxc tipos[] = {TipoCxc::Antiguedad, TipoCxc::PorConcepto};
    std::map<int, std::map<int, Tiempos>> todo;
    for (int movs : tamanos) {
        const QString dir = BaseDeTamano(carpeta, args.catalogo.Prefijo("cxc"), movs, "movimientos",
                                         [&](const QString& d, int n) { GeneraCxc(d, n, args.catalogo); });
        if (dir.isEmpty()) return 1;
        auto base = Conexion::Abre(ArchivoBase(dir));
        const QString rutaTrabajo = ArchivoTrabajo(dir);
        auto omision = ConexionPorOmision(dir);
        MotorCxc motor(*base, rutaTrabajo);
        for (TipoCxc tipo : tipos) {
            Tiempos& t = todo[movs][int(tipo)];
            const ConsultaCxc c = Consulta(tipo);
            if (!motor.Ejecuta(c).Ok()) return 1;
            // A run leaves the work file detached; the statements here read and write it.
            AdjuntaTrabajo(*base, rutaTrabajo);
            const QString tabla = QStringLiteral("trabajo.TB_ResCxc");
            ComparaFilas::Copia(*base, tabla, QStringLiteral("Bench_Corrida"));
            t.filas = base->Valor(QStringLiteral("SELECT count(*) FROM ") + tabla).toLongLong();
            if (!AlternaConDesnudo(motor, c, Nombre(tipo), veces, *base, tabla,
                                   {QStringLiteral("F_Nv"), QStringLiteral("F_N1"), QStringLiteral("F_N2"),
                                    QStringLiteral("F_N3"), QStringLiteral("F_N4"), QStringLiteral("F_Nm")},
                                   [&] {
                                       return MasRapido(
                                           [&] {
                                               AdjuntaTrabajo(*base, rutaTrabajo);
                                               return Desnudo(*base, c);
                                           },
                                           [&] { return Desnudo(*omision, c); });
                                   }, t))
                return 1;
            ImprimeRazon(movs, "movimientos", Nombre(tipo), t);
        }
    }
    if (tamanos.size() >= 2) {
        const int chico = tamanos.front(), grande = tamanos.back();
        for (TipoCxc tipo : tipos) {
            ImprimeCrecimiento(Nombre(tipo), chico, grande, "movimientos", todo[chico][int(tipo)],
                               todo[grande][int(tipo)]);
        }
    }
    std::printf("memoria pico: %.1f MB\n", MedidaBench::PicoMB());
    return 0;
}
