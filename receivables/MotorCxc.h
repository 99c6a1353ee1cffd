#pragma once
#include "queries/FiltroConsulta.h"
#include "queries/MarcoCorrida.h"
#include "queries/PlanNiveles.h"
#include "queries/ResultadoCorrida.h"
#include "core/db/Valores.h"
#include "receivables/ConsultaCxc.h"
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <optional>
#include <vector>

class Conexion;

// The first check of a run that the query fails, in the run's order: a level, the
// measure, a concept (by concept). The window shows it ("Valtemora <Error>",
// critical icon) and runs nothing. The query is taken as it is: compact it first.
std::optional<RechazoConsulta> ValidaCorridaCxc(const ConsultaCxc& c);

// The first filter row that the statements cannot take as it stands: a type letter
// other than "C", "V" or "N", an operator outside the builder's nine, a field
// expression the builder does not write for that type (a field outside its table,
// the application date, the concept, a measure under a dimension letter), a text
// value that is not one quoted literal (a list of them for "Lista"), or a due date
// that is not a dd/mm/yyyy date (but in a pattern). Rows that pass reach the statements with every
// value bound.
std::optional<RechazoConsulta> ValidaFiltrosCxc(const std::vector<FilaFiltroCxc>& filas);

// The receivables engine: computes a query into TB_ResCxc of the work database.
// The work file is attached to the main connection (its path bound), so one statement
// reads the main database and writes every level into the work database.
//
// By concept is one statement: it reads the party's movements in the
// application-date range and the selected concepts once, groups them by the codes of
// every level, and sums each level and the total from those groups, a filter on sums
// applied to level 1 and carried down to the deeper levels. The aging is one statement: it reads the
// party's movements once into one balance per party key and reference at the
// cut-off date, each described by the reference's document row and placed in the
// column of its age bucket, groups the balances once by the codes of every level,
// and writes every level, the total row and no all-zero row. When some balance's age
// cannot be counted, the run instead writes the balances into a scratch table of the
// main connection (TEMP, under a fixed name: a user's key never names a table),
// reports each such balance and sums the levels from that table. Each level writes
// the names of its codes in the statement that writes the level, a catalogue's codes
// named as the sales levels name them (NombreCatalogo). The same statement writes
// what the result window shows beyond the sums (CodigosVista, OrdenVista,
// CifrasVista): the day numbers of the date levels, by concept the one-digit concept
// codes after a blank, the aging's buckets as percentages of each row's balance when
// the query asks for percentages (through the balance table, after the total row
// that sums level 1's amounts); no pass over the result table follows it, and the
// window itself writes nothing. The salesperson is joined only where a statement
// reads its row or two salespeople share a key (JuntaVendedor): by concept where a
// level or a filter row reads it; in the aging the balances where a filter row
// reads it, the levels where a level does.
//
// The whole run, from emptying TB_ResCxc to what the window shows, is one transaction: a failure
// rolls it back and leaves TB_ResCxc empty, and the next run works.
class MotorCxc : public MotorConsulta {
public:
    MotorCxc(Conexion& base, const QString& rutaTrabajo);
    ~MotorCxc();

    struct Opciones {
        QDate fechaMin = QDate(1969, 1, 1);  // V_FechaMin
        QDate fechaMax = QDate(2100, 12, 31);  // V_FechaMax
        int verSAE = 5;  // ages are counted in days only for version 5
    };

    using Estado = EstadoCorrida;
    // The outcome; its avisos are the balance rows left out of the aging for bad data
    // (a date the age cannot be counted from), in the general form of an error: no
    // icon, under the program's name (an empty tag).
    struct Resultado : ResultadoCorrida {
        ConsultaCxc consulta;  // the query as it ran: levels closed up, dates clamped
        RangosSaldo rangos;    // aging: the day limits and column captions
    };

    Resultado Ejecuta(const ConsultaCxc& c, const Opciones& op);
    // With the default options; kept for tests and benchmarks.
    Resultado Ejecuta(const ConsultaCxc& c);

    // The result table of the work database both kinds write.
    static QString TablaResultado() { return QStringLiteral("TB_ResCxc"); }

private:
    void PreparaNiveles(const ConsultaCxc& c);
    void PreparaFiltros(const std::vector<FiltroValido>& filtros);
    void ConstruyeSaldos();
    void DestruyeSaldos();
    // The balances as a table expression "b" and the SELECT that turns b into rows of
    // the balance table; their values in the order of the text.
    struct TextoSaldos {
        QString cte, filas;
        ParametrosNombrados valores;
    };
    TextoSaldos Saldos(const ConsultaCxc& c, const Opciones& op, const Resultado& r, bool vendedor, bool marca);
    // Whether the aging's statements join the salesperson (JuntaVendedor), decided
    // once a run: where the balances are read from the movements, and where the
    // levels are read from the balances. Every use states both.
    struct VendedorAntiguedad {
        bool saldos, niveles;
    };
    // `clavesVendedor`: the run's ClavesDeVendedorUnicas.
    VendedorAntiguedad JuntasAntiguedad(bool clavesVendedor) const;
    void GeneraSaldos(const ConsultaCxc& c, const Opciones& op, Resultado& r, bool vendedor);
    bool AntiguedadDirecta(const ConsultaCxc& c, const Opciones& op, Resultado& r, const VendedorAntiguedad& vendedor);
    QStringList Niveles(const ConsultaCxc& c, int cifras,
                        const std::function<std::pair<QString, bool>(int nivel)>& origen, ParametrosNombrados& v,
                        const QString& extra = QString()) const;
    void PorConcepto(const ConsultaCxc& c, bool clavesVendedor);
    void InsertaAntiguedad(const ConsultaCxc& c, bool vendedor);
    void TotalYCerosAntiguedad();
    // What the result window shows beyond the sums, written by the statement that
    // writes the rows, so that opening the window writes nothing and no pass over the
    // result table follows the insert (receivables/VistaCxc.cpp): level L's codes
    // F_N1…F_N4 (L 0: the total row), by concept the one-digit concept codes with
    // their blank; level L's order columns F_O1…F_O4, the day number of a date level's
    // code on that level's rows; the aging's eight figures of the rows of `n`, the
    // buckets as percentages of each row's balance when the query asks for them.
    QStringList CodigosVista(const ConsultaCxc& c, int L) const;
    QStringList OrdenVista(const ConsultaCxc& c, int L) const;
    static QStringList CifrasVista(const ConsultaCxc& c);


    PlanNiveles plan_;
    QString sqlFiltro_;
    ParametrosNombrados valFiltro_;  // the filter rows' values, on the lines and on the sums
    std::vector<SumaFiltro> havings_;  // the conditions on the groups' sums
    std::vector<FiltroValido> filtros_;  // the filter rows, checked
};
