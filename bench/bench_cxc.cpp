// The receivables engine over generated main databases (about 10,000 clients, 500
// suppliers, one document row and up to three payments per reference), the aging and
// the by-concept kind with four levels, next to the bare work: the same grouped
// statements the run executes (for the aging, the balance insert with its
// describing-row lookup, then the level inserts), run alone on the same file in the
// same process, in one transaction. Prints for each size and kind the run, the bare
// statements, their ratio (goal: 1.3 or less) and the grouped balance sums alone
// (no lookup, no insert); then the growth of each run from the smallest to the
// largest size (goal: 12 or less for ten times the movements: linear) and the peak
// memory.
//   bench_cxc [movements …=100000 1000000] [--veces 2] [--carpeta DIR]
// The database of each size is generated once in a child process; with --carpeta it
// is kept in DIR and reused by later runs. Each kind runs once unmeasured first; then
// run and bare alternate --veces times, the best counts.
#include "bench/BasesBench.h"
#include "core/CarpetaPrograma.h"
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

constexpr int kClientes = 10000, kProveedores = 500, kVendedores = 50;

// A program folder whose main database holds the catalogues and about `movs`
// receivables and payables movements over 2012 and 2013, with the keys and indexes
// an imported database has.
void Genera(const QString& carpeta, int movs) {
    CarpetaPrograma::Crea(carpeta);
    auto cn = Conexion::Abre(RutaBase(carpeta));
    Azar a(movs);
    Transaccion t(*cn);
    LlenaPartes(*cn, kClientes, kProveedores, kVendedores);
    for (const char* cv : {"C", "V"})
        for (int n : {1, 2, 3, 10, 11})
            cn->Ejecuta(QStringLiteral("INSERT INTO TB_ConCxc (F_CVCon, F_NumCon, F_NomCon) VALUES (?, ?, ?)"),
                        {QLatin1String(cv), n, QStringLiteral("CONCEPTO %1").arg(n)});
    Sentencia st = cn->Prepara(QStringLiteral(
        "INSERT INTO TB_Cxc (F_CVC, F_Cliente, F_Vende, F_TipMov, F_Refer, F_Import, F_FecApl, "
        "F_FecVen, F_NomDoc, F_ImpME, F_AB) VALUES (?, printf('%06d', ?), printf('V%02d', ?), ?, "
        "printf('R%08d', ?), ?, ?, ?, 'DOCUMENTO', ?, ?)"));
    const QDate inicio(2012, 1, 1);
    int escritos = 0, referencia = 0;
    while (escritos < movs) {
        const bool proveedor = a.Menor(20) == 0;
        const int parte = proveedor ? a.Menor(kProveedores) : a.Menor(kClientes);
        const int vende = a.Menor(kVendedores + 2);  // a few salespeople are unknown
        const QDate doc = inicio.addDays(a.Menor(731));
        const double importe = 100 + a.Menor(100000) / 4.0;
        const int pagos = std::min(a.Menor(4), movs - escritos - 1);
        double pagado = 0;
        for (int k = 0; k <= pagos; ++k) {
            const bool documento = k == 0;
            // Most references are paid in full, some in part, some not at all.
            double monto = importe;
            if (!documento) monto = -(k == pagos && a.Menor(3) != 0 ? importe - pagado : importe / 4);
            if (!documento) pagado += -monto;
            const QDate fecha = documento ? doc : doc.addDays(10 + a.Menor(120));
            const QByteArray fa = fecha.toString(Qt::ISODate).toLatin1();
            const QByteArray fv = (documento ? doc.addDays(30) : fecha).toString(Qt::ISODate).toLatin1();
            st.LigaTexto(1, proveedor ? "V" : "C");
            st.LigaEntero(2, parte);
            st.LigaEntero(3, vende);
            st.LigaEntero(4, documento ? 1 + a.Menor(3) : 10 + a.Menor(2));
            st.LigaEntero(5, referencia);
            st.LigaReal(6, monto);
            st.LigaTexto(7, fa);
            st.LigaTexto(8, fv);
            st.LigaReal(9, monto / 20);
            st.LigaTexto(10, documento ? "A" : "B");
            st.Corre();
            ++escritos;
        }
        ++referencia;
    }
    cn->Ejecuta(QStringLiteral("CREATE UNIQUE INDEX IF NOT EXISTS Ind_Cliente ON TB_Cliente (F_CV, F_ClaCli)"));
    t.Confirma();
    cn->Ejecuta(QStringLiteral("ANALYZE"));
}

ConsultaCxc Consulta(TipoCxc tipo) {
    ConsultaCxc c;
    c.tipo = tipo;
    const QStringList niveles = tipo == TipoCxc::Antiguedad
                                    ? QStringList{"F_ClaRep", "F_ClaCli", "F_Vende", "F_FecVen"}
                                    : QStringList{"F_ClaRep", "F_ClaCli", "F_TipMov", "F_FecApl"};
    for (int i = 0; i < 4; ++i)
        c.niveles[size_t(i)] = {niveles[i], QString::fromUtf8(BuscaCampoCxc(niveles[i])->titulo)};
    c.cifra = {QStringLiteral("F_Import"), QStringLiteral("Sdo.Base")};
    c.fi = QDate(2013, 1, 1);
    c.ff = QDate(2013, 12, 31);
    c.fc = c.fr = QDate(2013, 9, 30);
    c.conceptos = {1, 2, 3, 10, 11};
    return c;
}

