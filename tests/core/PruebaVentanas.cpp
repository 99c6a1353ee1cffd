// The main window's entries before and after a login, the login dialog and the
// password change, driven through the controls' names.
#include "core/Accesos.h"
#include "app/Arranque.h"
#include "tests/fixtures/CarpetaPrueba.h"
#include "core/db/Conexion.h"
#include "core/ui/For_Ayuda.h"
#include "core/ui/For_CamPas.h"
#include "core/ui/For_CatUs2.h"
#include "core/ui/For_Login.h"
#include "core/ui/MDI_Main.h"
#include "core/db/Recordset.h"
#include "core/Seguridad.h"
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QTimer>
#include <QToolBar>
#include <QtTest/QTest>
#include <gtest/gtest.h>
#include <functional>
#include <memory>
#include "core/ui/SesionPrograma.h"
#include "tests/fixtures/MenuPrincipal.h"

namespace {

// Tests for the main window, the login dialog and the password-change dialog. Each test builds a
// test folder, drives the dialogs by filling and clicking their named controls, and reads the
// results from session fields, the message log and the user table. The Login and CamPas wrappers
// find the controls. AlMostrarseElLogin reaches the modal login that start-up opens, and must be
// called before Main so its timer is already running when the modal loop starts. The helpers at
// the top turn enabled actions into sets of names, so each case compares against one expected set.
const QString kNoValida = QStringLiteral("Usuario ó Contraseña NO Válida; vuelva a intentarlo");
const QString kDenegado = QStringLiteral("¡¡¡ Acceso Denegado !!!");
const QString kActualMal = QStringLiteral("La Contraseña ACTUAL No es Valida");
const QString kNoIguales = QStringLiteral("La Contraseña Nueva No es Igual a la de Confirmar!!!");
const QString kCambiada = QStringLiteral("La Contraseña se ha Cambiado Correctamente!");
const QString kNuevaVacia = QStringLiteral("Es necesario Teclear la Contraseña NUEVA");

// Entries whose enabled state follows the access string. The cases below expect character 1 to
// enable M_CatCli, 2 M_CatPrv, 6 M_RepVen and 14 M_ProCam, so for those positions this list
// follows the string's order.
const QStringList kEntradas = {"M_CatCli", "M_CatPrv", "M_CatPro", "M_CatSub", "M_CatUsu", "M_RepVen", "M_RepCxc",
                               "M_ProImp", "M_ProSub", "M_ProDep", "M_ComBD",  "M_Config", "M_RutSer", "M_ProCam"};
const QStringList kBotones = {"Ventas", "Cxc", "SubCla", "Clientes", "Provee", "Productos"};
// Entries and buttons that must stay enabled whatever the access string holds, even before any
// login.
const QStringList kSiempre = {"M_Salir", "M_AyuAce"};
const QStringList kBotonesSiempre = {"Salir", "TOLV"};

// Enabled permission entries and buttons, as one set ("Clientes" for a button).
QSet<QString> Habilitados(const MDI_Main& m) {
    // A name whose menu or button is not found is skipped rather than counted. A renamed control
    // therefore shows up as a missing name in the compared set.
    QSet<QString> r;
    for (const QString& e : kEntradas)
        if (Menu(m, e) && Menu(m, e)->isEnabled()) r << e;
    for (const QString& b : kBotones)
        if (Boton(m, b) && Boton(m, b)->isEnabled()) r << b;
    return r;
}

// ASSERT_TRUE inside a void helper returns only from this helper, so a missing control stops its
// own checks but not the calling test.
void EsperaSiempreHabilitados(const MDI_Main& m) {
    for (const QString& e : kSiempre) {
        ASSERT_TRUE(Menu(m, e)) << e.toStdString();
        EXPECT_TRUE(Menu(m, e)->isEnabled()) << e.toStdString();
    }
    for (const QString& b : kBotonesSiempre) {
        ASSERT_TRUE(Boton(m, b)) << b.toStdString();
        EXPECT_TRUE(Boton(m, b)->isEnabled()) << b.toStdString();
    }
}

// The set expected when every entry is allowed: all permission entries plus all their buttons.
QSet<QString> Todos() {
    QSet<QString> r(kEntradas.begin(), kEntradas.end());
    for (const QString& b : kBotones) r << b;
    return r;
}

// Adds a user of type 'B' with 30 'S' in the access string (everything allowed) and empty
// measures. The key and password are bound as parameters, so quotes in a key reach the table as
// plain text.
void AgregaUsuario(Conexion& cn, const QString& clave, const QVariant& pass) {
    cn.Ejecuta(QStringLiteral("INSERT INTO TB_Usuario (F_ClaUsu, F_Pass, F_Tipo, F_Acceso, F_Cifras) "
                              "VALUES (?, ?, 'B', ?, '')"),
               {clave, pass, QString(30, QLatin1Char('S'))});
}

// A NULL password comes back as an empty string, and so does a key with no row.
QString PassGuardado(Conexion& cn, const QString& clave) {
    return cn.Valor(QStringLiteral("SELECT F_Pass FROM TB_Usuario WHERE F_ClaUsu = ?"), {clave}).toString();
}

// The controls of a login dialog, found by name.
struct Login {
    // Holds a reference, so the dialog must outlive this wrapper. A control renamed in the dialog
    // leaves a null pointer here, and Intenta would then crash.
    explicit Login(For_Login* dialogo) : d(*dialogo) {
        clave = d.findChild<QLineEdit*>(QStringLiteral("T_ClaUsu"));
        pass = d.findChild<QLineEdit*>(QStringLiteral("T_Pass"));
        ok = d.findChild<QPushButton*>(QStringLiteral("Bt_Ok"));
        salir = d.findChild<QPushButton*>(QStringLiteral("Bt_Salir"));
    }
    bool Intenta(const QString& k, const QString& p) {
        clave->setText(k);
        pass->setText(p);
        // Focus is moved off the key box before the click, so the later check that a failure puts
        // the focus back on the key box can actually fail.
        pass->setFocus();
        ok->click();
        // Reads the dialog's own flag after the click, so the result reflects the dialog's
        // handling of the Bt_Ok click.
        return d.UsuarioValido;
    }
    For_Login& d;
    QLineEdit* clave;
    QLineEdit* pass;
    QPushButton* ok;
    QPushButton* salir;
};

// The password-change dialog with its controls found by name.
struct CamPas {
    // The dialog is a member and is built from the environment before the body looks up its
    // children. Each test therefore gets a fresh dialog whose key box is filled from the session
    // user.
    explicit CamPas(const Entorno& e) : d(e) {
        clave = d.findChild<QLineEdit*>(QStringLiteral("T_ClaUsu"));
        actual = d.findChild<QLineEdit*>(QStringLiteral("T_PassAct"));
        nueva = d.findChild<QLineEdit*>(QStringLiteral("T_PassNew"));
        confirma = d.findChild<QLineEdit*>(QStringLiteral("T_PassOk"));
        ok = d.findChild<QPushButton*>(QStringLiteral("Bt_Ok"));
    }
    void Acepta(const QString& a, const QString& n, const QString& c) {
        actual->setText(a);
        nueva->setText(n);
        confirma->setText(c);
        // Focus starts on the new-password box, so the rejection cases that expect T_PassAct or
        // T_PassOk prove that the focus moved.
        nueva->setFocus();
        ok->click();
    }
    For_CamPas d;
    QLineEdit* clave;
    QLineEdit* actual;
    QLineEdit* nueva;
    QLineEdit* confirma;
    QPushButton* ok;
};

// Acts on the login dialog as soon as it is shown modally.
void AlMostrarseElLogin(const std::function<void(Login&)>& accion) {
    // The timer has no parent. It polls every 5 ms and fires inside the modal dialog's own event
    // loop. Once a login dialog is the active modal widget it stops, schedules its own deletion
    // and runs the action exactly once. Polls that find no modal login do nothing.
    auto* t = new QTimer;
    t->setInterval(5);
    QObject::connect(t, &QTimer::timeout, [t, accion] {
        auto* d = qobject_cast<For_Login*>(QApplication::activeModalWidget());
        if (!d) return;
        t->stop();
        t->deleteLater();
        Login l(d);
        accion(l);
    });
    t->start();
}

class Ventanas : public ::testing::Test {
protected:
    void SetUp() override {
        c.AbreBases();
        // The key ZMR, with password "clave", comes from the fixture folder itself. These rows add
        // a hashed password, an empty stored password and a NULL one.
        AgregaUsuario(*c.sesion.Cn_Base, QStringLiteral("Ana"), CodificaPass(QStringLiteral("secreto")));
        AgregaUsuario(*c.sesion.Cn_Base, QStringLiteral("VACIO"), QString(""));
        AgregaUsuario(*c.sesion.Cn_Base, QStringLiteral("NULO"), QVariant());
    }
    CarpetaPrueba c;
    // Declared after c, so the folder exists before the main window is built from its environment.
    // The window is built before SetUp opens the databases.
    MDI_Main principal{c.Ent()};
};

// ---------------------------------------------------------------------------
// Main window entries

// A toolbar button of a menu the user may not open looks disabled: its picture
// keeps only a fraction of the dark ink the live button shows.
TEST(VentanaPrincipal, LosBotonesDeshabilitadosSeVenDeshabilitados) {
    CarpetaPrueba c;
    MDI_Main m(c.Ent());
    m.show();
    QApplication::processEvents();
    // Counts the pixels whose gray level is below 128 in a grab of the widget.
    const auto tinta = [](QWidget* w) {
        const QImage img = w->grab().toImage();
        int oscuros = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) oscuros += qGray(img.pixel(x, y)) < 128;
        return oscuros;
    };
    for (const char* b : {"Ventas", "Cxc", "SubCla", "Clientes", "Provee", "Productos"}) {
        QAction* a = Boton(m, QLatin1String(b));
        ASSERT_FALSE(a->isEnabled()) << b;
        QWidget* boton = m.findChild<QToolBar*>(QStringLiteral("Toolbar1"))->widgetForAction(a);
        const int apagado = tinta(boton);
        // Enabling the action between the two grabs compares the same button in both states.
        a->setEnabled(true);
        const int vivo = tinta(boton);
        EXPECT_GT(vivo, 0) << b;
        // The disabled picture may keep at most a quarter of the live one's dark pixels. For
        // example, 200 dark pixels live allow at most 50 while disabled.
        EXPECT_LE(apagado * 4, vivo) << b;
    }
}

