#pragma once
#include "core/db/Valores.h"
#include "queries/FiltroSql.h"
#include <QDate>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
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

// Where the name a level writes beside a code comes from.
enum class NombreCodigo : std::uint8_t {
    Ninguno,   // none: the level's caption and the code
    Fila,      // a column of the catalogue row the line is joined to (`columna`)
    Catalogo,  // the code's own catalogue, looked up by the code
};
// A catalogue that names codes: the first row of the code in table order gives its
// name, without outer blanks; `siNoHay` when there is no row or its name is Null.
struct CatalogoDeCodigo {
    enum class Clave : std::uint8_t {
        Texto,         // the code compared as stored
        TextoOBlanco,  // the same, and a blank code is never registered
        Concepto,      // a number: the whole part of the code as Val reads it; 0 is none
    };
    enum class Parte : std::uint8_t {
        Ninguna,    // no party column
        DeLaFila,   // `parte` holds the row's party letter ('C', 'V', 'M')
        Productos,  // `parte` holds 'P' (product sub-classifications)
        Clientes,   // `parte` holds 'C' (the consignee is always a client)
    };
    const char* tabla;
    const char* nombre;  // the name column
    const char* clave;   // the column the code is compared with
    Clave comoClave;
    Parte comoParte;
    const char* parte = nullptr;   // the party column
    const char* numero = nullptr;  // the sub-classification number's column (NombreDeCodigo::numero)
    const QString* siNoHay = nullptr;
};

// The lookup "?" opens for a field's codes, as For_Ayuda's kind (TipoDeAyuda): the
// party's own catalogue and its sub-classifications (clients or suppliers, as the
// builder's party option says), the products, their sub-classifications and lines,
// the salespeople, and the clients alone (the consignee).
enum class AyudaCodigo : std::uint8_t { Ninguna, Parte, SubClsParte, Producto, SubClsProducto, Linea, Vendedor, Cliente };

struct NombreDeCodigo {
    NombreCodigo fuente = NombreCodigo::Ninguno;
    const char* columna = nullptr;                // qualified name column (Fila)
    const CatalogoDeCodigo* catalogo = nullptr;  // the code's own catalogue (Catalogo)
    // Fila: the columns of the joined table that the code (`llave`) and, for a
    // party's row, the party (`parteLlave`) are compared with. Under a unique index on
    // them the code, with the party, picks one row and so one name. `llaveEnFilas`: no
    // index keeps the key unique (the salesperson's, whose keys may repeat), the rows
    // may (MotorConsulta::NombresDeterminados).
    const char* llave = nullptr;
    const char* parteLlave = nullptr;
    AyudaCodigo ayuda = AyudaCodigo::Ninguna;
    bool llaveEnFilas = false;
    // Catalogo: the sub-classification's number, which the catalogue's `numero`
    // column is compared with and whose descriptions the lookup "?" lists
    // (AyudaFiltro); 0 for a catalogue without one.
    int numero = 0;
    // Fila: the joined table the name is read off, the one `columna` is qualified by.
    QLatin1StringView TablaFila() const {
        const QLatin1StringView c(columna);
        return c.left(c.indexOf(QLatin1Char('.')));
    }
};

// The catalogues fields of both builders name their codes from (queries/PlanNiveles.cpp):
// the salespeople and the sub-classifications of the row's party. A catalogue only
// one analysis names its codes from is in that analysis's field table.
extern const CatalogoDeCodigo kCatVendedor, kCatSubClsParte;

