// The main window after a process window opened from its menu has shown its closing
// message and closed: the main window is the active one again, and the menus' keys
// (Alt and the underlined letter) work at once, without a click first.
#include "app/Ventanas.h"
#include "catalogues/ui/For_SubCla.h"
#include "core/Accesos.h"
#include "core/db/Conexion.h"
#include "core/ui/MDI_Main.h"
#include "core/ui/SesionPrograma.h"
#include "tests/fixtures/CarpetaPrueba.h"
#include "tests/fixtures/DialogosPrueba.h"
#include "tests/fixtures/ConstructorPrueba.h"
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QtTest/QTest>
#include <functional>
#include <gtest/gtest.h>

namespace {

class ActivacionTrasProceso : public ::testing::Test {
protected:
    void SetUp() override {
        AbreBasesConsulta(c);
        CargaAccesos(c.sesion.V_Opciones, QString(30, QLatin1Char('S')));
        c.sesion.Cn_Base->Ejecuta(QStringLiteral("UPDATE TB_Parametro SET F_TCC = 2, F_NCC = '1224000000', F_TCV = 0, "
                                                 "F_NCV = '0000000000', F_TCP = 1, F_NCP = '1300000000'"));
        LeeSubClasificaciones(c.sesion);
        RegistraVentanas(&m);
        m.HabilitaMenus();
        m.show();
        m.activateWindow();
        QApplication::processEvents();
    }

    // Chooses the menu entry; its modal window, as soon as it shows, is made the active
    // window (as the window manager does), filled by `llena` and run with its first
    // button, answering Yes to the question. Answers the window's name and the
    // messages it showed.
    QString Corre(const char* menu, const std::function<void(QWidget&)>& llena = {}) {
        QString nombre;
        c.srv.respuestas = {Respuesta::Si};
        // A process that kept its window open is closed; the check below fails.
        AlAbrirActiva(
            [&llena](QWidget& d) {
                if (llena) llena(d);
                d.findChild<QPushButton*>(QStringLiteral("Bt_Ok"))->click();
            },
            &nombre);
        m.Activa(QString::fromLatin1(menu));
        for (int i = 0; i < 5; ++i) QApplication::processEvents();
        return nombre;
    }

    // Alt and the letter of a menu's caption: answers whether that menu opened. The
    // menu is closed again.
    bool AbreConTeclas(Qt::Key letra, const char* accion) {
        QTest::keyClick(&m, letra, Qt::AltModifier);
        QApplication::processEvents();
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        const bool abierto = menu && menu->menuAction() == m.findChild<QAction*>(QLatin1String(accion));
        if (QWidget* p = QApplication::activePopupWidget()) p->close();
        QApplication::processEvents();
        return abierto;
    }

    CarpetaPrueba c;
    MDI_Main m{c.Ent()};
};

TEST_F(ActivacionTrasProceso, LaVentanaPrincipalVuelveActivaYSusTeclasFuncionan) {
    struct Caso {
        const char* menu;
        const char* ventana;
        const char* cierre;
        std::function<void(QWidget&)> llena;
    };
    const Caso casos[] = {
        {"M_ComBD", "For_ComBD", "Proceso de COMPACTACION se ha efectuado correctamente!!!", {}},
        {"M_ProDep", "For_Depura", "Proceso de DEPURACION Efectuado Correctamente!!!", {}},
        {"M_ProSub", "For_SubCla", "Proceso de Sub-Clasificación ha terminado Exitosamente!!",
         [](QWidget& d) {
             d.findChild<QLineEdit*>(QStringLiteral("T_P1"))->setText(QStringLiteral("2"));
             d.findChild<QLineEdit*>(QStringLiteral("T_P1n"))->setText(QStringLiteral("2"));
             d.findChild<QCheckBox*>(QStringLiteral("Ch_Pro"))->setChecked(true);
         }},
    };
    // With a builder open too: the focus goes back to it and it stays the active
    // working window.
    for (bool conConstructor : {false, true}) {
        if (conConstructor) m.Activa(QStringLiteral("M_RepCxc"));
        QMdiSubWindow* hija = m.Area()->activeSubWindow();
        for (const Caso& k : casos) {
            SCOPED_TRACE(std::string(k.menu) + (conConstructor ? " con constructor" : ""));
            c.srv.mensajes.clear();
            EXPECT_EQ(Corre(k.menu, k.llena), QString::fromLatin1(k.ventana));
            ASSERT_FALSE(c.srv.mensajes.empty());
            EXPECT_EQ(c.srv.Ultimo().texto, QString::fromUtf8(k.cierre));
            EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
            EXPECT_EQ(QApplication::activeWindow(), &m);
            EXPECT_EQ(m.Area()->activeSubWindow(), hija);
            if (hija) EXPECT_TRUE(hija->isAncestorOf(QApplication::focusWidget()));
            EXPECT_TRUE(AbreConTeclas(Qt::Key_P, "M_Procesos"));
            EXPECT_TRUE(AbreConTeclas(Qt::Key_C, "M_Catalogos"));
        }
    }
}

}  // namespace
