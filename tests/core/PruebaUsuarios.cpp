// The user catalogue, its edit dialog and the two permission windows, driven
// through the controls' names against a real program folder.
#include "core/Accesos.h"
#include "tests/fixtures/CarpetaPrueba.h"
#include "tests/fixtures/VistaEnPdf.h"
#include "core/db/Conexion.h"
#include "core/db/ErrorBD.h"
#include "core/ui/For_Acceso.h"
#include "core/ui/For_CatUs2.h"
#include "core/ui/For_CatUsu.h"
#include "core/ui/For_Cifra.h"
#include "core/printing/ui/IGrid.h"
#include "core/ui/MDI_Main.h"
#include "core/printing/ui/Mod_ImpValtemora.h"
#include "core/Mod_Valtemora.h"
#include "core/Seguridad.h"
#include "core/Usuarios.h"
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QtTest/QTest>
#include <gtest/gtest.h>
#include <functional>
#include "core/ui/SesionPrograma.h"
#include "tests/fixtures/MenuPrincipal.h"

namespace {

// Builds a text of n copies of c, used for the flag strings: 30 option flags and 50 measure flags
// per user.
QString Repite(char c, int n) { return QString(n, QLatin1Char(c)); }

// One TB_Usuario row as Lee reads it. The password stays the QVariant the statement returned, so
// later checks compare the stored value itself and never a text made from it.
struct Fila {
    QString clave, tipo, acceso, cifras;
    QVariant pass;
};

// Each test gets a fresh program folder whose main database already holds the built-in user ZMR of
// class A. Every expected list below starts from that one row.
class Usuarios : public ::testing::Test {
protected:
    // The databases must be open before cn() is used. The session user is ZMR, the user the
    // catalogue dialogs act as.
    void SetUp() override {
        c.AbreBases();
        c.sesion.V_Usuario = QStringLiteral("ZMR");
    }
    // Valid only after SetUp has opened the databases; before that Cn_Base has nothing to point
    // at.
    Conexion& cn() { return *c.sesion.Cn_Base; }

    // Writes straight into the table with an empty password, skipping AltaUsuario and the dialog.
    // Tests use it to set up users whose flags they choose themselves.
    void Agrega(const QString& clave, const QString& tipo, const QVariant& acceso = QString(),
                const QVariant& cifras = QString()) {
        cn().Ejecuta(QStringLiteral("INSERT INTO TB_Usuario (F_ClaUsu, F_Pass, F_Tipo, F_Acceso, F_Cifras) "
                                    "VALUES (?, '', ?, ?, ?)"),
                     {clave, tipo, acceso, cifras});
    }
    // Gives nullopt when no row has that key, so a test can check that a delete happened or that a
    // write did not bring a row back.
    std::optional<Fila> Lee(const QString& clave) {
        Sentencia s = cn().Prepara(QStringLiteral("SELECT F_ClaUsu, F_Tipo, F_Acceso, F_Cifras, F_Pass "
                                                     "FROM TB_Usuario WHERE F_ClaUsu = ?"));
        s.Liga({clave});
        if (!s.Paso()) return std::nullopt;
        return Fila{s.Texto(0), s.Texto(1), s.Texto(2), s.Texto(3), s.Valor(4)};
    }
    // Keys in rowid order, which is the order the rows were created, unlike the grid's order by
    // class. This is why expectations such as ZMR, JOSÉ, NUEVO follow insertion order.
    QStringList Claves() {
        QStringList r;
        Sentencia s = cn().Prepara(QStringLiteral("SELECT F_ClaUsu FROM TB_Usuario ORDER BY rowid"));
        while (s.Paso()) r << s.Texto(0);
        return r;
    }
    // The list as the grid shows it: key and class per row.
    static QStringList Lista(For_CatUsu& w) {
        // Cells are read through the view's model, with column positions taken from the
        // recordset's field indexes. A refresh or a reordering therefore shows up here exactly as
        // the person would see it.
        auto* g = w.findChild<QTableView*>(QStringLiteral("G_Aux"));
        const auto rs = w.Usuarios();
        QStringList r;
        for (int i = 0; i < g->model()->rowCount(); ++i)
            r << g->model()->index(i, rs->IndiceCampo("F_ClaUsu")).data().toString() + "/" +
                     g->model()->index(i, rs->IndiceCampo("F_Tipo")).data().toString();
        return r;
    }
    // Making a grid cell current is what moves the catalogue's current record. Baja, Cambia and
    // the permission windows then act on that record.
    static void Selecciona(For_CatUsu& w, int fila) {
        auto* g = w.findChild<QTableView*>(QStringLiteral("G_Aux"));
        g->setCurrentIndex(g->model()->index(fila, w.Usuarios()->IndiceCampo("F_ClaUsu")));
    }
    // Runs accion, which opens a modal dialog, and drives the dialog with paso;
    // answers whether the dialog was still open afterwards (it is then closed).
    static bool ConDialogo(const std::function<void()>& accion, const std::function<void(QWidget*)>& paso) {
        // abierto reports whether paso left the dialog open. visto reports whether any modal
        // widget existed when the timer fired.
        bool abierto = false;
        bool visto = false;
        QTimer t;  // stopped on return, so it never drives a later dialog
        t.setSingleShot(true);
        // accion blocks inside the modal dialog's own event loop. The zero-delay timer fires
        // inside that loop, finds the dialog as the active modal widget and drives it.
        QObject::connect(&t, &QTimer::timeout, [&] {
            QWidget* d = QApplication::activeModalWidget();
            visto = d != nullptr;
            if (!d) return;
            paso(d);
            // If paso did not close the dialog, it is closed here so that accion can return and
            // the test does not hang.
            abierto = QApplication::activeModalWidget() == d;
            if (abierto) d->close();
        });
        t.start(0);
        accion();
        // If accion returned without ever running an event loop, the timer never fired. Stopping
        // it here keeps it from firing inside some later dialog, and visto stays false, so the
        // expectation below fails.
        t.stop();
        EXPECT_TRUE(visto) << "no modal dialog was shown";
        return abierto;
    }
    static void Teclea(QWidget* d, const QString& clave, const QString& tipo) {
        d->findChild<QLineEdit*>(QStringLiteral("T_ClaUsu"))->setText(clave);
        d->findChild<QLineEdit*>(QStringLiteral("T_Tipo"))->setText(tipo);
    }
    static void Ok(QWidget* d) { d->findChild<QPushButton*>(QStringLiteral("Bt_Ok"))->click(); }