TEST(VentanaPrincipal, AntesDelLoginSoloSalirYAcercaDe) {
    CarpetaPrueba c;
    // Starts as the full set, so the equality check fails if the hook never runs.
    QSet<QString> habilitados = Todos();
    bool visto = false;
    Arranque a;
    a.esperaSplash = 0;
    a.login = [&](MDI_Main* m) {
        visto = true;
        habilitados = Habilitados(*m);
        EsperaSiempreHabilitados(*m);
        return true;
    };
    std::unique_ptr<MDI_Main> m(Main(c.Ent(), a));
    ASSERT_NE(m, nullptr);
    EXPECT_TRUE(visto);
    EXPECT_EQ(habilitados, QSet<QString>());
    // The hook logged nobody in, so nothing was enabled afterwards either.
    EXPECT_EQ(Habilitados(*m), QSet<QString>());
}

TEST_F(Ventanas, HabilitaMenusSegunLasOpciones) {
    // Each access string below is padded or cut to show how positions, letter case and length are
    // read. Only an upper-case 'S' enables an entry. A short string leaves the later positions
    // disabled, and an empty one enables nothing.
    const QString n29(29, QLatin1Char('N'));
    const struct {
        const char* nombre;
        QString acceso;
        QSet<QString> esperado;
    } casos[] = {
        {"first option only", QStringLiteral("S") + n29, {"M_CatCli", "Clientes"}},
        {"lower-case s", QStringLiteral("s") + n29, {}},
        {"short string", QStringLiteral("NNNNNS"), {"M_RepVen", "Ventas"}},
        {"all N", QString(30, QLatin1Char('N')), {}},
        {"empty", QString(), {}},
        {"all S", QString(30, QLatin1Char('S')), Todos()},
        {"a button-less entry", QStringLiteral("NNNNNNNNNNNNNS"), {"M_ProCam"}},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.nombre);
        // A fresh window per case, so the entries enabled by one case cannot carry over to the
        // next.
        MDI_Main m(c.Ent());
        CargaAccesos(c.sesion.V_Opciones, k.acceso);
        m.HabilitaMenus();
        EXPECT_EQ(Habilitados(m), k.esperado);
        EsperaSiempreHabilitados(m);
    }
}

