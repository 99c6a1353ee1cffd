// Import of inventory moves with their catalogues from a generated SAE company file,
// next to the bare work on the same rows: one fetch of the moves through the
// Firebird client and one prepared SQLite insert of each into TB_Factura, in one
// transaction. Prints lines per second of both, their paired ratio (goal: the import at
// 70% or more of the bare throughput) and the memory each side adds while it runs:
// the growth of the process's resident set over the measured phase (its peak since
// the phase began over the resident set at its start), so that earlier phases and
// runs do not count in it.
//   bench_importacion [lines=200000] [--veces 3] [--carpeta DIR]
// Bare and import run --veces times each as pairs that alternate which runs first;
// the ratio is the median of the pairs' own ratios. With
// --carpeta the generated file is kept in DIR and reused by later runs of the same
// size.
#include "bench/ImportaBench.h"
#include "core/CarpetaPrograma.h"
#include "core/db/Conexion.h"
#include "import/sae/ConexionSAE.h"
#include "tools/GeneradorSAE.h"
#include "import/Importacion.h"
#include "core/Sesion.h"
#include "bench/MemoriaProceso.h"
#include "bench/CarpetaBench.h"
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <vector>
#include <cstdio>
#include <cstdlib>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

const QDate kDesde(2013, 1, 1), kHasta(2013, 12, 31);


// The company file: the moves, a believable set of catalogues, a few documents.
// Built in a child process, so that the generator's memory does not count in the
// peak of this one. The keys that the import looks up or joins on get the indexes
// a company file in use has (the generator makes none).
bool Genera(const QString& ruta, int lineas) {
    const pid_t hijo = fork();
    if (hijo < 0) return false;
    if (hijo == 0) {
        try {
            GeneradorSAE::Opciones op;
            op.ruta = ruta;
            op.clientes = 2000;
            op.proveedores = 400;
            op.productos = 5000;
            op.vendedores = 25;
            op.lineas = 8;
            op.documentos = 100;
            op.partidas = 300;
            op.movimientos = lineas;
            op.cuentasCobrar = 0;
            op.cuentasPagar = 0;
            op.desde = kDesde;
            op.hasta = kHasta;
            op.casosBorde = false;
            op.filasPorConfirmacion = 50000;
            GeneradorSAE::Genera(op);
            auto w = EscritorSAE::Abre(ruta);
            w->Ejecuta(QStringLiteral("CREATE INDEX IDX_HNUMSER01 ON HNUMSER01 (CVE_DOC, CVE_ART)"));
            w->Ejecuta(QStringLiteral("CREATE INDEX IDX_ENLACE_LTPD01 ON ENLACE_LTPD01 (E_LTPD)"));
            w->Ejecuta(QStringLiteral("CREATE INDEX IDX_LTPD01 ON LTPD01 (REG_LTPD)"));
            w->Ejecuta(QStringLiteral("CREATE INDEX IDX_CLIE_CLIB01 ON CLIE_CLIB01 (CVE_CLIE)"));
            w->Ejecuta(QStringLiteral("CREATE INDEX IDX_PROV_CLIB01 ON PROV_CLIB01 (CVE_PROV)"));
            w->Ejecuta(QStringLiteral("CREATE INDEX IDX_INVE_CLIB01 ON INVE_CLIB01 (CVE_PROD)"));
            w->Cierra();
        } catch (const std::exception& e) {
            std::fprintf(stderr, "generator: %s\n", e.what());
            _exit(1);
        }
        _exit(0);
    }
    int estado = 0;
    waitpid(hijo, &estado, 0);
    return WIFEXITED(estado) && WEXITSTATUS(estado) == 0;
}


// Bare: every move of the range fetched and its values inserted as they come.
struct Medida {
    qint64 filas = 0;
    double segundos = 0;
    double memoriaMB = 0;  // growth of the resident set over the phase
};

// The fetch alone, every column read as the bare run reads it.
Medida SoloLectura(const QString& fdb) {
    ConexionSAE fb;
    fb.Abre(fdb);
    QElapsedTimer t;
    t.start();
    CursorSAE cur = fb.ConsultaRango(QStringLiteral("SELECT * FROM MINVE01 WHERE FECHA_DOCU >= ? AND FECHA_DOCU < ?"),
                                     kDesde, kHasta);
    Medida m;
    double suma = 0;
    while (cur.Siguiente()) {
        for (int i = 0; i < cur.Columnas(); ++i) {
            if (cur.EsNulo(i)) continue;
            switch (i) {
            case 1: case 2: case 3: case 5: case 6: case 7: suma += cur.Bytes(i)->size(); break;
            case 4: suma += cur.Fecha(i)->day(); break;
            default: suma += *cur.Real(i);
            }
        }
        ++m.filas;
    }
    m.segundos = t.nsecsElapsed() / 1e9;
    if (suma < 0) std::printf("%f", suma);
    return m;
}

