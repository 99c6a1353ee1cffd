// Compaction and purge of the main database, driven through the windows' controls
// against real database files.
#include "tests/fixtures/CarpetaPrueba.h"
#include "core/db/Compactacion.h"
#include "core/db/Conexion.h"
#include "core/ui/For_ComBD.h"
#include "core/ui/For_Depura.h"
#include "core/db/Llaves.h"
#include "core/Mantenimiento.h"
#include <QApplication>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProgressBar>
#include <QTemporaryDir>
#include <QPushButton>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <algorithm>
#include "core/ui/SesionPrograma.h"

namespace {

// Whole texts the message service must receive: the two confirmation questions and the two success
// notices. Comparisons are exact, so any change of wording in the windows has to be made here too.
const QString kPreguntaCom = QStringLiteral("¿Esta Ud. Seguro de COMPACTAR la Base de Datos de Valtemora?");
const QString kPreguntaDep = QStringLiteral("¿Esta Ud. Seguro de DEPURAR la Información de Valtemora?");
const QString kCompactada = QStringLiteral("Proceso de COMPACTACION se ha efectuado correctamente!!!");
const QString kDepurada = QStringLiteral("Proceso de DEPURACION Efectuado Correctamente!!!");

// One movement line to insert: document key, F_FecApl text, and F_Aux kind; fecha may carry a time
// of day after the date.
struct Linea {
    QString doc, fecha, aux;
};

// Movement lines around March 2013, every kind on every date, one with a time of day.
std::vector<Linea> Lineas() {
    // Six dates times five kinds gives 30 lines, D001 to D030 in date order.
    std::vector<Linea> r;
    const QStringList fechas = {"2013-02-28", "2013-03-01", "2013-03-15", "2013-03-31", "2013-03-31 10:00:00",
                                "2013-04-01"};
    int n = 0;
    for (const QString& f : fechas)
        for (const char* aux : {"A", "B", "C", "D", "E"})
            r.push_back({QStringLiteral("D%1").arg(++n, 3, 10, QLatin1Char('0')), f, QLatin1String(aux)});
    return r;
}

// Seeds one client, one supplier, one product, one receivables concept, one inventory concept and
// two receivables rows, then the 30 movement lines.
void Llena(Conexion& cn) {
    cn.EjecutaScript(QStringLiteral(
        "INSERT INTO TB_Cliente (F_CV, F_ClaCli, F_NomCli) VALUES ('C', 'C1', 'CLIENTE'), ('V', 'P1', 'PROVEEDOR');"
        "INSERT INTO TB_Producto (F_ClaPro, F_NomPro) VALUES ('A1', 'ARTICULO');"
        "INSERT INTO TB_ConCxc (F_CVCon, F_NumCon, F_NomCon) VALUES ('C', 1, 'FACTURA');"
        "INSERT INTO TB_ConInv (F_ConInv, F_ConDes) VALUES (51, 'VENTA');"
        "INSERT INTO TB_Cxc (F_CVC, F_Cliente, F_Refer, F_Import, F_FecApl) VALUES "
        "('C', 'C1', 'R1', 100, '2013-03-15'), ('V', 'P1', 'R2', 50, '2013-03-01');"));
    // The 30 inserts run in one transaction that Confirma commits.
    Transaccion t(cn);
    for (const Linea& l : Lineas())
        cn.Ejecuta(QStringLiteral("INSERT INTO TB_Factura (F_CVM, F_ClaDoc, F_Cliente, F_Produc, F_FecApl, F_Aux, "
                                  "F_VtaNet) VALUES (?, ?, ?, 'A1', ?, ?, 10)"),
                   {l.aux == QLatin1String("C") ? QStringLiteral("V") : QStringLiteral("C"), l.doc,
                    l.aux == QLatin1String("C") ? QStringLiteral("P1") : QStringLiteral("C1"), l.fecha, l.aux});
    t.Confirma();
}

// Every row of the named tables (all tables but TB_Factura when none is named), as text.
QStringList Filas(Conexion& cn, QStringList tablas = {}) {
    // With no table named, the names come from sqlite_master in name order, so two dumps line up
    // table by table.
    if (tablas.isEmpty()) {
        Sentencia m = cn.Prepara(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND "
                                                   "name <> 'TB_Factura' ORDER BY name"));
        while (m.Paso()) tablas << m.Texto(0);
    }
    // Each table's dump is appended in turn, so the result depends on the order of tablas.
    QStringList r;
    for (const QString& t : tablas) {
        r << VolcadoTabla(cn, t);
    }
    return r;
}

