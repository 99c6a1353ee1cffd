// Every window fits a laptop screen: inside the main window's area, a working window
// lies wholly within the area and scrolls where its controls do not fit, never
// squashing a control below the room its caption needs; a dialog fits the screen.
#include "app/Ventanas.h"
#include "catalogues/SubClasificaciones.h"
#include "queries/ui/ArrastreCampos.h"
#include "core/Sesion.h"
#include "core/ui/MDI_Main.h"
#include "core/ui/SesionPrograma.h"
#include "tests/fixtures/CarpetaPrueba.h"
#include "tests/fixtures/ConstructorPrueba.h"
#include "tests/fixtures/MedidaTextos.h"
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollArea>
#include <QTableView>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// The room a 1366x768 screen leaves a window: a panel and the window's title bar
// taken away. The main window as it opens is smaller still.
const QSize kPantalla(1366, 768 - 40 - 30);
const QSize kAlAbrir(1024, 720);

class VentanasEnPantalla : public ::testing::Test {
protected:
    void SetUp() override {
        AbreBasesConsulta(c);
        CargaAccesos(c.sesion.V_Opciones, QString(30, QLatin1Char('S')));
        c.sesion.V_VerSAE = 5;
        RegistraVentanas(&m);
        m.HabilitaMenus();
    }

    CarpetaPrueba c;
    MDI_Main m{c.Ent()};
};

std::string Lista(const QStringList& l) { return l.join(QLatin1Char('\n')).toStdString(); }

// The controls of a window that cannot be brought into view inside the area, each
// scrolled to first: a button or label outside the area's visible part.
QStringList Inalcanzables(QMdiArea& area, QWidget& ventana) {
    QStringList r;
    auto* desplazamiento = ventana.findChild<QScrollArea*>();
    for (QWidget* w : ventana.findChildren<QWidget*>()) {
        if (!w->isVisibleTo(&ventana) || !qobject_cast<QAbstractButton*>(w)) continue;
        if (desplazamiento) desplazamiento->ensureWidgetVisible(w, 0, 0);
        const QRect enArea(w->mapTo(area.viewport(), QPoint(0, 0)), w->size());
        if (!area.viewport()->rect().contains(enArea)) r << w->objectName();
    }
    return r;
}

// Whether the window's content keeps at least the room its layout needs.
bool SinApretar(QWidget& ventana) {
    QWidget* contenido = ventana.layout() ? &ventana : nullptr;
    if (auto* d = ventana.findChild<QScrollArea*>(); d && d->widget()) contenido = d->widget();
    if (!contenido || !contenido->layout()) return true;
    const QSize minimo = contenido->layout()->minimumSize();
    return contenido->width() >= minimo.width() && contenido->height() >= minimo.height();
}

TEST_F(VentanasEnPantalla, CadaVentanaHijaCabeEnElAreaOSeDesplaza) {
    const char* const menus[] = {"M_RepVen", "M_RepCxc", "M_CatCli", "M_CatPrv", "M_CatPro", "M_CatSub", "M_CatUsu"};
    m.show();
    for (const QSize& principal : {kAlAbrir, kPantalla}) {
        m.resize(principal);
        QApplication::processEvents();
        for (const char* menu : menus) {
            SCOPED_TRACE(std::string(menu) + " " + std::to_string(principal.width()));
            m.Activa(QString::fromLatin1(menu));
            QApplication::processEvents();
            QMdiSubWindow* s = m.Area()->activeSubWindow();
            ASSERT_NE(s, nullptr);
            QWidget& v = *s->widget();
            // As it opens: wholly inside the area.
            EXPECT_TRUE(m.Area()->viewport()->rect().contains(s->geometry()))
                << s->geometry().width() << "x" << s->geometry().height() << " in "
                << m.Area()->viewport()->width() << "x" << m.Area()->viewport()->height();
            EXPECT_TRUE(SinApretar(v));
            EXPECT_EQ(Lista(TextosCortados(v)), "");
            EXPECT_EQ(Lista(Inalcanzables(*m.Area(), v)), "");
            // Maximized inside the main window: nothing squashed, everything reachable.
            s->showMaximized();
            QApplication::processEvents();
            EXPECT_TRUE(SinApretar(v));
            EXPECT_EQ(Lista(TextosCortados(v)), "");
            EXPECT_EQ(Lista(Inalcanzables(*m.Area(), v)), "");
            s->close();
            QApplication::processEvents();
        }
    }
}

