// Loading a leveled result of 20 columns (four codes, a name, thirteen amounts, the
// level and the party) into the result model, next to the bare statement:
//   time   — ModeloResultado::Carga against a bare step loop over the same statement
//            that reads every value as SQLite holds it (kind, number or UTF-8 bytes)
//            and keeps nothing;
//   memory — resident memory growth of one load, measured in a child process per
//            row count, for the model, the bare loop, and a row store of one
//            QVariant per cell (what a grid that keeps a value object per cell holds).
//
//   bench_modelo [filas...]            (default 100000 1000000)
#include "bench/MemoriaProceso.h"
#include "core/db/Conexion.h"
#include "core/printing/ModeloResultado.h"
#include "core/db/Sentencia.h"
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>
#include <vector>

namespace {

const char* const kConsulta =
    "SELECT F_N1, F_N2, F_N3, F_N4, F_Nm, F_M1, F_M2, F_M3, F_M4, F_M5, F_M6, F_M7, F_M8, F_M9, F_M10,"
    " F_M11, F_M12, F_M13, F_Nv, F_RCV FROM TB_Res ORDER BY rowid";

// A result table as a four-level sales run leaves it: codes repeat down their
// groups, names are mostly distinct, amounts are reals, a third of them Null.
void CreaBase(const QString& ruta, int filas) {
    auto cn = Conexion::Crea(ruta);
    cn->EjecutaScript(QStringLiteral(
        "CREATE TABLE TB_Res (F_N1 TEXT(10), F_N2 TEXT(10), F_N3 TEXT(20), F_N4 TEXT(20), F_Nm TEXT(60),"
        " F_M1 DOUBLE, F_M2 DOUBLE, F_M3 DOUBLE, F_M4 DOUBLE, F_M5 DOUBLE, F_M6 DOUBLE, F_M7 DOUBLE,"
        " F_M8 DOUBLE, F_M9 DOUBLE, F_M10 DOUBLE, F_M11 DOUBLE, F_M12 DOUBLE, F_M13 DOUBLE,"
        " F_Nv INTEGER, F_RCV TEXT(1))"));
    Transaccion t(*cn);
    cn->Ejecuta(QStringLiteral(
                    "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?)"
                    " INSERT INTO TB_Res SELECT printf('%03d', i / 20000), printf('Z%04d', i / 500),"
                    " printf('CLIENTE%06d', i / 20), printf('PRODUCTO-%07d', i),"
                    " 'DESCRIPCION DEL ARTICULO NUMERO ' || i,"
                    " i * 1.25, i * 0.5 - 7, iif(i % 3 = 0, NULL, i / 7.0), i * 2.75, i % 977 * 1.5, -i * 0.01,"
                    " i * 3.5, iif(i % 3 = 1, NULL, i * 0.2), i * 1.1, i * 9.9, i % 101 * 0.25, i * 4.4,"
                    " i * 30.0, 1 + i % 4, iif(i % 2, 'C', 'V') FROM n"),
                {filas});
    t.Confirma();
}

double Segundos(const QElapsedTimer& t) { return double(t.nsecsElapsed()) / 1e9; }

// The bare loop: every value read in its own kind, nothing kept.
double Desnudo(Conexion& cn, qint64* suma) {
    QElapsedTimer reloj;
    reloj.start();
    Sentencia s = cn.Prepara(QString::fromLatin1(kConsulta));
    const int n = s.Columnas();
    qint64 total = 0;
    double cifras = 0;
    while (s.Paso())
        for (int i = 0; i < n; ++i) switch (s.ClaseValor(i)) {
            case Sentencia::Clase::Entero: total += s.Entero(i); break;
            case Sentencia::Clase::Real: cifras += s.Numero(i); break;
            case Sentencia::Clase::Texto: total += s.TextoUtf8(i).size(); break;
            default: break;
            }
    *suma = total + qint64(cifras);
    return Segundos(reloj);
}

double Modelo(Conexion& cn, ModeloResultado& m) {
    QElapsedTimer reloj;
    reloj.start();
    m.Carga(cn, QString::fromLatin1(kConsulta));
    return Segundos(reloj);
}

// One QVariant per cell, rows of vectors.
double Variantes(Conexion& cn, std::vector<std::vector<QVariant>>& filas) {
    QElapsedTimer reloj;
    reloj.start();
    Sentencia s = cn.Prepara(QString::fromLatin1(kConsulta));
    const int n = s.Columnas();
    while (s.Paso()) {
        std::vector<QVariant> f(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i) f[size_t(i)] = s.Valor(i);
        filas.push_back(std::move(f));
    }
    return Segundos(reloj);
}

// Child process: one load, prints resident kB before, after (data still held) and peak.
int Hijo(const QString& modo, const QString& base) {
    auto cn = Conexion::Abre(base);
    cn->Valor(QStringLiteral("SELECT count(*) FROM TB_Res"));  // schema and pages read alike by all
    ModeloResultado m;
    std::vector<std::vector<QVariant>> filas;
    qint64 suma = 0;
    MemoriaProceso::ReiniciaPico();
    const long antes = long(MemoriaProceso::RssMB() * 1024);
    if (modo == QLatin1String("modelo"))
        Modelo(*cn, m);
    else if (modo == QLatin1String("variantes"))
        Variantes(*cn, filas);
    else
        Desnudo(*cn, &suma);
    std::printf("%ld %ld %ld %zu\n", antes, long(MemoriaProceso::RssMB() * 1024), long(MemoriaProceso::PicoMB() * 1024),
                m.BytesOcupados());
    return suma == -1 ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() >= 4 && args[1] == QLatin1String("--hijo")) return Hijo(args[2], args[3]);
    std::vector<int> tamanos;
    for (int i = 1; i < args.size(); ++i) tamanos.push_back(args[i].toInt());
    if (tamanos.empty()) tamanos = {100000, 1000000};

