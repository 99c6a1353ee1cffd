// Inventory moves and the serial and batch lookups against real Firebird files.
#include "tests/import/ArchivosSAE.h"
#include "core/db/ErrorBD.h"
#include "tools/GeneradorSAE.h"
#include "tests/import/PruebaDocumentosSoporte.h"
#include <gtest/gtest.h>

using namespace PruebaDocumentos;

namespace {

using V = ValorSAE;

QDateTime Momento(int a, int m, int d, int h = 0, int mi = 0) { return QDateTime(QDate(a, m, d), QTime(h, mi), Qt::UTC); }

// Party kind of each inventory concept as the concept catalogue gives it.
std::map<qint64, QString> Partes(ConexionSAE& cn) {
    std::map<qint64, QString> r;
    CursorSAE c = cn.Consulta(QStringLiteral("SELECT CVE_CPTO, CPN FROM CONM01"));
    while (c.Siguiente()) {
        if (c.EsNulo(0)) continue;
        const QString cpn = c.Texto(1).value_or(QString());
        r[*c.Entero(0)] = cpn == QLatin1String("C") ? QStringLiteral("C") : cpn == QLatin1String("P") ? QStringLiteral("V") : QStringLiteral("M");
    }
    return r;
}

// The rows the three move groups must give, worked out from MINVE.
std::vector<Fila> Esperadas(ConexionSAE& cn, const QDate& desde, const QDate& hasta, const QString& grupos) {
    const auto empaques = UnidadesEmpaque(cn, QStringLiteral("01"));
    const auto series = Series(cn, QStringLiteral("01"));
    const auto partes = Partes(cn);
    std::vector<Fila> r;
    CursorSAE c = cn.Consulta(QStringLiteral("SELECT * FROM MINVE01"));
    const auto txt = [&](const char* col, int nulo) {
        const auto b = c.Bytes(QLatin1String(col));
        return b ? Rutinas::CorrigeTexto(*b) : Blancos(nulo);
    };
    // A Null number is written as Null, and so is a product with it.
    const auto num = [&](const char* col) { return c.Real(QLatin1String(col)); };
    const auto valor = [](std::optional<double> v) { return v ? QVariant(*v) : QVariant(); };
    const auto por = [](std::optional<double> a, std::optional<double> b) -> std::optional<double> {
        if (!a || !b) return std::nullopt;
        return *a * *b;
    };
    while (c.Siguiente()) {
        const std::optional<qint64> cpto = c.Entero(QStringLiteral("CVE_CPTO"));
        const QDate dia = c.FechaHora(QStringLiteral("FECHA_DOCU"))->date();
        if (!cpto || dia < desde || dia > hasta) continue;
        const qint64 k = *cpto;
        const bool cli = k == 2 || k == 4 || k == 51 || k == 56, prv = k == 1 || k == 5 || k == 52 || k == 57;
        const QString aux = cli ? QStringLiteral("B") : prv ? QStringLiteral("C") : QStringLiteral("A");
        if (!grupos.contains(aux)) continue;
        const int signo = k > 50 ? -1 : 1;  // in every group an exit is a concept above 50
        const std::optional<double> u = por(num("CANT"), double(signo));
        const QString prod = txt("CVE_ART", 16), refer = txt("REFER", 20);
        const std::optional<qint64> alm = c.Entero(QStringLiteral("ALMACEN"));
        Fila f;
        f[QStringLiteral("F_IDMod")] = QStringLiteral("M");
        f[QStringLiteral("F_CVM")] = cli ? QStringLiteral("C") : prv ? QStringLiteral("V")
                                                                     : (partes.count(k) ? partes.at(k) : QStringLiteral("M"));
        f[QStringLiteral("F_ClaDoc")] = refer;
        f[QStringLiteral("F_Cliente")] = txt("CLAVE_CLPV", 10);
        f[QStringLiteral("F_Vende")] = prv ? Blancos(5) : txt("VEND", 5);
        f[QStringLiteral("F_FecApl")] = dia;
        f[QStringLiteral("F_Consig")] = Blancos(5);
        f[QStringLiteral("F_NumMon")] = QStringLiteral("1");
        f[QStringLiteral("F_Produc")] = prod;
        f[QStringLiteral("F_UniVen")] = txt("UNI_VENTA", 2);
        f[QStringLiteral("F_TipPro")] = txt("TIPO_PROD", 1);
        f[QStringLiteral("F_NumAlm")] = alm ? QVariant(*alm) : QVariant();
        f[QStringLiteral("F_Unidad")] = valor(u);
        f[QStringLiteral("F_UniPaq")] = valor(por(u, double(Empaque(empaques, prod))));
        f[QStringLiteral("F_VtaBru")] = aux == QLatin1String("A") ? valor(por(u, num("PRECIO"))) : QVariant(0.0);
        f[QStringLiteral("F_ImpMov")] = aux == QLatin1String("A") ? QVariant(0.0) : valor(por(u, num("PRECIO")));
        f[QStringLiteral("F_Costo")] = valor(por(u, num("COSTO")));
        for (const char* cero : {"F_Desct1", "F_DesTot", "F_VtaNet", "F_Utilid", "F_ImpSum", "F_GInd", "F_DllVB", "F_VtaTot"})
            f[QLatin1String(cero)] = 0.0;
        f[QStringLiteral("F_TipCam")] = 1.0;
        f[QStringLiteral("F_Precio")] = valor(prv ? num("COSTO") : num("PRECIO"));
        f[QStringLiteral("F_NCon")] = k;
        f[QStringLiteral("F_FConv")] = valor(num("FACTOR_CON"));
        f[QStringLiteral("F_NSer")] = c.Entero(QStringLiteral("REG_SERIE")).value_or(0) > 0
                                          ? SerieEsperada(series, prod, refer, k, alm)
                                          : QStringLiteral(" ");
        const qint64 enlace = c.Entero(QStringLiteral("E_LTPD")).value_or(0);
        const auto [lote, cad] = enlace > 0 ? LoteEsperado(cn, QStringLiteral("01"), enlace)
                                            : std::pair<QString, QDate>{QStringLiteral(" "), QDate(1111, 11, 11)};
        f[QStringLiteral("F_NLot")] = lote;
        f[QStringLiteral("F_FCad")] = cad;
        f[QStringLiteral("F_Aux")] = aux;
        r.push_back(f);
    }
    return r;
}

void Agrega(Conexion& cn, const QString& aux, const QDate& dia, const QString& doc) {
    cn.Ejecuta(QStringLiteral("INSERT INTO TB_Factura (F_Aux, F_FecApl, F_ClaDoc, F_Unidad) VALUES (?, ?, ?, 1)"),
               {aux, dia, doc});
}

QStringList Documentos(Conexion& cn, const QString& donde) {
    QStringList r;
    for (const Fila& f : Filas(cn, donde + QStringLiteral(" ORDER BY F_Aux, F_ClaDoc")))
        r << f.value(QStringLiteral("F_Aux")).toString() + QLatin1Char(':') + f.value(QStringLiteral("F_ClaDoc")).toString();
    return r;
}

TEST(ImportaMovimientos, CadaGrupoReemplazaSoloSusFilasDelRango) {
    ArchivosSAE a;
    const QString ruta = a.Genera(QStringLiteral("EMPRESA.FDB"));
    const QDate desde(2013, 1, 1), hasta(2013, 6, 30);
    Montaje e(ruta, desde, hasta);
    // Rows of every group inside the range and on the days around it.
    for (const char* aux : {"A", "B", "C", "D", "E"}) {
        Agrega(e.Base(), QLatin1String(aux), QDate(2013, 3, 15), QStringLiteral("PREVIA"));
        Agrega(e.Base(), QLatin1String(aux), desde.addDays(-1), QStringLiteral("ANTES"));
        Agrega(e.Base(), QLatin1String(aux), hasta.addDays(1), QStringLiteral("DESPUES"));
    }
    const QString ajenas = QStringLiteral("F_ClaDoc IN ('PREVIA', 'ANTES', 'DESPUES')");

    e.imp.ImportaMovCli();
    EXPECT_EQ(Documentos(e.Base(), ajenas),
              QStringList({"A:ANTES", "A:DESPUES", "A:PREVIA", "B:ANTES", "B:DESPUES", "C:ANTES", "C:DESPUES", "C:PREVIA",
                           "D:ANTES", "D:DESPUES", "D:PREVIA", "E:ANTES", "E:DESPUES", "E:PREVIA"}));
    Compara(Esperadas(*e.imp.Cn_FireBird, desde, hasta, QStringLiteral("B")),
            Filas(e.Base(), QStringLiteral("F_Aux = 'B' AND NOT (") + ajenas + QLatin1Char(')')));

    // All three, twice: the same rows, and the documents' rows untouched.
    std::vector<Fila> primera;
    for (int vez = 0; vez < 2; ++vez) {
        e.imp.ImportaMovInv();
        e.imp.ImportaMovCli();
        e.imp.ImportaMovPrv();
        std::vector<Fila> filas = Filas(e.Base(), QStringLiteral("NOT (") + ajenas + QLatin1Char(')'));
        if (vez == 0) primera = filas;
        else Compara(primera, filas);
    }
    EXPECT_EQ(Documentos(e.Base(), ajenas),
              QStringList({"A:ANTES", "A:DESPUES", "B:ANTES", "B:DESPUES", "C:ANTES", "C:DESPUES", "D:ANTES", "D:DESPUES",
                           "D:PREVIA", "E:ANTES", "E:DESPUES", "E:PREVIA"}));
    Compara(Esperadas(*e.imp.Cn_FireBird, desde, hasta, QStringLiteral("ABC")), primera);

    // What the generated cases must have exercised: the last day's late moves, a Null
    // reference, a quote, a party-less concept, serials and batches.
    const auto hay = [&](const QString& donde) { return !Filas(e.Base(), donde).empty(); };
    EXPECT_TRUE(hay(QStringLiteral("F_Aux = 'C' AND F_FecApl = '2013-06-30'")));
    EXPECT_TRUE(hay(QStringLiteral("F_ClaDoc = '") + Blancos(20) + QLatin1Char('\'')));
    EXPECT_TRUE(hay(QStringLiteral("F_ClaDoc = 'M QUOTE'")));
    EXPECT_TRUE(hay(QStringLiteral("F_Aux = 'A' AND F_CVM = 'M'")));
    EXPECT_TRUE(hay(QStringLiteral("F_Aux = 'A' AND F_Unidad < 0")));
    EXPECT_TRUE(hay(QStringLiteral("F_NSer <> ' '")));
    EXPECT_TRUE(hay(QStringLiteral("F_NLot <> ' '")));

    // A range without moves still empties the group's days and leaves the bar alone.
    Agrega(e.Base(), QStringLiteral("A"), QDate(2014, 3, 15), QStringLiteral("SIN MOVIMIENTOS"));
    Agrega(e.Base(), QStringLiteral("B"), QDate(2014, 3, 15), QStringLiteral("SIN MOVIMIENTOS"));
    e.imp.op.desde = e.imp.op.hasta = QDate(2014, 3, 15);
    const int barra = e.imp.Pr_Pro1;
    e.imp.ImportaMovInv();
    EXPECT_EQ(e.imp.Pr_Pro1, barra);
    EXPECT_EQ(Documentos(e.Base(), QStringLiteral("F_FecApl = '2014-03-15'")), QStringList({"B:SIN MOVIMIENTOS"}));
}

// A file with only the tables a move step reads, MINVE with a reference wider than
// the main database's column.
QString ArchivoReferenciaLarga(ArchivosSAE& a) {
    const QString ruta = a.Ruta(QStringLiteral("LARGA.FDB"));
    auto w = EscritorSAE::Crea(ruta);
    for (const char* ddl : {"CREATE TABLE CONC01 (NUM_CPTO INTEGER)", "CREATE TABLE CONM01 (CVE_CPTO INTEGER, DESCR VARCHAR(20), CPN VARCHAR(1))",
                            "CREATE TABLE INVE01 (CVE_ART VARCHAR(16), UNI_EMP DOUBLE PRECISION)",
                            "CREATE TABLE MINVE01 (CVE_CPTO INTEGER, REFER VARCHAR(40), CLAVE_CLPV VARCHAR(10), VEND VARCHAR(5), "
                            "FECHA_DOCU TIMESTAMP, CVE_ART VARCHAR(16), UNI_VENTA VARCHAR(10), TIPO_PROD VARCHAR(1), "
                            "ALMACEN SMALLINT, CANT DOUBLE PRECISION, PRECIO DOUBLE PRECISION, COSTO DOUBLE PRECISION, "
                            "FACTOR_CON DOUBLE PRECISION, REG_SERIE INTEGER, E_LTPD INTEGER)"})
        w->Ejecuta(QLatin1String(ddl));
    w->Confirma();
    const QStringList cols{"CVE_CPTO", "REFER", "FECHA_DOCU", "CVE_ART", "CANT", "PRECIO", "COSTO"};
    for (const char* ref : {"M1", "M2", "M3-CON-REFERENCIA-DEMASIADO-LARGA", "M4"})
        w->Inserta(QStringLiteral("MINVE01"), cols, {53, ref, Momento(2013, 5, 10), "P1", 2.0, 10.0, 6.0});
    w->Cierra();
    return ruta;
}

TEST(ImportaMovimientos, UnFalloDejaElRangoComoLoDejoLaImportacionAnterior) {
    ArchivosSAE a;
    Montaje e(ArchivoReferenciaLarga(a), QDate(2013, 5, 1), QDate(2013, 5, 31));
    Agrega(e.Base(), QStringLiteral("A"), QDate(2013, 5, 10), QStringLiteral("VIEJA"));
    Agrega(e.Base(), QStringLiteral("B"), QDate(2013, 5, 10), QStringLiteral("OTRO GRUPO"));

    EXPECT_THROW(e.imp.ImportaMovInv(), ErrorBD);
    // Nothing left pending, and the group's delete went with the moves written
    // before the failing one: another connection sees the previous rows.
    EXPECT_FALSE(e.Base().EnTransaccion());
    auto otra = Conexion::Abre(e.carpeta.RutaBase());
    EXPECT_EQ(Documentos(*otra, QStringLiteral("1 = 1")), QStringList({"A:VIEJA", "B:OTRO GRUPO"}));
}

// A file whose moves hold Null numbers (May) and values the lookups cannot take
// (June): a concept beyond 16 bits with serial numbers, a batch link beyond 32 bits.
QString ArchivoNulosYRangos(ArchivosSAE& a) {
    const QString ruta = a.Ruta(QStringLiteral("NULOS.FDB"));
    auto w = EscritorSAE::Crea(ruta);
    for (const char* ddl : {"CREATE TABLE CONC01 (NUM_CPTO INTEGER)", "CREATE TABLE CONM01 (CVE_CPTO INTEGER, DESCR VARCHAR(20), CPN VARCHAR(1))",
                            "CREATE TABLE INVE01 (CVE_ART VARCHAR(16), UNI_EMP DOUBLE PRECISION)",
                            "CREATE TABLE HNUMSER01 (NUM_SER VARCHAR(20), CVE_ART VARCHAR(16), CVE_DOC VARCHAR(20), "
                            "TIP_MOV INTEGER, ALMACEN SMALLINT)",
                            "CREATE TABLE MINVE01 (CVE_CPTO INTEGER, REFER VARCHAR(20), CLAVE_CLPV VARCHAR(10), VEND VARCHAR(5), "
                            "FECHA_DOCU TIMESTAMP, CVE_ART VARCHAR(16), UNI_VENTA VARCHAR(10), TIPO_PROD VARCHAR(1), "
                            "ALMACEN SMALLINT, CANT DOUBLE PRECISION, PRECIO DOUBLE PRECISION, COSTO DOUBLE PRECISION, "
                            "FACTOR_CON DOUBLE PRECISION, REG_SERIE INTEGER, E_LTPD BIGINT)",
                            "CREATE TABLE ENLACE_LTPD01 (E_LTPD INTEGER, REG_LTPD INTEGER)",
                            "CREATE TABLE LTPD01 (REG_LTPD INTEGER, LOTE VARCHAR(20), FCHCADUC TIMESTAMP)"})
        w->Ejecuta(QLatin1String(ddl));
    w->Confirma();
    w->Inserta(QStringLiteral("INVE01"), {"CVE_ART", "UNI_EMP"}, {"P1", 12.0});
    // The serial a line without warehouse must not take, and the one of warehouse 1.
    const QStringList serie{"NUM_SER", "CVE_ART", "CVE_DOC", "TIP_MOV", "ALMACEN"};
    w->Inserta(QStringLiteral("HNUMSER01"), serie, {"S-ALM1", "P1", "N1", 53, 1});
    w->Inserta(QStringLiteral("HNUMSER01"), serie, {"S-CERO", "P1", "R1", 0, 1});
    // The batch of link 2, which 2^32 + 2 narrowed to 32 bits would take.
    w->Inserta(QStringLiteral("ENLACE_LTPD01"), {"E_LTPD", "REG_LTPD"}, {2, 2});
    w->Inserta(QStringLiteral("LTPD01"), {"REG_LTPD", "LOTE", "FCHCADUC"}, {2, "L-OTRO", Momento(2014, 1, 1)});
    const QStringList cols{"CVE_CPTO", "REFER",   "FECHA_DOCU", "CVE_ART",  "ALMACEN", "CANT",
                           "PRECIO",   "COSTO",   "FACTOR_CON", "REG_SERIE", "E_LTPD"};
    const V n;
    w->Inserta(QStringLiteral("MINVE01"), cols, {53, "N1", Momento(2013, 5, 10), "P1", n, n, 10.0, 6.0, n, 1, n});
    w->Inserta(QStringLiteral("MINVE01"), cols, {53, "N2", Momento(2013, 5, 11), "P1", 3, 2.0, n, n, 1.5, n, n});
    w->Inserta(QStringLiteral("MINVE01"), cols, {2, "N3", Momento(2013, 5, 12), "P1", 1, 4.0, 5.0, n, n, n, n});
    // 65536 narrowed to 16 bits is 0: it would take the serial of concept 0.
    w->Inserta(QStringLiteral("MINVE01"), cols, {65536, "R1", Momento(2013, 6, 10), "P1", 1, 1.0, 1.0, 1.0, 1.0, 1, n});
    w->Inserta(QStringLiteral("MINVE01"), cols,
               {53, "R2", Momento(2013, 6, 20), "P1", 1, 1.0, 1.0, 1.0, 1.0, n, V(qint64(4294967298LL))});
    w->Cierra();
    return ruta;
}

TEST(ImportaMovimientos, NumerosNulosSeQuedanNulos) {
    ArchivosSAE a;
    Montaje e(ArchivoNulosYRangos(a), QDate(2013, 5, 1), QDate(2013, 5, 31));
    e.imp.ImportaMovInv();
    e.imp.ImportaMovCli();
    // Worked out from the file: a Null number and every product with it stay Null;
    // the warehouse is ALMACEN as read, and a line without it looks up no serial.
    Compara(Esperadas(*e.imp.Cn_FireBird, QDate(2013, 5, 1), QDate(2013, 5, 31), QStringLiteral("ABC")),
            Filas(e.Base(), QStringLiteral("1 = 1")));
    const auto n1 = Filas(e.Base(), QStringLiteral("F_ClaDoc = 'N1'"));
    ASSERT_EQ(n1.size(), 1u);
    for (const char* nulo : {"F_NumAlm", "F_Unidad", "F_UniPaq", "F_VtaBru", "F_Costo", "F_FConv"})
        EXPECT_TRUE(n1[0].value(QLatin1String(nulo)).isNull()) << nulo;
    EXPECT_EQ(n1[0].value(QStringLiteral("F_NSer")).toString(), QStringLiteral(" "));
    const auto n2 = Filas(e.Base(), QStringLiteral("F_ClaDoc = 'N2'"));
    ASSERT_EQ(n2.size(), 1u);
    EXPECT_EQ(n2[0].value(QStringLiteral("F_NumAlm")).toLongLong(), 3);
    EXPECT_DOUBLE_EQ(n2[0].value(QStringLiteral("F_UniPaq")).toDouble(), -24.0);
    for (const char* nulo : {"F_VtaBru", "F_Costo", "F_Precio"})
        EXPECT_TRUE(n2[0].value(QLatin1String(nulo)).isNull()) << nulo;
}

TEST(ImportaMovimientos, ValorFueraDeRangoEsErrorDeSuFila) {
    ArchivosSAE a;
    const QString ruta = ArchivoNulosYRangos(a);
    for (auto [desde, hasta, columna] : {std::tuple{QDate(2013, 6, 1), QDate(2013, 6, 15), "CVE_CPTO"},
                                         std::tuple{QDate(2013, 6, 16), QDate(2013, 6, 30), "E_LTPD"}}) {
        SCOPED_TRACE(columna);
        Montaje e(ruta, desde, hasta);
        try {
            e.imp.ImportaMovInv();
            ADD_FAILURE() << "sin error";
        } catch (const ErrorSAE& x) {
            EXPECT_TRUE(x.Texto().contains(QLatin1String(columna))) << x.Texto().toStdString();
        }
        // Nothing of the row was written under another row's answer.
        EXPECT_TRUE(Filas(e.Base(), QStringLiteral("F_NSer = 'S-CERO' OR F_NLot = 'L-OTRO'")).empty());
    }
}

// ---- Serial number and batch lookups ------------------------------------------------

QString ArchivoSeriesYLotes(ArchivosSAE& a) {
    const QString ruta = a.Ruta(QStringLiteral("SERIES.FDB"));
    auto w = EscritorSAE::Crea(ruta);
    w->CreaTablas(1);
    const QStringList serie{"NUM_SER", "CVE_ART", "CVE_DOC", "TIP_MOV", "ALMACEN"};
    const std::vector<std::vector<V>> series = {
        {"B7", "P1", "D1", 51, 1},  {"A3", "P1", "D1", 51, 1},      {"C0", "P1", "D1", 2, 1},
        {"X1", "P1", "D1", 51, 2},  {V(), "P2", "D1", 51, 1},       {"Z9", "P2", "D1", 51, 1},
        {"S'1|x", "P3", "M QUOTE", 4, 1}, {"Q1", "P4", "M'Q", 4, 1}};
    for (const auto& s : series) w->Inserta(QStringLiteral("HNUMSER01"), serie, s);
    const QStringList enlace{"E_LTPD", "REG_LTPD"}, lote{"REG_LTPD", "LOTE", "FCHCADUC"};
    const QDateTime cad = Momento(2014, 2, 3, 10, 0);
    w->Inserta(QStringLiteral("ENLACE_LTPD01"), enlace, {1, 100});  // no batch row
    w->Inserta(QStringLiteral("ENLACE_LTPD01"), enlace, {2, 2});
    w->Inserta(QStringLiteral("LTPD01"), lote, {2, V(), cad});
    w->Inserta(QStringLiteral("ENLACE_LTPD01"), enlace, {3, 3});
    w->Inserta(QStringLiteral("LTPD01"), lote, {3, "L-3", V()});
    w->Inserta(QStringLiteral("ENLACE_LTPD01"), enlace, {4, 4});
    w->Inserta(QStringLiteral("LTPD01"), lote, {4, "L'4|b", cad});
    w->Inserta(QStringLiteral("ENLACE_LTPD01"), enlace, {5, 5});
    w->Inserta(QStringLiteral("LTPD01"), lote, {5, "L-PRIMERO", cad});
    w->Inserta(QStringLiteral("ENLACE_LTPD01"), enlace, {5, 6});
    w->Inserta(QStringLiteral("LTPD01"), lote, {6, "L-SEGUNDO", cad.addYears(1)});
    w->Cierra();
    return ruta;
}

TEST(LecturasSAE, SerieEnOrdenDeNumeroYMarcasDeLote) {
    ArchivosSAE a;
    Montaje e(ArchivoSeriesYLotes(a), QDate(2013, 1, 1), QDate(2013, 12, 31));

    // A line without warehouse gets one blank without asking the accounting database.
    QString serie = QStringLiteral("?");
    e.imp.LeeNumSerie(QStringLiteral("P1"), QStringLiteral("D1"), 51, std::nullopt, serie);
    EXPECT_EQ(serie, QStringLiteral(" "));
    EXPECT_EQ(e.imp.V_Series, nullptr);

    struct CasoSerie {
        const char *art, *doc;
        qint16 concepto, almacen;
        const char* esperada;
    };
    const CasoSerie casos[] = {
        {"P1", "D1", 51, 1, "A3"},         // B7 and A3: the first in order
        {"P1", "D1", 2, 1, "C0"},          // by concept
        {"P1", "D1", 51, 2, "X1"},         // by warehouse
        {"P1", "D1", 51, 3, " "},          // none
        {"P2", "D1", 51, 1, " "},          // a Null first in order
        {"P3", "M QUOTE", 4, 1, "S'1|x"},  // the serial as stored, quote and bar kept
        {"P4", "M Q", 4, 1, " "},          // the cleaned key does not match the stored raw one
        {"P4", "M'Q", 4, 1, "Q1"},         // a quote in a key is a value, not statement text
    };
    for (const CasoSerie& c : casos) {
        SCOPED_TRACE(std::string(c.art) + "/" + c.doc);
        e.imp.LeeNumSerie(QLatin1String(c.art), QLatin1String(c.doc), c.concepto, c.almacen, serie);
        EXPECT_EQ(serie, QLatin1String(c.esperada));
    }

    struct CasoLote {
        qint32 enlace;
        const char* lote;
        QDate caducidad;
    };
    const QDate sin(1111, 11, 11);
    const CasoLote lotes[] = {
        {1, " ", sin},                                // a link without batch row
        {2, " ", sin},                                // a Null batch keeps both markers
        {3, "L-3", sin},                              // a batch without expiry
        {4, "L 4 b", QDate(2014, 2, 3)},              // cleaned, and the expiry without its time
        {5, "L-PRIMERO", QDate(2014, 2, 3)},          // two batch rows: the first read
        {7, " ", sin},                                // an unknown link
    };
    for (const CasoLote& c : lotes) {
        SCOPED_TRACE(c.enlace);
        QString lote = QStringLiteral("?");
        QDate cad;
        e.imp.LeeLote(c.enlace, lote, cad);
        EXPECT_EQ(lote, QLatin1String(c.lote));
        EXPECT_EQ(cad, c.caducidad);
    }
}

}  // namespace
