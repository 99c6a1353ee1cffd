#pragma once
#include "core/ProcesosPendientes.h"
#include "core/DisenoSubCls.h"
#include "core/Resultado.h"
#include "core/db/Conexion.h"
#include "core/db/ErrorBD.h"
#include "import/sae/ConexionSAE.h"
#include "import/LecturasSAE.h"
#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

class Conexion;

// Where the import shows how far it got: the progress bar (0 to 100) and the
// label that names the step under way. The window feeds its controls from it;
// tests record it.
class AvanceImportacion {
public:
    virtual ~AvanceImportacion() = default;
    virtual void Avance(int valor) = 0;
    virtual void Estado(const QString& texto) = 0;
};

// Bulk writes of a catalogue step to the main database (rows added or updated by
// key, never deleted): one transaction committed every so many rows and at the end.
// When the step fails, what it wrote so far is committed before the failure goes
// on, so rows written before an error stay. A step that replaces rows (deletes a
// range, or a kind, and writes it again) runs instead in one Transaccion, so its
// delete and its new rows succeed or fail together; opened inside the run's step
// around the procedures of one box, it joins that one.
class LoteEscritura : public Transaccion {
public:
    explicit LoteEscritura(Conexion& cn, int filasPorConfirmacion = 5000)
        : Transaccion(cn, AlFallar::Conserva, filasPorConfirmacion > 0 ? filasPorConfirmacion : 1) {}
};


// The settings an import step gives the main connection while it writes
// (Conexion::AjustesImportacion: its page cache and the like), each given back as it
// was when the guard goes. The lines go into a table whose indexes take their keys in
// no particular order; a transaction that outgrows the page cache spills pages to the
// file, syncing the journal each time, so the time of a step grows faster than its
// rows. The cache is only filled as pages are read.
class AjustesPaso {
public:
    // `ajustes`: "PRAGMA name = value" statements.
    AjustesPaso(Conexion& cn, const QStringList& ajustes);
    ~AjustesPaso();
    AjustesPaso(const AjustesPaso&) = delete;
    AjustesPaso& operator=(const AjustesPaso&) = delete;

private:
    void Devuelve();
    Conexion& cn_;
    QStringList anteriores_;  // the statements that give each setting back, in reverse order
};

// What the program's setup gives a run; the window takes it from the session.
struct EntornoImportacion {
    QString rutaSAE;    // the company's accounting database
    QString carpeta;    // the program folder: the local copy of the accounting file is made in it
    QDate fechaMaxima;  // the latest date the program takes; none: 31/12/2100
    QString salto = QStringLiteral("\n");  // line break of the messages
    DisenoSubCls cli, prv, pro;  // sub-classification layouts of clients, suppliers and products
};

// What the person asked of a run: the kinds of information to import, whether
// to work on a local copy of the accounting file, and the date ranges; with the
// setup the run works in.
struct OpcionesImportacion {
    bool base = true, movimientos = true, facturas = true, compras = true;  // catalogues, moves, sales, purchases
    bool cxc = false, cxp = false;  // receivables, payables
    bool copiaLocal = false;
    QDate desde, hasta;        // inventory moves, sales and purchase documents
    QDate desdeCxc, hastaCxc;  // receivables and payables
    EntornoImportacion entorno;
};

// The import of one SAE company into the main database: the values the import
// window keeps while it runs (accounting connection, company number, date ranges,
// ticks, progress counters, concept and pack-unit tables) and every step of the run.
// The accounting database is only read (Cn_FireBird); everything is written to the
// main database it is given. A step reports a failure by throwing (ErrorSAE, ErrorBD
// or another std::exception); the run stops and hands the failure back as its
// outcome. The run shows nothing: the window tells the person.
class Importacion {
public:
    explicit Importacion(Conexion& base, AvanceImportacion* avance = nullptr);
    ~Importacion();
    Importacion(const Importacion&) = delete;
    Importacion& operator=(const Importacion&) = delete;

    // ---- What the person asked of the run (the window sets it) -----------------
    OpcionesImportacion op;
    // The settings of the main connection while a step writes: those of
    // Conexion::AjustesImportacion for the main database (benchmarks try others).
    QStringList ajustesPaso;

