// A failure of the main database while a window acts (another workstation, a process
// of its own, holding a write or an exclusive lock; a full disk): the window shows
// "Valtemora <Error>" with the program's text for the cause, never the engine's
// text or the statement, stays open and usable, the program goes on, and once the
// cause is gone the same action succeeds.
#include "tests/fixtures/CarpetaPrueba.h"
#include "tests/fixtures/Estacion.h"
#include "core/db/ErrorBD.h"
#include "core/Seguridad.h"
#include "core/db/Conexion.h"
#include "core/db/Recordset.h"
#include "core/Usuarios.h"
#include "core/ui/For_Acceso.h"
#include "core/ui/For_Ayuda.h"
#include "core/ui/For_CamPas.h"
#include "core/ui/For_CatUs2.h"
#include "core/ui/For_CatUsu.h"
#include "core/ui/For_Config.h"
#include "core/ui/For_Depura.h"
#include "core/ui/For_Login.h"
#include "core/ui/MDI_Main.h"
#include <QDateEdit>
#include <QFile>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTableView>
#include <gtest/gtest.h>
#include <csignal>
#include <memory>
#include <sys/resource.h>

namespace {

// The three failures a test can hold with Fallo. Escritura and DiscoLleno leave reads working, so
// tests that must first read and then fail on the write loop over those two; Exclusivo is used
// where the failing step is a read.
enum class Causa { Escritura, Exclusivo, DiscoLleno };

// Label for SCOPED_TRACE; the empty string after the switch is reached only by a value outside the
// enum.
const char* Nombre(Causa c) {
    switch (c) {
    case Causa::Escritura: return "another connection holds a write lock";
    case Causa::Exclusivo: return "another connection holds an exclusive lock";
    case Causa::DiscoLleno: return "full disk";
    }
    return "";
}

// The failure, held until Libera() or the end of the scope.
// - a write lock: another workstation in BEGIN IMMEDIATE with a write pending, so
//   that reads go on and every write fails;
// - an exclusive lock: another workstation in BEGIN EXCLUSIVE, so that reads fail too;
// - a full disk: a file-size limit of one byte on this test process (SIGXFSZ
//   ignored), so that every write to a file fails as on a full file system while
//   reads go on. ctest runs each test in a process of its own, and the limit is
//   lifted again here.
class Fallo {
public:
    // The busy wait of 50 is set on the session's connection before either kind of failure is set
    // up, so every action the test then runs meets the failure under that setting.
    Fallo(CarpetaPrueba& c, Causa causa) : causa_(causa) {
        c.sesion.Cn_Base->EsperaOcupada(50);
        if (causa == Causa::DiscoLleno) {
            // The current limit is saved in limite_ and the old SIGXFSZ handler in senal_, so
            // Libera can put both back. Ignoring the signal matters: its default action ends the
            // process on the first write past the limit, whereas ignored, the write just fails
            // with EFBIG.
            getrlimit(RLIMIT_FSIZE, &limite_);
            senal_ = std::signal(SIGXFSZ, SIG_IGN);
            // Copying limite_ keeps the hard limit as it was and lowers only the soft one. That
            // lowering is always allowed, and raising it back to the saved value in Libera stays
            // within the hard limit.
            rlimit uno = limite_;
            uno.rlim_cur = 1;
            EXPECT_EQ(setrlimit(RLIMIT_FSIZE, &uno), 0);
            // activo_ becomes true only once the failure is in place; the return skips the second
            // workstation, which only the lock causes use.
            activo_ = true;
            return;
        }
        // A separate process is given "retiene", the database path and the kind of lock. Its first
        // line must be "retenida" before the constructor returns, so the lock is already held when
        // the test acts.
        otra_ = std::make_unique<Estacion>(
            QStringList{QStringLiteral("retiene"), c.RutaBase(),
                        causa == Causa::Escritura ? QStringLiteral("escritura") : QStringLiteral("exclusivo")});
        EXPECT_EQ(otra_->Linea(), QStringLiteral("retenida"));
        activo_ = true;
    }
    ~Fallo() { Libera(); }
    // Safe to call twice: tests call it to lift the cause mid-test, and the destructor's later
    // call then finds activo_ false and does nothing.
    void Libera() {
        if (!activo_) return;
        activo_ = false;
        if (causa_ == Causa::DiscoLleno) {
            setrlimit(RLIMIT_FSIZE, &limite_);
            std::signal(SIGXFSZ, senal_);
        } else {
            // The holder is told "fin" and must exit with 0, which releases its transaction before
            // the test retries the action.
            otra_->Dile("fin");
            EXPECT_EQ(otra_->Fin(), 0);
            otra_.reset();
        }
    }
    // The start of the message the window shows: the program's text for the cause.
    // Past the file-size limit write() fails with EFBIG, which SQLite reports as an
    // I/O error (a full file system's ENOSPC as a full disk).
    QString Mensaje() const {
        // Only the start of the window's message is compared with this text, in EsperaError.
        return causa_ == Causa::DiscoLleno ? ErrorBD::TextoDisco() : ErrorBD::TextoOcupada();
    }

private:
    Causa causa_;
    bool activo_ = false;
    std::unique_ptr<Estacion> otra_;
    rlimit limite_{};
    void (*senal_)(int) = SIG_DFL;
};

// Looks a child up by object name; a miss is recorded as a non-fatal failure naming the control,
// and the null pointer is still returned.
template <class T>
T* Control(QWidget& w, const char* nombre) {
    T* c = w.findChild<T*>(QLatin1String(nombre));
    EXPECT_NE(c, nullptr) << nombre;
    return c;
}
void Pon(QWidget& w, const char* nombre, const QString& texto) { Control<QLineEdit>(w, nombre)->setText(texto); }
void Pulsa(QWidget& w, const char* nombre) { Control<QPushButton>(w, nombre)->click(); }

// The one message of a failure: its text, title and icon, and the program goes on.
void EsperaError(CarpetaPrueba& c, const Fallo& f) {
    // Exactly one message per failure. On a mismatch every recorded text is printed, joined by
    // '|'. Being an ASSERT, it leaves only this helper, not the calling test.
    ASSERT_EQ(c.srv.mensajes.size(), 1u) << c.srv.Textos().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(c.srv.Ultimo().texto.startsWith(f.Mensaje())) << c.srv.Ultimo().texto.toStdString();
    // Words from the engine's own reports and the "TB_" prefix of table names, which would show
    // that the engine's text or the SQL statement leaked into the message.
    for (const char* motor : {"database", "locked", "disk", "I/O", "TB_"})
        EXPECT_FALSE(c.srv.Ultimo().texto.contains(QLatin1String(motor))) << c.srv.Ultimo().texto.toStdString();
    EXPECT_EQ(c.srv.Ultimo().titulo, QStringLiteral("Valtemora <Error>"));
    EXPECT_EQ(c.srv.Ultimo().icono, Icono::Critico);
    // terminado still at -1 is what this file checks for "the program goes on".
    EXPECT_EQ(c.srv.terminado, -1);
    // Cleared so the retry that follows starts from an empty list of messages.
    c.srv.mensajes.clear();
}

// Opens a fresh connection for each read, so the value is what is stored in the base, not what the
// session's connection holds.
QVariant Valor(CarpetaPrueba& c, const QString& sql) { return Conexion::Abre(c.RutaBase())->Valor(sql); }

// Bases open and session user ZMR; the password tests below type "clave" for that user.
struct Sesionada {
    CarpetaPrueba c;
    Sesionada() {
        c.AbreBases();
        c.sesion.V_Usuario = QStringLiteral("ZMR");
    }
};

// ---------------------------------------------------------------------------

TEST(FallosDeBD, CambioDeContrasena) {
    for (const Causa causa : {Causa::Escritura, Causa::DiscoLleno}) {
        SCOPED_TRACE(Nombre(causa));
        Sesionada p;
        CarpetaPrueba& c = p.c;
        const QString antes = Valor(c, QStringLiteral("SELECT F_Pass FROM TB_Usuario WHERE F_ClaUsu = 'ZMR'")).toString();
        For_CamPas d(c.Ent());
        Pon(d, "T_PassAct", QStringLiteral("clave"));
        Pon(d, "T_PassNew", QStringLiteral("nueva1"));
        Pon(d, "T_PassOk", QStringLiteral("nueva1"));
        // The failure starts after the boxes are filled, so only the press of Bt_Ok meets it.
        Fallo f(c, causa);

        Pulsa(d, "Bt_Ok");

        EsperaError(c, f);
        EXPECT_NE(d.result(), QDialog::Accepted);
        f.Libera();
        // Read after Libera, because with the lock held this read could be blocked; an unchanged
        // value shows the failed attempt wrote nothing.
        EXPECT_EQ(Valor(c, QStringLiteral("SELECT F_Pass FROM TB_Usuario WHERE F_ClaUsu = 'ZMR'")).toString(), antes);

        Pulsa(d, "Bt_Ok");  // the same boxes, once more

        EXPECT_EQ(c.srv.Textos(), QStringList{QStringLiteral("La Contraseña se ha Cambiado Correctamente!")});
        EXPECT_EQ(d.result(), QDialog::Accepted);
        // The new password really opens the session: EntraUsuario with "nueva1" returns a value.
        EXPECT_TRUE(EntraUsuario(*c.sesion.Cn_Base, QStringLiteral("ZMR"), QStringLiteral("nueva1")).has_value());
    }
}

TEST(FallosDeBD, LoginNoCuentaElIntento) {
    Sesionada p;
    CarpetaPrueba& c = p.c;
    For_Login d(c.Ent(), nullptr);
    d.show();
    Pon(d, "T_ClaUsu", QStringLiteral("zmr"));
    Pon(d, "T_Pass", QStringLiteral("clave"));
    Fallo f(c, Causa::Exclusivo);

    // Three presses under the lock: Intentos stays 0 throughout, so a database failure never
    // counts as a wrong password attempt.
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        Pulsa(d, "Bt_Ok");
        EsperaError(c, f);
        EXPECT_FALSE(d.UsuarioValido);
        EXPECT_EQ(d.Intentos, 0);
        EXPECT_TRUE(d.isVisible());  // still waiting, neither accepted nor refused
    }
    f.Libera();

