// Sales and purchase document imports against real Firebird files: the worked
// lines with their figures, and a whole generated company whose every imported line
// is checked against the line recomputed here from the accounting rows.
#include "tests/import/ArchivosSAE.h"
#include "tools/GeneradorSAE.h"
#include "tests/import/PruebaDocumentosSoporte.h"
#include <gtest/gtest.h>

using namespace PruebaDocumentos;

namespace {

using V = ValorSAE;

// Builds a UTC timestamp; hour and minute default to midnight, so passing them is only needed when
// a time of day matters.
QDateTime Momento(int a, int m, int d, int h = 0, int mi = 0) { return QDateTime(QDate(a, m, d), QTime(h, mi), Qt::UTC); }

// Header columns of a sales document; each value list given to Inserta for FACTF01/FACTD01 follows
// this order by position.
const QStringList kCabezaVenta = {"CVE_DOC", "TIP_DOC_E", "CVE_CLPV", "CVE_VEND", "NUM_MONED", "FECHA_DOC",
                                  "CAN_TOT", "DES_TOT",   "DES_FIN",  "STATUS"};
// Line columns of a sales document; in the worked rows the four IMPU values come in order, so the
// 16 in the fourth slot is the only tax.
const QStringList kPartidaVenta = {"CVE_DOC", "CVE_ART", "UNI_VENTA", "TIPO_PROD", "TIPO_ELEM", "TIP_CAM", "NUM_ALM",
                                   "CANT",    "PREC",    "DESC1",     "DESC2",     "DESC3",     "COST",    "IMPU1",
                                   "IMPU2",   "IMPU3",   "IMPU4",     "REG_SERIE", "E_LTPD"};
// Header columns of a purchase document; TOT_IND carries the indirect costs that Esperadas spreads
// over the lines.
const QStringList kCabezaCompra = {"CVE_DOC", "CVE_CLPV", "NUM_MONED", "FECHA_DOC", "CAN_TOT",
                                   "DES_TOT", "DES_FIN",  "TOT_IND",   "STATUS"};
// Line columns of a purchase document: a single DESCU replaces the three sales discounts and COST
// also serves as the price.
const QStringList kPartidaCompra = {"CVE_DOC", "CVE_ART", "UNI_VENTA", "TIPO_PROD", "TIPO_ELEM", "TIP_CAM",
                                    "NUM_ALM", "CANT",    "COST",      "DESCU",     "IMPU1",     "IMPU2",
                                    "IMPU3",   "IMPU4",   "REG_SERIE", "E_LTPD"};

// The worked lines: one sales line (10 at 100, discounts 10% and 5%, financial
// discount 85.5 on a document of 1000 less 145, cost 50, VAT 16%, exchange rate 20,
// 12 units per package) on an invoice and on a return; one purchase line (10 at 80,
// discount 10%, VAT 16%, indirect costs 40 on 800) on a purchase and a purchase
// return. The invoice also has a line of quantity 0; two more invoices are
// cancelled, one with "C" and one with "c".
QString ArchivoEjemplos(ArchivosSAE& a) {
    // The file is created inside the folder that ArchivosSAE manages, and that path is what gets
    // returned.
    const QString ruta = a.Ruta(QStringLiteral("EJEMPLOS.FDB"));
    auto w = EscritorSAE::Crea(ruta);
    w->CreaTablas(1);
    // Only P-EJEMPLO gets a pack size, so 10 units give 120 in F_UniPaq; P-CERO has no INVE01 row
    // and the test does not check its pack column.
    w->Inserta(QStringLiteral("INVE01"), {"CVE_ART", "UNI_EMP"}, {"P-EJEMPLO", 12.0});
    const QDateTime fin = Momento(2013, 5, 31, 17, 45);  // last day of the range, with a time of day
    for (const char* t : {"FACTF01", "FACTD01"}) {
        // mid(4, 1) takes the letter after the four-letter prefix: "FACTF01" gives "F-1" and
        // "FACTD01" gives "D-1".
        const QByteArray doc = QByteArray(t).mid(4, 1) + "-1";
        // The header is dated on the last day of the range at 17:45, so it is only included if the
        // range check looks at the date alone; 1000 less 145 leaves a base of 855 for the
        // financial discount of 85.5.
        w->Inserta(QLatin1String(t), kCabezaVenta, {doc, "O", "C1", "V1", 2, fin, 1000.0, 145.0, 85.5, "E"});
        // Exchange rate 20, quantity 10 at 100, discounts 10 and 5, cost 50, tax 16; REG_SERIE and
        // E_LTPD are 0, so the line gets no serial and no lot.
        w->Inserta(QStringLiteral("PAR_") + QLatin1String(t), kPartidaVenta,
                   {doc, "P-EJEMPLO", "pz", "P", "N", 20.0, 1, 10.0, 100.0, 10.0, 5.0, 0.0, 50.0, 0.0, 0.0, 0.0, 16.0, 0, 0});
    }
    // A second line on F-1 with quantity 0; it checks that the unit price does not divide by zero.
    w->Inserta(QStringLiteral("PAR_FACTF01"), kPartidaVenta,
               {"F-1", "P-CERO", "pz", "P", "N", 1.0, 1, 0.0, 100.0, 0.0, 0.0, 0.0, 50.0, 0.0, 0.0, 0.0, 16.0, 0, 0});
    // Two documents, "F-C" and "F-c", whose STATUS equals their suffix; TIP_DOC_E is Null in both.
    for (const char* s : {"C", "c"}) {
        const QByteArray doc = QByteArray("F-") + s;
        w->Inserta(QStringLiteral("FACTF01"), kCabezaVenta, {doc, V(), "C1", "V1", 1, Momento(2013, 5, 10), 300.0, 0.0, 0.0, s});
        for (const char* art : {"P-A", "P-B"})
            w->Inserta(QStringLiteral("PAR_FACTF01"), kPartidaVenta,
                       {doc, art, "pz", "P", "N", 1.0, 1, 3.0, 50.0, 0.0, 0.0, 0.0, 20.0, 0.0, 0.0, 0.0, 16.0, 0, 0});
    }
    for (const char* t : {"COMPC01", "COMPD01"}) {
        // The same letter trick gives "C-1" and "D-1"; the purchase return shares the key "D-1"
        // with the sales return, and only F_Aux tells them apart.
        const QByteArray doc = QByteArray(t).mid(4, 1) + "-1";
        // Header with CAN_TOT 800 and TOT_IND 40, so the single line gets all 40 of indirect
        // costs; DES_FIN 0 means no financial discount.
        w->Inserta(QLatin1String(t), kCabezaCompra, {doc, "P1", 1, Momento(2013, 5, 1), 800.0, 80.0, 0.0, 40.0, "E"});
        // Quantity 10 at cost 80 with a 10% discount and 16% tax.
        w->Inserta(QStringLiteral("PAR_") + QLatin1String(t), kPartidaCompra,
                   {doc, "P-EJEMPLO", "pz", "P", "N", 1.0, 1, 10.0, 80.0, 10.0, 0.0, 0.0, 0.0, 16.0, 0, 0});
    }
    // The path is returned only after the writer has been closed.
    w->Cierra();
    return ruta;
}

// Takes the row by value and flips the sign of the named columns only, so unnamed ones such as
// F_Precio or F_TipCam keep the original value.
Fila Negada(Fila f, std::initializer_list<const char*> columnas) {
    for (const char* c : columnas) f[QLatin1String(c)] = -f.value(QLatin1String(c)).toDouble();
    return f;
}

TEST(ImportaDocumentos, LineasResueltasConSusCifras) {
    ArchivosSAE a;
    // The range covers all of May 2013, so every worked document falls inside it.
    Montaje e(ArchivoEjemplos(a), QDate(2013, 5, 1), QDate(2013, 5, 31));
    // The kind letter picks the document table: "F" reads FACTF01 and "D" reads FACTD01; for
    // purchases, "C" and "D" read COMPC01 and COMPD01.
    e.imp.ImportaFacturas(QStringLiteral("F"));
    e.imp.ImportaFacturas(QStringLiteral("D"));
    e.imp.ImportaCompras(QStringLiteral("C"));
    e.imp.ImportaCompras(QStringLiteral("D"));

    // Fields that match on every worked line: no consignment, factor 1, " " for no serial or lot,
    // and 1111-11-11 as the no-expiry date.
    const Fila comunes{{"F_Consig", Blancos(5)}, {"F_Produc", "P-EJEMPLO"}, {"F_UniVen", "pz"}, {"F_TipPro", "P"},
                       {"F_NumAlm", 1},          {"F_FConv", 1.0},          {"F_NSer", " "},    {"F_NLot", " "},
                       {"F_FCad", QDate(1111, 11, 11)}};
    // The invoice line as worked out by hand.
    Fila factura = comunes;
    // Traced: gross 10×100 = 1000, negated to -1000 for an invoice; 10% gives 100, then 5% of 900
    // gives 45, so 145 in all; the rate 85.5/855 = 0.1 takes 85.5 off 855, leaving a net of 769.5;
    // price 769.5/10 = 76.95; cost 500, profit 269.5; tax 16% is 123.12, total 892.62; at rate 20
    // the figures are 50, 11.525 and 38.475.
    for (auto [k, v] : std::initializer_list<std::pair<const char*, QVariant>>{
             {"F_IDMod", "F"},       {"F_CVM", "C"},          {"F_ClaDoc", "F-1"},      {"F_Cliente", "C1"},
             {"F_Vende", "V1"},      {"F_FecApl", QDate(2013, 5, 31)}, {"F_NumMon", "2"}, {"F_TipCam", 20.0},
             {"F_Unidad", -10.0},    {"F_UniPaq", -120.0},    {"F_VtaBru", -1000.0},    {"F_Desct1", -100.0},
             {"F_Desct2", -45.0},    {"F_Desct3", 0.0},       {"F_DesCom", -145.0},     {"F_DesFin", -85.5},
             {"F_DesTot", -230.5},   {"F_VtaNet", -769.5},    {"F_Precio", 76.95},      {"F_Costo", -500.0},
             {"F_Utilid", -269.5},   {"F_ImpIEP", 0.0},       {"F_ImpEst", 0.0},        {"F_ImpIVB", 0.0},
             {"F_ImpIVA", -123.12},  {"F_ImpSum", -123.12},   {"F_DllVB", -50.0},       {"F_DllDs", -11.525},
             {"F_DllVN", -38.475},   {"F_VtaTot", -892.62},   {"F_GInd", 0.0},          {"F_ImpMov", 0.0},
             {"F_NCon", 51},         {"F_Aux", "D"}})
        factura[QLatin1String(k)] = v;
    // The same line on a return: entries, positive amounts, concept 2.
    Fila devolucion = Negada(factura, {"F_Unidad", "F_UniPaq", "F_VtaBru", "F_Desct1", "F_Desct2", "F_DesCom", "F_DesFin",
                                       "F_DesTot", "F_VtaNet", "F_Costo", "F_Utilid", "F_ImpIVA", "F_ImpSum", "F_DllVB",
                                       "F_DllDs", "F_DllVN", "F_VtaTot"});
    // Only the key and the concept differ from the invoice besides the signs: invoices use 51,
    // sales returns 2.
    devolucion[QStringLiteral("F_ClaDoc")] = QStringLiteral("D-1");
    devolucion[QStringLiteral("F_NCon")] = 2;
    // The product filter leaves out the P-CERO line that shares document F-1.
    Compara({factura}, Filas(e.Base(), QStringLiteral("F_ClaDoc = 'F-1' AND F_Produc = 'P-EJEMPLO'")));
    // F_Aux 'D' leaves out the purchase return, which also has the key D-1.
    Compara({devolucion}, Filas(e.Base(), QStringLiteral("F_ClaDoc = 'D-1' AND F_Aux = 'D'")));

    // A line of quantity 0 has no unit price: 0, and every amount 0.
    const std::vector<Fila> cero = Filas(e.Base(), QStringLiteral("F_Produc = 'P-CERO'"));
    // A zero-quantity line is still imported as a row, not dropped.
    ASSERT_EQ(cero.size(), 1u);
    // F_Precio is 0 here because the price is only divided out when the quantity is not 0.
    for (const char* c : {"F_Unidad", "F_VtaBru", "F_VtaNet", "F_Precio", "F_VtaTot", "F_Costo"})
        EXPECT_EQ(cero[0].value(QLatin1String(c)).toDouble(), 0.0) << c;

    // Cancelled documents: every line of "C" marked 9 for its offsets; "c" is not cancelled.
    for (const Fila& f : Filas(e.Base(), QStringLiteral("F_ClaDoc IN ('F-C', 'F-c')")))
        EXPECT_EQ(f.value(QStringLiteral("F_ImpMov")).toDouble(),
                  f.value(QStringLiteral("F_ClaDoc")).toString() == QLatin1String("F-C") ? 9.0 : 0.0);

    // The purchase line as worked out by hand.
    Fila compra = comunes;
    // Traced: gross 10×80 = 800, 10% discount gives 80, net 720; indirect costs 800×40/800 = 40;
    // tax 16% of 720 = 115.2; total 720 + 115.2 + 40 = 875.2. The price stays the cost of 80 and
    // the profit is 0; at rate 1 every dollar column is 0.
    for (auto [k, v] : std::initializer_list<std::pair<const char*, QVariant>>{
             {"F_IDMod", "C"},     {"F_CVM", "V"},         {"F_ClaDoc", "C-1"},     {"F_Cliente", "P1"},
             {"F_Vende", Blancos(5)}, {"F_FecApl", QDate(2013, 5, 1)}, {"F_NumMon", "1"}, {"F_TipCam", 1.0},
             {"F_Unidad", 10.0},   {"F_UniPaq", 120.0},    {"F_VtaBru", 800.0},     {"F_Precio", 80.0},
             {"F_Desct1", 80.0},   {"F_Desct2", 0.0},      {"F_Desct3", 0.0},       {"F_DesCom", 80.0},
             {"F_DesFin", 0.0},    {"F_DesTot", 80.0},     {"F_VtaNet", 720.0},     {"F_GInd", 40.0},
             {"F_Costo", 800.0},   {"F_Utilid", 0.0},      {"F_ImpIVA", 115.2},     {"F_ImpSum", 115.2},
             {"F_DllVB", 0.0},     {"F_DllDs", 0.0},       {"F_DllVN", 0.0},        {"F_VtaTot", 875.2},
             {"F_ImpMov", 0.0},    {"F_NCon", 1},          {"F_Aux", "E"}})
        compra[QLatin1String(k)] = v;
    // On a purchase return every amount is negative and the price stays the cost.
    Fila devCompra = Negada(compra, {"F_Unidad", "F_UniPaq", "F_VtaBru", "F_Desct1", "F_DesCom", "F_DesTot", "F_VtaNet",
                                     "F_GInd", "F_Costo", "F_ImpIVA", "F_ImpSum", "F_VtaTot"});
    // The purchase return takes concept 52 against the purchase's 1.
    devCompra[QStringLiteral("F_ClaDoc")] = QStringLiteral("D-1");
    devCompra[QStringLiteral("F_NCon")] = 52;
    Compara({compra}, Filas(e.Base(), QStringLiteral("F_ClaDoc = 'C-1'")));
    Compara({devCompra}, Filas(e.Base(), QStringLiteral("F_ClaDoc = 'D-1' AND F_Aux = 'E'")));
}

// ---- A generated company, line by line ---------------------------------------------

struct Clase {
    // kind is the letter passed to the import, cabeza the table prefix before "01", compra selects
    // the purchase formulas, signo the sign applied to the quantity, concepto the expected F_NCon
    // and idMod the expected F_IDMod.
    const char* kind;
    const char* cabeza;
    bool compra;
    int signo, concepto;
    const char* idMod;
};
// Invoices and "R" documents are outflows (sign -1, concept 51); sales returns are inflows under
// module F; purchases add (concept 1) and purchase returns subtract (concept 52).
const Clase kClases[] = {{"F", "FACTF", false, -1, 51, "F"}, {"R", "FACTR", false, -1, 51, "R"},
                         {"D", "FACTD", false, 1, 2, "F"},   {"C", "COMPC", true, 1, 1, "C"},
                         {"D", "COMPD", true, -1, 52, "C"}};

// The rows one kind of document must give, worked out from its accounting rows
// with the whole discount chain at once rather than step by step.
std::vector<Fila> Esperadas(ConexionSAE& cn, const Clase& k, const QDate& desde, const QDate& hasta,
                            const std::map<QString, float>& empaques, const std::vector<Serie>& series) {
    std::vector<Fila> r;
    const QString cabeza = QLatin1String(k.cabeza) + QStringLiteral("01");
    // Every header is joined to its lines; the DOC alias is needed because A.* and B.* both carry
    // a CVE_DOC.
    CursorSAE c = cn.Consulta(QStringLiteral("SELECT A.CVE_DOC AS DOC, A.*, B.* FROM ") + cabeza + QStringLiteral(" A JOIN PAR_") +
                              cabeza + QStringLiteral(" B ON A.CVE_DOC = B.CVE_DOC"));
    // A Null number counts as 0, so missing discounts or taxes drop out of the products.
    const auto num = [&](const char* col) { return c.Real(QLatin1String(col)).value_or(0); };
    // Text is repaired with Rutinas::CorrigeTexto, and a Null becomes the marker given by the
    // caller.
    const auto txt = [&](const char* col, const QString& nulo) {
        const auto b = c.Bytes(QLatin1String(col));
        return b ? Rutinas::CorrigeTexto(*b) : nulo;
    };
    while (c.Siguiente()) {
        // Only the date part is compared, so a document on the last day at 23:30 is still inside
        // the range.
        const QDate dia = c.FechaHora(QStringLiteral("FECHA_DOC"))->date();
        if (dia < desde || dia > hasta) continue;
        // "R" documents whose TIP_DOC_E is "F" in any case give no row, though they are still
        // joined rows for the counter.
        if (!k.compra && QLatin1String(k.kind) == QLatin1String("R") &&
            c.Texto(QStringLiteral("TIP_DOC_E")).value_or(QString()).toUpper() == QLatin1String("F"))
            continue;
        Fila f;
        const double u = num("CANT") * k.signo;
        const double precio = k.compra ? num("COST") : num("PREC");
        const double bruto = u * precio;
        // The discount chain is multiplied in one step; with 10 and 5, 1000 becomes 1000×0.9×0.95
        // = 855.
        const double neto1 = k.compra ? bruto * (1 - num("DESCU") / 100)
                                      : bruto * (1 - num("DESC1") / 100) * (1 - num("DESC2") / 100) * (1 - num("DESC3") / 100);
        const double base = num("CAN_TOT") - num("DES_TOT");
        // The financial discount is a fraction of the header's discounted total; a zero base gives
        // no financial discount rather than a division by zero.
        const double fin = base != 0 ? num("DES_FIN") / base : 0;
        const double neto = neto1 * (1 - fin);
        const double impuestos = neto * (num("IMPU1") + num("IMPU2") + num("IMPU3") + num("IMPU4")) / 100;
        const std::optional<double> ind = k.compra ? c.Real(QStringLiteral("TOT_IND")) : std::nullopt;
        // Indirect costs are spread in proportion to the gross over CAN_TOT, and only on purchases
        // with a non-zero total.
        const double gInd = ind && num("CAN_TOT") != 0 ? bruto * *ind / num("CAN_TOT") : 0;
        double tc = c.Real(QStringLiteral("TIP_CAM")).value_or(1);
        // An exchange rate that is missing or 0 counts as 1, which also leaves the dollar columns
        // at 0.
        if (tc == 0) tc = 1;
        const QString prod = txt("CVE_ART", Blancos(16));
        const QString doc = txt("DOC", QStringLiteral("+++"));
        const std::optional<qint64> alm = c.Entero(QStringLiteral("NUM_ALM"));
        const QString elem = c.Texto(QStringLiteral("TIPO_ELEM")).value_or(QString());

        f[QStringLiteral("F_IDMod")] = QLatin1String(k.idMod);
        f[QStringLiteral("F_CVM")] = k.compra ? QStringLiteral("V") : QStringLiteral("C");
        f[QStringLiteral("F_ClaDoc")] = doc;
        f[QStringLiteral("F_Cliente")] = txt("CVE_CLPV", Blancos(10));
        f[QStringLiteral("F_Vende")] = k.compra ? Blancos(5) : txt("CVE_VEND", Blancos(5));
        f[QStringLiteral("F_FecApl")] = dia;
        // A Null currency becomes two blanks; otherwise the number is stored as text.
        f[QStringLiteral("F_NumMon")] = c.EsNulo(c.Indice(QStringLiteral("NUM_MONED")))
                                            ? Blancos(2)
                                            : QString::number(*c.Entero(QStringLiteral("NUM_MONED")));
        f[QStringLiteral("F_Produc")] = prod;
        f[QStringLiteral("F_UniVen")] = txt("UNI_VENTA", Blancos(2));
        // Elements of kind K or G become product type "E", whatever TIPO_PROD holds.
        f[QStringLiteral("F_TipPro")] = elem == QLatin1String("K") || elem == QLatin1String("G")
                                            ? QStringLiteral("E")
                                            : c.Texto(QStringLiteral("TIPO_PROD")).value_or(QStringLiteral(" "));
        f[QStringLiteral("F_TipCam")] = tc;
        f[QStringLiteral("F_NumAlm")] = alm.value_or(1);
        f[QStringLiteral("F_Unidad")] = u;
        f[QStringLiteral("F_UniPaq")] = u * Empaque(empaques, prod);
        f[QStringLiteral("F_VtaBru")] = bruto;
        f[QStringLiteral("F_DesCom")] = bruto - neto1;
        f[QStringLiteral("F_DesFin")] = neto1 - neto;
        f[QStringLiteral("F_DesTot")] = bruto - neto;
        f[QStringLiteral("F_VtaNet")] = neto;
        // Sales price is net per unit and is 0 for zero quantity; purchases keep the cost.
        f[QStringLiteral("F_Precio")] = k.compra ? precio : (u != 0 ? neto / u : 0.0);
        f[QStringLiteral("F_Costo")] = u * num("COST");
        f[QStringLiteral("F_Utilid")] = k.compra ? 0.0 : neto - u * num("COST");
        f[QStringLiteral("F_ImpIVB")] = neto * num("IMPU3") / 100;
        f[QStringLiteral("F_ImpSum")] = impuestos;
        f[QStringLiteral("F_GInd")] = gInd;
        f[QStringLiteral("F_DllVB")] = tc != 1 ? bruto / tc : 0.0;
        f[QStringLiteral("F_DllVN")] = tc != 1 ? neto / tc : 0.0;
        f[QStringLiteral("F_VtaTot")] = neto + impuestos + gInd;
        f[QStringLiteral("F_ImpMov")] = c.Texto(QStringLiteral("STATUS")) == QStringLiteral("C") ? 9.0 : 0.0;
        f[QStringLiteral("F_NCon")] = k.concepto;
        f[QStringLiteral("F_FConv")] = 1.0;
        // A serial is looked up only when REG_SERIE is above 0.
        f[QStringLiteral("F_NSer")] = c.Entero(QStringLiteral("REG_SERIE")).value_or(0) > 0
                                          ? SerieEsperada(series, prod, doc, k.concepto, alm.value_or(1))
                                          : QStringLiteral(" ");
        const qint64 enlace = c.Entero(QStringLiteral("E_LTPD")).value_or(0);
        // The lot and expiry are read through E_LTPD only when it is positive; otherwise the blank
        // and 1111-11-11 markers are kept.
        const auto [lote, cad] = enlace > 0 ? LoteEsperado(cn, QStringLiteral("01"), enlace)
                                            : std::pair<QString, QDate>{QStringLiteral(" "), QDate(1111, 11, 11)};
        f[QStringLiteral("F_NLot")] = lote;
        f[QStringLiteral("F_FCad")] = cad;
        f[QStringLiteral("F_Aux")] = k.compra ? QStringLiteral("E") : QStringLiteral("D");
        r.push_back(f);
    }
    return r;
}

TEST(ImportaDocumentos, CadaLineaDeUnaEmpresaGeneradaComoSeRecalculaDeSusFilas) {
    ArchivosSAE a;
    const QString ruta = a.Genera(QStringLiteral("EMPRESA.FDB"));
    // The generator's range with its ends: documents on the first day, on the last
    // day at 23:30, and just outside on both sides.
    const QDate desde(2013, 1, 1), hasta(2013, 6, 30);
    Montaje e(ruta, desde, hasta);
    // The test reads the expected values through the same Firebird connection the import uses.
    ConexionSAE& cn = *e.imp.Cn_FireBird;
    // Pack sizes and serials are loaded once and reused by every kind.
    const auto empaques = UnidadesEmpaque(cn, QStringLiteral("01"));
    const auto series = Series(cn, QStringLiteral("01"));

    for (const Clase& k : kClases) {
        SCOPED_TRACE(k.cabeza);
        const QString aux = k.compra ? QStringLiteral("E") : QStringLiteral("D");
        const Parametros donde{aux, k.concepto, QLatin1String(k.idMod)};
        if (k.compra) e.imp.ImportaCompras(QLatin1String(k.kind));
        else e.imp.ImportaFacturas(QLatin1String(k.kind));
        const std::vector<Fila> esperadas = Esperadas(cn, k, desde, hasta, empaques, series);
        // An empty expectation would make the comparison pass trivially, so each kind must give
        // rows.
        ASSERT_FALSE(esperadas.empty());
        Compara(esperadas, Filas(e.Base(), QStringLiteral("F_Aux = ? AND F_NCon = ? AND F_IDMod = ?"), donde));
        // Every joined row counts for the progress bar, the delivery notes skipped too.
        EXPECT_EQ(e.imp.V_Contador, e.imp.V_NumReg);
        // For FACTR the counter must exceed the rows kept, which proves that some delivery notes
        // were skipped.
        if (QLatin1String(k.cabeza) == QLatin1String("FACTR")) EXPECT_GT(e.imp.V_NumReg, static_cast<qint64>(esperadas.size()));
    }
    // What the generated cases must have exercised.
    const auto hay = [&](const QString& donde) { return !Filas(e.Base(), donde).empty(); };
    // These checks make sure the generated company exercised cancellation, foreign currency,
    // indirect costs, kit type, serials, lots and the last day of the range.
    EXPECT_TRUE(hay(QStringLiteral("F_ImpMov = 9")));
    EXPECT_TRUE(hay(QStringLiteral("F_TipCam <> 1 AND F_DllVN <> 0")));
    EXPECT_TRUE(hay(QStringLiteral("F_GInd <> 0")));
    EXPECT_TRUE(hay(QStringLiteral("F_TipPro = 'E'")));
    EXPECT_TRUE(hay(QStringLiteral("F_NSer = 'A3'")));
    EXPECT_TRUE(hay(QStringLiteral("F_NLot = 'L 07'")));
    EXPECT_TRUE(hay(QStringLiteral("F_FecApl = '2013-06-30'")));
    // No row may fall outside the range, even though the generator writes documents just past both
    // ends.
    EXPECT_FALSE(hay(QStringLiteral("F_FecApl NOT BETWEEN '2013-01-01' AND '2013-06-30'")));
}

}  // namespace
