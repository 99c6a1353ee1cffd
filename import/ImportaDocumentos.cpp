// The walk shared by the sales and purchase document imports: header joined with
// lines for the import date range, one TB_Factura row per line.
#include "core/db/Conexion.h"
#include "import/FilaFactura.h"
#include "import/Importacion.h"
#include "core/Rutinas.h"

namespace {

QString Texto(const CursorSAE& c, int i, const QString& siNulo) {
    if (std::optional<QString> t = c.TextoCorregido(i)) return *t;
    return siNulo;
}

// A column index of -1, used for columns this kind of document does not read, gives 0, and so does
// a Null value.
double Numero(const CursorSAE& c, int i) { return i < 0 ? 0 : c.Real(i).value_or(0); }

}  // namespace

// Reads the header-and-line join of one document kind, skips the lines already carried into
// another document, sets the amounts through CalculaCompra or CalculaVenta, and inserts one row
// per line. It deletes nothing: the step in EjecutaPasos first empties the range's 'D' or 'E' rows
// and then calls this for each kind.
void ImportaDocumentos(Importacion& imp, const TipoDocumento& t) {
    using namespace Movimientos;
    const QString cabeza = imp.Tabla(t.cabeza), partidas = imp.Tabla(t.partidas);
    // Whole days: documents of the last day that carry a time of day are inside.
    const QString desde = QStringLiteral("FROM (") + cabeza + QStringLiteral(" AS A INNER JOIN ") + partidas +
                          QStringLiteral(" AS B ON A.CVE_DOC = B.CVE_DOC) WHERE A.FECHA_DOC >= ? AND A.FECHA_DOC < ? ");

    // The count uses the same FROM clause as the query, so CuentaFila advances the bar once per
    // row that the loop reads.
    imp.IniciaAvance(imp.CuentaFilas(desde, imp.op.desde, imp.op.hasta));
    // Both tables have CVE_DOC; the alias lets the header's key be read by a name of its own.
    CursorSAE c = imp.Cn_FireBird->ConsultaRango(QStringLiteral("SELECT A.CVE_DOC AS A_CVE_DOC, A.*, B.* ") + desde,
                                                 imp.op.desde, imp.op.hasta);

    // Column numbers once per step. A name found in both tables reads the header's.
    const int cDoc = Columna(c, "A_CVE_DOC"), cClpv = Columna(c, "CVE_CLPV"), cMoneda = Columna(c, "NUM_MONED"),
              cFecha = Columna(c, "FECHA_DOC"), cCanTot = Columna(c, "CAN_TOT"), cDesTot = Columna(c, "DES_TOT"),
              cDesFin = Columna(c, "DES_FIN"), cStatus = Columna(c, "STATUS"), cArt = Columna(c, "CVE_ART"),
              cUni = Columna(c, "UNI_VENTA"), cTipoProd = Columna(c, "TIPO_PROD"), cTipoElem = Columna(c, "TIPO_ELEM"),
              cTipCam = Columna(c, "TIP_CAM"), cAlm = Columna(c, "NUM_ALM"), cCant = Columna(c, "CANT"),
              cCost = Columna(c, "COST"), cImpu1 = Columna(c, "IMPU1"), cImpu2 = Columna(c, "IMPU2"),
              cImpu3 = Columna(c, "IMPU3"), cImpu4 = Columna(c, "IMPU4"), cSerie = Columna(c, "REG_SERIE"),
              cLote = Columna(c, "E_LTPD");
    // Sales only: linked kind, salesperson, price and three discounts; purchases only:
    // indirect costs and one discount.
    const int cLigada = t.saltaLigadas ? Columna(c, "TIP_DOC_E") : -1;
    // Sales-only and purchase-only columns are not looked up for the other kind; their -1 makes
    // Numero return 0.
    const int cVend = t.compra ? -1 : Columna(c, "CVE_VEND");
    const int cPrec = t.compra ? -1 : Columna(c, "PREC");
    const int cDesc1 = t.compra ? -1 : Columna(c, "DESC1"), cDesc2 = t.compra ? -1 : Columna(c, "DESC2"),
              cDesc3 = t.compra ? -1 : Columna(c, "DESC3");
    const int cTotInd = t.compra ? Columna(c, "TOT_IND") : -1, cDescu = t.compra ? Columna(c, "DESCU") : -1;

    Conexion& base = imp.Base();
    // All the lines of the kind or none: inside the run, the step's transaction
    // holds the range's delete too.
    AjustesPaso ajustes(base, imp.ajustesPaso);
    Transaccion paso(base);
    InsercionFactura ins(base);

    // One row object is reused for every line. The fields set before the loop are the same for
    // every line of the kind, and every field set inside the loop must be assigned on each line,
    // or it keeps the previous line's value.
    FilaFactura f;
    f.F_IDMod = t.idMod;
    // Purchases are stored with "V" and "E", sales with "C" and "D". These are the F_Aux letters
    // that the steps delete by.
    f.F_CVM = t.compra ? QStringLiteral("V") : QStringLiteral("C");
    f.F_Consig = QString(5, QLatin1Char(' '));
    f.F_Aux = t.compra ? QStringLiteral("E") : QStringLiteral("D");
    f.F_NCon = t.concepto;
    f.F_FConv = 1;
    const QString cincoBlancos(5, QLatin1Char(' '));
    const QString masMasMas = QStringLiteral("+++");
    const QString diezBlancos(10, QLatin1Char(' ')), dieciseisBlancos(16, QLatin1Char(' '));
    const QString dosBlancos(2, QLatin1Char(' ')), unBlanco(1, QLatin1Char(' '));

    while (c.Siguiente()) {
        imp.CuentaFila();
        if (t.saltaLigadas) {
            // A delivery note already carried into an invoice counts through the invoice.
            const std::optional<QString> ligada = c.Texto(cLigada);
            // This runs only for kinds with saltaLigadas set; the comparison is made after
            // uppercasing, so "f" is skipped too.
            if (ligada && ligada->toUpper() == QLatin1String("F")) continue;
        }

        f.F_ClaDoc = Texto(c, cDoc, masMasMas);
        f.F_Cliente = Texto(c, cClpv, diezBlancos);
        f.F_Vende = t.compra ? cincoBlancos : Texto(c, cVend, cincoBlancos);
        f.F_FecApl = c.Fecha(cFecha).value_or(QDate());
        // The currency is trimmed; a Null value stores two blanks.
        if (std::optional<QString> m = c.Texto(cMoneda)) f.F_NumMon = Rutinas::Recorta(*m);
        else f.F_NumMon = dosBlancos;
        f.F_Produc = Texto(c, cArt, dieciseisBlancos);
        f.F_UniVen = Texto(c, cUni, dosBlancos);
        f.F_TipPro = c.Texto(cTipoProd).value_or(unBlanco);
        // An element type of K or G overrides the product type with "E".
        if (const std::optional<QString> elem = c.Texto(cTipoElem);
            elem && (*elem == QLatin1String("K") || *elem == QLatin1String("G")))
            f.F_TipPro = QStringLiteral("E");
        f.F_TipCam = c.Real(cTipCam).value_or(1);
        // A Null or zero exchange rate becomes 1.
        if (f.F_TipCam == 0) f.F_TipCam = 1;
        // A Null warehouse becomes 1. The inventory moves, by contrast, keep a Null warehouse as
        // Null.
        f.F_NumAlm = c.Entero(cAlm).value_or(1);

        LineaDocumento l;
        l.cant = Numero(c, cCant);
        l.cost = Numero(c, cCost);
        l.impu1 = Numero(c, cImpu1);
        l.impu2 = Numero(c, cImpu2);
        l.impu3 = Numero(c, cImpu3);
        l.impu4 = Numero(c, cImpu4);
        l.canTot = Numero(c, cCanTot);
        l.desTot = Numero(c, cDesTot);
        l.desFin = Numero(c, cDesFin);
        if (t.compra) {
            l.descu = Numero(c, cDescu);
            // The indirect cost stays optional; CalculaCompra uses a rate of 0 when it is Null.
            l.totInd = c.Real(cTotInd);
        } else {
            l.prec = Numero(c, cPrec);
            l.desc1 = Numero(c, cDesc1);
            l.desc2 = Numero(c, cDesc2);
            l.desc3 = Numero(c, cDesc3);
        }
        // The table is loaded by CargaUniEmp before any document step runs.
        const float uniEmp = imp.UniEmpProducto(f.F_Produc);
        // The sign comes from the document kind; for example, a purchase return (signo -1) with
        // CANT 3 stores F_Unidad -3.
        if (t.compra) CalculaCompra(f, l, t.signo, uniEmp);
        else CalculaVenta(f, l, t.signo, uniEmp);

        f.F_NSer = SinSerie();
        // A serial number is looked up only when REG_SERIE is above 0; the concept number is
        // narrowed to qint16 for the lookup.
        if (c.Entero(cSerie).value_or(0) > 0)
            imp.LeeNumSerie(f.F_Produc, f.F_ClaDoc, static_cast<qint16>(t.concepto), Corto(f.F_NumAlm), f.F_NSer);
        f.F_NLot = SinSerie();
        f.F_FCad = SinCaducidad();
        if (const qint64 enlace = c.Entero(cLote).value_or(0); enlace > 0)
            imp.LeeLote(EnlaceLectura(enlace, f.F_ClaDoc, f.F_Produc), f.F_NLot, f.F_FCad);

        const std::optional<QString> status = c.Texto(cStatus);
        // A cancelled document ("C") keeps its line but is marked 9 in F_ImpMov, overriding the 0
        // that the calculation set.
        f.F_ImpMov = status && *status == QLatin1String("C") ? 9 : 0;

        ins.Inserta(f);
    }
    // The rows of this kind are committed together after the last line.
    paso.Confirma();
}