// ---------------------------------------------------------------------------
// Login dialog

TEST_F(Ventanas, LoginConClavesYContrasenas) {
    // Key and password blanks are trimmed. The key ignores letter case and the password does not.
    // The session keeps the stored spelling of the key, so "ana" becomes "Ana". An empty stored
    // password accepts empty or all-blank input, while a NULL one accepts nothing. The quoted OR
    // key must match no row.
    const struct {
        const char* clave;
        const char* pass;
        bool valido;
        const char* usuario;  // V_Usuario afterwards
    } casos[] = {
        {"ZMR", "clave", true, "ZMR"},
        {"zmr", "clave", true, "ZMR"},
        {"ZMR", "  clave  ", true, "ZMR"},
        {"ana", "secreto", true, "Ana"},
        {"ZMR ", "clave", true, "ZMR"},
        {" zmr ", "clave", true, "ZMR"},
        {"ZMR", "Clave", false, ""},
        {"ZMR", "clav", false, ""},
        {"ZMR", "", false, ""},
        {"Ana", "clave", false, ""},
        {"XYZ", "clave", false, ""},
        {"ZMR' OR '1'='1", "clave", false, ""},
        {"VACIO", "", true, "VACIO"},
        {"VACIO", "   ", true, "VACIO"},
        {"VACIO", "x", false, ""},
        {"NULO", "", false, ""},
        {"NULO", "x", false, ""},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(std::string(k.clave) + " / " + k.pass);
        // The session user and the message log are reset, so each case sees only its own outcome.
        c.sesion.V_Usuario.clear();
        c.srv.mensajes.clear();
        For_Login d(c.Ent(), &principal, &principal);
        Login l(&d);
        EXPECT_EQ(l.Intenta(QString::fromUtf8(k.clave), QString::fromUtf8(k.pass)), k.valido);
        EXPECT_EQ(c.sesion.V_Usuario, QString::fromUtf8(k.usuario));
        if (k.valido) {
            EXPECT_TRUE(c.srv.mensajes.empty());
            EXPECT_EQ(l.d.result(), QDialog::Accepted);
        } else {
            // A failed login produces exactly one message, the same one whatever was wrong.
            EXPECT_EQ(c.srv.Textos(), QStringList{kNoValida});
        }
    }
    // Stored passwords are never the typed text.
    for (const auto& [clave, pass] : {std::pair{"ZMR", "clave"}, std::pair{"Ana", "secreto"}})
        EXPECT_FALSE(PassGuardado(*c.sesion.Cn_Base, QString::fromLatin1(clave)).contains(QLatin1String(pass)));
}