const char* Nombre(TipoCxc t) { return t == TipoCxc::Antiguedad ? "antigüedad" : "concepto"; }

struct Tiempos {
    double corrida = 1e30, desnudo = 1e30, saldos = 1e30;
    qint64 filas = 0, balances = 0;
};

// The grouped statements of the last run, alone, into the emptied result table (and,
// for the aging, a fresh balance table).
double Desnudo(Conexion& base, const MotorCxc& m, TipoCxc tipo) {
    base.Ejecuta(QStringLiteral("DELETE FROM trabajo.TB_ResCxc"));
    QElapsedTimer t;
    t.start();
    Transaccion tr(base);
    if (tipo == TipoCxc::Antiguedad) {
        base.Ejecuta(QStringLiteral("DROP TABLE IF EXISTS temp.TB_SaldosUsuario"));
        base.Ejecuta(QStringLiteral("CREATE TEMP TABLE TB_SaldosUsuario AS SELECT * FROM main.TB_Saldos WHERE 0"));
    }
    for (const auto& i : m.Inserciones()) base.Ejecuta(i.sql, i.valores);
    if (tipo == TipoCxc::Antiguedad) base.Ejecuta(QStringLiteral("DROP TABLE temp.TB_SaldosUsuario"));
    tr.Confirma();
    return t.nsecsElapsed() / 1e9;
}

// The grouped balance sums alone: what any aging must read, without the lookup of
// the describing rows and without writing.
double SumasDeSaldos(Conexion& base, const ConsultaCxc& c, qint64* filas) {
    QElapsedTimer t;
    t.start();
    *filas = base.Valor(QStringLiteral("SELECT count(*) FROM (SELECT TB_Cxc.F_Cliente, TB_Cxc.F_Refer, Sum(TB_Cxc.F_Import) "
                                       "FROM TB_Cxc INNER JOIN TB_Cliente ON TB_Cxc.F_Cliente = TB_Cliente.F_ClaCli AND "
                                       "TB_Cxc.F_CVC = TB_Cliente.F_CV LEFT JOIN TB_Vendedor ON TB_Cxc.F_Vende = "
                                       "TB_Vendedor.F_ClaVen WHERE TB_Cxc.F_CVC = 'C' AND TB_Cxc.F_FecApl <= ? "
                                       "GROUP BY TB_Cxc.F_Cliente, TB_Cxc.F_Refer HAVING (Sum(TB_Cxc.F_Import) < -0.009 "
                                       "OR Sum(TB_Cxc.F_Import) > 0.009))"),
                        {Valores::FechaISO(c.fc)})
                 .toLongLong();
    return t.nsecsElapsed() / 1e9;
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
        const QString dir = BaseDeTamano(carpeta, QStringLiteral("cxc"), movs, "movimientos", Genera);
        if (dir.isEmpty()) return 1;
        auto base = Conexion::Abre(RutaBase(dir));
        MotorCxc motor(*base, QDir(dir).filePath(QStringLiteral("VALTEMORA.ZMR")));
        for (TipoCxc tipo : tipos) {
            Tiempos& t = todo[movs][int(tipo)];
            const ConsultaCxc c = Consulta(tipo);
            if (!motor.Ejecuta(c).Ok()) return 1;
            for (int v = 0; v < veces; ++v) {
                if (!CorridaMedida(motor, c, Nombre(tipo), t.corrida)) return 1;
                t.filas = base->Valor(QStringLiteral("SELECT count(*) FROM trabajo.TB_ResCxc")).toLongLong();
                t.desnudo = std::min(t.desnudo, Desnudo(*base, motor, tipo));
                if (tipo == TipoCxc::Antiguedad) t.saldos = std::min(t.saldos, SumasDeSaldos(*base, c, &t.balances));
            }
            std::printf("%8d movimientos  %-11s  corrida %7.3f s  sentencias desnudas %7.3f s  razón %.2f  filas %lld",
                        movs, Nombre(tipo), t.corrida, t.desnudo, t.corrida / t.desnudo, t.filas);
            if (tipo == TipoCxc::Antiguedad)
                std::printf("  (sumas de saldos solas %.3f s, %lld saldos)", t.saldos, t.balances);
            std::printf("\n");
            std::fflush(stdout);
        }
    }
    if (tamanos.size() >= 2) {
        const int chico = tamanos.front(), grande = tamanos.back();
        for (TipoCxc tipo : tipos) {
            const Tiempos& a = todo[chico][int(tipo)];
            const Tiempos& b = todo[grande][int(tipo)];
            std::printf("crecimiento %-11s  %d → %d movimientos: corrida %.2f×, desnudo %.2f×\n", Nombre(tipo), chico,
                        grande, b.corrida / a.corrida, b.desnudo / a.desnudo);
        }
    }
    std::printf("memoria pico: %.1f MB\n", MedidaBench::PicoMB());
    return 0;
}
