// A date box takes the whole date typed after the click that enters it, wherever in
// the box that click landed.
#include "core/ui/Controles.h"
#include <QApplication>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QtTest/QTest>
#include <gtest/gtest.h>

namespace {

// The point of the box's text at the given share of its width.
QPoint PuntoDelTexto(QDateEdit& f, double parte) {
    QLineEdit* e = f.findChild<QLineEdit*>();
    const QString t = e->text();
    const int n = int(t.size() * parte);
    const int x = e->contentsRect().left() + e->textMargins().left() + 2 + e->fontMetrics().horizontalAdvance(t.left(n)) +
                  e->fontMetrics().horizontalAdvance(t.mid(n, 1)) / 2;
    return QPoint(x, e->height() / 2);
}

}  // namespace

TEST(CampoFecha, LaFechaTecleadaTrasElClicEsLaFecha) {
    struct Caso {
        const char* formato;
        QDate antes;
        double donde;  // share of the text's width where the click lands
        const char* tecleado;
        QDate queda;
    };
    const Caso casos[] = {
        {"dd/MM/yyyy", QDate(2024, 12, 14), 0.9, "31/12/2024", QDate(2024, 12, 31)},  // click on the year
        {"dd/MM/yyyy", QDate(2024, 12, 14), 0.45, "01/02/2023", QDate(2023, 2, 1)},   // on the month
        {"dd/MM/yyyy", QDate(2024, 11, 14), 0.05, "31/12/2023", QDate(2023, 12, 31)}, // a day November lacks
        {"dd/MM/yyyy", QDate(2023, 3, 14), 0.9, "29/02/2024", QDate(2024, 2, 29)},    // a leap day
        {"MM/yyyy", QDate(2024, 12, 1), 0.9, "03/2021", QDate(2021, 3, 1)},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.tecleado);
        QWidget ventana;
        auto* l = new QHBoxLayout(&ventana);
        auto* otra = new QLineEdit(&ventana);
        QDateEdit* f = CampoFecha(&ventana, QStringLiteral("T_FC"), QString::fromLatin1(k.formato));
        l->addWidget(otra);
        l->addWidget(f);
        f->setDate(k.antes);
        ventana.show();
        ventana.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&ventana));
        otra->setFocus();
        QTest::mouseClick(f->findChild<QLineEdit*>(), Qt::LeftButton, {}, PuntoDelTexto(*f, k.donde));
        ASSERT_TRUE(f->hasFocus());
        QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(k.tecleado));
        EXPECT_EQ(f->date(), k.queda);
    }
}

// A month shown by its name takes the name or the digits typed after a click, also
// a click into a box that already had the focus (as the annual kind's boxes have
// once it is chosen), wherever it landed.
TEST(CampoFecha, ElMesPorNombreSeTecleaComoTextoOCifras) {
    struct Caso {
        double donde;
        bool yaEnfocada;
        const char* tecleado;
        QDate queda;
    };
    const QDate antes(2026, 1, 1);
    const Caso casos[] = {
        {0.2, true, "mar", QDate(2026, 3, 1)},       // the caret would land inside "ene"
        {0.2, true, "03/2025", QDate(2025, 3, 1)},
        {0.9, false, "03/2025", QDate(2025, 3, 1)},  // the focusing click lands on the year
        {0.1, true, "mar2025", QDate(2025, 3, 1)},
        {0.1, false, "sep", QDate(2026, 9, 1)},      // the name is "sept"
        {0.1, false, "Dic", QDate(2026, 12, 1)},
        {0.1, true, "12/2024", QDate(2024, 12, 1)},
        {0.1, true, "3/2027", QDate(2027, 3, 1)},    // one digit that can only be a month
        {0.1, true, "1/2027", QDate(2027, 1, 1)},    // one that could begin 10 to 12
        {0.9, true, "2031", QDate(2031, 1, 1)},      // a click on the year changes the year alone
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.tecleado);
        QWidget ventana;
        auto* l = new QHBoxLayout(&ventana);
        auto* otra = new QLineEdit(&ventana);
        QDateEdit* f = CampoFecha(&ventana, QStringLiteral("DTPicker1"), QStringLiteral("MMM, yyyy"));
        l->addWidget(otra);
        l->addWidget(f);
        f->setDate(antes);
        ventana.show();
        ventana.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&ventana));
        if (k.yaEnfocada) f->setFocus(Qt::OtherFocusReason);
        else otra->setFocus();
        QTest::mouseClick(f->findChild<QLineEdit*>(), Qt::LeftButton, {}, PuntoDelTexto(*f, k.donde));
        ASSERT_TRUE(f->hasFocus());
        QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(k.tecleado));
        EXPECT_EQ(f->date(), k.queda);
    }
}
