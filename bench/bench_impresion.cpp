// Export and preview of a large grid, each next to the bare library doing the same
// work in the same run:
//   export  — ExportaFuente (typing every display text, the common frame, temporary
//             file and rename) against bare libxlsxwriter writing the same cells;
//   preview — the report renderer painting every page for QPrintPreviewWidget
//             against bare QPainter drawing the same texts in the same boxes.
// Peak memory of the export is measured in a child process per row count, on a
// source that computes its rows (as a grid holds them), so only the export's own
// memory is seen.
//
//   bench_impresion [filas]            (default 100000)
#include "core/printing/ui/DtR_Reporte.h"
#include "core/printing/ui/Mod_ImpValtemora.h"
#include "tests/fixtures/ServiciosGrabados.h"
#include "core/Sesion.h"
#include "core/ui/Entorno.h"
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPainter>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>
#include <xlsxwriter.h>

namespace {

constexpr int Columnas = 15;

// 15 columns: a code with zeros, a name, an amount, a date, then short texts.
struct FuenteGenerada : FuenteTabla {
    int filas;
    explicit FuenteGenerada(int f) : filas(f) {}
    int NumColumnas() const override { return Columnas; }
    ColumnaTabla Columna(int c) const override {
        return {QStringLiteral("Columna %1").arg(c + 1), c == 1 ? 2400 : 700, c == 2 ? 1 : 0, true};
    }
    int NumFilas() const override { return filas; }
    QString Texto(int r, int c) const override {
        switch (c) {
        case 0: return QStringLiteral("%1").arg(r, 6, 10, QLatin1Char('0'));
        case 1: return QStringLiteral("CLIENTE NUMERO %1 DE LA ZONA").arg(r);
        case 2: return QStringLiteral("%L1").arg(1234.5 + r, 0, 'f', 2).replace(QLatin1Char(' '), QLatin1Char(','));
        case 3: return QStringLiteral("15/03/2013");
        default: return QStringLiteral("T%1-%2").arg(c).arg(r % 97);
        }
    }
};

double Segundos(QElapsedTimer& t) { return t.nsecsElapsed() / 1e9; }

// A line of /proc/self/status in kB (VmRSS now, VmHWM the peak).
long EstadoKB(const char* campo) {
    QFile f(QStringLiteral("/proc/self/status"));
    f.open(QIODevice::ReadOnly);
    for (const QByteArray& l : f.readAll().split('\n'))
        if (l.startsWith(campo)) return l.mid(int(qstrlen(campo))).trimmed().split(' ').value(0).toLong();
    return -1;
}

// Starts counting the peak afresh from what is resident now.
void ReiniciaPico() {
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    if (f.open(QIODevice::WriteOnly)) f.write("5");
}

// The same cells written straight with libxlsxwriter (types decided beforehand).
double ExportaDesnudo(const FuenteTabla& t, const QString& archivo) {
    QElapsedTimer reloj;
    reloj.start();
    lxw_workbook_options op{};
    op.constant_memory = LXW_TRUE;
    const QByteArray nombre = archivo.toLocal8Bit();
    lxw_workbook* wb = workbook_new_opt(nombre.constData(), &op);
    lxw_worksheet* ws = workbook_add_worksheet(wb, "Hoja1");
    lxw_format* num = workbook_add_format(wb);
    format_set_num_format(num, "#,##0.00");
    lxw_format* fec = workbook_add_format(wb);
    format_set_num_format(fec, "dd/mm/yyyy");
    lxw_format* neg = workbook_add_format(wb);
    format_set_bold(neg);
    for (int c = 0; c < Columnas; ++c) worksheet_write_string(ws, 2, lxw_col_t(c), t.Columna(c).titulo.toUtf8().constData(), neg);
    lxw_datetime d{2013, 3, 15, 0, 0, 0};
    for (int r = 0; r < t.NumFilas(); ++r)
        for (int c = 0; c < Columnas; ++c) {
            const QString s = t.Texto(r, c);
            if (c == 2)
                worksheet_write_number(ws, lxw_row_t(r + 3), lxw_col_t(c), 1234.5 + r, num);
            else if (c == 3)
                worksheet_write_datetime(ws, lxw_row_t(r + 3), lxw_col_t(c), &d, fec);
            else
                worksheet_write_string(ws, lxw_row_t(r + 3), lxw_col_t(c), s.toUtf8().constData(), nullptr);
        }
    workbook_close(wb);
    return Segundos(reloj);
}

// Bare QPainter: the same texts in the same boxes, page after page.
void PintaDesnudo(QPrinter* p, const FuenteTabla& t) {
    QPainter pt(p);
    const double f = p->resolution() / 1440.0, alto = p->height() / f;
    QFont letra(QStringLiteral("Arial"));
    letra.setPointSizeF(6.75);
    pt.setFont(letra);
    std::vector<std::pair<double, double>> cajas;
    double x = 100;
    for (int c = 0; c < Columnas; ++c) {
        cajas.emplace_back(x, t.Columna(c).anchoTwips);
        x += t.Columna(c).anchoTwips + 1;
    }
    const int primera = int((alto - 2505) / 210), siguientes = int((alto - 1035) / 210);
    const int lineas = t.NumFilas() + 1;  // the blank first line
    int linea = 0;
    for (int pag = 1; linea < lineas; ++pag) {
        if (pag > 1) p->newPage();
        double y = pag == 1 ? 1890 : 420;
        const int fin = std::min(lineas, linea + (pag == 1 ? primera : siguientes));
        for (; linea < fin; ++linea, y += 210) {
            if (linea == 0) continue;
            for (int c = 0; c < Columnas; ++c)
                pt.drawText(QRectF(cajas[c].first * f, (y + 15) * f, cajas[c].second * f, 180 * f),
                            int(Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine), t.Texto(linea - 1, c));
        }
    }
}

double Vista(const std::function<void(QPrinter*)>& pinta) {
    QPrinter impresora(QPrinter::HighResolution);
    impresora.setPageOrientation(QPageLayout::Landscape);
    impresora.setPageMargins(QMarginsF(180, 360, 180, 360) / 1440.0, QPageLayout::Inch);
    QPrintPreviewWidget w(&impresora);
    QObject::connect(&w, &QPrintPreviewWidget::paintRequested, pinta);
    QElapsedTimer reloj;
    reloj.start();
    w.updatePreview();
    return Segundos(reloj);
}

// Child process: one export, prints its peak resident memory in kB.
int Hijo(const QString& modo, int filas, const QString& carpeta) {
    ServiciosGrabados srv;
    Sesion sesion;
    FuenteGenerada t(filas);
    ReiniciaPico();
    const long antes = EstadoKB("VmRSS:");
    const QString archivo = carpeta + QStringLiteral("/hijo.xlsx");
    if (modo == QLatin1String("exporta"))
        ExportaFuente(Entorno{sesion, srv}, nullptr, t, {QStringLiteral("BENCH")}, 20, archivo);
    else
        ExportaDesnudo(t, archivo);
    std::printf("%ld %ld\n", antes, EstadoKB("VmHWM:"));
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ServiciosGrabados srv;
    Sesion sesion;
    sesion.V_NomEmpresa = QStringLiteral("EMPRESA DEL BENCH");

    const QStringList args = app.arguments();
    if (args.size() >= 5 && args[1] == QLatin1String("--hijo")) return Hijo(args[2], args[3].toInt(), args[4]);
    const int filas = args.size() > 1 ? args[1].toInt() : 100000;
    QTemporaryDir dir;
    const FuenteGenerada t(filas);

    // Best of three rounds each, alternating, so that other load on the machine
    // weighs on both sides alike.
    std::printf("Export of %d rows x %d columns (.xlsx, constant memory), best of 3\n", filas, Columnas);
    {
        double nuestro = 1e9, desnudo = 1e9;
        bool ok = true;
        for (int vuelta = 0; vuelta < 3; ++vuelta) {
            QElapsedTimer reloj;
            reloj.start();
            const QString archivo = dir.filePath(QStringLiteral("a.xlsx"));
            ok = ExportaFuente(Entorno{sesion, srv}, nullptr, t, {QStringLiteral("BENCH")}, 20, archivo) && ok;
            nuestro = std::min(nuestro, Segundos(reloj));
            desnudo = std::min(desnudo, ExportaDesnudo(t, dir.filePath(QStringLiteral("b.xlsx"))));
        }
        std::printf("  ExportaFuente %.2f s  bare libxlsxwriter %.2f s  ratio %.2f%s\n", nuestro, desnudo,
                    nuestro / desnudo, ok ? "" : "  (FAILED)");
    }

    std::printf("Peak resident memory of one export (child process, kB at start -> peak)\n");
    for (int n : {filas / 10, filas}) {
        for (const char* modo : {"exporta", "desnudo"}) {
            QProcess p;
            p.start(app.applicationFilePath(), {QStringLiteral("--hijo"), QString::fromLatin1(modo), QString::number(n),
                                                dir.path()});
            p.waitForFinished(-1);
            const QStringList kb = QString::fromLatin1(p.readAllStandardOutput()).split(QLatin1Char(' '));
            std::printf("  %-8s %7d rows: %s -> %s kB (grows %ld kB)\n", modo, n, qPrintable(kb.value(0)),
                        qPrintable(kb.value(1).trimmed()), kb.value(1).toLong() - kb.value(0).toLong());
        }
    }

    std::printf("Preview of the same rows (QPrintPreviewWidget, wide layout, landscape), best of 3\n");
    {
        double nuestro = 1e9, desnudo = 1e9;
        int paginas = 0;
        for (int vuelta = 0; vuelta < 3; ++vuelta) {
            DtR_Reporte r(Entorno{sesion, srv}, t, {QStringLiteral("BENCH")}, 2);
            nuestro = std::min(nuestro, Vista([&](QPrinter* p) {
                r.Pinta(p);
                paginas = r.Paginas(p->height() * 1440.0 / p->resolution());
            }));
            desnudo = std::min(desnudo, Vista([&t](QPrinter* p) { PintaDesnudo(p, t); }));
        }
        std::printf("  DtR_Reporte %.2f s  bare QPainter %.2f s  ratio %.2f  (%d pages)\n", nuestro, desnudo,
                    nuestro / desnudo, paginas);
    }
    return 0;
}