// A field button of a builder's fixed table. The builder window creates its buttons
// from the table (name, caption, tool tip, group letter, frame, colour), and the
// engine accepts as a level, a measure or a filter field only a name listed there,
// so no text from a window or a saved query becomes part of a statement unchecked.
// The table also says where the engine reads the field: its table, the class of its
// column (how a level writes the code and a text row compares it), where the names
// of its codes come from (and the lookup that lists them), the letter of the filter
// rows it gives ('C' text, 'V' number, 'N' a measure's sum, 0 none) and the width of
// its code column in a result window. What else a builder, an engine or a result
// window needs to know of a field follows from these (EsConcepto, EsFechaDelTipo,
// PorParte, EsLlave), never from its name. Texts are UTF-8; read them with
// QString::fromUtf8.
struct DescriptorCampo {
    const char* nombre;  // the button's objectName and the query's field (F_ClaCli)
    const char* titulo;  // design caption (sub-classification captions are set at load)
    const char* ayuda;   // tool tip (empty for sub-classifications: set at load)
    char grupo;          // Tag: the builder's group letter ('S' measures)
    const char* marco;   // objectName of the frame that holds the button
    ClaseCampo clase;
    const char* tabla;   // the table that holds the column (TB_Cliente)
    ClaseColumnaFiltro tipo;
    NombreDeCodigo nombres;
    char fila;           // filter row letter; 0: refused as a filter
    int ancho = 0;       // its level's code column in pixels; 0: the usual (AnchoNivel)
    std::uint32_t Color() const { return clase == ClaseCampo::Cifra ? kColorCifra : kColorDimension; }
    bool EsCifra() const { return clase == ClaseCampo::Cifra; }
    // The movements' concept: its codes are concept numbers. No filter row takes it
    // (the kind's concepts choose them); a level of it writes one-digit codes with a
    // leading blank.
    bool EsConcepto() const {
        return nombres.catalogo && nombres.catalogo->comoClave == CatalogoDeCodigo::Clave::Concepto;
    }
    // The key of its table's rows: its code (with the row's party, where the row has
    // one) is the column that picks the row whose name it shows.
    bool EsLlave() const {
        return nombres.fuente == NombreCodigo::Fila && nombres.llave && QLatin1String(nombre) == QLatin1String(nombres.llave);
    }
    // The application date: no filter row takes it (the kind's dates choose it).
    bool EsFechaDelTipo() const { return fila == 0 && tipo == ClaseColumnaFiltro::Fecha; }
    // Its codes are named within the party of the row (a client's key, a client or
    // supplier sub-classification, a receivables concept): a level of it tells the
    // parties apart.
    bool PorParte() const {
        return (nombres.fuente == NombreCodigo::Fila && nombres.parteLlave) ||
               (nombres.fuente == NombreCodigo::Catalogo && nombres.catalogo &&
                nombres.catalogo->comoParte == CatalogoDeCodigo::Parte::DeLaFila);
    }
    // The column, qualified by its table.
    QString Columna() const { return QLatin1String(tabla) + QLatin1Char('.') + QLatin1String(nombre); }
    // A level of it reads a column of the table `t`: its own, or the name it reads off
    // a joined row (a catalogue of its own is looked up apart and joins nothing).
    bool LeeTabla(QLatin1StringView t) const {
        return QLatin1StringView(tabla) == t || (nombres.fuente == NombreCodigo::Fila && nombres.TablaFila() == t);
    }
};

// The entry named `nombre` (exact, case included) of a builder's field table, or
// nullptr.
template <class C>
const C* BuscaCampo(std::span<const C> tabla, QStringView nombre) {
    for (const C& c : tabla)
        if (nombre == QLatin1StringView(c.nombre)) return &c;
    return nullptr;
}

// The first of a row of labels whose field is not in a builder's field table or not
// of the row's class (`clase`: a level holds a dimension, a measure label a measure):
// its index in `campos`, the fields' names (blanks around a name ignored, a blank one
// holds none); nullopt when every field is of its class. Each caller words the refusal.
template <class C>
std::optional<qsizetype> FueraDeClase(std::span<const C> tabla, const QStringList& campos, ClaseCampo clase) {
    for (qsizetype i = 0; i < campos.size(); ++i) {
        const QString nombre = campos[i].trimmed();
        if (nombre.isEmpty()) continue;
        const C* f = BuscaCampo(tabla, nombre);
        if (!f || f->clase != clase) return i;
    }
    return std::nullopt;
}

// The measure an "N" row's expression "Sum(" field ")" names in a builder's field
// table, or nullptr.
template <class C>
const C* CifraDeSuma(std::span<const C> tabla, const QString& e) {
    if (!e.startsWith(QLatin1String("Sum(")) || !e.endsWith(QLatin1Char(')'))) return nullptr;
    const C* f = BuscaCampo(tabla, QStringView(e).mid(4, e.size() - 5));
    return f && f->EsCifra() ? f : nullptr;
}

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

