// The result window's "Exp. tipo Tabla" export of a four-level result, as the user
// gets it (the export button with the box ticked: numbering, reading the stored
// rows, writing the workbook, temporary file and rename), next to the least work:
// the deepest level's rows read with one hand-written SELECT in the same order and
// the same cells written straight with libxlsxwriter (constant memory).
//
// Every run is a process of its own; each round runs both sides and alternates which
// runs first. Printed per size: the best time of each side and their ratio (goal:
// 1.2 or less), the best CPU seconds of each and their ratio, and the memory each side adds while it writes (the growth of the
// resident set over the export: flat in the size of the result).
//
//   bench_exportacion [filas...] [--veces 3]     (default 20000 200000)
#include "bench/ComparaFilas.h"
#include "bench/MedidaBench.h"
#include "bench/MemoriaProceso.h"
#include "bench/ResultadoBench.h"
#include "core/CarpetaPrograma.h"
#include "core/Esquema.h"
#include "core/Mod_Valtemora.h"
#include "core/Sesion.h"
#include "core/db/Conexion.h"
#include "core/printing/ui/IGrid.h"
#include "results/MotorResultado.h"
#include "results/ui/VentanaResultado.h"
#include "tests/fixtures/ServiciosGrabados.h"
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <xlsxwriter.h>

