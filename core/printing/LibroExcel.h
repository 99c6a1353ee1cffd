#pragma once
#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QTemporaryFile>
#include <QVariant>
#include <utility>
#include <vector>

class Sentencia;
struct lxw_workbook;
struct lxw_worksheet;
struct lxw_format;

// How a text the grid shows goes into a cell: as a number or a date only when it
// reads back as the very same text ("1,234.50", "-7", "15/03/2013"); everything
// else, codes with leading zeros and texts starting with "=" included, as text.
struct ValorCelda {
    enum Tipo { Texto, Numero, Fecha } tipo = Texto;
    double numero = 0;
    QDate fecha;
    QString formato;  // number format keeping the text's look ("#,##0.00"); "" = general
};
ValorCelda ClasificaTexto(const QString& t);

// One worksheet written top-down in constant memory to a temporary file beside the
// target, renamed over it only once the workbook closed cleanly. Rows and columns
// are counted from 0 here.
class LibroExcel {
public:
    static constexpr qint64 MaxFilas = 1048576;
    static constexpr int MaxColumnas = 16384;

    explicit LibroExcel(const QString& archivo);
    ~LibroExcel();
    LibroExcel(const LibroExcel&) = delete;
    LibroExcel& operator=(const LibroExcel&) = delete;

    // Creates the temporary file and the workbook.
    bool Abre();
    // The common top of every export: logo (when it reads), company name in bold,
    // the non-empty titles, one blank row. Answers the header row.
    int Portada(const QString& empresa, const QImage& logo, const QStringList& titulos);
    // Bold headers at their sheet columns; the grey fill over columns 0..visibles-1.
    void Encabezados(int fila, const std::vector<std::pair<int, QString>>& columnas, int visibles);
    // A text as the grid shows it (typed by ClasificaTexto).
    void TextoMostrado(int fila, int col, const QString& t);
    // A stored value: numbers as numbers, dates as dates, texts always as text.
    void Valor(int fila, int col, const QVariant& v, bool esFecha);
    // The same for column i of the statement's current row, read in place: the cell
    // it writes is the one Valor writes for that column's value.
    void ValorDe(int fila, int col, const Sentencia& s, int i, bool esFecha);
    // Closes the workbook and puts it in place. False on any failure on the way.
    bool Cierra();

    // What went wrong, for the message.
    QString Error() const { return error_; }

private:
    void Anota(int codigo);
    lxw_format* FormatoNumero(const QString& f);

    QString archivo_;
    QTemporaryFile tmp_;
    lxw_workbook* libro_ = nullptr;
    lxw_worksheet* hoja_ = nullptr;
    lxw_format* negrita_ = nullptr;
    lxw_format* negritaGris_ = nullptr;
    lxw_format* gris_ = nullptr;
    lxw_format* fecha_ = nullptr;
    QHash<QString, lxw_format*> numeros_;
    QByteArray imagen_;  // kept alive until the workbook closes
    QString error_;
    int codigo_ = 0;
};
