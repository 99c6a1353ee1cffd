#pragma once
#include "core/db/Valores.h"
#include "queries/FiltroConsulta.h"
#include <QString>
#include <QStringList>
#include <functional>
#include <span>
#include <vector>

// The shared parts of a leveled result, as both analyses write it: the source rows
// grouped once by the codes of every level (k1…) and the names the levels read off
// the joined catalogue rows (e1…), and every level, then the total row, summed from
// those groups into the result table's columns F_Nv, F_N1…F_N4, F_Nm, the figures,
// F_O1…F_O4. Each engine composes its statements from these parts: its source
// (lines, or balances at the cut-off), its figures, the levels' code expressions,
// the union of the levels, the pruning condition and where the total and the zero
// rows are written are its own.

// The one way a row of levels or measures closes its gaps (the builders' labels, the
// query a builder reads from them, a saved query read back, the receivables query):
// the entries `vacia` calls empty and those `quita` names go, the others move up
// keeping their order, and the places left at the end take `vacio`. Answers whether
// anything moved or went.
template <class T>
bool CierraHuecos(std::span<T> fila, const std::function<bool(const T&)>& vacia,
                  const std::function<bool(const T&)>& quita = {}, const T& vacio = T{}) {
    size_t n = 0;
    bool cambio = false;
    for (size_t i = 0; i < fila.size(); ++i) {
        if (vacia(fila[i])) continue;
        if (quita && quita(fila[i])) {
            cambio = true;
            continue;
        }
        if (n != i) {
            fila[n] = fila[i];
            cambio = true;
        }
        ++n;
    }
    for (size_t i = n; i < fila.size(); ++i) fila[i] = vacio;
    return cambio;
}

// The one way the levels in use of a query are counted (the engines, the last step
// of a run and the description the result window reads): up to the last level
// `vacia` does not call empty, so an empty level between two others counts (the sales
// engine writes it as a level without codes). A row whose gaps are closed
// (CierraHuecos), as the builders, a saved query read back and a receivables run
// leave it, counts its fields.
template <class T>
int NivelesEnUso(std::span<const T> niveles, const std::function<bool(const T&)>& vacia) {
    int n = 0;
    for (size_t i = 0; i < niveles.size(); ++i)
        if (!vacia(niveles[i])) n = int(i) + 1;
    return n;
}

// One level of a query: its field, the expression of its code on the source rows
// and the caption that names a code without a catalogue.
struct NivelConsulta {
    const DescriptorCampo* campo = nullptr;
    QString codigo;
    QString titulo;
};

class PlanNiveles {
public:
    PlanNiveles() = default;
    explicit PlanNiveles(std::vector<NivelConsulta> niveles) : niveles_(std::move(niveles)) {}

    int Cuantos() const { return int(niveles_.size()); }
    // The field of level L (1 on); nullptr for an empty level between two others.
    const DescriptorCampo* Campo(int L) const { return niveles_[size_t(L - 1)].campo; }
    // Its name is read off the joined catalogue row (as eL).
    bool ConNombre(int L) const { return Fuente(L) == NombreCodigo::Fila; }
    // Its codes have a catalogue of their own.
    bool ConCatalogo(int L) const { return Fuente(L) == NombreCodigo::Catalogo; }
    // Some level reads a column of the table `t`, by its code or its name
    // (DescriptorCampo::LeeTabla).
    bool Lee(QLatin1StringView t) const;

    // The grouping columns of the deepest groups: every level's code as kL, the names
    // read off joined rows as eL, then `extra` (each "expression AS alias").
    QStringList Claves(const QStringList& extra = {}) const;
    // Their aliases.
    QStringList Alias(const QStringList& extra = {}) const;
    // "GROUP BY 1, 2, …" over the first `n` columns of a select.
    static QString AgrupaPosiciones(qsizetype n);
    // The deepest groups as the table expression g: the rows of `fuente` ("FROM …
    // WHERE … ") grouped by the keys, with the `sumas`.
    QString Grupos(const QString& fuente, const QStringList& sumas, const QStringList& extra = {}) const;