Medida Desnudo(const QString& fdb) {
    Carpeta c;
    Conexion& cn = *c.sesion.Cn_Base;
    ConexionSAE fb;
    fb.Abre(fdb);
    MemoriaProceso::Fase fase;
    QElapsedTimer t;
    t.start();
    CursorSAE cur = fb.ConsultaRango(QStringLiteral("SELECT * FROM MINVE01 WHERE FECHA_DOCU >= ? AND FECHA_DOCU < ?"),
                                     kDesde, kHasta);
    // The same 43 columns the import writes: each source value as it comes into its
    // column, a constant in the others.
    const char* sql =
        "INSERT INTO TB_Factura (F_NCon, F_ClaDoc, F_Cliente, F_Vende, F_FecApl, F_Produc, F_UniVen, F_TipPro, "
        "F_NumAlm, F_Unidad, F_Precio, F_Costo, F_FConv, F_NSer, F_NLot, F_IDMod, F_CVM, F_Consig, F_NumMon, "
        "F_UniPaq, F_ImpMov, F_VtaBru, F_Desct1, F_Desct2, F_Desct3, F_DesCom, F_DesFin, F_DesTot, F_VtaNet, "
        "F_GInd, F_Utilid, F_ImpIEP, F_ImpEst, F_ImpIVB, F_ImpIVA, F_ImpSum, F_DllVB, F_DllDs, F_DllVN, F_TipCam, "
        "F_VtaTot, F_FCad, F_Aux) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,'M','M','     ','1',"
        "0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,1,0,'1111-11-11','A')";
    Sentencia st = cn.Prepara(QString::fromLatin1(sql));
    // The settings the import's steps give themselves: both sides insert into the
    // same indexes with the same page cache.
    for (const QString& a : Conexion::AjustesImportacion(cn.Ruta())) cn.EjecutaScript(a);
    Transaccion tr(cn);
    const int n = cur.Columnas();
    Medida m;
    while (cur.Siguiente()) {
        for (int i = 0; i < n; ++i) {
            if (cur.EsNulo(i)) {
                st.LigaNulo(i + 1);
                continue;
            }
            switch (i) {
            case 1: case 2: case 3: case 5: case 6: case 7: {
                const QByteArray b = *cur.Bytes(i);
                st.LigaTexto(i + 1, b);
                break;
            }
            case 4: {
                const QByteArray d = cur.Fecha(i)->toString(Qt::ISODate).toLatin1();
                st.LigaTexto(i + 1, d);
                break;
            }
            default: st.LigaReal(i + 1, *cur.Real(i));
            }
        }
        st.Corre();
        ++m.filas;
    }
    tr.Confirma();
    m.segundos = t.nsecsElapsed() / 1e9;
    m.memoriaMB = fase.CrecimientoMB();
    return m;
}

class AvanceMedido : public AvanceImportacion {
public:
    void Avance(int) override {}
    void Estado(const QString&) override {}
};

// An import engine on the company file, as the run leaves it after opening the
// accounting database (moves ticked, with the catalogues).
struct Motor {
    AvanceMedido avance;
    Importacion imp;
    Motor(Conexion& base, const QString& fdb) : imp(base, &avance) {
        imp.op.base = imp.op.movimientos = true;
        imp.op.facturas = imp.op.compras = false;
        imp.op.desde = kDesde;
        imp.op.hasta = kHasta;
        AbreCorridaImportacion(imp, fdb);
    }
};

// The catalogue steps of a run, into a fresh main database.
Medida Catalogos(const QString& fdb) {
    Carpeta c;
    Motor m(*c.sesion.Cn_Base, fdb);
    QElapsedTimer t;
    t.start();
    m.imp.ImportaClientes();
    m.imp.ImportaProveedores();
    m.imp.ImportaProductos();
    m.imp.ImportaVendedores();
    m.imp.ImportaLineas();
    Medida r;
    r.segundos = t.nsecsElapsed() / 1e9;
    r.filas = c.sesion.Cn_Base->Valor(QStringLiteral("SELECT (SELECT COUNT(*) FROM TB_Cliente) + "
                                                     "(SELECT COUNT(*) FROM TB_Producto) + (SELECT COUNT(*) FROM TB_Vendedor) + "
                                                     "(SELECT COUNT(*) FROM TB_Linea)"))
                  .toLongLong();
    return r;
}


// The three move steps of a run, into a fresh main database, after the concept and
// pack-unit loaders and the removal of the relations that every run does first.
Medida Movimientos(const QString& fdb) {
    Carpeta c;
    Motor m(*c.sesion.Cn_Base, fdb);
    m.imp.ImportaConInv();
    m.imp.QuitaRelaciones();
    m.imp.CargaUniEmp();
    Medida r;
    MemoriaProceso::Fase fase;
    QElapsedTimer t;
    t.start();
    m.imp.ImportaMovInv();
    m.imp.ImportaMovCli();
    m.imp.ImportaMovPrv();
    r.segundos = t.nsecsElapsed() / 1e9;
    r.memoriaMB = fase.CrecimientoMB();
    r.filas =
        c.sesion.Cn_Base->Valor(QStringLiteral("SELECT COUNT(*) FROM TB_Factura WHERE F_IDMod = 'M'")).toLongLong();
    return r;
}

}  // namespace

