#pragma once
#include "queries/FiltroConsulta.h"
#include "queries/MarcoCorrida.h"
#include "queries/PlanNiveles.h"
#include "queries/ResultadoCorrida.h"
#include "core/Accesos.h"
#include "sales/ConsultaVentas.h"
#include "sales/FiltroVentas.h"
#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <vector>

class Conexion;

// The first check of the run that a query fails, in the run's order: a level, a
// measure, a concept. The window shows it and runs nothing.
std::optional<RechazoConsulta> ValidaCorrida(const ConsultaVentas& c);

// The first filter row that the statement cannot take as it stands: a type letter
// other than "C", "V" or "N", an operator outside the nine of the builder, a field
// expression the builder does not produce (a field outside its fixed table, the date
// or the concept, a measure under a dimension letter), or a text value that is not
// one quoted literal (a list of them for "Lista"). Rows that pass reach the
// statement with their values bound.
std::optional<RechazoConsulta> ValidaFiltros(const std::vector<FilaFiltro>& filas);

// The measure a filter row of type "N" sums (its field expression "Sum(F_VtaNet)" or
// a percentage's ratio); empty when the expression is none the builder makes.
QString CifraDeFiltro(const QString& expresion);

// Number of calendar months from the first to the last month of an annual query,
// plus one (1 to 12 in a valid query).
int MesesAnuales(const QDate& mesIni, const QDate& mesFin);
// An annual query spans 1 to 12 months; the refusal otherwise.
std::optional<RechazoConsulta> ValidaMeses(const ConsultaVentas& c);

// The sales engine: computes a query into TB_ResPer, TB_ResCom or TB_ResAnu of the
// work database. The work file is attached to the main connection (its path bound),
// so one grouped insert reads the sales lines of the main database once, grouped at
// the deepest level with every range or month side by side, and writes every level of
// the work database from those groups, with the names of their codes (see
// GeneraInserts). The post-processing (total row, percentages, zero rows, comparative
// change) runs as set statements on the same connection, and last what the result
// window shows beyond the sums (EscribeVista): the window itself writes nothing. The
// whole run, from emptying the three result tables to that last step, is one
// transaction: a failure rolls it back, the tables are emptied on their own (no
// earlier result can pass for this one) and the next run works. The work file must
// exist: attaching never creates it. The run frame (MotorConsulta) attaches the work
// file for each run and detaches it on every way out.
class MotorVentas : public MotorConsulta {
public:
    MotorVentas(Conexion& base, const QString& rutaTrabajo);
    ~MotorVentas();

    using Estado = EstadoCorrida;
    struct Resultado : ResultadoCorrida {
        // What the result window needs of the run: which levels group by party
        // (client or supplier, told apart by F_RCV).
        std::array<bool, 4> nivelCVM{};
    };

    // Runs the query for a user whose measure table is `cifras`: a query holding a
    // measure the user may not see (CifraVisible), in a label or a filter row, is
    // refused ("Consulta contiene Cifras NO Autorizadas", "Valtemora <Msg>", critical
    // icon) before anything runs.
    Resultado Ejecuta(const ConsultaVentas& c, const TablaPermisos& cifras);

    // The result table of the work database a query of the kind writes.
    static QString TablaResultado(TipoConsulta t);

private:
    void PreparaNiveles(const ConsultaVentas& c);
    void SeleccionaOpciones(const ConsultaVentas& c, const std::vector<FiltroValido>& filtros);
    void SeleccionaCifras(const ConsultaVentas& c);
    void SumaColumnas(const QStringList& columnas);
    static QString CabezaInsercion(TipoConsulta t);
    void PreparaLineas(const ConsultaVentas& c, const std::vector<FiltroValido>& filtros);
    void PreparaTramos(const ConsultaVentas& c);
    void BorraTablas();
    // The grouped insert of every level, in the steps below; `clavesVendedor`: the
    // run's ClavesDeVendedorUnicas.
    void GeneraInserts(const ConsultaVentas& c, bool clavesVendedor);
    QString Insercion(const ConsultaVentas& c);
    // What every kind writes the same way of level L's rows.
    struct PartesNivel {
        QString cabeza;       // up to its name (PlanNiveles::Cabeza)
        QStringList orden;    // F_O1…F_O4
        QString parte;        // F_RCV: the party, or 'M' (level 1's named F_RCV)
        QString desde;        // " FROM g", and the pruning of a deeper level
        QStringList grupo;    // the codes, name and party it groups by
        bool having = false;  // level 1 under the HAVING rows
        bool directo = false; // the deepest level, each of its groups one row of g
    };
    PartesNivel Partes(int L);
    // With a HAVING and two levels or more, the deeper levels keep only the codes
    // level 1 kept.
    bool Poda() const;
    QString GruposDeLineas() const;
    // The deepest groups are the lines' groups of party, client and product.
    bool CodigosCrudos(bool clavesVendedor);
    QString GruposCrudos() const;
    QString NivelDeUnTramo(const PartesNivel& p) const;
    QString NivelFundido(const ConsultaVentas& c, const PartesNivel& p) const;
    QString Having(const QString& patron) const;
    QString HayFila(int u, bool having, bool directo) const;
    void GeneraGrupos(const ConsultaVentas& c);
    void SumaTotalesPer();
    void SumaTotalesCom();
    void SumaTotalesAnu(const ConsultaVentas& c);
    void CalculaPorcenCom();
    // The run's last step: what the result window shows beyond the sums (the day
    // numbers of the date levels, the one-digit concept codes, the figures negated
    // when the query asks for them inverted), so that opening the window writes
    // nothing (sales/VistaVentas.cpp).
    void EscribeVista(const ConsultaVentas& c);

    int numNiveles_ = 0;
    PlanNiveles plan_;
    std::array<bool, 4> nivelCVM_{};
    // Measure positions 1..4 by family (every position, not only the last).
    std::vector<int> porUti_, porCos_, uniConv_;
    bool porcentaje_ = false;
    bool rollUp_ = false;  // upper levels recomputed from the level below
    bool directo_ = false; // the deepest level reads g as it is (NombresDeterminados)
    bool crudo_ = false;   // g from the groups of the lines' raw codes (CodigosCrudos)
    QString sqlInsert_, sqlFrom_;
    // The conditions every range or month puts on the lines: base options, concepts
    // and filter rows.
    QString sqlLineas_;
    // The ranges or months of the kind: each one's WHERE on the lines and its
    // calendar month (annual).
    struct Tramo {
        QString where;
        int mes = 0;
    };
    std::vector<Tramo> tramos_;
    QStringList cifras_;    // the measures of the kind's labels, empty text for an empty one
    QStringList columnas_;  // the line columns the run sums
    std::vector<SumaFiltro> havings_;  // the conditions on the groups' sums
    std::vector<FiltroValido> filtros_;  // the filter rows, checked
    // Every value of the grouped insert, each once under its name: the dates of each
    // range or month, the concepts, the filter rows' values and the levels' captions.
    ParametrosNombrados valores_;
};
