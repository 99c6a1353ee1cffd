// The accounting access layer against real Firebird files built by the generator.
#include "import/sae/AjustesSAE.h"
#include "import/sae/AperturaSAE.h"
#include "tests/import/ArchivosSAE.h"
#include "import/sae/ConexionSAE.h"
#include "tools/GeneradorSAE.h"
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <sys/file.h>
#include <unistd.h>
#include <gtest/gtest.h>

namespace {

using GeneradorSAE::Nombre;
using V = ValorSAE;

// A file with the company's tables and nothing else, for rows of a test's own.
QString ArchivoVacio(ArchivosSAE& a, const QString& nombre, int empresa = 1) {
    // The writer creates the database and the tables for the given company number. It is closed
    // before the path is returned, so a later writer or connection can open the file.
    const QString ruta = a.Ruta(nombre);
    auto w = EscritorSAE::Crea(ruta);
    w->CreaTablas(empresa);
    w->Cierra();
    return ruta;
}

// Moments are built in UTC, so the timestamps written and read back compare without a local time
// zone shifting them. Hour, minute and second default to midnight.
QDateTime Momento(int a, int m, int d, int h = 0, int mi = 0, int s = 0) {
    return QDateTime(QDate(a, m, d), QTime(h, mi, s), Qt::UTC);
}

// Each table the generator declares is read with SELECT * from a full company-3 file. The test
// checks that exactly the declared columns come back, that each is found by name in either case,
// and that every non-null value reads through the getter matching its declared type.
TEST(ConexionSAE, LeeCadaTablaYColumnaPorNombre) {
    ArchivosSAE a;
    const QString ruta = a.Genera(QStringLiteral("EMPRE03.FDB"), 3);
    ConexionSAE cn;
    cn.Abre(ruta);
    for (const GeneradorSAE::Tabla& t : GeneradorSAE::Tablas()) {
        SCOPED_TRACE(t.base.toStdString());
        // Nombre joins the base name with company 3, giving the same table name the generator
        // created.
        CursorSAE c = cn.Consulta(QStringLiteral("SELECT * FROM ") + Nombre(t.base, 3));
        // ASSERT ends this table's check when the column count differs, since the per-column
        // lookups below would then mean nothing.
        ASSERT_EQ(c.Columnas(), static_cast<int>(t.columnas.size()));
        int filas = 0;
        while (c.Siguiente()) {
            ++filas;
            for (const GeneradorSAE::Columna& col : t.columnas) {
                // The lower-case name and the declared name must give the same index, so the
                // lookup ignores case.
                const int i = c.Indice(col.nombre.toLower());
                ASSERT_GE(i, 0) << col.nombre.toStdString();
                ASSERT_EQ(i, c.Indice(col.nombre));
                // A null value must give no text at all, and the type check is skipped for it.
                if (c.EsNulo(i)) {
                    EXPECT_FALSE(c.Texto(i).has_value());
                    continue;
                }
                // Each declared type reads through its own getter.
                if (col.tipo.startsWith(QLatin1String("VARCHAR"))) EXPECT_TRUE(c.Bytes(i).has_value());
                else if (col.tipo == QLatin1String("TIMESTAMP")) EXPECT_TRUE(c.FechaHora(i).has_value());
                else if (col.tipo == QLatin1String("DOUBLE PRECISION")) EXPECT_TRUE(c.Real(i).has_value());
                else EXPECT_TRUE(c.Entero(i).has_value()) << col.tipo.toStdString();
            }
        }
        // Every generated table must hold a row; otherwise the getter checks never run for it.
        EXPECT_GT(filas, 0);
    }
}

// One header row of FACTF01 joined with one line row of PAR_FACTF01 puts CVE_DOC in the result
// twice, plus once more under an alias.
TEST(CursorSAE, LaPrimeraColumnaDeUnNombreRepetidoGana) {
    ArchivosSAE a;
    const QString ruta = ArchivoVacio(a, QStringLiteral("E01.FDB"));
    {
        auto w = EscritorSAE::Abre(ruta);
        w->Inserta(QStringLiteral("FACTF01"), {QStringLiteral("CVE_DOC"), QStringLiteral("STATUS")}, {"F1", "C"});
        w->Inserta(QStringLiteral("PAR_FACTF01"), {QStringLiteral("CVE_DOC"), QStringLiteral("CVE_ART")}, {"F1", "P1"});
        w->Cierra();
    }
    ConexionSAE cn;
    cn.Abre(ruta);
    CursorSAE c = cn.Consulta(QStringLiteral(
        "SELECT A.CVE_DOC AS A_CVE_DOC, A.*, B.* FROM (FACTF01 AS A INNER JOIN PAR_FACTF01 AS B ON A.CVE_DOC = B.CVE_DOC)"));
    ASSERT_TRUE(c.Siguiente());
    // The alias is column 0 because the SELECT lists it first, and A.* starts at column 1 with
    // A.CVE_DOC.
    EXPECT_EQ(c.Indice(QStringLiteral("a_cve_doc")), 0);
    EXPECT_EQ(c.Indice(QStringLiteral("Cve_Doc")), 1);  // the header's, not the line's
    // Text by name goes through the same case-insensitive lookup as Indice.
    EXPECT_EQ(c.Texto(QStringLiteral("status")), QStringLiteral("C"));

    // RDB$DATABASE is Firebird's one-row system table, so this yields exactly one row. Valor and
    // VALOR differ only in case, so "valor" must resolve to column 0 holding 1, not column 1
    // holding 2.
    CursorSAE d = cn.Consulta(QStringLiteral("SELECT 1 AS Valor, 2 AS VALOR, 'x' AS otro FROM RDB$DATABASE"));
    ASSERT_TRUE(d.Siguiente());
    EXPECT_EQ(d.Entero(QStringLiteral("valor")), 1);
    // An unknown name gives -1 from Indice, while the getters by name throw instead.
    EXPECT_EQ(d.Indice(QStringLiteral("NO_ESTA")), -1);
    try {
        d.Texto(QStringLiteral("NO_ESTA"));
        FAIL() << "a missing column must be an error";
    } catch (const ErrorSAE& e) {
        // The reader raises this error itself, so its number is 0, and its text must name the
        // column asked for.
        EXPECT_EQ(e.Numero(), 0);
        EXPECT_TRUE(e.Texto().contains(QStringLiteral("NO_ESTA")));
    }
    // The query had a single row, so a second Siguiente answers false.
    EXPECT_FALSE(d.Siguiente());
}

// Three client rows are written and read back in order. The first has a blank-padded key, an empty
// name and zeros. The second is all null. The third has a name in raw single-byte text.
TEST(CursorSAE, NuloNoEsVacioYLosTextosLleganComoWindows1252) {
    ArchivosSAE a;
    const QString ruta = ArchivoVacio(a, QStringLiteral("E01.FDB"));
    // One column list serves all three inserts, so each value list follows its order.
    const QStringList cols = {QStringLiteral("CLAVE"), QStringLiteral("NOMBRE"), QStringLiteral("DIASCRED"),
                              QStringLiteral("LIMCRED")};
    // Bytes exactly as the accounting system stores them.
    const QByteArray viejo("Mu\xb1oz D'Angelo | \xe1\xe9\xed\xf3\xfa\xf1 \xdf\xda\xdd\xbe\xb7");
    {
        auto w = EscritorSAE::Abre(ruta);
        // An empty string and zeros are stored as values, not nulls, so none of them may read back
        // as missing.
        w->Inserta(QStringLiteral("CLIE01"), cols, {QByteArray("  C1"), QByteArray(""), 0, 0.0});
        // V() is the null ValorSAE, so every listed column of this row is null.
        w->Inserta(QStringLiteral("CLIE01"), cols, {V(), V(), V(), V()});
        w->Inserta(QStringLiteral("CLIE01"), cols, {QByteArray("C2   "), viejo, 30, 1500.5});
        w->Cierra();
    }
    ConexionSAE cn;
    cn.Abre(ruta);
    CursorSAE c = cn.Consulta(QStringLiteral("SELECT * FROM CLIE01"));
    // The indices are looked up once, before the first row, and reused for every row.
    const int clave = c.Indice(QStringLiteral("CLAVE")), nombre = c.Indice(QStringLiteral("NOMBRE")),
              dias = c.Indice(QStringLiteral("DIASCRED")), limite = c.Indice(QStringLiteral("LIMCRED"));

    ASSERT_TRUE(c.Siguiente());
    EXPECT_EQ(c.Texto(clave), QStringLiteral("  C1"));  // never trimmed
    ASSERT_TRUE(c.Texto(nombre).has_value());
    // An empty stored string comes back as a present, empty QString, unlike the null of the next
    // row.
    EXPECT_EQ(*c.Texto(nombre), QString());
    EXPECT_FALSE(c.EsNulo(nombre));
    EXPECT_EQ(c.Entero(dias), 0);
    EXPECT_EQ(c.Real(limite), 0.0);

    ASSERT_TRUE(c.Siguiente());
    // A null column makes every getter return no value, the corrected text and raw bytes included.
    EXPECT_TRUE(c.EsNulo(nombre));
    EXPECT_FALSE(c.Texto(nombre).has_value());
    EXPECT_FALSE(c.TextoCorregido(nombre).has_value());
    EXPECT_FALSE(c.Bytes(nombre).has_value());
    EXPECT_FALSE(c.Entero(dias).has_value());
    EXPECT_FALSE(c.Real(limite).has_value());

    ASSERT_TRUE(c.Siguiente());
    EXPECT_EQ(c.Texto(clave), QStringLiteral("C2   "));
    // Bytes hands back the stored bytes untouched. Texto decodes them as Windows-1252, and
    // TextoCorregido changes some characters further; the apostrophe and the vertical bar, for
    // one, become blanks.
    EXPECT_EQ(c.Bytes(nombre), viejo);
    EXPECT_EQ(c.Texto(nombre), QStringLiteral("Mu±oz D'Angelo | áéíóúñ ßÚÝ¾·"));
    EXPECT_EQ(c.TextoCorregido(nombre), QStringLiteral("Muñoz D Angelo   áéíóúñ áéíóú"));
    EXPECT_EQ(c.Entero(dias), 30);
    EXPECT_EQ(c.Real(limite), 1500.5);
    // A double read as text gives its shortest form, 1500.5, with no padding zeros.
    EXPECT_EQ(c.Texto(limite), QStringLiteral("1500.5"));
    // Only three rows were written, so a fourth Siguiente finds none.
    EXPECT_FALSE(c.Siguiente());
}

// Seven movements around May 2013 are inserted, six of them for article P1, to check that a range
// bound as two dates covers the whole of its last day.
TEST(SentenciaSAE, UnRangoDeFechasTipadasIncluyeTodoElUltimoDia) {
    ArchivosSAE a;
    const QString ruta = ArchivoVacio(a, QStringLiteral("E01.FDB"));
    const QStringList cols = {QStringLiteral("REFER"), QStringLiteral("FECHA_DOCU"), QStringLiteral("CVE_ART")};
    {
        auto w = EscritorSAE::Abre(ruta);
        // One second before the range opens, so it must stay out.
        w->Inserta(QStringLiteral("MINVE01"), cols, {"antes", Momento(2013, 4, 30, 23, 59, 59), "P1"});
        w->Inserta(QStringLiteral("MINVE01"), cols, {"inicio", Momento(2013, 5, 1), "P1"});
        // January 5 falls outside May; it would land on the range's first day only if day and
        // month were swapped.
        w->Inserta(QStringLiteral("MINVE01"), cols, {"cinco-enero", Momento(2013, 1, 5), "P1"});
        w->Inserta(QStringLiteral("MINVE01"), cols, {"fin-manana", Momento(2013, 5, 31, 10, 30), "P1"});
        w->Inserta(QStringLiteral("MINVE01"), cols, {"fin-noche", Momento(2013, 5, 31, 23, 59, 59), "P1"});
        // This row is inside the range but belongs to P2, so the first parameter must exclude it.
        w->Inserta(QStringLiteral("MINVE01"), cols, {"otro", Momento(2013, 5, 15), "P2"});
        // Midnight of June 1 is the first moment after the range, so it must stay out.
        w->Inserta(QStringLiteral("MINVE01"), cols, {"despues", Momento(2013, 6, 1), "P1"});
        w->Cierra();
    }
    ConexionSAE cn;
    cn.Abre(ruta);
    SentenciaSAE s = cn.Prepara(QStringLiteral(
        "SELECT REFER, FECHA_DOCU FROM MINVE01 WHERE CVE_ART = ? AND FECHA_DOCU >= ? AND FECHA_DOCU < ? ORDER BY FECHA_DOCU"));
    // Parametros counts the question marks: one for the article and two for the dates.
    ASSERT_EQ(s.Parametros(), 3);
    s.Liga(1, QStringLiteral("P1"));
    // LigaRango fills parameters 2 and 3 in one call. With the query's >= and <, the expected rows
    // show that May 31 at 23:59:59 is included and June 1 at midnight is not.
    s.LigaRango(2, QDate(2013, 5, 1), QDate(2013, 5, 31));
    QStringList leidas;
    CursorSAE c = s.Abre();
    while (c.Siguiente()) leidas << *c.Texto(0);
    // The ORDER BY on FECHA_DOCU fixes this order.
    EXPECT_EQ(leidas, (QStringList{QStringLiteral("inicio"), QStringLiteral("fin-manana"), QStringLiteral("fin-noche")}));

    // The same statement runs again with other values; a time of day reads back
    // exactly and Fecha() drops it.
    s.Liga(1, QByteArray("P1"));
    // A one-day range, May 31 to May 31, still covers that whole day. Both P1 rows of May 31
    // match, and the 10:30 one comes first by the ORDER BY.
    s.LigaRango(2, QDate(2013, 5, 31), QDate(2013, 5, 31));
    // Opening the same prepared statement again gives a fresh cursor with the new values. It
    // replaces the first cursor, which is already exhausted.
    c = s.Abre();
    ASSERT_TRUE(c.Siguiente());
    EXPECT_EQ(c.FechaHora(1), Momento(2013, 5, 31, 10, 30));
    EXPECT_EQ(c.Fecha(1), QDate(2013, 5, 31));
}

TEST(SentenciaSAE, UnTextoMasLargoQueSuParametroSoloPierdeBlancosFinales) {
    ArchivosSAE a;
    const QString ruta = ArchivoVacio(a, QStringLiteral("E01.FDB"));
    {
        auto w = EscritorSAE::Abre(ruta);
        w->Inserta(QStringLiteral("HNUMSER01"), {QStringLiteral("NUM_SER"), QStringLiteral("CVE_ART")}, {"S1", "P1"});
        w->Cierra();
    }
    ConexionSAE cn;
    cn.Abre(ruta);
    // The statement is prepared once and bound twice.
    SentenciaSAE s = cn.Prepara(QStringLiteral("SELECT NUM_SER FROM HNUMSER01 WHERE CVE_ART = ?"));
    s.Liga(1, QByteArray("P1") + QByteArray(30, ' '));  // CVE_ART is 16 wide; blanks do not count
    CursorSAE c = s.Abre();
    ASSERT_TRUE(c.Siguiente());
    // The 30 trailing blanks exceed the parameter's width but are dropped, so the padded key still
    // matches P1.
    EXPECT_EQ(c.Texto(0), QStringLiteral("S1"));
    s.Liga(1, QByteArray(20, 'X'));  // too long for any key: Firebird's own error
    // Binding the long value does not throw; the error comes only when the statement is opened.
    EXPECT_THROW(s.Abre(), ErrorSAE);
}

// A company file that cannot be opened: the error carries Firebird's number, its
// text and the system's error number; the message the import shows keeps the number
// and its two lines, and says before them in Spanish what happened, without
// Firebird's text.
TEST(ConexionSAE, UnArchivoQueNoAbreSeDiceEnEspanol) {
    ArchivosSAE a;
    // Each call writes raw bytes under a test file name and returns the path. The QFile is closed
    // as it leaves the lambda.
    const auto escribe = [&](const QString& nombre, const QByteArray& datos) {
        const QString ruta = a.Ruta(nombre);
        QFile f(ruta);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(datos);
        return ruta;
    };
    // Three files that are not databases: 70000 text bytes, one short line, and 70000 zero bytes.
    const QString texto = escribe(QStringLiteral("texto.fdb"), QByteArray(70000, 'x'));
    const QString corto = escribe(QStringLiteral("corto.fdb"), QByteArrayLiteral("no soy una base\n"));
    const QString ceros = escribe(QStringLiteral("ceros.fdb"), QByteArray(70000, '\0'));
    const QString carpeta = a.Ruta(QStringLiteral("carpeta.fdb"));
    // A folder named like a database file.
    ASSERT_TRUE(QDir().mkpath(carpeta));
    // A file of an older Firebird: the on-disk structure number says 11.
    const QString viejo = ArchivoVacio(a, QStringLiteral("viejo.fdb"));
    {
        // The file is otherwise a valid empty company file; only two bytes at offset 18 change.
        QFile f(viejo);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        f.seek(18);
        const char ods[2] = {0x0B, static_cast<char>(0x80)};
        f.write(ods, 2);
    }
    // A company file another program holds (the lock another engine takes on it).
    const QString enUso = ArchivoVacio(a, QStringLiteral("enuso.fdb"));
    // retenido stays open through the whole loop. LOCK_NB makes flock return at once, so the test
    // fails rather than waits if the lock cannot be taken.
    QFile retenido(enUso);
    ASSERT_TRUE(retenido.open(QIODevice::ReadWrite));
    ASSERT_EQ(::flock(retenido.handle(), LOCK_EX | LOCK_NB), 0);
    // No permission to write (the engine needs it even to read) nor to read.
    const QString soloLectura = ArchivoVacio(a, QStringLiteral("sololectura.fdb"));
    // This file is left with read permission only.
    QFile::setPermissions(soloLectura, QFile::ReadOwner | QFile::ReadUser | QFile::ReadGroup | QFile::ReadOther);
    const QString cerrado = ArchivoVacio(a, QStringLiteral("cerrado.fdb"));
    // This file is left with no permission at all.
    QFile::setPermissions(cerrado, QFileDevice::Permissions());
    // A company file inside a folder this user may not enter: the system does not
    // even say whether the file is there.
    const QString cerrada = a.Ruta(QStringLiteral("cerrada"));
    ASSERT_TRUE(QDir().mkpath(cerrada));
    const QString enCerrada = ArchivoVacio(a, QStringLiteral("cerrada/EMPRE01.FDB"));
    // The folder loses its permissions only after the file inside it exists, since creating the
    // file needs them.
    ASSERT_TRUE(QFile::setPermissions(cerrada, QFileDevice::Permissions()));
    const bool root = ::geteuid() == 0;  // the system lets root read and write any file

    // These are pieces of the expected messages. The hint to check the path follows the cause only
    // in the missing-file, missing-folder and folder cases.
    const QString ruta = QStringLiteral(": revise su ruta en [Configuración / Parámetros Generales]");
    const QString copia = QStringLiteral("Intente seleccionando 'Crear copia Local'");
    const QString servidor = QStringLiteral("Indique en la configuración la ruta a través de su servidor (servidor:ruta)");
    // r wraps a path in angle brackets, the way the expected messages quote it.
    const auto r = [](const QString& x) { return QLatin1Char('<') + x + QLatin1Char('>'); };
    const QString noExiste = a.Ruta(QStringLiteral("no-existe.fdb"));
    const QString sinCarpeta = a.Ruta(QStringLiteral("NOESTA/EMPRE01.FDB"));
    // The .invalid top-level name never resolves, so the server case fails without any real host.
    const QString red = QStringLiteral("nohost.invalid:/datos/EMPRE01.FDB");
    // Each case gives a path, the Firebird error number expected, and the cause and advice the
    // message must show. omite is true for the permission cases when running as root, because root
    // can read and write any file.
    const struct {
        const char* nombre;
        QString ruta;
        long numero;
        QString causa, consejo;
        bool omite = false;
    } casos[] = {
        {"missing file", noExiste, 335544344L,
         QStringLiteral("No existe el archivo %1 de la Base de Datos de SAE®").arg(r(noExiste)) + ruta, copia},
        {"missing folder", sinCarpeta, 335544344L,
         QStringLiteral("No existe el archivo %1 de la Base de Datos de SAE®").arg(r(sinCarpeta)) + ruta, copia},
        {"a folder", carpeta, 335544344L,
         QStringLiteral("%1 es una carpeta, no el archivo de la Base de Datos de SAE®").arg(r(carpeta)) + ruta, copia},
        {"a text file", texto, 335544323L,
         QStringLiteral("El archivo %1 no es una Base de Datos de SAE® (no es una base de datos de Firebird)").arg(r(texto)),
         copia},
        {"shorter than a page", corto, 335544344L,
         QStringLiteral("El archivo %1 no es una Base de Datos de SAE® (no es una base de datos de Firebird)").arg(r(corto)),
         copia},
        {"zeros", ceros, 335544323L,
         QStringLiteral("El archivo %1 no es una Base de Datos de SAE® (no es una base de datos de Firebird)").arg(r(ceros)),
         copia},
        {"another Firebird version", viejo, 335544379L,
         QStringLiteral("El archivo %1 es de otra versión de Firebird (por ejemplo 2.x), que este programa no puede abrir "
                        "directamente")
             .arg(r(viejo)),
         servidor},
        {"in use", enUso, 335544344L,
         QStringLiteral("El archivo %1 de la Base de Datos de SAE® está en uso: otro programa lo tiene abierto").arg(r(enUso)),
         copia},
        {"read only", soloLectura, 335544352L,
         QStringLiteral("No tiene permiso para leer y escribir el archivo %1 de la Base de Datos de SAE® (Firebird necesita "
                        "ambos, aun para leer)")
             .arg(r(soloLectura)),
         copia, root},
        {"no permission", cerrado, 335544344L,
         QStringLiteral("No tiene permiso para leer y escribir el archivo %1 de la Base de Datos de SAE® (Firebird necesita "
                        "ambos, aun para leer)")
             .arg(r(cerrado)),
         copia, root},
        {"a folder that may not be entered", enCerrada, 335544344L,
         QStringLiteral("No tiene permiso para entrar en la carpeta %1, donde está el archivo %2 de la Base de Datos de "
                        "SAE®")
             .arg(r(cerrada), r(enCerrada)),
         copia, root},
        {"a server that does not answer", red, 335544721L,
         QStringLiteral("No fue posible comunicarse con el servidor de la Base de Datos de SAE® %1").arg(r(red)), copia},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.nombre);
        // A skipped case is printed instead of failing, so a run as root passes while naming what
        // went unchecked.
        if (k.omite) {
            std::printf("omitido bajo root: %s\n", k.nombre);
            continue;
        }
        // Each case gets a fresh connection.
        ConexionSAE cn;
        try {
            cn.Abre(k.ruta);
            ADD_FAILURE() << "must not open";
        } catch (const ErrorSAE& e) {
            // A failed open must leave the connection closed.
            EXPECT_FALSE(cn.Abierta());
            EXPECT_EQ(e.Numero(), k.numero) << e.Texto().toStdString();
            // For a server path the test does not require the error text to contain the path.
            if (!ConexionSAE::EsRutaServidor(k.ruta)) {
                EXPECT_TRUE(e.Texto().contains(k.ruta)) << e.Texto().toStdString();
            }
            // The expected message is the number, " - ", the cause, a fixed line, a blank line and
            // the advice, joined with newlines by default. For the missing file it begins
            // "335544344 - No existe el archivo <" followed by the path.
            const QString m = SAE::MensajeApertura(e, k.ruta);
            EXPECT_EQ(m, QString::number(k.numero) + QStringLiteral(" - ") + k.causa +
                             QStringLiteral("\nImposible Abrir Base de Datos de Red\n\n") + k.consejo);
            // None of Firebird's own lines.
            for (const QString& linea : e.Texto().split(QLatin1Char('\n'), Qt::SkipEmptyParts))
                EXPECT_FALSE(m.contains(linea.mid(linea.startsWith(QLatin1Char('-')) ? 1 : 0)))
                    << linea.toStdString();
        }
    }
    // The owner gets access back to the closed folder, so the files under it can be removed.
    QFile::setPermissions(cerrada, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // The line break the session uses.
    try {
        // A temporary connection is enough here, since only the error is kept.
        ConexionSAE().Abre(noExiste);
    } catch (const ErrorSAE& e) {
        // The third argument replaces the line break, so each break, the blank line before the
        // advice included, becomes CR LF.
        EXPECT_TRUE(SAE::MensajeApertura(e, noExiste, QStringLiteral("\r\n"))
                        .endsWith(QStringLiteral("\r\nImposible Abrir Base de Datos de Red\r\n\r\n") + copia));
    }
}

TEST(ConexionSAE, LaClaveNoApareceEnLosErrores) {
    AjustesSAE aj;
    aj.clave = QStringLiteral("Zq9-secreto");
    ConexionSAE cn;
    try {
        // The settings carry the password into an open of a server that cannot be reached.
        cn.Abre(QStringLiteral("nohost.invalid:/datos/EMPRE01.FDB"), aj);
        FAIL() << "must not open";
    } catch (const ErrorSAE& e) {
        // The failure must carry an error number. Neither the built message nor what() may contain
        // the password.
        EXPECT_NE(e.Numero(), 0);
        EXPECT_FALSE(SAE::MensajeApertura(e, QStringLiteral("nohost.invalid:/datos/EMPRE01.FDB")).contains(aj.clave));
        EXPECT_FALSE(QString::fromStdString(e.what()).contains(aj.clave));
    }
}

TEST(ConexionSAE, LeeEnUnaSolaInstantaneaDeSoloLectura) {
    ArchivosSAE a;
    const QString ruta = ArchivoVacio(a, QStringLiteral("E01.FDB"));
    const QStringList cols = {QStringLiteral("NUM_CPTO"), QStringLiteral("DESCR")};
    {
        auto w = EscritorSAE::Abre(ruta);
        // One row exists before the connection opens.
        w->Inserta(QStringLiteral("CONC01"), cols, {1, "Factura"});
        w->Cierra();
    }
    ConexionSAE cn;
    cn.Abre(ruta);
    // cuenta runs a new query on the same connection each time it is called.
    const auto cuenta = [&] {
        CursorSAE c = cn.Consulta(QStringLiteral("SELECT COUNT(*) FROM CONC01"));
        EXPECT_TRUE(c.Siguiente());
        return *c.Entero(0);
    };
    EXPECT_EQ(cuenta(), 1);
    try {
        // Executing the insert must be refused, with the error numbered 335544361 among those the
        // error holds.
        cn.Prepara(QStringLiteral("INSERT INTO CONC01 (NUM_CPTO) VALUES (2)")).Ejecuta();
        FAIL() << "the run's transaction must refuse changes";
    } catch (const ErrorSAE& e) {
        EXPECT_TRUE(e.Contiene(335544361L)) << e.Texto().toStdString();  // read-only transaction
    }
    // A row committed by someone else while the run reads stays out of this run.
    {
        // A separate writer commits a second row while cn stays open.
        auto w = EscritorSAE::Abre(ruta);
        w->Inserta(QStringLiteral("CONC01"), cols, {3, "Nota"});
        w->Cierra();
    }
    // Still one row, because the open connection keeps reading the snapshot it started with.
    EXPECT_EQ(cuenta(), 1);
    cn.Cierra();
    EXPECT_FALSE(cn.Abierta());
    // Reopening starts a new snapshot, which sees both rows.
    cn.Abre(ruta);
    EXPECT_EQ(cuenta(), 2);
}

TEST(ConexionSAE, DistingueRutasDeServidor) {
    const std::pair<const char*, bool> casos[] = {
        {"/datos/sae/EMPRE01.FDB", false},     {"./EMPRE01.FDB", false},
        {"EMPRE01.FDB", false},                {"C:\\Archivos\\SAE\\EMPRE01.FDB", false},
        {"c:/sae/EMPRE01.FDB", false},         {"servidor:/datos/EMPRE01.FDB", true},
        {"servidor:C:\\SAE\\EMPRE01.FDB", true}, {"192.168.1.10/3051:/datos/E.FDB", true},
        {"inet://servidor/datos/E.FDB", true},
    };
    for (const auto& [ruta, servidor] : casos) EXPECT_EQ(ConexionSAE::EsRutaServidor(QString::fromLatin1(ruta)), servidor) << ruta;
}

TEST(AjustesSAE, ValoresPorOmisionArchivoYEntorno) {
    QTemporaryDir config;
    // XDG_CONFIG_HOME points at an empty temporary folder and both variables are cleared. The
    // first read therefore finds neither file nor environment and yields the built-in defaults.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
    qunsetenv("VALTEMORA_SAE_USUARIO");
    qunsetenv("VALTEMORA_SAE_CLAVE");
    AjustesSAE a = AjustesSAE::Lee();
    EXPECT_EQ(a.usuario, QStringLiteral("SYSDBA"));
    EXPECT_EQ(a.clave, QStringLiteral("plumtower"));

    ASSERT_TRUE(QDir().mkpath(config.filePath(QStringLiteral("valtemora"))));
    {
        // RutaArchivo is taken after XDG_CONFIG_HOME changes, so it lies in the valtemora folder
        // made just above.
        QFile f(AjustesSAE::RutaArchivo());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // An INI-style [sae] group holding usuario and clave.
        f.write("[sae]\nusuario=LECTOR\nclave=del-archivo\n");
    }
    a = AjustesSAE::Lee();
    EXPECT_EQ(a.usuario, QStringLiteral("LECTOR"));
    EXPECT_EQ(a.clave, QStringLiteral("del-archivo"));

    // The environment overrides the file's password while the file's user stays.
    qputenv("VALTEMORA_SAE_CLAVE", "del-entorno");
    a = AjustesSAE::Lee();
    EXPECT_EQ(a.usuario, QStringLiteral("LECTOR"));
    EXPECT_EQ(a.clave, QStringLiteral("del-entorno"));
    // The environment is restored so later tests do not pick up these values.
    qunsetenv("VALTEMORA_SAE_CLAVE");
    qunsetenv("XDG_CONFIG_HOME");
}

// ---- company number ----

TEST(BuscaNumEmpresa, EncuentraLaPrimeraEmpresaQueExiste) {
    ArchivosSAE a;
    // Three files are searched: a full generated company 3, an empty company 12, and a file
    // holding only CLIE01, in which no company is found and the result is an empty string.
    const QString e03 = a.Genera(QStringLiteral("E03.FDB"), 3);
    const QString e12 = ArchivoVacio(a, QStringLiteral("E12.FDB"), 12);
    const QString ninguna = a.Ruta(QStringLiteral("NINGUNA.FDB"));
    {
        auto w = EscritorSAE::Crea(ninguna);
        w->Ejecuta(QStringLiteral("CREATE TABLE CLIE01 (CLAVE VARCHAR(10))"));
        w->Cierra();
    }
    const std::pair<QString, QString> casos[] = {{e03, QStringLiteral("03")}, {e12, QStringLiteral("12")}, {ninguna, QString()}};
    for (const auto& [ruta, numero] : casos) {
        ConexionSAE cn;
        cn.Abre(ruta);
        EXPECT_EQ(SAE::BuscaNumEmpresa(cn), numero) << ruta.toStdString();
    }
    // NumeroEmpresa pads to two digits: 9 becomes "09", and 10 stays "10".
    EXPECT_EQ(SAE::NumeroEmpresa(9), QStringLiteral("09"));
    EXPECT_EQ(SAE::NumeroEmpresa(10), QStringLiteral("10"));
}

TEST(BuscaNumEmpresa, OtroErrorQueTablaDesconocidaSeInformaYNoSaltaDeEmpresa) {
    ArchivosSAE a;
    const QString ruta = ArchivoVacio(a, QStringLiteral("E03.FDB"), 3);
    {
        auto w = EscritorSAE::Abre(ruta);
        // CONC01 exists but cannot be read.
        w->Ejecuta(QStringLiteral("CREATE VIEW CONC01 (NUM_CPTO) AS SELECT 1 / 0 FROM RDB$DATABASE"));
        w->Cierra();
    }
    ConexionSAE cn;
    cn.Abre(ruta);
    try {
        const QString n = SAE::BuscaNumEmpresa(cn);
        FAIL() << "moved on to company " << n.toStdString();
    } catch (const ErrorSAE& e) {
        EXPECT_FALSE(e.TablaDesconocida());
        EXPECT_NE(e.Numero(), 0);
    }
    ConexionSAE cerrada;
    // A connection that was never opened also makes the search throw.
    EXPECT_THROW(SAE::BuscaNumEmpresa(cerrada), ErrorSAE);
}

// ---- local copy ----

TEST(CopiaLocal, CopiaReemplazaYFallaSinUsarUnaCopiaAnterior) {
    ArchivosSAE a;
    QTemporaryDir carpeta;
    const QString origen = ArchivoVacio(a, QStringLiteral("EMPRE01.FDB"));
    // The source is read-only, so the copy cannot depend on writing to it.
    QFile::setPermissions(origen, QFile::ReadOwner | QFile::ReadUser);  // the source may be read-only
    // An earlier copy already sits where the new one goes, in TMPVALTEMORA under the given folder.
    const QString anterior = carpeta.filePath(QStringLiteral("TMPVALTEMORA/EMPRE01.FDB"));
    ASSERT_TRUE(QDir().mkpath(carpeta.filePath(QStringLiteral("TMPVALTEMORA"))));
    {
        QFile f(anterior);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("copia anterior");
    }
    const SAE::CopiaLocal c = SAE::HazCopiaLocal(origen, carpeta.path());
    ASSERT_TRUE(c.ok) << c.error.toStdString();
    EXPECT_EQ(c.ruta, anterior);
    // A size equal to the source shows the whole source replaced the earlier text.
    EXPECT_EQ(QFileInfo(c.ruta).size(), QFileInfo(origen).size());
    ConexionSAE cn;
    cn.Abre(c.ruta);  // the engine needs to write to the copy
    EXPECT_EQ(SAE::BuscaNumEmpresa(cn), QStringLiteral("01"));
    cn.Cierra();

    // A failing copy is reported, and the earlier copy is not offered in its place.
    const SAE::CopiaLocal falla = SAE::HazCopiaLocal(QStringLiteral("C:\\SAE\\Datos\\EMPRE01.FDB"), carpeta.path());
    EXPECT_FALSE(falla.ok);
    EXPECT_FALSE(falla.error.isEmpty());
    EXPECT_TRUE(SAE::MensajeCopia(falla).startsWith(QStringLiteral("No fue posible crear la copia local")));
    EXPECT_EQ(QFileInfo(anterior).size(), QFileInfo(origen).size());  // left as it was

    // A server path cannot be copied locally, so this attempt fails as well.
    const SAE::CopiaLocal servidor = SAE::HazCopiaLocal(QStringLiteral("servidor:/datos/EMPRE01.FDB"), carpeta.path());
    EXPECT_FALSE(servidor.ok);
}

}  // namespace
