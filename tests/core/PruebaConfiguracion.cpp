// General parameters, the main-database location and the start-up that offers it,
// driven through the controls' names against a fresh program folder.
#include "app/Arranque.h"
#include "tests/fixtures/CarpetaPrueba.h"
#include "core/db/Conexion.h"
#include "core/ui/AvisoEspera.h"
#include "core/ui/For_Config.h"
#include "core/ui/For_Logo.h"
#include "core/ui/For_RutSer.h"
#include "core/ui/MDI_Main.h"
#include "core/Mod_Valtemora.h"
#include "receivables/MotorCxc.h"
#include <QApplication>
#include <QDir>
#include <QStatusBar>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest/QTest>
#include <gtest/gtest.h>
#include <memory>
#include "core/ui/SesionPrograma.h"

namespace {

// Whether the background window shows a logo picture.
bool TieneLogo(const MDI_Main& m) {
    // A label whose pixmap is null counts as no logo, so this is true only while a picture is
    // loaded into the background window's "logo" label.
    return !m.Logo()->findChild<QLabel*>(QStringLiteral("logo"))->pixmap().isNull();
}

// Start-up shows this when the main database file is there but cannot be opened; it is the only
// message before the location dialog appears.
const QString kErrorBase = QStringLiteral("Error Archivo: <VALTEMORA.MDB>, Imposible Abrir Valtemora®");
const QString kRutaVacia = QStringLiteral("Es necesario teclear localización del archivo <VALTEMORA.MDB>");
const QString kRutaMala = QStringLiteral("Ruta ó archivo no válidos, intente nuevamente por favor...");
// Shown after a different main-database path is saved; the program is then told to end.
const QString kCambio = QStringLiteral("Ha cambiado la ruta de la BD de Valtemora®: \nDeberá salir y volver a accesar "
                                       "para que tome efecto el cambio\n\nPresione aceptar para salir");
// The same text covers a list file that is missing, a folder, or an empty path.
const QString kSinEmpresas = QStringLiteral("El archivo <Empresas.XML> no es archivo válido");

// A failed open stops only this helper, because ASSERT returns from the current function; the
// QFile closes and flushes when it goes out of scope.
void Escribe(const QString& ruta, const QByteArray& contenido) {
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(contenido);
}

template <class T>
T* Control(QWidget& w, const char* nombre) {
    // A missing control records a non-fatal failure that names it, so a renamed widget shows up by
    // name in the output.
    T* c = w.findChild<T*>(QLatin1String(nombre));
    EXPECT_NE(c, nullptr) << nombre;
    return c;
}
void Pon(QWidget& w, const char* nombre, const QString& texto) { Control<QLineEdit>(w, nombre)->setText(texto); }
QString Texto(QWidget& w, const char* nombre) { return Control<QLineEdit>(w, nombre)->text(); }
// click() runs the button's handler at once, as a press would, so the dialog's checks and saving
// have finished when this returns.
void Pulsa(QWidget& w, const char* nombre) { Control<QPushButton>(w, nombre)->click(); }

// Both settings tables as one text, to see that nothing was written.
QString Ajustes(CarpetaPrueba& c) {
    // Fresh connections read what is on disk, not what the session's connections hold in memory or
    // in an open transaction.
    auto t = Conexion::Abre(c.RutaTrabajo());
    auto b = Conexion::Abre(c.RutaBase());
    // quote() keeps NULL apart from an empty text: NULL gives NULL while '' gives two quote marks,
    // so a field that turns from NULL to empty still changes the compared text.
    return t->Valor(QStringLiteral("SELECT quote(F_PSae)||quote(F_PSer)||quote(F_PEmp)||quote(F_NmE)||quote(F_Logo)"
                                   "||quote(F_VerSAE) FROM TB_Ruta")).toString() +
           b->Valor(QStringLiteral("SELECT quote(F_NmE)||quote(F_RFC) FROM TB_Parametro")).toString();
}

// A program folder as start-up leaves it: both databases open, the settings read,
// a company list file and a logo picture beside it.
struct Preparada {
    CarpetaPrueba c;
    QString empresas, logo;
    Preparada() {
        // The bases must be open before the two readers fill the session from TB_Ruta and
        // TB_Parametro.
        c.AbreBases();
        LeeRuta(c.sesion);
        LeeParametros(c.sesion);
        empresas = c.Ruta(QStringLiteral("Empresas.XML"));
        // An empty root element is enough for the dialog to accept the list file, as the saving
        // tests show.
        Escribe(empresas, "<?xml version=\"1.0\"?><Empresas/>");
        logo = c.Ruta(QStringLiteral("LOGO.BMP"));
        QImage img(40, 30, QImage::Format_RGB32);
        img.fill(Qt::darkBlue);
        img.save(logo, "BMP");
    }
};

// Boxes that pass every check: another company name, a tax id, a path, the list file.
void PonValidos(For_Config& d, const Preparada& p) {
    Pon(d, "T_Empresa", QStringLiteral("otra sa"));
    // Ten characters are the fewest that pass the RFC check; the nine-character case is rejected.
    Pon(d, "T_RFC", QStringLiteral("ABC0102031"));
    // Any text that is not empty passes the accounting-path check, even blanks.
    Pon(d, "T_RutSAE", QStringLiteral("x"));
    Pon(d, "T_RutEmp", p.empresas);
}

// ---------------------------------------------------------------------------
// General parameters

TEST(For_Config, GuardaTodoYLoAplicaAlMomento) {
    Preparada p;
    CarpetaPrueba& c = p.c;
    MDI_Main m(c.Ent());
    ASSERT_FALSE(TieneLogo(m));
    For_Config d(c.Ent(), &m);

    // The name is trimmed and upper-cased: "  demo compañía sa " is stored as "DEMO COMPAÑÍA SA",
    // and the RFC likewise becomes "ABC010203XY1".
    Pon(d, "T_Empresa", QStringLiteral("  demo compañía sa "));
    Pon(d, "T_RFC", QStringLiteral(" abc010203xy1 "));
    // The accounting path keeps its leading blank; it is stored and put in the session exactly as
    // typed.
    Pon(d, "T_RutSAE", QStringLiteral(" /srv/sae/EMPRE01.FDB"));
    Pon(d, "T_RutEmp", p.empresas);
    // The queued answer plays the part of the file chooser that R_Logotipo opens.
    c.srv.archivos.push_back(p.logo);
    Pulsa(d, "R_Logotipo");
    EXPECT_EQ(Texto(d, "T_Logotipo"), p.logo);
    EXPECT_TRUE(TieneLogo(m));  // shown before anything is saved
    // The session keeps its logo until Bt_Ok saves, although the window already shows the new one.
    EXPECT_TRUE(c.sesion.V_Logo.isEmpty());

    Pulsa(d, "Bt_Ok");

    EXPECT_TRUE(c.srv.mensajes.empty()) << c.srv.Textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    const QString nombre = QStringLiteral("DEMO COMPAÑÍA SA");
    // One SELECT joins the five TB_Ruta fields with '|' so a single comparison covers all of them.
    EXPECT_EQ(c.sesion.Cn_Trabajo->Valor(QStringLiteral("SELECT F_PSae || '|' || F_PEmp || '|' || F_NmE || '|' || "
                                                        "F_Logo || '|' || F_VerSAE FROM TB_Ruta")),
              QStringList({QStringLiteral(" /srv/sae/EMPRE01.FDB"), p.empresas, nombre, p.logo, QStringLiteral("5")})
                  .join(QLatin1Char('|')));
    EXPECT_EQ(c.sesion.Cn_Base->Valor(QStringLiteral("SELECT F_NmE || '|' || F_RFC FROM TB_Parametro")),
              nombre + QStringLiteral("|ABC010203XY1"));
    // After a save the main window's title is rebuilt from the stored, upper-cased name.
    EXPECT_EQ(m.windowTitle(), QStringLiteral(" Valtemora® V2.1 - ") + nombre);
    EXPECT_EQ(c.sesion.V_NomEmpresa, nombre);
    EXPECT_EQ(c.sesion.V_RFC, QStringLiteral("ABC010203XY1"));
    EXPECT_EQ(c.sesion.V_RutaSAE, QStringLiteral(" /srv/sae/EMPRE01.FDB"));
    EXPECT_EQ(c.sesion.V_RutaEmpresas, p.empresas);
    EXPECT_EQ(c.sesion.V_Logo, p.logo);
    EXPECT_EQ(c.sesion.V_VerSAE, 5);
    EXPECT_TRUE(TieneLogo(m));
}

TEST(For_Config, CadaRevisionEnSuOrdenSinGuardarNada) {
    struct Caso {
        const char* nombre;
        QString empresa, rfc, rutSAE;
        // Index into the empresas array below.
        int empresas;  // 0 the file, 1 missing, 2 a folder, 3 empty name
        QString texto, titulo;
        Icono icono;
        const char* foco;
    };
    // Rejections that give information use this title with Icono::Informacion; only the empty
    // accounting path uses the error title with Icono::Critico.
    const QString msg = QStringLiteral("Valtemora <Msg>");
    // Each case fails exactly one check and passes all the earlier ones. In the first row the RFC
    // is also empty, but the name is checked first, so only the name message appears.
    const Caso casos[] = {
        {"name of blanks, RFC empty too", "   ", "", "x", 0, "Debe proporcionar nombre de la Empresa", msg,
         Icono::Informacion, "T_Empresa"},
        {"RFC of blanks", "demo", "    ", "x", 0, "Debe proporcionar RFC de la Empresa", msg, Icono::Informacion,
         "T_RFC"},
        {"RFC of 9", "demo", " ABC010203 ", "x", 0, "Debe proporcionar RFC válido de la Empresa", msg,
         Icono::Informacion, "T_RFC"},
        {"RFC of 10, accounting path empty", "demo", "ABC0102031", "", 0,
         "Es necesario Teclear la Ruta de la Base de Datos de la Empresa!!!", QStringLiteral("Valtemora <Error>"),
         Icono::Critico, "T_RutSAE"},
        {"accounting path of blanks passes, company list missing", "demo", "ABC0102031", "  ", 1, kSinEmpresas, msg,
         Icono::Informacion, "T_RutEmp"},
        {"company list is a folder", "demo", "ABC0102031", "x", 2, kSinEmpresas, msg, Icono::Informacion, "T_RutEmp"},
        {"company list empty", "demo", "ABC0102031", "x", 3, kSinEmpresas, msg, Icono::Informacion, "T_RutEmp"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        Preparada p;
        CarpetaPrueba& c = p.c;
        const QString antes = Ajustes(c);
        const QString caption = CaptionPrincipal(c.sesion);
        For_Config d(c.Ent(), nullptr);
        // The dialog is shown as a real one would be before the checks move the focus to the box
        // at fault.
        d.show();
        Pon(d, "T_Empresa", k.empresa);
        Pon(d, "T_RFC", k.rfc);
        Pon(d, "T_RutSAE", k.rutSAE);
        const QString empresas[] = {p.empresas, c.Ruta(QStringLiteral("NO/Empresas.XML")), c.Ruta(QStringLiteral("DATOS")),
                                    QString()};
        Pon(d, "T_RutEmp", empresas[k.empresas]);

        Pulsa(d, "Bt_Ok");

        ASSERT_EQ(c.srv.mensajes.size(), 1u);
        EXPECT_EQ(c.srv.Ultimo().texto, k.texto);
        EXPECT_EQ(c.srv.Ultimo().titulo, k.titulo);
        EXPECT_EQ(c.srv.Ultimo().icono, k.icono);
        // Focus goes to the box that failed, so the person can correct it straight away.
        ASSERT_TRUE(d.focusWidget());
        EXPECT_EQ(d.focusWidget()->objectName(), QLatin1String(k.foco));
        EXPECT_NE(d.result(), QDialog::Accepted);
        // A rejected save writes neither settings table and leaves the main caption as it was.
        EXPECT_EQ(Ajustes(c), antes);
        EXPECT_EQ(CaptionPrincipal(c.sesion), caption);
        // Once the name passes, both boxes show the stored form.
        if (k.empresa.trimmed().isEmpty()) {
            EXPECT_EQ(Texto(d, "T_Empresa"), k.empresa);
        } else {
            EXPECT_EQ(Texto(d, "T_Empresa"), QStringLiteral("DEMO"));
            EXPECT_EQ(Texto(d, "T_RFC"), k.rfc.trimmed().toUpper());
        }
    }
}

TEST(For_Config, ElNombreSeLimitaEnCaracteresSinPartirNinguno) {
    const QString e = QString::fromUtf8("\xF0\x9F\x98\x80");
    const struct {
        const char* nombre;
        QString tecleado;
        QString enLaCaja;
    } casos[] = {
        {"a and 31 emoji: 32 characters, all kept", QStringLiteral("a") + e.repeated(31),
         QStringLiteral("a") + e.repeated(31)},
        {"59 letters and 3 emoji: cut after the 60th character", QString(59, QLatin1Char('a')) + e.repeated(3),
         QString(59, QLatin1Char('a')) + e},
        {"60 emoji and one more", e.repeated(61), e.repeated(60)},
    };
    // The limit is 60 characters, counted as characters rather than UTF-16 units. 1 + 31 = 32 is
    // kept whole; 59 + 3 = 62 is cut to 59 letters and one emoji; 61 emoji become 60, each one
    // whole.
    for (const auto& k : casos) {
        SCOPED_TRACE(k.nombre);
        Preparada p;
        CarpetaPrueba& c = p.c;
        For_Config d(c.Ent(), nullptr);
        Pon(d, "T_Empresa", k.tecleado);
        // The cut happens as the text is set, before any button is pressed.
        EXPECT_EQ(Texto(d, "T_Empresa"), k.enLaCaja);
        Pon(d, "T_RFC", QStringLiteral("ABC0102031"));
        Pon(d, "T_RutSAE", QStringLiteral("x"));
        Pon(d, "T_RutEmp", p.empresas);

        Pulsa(d, "Bt_Ok");

        EXPECT_TRUE(c.srv.mensajes.empty()) << c.srv.Textos().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(d.result(), QDialog::Accepted);
        // Both databases receive the upper-cased contents of the box, not what was typed.
        const QString guardado = k.enLaCaja.toUpper();
        EXPECT_EQ(Conexion::Abre(c.RutaBase())->Valor(QStringLiteral("SELECT F_NmE FROM TB_Parametro")).toString(),
                  guardado);
        EXPECT_EQ(Conexion::Abre(c.RutaTrabajo())->Valor(QStringLiteral("SELECT F_NmE FROM TB_Ruta")).toString(),
                  guardado);
    }
}

TEST(For_Config, VersionYLogoComoSeCargaron) {
    struct Caso {
        const char* nombre;
        QString verSAE;  // as stored before
        bool marca;      // the person selects the version option
        QString guardada;
    };
    const Caso casos[] = {
        {"version 0 left alone", "0", false, "0"},
        {"version 0, option selected", "0", true, "5"},
        {"version 5 loaded selected", "5", false, "5"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        Preparada p;
        CarpetaPrueba& c = p.c;
        // The values bind in order to F_VerSAE and F_Logo; LeeRuta then reloads the session so the
        // dialog opens with them.
        c.sesion.Cn_Trabajo->Ejecuta(QStringLiteral("UPDATE TB_Ruta SET F_VerSAE = ?, F_Logo = ?"),
                                     {k.verSAE, p.logo});
        LeeRuta(c.sesion);
        For_Config d(c.Ent(), nullptr);
        auto* opcion = Control<QRadioButton>(d, "Opt_SAE5");
        // The option starts selected only when the stored version is "5".
        EXPECT_EQ(opcion->isChecked(), k.verSAE == QLatin1String("5"));
        if (k.marca) opcion->click();
        // Clicking a radio button that is already selected leaves it selected, so the stored value
        // can go from 0 to 5 but never back.
        if (opcion->isChecked()) opcion->click();  // once selected it stays selected
        EXPECT_EQ(opcion->isChecked(), k.marca || k.verSAE == QLatin1String("5"));
        Pon(d, "T_RFC", QStringLiteral("ABC0102031"));
        Pon(d, "T_RutSAE", QStringLiteral("x"));
        Pon(d, "T_RutEmp", p.empresas);
        // An empty logo box saves an empty text; the expected "5|" shape relies on that, since
        // '||' with a NULL F_Logo would make the whole SELECT NULL.
        Pon(d, "T_Logotipo", QString());

        Pulsa(d, "Bt_Ok");

        EXPECT_TRUE(c.srv.mensajes.empty());
        // Result: "0|" when version 0 is left alone, "5|" in the other two cases.
        EXPECT_EQ(c.sesion.Cn_Trabajo->Valor(QStringLiteral("SELECT F_VerSAE || '|' || F_Logo FROM TB_Ruta")),
                  k.guardada + QStringLiteral("|"));
        EXPECT_EQ(c.sesion.V_VerSAE, k.guardada.toInt());
        EXPECT_EQ(c.sesion.V_Logo, QString());
    }
}

TEST(For_Config, EscrituraFallidaSeAvisaYNadaCambia) {
    struct Caso {
        const char* nombre;
        // Either way the save fails: with no TB_Ruta row there is nothing to update, and with the
        // lock the write on the main database cannot proceed.
        bool sinFila;  // TB_Ruta without its row; otherwise the main database is locked
    };
    for (const Caso& k : {Caso{"no row in TB_Ruta", true}, Caso{"main database locked", false}}) {
        SCOPED_TRACE(k.nombre);
        Preparada p;
        CarpetaPrueba& c = p.c;
        if (k.sinFila) c.sesion.Cn_Trabajo->Ejecuta(QStringLiteral("DELETE FROM TB_Ruta"));
        const QString antes = Ajustes(c);
        auto otra = Conexion::Abre(c.RutaBase());
        if (!k.sinFila) {
            // BEGIN IMMEDIATE takes the write lock through a second connection and keeps it,
            // because the transaction is never committed.
            otra->EjecutaScript(QStringLiteral("BEGIN IMMEDIATE; UPDATE TB_Parametro SET F_TCC = 1"));
            c.sesion.Cn_Base->EsperaOcupada(50);
        }
        const QString nombre = c.sesion.V_NomEmpresa;
        For_Config d(c.Ent(), nullptr);
        // Every box passes its check, so the failure can only come from writing.
        PonValidos(d, p);

        Pulsa(d, "Bt_Ok");

        ASSERT_EQ(c.srv.mensajes.size(), 1u);
        EXPECT_TRUE(c.srv.Ultimo().texto.startsWith(QStringLiteral("Imposible grabar la Configuración")))
            << c.srv.Ultimo().texto.toStdString();
        EXPECT_EQ(c.srv.Ultimo().titulo, QStringLiteral("Valtemora <Error>"));
        EXPECT_NE(d.result(), QDialog::Accepted);
        // Dropping the other connection ends its unfinished transaction, so its F_TCC update is
        // never stored and the comparison sees only what the dialog did.
        otra.reset();
        EXPECT_EQ(Ajustes(c), antes);
        EXPECT_EQ(c.sesion.V_NomEmpresa, nombre);
        // The session's accounting path stays empty, so the typed "x" never reached the session.
        EXPECT_EQ(c.sesion.V_RutaSAE, QString());
    }
}

// A receivables run joins the work file to the main connection for its length only:
// afterwards "Aceptar" saves at once instead of waiting for its own lock.
TEST(For_Config, TrasUnaCorridaDeCuentasGuardaSinEsperarse) {
    for (const TipoCxc tipo : {TipoCxc::Antiguedad, TipoCxc::PorConcepto}) {
        SCOPED_TRACE(tipo == TipoCxc::Antiguedad ? "aging" : "by concept");
        Preparada p;
        CarpetaPrueba& c = p.c;
        ConsultaCxc q;
        q.tipo = tipo;
        // A minimal request, grouped by client and summing F_Import over the first quarter of 2013
        // for concept 1.
        q.niveles[0] = {QStringLiteral("F_ClaCli"), QStringLiteral("Cliente")};
        q.cifra = {QStringLiteral("F_Import"), QStringLiteral("Importe")};
        q.fi = QDate(2013, 1, 1);
        q.ff = q.fc = q.fr = QDate(2013, 3, 31);
        q.conceptos = {1};
        // The run gets the main connection and the work file's path, which is how the work file
        // comes to be joined to the main connection.
        ASSERT_TRUE(MotorCxc(*c.sesion.Cn_Base, c.RutaTrabajo()).Ejecuta(q).Ok());
        // With both set to 0, any lock left by the run would make the save fail at once instead of
        // waiting, and the test expects no message.
        c.sesion.Cn_Base->EsperaOcupada(0);
        c.sesion.Cn_Trabajo->EsperaOcupada(0);
        For_Config d(c.Ent(), nullptr);
        PonValidos(d, p);

        Pulsa(d, "Bt_Ok");

        // Comparing with an empty list prints any message texts when this fails.
        EXPECT_EQ(c.srv.Textos(), QStringList());
        EXPECT_EQ(d.result(), QDialog::Accepted);
        EXPECT_EQ(c.sesion.V_NomEmpresa, QStringLiteral("OTRA SA"));
    }
}

// A save that waited for another workstation and gave up: the message comes with
// the normal pointer, the status line has gone, and the background shows the logo
// that is stored, not the one chosen.
TEST(For_Config, GuardadoQueEsperoYFalloDejaTodoComoEsta) {
    Preparada p;
    CarpetaPrueba& c = p.c;
    MDI_Main m(c.Ent());
    m.show();
    // Installs the waiting notice, so the failed save goes through the status line and the wait
    // pointer that the checks below look at.
    InstalaAvisoEspera();
    For_Config d(c.Ent(), &m);
    c.srv.archivos.push_back(p.logo);
    Pulsa(d, "R_Logotipo");
    ASSERT_TRUE(TieneLogo(m));
    PonValidos(d, p);
    auto otra = Conexion::Abre(c.RutaBase());
    otra->EjecutaScript(QStringLiteral("BEGIN IMMEDIATE; UPDATE TB_Parametro SET F_TCC = 1"));
    // The lock is held for longer than this, so the save waits and then gives up.
    c.sesion.Cn_Base->EsperaOcupada(800);

    Pulsa(d, "Bt_Ok");

    ASSERT_EQ(c.srv.mensajes.size(), 1u);
    EXPECT_TRUE(c.srv.Ultimo().texto.startsWith(QStringLiteral("Imposible grabar la Configuración")));
    // The message is raised after the wait pointer is restored, so the person is not shown a busy
    // pointer while reading it.
    EXPECT_FALSE(c.srv.Ultimo().reloj);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_FALSE(m.statusBar()->isVisible());
    // On failure the background goes back to the stored logo, which is empty in a fresh folder.
    EXPECT_FALSE(TieneLogo(m));
    EXPECT_NE(d.result(), QDialog::Accepted);
    // Running pending events shows that nothing queued during the wait brings back the pointer or
    // the status line afterwards.
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_FALSE(m.statusBar()->isVisible());
    // Clears Conexion's waiting hook so tests that run later start without it.
    Conexion::AlEsperar(nullptr);
}

TEST(For_Config, LogoElegidoYAbandonado) {
    struct Caso {
        const char* nombre;
        QString elegido;  // "" cancels the dialog
        bool aviso;
        bool cambia;
    };
    Preparada base;
    // The name looks like a picture, but the contents cannot be loaded as one.
    const QString texto = base.c.Ruta(QStringLiteral("NOTAS.JPG"));
    Escribe(texto, "no es una imagen");
    const Caso casos[] = {
        {"cancelled", QString(), false, false},
        {"not a picture", texto, true, false},
        {"a picture", base.logo, false, true},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        Preparada p;
        CarpetaPrueba& c = p.c;
        const QString antes = Ajustes(c);
        MDI_Main m(c.Ent());
        For_Config d(c.Ent(), &m);
        // An empty queued answer acts as a cancelled file chooser.
        c.srv.archivos.push_back(k.elegido);
        Pulsa(d, "R_Logotipo");
        // Only a file that does not load as a picture raises a message; a cancel is silent, and in
        // both cases the box stays empty.
        EXPECT_EQ(c.srv.mensajes.size(), k.aviso ? 1u : 0u);
        EXPECT_EQ(Texto(d, "T_Logotipo"), k.cambia ? k.elegido : QString());
        EXPECT_EQ(TieneLogo(m), k.cambia);

        Pulsa(d, "Bt_Salir");

        EXPECT_EQ(d.result(), QDialog::Rejected);
        // Bt_Salir writes nothing, even after a logo was chosen.
        EXPECT_EQ(Ajustes(c), antes);
        EXPECT_EQ(c.sesion.V_Logo, QString());
        EXPECT_EQ(TieneLogo(m), k.cambia);  // stays until the next start
    }
}

TEST(For_Config, InstaladorSoloSiEstaEnLaCarpeta) {
    for (const bool presente : {false, true}) {
        SCOPED_TRACE(presente ? "installer present" : "installer missing");
        Preparada p;
        CarpetaPrueba& c = p.c;
        const QString marca = c.Ruta(QStringLiteral("instalado"));
        if (presente) {
            // The script creates the marker file in its own folder, so its effect can be seen
            // without knowing how it was launched.
            Escribe(For_Config::RutaInstalador(c.sesion), "#!/bin/sh\ntouch \"$(dirname \"$0\")/instalado\"\n");
            // Without the execute bit the script could not be started.
            QFile::setPermissions(For_Config::RutaInstalador(c.sesion),
                                  QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
        For_Config d(c.Ent(), nullptr);
        Pulsa(d, "Bt_ODBC");
        if (presente) {
            // The installer is not waited for, so the marker is polled for up to 100 × 50 ms, five
            // seconds.
            for (int i = 0; i < 100 && !QFile::exists(marca); ++i) QTest::qWait(50);
        }
        EXPECT_EQ(QFile::exists(marca), presente);
        // A missing installer is skipped without any message.
        EXPECT_TRUE(c.srv.mensajes.empty());
    }
}

// ---------------------------------------------------------------------------
// Main database location

TEST(For_RutSer, RechazaLoQueNoEsBasePrincipal) {
    struct Caso {
        const char* nombre;
        QString ruta;  // relative to the program folder; "" leaves the box empty
        QString texto;
        Icono icono;
    };
    const Caso casos[] = {
        {"empty", QString(), kRutaVacia, Icono::Critico},
        {"missing", "DATOS/OTRA.MDB", kRutaMala, Icono::Informacion},
        {"folder", "DATOS", kRutaMala, Icono::Informacion},
        {"text file", "TEXTO.MDB", kRutaMala, Icono::Informacion},
        {"empty file", "VACIA.MDB", kRutaMala, Icono::Informacion},
        {"database of another program", "AJENA.MDB", kRutaMala, Icono::Informacion},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        CarpetaPrueba c;
        c.AbreBases();
        // A text file with a header line; it is turned away like the others.
        Escribe(c.Ruta(QStringLiteral("TEXTO.MDB")), "F_NmE;F_RFC\n");
        Escribe(c.Ruta(QStringLiteral("VACIA.MDB")), QByteArray());
        // A database that has a TB_Parametro table without the expected columns is still refused,
        // so a matching table name alone is not enough.
        Conexion::Crea(c.Ruta(QStringLiteral("AJENA.MDB")))->Ejecuta(QStringLiteral("CREATE TABLE TB_Parametro (x)"));
        const QString antes = Ajustes(c);
        For_RutSer d(c.Ent(), nullptr);
        d.show();
        // The box opens with the current main-database path.
        EXPECT_EQ(Texto(d, "T_Archivo"), c.RutaBase());
        // An empty ruta leaves the box empty; any other is made absolute under the program folder.
        Pon(d, "T_Archivo", k.ruta.isEmpty() ? QString() : c.Ruta(k.ruta));

        Pulsa(d, "Bt_Ok");

        ASSERT_EQ(c.srv.mensajes.size(), 1u);
        EXPECT_EQ(c.srv.Ultimo().texto, k.texto);
        EXPECT_EQ(c.srv.Ultimo().titulo, QStringLiteral("Valtemora <Error>"));
        EXPECT_EQ(c.srv.Ultimo().icono, k.icono);
        ASSERT_TRUE(d.focusWidget());
        EXPECT_EQ(d.focusWidget()->objectName(), QStringLiteral("T_Archivo"));
        EXPECT_NE(d.result(), QDialog::Accepted);
        // -1 in every case where the program is not told to end.
        EXPECT_EQ(c.srv.terminado, -1);
        EXPECT_EQ(c.sesion.V_RutaBase, c.RutaBase());
        EXPECT_EQ(Ajustes(c), antes);
    }
}

TEST(For_RutSer, MismaRutaCierraOtraRutaTermina) {
    for (const bool otra : {false, true}) {
        SCOPED_TRACE(otra ? "another file" : "same file");
        CarpetaPrueba c;
        c.AbreBases();
        // A row in the work file that must disappear when the main database changes.
        c.sesion.Cn_Trabajo->Ejecuta(QStringLiteral("INSERT INTO TB_ResAnu (F_Nv) VALUES (1)"));
        const QString copia = c.Ruta(QStringLiteral("VALTEMORA2.MDB"));
        ASSERT_TRUE(QFile::copy(c.RutaBase(), copia));
        MDI_Main m(c.Ent());
        For_RutSer d(c.Ent(), &m);
        // The queued answer fills the box through Bt_Ruta's file chooser.
        c.srv.archivos.push_back(otra ? copia : c.RutaBase());
        Pulsa(d, "Bt_Ruta");

        Pulsa(d, "Bt_Ok");

        const QString elegida = otra ? copia : c.RutaBase();
        // The chosen path is stored even when it is the same one.
        EXPECT_EQ(Conexion::Abre(c.RutaTrabajo())->Valor(QStringLiteral("SELECT F_PSer FROM TB_Ruta")), elegida);
        EXPECT_EQ(d.result(), QDialog::Accepted);
        EXPECT_EQ(d.Terminado(), otra);
        if (otra) {
            ASSERT_EQ(c.srv.mensajes.size(), 1u);
            EXPECT_EQ(c.srv.Ultimo().texto, kCambio);
            EXPECT_EQ(c.srv.Ultimo().titulo, QStringLiteral("Valtemora <Msg>"));
            EXPECT_EQ(c.srv.Ultimo().icono, Icono::Informacion);
            EXPECT_EQ(c.srv.terminado, 0);
            // Choosing another file closes the main connection and empties the work tables, and
            // terminado becomes 0.
            EXPECT_FALSE(c.sesion.Cn_Base);
            EXPECT_EQ(Conexion::Abre(c.RutaTrabajo())->Valor(QStringLiteral("SELECT count(*) FROM TB_ResAnu")), 0);
            // Leaving no longer asks.
            m.close();
            // After the change, closing the main window adds no further message.
            EXPECT_EQ(c.srv.mensajes.size(), 1u);
        } else {
            EXPECT_TRUE(c.srv.mensajes.empty());
            // With the same file the session stays open and nothing is shown.
            EXPECT_EQ(c.srv.terminado, -1);
            EXPECT_TRUE(c.sesion.Cn_Base);
        }
    }
}

TEST(For_RutSer, SalirOFilaFaltanteNoCambiaNada) {
    for (const bool sinFila : {false, true}) {
        SCOPED_TRACE(sinFila ? "no row in TB_Ruta" : "Salir");
        CarpetaPrueba c;
        c.AbreBases();
        if (sinFila) c.sesion.Cn_Trabajo->Ejecuta(QStringLiteral("DELETE FROM TB_Ruta"));
        const QString copia = c.Ruta(QStringLiteral("VALTEMORA2.MDB"));
        ASSERT_TRUE(QFile::copy(c.RutaBase(), copia));
        const QString antes = Ajustes(c);
        For_RutSer d(c.Ent(), nullptr);
        Pon(d, "T_Archivo", copia);

        // Salir must write nothing; with no TB_Ruta row, Ok must fail with an error message.
        Pulsa(d, sinFila ? "Bt_Ok" : "Bt_Salir");

        EXPECT_EQ(c.srv.mensajes.size(), sinFila ? 1u : 0u);
        if (sinFila) EXPECT_EQ(c.srv.Ultimo().titulo, QStringLiteral("Valtemora <Error>"));
        EXPECT_NE(d.result(), QDialog::Accepted);
        EXPECT_FALSE(d.Terminado());
        EXPECT_EQ(c.srv.terminado, -1);
        // Neither path changes the session's main-database location.
        EXPECT_EQ(c.sesion.V_RutaBase, c.RutaBase());
        EXPECT_EQ(Ajustes(c), antes);
    }
}

// ---------------------------------------------------------------------------
// Start-up with a main database that is there but does not open

TEST(Arranque, BaseDanadaOfreceLaUbicacion) {
    struct Caso {
        const char* nombre;
        bool eligeOtra;  // the dialog gets a good file; otherwise it is left
    };
    for (const Caso& k : {Caso{"dialog left", false}, Caso{"another file chosen", true}}) {
        SCOPED_TRACE(k.nombre);
        CarpetaPrueba c;
        const QString buena = c.Ruta(QStringLiteral("BUENA.MDB"));
        // The good copy is saved first; the original is then replaced by text, so the file exists
        // but does not open as a database.
        ASSERT_TRUE(QFile::copy(c.RutaBase(), buena));
        ASSERT_TRUE(QFile::remove(c.RutaBase()));
        Escribe(c.RutaBase(), "NO ES UNA BASE DE DATOS\n");
        bool login = false;
        int dialogos = 0;
        Arranque a;
        // Zero skips the splash wait, so start-up goes straight on.
        a.esperaSplash = 0;
        // The lambda sets login and returns true, so the test can show start-up never got as far
        // as the login.
        a.login = [&](MDI_Main*) { return login = true; };
        // Stands in for showing the location dialog; it is called once, after only kErrorBase has
        // appeared.
        a.muestraRutSer = [&](MDI_Main* m) {
            ++dialogos;
            EXPECT_EQ(c.srv.Textos(), QStringList{kErrorBase});
            For_RutSer d(c.Ent(), m);
            EXPECT_EQ(Texto(d, "T_Archivo"), c.RutaBase());
            if (k.eligeOtra) {
                Pon(d, "T_Archivo", buena);
                // Calling the handler directly saves the good path, as Ok would.
                d.Bt_Ok_Click();
            }
            // The answer tells start-up whether the dialog has already ended the program.
            return d.Terminado();
        };

        // Both ways start-up returns no main window.
        std::unique_ptr<MDI_Main> principal(Main(c.Ent(), a));

        EXPECT_EQ(principal, nullptr);
        EXPECT_EQ(dialogos, 1);
        EXPECT_FALSE(login);
        EXPECT_EQ(c.srv.Textos(), k.eligeOtra ? (QStringList{kErrorBase, kCambio}) : QStringList{kErrorBase});
        // 0 when a new file was saved; 1 when the dialog was left, ending the program from
        // start-up.
        EXPECT_EQ(c.srv.terminado, k.eligeOtra ? 0 : 1);
        // Start-up closes both connections before returning.
        EXPECT_FALSE(c.sesion.Cn_Base);
        EXPECT_FALSE(c.sesion.Cn_Trabajo);
        // The new path is stored only when it was chosen; otherwise F_PSer reads as an empty text.
        EXPECT_EQ(Conexion::Abre(c.RutaTrabajo())->Valor(QStringLiteral("SELECT F_PSer FROM TB_Ruta")).toString(),
                  k.eligeOtra ? buena : QString());
    }
}

}  // namespace