// Document keys of every movement line, sorted as text.
QStringList Documentos(Conexion& cn) {
    QStringList r;
    Sentencia q = cn.Prepara(QStringLiteral("SELECT F_ClaDoc FROM TB_Factura ORDER BY F_ClaDoc"));
    while (q.Paso()) r << q.Texto(0);
    return r;
}

// Gives an empty array when the file cannot be opened.
QByteArray Bytes(const QString& ruta) {
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// stat follows links, so for a link this is the target's inode; st starts zeroed, so a failed stat
// gives 0.
ino_t Inodo(const QString& ruta) {
    struct stat st {};
    ::stat(QFile::encodeName(ruta).constData(), &st);
    return st.st_ino;
}

// The button is found by object name. An ASSERT failure here leaves only this helper, not the
// calling test. The tests read every result right after the click, so the whole flow runs inside
// it.
void Pulsa(QWidget& w, const char* nombre) {
    auto* b = w.findChild<QPushButton*>(QLatin1String(nombre));
    ASSERT_NE(b, nullptr) << nombre;
    b->click();
}

// ---------------------------------------------------------------------------
// Purge

TEST(For_Depura, BorraElRangoInclusivoYNadaMas) {
    // The third case starts after it ends: f < 31 Mar or f > 1 Mar holds for every date, so quedan
    // keeps all 30 lines and nothing may be deleted.
    struct Caso {
        const char* nombre;
        QDate desde, hasta;
    };
    // March removes four dates of five lines each, leaving D001–D005 and D026–D030. One day
    // removes only D011–D015.
    const Caso casos[] = {
        {"March", QDate(2013, 3, 1), QDate(2013, 3, 31)},
        {"one day", QDate(2013, 3, 15), QDate(2013, 3, 15)},
        {"first date after the last", QDate(2013, 3, 31), QDate(2013, 3, 1)},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        // A fresh folder for each case, so no case sees another's deletes.
        CarpetaPrueba c;
        c.AbreBases();
        Llena(*c.sesion.Cn_Base);
        // Every other table is captured before the purge to show that only TB_Factura changes.
        const QStringList otras = Filas(*c.sesion.Cn_Base);
        QStringList quedan;
        for (const Linea& l : Lineas()) {
            // left(10) drops the time, so the 10:00 line on 31 March counts as that day and falls
            // inside a range that ends on it.
            const QDate f = QDate::fromString(l.fecha.left(10), Qt::ISODate);
            if (f < k.desde || f > k.hasta) quedan << l.doc;
        }
        For_Depura d(c.Ent(), nullptr);
        // Both dates open on the fixture's hoy before the test sets them.
        EXPECT_EQ(d.findChild<QDateEdit*>(QStringLiteral("T_FecIni"))->date(), c.srv.hoy);
        EXPECT_EQ(d.findChild<QDateEdit*>(QStringLiteral("T_FecFin"))->date(), c.srv.hoy);
        d.findChild<QDateEdit*>(QStringLiteral("T_FecIni"))->setDate(k.desde);
        d.findChild<QDateEdit*>(QStringLiteral("T_FecFin"))->setDate(k.hasta);
        // Queued answer to the confirmation question; srv records every message shown.
        c.srv.respuestas.push_back(Respuesta::Si);

        Pulsa(d, "Bt_Ok");

        // Exactly two messages: the question, then the success notice, and no error between them.
        EXPECT_EQ(c.srv.Textos(), (QStringList{kPreguntaDep, kDepurada}));
        EXPECT_EQ(c.srv.mensajes[0].titulo, QStringLiteral("Valtemora <Confirmar>"));
        EXPECT_EQ(c.srv.mensajes[0].icono, Icono::Pregunta);
        EXPECT_EQ(c.srv.mensajes[0].botones, Botones::SiNo);
        EXPECT_EQ(c.srv.mensajes[1].titulo, QStringLiteral("Valtemora <Ok>"));
        EXPECT_EQ(c.srv.mensajes[1].icono, Icono::Informacion);
        EXPECT_EQ(d.result(), QDialog::Accepted);
        // The bar ends full after a purge that succeeds.
        EXPECT_EQ(d.findChild<QProgressBar*>(QStringLiteral("Pr_Pro1"))->value(), 100);
        ASSERT_TRUE(c.sesion.Cn_Base);
        EXPECT_EQ(Documentos(*c.sesion.Cn_Base), quedan);
        EXPECT_EQ(Filas(*c.sesion.Cn_Base), otras);
        // Compacted, without adding relations the file did not have.
        EXPECT_EQ(c.sesion.Cn_Base->Valor(QStringLiteral("PRAGMA freelist_count")).toInt(), 0);
        EXPECT_FALSE(Llaves::ExisteRelacion(*c.sesion.Cn_Base, QStringLiteral("Rel_Cliente")));
        // The compaction's temporary file must be gone after success.
        EXPECT_FALSE(QFile::exists(Mantenimiento::RutaTemporal(c.sesion)));
    }
}

// The progress bar shown while the purge runs takes no room from the dates: the
// "Desde" and "Hasta" rows keep their height and do not overlap.
TEST(For_Depura, LaBarraDeAvanceNoApretaLasFechas) {
    CarpetaPrueba c;
    c.AbreBases();
    For_Depura d(c.Ent(), nullptr);
    d.show();
    QApplication::processEvents();
    auto* desde = d.findChild<QDateEdit*>(QStringLiteral("T_FecIni"));
    auto* hasta = d.findChild<QDateEdit*>(QStringLiteral("T_FecFin"));
    // The height the date field asks for, taken before the bar appears.
    const int alto = desde->sizeHint().height();
    // Checked before the purge so a later shortfall can only come from the bar.
    ASSERT_GE(desde->height(), alto);
    c.srv.respuestas.push_back(Respuesta::Si);

    Pulsa(d, "Bt_Ok");

    ASSERT_EQ(c.srv.Textos(), (QStringList{kPreguntaDep, kDepurada}));
    // The bar must really be shown, otherwise the height checks below prove nothing.
    ASSERT_TRUE(d.findChild<QProgressBar*>(QStringLiteral("Pr_Pro1"))->isVisibleTo(&d));
    EXPECT_GE(desde->height(), alto);
    EXPECT_GE(hasta->height(), alto);
    // The end date starts no higher than the start date's bottom edge.
    EXPECT_GE(hasta->y(), desde->geometry().bottom());
}

TEST(Mantenimiento, NoALaPreguntaNoCambiaNada) {
    // Both windows must back out on No, the purge and the compaction alike.
    for (const bool depura : {false, true}) {
        SCOPED_TRACE(depura ? "purge" : "compaction");
        CarpetaPrueba c;
        c.AbreBases();
        Llena(*c.sesion.Cn_Base);
        // The delete leaves free pages, so a compaction that did run would change the file's
        // bytes; identical bytes show that nothing ran.
        c.sesion.Cn_Base->Ejecuta(QStringLiteral("DELETE FROM TB_Factura WHERE F_Aux = 'A'"));
        const QByteArray antes = Bytes(c.RutaBase());
        const Conexion* base = c.sesion.Cn_Base.get();
        std::unique_ptr<QDialog> d;
        if (depura) {
            d = std::make_unique<For_Depura>(c.Ent());
            // An early start date, so a purge that did run would have lines in its range.
            d->findChild<QDateEdit*>(QStringLiteral("T_FecIni"))->setDate(QDate(2000, 1, 1));
        } else {
            d = std::make_unique<For_ComBD>(c.Ent());
        }
        c.srv.respuestas.push_back(Respuesta::No);

        Pulsa(*d, "Bt_Ok");

        // Only the question is shown, with no result or error message after it.
        EXPECT_EQ(c.srv.Textos(), QStringList{depura ? kPreguntaDep : kPreguntaCom});
        EXPECT_NE(d->result(), QDialog::Accepted);
        // The same connection object: the session was not closed and reopened.
        EXPECT_EQ(c.sesion.Cn_Base.get(), base);
        EXPECT_EQ(Bytes(c.RutaBase()), antes);
    }
}

TEST(For_Depura, FallosDelBorradoYDeLaCompactacion) {
    for (const bool bloqueada : {true, false}) {
        SCOPED_TRACE(bloqueada ? "database locked: nothing deleted" : "compaction fails after the delete");
        CarpetaPrueba c;
        c.AbreBases();
        Llena(*c.sesion.Cn_Base);
        const QStringList todas = Documentos(*c.sesion.Cn_Base);
        auto otra = Conexion::Abre(c.RutaBase());
        if (bloqueada) {
            // The other connection holds a write lock with an update it never commits, so the
            // purge's delete cannot start.
            otra->EjecutaScript(QStringLiteral("BEGIN IMMEDIATE; UPDATE TB_Parametro SET F_TCC = 1"));
            // A short busy wait, so the refusal comes quickly instead of blocking the test.
            c.sesion.Cn_Base->EsperaOcupada(50);
        } else {
            // Another workstation begins to read as the compaction begins, after the
            // delete: the compaction waits for it, gives up, and changes nothing.
            c.sesion.Cn_Base->EsperaOcupada(50);
            Conexion* o = otra.get();
            // The hook opens a read transaction on the other connection the moment VACUUM starts,
            // after the delete has been committed. The EnTransaccion check makes it begin only
            // once.
            c.sesion.Cn_Base->AlEmpezarSentencia([o](const QString& sql) {
                if (!o->EnTransaccion() && sql.startsWith(QLatin1String("VACUUM")))
                    o->EjecutaScript(QStringLiteral("BEGIN; SELECT count(*) FROM TB_Factura;"));
            });
        }
        For_Depura d(c.Ent(), nullptr);
        d.findChild<QDateEdit*>(QStringLiteral("T_FecIni"))->setDate(QDate(2013, 3, 1));
        d.findChild<QDateEdit*>(QStringLiteral("T_FecFin"))->setDate(QDate(2013, 3, 31));
        c.srv.respuestas.push_back(Respuesta::Si);

        Pulsa(d, "Bt_Ok");

        ASSERT_EQ(c.srv.mensajes.size(), 2u);
        const QString texto = c.srv.mensajes[1].texto;
        // Locked: nothing was purged. Otherwise the lines are gone but the file is not compacted,
        // and the message has to say both.
        EXPECT_TRUE(texto.startsWith(bloqueada ? QStringLiteral("Imposible DEPURAR la Información de Valtemora")
                                               : QStringLiteral("La Información del rango de fechas fue DEPURADA, "
                                                                "pero NO se efectuó la COMPACTACION")))
            << texto.toStdString();
        EXPECT_EQ(c.srv.mensajes[1].titulo, QStringLiteral("Valtemora <Error>"));
        EXPECT_EQ(c.srv.mensajes[1].icono, Icono::Critico);
        EXPECT_NE(d.result(), QDialog::Accepted);
        ASSERT_TRUE(c.sesion.Cn_Base);
        // The hook is cleared before otra is destroyed, because it holds a raw pointer to that
        // connection.
        c.sesion.Cn_Base->AlEmpezarSentencia({});
        // Releasing the other connection ends its lock or read, so the count below can run.
        otra.reset();
        // March holds four of the six dates, each with five lines.
        EXPECT_EQ(Documentos(*c.sesion.Cn_Base).size(), bloqueada ? todas.size() : todas.size() - 20);
    }
}

// ---------------------------------------------------------------------------
// Compaction

TEST(For_ComBD, CompactaConservaLasFilasYAgregaLlavesYRelaciones) {
    CarpetaPrueba c;
    c.AbreBases();
    Conexion& cn = *c.sesion.Cn_Base;
    Llena(cn);
    {
        Transaccion t(cn);
        // 3000 extra lines dated 2010, deleted again at once, leave many free pages, so the
        // compacted file must come out smaller than tamano.
        for (int i = 0; i < 3000; ++i)
            cn.Ejecuta(QStringLiteral("INSERT INTO TB_Factura (F_CVM, F_ClaDoc, F_FecApl) VALUES ('C', ?, '2010-01-01')"),
                       {QString(20, QLatin1Char('x'))});
        t.Confirma();
    }
    cn.Ejecuta(QStringLiteral("DELETE FROM TB_Factura WHERE F_FecApl = '2010-01-01'"));
    // The other tables, then TB_Factura, dumped as the reference the compacted base must match row
    // for row.
    const QStringList filas = Filas(cn, {}) + Filas(cn, {QStringLiteral("TB_Factura")});
    const qint64 tamano = QFileInfo(c.RutaBase()).size();
    {
        // A stale temporary file is planted so the compaction has to replace it and leave none
        // behind.
        QFile f(Mantenimiento::RutaTemporal(c.sesion));  // left by an earlier run
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("restos");
    }
    For_ComBD d(c.Ent(), nullptr);
    c.srv.respuestas.push_back(Respuesta::Si);

    Pulsa(d, "Bt_Ok");

    EXPECT_EQ(c.srv.Textos(), (QStringList{kPreguntaCom, kCompactada}));
    EXPECT_EQ(c.srv.mensajes[1].titulo, QStringLiteral("Valtemora <Ok>"));
    EXPECT_EQ(c.srv.mensajes[1].icono, Icono::Informacion);
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_FALSE(QFile::exists(Mantenimiento::RutaTemporal(c.sesion)));
    EXPECT_LT(QFileInfo(c.RutaBase()).size(), tamano);
    ASSERT_TRUE(c.sesion.Cn_Base);
    Conexion& nueva = *c.sesion.Cn_Base;
    EXPECT_EQ(Filas(nueva, {}) + Filas(nueva, {QStringLiteral("TB_Factura")}), filas);
    // The compaction adds the catalogue keys and the relations, which the freshly seeded base
    // lacks.
    for (const char* llave : {"Ind_Cliente", "Ind_Producto", "Ind_ConCxc", "Ind_ConInv"})
        EXPECT_TRUE(Llaves::ExisteLlave(nueva, QLatin1String(llave))) << llave;
    for (const char* rel : {"Rel_Cliente", "Rel_Produc", "Rel_Cxc"})
        EXPECT_TRUE(Llaves::ExisteRelacion(nueva, QLatin1String(rel))) << rel;
    // The relations are in force on the reopened connection.
    EXPECT_ANY_THROW(nueva.Ejecuta(QStringLiteral("INSERT INTO TB_Factura (F_CVM, F_Cliente, F_Produc) "
                                                  "VALUES ('C', 'NADIE', 'A1')")));
}

TEST(For_ComBD, OtraConexionDejaLaBaseIntacta) {
    struct Caso {
        const char* nombre;
        // 0: another connection holds a write lock with an uncommitted update. 1: another
        // connection is stopped in the middle of a query.
        int forma;  // 0 a writer holds its lock, 1 a reader is in the middle of a query
    };
    const Caso casos[] = {{"writer", 0}, {"reader", 1}};
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        CarpetaPrueba c;
        c.AbreBases();
        Llena(*c.sesion.Cn_Base);
        c.sesion.Cn_Base->Ejecuta(QStringLiteral("DELETE FROM TB_Factura WHERE F_Aux = 'A'"));
        auto otra = Conexion::Abre(c.RutaBase());
        std::unique_ptr<Sentencia> lectura;
        if (k.forma == 0) {
            otra->EjecutaScript(QStringLiteral("BEGIN IMMEDIATE; UPDATE TB_Parametro SET F_TCC = 1"));
        } else if (k.forma == 1) {
            lectura = std::make_unique<Sentencia>(otra->Prepara(QStringLiteral("SELECT * FROM TB_Factura")));
            // A statement stopped on its first row keeps its read open until lectura is reset.
            ASSERT_TRUE(lectura->Paso());
        }
        // Bytes, inode and document keys taken while the other connection is busy, for comparison
        // after the refusal.
        const QByteArray antes = Bytes(c.RutaBase());
        const ino_t inodo = Inodo(c.RutaBase());
        const QStringList docs = Documentos(*c.sesion.Cn_Base);
        For_ComBD d(c.Ent(), nullptr);
        c.srv.respuestas.push_back(Respuesta::Si);

        Pulsa(d, "Bt_Ok");

        ASSERT_EQ(c.srv.mensajes.size(), 2u);
        EXPECT_TRUE(c.srv.mensajes[1].texto.startsWith(QStringLiteral("Imposible COMPACTAR la Base de Datos")))
            << c.srv.mensajes[1].texto.toStdString();
        EXPECT_TRUE(c.srv.mensajes[1].texto.contains(QStringLiteral("otra estación de Trabajo")))
            << c.srv.mensajes[1].texto.toStdString();
        EXPECT_EQ(c.srv.mensajes[1].titulo, QStringLiteral("Valtemora <Error>"));
        EXPECT_NE(d.result(), QDialog::Accepted);
        EXPECT_EQ(Bytes(c.RutaBase()), antes);
        // The same inode shows the file was not replaced by a new one.
        EXPECT_EQ(Inodo(c.RutaBase()), inodo);
        EXPECT_EQ(c.srv.terminado, -1);
        ASSERT_TRUE(c.sesion.Cn_Base);
        // The delete done before the compaction is kept, and nothing else was removed.
        EXPECT_EQ(Documentos(*c.sesion.Cn_Base), docs);
        EXPECT_FALSE(QFile::exists(Mantenimiento::RutaTemporal(c.sesion)));
        // The statement goes first, then the connection that prepared it.
        lectura.reset();
        otra.reset();
        // With the other connection gone, the session's connection must still write: the failed
        // compaction left it usable.
        EXPECT_NO_THROW(c.sesion.Cn_Base->Ejecuta(QStringLiteral("UPDATE TB_Parametro SET F_TCC = 2")));
    }
}

