// The layout window: its checks, the question, the run with its closing message, and
// a run that fails.
#include "app/Ventanas.h"
#include "catalogues/SubClasificaciones.h"
#include "catalogues/ui/For_SubCla.h"
#include "core/Mod_Valtemora.h"
#include "core/Nombres.h"
#include "core/db/Conexion.h"
#include "core/ui/MDI_Main.h"
#include "tests/fixtures/CarpetaPrueba.h"
#include "tests/fixtures/DialogosPrueba.h"
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QProgressBar>
#include <QPushButton>
#include <QtTest/QTest>
#include <gtest/gtest.h>
#include "core/ui/SesionPrograma.h"

namespace {

class SubCla : public ::testing::Test {
protected:
    void SetUp() override {
        c.AbreBases();
        cn().Ejecuta("UPDATE TB_Parametro SET F_TCC = 2, F_NCC = '1224000000', F_TCV = 0, F_NCV = '0000000000', "
                     "F_TCP = 1, F_NCP = '1300000000'");
        LeeSubClasificaciones(c.sesion);
        for (int i = 0; i < 10; ++i)
            cn().Ejecuta("INSERT INTO TB_Cliente (F_CV, F_ClaCli, F_Clasif, F_StsCli, F_CC1) VALUES ('C', ?, 'ABCDE', 'A', 'h')",
                         {QString::number(i)});
        cn().Ejecuta("INSERT INTO TB_Producto (F_ClaPro, F_LinPro, F_StsPro, F_CP1) VALUES ('P1', 'LINEA', 'A', 'h')");
    }
    Conexion& cn() { return *c.sesion.Cn_Base; }
    template <class T>
    static T* Hijo(QWidget& w, const char* nombre) {
        T* h = w.findChild<T*>(QLatin1String(nombre));
        EXPECT_NE(h, nullptr) << nombre;
        return h;
    }
    QStringList Estado() { return VolcadoTabla(cn(), "TB_Parametro") + VolcadoTabla(cn(), "TB_TitCls") +
                                  VolcadoTabla(cn(), "TB_Cliente") + VolcadoTabla(cn(), "TB_Producto"); }

