// The import run: progress share, order of the steps, the company probe, the
// accounting file that cannot be had, a server that never answers, a step that
// fails, the local copy.
#include "import/sae/AperturaSAE.h"
#include "tests/import/ComunImporta.h"
#include "core/db/Llaves.h"
#include "core/Mod_Valtemora.h"
#include "import/sae/ConexionSAE.h"
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#include <gtest/gtest.h>

namespace {

using V = ValorSAE;

// The text of the notice that ends a run that finished. Tests compare the last notice against it,
// not against a prefix.
const QString kFin = QStringLiteral("El proceso de Importación de Información ha finalizado");

// Sets the six boxes of the run in the order base, moves, sales, purchases, receivables, payables.
// The local copy flag and the date ranges are left as they were.
void Marca(Importacion& imp, bool base, bool mov, bool fac, bool com, bool cxc, bool cxp) {
    imp.op.base = base;
    imp.op.movimientos = mov;
    imp.op.facturas = fac;
    imp.op.compras = com;
    imp.op.cxc = cxc;
    imp.op.cxp = cxp;
}

// The table's rows imply these step weights: base 5, moves 3, sales 3, purchases 2, receivables 2,
// payables 2. The share is 100 divided by their sum, with halves rounded to the even integer. For
// example, base and moves sum to 8, and 100/8 = 12.5 becomes 12; all six sum to 17, and 100/17 =
// 5.88 becomes 6.
TEST(Importacion, PorcionDeAvanceRedondeadaAlPar) {
    CarpetaMotor carpeta;
    const struct {
        bool base, mov, fac, com, cxc, cxp;
        int avance;
    } casos[] = {
        {false, false, false, false, true, false, 50},  // 2
        {true, true, false, false, false, false, 12},   // 8: 12.5 goes to the even 12, not 13
        {true, true, true, true, true, true, 6},        // 17: 5.88
        {false, true, false, false, false, false, 33},  // 3
        {true, false, false, false, false, false, 20},  // 5
        {false, false, false, false, true, true, 25},   // 4
        {false, false, true, true, true, true, 11},     // 9: 11.1
        {true, true, true, true, false, false, 8},      // 13: 7.69
        {false, false, false, true, false, false, 50},  // 2
    };
    for (const auto& c : casos) {
        // A fresh import for each case, so boxes ticked by one case never carry into the next.
        Importacion imp(carpeta.Base());
        Marca(imp, c.base, c.mov, c.fac, c.com, c.cxc, c.cxp);
        // The sum is printed on failure, so a wrong share shows which total produced it.
        EXPECT_EQ(Importacion::AvancePorPaso(imp.SumaPesos()), c.avance) << imp.SumaPesos();
    }
    Importacion nada(carpeta.Base());
    Marca(nada, false, false, false, false, false, false);
    // The local copy is not a weighted step. Ticking only it still counts as nothing marked.
    nada.op.copiaLocal = true;
    EXPECT_TRUE(nada.NadaMarcado());
}

// The columns of the concept rows the probe looks for. The order must match the values given to
// Fila.
const QStringList kConcepto{QStringLiteral("NUM_CPTO"), QStringLiteral("DESCR"), QStringLiteral("TIPO")};
// The receivables move columns. The seven values given to Fila below follow this order; the last
// is the status.
const QStringList kCuentaM{QStringLiteral("CVE_CLIE"),   QStringLiteral("NUM_CPTO"),   QStringLiteral("REFER"),
                           QStringLiteral("IMPORTE"),    QStringLiteral("FECHA_APLI"), QStringLiteral("FECHA_VENC"),
                           QStringLiteral("STATUS")};

// Company 3 with only receivables ticked: the probe passes over CONC01 and CONC02,
// every table read ends in 03, the catalogue steps are skipped and the rest of the
// run still happens.
TEST(Importacion, SoloCxcDeLaEmpresa03) {
    // A bench for company 3, so every table it writes carries the suffix 03.
    BancoImporta b(3);
    // Concept 4 is the one the receivables move below refers to through NUM_CPTO.
    b.Fila(QStringLiteral("CONC"), kConcepto, {4, "Abono", "A"});
    b.Fila(QStringLiteral("CONM"), {QStringLiteral("CVE_CPTO"), QStringLiteral("DESCR"), QStringLiteral("CPN")},
           {51, "Ventas", "C"});
    b.Fila(QStringLiteral("CLIE"), {QStringLiteral("CLAVE"), QStringLiteral("NOMBRE")}, {"C1", "Uno"});
    // Midnight UTC, so both dates in the document name read 05/03/2013.
    const QDateTime d = QDateTime(QDate(2013, 3, 5), QTime(0, 0), Qt::UTC);
    // A null status.
    b.Fila(QStringLiteral("CUEN_M"), kCuentaM, {"C1", 4, "R1", 100.0, d, d, V()});
    // The writer must be closed before the run opens the same file.
    b.CierraEscritor();
    Importacion& imp = b.imp;
    Marca(imp, false, false, false, false, true, false);
    imp.op.desde = imp.op.desdeCxc = QDate(2013, 3, 1);
    imp.op.hasta = imp.op.hastaCxc = QDate(2101, 1, 5);  // moved back to 31/12/2100

    // The run finishes with only receivables ticked.
    EXPECT_EQ(Corre(imp, b.avisos), Importacion::Estado::Terminado);
    EXPECT_EQ(imp.V_NumEmp, QStringLiteral("03"));
    // A single step of weight 2 gives a share of 50.
    EXPECT_EQ(imp.V_Avance, 50);
    // Both range ends are clamped, not only the receivables one.
    EXPECT_EQ(imp.op.hastaCxc, QDate(2100, 12, 31));
    EXPECT_EQ(imp.op.hasta, QDate(2100, 12, 31));
    // A single state: the catalogue steps never announce themselves when base is not ticked.
    EXPECT_EQ(b.avance.estados, QStringList{QStringLiteral("Importando Información de CXC...")});
    EXPECT_EQ(b.avance.valores.back(), 100);
    // The amount comes back with its sign flipped. The document name is built from the concept, R:
    // reference, A: application date and V: due date.
    EXPECT_EQ(b.Filas(QStringLiteral("SELECT F_Cliente, F_Import, F_NomDoc FROM TB_Cxc")),
              QStringList{QStringLiteral("C1|-100.0|4  R:R1 A:05/03/2013 V:05/03/2013")});
    // Clients are not imported without the base box.
    EXPECT_EQ(b.Valor(QStringLiteral("SELECT count(*) FROM TB_Cliente")).toInt(), 0);
    // The inventory concepts are written even in a receivables-only run.
    EXPECT_EQ(b.Filas(QStringLiteral("SELECT * FROM TB_ConInv")), QStringList{QStringLiteral("51|Ventas|C")});
    // The run wrote its import date. The untouched bases in the tests below keep 11/11/1111.
    EXPECT_NE(LeeFechaAct(b.Base()), QStringLiteral("11/11/1111"));
    EXPECT_TRUE(Llaves::ExisteLlave(b.Base(), QStringLiteral("Ind_ConCxc")));
    EXPECT_TRUE(Llaves::ExisteRelacion(b.Base(), QStringLiteral("Rel_Produc")));
    // The Firebird connection is released once the run ends.
    EXPECT_FALSE(imp.Cn_FireBird);
    const auto& m = b.avisos.Ultimo();
    EXPECT_EQ(m.mensaje, kFin);
    EXPECT_EQ(m.etiqueta, QStringLiteral("Msg"));
    EXPECT_EQ(m.icono, Icono::Informacion);
}

TEST(Importacion, LaEmpresa12SeEncuentraTrasProbarCONC10) {
    BancoImporta b(12);
    b.Fila(QStringLiteral("VEND"), {QStringLiteral("CVE_VEND"), QStringLiteral("NOMBRE")}, {"V1", "Vendedor"});
    b.CierraEscritor();
    Marca(b.imp, true, false, false, false, false, false);
    // The company number is kept as two digits.
    EXPECT_EQ(Corre(b.imp, b.avisos), Importacion::Estado::Terminado);
    EXPECT_EQ(b.imp.V_NumEmp, QStringLiteral("12"));
    EXPECT_EQ(b.Filas(QStringLiteral("SELECT F_ClaVen, F_NomVen FROM TB_Vendedor")),
              QStringList{QStringLiteral("V1|Vendedor")});
    // With base alone, the five catalogue states appear in this order. The double space before
    // PRODUCTOS is part of the expected text.
    EXPECT_EQ(b.avance.estados,
              (QStringList{QStringLiteral("Importando Información de CLIENTES..."),
                           QStringLiteral("Importando Información de PROVEEDORES..."),
                           QStringLiteral("Importando Información de  PRODUCTOS..."),
                           QStringLiteral("Importando Información de VENDEDORES..."),
                           QStringLiteral("Importando Información de LINEAS...")}));
}

// Nothing is written when the accounting file cannot be had: no company in it, not a
// Firebird file, or a local copy that fails (even with an older copy in place).
TEST(Importacion, SinBaseNoSeEscribeNada) {
    CarpetaMotor c;
    // Opens the session's bases; the cases below read the session's main connection.
    c.AbreBases();
    AvisosGrabados avisos;
    ArchivosSAE a;
    const QString sinEmpresa = a.Ruta(QStringLiteral("SINEMPRESA.FDB"));
    // A Firebird file with no company tables in it.
    EscritorSAE::Crea(sinEmpresa)->Cierra();
    const QString basura = a.Ruta(QStringLiteral("BASURA.FDB"));
    {
        QFile f(basura);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // 20000 bytes of text, which no database engine recognises.
        f.write(QByteArray(20000, 'x'));
    }
    // An older copy of a real company beside a source that has gone.
    const QString vieja = QDir(c.Ruta()).filePath(QStringLiteral("TMPVALTEMORA/EMPRE01.FDB"));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(vieja).path()));
    // An older generated copy at the place the local copy would go. The failed case below must
    // refuse even with it present.
    GeneradorSAE::Genera(ArchivosSAE::Pequenas(vieja));

    const struct {
        const char* nombre;
        QString ruta;
        bool local;
        // The expected start of the notice. It is empty for the file that is not a database, which
        // accepts any start; that text is checked in full further down.
        QString inicio;
    } casos[] = {
        {"no company", sinEmpresa, false, SAE::MensajeSinEmpresa()},
        {"not a Firebird file", basura, false, QString()},
        {"failed local copy", a.Ruta(QStringLiteral("NOESTA/EMPRE01.FDB")), true,
         QStringLiteral("No fue posible crear la copia local")},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.nombre);
        // Cleared so that the count of one notice holds for each case on its own.
        avisos.mensajes.clear();
        c.sesion.V_RutaSAE = k.ruta;
        AvanceGrabado av;
        Importacion imp(*c.sesion.Cn_Base, &av);
        imp.op.entorno = EntornoDe(c);
        imp.op.copiaLocal = k.local;
        imp.op.desde = imp.op.desdeCxc = QDate(2013, 1, 1);
        imp.op.hasta = imp.op.hastaCxc = QDate(2013, 12, 31);
        // Every case stops before any writing and reports the file as not opened.
        EXPECT_EQ(Corre(imp, avisos), Importacion::Estado::NoAbierta);
        ASSERT_EQ(avisos.mensajes.size(), 1u);
        const auto& m = avisos.Ultimo();
        EXPECT_EQ(m.etiqueta, QStringLiteral("Msg"));
        EXPECT_EQ(m.icono, Icono::Critico);
        EXPECT_TRUE(m.mensaje.startsWith(k.inicio)) << m.mensaje.toStdString();
        // The import date of an untouched base is still there.
        EXPECT_EQ(LeeFechaAct(*c.sesion.Cn_Base), QStringLiteral("11/11/1111"));
        // None of the imported tables gained rows.
        for (const char* t : {"TB_Cliente", "TB_Producto", "TB_ConCxc", "TB_ConInv", "TB_Factura", "TB_Cxc"})
            EXPECT_EQ(c.sesion.Cn_Base->Valor(QStringLiteral("SELECT count(*) FROM %1").arg(QLatin1String(t))).toInt(), 0)
                << t;
    }
    // On a file that is not a database the person reads the cause in Spanish before
    // the two lines; Firebird's own text goes to the log.
    static QStringList anotados;
    anotados.clear();
    // Installing a handler replaces the previous one. It is restored right after the run so later
    // tests log normally.
    const QtMessageHandler anterior = qInstallMessageHandler([](QtMsgType, const QMessageLogContext& k, const QString& m) {
        anotados << QString::fromLatin1(k.category) + QLatin1Char(':') + m;
    });
    c.sesion.V_RutaSAE = basura;
    Importacion imp(*c.sesion.Cn_Base);
    imp.op.entorno = EntornoDe(c);
    Corre(imp, avisos);
    qInstallMessageHandler(anterior);
    // The notice carries Firebird's error code, the Spanish cause, and the two fixed lines about
    // the network database and the local copy.
    EXPECT_EQ(avisos.Ultimo().mensaje,
              QStringLiteral("335544323 - El archivo <%1> no es una Base de Datos de SAE® (no es una base de datos de "
                             "Firebird)\nImposible Abrir Base de Datos de Red\n\nIntente seleccionando 'Crear copia Local'")
                  .arg(basura));
    // Exactly one log line, in the valtemora.sae category, holding Firebird's own text.
    ASSERT_EQ(anotados.size(), 1) << anotados.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(anotados[0], QStringLiteral("valtemora.sae:Apertura de la Base de Datos de SAE® - error 335544323 file ") +
                               basura + QStringLiteral(" is not a valid database"));
}

