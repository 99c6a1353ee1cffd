#pragma once
#include "core/db/Sentencia.h"
#include "core/db/Valores.h"
#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

struct sqlite3;

// One connection to a local SQLite database file. Opening never creates a file by
// accident: a missing, foreign or damaged file is an ErrorBD. Every connection gets
// the program's collations and functions, for its statements only (nothing stored
// names them):
//   UNICASE  case-insensitive for every letter, by full case folding
//   ESPANOL  Spanish order for lists that people read (ClaveEspanol(): its sort key,
//            PrefijoEspanol(): the part of the key before the text)
//   like()   folds case for every letter; % and _ stay wildcards
//   Month(), Year(), Day() of an ISO date text
class Conexion {
public:
    // Opens an existing database for reading and writing.
    static std::unique_ptr<Conexion> Abre(const QString& ruta);
    // Creates a new, empty database (tools and tests); fails if the file exists.
    static std::unique_ptr<Conexion> Crea(const QString& ruta);
    // Opens an existing database read-only as a tool that knows nothing of this
    // program meets it (the standard sqlite3 tool): none of the program's collations
    // and functions, SQLite's own LIKE, and no wait for another connection's lock.
    // Checks that the files stay readable without the program, and measures of the
    // program's statements against SQLite alone, are made on it. A missing, foreign
    // or damaged file is an ErrorBD here too; Reabre opens as Abre does.
    // Kept for tests and benchmarks: the program itself never opens one.
    static std::unique_ptr<Conexion> AbreSinFunciones(const QString& ruta);
    ~Conexion();
    Conexion(const Conexion&) = delete;
    Conexion& operator=(const Conexion&) = delete;

    // Closes the file but keeps this object, so that recordsets opened on it fail
    // cleanly instead of pointing at nothing; Reabre opens a file on it again.
    void Cierra();
    void Reabre(const QString& ruta);
    bool Abierta() const { return db_ != nullptr; }

    // The settings every connection of the program gets, as PRAGMA statements, for
    // the database at `ruta` under `esquema` ("main", or an attached one's name): its
    // page cache, memory-mapped reads where the file is on a local disk, and the
    // sorter's worker threads and temporary storage (of the connection, not of one
    // database: only with "main").
    static QStringList Ajustes(const QString& ruta, const QString& esquema = QStringLiteral("main"));
    // The settings an import step gives the main connection at `ruta` while it writes
    // (the import gives the connection's own back after the step), as PRAGMA
    // statements; memory-mapped reads only where the file is on a local disk.
    static QStringList AjustesImportacion(const QString& ruta);
    // Whether the file at `ruta` (or the folder it would be made in) lies on a
    // network share (NFS, SMB/CIFS and the like), where memory-mapped reads are not
    // safe; true when that cannot be told.
    static bool EnRed(const QString& ruta);

    sqlite3* Manejador() const { return db_; }
    const QString& Ruta() const { return ruta_; }

    // Runs one statement; answers the rows it changed.
    int Ejecuta(const QString& sql, const Parametros& p = {});
    int Ejecuta(const QString& sql, const ParametrosNombrados& p);
    // Runs several statements without parameters.
    void EjecutaScript(const QString& sql);
    // First column of the first row, or Null.
    QVariant Valor(const QString& sql, const Parametros& p = {});
    // A statement prepared on this connection.
    Sentencia Prepara(const QString& sql);
    // A statement prepared once per connection and kept (lookups that run per row).
    Sentencia& Cacheada(const QString& sql);
    // How long a statement waits for another connection's lock before it fails
    // (EsperaPrograma() on a connection of the program; 0 fails at once). Replaces
    // a handler set with AlEncontrarOcupada.
    void EsperaOcupada(int milisegundos);
    // The wait every connection of the program gets when it opens: long enough for
    // another workstation's ordinary analysis to end (its shared lock is what keeps
    // a writer of the main database waiting), and bounded, so that a lock that is
    // never released ends in a message.
    static constexpr int kEsperaOcupada = 120000;
    // Kept for tests, which make that wait shorter and read it back.
    static void FijaEsperaPrograma(int milisegundos);
    static int EsperaPrograma();
    // Called (on the waiting thread) while a statement waits for another
    // connection's lock, once it has waited a moment, with the milliseconds waited
    // so far; the windows show the wait with it. It must not run statements.
    static void AlEsperar(std::function<void(int milisegundos)> aviso);
    // Waits, as a statement waits for a lock (the same pauses, bound and notice), until
    // `listo` answers true; false when the bound passed first. For what another
    // workstation holds outside SQLite (an import under way).
    static bool EsperaHasta(const std::function<bool()>& listo);
    // Instead of waiting a fixed time, a statement that finds another connection's
    // lock calls reintenta (with the number of calls before this one for the same
    // lock) and tries again while it answers true; once it answers false the
    // statement fails as busy. Kept for tests that make the other connection act at
    // the moment of the wait. reintenta must not throw; it stays until EsperaOcupada,
    // Cierra or Reabre.
    void AlEncontrarOcupada(std::function<bool(int veces)> reintenta);
    // Kept for tests that make another connection act at a chosen moment of a statement
    // of this one: accion is called about every `pasos` steps of the statements
    // running here (SentenciasEnCurso() names them); AlEmpezarSentencia's accion is
    // called with the text of each statement as it begins. Neither may run
    // statements on this connection. An empty function removes it; both stay until
    // Cierra or Reabre.
    void AlAvanzar(int pasos, std::function<void()> accion);
    void AlEmpezarSentencia(std::function<void(const QString& sql)> accion);
    // Kept for tests: the text of the statements of this connection that are running
    // now.
    QStringList SentenciasEnCurso() const;
    // Kept for tests: this connection holds the write reservation of the database
    // `esquema` ("main", or the name an attached one was given).
    bool ReservaEscritura(const QString& esquema = QStringLiteral("main")) const;
    // A transaction is open on this connection.
    bool EnTransaccion() const;
    // Rolls back a transaction left open (a COMMIT refused by a lock or a full disk
    // can leave one); does nothing when none is open and never fails.
    void DeshaceAbierta();
    qint64 UltimoId() const;
    bool ExisteTabla(const QString& tabla);
    bool ExisteColumna(const QString& tabla, const QString& columna);

