// The local database layer against real SQLite files: opening, the registered
// collations and functions, value binding, transactions, snapshots and their
// optimistic writes, the list model, declared widths, keys and relations, and
// compaction.
#include "core/db/Compactacion.h"
#include "core/db/Conexion.h"
#include "core/db/ErrorBD.h"
#include "core/db/Funciones.h"
#include "core/db/Llaves.h"
#include "core/db/ModeloRecordset.h"
#include "core/db/Omision.h"
#include "core/db/Recordset.h"
#include "core/db/Valores.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <initializer_list>
#include <iostream>
#include <utility>
#include <stdexcept>
#include <vector>

namespace {

QByteArray LeeArchivo(const QString& ruta) {
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}

// Truncates any file already at the path. The ASSERT inside this void helper returns only from the
// helper, so a failed open is reported but the calling test keeps running.
void EscribeArchivo(const QString& ruta, const QByteArray& datos) {
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << ruta.toStdString();
    f.write(datos);
}

// First column of every row, Null written as <null>.
QStringList Columna(Conexion& cn, const QString& sql, const Parametros& p = {}) {
    // Collects only column 0. Null is written as a marker so that a Null row stays distinct from a
    // row that holds empty text.
    QStringList r;
    // With the default empty set, Liga binds nothing, so a statement without marks runs as
    // written.
    Sentencia s = cn.Prepara(sql);
    s.Liga(p);
    while (s.Paso()) r << (s.EsNulo(0) ? QStringLiteral("<null>") : s.Texto(0));
    return r;
}

// Whole rows of a table, fields joined with '|', in rowid order.
QStringList Contenido(Conexion& cn, const QString& tabla) {
    QStringList r;
    // The table name is put into the statement text, not bound, so this is only called with the
    // fixed names the tests create. Reals come back as SQLite writes them as text: a stored 20 in
    // a DOUBLE column reads "20.0".
    Sentencia s = cn.Prepara(QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(tabla));
    while (s.Paso()) {
        QStringList campos;
        for (int i = 0; i < s.Columnas(); ++i)
            campos << (s.EsNulo(i) ? QStringLiteral("<null>") : s.Texto(i));
        r << campos.join(QLatin1Char('|'));
    }
    return r;
}

QStringList Disparadores(Conexion& cn) {
    // Lists every trigger in the file by name. The relation tests use it to show that a failed
    // creation or a removal leaves no trigger behind.
    return Columna(cn, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'trigger' ORDER BY name"));
}

// One column of a snapshot, all rows, in snapshot order.
QStringList ColumnaRs(const Recordset& rs, const QString& campo) {
    QStringList r;
    const int c = rs.IndiceCampo(campo);
    for (int f = 0; f < rs.Filas(); ++f) r << rs.Valor(f, c).toString();
    return r;
}

// Each test gets a fresh temporary folder. cn is declared after dir, so it is destroyed first and
// the connection closes before the folder and its files are removed.
class BD : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        cn = Conexion::Crea(Ruta(QStringLiteral("prueba.mdb")));
    }

    QString Ruta(const QString& nombre) const { return dir.filePath(nombre); }

    // A second workstation on the same file. It does not wait for locks, so a lock
    // left behind by the first connection shows at once as SQLITE_BUSY.
    std::unique_ptr<Conexion> OtraConexion() {
        // Opens the same path with Abre, which registers the collations and functions, unlike
        // AbreSinFunciones.
        auto otra = Conexion::Abre(cn->Ruta());
        otra->EsperaOcupada(0);
        return otra;
    }

    // Three customers; B has Null name and balance.
    void CreaClientes() {
        cn->EjecutaScript(QStringLiteral(
            "CREATE TABLE TB_Cli (F_Clave TEXT(10), F_Nombre TEXT(30), F_Saldo DOUBLE DEFAULT 0);"
            "INSERT INTO TB_Cli VALUES ('A', 'Ana', 10.5);"
            "INSERT INTO TB_Cli VALUES ('B', NULL, NULL);"
            "INSERT INTO TB_Cli VALUES ('C', 'Carlos', 30);"));
    }

    QTemporaryDir dir;
    std::unique_ptr<Conexion> cn;
};

// ---------------------------------------------------------------------------
// Opening

TEST_F(BD, AbreRechazaLoQueNoEsUnaBaseSinCrearNiTocarNada) {
    // Three paths that are not databases: one that does not exist, a text file, and a folder whose
    // name looks like a database file.
    const QString falta = Ruta(QStringLiteral("NO_EXISTE.MDB"));
    const QString texto = Ruta(QStringLiteral("notas.txt"));
    const QString carpeta = Ruta(QStringLiteral("CARPETA.MDB"));
    QByteArray contenido;
    // The text file is 50 lines long, so it is larger than a database header and cannot pass as an
    // empty file.
    for (int i = 0; i < 50; ++i) contenido += "Esto es una nota de texto, no una base de datos.\n";
    EscribeArchivo(texto, contenido);
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("CARPETA.MDB")));

    // The empty QString is tried as well, and it must also throw ErrorBD.
    for (const QString& ruta : {falta, texto, carpeta, QString()}) {
        SCOPED_TRACE(ruta.toStdString());
        EXPECT_THROW(Conexion::Abre(ruta), ErrorBD);
    }
    // A failed open must not create the missing file or its journal, must not change the text
    // file, and must not put anything into the folder.
    EXPECT_FALSE(QFileInfo::exists(falta));
    EXPECT_FALSE(QFileInfo::exists(falta + QStringLiteral("-journal")));
    EXPECT_EQ(LeeArchivo(texto), contenido);
    EXPECT_TRUE(QFileInfo(carpeta).isDir());
    EXPECT_TRUE(QDir(carpeta).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));

    // Creating never overwrites an existing file.
    EXPECT_THROW(Conexion::Crea(texto), ErrorBD);
    EXPECT_EQ(LeeArchivo(texto), contenido);

    // The file made by Crea opens again, with what was written.
    cn->EjecutaScript(QStringLiteral("CREATE TABLE TB_X (F_A TEXT(5)); INSERT INTO TB_X VALUES ('uno');"));
    // The rows were written outside any transaction, so a second connection sees them at once.
    auto otra = Conexion::Abre(cn->Ruta());
    EXPECT_EQ(Columna(*otra, QStringLiteral("SELECT F_A FROM TB_X")), QStringList{QStringLiteral("uno")});
}

// The connection a tool without the program opens: read-only, SQLite's own LIKE,
// none of the program's collations and functions; what does not open as a
// database is refused as by Abre.
TEST_F(BD, SinFuncionesLeeComoSQLiteSoloYNoEscribe) {
    const QString texto = Ruta(QStringLiteral("notas.txt"));
    // 4096 bytes of 'x': a file the size of a page that still does not open as a database.
    EscribeArchivo(texto, QByteArray(4096, 'x'));
    const QString falta = Ruta(QStringLiteral("NO_EXISTE.MDB"));
    for (const QString& ruta : {falta, texto, QString()}) {
        SCOPED_TRACE(ruta.toStdString());
        EXPECT_THROW(Conexion::AbreSinFunciones(ruta), ErrorBD);
    }
    EXPECT_FALSE(QFileInfo::exists(falta));

    cn->EjecutaScript(QStringLiteral("CREATE TABLE TB_X (F_A TEXT(10)); INSERT INTO TB_X VALUES ('José');"));
    // The plain connection reads the program's text as stored, without any folding.
    auto plano = Conexion::AbreSinFunciones(cn->Ruta());
    EXPECT_EQ(Columna(*plano, QStringLiteral("SELECT F_A FROM TB_X")), QStringList{QStringLiteral("José")});
    const QString like = QStringLiteral("SELECT count(*) FROM TB_X WHERE F_A LIKE ?");
    // "jos%" matches under both connections because only ASCII letters differ in case. "JOSÉ"
    // matches only under the program's LIKE, which also folds É to é.
    for (const char* patron : {"jos%", "JOSÉ"}) {
        SCOPED_TRACE(patron);
        const QString p = QString::fromUtf8(patron);
        EXPECT_EQ(cn->Valor(like, {p}).toInt(), 1);
        // SQLite folds ASCII letters only.
        EXPECT_EQ(plano->Valor(like, {p}).toInt(), p == QStringLiteral("jos%") ? 1 : 0);
    }
    // Each statement needs something the plain connection lacks: the Year function, the UNICASE or
    // ESPANOL collation, or the right to write. Each one must throw ErrorBD.
    for (const char* sql : {"SELECT Year('2013-05-01')", "SELECT 'a' = 'A' COLLATE UNICASE",
                            "SELECT F_A FROM TB_X ORDER BY F_A COLLATE ESPANOL", "INSERT INTO TB_X VALUES ('b')"}) {
        SCOPED_TRACE(sql);
        EXPECT_THROW(plano->Valor(QString::fromLatin1(sql)), ErrorBD);
    }
    // The refused INSERT left the table as it was: one row, 'José'.
    EXPECT_EQ(Contenido(*cn, QStringLiteral("TB_X")), QStringList{QStringLiteral("José")});
}

