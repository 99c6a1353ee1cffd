// Both database files of a program folder open, check and read with a bare SQLite
// connection, as the standard sqlite3 tool opens them: on a new folder, and on a
// main database of an earlier version once the start of the program has brought it
// up to date. User keys stay unique and found in any letter case through their
// folded column.
#include "tests/fixtures/CarpetaPrueba.h"
#include "core/db/Conexion.h"
#include "core/db/ErrorBD.h"
#include "core/Esquema.h"
#include "core/db/Funciones.h"
#include "tests/fixtures/LecturaSinFunciones.h"
#include "core/Mod_Valtemora.h"
#include "core/Seguridad.h"
#include "core/Usuarios.h"
#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include "core/ui/SesionPrograma.h"

namespace {

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

QStringList Filas(Conexion& cn, const QString& sql) { return FilasTexto(cn, sql); }

QStringList Objetos(Conexion& cn) {
    return Filas(cn, QStringLiteral("SELECT type, name, tbl_name, sql FROM sqlite_master ORDER BY type, name"));
}

const QString kUsuarios = QStringLiteral("SELECT rowid, F_ClaUsu, F_Pass, F_Tipo, F_Acceso, F_Cifras FROM TB_Usuario "
                                         "ORDER BY rowid");

}  // namespace

TEST(ArchivosEstandar, UnaCarpetaNuevaSeLeeSinLasFuncionesDelPrograma) {
    CarpetaPrueba c;
    EXPECT_EQ(ProblemasSinFunciones(c.RutaBase()), QStringList());
    EXPECT_EQ(ProblemasSinFunciones(c.RutaTrabajo()), QStringList());

    // The start of the program finds the keys as they should be and writes nothing.
    c.AbreBases();
    Conexion& cn = *c.sesion.Cn_Base;
    const QStringList antes = Objetos(cn) + Filas(cn, QStringLiteral("SELECT * FROM TB_Usuario"));
    ActualizaEsquema(c.sesion);
    EXPECT_EQ(Objetos(cn) + Filas(cn, QStringLiteral("SELECT * FROM TB_Usuario")), antes);
    EXPECT_EQ(Filas(cn, QStringLiteral("SELECT F_ClaUsu, F_ClaPle FROM TB_Usuario")), QStringList{"ZMR|zmr"});
    EXPECT_EQ(ProblemasSinFunciones(c.RutaBase()), QStringList());
}