    // Checks only the most recent message the test folder recorded, so a test that expects several
    // messages must check each one in turn. The ASSERT leaves this helper only, not the test.
    void EsperaMensaje(const QString& texto, const QString& etiqueta, Icono icono) {
        ASSERT_FALSE(c.srv.mensajes.empty());
        EXPECT_EQ(c.srv.Ultimo().texto, texto);
        EXPECT_EQ(c.srv.Ultimo().titulo, "Valtemora <" + etiqueta + ">");
        EXPECT_EQ(c.srv.Ultimo().icono, icono);
    }

    CarpetaPrueba c;
};

TEST_F(Usuarios, AltaDesdeLaListaDaClaveComoPassYBanderasDeUsuarioNuevo) {
    For_CatUsu w(c.Ent());
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Catalogo de Usuarios / Seguridad"));
    // Before any change the list holds only the built-in user.
    EXPECT_EQ(Lista(w), QStringList{"ZMR/A"});
    QString titulo, boton;
    const bool abierto = ConDialogo([&] { w.findChild<QPushButton*>("Bt_Alta")->click(); }, [&](QWidget* d) {
        titulo = d->windowTitle();
        boton = d->findChild<QPushButton*>("Bt_Ok")->text();
        // A new user's dialog opens with an empty key box that can be edited, unlike the change
        // and delete dialogs further down.
        EXPECT_TRUE(d->findChild<QLineEdit*>("T_ClaUsu")->text().isEmpty());
        EXPECT_TRUE(d->findChild<QLineEdit*>("T_ClaUsu")->isEnabled());
        Teclea(d, "ANA", "B");
        Ok(d);
    });
    EXPECT_FALSE(abierto);
    EXPECT_EQ(titulo, QStringLiteral("Alta de Usuarios"));
    EXPECT_EQ(boton, QStringLiteral("Graba"));
    EsperaMensaje("Usuario dado de ALTA", "Ok", Icono::Informacion);
    EXPECT_EQ(Lista(w), (QStringList{"ZMR/A", "ANA/B"}));  // refreshed, ordered by class

    const auto ana = Lee("ANA");
    ASSERT_TRUE(ana);
    EXPECT_EQ(ana->acceso, Repite('N', 30));
    EXPECT_EQ(ana->cifras, Repite('S', 50));
    // The stored password is not the key in plain text.
    EXPECT_FALSE(ana->pass.toString().contains("ANA"));
    // Her key is her first password; the key in any letter case finds her.
    EXPECT_TRUE(EntraEnSesion(c.sesion, "ana", "ANA"));
    EXPECT_FALSE(EntraUsuario(cn(), "ANA", "ana").has_value());
    EXPECT_EQ(TextoAccesos(c.sesion.V_Opciones), Repite('N', 30));
    EXPECT_EQ(TextoCifras(c.sesion.V_Cifras), Repite('S', 23) + Repite('N', 27));  // the login loads her 23 measures
    // Once the password has changed, the key no longer works as a password and only the new one is
    // accepted.
    ASSERT_TRUE(CambiaPass(cn(), "ANA", "nueva"));
    EXPECT_FALSE(EntraUsuario(cn(), "ANA", "ANA").has_value());
    EXPECT_TRUE(EntraUsuario(cn(), "ANA", "nueva").has_value());
}

TEST_F(Usuarios, ElDialogoRevisaYRechazaClavesRepetidas) {
    // A key with an accented capital, used to check that the duplicate test folds "josé" onto
    // "JOSÉ" and not only ASCII letters.
    Agrega(QStringLiteral("JOSÉ"), "B");
    struct Caso {
        const char* modo;
        const char* clave;
        const char* tipo;
        const char* mensaje;
        const char* etiqueta;
        const char* foco;  // box with the focus while the dialog stays; nullptr: dialog closed
    };
    const Caso casos[] = {
        {"Graba", "", "A", "Es necesario Teclear USUARIO", "Error", "T_ClaUsu"},
        {"Graba", "PEDRO", "", "Es necesario Teclear CLASE del Usuario", "Error", "T_Tipo"},
        {"Borra", "", "", "Es necesario Teclear USUARIO", "Error", "T_ClaUsu"},
        {"Cambia", "ZMR", "", "Es necesario Teclear CLASE del Usuario", "Error", "T_Tipo"},
        {"Graba", "zmr", "A", "CLAVE de Usuario YA EXISTE", "Alta", "T_ClaUsu"},
        {"Graba", "josé", "C", "CLAVE de Usuario YA EXISTE", "Alta", "T_ClaUsu"},
        {"Graba", "  ", " ", "Es necesario Teclear USUARIO", "Error", "T_ClaUsu"},  // blanks are no key
        {"Graba", " NUEVO ", " ", "Usuario dado de ALTA", "Ok", nullptr},  // a blank class is one
    };
    // A single recordset is shared by every dialog in the loop, so each successful write is seen
    // by the checks that follow it.
    auto rs = std::make_shared<Recordset>(AbreUsuarios(cn()));
    for (const Caso& k : casos) {
        SCOPED_TRACE(std::string(k.modo) + "|" + k.clave + "|" + k.tipo);
        int refrescos = 0;
        // The refresh callback counts the times the dialog asks the catalogue to reload. Each case
        // expects a reload only when the dialog closed after a write.
        For_CatUs2 d(c.Ent(), rs, [&] { ++refrescos; });
        d.show();
        // The dialog decides what to do from the OK button's caption ("Graba", "Borra", "Cambia").
        // Setting the caption here chooses the mode without going through the catalogue.
        d.findChild<QPushButton*>("Bt_Ok")->setText(QString::fromLatin1(k.modo));
        Teclea(&d, QString::fromUtf8(k.clave), QString::fromUtf8(k.tipo));
        const auto antes = c.srv.mensajes.size();
        Ok(&d);
        // Each click produces exactly one message, whether it succeeds or fails.
        ASSERT_EQ(c.srv.mensajes.size(), antes + 1);
        EsperaMensaje(QString::fromUtf8(k.mensaje), k.etiqueta,
                      k.etiqueta == std::string("Ok") ? Icono::Informacion : Icono::Critico);
        EXPECT_EQ(d.isVisible(), k.foco != nullptr);
        EXPECT_EQ(refrescos, k.foco ? 0 : 1);
        if (k.foco) {
            // On a rejected entry the focus goes back to the box that needs fixing.
            EXPECT_EQ(d.focusWidget(), d.findChild<QLineEdit*>(k.foco));
        }
    }
    // The rejected attempts and the "Borra"/"Cambia" cases added nothing. " NUEVO " was stored
    // trimmed, after the existing users.
    EXPECT_EQ(Claves(), (QStringList{"ZMR", QStringLiteral("JOSÉ"), "NUEVO"}));
    // The class is not trimmed: the one-blank class typed in the last case is stored as it was
    // typed.
    EXPECT_EQ(Lee("NUEVO")->tipo, " ");

    // Any other caption does nothing.
    For_CatUs2 d(c.Ent(), rs, {});
    // The refresh callback is left empty because this caption takes no path that writes, posts a
    // message or reloads.
    d.findChild<QPushButton*>("Bt_Ok")->setText("Otro");
    Teclea(&d, "X", "Y");
    const auto antes = c.srv.mensajes.size();
    Ok(&d);
    EXPECT_EQ(c.srv.mensajes.size(), antes);
    EXPECT_EQ(Claves().size(), 3);
}

// A typed key is taken trimmed: blanks around it neither make a second user that
// reads as the first one nor a user of blanks; the width holds in the engine too.
TEST_F(Usuarios, LaClaveSeRecortaYSuAnchoSeRespeta) {
    const struct {
        const char* tecleada;
        ResultadoAlta esperado;
    } casos[] = {
        {"ZMR ", ResultadoAlta::Existe},
        {" zmr", ResultadoAlta::Existe},
        {"   ", ResultadoAlta::Vacia},
        {"", ResultadoAlta::Vacia},
        {" LUIS  ", ResultadoAlta::Alta},
        {"luis", ResultadoAlta::Existe},
    };
    // Keys are trimmed before the duplicate check. " LUIS  " is stored as LUIS, and "luis" then
    // finds it as an existing key.
    for (const auto& k : casos)
        EXPECT_EQ(AltaUsuario(cn(), QString::fromUtf8(k.tecleada), "B"), k.esperado) << '"' << k.tecleada << '"';
    EXPECT_EQ(Claves(), (QStringList{"ZMR", "LUIS"}));
    // The first password is the trimmed key, not the text as typed with its blanks.
    EXPECT_TRUE(EntraUsuario(cn(), QStringLiteral("LUIS"), QStringLiteral("LUIS")).has_value());
    EXPECT_NO_THROW(AltaUsuario(cn(), Repite('A', 10), "B"));
    // Ten characters fit. Eleven and 200 are refused by the database itself as ErrorBD, and
    // neither leaves a row behind, as the key list below shows.
    EXPECT_THROW(AltaUsuario(cn(), Repite('B', 11), "B"), ErrorBD);
    EXPECT_THROW(AltaUsuario(cn(), Repite('C', 200), "B"), ErrorBD);
    EXPECT_EQ(Claves(), (QStringList{"ZMR", "LUIS", Repite('A', 10)}));

    // The dialog: a key of blanks is no key.
    For_CatUs2 d(c.Ent(), std::make_shared<Recordset>(AbreUsuarios(cn())), {});
    d.findChild<QLineEdit*>(QStringLiteral("T_ClaUsu"))->setText(QStringLiteral("   "));
    d.findChild<QLineEdit*>(QStringLiteral("T_Tipo"))->setText(QStringLiteral("B"));
    d.findChild<QPushButton*>(QStringLiteral("Bt_Ok"))->setText(QStringLiteral("Graba"));
    d.findChild<QPushButton*>(QStringLiteral("Bt_Ok"))->click();
    // The AltaUsuario calls above posted no messages, so the dialog's refusal is the only one
    // recorded.
    ASSERT_EQ(c.srv.mensajes.size(), 1u);
    EXPECT_EQ(c.srv.Ultimo().texto, QStringLiteral("Es necesario Teclear USUARIO"));
    EXPECT_EQ(c.srv.Ultimo().titulo, QStringLiteral("Valtemora <Error>"));
    EXPECT_EQ(Claves().size(), 3);
}

// Another workstation adds the same key, in other letters, between our check and our
// insert: the unique index refuses ours and the person reads the usual message.
TEST_F(Usuarios, AltaSimultaneaEnDosEstacionesDaYaExiste) {
    // A second connection to the same file stands in for the other workstation. BEGIN IMMEDIATE
    // takes the write lock, and its insert of "ana" with folded key "ana" stays uncommitted for
    // now.
    auto otra = Conexion::Abre(c.RutaBase());
    otra->Ejecuta("BEGIN IMMEDIATE");
    otra->Ejecuta("INSERT INTO TB_Usuario (F_ClaUsu, F_Tipo, F_ClaPle) VALUES ('ana', 'B', 'ana')");
    // Our insert waits for the other's lock; while it waits the other commits.
    int veces = 0;
    // The busy handler commits the other station's row on its first call, which releases the lock.
    // It keeps asking for retries for up to 50 calls, and our insert then meets the committed
    // duplicate.
    cn().AlEncontrarOcupada([&](int) {
        if (veces++ == 0) otra->Ejecuta("COMMIT");
        return veces < 50;
    });
    EXPECT_EQ(AltaUsuario(cn(), "ANA", "A"), ResultadoAlta::Existe);
    // Confirms the insert really waited on the lock, so the race in the test actually happened.
    EXPECT_GT(veces, 0);
    // The other station's row keeps its own small-letter spelling, and ours was not added.
    EXPECT_EQ(Claves(), (QStringList{"ZMR", "ana"}));

    // The database itself refuses a key whose folding is there already, also once
    // the index has been lost and the schema brought up to date again.
    EXPECT_THROW(cn().Ejecuta("INSERT INTO TB_Usuario (F_ClaUsu, F_ClaPle) VALUES ('Ana', 'ana')"), ErrorBD);
    // ActualizaEsquema must bring the dropped index back, or the insert of "zmr" below would
    // succeed.
    cn().Ejecuta("DROP INDEX Ind_Usuario");
    ActualizaEsquema(c.sesion);
    EXPECT_THROW(cn().Ejecuta("INSERT INTO TB_Usuario (F_ClaUsu, F_ClaPle) VALUES ('zMr', 'zmr')"), ErrorBD);
}

TEST_F(Usuarios, BajaYCambioActuanSobreLaFilaSeleccionada) {
    Agrega("ANA", "B", Repite('S', 30), Repite('N', 50));
    Agrega("LUIS", "C");
    For_CatUsu w(c.Ent());
    ASSERT_EQ(Lista(w), (QStringList{"ZMR/A", "ANA/B", "LUIS/C"}));

    // A double click on a row opens the change for that row.
    auto* g = w.findChild<QTableView*>("G_Aux");
    // The window must be shown and exposed before visualRect returns real geometry. The single
    // click makes the row current before the double click opens it.
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    const QRect r = g->visualRect(g->model()->index(2, w.Usuarios()->IndiceCampo("F_ClaUsu")));
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, r.center());
    ConDialogo([&] { QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, r.center()); }, [&](QWidget* d) {
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Cambio de Usuario"));
        EXPECT_EQ(d->findChild<QPushButton*>("Bt_Ok")->text(), QStringLiteral("Cambia"));
        EXPECT_EQ(d->findChild<QLineEdit*>("T_ClaUsu")->text(), QStringLiteral("LUIS"));
        EXPECT_FALSE(d->findChild<QLineEdit*>("T_ClaUsu")->isEnabled());
        EXPECT_TRUE(d->findChild<QLineEdit*>("T_Tipo")->isEnabled());
        d->findChild<QLineEdit*>("T_Tipo")->setText("0");
        Ok(d);
    });
    EsperaMensaje("Usuario ACTUALIZADO", "Ok", Icono::Informacion);
    // Class "0" now sorts ahead of "A", so LUIS moves to the first row after the refresh.
    EXPECT_EQ(Lista(w), (QStringList{"LUIS/0", "ZMR/A", "ANA/B"}));
    EXPECT_EQ(w.Usuarios()->Actual(), 0);  // after the refresh the first row is current

    // Delete: the selected row, whatever the disabled boxes show.
    Selecciona(w, 2);
    ConDialogo([&] { w.findChild<QPushButton*>("Bt_Baja")->click(); }, [&](QWidget* d) {
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Baja de Usuarios"));
        EXPECT_EQ(d->findChild<QLineEdit*>("T_ClaUsu")->text(), QStringLiteral("ANA"));
        EXPECT_FALSE(d->findChild<QLineEdit*>("T_ClaUsu")->isEnabled());
        EXPECT_FALSE(d->findChild<QLineEdit*>("T_Tipo")->isEnabled());
        d->findChild<QLineEdit*>("T_ClaUsu")->setText("LUIS");
        Ok(d);
    });
    EsperaMensaje("Usuario Dado de BAJA", "Ok", Icono::Informacion);
    EXPECT_EQ(Claves(), (QStringList{"ZMR", "LUIS"}));
    EXPECT_EQ(Lista(w), (QStringList{"LUIS/0", "ZMR/A"}));

    // The built-in user, also stored in small letters, is never deleted; the dialog closes.
    cn().Ejecuta("UPDATE TB_Usuario SET F_ClaUsu = 'zmr' WHERE F_ClaUsu = 'ZMR'");
    w.LlenaGrid();
    Selecciona(w, 1);
    const bool abierto =
        ConDialogo([&] { w.findChild<QPushButton*>("Bt_Baja")->click(); }, [&](QWidget* d) { Ok(d); });
    EXPECT_FALSE(abierto);
    EsperaMensaje("Imposible dar de BAJA a Usuario ZMR", "Error", Icono::Critico);
    EXPECT_EQ(Claves(), (QStringList{"zmr", "LUIS"}));

    // A class change keeps key, password and flags.
    const auto antes = Lee("LUIS");
    // A fresh recordset and a dialog driven directly, with no grid, to check what the change
    // writes.
    auto rs = std::make_shared<Recordset>(AbreUsuarios(cn()));
    rs->MueveA(0);
    For_CatUs2 d(c.Ent(), rs, {});
    d.findChild<QPushButton*>("Bt_Ok")->setText("Cambia");
    Teclea(&d, "LUIS", "Z");
    Ok(&d);
    const auto despues = Lee("LUIS");
    EXPECT_EQ(despues->tipo, "Z");
    EXPECT_EQ(despues->pass, antes->pass);
    EXPECT_EQ(despues->acceso, antes->acceso);
    EXPECT_EQ(despues->cifras, antes->cifras);
}