    // ---- The run ----------------------------------------------------------------
    enum class Estado {
        Terminado,   // every step ran; the message is the closing one
        NoAbierta,   // the accounting database (or its local copy, or its company) could not be had, or
                     // another workstation imports; nothing written
        Rechazado,   // a date range the run would read starts after its end; nothing done
        Fallo,       // a step failed; the message tells it; the steps before it stay imported
    };
    // The outcome of a run: its state and the message the window shows.
    struct Fin {
        Estado estado = Estado::Terminado;
        ::Resultado aviso;
    };
    // No data box ticked (the local copy does not count).
    bool NadaMarcado() const;
    // Sum of the weights of the ticked boxes (Base 5, Mov 3, Fac 3, Com 2, CXC 2, CXP 2).
    int SumaPesos() const;
    // Progress points of each step: 100 / sum rounded to the nearest, a half to even.
    static int AvancePorPaso(int sumaPesos);
    // The end dates moved back to the latest date the program takes when later.
    void AjustaFechas();
    // A date range that a ticked box reads and whose start is after its end (the end
    // as the run takes it, AjustaFechas), which would import nothing of its
    // information and yet store a new import date: the refusal that names both dates,
    // and whether it is the range of receivables and payables. The first range is
    // checked first; a range no ticked box reads is not checked.
    struct FechasInvertidas {
        bool cxc = false;
        ::Resultado aviso;
    };
    std::optional<FechasInvertidas> RevisaFechas() const;
    // The run after the confirmation: clamps the end dates, refuses a range that
    // starts after its end (RevisaFechas) before anything is written, computes the
    // progress share, makes the local copy when ticked, opens the accounting database, finds
    // the company number, runs the ticked steps in order, closes the connection,
    // stores the import date, adds placeholder rows, restores keys and relations,
    // sets the bar to 100; the closing message or the failure comes back with the state.
    // A failure to read the open accounting database (the company probe or a step) is
    // told by its cause in Spanish (SAE::TextoLectura, the file opened being named),
    // and Firebird's own text goes to the log.
    Fin Ejecuta();

    // ---- Accounting connection --------------------------------------------------
    // Opens Cn_FireBird on ruta; V_BaseAbierta true on success; a failure leaves
    // V_BaseAbierta as it was and its message (number, cause and advice,
    // SAE::MensajeApertura) kept for Ejecuta to return, and Firebird's text in the log.
    void AbreFireBird(const QString& ruta);
    // Company number of the open database ("01".."99"); empty when there is none.
    QString BuscaNumEmpresa();
    // Accounting table name of this company: base & V_NumEmp.
    QString Tabla(const QString& base) const { return base + V_NumEmp; }

    // ---- Progress protocol ------------------------------------------------------
    // Start of a step over numReg source rows: V_NumReg, V_RegPunto = numReg / V_Avance + 1, V_Contador = 0.
    void IniciaAvance(qint64 numReg);
    // One source row read: V_Contador + 1, and one point on the bar every V_RegPunto rows.
    void CuentaFila();
    // Sets the bar (the window repaints it).
    void PonBarra(int valor);
    // Sets the status label and repaints it at once.
    void PonEstado(const QString& texto);
    // Rows of "SELECT COUNT(*) " + desdeDonde on the accounting database, in the
    // run's snapshot (so the count matches the rows the step then reads).
    qint64 CuentaFilas(const QString& desdeDonde);
    // The same where desdeDonde's parameters are one range of whole days
    // (ConexionSAE::ConsultaRango).
    qint64 CuentaFilas(const QString& desdeDonde, const QDate& desde, const QDate& hasta);

    // ---- Catalogues (only with op.base) -----------------------------------------
    void ImportaClientes();
    void ImportaProveedores();
    void ImportaProductos();
    void ImportaVendedores();
    void ImportaLineas();

    // ---- Concepts and pack units (every run) ------------------------------------
    void ImportaConInv();
    void ImportaConCxc();
    void ImportaConCxp();
    void CargaUniEmp();
    // Units per package of a product (exact key, first row read wins); 1 when unknown.
    float UniEmpProducto(const QString& clave) const;
    // Sign of a receivables / payables concept: -1 type "A", +1 type "C" (or Null),
    // 0 any other type and any number without a concept.
    int SignoCxc(qint64 concepto) const;
    int SignoCxp(qint64 concepto) const;
    // Party kind of an inventory concept: "C" client, "V" supplier, "M" other (and unknown).
    QString ConCP(qint64 concepto) const;

    // ---- Inventory moves (only with op.movimientos) -------------------------------------
    void ImportaMovInv();
    void ImportaMovCli();
    void ImportaMovPrv();

    // ---- Sales and purchase documents (op.facturas, op.compras) --------------------------
    // kind "F" invoices, "R" delivery notes, "D" returns.
    void ImportaFacturas(const QString& tipo);
    // kind "C" purchases, "D" purchase returns.
    void ImportaCompras(const QString& tipo);
    // Serial number of a document line: the first NUM_SER in order, one blank when
    // there is none (or the warehouse is unknown).
    void LeeNumSerie(const QString& producto, const QString& documento, qint16 concepto,
                     std::optional<qint16> almacen, QString& serie);
    // Batch and expiry date of a batch link: one blank and 11/11/1111 when unknown.
    void LeeLote(qint32 enlace, QString& lote, QDate& caducidad);

