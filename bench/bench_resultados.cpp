// Opening and reordering a leveled result of four levels in its result window's
// engine, next to the bare statement:
//   bare    — the same rows read with SELECT … ORDER BY on the order columns and
//             the codes into the same result model (what any display must do);
//   open    — the window's opening: adjustments, total row, numbering of the three
//             upper levels, the leveled rows read in their order (the order columns
//             computed by the reading statement) into the model with their shading
//             and colours;
//   reorder — the order button: by the first measure descending, by name ascending.
// Each figure is the best of five rounds that run every side in turn, on the same
// work database in the same run.
//
//   bench_resultados [filas...]            (default 10000 100000)
#include "core/CarpetaPrograma.h"
#include "core/Esquema.h"
#include "core/db/Conexion.h"
#include "core/printing/ModeloResultado.h"
#include "results/MotorResultado.h"
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <ctime>

namespace {

double Segundos(const QElapsedTimer& t) { return double(t.nsecsElapsed()) / 1e9; }

// A period result as a four-level run by client leaves it: 20 products per level-3
// group, 10 level-3 groups per level-2 group, 20 level-2 groups per client, every
// level split by party (a fifth of the lines are a supplier's); subtotals and
// the total summed by grouped inserts; kept as a template to start each run from.
int Llena(Conexion& cn, int filas) {
    const int hojas = std::max(1, int(filas / 1.1105));
    Transaccion t(cn);
    cn.EjecutaScript(QStringLiteral("DROP TABLE IF EXISTS Plantilla; DELETE FROM TB_ResPer;"));
    cn.Ejecuta(QStringLiteral(
                   "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < ? - 1) "
                   "INSERT INTO TB_ResPer (F_Nv, F_N1, F_N2, F_N3, F_N4, F_Nm, F_C1, F_C2, F_C3, F_C4, F_Ut, F_Vt, F_Cs, "
                   "F_O1, F_O2, F_O3, F_O4, F_RCV) "
                   "SELECT 4, printf('C%04d', i / 4000), printf('L%05d', i / 200), printf('Z%06d', i / 20), "
                   "printf('P%07d', (i * 7919) % 1000003), 'PRODUCTO NUMERO ' || ((i * 7919) % 1000003), "
                   "((i * 37) % 1009) * 1.25, (i % 13) - 6, 0, 0, 0, 0, 0, 0, 0, 0, 0, iif(i % 5 = 0, 'V', 'C') FROM n"),
               {hojas});
    const char* arriba[] = {
        "INSERT INTO TB_ResPer (F_Nv, F_N1, F_N2, F_N3, F_N4, F_Nm, F_C1, F_C2, F_C3, F_C4, F_Ut, F_Vt, F_Cs, F_O1, F_O2, "
        "F_O3, F_O4, F_RCV) SELECT 3, F_N1, F_N2, F_N3, '', 'SUBCLASIFICACION ' || F_N3, sum(F_C1), sum(F_C2), 0, 0, 0, 0, "
        "0, 0, 0, 0, 99999, F_RCV FROM TB_ResPer WHERE F_Nv = 4 GROUP BY F_N1, F_N2, F_N3, F_RCV",
        "INSERT INTO TB_ResPer (F_Nv, F_N1, F_N2, F_N3, F_N4, F_Nm, F_C1, F_C2, F_C3, F_C4, F_Ut, F_Vt, F_Cs, F_O1, F_O2, "
        "F_O3, F_O4, F_RCV) SELECT 2, F_N1, F_N2, '', '', 'LINEA ' || F_N2, sum(F_C1), sum(F_C2), 0, 0, 0, 0, 0, 0, 0, "
        "99999, 99999, F_RCV FROM TB_ResPer WHERE F_Nv = 3 GROUP BY F_N1, F_N2, F_RCV",
        "INSERT INTO TB_ResPer (F_Nv, F_N1, F_N2, F_N3, F_N4, F_Nm, F_C1, F_C2, F_C3, F_C4, F_Ut, F_Vt, F_Cs, F_O1, F_O2, "
        "F_O3, F_O4, F_RCV) SELECT 1, F_N1, '', '', '', 'CLIENTE ' || F_N1, sum(F_C1), sum(F_C2), 0, 0, 0, 0, 0, 0, 99999, "
        "99999, 99999, F_RCV FROM TB_ResPer WHERE F_Nv = 2 GROUP BY F_N1, F_RCV",
        "INSERT INTO TB_ResPer (F_Nv, F_N1, F_N2, F_N3, F_N4, F_Nm, F_C1, F_C2, F_C3, F_C4, F_Ut, F_Vt, F_Cs, F_O1, F_O2, "
        "F_O3, F_O4, F_RCV) SELECT 9, '', '', '', '', 'TOTAL CONSULTA', sum(F_C1), sum(F_C2), 0, 0, 0, 0, 0, 99999, 99999, "
        "99999, 99999, 'Z' FROM TB_ResPer WHERE F_Nv = 1 GROUP BY ''",
        "CREATE TABLE Plantilla AS SELECT * FROM TB_ResPer",
    };
    for (const char* s : arriba) cn.Ejecuta(QString::fromLatin1(s));
    t.Confirma();
    return cn.Valor(QStringLiteral("SELECT count(*) FROM TB_ResPer")).toInt();
}

// Lays the result table out afresh from a template, as a run leaves it.
void Restaura(Conexion& cn, const QString& plantilla = QStringLiteral("Plantilla")) {
    Transaccion t(cn);
    cn.EjecutaScript(QStringLiteral("DELETE FROM TB_ResPer; INSERT INTO TB_ResPer SELECT * FROM %1;").arg(plantilla));
    t.Confirma();
}

ConsultaResultado Consulta() {
    ConsultaResultado q;
    q.tipo = TipoResultado::Periodo;
    q.campos = {QStringLiteral("F_ClaCli"), QStringLiteral("F_LinPro"), QStringLiteral("F_CP1"), QStringLiteral("F_ClaPro")};
    q.titulos = {QStringLiteral("Cliente"), QStringLiteral("Linea"), QStringLiteral("SubCls 1"), QStringLiteral("Producto")};
    q.cifras = {QStringLiteral("Vta.Neta"), QStringLiteral("Unidades"), {}, {}};
    q.colores = {0xC00000, 0xC0, 0xC0, 0xC0};
    q.nivelCVM = {true, true, true, true};
    return q;
}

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

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    std::vector<int> tamanos;
    for (int i = 1; i < argc; ++i) tamanos.push_back(QString::fromLocal8Bit(argv[i]).toInt());
    if (tamanos.empty()) tamanos = {10000, 100000};