TEST_F(Usuarios, FilaCambiadaPorOtraEstacionNoSeSobrescribe) {
    Agrega("ANA", "B");
    // Row 1 is ANA in class order. The update behind the recordset's back makes its copy of the
    // row stale, much as another station's change would.
    auto rs = std::make_shared<Recordset>(AbreUsuarios(cn()));
    rs->MueveA(1);
    cn().Ejecuta("UPDATE TB_Usuario SET F_Tipo = 'X' WHERE F_ClaUsu = 'ANA'");
    int refrescos = 0;
    For_CatUs2 d(c.Ent(), rs, [&] { ++refrescos; });
    d.findChild<QPushButton*>("Bt_Ok")->setText("Borra");
    Teclea(&d, "ANA", "B");
    // The delete compares against the stale row and is refused with an error. The catalogue is
    // still asked to reload, and ANA keeps the other change.
    Ok(&d);
    EXPECT_EQ(c.srv.Ultimo().titulo, QStringLiteral("Valtemora <Error>"));
    EXPECT_EQ(refrescos, 1);
    EXPECT_EQ(Lee("ANA")->tipo, "X");
    EXPECT_EQ(c.srv.terminado, -1);
}

TEST_F(Usuarios, ListaVaciaDeshabilitaBotonesYCifrasNoHaceNada) {
    // With no users at all, not even ZMR, the grid is hidden, and the buttons that need a selected
    // row are disabled.
    cn().Ejecuta("DELETE FROM TB_Usuario");
    For_CatUsu w(c.Ent());
    w.show();
    EXPECT_FALSE(w.findChild<QTableView*>("G_Aux")->isVisible());
    for (const char* b : {"Bt_Baja", "Bt_Cambia", "Bt_Imprime", "Bt_Acceso"})
        EXPECT_FALSE(w.findChild<QPushButton*>(b)->isEnabled()) << b;
    for (const char* b : {"Bt_Alta", "Bt_Cifra"}) EXPECT_TRUE(w.findChild<QPushButton*>(b)->isEnabled()) << b;
    w.findChild<QPushButton*>("Bt_Cifra")->click();  // returns at once: no dialog waits
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_TRUE(c.srv.mensajes.empty());
}

