/*
 * Lays out and paints the tabular report in twips. The constructor reads the company name, logo,
 * date and time once and gives each source column a horizontal slot. Paginas splits the detail
 * lines over pages from the printable height, and Pinta calls PintaPagina once per page. The
 * detail line counter is passed by reference, so each page picks up where the previous one
 * stopped. The report header is drawn on page 1 only, and the footer is placed from the page's
 * bottom.
 */
#include "core/printing/ui/DtR_Reporte.h"
#include "core/printing/ui/Mod_ImpValtemora.h"
#include "core/Mod_Valtemora.h"
#include "core/ui/Entorno.h"
#include "core/ui/Servicios.h"
#include "core/Sesion.h"
#include <QDate>
#include <QFont>
#include <QImageReader>
#include <QLocale>
#include <QPainter>
#include <QPrinter>
#include <QTime>
#include <algorithm>
#include <cmath>

namespace {

// Turns the stored codes 0/1/2 into Qt flags; any other value prints left-aligned.
Qt::Alignment Alineacion(int a) {
    switch (a) {
    case 1: return Qt::AlignRight;
    case 2: return Qt::AlignHCenter;
    default: return Qt::AlignLeft;
    }
}

QFont Arial(double puntos, bool negrita = false) {
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(puntos);
    f.setBold(negrita);
    return f;
}

// The long time form without the zone Qt adds to it.
QString HoraLarga(const QTime& t) {
    // Every 't' (Qt's time zone token) is removed from the locale's long format, and trimming
    // drops the space it leaves at an end.
    QString formato = QLocale().timeFormat(QLocale::LongFormat);
    formato.remove(QLatin1Char('t'));
    return QLocale().toString(t, formato.trimmed());
}

}  // namespace

QImage LogoEmpresa(const Sesion& s) {
    const QString ruta = s.V_Logo;
    // A missing or unreadable path gives a null image, which HayLogo treats as no logo.
    if (!ExisteArchivo(ruta)) return {};
    QImageReader r(ruta);
    // Applies the orientation stored in the image file, so a rotated photo prints upright.
    r.setAutoTransform(true);
    return r.read();
}

DtR_Reporte::DtR_Reporte(const Entorno& e, const FuenteTabla& t, const QStringList& titulos, int tipo)
    : t_(t), titulos_(titulos), tipo_(tipo) {
    while (titulos_.size() < 8) titulos_ << QString();
    empresa_ = e.sesion.V_NomEmpresa;
    logo_ = LogoEmpresa(e.sesion);
    // The date comes from the services and the time from the clock, both fixed when the report is
    // built.
    const QDate hoy = e.srv.Hoy();
    fecha_ = QLocale().toString(hoy, QLocale::LongFormat);
    hora_ = HoraLarga(QTime::currentTime());

    // Column slots: the k-th column fills slot k; a hidden one takes one twip plus
    // the gap and prints nothing; columns after the fifteenth are not printed.
    int x = 100;
    const int n = std::min(t.NumColumnas(), int(NumSlots));
    for (int k = 0; k < n; ++k) {
        const ColumnaTabla c = t.Columna(k);
        Slot& s = slots_[k];
        s.columna = k;
        s.izq = x;
        if (c.visible) {
            s.usado = true;
            // A negative width is clamped to 0.
            s.ancho = std::max(0, c.anchoTwips);
            s.titulo = c.titulo;
            // An alignment outside 0..2 prints left-aligned.
            s.alineacion = (c.alineacion >= 0 && c.alineacion <= 2) ? c.alineacion : 0;
        } else {
            s.ancho = 1;
        }
        x += s.ancho + 1;
    }
    // Example: visible widths 1000 and 800 with a hidden column between them give izq 100, 1101
    // and 1103; x ends at 1904, so finColumnas_ is 1903.
    finColumnas_ = x - 1;
}

// If the columns end past the nominal width (11500 narrow, 15200 wide), the column end decides.
// ImprimeTabla compares this value with the printable width.
int DtR_Reporte::AnchoNecesario() const { return std::max(AnchoReporte(), finColumnas_); }

int DtR_Reporte::Linea1Ancho() const {
    // With a logo, the first rule starts right of the logo box and has a fixed width per type.
    // Without one, it spans the report width.
    if (HayLogo()) return Angosto() ? 10050 : 13750;
    return AnchoReporte();
}

// One extra line for the blank first detail line.
int DtR_Reporte::LineasDetalle() const { return t_.NumFilas() + 1; }

int DtR_Reporte::LineasPrimera(double alto) const {
    // Example for a printable height of 14400 twips: (14400-1470-420-615)/210 = 56.6, so 56 lines
    // fit on page 1. LineasSiguientes gives (14400-420-615)/210 = 63 lines on later pages.
    const int n = int((alto - AltoEncabezadoReporte - AltoEncabezadoPagina - AltoPiePagina) / AltoDetalle);
    // At least one line per page, so Paginas never divides by zero and every page moves forward.
    return std::max(1, n);
}

int DtR_Reporte::LineasSiguientes(double alto) const {
    const int n = int((alto - AltoEncabezadoPagina - AltoPiePagina) / AltoDetalle);
    return std::max(1, n);
}

