#pragma once
#include "core/printing/FuenteTabla.h"
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class IGrid;
class QPrinter;
class QTableView;
class QWidget;
struct Entorno;
class Recordset;
class Sentencia;
class DtR_Reporte;

// Printing and export of any grid, recordset or result model a window hands over,
// each first seen through the neutral source of FuenteTabla.h.

// An IGrid as it shows: widths in pixels × 14 as twips, heading alignment.
class FuenteIGrid : public FuenteTabla {
public:
    explicit FuenteIGrid(const IGrid& g) : g_(g) {}
    int NumColumnas() const override;
    ColumnaTabla Columna(int c) const override;
    int NumFilas() const override;
    QString Texto(int fila, int c) const override;

private:
    const IGrid& g_;
};

// A list bound to a recordset: the view's columns (caption from the model's
// heading, width from the view in pixels back to twips, alignment from the
// heading's alignment role, hidden columns) and the texts the view displays.
class FuenteDataGrid : public FuenteTabla {
public:
    explicit FuenteDataGrid(const QTableView& v) : v_(v) {}
    int NumColumnas() const override;
    ColumnaTabla Columna(int c) const override;
    int NumFilas() const override;
    QString Texto(int fila, int c) const override;

private:
    const QTableView& v_;
};

// ---- Report preview ----------------------------------------------------------
// "Vista Previa del Reporte": logo, company, eight titles, up to fifteen columns,
// page numbers; tipo 1 narrow (portrait pages), any other wide (landscape pages).
// Each entry point sets the orientation of the program's printer as the layout
// needs (CambiaOrientacion) and restores it after a wide report, so a caller has
// nothing to switch itself. They show their own error messages.
void ImprimeTabla(const Entorno& e, QWidget* padre, const FuenteTabla& t, const QStringList& titulos, int tipo);
void ImprimeIGrid(const Entorno& e, QWidget* padre, const IGrid& grid, const QStringList& titulos, int tipo);
// Leaves the recordset, and the list's current row, on the first record.
void ImprimeDataGrid(const Entorno& e, QWidget* padre, Recordset& rs, QTableView& grid, const QStringList& titulos,
                     int tipo);

// How the modal preview is shown (the default is a QPrintPreviewDialog). Answers the
// one it replaced. Kept for tests, which put their own in place.
using VistaPrevia = std::function<void(QWidget* padre, QPrinter& impresora, DtR_Reporte& reporte)>;
VistaPrevia PonVistaPrevia(VistaPrevia v);
// Whether there is a printer to lay the report out on (by default: whether the
// system has any printer installed); an empty function puts the default back. Kept
// for tests, which replace it too.
using HayImpresora = std::function<bool()>;
HayImpresora PonHayImpresora(HayImpresora h);

// ---- Workbook export (.xlsx) -------------------------------------------------
// Each answers true when the file was written; on failure it has already shown
// the error, removed its temporary file and left any older file untouched.
bool ExportaIGrid(const Entorno& e, QWidget* padre, const IGrid& grid, const QStringList& titulos,
                  const QString& archivo);
// The list's visible columns side by side, from column A, whatever hidden columns
// stand between them; data of those among the first 21. Leaves the recordset, and
// the list's current row, on the first record.
bool ExportaDataGrid(const Entorno& e, QWidget* padre, Recordset& rs, QTableView& grid, const QStringList& titulos,
                     const QString& archivo);
// The rows of one level (F_Nv = nivel) of a result recordset with their stored
// values, fields 0 to grid.ColCount() - sobrante; leaves the recordset on row 1.
// Kept for tests, which compare the statement's form below with it.
bool ExportaTabla(const Entorno& e, QWidget* padre, Recordset& rs, const IGrid& grid, const QStringList& titulos,
                  int sobrante, int nivel, const QString& archivo);
// The same from a statement not yet stepped, each row written as it is read, so
// that the memory used does not grow with the result.
bool ExportaTabla(const Entorno& e, QWidget* padre, Sentencia& filas, const IGrid& grid, const QStringList& titulos,
                  int sobrante, int nivel, const QString& archivo);
// Any source, data in its columns 1 to maxColumnas (20 for an IGrid, 21 for a list).
bool ExportaFuente(const Entorno& e, QWidget* padre, const FuenteTabla& t, const QStringList& titulos, int maxColumnas,
                   const QString& archivo);
void LimpiaIGrid(IGrid& grid);

// The save dialog every Export button shows; "" when the person cancels. The name
// gets ".xlsx" when it has no such ending. The title and filter default to the
// usual ones ("Guardar Exportación a Excel (*.xlsx)").
QString PideArchivoExcel(const Entorno& e, QWidget* padre, const QString& titulo = {}, const QString& filtro = {});
// "Exportación EFECTUADA con EXITO!!!", title "Valtemora <Ok>".
void AvisaExportacion(const Entorno& e, QWidget* padre);
