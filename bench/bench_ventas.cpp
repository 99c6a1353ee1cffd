// The sales engine over generated main databases (about 10,000 clients and 10,000
// products), each kind with four levels (the salesperson of the client, the client,
// the product line, the product), next to the bare work: the same grouped INSERT …
// SELECT statements the run executes, run alone on the same file in the same process
// into the emptied result table, in one transaction. For the comparative and annual
// kinds those are the statements that merge each range's or month's rows into the
// rows of the ranges or months before (on the unique key the run makes for them,
// which the bare side makes too, on the empty table). Prints for each size and kind
// the run, the bare inserts, their ratio (goal: 1.3 or less) and the post-processing
// (run minus bare); then the growth of the post-processing from the smallest to the
// largest size (goal: 12 or less for ten times the lines) and the peak memory.
//   bench_ventas [lines …=100000 1000000] [--veces 2] [--carpeta DIR]
// The database of each size is generated once in a child process (so its memory does
// not count); with --carpeta it is kept in DIR and reused by later runs. Each kind runs
// once unmeasured first; then run and bare alternate --veces times, the best counts.
#include "bench/BasesBench.h"
#include "core/CarpetaPrograma.h"
#include "core/db/Conexion.h"
#include "sales/MotorVentas.h"
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <map>

namespace {

constexpr int kClientes = 10000, kProveedores = 500, kProductos = 10000, kVendedores = 50, kLineas = 20;

// A program folder whose main database holds the catalogues and `lineas` sales lines
// over 2012 and 2013, with the keys and indexes an imported database has.
void Genera(const QString& carpeta, int lineas) {
    CarpetaPrograma::Crea(carpeta);
    auto cn = Conexion::Abre(RutaBase(carpeta));
    Azar a(lineas);
    Transaccion t(*cn);
    LlenaPartes(*cn, kClientes, kProveedores, kVendedores);
    {
        Sentencia st = cn->Prepara(QStringLiteral(
            "INSERT INTO TB_Producto (F_ClaPro, F_NomPro, F_LinPro, F_CP1) VALUES "
            "(printf('P%07d', ?), 'PRODUCTO ' || ?, printf('L%02d', ?), printf('X%d', ?))"));
        for (int i = 0; i < kProductos; ++i) {
            st.LigaEntero(1, i);
            st.LigaEntero(2, i);
            st.LigaEntero(3, i % kLineas);
            st.LigaEntero(4, i % 40);
            st.Corre();
        }
    }
    for (int i = 0; i < kLineas; ++i)
        cn->EjecutaScript(
            QStringLiteral("INSERT INTO TB_Linea (F_ClaLin, F_NomLin) VALUES ('L%1', 'LINEA %1')").arg(i, 2, 10, QLatin1Char('0')));
    {
        Sentencia st = cn->Prepara(QStringLiteral(
            "INSERT INTO TB_Factura (F_CVM, F_NCon, F_IDMod, F_ClaDoc, F_Cliente, F_FecApl, F_Vende, "
            "F_Produc, F_TipPro, F_Aux, F_Precio, F_Unidad, F_VtaNet, F_Costo, F_Utilid, F_VtaBru) VALUES "
            "(?, ?, 'F', printf('F%08d', ?), printf('%06d', ?), ?, printf('V%02d', ?), printf('P%07d', ?), "
            "'P', 'A', ?, ?, ?, ?, ?, ?)"));
        const QDate inicio(2012, 1, 1);
        for (int i = 0; i < lineas; ++i) {
            const bool proveedor = a.Menor(20) == 0;
            st.LigaTexto(1, proveedor ? "V" : "C");
            st.LigaEntero(2, proveedor ? 52 : (a.Menor(4) == 0 ? 51 : 2));
            st.LigaEntero(3, i / 5);
            st.LigaEntero(4, proveedor ? a.Menor(kProveedores) : a.Menor(kClientes));
            st.LigaTexto(5, inicio.addDays(a.Menor(731)).toString(Qt::ISODate).toLatin1());
            st.LigaEntero(6, a.Menor(kVendedores + 2));  // a few salespeople are unknown
            st.LigaEntero(7, a.Menor(kProductos));
            const double unidades = 1 + a.Menor(20), precio = 5 + a.Menor(500) / 4.0;
            const double venta = unidades * precio, costo = venta * (0.5 + a.Menor(40) / 100.0);
            st.LigaReal(8, precio);
            st.LigaReal(9, unidades);
            st.LigaReal(10, venta);
            st.LigaReal(11, costo);
            st.LigaReal(12, venta - costo);
            st.LigaReal(13, venta);
            st.Corre();
        }
    }
    cn->EjecutaScript(QStringLiteral("CREATE UNIQUE INDEX IF NOT EXISTS Ind_Cliente ON TB_Cliente (F_CV, F_ClaCli)"));
    cn->EjecutaScript(QStringLiteral("CREATE UNIQUE INDEX IF NOT EXISTS Ind_Producto ON TB_Producto (F_ClaPro)"));
    t.Confirma();
    cn->EjecutaScript(QStringLiteral("ANALYZE"));
}

ConsultaVentas Consulta(TipoConsulta tipo) {
    ConsultaVentas c;
    c.tipo = tipo;
    const char* niveles[] = {"F_ClaRep", "F_ClaCli", "F_LinPro", "F_ClaPro"};
    for (int i = 0; i < 4; ++i) c.niveles[i] = {QLatin1String(niveles[i]), QLatin1String(niveles[i]), QLatin1Char('C')};
    if (tipo == TipoConsulta::Periodo) {
        const char* cifras[] = {"F_VtaNet", "F_Costo", "F_PorUti", "F_Unidad"};
        for (int i = 0; i < 4; ++i) c.cifras[i] = {QLatin1String(cifras[i]), QLatin1String(cifras[i]), QLatin1Char('S')};
    } else {
        c.cifras[0] = {QStringLiteral("F_PorUti"), QStringLiteral("F_PorUti"), QLatin1Char('S')};
    }
    c.fi = QDate(2013, 1, 1);
    c.ff = QDate(2013, 12, 31);
    c.fic = QDate(2012, 1, 1);
    c.ffc = QDate(2012, 12, 31);
    c.mesIni = QDate(2013, 1, 1);
    c.mesFin = QDate(2013, 12, 1);
    c.conceptos = {2, 51};
    return c;
}

const char* Nombre(TipoConsulta t) {
    return t == TipoConsulta::Periodo ? "periodo" : t == TipoConsulta::Comparativa ? "comparativa" : "anual";
}

struct Tiempos {
    double corrida = 1e30, desnudo = 1e30;
    qint64 filas = 0;
};

// The grouped inserts of the last run, alone, into the emptied result table they
// wrote, with what the run executed right before them (the merge key of ranges and
// months, made on the empty table); what the run executed right after them (dropping
// that key) follows outside the timing.
double Desnudo(Conexion& base, const MotorVentas& m) {
    base.Ejecuta(QStringLiteral("DELETE FROM trabajo.TB_ResPer"));
    base.Ejecuta(QStringLiteral("DELETE FROM trabajo.TB_ResCom"));
    base.Ejecuta(QStringLiteral("DELETE FROM trabajo.TB_ResAnu"));
    QElapsedTimer t;
    t.start();
    Transaccion tr(base);
    for (const QString& s : m.PreviasInserciones()) base.Ejecuta(s);
    for (const auto& i : m.Inserciones()) base.Ejecuta(i.sql, i.valores);
    tr.Confirma();
    const double segundos = t.nsecsElapsed() / 1e9;
    for (const QString& s : m.PosterioresInserciones()) base.Ejecuta(s);
    return segundos;
}

}  // namespace