// Returns a file's whole content, or empty when it cannot be opened. It is used to compare the
// main database byte for byte.
QByteArray Bytes(const QString& ruta) {
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A server that takes the connection and never answers (a socket of this computer
// that listens and never reads): the run gives it up after the attach's wait and
// tells the person it could not reach the server; nothing is written.
TEST(Importacion, UnServidorQueNoRespondeSeDejaTrasSuEspera) {
    // Saved so the program wait can be restored once the run is over.
    const int anterior = Conexion::EsperaPrograma();
    Conexion::FijaEsperaPrograma(Conexion::kEsperaOcupada);
    EXPECT_EQ(ConexionSAE::EsperaServidor(), 30);  // a quarter of the two minutes of an action
    // A shorter program wait shrinks the server wait to 1 second, which keeps this test short.
    Conexion::FijaEsperaPrograma(4000);
    ASSERT_EQ(ConexionSAE::EsperaServidor(), 1);

    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(s, 0);
    // Zeroed, so the port is 0 and the system picks a free one when binding.
    sockaddr_in dir{};
    dir.sin_family = AF_INET;
    dir.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(s, reinterpret_cast<sockaddr*>(&dir), sizeof dir), 0);
    // The kernel completes connections up to the backlog of 8. Nothing ever calls accept or reads,
    // so the client connects and waits for an answer that never comes.
    ASSERT_EQ(::listen(s, 8), 0);
    socklen_t largo = sizeof dir;
    // Reads back the port the system chose.
    ASSERT_EQ(::getsockname(s, reinterpret_cast<sockaddr*>(&dir), &largo), 0);
    // The path names the host, then the port after the slash, then the file on that server.
    const QString ruta = QStringLiteral("127.0.0.1/%1:/datos/EMPRE01.FDB").arg(ntohs(dir.sin_port));

    CarpetaMotor c;
    c.AbreBases();
    c.sesion.V_RutaSAE = ruta;
    // A snapshot of the main database, compared after the run to show nothing was written.
    const QByteArray antes = Bytes(c.RutaBase());
    AvanceGrabado avance;
    Importacion imp(c.Base(), &avance);
    imp.op.entorno = EntornoDe(c);
    imp.op.desde = imp.op.desdeCxc = QDate(2013, 1, 1);
    imp.op.hasta = imp.op.hastaCxc = QDate(2013, 12, 31);
    AvisosGrabados avisos;
    QElapsedTimer t;
    t.start();
    EXPECT_EQ(Corre(imp, avisos), Importacion::Estado::NoAbierta);
    const qint64 ms = t.elapsed();
    ::close(s);
    Conexion::FijaEsperaPrograma(anterior);

    // Measured in milliseconds against a wait in seconds. With the wait of 1 second, the run must
    // give up within 11000 ms.
    EXPECT_LT(ms, ConexionSAE::EsperaServidor() * 1000 + 10000);
    ASSERT_EQ(avisos.mensajes.size(), 1u);
    EXPECT_EQ(avisos.Ultimo().mensaje,
              QStringLiteral("335544421 - No fue posible comunicarse con el servidor de la Base de Datos de SAE® <%1>\n"
                             "Imposible Abrir Base de Datos de Red\n\nIntente seleccionando 'Crear copia Local'")
                  .arg(ruta));
    EXPECT_EQ(avisos.Ultimo().icono, Icono::Critico);
    EXPECT_EQ(Bytes(c.RutaBase()), antes);
    // The window says what it waits for while it waits, and is left clear.
    EXPECT_EQ(avance.estados,
              QStringList({QStringLiteral("Conectando con el servidor de SAE®... Espere por favor... "),
                           QString()}));
}

// A range that a ticked box reads and that starts after its end imports nothing of
// its information: the run refuses it, naming both dates, before it copies, marks or
// writes anything (the main database stays byte for byte as it was, the import date
// with it). A range equal at both ends runs, and so does an inverted range that no
// ticked box reads.
TEST(Importacion, UnRangoAlRevesSeRechazaSinEscribirNada) {
    BancoImporta b;
    b.Fila(QStringLiteral("VEND"), {QStringLiteral("CVE_VEND"), QStringLiteral("NOMBRE")}, {"V1", "Vendedor"});
    b.CierraEscritor();
    const QString rutaBase = b.carpeta.RutaBase();
    // The local copy goes under TMPVALTEMORA with the source's file name. Its absence shows a
    // refused run copied nothing.
    const QString copia = QDir(b.carpeta.Ruta()).filePath(QStringLiteral("TMPVALTEMORA/") + QFileInfo(b.ruta).fileName());
    const QString kMov = QStringLiteral("Movimientos al Inventario, Facturas y Compras");
    const QString kCxc = QStringLiteral("Cuentas por Cobrar y por Pagar");
    const QDate d31(2024, 12, 31), d01(2024, 1, 1);
    const struct {
        const char* nombre;
        bool mov, fac, com, cxc, cxp;
        QDate desde, hasta, desdeCxc, hastaCxc;
        // The range named in the refusal. Rows where it is empty are expected to finish.
        QString rango;  // the range refused, empty when the run goes on
        // The two dates as the refusal prints them, start first.
        QString fechas[2];
    } casos[] = {
        {"moves 31/12 to 01/01", true, false, false, false, false, d31, d01, d01, d31, kMov, {"31/12/2024", "01/01/2024"}},
        {"sales only", false, true, false, false, false, QDate(2024, 1, 2), d01, d01, d31, kMov,
         {"02/01/2024", "01/01/2024"}},
        {"purchases only, receivables fine", false, false, true, true, false, d31, d01, d01, d31, kMov,
         {"31/12/2024", "01/01/2024"}},
        {"receivables 31/12 to 01/01", false, false, false, true, false, d01, d31, d31, d01, kCxc,
         {"31/12/2024", "01/01/2024"}},
        {"payables, both ranges the wrong way round", true, false, false, false, true, QDate(2024, 6, 1), d01, d31,
         d01, kMov, {"01/06/2024", "01/01/2024"}},
        {"payables alone", false, false, false, false, true, d31, d01, QDate(2024, 3, 1), QDate(2024, 2, 29), kCxc,
         {"01/03/2024", "29/02/2024"}},
        // The end as the run takes it: past the latest date it is that date.
        {"start after the latest date", true, false, false, false, false, QDate(2101, 1, 2), QDate(2102, 1, 1), d01,
         d31, kMov, {"02/01/2101", "31/12/2100"}},
        {"one day", true, true, true, true, true, d31, d31, d01, d01, QString(), {}},
        {"the range of no ticked box", false, false, false, true, true, d31, d01, d01, d31, QString(), {}},
        {"the other range of no ticked box", true, true, true, false, false, d01, d31, d31, d01, QString(), {}},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.nombre);
        // Removed each time, so the existence check only reflects this case.
        QFile::remove(copia);
        b.avisos.mensajes.clear();
        Importacion imp(b.Base());
        imp.op.entorno = EntornoDe(b.carpeta);
        Marca(imp, false, k.mov, k.fac, k.com, k.cxc, k.cxp);
        // A local copy is asked for, so a run that got past the date check would create the copy.
        imp.op.copiaLocal = true;
        imp.op.desde = k.desde;
        imp.op.hasta = k.hasta;
        imp.op.desdeCxc = k.desdeCxc;
        imp.op.hastaCxc = k.hastaCxc;
        // The date check on its own, called before the run. Its verdict and text must match what
        // the run reports.
        const std::optional<Importacion::FechasInvertidas> revision = imp.RevisaFechas();
        const QByteArray antes = Bytes(rutaBase);
        const QString fechaAntes = LeeFechaAct(b.Base());
        const Importacion::Estado estado = Corre(imp, b.avisos);
        // One notice either way: the refusal, or the final one.
        ASSERT_EQ(b.avisos.mensajes.size(), 1u);
        const Resultado& m = b.avisos.Ultimo();
        if (k.rango.isEmpty()) {
            EXPECT_FALSE(revision);
            EXPECT_EQ(estado, Importacion::Estado::Terminado) << m.mensaje.toStdString();
            EXPECT_EQ(m.mensaje, kFin);
            // Accepted cases write to the main database, so its bytes change.
            EXPECT_NE(Bytes(rutaBase), antes);
            continue;
        }
        // Dates are in dd/MM/yyyy form. In the clamped case, an end of 2102 is printed as
        // 31/12/2100, after the run's own adjustment.
        const QString texto = QStringLiteral("La fecha Desde: ") + k.fechas[0] + QStringLiteral(" es posterior a la fecha Hasta: ") +
                              k.fechas[1] + QStringLiteral(" en el Rango de Fechas de ") + k.rango +
                              QStringLiteral(".\nCorrija el Rango de Fechas, por Favor");
        EXPECT_EQ(estado, Importacion::Estado::Rechazado);
        EXPECT_EQ(m.mensaje, texto);
        EXPECT_EQ(m.etiqueta, QStringLiteral("Error"));
        EXPECT_EQ(m.icono, Icono::Critico);
        ASSERT_TRUE(revision);
        // Set only when the receivables and payables range is the one refused. In the case where
        // both ranges are inverted, the moves range is reported.
        EXPECT_EQ(revision->cxc, k.rango == kCxc);
        EXPECT_EQ(revision->aviso.mensaje, texto);
        EXPECT_EQ(Bytes(rutaBase), antes);
        // No rollback journal beside the base, so no write transaction was started.
        EXPECT_FALSE(QFileInfo::exists(rutaBase + QStringLiteral("-journal")));
        EXPECT_FALSE(QFileInfo::exists(copia));
        EXPECT_EQ(LeeFechaAct(b.Base()), fechaAntes);
        // The Firebird source was never opened.
        EXPECT_FALSE(imp.Cn_FireBird);
        // No messages were gathered by a run that stopped this early.
        EXPECT_TRUE(imp.L_Msg.isEmpty());
    }
}

