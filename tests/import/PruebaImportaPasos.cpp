// The import steps of concepts, pack units, catalogues, receivables and payables,
// and the fix-ups after the lines, on rows made for each case in a real Firebird
// file and a real main database.
#include "tests/import/ComunImporta.h"
#include "core/db/Funciones.h"
#include "core/db/Llaves.h"
#include "core/Mod_Valtemora.h"
#include "core/Relaciones.h"
#include <QSet>
#include <gtest/gtest.h>

namespace {

using V = ValorSAE;

// Returns a run of n blanks, used to spell the fixed-width blank values the import writes where
// the source gives Null or nothing.
QString B(int n) { return QString(n, QLatin1Char(' ')); }

// Builds a UTC timestamp. Hour and minute default to midnight, so most calls give a whole day and
// only the range-edge cases pass a time.
QDateTime Momento(int a, int m, int d, int h = 0, int mi = 0) {
    return QDateTime(QDate(a, m, d), QTime(h, mi), Qt::UTC);
}

// Columns of the receivable and payable concept sources (CONC, CONP), in the order that every
// value list given to Fila for them follows.
const QStringList kConcepto{QStringLiteral("NUM_CPTO"), QStringLiteral("DESCR"), QStringLiteral("TIPO")};

// ---- concepts and pack units ---------------------------------------------------

TEST(ImportaConceptos, SignosTiposYPartesComoLosDeclaraElCatalogo) {
    BancoImporta b;
    // Each CONC row tests one case against the expected TB_ConCxc rows below. A Null type is
    // stored as C (concept 12), a Null description as 20 blanks (concept 14), and a row with a
    // Null number is dropped. The lower-case 'a' and the unknown 'X' are stored as read.
    b.Fila(QStringLiteral("CONC"), kConcepto, {1, "Factura", "C"});
    b.Fila(QStringLiteral("CONC"), kConcepto, {4, QByteArray("Nota de cr\xe9" "dito"), "a"});
    b.Fila(QStringLiteral("CONC"), kConcepto, {12, QByteArray("Comisi\xf3n"), V()});
    b.Fila(QStringLiteral("CONC"), kConcepto, {13, "Raro", "X"});
    b.Fila(QStringLiteral("CONC"), kConcepto, {V(), QByteArray("Sin n\xfamero"), "C"});
    b.Fila(QStringLiteral("CONC"), kConcepto, {14, V(), "C"});
    b.Fila(QStringLiteral("CONC"), kConcepto, {150, "Fuera de tabla", "A"});
    // The quotes in this payable description come back as blanks ("Abono  prov "), unlike the
    // inventory catalogue, which keeps them.
    b.Fila(QStringLiteral("CONP"), kConcepto, {4, "Abono 'prov'", "C"});
    const QStringList inv{QStringLiteral("CVE_CPTO"), QStringLiteral("DESCR"), QStringLiteral("CPN")};
    // For inventory concepts, CPN P is stored as V and C as C. A lower-case p or a Null CPN
    // becomes M. Concept 0 and the Null number are dropped, as the TB_ConInv rows below show.
    b.Fila(QStringLiteral("CONM"), inv, {51, "Ventas", "C"});
    b.Fila(QStringLiteral("CONM"), inv, {1, "Compras 'x'", "P"});
    b.Fila(QStringLiteral("CONM"), inv, {59, "Merma", "p"});
    b.Fila(QStringLiteral("CONM"), inv, {8, V(), V()});
    b.Fila(QStringLiteral("CONM"), inv, {0, "Sin concepto", "C"});
    b.Fila(QStringLiteral("CONM"), inv, {V(), QByteArray("Sin n\xfamero"), "C"});
    // Rows an earlier import left, of both kinds.
    b.Base().Ejecuta(QStringLiteral("INSERT INTO TB_ConCxc VALUES ('C', 77, 'viejo', 'C'), ('V', 77, 'viejo', 'A')"));
    // After the two steps, the old C row 77 and inventory row 77 are gone, but V row 77 survives
    // ImportaConCxc. Each step replaces only the rows of its own kind.
    b.Base().Ejecuta(QStringLiteral("INSERT INTO TB_ConInv VALUES (77, 'viejo', 'M')"));

    // Abre gives the import object ready for its steps to be called one at a time, without a full
    // run.
    Importacion& imp = b.Abre();
    imp.ImportaConInv();
    imp.ImportaConCxc();

    EXPECT_EQ(b.Filas(QStringLiteral("SELECT * FROM TB_ConCxc ORDER BY F_CVCon, F_NumCon")),
              (QStringList{QStringLiteral("C|1|Factura|C"), QStringLiteral("C|4|Nota de crédito|a"),
                           QStringLiteral("C|12|Comisión|C"), QStringLiteral("C|13|Raro|X"),
                           QStringLiteral("C|14|") + B(20) + QStringLiteral("|C"),
                           QStringLiteral("C|150|Fuera de tabla|A"), QStringLiteral("V|77|viejo|A")}));
    // Expected SignoCxc per number. Type C (and the Null stored as C) gives 1, 'a' or 'A' gives
    // -1, and 'X' gives 0. Numbers absent from the loaded catalogue give 0: 2 and 99, the negative
    // -5 and the large 100000.
    const struct {
        qint64 num;
        int signo;
    } signos[] = {{1, 1}, {4, -1}, {12, 1}, {13, 0}, {14, 1}, {150, -1}, {2, 0}, {99, 0}, {-5, 0}, {100000, 0}};
    for (const auto& s : signos) EXPECT_EQ(imp.SignoCxc(s.num), s.signo) << s.num;
    // The payable signs are kept apart from the receivable ones and stay 0 until ImportaConCxp
    // loads them.
    EXPECT_EQ(imp.SignoCxp(4), 0);  // payables not loaded yet

    // ImportaConCxp replaces every V row, including the old 77, with the CONP rows, and leaves the
    // six C rows as they were.
    imp.ImportaConCxp();
    EXPECT_EQ(b.Filas(QStringLiteral("SELECT * FROM TB_ConCxc WHERE F_CVCon = 'V'")),
              QStringList{QStringLiteral("V|4|Abono  prov |C")});
    EXPECT_EQ(b.Valor(QStringLiteral("SELECT count(*) FROM TB_ConCxc WHERE F_CVCon = 'C'")).toInt(), 6);
    // Payable concept 4 has type C, so its payable sign is 1, while receivable concept 4 keeps its
    // -1. The same number can carry opposite signs in the two catalogues.
    EXPECT_EQ(imp.SignoCxp(4), 1);
    EXPECT_EQ(imp.SignoCxc(4), -1);

    // Inventory descriptions are stored as read (the quote stays).
    EXPECT_EQ(b.Filas(QStringLiteral("SELECT * FROM TB_ConInv ORDER BY F_ConInv")),
              (QStringList{QStringLiteral("1|Compras 'x'|V"), QStringLiteral("8|") + B(20) + QStringLiteral("|M"),
                           QStringLiteral("51|Ventas|C"), QStringLiteral("59|Merma|M")}));
    // Expected ConCP per inventory number. Numbers not in the loaded catalogue give M: 0 was
    // dropped, 77 was removed by the import, and 100, 250 and -1 were never there.
    const struct {
        qint64 num;
        const char* cp;
    } partes[] = {{1, "V"}, {8, "M"}, {51, "C"}, {59, "M"}, {0, "M"}, {77, "M"}, {100, "M"}, {250, "M"}, {-1, "M"}};
    for (const auto& p : partes) EXPECT_EQ(imp.ConCP(p.num), QLatin1String(p.cp)) << p.num;
}

// A concept number the accounting catalogue holds twice stops the run with a
// message that names it, on a new main database (no concept keys yet) as on one
// that has them; the catalogue keeps what the last import left, and its key is in
// place from this first import on.
TEST(ImportaConceptos, NumeroRepetidoDetieneElPasoYLoNombra) {
    const QStringList inv{QStringLiteral("CVE_CPTO"), QStringLiteral("DESCR"), QStringLiteral("CPN")};
    // For each concept source: the key its catalogue must end up with, the catalogue name the stop
    // message carries, and a query of the catalogue's contents, compared before and after the
    // failed run.
    const struct {
        const char* tabla;
        const char* llave;
        const char* catalogo;
        const char* contenido;
    } casos[] = {
        {"CONC", "Ind_ConCxc", "Cuentas por Cobrar", "SELECT * FROM TB_ConCxc ORDER BY F_CVCon, F_NumCon"},
        {"CONP", "Ind_ConCxc", "Cuentas por Pagar", "SELECT * FROM TB_ConCxc ORDER BY F_CVCon, F_NumCon"},
        {"CONM", "Ind_ConInv", "Movimientos al Inventario", "SELECT * FROM TB_ConInv ORDER BY F_ConInv"},
    };
    for (const auto& k : casos) {
        // Without keys, the main database is taken as new. With keys, CreaRelaciones puts them in
        // place before the run, so the duplicate must be found either way.
        for (const bool conLlaves : {false, true}) {
            SCOPED_TRACE(std::string(k.tabla) + (conLlaves ? " with keys" : " new database"));
            BancoImporta b;
            // Dropping both concept indexes leaves a main database with no concept keys, like one
            // that was never imported into.
            b.Base().Ejecuta(QStringLiteral("DROP INDEX IF EXISTS Ind_ConCxc"));
            b.Base().Ejecuta(QStringLiteral("DROP INDEX IF EXISTS Ind_ConInv"));
            // Rows an earlier import left. They must still be there after the failed run.
            b.Base().Ejecuta(QStringLiteral("INSERT INTO TB_ConCxc VALUES ('C', 7, 'previo', 'C'), ('V', 7, 'previo', 'A')"));
            b.Base().Ejecuta(QStringLiteral("INSERT INTO TB_ConInv VALUES (7, 'previo', 'M')"));
            if (conLlaves) Relaciones::CreaRelaciones(b.Base());
            const QString tabla = QLatin1String(k.tabla);
            const bool inventario = tabla == QLatin1String("CONM");
            const QStringList cols = inventario ? inv : kConcepto;
            // Concept 1 appears twice, with different descriptions, in the same source table.
            b.Fila(tabla, cols, {1, "Factura", "C"});
            b.Fila(tabla, cols, {3, "Pago", "A"});
            b.Fila(tabla, cols, {1, "Devolucion", "A"});
            // Snapshot of the catalogue before the run, compared afterwards to show the failed
            // step left it as it was.
            const QStringList antes = b.Filas(QLatin1String(k.contenido));
            // The writer on the source file is closed before the full run through Corre starts.
            b.CierraEscritor();
            Importacion& imp = b.imp;
            // Only the cxc option stays on. All three sources still stop the run under it, so each
            // concept catalogue is read as part of that option.
            imp.op.base = imp.op.movimientos = imp.op.facturas = imp.op.compras = imp.op.cxp = false;
            imp.op.cxc = true;
            // ASSERT ends the whole test on any other outcome, because the checks below read the
            // message of a failed run.
            ASSERT_EQ(Corre(imp, b.avisos), Importacion::Estado::Fallo);
            const QString texto = b.avisos.Ultimo().mensaje;
            // The message names the concept, the catalogue, and the source table with its 01
            // suffix.
            EXPECT_TRUE(texto.startsWith(QStringLiteral("El Concepto 1 de ") + QLatin1String(k.catalogo) +
                                         QStringLiteral(" está duplicado en SAE® <") + tabla +
                                         QStringLiteral("01>: corrija el catálogo de conceptos en SAE® e importe "
                                                        "nuevamente.")))
                << texto.toStdString();
            // The database's own constraint text must not reach the user's message.
            EXPECT_FALSE(texto.contains(QStringLiteral("UNIQUE"))) << texto.toStdString();
            EXPECT_EQ(b.Filas(QLatin1String(k.contenido)), antes);
            // The key exists after the failed run even on the new database, so it is created
            // before the rows that break it are rejected.
            EXPECT_TRUE(Llaves::ExisteLlave(b.Base(), QLatin1String(k.llave)));
        }
    }
}

TEST(ImportaConceptos, UnidadesPorEmpaque) {
    BancoImporta b;
    const QStringList cols{QStringLiteral("CVE_ART"), QStringLiteral("UNI_EMP")};
    // The CERO, NEG and NULO rows show that a zero, negative or Null unit count is read as 1.
    b.Fila(QStringLiteral("INVE"), cols, {"CERO", 0.0});
    b.Fila(QStringLiteral("INVE"), cols, {"NEG", -1.0});
    b.Fila(QStringLiteral("INVE"), cols, {"NULO", V()});
    b.Fila(QStringLiteral("INVE"), cols, {"DOCE", 12.0});
    b.Fila(QStringLiteral("INVE"), cols, {"MEDIO", 0.5});
    // DOBLE appears twice. The lookups expect 6, so the first row read for a key wins.
    b.Fila(QStringLiteral("INVE"), cols, {"DOBLE", 6.0});
    b.Fila(QStringLiteral("INVE"), cols, {"DOBLE", 24.0});
    // The key keeps its blanks: " ESP " finds 3 but "ESP" does not. Lookups are also
    // case-sensitive ("doce" gives 1).
    b.Fila(QStringLiteral("INVE"), cols, {" ESP ", 3.0});
    // A row with a Null key is still loaded, and its units are found under a key of 16 blanks (5
    // in the table below).
    b.Fila(QStringLiteral("INVE"), cols, {V(), 5.0});
    Importacion& imp = b.Abre();
    // Before CargaUniEmp nothing is loaded, and every product gets the default of 1.
    EXPECT_EQ(imp.UniEmpProducto(QStringLiteral("DOCE")), 1.0f);  // nothing loaded yet
    imp.CargaUniEmp();
    // 9 counts every source row read, the duplicate and the Null key included.
    EXPECT_EQ(imp.V_NumUniEmp, 9);
    const struct {
        const char* clave;
        float uni;
    } casos[] = {{"CERO", 1},  {"NEG", 1},   {"NULO", 1}, {"DOCE", 12},   {"MEDIO", 0.5f}, {"DOBLE", 6},
                 {" ESP ", 3}, {"ESP", 1},   {"doce", 1}, {"NO ESTA", 1}, {"                ", 5}};
    for (const auto& c : casos) EXPECT_EQ(imp.UniEmpProducto(QString::fromLatin1(c.clave)), c.uni) << c.clave;
}

// ---- catalogues ----------------------------------------------------------------

const QStringList kCliente{QStringLiteral("CLAVE"),    QStringLiteral("CLASIFIC"),  QStringLiteral("STATUS"),
                           QStringLiteral("NOMBRE"),   QStringLiteral("CODIGO"),    QStringLiteral("DIASCRED"),
                           QStringLiteral("CVE_VEND"), QStringLiteral("DESCUENTO"), QStringLiteral("LIMCRED")};
// Free-field source columns for clients. CVE_CLIE joins them to the client key, and CAMPLIB1 to 3
// feed F_CL1 to F_CL3.
const QStringList kLibres{QStringLiteral("CVE_CLIE"), QStringLiteral("CAMPLIB1"), QStringLiteral("CAMPLIB2"),
                          QStringLiteral("CAMPLIB3")};

TEST(ImportaCatalogos, CodigosCortadosConElDisenoYCodigos6a8Conservados) {
    BancoImporta b;
    // Client layout: code 1 = characters 3-4, code 2 = 4-8, code 3 = 1-1 without length, count 3 (4 and 5 unused).
    DisenoSubCls& d = b.imp.op.entorno.cli;
    // The layout arrays are indexed by code number, 1 to 5; index 0 is not used. num = 3 makes
    // codes 4 and 5 five blanks. Code 3 has start 1 and length 0, and the expected rows show it as
    // five blanks too.
    d.num = 3;
    d.ini = {0, 3, 4, 1, 1, 1};
    d.lon = {0, 2, 5, 0, 1, 1};
    // Code 1 of AB123 is characters 3 and 4, "12". Code 2 asks for 4 to 8 but only "23" is left,
    // and it is stored unpadded.
    b.Fila(QStringLiteral("CLIE"), kCliente, {"C1", "AB123", "A", "Uno", "44100", 30, "V1", 2.5, 1000.0});
    b.Fila(QStringLiteral("CLIE"), kCliente, {"C2", "AB", V(), "O'Higgins", V(), V(), V(), V(), V()});
    // A Null classification becomes five blanks. Cutting codes 1 (3 to 4) and 2 (4 to 8) from
    // those blanks gives two blanks each, which is what the expected C3 row holds.
    b.Fila(QStringLiteral("CLIE"), kCliente, {"C3", V(), " ", V(), "1", 1, " ", 0.0, 0.0});
    // Leading blanks of the key are kept ("  C4 "). Code 1 of ZZ9 is the lone "9" and code 2 is
    // empty.
    b.Fila(QStringLiteral("CLIE"), kCliente, {"  C4 ", "ZZ9", "B", QByteArray("Mu\xb1oz | Hnos"), "2", 5, "V'2", 0.0, 0.0});
    // The rows with a Null key and an all-blank key are not imported; the table ends with six
    // rows, none of them these.
    b.Fila(QStringLiteral("CLIE"), kCliente, {V(), "X", "A", "Sin clave", V(), V(), V(), V(), V()});
    b.Fila(QStringLiteral("CLIE"), kCliente, {"    ", "X", "A", "En blanco", V(), V(), V(), V(), V()});
    b.Fila(QStringLiteral("CLIE_CLIB"), kLibres, {"C1", "Primera", V(), V()});
    // C1 has two free-field rows. The expected F_CL1 is "Segunda  x ": the later row wins, and its
    // quotes turn into blanks.
    b.Fila(QStringLiteral("CLIE_CLIB"), kLibres, {"C1", "Segunda 'x'", "x", V()});
    // The same key as a supplier, and a row of another party kind that must stay alone.
    b.Fila(QStringLiteral("PROV"), kCliente.mid(0, 6) + kCliente.mid(7),
           {"C1", "AB123", V(), "Proveedor uno", "1", 0, 0.0, 0.0});
    // A row of kind M with key C1. Both steps must leave it untouched, with every other column
    // Null.
    b.Base().Ejecuta(QStringLiteral("INSERT INTO TB_Cliente (F_CV, F_ClaCli, F_NomCli, F_StsCli) VALUES ('M', 'C1', 'M', 'N')"));

    // C3 was imported before: its codes were edited by hand, 6 to 8 included.
    b.Base().Ejecuta(QStringLiteral(
        "INSERT INTO TB_Cliente (F_CV, F_ClaCli, F_NomCli, F_Clasif, F_CC1, F_CC2, F_CC3, F_CC4, F_CC5, F_CC6, F_CC7, "
        "F_CC8, F_StsCli) VALUES ('C', 'C3', 'antes', 'QQQQQ', 'h1', 'h2', 'h3', 'h4', 'h5', 'h6', 'h7', 'h8', 'N')"));

    // The same key C1 is imported as client C and supplier V, each in its own row, as the party
    // kind is part of the key.
    Importacion& imp = b.Abre();
    imp.ImportaClientes();
    imp.ImportaProveedores();

    const QString cols = QStringLiteral(
        "F_CV, F_ClaCli, F_Clasif, F_StsCli, F_NomCli, F_CodPos, F_DiaCre, F_ClaRep, F_Descto, F_LimCre, "
        "F_CC1, F_CC2, F_CC3, F_CC4, F_CC5, F_CC6, F_CC7, F_CC8, F_CL1, F_CL2, F_CL3");
    // Rows sort by kind, then key, so "  C4 " comes before C1 and the M and V rows come last.
    const QStringList filas = b.Filas(QStringLiteral("SELECT %1 FROM TB_Cliente ORDER BY F_CV, F_ClaCli").arg(cols));
    // Unset codes 4 and 5, the new rows' codes 6 to 8, and a Null postal code or representative
    // all come out as five blanks.
    const QString b5 = B(5);
    EXPECT_EQ(filas, (QStringList{
                         // Leading blanks kept; quote and bar of the classification cleaned, the name as read.
                         QStringLiteral("C|  C4 |ZZ9|B|Mu±oz | Hnos|2|5.0|V'2|0.0|0.0|9||") + b5 + QStringLiteral("|") +
                             b5 + QStringLiteral("|") + b5 + QStringLiteral("|") + b5 + QStringLiteral("|") + b5 +
                             QStringLiteral("|") + b5 + QStringLiteral("| | | "),
                         // AB123: code 1 "12", code 2 "23" (not padded); the second free-field row wins.
                         QStringLiteral("C|C1|AB123|A|Uno|44100|30.0|V1|2.5|1000.0|12|23|") + b5 + QStringLiteral("|") +
                             b5 + QStringLiteral("|") + b5 + QStringLiteral("|") + b5 + QStringLiteral("|") + b5 +
                             QStringLiteral("|") + b5 + QStringLiteral("|Segunda  x |x| "),
                         // AB: past its end the code is the empty text, not blanks; Null status is "S".
                         QStringLiteral("C|C2|AB|S|O'Higgins|") + b5 + QStringLiteral("|0.0|") + b5 +
                             QStringLiteral("|0.0|0.0|||") + b5 + QStringLiteral("|") + b5 + QStringLiteral("|") + b5 +
                             QStringLiteral("|") + b5 + QStringLiteral("|") + b5 + QStringLiteral("|") + b5 +
                             QStringLiteral("| | | "),
                         // Null classification: five blanks, its 2-long code two blanks; codes 6-8 kept.
                         QStringLiteral("C|C3|") + b5 + QStringLiteral("| |") + B(120) + QStringLiteral("|1|1.0| |0.0|0.0|") +
                             B(2) + QStringLiteral("|") + B(2) + QStringLiteral("|") + b5 + QStringLiteral("|") + b5 +
                             QStringLiteral("|") + b5 + QStringLiteral("|h6|h7|h8| | | "),
                         QStringLiteral("M|C1|<N>|N|M|<N>|<N>|<N>|<N>|<N>|<N>|<N>|<N>|<N>|<N>|<N>|<N>|<N>|<N>|<N>|<N>"),
                         // A supplier never has a representative.
                         QStringLiteral("V|C1|AB123|S|Proveedor uno|1|0.0|") + b5 + QStringLiteral("|0.0|0.0|") + b5 +
                             QStringLiteral("|") + b5 + QStringLiteral("|") + b5 + QStringLiteral("|") + b5 +
                             QStringLiteral("|") + b5 + QStringLiteral("|") + b5 + QStringLiteral("|") + b5 +
                             QStringLiteral("|") + b5 + QStringLiteral("| | | "),
                     }));
    // Every imported name with its order key; the row of another party kind, left
    // alone, has none.
    EXPECT_EQ(b.Filas(QStringLiteral("SELECT F_CV, F_ClaCli FROM TB_Cliente WHERE F_OrdCli IS NOT PrefijoEspanol(F_NomCli)")),
              QStringList{"M|C1"});
    // Supplier layout is its own (count 0 here): all five codes blank.

    // Second import with a changed layout and classification: codes 1-5 rebuilt, 6-8 kept, no new row.
    b.Base().Ejecuta(QStringLiteral("UPDATE TB_Cliente SET F_CC6 = 'm6', F_CC1 = 'm1' WHERE F_ClaCli = 'C1' AND F_CV = 'C'"));
    // With one code in the layout, the second import rebuilds code 1 over the hand-edited m1,
    // blanks code 2, and keeps the hand-edited F_CC6.
    d.num = 1;
    imp.ImportaClientes();
    EXPECT_EQ(b.Filas(QStringLiteral("SELECT F_CC1, F_CC2, F_CC6 FROM TB_Cliente WHERE F_CV = 'C' AND F_ClaCli = 'C1'")),
              QStringList{QStringLiteral("12|") + b5 + QStringLiteral("|m6")});
    // Re-importing updates rows in place: still the four clients, one supplier and the M row.
    EXPECT_EQ(b.Valor(QStringLiteral("SELECT count(*) FROM TB_Cliente")).toInt(), 6);
}

TEST(ImportaCatalogos, ProductosVendedoresYLineas) {
    BancoImporta b;
    // The product layout cuts its codes from the line: code 1 is characters 1 to 2 of HER10 ("HE")
    // and code 2 is 3 to 5 ("R10"). That is the HE|R10 of the expected P1 row.
    DisenoSubCls& d = b.imp.op.entorno.pro;
    d.num = 2;
    d.ini = {0, 1, 3, 0, 0, 0};
    d.lon = {0, 2, 3, 0, 0, 0};
    const QStringList inve{QStringLiteral("CVE_ART"),  QStringLiteral("DESCR"),    QStringLiteral("LIN_PROD"),
                           QStringLiteral("STATUS"),   QStringLiteral("UNI_MED"),  QStringLiteral("UNI_EMP"),
                           QStringLiteral("CTRL_ALM"), QStringLiteral("TIPO_ELE"), QStringLiteral("UNI_ALT"),
                           QStringLiteral("FAC_CONV"), QStringLiteral("PESO"),     QStringLiteral("VOLUMEN")};
    // The quote in the product description becomes a blank ("Llave 1/2  tipo"), as does the bar in
    // the free field below ("lib re").
    b.Fila(QStringLiteral("INVE"), inve,
           {"P1", "Llave 1/2' tipo", "HER10", "A", "pz", 12.0, "A-01", "N", "cj", 2.0, 1.5, 0.25});
    b.Fila(QStringLiteral("INVE"), inve, {"P2", V(), V(), V(), V(), V(), V(), V(), V(), V(), V(), V()});
    b.Fila(QStringLiteral("INVE_CLIB"), {QStringLiteral("CVE_PROD"), QStringLiteral("CAMPLIB1")}, {"P1", "lib|re"});
    const QStringList vend{QStringLiteral("CVE_VEND"), QStringLiteral("STATUS"), QStringLiteral("NOMBRE"),
                           QStringLiteral("CLASIFIC")};
    // Salesperson names and zones keep their quotes ("Rubén D'Amico", "N'E"). A Null status
    // becomes S, and the row with a Null key is dropped.
    b.Fila(QStringLiteral("VEND"), vend, {"V1", V(), QByteArray("Rub\xe9n D'Amico"), "N'E"});
    b.Fila(QStringLiteral("VEND"), vend, {"V2", "B", V(), V()});
    b.Fila(QStringLiteral("VEND"), vend, {V(), "A", "Sin clave", "X"});
    b.Fila(QStringLiteral("CLIN"), {QStringLiteral("CVE_LIN"), QStringLiteral("DESC_LIN")}, {"HER10", "Herramienta 'x'"});
    b.Fila(QStringLiteral("CLIN"), {QStringLiteral("CVE_LIN"), QStringLiteral("DESC_LIN")}, {"SIN00", V()});
    // A placeholder left by an earlier run for V1: the import overwrites it.
    b.Base().Ejecuta(QStringLiteral("INSERT INTO TB_Vendedor (F_ClaVen, F_StsVen, F_NomVen, F_ClaZon) "
                                    "VALUES ('V1', 'N', 'No Registrado!!!', '     ')"));

    Importacion& imp = b.Abre();
    // Products, salespeople and lines are independent steps here. The second ImportaVendedores
    // call shows that a re-run updates the same key instead of adding a row.
    imp.ImportaProductos();
    imp.ImportaVendedores();
    imp.ImportaLineas();
    imp.ImportaVendedores();  // again: updates, no second row

    // The last column compares the stored order key with PrefijoEspanol of the name; 1 means the
    // key was written from the name.
    EXPECT_EQ(b.Filas(QStringLiteral("SELECT F_ClaPro, F_NomPro, F_LinPro, F_StsPro, F_UniMed, F_UniEmp, F_CtlAlm, "
                                     "F_TipEle, F_UniAlt, F_FacCon, F_Peso, F_Volume, F_CP1, F_CP2, F_CP3, F_CP6, "
                                     "F_CLP1, F_CLP2, F_OrdPro IS PrefijoEspanol(F_NomPro) "
                                     "FROM TB_Producto ORDER BY F_ClaPro")),
              (QStringList{QStringLiteral("P1|Llave 1/2  tipo|HER10|A|pz|12.0|A-01|N|cj|2.0|1.5|0.25|HE|R10|") + B(5) +
                               QStringLiteral("|") + B(5) + QStringLiteral("|lib re| |1"),
                           QStringLiteral("P2|") + B(40) + QStringLiteral("|") + B(5) + QStringLiteral("|S|  |0.0|") +
                               B(10) + QStringLiteral("| |  |0.0|0.0|0.0|  |   |") + B(5) + QStringLiteral("|") + B(5) +
                               QStringLiteral("| | |1")}));
    // Every name written with its order key, the overwritten placeholder's too.
    EXPECT_EQ(b.Filas(QStringLiteral("SELECT F_ClaVen, F_StsVen, F_NomVen, F_ClaZon, F_OrdVen IS PrefijoEspanol(F_NomVen) "
                                     "FROM TB_Vendedor ORDER BY F_ClaVen")),
              (QStringList{QStringLiteral("V1|S|Rubén D'Amico|N'E|1"),
                           QStringLiteral("V2|B|") + B(30) + QStringLiteral("|") + B(5) + QStringLiteral("|1")}));
    // Line descriptions keep their quotes, and a Null one is written as 20 blanks.
    EXPECT_EQ(b.Filas(QStringLiteral("SELECT F_ClaLin, F_NomLin, F_OrdLin IS PrefijoEspanol(F_NomLin) "
                                     "FROM TB_Linea ORDER BY F_ClaLin")),
              (QStringList{QStringLiteral("HER10|Herramienta 'x'|1"), QStringLiteral("SIN00|") + B(20) + QStringLiteral("|1")}));
}

TEST(ImportaCatalogos, UnValorQueNoCabeDetieneElPasoYLoEscritoSeQueda) {
    BancoImporta b;
    // A source column wider than the main database's.
    auto w = EscritorSAE::Abre(b.ruta);
    w->Ejecuta(QStringLiteral("ALTER TABLE CLIN01 ALTER DESC_LIN TYPE VARCHAR(40)"));
    w->Cierra();
    b.Fila(QStringLiteral("CLIN"), {QStringLiteral("CVE_LIN"), QStringLiteral("DESC_LIN")}, {"L1", "Bien"});
    // "Demasiado larga para 20" is 23 characters, three more than the target column holds.
    b.Fila(QStringLiteral("CLIN"), {QStringLiteral("CVE_LIN"), QStringLiteral("DESC_LIN")}, {"L2", "Demasiado larga para 20"});
    b.Fila(QStringLiteral("CLIN"), {QStringLiteral("CVE_LIN"), QStringLiteral("DESC_LIN")}, {"L3", "Tampoco llega"});
    Importacion& imp = b.Abre();
    // L1 stays written and L3 is never reached, so the step writes row by row and stops at the
    // first value that does not fit, without undoing earlier rows.
    EXPECT_THROW(imp.ImportaLineas(), std::exception);
    EXPECT_EQ(b.Filas(QStringLiteral("SELECT F_ClaLin FROM TB_Linea")), QStringList{QStringLiteral("L1")});
}

// ---- receivables and payables ---------------------------------------------------

const QStringList kCuenta{QStringLiteral("CVE_CLIE"),   QStringLiteral("STRCVEVEND"), QStringLiteral("NUM_CPTO"),
                          QStringLiteral("NO_FACTURA"), QStringLiteral("DOCTO"),      QStringLiteral("REFER"),
                          QStringLiteral("IMPORTE"),    QStringLiteral("FECHA_APLI"), QStringLiteral("FECHA_VENC"),
                          QStringLiteral("IMPMON_EXT"), QStringLiteral("TCAMBIO")};
// Appends STATUS, which the document sources (CUEN_M, PAGA_M) have and the movement sources
// (CUEN_DET, PAGA_DET) do not.
QStringList ConStatus(QStringList c) { return c << QStringLiteral("STATUS"); }
// Turns the receivable column list (kCuenta) into the payable one: suppliers have no salesperson
// column, and the party column is CVE_PROV.
QStringList DePagos(QStringList c) {
    c.removeAll(QStringLiteral("STRCVEVEND"));
    c[0] = QStringLiteral("CVE_PROV");
    return c;
}

// One source row: party, concept, reference, amount, dates, foreign amount and rate.
struct Cuenta {
    // Fields in the order of the source columns, skipping the two document numbers. Valores fills
    // those in and appends the status.
    V cliente, vende, concepto, refer, importe;
    QDateTime apli;
    V venc, impME, tcambio;
};
// The list matches ConStatus(kCuenta): the invoice and document numbers are fixed at F-1 and D-1,
// and status comes last.
std::vector<V> Valores(const Cuenta& c, const V& status) {
    return {c.cliente, c.vende, c.concepto, "F-1", "D-1", c.refer, c.importe, c.apli, c.venc, c.impME, c.tcambio, status};
}

TEST(ImportaCxc, SignosNombresDeDocumentoYRangoReemplazado) {
    BancoImporta b;
    // Concept signs for the rows below. 1 and 51 add, 7 ('a') subtracts and 13 ('X') gives 0.
    // Payable concept 7 is 'A', so it subtracts too.
    b.Fila(QStringLiteral("CONC"), kConcepto, {1, "Factura", "C"});
    b.Fila(QStringLiteral("CONC"), kConcepto, {7, "Abono", "a"});
    b.Fila(QStringLiteral("CONC"), kConcepto, {51, "Cheque devuelto", "C"});
    b.Fila(QStringLiteral("CONC"), kConcepto, {13, "Raro", "X"});
    b.Fila(QStringLiteral("CONP"), kConcepto, {7, "Pago", "A"});
    const QDateTime d10 = Momento(2013, 5, 10), fin = Momento(2013, 5, 31, 23, 30);
    const V venc = Momento(2013, 6, 9, 8, 0);
    const QStringList cm = ConStatus(kCuenta);
    // Documents: a charge in foreign currency, a credit, one cancelled, one with Null status,
    // one outside the range, one on the last day after midnight.
    b.Fila(QStringLiteral("CUEN_M"), cm, Valores({"C1", "V1", 1, "R1", 1000.0, d10, venc, 50.0, 20.0}, "A"));
    // Concept 7 makes the amount -300. Its reference keeps its blanks, and a Null salesperson
    // becomes five blanks. With a rate of 1.0, the expected foreign amount is 0.0.
    b.Fila(QStringLiteral("CUEN_M"), cm, Valores({"C1", V(), 7, " R2 ", 300.0, d10, venc, 15.0, 1.0}, V()));
    // The cancelled document (status C) is not imported, but its movement R3 below is.
    b.Fila(QStringLiteral("CUEN_M"), cm, Valores({"C2", "V1", 1, "R3", 500.0, d10, venc, V(), V()}, "C"));
    // A Null client becomes ten blanks, a Null concept 99 and a Null amount 0.0. Its 23:30
    // timestamp on the last day of the range still counts as inside it.
    b.Fila(QStringLiteral("CUEN_M"), cm, Valores({V(), "V2", V(), "R4", V(), fin, venc, 10.0, 2.0}, "A"));
    // June 1 is after hastaCxc, so R5 is left out.
    b.Fila(QStringLiteral("CUEN_M"), cm, Valores({"C5", "V2", 1, "R5", 9.0, Momento(2013, 6, 1), venc, V(), V()}, "A"));
    // Movements: of the cancelled document too; an unknown concept and a non-"A/C" one.
    b.Fila(QStringLiteral("CUEN_DET"), kCuenta, {"C2", "V1", 51, "F-1", "D-1", "R3", 80.0, d10, venc, 4.0, 0.5});
    // Concepts 13 (type X) and 42 (not in the catalogue) give amounts of 0.0. Like every movement
    // row, they are stored with F_AB B.
    b.Fila(QStringLiteral("CUEN_DET"), kCuenta, {"C1", "V1", 13, "F-1", "D-1", "R1", 70.0, d10, venc, 4.0, 3.0});
    b.Fila(QStringLiteral("CUEN_DET"), kCuenta, {"C1", "V1", 42, "F-1", "D-1", "R1", 60.0, d10, venc, V(), V()});
    // Payables: the same amount is a credit there.
    b.Fila(QStringLiteral("PAGA_M"), ConStatus(DePagos(kCuenta)),
           {"P1", 7, "F-9", "D-9", "R9", 200.0, d10, venc, 10.0, 20.0, V()});
    // Rows of earlier imports: one in the range (goes), one outside (stays), one of payables (stays).
    b.Base().Ejecuta(QStringLiteral(
        "INSERT INTO TB_Cxc (F_CVC, F_Cliente, F_TipMov, F_Refer, F_Import, F_FecApl, F_FecVen, F_AB) VALUES "
        "('C', 'OLD', 1, 'RX', 1, '2013-05-31', '2013-05-31', 'B'), ('C', 'OLD', 1, 'RY', 1, '2013-06-01', "
        "'2013-06-01', 'A'), ('V', 'OLD', 1, 'RZ', 1, '2013-05-15', '2013-05-15', 'A')"));

    Importacion& imp = b.Abre();
    // The range is inclusive, by date. The 23:30 document on May 31 and the old RX row of May 31
    // both fall inside it.
    imp.op.desdeCxc = QDate(2013, 5, 1);
    imp.op.hastaCxc = QDate(2013, 5, 31);
    // Both concept catalogues are loaded first, since every document's amount is multiplied by its
    // concept's sign.
    imp.ImportaConCxc();
    imp.ImportaConCxp();
    imp.ImportaCxcM();
    imp.ImportaCxcDet();
    // Payables are not touched by the receivables pair.
    EXPECT_EQ(b.Filas(QStringLiteral("SELECT F_Refer FROM TB_Cxc WHERE F_CVC = 'V'")), QStringList{QStringLiteral("RZ")});
    // Payables take the same range. RZ goes, and P1's 200 and foreign 10 come out as -200 and -10,
    // through payable concept 7 ('A').
    imp.ImportaCxpM();
    imp.ImportaCxpDet();

    // F_NomDoc is the concept number left-aligned in two columns plus a blank, then reference,
    // applied date and due date as dd/MM/yyyy. Example: "7  R: R2  A:10/05/2013 V:09/06/2013".
    const QString sql = QStringLiteral(
        "SELECT F_CVC, F_Cliente, F_Vende, F_TipMov, F_Fact, F_Docto, F_Refer, F_Import, F_FecApl, F_FecVen, "
        "F_NomDoc, F_ImpME, F_AB FROM TB_Cxc ORDER BY F_CVC, F_AB, F_Refer, F_TipMov");
    const QStringList esperadas{
        QStringLiteral("C|C1|V1|1|F-1|D-1|R1|1000.0|2013-05-10|2013-06-09|1  R:R1 A:10/05/2013 V:09/06/2013|50.0|A"),
        QStringLiteral("C|C1|") + B(5) + QStringLiteral("|7|F-1|D-1| R2 |-300.0|2013-05-10|2013-06-09|"
                                                        "7  R: R2  A:10/05/2013 V:09/06/2013|0.0|A"),
        QStringLiteral("C|") + B(10) + QStringLiteral("|V2|99|F-1|D-1|R4|0.0|2013-05-31|2013-06-09|"
                                                      "99 R:R4 A:31/05/2013 V:09/06/2013|0.0|A"),
        QStringLiteral("C|C2|V1|51|F-1|D-1|R3|80.0|2013-05-10|2013-06-09|51 R:R3 A:10/05/2013 V:09/06/2013|0.0|B"),
        QStringLiteral("C|C1|V1|13|F-1|D-1|R1|0.0|2013-05-10|2013-06-09|13 R:R1 A:10/05/2013 V:09/06/2013|0.0|B"),
        QStringLiteral("C|C1|V1|42|F-1|D-1|R1|0.0|2013-05-10|2013-06-09|42 R:R1 A:10/05/2013 V:09/06/2013|0.0|B"),
        QStringLiteral("C|OLD|<N>|1|<N>|<N>|RY|1.0|2013-06-01|2013-06-01|<N>|<N>|A"),
        QStringLiteral("V|P1|") + B(5) + QStringLiteral("|7|F-9|D-9|R9|-200.0|2013-05-10|2013-06-09|"
                                                        "7  R:R9 A:10/05/2013 V:09/06/2013|-10.0|A"),
    };
    const QStringList reales = b.Filas(sql);
    // Rows tied on every sort column can come back in any order, so they are compared as sets, and
    // the size check catches a duplicated row.
    EXPECT_EQ(QSet<QString>(reales.begin(), reales.end()), QSet<QString>(esperadas.begin(), esperadas.end()));
    EXPECT_EQ(reales.size(), esperadas.size());

    // The same range again gives the same rows.
    imp.ImportaCxcM();
    imp.ImportaCxcDet();
    imp.ImportaCxpM();
    imp.ImportaCxpDet();
    // Running the four steps again replaces the same range with the same rows, in the same order.
    EXPECT_EQ(b.Filas(sql), reales);
}

TEST(ImportaCxc, UnVencimientoNuloSeAvisaAntesDeBorrarNada) {
    BancoImporta b;
    const QDateTime d10 = Momento(2013, 5, 10);
    // The document itself is complete; only the movement below lacks a due date.
    b.Fila(QStringLiteral("CUEN_M"), ConStatus(kCuenta), Valores({"C1", "V1", 1, "R1", 10.0, d10, d10, V(), V()}, "A"));
    // The movement without due date: the documents step would empty the range for it.
    b.Fila(QStringLiteral("CUEN_DET"), kCuenta, {"C1", "V1", 7, "F-1", "D-1", "SIN-VENC", 5.0, d10, V(), V(), V()});
    // An earlier row inside the range. The failed step must not delete it.
    b.Base().Ejecuta(QStringLiteral(
        "INSERT INTO TB_Cxc (F_CVC, F_Cliente, F_TipMov, F_Refer, F_Import, F_FecApl, F_FecVen, F_AB) VALUES "
        "('C', 'C1', 1, 'ANTES', 1, '2013-05-20', '2013-05-20', 'A')"));
    Importacion& imp = b.Abre();
    imp.op.desdeCxc = QDate(2013, 5, 1);
    imp.op.hastaCxc = QDate(2013, 5, 31);
    try {
        // The documents step checks the movements source before it deletes anything. The error
        // names the source table and the offending reference.
        imp.ImportaCxcM();
        FAIL() << "a due date that is Null must stop the step";
    } catch (const std::exception& e) {
        const QString t = QString::fromStdString(e.what());
        EXPECT_TRUE(t.contains(QStringLiteral("CUEN_DET01")) && t.contains(QStringLiteral("SIN-VENC"))) << e.what();
    }
    // ANTES survives, so the range was not emptied before the check stopped the step.
    EXPECT_EQ(b.Filas(QStringLiteral("SELECT F_Refer FROM TB_Cxc")), QStringList{QStringLiteral("ANTES")});
}

TEST(ImportaCxc, AvanceDeLaBarraPorFilas) {
    // 60 rows at 20 points a step: a point every 4 rows, 15 points; an empty source none.
    BancoImporta b;
    // Sixty distinct references inside the range, so every row is imported and counted.
    for (int i = 0; i < 60; ++i)
        b.Fila(QStringLiteral("CUEN_DET"), kCuenta,
               {"C1", "V1", 1, "F", "D", V(QString::number(i)), 1.0, Momento(2013, 5, 2), Momento(2013, 5, 2), V(), V()});
    Importacion& imp = b.Abre();
    imp.op.desdeCxc = QDate(2013, 5, 1);
    imp.op.hastaCxc = QDate(2013, 5, 31);
    imp.ImportaCxcDet();
    EXPECT_EQ(imp.V_NumReg, 60);
    // 60 / (60 / 20 + 1) = 60 / 4 = 15, in integer division.
    EXPECT_EQ(imp.Pr_Pro1, 60 / (60 / 20 + 1));
    EXPECT_EQ(b.avance.valores.size(), 15u);
    // PAGA_DET has no rows. Afterwards V_RegPunto is 1 and Pr_Pro1 reads 15.
    imp.ImportaCxpDet();
    EXPECT_EQ(imp.V_RegPunto, 1);
    EXPECT_EQ(imp.Pr_Pro1, 15);
}

// ---- fix-ups: offsets and placeholders ------------------------------------------

// A line of TB_Factura with every amount given; the rest as the document imports write it.
void Linea(Conexion& cn, const QString& aux, int ncon, const QString& doc, double impMov, double unidades, double neto,
           double gInd, const QString& cvm = QStringLiteral("C"), const QVariant& cliente = QStringLiteral("C1"),
           const QVariant& produc = QStringLiteral("P1"), const QVariant& vende = QStringLiteral("V1")) {
    // Bound in order: kind, concept, document, party, salesperson, product, units, units times 12
    // as pack units, F_ImpMov, net plus 10 as gross and total sale, net, half the net as cost,
    // F_GInd, then F_Aux. Every other amount is a fixed non-zero literal, so a reversed copy must
    // negate each one to net to zero.
    cn.Ejecuta(QStringLiteral(
                   "INSERT INTO TB_Factura (F_CVM, F_NCon, F_IDMod, F_ClaDoc, F_Cliente, F_FecApl, F_Vende, F_Consig, "
                   "F_NumMon, F_Produc, F_UniVen, F_TipPro, F_NumAlm, F_Unidad, F_UniPaq, F_ImpMov, F_VtaBru, F_Desct1, "
                   "F_Desct2, F_Desct3, F_DesCom, F_DesFin, F_DesTot, F_VtaNet, F_Costo, F_GInd, F_Utilid, F_ImpIEP, "
                   "F_ImpEst, F_ImpIVB, F_ImpIVA, F_ImpSum, F_DllVB, F_DllDs, F_DllVN, F_TipCam, F_VtaTot, F_Precio, "
                   "F_NSer, F_NLot, F_FCad, F_FConv, F_Aux) VALUES (?, ?, 'F', ?, ?, '2013-05-10', ?, '     ', '1', ?, "
                   "'pz', 'P', 1, ?, ?, ?, ?, 1, 2, 3, 6, 4, 10, ?, ?, ?, 7, 1, 2, 3, 4, 10, 5, 6, 7, 20, ?, 33.3, "
                   "'S1', 'L1', '2014-01-31', 1, ?)"),
               {cvm, ncon, doc, cliente, vende, produc, unidades, unidades * 12, impMov, neto + 10, neto, neto / 2, gInd,
                neto + 10, aux});
}

TEST(PostImportacion, CopiasDeDocumentosCanceladosQueNetanCeroUnaSolaVez) {
    BancoImporta b;
    Conexion& cn = b.Base();
    // F_ImpMov 9 marks a line as cancelled. F2 below, with 0, is the sale that is not.
    Linea(cn, QStringLiteral("D"), 51, QStringLiteral("F1"), 9, -3, -100, 5);   // cancelled sale
    Linea(cn, QStringLiteral("D"), 2, QStringLiteral("D1"), 9, 2, 50, 5);       // cancelled sale return
    Linea(cn, QStringLiteral("D"), 51, QStringLiteral("F2"), 0, -1, -10, 0);    // sale, not cancelled
    Linea(cn, QStringLiteral("E"), 1, QStringLiteral("C1"), 9, 4, 200, 40);     // cancelled purchase
    Linea(cn, QStringLiteral("E"), 52, QStringLiteral("C2"), 9, -1, -30, 6);    // cancelled purchase return
    // Lines with F_Aux A are never copied, even with a non-zero F_ImpMov.
    Linea(cn, QStringLiteral("A"), 53, QStringLiteral("M1"), 9, -1, -30, 0);    // a move: never copied
    b.Abre();
    // Running both steps twice still gives one copy per cancelled line. The originals' F_ImpMov
    // reads 0 afterwards, which is how the second pass finds nothing to copy.
    for (int vez = 0; vez < 2; ++vez) {
        b.imp.InvierteMovimientosD();
        b.imp.InvierteMovimientosE();
    }
    // Each copy is appended with another concept number: 51 to 4, 2 to 56, 1 to 57 and 52 to 5.
    // The document, kind and F_Aux are those of the original.
    EXPECT_EQ(b.Filas(QStringLiteral("SELECT F_Aux, F_NCon, F_ClaDoc FROM TB_Factura ORDER BY rowid")),
              (QStringList{QStringLiteral("D|51|F1"), QStringLiteral("D|2|D1"), QStringLiteral("D|51|F2"),
                           QStringLiteral("E|1|C1"), QStringLiteral("E|52|C2"), QStringLiteral("A|53|M1"),
                           QStringLiteral("D|4|F1"), QStringLiteral("D|56|D1"), QStringLiteral("E|57|C1"),
                           QStringLiteral("E|5|C2")}));
    // Every measure of a cancelled document nets to zero (sales keep F_GInd, purchases negate it).
    const QStringList medidas{"F_Unidad", "F_UniPaq", "F_VtaBru", "F_Desct1", "F_Desct2", "F_Desct3", "F_DesCom",
                              "F_DesFin", "F_DesTot", "F_VtaNet", "F_Costo",  "F_Utilid", "F_ImpIEP", "F_ImpEst",
                              "F_ImpIVB", "F_ImpIVA", "F_ImpSum", "F_DllVB",  "F_DllDs",  "F_DllVN",  "F_VtaTot"};
    // For each measure, any cancelled document whose lines do not sum to zero is listed. An empty
    // list means every measure was negated in the copy.
    for (const QString& m : medidas)
        EXPECT_EQ(b.Filas(QStringLiteral("SELECT F_ClaDoc, sum(%1) FROM TB_Factura WHERE F_ClaDoc IN "
                                         "('F1','D1','C1','C2') GROUP BY F_ClaDoc HAVING sum(%1) <> 0")
                              .arg(m)),
                  QStringList())
            << m.toStdString();
    // Copies keep price, rate, series and expiry date and carry F_ImpMov 0. The sale copy keeps
    // F_GInd 5, while the purchase copy negates 40 to -40.
    EXPECT_EQ(b.Filas(QStringLiteral("SELECT F_ClaDoc, F_GInd, F_Precio, F_TipCam, F_NSer, F_FCad, F_ImpMov FROM "
                                     "TB_Factura WHERE F_NCon IN (4, 57) ORDER BY F_ClaDoc")),
              (QStringList{QStringLiteral("C1|-40.0|33.3|20.0|S1|2014-01-31|0.0"),
                           QStringLiteral("F1|5.0|33.3|20.0|S1|2014-01-31|0.0")}));
    // Only the move M1 keeps a non-zero F_ImpMov. Both the copies and their originals carry 0.
    EXPECT_EQ(b.Valor(QStringLiteral("SELECT count(*) FROM TB_Factura WHERE F_ImpMov <> 0")).toInt(), 1);  // the move
}

TEST(PostImportacion, FilasDeRelleno) {
    BancoImporta b;
    Conexion& cn = b.Base();
    cn.Ejecuta(QStringLiteral("INSERT INTO TB_Producto (F_ClaPro, F_StsPro) VALUES ('P1', 'A')"));
    cn.Ejecuta(QStringLiteral("INSERT INTO TB_Cliente (F_CV, F_ClaCli, F_StsCli) VALUES ('C', 'C1', 'A')"));
    cn.Ejecuta(QStringLiteral("INSERT INTO TB_Vendedor (F_ClaVen, F_StsVen) VALUES ('V1', 'A')"));
    // Every code of this line exists already, so it adds no placeholder.
    Linea(cn, QStringLiteral("D"), 51, QStringLiteral("F1"), 0, 1, 1, 0);  // all codes known
    // A Null product, party and salesperson first: they must not stop the other codes.
    Linea(cn, QStringLiteral("A"), 53, QStringLiteral("M0"), 0, 1, 1, 0, QStringLiteral("M"), QVariant(), QVariant(),
          QVariant());
    // F2 and F3 share unknown codes C9, P9 and V9, which get one placeholder each.
    Linea(cn, QStringLiteral("D"), 51, QStringLiteral("F2"), 0, 1, 1, 0, QStringLiteral("C"), QStringLiteral("C9"),
          QStringLiteral("P9"), QStringLiteral("V9"));
    Linea(cn, QStringLiteral("D"), 51, QStringLiteral("F3"), 0, 1, 1, 0, QStringLiteral("C"), QStringLiteral("C9"),
          QStringLiteral("P9"), QStringLiteral("V9"));
    // This purchase uses C1 as a supplier (kind V), so it gets a placeholder beside client C1. Its
    // salesperson of five blanks is a code too and gets its own row.
    Linea(cn, QStringLiteral("E"), 1, QStringLiteral("C1"), 0, 1, 1, 0, QStringLiteral("V"), QStringLiteral("C1"),
          QStringLiteral("P1"), QStringLiteral("     "));
    // A move line's party of ten blanks gets a placeholder of kind M under that blank key.
    Linea(cn, QStringLiteral("A"), 53, QStringLiteral("M1"), 0, 1, 1, 0, QStringLiteral("M"), B(10), QStringLiteral("P1"),
          QStringLiteral("V1"));

    b.Abre();
    b.imp.CompletaCatalogos();
    // On the second call every code is present, so the queries below see one row per missing code.
    b.imp.CompletaCatalogos();  // nothing missing any more: nothing added
    const QString b5 = B(5);
    // Every column of a placeholder row, its name's order key prefix last.
    const QString noRegistrado = Funciones::PrefijoEspanol(QStringLiteral("No Registrado!!!"));
    // A product placeholder: the name, nine five-blank codes, status N, the blank and zero
    // defaults of an imported product, three Null columns, and the order key of the name.
    EXPECT_EQ(b.Filas(QStringLiteral("SELECT * FROM TB_Producto WHERE F_StsPro = 'N'")),
              QStringList{QStringLiteral("P9|No Registrado!!!|") + b5 + (QStringLiteral("|") + b5).repeated(8) +
                          QStringLiteral("|N|  |0.0|") + B(10) + QStringLiteral("| |  |0.0|0.0|0.0|<N>|<N>|<N>|") +
                          noRegistrado});
    EXPECT_EQ(b.Filas(QStringLiteral("SELECT F_CV, F_ClaCli, F_NomCli, F_Clasif, F_CC1, F_CC8, F_StsCli, F_CodPos, "
                                     "F_DiaCre, F_ClaRep, F_Descto, F_LimCre, F_CL1 FROM TB_Cliente "
                                     "WHERE F_StsCli = 'N' ORDER BY F_CV, F_ClaCli")),
              (QStringList{QStringLiteral("C|C9|No Registrado!!!|") + b5 + QStringLiteral("|") + b5 +
                               QStringLiteral("|") + b5 + QStringLiteral("|N|") + b5 + QStringLiteral("|0.0|") + b5 +
                               QStringLiteral("|0.0|0.0|<N>"),
                           QStringLiteral("M|") + B(10) + QStringLiteral("|NULL|") + b5 + QStringLiteral("|") + b5 +
                               QStringLiteral("|") + b5 + QStringLiteral("|N|") + b5 + QStringLiteral("|0.0|") + b5 +
                               QStringLiteral("|0.0|0.0|<N>"),
                           QStringLiteral("V|C1|No Registrado!!!|") + b5 + QStringLiteral("|") + b5 +
                               QStringLiteral("|") + b5 + QStringLiteral("|N|") + b5 + QStringLiteral("|0.0|") + b5 +
                               QStringLiteral("|0.0|0.0|<N>")}));
    // Salesperson placeholders exist for V9 and for the five-blank code; none for the Null
    // salesperson of M0.
    EXPECT_EQ(b.Filas(QStringLiteral("SELECT * FROM TB_Vendedor WHERE F_StsVen = 'N' ORDER BY F_ClaVen")),
              (QStringList{b5 + QStringLiteral("|N|No Registrado!!!|") + b5 + QStringLiteral("|") + noRegistrado,
                           QStringLiteral("V9|N|No Registrado!!!|") + b5 + QStringLiteral("|") + noRegistrado}));
    // Every client placeholder, the blank-keyed M row included, has its order key written from its
    // name.
    EXPECT_EQ(b.Filas(QStringLiteral("SELECT F_CV, F_ClaCli FROM TB_Cliente WHERE F_StsCli = 'N' "
                                     "AND F_OrdCli IS PrefijoEspanol(F_NomCli) ORDER BY F_CV, F_ClaCli")),
              (QStringList{QStringLiteral("C|C9"), QStringLiteral("M|") + B(10), QStringLiteral("V|C1")}));

    // With every code in place (Null codes need no parent), the relations can be added.
    b.imp.CreaRelaciones();
    b.imp.CreaRelaciones();
    // The relations can now be made, because every non-Null code on the lines has a catalogue row.
    for (const char* n : {"Rel_Cliente", "Rel_Produc", "Rel_Cxc"})
        EXPECT_TRUE(Llaves::ExisteRelacion(cn, QLatin1String(n))) << n;
    for (const char* n : {"Ind_Cliente", "Ind_Producto", "Ind_ConCxc", "Ind_ConInv"})
        EXPECT_TRUE(Llaves::ExisteLlave(cn, QLatin1String(n))) << n;
}

// A code matches a catalogue row only exactly: letter case and trailing blanks make
// another code, which gets its own placeholder; the party kind is part of the key.
TEST(PostImportacion, LosCodigosCoincidenSoloExactos) {
    BancoImporta b;
    Conexion& cn = b.Base();
    cn.Ejecuta(QStringLiteral("INSERT INTO TB_Producto (F_ClaPro, F_StsPro) VALUES ('P1', 'A')"));
    cn.Ejecuta(QStringLiteral("INSERT INTO TB_Cliente (F_CV, F_ClaCli, F_StsCli) VALUES ('C', 'C1', 'A')"));
    cn.Ejecuta(QStringLiteral("INSERT INTO TB_Vendedor (F_ClaVen, F_StsVen) VALUES ('V1', 'A')"));
    // Lower-case codes: p1, c1 and v1 do not match P1, C1 and V1, so each gets a placeholder.
    Linea(cn, QStringLiteral("D"), 51, QStringLiteral("F1"), 0, 1, 1, 0, QStringLiteral("C"), QStringLiteral("c1"),
          QStringLiteral("p1"), QStringLiteral("v1"));
    // A trailing blank makes another code. "P1 ", "C1 " and "V1 " each get a placeholder too.
    Linea(cn, QStringLiteral("D"), 51, QStringLiteral("F2"), 0, 1, 1, 0, QStringLiteral("C"), QStringLiteral("C1 "),
          QStringLiteral("P1 "), QStringLiteral("V1 "));
    // Supplier C1 gets a placeholder even though client C1 exists. Salesperson V1 matches exactly,
    // so it gets none.
    Linea(cn, QStringLiteral("E"), 1, QStringLiteral("C1"), 0, 1, 1, 0, QStringLiteral("V"), QStringLiteral("C1"),
          QStringLiteral("P1"), QStringLiteral("V1"));
    b.Abre();
    b.imp.CompletaCatalogos();
    EXPECT_EQ(b.Filas(QStringLiteral("SELECT F_ClaPro FROM TB_Producto WHERE F_StsPro = 'N' ORDER BY F_ClaPro")),
              (QStringList{QStringLiteral("P1 "), QStringLiteral("p1")}));
    EXPECT_EQ(b.Filas(QStringLiteral("SELECT F_CV, F_ClaCli FROM TB_Cliente WHERE F_StsCli = 'N' "
                                     "ORDER BY F_CV, F_ClaCli")),
              (QStringList{QStringLiteral("C|C1 "), QStringLiteral("C|c1"), QStringLiteral("V|C1")}));
    EXPECT_EQ(b.Filas(QStringLiteral("SELECT F_ClaVen FROM TB_Vendedor WHERE F_StsVen = 'N' ORDER BY F_ClaVen")),
              (QStringList{QStringLiteral("V1 "), QStringLiteral("v1")}));
}

// Order keys of another collator in the main database (another ICU at another
// workstation): the catalogue rows and placeholders are written, their key columns
// left alone, and the listings compute the order themselves.
TEST(PostImportacion, ConClavesDeOtroColadorNoLasEscribe) {
    BancoImporta b;
    Conexion& cn = b.Base();
    // The stored collator version no longer matches the one the import computes keys with.
    cn.Ejecuta(QStringLiteral("UPDATE TB_Parametro SET F_VerOrd = 'icu 1.0.0.0/2'"));
    b.Fila(QStringLiteral("CLIN"), {QStringLiteral("CVE_LIN"), QStringLiteral("DESC_LIN")}, {"L1", "Linea"});
    Linea(cn, QStringLiteral("D"), 51, QStringLiteral("F1"), 0, 1, 1, 0, QStringLiteral("C"), QStringLiteral("C9"),
          QStringLiteral("P9"), QStringLiteral("V9"));
    Importacion& imp = b.Abre();
    imp.ImportaLineas();
    // The imported line and the three placeholders from the invoice line are written, but their
    // order-key columns stay Null.
    imp.CompletaCatalogos();
    // Each table holds just one row here, so the union is exactly these four rows.
    EXPECT_EQ(b.Filas(QStringLiteral("SELECT F_NomLin, F_OrdLin FROM TB_Linea "
                                     "UNION ALL SELECT F_NomPro, F_OrdPro FROM TB_Producto "
                                     "UNION ALL SELECT F_NomCli, F_OrdCli FROM TB_Cliente "
                                     "UNION ALL SELECT F_NomVen, F_OrdVen FROM TB_Vendedor")),
              (QStringList{"Linea|<N>", "No Registrado!!!|<N>", "No Registrado!!!|<N>", "No Registrado!!!|<N>"}));
}

}  // namespace
