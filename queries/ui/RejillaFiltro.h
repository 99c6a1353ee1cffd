#pragma once
#include "core/printing/ui/IGrid.h"
#include <QStringList>
#include <vector>

// The filter grid of a query builder: a fixed set of text columns (nine for sales,
// five for receivables), rows appended only by the builder's "Agregar" and removed
// only by its "Quitar". Columns have no key: cells are addressed by row and column
// number from 1. Every cell holds text.
class RejillaFiltro : public IGrid {
    Q_OBJECT
public:
    struct Columna {
        QString encabezado;
        int ancho;     // pixels; 0 keeps the column in the grid without showing it
        bool visible;  // false: the column is not shown at all
    };
    explicit RejillaFiltro(std::vector<Columna> columnas, QWidget* padre = nullptr);

    // Rebuilds the grid empty with its columns (pressing it twice gives the same
    // grid, never more columns).
    void Reinicia();
    // Appends one row with the cells in column order (missing cells are empty);
    // answers its number.
    int Agrega(const QStringList& celdas);
    // Removes the current row (the first when none is current) and makes the row now
    // in its place current, or the new last one. Answers the rows left.
    int QuitaActual();

    // The cells of every row, in column order.
    std::vector<QStringList> Filas() const;
    // Replaces the rows.
    void PonFilas(const std::vector<QStringList>& filas);

signals:
    // The number of rows changed.
    void filasCambiadas(int filas);

private:
    std::vector<Columna> columnas_;
};