TEST(Importacion, UnPasoQueFallaSeAvisaYLoImportadoSeQueda) {
    BancoImporta b;
    b.Fila(QStringLiteral("VEND"), {QStringLiteral("CVE_VEND"), QStringLiteral("NOMBRE")}, {"V1", "Vendedor"});
    b.CierraEscritor();
    {
        auto w = EscritorSAE::Abre(b.ruta);
        // Without this table the receivables step must fail when it reads it.
        w->Ejecuta(QStringLiteral("DROP TABLE CUEN_M01"));
        w->Cierra();
    }
    // Base runs first and succeeds; receivables then fails on the dropped table.
    Marca(b.imp, true, false, false, false, true, false);
    b.imp.op.desdeCxc = QDate(2013, 1, 1);
    b.imp.op.hastaCxc = QDate(2013, 12, 31);
    EXPECT_EQ(Corre(b.imp, b.avisos), Importacion::Estado::Fallo);
    const auto& m = b.avisos.Ultimo();
    EXPECT_EQ(m.etiqueta, QStringLiteral("Error"));
    EXPECT_EQ(m.icono, Icono::Critico);
    // The failure notice names the missing table.
    EXPECT_TRUE(m.mensaje.contains(QStringLiteral("CUEN_M01"))) << m.mensaje.toStdString();
    EXPECT_EQ(b.avisos.mensajes.size(), 1u);
    // The vendor written by the base step stays after the later step fails.
    EXPECT_EQ(b.Filas(QStringLiteral("SELECT F_ClaVen FROM TB_Vendedor")), QStringList{QStringLiteral("V1")});
    EXPECT_FALSE(b.imp.Cn_FireBird);
    // A run that failed does not write the import date.
    EXPECT_EQ(LeeFechaAct(b.Base()), QStringLiteral("11/11/1111"));
    // The relations dropped for the copy are back.
    EXPECT_TRUE(Llaves::ExisteRelacion(b.Base(), QStringLiteral("Rel_Cliente")));
}