    QTemporaryDir dir;
    for (int filas : tamanos) {
        const QString base = dir.filePath(QStringLiteral("r%1.db").arg(filas));
        CreaBase(base, filas);
        auto cn = Conexion::Abre(base);
        std::printf("Load of %d rows x 20 columns into the result model, best of 3\n", filas);
        double modelo = 1e9, desnudo = 1e9;
        qint64 suma = 0;
        int leidas = 0;
        // Alternating rounds, so that other load on the machine weighs on both alike.
        for (int vuelta = 0; vuelta < 3; ++vuelta) {
            {
                ModeloResultado m;
                modelo = std::min(modelo, Modelo(*cn, m));
                leidas = m.Filas();
            }
            desnudo = std::min(desnudo, Desnudo(*cn, &suma));
        }
        std::printf("  ModeloResultado::Carga %.3f s  bare step loop %.3f s  ratio %.2f  (%d rows%s)\n", modelo,
                    desnudo, modelo / desnudo, leidas, leidas == filas ? "" : ", WRONG COUNT");
        cn.reset();

        std::printf("  Resident memory of one load (child process; kB before -> after, peak)\n");
        for (const char* modo : {"modelo", "desnudo", "variantes"}) {
            QProcess p;
            p.start(app.applicationFilePath(), {QStringLiteral("--hijo"), QString::fromLatin1(modo), base});
            p.waitForFinished(-1);
            const QStringList kb = QString::fromLatin1(p.readAllStandardOutput()).simplified().split(QLatin1Char(' '));
            const long antes = kb.value(0).toLong(), despues = kb.value(1).toLong(), pico = kb.value(2).toLong();
            std::printf("    %-9s %8ld -> %8ld kB, peak %8ld kB: grows %7ld kB (%.1f bytes a cell)", modo, antes, despues,
                        pico, despues - antes, (despues - antes) * 1024.0 / (double(filas) * 20));
            if (QLatin1String(modo) == QLatin1String("modelo"))
                std::printf("; held by its arrays %zu kB", size_t(kb.value(3).toULongLong() / 1024));
            std::printf("\n");
        }
        QFile::remove(base);
    }
    return 0;
}
