#pragma once
#include "core/db/Recordset.h"
#include "queries/FiltroConsulta.h"
#include <QDate>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <vector>

class Conexion;

// A saved query: one row of TB_Consulta in the main database. Both query builders
// keep their queries in the table; the kind F_TC tells the families apart (0 to 2
// the sales builder, 3 and 4 the receivables builder) and every statement here keeps
// to one family, so a name may stand once in each. Names compare without regard to
// letter case (F_NomPle holds the folded name under a unique index).

enum class FamiliaConsulta : char { Ventas = 'V', Cxc = 'X' };

// The family of a builder's kind (F_TC): up to 2 sales, 3 on receivables.
FamiliaConsulta FamiliaDeTipo(int tipoConsulta);

// The date mode chosen in the save dialog (F_Tipo).
enum class ModoFechas { ComoEstan = 1, MesEnCurso = 2, MesAnterior = 3 };

// The row as the program reads and writes it. A field a family does not write is
// left unset: a new row gets Null there, an overwritten one keeps its value.
struct RegistroConsulta {
    // Written by the save dialog.
    QString nombre;       // F_NomCon
    QDate creada;         // F_FCC
    QDate modificada;     // F_FCM
    QString creo;         // F_UsuCre
    QString modifico;     // F_UsuMod
    QString observacion;  // F_ObsCon
    int tipoFechas = 1;   // F_Tipo, 1 to 3 (ModoFechas); 0 when Null

    // Written by the builder's side.
    std::array<QString, 4> niveles{};                // F_N1..F_N4 (a label not in use: its blank tag)
    std::array<std::optional<QString>, 4> cifras{};  // F_C1..F_C4
    std::optional<QDate> fi, ff, fic, ffc;           // F_FI, F_FF, F_FIC, F_FFC
    std::optional<int> mi, mf, ano;                  // F_MI, F_MF, F_Ano
    std::optional<int> tp, cr, ci, mod, sel, fac, com;  // F_TP, F_CR, F_CI, F_Mod, F_Sel, F_Fac, F_Com
    int tc = 0;                                      // F_TC
    QString filtro = QStringLiteral("@");            // F_Filtro
    QString conceptos = QStringLiteral("|");         // F_Concep
};

// ---- Stored formats ------------------------------------------------------------

// F_Filtro: the rows of the filter grid as queries/FiltroConsulta.h stores them
// (CodificaFiltro, DecodificaFiltro).

// F_Concep: "|", then every selected position of the concept list (0 on, decimal
// digits) followed by "|". No position gives "|".
QString CodificaConceptos(const std::vector<int>& posiciones);
// The positions of a stored concept text: "|" alone or empty gives none; a text that
// does not begin with "|" or holds anything but digits between the bars is not a
// stored concept text (nullopt).
std::optional<std::vector<int>> DecodificaConceptos(const QString& texto);

// The dates of a stored row as a builder can take them: a date mode of the save
// dialog's list (1 to 3) and every stored date within the years the date pickers
// take; nothing when they pass, otherwise the line that says why not. A row another
// tool wrote with anything else is refused like any malformed stored query.
std::optional<QString> RevisaFechasGuardadas(const RegistroConsulta& r);

// ---- A builder's side --------------------------------------------------------

// What the two saved-query dialogs and the loading need of a query builder. Each
// builder implements it over its own query model; the dialogs and the store never
// look at a builder's controls.
class LadoConsulta {
public:
    virtual ~LadoConsulta() = default;

    // The builder's kind as the shared hand-over holds it: 0 to 2 sales, 3 or 4
    // receivables. Its family is the one the dialogs list, check and store.
    virtual int TipoConsulta() const = 0;
    FamiliaConsulta Familia() const { return FamiliaDeTipo(TipoConsulta()); }

    // Before the save dialog: closes the gaps among the builder's labels and answers
    // the text of the refusal ("Valtemora <Error>") when the query cannot be saved.
    virtual std::optional<QString> PreparaGrabacion() = 0;
    // The query on screen into the family's fields of the row: levels, measures,
    // dates, options, F_TC, F_Filtro, F_Concep. The name, the users, their dates, the
    // comment and the date mode are the dialog's.
    virtual void LlenaRegistro(RegistroConsulta& r) const = 0;