// ---- Permission windows ---------------------------------------------------------

class Permisos : public Usuarios {
protected:
    // Permission windows edit ANA's row through the shared recordset while ZMR is logged in. This
    // lets the tests tell the edited user's flags apart from the session's own.
    void SetUp() override {
        Usuarios::SetUp();
        // The logged-in ZMR: every option, every measure but F_Costo.
        ASSERT_TRUE(EntraUsuario(cn(), "ZMR", "clave").has_value());
        // The sixth measure is F_Costo, the one flag set to N for ZMR. The test that opens the
        // measure window toggles that same row 6 for ANA.
        CargaCifras(c.sesion.V_Cifras, Repite('S', 5) + "N" + Repite('S', 44));
        // ANA: a short access string with a small "s", measures "S" beyond the 23.
        Agrega("ANA", "B", "SNs", "NNNNNS" + Repite('S', 44));
        usuarios = std::make_shared<Recordset>(AbreUsuarios(cn()));
        // Row 1 of the list ordered by class is ANA, the user both windows open on.
        usuarios->MueveA(1);
    }
    // Grid rows and columns count from 1, and column 2 holds the "Aut." flag.
    static QStringList Aut(VentanaPermisos& v) {
        auto* g = v.findChild<IGrid*>("G_Acc");
        QStringList r;
        for (int i = 1; i <= g->RowCount(); ++i) r << g->CellText(i, 2);
        return r;
    }
    static void SiNo(VentanaPermisos& v, int fila) {
        auto* g = v.findChild<IGrid*>("G_Acc");
        g->SetCurRow(fila);
        v.findChild<QPushButton*>("Bt_SiNo")->click();
    }
    std::shared_ptr<Recordset> usuarios;
};

