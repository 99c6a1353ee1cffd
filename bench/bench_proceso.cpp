// One process per measure, for comparisons of whole processes (bench/compara_shell.py):
// the generation of a company once, one run of the program's engine as the program
// makes it, and the script that runs the hand-written statement of the same kind
// through the plain sqlite3 shell.
//   bench_proceso genera ventas|cxc LINES chico|grande|minimo DIR
//       the folder DIR/<ventas|cxc>[_grande|_minimo]_LINES, unless there already; prints it
//   bench_proceso corre FOLDER KIND [--ajuste "PRAGMA …"]… [--sentencias] [--perfil]
//       one run of KIND (periodo, comparativa, anual, antiguedad, concepto) over the
//       folder's main database, opened as the program opens it; each --ajuste runs
//       after the opening (sweeps of the settings); prints the rows of the result;
//       --sentencias prints the engine's statements, --perfil each statement's time
//       and virtual-machine steps as it ends
//   bench_proceso sql FOLDER KIND FILE [--programa] [--crudo]
//       writes the shell script of KIND's hand-written statement: the work database
//       attached, its result table emptied and written in one transaction; with
//       --programa it first sets the program's settings, otherwise the shell keeps
//       its defaults; with --crudo a sales statement groups the lines first by party,
//       client and product
#include "bench/BancoCxc.h"
#include "bench/BancoVentas.h"
#include "bench/BasesBench.h"
#include "core/Accesos.h"
#include "core/Mod_Valtemora.h"
#include "core/db/BaseTrabajo.h"
#include "core/db/Conexion.h"
#include "receivables/MotorCxc.h"
#include "sales/MotorVentas.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <cstdio>
#include <sqlite3.h>
#include <cstring>
#include <tuple>

namespace {

int Uso() {
    std::fprintf(stderr,
                 "bench_proceso genera ventas|cxc LINES chico|grande|minimo DIR\n"
                 "bench_proceso corre FOLDER KIND [--ajuste \"PRAGMA …\"]… [--sentencias] [--perfil]\n"
                 "bench_proceso sql FOLDER KIND FILE [--programa] [--crudo]\n"
                 "KIND: periodo comparativa anual antiguedad concepto\n");
    return 2;
}

bool EsVentas(const QString& k) {
    return k == QLatin1String("periodo") || k == QLatin1String("comparativa") || k == QLatin1String("anual");
}

TipoConsulta TipoVentas(const QString& k) {
    return k == QLatin1String("comparativa") ? TipoConsulta::Comparativa
           : k == QLatin1String("anual")     ? TipoConsulta::Anual
                                             : TipoConsulta::Periodo;
}

TipoCxc TipoDeCxc(const QString& k) {
    return k == QLatin1String("antiguedad") ? TipoCxc::Antiguedad : TipoCxc::PorConcepto;
}

QString Trabajo(const QString& carpeta) { return ArchivoTrabajo(carpeta); }

// A value as an SQL literal.
QString Literal(const QVariant& v) {
    if (v.typeId() == QMetaType::QString)
        return QLatin1Char('\'') + v.toString().replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
    return v.toString();
}

// With --perfil, each statement's time, its virtual machine's steps (which do not
// vary from run to run, as times do on a shared machine) and its beginning, as it ends.
void Perfil(sqlite3* db) {
    sqlite3_trace_v2(
        db, SQLITE_TRACE_PROFILE,
        [](unsigned, void*, void* st, void* ns) -> int {
            auto* s = static_cast<sqlite3_stmt*>(st);
            std::fprintf(stderr, "%9.3f s %12d pasos  %.90s\n", double(*static_cast<sqlite3_int64*>(ns)) / 1e9,
                         sqlite3_stmt_status(s, SQLITE_STMTSTATUS_VM_STEP, 0), sqlite3_sql(s));
            return 0;
        },
        nullptr);
}

int Corre(const QString& carpeta, const QString& tipo, const QStringList& ajustes, bool sentencias, bool perfil) {
    auto base = Conexion::Abre(ArchivoBase(carpeta));
    if (perfil) Perfil(base->Manejador());
    qint64 filas = 0;
    QString mensaje;
    bool ok = false;
    if (EsVentas(tipo)) {
        MotorVentas motor(*base, Trabajo(carpeta));
        for (const QString& a : ajustes) base->EjecutaScript(a);
        const auto r = motor.Ejecuta(BancoVentas::Consulta(TipoVentas(tipo)), CifrasDe(QString(50, QLatin1Char('S'))));
        ok = r.Ok();
        mensaje = r.mensaje;
        if (sentencias)
            for (const QString& x : motor.Sentencias()) std::fprintf(stderr, "%s;\n\n", qPrintable(x));
        // The run detaches the work file on its way out: attach it again to count.
        if (ok) AdjuntaTrabajo(*base, Trabajo(carpeta));
        if (ok)
            filas = base->Valor(QStringLiteral("SELECT count(*) FROM trabajo.") +
                                QLatin1String(BancoVentas::TablaDe(TipoVentas(tipo))))
                        .toLongLong();
    } else {
        MotorCxc motor(*base, Trabajo(carpeta));
        for (const QString& a : ajustes) base->EjecutaScript(a);
        const auto r = motor.Ejecuta(BancoCxc::Consulta(TipoDeCxc(tipo)));
        ok = r.Ok();
        mensaje = r.mensaje;
        if (sentencias)
            for (const QString& x : motor.Sentencias()) std::fprintf(stderr, "%s;\n\n", qPrintable(x));
        if (ok) AdjuntaTrabajo(*base, Trabajo(carpeta));
        if (ok) filas = base->Valor(QStringLiteral("SELECT count(*) FROM trabajo.TB_ResCxc")).toLongLong();
    }
    if (!ok) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(tipo), qPrintable(mensaje));
        return 1;
    }
    std::printf("%lld\n", static_cast<long long>(filas));
    return 0;
}