    Pulsa(d, "Bt_Ok");

    EXPECT_TRUE(c.srv.mensajes.empty()) << c.srv.Textos().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(d.UsuarioValido);
    // Typed "zmr" ends as "ZMR" in the session.
    EXPECT_EQ(c.sesion.V_Usuario, QStringLiteral("ZMR"));
}

TEST(FallosDeBD, AltaBajaYCambioDeUsuario) {
    struct Caso {
        const char* modo;
        Causa causa;
    };
    const Caso casos[] = {{"Graba", Causa::Escritura}, {"Graba", Causa::DiscoLleno}, {"Borra", Causa::Escritura},
                          {"Borra", Causa::DiscoLleno}, {"Cambia", Causa::Escritura}, {"Cambia", Causa::DiscoLleno}};
    for (const Caso& k : casos) {
        SCOPED_TRACE(std::string(k.modo) + ", " + Nombre(k.causa));
        Sesionada p;
        CarpetaPrueba& c = p.c;
        // With ANA inserted TB_Usuario holds two rows, ZMR and ANA, in an order the test does not
        // assume.
        c.sesion.Cn_Base->Ejecuta(QStringLiteral("INSERT INTO TB_Usuario (F_ClaUsu, F_Pass, F_Tipo, F_Acceso, "
                                                 "F_Cifras) VALUES ('ANA', '', 'B', '', '')"));
        auto usuarios = std::make_shared<Recordset>(AbreUsuarios(*c.sesion.Cn_Base));
        ASSERT_EQ(usuarios->Filas(), 2);
        // Moves to row 0 if the current row is ANA, else to row 1; the assert that follows
        // confirms ANA is selected.
        usuarios->MueveA(usuarios->Texto(QStringLiteral("F_ClaUsu")) == QLatin1String("ANA") ? 0 : 1);
        ASSERT_EQ(usuarios->Texto(QStringLiteral("F_ClaUsu")), QStringLiteral("ANA"));
        const QStringList antes = VolcadoTabla(*c.sesion.Cn_Base, QStringLiteral("TB_Usuario"));
        int refrescos = 0;
        For_CatUs2 d(c.Ent(), usuarios, [&] { ++refrescos; });
        // The action is taken from the text of Bt_Ok. The final checks show Graba adds PEDRO with
        // type C, Borra removes ANA, and Cambia sets ANA's type to C.
        Control<QPushButton>(d, "Bt_Ok")->setText(QLatin1String(k.modo));
        Pon(d, "T_ClaUsu", QLatin1String(k.modo) == QLatin1String("Graba") ? QStringLiteral("PEDRO")
                                                                            : QStringLiteral("ANA"));
        Pon(d, "T_Tipo", QStringLiteral("C"));
        Fallo f(c, k.causa);

        Pulsa(d, "Bt_Ok");

        EsperaError(c, f);
        EXPECT_NE(d.result(), QDialog::Accepted);
        // The refresh callback must not run on a failure, and runs exactly once on the success
        // below.
        EXPECT_EQ(refrescos, 0);
        f.Libera();
        EXPECT_EQ(VolcadoTabla(*c.sesion.Cn_Base, QStringLiteral("TB_Usuario")), antes);
        // The failed action left the shared recordset at its two rows.
        EXPECT_EQ(usuarios->Filas(), 2);

        Pulsa(d, "Bt_Ok");  // once more

        ASSERT_EQ(c.srv.mensajes.size(), 1u);
        EXPECT_EQ(c.srv.Ultimo().titulo, QStringLiteral("Valtemora <Ok>"));
        EXPECT_EQ(d.result(), QDialog::Accepted);
        EXPECT_EQ(refrescos, 1);
        const QString modo = QLatin1String(k.modo);
        const QVariant ana = Valor(c, QStringLiteral("SELECT F_Tipo FROM TB_Usuario WHERE F_ClaUsu = 'ANA'"));
        if (modo == QLatin1String("Graba"))
            EXPECT_EQ(Valor(c, QStringLiteral("SELECT F_Tipo FROM TB_Usuario WHERE F_ClaUsu = 'PEDRO'")).toString(),
                      QStringLiteral("C"));
        else if (modo == QLatin1String("Borra"))
            EXPECT_FALSE(ana.isValid());
        else
            EXPECT_EQ(ana.toString(), QStringLiteral("C"));
    }
}