TEST_F(Permisos, AccesosMuestraAlternaYGuardaLaCadena) {
    For_Acceso v(c.Ent(), usuarios);
    v.PonUsuario("ANA");
    EXPECT_EQ(v.windowTitle(), QStringLiteral("Seguridad en ACCESOS"));
    EXPECT_EQ(v.findChild<QPushButton*>("Bt_SiNo")->text(), QStringLiteral("       Acceso     Si / No"));
    auto* g = v.findChild<IGrid*>("G_Acc");
    ASSERT_EQ(g->RowCount(), 14);
    EXPECT_EQ(g->ColHeaderText(1), QStringLiteral("Opción"));
    EXPECT_EQ(g->ColWidth(1), 200);
    EXPECT_EQ(g->ColHeaderText(2), QStringLiteral("Aut."));
    EXPECT_EQ(g->CellText(1, 1), QStringLiteral(" Sub-Clasificaciones Clientes"));
    EXPECT_EQ(Aut(v), QStringList({"S", "N", "s"}) + QStringList(11, QString()));

    // With row 0 current there is no current row, so the toggle works on row 1 and makes it
    // current.
    g->SetCurRow(0);
    v.findChild<QPushButton*>("Bt_SiNo")->click();  // no current row: row 1
    EXPECT_EQ(g->CellText(1, 2), "N");
    EXPECT_EQ(g->CurRow(), 1);
    SiNo(v, 3);  // "s" → "S"
    SiNo(v, 5);  // empty → "S"
    SiNo(v, 2);  // "N" → "S"
    SiNo(v, 2);  // and back
    EXPECT_EQ(Aut(v), QStringList({"N", "N", "S", "", "S"}) + QStringList(9, QString()));
    v.findChild<QPushButton*>("Bt_Salir")->click();
    // On saving, the lowercase "s" that was toggled is stored as "S", and rows left empty are
    // stored as N. The string is padded with N to 30 options.
    EXPECT_EQ(Lee("ANA")->acceso, "NNSNS" + Repite('N', 25));
    EXPECT_EQ(v.result(), QDialog::Accepted);
}