    CarpetaPrueba c;
};

TEST_F(SubCla, AbreConLoGuardadoYSinMarcasRechazaElProceso) {
    GrabaTituloSubCls(cn(), "C", 2, "Zona");
    For_SubCla d(c.Ent());
    d.show();
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Generación Sub-Clasificaciones"));
    EXPECT_EQ(Hijo<QLineEdit>(d, "T_C1")->text(), "1");
    EXPECT_EQ(Hijo<QLineEdit>(d, "T_C2n")->text(), "4");
    EXPECT_EQ(Hijo<QLineEdit>(d, "T_P1n")->text(), "3");
    EXPECT_EQ(Hijo<QLineEdit>(d, "T_NC2")->text(), "Zona");
    EXPECT_EQ(Hijo<QLineEdit>(d, "T_NC3")->text(), "3");  // untitled: its number
    EXPECT_FALSE(Hijo<QLineEdit>(d, "T_TC")->isVisible());
    EXPECT_FALSE(Hijo<QProgressBar>(d, "Pr_Pro1")->isVisible());
    const QStringList antes = Estado();

    // Nothing ticked, and ticked then cleared again, are the same refusal.
    for (int vuelta = 0; vuelta < 2; ++vuelta) {
        if (vuelta == 1) {
            Hijo<QCheckBox>(d, "Ch_Pro")->setChecked(true);
            Hijo<QCheckBox>(d, "Ch_Pro")->setChecked(false);
        }
        Hijo<QPushButton>(d, "Bt_Ok")->click();
        ASSERT_EQ(c.srv.mensajes.size(), size_t(vuelta + 1));
        EXPECT_EQ(c.srv.Ultimo().texto, QStringLiteral("Debe Seleccionar al menos una Sub-Clasificación a generar"));
        EXPECT_EQ(c.srv.Ultimo().titulo, "Valtemora <Error>");
        EXPECT_EQ(c.srv.Ultimo().icono, Icono::Critico);
        EXPECT_EQ(d.focusWidget(), Hijo<QCheckBox>(d, "Ch_Cli"));
    }
    // Answering No stores nothing and keeps the window with its edits.
    Hijo<QCheckBox>(d, "Ch_Cli")->setChecked(true);
    Hijo<QLineEdit>(d, "T_C1")->setText("3");
    c.srv.respuestas = {Respuesta::No};
    Hijo<QPushButton>(d, "Bt_Ok")->click();
    EXPECT_EQ(c.srv.Ultimo().texto, QStringLiteral("¿Esta Ud. Seguro de Iniciar el proceso de Sub-Clasificación?"));
    EXPECT_EQ(c.srv.Ultimo().titulo, "Valtemora <Confirmar>");
    EXPECT_EQ(Estado(), antes);
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(Hijo<QLineEdit>(d, "T_C1")->text(), "3");
}

// The window opens with the focus on its first control, the clients' check box, as
// the menu opens it (modal) and as a window inside the main window: Space at once
// ticks it and says nothing; Enter at once presses Aceptar, which refuses the run
// with nothing ticked.
TEST_F(SubCla, AbreConElFocoEnSuPrimerControl) {
    MDI_Main m(c.Ent());
    RegistraVentanas(&m);
    m.show();
    m.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&m));
    const auto pulsa = [this](QWidget& d, Qt::Key tecla) {
        auto* clientes = Hijo<QCheckBox>(d, "Ch_Cli");
        ASSERT_EQ(QApplication::focusWidget(), clientes)
            << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "none");
        // Its focus frame is drawn at once (the style draws it only on a window that
        // took a key's focus change).
        EXPECT_TRUE(clientes->window()->testAttribute(Qt::WA_KeyboardFocusChange));
        c.srv.mensajes.clear();
        QTest::keyClick(QApplication::focusWidget(), tecla);
        if (tecla == Qt::Key_Space) {
            EXPECT_TRUE(c.srv.mensajes.empty()) << c.srv.Textos().join(QLatin1Char('|')).toStdString();
            EXPECT_TRUE(clientes->isChecked());
        } else {
            ASSERT_EQ(c.srv.mensajes.size(), 1u);
            EXPECT_EQ(c.srv.Ultimo().texto, QStringLiteral("Debe Seleccionar al menos una Sub-Clasificación a generar"));
            EXPECT_EQ(c.srv.Ultimo().titulo, "Valtemora <Error>");
            EXPECT_EQ(c.srv.Ultimo().icono, Icono::Critico);
            EXPECT_FALSE(clientes->isChecked());
        }
        EXPECT_TRUE(d.isVisible());
    };
    for (const Qt::Key tecla : {Qt::Key_Space, Qt::Key_Return}) {
        SCOPED_TRACE(tecla == Qt::Key_Space ? "Space" : "Enter");
        {
            SCOPED_TRACE("modal");
            QString nombre;
            AlAbrirActiva([&](QWidget& d) { pulsa(d, tecla); }, &nombre);
            m.Activa(QStringLiteral("M_ProSub"));
            EXPECT_EQ(nombre, QStringLiteral("For_SubCla"));
        }
        {
            SCOPED_TRACE("dentro de la ventana principal");
            QMdiSubWindow* s = m.MuestraHija(QStringLiteral("For_SubCla"), [&] { return new For_SubCla(m.Ent()); });
            ASSERT_TRUE(s && s->widget());
            QApplication::processEvents();
            pulsa(*s->widget(), tecla);
            s->close();
            QApplication::processEvents();
        }
    }
}

// A title of a ticked kind with a separator of the saved queries is refused before
// the question, the focus on its box; an unticked kind's boxes are not stored and
// not looked at.
TEST_F(SubCla, TituloConSeparadorDeConsultasSeRechaza) {
    For_SubCla d(c.Ent());
    d.show();
    const QStringList antes = Estado();
    Hijo<QLineEdit>(d, "T_NP2")->setText("Li@nea");
    Hijo<QLineEdit>(d, "T_NC4")->setText("Zo|na");
    Hijo<QCheckBox>(d, "Ch_Cli")->setChecked(true);
    Hijo<QPushButton>(d, "Bt_Ok")->click();
    ASSERT_EQ(c.srv.mensajes.size(), 1u);
    EXPECT_EQ(c.srv.Ultimo().texto, QStringLiteral("Imposible utilizar | en el Título de la Sub-Clasificación\n"
                                                   "Es el separador de las Consultas Grabadas"));
    EXPECT_EQ(c.srv.Ultimo().titulo, "Valtemora <Error>");
    EXPECT_EQ(d.focusWidget(), Hijo<QLineEdit>(d, "T_NC4"));
    EXPECT_EQ(Estado(), antes);
    EXPECT_TRUE(d.isVisible());
}