// The forms an earlier version left the users table in, and what the start makes of each.
TEST(ArchivosEstandar, UnaBaseAnteriorQuedaLegibleConSusUsuarios) {
    struct Caso {
        const char* nombre;
        const char* usuarios;  // statements that make TB_Usuario (and TB_Consulta) as that version did
    } casos[] = {
        {"clave con colación propia",
         "CREATE TABLE TB_Usuario (F_ClaUsu TEXT(10) COLLATE UNICASE, F_Pass TEXT(128), F_Tipo TEXT(1), "
         "F_Acceso TEXT(30), F_Cifras TEXT(50));"
         "CREATE UNIQUE INDEX Ind_Usuario ON TB_Usuario(F_ClaUsu COLLATE UNICASE);"
         "DROP TABLE TB_Consulta;"
         "CREATE TABLE TB_Consulta (F_NomCon TEXT(20) COLLATE UNICASE, F_FCC DATE, F_FCM DATE, F_UsuCre TEXT(10), "
         "F_UsuMod TEXT(10), F_ObsCon TEXT(50), F_N1 TEXT(10), F_N2 TEXT(10), F_N3 TEXT(10), F_N4 TEXT(10), "
         "F_C1 TEXT(10), F_C2 TEXT(10), F_C3 TEXT(10), F_C4 TEXT(10), F_FI DATE, F_FF DATE, F_FIC DATE, "
         "F_FFC DATE, F_MI INTEGER, F_MF INTEGER, F_Ano INTEGER, F_TP INTEGER, F_CR INTEGER, F_CI INTEGER, "
         "F_TC INTEGER, F_Mod INTEGER, F_Sel INTEGER, F_Fac INTEGER, F_Com INTEGER, F_Filtro LONGTEXT, "
         "F_Concep LONGTEXT, F_Tipo INTEGER);"
         "INSERT INTO TB_Consulta (F_NomCon, F_TC, F_Filtro) VALUES ('Mensual', 0, 'F_Vende = ''01''');"},
        {"sin clave plegada ni índice",
         "CREATE TABLE TB_Usuario (F_ClaUsu TEXT(10), F_Pass TEXT(128), F_Tipo TEXT(1), F_Acceso TEXT(30), "
         "F_Cifras TEXT(50));"},
        {"claves plegadas a medias",
         "CREATE TABLE TB_Usuario (F_ClaUsu TEXT(10), F_Pass TEXT(128), F_Tipo TEXT(1), F_Acceso TEXT(30), "
         "F_Cifras TEXT(50), F_ClaPle TEXT(30));"
         "CREATE UNIQUE INDEX Ind_Usuario ON TB_Usuario(F_ClaPle);"},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        CarpetaPrueba c;
        c.AbreBases();
        Conexion& cn = *c.sesion.Cn_Base;
        const QString hash = CodificaPass(QStringLiteral("secreto"));
        cn.EjecutaScript(QStringLiteral("DROP TABLE TB_Usuario;") + QString::fromUtf8(caso.usuarios));
        const char* claves[] = {"ZMR", "borrado", "ana", "Straße", "JOSÉ"};
        for (const char* k : claves)
            cn.Ejecuta(QStringLiteral("INSERT INTO TB_Usuario (F_ClaUsu, F_Pass, F_Tipo, F_Acceso, F_Cifras) "
                                      "VALUES (?, ?, 'B', 'SN', 'NS')"),
                       {QString::fromUtf8(k), hash});
        // A gap in the rowids: the rows keep theirs.
        cn.Ejecuta(QStringLiteral("DELETE FROM TB_Usuario WHERE F_ClaUsu = 'borrado'"));
        const QStringList usuarios = Filas(cn, kUsuarios);
        // The saved queries keep every column they had; the folded name joins them.
        QStringList columnas{QStringLiteral("rowid")};
        for (const QString& f : Filas(cn, QStringLiteral("SELECT name FROM pragma_table_info('TB_Consulta')")))
            columnas << f;
        const QString sqlConsultas = QStringLiteral("SELECT %1 FROM TB_Consulta").arg(columnas.join(QLatin1Char(',')));
        const QStringList consultas = Filas(cn, sqlConsultas);

        // Before the start has run, users log in as before.
        EXPECT_TRUE(EntraUsuario(cn, QStringLiteral("jOsé"), QStringLiteral("secreto")).has_value());

        ActualizaEsquema(c.sesion);
        EXPECT_EQ(ProblemasSinFunciones(c.RutaBase()), QStringList());
        EXPECT_EQ(Filas(cn, kUsuarios), usuarios);
        EXPECT_EQ(Filas(cn, sqlConsultas), consultas);
        EXPECT_EQ(Filas(cn, QStringLiteral("SELECT F_NomPle FROM TB_Consulta WHERE F_NomPle IS NOT NULL")),
                  consultas.isEmpty() ? QStringList() : QStringList{"mensual"});
        EXPECT_EQ(Filas(cn, QStringLiteral("SELECT F_ClaPle FROM TB_Usuario ORDER BY rowid")),
                  (QStringList{"zmr", "ana", "strasse", "josé"}));
        EXPECT_EQ(Filas(cn, QStringLiteral("SELECT sql FROM sqlite_master WHERE name = 'Ind_Usuario'")),
                  QStringList{Esquema::CreaIndiceUsuario().replace(QStringLiteral(" IF NOT EXISTS"), QString())});

        // Keys are found and refused in any letter case, also where folding changes their length.
        EXPECT_TRUE(EntraUsuario(cn, QStringLiteral("Zmr"), QStringLiteral("secreto")).has_value());
        EXPECT_TRUE(EntraUsuario(cn, QStringLiteral("STRASSE"), QStringLiteral("secreto")).has_value());
        for (const char* k : {"ANA", "strasse", "josé", "zmr"})
            EXPECT_EQ(AltaUsuario(cn, QString::fromUtf8(k), QStringLiteral("B")), ResultadoAlta::Existe) << k;
        EXPECT_EQ(AltaUsuario(cn, QStringLiteral("Luis"), QStringLiteral("C")), ResultadoAlta::Alta);
        EXPECT_THROW(cn.Ejecuta(QStringLiteral("INSERT INTO TB_Usuario (F_ClaUsu, F_ClaPle) VALUES ('LUIS', 'luis')")),
                     ErrorBD);

        // A second start changes nothing.
        const QStringList antes = Objetos(cn) + Filas(cn, QStringLiteral("SELECT rowid, * FROM TB_Usuario"));
        ActualizaEsquema(c.sesion);
        EXPECT_EQ(Objetos(cn) + Filas(cn, QStringLiteral("SELECT rowid, * FROM TB_Usuario")), antes);
    }
}