TEST_F(Permisos, CifrasGuardaNMasAllaDeLas23YElCierreNoGuarda) {
    {
        For_Cifra v(c.Ent(), usuarios);
        EXPECT_EQ(v.windowTitle(), QStringLiteral("Seguridad en CIFRAS"));
        EXPECT_EQ(v.findChild<QPushButton*>("Bt_SiNo")->text(), QStringLiteral("        Cifra         Si / No"));
        EXPECT_EQ(v.findChild<IGrid*>("G_Acc")->RowCount(), 23);
        EXPECT_EQ(v.findChild<IGrid*>("G_Acc")->ColHeaderText(1), QStringLiteral("Cifra"));
        // This toggle is only there to be thrown away by the close box below.
        SiNo(v, 1);
        v.show();
        v.close();  // the close box saves nothing
    }
    EXPECT_EQ(Lee("ANA")->cifras, "NNNNNS" + Repite('S', 44));
    {
        For_Cifra v(c.Ent(), usuarios);
        v.findChild<QPushButton*>("Bt_Salir")->click();
    }
    // Saving writes the 23 shown measures as they stand and turns the remaining 27 of the 50 into
    // N, even though ANA had S there.
    EXPECT_EQ(Lee("ANA")->cifras, "NNNNNS" + Repite('S', 17) + Repite('N', 27));
}