// Whatever the letter case and blanks typed, the session is the stored user's: his
// measures, his password change and every later look-up of his key.
TEST_F(Ventanas, LaSesionEsDelUsuarioGuardadoComoSeTeclee) {
    Conexion& cn = *c.sesion.Cn_Base;
    // Inserted with 50 'S' in the measures field, so the expected text below shows how many of
    // them the session keeps.
    cn.Ejecuta(QStringLiteral("INSERT INTO TB_Usuario (F_ClaUsu, F_Pass, F_Tipo, F_Acceso, F_Cifras) "
                              "VALUES ('LUZ', ?, 'B', ?, ?)"),
               {CodificaPass(QStringLiteral("secreto")), QString(30, QLatin1Char('S')), QString(50, QLatin1Char('S'))});
    // The 23 measures the program has, every one of them hers.
    const QString suyas = QString(23, QLatin1Char('S')) + QString(27, QLatin1Char('N'));
    for (const char* tecleada : {"LUZ ", " luz", "  Luz  "}) {
        SCOPED_TRACE(tecleada);
        c.sesion.V_Usuario.clear();
        // Resets the measures to the default table, so a match cannot come from a previous pass.
        c.sesion.V_Cifras = TablaPermisos();
        c.srv.mensajes.clear();
        For_Login d(c.Ent(), &principal, &principal);
        Login l(&d);
        ASSERT_TRUE(l.Intenta(QString::fromLatin1(tecleada), QStringLiteral("secreto")));
        EXPECT_EQ(c.sesion.V_Usuario, QStringLiteral("LUZ"));
        EXPECT_EQ(TextoCifras(c.sesion.V_Cifras), suyas);

        CamPas v(c.Ent());
        v.Acepta(QStringLiteral("secreto"), QStringLiteral("otra"), QStringLiteral("otra"));
        EXPECT_EQ(c.srv.Textos(), QStringList{kCambiada});
        EXPECT_TRUE(EntraUsuario(cn, QStringLiteral("LUZ"), QStringLiteral("otra")).has_value());
        // Puts back "secreto" so the next spelling can log in. The ASSERT stops the loop if that
        // fails.
        ASSERT_TRUE(CambiaPass(cn, QStringLiteral("LUZ"), QStringLiteral("secreto")));
    }
}

