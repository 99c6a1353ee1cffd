#pragma once
#include "core/printing/FuenteTabla.h"

class ModeloResultado;

// A result model as the print and export routines read it: its columns with their
// headings, widths (pixels × 14 as twips, as a grid prints), heading alignment and
// visibility, and the texts a view of it shows. Reads the model as it is at each
// call; the model must outlive the source. Kept for tests: the program prints and
// exports a model through the grid that shows it (FuenteIGrid).
class FuenteModelo : public FuenteTabla {
public:
    explicit FuenteModelo(const ModeloResultado& m) : m_(m) {}
    int NumColumnas() const override;
    ColumnaTabla Columna(int c) const override;
    int NumFilas() const override;
    QString Texto(int fila, int c) const override;

private:
    const ModeloResultado& m_;
};