// A statement that finds another connection's lock asks the handler whether to try
// again, with the count of earlier calls; EsperaOcupada puts the plain wait back.
TEST_F(BD, AlEncontrarOcupadaDecideCadaReintento) {
    cn->EjecutaScript(QStringLiteral("CREATE TABLE TB_T (F_N INTEGER)"));
    auto otra = OtraConexion();
    const QString inserta = QStringLiteral("INSERT INTO TB_T VALUES (?)");
    // BEGIN IMMEDIATE takes the write lock on cn and keeps it until COMMIT or ROLLBACK, so otra's
    // INSERT meets it.
    cn->EjecutaScript(QStringLiteral("BEGIN IMMEDIATE"));
    cn->Ejecuta(inserta, {1});

    std::vector<int> llamadas;
    // The handler receives the number of earlier calls. Returning veces < 2 allows retries after
    // calls 0 and 1 and stops at call 2. That gives exactly the three calls 0, 1 and 2, and then a
    // busy error.
    otra->AlEncontrarOcupada([&](int veces) {
        llamadas.push_back(veces);
        return veces < 2;
    });
    try {
        otra->Ejecuta(inserta, {2});
        ADD_FAILURE() << "the write did not meet the lock";
    } catch (const ErrorBD& e) {
        EXPECT_TRUE(e.EsOcupada()) << e.what();
    }
    EXPECT_EQ(llamadas, (std::vector<int>{0, 1, 2}));

    // The lock goes while the statement waits: the retry writes.
    otra->AlEncontrarOcupada([&](int veces) {
        // On its first call the handler commits cn's transaction, which frees the lock. It then
        // returns true, so the retry finds the file free and the INSERT of 2 goes through.
        if (veces == 0) cn->EjecutaScript(QStringLiteral("COMMIT"));
        return veces < 5;
    });
    otra->Ejecuta(inserta, {2});
    EXPECT_EQ(Columna(*cn, QStringLiteral("SELECT F_N FROM TB_T ORDER BY F_N")),
              (QStringList{QStringLiteral("1"), QStringLiteral("2")}));

    cn->EjecutaScript(QStringLiteral("BEGIN IMMEDIATE"));
    llamadas.clear();
    // This handler would refuse every retry and record each call. The test shows that
    // EsperaOcupada(0) replaces it, because the list stays empty.
    otra->AlEncontrarOcupada([&](int veces) {
        llamadas.push_back(veces);
        return false;
    });
    otra->EsperaOcupada(0);
    EXPECT_THROW(otra->Ejecuta(inserta, {3}), ErrorBD);
    EXPECT_TRUE(llamadas.empty());
    // Ends the open transaction so cn holds no lock when the fixture tears down.
    cn->EjecutaScript(QStringLiteral("ROLLBACK"));
}

// ---------------------------------------------------------------------------
// Collations and functions

TEST_F(BD, UnicaseIgualaMayusculasYMinusculasDeTodaLetra) {
    // Pairs that UNICASE must find equal or different. Accents and trailing spaces keep strings
    // apart, while ß against SS and the ﬁ ligature against FI count as equal under full case
    // folding.
    struct Caso {
        const char* a;
        const char* b;
        bool igual;
    } casos[] = {
        {"josé", "JOSÉ", true},   {"ñ", "Ñ", true},         {"ÁÉÍÓÚÜ", "áéíóúü", true},
        {"Ana", "aNA", true},     {"ana", "ana ", false},  {"jose", "josé", false},
        {"ñu", "nu", false},      {"STRASSE", "straße", true}, {"ﬁn", "FIN", true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.a) + " / " + c.b);
        const QString a = QString::fromUtf8(c.a), b = QString::fromUtf8(c.b);
        // Two values bound with COLLATE UNICASE on the comparison. The result is 1 or 0 as SQLite
        // returns it for '='.
        EXPECT_EQ(cn->Valor(QStringLiteral("SELECT ? = ? COLLATE UNICASE"), {a, b}).toInt(), c.igual ? 1 : 0);
        // Without the collation, comparison stays exact.
        EXPECT_EQ(cn->Valor(QStringLiteral("SELECT ? = ?"), {a, b}).toInt(), a == b ? 1 : 0);
    }
}

// A plain test with no connection, because Pliega is called directly.
TEST(Funciones, PliegaConElPlegadoCompletoDeUnicode) {
    struct Caso {
        const char16_t* texto;
        const char16_t* plegado;
    } casos[] = {
        {u"ZMR", u"zmr"},           {u"José Ñúñez", u"josé ñúñez"}, {u"Straße", u"strasse"},
        {u"ẞ", u"ss"},              {u"ﬁN", u"fin"},                 {u"ΣΑΣ ς", u"σασ σ"},
        {u"İ", u"i\u0307"},        {u"ǅ", u"ǆ"},                    {u"\U00010400", u"\U00010428"},
        {u"A\uFEFFB", u"a\uFEFFb"}, {u"", u""},                      {u"a b\t", u"a b\t"},
    };
    for (const auto& c : casos) {
        const QString t = QString::fromUtf16(c.texto);
        SCOPED_TRACE(t.toStdString());
        // Folding must be idempotent; otherwise a key folded twice would fail to match the same
        // key folded once.
        EXPECT_EQ(Funciones::Pliega(t), QString::fromUtf16(c.plegado));
        // Folding twice changes nothing.
        EXPECT_EQ(Funciones::Pliega(Funciones::Pliega(t)), Funciones::Pliega(t));
    }
}

TEST_F(BD, IndiceUnicoUnicaseRechazaLaMismaClaveConOtrasMayusculas) {
    // The UNIQUE index takes the collation declared on the column, so keys that differ only in
    // case count as duplicates.
    cn->EjecutaScript(QStringLiteral("CREATE TABLE TB_Usuario (F_Clave TEXT(10) COLLATE UNICASE);"
                                     "CREATE UNIQUE INDEX Ind_Usuario ON TB_Usuario (F_Clave);"));
    const QString ins = QStringLiteral("INSERT INTO TB_Usuario VALUES (?)");
    cn->Ejecuta(ins, {QStringLiteral("ANA")});
    cn->Ejecuta(ins, {QStringLiteral("josé")});
    EXPECT_THROW(cn->Ejecuta(ins, {QStringLiteral("ana")}), ErrorBD);
    EXPECT_THROW(cn->Ejecuta(ins, {QStringLiteral("JOSÉ")}), ErrorBD);
    // "ana2" is a different key under folding, so it is stored.
    EXPECT_NO_THROW(cn->Ejecuta(ins, {QStringLiteral("ana2")}));
    // The WHERE comparison also uses the column's collation. "José" finds the stored "josé", and
    // the row comes back in its stored spelling.
    EXPECT_EQ(Columna(*cn, QStringLiteral("SELECT F_Clave FROM TB_Usuario WHERE F_Clave = ?"), {QStringLiteral("José")}),
              QStringList{QStringLiteral("josé")});

    // Another connection on the same file knows the collation as well.
    auto otra = OtraConexion();
    // A second connection opened with Abre refuses "Ana" as well.
    EXPECT_THROW(otra->Ejecuta(ins, {QStringLiteral("Ana")}), ErrorBD);
}

TEST_F(BD, EspanolOrdenaComoUnDiccionario) {
    cn->EjecutaScript(QStringLiteral("CREATE TABLE TB_Nombre (F_Nombre TEXT(20))"));
    for (const char* n : {"zorro", "oso", "ñandú", "Ávila", "nube", "Beto", "Avila", "avena", "Ñu"})
        cn->Ejecuta(QStringLiteral("INSERT INTO TB_Nombre VALUES (?)"), {QString::fromUtf8(n)});

    // Sorts under ESPANOL: case and accents are ignored first, and ñ comes after n.
    QStringList orden =
        Columna(*cn, QStringLiteral("SELECT F_Nombre FROM TB_Nombre ORDER BY F_Nombre COLLATE ESPANOL"));
    // The order between "Avila" and "Ávila" is not fixed, so the test only requires them to be
    // next to each other, then removes "Ávila" and checks the exact order of the rest.
    const int avila = int(orden.indexOf(QStringLiteral("Avila")));
    const int acento = int(orden.indexOf(QStringLiteral("Ávila")));
    ASSERT_GE(avila, 0);
    ASSERT_GE(acento, 0);
    EXPECT_EQ(std::abs(avila - acento), 1) << orden.join(QLatin1Char(',')).toStdString();
    orden.removeAll(QStringLiteral("Ávila"));
    // Example: "nube" < "ñandú" because n comes before ñ. "ñandú" < "Ñu" because ñ and Ñ are equal
    // and 'a' comes before 'u'. "avena" < "Avila" < "Beto" with case ignored.
    EXPECT_EQ(orden, (QStringList{QStringLiteral("avena"), QStringLiteral("Avila"), QStringLiteral("Beto"),
                                  QStringLiteral("nube"), QStringLiteral("ñandú"), QStringLiteral("Ñu"),
                                  QStringLiteral("oso"), QStringLiteral("zorro")}));
}