// An unknown key and a wrong password get the same message, title and icon, so the answer does not
// reveal which part was wrong.
TEST_F(Ventanas, TresIntentosYLaMismaRespuestaParaClaveOContrasena) {
    For_Login d(c.Ent(), &principal, &principal);
    Login l(&d);
    EXPECT_FALSE(l.Intenta(QStringLiteral("XYZ"), QStringLiteral("clave")));
    EXPECT_FALSE(l.Intenta(QStringLiteral("ZMR"), QStringLiteral("otra")));
    ASSERT_EQ(c.srv.mensajes.size(), 2u);
    for (const auto& m : c.srv.mensajes) {
        EXPECT_EQ(m.texto, kNoValida);
        EXPECT_EQ(m.titulo, QStringLiteral("Valtemora <Error>"));
        EXPECT_EQ(m.icono, Icono::Critico);
    }
    // Neither box is cleared and the key box gets the focus back.
    EXPECT_EQ(l.clave->text(), QStringLiteral("ZMR"));
    EXPECT_EQ(l.pass->text(), QStringLiteral("otra"));
    EXPECT_EQ(l.d.focusWidget(), l.clave);
    EXPECT_NE(l.d.result(), QDialog::Accepted);

    // The third failure is counted across different keys and gives the denial message with its own
    // title instead of the usual error.
    EXPECT_FALSE(l.Intenta(QStringLiteral("Ana"), QStringLiteral("x")));
    ASSERT_EQ(c.srv.mensajes.size(), 3u);
    EXPECT_EQ(c.srv.Ultimo().texto, kDenegado);
    EXPECT_EQ(c.srv.Ultimo().titulo, QStringLiteral("Valtemora <No Autorizado>"));
    EXPECT_EQ(c.srv.Ultimo().icono, Icono::Critico);
    EXPECT_FALSE(l.d.UsuarioValido);
    EXPECT_TRUE(c.sesion.V_Usuario.isEmpty());
    EXPECT_EQ(Habilitados(principal), QSet<QString>());
}

TEST_F(Ventanas, ExitoAlTercerIntentoYSalir) {
    {
        For_Login d(c.Ent(), &principal, &principal);
        Login l(&d);
        EXPECT_FALSE(l.Intenta(QStringLiteral("ZMR"), QStringLiteral("a")));
        EXPECT_FALSE(l.Intenta(QStringLiteral("ZMR"), QStringLiteral("b")));
        // A success on the third try must not produce the denial. Only the two earlier failures
        // are logged.
        EXPECT_TRUE(l.Intenta(QStringLiteral("zmr"), QStringLiteral("clave")));
        EXPECT_EQ(c.srv.Textos(), (QStringList{kNoValida, kNoValida}));
        EXPECT_EQ(c.sesion.V_Usuario, QStringLiteral("ZMR"));
        EXPECT_EQ(Habilitados(principal), Todos());
    }
    for (const char* forma : {"Bt_Salir", "close box"}) {
        SCOPED_TRACE(forma);
        c.srv.mensajes.clear();
        // The constructor without a main window. Valid text is typed but never submitted, so
        // leaving by either route must neither log in nor show a message.
        For_Login d(c.Ent(), nullptr);
        Login l(&d);
        l.clave->setText(QStringLiteral("ZMR"));
        l.pass->setText(QStringLiteral("clave"));
        if (QLatin1String(forma) == QLatin1String("Bt_Salir"))
            l.salir->click();
        else {
            d.show();
            d.close();
        }
        EXPECT_FALSE(l.d.UsuarioValido);
        EXPECT_NE(l.d.result(), QDialog::Accepted);
        EXPECT_TRUE(c.srv.mensajes.empty());
    }
}

TEST_F(Ventanas, LaCajaDeContrasenaDelLoginNoTieneLimite) {
    For_Login d(c.Ent(), &principal, &principal);
    Login l(&d);
    // Fifteen characters are kept in full, unlike the ten-character boxes of the password-change
    // dialog.
    QTest::keyClicks(l.pass, QStringLiteral("123456789012345"));
    EXPECT_EQ(l.pass->text(), QStringLiteral("123456789012345"));
    EXPECT_EQ(l.pass->echoMode(), QLineEdit::Password);
}

// The real login dialog inside start-up.
TEST(LoginEnArranque, TresFallosTerminanYLimpianElTrabajo) {
    CarpetaPrueba c;
    {
        // The inner scope closes this connection before start-up runs. Each of the four tables
        // gets one row, so the later check can see them emptied.
        auto cn = Conexion::Abre(c.RutaTrabajo());
        for (const char* t : {"TB_ResAnu", "TB_ResCom", "TB_ResCxc", "TB_ResPer"})
            cn->Ejecuta(QStringLiteral("INSERT INTO %1 (F_Nv) VALUES (1)").arg(QLatin1String(t)));
    }
    AlMostrarseElLogin([](Login& l) {
        // Three wrong passwords for an existing key, all inside the modal loop of the real dialog.
        for (const char* p : {"uno", "dos", "tres"}) l.Intenta(QStringLiteral("ZMR"), QString::fromLatin1(p));
    });
    Arranque a;
    a.esperaSplash = 0;
    std::unique_ptr<MDI_Main> m(Main(c.Ent(), a));

    EXPECT_EQ(m, nullptr);
    EXPECT_EQ(c.srv.Textos(), (QStringList{kNoValida, kNoValida, kDenegado}));
    // Here termination is recorded as 0, while the successful start-up below expects -1.
    EXPECT_EQ(c.srv.terminado, 0);
    EXPECT_FALSE(QFile::exists(c.Ruta(QStringLiteral("VALTEMORAR.ZMR"))));
    auto cn = Conexion::Abre(c.RutaTrabajo());
    for (const char* t : {"TB_ResAnu", "TB_ResCom", "TB_ResCxc", "TB_ResPer"})
        EXPECT_TRUE(cn->Valor(QStringLiteral("SELECT 1 FROM %1").arg(QLatin1String(t))).isNull()) << t;
}

