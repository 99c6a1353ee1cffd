// In every window, the wheel turned over a date box, a number box or a drop-down
// list that does not hold the focus scrolls the window and leaves the box's value;
// once the box has the focus, the wheel steps it.
#include "app/Ventanas.h"
#include "core/Sesion.h"
#include "core/ui/MDI_Main.h"
#include "core/ui/RuedaConFoco.h"
#include "core/ui/SesionPrograma.h"
#include "tests/fixtures/CarpetaPrueba.h"
#include "tests/fixtures/ConstructorPrueba.h"
#include "tests/fixtures/RuedaRaton.h"
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QtTest/QTest>
#include <gtest/gtest.h>

namespace {

class RuedaEnVentanas : public ::testing::Test {
protected:
    void SetUp() override {
        Rutinas::InstalaRuedaConFoco(*qApp);
        AbreBasesConsulta(c);
        CargaAccesos(c.sesion.V_Opciones, QString(30, QLatin1Char('S')));
        c.sesion.V_VerSAE = 5;
        RegistraVentanas(&m);
        m.HabilitaMenus();
        m.show();
        // Smaller than the builders ask for: they scroll.
        m.resize(1024, 720);
        QApplication::processEvents();
    }

    CarpetaPrueba c;
    MDI_Main m{c.Ent()};
};

// What a box shows: its text, or the list's choice.
QString Valor(QWidget* w) {
    if (auto* l = qobject_cast<QComboBox*>(w)) return QString::number(l->currentIndex()) + l->currentText();
    return static_cast<QAbstractSpinBox*>(w)->text();
}

// Turns the wheel over every box of the window the wheel can step, first without the
// focus, then with it. Answers the names of the boxes it found.
QStringList Revisa(QWidget& v) {
    QStringList cajas;
    auto* area = v.findChild<QScrollArea*>(QStringLiteral("Desplazamiento"));
    for (QWidget* w : v.findChildren<QWidget*>()) {
        if (!qobject_cast<QAbstractSpinBox*>(w) && !qobject_cast<QComboBox*>(w)) continue;
        if (w->window() != v.window() || !w->isVisibleTo(&v)) continue;
        cajas << w->objectName();
        SCOPED_TRACE(w->objectName().toStdString());
        EXPECT_NE(w->focusPolicy() & Qt::WheelFocus, Qt::WheelFocus);
        if (w->hasFocus()) w->clearFocus();
        QScrollBar* barra = area ? area->verticalScrollBar() : nullptr;
        if (area) {
            barra->setValue(0);
            area->ensureWidgetVisible(w);
        }
        const int antes = barra ? barra->value() : 0;
        const QString valor = Valor(w);
        RuedaRaton(w);
        EXPECT_EQ(Valor(w), valor);
        EXPECT_FALSE(w->hasFocus());
        if (barra && antes < barra->maximum()) EXPECT_GT(barra->value(), antes);
        if (!w->isEnabled()) continue;
        // A click gives it the focus; the list it opens is closed.
        QWidget* debajo = w->childAt(w->rect().center());
        if (!debajo) debajo = w;
        QTest::mouseClick(debajo, Qt::LeftButton, {}, debajo->mapFrom(w, w->rect().center()));
        if (auto* l = qobject_cast<QComboBox*>(w)) l->hidePopup();
        EXPECT_TRUE(w->hasFocus());
        RuedaRaton(w);
        if (Valor(w) == valor) RuedaRaton(w, 1);  // at its end: the other way
        EXPECT_NE(Valor(w), valor);
        w->clearFocus();
    }
    return cajas;
}

TEST_F(RuedaEnVentanas, LaRuedaCambiaSoloLaCajaQueTieneElFoco) {
    const char* const ventanas[] = {"M_RepVen", "M_RepCxc", "M_CatCli", "M_CatPrv", "M_CatPro", "M_CatSub", "M_CatUsu"};
    QStringList cajas;
    for (const char* menu : ventanas) {
        SCOPED_TRACE(menu);
        m.Activa(QString::fromLatin1(menu));
        m.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&m));
        QMdiSubWindow* s = m.Area()->activeSubWindow();
        ASSERT_NE(s, nullptr);
        for (const QString& n : Revisa(*s->widget())) cajas << QLatin1String(menu) + QLatin1Char('.') + n;
        s->close();
        QApplication::processEvents();
    }
    const char* const dialogos[] = {"M_Config", "M_ProImp", "M_ProDep", "M_ProSub"};
    for (const char* menu : dialogos) {
        SCOPED_TRACE(menu);
        bool visto = false;
        QTimer::singleShot(0, [&] {
            QWidget* d = QApplication::activeModalWidget();
            if (!d) return;
            visto = true;
            EXPECT_TRUE(QTest::qWaitForWindowActive(d));
            for (const QString& n : Revisa(*d)) cajas << QLatin1String(menu) + QLatin1Char('.') + n;
            d->close();
        });
        m.Activa(QString::fromLatin1(menu));
        EXPECT_TRUE(visto);
    }
    // The walk met the boxes of the builders, the import and the purge.
    for (const char* caja : {"M_RepVen.T_FI", "M_RepVen.DTPicker1", "M_RepVen.Cb_Oper", "M_RepCxc.T_FC", "M_RepCxc.T_FR",
                             "M_RepCxc.Cb_Oper", "M_ProImp.T_FI", "M_ProImp.T_FFC", "M_ProDep.T_FecIni", "M_ProDep.T_FecFin"})
        EXPECT_TRUE(cajas.contains(QLatin1String(caja))) << caja;
}

}  // namespace