TEST_F(BD, LikePliegaTodaLetraYRespetaComodinesYEscape) {
    struct Caso {
        const char* texto;
        const char* patron;
        const char* escape;  // nullptr: no ESCAPE clause
        bool coincide;
    } casos[] = {
        {"josé pérez", "%JOSÉ%", nullptr, true},
        {"ÑANDÚ", "ñandú", nullptr, true},
        {"Ñu", "ñ_", nullptr, true},
        {"abc", "a_c", nullptr, true},
        {"abbc", "a_c", nullptr, false},
        {"ac", "a_c", nullptr, false},
        {"abc", "a%", nullptr, true},
        {"xabc", "a%", nullptr, false},
        {"abc", "%c", nullptr, true},
        {"abcd", "%c", nullptr, false},
        {"", "%", nullptr, true},
        {"a%c", "a%c", nullptr, true},
        {"O'Brien", "%'b%", nullptr, true},
        {"OBrien", "%'b%", nullptr, false},
        {"50%", "50\\%", "\\", true},
        {"500", "50\\%", "\\", false},
        {"a_b", "a\\_b", "\\", true},
        {"axb", "a\\_b", "\\", false},
        {"100%", "%!%", "!", true},
        {"100", "%!%", "!", false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.texto) + " LIKE " + c.patron + (c.escape ? std::string(" ESCAPE ") + c.escape : ""));
        // The escape is bound like the text and the pattern, so the backslash needs no quoting
        // inside the statement.
        const QVariant r =
            c.escape ? cn->Valor(QStringLiteral("SELECT ? LIKE ? ESCAPE ?"),
                                 {QString::fromUtf8(c.texto), QString::fromUtf8(c.patron), QString::fromUtf8(c.escape)})
                     : cn->Valor(QStringLiteral("SELECT ? LIKE ?"),
                                 {QString::fromUtf8(c.texto), QString::fromUtf8(c.patron)});
        EXPECT_EQ(r.toInt(), c.coincide ? 1 : 0);
    }
    // A Null text or a Null pattern gives Null, not 0.
    EXPECT_TRUE(cn->Valor(QStringLiteral("SELECT NULL LIKE '%'")).isNull());
    EXPECT_TRUE(cn->Valor(QStringLiteral("SELECT 'a' LIKE NULL")).isNull());
}

TEST_F(BD, LikeConPatronLigadoSobreUnaTabla) {
    cn->EjecutaScript(QStringLiteral("CREATE TABLE TB_Cliente (F_Nombre TEXT(30))"));
    // The names mix an accented name, an upper-case one, a quote and ñ, so each pattern below has
    // exactly one expected set in rowid order.
    for (const char* n : {"José Pérez", "JOSEFINA", "O'Brien", "Ñoño", "Ana"})
        cn->Ejecuta(QStringLiteral("INSERT INTO TB_Cliente VALUES (?)"), {QString::fromUtf8(n)});
    const QString sql = QStringLiteral("SELECT F_Nombre FROM TB_Cliente WHERE F_Nombre LIKE ? ORDER BY rowid");
    struct Caso {
        const char* patron;
        QStringList esperado;
    } casos[] = {
        {"%JOSÉ%", {QStringLiteral("José Pérez")}},
        {"jos%", {QStringLiteral("José Pérez"), QStringLiteral("JOSEFINA")}},
        {"%'b%", {QStringLiteral("O'Brien")}},
        {"ñ%", {QStringLiteral("Ñoño")}},
        {"%", {QStringLiteral("José Pérez"), QStringLiteral("JOSEFINA"), QStringLiteral("O'Brien"),
               QStringLiteral("Ñoño"), QStringLiteral("Ana")}},
        {"'; DROP TABLE TB_Cliente; --", {}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.patron);
        EXPECT_EQ(Columna(*cn, sql, {QString::fromUtf8(c.patron)}), c.esperado);
    }
    EXPECT_TRUE(cn->ExisteTabla(QStringLiteral("TB_Cliente")));
}

// Year, Month and Day read the leading ISO date of their argument.
TEST_F(BD, AnoMesYDiaDeUnaFechaISO) {
    struct Caso {
        const char* nombre;
        QVariant valor;
        QVariant ano, mes, dia;
    } casos[] = {
        {"texto", QStringLiteral("2013-03-15"), 2013, 3, 15},
        {"texto con hora", QStringLiteral("2013-03-15 10:20:30"), 2013, 3, 15},
        {"QDate ligada", QDate(2013, 3, 15), 2013, 3, 15},
        {"fin de año", QDate(2099, 12, 31), 2099, 12, 31},
        {"Null", QVariant(), QVariant(), QVariant(), QVariant()},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        const std::initializer_list<std::pair<const char*, QVariant>> partes{
            {"Year", c.ano}, {"Month", c.mes}, {"Day", c.dia}};
        for (const auto& [funcion, esperado] : partes) {
            SCOPED_TRACE(funcion);
            // The function name goes into the text through arg, and the date is bound.
            const QVariant r = cn->Valor(QStringLiteral("SELECT %1(?)").arg(QLatin1String(funcion)), {c.valor});
            if (esperado.isNull()) EXPECT_TRUE(r.isNull());
            else EXPECT_EQ(r.toInt(), esperado.toInt());
        }
    }
}

// UneBits ORs the integers of its group and, like Sum, is Null where the group read
// no value: the ranges a group had lines in, as bits.
TEST_F(BD, UneBitsUneLosBitsDeCadaGrupo) {
    cn->EjecutaScript(QStringLiteral("CREATE TABLE TB_B (F_G TEXT(1), F_T INTEGER);"
                                     "INSERT INTO TB_B VALUES ('a', 1), ('a', 3), ('a', 1), ('b', 2), ('c', NULL);"));
    // Example: for a, 1<<1 = 2 and 1<<3 = 8, so OR gives 10, and the repeated 2 changes nothing.
    // Bit 3 of 10 is 1. For b, 1<<2 = 4, whose bit 3 is 0. For c, 1<<NULL is NULL, so the group
    // reads no value and IFNULL shows 'nulo'.
    EXPECT_EQ(Columna(*cn, QStringLiteral("SELECT F_G || ':' || IFNULL(UneBits(1 << F_T), 'nulo') || ':' || "
                                          "IFNULL((UneBits(1 << F_T) >> 3) & 1, 'nulo') FROM TB_B GROUP BY F_G")),
              (QStringList{QStringLiteral("a:10:1"), QStringLiteral("b:4:0"), QStringLiteral("c:nulo:nulo")}));
    // With no rows at all the aggregate is Null too, as Sum would be.
    EXPECT_TRUE(cn->Valor(QStringLiteral("SELECT UneBits(F_T) FROM TB_B WHERE 0")).isNull());
}

// ---------------------------------------------------------------------------
// Values

TEST_F(BD, ValoresSeGuardanComoSeDeclararon) {
    // TEXT(10) and LONGTEXT have text affinity, so "0012" keeps its leading zeros. DATE has
    // numeric affinity, yet an ISO date is not a number, so it stays text. DOUBLE has real
    // affinity.
    cn->EjecutaScript(QStringLiteral("CREATE TABLE TB_V (F_Clave TEXT(10), F_Memo LONGTEXT, F_Fecha DATE, "
                                     "F_Hora DATE, F_Imp DOUBLE)"));
    // The bound 7 goes into the DOUBLE column and is stored as a real. That is why F_Imp / 2 gives
    // 3.5 and not the integer 3.
    cn->Ejecuta(QStringLiteral("INSERT INTO TB_V VALUES (?, ?, ?, ?, ?)"),
                {QStringLiteral("0012"), QStringLiteral("0012"), QDate(2100, 1, 5),
                 QDateTime(QDate(2013, 3, 15), QTime(8, 5, 9)), 7});

    auto rs = Recordset::Abre(*cn, QStringLiteral(
        "SELECT typeof(F_Clave) AS t1, F_Clave, typeof(F_Memo) AS t2, F_Memo, typeof(F_Fecha) AS t3, F_Fecha, "
        "F_Hora, F_Imp / 2 AS mitad FROM TB_V"));
    ASSERT_FALSE(rs.FinDatos());
    EXPECT_EQ(rs.Texto(QStringLiteral("t1")), QStringLiteral("text"));
    EXPECT_EQ(rs.Texto(QStringLiteral("F_Clave")), QStringLiteral("0012"));
    EXPECT_EQ(rs.Texto(QStringLiteral("t2")), QStringLiteral("text"));
    EXPECT_EQ(rs.Texto(QStringLiteral("F_Memo")), QStringLiteral("0012"));
    EXPECT_EQ(rs.Texto(QStringLiteral("t3")), QStringLiteral("text"));
    EXPECT_EQ(rs.Texto(QStringLiteral("F_Fecha")), QStringLiteral("2100-01-05"));
    EXPECT_EQ(rs.Fecha(QStringLiteral("F_Fecha")), QDate(2100, 1, 5));
    // A bound QDateTime is stored as "YYYY-MM-DD HH:MM:SS" with zero padding: 8:05:09 becomes
    // "08:05:09".
    EXPECT_EQ(rs.Texto(QStringLiteral("F_Hora")), QStringLiteral("2013-03-15 08:05:09"));
    EXPECT_DOUBLE_EQ(rs.Numero(QStringLiteral("mitad")), 3.5);

    // A bound date finds the stored one; a date range compares as dates.
    EXPECT_EQ(cn->Valor(QStringLiteral("SELECT count(*) FROM TB_V WHERE F_Fecha = ?"), {QDate(2100, 1, 5)}).toInt(), 1);
    // ISO text sorts in date order, so BETWEEN on bound QDates finds 2100-01-05 between 2099-12-31
    // and 2100-01-31, across the change of year.
    EXPECT_EQ(cn->Valor(QStringLiteral("SELECT count(*) FROM TB_V WHERE F_Fecha BETWEEN ? AND ?"),
                        {QDate(2099, 12, 31), QDate(2100, 1, 31)})
                  .toInt(),
              1);

    // Literals written into statement text keep a quote as a quote.
    const QString raro = QStringLiteral("O'Brien ''x'");
    // The literal is read back through a SELECT, so its quotes must come out exactly as in raro,
    // doubled quotes included.
    EXPECT_EQ(cn->Valor(QStringLiteral("SELECT ") + Valores::Literal(raro)).toString(), raro);
}