TEST(For_ComBD, BaseEnOtroSistemaDeArchivosOTrasUnEnlace) {
    for (const bool enlace : {true, false}) {
        SCOPED_TRACE(enlace ? "database reached through a link" : "database on another file system");
        CarpetaPrueba c;
        ASSERT_TRUE(QDir().mkpath(c.Ruta(QStringLiteral("REAL"))));
        // With a link, the real file sits in a folder under the program's own. Otherwise it goes
        // to /dev/shm, which may be a different file system.
        QTemporaryDir otro(enlace ? c.Ruta(QStringLiteral("REAL/XXXXXX")) : QStringLiteral("/dev/shm/valtemora-XXXXXX"));
        // Only the /dev/shm folder may fail to be created; that case is skipped rather than
        // failed.
        ASSERT_TRUE(otro.isValid() || !enlace);
        if (!otro.isValid()) GTEST_SKIP() << "no second file system at /dev/shm";
        const QString real = otro.filePath(QStringLiteral("VALTEMORA.MDB"));
        // The database is moved into the other folder before any connection is opened on it.
        ASSERT_TRUE(QFile::rename(c.RutaBase(), real));
        if (enlace) {
            ASSERT_TRUE(QFile::link(real, c.RutaBase()));
            // The session opens the database through the link path, not the real one.
            c.sesion.V_RutaBase = c.RutaBase();
        } else {
            struct stat a {}, b {};
            ::stat(QFile::encodeName(c.Ruta()).constData(), &a);
            ::stat(QFile::encodeName(otro.path()).constData(), &b);
            // The case needs the database on a different device from the program folder, so it is
            // skipped when both are on the same one.
            if (a.st_dev == b.st_dev) GTEST_SKIP() << "/dev/shm is on the program folder's file system";
            c.sesion.V_RutaBase = real;
        }
        // Connections are opened only now, on the moved base and the work base.
        c.sesion.Cn_Base = Conexion::Abre(c.sesion.V_RutaBase);
        c.sesion.Cn_Trabajo = Conexion::Abre(c.RutaTrabajo());
        Llena(*c.sesion.Cn_Base);
        const QStringList docs = Documentos(*c.sesion.Cn_Base);
        For_ComBD d(c.Ent(), nullptr);
        c.srv.respuestas.push_back(Respuesta::Si);

        Pulsa(d, "Bt_Ok");

        EXPECT_EQ(c.srv.Textos(), (QStringList{kPreguntaCom, kCompactada}));
        // The link itself must still be a link after the compaction.
        if (enlace) EXPECT_TRUE(QFileInfo(c.RutaBase()).isSymLink());
        // Documents and relations are read from the real file, a new connection each time.
        EXPECT_EQ(Documentos(*Conexion::Abre(real)), docs);
        EXPECT_TRUE(Llaves::ExisteRelacion(*Conexion::Abre(real), QStringLiteral("Rel_Cliente")));
        // No temporary ZMT file is left, neither in the program folder nor beside the real file.
        EXPECT_FALSE(QFile::exists(c.Ruta(QStringLiteral("VALTEMORA.ZMT"))));
        EXPECT_FALSE(QFile::exists(otro.filePath(QStringLiteral("VALTEMORA.ZMT"))));
    }
}