TEST(FallosDeBD, PermisosNoSeAbrenSinLeerseYNoSePierdenAlGuardar) {
    for (const Causa causa : {Causa::Escritura, Causa::DiscoLleno}) {
        SCOPED_TRACE(Nombre(causa));
        Sesionada p;
        CarpetaPrueba& c = p.c;
        auto usuarios = std::make_shared<Recordset>(AbreUsuarios(*c.sesion.Cn_Base));
        const QString antes = Valor(c, QStringLiteral("SELECT F_Acceso FROM TB_Usuario WHERE F_ClaUsu = 'ZMR'")).toString();
        For_Acceso v(c.Ent(), usuarios);
        // Bt_SiNo flips the first flag. After a successful save, the first character of F_Acceso
        // differs from antes and the rest is equal.
        Pulsa(v, "Bt_SiNo");  // row 1 flipped
        Fallo f(c, causa);

        Pulsa(v, "Bt_Salir");

        EsperaError(c, f);
        EXPECT_NE(v.result(), QDialog::Accepted);
        f.Libera();
        EXPECT_EQ(Valor(c, QStringLiteral("SELECT F_Acceso FROM TB_Usuario WHERE F_ClaUsu = 'ZMR'")).toString(), antes);

        Pulsa(v, "Bt_Salir");

        EXPECT_TRUE(c.srv.mensajes.empty()) << c.srv.Textos().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(v.result(), QDialog::Accepted);
        const QString despues =
            Valor(c, QStringLiteral("SELECT F_Acceso FROM TB_Usuario WHERE F_ClaUsu = 'ZMR'")).toString();
        EXPECT_NE(despues.left(1), antes.left(1));
        EXPECT_EQ(despues.mid(1), antes.mid(1));
    }

    // Flags that cannot be read: the window is not opened (no modal dialog waits).
    Sesionada p;
    CarpetaPrueba& c = p.c;
    MDI_Main m(c.Ent());
    m.RegistraVentana(
        QStringLiteral("M_CatUsu"), [](MDI_Main* x) { return new For_CatUsu(x->Ent(), x); }, false);
    m.Activa(QStringLiteral("M_CatUsu"));
    // One subwindow: the user list itself.
    ASSERT_EQ(m.Area()->subWindowList().size(), 1);  // the list (the logo is the background)
    auto* lista = qobject_cast<For_CatUsu*>(m.Area()->subWindowList().last()->widget());
    ASSERT_TRUE(lista);
    Fallo f(c, Causa::Exclusivo);

    // Each button reads flags under the exclusive lock and produces its own single error, with no
    // modal window left waiting.
    Pulsa(*lista, "Bt_Acceso");
    EsperaError(c, f);
    Pulsa(*lista, "Bt_Cifra");
    EsperaError(c, f);
}