// Parameters bound by kind keep their values across runs of the statement until
// they are bound again; a run that fails leaves the statement ready for the next.
TEST_F(BD, LigasPorClaseYCorreFilaPorFila) {
    // The UNIQUE constraint on F_T is what makes the third run fail.
    cn->EjecutaScript(QStringLiteral("CREATE TABLE TB_L (F_T TEXT(10) UNIQUE, F_E INTEGER, F_R DOUBLE, F_N TEXT(5))"));
    Sentencia s = cn->Prepara(QStringLiteral("INSERT INTO TB_L VALUES (?, ?, ?, ?)"));
    // Text is bound from UTF-8 bytes, so "Año" is passed as its encoded bytes.
    s.LigaTexto(1, QByteArrayView("Año"));
    // 1<<40 = 1099511627776, which does not fit in 32 bits; the row shows it is kept whole.
    s.LigaEntero(2, qint64(1) << 40);
    s.LigaReal(3, 2.5);
    s.LigaNulo(4);
    // Corre runs the statement once. Parameters 2 to 4 stay bound for the runs that follow.
    s.Corre();
    // Only the key changes; an empty text is a text, not Null.
    s.LigaTexto(1, QByteArrayView());
    s.Corre();
    s.LigaTexto(1, QByteArrayView("Año"));
    // Binding "Año" again repeats the first key, so the UNIQUE column refuses it and EsRestriccion
    // is true.
    try {
        s.Corre();
        ADD_FAILURE() << "the duplicate key was written";
    } catch (const ErrorBD& e) {
        EXPECT_TRUE(e.EsRestriccion()) << e.what();
    }
    // Only the key and the integer are bound again. The third row still gets 2.5 and Null from the
    // first bindings, which shows the failed run cleared none of them.
    s.LigaTexto(1, QByteArrayView("b"));
    s.LigaEntero(2, -7);
    s.Corre();
    EXPECT_EQ(Columna(*cn, QStringLiteral("SELECT typeof(F_T) || ':' || F_T || '|' || typeof(F_E) || ':' || F_E || '|' "
                                          "|| typeof(F_R) || ':' || F_R || '|' || typeof(F_N) FROM TB_L ORDER BY rowid")),
              (QStringList{QStringLiteral("text:Año|integer:1099511627776|real:2.5|null"),
                           QStringLiteral("text:|integer:1099511627776|real:2.5|null"),
                           QStringLiteral("text:b|integer:-7|real:2.5|null")}));
}

// Values bound by name: a mark written several times takes its one value everywhere,
// a value the text does not use is left alone, putting a name again replaces its
// value, and a mark with no value (or a "?" among named marks) fails before anything
// runs, never binding Null in its place.
TEST_F(BD, LigaPorNombreUnValorParaCadaMarca) {
    CreaClientes();
    ParametrosNombrados v;
    // Pon returns the mark as it goes into the text, here ":desde", so the query is built from the
    // returned string.
    const QString desde = v.Pon(QStringLiteral("desde"), 10);
    EXPECT_EQ(desde, QStringLiteral(":desde"));
    v.Pon(QStringLiteral("sobra"), QStringLiteral("no se usa"));
    v.Pon(QStringLiteral("nombre"), QStringLiteral("Carlos"));
    // Putting "nombre" again replaces Carlos with Ana.
    v.Pon(QStringLiteral("nombre"), QStringLiteral("Ana"));
    // %1 appears three times, and all three take the value 10. Rows: A matches Ana and 10.5 > 10,
    // B is Null and fails both tests, and C has 30 > 10. So the result is "A:1:10" and "C:1:10".
    const QString sql = QStringLiteral("SELECT F_Clave || ':' || (F_Saldo >= %1) || ':' || %1 FROM TB_Cli "
                                       "WHERE F_Nombre = :nombre OR F_Saldo > %1 ORDER BY rowid")
                            .arg(desde);
    QStringList r;
    {
        Sentencia s = cn->Prepara(sql);
        s.Liga(v);
        while (s.Paso()) r << s.Texto(0);
    }
    EXPECT_EQ(r, (QStringList{QStringLiteral("A:1:10"), QStringLiteral("C:1:10")}));

    // The same set writes: the statement changes the rows its marks choose.
    EXPECT_EQ(cn->Ejecuta(QStringLiteral("UPDATE TB_Cli SET F_Saldo = :desde WHERE F_Nombre = :nombre"), v), 1);
    EXPECT_EQ(Columna(*cn, QStringLiteral("SELECT F_Saldo FROM TB_Cli WHERE F_Clave = 'A'")), QStringList{"10.0"});

    // A mark without a value is refused, and the refusal names it.
    const std::pair<const char*, const char*> faltan[] = {
        {"SELECT :falta", ":falta"}, {"SELECT :desde, ?", "?"}, {"SELECT :desde, ?2", "?2"}};
    for (const auto& [falla, marca] : faltan) {
        SCOPED_TRACE(falla);
        try {
            cn->Ejecuta(QString::fromLatin1(falla), v);
            ADD_FAILURE() << "a mark without a value ran";
        } catch (const ErrorBD& e) {
            EXPECT_EQ(e.Texto(), QStringLiteral("La sentencia no tiene valor para ") + QLatin1String(marca));
        }
    }
}

// ---------------------------------------------------------------------------
// Transactions

TEST_F(BD, TransaccionSinConfirmarSeDeshaceYConfirmaYSigueGuarda) {
    cn->EjecutaScript(QStringLiteral("CREATE TABLE TB_T (F_N INTEGER)"));
    auto inserta = [&](int n) { cn->Ejecuta(QStringLiteral("INSERT INTO TB_T VALUES (?)"), {n}); };

    { Transaccion t(*cn); inserta(1); }
    // The throw destroys the transaction during unwinding, so 2 is rolled back as well.
    try {
        Transaccion t(*cn);
        inserta(2);
        throw std::runtime_error("falla a media escritura");
    } catch (const std::runtime_error&) {
    }
    { Transaccion t(*cn); inserta(3); t.Confirma(); }
    { Transaccion t(*cn); inserta(4); t.ConfirmaYSigue(); inserta(5); }
    { Transaccion t(*cn); inserta(6); t.ConfirmaYSigue(); inserta(7); t.Confirma(); }

    EXPECT_EQ(Columna(*cn, QStringLiteral("SELECT F_N FROM TB_T ORDER BY F_N")),
              (QStringList{QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("6"), QStringLiteral("7")}));
    // Nothing is left open: another workstation writes at once.
    auto otra = OtraConexion();
    EXPECT_NO_THROW(otra->Ejecuta(QStringLiteral("INSERT INTO TB_T VALUES (8)")));
}

// ---------------------------------------------------------------------------
// Recordset

TEST_F(BD, RecordsetNoRetieneBloqueoMientrasVive) {
    CreaClientes();
    for (bool tabla : {false, true}) {
        SCOPED_TRACE(tabla ? "AbreTabla" : "Abre");
        // Both ways of opening a snapshot are checked: a whole table ordered by F_Clave, and a
        // free query.
        Recordset rs = tabla ? Recordset::AbreTabla(*cn, QStringLiteral("TB_Cli"), {}, {}, QStringLiteral("F_Clave"))
                             : Recordset::Abre(*cn, QStringLiteral("SELECT * FROM TB_Cli ORDER BY F_Clave"));
        rs.Primero();
        auto otra = OtraConexion();
        // With no wait on otra, these writes and the exclusive lock succeed only if the live
        // recordset holds no lock on the file.
        EXPECT_NO_THROW(otra->Ejecuta(QStringLiteral("INSERT INTO TB_Cli VALUES ('Z', 'Zoe', 1)")));
        EXPECT_NO_THROW(otra->Ejecuta(QStringLiteral("DELETE FROM TB_Cli WHERE F_Clave = 'Z'")));
        EXPECT_NO_THROW(otra->EjecutaScript(QStringLiteral("BEGIN EXCLUSIVE; COMMIT;")));
        // The snapshot keeps what it read.
        EXPECT_EQ(ColumnaRs(rs, QStringLiteral("F_Clave")),
                  (QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}));
        EXPECT_EQ(rs.Texto(QStringLiteral("F_Nombre")), QStringLiteral("Ana"));
    }
}

