#pragma once
#include "core/db/Valores.h"
#include <QAbstractTableModel>
#include <QColor>
#include <QFont>
#include <QString>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class Conexion;
class Sentencia;

// The display text of a number under a grid format string ("#,##0.00" etc.):
// grouping when the integer part has a comma, as many decimals as the format
// has places after the point, never "-0.00" (Valores::NumeroPantalla). An empty
// format shows the number as it is.
QString FormateaNumero(double v, const QString& formato);

// How one column of a result shows: its key (the field's name), heading, width in
// pixels (kept while the column is hidden), heading and cell alignment (0 left,
// 1 right, 2 centre), number format and visible flag.
struct ColumnaResultado {
    QString llave;
    QString encabezado;
    QString formato;  // "" shows numbers as they are
    int ancho = 80;
    int alineacionEncabezado = 0;
    int alineacion = 0;
    bool visible = true;
    bool fecha = false;  // ISO date texts show as dd/MM/yyyy
};

// The colours and font of one row. The colours apply from column `desde` to the
// last one; the cells before it keep the view's defaults (a leveled result shades
// each row from its own code column on).
struct EstiloFila {
    QColor frente, fondo;
    std::optional<QFont> letra;
    int desde = 0;
};

// A table of results held outside any widget, so that it can be filled, read,
// printed and exported without a window, and shown by any view.
//
// Storage is by column: numbers in one array of doubles per column (Null is a NaN
// of its own), texts as UTF-8 interned per column (one 32-bit id per cell; each
// distinct text stored once, except in columns where nearly every text is new,
// which then keep runs of one text once). The arrays grow in fixed blocks that
// never move, so a load never copies a whole column and never needs twice its
// size. A result of 10^6 rows by 20 columns costs about 10 bytes a cell and
// allocates nothing per cell. A column whose values do not share one kind (texts
// and numbers mixed, dates, blobs) falls back to one QVariant per cell. A column
// of numbers answers integers while every value it received was an integer, and
// doubles once any was not.
//
// Presentation lives beside the data: column headings, widths, alignments, number
// formats and visibility; per-row colours and font. Colours and fonts are kept in
// small palettes, so per-row styling of every row costs eight bytes a row.
//
// Rows and columns are counted from 0. Every change reaches views through Qt's
// notifications: row inserts and removals, resets for whole fills, dataChanged for
// values and styles, headerDataChanged for headings. Inside a batch
// (EmpiezaLote/TerminaLote) changes are gathered under one reset, which begins
// with the first change, so a batch that changes nothing sends nothing.
class ModeloResultado : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit ModeloResultado(QObject* padre = nullptr);
    ~ModeloResultado() override;

    // ---- Qt's table model -------------------------------------------------------
    // DisplayRole the cell's text through its column's format; EditRole the value as
    // stored; TextAlignmentRole the column's; Foreground/Background and FontRole its
    // row's, from the row's first styled column on.
    int rowCount(const QModelIndex& padre = {}) const override;
    int columnCount(const QModelIndex& padre = {}) const override;
    QVariant data(const QModelIndex& i, int rol = Qt::DisplayRole) const override;
    QVariant headerData(int seccion, Qt::Orientation o, int rol = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& i) const override;
    bool insertRows(int fila, int cuantas, const QModelIndex& padre = {}) override;
    bool removeRows(int fila, int cuantas, const QModelIndex& padre = {}) override;

    // ---- Filling from the database ------------------------------------------------
    // Replaces columns and rows by what the statement returns: one column per
    // result column (key and heading its name, a date column when declared DATE),
    // one row per result row; one reset. Throws ErrorBD (the model is then empty).
    void Carga(Conexion& cn, const QString& sql, const Parametros& p = {});
    // The same from a statement already prepared and bound.
    void Carga(Sentencia& s);
    // Appends the rows of a statement whose columns are this model's, in order
    // (one insert notice); answers how many it added. Kept for tests.
    int Agrega(Sentencia& s);

    // ---- Columns --------------------------------------------------------------------
    int Columnas() const { return int(cols_.size()); }
    int AgregaColumna(const ColumnaResultado& c);
    const ColumnaResultado& Columna(int c) const { return cols_[size_t(c)]; }
    // Changes a column's presentation: headings send headerDataChanged, format and
    // alignment dataChanged over the column, width and visibility presentacionColumna.
    void PonColumna(int c, const ColumnaResultado& col);

    // ---- Rows and values ----------------------------------------------------------
    int Filas() const { return filas_; }
    // Adds empty rows at the end; answers the index of the first.
    int AgregaFilas(int cuantas = 1);
    void QuitaFilas(int fila, int cuantas = 1);
    // Removes every row, and every column too when columnasTambien.
    void Limpia(bool columnasTambien);

    QVariant Valor(int fila, int c) const;  // invalid for a Null or unwritten cell
    void PonValor(int fila, int c, const QVariant& v);
    bool EsNulo(int fila, int c) const;  // kept for tests
    // The text a view shows: the value through the column's format.
    QString Texto(int fila, int c) const;

    // ---- Presentation per row ---------------------------------------------------------
    EstiloFila Estilo(int fila) const;
    void PonEstilo(int fila, const EstiloFila& e);

    // ---- Batches ----------------------------------------------------------------------
    // Nested batches count; the last TerminaLote ends the reset if one began.
    void EmpiezaLote();
    void TerminaLote();
    bool EnLote() const { return lote_ > 0; }

    // Heap bytes held by the data and styles; kept for the benchmarks and tests of the
    // storage.
    size_t BytesOcupados() const;

signals:
    // A column's width or visibility changed (views apply them).
    void presentacionColumna(int c);

private:
    struct Datos;
    bool Avisa();  // true when notices go out one by one; in a batch, begins its reset
    bool Valida(int fila, int c) const { return fila >= 0 && fila < filas_ && c >= 0 && c < Columnas(); }
    void InsertaFilas(int fila, int cuantas);
    void Cambio(int f1, int c1, int f2, int c2);
    uint16_t Color(const QColor& c);
    uint16_t Letra(const QFont& f);
    void AseguraEstilos();
    int LeeFilas(Sentencia& s);

    std::vector<ColumnaResultado> cols_;
    std::vector<Datos> datos_;
    int filas_ = 0;

    struct EstiloCompacto {
        uint16_t frente = 0, fondo = 0, letra = 0, desde = 0;
    };
    std::vector<EstiloCompacto> estilos_;  // empty until a row gets a style
    std::vector<QColor> colores_{QColor()};  // index 0: none
    std::vector<QFont> letras_;              // letra k is letras_[k - 1]; 0: none

    int lote_ = 0;
    bool reinicioAbierto_ = false;
};
