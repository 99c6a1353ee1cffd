/*
 * A text grid over IGrid whose columns are fixed by the constructor; every method that changes
 * rows emits filasCambiadas with the new count.
 */
#include "queries/ui/RejillaFiltro.h"
#include <QHeaderView>

RejillaFiltro::RejillaFiltro(std::vector<Columna> columnas, QWidget* padre)
    : IGrid(padre), columnas_(std::move(columnas)) {
    verticalHeader()->setDefaultSectionSize(16);
    Reinicia();
}

void RejillaFiltro::Reinicia() {
    SetRedraw(false);
    // Reinicia re-adds every column after Clear(true), while PonFilas adds none after
    // Clear(false).
    Clear(true);
    for (const Columna& c : columnas_) AddCol(QString(), c.encabezado, c.ancho, 0, c.visible);
    SetRedraw(true);
    emit filasCambiadas(0);
}

int RejillaFiltro::Agrega(const QStringList& celdas) {
    const int fila = AddRow();
    // Columns count from 1 and cells from 0; with three cells in a five-column grid, columns 4 and
    // 5 get empty text, and extra cells are ignored.
    for (int c = 1; c <= ColCount(); ++c) SetCellText(fila, c, c <= celdas.size() ? celdas[c - 1] : QString());
    emit filasCambiadas(RowCount());
    return fila;
}

int RejillaFiltro::QuitaActual() {
    if (RowCount() == 0) return 0;
    int r = CurRow();
    // A current row below 1 means none is current, so the first row is removed.
    if (r < 1) r = 1;
    RemoveRow(r);
    const int quedan = RowCount();
    // Removing row 4 of 4 leaves 3 rows, so qMin makes row 3 current.
    if (quedan > 0) SetCurRow(qMin(r, quedan));
    emit filasCambiadas(quedan);
    return quedan;
}

std::vector<QStringList> RejillaFiltro::Filas() const {
    std::vector<QStringList> r;
    for (int f = 1; f <= RowCount(); ++f) {
        QStringList celdas;
        for (int c = 1; c <= ColCount(); ++c) celdas << CellText(f, c);
        r.push_back(celdas);
    }
    return r;
}

void RejillaFiltro::PonFilas(const std::vector<QStringList>& filas) {
    SetRedraw(false);
    Clear(false);
    for (const QStringList& celdas : filas) {
        const int fila = AddRow();
        for (int c = 1; c <= ColCount(); ++c) SetCellText(fila, c, c <= celdas.size() ? celdas[c - 1] : QString());
    }
    SetRedraw(true);
    emit filasCambiadas(RowCount());
}
