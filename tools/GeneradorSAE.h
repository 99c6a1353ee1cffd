#pragma once
#include "import/sae/SentenciaSAE.h"
#include "import/sae/ValorSAE.h"
#include <QDate>
#include <QHash>
#include <QMap>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

namespace SAE::detalle {
struct Enlace;
}

// Write access to an SAE company file (Firebird), for the generator and for tests
// that add rows of their own. Everything runs in one read-write transaction that
// Confirma() commits and keeps going; what is not confirmed is rolled back.
class EscritorSAE {
public:
    // Creates a new database file through the embedded engine: the page size given,
    // character set NONE, dialect 3, writes not forced (a generated file). An
    // existing file is an error. Throws ErrorSAE.
    static std::unique_ptr<EscritorSAE> Crea(const QString& ruta, int tamPagina = 8192);
    static std::unique_ptr<EscritorSAE> Abre(const QString& ruta);
    ~EscritorSAE();
    EscritorSAE(const EscritorSAE&) = delete;
    EscritorSAE& operator=(const EscritorSAE&) = delete;

    // Creates every table the import reads, suffixed with the company number, and
    // commits (Firebird creates tables at commit).
    void CreaTablas(int empresa);
    void Ejecuta(const QString& sql, const std::vector<ValorSAE>& parametros = {});
    SentenciaSAE Prepara(const QString& sql);
    // Inserts one row (statements are prepared once per table and column list).
    // Kept for tests.
    void Inserta(const QString& tabla, const QStringList& columnas, const std::vector<ValorSAE>& valores);
    void Confirma();
    // Commits and detaches.
    void Cierra();

private:
    explicit EscritorSAE(std::shared_ptr<SAE::detalle::Enlace> enlace);
    std::shared_ptr<SAE::detalle::Enlace> enlace_;
    QHash<QString, std::shared_ptr<SentenciaSAE>> inserciones_;
};

// Generator of SAE company files: every table and column the import reads, for any
// company number, with deterministic data of any size (same options and seed, same
// rows). Names are believable Spanish ones stored as Windows-1252 bytes; some rows
// carry the code-page characters of the old accounting data (± for ñ, ß for á, ...),
// apostrophes and bars. There are cancelled documents, serial numbers, batches,
// clients and suppliers sharing keys, and, with casosBorde, the hand-made rows of
// Null and blank values the import must handle.
namespace GeneradorSAE {

struct Columna {
    QString nombre;
    QString tipo;  // Firebird type as in CREATE TABLE
};
struct Tabla {
    QString base;  // name without the company number: "CLIE", "PAR_FACTF"
    std::vector<Columna> columnas;
};
// The tables of a company, in creation order.
const std::vector<Tabla>& Tablas();
// Table name with its company number: Nombre("CLIE", 3) = "CLIE03".
QString Nombre(const QString& base, int empresa);

struct Opciones {
    QString ruta;
    int empresa = 1;  // 1 to 99
    quint64 semilla = 1;
    int clientes = 40;
    int proveedores = 15;
    int productos = 60;
    int vendedores = 6;
    int lineas = 8;            // product lines (CLIN)
    int documentos = 100;      // sales and purchase documents of every kind
    int partidas = 400;        // lines of those documents, spread over them
    int movimientos = 200;     // inventory moves (MINVE)
    int cuentasCobrar = 60;    // receivable documents (CUEN_M); 0 to 3 movements each (CUEN_DET)
    int cuentasPagar = 30;     // payable documents (PAGA_M) and their movements (PAGA_DET)
    QDate desde = QDate(2013, 1, 1);
    QDate hasta = QDate(2013, 12, 31);
    // Hand-made rows beyond the counts: Null and blank keys and values, quotes, bars,
    // duplicate keys, lower-case marks, rows on and just outside the date range ends.
    bool casosBorde = true;
    // The old data's code-page spelling also in the clients' and suppliers' names,
    // which the import copies as read (it cleans the product descriptions and the
    // other texts that carry it). Off for a company a person reads, as the demo:
    // its names then read as written.
    bool nombresLegados = true;
    // One receivable and one payable document without due date (the import refuses
    // such a range, so off by default).
    bool fechaVencNula = false;
    // The indexes a company file in use has on the keys the import joins on and
    // looks up by (document keys of the line tables, the serial and batch tables,
    // the free-field tables). Off: a file without any index, as some copies and
    // demo companies are.
    bool indices = false;
    int tamPagina = 8192;
    bool reemplaza = false;    // an existing file is replaced instead of refused
    int filasPorConfirmacion = 20000;
};

// Rows written per table (full names).
using Resumen = QMap<QString, qint64>;

// Builds the file. Throws ErrorSAE (Firebird) or std::runtime_error (options, file).
Resumen Genera(const Opciones& op);

// Adds to an existing company file the indexes that Opciones::indices makes.
void CreaIndices(const QString& ruta, int empresa);

}  // namespace GeneradorSAE