// Two keys of an earlier version (whose comparison folded letter by letter) that
// only full case folding finds equal: the file becomes readable all the same, both
// users keep logging in, and no third one joins them.
TEST(ArchivosEstandar, ClavesQueSoloElPlegadoCompletoIguala) {
    CarpetaPrueba c;
    c.AbreBases();
    Conexion& cn = *c.sesion.Cn_Base;
    const QString hash = CodificaPass(QStringLiteral("secreto"));
    // The collation compares by full folding now, so that version's index cannot be
    // made here: the rows are written first and the index left out.
    cn.EjecutaScript(QStringLiteral(
        "DROP TABLE TB_Usuario;"
        "CREATE TABLE TB_Usuario (F_ClaUsu TEXT(10) COLLATE UNICASE, F_Pass TEXT(128), F_Tipo TEXT(1), "
        "F_Acceso TEXT(30), F_Cifras TEXT(50));"));
    for (const char* k : {"ZMR", "STRASSE", "straße"})
        cn.Ejecuta(QStringLiteral("INSERT INTO TB_Usuario (F_ClaUsu, F_Pass, F_Tipo) VALUES (?, ?, 'B')"),
                   {QString::fromUtf8(k), hash});

    // The index left out is no silent skip: it is logged with the skipped steps.
    static QStringList omitidos;
    omitidos.clear();
    const QtMessageHandler anterior = qInstallMessageHandler([](QtMsgType, const QMessageLogContext& k, const QString& m) {
        if (QLatin1String(k.category) == QLatin1String("valtemora.omitidos")) omitidos << m;
    });
    ActualizaEsquema(c.sesion);
    qInstallMessageHandler(anterior);
    EXPECT_EQ(omitidos.filter(QRegularExpression(QStringLiteral("^Índice único de las claves de usuario omitido: "
                                                                "error \\d+ UNIQUE constraint failed"))).size(),
              1)
        << omitidos.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(ProblemasSinFunciones(c.RutaBase()), QStringList());
    EXPECT_EQ(Filas(cn, QStringLiteral("SELECT F_ClaUsu, F_ClaPle FROM TB_Usuario ORDER BY rowid")),
              (QStringList{"ZMR|zmr", "STRASSE|strasse", "straße|strasse"}));
    EXPECT_TRUE(Filas(cn, QStringLiteral("SELECT name FROM sqlite_master WHERE name = 'Ind_Usuario'")).isEmpty());
    EXPECT_TRUE(EntraUsuario(cn, QStringLiteral("Straße"), QStringLiteral("secreto")).has_value());
    EXPECT_EQ(AltaUsuario(cn, QStringLiteral("Strasse"), QStringLiteral("B")), ResultadoAlta::Existe);

    // Once one of the two is gone, the next start puts the index in place.
    cn.Ejecuta(QStringLiteral("DELETE FROM TB_Usuario WHERE F_ClaUsu = 'STRASSE'"));
    ActualizaEsquema(c.sesion);
    EXPECT_EQ(Filas(cn, QStringLiteral("SELECT name FROM sqlite_master WHERE name = 'Ind_Usuario'")),
              QStringList{"Ind_Usuario"});
}

// The check itself: what an earlier version stored is what it finds.
TEST(ArchivosEstandar, LaLecturaSinFuncionesVeLoQueElSqlite3NoLee) {
    CarpetaPrueba c;
    {
        auto cn = Conexion::Abre(c.RutaBase());
        cn->EjecutaScript(QStringLiteral("CREATE TABLE TB_X (F_A TEXT(5) COLLATE ESPANOL);"
                                         "INSERT INTO TB_X VALUES ('b'), ('a');"
                                         "CREATE VIEW V_X AS SELECT F_A FROM TB_X WHERE Year(F_A) > 0;"));
    }
    const QStringList p = ProblemasSinFunciones(c.RutaBase());
    EXPECT_TRUE(p.filter(QStringLiteral("TB_X.F_A")).size() == 1) << p.join('\n').toStdString();
    EXPECT_TRUE(p.filter(QStringLiteral("V_X nombra")).size() == 1) << p.join('\n').toStdString();
}
