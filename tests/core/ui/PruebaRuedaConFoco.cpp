// The wheel steps a date box, a number box or a drop-down list only once a click or
// the tabulator gave it the focus. Turned over one without the focus, it scrolls the
// window that holds it, as over the window's background, and the box keeps its value.
#include "core/ui/Controles.h"
#include "core/ui/RuedaConFoco.h"
#include "core/ui/VentanaDesplazable.h"
#include "tests/fixtures/RuedaRaton.h"
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QVBoxLayout>
#include <QtTest/QTest>
#include <gtest/gtest.h>

namespace {

// A window too short for its boxes, scrolled, with a text box that holds the focus.
class RuedaConFoco : public ::testing::Test {
protected:
    void SetUp() override {
        Rutinas::InstalaRuedaConFoco(*qApp);
        Rutinas::InstalaRuedaConFoco(*qApp);  // a second call must not double anything
        auto* l = new QVBoxLayout(&ventana);
        texto = new QLineEdit(&ventana);
        l->addWidget(texto);
        fecha = CampoFecha(&ventana, QStringLiteral("T_FC"));
        fecha->setDate(QDate(2026, 12, 15));
        lista = new QComboBox(&ventana);
        lista->addItems({QStringLiteral("uno"), QStringLiteral("dos"), QStringLiteral("tres")});
        lista->setCurrentIndex(1);
        numero = new QSpinBox(&ventana);
        numero->setValue(30);
        for (QWidget* w : std::initializer_list<QWidget*>{fecha, lista, numero}) {
            l->addSpacing(300);
            l->addWidget(w);
        }
        l->addSpacing(300);
        HazDesplazable(&ventana);
        ventana.resize(300, 250);
        ventana.show();
        ventana.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&ventana));
        barra = ventana.findChild<QScrollArea*>()->verticalScrollBar();
        ASSERT_GT(barra->maximum(), 0);
    }

    // What the box shows: its text, or the list's choice.
    static QString Valor(QWidget* w) {
        if (auto* c = qobject_cast<QComboBox*>(w)) return c->currentText();
        return static_cast<QAbstractSpinBox*>(w)->text();
    }

    QWidget ventana;
    QLineEdit* texto = nullptr;
    QDateEdit* fecha = nullptr;
    QComboBox* lista = nullptr;
    QSpinBox* numero = nullptr;
    QScrollBar* barra = nullptr;
};

TEST_F(RuedaConFoco, SinElFocoLaRuedaDesplazaLaVentanaYNoCambiaElValor) {
    for (QWidget* w : std::initializer_list<QWidget*>{fecha, lista, numero}) {
        SCOPED_TRACE(w->metaObject()->className());
        // The wheel does not give these boxes the focus, as Qt does by default.
        EXPECT_NE(w->focusPolicy() & Qt::WheelFocus, Qt::WheelFocus);
        EXPECT_EQ(w->focusPolicy() & Qt::StrongFocus, Qt::StrongFocus);
        texto->setFocus(Qt::TabFocusReason);
        barra->setValue(0);
        ventana.findChild<QScrollArea*>()->ensureWidgetVisible(w);
        const int antes = barra->value();
        ASSERT_LT(antes, barra->maximum());
        const QString valor = Valor(w);
        RuedaRaton(w);
        EXPECT_EQ(Valor(w), valor);
        EXPECT_GT(barra->value(), antes);
        EXPECT_TRUE(texto->hasFocus());
    }
}

TEST_F(RuedaConFoco, ConElFocoLaRuedaCambiaElValor) {
    for (QWidget* w : std::initializer_list<QWidget*>{fecha, lista, numero}) {
        for (const bool clic : {true, false}) {
            SCOPED_TRACE(std::string(w->metaObject()->className()) + (clic ? " click" : " tab"));
            fecha->setDate(QDate(2026, 12, 15));
            lista->setCurrentIndex(1);
            numero->setValue(30);
            texto->setFocus(Qt::TabFocusReason);
            ventana.findChild<QScrollArea*>()->ensureWidgetVisible(w);
            if (clic) {
                QWidget* debajo = w->childAt(w->rect().center());
                if (!debajo) debajo = w;
                QTest::mouseClick(debajo, Qt::LeftButton, {}, debajo->mapFrom(w, w->rect().center()));
                // The list the click opens is closed; the focus stays on the box.
                if (auto* l = qobject_cast<QComboBox*>(w)) l->hidePopup();
            } else {
                w->setFocus(Qt::TabFocusReason);
            }
            ASSERT_TRUE(w->hasFocus());
            const int antes = barra->value();
            const QString valor = Valor(w);
            RuedaRaton(w);
            EXPECT_NE(Valor(w), valor);
            EXPECT_EQ(barra->value(), antes);
        }
    }
}

}  // namespace
