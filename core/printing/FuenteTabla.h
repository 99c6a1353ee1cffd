#pragma once
#include <QString>
#include <QStringList>
#include <vector>

// The neutral source every print and export reads: columns with caption, width,
// alignment and visible flag, and rows of display texts. Grids, recordset lists
// and result models are each seen through one.

struct ColumnaTabla {
    QString titulo;
    int anchoTwips = 1440;  // width on the report, in twips
    int alineacion = 0;     // 0 left, 1 right, 2 centre (anything else prints left)
    bool visible = true;
};

// Columns and rows counted from 0. Texto answers the text the window shows.
class FuenteTabla {
public:
    virtual ~FuenteTabla() = default;
    virtual int NumColumnas() const = 0;
    virtual ColumnaTabla Columna(int c) const = 0;
    virtual int NumFilas() const = 0;
    virtual QString Texto(int fila, int c) const = 0;
};