TEST(LoginEnArranque, UnLoginValidoHabilitaLasEntradasPermitidas) {
    CarpetaPrueba c;
    {
        auto cn = Conexion::Abre(c.RutaBase());
        // A 30-character string (14 plus 16 'N') for every user. Only positions 2 and 14 are
        // allowed, and entry 14 has no toolbar button.
        cn->Ejecuta(QStringLiteral("UPDATE TB_Usuario SET F_Acceso = ?"),
                    {QStringLiteral("NSNNNNNNNNNNNS") + QString(16, QLatin1Char('N'))});
    }
    AlMostrarseElLogin([](Login& l) { l.Intenta(QStringLiteral("zmr"), QStringLiteral("clave")); });
    Arranque a;
    a.esperaSplash = 0;
    std::unique_ptr<MDI_Main> m(Main(c.Ent(), a));

    ASSERT_NE(m, nullptr);
    EXPECT_TRUE(c.srv.mensajes.empty());
    EXPECT_EQ(c.srv.terminado, -1);
    EXPECT_EQ(c.sesion.V_Usuario, QStringLiteral("ZMR"));
    EXPECT_EQ(Habilitados(*m), (QSet<QString>{"M_CatPrv", "Provee", "M_ProCam"}));
    EXPECT_TRUE(m->isVisible());
    // After start-up returns, the login is gone and no modal dialog remains.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// ---------------------------------------------------------------------------
// Password change

class CambioDeContrasena : public ::testing::Test {
protected:
    void SetUp() override {
        c.AbreBases();
        c.sesion.V_Usuario = QStringLiteral("ZMR");
    }
    // True when ZMR can log in with the given password through the same look-up the login uses.
    bool Entra(const QString& pass) { return EntraUsuario(*c.sesion.Cn_Base, QStringLiteral("ZMR"), pass).has_value(); }
    CarpetaPrueba c;
};

TEST_F(CambioDeContrasena, RechazosDejanLaVentanaYLaContrasena) {
    const struct {
        const char* nombre;
        const char* actual;
        const char* nueva;
        const char* confirma;
        // The message expected for the case. The last field names the box that must hold the focus
        // afterwards.
        QString mensaje;
        const char* foco;
    } casos[] = {
        {"wrong current password", "otra", "nueva1", "nueva1", kActualMal, "T_PassAct"},
        {"current password of another case", "CLAVE", "nueva1", "nueva1", kActualMal, "T_PassAct"},
        {"confirmation differs in case only", "clave", "Nueva1", "nueva1", kNoIguales, "T_PassOk"},
        {"confirmation differs in a blank", "clave", "nueva1", "nueva1 ", kNoIguales, "T_PassOk"},
        {"empty new password", "clave", "", "", kNuevaVacia, "T_PassNew"},
        {"new password of blanks only", "clave", "   ", "   ", kNuevaVacia, "T_PassNew"},
        {"empty new password, confirmation typed", "clave", "", "x", kNuevaVacia, "T_PassNew"},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.nombre);
        c.srv.mensajes.clear();
        CamPas v(c.Ent());
        v.Acepta(QString::fromLatin1(k.actual), QString::fromLatin1(k.nueva), QString::fromLatin1(k.confirma));
        ASSERT_EQ(c.srv.mensajes.size(), 1u);
        EXPECT_EQ(c.srv.Ultimo().texto, k.mensaje);
        EXPECT_EQ(c.srv.Ultimo().titulo, QStringLiteral("Valtemora <Error>"));
        EXPECT_EQ(c.srv.Ultimo().icono, Icono::Critico);
        EXPECT_NE(v.d.result(), QDialog::Accepted);
        ASSERT_TRUE(v.d.focusWidget());
        EXPECT_EQ(v.d.focusWidget()->objectName().toStdString(), k.foco);
        // Every rejection leaves the stored password untouched. The new one never enters, not even
        // when it is empty.
        EXPECT_TRUE(Entra(QStringLiteral("clave")));
        EXPECT_FALSE(Entra(QString::fromLatin1(k.nueva)));
    }
}