// A main database the program may not write: the compaction and the purge refuse it
// before anything is done, the file keeps its bytes, inode and mode, the session
// keeps its connection. The mode is what counts, also for the superuser.
TEST(For_ComBD, BaseDeSoloLecturaSeRechazaSinTocarNada) {
    const struct {
        const char* nombre;
        mode_t modo;
        bool enlace;
        bool depura;
    } casos[] = {
        {"compaction, 0444", 0444, false, false},
        {"compaction, 0400", 0400, false, false},
        {"compaction through a link to a 0444 file", 0444, true, false},
        {"purge, 0444", 0444, false, true},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.nombre);
        CarpetaPrueba c;
        c.AbreBases();
        Llena(*c.sesion.Cn_Base);
        QString real = c.RutaBase();
        if (k.enlace) {
            // The connection is closed before the move, then reopened through the link.
            real = c.Ruta(QStringLiteral("DATOS/REAL.MDB"));
            c.sesion.Cn_Base.reset();
            ASSERT_TRUE(QFile::rename(c.RutaBase(), real));
            ASSERT_TRUE(QFile::link(real, c.RutaBase()));
            c.sesion.Cn_Base = Conexion::Abre(c.RutaBase());
        }
        // chmod acts on the real file, whose mode is what the windows must respect.
        ASSERT_EQ(::chmod(QFile::encodeName(real).constData(), k.modo), 0);
        const QByteArray antes = Bytes(real);
        const ino_t inodo = Inodo(real);
        Conexion* cn = c.sesion.Cn_Base.get();
        std::unique_ptr<QDialog> d;
        if (k.depura) {
            // A March range, so a purge that did run would remove 20 of the 30 lines.
            auto* dep = new For_Depura(c.Ent(), nullptr);
            dep->findChild<QDateEdit*>(QStringLiteral("T_FecIni"))->setDate(QDate(2013, 3, 1));
            dep->findChild<QDateEdit*>(QStringLiteral("T_FecFin"))->setDate(QDate(2013, 3, 31));
            d.reset(dep);
        } else {
            d.reset(new For_ComBD(c.Ent(), nullptr));
        }
        c.srv.respuestas.push_back(Respuesta::Si);

        Pulsa(*d, "Bt_Ok");

        ASSERT_EQ(c.srv.mensajes.size(), 2u);
        const QString texto = c.srv.mensajes[1].texto;
        EXPECT_TRUE(texto.startsWith(k.depura ? QStringLiteral("Imposible DEPURAR la Información de Valtemora")
                                              : QStringLiteral("Imposible COMPACTAR la Base de Datos de Valtemora")))
            << texto.toStdString();
        EXPECT_TRUE(texto.contains(QStringLiteral("No se tiene permiso para escribir en"))) << texto.toStdString();
        EXPECT_EQ(c.srv.mensajes[1].titulo, QStringLiteral("Valtemora <Error>"));
        EXPECT_EQ(c.srv.mensajes[1].icono, Icono::Critico);
        EXPECT_NE(d->result(), QDialog::Accepted);
        EXPECT_EQ(c.srv.terminado, -1);
        EXPECT_EQ(Bytes(real), antes);
        EXPECT_EQ(Inodo(real), inodo);
        struct stat st {};
        ::stat(QFile::encodeName(real).constData(), &st);
        // The 07777 mask compares permission and special bits, ignoring the file-type bits of
        // st_mode.
        EXPECT_EQ(st.st_mode & 07777, k.modo);
        EXPECT_EQ(QFileInfo(c.RutaBase()).isSymLink(), k.enlace);
        EXPECT_FALSE(QFile::exists(Mantenimiento::RutaTemporal(c.sesion)));
        // The very same connection object: the session neither closed nor reopened it.
        ASSERT_EQ(c.sesion.Cn_Base.get(), cn);
        // All 30 lines are still there.
        EXPECT_EQ(Documentos(*cn).size(), int(Lineas().size()));
    }
}