TEST(FallosDeBD, AbrirUnaVentanaLaDejaCerradaYSePuedeVolverAPedir) {
    Sesionada p;
    CarpetaPrueba& c = p.c;
    MDI_Main m(c.Ent());
    m.RegistraVentana(
        QStringLiteral("M_CatUsu"), [](MDI_Main* x) { return new For_CatUsu(x->Ent(), x); }, false);
    Fallo f(c, Causa::Exclusivo);

    m.Activa(QStringLiteral("M_CatUsu"));

    EsperaError(c, f);
    // The failed open leaves no subwindow behind, so the second Activa opens it from scratch.
    EXPECT_TRUE(m.Area()->subWindowList().isEmpty());
    f.Libera();

    m.Activa(QStringLiteral("M_CatUsu"));

    EXPECT_TRUE(c.srv.mensajes.empty()) << c.srv.Textos().join(QLatin1Char('|')).toStdString();
    ASSERT_EQ(m.Area()->subWindowList().size(), 1);
    auto* lista = qobject_cast<For_CatUsu*>(m.Area()->subWindowList().last()->widget());
    ASSERT_TRUE(lista);
    // Only ZMR is in TB_Usuario, so the list shows one row.
    EXPECT_EQ(lista->Usuarios()->Filas(), 1);
}

