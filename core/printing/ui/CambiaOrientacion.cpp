/*
 * Keeps one printer for the whole run, built on first use with high resolution and fixed margins,
 * and switches its page orientation. The orientation lives in that printer's own page layout, so
 * it carries over from one print to the next. PreparaOrientacion and RestauraOrientacion are the
 * two halves that ConOrientacion runs before and after a print.
 */
#include "core/printing/ui/CambiaOrientacion.h"
#include <QMarginsF>
#include <QPageLayout>
#include <QPrinter>
#include <memory>

QPrinter& ImpresoraPrograma() {
    static std::unique_ptr<QPrinter> impresora = [] {
        auto p = std::make_unique<QPrinter>(QPrinter::HighResolution);
        // 180 twips left and right, 360 top and bottom: the narrow report fits
        // portrait Letter and A4, the wide one landscape.
        p->setPageMargins(QMarginsF(180, 360, 180, 360) / 1440.0, QPageLayout::Inch);
        // Painting starts at the printable area's top left, which is the origin DtR_Reporte's
        // twips assume.
        p->setFullPage(false);
        return p;
    }();
    return *impresora;
}

CambiaOrientacion& CambiaOrientacion::Instancia() {
    static CambiaOrientacion c;
    return c;
}

void CambiaOrientacion::CambiaHorizontal() { ImpresoraPrograma().setPageOrientation(QPageLayout::Landscape); }

void CambiaOrientacion::CambiaVertical() { ImpresoraPrograma().setPageOrientation(QPageLayout::Portrait); }

int CambiaOrientacion::Orientacion() {
    return ImpresoraPrograma().pageLayout().orientation() == QPageLayout::Landscape ? 2 : 1;
}

void PreparaOrientacion(int tipo, int& recordada) {
    // The orientation is stored before any switch so RestauraOrientacion can tell whether this
    // print changed it.
    recordada = CambiaOrientacion::Orientacion();
    if (tipo == 1) {
        if (recordada == 2) CambiaOrientacion::Instancia().CambiaVertical();
    } else if (recordada == 1) {
        CambiaOrientacion::Instancia().CambiaHorizontal();
    }
}

void RestauraOrientacion(int tipo, int recordada) {
    // Only a wide print that found the printer in portrait switches it back. A narrow print stays
    // in portrait, and a wide print that found landscape leaves it so.
    if (tipo != 1 && recordada == 1) CambiaOrientacion::Instancia().CambiaVertical();
}