TEST_F(Permisos, EditarAOtroNoCambiaLosPermisosDelUsuarioEnSesion) {
    const QString opciones = TextoAccesos(c.sesion.V_Opciones);
    const QString cifras = TextoCifras(c.sesion.V_Cifras);
    ASSERT_TRUE(CifraVisible(c.sesion.V_Cifras, "F_Unidad"));
    ASSERT_FALSE(CifraVisible(c.sesion.V_Cifras, "F_Costo"));
    {
        For_Cifra v(c.Ent(), usuarios);
        SiNo(v, 6);  // ANA's F_Costo is "S"; toggled to "N"
        SiNo(v, 1);
        v.findChild<QPushButton*>("Bt_Salir")->click();
    }
    {
        For_Acceso v(c.Ent(), usuarios);
        SiNo(v, 1);
        v.findChild<QPushButton*>("Bt_Salir")->click();
    }
    EXPECT_EQ(TextoAccesos(c.sesion.V_Opciones), opciones);
    EXPECT_EQ(TextoCifras(c.sesion.V_Cifras), cifras);
    EXPECT_TRUE(CifraVisible(c.sesion.V_Cifras, "F_Unidad"));
    EXPECT_FALSE(CifraVisible(c.sesion.V_Cifras, "F_Costo"));
    // Row 1 turned from N to S and row 6 from S to N, so ANA's flags change while the session's
    // copies checked above stay the same.
    EXPECT_EQ(Lee("ANA")->cifras.left(6), "SNNNNN");
}

TEST_F(Permisos, UsuarioDesaparecidoNoMuestraNiGuardaNada) {
    // ANA is deleted after the recordset was opened, so the window finds no row for her. Toggling
    // and saving then have nothing to work on.
    cn().Ejecuta("DELETE FROM TB_Usuario WHERE F_ClaUsu = 'ANA'");
    For_Acceso v(c.Ent(), usuarios);
    EXPECT_EQ(v.findChild<IGrid*>("G_Acc")->RowCount(), 0);
    v.findChild<QPushButton*>("Bt_SiNo")->click();
    v.findChild<QPushButton*>("Bt_Salir")->click();
    EXPECT_EQ(Claves(), QStringList{"ZMR"});
    EXPECT_EQ(c.srv.terminado, -1);
}