TEST(FallosDeBD, AyudaBuscaOtraVez) {
    Sesionada p;
    CarpetaPrueba& c = p.c;
    c.sesion.Cn_Base->Ejecuta(QStringLiteral("INSERT INTO TB_Linea (F_ClaLin, F_NomLin) VALUES ('L1', 'BEBIDAS')"));
    std::unique_ptr<For_Ayuda> d;
    {
        Fallo f(c, Causa::Exclusivo);
        d = std::make_unique<For_Ayuda>(c.Ent(), 6);  // its first search fails
        EsperaError(c, f);
    }
    Pulsa(*d, "Bt_Busca");
    EXPECT_TRUE(c.srv.mensajes.empty()) << c.srv.Textos().join(QLatin1Char('|')).toStdString();
    ASSERT_TRUE(d->Resultado());
    // The second search finds the single line L1 inserted above.
    EXPECT_EQ(d->Resultado()->Filas(), 1);
}

TEST(FallosDeBD, ConfiguracionYDepuracionEnDiscoLleno) {
    {
        SCOPED_TRACE("configuration");
        Sesionada p;
        CarpetaPrueba& c = p.c;
        const QString empresas = c.Ruta(QStringLiteral("Empresas.XML"));
        {
            // Empresas.XML is created empty, so T_RutEmp names a file that exists.
            QFile e(empresas);
            ASSERT_TRUE(e.open(QIODevice::WriteOnly));
        }
        For_Config d(c.Ent(), nullptr);
        Pon(d, "T_Empresa", QStringLiteral("otra sa"));
        Pon(d, "T_RFC", QStringLiteral("ABC0102031"));
        Pon(d, "T_RutSAE", QStringLiteral("x"));
        Pon(d, "T_RutEmp", empresas);
        Fallo f(c, Causa::DiscoLleno);

        Pulsa(d, "Bt_Ok");

        ASSERT_EQ(c.srv.mensajes.size(), 1u);
        EXPECT_TRUE(c.srv.Ultimo().texto.startsWith(QStringLiteral("Imposible grabar la Configuración")));
        // Skips the length of "Error 10: " at the start of the disk text and looks for the rest
        // inside the configuration message.
        EXPECT_TRUE(c.srv.Ultimo().texto.contains(f.Mensaje().mid(QStringLiteral("Error 10: ").size())))
            << c.srv.Ultimo().texto.toStdString();
        EXPECT_EQ(c.srv.terminado, -1);
        EXPECT_NE(d.result(), QDialog::Accepted);
        f.Libera();
        c.srv.mensajes.clear();
        Pulsa(d, "Bt_Ok");
        EXPECT_TRUE(c.srv.mensajes.empty()) << c.srv.Textos().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(d.result(), QDialog::Accepted);
        // The company name is stored as typed but in capitals: "otra sa" becomes "OTRA SA".
        EXPECT_EQ(Valor(c, QStringLiteral("SELECT F_NmE FROM TB_Parametro")).toString(), QStringLiteral("OTRA SA"));
    }
    {
        SCOPED_TRACE("purge");
        Sesionada p;
        CarpetaPrueba& c = p.c;
        // One invoice dated inside the range from 1 to 31 March 2013, which the purge would
        // delete.
        c.sesion.Cn_Base->Ejecuta(QStringLiteral("INSERT INTO TB_Factura (F_CVM, F_ClaDoc, F_FecApl, F_Aux) "
                                                 "VALUES ('C', 'D1', '2013-03-10', 'D')"));
        For_Depura d(c.Ent(), nullptr);
        Control<QDateEdit>(d, "T_FecIni")->setDate(QDate(2013, 3, 1));
        Control<QDateEdit>(d, "T_FecFin")->setDate(QDate(2013, 3, 31));
        // Answers Si to the purge's question so the deletion is attempted under the full disk.
        c.srv.respuestas.push_back(Respuesta::Si);
        Fallo f(c, Causa::DiscoLleno);

        Pulsa(d, "Bt_Ok");

        ASSERT_EQ(c.srv.mensajes.size(), 2u);
        EXPECT_TRUE(c.srv.Ultimo().texto.startsWith(QStringLiteral("Imposible DEPURAR la Información de Valtemora")))
            << c.srv.Ultimo().texto.toStdString();
        EXPECT_EQ(c.srv.terminado, -1);
        EXPECT_NE(d.result(), QDialog::Accepted);
        f.Libera();
        // The invoice is still there after Libera: the failed purge deleted nothing.
        EXPECT_EQ(Valor(c, QStringLiteral("SELECT count(*) FROM TB_Factura")).toInt(), 1);
    }
}

}  // namespace