// After any sequence of maximize and restore, of the main window and of the working
// window, the working window lies inside the area and every button can be scrolled
// into view: restored in a main window smaller than the one it was maximized in, it
// comes back no larger than the area.
TEST_F(VentanasEnPantalla, CadaVentanaHijaCabeTrasMaximizarYRestaurar) {
    const char* const menus[] = {"M_RepVen", "M_RepCxc", "M_CatCli", "M_CatPrv", "M_CatPro", "M_CatSub", "M_CatUsu"};
    const QSize grande(kPantalla.width(), kPantalla.height() + 300);
    m.show();
    for (const char* menu : menus) {
        SCOPED_TRACE(menu);
        m.resize(kAlAbrir);
        QApplication::processEvents();
        m.Activa(QString::fromLatin1(menu));
        QApplication::processEvents();
        QMdiSubWindow* s = m.Area()->activeSubWindow();
        ASSERT_NE(s, nullptr);
        // main maximized, window maximized, main restored, window restored; then the
        // same with the window restored before the main window
        for (int orden = 0; orden < 2; ++orden) {
            m.resize(grande);
            QApplication::processEvents();
            s->showMaximized();
            QApplication::processEvents();
            if (orden == 1) {
                s->showNormal();
                QApplication::processEvents();
            }
            m.resize(kAlAbrir);
            QApplication::processEvents();
            if (orden == 0) {
                s->showNormal();
                QApplication::processEvents();
            }
            EXPECT_TRUE(m.Area()->viewport()->rect().contains(s->geometry()))
                << orden << ": " << s->geometry().width() << "x" << s->geometry().height() << " in "
                << m.Area()->viewport()->width() << "x" << m.Area()->viewport()->height();
            EXPECT_TRUE(SinApretar(*s->widget()));
            EXPECT_EQ(Lista(Inalcanzables(*m.Area(), *s->widget())), "") << orden;
        }
        s->close();
        QApplication::processEvents();
    }
}

// Every field's caption shows whole on its button and on every level, measure and
// filter label it can be dropped on, the sub-classifications' titles at their full
// ten characters too, for clients and for suppliers.
// A builder opened in the main window as it opens, smaller than it asks for, grows
// when the main window is maximized, and stays inside the area.
TEST_F(VentanasEnPantalla, ElConstructorCreceAlMaximizarLaVentanaPrincipal) {
    m.show();
    m.resize(kAlAbrir);
    QApplication::processEvents();
    m.Activa(QStringLiteral("M_RepCxc"));
    QApplication::processEvents();
    QMdiSubWindow* s = m.Area()->activeSubWindow();
    ASSERT_NE(s, nullptr);
    const QSize antes = s->size();
    ASSERT_LT(antes.height(), s->sizeHint().height());
    m.resize(kPantalla.width(), kPantalla.height() + 300);
    QApplication::processEvents();
    EXPECT_GT(s->height(), antes.height());
    EXPECT_TRUE(m.Area()->viewport()->rect().contains(s->geometry()));
}

// The level and measure labels of a row stand apart, each from the next, by the same
// gap, in the main window as it opens and maximized.
TEST_F(VentanasEnPantalla, LasEtiquetasDeUnaFilaGuardanElMismoHueco) {
    m.show();
    for (const QSize& principal : {kAlAbrir, kPantalla}) {
        m.resize(principal);
        QApplication::processEvents();
        for (const char* menu : {"M_RepVen", "M_RepCxc"}) {
            SCOPED_TRACE(std::string(menu) + " " + std::to_string(principal.width()));
            m.Activa(QString::fromLatin1(menu));
            QApplication::processEvents();
            QMdiSubWindow* s = m.Area()->activeSubWindow();
            ASSERT_NE(s, nullptr);
            for (const char* fila : {"N", "C"}) {
                std::vector<int> huecos;
                for (int i = 1; i < 4; ++i) {
                    auto* a = s->widget()->findChild<EtiquetaCampo*>(QStringLiteral("%1%2").arg(QLatin1String(fila)).arg(i));
                    auto* b = s->widget()->findChild<EtiquetaCampo*>(QStringLiteral("%1%2").arg(QLatin1String(fila)).arg(i + 1));
                    if (!a || !b) break;
                    huecos.push_back(b->x() - (a->x() + a->width()));
                }
                for (size_t i = 0; i < huecos.size(); ++i) {
                    EXPECT_GE(huecos[i], 3) << fila << i + 1;
                    EXPECT_LE(std::abs(huecos[i] - huecos[0]), 1) << fila << i + 1 << ": " << huecos[i] << " vs " << huecos[0];
                }
            }
            s->close();
            QApplication::processEvents();
        }
    }
}