int EscribeSql(const QString& carpeta, const QString& tipo, const QString& archivo, bool programa, bool crudo) {
    QString sql, tabla;
    Parametros v;
    if (EsVentas(tipo)) {
        const TipoConsulta t = TipoVentas(tipo);
        std::tie(sql, v) = BancoVentas::SentenciaDesnuda(t, BancoVentas::Consulta(t), crudo);
        tabla = QLatin1String(BancoVentas::TablaDe(t));
    } else {
        std::tie(sql, v) = BancoCxc::SentenciaDesnuda(BancoCxc::Consulta(TipoDeCxc(tipo)));
        tabla = QStringLiteral("TB_ResCxc");
    }
    QString s;
    const QString trabajo = QFileInfo(Trabajo(carpeta)).absoluteFilePath();
    if (programa)
        for (const QString& a : Conexion::Ajustes(QFileInfo(ArchivoBase(carpeta)).absoluteFilePath())) s += a + ";\n";
    s += QStringLiteral("ATTACH '%1' AS trabajo;\n").arg(trabajo);
    if (programa) {
        for (const QString& a : Conexion::Ajustes(trabajo, QStringLiteral("trabajo"))) s += a + ";\n";
        s += QStringLiteral("PRAGMA trabajo.secure_delete = OFF;\n");
    }
    for (size_t i = 0; i < v.size(); ++i)
        s += QStringLiteral(".parameter set ?%1 \"%2\"\n").arg(i + 1).arg(Literal(v[i]));
    s += QStringLiteral("BEGIN;\nDELETE FROM trabajo.%1;\n").arg(tabla);
    s += sql.trimmed() + QStringLiteral(";\nCOMMIT;\n");
    QFile f(archivo);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return 1;
    f.write(s.toUtf8());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    QStringList a;
    for (int i = 1; i < argc; ++i) a << QString::fromLocal8Bit(argv[i]);
    if (a.size() >= 5 && a[0] == QLatin1String("genera")) {
        const bool ventas = a[1] == QLatin1String("ventas");
        const int n = a[2].toInt();
        const CatalogoBench cat = CatalogoBench::De(a[3]);
        const QString dir = BaseDeTamano(a[4], cat.Prefijo(ventas ? "ventas" : "cxc"), n, ventas ? "líneas" : "movimientos",
                                         [&](const QString& d, int k) {
                                             if (ventas) BancoVentas::GeneraVentas(d, k, cat);
                                             else BancoCxc::GeneraCxc(d, k, cat);
                                         });
        if (dir.isEmpty()) return 1;
        std::printf("%s\n", qPrintable(dir));
        return 0;
    }
    if (a.size() >= 3 && a[0] == QLatin1String("corre")) {
        // The run attaches the work file itself, with the program's settings: a
        // setting given for it here would be lost, so it is left out and said.
        QStringList ajustes;
        for (int i = 3; i + 1 < a.size(); i += 2) {
            if (a[i] != QLatin1String("--ajuste")) continue;
            for (const QString& s : a[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
                if (s.contains(QLatin1String("trabajo."))) {
                    std::fprintf(stderr, "omitido (la corrida adjunta la base de trabajo): %s\n", qPrintable(s.trimmed()));
                    continue;
                }
                ajustes << s;
            }
        }
        return Corre(a[1], a[2], ajustes, a.contains(QLatin1String("--sentencias")),
                     a.contains(QLatin1String("--perfil")));
    }
    if (a.size() >= 4 && a[0] == QLatin1String("sql"))
        return EscribeSql(a[1], a[2], a[3], a.mid(4).contains(QLatin1String("--programa")),
                          a.mid(4).contains(QLatin1String("--crudo")));
    return Uso();
}