TEST_F(CambioDeContrasena, ExitoSoloLaNuevaEntraDespues) {
    const struct {
        const char* nombre;
        QString nueva;
        QStringList noEntran;
    } casos[] = {
        {"new password", QStringLiteral("nueva1"), {"clave", "Nueva1", ""}},
        {"new password with blanks around", QStringLiteral("  nueva1 "), {"clave", ""}},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.nombre);
        c.srv.mensajes.clear();
        // Resets the password each pass, since the previous case changed it.
        c.sesion.Cn_Base->Ejecuta(QStringLiteral("UPDATE TB_Usuario SET F_Pass = ? WHERE F_ClaUsu = 'ZMR'"),
                                  {CodificaPass(QStringLiteral("clave"))});
        CamPas v(c.Ent());
        EXPECT_EQ(v.clave->text(), QStringLiteral("ZMR"));
        // The key box shows the session user and cannot be edited.
        EXPECT_FALSE(v.clave->isEnabled());

        v.Acepta(QStringLiteral("clave"), k.nueva, k.nueva);

        ASSERT_EQ(c.srv.mensajes.size(), 1u);
        EXPECT_EQ(c.srv.Ultimo().texto, kCambiada);
        EXPECT_EQ(c.srv.Ultimo().titulo, QStringLiteral("Valtemora <Msg>"));
        EXPECT_EQ(c.srv.Ultimo().icono, Icono::Exclamacion);
        EXPECT_EQ(v.d.result(), QDialog::Accepted);
        Conexion& cn = *c.sesion.Cn_Base;
        EXPECT_TRUE(EntraUsuario(cn, QStringLiteral("ZMR"), k.nueva).has_value());
        // The new password is trimmed before saving, so both the padded input and a differently
        // padded copy log in.
        EXPECT_TRUE(
            EntraUsuario(cn, QStringLiteral("ZMR"), QStringLiteral(" ") + k.nueva + QStringLiteral(" ")).has_value());
        for (const QString& p : k.noEntran)
            EXPECT_FALSE(EntraUsuario(cn, QStringLiteral("ZMR"), p).has_value()) << p.toStdString();
        EXPECT_TRUE(PassGuardado(cn, QStringLiteral("ZMR")).startsWith(QStringLiteral("$argon2id$")));
        // The stored value is an Argon2id hash that does not contain the trimmed new password.
        EXPECT_FALSE(PassGuardado(cn, QStringLiteral("ZMR")).contains(k.nueva.trimmed()));
    }
}

TEST(Contrasenas, LoGuardadoEsSiempreUnHash) {
    // Empty and all-blank inputs are hashed as well, and each matches both as typed and trimmed.
    for (const QString& p : {QString(), QStringLiteral("   "), QStringLiteral("x"), QStringLiteral(" clave ")}) {
        SCOPED_TRACE(p.toStdString());
        const QString h = CodificaPass(p);
        EXPECT_TRUE(h.startsWith(QStringLiteral("$argon2id$"))) << h.toStdString();
        EXPECT_TRUE(PassCoincide(h, p));
        EXPECT_TRUE(PassCoincide(h, p.trimmed()));
        EXPECT_FALSE(PassCoincide(h, QStringLiteral("otra")));
    }
    // A hash of a non-empty password does not match an empty one.
    EXPECT_FALSE(PassCoincide(CodificaPass(QStringLiteral("x")), QString()));
}

// The cost of a new hash follows the environment value the test runs set; a stored
// hash carries its cost, so a hash made at the program's cost verifies under the low
// one and the reverse.
TEST(Contrasenas, ElCosteEsElDelAjusteYCadaHashVerificaConElSuyo) {
    // Saves the variable so it can be put back. Every check below is an EXPECT, which never
    // returns early, so the restore on the last line always runs.
    const QByteArray antes = qgetenv("VALTEMORA_COSTE_PASS");
    qunsetenv("VALTEMORA_COSTE_PASS");
    const QString programa = CodificaPass(QStringLiteral("clave"));
    qputenv("VALTEMORA_COSTE_PASS", "minimo");
    const QString bajo = CodificaPass(QStringLiteral("clave"));
    // The program's cost is memory 65536 with 2 passes when the variable is unset. "minimo" gives
    // memory 8 with 1 pass.
    const QString costePrograma = QStringLiteral("$argon2id$v=19$m=65536,t=2,");
    const QString costeBajo = QStringLiteral("$argon2id$v=19$m=8,t=1,");
    EXPECT_TRUE(programa.startsWith(costePrograma)) << programa.toStdString();
    EXPECT_TRUE(bajo.startsWith(costeBajo)) << bajo.toStdString();
    EXPECT_TRUE(PassCoincide(programa, QStringLiteral("clave")));
    EXPECT_FALSE(PassCoincide(programa, QStringLiteral("otra")));
    qunsetenv("VALTEMORA_COSTE_PASS");
    // Verified after unsetting the variable, so the low cost must come from the hash itself.
    EXPECT_TRUE(PassCoincide(bajo, QStringLiteral("clave")));
    EXPECT_FALSE(PassCoincide(bajo, QStringLiteral("otra")));
    if (!antes.isNull()) qputenv("VALTEMORA_COSTE_PASS", antes);
}