int main(int argc, char** argv) {
    int lineas = 200000, veces = 3;
    QString carpeta;
    for (int i = 1; i < argc; ++i) {
        const QString a = QString::fromLocal8Bit(argv[i]);
        if (a == QLatin1String("--carpeta") && i + 1 < argc) carpeta = QString::fromLocal8Bit(argv[++i]);
        else if (a == QLatin1String("--veces") && i + 1 < argc) veces = std::max(1, QString::fromLocal8Bit(argv[++i]).toInt());
        else if (a.toInt() > 0) lineas = a.toInt();
        else {
            std::fprintf(stderr, "uso: bench_importacion [lineas=200000] [--veces 3] [--carpeta DIR]\n");
            return 2;
        }
    }

    // The embedded engine gets lock and temporary folders of its own.
    const CarpetasFirebird firebird;

    QTemporaryDir datos;
    const QString dir = carpeta.isEmpty() ? datos.path() : carpeta;
    QDir().mkpath(dir);
    const QString fdb = QDir(dir).filePath(QStringLiteral("SAE_%1.FDB").arg(lineas));
    if (!QFileInfo::exists(fdb)) {
        std::printf("generating %d moves into %s ...\n", lineas, qPrintable(fdb));
        std::fflush(stdout);
        QElapsedTimer t;
        t.start();
        if (!Genera(fdb, lineas)) {
            std::fprintf(stderr, "the company file could not be generated\n");
            return 1;
        }
        std::printf("  generated in %.1f s\n", t.nsecsElapsed() / 1e9);
    }

    try {
        const Medida l = SoloLectura(fdb);
        const Medida cat = Catalogos(fdb);
        // Each round runs the import and the bare work next to each other, and the
        // rounds alternate which runs first, so that other load on the machine weighs
        // on both alike; each round's ratio is of its own pair. The best run of each
        // side is shown too.
        Medida bare, imp;
        QStringList tiemposB, tiemposI, memoriaB, memoriaI, pares;
        std::vector<double> ratios;
        for (int r = 0; r < veces; ++r) {
            Medida b, i;
            if (r % 2 == 0) {
                b = Desnudo(fdb);
                i = Movimientos(fdb);
            } else {
                i = Movimientos(fdb);
                b = Desnudo(fdb);
            }
            if (r == 0 || b.segundos < bare.segundos) bare = b;
            if (r == 0 || i.segundos < imp.segundos) imp = i;
            const double ratio = (i.filas / i.segundos) / (b.filas / b.segundos);
            ratios.push_back(ratio);
            tiemposB << QString::number(b.segundos, 'f', 2);
            tiemposI << QString::number(i.segundos, 'f', 2);
            memoriaB << QString::number(b.memoriaMB, 'f', 1);
            memoriaI << QString::number(i.memoriaMB, 'f', 1);
            pares << QStringLiteral("%1% (%2 first)").arg(100.0 * ratio, 0, 'f', 0)
                         .arg(r % 2 == 0 ? QStringLiteral("bare") : QStringLiteral("import"));
        }
        std::sort(ratios.begin(), ratios.end());
        const double mediana = ratios.size() % 2 ? ratios[ratios.size() / 2]
                                                 : (ratios[ratios.size() / 2 - 1] + ratios[ratios.size() / 2]) / 2;
        const double vImp = imp.filas / imp.segundos;
        const double vDes = bare.filas / bare.segundos;
        std::printf("move lines            %lld imported, %lld bare\n", static_cast<long long>(imp.filas),
                    static_cast<long long>(bare.filas));
        std::printf("catalogues            %lld rows in %.2f s (before the moves, not in the ratio)\n",
                    static_cast<long long>(cat.filas), cat.segundos);
        std::printf("fetch alone           %.2f s   %.0f lines/s\n", l.segundos, l.filas / l.segundos);
        std::printf("import of the moves   %.2f s   %.0f lines/s   (runs: %s s)\n", imp.segundos, vImp,
                    qPrintable(tiemposI.join(QStringLiteral(", "))));
        std::printf("bare fetch + insert   %.2f s   %.0f lines/s   (runs: %s s)\n", bare.segundos, vDes,
                    qPrintable(tiemposB.join(QStringLiteral(", "))));
        std::printf("paired rounds         %s\n", qPrintable(pares.join(QStringLiteral(", "))));
        std::printf("ratio                 %.0f%% of bare, median of the paired rounds (goal >= 70%%); "
                    "best against best %.0f%%\n",
                    100.0 * mediana, 100.0 * vImp / vDes);
        std::printf("memory added          import %s MB, bare %s MB (growth of the resident set over each run)\n",
                    qPrintable(memoriaI.join(QStringLiteral(", "))), qPrintable(memoriaB.join(QStringLiteral(", "))));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "failure: %s\n", e.what());
        return 1;
    }
    return 0;
}