TEST_F(BD, RecordsetCamposSinImportarMayusculasYNulos) {
    CreaClientes();
    // The filter is bound, and only row B comes back.
    auto rs = Recordset::AbreTabla(*cn, QStringLiteral("TB_Cli"), QStringLiteral("F_Clave = ?"), {QStringLiteral("B")});
    ASSERT_FALSE(rs.FinDatos());
    EXPECT_EQ(rs.NombresCampos(),
              (QStringList{QStringLiteral("F_Clave"), QStringLiteral("F_Nombre"), QStringLiteral("F_Saldo")}));
    // Field names match in any case; the index follows table order, so F_Saldo is 2.
    EXPECT_EQ(rs.IndiceCampo(QStringLiteral("f_saldo")), 2);
    EXPECT_EQ(rs.Texto(QStringLiteral("f_clave")), QStringLiteral("B"));
    EXPECT_TRUE(rs.EsNulo(QStringLiteral("F_NOMBRE")));
    // A Null field reads as empty text and as 0 in both numeric forms, while EsNulo still reports
    // it as Null.
    EXPECT_EQ(rs.Texto(QStringLiteral("F_NOMBRE")), QString(""));
    EXPECT_EQ(rs.Numero(QStringLiteral("f_Saldo")), 0.0);
    EXPECT_EQ(rs.Entero(QStringLiteral("f_Saldo")), 0);
    // An unknown field name throws rather than returning an empty value.
    EXPECT_THROW(rs.Valor(QStringLiteral("F_NoExiste")), ErrorBD);

    // The alias Clave becomes the field name, again matched in any case.
    auto todos = Recordset::Abre(*cn, QStringLiteral("SELECT F_Clave AS Clave, F_Saldo FROM TB_Cli ORDER BY F_Clave"));
    todos.Primero();
    EXPECT_EQ(todos.Texto(QStringLiteral("CLAVE")), QStringLiteral("A"));
    EXPECT_DOUBLE_EQ(todos.Numero(QStringLiteral("f_saldo")), 10.5);
    // There are three rows, so the third Siguiente passes the last row; after that, reading a
    // value throws.
    todos.Siguiente();
    todos.Siguiente();
    todos.Siguiente();
    EXPECT_TRUE(todos.FinDatos());
    EXPECT_THROW(todos.Valor(QStringLiteral("Clave")), ErrorBD);
}

TEST_F(BD, RecordsetActualizaLaFilaActual) {
    CreaClientes();
    auto rs = Recordset::AbreTabla(*cn, QStringLiteral("TB_Cli"), {}, {}, QStringLiteral("F_Clave"));
    // MueveA counts from 0 in snapshot order, and here that order is F_Clave.
    rs.MueveA(1);  // B, whose fields are Null
    rs.Pon(QStringLiteral("f_nombre"), QStringLiteral("Beto"));
    rs.Pon(QStringLiteral("F_Saldo"), 20);
    EXPECT_EQ(rs.Texto(QStringLiteral("F_Nombre")), QStringLiteral("Beto"));  // pending value reads back
    // Actualiza writes the pending values of the current row and stores Null where QVariant() was
    // put.
    rs.Actualiza();
    rs.MueveA(0);  // A: a value goes to Null
    rs.Pon(QStringLiteral("F_Nombre"), QVariant());
    rs.Actualiza();

    auto otra = OtraConexion();
    EXPECT_EQ(Contenido(*otra, QStringLiteral("TB_Cli")),
              (QStringList{QStringLiteral("A|<null>|10.5"), QStringLiteral("B|Beto|20.0"), QStringLiteral("C|Carlos|30.0")}));
    // The snapshot holds the row as stored, and a second change of it goes through.
    rs.MueveA(1);
    EXPECT_DOUBLE_EQ(rs.Numero(QStringLiteral("F_Saldo")), 20.0);
    rs.Pon(QStringLiteral("F_Saldo"), 25.5);
    EXPECT_NO_THROW(rs.Actualiza());
    EXPECT_EQ(otra->Valor(QStringLiteral("SELECT F_Saldo FROM TB_Cli WHERE F_Clave = 'B'")).toDouble(), 25.5);

    // A query that is not one table's snapshot cannot write.
    auto consulta = Recordset::Abre(*cn, QStringLiteral("SELECT * FROM TB_Cli"));
    consulta.Primero();
    // A snapshot opened with Abre has no single table to write to, so Pon throws before anything
    // runs.
    EXPECT_THROW(consulta.Pon(QStringLiteral("F_Nombre"), QStringLiteral("x")), ErrorBD);
}

TEST_F(BD, RecordsetNoPisaLoQueOtroCambioDespues) {
    struct Caso {
        const char* nombre;
        const char* otro;  // what the other workstation writes after the snapshot
        bool conflicto;
    } casos[] = {
        {"otro cambió la misma fila", "UPDATE TB_Cli SET F_Saldo = 99 WHERE F_Clave = 'A'", true},
        {"otro dejó en Null un campo de la fila", "UPDATE TB_Cli SET F_Nombre = NULL WHERE F_Clave = 'A'", true},
        {"otro borró la fila", "DELETE FROM TB_Cli WHERE F_Clave = 'A'", true},
        {"otro cambió otra fila", "UPDATE TB_Cli SET F_Saldo = 99 WHERE F_Clave = 'C'", false},
    };
    for (bool borrar : {false, true}) {
        for (const auto& c : casos) {
            SCOPED_TRACE(std::string(borrar ? "Borra: " : "Actualiza: ") + c.nombre);
            // The table is made again for each case, so no case sees what the previous one wrote.
            cn->EjecutaScript(QStringLiteral("DROP TABLE IF EXISTS TB_Cli"));
            CreaClientes();
            auto rs = Recordset::AbreTabla(*cn, QStringLiteral("TB_Cli"), {}, {}, QStringLiteral("F_Clave"));
            rs.Primero();
            auto otra = OtraConexion();
            otra->Ejecuta(QString::fromUtf8(c.otro));
            // otra's view is taken before the snapshot writes. A refused write must leave it
            // exactly as it was.
            const QStringList suyo = Contenido(*otra, QStringLiteral("TB_Cli"));

            auto escribe = [&] {
                if (borrar) {
                    rs.Borra();
                } else {
                    rs.Pon(QStringLiteral("F_Nombre"), QStringLiteral("Mía"));
                    rs.Actualiza();
                }
            };
            if (c.conflicto) {
                // The refusal is ErrorConcurrencia, and the other workstation's change is kept.
                EXPECT_THROW(escribe(), ErrorConcurrencia);
                EXPECT_EQ(Contenido(*otra, QStringLiteral("TB_Cli")), suyo);
            } else {
                EXPECT_NO_THROW(escribe());
                const QVariant nombre = otra->Valor(QStringLiteral("SELECT F_Nombre FROM TB_Cli WHERE F_Clave = 'A'"));
                // After Borra, no row matches, and Valor gives an invalid QVariant rather than a
                // Null one.
                if (borrar) EXPECT_FALSE(nombre.isValid());
                else EXPECT_EQ(nombre.toString(), QStringLiteral("Mía"));
                EXPECT_EQ(otra->Valor(QStringLiteral("SELECT F_Saldo FROM TB_Cli WHERE F_Clave = 'C'")).toDouble(), 99.0);
            }
        }
    }
}

TEST_F(BD, RecordsetAgregaYBorra) {
    CreaClientes();
    auto rs = Recordset::AbreTabla(*cn, QStringLiteral("TB_Cli"), {}, {}, QStringLiteral("F_Clave"));
    auto otra = OtraConexion();

    // Agrega takes field names in any case. The new row becomes the current row at the end of the
    // snapshot.
    rs.Agrega({{QStringLiteral("f_clave"), QStringLiteral("D")}, {QStringLiteral("F_Nombre"), QStringLiteral("Dora")}});
    EXPECT_EQ(rs.Actual(), rs.Filas() - 1);
    EXPECT_EQ(rs.Texto(QStringLiteral("F_Clave")), QStringLiteral("D"));
    // The new row reads back as stored, column default included.
    EXPECT_FALSE(rs.EsNulo(QStringLiteral("F_Saldo")));
    EXPECT_EQ(rs.Numero(QStringLiteral("F_Saldo")), 0.0);
    EXPECT_EQ(Columna(*otra, QStringLiteral("SELECT F_Nombre FROM TB_Cli WHERE F_Clave = 'D'")),
              QStringList{QStringLiteral("Dora")});
    // The appended row can be edited at once.
    rs.Pon(QStringLiteral("F_Saldo"), 4);
    EXPECT_NO_THROW(rs.Actualiza());
    EXPECT_EQ(otra->Valor(QStringLiteral("SELECT F_Saldo FROM TB_Cli WHERE F_Clave = 'D'")).toDouble(), 4.0);
    // An unknown field name in Agrega throws ErrorBD.
    EXPECT_THROW(rs.Agrega({{QStringLiteral("F_NoExiste"), 1}}), ErrorBD);

    rs.MueveA(1);
    // After Borra on a middle row, the current row becomes the next one, C.
    rs.Borra();  // B
    EXPECT_EQ(ColumnaRs(rs, QStringLiteral("F_Clave")),
              (QStringList{QStringLiteral("A"), QStringLiteral("C"), QStringLiteral("D")}));
    EXPECT_EQ(rs.Texto(QStringLiteral("F_Clave")), QStringLiteral("C"));
    rs.MueveA(2);
    // After Borra on the last row, the current row moves back to the new last row, C, instead of
    // going past the end.
    rs.Borra();  // D, the last row: the current row stays inside the snapshot
    EXPECT_FALSE(rs.FinDatos());
    EXPECT_EQ(rs.Texto(QStringLiteral("F_Clave")), QStringLiteral("C"));
    EXPECT_EQ(Columna(*otra, QStringLiteral("SELECT F_Clave FROM TB_Cli ORDER BY F_Clave")),
              (QStringList{QStringLiteral("A"), QStringLiteral("C")}));

    rs.Primero();
    while (!rs.Vacio()) rs.Borra();
    EXPECT_TRUE(rs.FinDatos());
    EXPECT_EQ(otra->Valor(QStringLiteral("SELECT count(*) FROM TB_Cli")).toInt(), 0);
}

