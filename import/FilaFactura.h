#pragma once
#include "core/db/Insercion.h"
#include <QDate>
#include <QString>
#include <QStringList>
#include <array>
#include <limits>
#include <optional>

class Conexion;
class CursorSAE;
class Importacion;

// One movement line of TB_Factura as the import writes it: every one of its 43
// columns. The document and move imports fill one of these per source row and hand
// it to InsercionFactura.
//
// A number the source holds as Null is kNulo (NaN) here and is written as Null; a
// product with it is NaN as well, so it is written as Null too.
inline constexpr double kNulo = std::numeric_limits<double>::quiet_NaN();

struct FilaFactura {
    QString F_IDMod, F_CVM, F_ClaDoc, F_Cliente, F_Vende;
    QDate F_FecApl;
    QString F_Consig, F_NumMon, F_Produc, F_UniVen, F_TipPro;
    std::optional<qint64> F_NumAlm = 1;  // Null: no warehouse
    double F_Unidad = 0, F_UniPaq = 0, F_ImpMov = 0, F_VtaBru = 0;
    double F_Desct1 = 0, F_Desct2 = 0, F_Desct3 = 0, F_DesCom = 0, F_DesFin = 0, F_DesTot = 0;
    double F_VtaNet = 0, F_Costo = 0, F_GInd = 0, F_Utilid = 0;
    double F_ImpIEP = 0, F_ImpEst = 0, F_ImpIVB = 0, F_ImpIVA = 0, F_ImpSum = 0;
    double F_DllVB = 0, F_DllDs = 0, F_DllVN = 0, F_TipCam = 1, F_VtaTot = 0, F_Precio = 0;
    qint64 F_NCon = 0;
    double F_FConv = 1;
    QString F_NSer, F_NLot;
    QDate F_FCad;
    QString F_Aux;

    // Every amount back to 0 before a row is computed.
    void CerosImportes();
};

// The one prepared INSERT of a step into TB_Factura: every column of a row bound
// through the database layer's bulk insert (a value bound again only when it
// changed). A text longer than its column's declared width is refused (ErrorBD);
// an empty text stays empty, never Null.
class InsercionFactura {
public:
    explicit InsercionFactura(Conexion& cn);
    void Inserta(const FilaFactura& f);

private:
    Insercion ins_;
};

// Numbers of the import of movement lines.
namespace Movimientos {

// The columns of TB_Factura in the order the import binds them.
const QStringList& ColumnasFactura();

// No serial number, no batch: the markers written when a line has none.
inline QString SinSerie() { return QStringLiteral(" "); }
inline QDate SinCaducidad() { return QDate(1111, 11, 11); }

// A warehouse as the 16-bit number the serial lookup takes; a value out of that
// range can match no serial row.
std::optional<qint16> Corto(std::optional<qint64> v);

// A concept (16 bits) or a batch link (32 bits) as the serial or batch lookup takes
// it. A value the lookup's number cannot hold is an error of the row (ErrorSAE
// naming the column, the value and the row's document and product), never narrowed
// into another value whose answer would be another row's.
qint16 ConceptoLectura(qint64 v, const QString& documento, const QString& producto);
qint32 EnlaceLectura(qint64 v, const QString& documento, const QString& producto);

// Column number of a result column, or an ErrorSAE naming the column and statement
// (resolved once per step, then read by number).
int Columna(const CursorSAE& c, const char* nombre);

}  // namespace Movimientos

// One kind of sales or purchase document: its header and line tables and the
// constants of its rows.
struct TipoDocumento {
    QString cabeza, partidas;  // base names ("FACTF", "PAR_FACTF")
    QString idMod;             // F_IDMod
    int concepto = 0;          // F_NCon
    int signo = 1;             // direction of the goods: +1 entry, -1 exit
    bool compra = false;       // purchase rules (supplier, cost as price, one discount, indirect costs)
    bool saltaLigadas = false; // delivery notes already carried into an invoice are skipped
};

// The values of one joined source row (document header and line) that the amounts
// are computed from; Null numbers already read as 0, a Null or 0 exchange rate as 1.
struct LineaDocumento {
    double cant = 0, prec = 0, desc1 = 0, desc2 = 0, desc3 = 0, descu = 0, cost = 0;
    double impu1 = 0, impu2 = 0, impu3 = 0, impu4 = 0;
    double canTot = 0, desTot = 0, desFin = 0;
    std::optional<double> totInd;
};

// The amounts of a sales line (invoices, delivery notes, returns) and of a purchase
// line, computed in the order the values depend on each other. F_Produc, F_TipCam
// and the units per package are already set in f.
void CalculaVenta(FilaFactura& f, const LineaDocumento& l, int signo, float uniEmp);
// The four taxes on the net amount and their sum, and the amounts in the foreign
// currency when the exchange rate is not 1 (shared by both).
void ImpuestosYDivisa(FilaFactura& f, const LineaDocumento& l);
void CalculaCompra(FilaFactura& f, const LineaDocumento& l, int signo, float uniEmp);

// Copies the lines of one kind of document of the import date range into
// TB_Factura (F_Aux 'D' for sales, 'E' for purchases), following the progress
// protocol of the run.
void ImportaDocumentos(Importacion& imp, const TipoDocumento& t);