    // Level L's code columns F_N1…F_N4: k1…kL, then empty text.
    static QStringList Codigos(int L);
    // The head of level L's rows, up to the name `nombre` (F_Nm): "SELECT L, " and its
    // codes, level 1's named F_N1 (a pruning reads it): Codigos(L), or the four
    // `codigos` given (each the expression of its column).
    static QString Cabeza(int L, const QString& nombre, QStringList codigos = {});
    // A filter on sums applies to level 1 and is carried down: with two levels or more
    // the deeper levels keep only the level-1 codes it kept, and every row of the
    // result carries the mark 'S' in F_Sw (Null otherwise), as it always has.
    bool Poda(bool conSumas) const { return conSumas && Cuantos() >= 2; }
    QString MarcaPoda(bool conSumas) const { return Poda(conSumas) ? QStringLiteral("'S'") : QStringLiteral("NULL"); }

    // Level L's grouping: k1…kL, and eL when its name is read off a joined row.
    QStringList Grupo(int L) const;
    // Level L's order columns F_O1…F_O4: 0 down to L, 99999 below.
    static QStringList Orden(int L);
    // Level L's name column F_Nm: the name read off the joined row (with
    // `tituloSiVacio`, the caption and the code when that name is empty text), the
    // `catalogo` expression for a field with a catalogue, else the caption and the
    // code. The caption is bound as ":t<L>", put in `v` when written.
    QString Nombre(int L, const QString& catalogo, bool tituloSiVacio, ParametrosNombrados& v) const;

private:
    NombreCodigo Fuente(int L) const { return Campo(L) ? Campo(L)->nombres.fuente : NombreCodigo::Ninguno; }
    std::vector<NivelConsulta> niveles_;
};

// The result table's leading columns and its order columns.
inline const QString kColumnasNivel = QStringLiteral("F_Nv, F_N1, F_N2, F_N3, F_N4, F_Nm");
inline const QString kColumnasOrden = QStringLiteral("F_O1, F_O2, F_O3, F_O4");

// The total row "TOTAL CONSULTA" with the `figuras`, its order columns and the
// `cola` columns (when given), read from `desde` ("FROM … WHERE …"); no row when
// `desde` has none. Its codes are empty text, or the four `codigos` given.
QString FilaTotal(const QStringList& figuras, const QStringList& cola, const QString& desde,
                  const QStringList& codigos = {});

// The statement that writes the total row of the result table `tabla` from its
// level-1 rows: each of the `cifras` columns summed, then the order columns and, when
// `columna` is given, its `valor`; no row when level 1 has none.
QString InsertaTotal(const QString& tabla, const QStringList& cifras, const QString& columna = {},
                     const QString& valor = {});

// The statement that deletes the rows of `tabla` whose `cifras` are all zero
// (CondicionCeros).
QString BorraCeros(const QString& tabla, const QStringList& cifras);

// The join of the salesperson of the rows of `izquierda` (the lines or movements, or
// a table standing for them), by their F_Vende: a row without one, or whose key no
// salesperson has, keeps Null in the salesperson's columns.
QString SqlJuntaVendedor(const QString& izquierda);

// The name of a code of a level whose field has a catalogue of its own, as one
// expression over the code, the same for both analyses (empty text for any other
// field): the first catalogue row of the code in table order, its name without outer
// blanks (an empty name stays empty); the fixed text when there is no such row or its
// name is Null, and for a salesperson, client or line whose key is blank. A concept
// is looked up by its number, the whole part of the code as Val reads it (leading
// number, blanks anywhere skipped: " 0 12" is 12), and number 0 is no concept; a
// sub-classification by its kind and by its number (NombreDeCodigo::numero).
// `codigo` and `parte` are the expressions of the code and of the party letter ('C'
// clients, 'V' suppliers, 'M' others), which is the kind of a client
// sub-classification and of a receivables concept; codes are compared as stored,
// blanks, letter case and apostrophes included.
QString NombreCatalogo(const DescriptorCampo* campo, const QString& codigo, const QString& parte);