// A snapshot that leaves out a column in the middle: it holds the others in table
// order, writes and reads its rows back without it, and what is stored there stays
// as it is, also when another workstation changed it after the snapshot.
TEST_F(BD, RecordsetSinUnaColumnaNoLaLeeNiLaEscribe) {
    CreaClientes();
    // The last argument lists columns to leave out, matched in any case.
    auto rs = Recordset::AbreTabla(*cn, QStringLiteral("TB_Cli"), {}, {}, QStringLiteral("F_Clave"),
                                   {QStringLiteral("f_nombre")});
    EXPECT_EQ(rs.NombresCampos(), (QStringList{QStringLiteral("F_Clave"), QStringLiteral("F_Saldo")}));
    EXPECT_EQ(ColumnaRs(rs, QStringLiteral("F_Saldo")),
              (QStringList{QStringLiteral("10.5"), QString(), QStringLiteral("30")}));
    auto otra = OtraConexion();
    otra->Ejecuta(QStringLiteral("UPDATE TB_Cli SET F_Nombre = 'Anita' WHERE F_Clave = 'A'"));
    rs.Primero();
    rs.Pon(QStringLiteral("F_Saldo"), 11);
    // otra changed F_Nombre after the snapshot, yet the update goes through. The left-out column
    // is not part of the comparison that finds conflicts.
    EXPECT_NO_THROW(rs.Actualiza());
    EXPECT_EQ(rs.Numero(QStringLiteral("F_Saldo")), 11.0);  // read back in its own place
    // The left-out column cannot be written either.
    EXPECT_THROW(rs.Pon(QStringLiteral("F_Nombre"), QStringLiteral("x")), ErrorBD);
    rs.Agrega({{QStringLiteral("F_Clave"), QStringLiteral("D")}});
    EXPECT_EQ(rs.Texto(QStringLiteral("F_Clave")), QStringLiteral("D"));
    EXPECT_EQ(rs.Numero(QStringLiteral("F_Saldo")), 0.0);  // the column default, in its place
    rs.MueveA(0);
    // ReleeActual reads row A again from the file and returns true, since the row still exists.
    EXPECT_TRUE(rs.ReleeActual());
    EXPECT_EQ(rs.Numero(QStringLiteral("F_Saldo")), 11.0);
    // Anita is kept, and D has a Null name and the default 0.0 balance, because the snapshot never
    // wrote F_Nombre.
    EXPECT_EQ(Contenido(*otra, QStringLiteral("TB_Cli")),
              (QStringList{QStringLiteral("A|Anita|11.0"), QStringLiteral("B|<null>|<null>"),
                           QStringLiteral("C|Carlos|30.0"), QStringLiteral("D|<null>|0.0")}));
}

// ---------------------------------------------------------------------------
// List model

TEST_F(BD, ModeloRecordsetMuestraFilasFechasYTitulos) {
    cn->EjecutaScript(QStringLiteral(
        "CREATE TABLE TB_M (F_Clave TEXT(10), F_Nombre TEXT(30), F_Fecha DATE, F_Saldo DOUBLE);"
        "INSERT INTO TB_M VALUES ('A', 'Ana', '2013-03-05', 10.5);"
        "INSERT INTO TB_M VALUES ('B', NULL, NULL, NULL);"
        "INSERT INTO TB_M VALUES ('C', '0012', '2100-12-31', 0);"));
    auto rs = std::make_shared<Recordset>(Recordset::AbreTabla(*cn, QStringLiteral("TB_M"), {}, {}, QStringLiteral("F_Clave")));
    ModeloRecordset m(rs);
    ASSERT_EQ(m.rowCount(), 3);
    ASSERT_EQ(m.columnCount(), 4);

    auto celda = [&](int f, int c) { return m.data(m.index(f, c), Qt::DisplayRole); };
    EXPECT_EQ(celda(0, 0).toString(), QStringLiteral("A"));
    // DATE text displays as dd/MM/yyyy: "2013-03-05" becomes "05/03/2013".
    EXPECT_EQ(celda(0, 2).toString(), QStringLiteral("05/03/2013"));
    EXPECT_EQ(celda(2, 2).toString(), QStringLiteral("31/12/2100"));
    EXPECT_DOUBLE_EQ(celda(0, 3).toDouble(), 10.5);
    // Text that looks like a number is shown as stored, with its leading zeros.
    EXPECT_EQ(celda(2, 1).toString(), QStringLiteral("0012"));
    // A Null cell gives a valid empty string, not an invalid QVariant, for text, date and number
    // columns alike.
    for (int c = 1; c < 4; ++c) {
        SCOPED_TRACE(c);
        EXPECT_TRUE(celda(1, c).isValid());
        EXPECT_EQ(celda(1, c).toString(), QString(""));
    }

    // Titles are set by field name in any case. Columns without a title show their field name.
    m.PonTitulo(QStringLiteral("f_nombre"), QStringLiteral("Nombre"));
    m.PonTitulo(QStringLiteral("F_Fecha"), QStringLiteral("Fecha"));
    QStringList titulos;
    for (int c = 0; c < m.columnCount(); ++c) titulos << m.headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
    EXPECT_EQ(titulos, (QStringList{QStringLiteral("F_Clave"), QStringLiteral("Nombre"), QStringLiteral("Fecha"),
                                    QStringLiteral("F_Saldo")}));
    // Row headers count from 1.
    EXPECT_EQ(m.headerData(0, Qt::Vertical, Qt::DisplayRole).toInt(), 1);

    // The model follows its recordset when the list opens it again.
    cn->Ejecuta(QStringLiteral("INSERT INTO TB_M VALUES ('D', 'Dora', '2020-02-29', 1)"));
    *rs = Recordset::AbreTabla(*cn, QStringLiteral("TB_M"), {}, {}, QStringLiteral("F_Clave"));
    m.Recargado();
    ASSERT_EQ(m.rowCount(), 4);
    EXPECT_EQ(celda(3, 2).toString(), QStringLiteral("29/02/2020"));
}

// ---------------------------------------------------------------------------
// Declared widths

TEST_F(BD, AnchosDeclaradosYValidacion) {
    // The widths are written with and without spaces around the parentheses, and all three forms
    // must be read.
    cn->EjecutaScript(QStringLiteral("CREATE TABLE TB_A (F_Clave TEXT(10), F_Nombre TEXT (30), "
                                     "F_Desc TEXT( 5 ), F_Memo LONGTEXT, F_Imp DOUBLE, F_Fecha DATE)"));
    struct Caso {
        const char* columna;
        int ancho;
    } casos[] = {
        {"F_Clave", 10}, {"f_nombre", 30}, {"F_DESC", 5}, {"F_Memo", 0}, {"F_Imp", 0}, {"F_Fecha", 0}, {"F_NoExiste", 0},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.columna);
        // The table name is matched in any case as well.
        EXPECT_EQ(cn->Ancho(QStringLiteral("tb_a"), QString::fromUtf8(c.columna)), c.ancho);
    }
    EXPECT_EQ(cn->Ancho(QStringLiteral("TB_NoExiste"), QStringLiteral("F_Clave")), 0);

    const QString T = QStringLiteral("TB_A");
    // Ten characters fit TEXT(10), and eleven are refused.
    EXPECT_NO_THROW(cn->ValidaAncho(T, QStringLiteral("F_Clave"), QStringLiteral("0123456789")));
    EXPECT_THROW(cn->ValidaAncho(T, QStringLiteral("F_Clave"), QStringLiteral("0123456789X")), ErrorBD);
    // Width counts letters, not bytes.
    EXPECT_NO_THROW(cn->ValidaAncho(T, QStringLiteral("F_Desc"), QStringLiteral("ÑÁÉÍÓ")));
    EXPECT_THROW(cn->ValidaAncho(T, QStringLiteral("F_Desc"), QStringLiteral("ÑÁÉÍÓÚ")), ErrorBD);
    // Width 0 sets no limit, so 5000 characters pass.
    EXPECT_NO_THROW(cn->ValidaAncho(T, QStringLiteral("F_Memo"), QString(5000, QLatin1Char('x'))));
    // A character outside the basic plane counts once (two UTF-16 units).
    const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80");
    // Example: "a" plus 4 emoji is 5 characters but 9 UTF-16 units, so it fits TEXT(5). With 5
    // emoji it is 6 characters, which is too long.
    EXPECT_NO_THROW(cn->ValidaAncho(T, QStringLiteral("F_Desc"), QStringLiteral("a") + emoji.repeated(4)));
    EXPECT_THROW(cn->ValidaAncho(T, QStringLiteral("F_Desc"), QStringLiteral("a") + emoji.repeated(5)), ErrorBD);

    // A column added later is seen once the schema is forgotten.
    cn->EjecutaScript(QStringLiteral("ALTER TABLE TB_A ADD COLUMN F_Nuevo TEXT(3)"));
    cn->OlvidaEsquema();
    EXPECT_EQ(cn->Ancho(T, QStringLiteral("F_Nuevo")), 3);
}

