#pragma once
#include "core/db/Valores.h"
#include "queries/FiltroSql.h"
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

// The filter rows both query builders compose and both engines run: the field the
// next row is made of, the refusals of a row or a query, the typed row and the
// layouts of the builders' grids, the checks a row passes before it reaches a
// statement, and its conditions with every value bound.

// ---- Fields --------------------------------------------------------------------

// A field button is a dimension or a measure; the builders' drop and filter rules
// tell them apart by the background (0xRRGGBB; both greys read the same in either
// byte order).
enum class ClaseCampo : std::uint8_t { Dimension, Cifra };
inline constexpr std::uint32_t kColorDimension = 0xE0E0E0;
inline constexpr std::uint32_t kColorCifra = 0xC0C0C0;

// A field button of a builder's fixed table. The builder window creates its buttons
// from the table (name, caption, tool tip, group letter, frame, colour), and the
// engine accepts as a level, a measure or a filter field only a name listed there,
// so no text from a window or a saved query becomes part of a statement unchecked.
// Texts are UTF-8; read them with QString::fromUtf8.
struct DescriptorCampo {
    const char* nombre;  // the button's objectName and the query's field (F_ClaCli)
    const char* titulo;  // design caption (sub-classification captions are set at load)
    const char* ayuda;   // tool tip (empty for sub-classifications: set at load)
    char grupo;          // Tag: the builder's group letter ('S' measures)
    const char* marco;   // objectName of the frame that holds the button
    ClaseCampo clase;
    std::uint32_t Color() const { return clase == ClaseCampo::Cifra ? kColorCifra : kColorDimension; }
    bool EsCifra() const { return clase == ClaseCampo::Cifra; }
};

// The field of the next filter row, as the filter-field label holds it.
struct CampoFiltro {
    QString campo;   // the field button's name (Tag), "   " when empty
    QString titulo;  // its caption
    bool cifra = false;  // a measure (the label shows the measure colour)
};

// ---- Refusals ------------------------------------------------------------------

// What the window does after a refusal's message.
enum class TrasRechazo {
    Nada,         // nothing else happens
    FocoValor,    // the focus goes to the value box
    VaciaFiltro,  // the field and the value are emptied, the focus goes to "Consultar"
    VaciaCampo,   // the field is emptied
};

// What is wrong with a query or one of its filter rows: the message's text and tag
// ("Valtemora <etiqueta>", critical icon), what the window does next and, for a
// filter row of the grid, its number (1 on).
struct RechazoConsulta {
    QString texto;
    QString etiqueta = QStringLiteral("Error");
    TrasRechazo tras = TrasRechazo::Nada;
    int fila = 0;  // 0 when the fault is not in a row of the grid
};

// The lookup "?" opens for the field of the next row (For_Ayuda's kind), or why not.
struct AyudaFiltro {
    int tipo = 0;
    std::optional<RechazoConsulta> rechazo;
};

// A text as an SQL text literal: in single quotes, every quote inside doubled.
QString LiteralSql(const QString& texto);
// The value of a text row as stored: with "Lista" every comma piece becomes its own
// literal (blanks inside a piece kept) and the literals are joined by commas; with
// any other operator the whole text is one literal.
QString ValorSqlTexto(const QString& operador, const QString& valor);

// ---- The typed row and the grids' layouts --------------------------------------

// A filter row as the engines read it: the caption of its field, the operator, the
// value as stored (SQL literals for a text row), the field or the grouped
// expression, and the type letter: "C" text and "V" number (conditions on the rows
// read), "N" a measure (a condition on the group's sum).
struct FiltroConsulta {
    QString titulo, operador, valor, expresion, tipo;
};

// Where a grid keeps each part of a row, cells numbered from 1.
struct FormatoFiltro {
    int columnas, titulo, operador, valor, expresion, tipo;
};
// The sales grid: nine cells, the row in cells 4 to 8.
inline constexpr FormatoFiltro kFiltroNueveCeldas{9, 4, 5, 6, 7, 8};
// The receivables grid: five cells, the row in cells 1 to 5.
inline constexpr FormatoFiltro kFiltroCincoCeldas{5, 1, 2, 3, 4, 5};

// A row of a grid as the query and the saved queries keep it: the text cells of the
// layout, index 0 unused so the cells keep the grid's numbering.
template <FormatoFiltro F>
struct CeldasFiltro {
    std::array<QString, size_t(F.columnas) + 1> celda{};

