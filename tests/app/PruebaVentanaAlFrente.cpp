// With both query builders open, a window opened over the one the person works in
// (a catalogue, the sub-classifications, Descripciones, the users, a process or
// settings window of the menu, a builder's saved-query or lookup dialog) gives the
// place back when it closes: that builder is again the active working window, in
// front, with the keyboard focus on the control that had it. Never the builder
// opened first, nor the first control of the main window's chain.
#include "app/Ventanas.h"
#include "core/Accesos.h"
#include "core/db/Conexion.h"
#include "core/ui/MDI_Main.h"
#include "core/ui/SesionPrograma.h"
#include "queries/ui/ArrastreCampos.h"
#include "queries/ui/ConstructorConsulta.h"
#include "receivables/ui/For_RepCxc.h"
#include "sales/ui/For_RepVen.h"
#include "tests/fixtures/CarpetaPrueba.h"
#include "tests/fixtures/ConstructorPrueba.h"
#include "tests/fixtures/DialogosPrueba.h"
#include "tests/fixtures/MenuPrincipal.h"
#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTimer>
#include <QtTest/QTest>
#include <functional>
#include <gtest/gtest.h>

namespace {

// How the person closes the window.
enum class Cierre {
    Salir,   // its "Salir" button
    Cruz,    // the close box of its frame
    Escape,  // the Escape key
};

const char* Nombre(Cierre c) {
    switch (c) {
    case Cierre::Salir: return "Salir";
    case Cierre::Cruz: return "cruz";
    case Cierre::Escape: return "Escape";
    }
    return "";
}

class VentanaAlFrente : public ::testing::Test {
protected:
    void SetUp() override {
        AbreBasesConsulta(c);
        CargaAccesos(c.sesion.V_Opciones, QString(30, QLatin1Char('S')));
        c.sesion.V_VerSAE = 5;
        c.sesion.Cn_Base->Ejecuta(QStringLiteral("UPDATE TB_Parametro SET F_TCC = 2, F_NCC = '1224000000', F_TCV = 0, "
                                                 "F_NCV = '0000000000', F_TCP = 1, F_NCP = '1300000000'"));
        LeeSubClasificaciones(c.sesion);
    }

    // Closes the window `w` as the person would.
    static void Cierra(QWidget* w, Cierre como) {
        switch (como) {
        case Cierre::Salir:
            if (auto* b = w->findChild<QPushButton*>(QStringLiteral("Bt_Salir"))) b->click();
            else ADD_FAILURE() << w->objectName().toStdString() << " has no Salir";
            break;
        case Cierre::Cruz:
            if (auto* s = qobject_cast<QMdiSubWindow*>(w->parentWidget())) s->close();
            else w->close();
            break;
        case Cierre::Escape:
            // To whatever has the focus, as the key goes.
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : w, Qt::Key_Escape);
            break;
        }
    }

    // Runs `abre`, which opens a modal window, and closes that window as soon as it
    // shows, after the window manager made it the active one; then the main window is
    // activated again, as the window manager does. Answers the modal window's name.
    QString CorreModal(MDI_Main& m, const std::function<void()>& abre, Cierre como) {
        QString nombre;
        AlAbrirActiva([como](QWidget& d) { Cierra(&d, como); }, &nombre);
        abre();
        QApplication::setActiveWindow(&m);
        for (int i = 0; i < 5; ++i) QApplication::processEvents();
        return nombre;
    }

    CarpetaPrueba c;
};

