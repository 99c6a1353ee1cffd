// Import of sales and purchase document lines (the whole Facturas and Compras
// steps: header join, amounts, serial and batch lookups, cancelled-document
// offsets, one transaction per step) next to the bare work on the same lines: the
// fetch of the same joined rows through the Firebird client and one prepared SQLite
// insert of each row the import writes into TB_Factura (the lines it keeps and the
// offsets of cancelled documents), in one transaction.
//   bench_documentos [--lineas 100000,1000000] [--veces 3] [--carpeta DIR]
// For each size the company file is generated once without any index and once more
// with the indexes a file in use has (document keys, serial and batch tables); each
// is measured. Bare and import alternate which runs first, round by round; every
// run is a process of its own, so each side's memory is its own: the growth of its
// resident set over the phase. Printed: the times of each round, the paired ratio
// import / bare of each round and their median (goal: 1.5 or less on both sources),
// and the import's time at the largest size over the smallest (goal for 10^6 over
// 10^5: 12 or less).
#include "bench/MemoriaProceso.h"
#include "bench/CarpetaBench.h"
#include "bench/ImportaBench.h"
#include "bench/MedidaBench.h"
#include "core/CarpetaPrograma.h"
#include "core/Sesion.h"
#include "core/db/Conexion.h"
#include "import/FilaFactura.h"
#include "import/Importacion.h"
#include "import/sae/ConexionSAE.h"
#include "tools/GeneradorSAE.h"
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