TEST_F(VentanasEnPantalla, LosCamposSeLeenEnterosEnBotonesYEtiquetas) {
    for (const char* tipo : {"C", "V", "P"})
        for (int k = 1; k <= 8; ++k)
            GrabaTituloSubCls(*c.sesion.Cn_Base, QString::fromLatin1(tipo), k, k % 2 ? QStringLiteral("WWWWWWWWWW") : QStringLiteral("Vendedor %1").arg(k));
    m.show();
    m.resize(kPantalla);
    for (const char* menu : {"M_RepVen", "M_RepCxc"}) {
        SCOPED_TRACE(menu);
        m.Activa(QString::fromLatin1(menu));
        QApplication::processEvents();
        QMdiSubWindow* s = m.Area()->activeSubWindow();
        ASSERT_NE(s, nullptr);
        QWidget& v = *s->widget();
        for (int parte = 0; parte < 2; ++parte) {
            // The receivables builder's second party: suppliers.
            if (parte == 1) {
                auto* proveedores = v.findChild<QAbstractButton*>(QStringLiteral("Op_CXC_1"));
                if (!proveedores) break;
                proveedores->click();
                QApplication::processEvents();
            }
            EXPECT_EQ(Lista(TextosCortados(v)), "");
            const auto etiquetas = v.findChildren<EtiquetaCampo*>();
            for (const BotonCampo* b : v.findChildren<BotonCampo*>()) {
                for (EtiquetaCampo* e : etiquetas) e->PonEstado({b->text(), QStringLiteral("x"), 0xFFFFFF});
                QApplication::processEvents();
                EXPECT_EQ(Lista(TextosCortados(v)), "") << b->objectName().toStdString();
            }
            for (EtiquetaCampo* e : etiquetas) e->Vacia();
        }
        s->close();
        QApplication::processEvents();
    }
}

// Descripciones shows a code of five of the widest letters whole in its code
// column, beside a narrow one, as it opens and maximized.
TEST_F(VentanasEnPantalla, DescripcionesMuestranCadaCodigoEntero) {
    for (const char* clave : {"WWWWW", "MMMMM", "A"})
        c.sesion.Cn_Base->Ejecuta(QStringLiteral("INSERT INTO TB_SubCls (F_Tipo, F_NumCls, F_ClaCls, F_NomCls, F_OrdCls) "
                                                 "VALUES ('C', 1, ?, 'Zona', ?)"),
                                  {QString::fromLatin1(clave), QString::fromLatin1(clave)});
    m.show();
    m.resize(kPantalla);
    m.Activa(QStringLiteral("M_CatSub"));
    QApplication::processEvents();
    QMdiSubWindow* s = m.Area()->activeSubWindow();
    ASSERT_NE(s, nullptr);
    QWidget& v = *s->widget();
    auto* rejilla = v.findChild<QTableView*>(QStringLiteral("G_Aux"));
    ASSERT_NE(rejilla, nullptr);
    ASSERT_EQ(rejilla->model()->rowCount(), 3);
    EXPECT_EQ(Lista(TextosCortados(v)), "");
    s->showMaximized();
    QApplication::processEvents();
    EXPECT_EQ(Lista(TextosCortados(v)), "");
}

TEST_F(VentanasEnPantalla, CadaDialogoCabeEnLaPantalla) {
    const char* const menus[] = {"M_Config", "M_RutSer", "M_ComBD", "M_ProImp", "M_ProDep", "M_ProSub", "M_ProCam", "M_AyuAce"};
    m.show();
    for (const char* menu : menus) {
        SCOPED_TRACE(menu);
        QSize tam;
        QStringList cortados;
        bool visto = false;
        QTimer::singleShot(0, [&] {
            QWidget* d = QApplication::activeModalWidget();
            if (!d) return;
            visto = true;
            tam = d->frameGeometry().size();
            cortados = TextosCortados(*d);
            d->close();
        });
        m.Activa(QString::fromLatin1(menu));
        ASSERT_TRUE(visto);
        EXPECT_LE(tam.width(), kPantalla.width()) << tam.width() << "x" << tam.height();
        EXPECT_LE(tam.height(), kPantalla.height()) << tam.width() << "x" << tam.height();
        EXPECT_EQ(Lista(cortados), "");
    }
}

}  // namespace