    QTemporaryDir dir;
    CarpetaPrograma::Crea(dir.path());
    auto cn = Conexion::Abre(QDir(dir.path()).filePath(QStringLiteral("VALTEMORA.ZMR")));
    Esquema::ActualizaTrabajo(*cn, QString());  // the indexes a sales run leaves

    std::printf("Result window engine over TB_ResPer, four levels, best of 5\n");
    std::vector<std::pair<int, double>> porFila;
    for (int filas : tamanos) {
        const int n = Llena(*cn, filas);
        const ConsultaResultado q = Consulta();

        // The order columns the opening computes, written once (not measured) into a
        // second template: the bare side reads the same rows in the same order.
        {
            Restaura(*cn);
            MotorResultado m(*cn, q);
            ModeloResultado niveles;
            m.VerNiveles(niveles);
            QStringList sets;
            for (int j = 1; j <= 4; ++j) sets << QStringLiteral("F_O%1 = %2").arg(j).arg(m.ColumnaOrden(j));
            cn->Ejecuta(QStringLiteral("UPDATE TB_ResPer SET ") + sets.join(QStringLiteral(", ")));
            cn->EjecutaScript(
                QStringLiteral("DROP TABLE IF EXISTS Numerada; CREATE TABLE Numerada AS SELECT * FROM TB_ResPer;"));
        }
        const QString sql = QStringLiteral(
            "SELECT F_N1, F_N2, F_N3, F_N4, F_Nm, F_C1, F_C2, F_Nv, F_RCV FROM TB_ResPer WHERE F_O1 <> 0 "
            "ORDER BY F_O1, F_O2, F_O3, F_O4, F_N1, F_N2, F_N3, F_N4");
        const QString sqlNombre = QStringLiteral(
            "SELECT F_N1, F_N2, F_N3, F_N4, F_Nm, F_C1, F_C2, F_Nv, F_RCV FROM TB_ResPer WHERE F_O1 <> 0 "
            "ORDER BY F_O1, F_O2, F_O3, F_O4, ClaveEspanol(F_Nm)");

        // Five rounds, each side once per round, every table laid out afresh.
        ModeloResultado abierto, desnudo, niveles;
        Tiempo abrir, bare, cifra, nombre, bareNombre;
        bool asc = false;
        for (int vuelta = 0; vuelta < 5; ++vuelta) {
            Restaura(*cn);
            Toma(abrir, [&] {
                MotorResultado m(*cn, q);
                ModeloResultado total;
                m.Prepara();
                m.LeeTotal(total);
                m.VerNiveles(abierto);
            });
            Restaura(*cn, QStringLiteral("Numerada"));
            Toma(bare, [&] { desnudo.Carga(*cn, sql); });
            Toma(bareNombre, [&] { desnudo.Carga(*cn, sqlNombre); });
            Restaura(*cn);
            MotorResultado m(*cn, q);
            ModeloResultado total;
            m.Prepara();
            m.LeeTotal(total);
            m.VerNiveles(niveles);
            Toma(cifra, [&] { m.Ordena(QStringLiteral("F_C1"), asc = !asc, niveles); });
            Toma(nombre, [&] { m.Ordena(QStringLiteral("F_Nm"), asc = !asc, niveles); });
        }

        std::printf("  %d rows, %d shown\n", n, abierto.Filas());
        Linea("bare SELECT ORDER BY", bare, bare);
        Linea("open", abrir, bare);
        Linea("reorder by measure", cifra, bare);
        Linea("bare SELECT by name", bareNombre, bareNombre);
        Linea("reorder by name", nombre, bareNombre);
        porFila.emplace_back(n, abrir.cpu / n);
    }
    if (porFila.size() >= 2)
        std::printf("  open cpu time per row: %.2f us at %d rows, %.2f us at %d rows (growth %.2fx per row)\n",
                    porFila.front().second * 1e6, porFila.front().first, porFila.back().second * 1e6,
                    porFila.back().first, porFila.back().second / porFila.front().second);
    return 0;
}