namespace {

const QDate kDesde(2013, 1, 1), kHasta(2013, 12, 31);

struct Medida {
    qint64 filas = 0;
    double segundos = 0;
    double memoriaMB = 0;
    bool ok = false;
};

// Runs f in a child process and brings back its figures.
Medida EnHijo(const std::function<Medida()>& f) {
    const std::optional<Medida> m = MedidaBench::EnHijoValor<Medida>([&] {
        Medida r = f();
        r.ok = true;
        return r;
    });
    return m ? *m : Medida{};
}

bool Genera(const QString& ruta, int lineas) {
    return EnHijo([&] {
               GeneradorSAE::Opciones op;
               op.ruta = ruta;
               op.clientes = 2000;
               op.proveedores = 400;
               op.productos = 5000;
               op.vendedores = 25;
               op.lineas = 8;
               op.documentos = std::max(1, lineas / 4);
               op.partidas = lineas;
               op.movimientos = 100;
               op.cuentasCobrar = 0;
               op.cuentasPagar = 0;
               op.desde = kDesde;
               op.hasta = kHasta;
               op.casosBorde = false;
               op.filasPorConfirmacion = 50000;
               GeneradorSAE::Genera(op);
               return Medida{};
           })
        .ok;
}

bool Indexa(const QString& ruta) {
    return EnHijo([&] {
               GeneradorSAE::CreaIndices(ruta, 1);
               return Medida{};
           })
        .ok;
}


const char* const kCabezas[] = {"FACTF01", "FACTR01", "FACTD01", "COMPC01", "COMPD01"};

enum class Clase { Texto, Fecha, Numero };

// The kind of each column of the generated tables, by name.
QHash<QString, Clase> Clases() {
    QHash<QString, Clase> r;
    for (const GeneradorSAE::Tabla& t : GeneradorSAE::Tablas())
        for (const GeneradorSAE::Columna& c : t.columnas) {
            const QString tipo = c.tipo.toUpper();
            r.insert(c.nombre.toUpper(), tipo.startsWith(QLatin1String("VARCHAR")) || tipo.startsWith(QLatin1String("CHAR"))
                                             ? Clase::Texto
                                         : tipo.startsWith(QLatin1String("DATE")) || tipo.startsWith(QLatin1String("TIMESTAMP"))
                                             ? Clase::Fecha
                                             : Clase::Numero);
        }
    r.insert(QStringLiteral("A_CVE_DOC"), Clase::Texto);
    return r;
}

// Where the bare insert puts each source column: the TB_Factura column the import
// fills from it, so that both sides write the same keys into the same indexes. A
// source column the import only computes from goes into one of the amount columns.
int Parametro(const char* columna) {
    const int i = Movimientos::ColumnasFactura().indexOf(QLatin1String(columna));
    return i < 0 ? 0 : i + 1;
}

// Bare: the joined lines of the five kinds fetched, every column read, and the rows
// the import writes inserted into TB_Factura with the values as they come: one per
// line, none for a delivery note carried into an invoice, and a second one (the
// offset) for each line of a cancelled document.
Medida Desnudo(const QString& fdb) {
    Carpeta c;
    Conexion& cn = *c.sesion.Cn_Base;
    const QHash<QString, Clase> clases = Clases();
    const QHash<QString, const char*> destino{
        {QStringLiteral("A_CVE_DOC"), "F_ClaDoc"}, {QStringLiteral("CVE_CLPV"), "F_Cliente"},
        {QStringLiteral("CVE_VEND"), "F_Vende"},   {QStringLiteral("FECHA_DOC"), "F_FecApl"},
        {QStringLiteral("NUM_MONED"), "F_NumMon"}, {QStringLiteral("CVE_ART"), "F_Produc"},
        {QStringLiteral("UNI_VENTA"), "F_UniVen"}, {QStringLiteral("TIPO_PROD"), "F_TipPro"},
        {QStringLiteral("NUM_ALM"), "F_NumAlm"},   {QStringLiteral("CANT"), "F_Unidad"},
        {QStringLiteral("TIP_CAM"), "F_TipCam"},   {QStringLiteral("COST"), "F_Costo"},
        {QStringLiteral("PREC"), "F_Precio"}};
    ConexionSAE fb;
    fb.Abre(fdb);
    const char* sql =
        "INSERT INTO TB_Factura (F_IDMod, F_CVM, F_ClaDoc, F_Cliente, F_Vende, F_FecApl, F_Consig, F_NumMon, F_Produc, "
        "F_UniVen, F_TipPro, F_NumAlm, F_Unidad, F_UniPaq, F_ImpMov, F_VtaBru, F_Desct1, F_Desct2, F_Desct3, F_DesCom, "
        "F_DesFin, F_DesTot, F_VtaNet, F_Costo, F_GInd, F_Utilid, F_ImpIEP, F_ImpEst, F_ImpIVB, F_ImpIVA, F_ImpSum, "
        "F_DllVB, F_DllDs, F_DllVN, F_TipCam, F_VtaTot, F_Precio, F_NCon, F_FConv, F_NSer, F_NLot, F_FCad, F_Aux) "
        "VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)";
    Sentencia st = cn.Prepara(QString::fromLatin1(sql));
    for (int i = 1; i <= 43; ++i) st.LigaEntero(i, 0);
    // The settings the import's steps give themselves: both sides insert into the
    // same indexes with the same page cache.
    for (const QString& a : Conexion::AjustesImportacion(cn.Ruta())) cn.EjecutaScript(a);
    MemoriaProceso::Fase fase;
    QElapsedTimer t;
    t.start();
    Transaccion tr(cn);
    Medida m;
    for (const char* cabeza : kCabezas) {
        const bool compra = cabeza[0] == 'C';
        st.LigaTexto(Parametro("F_CVM"), compra ? "V" : "C");
        st.LigaTexto(Parametro("F_Aux"), compra ? "E" : "D");
        const QString a = QLatin1String(cabeza), b = QStringLiteral("PAR_") + a;
        CursorSAE cur = fb.ConsultaRango(QStringLiteral("SELECT A.CVE_DOC AS A_CVE_DOC, A.*, B.* FROM (%1 AS A INNER "
                                                        "JOIN %2 AS B ON A.CVE_DOC = B.CVE_DOC) WHERE A.FECHA_DOC >= ? "
                                                        "AND A.FECHA_DOC < ? ")
                                             .arg(a, b),
                                         kDesde, kHasta);
        // Each source column's parameter: its own column, else the next free amount
        // column; a name read twice (CVE_DOC of both tables) is read and not written.
        const int n = cur.Columnas();
        const int cStatus = cur.Indice(QStringLiteral("STATUS"));
        const int cLigada = qstrcmp(cabeza, "FACTR01") == 0 ? cur.Indice(QStringLiteral("TIP_DOC_E")) : -1;
        std::vector<Clase> cls;
        std::vector<int> param;
        QSet<int> usados, propios;
        for (const char* d : destino) propios.insert(Parametro(d));
        int libre = Parametro("F_UniPaq");
        for (int i = 0; i < n; ++i) {
            const QString nombre = cur.NombreColumna(i).toUpper();
            cls.push_back(clases.value(nombre, Clase::Numero));
            int k = destino.contains(nombre) ? Parametro(destino.value(nombre)) : 0;
            if (k == 0 || usados.contains(k)) {
                while (libre <= 43 && (usados.contains(libre) || propios.contains(libre)))
                    ++libre;
                k = libre <= Parametro("F_DllVN") ? libre : 0;
            }
            if (k) usados.insert(k);
            param.push_back(k);
        }
        while (cur.Siguiente()) {
            if (cLigada >= 0 && !cur.EsNulo(cLigada) && cur.Bytes(cLigada)->toUpper() == "F") continue;
            for (int i = 0; i < n; ++i) {
                const int k = param[static_cast<size_t>(i)];
                if (cur.EsNulo(i)) {
                    if (k) st.LigaNulo(k);
                    continue;
                }
                switch (cls[static_cast<size_t>(i)]) {
                case Clase::Texto: {
                    const QByteArray v = *cur.Bytes(i);
                    if (k) st.LigaTexto(k, v);
                    break;
                }
                case Clase::Fecha: {
                    const QByteArray d = cur.Fecha(i)->toString(Qt::ISODate).toLatin1();
                    if (k) st.LigaTexto(k, d);
                    break;
                }
                case Clase::Numero: {
                    const double v = *cur.Real(i);
                    if (k) st.LigaReal(k, v);
                    break;
                }
                }
            }
            st.Corre();
            ++m.filas;
            if (!cur.EsNulo(cStatus) && *cur.Bytes(cStatus) == "C") {
                st.Corre();
                ++m.filas;
            }
        }
    }
    tr.Confirma();
    m.segundos = t.nsecsElapsed() / 1e9;
    m.memoriaMB = fase.CrecimientoMB();
    return m;
}

struct SinAvance : AvanceImportacion {
    void Avance(int) override {}
    void Estado(const QString&) override {}
};

// The Facturas and Compras steps as the run does them, after the opening of the
// accounting database, the concept and pack-unit loaders and the removal of the
// relations that every run does first (those are not measured; the bare side's
// opening is not either).
Medida Importa(const QString& fdb) {
    Carpeta c;
    SinAvance avance;
    Conexion& base = *c.sesion.Cn_Base;
    Importacion imp(base, &avance);
    imp.op.base = imp.op.movimientos = false;
    imp.op.facturas = imp.op.compras = true;
    imp.op.desde = kDesde;
    imp.op.hasta = kHasta;
    AbreCorridaImportacion(imp, fdb);
    imp.ImportaConInv();
    imp.QuitaRelaciones();
    imp.CargaUniEmp();
    MemoriaProceso::Fase fase;
    QElapsedTimer t;
    t.start();
    {
        AjustesPaso ajustes(base, imp.ajustesPaso);
        Transaccion paso(base);
        base.Ejecuta(QStringLiteral("DELETE FROM TB_Factura WHERE F_FecApl BETWEEN ? AND ? AND F_Aux = 'D'"),
                     {imp.op.desde, imp.op.hasta});
        imp.ImportaFacturas(QStringLiteral("F"));
        imp.ImportaFacturas(QStringLiteral("R"));
        imp.ImportaFacturas(QStringLiteral("D"));
        imp.InvierteMovimientosD();
        paso.Confirma();
    }
    {
        AjustesPaso ajustes(base, imp.ajustesPaso);
        Transaccion paso(base);
        base.Ejecuta(QStringLiteral("DELETE FROM TB_Factura WHERE F_FecApl BETWEEN ? AND ? AND F_Aux = 'E'"),
                     {imp.op.desde, imp.op.hasta});
        imp.ImportaCompras(QStringLiteral("C"));
        imp.ImportaCompras(QStringLiteral("D"));
        imp.InvierteMovimientosE();
        paso.Confirma();
    }
    Medida m;
    m.segundos = t.nsecsElapsed() / 1e9;
    m.memoriaMB = fase.CrecimientoMB();
    m.filas = base.Valor(QStringLiteral("SELECT count(*) FROM TB_Factura WHERE F_Aux IN ('D', 'E')")).toLongLong();
    return m;
}

double Mediana(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n == 0 ? 0 : n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<int> tamanos{100000, 1000000};
    int veces = 3;
    QString carpeta;
    for (int i = 1; i < argc; ++i) {
        const QString a = QString::fromLocal8Bit(argv[i]);
        if (a == QLatin1String("--carpeta") && i + 1 < argc) {
            carpeta = QString::fromLocal8Bit(argv[++i]);
        } else if (a == QLatin1String("--veces") && i + 1 < argc) {
            veces = std::max(1, QString::fromLocal8Bit(argv[++i]).toInt());
        } else if (a == QLatin1String("--lineas") && i + 1 < argc) {
            tamanos.clear();
            for (const QString& n : QString::fromLocal8Bit(argv[++i]).split(QLatin1Char(',')))
                if (n.toInt() > 0) tamanos.push_back(n.toInt());
        } else {
            std::fprintf(stderr, "uso: bench_documentos [--lineas 100000,1000000] [--veces 3] [--carpeta DIR]\n");
            return 2;
        }
    }
    if (tamanos.empty()) return 2;

    // The embedded engine gets lock and temporary folders of its own.
    const CarpetasFirebird firebird;
    QTemporaryDir datos;
    const QString dir = carpeta.isEmpty() ? datos.path() : carpeta;
    QDir().mkpath(dir);

    // Median import time of each size, per source.
    QHash<QString, std::vector<std::pair<int, double>>> tiempos;
    bool dentro = true;
    for (const int n : tamanos) {
        const QString sin = QDir(dir).filePath(QStringLiteral("DOC_%1_SIN.FDB").arg(n));
        const QString con = QDir(dir).filePath(QStringLiteral("DOC_%1_CON.FDB").arg(n));
        if (!QFileInfo::exists(sin)) {
            std::printf("generating %d document lines into %s ...\n", n, qPrintable(sin));
            QElapsedTimer t;
            t.start();
            if (!Genera(sin, n)) {
                std::fprintf(stderr, "the company file could not be generated\n");
                return 1;
            }
            std::printf("  generated in %.1f s\n", t.nsecsElapsed() / 1e9);
        }
        if (!QFileInfo::exists(con) && !(QFile::copy(sin, con) && Indexa(con))) {
            QFile::remove(con);
            std::fprintf(stderr, "the indexed copy could not be made\n");
            return 1;
        }
        for (const auto& [nombre, fdb] : {std::pair{QStringLiteral("without indexes"), sin},
                                          std::pair{QStringLiteral("with indexes"), con}}) {
            std::printf("\n%d document lines, source %s\n", n, qPrintable(nombre));
            std::printf("  round  first    import s   bare s   ratio   import MB   bare MB   lines (import/bare)\n");
            std::vector<double> ratios, importes;
            for (int r = 0; r < veces; ++r) {
                const bool bareFirst = r % 2 == 0;
                Medida b, i;
                if (bareFirst) {
                    b = EnHijo([&] { return Desnudo(fdb); });
                    i = EnHijo([&] { return Importa(fdb); });
                } else {
                    i = EnHijo([&] { return Importa(fdb); });
                    b = EnHijo([&] { return Desnudo(fdb); });
                }
                if (!b.ok || !i.ok) {
                    std::fprintf(stderr, "a run failed\n");
                    return 1;
                }
                const double ratio = i.segundos / b.segundos;
                ratios.push_back(ratio);
                importes.push_back(i.segundos);
                std::printf("  %5d  %-7s %9.2f %8.2f %7.2f %11.1f %9.1f   %lld/%lld\n", r + 1,
                            bareFirst ? "bare" : "import", i.segundos, b.segundos, ratio, i.memoriaMB, b.memoriaMB,
                            static_cast<long long>(i.filas), static_cast<long long>(b.filas));
            }
            const double m = Mediana(ratios);
            dentro = dentro && m <= 1.5;
            std::printf("  median paired ratio %.2f (goal <= 1.50)\n", m);
            tiempos[nombre].push_back({n, Mediana(importes)});
        }
    }
    if (tamanos.size() > 1) {
        std::printf("\n");
        for (auto it = tiempos.begin(); it != tiempos.end(); ++it) {
            const auto& v = it.value();
            const double escala = v.back().second / v.front().second;
            const double meta = 12.0 * v.back().first / (10.0 * v.front().first);
            std::printf("import time %d lines / %d lines, source %s: %.1f (goal <= %.0f)\n", v.back().first,
                        v.front().first, qPrintable(it.key()), escala, meta);
        }
    }
    if (!dentro) std::printf("a median ratio is above its goal\n");
    return 0;
}