int main(int argc, char** argv) {
    const ArgumentosBench args(argc, argv);
    const std::vector<int>& tamanos = args.tamanos;
    const int veces = args.veces;
    const QString& carpeta = args.carpeta;

    std::map<int, std::map<int, Tiempos>> todo;
    for (int lineas : tamanos) {
        const QString dir = BaseDeTamano(carpeta, QStringLiteral("ventas"), lineas, "líneas", Genera);
        if (dir.isEmpty()) return 1;
        auto base = Conexion::Abre(RutaBase(dir));
        MotorVentas motor(*base, QDir(dir).filePath(QStringLiteral("VALTEMORA.ZMR")));
        for (TipoConsulta tipo : {TipoConsulta::Periodo, TipoConsulta::Comparativa, TipoConsulta::Anual}) {
            Tiempos& t = todo[lineas][int(tipo)];
            const ConsultaVentas c = Consulta(tipo);
            // One run unmeasured first, so that neither timing pays for reading the
            // main database from disk.
            if (!motor.Ejecuta(c).Ok()) return 1;
            for (int v = 0; v < veces; ++v) {
                if (!CorridaMedida(motor, c, Nombre(tipo), t.corrida)) return 1;
                t.filas = base->Valor(QStringLiteral("SELECT (SELECT count(*) FROM trabajo.TB_ResPer) + "
                                                     "(SELECT count(*) FROM trabajo.TB_ResCom) + "
                                                     "(SELECT count(*) FROM trabajo.TB_ResAnu)"))
                              .toLongLong();
                t.desnudo = std::min(t.desnudo, Desnudo(*base, motor));
            }
            std::printf("%8d líneas  %-11s  corrida %7.3f s  inserciones desnudas %7.3f s  razón %.2f  "
                        "posproceso %6.3f s  filas %lld\n",
                        lineas, Nombre(tipo), t.corrida, t.desnudo, t.corrida / t.desnudo,
                        std::max(0.0, t.corrida - t.desnudo), t.filas);
            std::fflush(stdout);
        }
    }
    if (tamanos.size() >= 2) {
        const int chico = tamanos.front(), grande = tamanos.back();
        for (TipoConsulta tipo : {TipoConsulta::Periodo, TipoConsulta::Comparativa, TipoConsulta::Anual}) {
            const Tiempos& a = todo[chico][int(tipo)];
            const Tiempos& b = todo[grande][int(tipo)];
            // The post-processing is the run minus the bare inserts, 0 when the run came
            // out faster; below a tenth of a second it is within the noise of the two
            // timings and no growth is told.
            const double pa = std::max(0.0, a.corrida - a.desnudo), pb = std::max(0.0, b.corrida - b.desnudo);
            if (pa < 0.1)
                std::printf("posproceso %-11s  %d → %d líneas: %.3f s → %.3f s (el primero, dentro del ruido)\n", Nombre(tipo),
                            chico, grande, pa, pb);
            else
                std::printf("posproceso %-11s  %d → %d líneas: %.3f s → %.3f s, %.2f×\n", Nombre(tipo), chico, grande, pa,
                            pb, pb / pa);
        }
    }
    std::printf("memoria pico: %.1f MB\n", MedidaBench::PicoMB());
    return 0;
}