    // Whether a stored row of the family may be loaded: nothing when it may,
    // otherwise the line that says why not (shown below "Imposible Abrir
    // Consulta..."). Every field, operator and measure right the load relies on is
    // checked here, so that a refused row changes nothing.
    virtual std::optional<QString> RevisaRegistro(const RegistroConsulta& r) const = 0;
    // Puts a row that passed RevisaRegistro into the builder; dates by its mode and
    // today.
    virtual void ColocaRegistro(const RegistroConsulta& r, const QDate& hoy) = 0;
    // A row that passed RevisaRegistro read as the family's query and written into a
    // row again, as an open and a new save would (dates by its mode and today).
    virtual RegistroConsulta Releido(const RegistroConsulta& r, const QDate& hoy) const = 0;
    // The captions of the builder's filter rows, in order, each named by what it is
    // made of as the person typed it (a sub-classification field's caption by the
    // titles of Descripciones it joins), and the characters its stored filter text
    // cannot hold in a cell.
    virtual QStringList TitulosFiltro() const = 0;
    virtual QString SeparadoresFiltro() const = 0;
    // Before a row is stored: nothing when it opens again as this same query (no
    // filter caption holds a separator, it passes RevisaRegistro and reads back with
    // the same levels, measures and filter rows), otherwise the lines that say why
    // not; a caption with a separator (a sub-classification title an earlier version
    // stored) is named with the character, and where to change it.
    std::optional<QString> RevisaGrabacion(const RegistroConsulta& r, const QDate& hoy) const;
    // Empties the builder's query (before a load, and again after a refused one).
    virtual void Limpia() = 0;
};

// ---- The store ---------------------------------------------------------------

// The criteria of the open dialog's search. Empty boxes add no condition; a box of
// blanks adds the pattern "%%". Patterns are matched without regard to letter case.
struct BusquedaConsultas {
    QDate hasta;  // modified on or before
    QString nombre, creo, modifico, observacion;  // as typed
};

class AlmacenConsultas {
public:
    explicit AlmacenConsultas(Conexion& cn) : cn_(cn) {}

    // The rowid of the family's row of that name (letter case aside; the first when
    // an earlier version left two).
    std::optional<qint64> Busca(FamiliaConsulta f, const QString& nombre);

    enum class Grabado { Nueva, Reescrita, Existe };
    // Stores r (its name, comment, date mode and the family's fields) in one
    // transaction. `usuario` and `hoy` go into the modifier and the modification
    // date, and into the creator and the creation date of a new row. Without
    // `sobrescribe` only a new row is written: a name the family holds already
    // answers Existe and writes nothing (also when another workstation stored it an
    // instant ago). With it, the family's row of that name is rewritten, its creator
    // and creation date kept, or added when it went meanwhile. Failures: ErrorBD,
    // nothing written.
    Grabado Graba(const RegistroConsulta& r, FamiliaConsulta f, const QString& usuario, const QDate& hoy,
                  bool sobrescribe);

    // The family's row of that name.
    std::optional<RegistroConsulta> Lee(FamiliaConsulta f, const QString& nombre);

    // The condition, its values and the ordering of a list of the family: without
    // criteria every row ordered by name; with a search, the rows modified up to its
    // date and matching every filled box, ordered by modification date and the
    // column of the last filled box. Names and texts are ordered as people read them
    // (Spanish order, letter case aside).
    struct SentenciaLista {
        QString donde;
        Parametros valores;
        QString orden;
    };
    static SentenciaLista SqlLista(FamiliaConsulta f, const BusquedaConsultas* b = nullptr);
    // The rows of a list as a snapshot of the table (its Borra() deletes the current
    // row, refusing one changed meanwhile).
    Recordset Abre(const SentenciaLista& s);

private:
    Conexion& cn_;
};

// Reads a row of TB_Consulta at the recordset's current position.
RegistroConsulta RegistroDe(const Recordset& rs);