namespace {

struct Medida {
    double segundos = 0;
    double cpu = 0;  // CPU seconds (user and system): the machine may be shared
    double memoriaMB = 0;
    qint64 bytes = 0;  // size of the workbook written
};

ConsultaResultado Consulta() { return ResultadoBench::Consulta(); }

// The program's side: the result window open on the result (not measured), then
// its export button with "Exp. tipo Tabla" ticked.
Medida Programa(const Entorno& e, ServiciosGrabados& srv, const QString& archivo) {
    ResultadoBench::Restaura(*e.sesion.Cn_Trabajo);
    VentanaResultado v(e, Consulta());
    v.findChild<QCheckBox*>(QStringLiteral("Ch_Tab"))->setChecked(true);
    srv.archivos.push_back(archivo);
    srv.mensajes.clear();
    MemoriaProceso::Fase fase;
    const double cpu = ComparaFilas::SegundosCPU();
    QElapsedTimer t;
    t.start();
    v.Bt_Excel_Click();
    Medida m;
    m.segundos = t.nsecsElapsed() / 1e9;
    m.cpu = ComparaFilas::SegundosCPU() - cpu;
    m.memoriaMB = fase.CrecimientoMB();
    if (srv.mensajes.size() != 1 || srv.Ultimo().texto != QStringLiteral("Exportación EFECTUADA con EXITO!!!"))
        throw std::runtime_error("the export failed: " + srv.Textos().join(QStringLiteral(" | ")).toStdString());
    m.bytes = QFileInfo(archivo).size();
    return m;
}

// The fields the table export writes: the leveled statement's first fields, as many
// as the window's grid has columns less the trailing ones.
QStringList Campos(const Entorno& e) {
    Conexion& cn = *e.sesion.Cn_Trabajo;
    ResultadoBench::Restaura(cn);
    VentanaResultado v(e, Consulta());
    const int n = v.findChild<IGrid*>(QStringLiteral("G_Nivel"))->ColCount() - v.Motor().Sobrante() + 1;
    Sentencia st = cn.Prepara(v.Motor().SqlNiveles(false));
    QStringList r;
    for (int i = 0; i < std::min(n, st.Columnas()); ++i) r << st.NombreColumna(i);
    return r;
}

// The least work: the deepest level's rows in the order the window shows them (its
// order columns written beforehand into the table read), each cell written straight.
Medida Desnudo(Conexion& cn, const QStringList& campos, const QString& archivo) {
    ResultadoBench::Restaura(cn, QStringLiteral("Numerada"));
    MemoriaProceso::Fase fase;
    const double cpu = ComparaFilas::SegundosCPU();
    QElapsedTimer t;
    t.start();
    lxw_workbook_options op{};
    op.constant_memory = LXW_TRUE;
    op.use_zip64 = LXW_TRUE;
    const QByteArray nombre = QFile::encodeName(archivo);
    lxw_workbook* wb = workbook_new_opt(nombre.constData(), &op);
    lxw_worksheet* ws = workbook_add_worksheet(wb, "Hoja1");
    lxw_format* negrita = workbook_add_format(wb);
    format_set_bold(negrita);
    worksheet_write_string(ws, 0, 0, "EMPRESA DEL BENCH", negrita);
    for (int c = 0; c < campos.size(); ++c)
        worksheet_write_string(ws, 4, lxw_col_t(c), campos[c].toUtf8().constData(), negrita);
    Sentencia st = cn.Prepara(QStringLiteral("SELECT %1 FROM TB_ResPer WHERE F_Nv = 4 "
                                             "ORDER BY F_O1, F_O2, F_O3, F_O4, F_N1, F_N2, F_N3, F_N4")
                                  .arg(campos.join(QStringLiteral(", "))));
    const int n = st.Columnas();
    lxw_row_t fila = 5;
    while (st.Paso()) {
        for (int c = 0; c < n; ++c) {
            switch (st.ClaseValor(c)) {
            case Sentencia::Clase::Entero:
            case Sentencia::Clase::Real: worksheet_write_number(ws, fila, lxw_col_t(c), st.Numero(c), nullptr); break;
            case Sentencia::Clase::Texto:
                if (!st.TextoUtf8(c).isEmpty())
                    worksheet_write_string(ws, fila, lxw_col_t(c), st.TextoUtf8(c).data(), nullptr);
                break;
            default: break;
            }
        }
        ++fila;
    }
    const bool ok = workbook_close(wb) == LXW_NO_ERROR;
    Medida m;
    m.segundos = t.nsecsElapsed() / 1e9;
    m.cpu = ComparaFilas::SegundosCPU() - cpu;
    m.memoriaMB = fase.CrecimientoMB();
    if (!ok) throw std::runtime_error("bare workbook not written");
    m.bytes = QFileInfo(archivo).size();
    return m;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    std::vector<int> tamanos;
    int veces = 3;
    for (int i = 1; i < argc; ++i) {
        const QString a = QString::fromLocal8Bit(argv[i]);
        if (a == QLatin1String("--veces") && i + 1 < argc) veces = std::max(1, QString::fromLocal8Bit(argv[++i]).toInt());
        else tamanos.push_back(a.toInt());
    }
    if (tamanos.empty()) tamanos = {20000, 200000};

    QTemporaryDir dir;
    CarpetaPrograma::Crea(dir.path());
    Sesion sesion;
    sesion.Cn_Trabajo = Conexion::Abre(ArchivoTrabajo(dir.path()));
    Conexion* cn = sesion.Cn_Trabajo.get();
    Esquema::ActualizaTrabajo(*cn, QString());
    ServiciosGrabados srv;
    const Entorno e{sesion, srv};
    sesion.V_NomEmpresa = QStringLiteral("EMPRESA DEL BENCH");

    std::printf("\"Exp. tipo Tabla\" of a four-level result against bare libxlsxwriter, best of %d "
                "(each run a process of its own)\n",
                veces);
    for (const int filas : tamanos) {
        const int n = ResultadoBench::Llena(*cn, filas);
        // The order columns the window computes, written once (not measured).
        ResultadoBench::GuardaNumerada(*cn, Consulta());
        const QStringList campos = Campos(e);
        const qint64 hojas = cn->Valor(QStringLiteral("SELECT count(*) FROM TB_ResPer WHERE F_Nv = 4")).toLongLong();
        const QString a = dir.filePath(QStringLiteral("programa.xlsx")), b = dir.filePath(QStringLiteral("desnudo.xlsx"));
        Medida prog{1e18, 1e18, 0, 0}, bare{1e18, 1e18, 0, 0};
        std::printf("\n  %d rows in the result, %lld exported, %lld cells\n", n, static_cast<long long>(hojas),
                    static_cast<long long>(hojas * campos.size()));
        std::printf("  round  first     export s   bare s   ratio   cpu s / s       ratio   export MB   bare MB\n");
        double cpuProg = 1e18, cpuBare = 1e18;
        for (int r = 0; r < veces; ++r) {
            const bool bareAntes = r % 2 == 1;
            std::optional<Medida> p, d;
            auto correPrograma = [&] { p = MedidaBench::EnHijoValor<Medida>([&] { return Programa(e, srv, a); }); };
            auto correDesnudo = [&] { d = MedidaBench::EnHijoValor<Medida>([&] { return Desnudo(*cn, campos, b); }); };
            if (bareAntes) {
                correDesnudo();
                correPrograma();
            } else {
                correPrograma();
                correDesnudo();
            }
            if (!p || !d) {
                std::fprintf(stderr, "a run failed\n");
                return 1;
            }
            std::printf("  %5d  %-7s %10.2f %8.2f %7.2f %6.2f / %6.2f %7.2f %11.1f %9.1f\n", r + 1,
                        bareAntes ? "bare" : "export", p->segundos, d->segundos, p->segundos / d->segundos, p->cpu,
                        d->cpu, p->cpu / d->cpu, p->memoriaMB, d->memoriaMB);
            if (p->segundos < prog.segundos) prog = *p;
            if (d->segundos < bare.segundos) bare = *d;
            cpuProg = std::min(cpuProg, p->cpu);
            cpuBare = std::min(cpuBare, d->cpu);
        }
        std::printf("  best: export %.2f s, bare %.2f s, ratio %.2f (goal <= 1.20); cpu %.2f s / %.2f s, ratio %.2f; "
                    "workbooks %lld / %lld bytes\n",
                    prog.segundos, bare.segundos, prog.segundos / bare.segundos, cpuProg, cpuBare, cpuProg / cpuBare,
                    static_cast<long long>(prog.bytes), static_cast<long long>(bare.bytes));
    }
    return 0;
}