int DtR_Reporte::Paginas(double alto) const {
    const int lineas = LineasDetalle(), primera = LineasPrimera(alto);
    if (lineas <= primera) return 1;
    const int resto = lineas - primera, siguientes = LineasSiguientes(alto);
    // Ceiling division. Example: 200 lines with 56 on page 1 leave 144; (144+62)/63 = 3 more
    // pages, 4 in all.
    return 1 + (resto + siguientes - 1) / siguientes;
}

bool DtR_Reporte::Pinta(QPrinter* impresora) const {
    QPainter p;
    if (!p.begin(impresora)) return false;
    const double res = impresora->resolution();
    // Converts the page height from device pixels to twips (pixels × 1440 / dpi), the unit all the
    // layout constants use.
    const double alto = impresora->height() * 1440.0 / res;
    const int paginas = Paginas(alto);
    int linea = 0;
    for (int pag = 1; pag <= paginas; ++pag) {
        // Every page after the first needs newPage; if it fails, painting stops and the answer is
        // false.
        if (pag > 1 && !impresora->newPage()) return false;
        PintaPagina(p, res, alto, pag, paginas, linea);
    }
    return p.end();
}

void DtR_Reporte::PintaPagina(QPainter& p, double res, double alto, int pagina, int paginas, int& linea) const {
    // The factor that turns twips into device pixels for every rectangle, line and pen width
    // below.
    const double f = res / 1440.0;
    auto rect = [f](double x, double y, double w, double h) { return QRectF(x * f, y * f, w * f, h * f); };
    auto texto = [&](double x, double y, double w, double h, Qt::Alignment a, const QString& s) {
        // Empty texts are skipped. The others are drawn top-aligned on a single line inside their
        // box.
        if (!s.isEmpty()) p.drawText(rect(x, y, w, h), int(a | Qt::AlignTop | Qt::TextSingleLine), s);
    };
    auto raya = [&](double x, double y, double w) { p.drawLine(QPointF(x * f, y * f), QPointF((x + w) * f, y * f)); };
    // Rules are 15 twips thick.
    p.setPen(QPen(Qt::black, 15 * f));

    double y = 0;
    if (pagina == 1) {
        if (HayLogo()) {
            const QRectF caja = rect(60, 30, 1320, 1245);
            // The logo is scaled to fit the 1320 × 1245 twip box keeping its proportions, then
            // centred in it.
            QSizeF tam = QSizeF(logo_.size()).scaled(caja.size(), Qt::KeepAspectRatio);
            p.drawImage(QRectF(caja.left() + (caja.width() - tam.width()) / 2,
                               caja.top() + (caja.height() - tam.height()) / 2, tam.width(), tam.height()),
                        logo_);
        }
        p.setFont(Arial(8.25, true));
        texto(2400, 0, 6700, 195, Qt::AlignHCenter, empresa_);
        texto(2400, 255, 6700, 195, Qt::AlignHCenter, titulos_[0]);
        texto(2400, 510, 6700, 195, Qt::AlignHCenter, titulos_[1]);
        p.setFont(Arial(6.75));
        texto(1500, 810, 3900, 195, Qt::AlignLeft, titulos_[2]);
        texto(1500, 1080, 3900, 195, Qt::AlignLeft, titulos_[3]);
        texto(5500, 810, 3700, 195, Qt::AlignLeft, titulos_[4]);
        texto(5500, 1080, 3700, 195, Qt::AlignLeft, titulos_[5]);
        texto(9320, 810, 2150, 195, Qt::AlignLeft, titulos_[6]);
        texto(9320, 1080, 2150, 195, Qt::AlignLeft, titulos_[7]);
        texto(9350, 15, 2010, 195, Qt::AlignRight, fecha_);
        texto(9350, 270, 1995, 195, Qt::AlignRight, hora_);
        raya(Linea1Izq(), 750, Linea1Ancho());
        raya(15, 1380, AnchoReporte());
        // Page 1 places its column headings below the report header; other pages start them at the
        // top.
        y = AltoEncabezadoReporte;
    }

    // Page header: the column headings.
    p.setFont(Arial(6.75));
    for (const Slot& s : slots_)
        if (s.usado) texto(s.izq, y + 105, s.ancho, 195, Alineacion(s.alineacion), s.titulo);
    raya(45, y + 390, AnchoReporte());
    y += AltoEncabezadoPagina;

    // Detail lines; line 0 is the blank first line.
    const int cabe = pagina == 1 ? LineasPrimera(alto) : LineasSiguientes(alto);
    const int fin = std::min(LineasDetalle(), linea + cabe);
    for (; linea < fin; ++linea, y += AltoDetalle) {
        if (linea == 0) continue;
        const int fila = linea - 1;
        for (const Slot& s : slots_)
            if (s.usado) texto(s.izq, y + 15, s.ancho, 180, Alineacion(s.alineacion), t_.Texto(fila, s.columna));
    }

    // Page footer at the bottom of the page.
    const double pie = alto - AltoPiePagina;
    raya(45, pie + 30, AnchoReporte());
    p.setFont(Arial(8.25));
    texto(5235, pie + 105, 1290, 195, Qt::AlignHCenter, QStringLiteral("Página"));
    // page numbers of four digits and more are wider than their boxes: not cut
    const int sinCorte = int(Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine | Qt::TextDontClip);
    p.drawText(rect(5220, pie + 360, 345, 195), sinCorte, QString::number(pagina));
    texto(5640, pie + 360, 405, 195, Qt::AlignHCenter, QStringLiteral("de"));
    p.drawText(rect(6135, pie + 360, 390, 195), sinCorte, QString::number(paginas));
}