TEST(Valores, CaracteresYCorteSinPartirNinguno) {
    // Both helpers count code points: a surrogate pair counts once and is never split, and a lone
    // surrogate also counts once.
    const QString e = QString::fromUtf8("\xF0\x9F\x98\x80");  // two UTF-16 units
    const QString alto(QChar(0xD83D));                              // a high surrogate alone
    const struct {
        const char* nombre;
        QString texto;
        qsizetype caracteres;
        qsizetype corte;
        QString cortado;
    } casos[] = {
        {"empty", QString(), 0, 3, QString()},
        {"plain letters", QStringLiteral("ñandú"), 5, 3, QStringLiteral("ñan")},
        {"cut right before an emoji", QStringLiteral("ab") + e, 3, 2, QStringLiteral("ab")},
        {"cut right after an emoji", QStringLiteral("a") + e + QStringLiteral("b"), 3, 2, QStringLiteral("a") + e},
        {"a and 31 emoji, 30 kept", QStringLiteral("a") + e.repeated(31), 32, 30, QStringLiteral("a") + e.repeated(29)},
        {"a lone surrogate counts once", QStringLiteral("a") + alto + QStringLiteral("b"), 3, 2,
         QStringLiteral("a") + alto},
        {"nothing asked", QStringLiteral("abc"), 3, 0, QString()},
        {"more asked than there is", e + e, 2, 10, e + e},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.nombre);
        EXPECT_EQ(Valores::Caracteres(k.texto), k.caracteres);
        EXPECT_EQ(Valores::CortaCaracteres(k.texto, k.corte), k.cortado);
    }
}

// ---------------------------------------------------------------------------
// Keys and relations

TEST_F(BD, LlaveFallaConDuplicadosYLuegoLosRechaza) {
    // The key is composite: ('02','C1') differs from ('01','C1'), so only the "repetido" row is a
    // duplicate.
    cn->EjecutaScript(QStringLiteral("CREATE TABLE TB_Cliente (F_CV TEXT(2), F_ClaCli TEXT(10), F_Nombre TEXT(30));"
                                     "INSERT INTO TB_Cliente VALUES ('01', 'C1', 'uno');"
                                     "INSERT INTO TB_Cliente VALUES ('01', 'C1', 'repetido');"
                                     "INSERT INTO TB_Cliente VALUES ('02', 'C1', 'otra empresa');"));
    const QStringList cols{QStringLiteral("F_CV"), QStringLiteral("F_ClaCli")};
    // Creating the key over duplicates throws and leaves no index under that name.
    EXPECT_THROW(Llaves::CreaLlave(*cn, QStringLiteral("Ind_Cliente"), QStringLiteral("TB_Cliente"), cols), ErrorBD);
    EXPECT_FALSE(Llaves::ExisteLlave(*cn, QStringLiteral("Ind_Cliente")));

    cn->Ejecuta(QStringLiteral("DELETE FROM TB_Cliente WHERE F_Nombre = 'repetido'"));
    EXPECT_NO_THROW(Llaves::CreaLlave(*cn, QStringLiteral("Ind_Cliente"), QStringLiteral("TB_Cliente"), cols));
    EXPECT_TRUE(Llaves::ExisteLlave(*cn, QStringLiteral("Ind_Cliente")));
    EXPECT_THROW(cn->Ejecuta(QStringLiteral("INSERT INTO TB_Cliente VALUES ('01', 'C1', 'otra vez')")), ErrorBD);
    // The columns have no UNICASE collation, so 'c1' is a different key from 'C1'.
    EXPECT_NO_THROW(cn->Ejecuta(QStringLiteral("INSERT INTO TB_Cliente VALUES ('01', 'c1', 'exacta')")));
}

TEST_F(BD, RelacionCompuestaRechazaHuerfanos) {
    // F_CVM and F_Cliente refer to F_CV and F_ClaCli together.
    cn->EjecutaScript(QStringLiteral(
        "CREATE TABLE TB_Cliente (F_CV TEXT(2), F_ClaCli TEXT(10), F_Nombre TEXT(30));"
        "CREATE TABLE TB_Factura (F_Folio TEXT(10), F_CVM TEXT(2), F_Cliente TEXT(10));"
        "INSERT INTO TB_Cliente VALUES ('01', 'C1', 'uno');"
        "INSERT INTO TB_Cliente VALUES ('01', 'C2', 'dos');"
        "INSERT INTO TB_Cliente VALUES ('02', 'C3', 'tres');"
        "INSERT INTO TB_Factura VALUES ('F1', '01', 'C1');"
        "INSERT INTO TB_Factura VALUES ('F2', '01', NULL);"   // no customer: not an orphan
        "INSERT INTO TB_Factura VALUES ('F3', NULL, 'C9');"   // idem
        "INSERT INTO TB_Factura VALUES ('F4', '02', 'C1');")); // C1 exists, but not in company 02
    const QString rel = QStringLiteral("Rel_Cliente");
    auto crea = [&] {
        Llaves::CreaRelacion(*cn, rel, QStringLiteral("TB_Factura"), {QStringLiteral("F_CVM"), QStringLiteral("F_Cliente")},
                             QStringLiteral("TB_Cliente"), {QStringLiteral("F_CV"), QStringLiteral("F_ClaCli")});
    };

    // The orphan stops creation. No relation and no trigger is left, and writes stay unchecked,
    // which is why F5 can be inserted.
    EXPECT_THROW(crea(), ErrorBD);
    EXPECT_FALSE(Llaves::ExisteRelacion(*cn, rel));
    EXPECT_EQ(Disparadores(*cn), QStringList());
    EXPECT_NO_THROW(cn->Ejecuta(QStringLiteral("INSERT INTO TB_Factura VALUES ('F5', '09', 'C9')")));

    // With F4 and F5 removed, F2 and F3 have a Null part and F1 matches, so creation succeeds.
    cn->Ejecuta(QStringLiteral("DELETE FROM TB_Factura WHERE F_Folio IN ('F4', 'F5')"));
    ASSERT_NO_THROW(crea());
    EXPECT_TRUE(Llaves::ExisteRelacion(*cn, rel));
    // The referring columns are indexed.
    EXPECT_EQ(Columna(*cn, QStringLiteral("SELECT name FROM pragma_index_info("
                                          "(SELECT name FROM pragma_index_list('TB_Factura'))) ORDER BY seqno")),
              (QStringList{QStringLiteral("F_CVM"), QStringLiteral("F_Cliente")}));

    struct Caso {
        const char* nombre;
        const char* sql;
        bool permitido;
    } casos[] = {
        {"factura de cliente existente", "INSERT INTO TB_Factura VALUES ('F6', '01', 'C2')", true},
        {"factura sin cliente", "INSERT INTO TB_Factura VALUES ('F7', '02', NULL)", true},
        {"factura de cliente de otra empresa", "INSERT INTO TB_Factura VALUES ('F8', '02', 'C1')", false},
        {"factura de cliente inexistente", "INSERT INTO TB_Factura VALUES ('F9', '01', 'C9')", false},
        {"cambiar la factura a un cliente inexistente", "UPDATE TB_Factura SET F_Cliente = 'C9' WHERE F_Folio = 'F1'", false},
        {"cambiar la factura a otro cliente", "UPDATE TB_Factura SET F_Cliente = 'C2' WHERE F_Folio = 'F1'", true},
        {"borrar un cliente con facturas", "DELETE FROM TB_Cliente WHERE F_ClaCli = 'C2'", false},
        {"cambiar la clave de un cliente con facturas", "UPDATE TB_Cliente SET F_ClaCli = 'X2' WHERE F_ClaCli = 'C2'", false},
        {"cambiar el nombre de un cliente con facturas", "UPDATE TB_Cliente SET F_Nombre = 'DOS' WHERE F_ClaCli = 'C2'", true},
        {"borrar un cliente sin facturas", "DELETE FROM TB_Cliente WHERE F_ClaCli = 'C3'", true},
        {"borrar las facturas y luego su cliente", "DELETE FROM TB_Factura WHERE F_Cliente = 'C2'", true},
        {"luego borrar el cliente ya sin facturas", "DELETE FROM TB_Cliente WHERE F_ClaCli = 'C2'", true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.nombre) + ": " + c.sql);
        // Both tables are captured before each statement. A refused statement must change neither
        // table.
        const QStringList cli = Contenido(*cn, QStringLiteral("TB_Cliente"));
        const QStringList fac = Contenido(*cn, QStringLiteral("TB_Factura"));
        if (c.permitido) {
            EXPECT_NO_THROW(cn->Ejecuta(QString::fromUtf8(c.sql)));
        } else {
            EXPECT_THROW(cn->Ejecuta(QString::fromUtf8(c.sql)), ErrorBD);
            EXPECT_EQ(Contenido(*cn, QStringLiteral("TB_Cliente")), cli);
            EXPECT_EQ(Contenido(*cn, QStringLiteral("TB_Factura")), fac);
        }
    }

    // Another workstation is held to the relation too.
    auto otra = OtraConexion();
    // The rule is kept in the file, so another connection is also refused.
    EXPECT_THROW(otra->Ejecuta(QStringLiteral("INSERT INTO TB_Factura VALUES ('F10', '01', 'C9')")), ErrorBD);

    // QuitaRelacion removes the check and leaves no trigger. An orphan insert and a customer
    // delete are then accepted.
    Llaves::QuitaRelacion(*cn, rel);
    EXPECT_FALSE(Llaves::ExisteRelacion(*cn, rel));
    EXPECT_EQ(Disparadores(*cn), QStringList());
    EXPECT_NO_THROW(cn->Ejecuta(QStringLiteral("INSERT INTO TB_Factura VALUES ('F11', '01', 'C9')")));
    EXPECT_NO_THROW(cn->Ejecuta(QStringLiteral("DELETE FROM TB_Cliente WHERE F_ClaCli = 'C1'")));
    // With orphans back in, the relation cannot be made again.
    EXPECT_THROW(crea(), ErrorBD);
    EXPECT_FALSE(Llaves::ExisteRelacion(*cn, rel));
}