// Only the ticked kind is stored and generated, although the other panels were
// edited; the count goes back unchanged; the bar ends at 100 and the window closes.
TEST_F(SubCla, GeneraLosTiposMarcadosYCierra) {
    For_SubCla d(c.Ent());
    d.show();
    Hijo<QLineEdit>(d, "T_C1")->setText("5");
    Hijo<QLineEdit>(d, "T_P1")->setText("2");
    Hijo<QLineEdit>(d, "T_P1n")->setText("2");
    Hijo<QLineEdit>(d, "T_NP1")->setText(" Familia ");
    Hijo<QCheckBox>(d, "Ch_Pro")->setChecked(true);
    c.srv.respuestas = {Respuesta::Si};
    Hijo<QPushButton>(d, "Bt_Ok")->click();

    ASSERT_EQ(c.srv.mensajes.size(), 2u);
    EXPECT_EQ(c.srv.Ultimo().texto, QStringLiteral("Proceso de Sub-Clasificación ha terminado Exitosamente!!"));
    EXPECT_EQ(c.srv.Ultimo().titulo, "Valtemora <Ok>");
    EXPECT_EQ(c.srv.Ultimo().icono, Icono::Exclamacion);
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(Hijo<QProgressBar>(d, "Pr_Pro1")->value(), 100);
    EXPECT_EQ(cn().Valor("SELECT F_TCC || F_NCC || '/' || F_TCP || F_NCP FROM TB_Parametro").toString(),
              "21224000000/12200000000");
    EXPECT_EQ(cn().Valor("SELECT F_CP1 || '|' || F_CP2 FROM TB_Producto").toString(), "IN|     ");
    EXPECT_EQ(cn().Valor("SELECT count(*) FROM TB_Cliente WHERE F_CC1 = 'h'").toInt(), 10);
    EXPECT_EQ(TituloSubCls(cn(), "P", 1), "Familia");
    EXPECT_EQ(c.sesion.pro.ini[1], 2);
    EXPECT_EQ(c.sesion.cli.ini[1], 1);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// The progress bar shown while the layouts run takes no room from the boxes above it.
TEST_F(SubCla, LaBarraDeAvanceNoApretaLasCajas) {
    For_SubCla d(c.Ent());
    d.show();
    QApplication::processEvents();
    std::vector<std::pair<QLineEdit*, int>> altos;
    for (QLineEdit* e : d.findChildren<QLineEdit*>())
        if (e->isVisible()) altos.emplace_back(e, e->height());
    ASSERT_FALSE(altos.empty());
    Hijo<QCheckBox>(d, "Ch_Pro")->setChecked(true);
    c.srv.respuestas = {Respuesta::Si};
    Hijo<QPushButton>(d, "Bt_Ok")->click();

    ASSERT_TRUE(Hijo<QProgressBar>(d, "Pr_Pro1")->isVisibleTo(&d));
    for (const auto& [e, alto] : altos) EXPECT_EQ(e->height(), alto) << e->objectName().toStdString();
}

// A write refused halfway: the person reads why, never the success message; the
// window is usable again, the pointer is back; rows written before stay written.
TEST_F(SubCla, UnFalloNoMuestraElMensajeDeExito) {
    cn().EjecutaScript("CREATE TRIGGER Falla BEFORE UPDATE OF F_CC1 ON TB_Cliente WHEN OLD.F_ClaCli = '6' "
                       "BEGIN SELECT RAISE(ABORT, 'disco lleno'); END");
    For_SubCla d(c.Ent());
    d.PonFilasPorLote(3);
    d.show();
    Hijo<QCheckBox>(d, "Ch_Cli")->setChecked(true);
    c.srv.respuestas = {Respuesta::Si};
    Hijo<QPushButton>(d, "Bt_Ok")->click();

    ASSERT_EQ(c.srv.mensajes.size(), 2u);
    EXPECT_TRUE(c.srv.Ultimo().texto.startsWith(QStringLiteral("Proceso de Sub-Clasificación NO terminado")));
    EXPECT_TRUE(c.srv.Ultimo().texto.contains("disco lleno"));
    EXPECT_EQ(c.srv.Ultimo().titulo, "Valtemora <Error>");
    EXPECT_FALSE(c.srv.Textos().contains(QStringLiteral("Proceso de Sub-Clasificación ha terminado Exitosamente!!")));
    EXPECT_TRUE(d.isVisible());
    EXPECT_TRUE(d.isEnabled());
    EXPECT_NE(d.result(), QDialog::Accepted);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(cn().Valor("SELECT count(*) FROM TB_Cliente WHERE F_CC1 = 'AB'").toInt(), 6);  // batches 0-2, 3-5
    EXPECT_FALSE(cn().EnTransaccion());
}

}  // namespace