// The leftovers of a compaction go only when nobody holds the database: a
// compaction in progress holds the main one with a reserved lock.
TEST(Compactacion, RestosSoloSinNadieEnLaBase) {
    for (const bool ocupada : {false, true}) {
        SCOPED_TRACE(ocupada ? "held by a compaction" : "free");
        CarpetaPrueba c;
        const QString temporal = c.Ruta(QStringLiteral("VALTEMORA.ZMT"));
        // A leftover temporary file and its journal, both to be removed only when the database is
        // free.
        for (const char* sufijo : {"", "-journal"}) {
            QFile f(temporal + QLatin1String(sufijo));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("restos");
        }
        auto otra = Conexion::Abre(c.RutaBase());
        // BEGIN IMMEDIATE takes a reserved lock on the main database, standing in for a compaction
        // in progress.
        if (ocupada) otra->EjecutaScript(QStringLiteral("BEGIN IMMEDIATE"));

        // True only when the leftovers were removed, that is in the free case.
        EXPECT_EQ(Compactacion::QuitaRestos(c.RutaBase(), temporal), !ocupada);

        EXPECT_EQ(QFile::exists(temporal), ocupada);
        EXPECT_EQ(QFile::exists(temporal + QStringLiteral("-journal")), ocupada);
    }
}

}  // namespace
