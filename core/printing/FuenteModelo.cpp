/*
 * Shows a ModeloResultado as a FuenteTabla, passing each call straight to the model.
 */
#include "core/printing/FuenteModelo.h"
#include "core/printing/ModeloResultado.h"

int FuenteModelo::NumColumnas() const { return m_.Columnas(); }

ColumnaTabla FuenteModelo::Columna(int c) const {
    const ColumnaResultado& col = m_.Columna(c);
    ColumnaTabla r;
    r.titulo = col.encabezado;
    // Pixels to twips: a column 80 pixels wide reports 1120.
    r.anchoTwips = col.ancho * 14;
    r.alineacion = col.alineacionEncabezado;
    r.visible = col.visible;
    return r;
}

int FuenteModelo::NumFilas() const { return m_.Filas(); }

QString FuenteModelo::Texto(int fila, int c) const { return m_.Texto(fila, c); }