    // Declared width of a TEXT(n) column; 0 when the column has no width or does not exist.
    int Ancho(const QString& tabla, const QString& columna);
    // Throws ErrorBD when the text does not fit the column's declared width, counted
    // in characters (Valores::Caracteres).
    void ValidaAncho(const QString& tabla, const QString& columna, const QString& texto);
    // Forget cached widths and statements after a change of schema.
    void OlvidaEsquema();

private:
    Conexion(sqlite3* db, const QString& ruta);
    static int Espera(void* cn, int veces);
    void PonEspera();
    static std::unique_ptr<Conexion> AbreCon(const QString& ruta, int banderas, bool delPrograma = true);

    sqlite3* db_;
    QString ruta_;
    QHash<QString, QHash<QString, int>> anchos_;
    QHash<QString, std::shared_ptr<Sentencia>> cache_;
    std::function<bool(int)> alOcupada_;
    std::function<void()> alAvanzar_;
    std::function<void(const QString&)> alEmpezar_;
    int espera_ = 0;
};

// One action of a person (a start, a run, a save): while a PlazoEspera lives, every
// wait of this thread for another connection's lock (and EsperaHasta) draws on one
// bound, the connection's wait (EsperaPrograma()), however many statements, commits
// or steps wait; once it is spent, the next wait fails at once. Nested ones join the
// outermost. Without one, each statement's wait has the whole bound. Every
// Transaccion is one.
class PlazoEspera {
public:
    PlazoEspera();
    ~PlazoEspera();
    PlazoEspera(const PlazoEspera&) = delete;
    PlazoEspera& operator=(const PlazoEspera&) = delete;
};

// A step that must keep nobody waiting, because it can as well be made later (a
// repair at start): while a PlazoCero lives, every wait of this thread for another
// connection's lock (and EsperaHasta) ends at once, as a spent PlazoEspera does.
class PlazoCero {
public:
    PlazoCero();
    ~PlazoCero();
    PlazoCero(const PlazoCero&) = delete;
    PlazoCero& operator=(const PlazoCero&) = delete;
};

// What a transaction does with what was written when it ends without Confirma():
// roll it back (the usual case) or keep it (bulk writes whose rows written before
// a failure stay).
enum class AlFallar { Deshace, Conserva };

// Which databases a transaction reserves for writing:
// - AlEmpezar: every database of the connection, the attached ones included, from
//   the start (BEGIN IMMEDIATE), so that a lock held elsewhere shows at once and
//   not half way through the writes;
// - AlEscribir: only the databases its statements write, each at its first write
//   (BEGIN DEFERRED); the others are only read, under a shared lock. An analysis
//   reads the main database and writes the attached work one: begun this way it
//   never keeps another workstation from writing the main database, and other
//   workstations' analyses run beside it.
enum class Reserva { AlEmpezar, AlEscribir };

// The one transaction guard of the program. Begins a transaction (reserving as
// `reserva` says) unless one is already open on the connection, in which case it
// does nothing and the outer guard decides. With confirmaCada > 0, Fila() commits
// and begins again every that many rows (long bulk writes).
class Transaccion {
public:
    explicit Transaccion(Conexion& cn, AlFallar alFallar = AlFallar::Deshace, int confirmaCada = 0,
                         Reserva reserva = Reserva::AlEmpezar);
    ~Transaccion();
    Transaccion(const Transaccion&) = delete;
    Transaccion& operator=(const Transaccion&) = delete;

    void Confirma();
    // Commits what is written so far and begins again.
    void ConfirmaYSigue();
    // One more row written: commits and begins again every confirmaCada rows.
    void Fila();

private:
    PlazoEspera plazo_;
    Conexion& cn_;
    AlFallar alFallar_;
    int cada_;
    Reserva reserva_;
    qint64 filas_ = 0;
    bool abierta_ = false;
    bool anidada_ = false;
};