// The lookup "?" opens for the field of the next row (For_Ayuda's kind, and the
// sub-classification number of its descriptor, NombreDeCodigo::numero), or why not.
struct AyudaFiltro {
    int tipo = 0;
    int numero = 0;
    std::optional<RechazoConsulta> rechazo;
};

// For_Ayuda's kind of a lookup: 1 clients, 2 products, 3 salespeople, 4 client
// sub-classification, 5 product sub-classification, 6 product lines, 7 suppliers,
// 8 supplier sub-classification; `clientes`: the builder's party is the clients'.
int TipoDeAyuda(AyudaCodigo a, bool clientes);

// The lookup "?" opens for the field `c` of the next row, `campo` its entry in the
// builder's table, or the refusal, in order: no field ("Ayuda"), the concept
// (`textoConcepto`, "Error", the field emptied), a measure, a field without a lookup
// (the focus goes to the value box).
AyudaFiltro AyudaDeFiltro(const CampoFiltro& c, const DescriptorCampo* campo, bool clientes,
                          const QString& textoConcepto);

// The width in pixels of the code column of a level of the field: 70 for a date the
// window orders by its day number (`fecha`), the field's own width, else 60.
int AnchoNivel(const DescriptorCampo* campo, bool fecha);

// The text colour of a level's rows in its result window, by the group letter of its
// field (`campo`; nullptr: none) and the program's colour table (`colores`: 8 clients,
// 9 products, 10 suppliers, 11 documents): 'P' entry 9, 'F' entry 11, 'C' the party's,
// 10 in a query on the suppliers (`proveedores`) and 8 otherwise; 0 for no field.
std::uint32_t ColorNivel(const DescriptorCampo* campo, const std::array<std::uint32_t, 12>& colores,
                         bool proveedores);

// A text as an SQL text literal: in single quotes, every quote inside doubled.
QString LiteralSql(const QString& texto);
// The value of a text row as stored: with "Lista" every comma piece becomes its own
// literal (blanks inside a piece kept) and the literals are joined by commas; with
// any other operator the whole text is one literal.
QString ValorSqlTexto(const QString& operador, const QString& valor);

// The checks "Agregar" makes before it builds a row of the field `c` (`campo` its entry
// in the builder's table), in order: a field, a value, not the application date (the
// kind's dates choose it), not the concept (refused with `textoConcepto`), no
// separator of the stored text (`separadores`) in the value.
std::optional<RechazoConsulta> RevisaNuevaFila(const CampoFiltro& c, const DescriptorCampo* campo,
                                               const QString& valor, const QString& textoConcepto,
                                               const QString& separadores);
// The type letter of the row a field gives: "N" a measure, "V" a field its table
// compares as a number, "C" any other.
QString LetraDeFila(const CampoFiltro& c, const DescriptorCampo* campo);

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

// ---- Checks ------------------------------------------------------------------

// The operators of the filter rows, in the order the builders list them.
enum class OperadorFiltro : std::uint8_t { Igual, Distinto, Mayor, Menor, MayorIgual, MenorIgual, Lista, Como, NoComo };

// Whether an operator matches a pattern (LIKE, NOT LIKE) against the text the grid
// shows rather than comparing values.
inline bool EsPatron(OperadorFiltro o) { return o == OperadorFiltro::Como || o == OperadorFiltro::NoComo; }
// The same of an operator as the builders list it ("LIKE", "NOT LIKE"); false for a
// text that is no operator of the list.
bool EsPatron(const QString& operador);

// A date as a filter value types it, d/m/yyyy (blanks around it ignored); invalid
// when the text is no such date.
QDate FechaTecleada(const QString& texto);

struct ReglasFiltro;
struct RevisionFiltros;
RevisionFiltros RevisaFiltros(const std::vector<FiltroConsulta>& filas, const ReglasFiltro& reglas);

