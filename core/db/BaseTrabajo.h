#pragma once
#include <QString>
#include <QStringList>
#include <memory>

class Conexion;
class Transaccion;

// The work database (the file that holds the query results) joins the main
// connection under the name "trabajo", so one statement can read the main database
// and write the work one. The run frame of both analyses (queries/MarcoCorrida)
// attaches it for a run and detaches it at the run's end, whatever the end.

// Turns secure_delete off for the work database under `esquema` ("main" on the work
// connection, "trabajo" where it is attached): its freed pages need no overwriting.
void SinBorradoSeguro(Conexion& cn, const QString& esquema);

// The file attached as "trabajo"; empty when none is. Kept for tests.
QString TrabajoAdjunto(Conexion& base);

// Attaches the file at `ruta` (its path bound, never spliced into the SQL) as
// "trabajo", detaching whatever was attached under that name. ATTACH would create a
// missing file, so a path that is not an existing file is refused with ErrorBD and
// nothing is attached.
void AdjuntaTrabajo(Conexion& base, const QString& ruta);

// Detaches "trabajo" from the main connection when it is attached; nothing else.
// Outside a transaction only. An analysis attaches the work file for its run alone:
// left attached, every transaction that reserves at its start (BEGIN IMMEDIATE) on
// the main connection would reserve the work file too, and a write that holds the
// work file through the work connection would then wait on itself.
void SueltaTrabajo(Conexion& base);

// Empties the tables named of the work file at `ruta` (those it holds) in one
// transaction, through a connection of its own: not through the main connection,
// whose database may be what a run failed on. A file that is not there is left so.
void VaciaTablasTrabajo(const QString& ruta, const QStringList& tablas);

// A write through both connections (settings that live in both databases): the
// main connection, freed of the work file first, reserves before the work
// connection does, so that neither waits for a reservation the other holds. Nothing
// is kept unless Confirma() runs; on a failure (ErrorBD) neither database changes,
// unless committing the second fails after the first is committed.
class EscrituraEnAmbas {
public:
    EscrituraEnAmbas(Conexion& base, Conexion& trabajo);
    ~EscrituraEnAmbas();
    EscrituraEnAmbas(const EscrituraEnAmbas&) = delete;
    EscrituraEnAmbas& operator=(const EscrituraEnAmbas&) = delete;
    void Confirma();

private:
    std::unique_ptr<Transaccion> enBase_, enTrabajo_;
};

// How many of the named tables the attached work database holds.
int TablasDeTrabajo(Conexion& base, const QStringList& tablas);