TEST(Importacion, CopiaLocal) {
    BancoImporta b;
    b.Fila(QStringLiteral("CLIN"), {QStringLiteral("CVE_LIN"), QStringLiteral("DESC_LIN")}, {"L1", "Linea"});
    b.CierraEscritor();
    Marca(b.imp, true, false, false, false, false, false);
    // The run must read from a copy made under the folder's TMPVALTEMORA, not from the source
    // file.
    b.imp.op.copiaLocal = true;
    EXPECT_EQ(Corre(b.imp, b.avisos), Importacion::Estado::Terminado);
    const QString copia = QDir(b.carpeta.Ruta()).filePath(QStringLiteral("TMPVALTEMORA/EMPRE01.FDB"));
    // After the run, the Firebird path the import used is the copy's path.
    EXPECT_EQ(b.imp.V_RutaFB, copia);
    EXPECT_TRUE(QFile::exists(copia));
    // Preparing the copy is the first state the window shows, before any catalogue step.
    EXPECT_EQ(b.avance.estados.first(),
              QStringLiteral("Preparando DB de FireBird®... Espere unos segundos por favor... "));
    EXPECT_EQ(b.Filas(QStringLiteral("SELECT F_ClaLin, F_NomLin FROM TB_Linea")), QStringList{QStringLiteral("L1|Linea")});
}

}  // namespace