// A filter row that passed the checks, as the statements take it: its field (for an
// "N" row the measure it sums), the letter, the operator and its values, ready to
// bind: a "C" row's literals read (a date typed d/m/yyyy as the column compares it),
// a "V" row's number (as text for a pattern), an "N" row's number as typed (and, for
// a pattern, its text as typed). Only
// RevisaFiltros makes one, so no row reaches a statement unchecked.
class FiltroValido {
public:
    const DescriptorCampo& Campo() const { return *campo_; }
    char Letra() const { return letra_; }
    // The operator as the builders list it ("=", "Lista", "NOT LIKE"...).
    QString TextoOperador() const;
    bool Patron() const { return EsPatron(operador_); }
    const Parametros& Valores() const { return valores_; }
    double Numero() const { return numero_; }

private:
    friend RevisionFiltros RevisaFiltros(const std::vector<FiltroConsulta>& filas, const ReglasFiltro& reglas);
    FiltroValido() = default;
    const DescriptorCampo* campo_ = nullptr;
    char letra_ = 0;
    OperadorFiltro operador_ = OperadorFiltro::Igual;
    Parametros valores_;
    double numero_ = 0;
};

// Some row reads a column of the table `t`: its field's column (a row's condition
// reads no name).
bool FiltrosLeen(const std::vector<FiltroValido>& filas, QLatin1StringView t);

// What a builder's field table says about the rows a statement may take.
struct ReglasFiltro {
    // The field of a "C" or "V" row (exact name), or nullptr.
    std::function<const DescriptorCampo*(QStringView nombre)> campo;
    // The measure an "N" row's grouped expression sums, as the builder writes it, or
    // nullptr.
    std::function<const DescriptorCampo*(const QString& expresion)> cifra;
    // Whether a row's letter must be its field's own: otherwise a "V" row on a text
    // field is refused as not numeric and a number field may give a "C" row.
    bool letraExacta = false;
    // Whether the values of a "C" row on a date column must be dd/mm/yyyy dates
    // (but in a pattern, which is matched against the text the grid shows).
    bool fechasValidas = false;
};

// The rows checked in order: all of them typed, or the refusal of the first the
// statements cannot take as it stands: a type letter other than "C", "V" or "N", an
// operator outside the builders' nine, a measure or a field the rules refuse, a
// text value that is not one quoted literal (a list of them for "Lista"), or a date
// the rules refuse.
struct RevisionFiltros {
    std::vector<FiltroValido> filas;
    std::optional<RechazoConsulta> rechazo;
};
RevisionFiltros RevisaFiltros(const std::vector<FiltroConsulta>& filas, const ReglasFiltro& reglas);

// ---- Conditions ----------------------------------------------------------------

// How a builder's rows become SQL: the qualified column of a "C" or "V" row's field
// and the grouped expression of an "N" row's measure. Only names from the builder's
// own table become statement text.
struct LectorFiltro {
    std::function<QString(const DescriptorCampo& campo)> columna;
    // "N" rows compare the negated sum with the negated value (figures shown inverted);
    // a pattern is matched against the text of the negated sum.
    bool invertidas = false;
};

// A condition on a group's sums: the measure and the operator it compares with (the
// mirror of the row's when the figures are inverted), and the mark its value is bound
// under, the same however many sums of a statement it compares.
struct SumaFiltro {
    const DescriptorCampo* cifra;
    QString operador;
    QString marca;
    // A pattern matched against the sum shown negated (figures shown inverted).
    bool negada = false;
    // The condition over the sum `suma`.
    QString Sql(const QString& suma) const;
};

// The rows on sums as one condition ("a AND b"), each over the grouped expression
// `suma` writes of its measure (`i`: its place among the rows on sums, 0 on).
QString CondicionSumas(const std::vector<SumaFiltro>& sumas,
                       const std::function<QString(const SumaFiltro& fila, size_t i)>& suma);

// The conditions of the rows on the lines read (WHERE), in row order, and those on the
// groups' sums, with the values of both by name: row n's values ":f<n>_1"…, its
// value on a sum ":h<n>".
struct CondicionesFiltro {
    QStringList donde;
    std::vector<SumaFiltro> sumas;
    ParametrosNombrados valores;
    // As a statement appends them: "AND a AND b " after its WHERE; empty when there is none.
    QString Donde() const;
};
CondicionesFiltro ArmaCondiciones(const std::vector<FiltroValido>& filas, const LectorFiltro& lector);