    FiltroConsulta Fila() const {
        return {celda[F.titulo], celda[F.operador], celda[F.valor], celda[F.expresion], celda[F.tipo]};
    }
    static CeldasFiltro De(const FiltroConsulta& f) {
        CeldasFiltro c;
        c.celda[F.titulo] = f.titulo;
        c.celda[F.operador] = f.operador;
        c.celda[F.valor] = f.valor;
        c.celda[F.expresion] = f.expresion;
        c.celda[F.tipo] = f.tipo;
        return c;
    }
    // The cells 1 on, as the grid shows them.
    QStringList Celdas() const { return QStringList(celda.begin() + 1, celda.end()); }
    // A row of the grid (cells 1 on; missing ones empty, extra ones ignored).
    static CeldasFiltro DeCeldas(const QStringList& celdas) {
        CeldasFiltro c;
        for (int j = 1; j <= F.columnas && j <= celdas.size(); ++j) c.celda[size_t(j)] = celdas[j - 1];
        return c;
    }
};
using FilaNueveCeldas = CeldasFiltro<kFiltroNueveCeldas>;
using FilaCincoCeldas = CeldasFiltro<kFiltroCincoCeldas>;

template <FormatoFiltro F>
std::vector<FiltroConsulta> FilasDe(const std::vector<CeldasFiltro<F>>& filas) {
    std::vector<FiltroConsulta> r;
    r.reserve(filas.size());
    for (const auto& f : filas) r.push_back(f.Fila());
    return r;
}

// ---- The stored text -----------------------------------------------------------

// A saved query's filter: "@", then every cell of every row, each followed by "@".
// An empty grid gives "@".
QString CodificaFiltro(const std::vector<QStringList>& filas);
// The rows of a stored filter, `columnas` cells each: the text must begin and end
// with "@" and hold a whole number of rows; "@" alone (or an empty text) gives no
// row. Anything else is not a stored filter (nullopt).
std::optional<std::vector<QStringList>> DecodificaFiltro(const QString& texto, int columnas);

template <FormatoFiltro F>
QString GuardaFiltros(const std::vector<CeldasFiltro<F>>& filas) {
    std::vector<QStringList> celdas;
    for (const auto& f : filas) celdas.push_back(f.Celdas());
    return CodificaFiltro(celdas);
}
template <FormatoFiltro F>
std::optional<std::vector<CeldasFiltro<F>>> LeeFiltros(const QString& texto) {
    const auto celdas = DecodificaFiltro(texto, F.columnas);
    if (!celdas) return std::nullopt;
    std::vector<CeldasFiltro<F>> r;
    for (const QStringList& c : *celdas) r.push_back(CeldasFiltro<F>::DeCeldas(c));
    return r;
}

// ---- Checks --------------------------------------------------------------------

// What a builder's field table says about the rows a statement may take.
struct ReglasFiltro {
    // Whether the grouped expression of an "N" row is one the builder writes.
    std::function<bool(const QString& expresion)> cifra;
    // What is wrong with the field of a "C" or "V" row for its letter (the
    // detail of the refusal, "campo desconocido [F_X]"), or nothing.
    std::function<std::optional<QString>(const QString& expresion, const QString& tipo)> campo;
    // What is wrong with the values of a "C" row once read from their literals, or
    // nothing; empty: any text.
    std::function<std::optional<QString>(const QString& expresion, const QString& operador,
                                         const QStringList& valores)>
        valores;
};

// The first row the statements cannot take as it stands: a type letter other than
// "C", "V" or "N", an operator outside the builders' nine, a measure or a field the
// rules refuse, or a text value that is not one quoted literal (a list of them for
// "Lista"). Rows that pass reach the statements with every value bound.
std::optional<RechazoConsulta> RevisaFiltros(const std::vector<FiltroConsulta>& filas, const ReglasFiltro& reglas);

// ---- Conditions ----------------------------------------------------------------

// How a builder's rows become SQL: the qualified column of a "C" or "V" row's field
// and the class of that column (a text row compares as CondicionTexto says), and the
// grouped expression of an "N" row. Only names from the builder's own table become
// statement text.
struct LectorFiltro {
    std::function<QString(const QString& expresion)> columna;
    std::function<ClaseColumnaFiltro(const QString& expresion)> clase;
    std::function<QString(const QString& expresion)> cifra;
    // "N" rows compare the negated sum with the negated value (figures shown inverted).
    bool invertidas = false;
};

// The conditions of the rows on the lines read (WHERE) and on the groups' sums
// (HAVING), each list in row order with its values in the order of their marks;
// `sumas` holds each "N" row's expression and the operator it compares with.
struct CondicionesFiltro {
    QStringList donde, teniendo;
    Parametros valDonde, valTeniendo;
    std::vector<std::pair<QString, QString>> sumas;
    // As a statement appends them: "AND a AND b " after its WHERE and "HAVING x AND
    // y " after its GROUP BY; empty when there is none.
    QString Donde() const;
    QString Teniendo() const;
};
CondicionesFiltro ArmaCondiciones(const std::vector<FiltroConsulta>& filas, const LectorFiltro& lector);

// The number of a "V" or "N" row: its leading number; LIKE compares it as text.
QVariant ValorNumerico(const QString& valor, const QString& operador);