// ---------------------------------------------------------------------------
// Compaction

TEST_F(BD, CompactarConservaTodoYNoDejaTemporal) {
    // 3000 rows of about 80 characters each; deleting two thirds of them leaves free pages for
    // compaction to reclaim.
    cn->EjecutaScript(QStringLiteral("CREATE TABLE TB_C (F_N INTEGER, F_Texto TEXT(200), F_Fecha DATE)"));
    {
        Transaccion t(*cn);
        for (int i = 0; i < 3000; ++i)
            cn->Ejecuta(QStringLiteral("INSERT INTO TB_C VALUES (?, ?, ?)"),
                        {i, QStringLiteral("fila %1 ").arg(i).repeated(8), QDate(2013, 1, 1).addDays(i)});
        cn->Ejecuta(QStringLiteral("DELETE FROM TB_C WHERE F_N % 3 <> 0"));
        t.Confirma();
    }
    Llaves::CreaLlave(*cn, QStringLiteral("Ind_C"), QStringLiteral("TB_C"), {QStringLiteral("F_N")});
    ASSERT_GT(cn->Valor(QStringLiteral("PRAGMA freelist_count")).toInt(), 0);
    const QStringList antes = Contenido(*cn, QStringLiteral("TB_C"));
    const QString ruta = cn->Ruta();
    // The connection is closed before compaction works on the file.
    cn.reset();

    const QString temporal = Ruta(QStringLiteral("TMPVALTEMORA.MDB"));
    // A leftover file at the temporary path must not stop compaction, and it must not remain
    // afterwards.
    EscribeArchivo(temporal, "resto de una compactación anterior");
    ASSERT_NO_THROW(Compactacion::CompactaArchivo(ruta, temporal));

    EXPECT_FALSE(QFileInfo::exists(temporal));
    auto despues = Conexion::Abre(ruta);
    // Rows, the Ind_C key, and integrity survive, and the free-page count drops to 0.
    EXPECT_EQ(Contenido(*despues, QStringLiteral("TB_C")), antes);
    EXPECT_EQ(despues->Valor(QStringLiteral("PRAGMA freelist_count")).toInt(), 0);
    EXPECT_TRUE(Llaves::ExisteLlave(*despues, QStringLiteral("Ind_C")));
    EXPECT_EQ(despues->Valor(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
}

TEST_F(BD, CompactarQueFallaDejaElOriginalIntacto) {
    cn->EjecutaScript(QStringLiteral("CREATE TABLE TB_C (F_N INTEGER, F_Texto TEXT(50));"
                                     "INSERT INTO TB_C VALUES (1, 'uno'); INSERT INTO TB_C VALUES (2, 'dos');"
                                     "DELETE FROM TB_C WHERE F_N = 1;"));
    const QString base = cn->Ruta();
    cn.reset();

    // A file that is not a database, used as an original that cannot be compacted.
    const QString texto = Ruta(QStringLiteral("notas.txt"));
    EscribeArchivo(texto, QByteArray("no es una base de datos\n").repeated(40));

    // A folder on another file system makes the final rename fail after the copy
    // was written.
    QString otroSistema;
    std::unique_ptr<QTemporaryDir> shm;
    // The rename test runs only where /dev/shm is a folder on a different device from the test
    // folder; otherwise otroSistema stays empty.
    if (QFileInfo(QStringLiteral("/dev/shm")).isDir() &&
        QStorageInfo(QStringLiteral("/dev/shm")).device() != QStorageInfo(dir.path()).device()) {
        shm = std::make_unique<QTemporaryDir>(QStringLiteral("/dev/shm/pruebabd-XXXXXX"));
        if (shm->isValid()) otroSistema = shm->filePath(QStringLiteral("TMPVALTEMORA.MDB"));
    }

    struct Caso {
        const char* nombre;
        QString original;
        QString temporal;
        bool restoPrevio;  // a leftover temporary file is there before
    } casos[] = {
        {"carpeta del temporal inexistente", base, Ruta(QStringLiteral("NO_HAY/TMPVALTEMORA.MDB")), false},
        {"el original no es una base", texto, Ruta(QStringLiteral("TMPVALTEMORA.MDB")), true},
        {"temporal en otro sistema de archivos", base, otroSistema, true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        // An empty temporary path marks the case that cannot run here. It is reported on standard
        // output and skipped rather than failed.
        if (c.temporal.isEmpty()) {
            std::cout << "[ AVISO    ] sin carpeta en otro sistema de archivos; se omite: " << c.nombre << "\n";
            continue;
        }
        if (c.restoPrevio) EscribeArchivo(c.temporal, "resto");
        const QByteArray original = LeeArchivo(c.original);
        ASSERT_FALSE(original.isEmpty());
        EXPECT_THROW(Compactacion::CompactaArchivo(c.original, c.temporal), ErrorBD);
        // Every failure leaves the original's bytes unchanged, with no journal and no temporary
        // file.
        EXPECT_EQ(LeeArchivo(c.original), original);
        EXPECT_FALSE(QFileInfo::exists(c.temporal));
        EXPECT_FALSE(QFileInfo::exists(c.original + QStringLiteral("-journal")));
    }
    // After all the failures the base still opens, with only row 2.
    auto cnx = Conexion::Abre(base);
    EXPECT_EQ(Contenido(*cnx, QStringLiteral("TB_C")), QStringList{QStringLiteral("2|dos")});
}

// A step skipped on purpose never fails its caller and never goes without a trace:
// a database error is logged under valtemora.omitidos with what was being done;
// any other error goes on, unless every error is to be skipped.
TEST(Omision, ElErrorSaltadoQuedaEnElRegistro) {
    // The list is static because the handler lambda captures nothing; that lets it convert to the
    // function pointer qInstallMessageHandler takes.
    static QStringList anotados;
    anotados.clear();
    const QtMessageHandler anterior = qInstallMessageHandler([](QtMsgType, const QMessageLogContext& c, const QString& m) {
        anotados << QString::fromLatin1(c.category) + QLatin1Char(':') + m;
    });
    // Intenta returns false when it skips a database error and logs it.
    EXPECT_FALSE(Omision::Intenta(QStringLiteral("Paso de prueba"),
                                  [] { throw ErrorBD(5, QStringLiteral("base ocupada")); }));
    // An error that is not a database error passes through Intenta and is not logged.
    EXPECT_THROW(Omision::Intenta(QStringLiteral("Otro paso"), [] { throw std::runtime_error("otro"); }),
                 std::runtime_error);
    // IntentaTodo also skips a non-database error, returning false and logging its message.
    EXPECT_FALSE(Omision::IntentaTodo(QStringLiteral("Impresión"), [] { throw std::runtime_error("sin papel"); }));
    bool hecho = false;
    EXPECT_TRUE(Omision::Intenta(QStringLiteral("Paso que sale bien"), [&] { hecho = true; }));
    // Only a constraint the data break is skipped; any other database error goes on.
    EXPECT_FALSE(Omision::IntentaRestriccion(QStringLiteral("Índice único"),
                                             [] { throw ErrorBD(2067, QStringLiteral("UNIQUE constraint failed")); }));
    // A database error paired with a non-constraint message is rethrown by IntentaRestriccion and
    // not logged.
    EXPECT_THROW(Omision::IntentaRestriccion(QStringLiteral("Índice en disco lleno"),
                                             [] { throw ErrorBD(13, QStringLiteral("disco lleno")); }),
                 ErrorBD);
    // The previous handler is restored before the checks, so gtest's own output is not captured.
    qInstallMessageHandler(anterior);
    EXPECT_TRUE(hecho);
    // Exactly three entries: the two skipped errors and the skipped constraint. The step that
    // succeeded and the errors that were rethrown leave no entry.
    ASSERT_EQ(anotados.size(), 3) << anotados.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(anotados[0].startsWith(QStringLiteral("valtemora.omitidos:Paso de prueba omitido")));
    EXPECT_TRUE(anotados[0].contains(QStringLiteral("base ocupada")));
    EXPECT_EQ(anotados[1], QStringLiteral("valtemora.omitidos:Impresión omitido: sin papel"));
    // The constraint entry carries the error's number after "error", so the log shows which code
    // was skipped.
    EXPECT_TRUE(anotados[2].startsWith(QStringLiteral("valtemora.omitidos:Índice único omitido: error 2067")))
        << anotados[2].toStdString();
}

}  // namespace
