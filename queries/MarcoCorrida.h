#pragma once
#include "core/db/Valores.h"
#include "queries/PlanNiveles.h"
#include "queries/ResultadoCorrida.h"
#include <QStringList>
#include <vector>
#include <QString>
#include <functional>
#include <utility>

class Conexion;
class ErrorBD;

// The work file a run attaches as "trabajo": its path, the result tables it must
// hold, and the failure's text when it lacks one ("%1" is the path).
struct TrabajoCorrida {
    QString ruta;
    QStringList tablas;
    QString textoSinTablas;
};

// The frame of a run of either analysis on the main connection, with the work file
// attached as "trabajo". An import under way on the main database is waited for (as
// a lock is), and past the wait the run is refused with the program's text; once the
// transaction reads, an import found under way makes it fail the same way (what it
// reads may be half imported), and information left mixed by an import cut short
// is said in the outcome's advertencia. Past the wait the frame attaches `trabajo`
// (AdjuntaTrabajo: a missing file fails the run and nothing is attached) and checks
// that it holds the run's tables; `prepara` runs next (reading the query), then
// `cuerpo` as one transaction that reserves only what it writes (the work file): the
// main database is read under a shared lock, so other workstations' analyses and
// writers go on beside it. Any failure (ErrorBD or another exception) rolls the
// transaction back and the outcome says Fallo with `textoError` of a database error
// or the exception's own text. On every way out the work file is detached again (the
// result windows read it through the work connection): left attached, it would be
// reserved by every later transaction of the main connection begun as BEGIN
// IMMEDIATE, and a write through both connections would wait on itself. After a
// failure `vacia` (when given) removes what else the run made on the main connection,
// and the result tables (trabajo.tablas) are emptied through a connection of the
// work file's own, so that the previous result, which the rollback brings back,
// never passes for this one, also when the main database is what failed (held by
// another workstation). A failure while emptying is logged (Omision), not reported
// again: the outcome already says the run failed.
void CorreEnTransaccion(Conexion& base, const TrabajoCorrida& trabajo, ResultadoCorrida& r,
                        const std::function<void()>& prepara,
                        const std::function<void()>& cuerpo, const std::function<void()>& vacia,
                        const std::function<QString(const ErrorBD&)>& textoError);

// The condition that makes a row of a result table a zero row: each measure named
// shows 0.00 in the grid, which writes the stored number with two decimals rounded
// from its exact value (no "-0.00"): its absolute value is below half a cent. Sums
// that cancel out leave floating residues (a few 1e-11, or 1000.005 - 1000 =
// 0.00499999999999545) that the grid shows as 0.00; such a row is as empty as one of
// exact zeros. A Null measure is no zero. Names from the program's own tables only.
QString CondicionCeros(const QStringList& cifras);

// What the engines of both analyses share: the main connection and the work file
// their runs attach, the run frame above, and the log of the statements of the last run.
class MotorConsulta {
public:
    MotorConsulta(const MotorConsulta&) = delete;
    MotorConsulta& operator=(const MotorConsulta&) = delete;

    // Every statement of the last run, in order; kept for tests and benchmarks.
    const QStringList& Sentencias() const { return sentencias_; }

protected:
    MotorConsulta(Conexion& base, TrabajoCorrida trabajo) : base_(base), trabajo_(std::move(trabajo)) {}
    ~MotorConsulta() = default;

    // A run in the frame of CorreEnTransaccion over the engine's work file, its log
    // begun anew.
    void Corrida(ResultadoCorrida& r, const std::function<void()>& prepara, const std::function<void()>& cuerpo,
                 const std::function<void()>& vacia, const std::function<QString(const ErrorBD&)>& textoError);
    // One statement of the run, logged.
    int Corre(const QString& sql, const Parametros& valores = {});
    int Corre(const QString& sql, const ParametrosNombrados& valores);
    // A statement the run reads through a statement of its own, logged.
    void Anota(const QString& sql) { sentencias_ << sql; }
    // No two salespeople share a key, so joining the salesperson of the lines or
    // movements multiplies none of them (a key that is Null joins nothing). A run
    // asks it once, at the start of its transaction, and hands the answer to every
    // statement that may join the salesperson.
    bool ClavesDeVendedorUnicas();
    // Whether the lines' or movements' salesperson is joined (SqlJuntaVendedor): a
    // level of `plan` or a filter row reads a column of its row, or two salespeople
    // share a key (`clavesUnicas` false: the run's ClavesDeVendedorUnicas), when the
    // join counts a line once for each, as it always has. Told from the fields'
    // descriptors, never from the statement's text; it reads nothing.
    static bool JuntaVendedor(const PlanNiveles& plan, const std::vector<FiltroValido>& filas, bool clavesUnicas);
    // A unique index of the main database's `tabla` (not partial) covers only
    // `columnas`, so those columns pick at most one of its rows.
    bool LlaveUnica(const QString& tabla, const QStringList& columnas);
    // The same for the key a name is picked by (`llave`, and `parteLlave` where the
    // row has a party) in `tabla`.
    bool LlaveUnica(const QString& tabla, const NombreDeCodigo& nombres);
    // No two rows of the main database's `tabla` share a value of `llave` (Null
    // aside), and, unless `vaciaPermitida`, none holds it empty.
    bool ClaveUnicaEnFilas(const QString& tabla, const QString& llave, bool vaciaPermitida = false);
    // The one rule of a deepest level read as it is: every name an upper level of
    // `plan` reads off a joined row is picked by the level's code, and its party when
    // the row has one, in the joined table (the field descriptor's `llave` and
    // `parteLlave`): under a unique index (LlaveUnica), or, for a key no index keeps
    // unique (`llaveEnFilas`: the salesperson's), by the rows themselves
    // (ClaveUnicaEnFilas). `partido`: the deepest groups are of one party each (the
    // levels group by party, or the statement reads one party). Then each deepest
    // group is one group of the deepest level, which reads them as they are: the same
    // rows and sums, to the last bit.
    bool NombresDeterminados(const PlanNiveles& plan, bool partido);

    Conexion& base_;

private:
    TrabajoCorrida trabajo_;
    QStringList sentencias_;
};