TEST_F(CambioDeContrasena, LasCajasAdmitenDiezCaracteres) {
    CamPas v(c.Ent());
    for (QLineEdit* e : {v.actual, v.nueva, v.confirma}) {
        SCOPED_TRACE(e->objectName().toStdString());
        // Eleven characters are typed and the tenth is the last one kept.
        QTest::keyClicks(e, QStringLiteral("12345678901"));
        EXPECT_EQ(e->text(), QStringLiteral("1234567890"));
        EXPECT_EQ(e->echoMode(), QLineEdit::Password);
    }
}

// Every box with a width limit counts characters: one outside the basic plane (two
// UTF-16 units) counts once and is never cut in half, whether set or pasted.
TEST(LimitesDeCajas, CuentanCaracteresYNoPartenNinguno) {
    CarpetaPrueba c;
    c.AbreBases();
    For_CamPas cam(c.Ent());
    For_CatUs2 cat(c.Ent(), std::make_shared<Recordset>(), {});
    For_Ayuda ayu(c.Ent(), 1);
    // A four-byte UTF-8 character outside the basic plane, two UTF-16 units long.
    const QString e = QString::fromUtf8("\xF0\x9F\x98\x80");
    const struct {
        QWidget* ventana;
        const char* caja;
        int limite;
    } casos[] = {
        {&cam, "T_PassAct", 10}, {&cam, "T_PassNew", 10}, {&cam, "T_PassOk", 10}, {&cat, "T_ClaUsu", 10},
        {&cat, "T_Tipo", 1},     {&ayu, "T_Cla", 16},     {&ayu, "T_Nom", 60},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.caja);
        auto* caja = k.ventana->findChild<QLineEdit*>(QLatin1String(k.caja));
        ASSERT_TRUE(caja);
        // For limit L, L-1 letters plus one such character fill the box exactly. With limit 10,
        // nine 'a' plus two characters keep nine 'a' and one character, 11 UTF-16 units. With
        // limit 1 the letter string is empty.
        const QString letras(k.limite - 1, QLatin1Char('a'));
        caja->setText(letras + e + e);
        EXPECT_EQ(caja->text(), letras + e);
        caja->setText(e.repeated(k.limite));
        // L characters of two units each are kept in full, so the limit counts characters and not
        // UTF-16 units.
        EXPECT_EQ(caja->text(), e.repeated(k.limite));
        caja->clear();
        caja->insert(letras + e + QStringLiteral("b"));  // as a paste
        EXPECT_EQ(caja->text(), letras + e);
        caja->clear();
        QTest::keyClicks(caja, QString(k.limite + 1, QLatin1Char('x')));
        EXPECT_EQ(caja->text(), QString(k.limite, QLatin1Char('x')));
    }
}

TEST_F(CambioDeContrasena, UsuarioBorradoEntretantoNoDaExito) {
    // The dialog is built while the user still exists, and the row is deleted before the click.
    CamPas v(c.Ent());
    c.sesion.Cn_Base->Ejecuta(QStringLiteral("DELETE FROM TB_Usuario WHERE F_ClaUsu = 'ZMR'"));

    v.Acepta(QStringLiteral("clave"), QStringLiteral("nueva1"), QStringLiteral("nueva1"));

    ASSERT_FALSE(c.srv.mensajes.empty());
    EXPECT_FALSE(c.srv.Textos().contains(kCambiada));
    EXPECT_EQ(c.srv.Ultimo().icono, Icono::Critico);
    EXPECT_NE(v.d.result(), QDialog::Accepted);
    // A failed change must not insert the deleted user back.
    EXPECT_TRUE(c.sesion.Cn_Base->Valor(QStringLiteral("SELECT 1 FROM TB_Usuario WHERE F_ClaUsu = 'ZMR'")).isNull());
}

}  // namespace