    // ---- Receivables and payables (op.cxc, op.cxp) ------------------------------
    void ImportaCxcM();
    void ImportaCxcDet();
    void ImportaCxpM();
    void ImportaCxpDet();

    // ---- Fix-ups ---------------------------------------------------------------
    // Negated copies of the lines of cancelled documents (sales 'D' / purchases 'E'),
    // then the cancelled marker cleared on every line of that group.
    void InvierteMovimientosD();
    void InvierteMovimientosE();
    // Placeholder catalogue rows for every product, party and salesperson code the
    // movement lines use and the catalogues lack.
    void CompletaCatalogos();
    // Keys and relations of the main database (core/Relaciones.h), failures ignored;
    // CreaRelaciones answers the failure of the first relation left missing.
    void QuitaRelaciones();
    std::optional<ErrorBD> CreaRelaciones();

    // The run's hold on the main database (V_EnCurso): the lock every workstation sees
    // while it imports, and the mark that stays until an import ends well. Waits,
    // as the program waits for a lock, while another workstation imports; false when
    // it still does.
    bool EmpiezaImportacion();
    // The mark goes once every relation is back.
    void TerminaImportacion();
    // The end of a run whose steps all ran: the import date, the placeholder rows, the
    // keys and relations, and then the mark goes. Throws (and the mark stays) when the
    // database refuses to make a relation again (a relation the data breaks stays
    // out, as it always has).
    void Concluye();

    // ---- Steps of the run ---------------------------------------------------------
    // Names of the steps of this run in order, as the closing message names them:
    // the ticked boxes and the concepts that every run imports.
    QStringList PasosDeLaCorrida() const;
    // Steps imported whole so far, and the step under way (empty between steps).
    QStringList V_PasosImportados;
    QString V_PasoEnCurso;
    // An import had ended on this main database before this run began.
    bool V_HuboAnterior = true;
    // Closing text of a run stopped by a failure: which steps were imported, which
    // one was left half done (a catalogue step keeps the rows written before the
    // failure), and which kept the data of the previous import, or, when there was
    // none, were not imported.
    QString MensajeFallo(const QString& error) const;

    // ---- State of the run -------------------------------------------------------
    std::unique_ptr<ConexionSAE> Cn_FireBird;
    bool V_BaseAbierta = false;
    QString V_NumEmp;
    QString V_RutaLocal, V_RutaFB;
    int V_Avance = 1;
    qint64 V_NumReg = 0, V_RegPunto = 1, V_Contador = 0;
    int Pr_Pro1 = 0;  // value of the progress bar
    QString L_Msg;    // text of the status label

    // Concept tables (rebuilt by every run), by concept number.
    QHash<qint64, int> V_SignoCxc, V_SignoCxp;
    QHash<qint64, QString> V_ConCP;
    // Pack units: product key -> units per package, the first row read of a key.
    QHash<QString, float> V_UniEmp;
    qint64 V_NumUniEmp = 0;

    // The serial and batch tables of the company, read at their first lookup of the
    // run and dropped with the accounting connection.
    std::unique_ptr<TablaSeries> V_Series;
    std::unique_ptr<TablaLotes> V_Lotes;

    // Marked in the main database from the first write of the run to the end of a run
    // that ended well with every relation back, and locked while the run lasts: an
    // analysis elsewhere reads no half-imported information, a second import does not
    // run beside this one, and the start after an import cut short restores the relations.
    std::unique_ptr<ProcesosPendientes::EnCurso> V_EnCurso;

private:
    // The steps of the run between opening the accounting database and closing it.
    void EjecutaPasos();
    void ImportaCxc(bool cxp, bool documentos);
    void ImportaCatalogo(int tipo);
    void InvierteMovimientos(const QString& aux, int conceptoA, int copiaA, int conceptoB, int copiaB, bool negaGInd);
    void ImportaConceptosCxc(bool cxp);
    void CierraFireBird();
    // Another workstation imports: nothing is written, the person is told.
    Fin Ocupada();
    // Runs one step of the run: its name goes to V_PasoEnCurso while it runs and to
    // V_PasosImportados when it is done; with entero, inside one Transaccion.
    template <class F>
    void Paso(const QString& nombre, bool entero, F&& pasos);

    Conexion& base_;
    AvanceImportacion* avance_ = nullptr;
    ::Resultado aviso_;  // the last failure to tell

public:
    Conexion& Base() const { return base_; }
};
