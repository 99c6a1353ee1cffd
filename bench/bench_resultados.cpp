// Opening and reordering a leveled result of four levels in its result window,
// next to the least work that shows the same rows:
//   bare    — the same rows read with SELECT … ORDER BY on the order columns and
//             the codes into the same result model, shown in a plain table view
//             and painted once (what any display must do);
//   window  — the opening as the user gets it: the result window made, its
//             adjustments, total row, numbering of the three upper levels and the
//             leveled rows read in their order into its grids with their shading
//             and colours, shown and painted once;
//   reorder — the order button: by the first measure descending, by name ascending,
//             against the bare SELECT in that order into the model.
// Each figure is the best of five rounds that run every side in turn, on the same
// work database in the same run. Growth is the ratio of the whole openings at the
// largest size over the smallest, next to the ratio of their rows.
//
//   bench_resultados [filas...]            (default 10000 100000)
#include "core/CarpetaPrograma.h"
#include "core/Esquema.h"
#include "core/Mod_Valtemora.h"
#include "core/db/Conexion.h"
#include "core/printing/ModeloResultado.h"
#include "results/MotorResultado.h"
#include "results/ui/VentanaResultado.h"
#include "bench/ResultadoBench.h"
#include "core/Sesion.h"
#include "tests/fixtures/ServiciosGrabados.h"
#include <QApplication>
#include <QTableView>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <ctime>

namespace {

double Segundos(const QElapsedTimer& t) { return double(t.nsecsElapsed()) / 1e9; }

// Wall-clock and processor time of the best run. On a loaded machine the
// processor time shows the work itself; the wall clock adds waits for the disk and
// for other processes.
struct Tiempo {
    double reloj = 1e9, cpu = 1e9;
};

double Cpu() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

// Measures one run and keeps it when it is the best so far.
void Toma(Tiempo& mejor, const std::function<void()>& medir) {
    QElapsedTimer r;
    r.start();
    const double c0 = Cpu();
    medir();
    mejor.cpu = std::min(mejor.cpu, Cpu() - c0);
    mejor.reloj = std::min(mejor.reloj, Segundos(r));
}

void Linea(const char* que, const Tiempo& t, const Tiempo& base) {
    std::printf("    %-22s %.3f s wall (%.2fx)  %.3f s cpu (%.2fx)\n", que, t.reloj, t.reloj / base.reloj, t.cpu,
                t.cpu / base.cpu);
}

// Shows a widget and paints it once, as its first appearance on screen does.
void MuestraYPinta(QWidget& w) {
    w.show();
    QCoreApplication::processEvents();
    w.repaint();
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    std::vector<int> tamanos;
    for (int i = 1; i < argc; ++i) tamanos.push_back(QString::fromLocal8Bit(argv[i]).toInt());
    if (tamanos.empty()) tamanos = {10000, 100000};

    QTemporaryDir dir;
    CarpetaPrograma::Crea(dir.path());
    Sesion sesion;
    sesion.Cn_Trabajo = Conexion::Abre(ArchivoTrabajo(dir.path()));
    Conexion* cn = sesion.Cn_Trabajo.get();
    Esquema::ActualizaTrabajo(*cn, QString());  // the indexes a sales run leaves
    ServiciosGrabados srv;
    const Entorno e{sesion, srv};
    sesion.V_NomEmpresa = QStringLiteral("EMPRESA DEL BENCH");

    std::printf("Result window over TB_ResPer, four levels, best of 5\n");
    std::vector<std::pair<int, Tiempo>> ventanas, desnudos;
    for (int filas : tamanos) {
        const int n = ResultadoBench::Llena(*cn, filas);
        const ConsultaResultado q = ResultadoBench::Consulta();

        // The order columns the window computes, written once (not measured).
        ResultadoBench::GuardaNumerada(*cn, q);
        const QString sql = QStringLiteral(
            "SELECT F_N1, F_N2, F_N3, F_N4, F_Nm, F_C1, F_C2, F_Nv, F_RCV FROM TB_ResPer WHERE F_O1 <> 0 "
            "ORDER BY F_O1, F_O2, F_O3, F_O4, F_N1, F_N2, F_N3, F_N4");
        const QString sqlCifra = QStringLiteral(
            "SELECT F_N1, F_N2, F_N3, F_N4, F_Nm, F_C1, F_C2, F_Nv, F_RCV FROM TB_ResPer WHERE F_O1 <> 0 "
            "ORDER BY F_O1, F_O2, F_O3, F_O4, F_C1 DESC");
        const QString sqlNombre = QStringLiteral(
            "SELECT F_N1, F_N2, F_N3, F_N4, F_Nm, F_C1, F_C2, F_Nv, F_RCV FROM TB_ResPer WHERE F_O1 <> 0 "
            "ORDER BY F_O1, F_O2, F_O3, F_O4, ClaveEspanol(F_Nm)");

        // Five rounds, each side once per round, every table laid out afresh.
        Tiempo ventana, bare, cifra, bareCifra, nombre, bareNombre;
        int mostradas = 0;
        bool asc = false;
        for (int vuelta = 0; vuelta < 5; ++vuelta) {
            ResultadoBench::Restaura(*cn);
            Toma(ventana, [&] {
                VentanaResultado v(e, q);
                MuestraYPinta(v);
                mostradas = v.ModeloNiveles().Filas();
            });
            ResultadoBench::Restaura(*cn, QStringLiteral("Numerada"));
            Toma(bare, [&] {
                ModeloResultado desnudo;
                desnudo.Carga(*cn, sql);
                QTableView vista;
                vista.setModel(&desnudo);
                MuestraYPinta(vista);
            });
            {
                ModeloResultado desnudo;
                Toma(bareCifra, [&] { desnudo.Carga(*cn, sqlCifra); });
                Toma(bareNombre, [&] { desnudo.Carga(*cn, sqlNombre); });
            }
            ResultadoBench::Restaura(*cn);
            MotorResultado m(*cn, q);
            ModeloResultado total, niveles;
            m.LeeTotal(total);
            m.VerNiveles(niveles);
            Toma(cifra, [&] { m.Ordena(QStringLiteral("F_C1"), asc = !asc, niveles); });
            Toma(nombre, [&] { m.Ordena(QStringLiteral("F_Nm"), asc = !asc, niveles); });
        }

        std::printf("  %d rows, %d shown\n", n, mostradas);
        Linea("bare model + view", bare, bare);
        Linea("window opening", ventana, bare);
        Linea("bare SELECT by measure", bareCifra, bareCifra);
        Linea("reorder by measure", cifra, bareCifra);
        Linea("bare SELECT by name", bareNombre, bareNombre);
        Linea("reorder by name", nombre, bareNombre);
        ventanas.emplace_back(n, ventana);
        desnudos.emplace_back(n, bare);
    }
    if (ventanas.size() >= 2) {
        const auto& a = ventanas.front();
        const auto& b = ventanas.back();
        std::printf("  growth %d -> %d rows (%.1fx the rows): window opening %.2fx wall, %.2fx cpu; "
                    "bare %.2fx wall, %.2fx cpu\n",
                    a.first, b.first, double(b.first) / a.first, b.second.reloj / a.second.reloj,
                    b.second.cpu / a.second.cpu, desnudos.back().second.reloj / desnudos.front().second.reloj,
                    desnudos.back().second.cpu / desnudos.front().second.cpu);
    }
    return 0;
}