// What a new user goes through: added by ZMR, given the client option only, and
// after her next login she sees just that entry.
TEST_F(Permisos, UnaUsuariaNuevaVeSoloLoQueSeLeConcede) {
    For_CatUsu w(c.Ent());
    ConDialogo([&] { w.findChild<QPushButton*>("Bt_Alta")->click(); }, [&](QWidget* d) {
        Teclea(d, "EVA", "B");
        Ok(d);
    });
    // The new user's place in the list depends on the order by class, so it is looked up rather
    // than assumed.
    const int fila = Lista(w).indexOf("EVA/B");
    ASSERT_GE(fila, 0);
    Selecciona(w, fila);
    ConDialogo([&] { w.findChild<QPushButton*>("Bt_Acceso")->click(); }, [&](QWidget* d) {
        auto* v = qobject_cast<For_Acceso*>(d);
        ASSERT_NE(v, nullptr);
        EXPECT_EQ(v->findChild<QLabel*>("L_ClaUsu")->text(), QStringLiteral("EVA"));
        SiNo(*v, 1);
        v->findChild<QPushButton*>("Bt_Salir")->click();
    });
    // Only the first option, the client catalogue, is granted. The rest are padded with N to 30.
    EXPECT_EQ(Lee("EVA")->acceso, "S" + Repite('N', 29));

    ASSERT_TRUE(EntraEnSesion(c.sesion, "eva", "EVA"));
    MDI_Main m(c.Ent());
    m.HabilitaMenus();
    QStringList habilitados;
    // Rows 1 to 14 of the session's option table give each menu's name in column 1. Only the menus
    // for granted options should be enabled.
    for (int i = 1; i <= 14; ++i) {
        const QString menu = c.sesion.V_Opciones.filas[i][1];
        if (Menu(m, menu)->isEnabled()) habilitados << menu;
    }
    EXPECT_EQ(habilitados, QStringList{"M_CatCli"});
    EXPECT_TRUE(Boton(m, "Clientes")->isEnabled());
    EXPECT_FALSE(Boton(m, "Ventas")->isEnabled());
}

TEST_F(Permisos, LasListasSeImprimenPorLaVistaPrevia) {
    QStringList textos;
    const QString pdf = c.Ruta("reporte.pdf");
    {
        // Each print goes through the preview into the PDF. This callback extracts its text once
        // per print, so the prints arrive in order: the list, the options window, then the
        // measures window.
        const VistaEnPdf vista(pdf, [&] {
            QProcess t;
            t.start("pdftotext", {"-layout", pdf, "-"});
            t.waitForFinished(60000);
            textos << QString::fromUtf8(t.readAllStandardOutput()).simplified();
        });
        {
            For_CatUsu w(c.Ent());
            Selecciona(w, 1);
            w.findChild<QPushButton*>("Bt_Imprime")->click();
            // Printing the list leaves the first row current, not the row chosen before.
            EXPECT_EQ(w.Usuarios()->Actual(), 0);
        }
        for (VentanaPermisos* v : std::initializer_list<VentanaPermisos*>{new For_Acceso(c.Ent(), usuarios),
                                                                          new For_Cifra(c.Ent(), usuarios)}) {
            v->PonUsuario("ANA");
            v->findChild<QPushButton*>("Bt_Imprime")->click();
            delete v;
        }
    }

    ASSERT_EQ(textos.size(), 3);
    for (const char* t : {"Catalogo de Usuarios", "Usuario", "Clase", "ZMR A", "ANA B"})
        EXPECT_TRUE(textos[0].contains(t)) << t;
    EXPECT_FALSE(textos[0].contains("argon2"));  // the hidden password column stays out
    for (const char* t : {"ACCESO DE OPCIONES VALTEMORA", "SEGURIDAD A USUARIO", "ANA", "Opción", "Aut.",
                          "Sub-Clasificaciones Clientes S", "Sub-Clasificaciones Productos s"})
        EXPECT_TRUE(textos[1].contains(QString::fromUtf8(t))) << t;
    for (const char* t : {"AUTORIZACION DE CIFRAS VALTEMORA", "AUTORIZACION A USUARIO", "Cifra", "Costo S"})
        EXPECT_TRUE(textos[2].contains(QString::fromUtf8(t))) << t;
    // Printing posts no messages.
    EXPECT_TRUE(c.srv.mensajes.empty());
}

}  // namespace
