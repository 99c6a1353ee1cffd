// Start-up, shut-down, the schema upgrade, the sub-classification layout, the
// last-update date and the file-existence test.
#include "app/Arranque.h"
#include "tests/fixtures/CarpetaPrueba.h"
#include "core/db/Conexion.h"
#include "core/ui/For_Ley.h"
#include "core/ui/MDI_Main.h"
#include "core/Mod_Valtemora.h"
#include "core/ui/Salida.h"
#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMap>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <memory>
#include <sys/stat.h>
#include "core/ui/SesionPrograma.h"
#include "tests/fixtures/MenuPrincipal.h"

namespace {

// Each of these texts is compared exactly with the messages the start-up and exit code records, so
// any change to the program's wording must be copied here as well.
const QString kFaltaTrabajo = QStringLiteral("Falta Archivo: <VALTEMORA.ZMR>, Imposible Abrir Valtemora");
const QString kErrorBase = QStringLiteral("Error Archivo: <VALTEMORA.MDB>, Imposible Abrir Valtemora®");
const QString kSalir = QStringLiteral("¿Esta Ud. Seguro de Salir de Valtemora®?");
// Each test fills these four result tables with one row each, using LlenaResultados. If all four
// still hold rows, no clean-up of the work database ran; if none do, it was emptied.
const QStringList kResultados = {"TB_ResAnu", "TB_ResCom", "TB_ResCxc", "TB_ResPer"};

// Statements on a database file outside the session's connections.
void Ejecuta(const QString& ruta, const QString& sql, const Parametros& p = {}) {
    // Each call opens its own connection, so the statement runs on the file apart from the
    // session's Cn_Base and Cn_Trabajo. That connection is released when cn goes out of scope.
    auto cn = Conexion::Abre(ruta);
    cn->Ejecuta(sql, p);
}
QVariant Valor(const QString& ruta, const QString& sql) {
    auto cn = Conexion::Abre(ruta);
    return cn->Valor(sql);
}

// A file that cannot be opened gives an empty array, so in Foto an unreadable file and an empty
// file look the same.
QByteArray Bytes(const QString& ruta) {
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// ASSERT_TRUE in a void helper returns only from the helper. The calling test records the failure
// and keeps running.
void Escribe(const QString& ruta, const QByteArray& contenido) {
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(contenido);
}

// Every file and folder under a folder with its contents.
QMap<QString, QByteArray> Foto(const QString& carpeta) {
    // Keys are paths relative to carpeta, and folders hold the marker "<dir>" instead of contents.
    // Comparing two snapshots with == therefore catches any entry that was created, removed or
    // rewritten.
    QMap<QString, QByteArray> r;
    // QDir::Hidden is included, so dot files and hidden journals also count in the comparison.
    QDirIterator it(carpeta, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString p = it.next();
        r.insert(QDir(carpeta).relativeFilePath(p), it.fileInfo().isDir() ? QByteArray("<dir>") : Bytes(p));
    }
    return r;
}

void LlenaResultados(const QString& trabajo) {
    auto cn = Conexion::Abre(trabajo);
    // Only F_Nv is given, so each table gets a single row with F_Nv = 1 and every other column at
    // its default.
    for (const QString& t : kResultados) cn->Ejecuta(QStringLiteral("INSERT INTO %1 (F_Nv) VALUES (1)").arg(t));
}

// Tables of the result that still hold rows.
QStringList ResultadosConFilas(const QString& trabajo) {
    auto cn = Conexion::Abre(trabajo);
    // The names come back in kResultados order, so comparing the result with kResultados itself
    // means all four tables still hold rows.
    QStringList r;
    for (const QString& t : kResultados)
        if (cn->Valor(QStringLiteral("SELECT count(*) FROM %1").arg(t)).toInt() > 0) r << t;
    return r;
}

// Schema and every row of every table, as text, to compare two states of a file.
QStringList Volcado(Conexion& cn) {
    QStringList r;
    QStringList tablas;
    // Sorting by name keeps the dump stable across runs, so two dumps of an unchanged file compare
    // equal line for line.
    Sentencia m = cn.Prepara(QStringLiteral("SELECT type, name, sql FROM sqlite_master ORDER BY name"));
    while (m.Paso()) {
        // Each schema entry becomes "type|name|sql", so an added column or index changes the text
        // of its line.
        r << m.Texto(0) + QLatin1Char('|') + m.Texto(1) + QLatin1Char('|') + m.Texto(2);
        if (m.Texto(0) == QLatin1String("table")) tablas << m.Texto(1);
    }
    for (const QString& t : tablas) {
        // Only entries of type "table" get their rows dumped; indexes and other objects show up
        // only through their schema lines.
        r << VolcadoTabla(cn, t);
    }
    return r;
}

// A splash wait of 0 keeps start-up from pausing. The login hook answers loginValido at once
// without showing a dialog.
Arranque SinEspera(bool loginValido = true) {
    Arranque a;
    a.esperaSplash = 0;
    a.login = [loginValido](MDI_Main*) { return loginValido; };
    return a;
}

std::unique_ptr<MDI_Main> Arranca(CarpetaPrueba& c, const Arranque& a) {
    // Main returns a raw pointer, and wrapping it means the window is destroyed when the test
    // ends. A null pointer means start-up stopped.
    return std::unique_ptr<MDI_Main>(Main(c.Ent(), a));
}

// ---------------------------------------------------------------------------
// Start-up

TEST(Arranque, SinBaseDeTrabajoTerminaSinCrearNada) {
    CarpetaPrueba c;
    // The work database is removed before the snapshot is taken, so the later comparison also
    // proves that start-up did not recreate it.
    ASSERT_TRUE(QFile::remove(c.RutaTrabajo()));
    const auto antes = Foto(c.Ruta());
    bool ventana = false, login = false;
    Arranque a = SinEspera();
    a.registraVentanas = [&](MDI_Main*) { ventana = true; };
    // The assignment sets the flag and returns true, so login would also count as successful if it
    // were ever reached.
    a.login = [&](MDI_Main*) { return login = true; };

    EXPECT_EQ(Arranca(c, a), nullptr);

    ASSERT_EQ(c.srv.mensajes.size(), 1u);
    EXPECT_EQ(c.srv.Ultimo().texto, kFaltaTrabajo);
    EXPECT_EQ(c.srv.Ultimo().titulo, QStringLiteral("Valtemora <Error>"));
    EXPECT_EQ(c.srv.Ultimo().icono, Icono::Critico);
    // Across these tests, -1 in srv.terminado means no termination was recorded, so EXPECT_NE
    // checks that start-up asked to end the program.
    EXPECT_NE(c.srv.terminado, -1);
    EXPECT_FALSE(ventana);
    EXPECT_FALSE(login);
    EXPECT_FALSE(c.sesion.Cn_Trabajo);
    EXPECT_EQ(Foto(c.Ruta()), antes);
}

TEST(Arranque, BasePrincipalQueNoAbreTerminaSinLimpiarNiCrearArchivo) {
    struct Caso {
        const char* nombre;
        bool texto;          // a text file where the main database should be
        bool dialogo;        // a location dialog that is left without a choice
    };
    // Three paths reach the same failure: a file at the default path that is not a database, a
    // missing file with no location hook, and a location hook that returns false.
    const Caso casos[] = {
        {"text file at the default path", true, false},
        {"no main database, no location dialog", false, false},
        {"no main database, dialog left", false, true},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        CarpetaPrueba c;
        ASSERT_TRUE(QFile::remove(c.RutaBase()));
        if (k.texto) Escribe(c.RutaBase(), "F_NmE;F_RFC\nNO ES UNA BASE DE DATOS\n");
        // The result rows are filled before the snapshot, so the final check can show that the
        // failed start did not empty them.
        LlenaResultados(c.RutaTrabajo());
        const auto antes = Foto(c.Ruta());
        bool login = false, dialogo = false;
        Arranque a = SinEspera();
        a.login = [&](MDI_Main*) { return login = true; };
        // Returning false means the dialog was left without choosing a location, so start-up has
        // nothing new to open.
        if (k.dialogo) a.muestraRutSer = [&](MDI_Main*) { dialogo = true; return false; };

        EXPECT_EQ(Arranca(c, a), nullptr);

        ASSERT_EQ(c.srv.mensajes.size(), 1u);
        EXPECT_EQ(c.srv.Ultimo().texto, kErrorBase);
        EXPECT_EQ(c.srv.Ultimo().titulo, QStringLiteral("Valtemora <Error>"));
        EXPECT_EQ(c.srv.Ultimo().icono, Icono::Critico);
        EXPECT_NE(c.srv.terminado, -1);
        EXPECT_FALSE(login);
        EXPECT_EQ(dialogo, k.dialogo);
        EXPECT_FALSE(c.sesion.Cn_Base);
        EXPECT_FALSE(c.sesion.Cn_Trabajo);
        // Nothing written, nothing created: not even an empty database file, and
        // the result rows were not cleaned up either.
        EXPECT_EQ(Foto(c.Ruta()), antes);
        // The text file is still there in its case. In the other two cases the default path stays
        // absent, so no empty database was created.
        EXPECT_EQ(QFile::exists(c.RutaBase()), k.texto);
        EXPECT_EQ(ResultadosConFilas(c.RutaTrabajo()), kResultados);
    }
}

TEST(Arranque, UbicaLaBasePrincipalSinCambiarLaRutaConfigurada) {
    struct Caso {
        const char* nombre;
        QString configurada;  // relative to the program folder
        QString abierta;
    };
    // If the configured file is missing, start-up falls back to DATOS/VALTEMORA.MDB. If the
    // configured path is a folder, it opens VALTEMORA.MDB inside it. A file that exists is used as
    // it is.
    const Caso casos[] = {
        {"configured file missing", "OTRA/VALTEMORA.MDB", "DATOS/VALTEMORA.MDB"},
        {"configured path is a folder", "DATOS", "DATOS/VALTEMORA.MDB"},
        {"configured file present", "COPIA.MDB", "COPIA.MDB"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        CarpetaPrueba c;
        ASSERT_TRUE(QFile::copy(c.RutaBase(), c.Ruta(QStringLiteral("COPIA.MDB"))));
        const QString configurada = c.Ruta(k.configurada);
        // The absolute path is written to TB_Ruta.F_PSer before start-up, which is where start-up
        // reads the configured location from.
        Ejecuta(c.RutaTrabajo(), QStringLiteral("UPDATE TB_Ruta SET F_PSer = ?"), {configurada});
        bool dialogo = false;
        Arranque a = SinEspera();
        // If this hook runs, the flag is set. Each case expects it to stay false, because a usable
        // file is found without asking.
        a.muestraRutSer = [&](MDI_Main*) { return dialogo = true; };

        auto principal = Arranca(c, a);

        ASSERT_NE(principal, nullptr);
        EXPECT_TRUE(c.srv.mensajes.empty());
        EXPECT_FALSE(dialogo);
        ASSERT_TRUE(c.sesion.Cn_Base);
        EXPECT_EQ(c.sesion.Cn_Base->Ruta(), c.Ruta(k.abierta));
        EXPECT_EQ(c.sesion.V_RutaBase, c.Ruta(k.abierta));
        // The stored path stays as configured even when another file was opened, so a fallback is
        // never written back.
        EXPECT_EQ(c.sesion.Cn_Trabajo->Valor(QStringLiteral("SELECT F_PSer FROM TB_Ruta")).toString(), configurada);
    }
}

TEST(Arranque, VersionDelSistemaContableYSuEfectoEnLaImportacion) {
    const QString aviso = QStringLiteral("Debe especificar versión de SAE® en [Configuración / Parámetros Generales]");
    struct Caso {
        const char* nombre;
        QVariant verSAE;
        int esperado;
    };
    // A Null value and the text "5" both give version 5. An empty text and a non-numeric text both
    // give 0.
    const Caso casos[] = {
        {"Null", QVariant(), 5},
        {"\"5\"", QStringLiteral("5"), 5},
        {"empty", QStringLiteral(""), 0},
        {"not a number", QStringLiteral("V5"), 0},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        CarpetaPrueba c;
        Ejecuta(c.RutaTrabajo(), QStringLiteral("UPDATE TB_Ruta SET F_VerSAE = ?"), {k.verSAE});
        bool abierta = false;
        Arranque a = SinEspera();
        a.registraVentanas = [&](MDI_Main* m) {
            // A stub factory for M_ProImp records whether activating it got as far as building the
            // window.
            m->RegistraVentana(QStringLiteral("M_ProImp"), [&](MDI_Main*) {
                abierta = true;
                return new QWidget;
            }, false);
        };
        auto principal = Arranca(c, a);
        ASSERT_NE(principal, nullptr);
        EXPECT_EQ(c.sesion.V_VerSAE, k.esperado);

        // The import window opens only for version 5. Any other version shows the configuration
        // warning instead and builds nothing.
        principal->Activa(QStringLiteral("M_ProImp"));
        if (k.esperado == 5) {
            EXPECT_TRUE(abierta);
            EXPECT_TRUE(c.srv.mensajes.empty());
        } else {
            EXPECT_FALSE(abierta);
            ASSERT_EQ(c.srv.mensajes.size(), 1u);
            EXPECT_EQ(c.srv.Ultimo().texto, aviso);
            EXPECT_EQ(c.srv.Ultimo().titulo, QStringLiteral("Valtemora <Msg>"));
            EXPECT_EQ(c.srv.Ultimo().icono, Icono::Critico);
        }
    }
}

TEST(Arranque, NombreDeEmpresaCaptionYValoresDeLaSesion) {
    struct Caso {
        const char* nombre;
        QVariant parametro;  // TB_Parametro.F_NmE
        QString caption;
    };
    // The caption is " Valtemora® V2.1 - " followed by TB_Parametro.F_NmE. A Null name leaves just
    // the prefix with its trailing "- ".
    const Caso casos[] = {
        {"Null in the parameters", QVariant(), QStringLiteral(" Valtemora® V2.1 - ")},
        {"name in the parameters", QStringLiteral("PARAMETROS SA"), QStringLiteral(" Valtemora® V2.1 - PARAMETROS SA")},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        CarpetaPrueba c;
        // TB_Ruta gets a different name from TB_Parametro, so the test can tell that the splash
        // label shows the name from TB_Ruta.
        Ejecuta(c.RutaTrabajo(), QStringLiteral("UPDATE TB_Ruta SET F_NmE = 'NOMBRE DE RUTA'"));
        Ejecuta(c.RutaBase(), QStringLiteral("UPDATE TB_Parametro SET F_NmE = ?"), {k.parametro});
        QString splash, captionInicial;
        Arranque a = SinEspera();
        // This hook runs during start-up, before the final caption is set and while the For_Ley
        // splash is still a top-level widget. That is why it can capture both the interim caption
        // and the L_Empres label.
        a.registraVentanas = [&](MDI_Main* m) {
            captionInicial = m->windowTitle();
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* ley = qobject_cast<For_Ley*>(w))
                    if (auto* l = ley->findChild<QLabel*>(QStringLiteral("L_Empres"))) splash = l->text();
        };
        auto principal = Arranca(c, a);
        ASSERT_NE(principal, nullptr);

        EXPECT_EQ(splash, QStringLiteral("NOMBRE DE RUTA"));
        EXPECT_EQ(captionInicial, QStringLiteral(" Valtemora® "));
        EXPECT_EQ(principal->windowTitle(), k.caption);
        // These session defaults are set by start-up itself and do not depend on either case's
        // data.
        EXPECT_EQ(c.sesion.V_FechaMin, QDate(1969, 1, 1));
        EXPECT_EQ(c.sesion.V_FechaMax, QDate(2100, 12, 31));
        EXPECT_EQ(c.sesion.V_Colores[8], 0xC00000u);
        EXPECT_EQ(c.sesion.V_Colores[9], 0xC0u);
        EXPECT_EQ(c.sesion.V_Colores[10], 0x4000u);
        EXPECT_EQ(c.sesion.V_Colores[11], 0x400040u);
        EXPECT_EQ(c.sesion.V_Salto, QStringLiteral("\n"));
    }
}

TEST(Arranque, LoginFallidoSaleSinPreguntarYLimpiaElTrabajo) {
    CarpetaPrueba c;
    LlenaResultados(c.RutaTrabajo());

    // When login fails, the program ends with code 0 and asks nothing. Both connections are closed
    // and the work database is emptied but kept, with no VALTEMORAR.ZMR left behind.
    EXPECT_EQ(Arranca(c, SinEspera(false)), nullptr);

    EXPECT_EQ(c.srv.terminado, 0);
    EXPECT_TRUE(c.srv.mensajes.empty());
    EXPECT_FALSE(c.sesion.Cn_Base);
    EXPECT_FALSE(c.sesion.Cn_Trabajo);
    EXPECT_TRUE(QFile::exists(c.RutaTrabajo()));
    EXPECT_FALSE(QFile::exists(c.Ruta(QStringLiteral("VALTEMORAR.ZMR"))));
    EXPECT_EQ(ResultadosConFilas(c.RutaTrabajo()), QStringList());
}

// ---------------------------------------------------------------------------
// Shut-down

TEST(Salida, ConNoNadaCambiaConSiSaleUnaSolaVez) {
    CarpetaPrueba c;
    c.AbreBases();
    LlenaResultados(c.RutaTrabajo());

    // With no answer queued in c.srv.respuestas, the question counts as No. SalirSistema then
    // returns false and leaves both connections and the result rows as they were.
    EXPECT_FALSE(SalirSistema(c.Ent(), 1));
    ASSERT_EQ(c.srv.mensajes.size(), 1u);
    EXPECT_EQ(c.srv.Ultimo().texto, kSalir);
    EXPECT_EQ(c.srv.Ultimo().titulo, QStringLiteral("Valtemora <Salir>"));
    EXPECT_EQ(c.srv.Ultimo().icono, Icono::Pregunta);
    EXPECT_EQ(c.srv.Ultimo().botones, Botones::SiNo);
    EXPECT_EQ(c.srv.terminado, -1);
    ASSERT_TRUE(c.sesion.Cn_Base && c.sesion.Cn_Trabajo);
    EXPECT_NO_THROW(c.sesion.Cn_Base->Valor(QStringLiteral("SELECT count(*) FROM TB_Parametro")));
    EXPECT_EQ(c.sesion.Cn_Trabajo->Valor(QStringLiteral("SELECT count(*) FROM TB_ResAnu")).toInt(), 1);

    // Clearing the messages makes the next size check count only the question asked by the second
    // call.
    c.srv.mensajes.clear();
    // The queued Si answers the next question, so this call goes on to close the bases, empty the
    // results and end with 0.
    c.srv.respuestas.push_back(Respuesta::Si);
    EXPECT_TRUE(SalirSistema(c.Ent(), 1));
    ASSERT_EQ(c.srv.mensajes.size(), 1u);
    EXPECT_EQ(c.srv.Ultimo().texto, kSalir);
    EXPECT_EQ(c.srv.terminado, 0);
    EXPECT_FALSE(c.sesion.Cn_Base);
    EXPECT_FALSE(c.sesion.Cn_Trabajo);
    EXPECT_FALSE(QFile::exists(c.Ruta(QStringLiteral("VALTEMORAR.ZMR"))));
    EXPECT_EQ(ResultadosConFilas(c.RutaTrabajo()), QStringList());
}

TEST(Salida, LaBaseDeTrabajoQuedaUtilAunqueLaCompactacionTropiece) {
    struct Caso {
        const char* nombre;
        bool carpeta;  // the temporary name is taken by a folder that cannot be removed
    };
    // VALTEMORAR.ZMR is the temporary name used by the exit compaction. One case leaves a stale
    // file there; the other puts a non-empty folder there.
    for (const Caso& k : {Caso{"stale temporary file", false}, Caso{"temporary name taken by a folder", true}}) {
        SCOPED_TRACE(k.nombre);
        CarpetaPrueba c;
        c.AbreBases();
        LlenaResultados(c.RutaTrabajo());
        const QString temporal = c.Ruta(QStringLiteral("VALTEMORAR.ZMR"));
        if (k.carpeta) {
            ASSERT_TRUE(QDir().mkpath(temporal));
            Escribe(temporal + QStringLiteral("/dentro.txt"), "x");
        } else {
            Escribe(temporal, "restos de una salida anterior");
        }

        // With argument 0, no question is recorded, and the exit still succeeds although the
        // temporary name is occupied.
        EXPECT_TRUE(SalirSistema(c.Ent(), 0));

        EXPECT_TRUE(c.srv.mensajes.empty());
        EXPECT_EQ(c.srv.terminado, 0);
        // Whatever blocked the temporary name, no regular file is left at it. The work database
        // still opens, keeps TB_Ruta, and has its result tables emptied.
        EXPECT_EQ(QFileInfo(temporal).isFile(), false);
        EXPECT_EQ(Valor(c.RutaTrabajo(), QStringLiteral("SELECT F_NmE FROM TB_Ruta")).toString(),
                  QStringLiteral("EMPRESA DE PRUEBA"));
        EXPECT_EQ(ResultadosConFilas(c.RutaTrabajo()), QStringList());
    }
}

mode_t Modo(const QString& ruta) {
    struct stat st {};
    ::stat(QFile::encodeName(ruta).constData(), &st);
    // Only the permission bits are kept, including setuid, setgid and sticky. If stat fails, the
    // zeroed struct gives 0.
    return st.st_mode & 07777;
}

ino_t Inodo(const QString& ruta) {
    struct stat st {};
    ::stat(QFile::encodeName(ruta).constData(), &st);
    // Replacing a file by renaming a new one into place changes the inode, so comparing inodes
    // tells whether compaction ran.
    return st.st_ino;
}

// The exit compaction of the work database follows the rules of the main one: a
// link stays a link to the same file, the file keeps its access rights, and a file
// the program may not write is left as it is.
TEST(Salida, LaCompactacionDelTrabajoConservaModoYEnlace) {
    const struct {
        const char* nombre;
        mode_t modo;
        bool enlace;
        bool compacta;
    } casos[] = {
        {"owner only", 0600, false, true},   {"group may read", 0640, false, true},
        {"read-only", 0444, false, false},   {"through a link", 0644, true, true},
        {"through a link, owner only", 0600, true, true},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.nombre);
        CarpetaPrueba c;
        LlenaResultados(c.RutaTrabajo());
        QString real = c.RutaTrabajo();
        if (k.enlace) {
            ASSERT_TRUE(QDir().mkpath(c.Ruta(QStringLiteral("OTRA"))));
            real = c.Ruta(QStringLiteral("OTRA/TRABAJO.ZMR"));
            // The real file moves to OTRA and a link takes its old name, so the session opens the
            // work database through the link.
            ASSERT_TRUE(QFile::rename(c.RutaTrabajo(), real));
            ASSERT_TRUE(QFile::link(real, c.RutaTrabajo()));
        }
        // The mode is set on the real file, not on the link, and before AbreBases, so the session
        // opens the file with these rights already in place.
        ASSERT_EQ(::chmod(QFile::encodeName(real).constData(), k.modo), 0);
        const ino_t inodo = Inodo(real);
        c.AbreBases();

        EXPECT_TRUE(SalirSistema(c.Ent(), 0));

        EXPECT_EQ(c.srv.terminado, 0);
        EXPECT_EQ(QFileInfo(c.RutaTrabajo()).isSymLink(), k.enlace);
        // The link must still point at the same path afterwards, so compaction wrote through to
        // the target instead of replacing the link with a file.
        if (k.enlace) EXPECT_EQ(QFileInfo(c.RutaTrabajo()).symLinkTarget(), real);
        EXPECT_TRUE(QFileInfo(real).isFile());
        EXPECT_EQ(Modo(real), k.modo);
        // A compacted file is a new file renamed into place.
        EXPECT_EQ(Inodo(real) != inodo, k.compacta);
        // quick_check on the result proves the file that was renamed into place is a complete
        // database.
        EXPECT_EQ(Valor(c.RutaTrabajo(), QStringLiteral("PRAGMA quick_check")).toString(), QStringLiteral("ok"));
        EXPECT_EQ(Valor(c.RutaTrabajo(), QStringLiteral("SELECT F_NmE FROM TB_Ruta")).toString(),
                  QStringLiteral("EMPRESA DE PRUEBA"));
        EXPECT_FALSE(QFile::exists(c.Ruta(QStringLiteral("VALTEMORAR.ZMR"))));
        // No temporary copy is left either beside the link or beside the real file in OTRA.
        EXPECT_FALSE(QFile::exists(c.Ruta(QStringLiteral("OTRA/VALTEMORAR.ZMR"))));
    }
}

// What an interrupted compaction left (the temporary copies and their journals) is
// removed by the next start, unless a compaction of another process holds the
// database right then: its temporary file is its own.
TEST(Arranque, QuitaLosRestosDeUnaCompactacionInterrumpida) {
    const QStringList restos = {"VALTEMORA.ZMT", "VALTEMORA.ZMT-journal", "VALTEMORAR.ZMR", "VALTEMORAR.ZMR-journal"};
    for (const bool ocupada : {false, true}) {
        SCOPED_TRACE(ocupada ? "work database held by another process" : "nobody holds the databases");
        CarpetaPrueba c;
        // Each leftover holds 4096 bytes of 'x' and is not a database, so start-up has to remove
        // them without opening them.
        for (const QString& r : restos) Escribe(c.Ruta(r), QByteArray(4096, 'x'));
        auto trabajo = Conexion::Abre(c.RutaTrabajo());
        std::unique_ptr<Sentencia> lectura;
        if (ocupada) {
            // A read in progress: the lock an exit compaction holds while it copies.
            // (The main database's case is the engine's test: a lock on it would also
            // hold up start-up's schema upgrade here.)
            lectura = std::make_unique<Sentencia>(trabajo->Prepara(QStringLiteral("SELECT * FROM TB_Ruta")));
            ASSERT_TRUE(lectura->Paso());
        }

        auto m = Arranca(c, SinEspera());

        ASSERT_TRUE(m);
        EXPECT_EQ(c.srv.terminado, -1);
        for (const QString& r : restos)
            EXPECT_EQ(QFile::exists(c.Ruta(r)), ocupada && r.startsWith(QLatin1String("VALTEMORAR"))) << r.toStdString();
        // The statement is released before its connection, and both are released before the next
        // iteration creates a new folder.
        lectura.reset();
        trabajo.reset();
    }
}

TEST(Salida, CadaFormaDeSalirPreguntaUnaVez) {
    struct Caso {
        const char* nombre;
        std::function<void(MDI_Main&)> sal;
    };
    const Caso casos[] = {
        {"menu entry", [](MDI_Main& m) { Menu(m, QStringLiteral("M_Salir"))->trigger(); }},
        {"toolbar button", [](MDI_Main& m) { Boton(m, QStringLiteral("Salir"))->trigger(); }},
        {"close request", [](MDI_Main& m) { m.close(); }},
        {"end of the desktop session", [](MDI_Main& m) { m.Cierra(true); }},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        CarpetaPrueba c;
        c.AbreBases();
        MDI_Main m(c.Ent());
        m.show();

        // No answer is queued, so the question counts as No. The window stays visible and the
        // bases stay open.
        k.sal(m);  // answered No
        EXPECT_TRUE(m.isVisible());
        EXPECT_EQ(c.srv.Textos(), QStringList{kSalir});
        EXPECT_EQ(c.srv.terminado, -1);
        EXPECT_TRUE(c.sesion.Cn_Base && c.sesion.Cn_Trabajo);

        c.srv.respuestas.push_back(Respuesta::Si);
        k.sal(m);
        // The second attempt asks once more, making two questions in total, and then ends with
        // code 0.
        EXPECT_EQ(c.srv.Textos(), (QStringList{kSalir, kSalir}));
        EXPECT_EQ(c.srv.terminado, 0);
        EXPECT_FALSE(c.sesion.Cn_Base);
        EXPECT_FALSE(QFile::exists(c.Ruta(QStringLiteral("VALTEMORAR.ZMR"))));

        // Once leaving, the window closes without asking again.
        m.close();
        EXPECT_FALSE(m.isVisible());
        EXPECT_EQ(c.srv.mensajes.size(), 2u);
    }
}

// The end of the desktop session: answered No, the session manager is not
// released (the logout is cancelled) and nothing changes; without leave to ask
// (shutdown) there is no question, the session manager is released, the main
// database closed and the work database emptied.
TEST(Salida, FinDeSesionSinPreguntaLimpiaYTermina) {
    CarpetaPrueba c;
    c.AbreBases();
    MDI_Main m(c.Ent());
    m.show();
    int liberado = 0;
    // Cierra(true, …) may ask. When the answer is No, it returns false and the callback is never
    // called, so the logout is cancelled.
    EXPECT_FALSE(m.Cierra(true, [&] { ++liberado; }));
    EXPECT_EQ(liberado, 0);
    EXPECT_EQ(c.srv.Textos(), QStringList{kSalir});
    EXPECT_TRUE(c.sesion.Cn_Base && c.sesion.Cn_Trabajo);
    c.srv.mensajes.clear();
    // Cierra(false, …) does not ask. It calls the callback exactly once and closes the bases.
    EXPECT_TRUE(m.Cierra(false, [&] { ++liberado; }));
    EXPECT_EQ(liberado, 1);
    EXPECT_TRUE(c.srv.mensajes.empty());
    EXPECT_EQ(c.srv.terminado, 0);
    EXPECT_FALSE(c.sesion.Cn_Base);
    EXPECT_FALSE(QFile::exists(c.Ruta(QStringLiteral("VALTEMORAR.ZMR"))));
}

// ---------------------------------------------------------------------------
// Schema upgrade

TEST(ActualizaEsquema, AgregaLoQueFaltaYUnaSegundaVezNoCambiaNada) {
    CarpetaPrueba c;
    c.AbreBases();
    const QString vieja = c.Ruta(QStringLiteral("VIEJA.MDB"));
    {
        auto cn = Conexion::Crea(vieja);
        // This older schema has no F_FUAct and no F_RFC in TB_Parametro, and no TB_Consulta, so
        // ActualizaEsquema has to add all three.
        cn->EjecutaScript(QStringLiteral(
            "CREATE TABLE TB_Parametro (F_NmE TEXT(60), F_TCC INTEGER, F_TCV INTEGER, F_TCP INTEGER, "
            "F_NCC TEXT(10), F_NCV TEXT(10), F_NCP TEXT(10));"
            "INSERT INTO TB_Parametro VALUES ('VIEJA SA', 2, 0, 0, '1224000000', '0000000000', '0000000000');"
            "CREATE TABLE TB_Usuario (F_ClaUsu TEXT(10), F_Pass TEXT(10), F_Tipo TEXT(1), F_Acceso TEXT(30), "
            "F_Cifras TEXT(50));"
            "INSERT INTO TB_Usuario VALUES ('ZMR', '', 'A', 'SSSSSSSSSSSSSS', '');"));
    }
    // ActualizaEsquema works on the session's Cn_Base, so the session is pointed at the old file
    // first.
    c.sesion.Cn_Base = Conexion::Abre(vieja);
    Conexion& cn = *c.sesion.Cn_Base;

    ActualizaEsquema(c.sesion);

    EXPECT_TRUE(cn.ExisteColumna(QStringLiteral("TB_Parametro"), QStringLiteral("F_FUAct")));
    EXPECT_TRUE(cn.ExisteColumna(QStringLiteral("TB_Parametro"), QStringLiteral("F_RFC")));
    EXPECT_TRUE(cn.ExisteTabla(QStringLiteral("TB_Consulta")));
    // In SQLite, || gives Null if any part is Null. The expected text therefore shows that F_FUAct
    // got 1111-11-11 and F_RFC got an empty string, while existing values were kept.
    EXPECT_EQ(cn.Valor(QStringLiteral("SELECT F_FUAct || '|' || F_RFC || '|' || F_NmE || '|' || F_NCC "
                                      "FROM TB_Parametro")).toString(),
              QStringLiteral("1111-11-11||VIEJA SA|1224000000"));
    // The stored date 1111-11-11 is read back in dd/MM/yyyy form.
    EXPECT_EQ(LeeFechaAct(c.sesion), QStringLiteral("11/11/1111"));
    EXPECT_NO_THROW(
        cn.Ejecuta(QStringLiteral("INSERT INTO TB_Consulta (F_NomCon, F_NomPle, F_Filtro) VALUES ('Q', 'q', 'x')")));

    // Once on the upgraded file and once on a file that was current from the start.
    for (const QString& ruta : {vieja, c.RutaBase()}) {
        SCOPED_TRACE(ruta.toStdString());
        c.sesion.Cn_Base = Conexion::Abre(ruta);
        const QStringList antes = Volcado(*c.sesion.Cn_Base);
        ActualizaEsquema(c.sesion);
        // Dumps taken before and after a second run must be identical, both for the file just
        // upgraded and for a file that was current from the start.
        EXPECT_EQ(Volcado(*c.sesion.Cn_Base), antes);
    }
}

TEST(ActualizaEsquema, RutaDeEmpresasDelSistemaAntiguo) {
    const QString nueva = QStringLiteral("C:\\Empresas.XML");
    // A path containing empresaw.sae in any letter case, with either separator, even with more
    // text after it, becomes C:\Empresas.XML. Other names and an empty path stay as they are.
    const std::pair<QString, QString> casos[] = {
        {QStringLiteral("C:\\Archivos de programa\\SAE\\Datos\\EMPRESAW.SAE"), nueva},
        {QStringLiteral("c:\\sae\\empresaw.sae"), nueva},
        {QStringLiteral("/mnt/sae/EmpresaW.Sae"), nueva},
        {QStringLiteral("D:\\SAE\\empresaw.sae.respaldo"), nueva},
        {QStringLiteral("C:\\SAE\\Empresas.XML"), QStringLiteral("C:\\SAE\\Empresas.XML")},
        {QStringLiteral("C:\\SAE\\empresa.sae"), QStringLiteral("C:\\SAE\\empresa.sae")},
        {QString(), QString()},
    };
    for (const auto& [ruta, esperada] : casos) {
        SCOPED_TRACE(ruta.toStdString());
        CarpetaPrueba c;
        c.AbreBases();
        Conexion& tr = *c.sesion.Cn_Trabajo;
        // F_PSae also holds an empresaw.sae path, to show that only F_PEmp and the session value
        // get rewritten.
        tr.Ejecuta(QStringLiteral("UPDATE TB_Ruta SET F_PEmp = ?, F_PSae = 'C:\\SAE\\empresaw.sae'"), {ruta});
        const QString otras = QStringLiteral("SELECT F_PSae || '|' || F_PSer || '|' || F_NmE || '|' || F_Logo || '|' "
                                             "|| F_VerSAE FROM TB_Ruta");
        const QString antes = tr.Valor(otras).toString();
        c.sesion.V_RutaEmpresas = ruta;

        ActualizaEsquema(c.sesion);

        EXPECT_EQ(c.sesion.V_RutaEmpresas, esperada);
        EXPECT_EQ(tr.Valor(QStringLiteral("SELECT F_PEmp FROM TB_Ruta")).toString(), esperada);
        EXPECT_EQ(tr.Valor(otras).toString(), antes);
    }
}

// ---------------------------------------------------------------------------
// Sub-classification layout

TEST(SubClasificaciones, LeeElDiseno) {
    CarpetaPrueba c;
    c.AbreBases();
    // F_NCC '1224000000' gives cli.ini {0,1,2,…} and cli.lon {0,2,4,…}. This fits reading the text
    // in pairs from slot 1: "12" gives ini 1 and lon 2, then "24" gives ini 2 and lon 4.
    c.sesion.Cn_Base->Ejecuta(QStringLiteral(
        "UPDATE TB_Parametro SET F_TCC = 2, F_NCC = '1224000000', F_TCV = NULL, F_NCV = 'A2x4', "
        "F_TCP = 1, F_NCP = NULL"));

    LeeSubClasificaciones(c.sesion);

    const DisenoSubCls& cli = c.sesion.cli;
    EXPECT_EQ(cli.num, 2);
    EXPECT_EQ(cli.ini, (std::array<int, 6>{0, 1, 2, 0, 0, 0}));
    EXPECT_EQ(cli.lon, (std::array<int, 6>{0, 2, 4, 0, 0, 0}));
    // Null count, non-digit and missing characters read as 0.
    EXPECT_EQ(c.sesion.prv.num, 0);
    EXPECT_EQ(c.sesion.prv.ini, (std::array<int, 6>{}));
    // For F_NCV 'A2x4', the letters A and x become ini 0 while 2 and 4 stay as lengths. F_NCP Null
    // makes all of pro's slots 0.
    EXPECT_EQ(c.sesion.prv.lon, (std::array<int, 6>{0, 2, 4, 0, 0, 0}));
    EXPECT_EQ(c.sesion.pro.num, 1);
    EXPECT_EQ(c.sesion.pro.ini, (std::array<int, 6>{}));
    EXPECT_EQ(c.sesion.pro.lon, (std::array<int, 6>{}));
}

TEST(SubClasificaciones, SinFilaDeParametrosNadaCambia) {
    CarpetaPrueba c;
    c.AbreBases();
    c.sesion.Cn_Base->Ejecuta(QStringLiteral("DELETE FROM TB_Parametro"));
    DisenoSubCls d;
    d.num = 3;
    d.ini = {0, 1, 2, 3, 0, 0};
    d.lon = {0, 1, 1, 1, 0, 0};
    // The layouts are filled with non-default values so the test can show that an empty
    // TB_Parametro leaves them untouched.
    c.sesion.cli = c.sesion.prv = c.sesion.pro = d;

    LeeSubClasificaciones(c.sesion);

    for (const DisenoSubCls* x : {&c.sesion.cli, &c.sesion.prv, &c.sesion.pro}) {
        EXPECT_EQ(x->num, 3);
        EXPECT_EQ(x->ini, d.ini);
        EXPECT_EQ(x->lon, d.lon);
    }
}

// ---------------------------------------------------------------------------
// Last-update date

TEST(FechaAct, NingunaAntesFechaYHoraDespues) {
    CarpetaPrueba c;
    c.AbreBases();
    // Both the fixture's stored date and a Null F_FUAct read as 11/11/1111.
    EXPECT_EQ(LeeFechaAct(c.sesion), QStringLiteral("11/11/1111"));
    c.sesion.Cn_Base->Ejecuta(QStringLiteral("UPDATE TB_Parametro SET F_FUAct = NULL"));
    EXPECT_EQ(LeeFechaAct(c.sesion), QStringLiteral("11/11/1111"));

    // A one-second margin on each side allows for the stored value dropping sub-seconds or the
    // clock moving to the next second.
    const QDateTime antes = QDateTime::currentDateTime().addSecs(-1);
    GrabaFechaAct(c.sesion);
    const QDateTime despues = QDateTime::currentDateTime().addSecs(1);

    const QString leida = LeeFechaAct(c.sesion);
    // The value may be a date alone or a date with a time. Either way it has to follow this exact
    // layout.
    ASSERT_TRUE(QRegularExpression(QStringLiteral("^\\d\\d/\\d\\d/\\d{4}( \\d\\d:\\d\\d:\\d\\d)?$"))
                    .match(leida)
                    .hasMatch())
        << leida.toStdString();
    QDateTime f = QDateTime::fromString(leida, QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    // A date without a time is compared as midnight of that day.
    if (!f.isValid()) f = QDateTime(QDate::fromString(leida, QStringLiteral("dd/MM/yyyy")), QTime(0, 0));
    EXPECT_GE(f, antes) << leida.toStdString();
    EXPECT_LE(f, despues) << leida.toStdString();
}

TEST(FechaAct, SinFilaDeParametrosNoEscribeNiFalla) {
    CarpetaPrueba c;
    c.AbreBases();
    c.sesion.Cn_Base->Ejecuta(QStringLiteral("DELETE FROM TB_Parametro"));
    EXPECT_NO_THROW(GrabaFechaAct(c.sesion));
    // With no parameter row, GrabaFechaAct does not insert one, and reading falls back to
    // 11/11/1111.
    EXPECT_TRUE(c.sesion.Cn_Base->Valor(QStringLiteral("SELECT 1 FROM TB_Parametro")).isNull());
    EXPECT_EQ(LeeFechaAct(c.sesion), QStringLiteral("11/11/1111"));
}

// ---------------------------------------------------------------------------
// File existence

TEST(ExisteArchivo, SoloLoQueFaltaEsFalso) {
    QTemporaryDir dir;
    const QString archivo = dir.filePath(QStringLiteral("archivo.txt"));
    const QString cerrado = dir.filePath(QStringLiteral("cerrado.txt"));
    Escribe(archivo, "x");
    Escribe(cerrado, "x");
    // Removing every permission makes cerrado unreadable, so the test checks that existence does
    // not depend on access rights.
    ASSERT_TRUE(QFile::setPermissions(cerrado, QFileDevice::Permissions()));

    const std::pair<QString, bool> casos[] = {
        {QString(), false},
        {dir.path(), true},
        {archivo, true},
        {cerrado, true},
        {dir.filePath(QStringLiteral("no/existe.txt")), false},
        {dir.filePath(QStringLiteral("falta.txt")), false},
        {archivo + QStringLiteral("/debajo.txt"), false},  // a file used as a folder
    };
    // Only missing paths give false. The empty path, a missing folder and a path under a regular
    // file all count as missing.
    for (const auto& [ruta, esperado] : casos) EXPECT_EQ(ExisteArchivo(ruta), esperado) << ruta.toStdString();
    // Restoring the owner's rights lets QTemporaryDir delete the file when dir goes out of scope.
    QFile::setPermissions(cerrado, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

}  // namespace
