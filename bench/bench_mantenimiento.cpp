// Purge of one month and compaction of a main database holding 1,000,000 movement
// lines, next to the bare DELETE and VACUUM INTO on a copy of the same file.
//   bench_mantenimiento [lines]
#include "bench/CarpetaBench.h"
#include "core/Mantenimiento.h"
#include "core/Relaciones.h"
#include "tests/fixtures/ServiciosGrabados.h"
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>

namespace {

// Measures wall time on the steady clock, so changes to the system clock during a step cannot skew
// the figure.
double Segundos(const std::function<void()>& f) {
    const auto t0 = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// Fills the main database at ruta inside one Transaccion, confirmed only after every line, and
// creates keys and relations last, after the rows are in.
void Genera(const QString& ruta, int lineas) {
    auto cn = Conexion::Abre(ruta);
    Transaccion t(*cn);
    for (int i = 0; i < 1000; ++i)
        cn->Ejecuta(QStringLiteral("INSERT INTO TB_Cliente (F_CV, F_ClaCli, F_NomCli) VALUES ('C', ?, ?)"),
                    {QStringLiteral("%1").arg(i, 10), QStringLiteral("CLIENTE %1").arg(i)});
    for (int i = 0; i < 2000; ++i)
        cn->Ejecuta(QStringLiteral("INSERT INTO TB_Producto (F_ClaPro, F_NomPro) VALUES (?, ?)"),
                    {QStringLiteral("P%1").arg(i, 6, 10, QLatin1Char('0')), QStringLiteral("PRODUCTO %1").arg(i)});
    // Prepared once and run once per line, with the fixed columns written into the SQL.
    Sentencia s = cn->Prepara(QStringLiteral("INSERT INTO TB_Factura (F_CVM, F_NCon, F_IDMod, F_ClaDoc, F_Cliente, F_FecApl, F_Vende, "
                               "F_Produc, F_NumAlm, F_Unidad, F_VtaBru, F_VtaNet, F_Costo, F_Utilid, F_ImpIVA, F_Aux) "
                               "VALUES ('C', 51, 'F', ?, ?, ?, 'V1', ?, 1, ?, ?, ?, ?, ?, ?, ?)"));
    const QDate inicio(2012, 1, 1);
    const char* tipos = "ABCDE";
    for (int i = 0; i < lineas; ++i) {
        // Two years of lines, spread evenly over the days.
        const QDate f = inicio.addDays(qint64(i) * 731 / lineas);
        const double u = 1 + i % 17;
        // i / 4 puts four lines on each document, and i % 2000 points at one of the generated
        // products.
        s.Ejecuta({QStringLiteral("F%1").arg(i / 4, 10, 10, QLatin1Char('0')), QStringLiteral("%1").arg(i % 1000, 10),
                Valores::FechaISO(f), QStringLiteral("P%1").arg(i % 2000, 6, 10, QLatin1Char('0')), u, u * 12.5,
                   u * 11.0, u * 7.25, u * 3.75, u * 1.76, QString(QLatin1Char(tipos[i % 5]))});
    }
    t.Confirma();
    Relaciones::CreaRelaciones(*cn);
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int lineas = argc > 1 ? std::atoi(argv[1]) : 1000000;
    ServiciosGrabados srv;
    // The main database is opened only for the program's side of each month.
    Carpeta carpeta(false);
    Sesion& sesion = carpeta.sesion;
    const QTemporaryDir& dir = carpeta.dir;
    const QString base = sesion.V_RutaBase;
    // The bare side works on copia. VACUUM INTO writes vaciado, which is then renamed over copia,
    // so the next month's bare delete runs on the compacted file.
    const QString copia = QDir(dir.path()).filePath(QStringLiteral("DATOS/COPIA.MDB"));
    const QString vaciado = QDir(dir.path()).filePath(QStringLiteral("DATOS/COPIA.TMP"));

    std::printf("generating %d movement lines...\n", lineas);
    const double generado = Segundos([&] { Genera(base, lineas); });
    std::printf("  %.2f s, %.1f MB\n", generado, QFileInfo(base).size() / 1048576.0);
    // Copied after generation, so both sides start from the same rows.
    QFile::copy(base, copia);

    double borra[2] = {0, 0}, compacta[2] = {0, 0}, conRel[2] = {0, 0};  // [0] bare, [1] program
    double protocolo = 0;  // bare VACUUM INTO, quick_check and rename
    // Three separate months, each purged once per side, so both sides delete the same rows for
    // each month.
    const QDate meses[][2] = {{QDate(2013, 3, 1), QDate(2013, 3, 31)}, {QDate(2012, 8, 1), QDate(2012, 8, 31)},
                              {QDate(2013, 11, 1), QDate(2013, 11, 30)}};
    int ronda = 0;
    for (const auto& m : meses) {
        // Alternate which side runs first, so that neither always finds the cache warm.
        for (int paso = 0; paso < 2; ++paso) {
            // Round 0 runs bare first, round 1 runs the program first, and round 2 runs bare
            // first.
            const int lado = (paso + ronda) % 2;
            if (lado == 0) {
                int n = 0;
                double d = 0, v = 0, q = 0;
                {
                    // The block ends cn's lifetime before the check and the rename below.
                    auto cn = Conexion::Abre(copia);
                    d = Segundos([&] {
                        n = cn->Ejecuta(QStringLiteral("DELETE FROM TB_Factura WHERE F_FecApl >= ? AND F_FecApl <= ?"),
                                        {Valores::FechaISO(m[0]), Valores::FechaISO(m[1])});
                    });
                    // SQLite refuses VACUUM INTO a non-empty existing file. The rename below moves
                    // vaciado away, so the next month can write it again.
                    v = Segundos([&] { cn->Ejecuta(QStringLiteral("VACUUM INTO ?"), {vaciado}); });
                }
                // The rest of the safe protocol, bare: check the copy, put it in place.
                q = Segundos([&] {
                    {
                        auto cn = Conexion::Abre(vaciado);
                        // Only the time is counted; the check's result is not looked at.
                        cn->Valor(QStringLiteral("PRAGMA quick_check"));
                    }
                    std::rename(QFile::encodeName(vaciado).constData(), QFile::encodeName(copia).constData());
                });
                std::printf("  %s  bare    DELETE %7d lines %7.3f s   VACUUM INTO %7.3f s   quick_check + rename "
                            "%7.3f s\n",
                            qPrintable(m[0].toString(Qt::ISODate)), n, d, v, q);
                borra[0] += d;
                compacta[0] += v;
                // Compared with CompactaBD in the last printed line.
                protocolo += v + q;
            } else {
                // Opened afresh for each program step and reset at the end of the step, so base is
                // not held open while the bare side runs.
                sesion.Cn_Base = Conexion::Abre(base);
                int n = 0;
                const double d = Segundos([&] { n = Mantenimiento::BorraMovimientos(*sesion.Cn_Base, m[0], m[1]); });
                const double c = Segundos([&] { Mantenimiento::CompactaBD(sesion.Cn_Base, sesion.carpeta, base); });
                // Timed apart, so the summary can show compaction with and without keys and
                // relations.
                const double r = Segundos([&] { Relaciones::CreaRelaciones(*sesion.Cn_Base); });
                std::printf("  %s  program purge  %7d lines %7.3f s   CompactaBD  %7.3f s   + keys and relations "
                            "%7.3f s\n",
                            qPrintable(m[0].toString(Qt::ISODate)), n, d, c, r);
                borra[1] += d;
                compacta[1] += c;
                conRel[1] += c + r;
                sesion.Cn_Base.reset();
            }
        }
        ++ronda;
    }
    // ronda equals the number of months run, three here.
    std::printf("\nover %d months (goal: at most 1.2 times the bare figure)\n", ronda);
    std::printf("  purge delete     %7.3f s vs bare DELETE      %7.3f s   ratio %.2f\n", borra[1], borra[0],
                borra[1] / borra[0]);
    std::printf("  compaction       %7.3f s vs bare VACUUM INTO %7.3f s   ratio %.2f\n", compacta[1], compacta[0],
                compacta[1] / compacta[0]);
    std::printf("  compaction+keys  %7.3f s vs bare VACUUM INTO %7.3f s   ratio %.2f\n", conRel[1], compacta[0],
                conRel[1] / compacta[0]);
    std::printf("  compaction       %7.3f s vs bare VACUUM INTO + quick_check + rename %7.3f s   ratio %.2f\n",
                compacta[1], protocolo, compacta[1] / protocolo);
    return 0;
}