TEST_F(VentanaAlFrente, AlCerrarseUnaVentanaVuelveLaQueEstabaActivaConSuFoco) {
    // A working window of the menu, opened inside the main window.
    struct Hija {
        const char* menu;
        const char* nombre;
        Cierre como;
    };
    const Hija hijas[] = {
        {"M_CatCli", "Hija_M_CatCli", Cierre::Salir},  {"M_CatCli", "Hija_M_CatCli", Cierre::Cruz},
        {"M_CatCli", "Hija_M_CatCli", Cierre::Escape}, {"M_CatPrv", "Hija_M_CatPrv", Cierre::Salir},
        {"M_CatPro", "Hija_M_CatPro", Cierre::Salir},  {"M_CatSub", "Hija_M_CatSub", Cierre::Salir},
        {"M_CatSub", "Hija_M_CatSub", Cierre::Cruz},   {"M_CatSub", "Hija_M_CatSub", Cierre::Escape},
        {"M_CatUsu", "Hija_M_CatUsu", Cierre::Salir},  {"M_CatUsu", "Hija_M_CatUsu", Cierre::Cruz},
        {"M_CatUsu", "Hija_M_CatUsu", Cierre::Escape},
    };
    // A modal window of the menu.
    struct Modal {
        const char* menu;
        const char* nombre;
        Cierre como;
    };
    const Modal modales[] = {
        {"M_Config", "For_Config", Cierre::Salir},  {"M_RutSer", "For_RutSer", Cierre::Cruz},
        {"M_ProImp", "For_Importa", Cierre::Salir}, {"M_ProDep", "For_Depura", Cierre::Salir},
        {"M_ProSub", "For_SubCla", Cierre::Escape}, {"M_ComBD", "For_ComBD", Cierre::Cruz},
        {"M_ProCam", "For_CamPas", Cierre::Salir},  {"M_AyuAce", "For_Acerca", Cierre::Cruz},
    };
    // A dialog of the active builder, opened with one of its buttons.
    struct Dialogo {
        const char* boton;
        const char* nombre;
        Cierre como;
        const char* foco;  // the control that has the focus afterwards; null: the button, which had it
    };
    const Dialogo dialogos[] = {
        {"Bt_Abre", "For_AbrCon", Cierre::Salir, nullptr},
        {"Bt_Abre", "For_AbrCon", Cierre::Escape, nullptr},
        {"Bt_Graba", "For_GraCon", Cierre::Salir, nullptr},
        {"Bt_Graba", "For_GraCon", Cierre::Cruz, nullptr},
        {"Bt_Ayu", "For_Ayuda", Cierre::Escape, "T_Valor"},  // the lookup hands its choice to the value box
        {"Bt_Ayu", "For_Ayuda", Cierre::Cruz, "T_Valor"},
    };

    struct Orden {
        const char* primero;
        const char* segundo;
        const char* activo;
    };
    for (const Orden& o : {Orden{"M_RepCxc", "M_RepVen", "M_RepVen"}, Orden{"M_RepCxc", "M_RepVen", "M_RepCxc"},
                           Orden{"M_RepVen", "M_RepCxc", "M_RepVen"}, Orden{"M_RepVen", "M_RepCxc", "M_RepCxc"}}) {
        SCOPED_TRACE(std::string(o.primero) + " y " + o.segundo + ", activo " + o.activo);
        MDI_Main m(c.Ent());
        ASSERT_TRUE(AbreDesdeMenu(m, QString::fromLatin1(o.primero)));
        Menu(m, QString::fromLatin1(o.segundo))->trigger();
        m.show();
        m.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&m));
        auto* ventas = m.Area()->findChild<For_RepVen*>();
        auto* cxc = m.Area()->findChild<For_RepCxc*>();
        ASSERT_TRUE(ventas && cxc);
        // A query each builder can save, and a field whose codes the lookup lists.
        for (ConstructorConsulta* b : {static_cast<ConstructorConsulta*>(ventas), static_cast<ConstructorConsulta*>(cxc)}) {
            ASSERT_TRUE(SueltaEnEtiqueta(*b->Tablero(), En<EtiquetaCampo>(*b, "N1"), QStringLiteral("F_ClaCli")));
            ASSERT_TRUE(SueltaEnEtiqueta(*b->Tablero(), En<EtiquetaCampo>(*b, "C1"),
                                         QString::fromLatin1(b == ventas ? "F_VtaNet" : "F_Import")));
            ASSERT_TRUE(SueltaEnEtiqueta(*b->Tablero(), En<EtiquetaCampo>(*b, "CamFil"), QStringLiteral("F_ClaCli")));
            En<QPushButton>(*b, "Bt_Graba")->setEnabled(true);  // as after a run
        }
        ConstructorConsulta* activo = QLatin1String(o.activo) == QLatin1String("M_RepVen")
                                          ? static_cast<ConstructorConsulta*>(ventas)
                                          : static_cast<ConstructorConsulta*>(cxc);
        auto* sub = qobject_cast<QMdiSubWindow*>(activo->parentWidget());
        auto* foco = activo->findChild<QLineEdit*>(QStringLiteral("T_Valor"));
        ASSERT_TRUE(sub && foco);

        // The person works in the builder: it is the active one, with the focus on one
        // of its controls (not its first).
        auto Trabaja = [&] {
            m.Area()->setActiveSubWindow(sub);
            foco->setFocus(Qt::MouseFocusReason);
            QApplication::processEvents();
            ASSERT_EQ(m.Area()->activeSubWindow(), sub);
            ASSERT_EQ(QApplication::focusWidget(), foco);
        };
        // Afterwards: the same builder active and in front, the focus where it was.
        auto Vuelve = [&](QWidget* enfocado) {
            for (int i = 0; i < 5; ++i) QApplication::processEvents();
            EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
            EXPECT_EQ(m.Area()->activeSubWindow(), sub);
            const QList<QMdiSubWindow*> pila = m.Area()->subWindowList(QMdiArea::StackingOrder);
            EXPECT_TRUE(!pila.isEmpty() && pila.last() == sub);
            EXPECT_EQ(QApplication::focusWidget(), enfocado)
                << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "none");
            EXPECT_EQ(QApplication::activeWindow(), &m);
        };

        for (const Hija& k : hijas) {
            SCOPED_TRACE(std::string(k.menu) + " con " + Nombre(k.como));
            Trabaja();
            m.Activa(QString::fromLatin1(k.menu));
            QMdiSubWindow* hija = m.Area()->activeSubWindow();
            ASSERT_TRUE(hija && hija->widget());
            ASSERT_EQ(hija->widget()->objectName(), QString::fromLatin1(k.nombre));
            QApplication::processEvents();
            // The window opened takes the keys: one of its controls has the focus, not its
            // frame, which passes them on to no control.
            QWidget* enfocado = QApplication::focusWidget();
            EXPECT_TRUE(enfocado && enfocado != hija->widget() && hija->widget()->isAncestorOf(enfocado))
                << (enfocado ? enfocado->metaObject()->className() : "none");
            Cierra(hija->widget(), k.como);
            QApplication::processEvents();
            EXPECT_FALSE(m.Area()->subWindowList().contains(hija));
            Vuelve(foco);
        }
        // One window opened over another: each close gives the place back to the one
        // beneath it, down to the builder.
        {
            SCOPED_TRACE("M_CatSub sobre M_CatCli");
            Trabaja();
            m.Activa(QStringLiteral("M_CatCli"));
            QMdiSubWindow* catalogo = m.Area()->activeSubWindow();
            ASSERT_TRUE(catalogo && catalogo->widget());
            auto* caja = catalogo->widget()->findChild<QLineEdit*>(QStringLiteral("T_Clas"));
            ASSERT_TRUE(caja);
            caja->setFocus(Qt::MouseFocusReason);
            m.Activa(QStringLiteral("M_CatSub"));
            QMdiSubWindow* descripciones = m.Area()->activeSubWindow();
            ASSERT_TRUE(descripciones && descripciones != catalogo);
            Cierra(descripciones->widget(), Cierre::Salir);
            for (int i = 0; i < 5; ++i) QApplication::processEvents();
            EXPECT_EQ(m.Area()->activeSubWindow(), catalogo);
            EXPECT_EQ(QApplication::focusWidget(), caja);
            Cierra(catalogo->widget(), Cierre::Salir);
            Vuelve(foco);
        }
        for (const Modal& k : modales) {
            SCOPED_TRACE(std::string(k.menu) + " con " + Nombre(k.como));
            Trabaja();
            EXPECT_EQ(CorreModal(m, [&] { m.Activa(QString::fromLatin1(k.menu)); }, k.como), QString::fromLatin1(k.nombre));
            Vuelve(foco);
        }
        for (const Dialogo& k : dialogos) {
            SCOPED_TRACE(std::string(k.boton) + " con " + Nombre(k.como));
            Trabaja();
            auto* boton = activo->findChild<QPushButton*>(QString::fromLatin1(k.boton));
            ASSERT_TRUE(boton && boton->isEnabled());
            c.srv.mensajes.clear();
            // As a click of the mouse would, the button takes the focus first.
            boton->setFocus(Qt::MouseFocusReason);
            EXPECT_EQ(CorreModal(m, [&] { boton->click(); }, k.como), QString::fromLatin1(k.nombre))
                << c.srv.Textos().join(QLatin1Char('|')).toStdString();
            Vuelve(k.foco ? activo->findChild<QWidget*>(QString::fromLatin1(k.foco)) : boton);
        }
    }
}

}  // namespace
