// A date box takes the whole date typed after the click that enters it, wherever in
// the box that click landed.
#include "core/ui/Controles.h"
#include <QApplication>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QRegularExpression>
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
        {0.2, true, "03-2025", QDate(2025, 3, 1)},   // any sign between month and year
        {0.1, false, "1-2027", QDate(2027, 1, 1)},
        {0.1, false, "mar-2025", QDate(2025, 3, 1)},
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
        EXPECT_EQ(f->text(), f->locale().toString(k.queda, QStringLiteral("MMM, yyyy")));
    }
}

namespace {

// How the person reaches the box before typing.
enum class Llegada {
    ClicSinFoco,  // a click into a box without the focus
    ClicConFoco,  // a click into a box that already had it
    CtrlA,        // the tabulator, then Ctrl+A
    TabAtras,     // the tabulator backwards: the last part selected
};

// A window with a text box and a date box showing antes, shown and active.
struct VentanaFecha {
    explicit VentanaFecha(const QDate& antes, const QString& formato = QStringLiteral("dd/MM/yyyy")) {
        auto* l = new QHBoxLayout(&ventana);
        otra = new QLineEdit(&ventana);
        f = CampoFecha(&ventana, QStringLiteral("T_FC"), formato);
        l->addWidget(otra);
        l->addWidget(f);
        f->setDate(antes);
        ventana.show();
        ventana.activateWindow();
    }

    void Llega(Llegada como, double donde) {
        otra->setFocus();
        QLineEdit* e = f->findChild<QLineEdit*>();
        switch (como) {
        case Llegada::ClicSinFoco: QTest::mouseClick(e, Qt::LeftButton, {}, PuntoDelTexto(*f, donde)); break;
        case Llegada::ClicConFoco:
            f->setFocus(Qt::OtherFocusReason);
            QTest::mouseClick(e, Qt::LeftButton, {}, PuntoDelTexto(*f, donde));
            break;
        case Llegada::CtrlA:
            f->setFocus(Qt::TabFocusReason);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
            break;
        case Llegada::TabAtras: f->setFocus(Qt::BacktabFocusReason); break;
        }
    }

    // Types the text key by key; answers the first text the box showed after a key
    // that is not a date of the box's form as far as it goes (each part its digits
    // only, the parts apart by the format's sign), empty when every one was.
    QString Teclea(const QString& tecleado) {
        static const QRegularExpression forma(QStringLiteral("^\\d{1,2}/\\d{1,2}/\\d{1,4}$"));
        QString mala;
        for (const QChar c : tecleado) {
            QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
            const QString t = f->findChild<QLineEdit*>()->text();
            if (mala.isEmpty() && !forma.match(t).hasMatch()) mala = t;
        }
        return mala;
    }

    // Whether the box is marked as having refused what was typed, enabled or not.
    bool Marcada() const {
        for (const QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
            if (f->findChild<QLineEdit*>()->palette().color(g, QPalette::Base) != otra->palette().color(g, QPalette::Base))
                return true;
        return false;
    }

    QWidget ventana;
    QLineEdit* otra = nullptr;
    QDateEdit* f = nullptr;
};

}  // namespace

// A whole date typed is that date, whatever part was selected and wherever the
// cursor stood: in the middle of a part, over the whole text, on the last part; with
// one-digit day and month, any sign between the parts, or no sign at all. The box
// shows it as soon as it is typed, and while it is typed shows the parts typed so
// far in its own form: a dash is never taken for a minus sign, also when the date
// typed lies in the year the box showed (which Qt would not write anew).
TEST(CampoFecha, UnaFechaEnteraTecleadaEsEsaFechaDondeQuieraQueEsteElCursor) {
    struct Caso {
        Llegada como;
        double donde;
        const char* tecleado;
        QDate queda;
    };
    const Caso casos[] = {
        {Llegada::ClicConFoco, 0.05, "15/12/2026", QDate(2026, 12, 15)},
        {Llegada::ClicConFoco, 0.1, "15/12/2026", QDate(2026, 12, 15)},  // between the day's digits
        {Llegada::ClicConFoco, 0.45, "15/12/2026", QDate(2026, 12, 15)},
        {Llegada::ClicConFoco, 0.75, "15/12/2026", QDate(2026, 12, 15)},
        {Llegada::ClicConFoco, 0.98, "15/12/2026", QDate(2026, 12, 15)},
        {Llegada::ClicConFoco, 0.75, "15122026", QDate(2026, 12, 15)},
        {Llegada::CtrlA, 0, "15/12/2026", QDate(2026, 12, 15)},
        {Llegada::CtrlA, 0, "15122026", QDate(2026, 12, 15)},
        {Llegada::CtrlA, 0, "1/2/2026", QDate(2026, 2, 1)},
        {Llegada::TabAtras, 0, "15/12/2026", QDate(2026, 12, 15)},
        {Llegada::ClicSinFoco, 0.9, "1/2/2026", QDate(2026, 2, 1)},
        {Llegada::ClicSinFoco, 0.9, "5/12/2026", QDate(2026, 12, 5)},
        {Llegada::ClicSinFoco, 0.9, "31/1/2027", QDate(2027, 1, 31)},
        // dashes (or another sign) over a date of the same year, the cursor in each part
        {Llegada::ClicSinFoco, 0.9, "15-12-2026", QDate(2026, 12, 15)},
        {Llegada::ClicSinFoco, 0.05, "15-12-2026", QDate(2026, 12, 15)},
        {Llegada::ClicConFoco, 0.05, "15-12-2026", QDate(2026, 12, 15)},
        {Llegada::ClicConFoco, 0.1, "15-12-2026", QDate(2026, 12, 15)},
        {Llegada::ClicConFoco, 0.45, "15-12-2026", QDate(2026, 12, 15)},
        {Llegada::ClicConFoco, 0.75, "15-12-2026", QDate(2026, 12, 15)},
        {Llegada::ClicConFoco, 0.98, "15-12-2026", QDate(2026, 12, 15)},
        {Llegada::CtrlA, 0, "15-12-2026", QDate(2026, 12, 15)},
        {Llegada::TabAtras, 0, "15-12-2026", QDate(2026, 12, 15)},
        {Llegada::CtrlA, 0, "1-2-2026", QDate(2026, 2, 1)},
        {Llegada::ClicConFoco, 0.45, "2-12-2026", QDate(2026, 12, 2)},  // the date the box showed
        {Llegada::ClicSinFoco, 0.9, "15.12.2026", QDate(2026, 12, 15)},
        // and over a date of another year
        {Llegada::ClicSinFoco, 0.9, "15-12-2025", QDate(2025, 12, 15)},
        {Llegada::ClicConFoco, 0.45, "15-12-2027", QDate(2027, 12, 15)},
        {Llegada::CtrlA, 0, "1-2-2030", QDate(2030, 2, 1)},
        {Llegada::CtrlA, 0, "15/12/1950", QDate(1950, 12, 15)},  // the run, not the box, keeps the range of a query
        {Llegada::ClicSinFoco, 0.9, "01/01/202015/12/2026", QDate(2026, 12, 15)},  // a second date typed after the first
        {Llegada::ClicSinFoco, 0.9, "01-01-202015-12-2026", QDate(2026, 12, 15)},
        // a part alone where the cursor stands
        {Llegada::ClicConFoco, 0.75, "2031", QDate(2031, 12, 2)},
        {Llegada::ClicConFoco, 0.45, "07", QDate(2026, 7, 2)},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(std::string(k.tecleado) + " " + std::to_string(int(k.como)) + " at " + std::to_string(k.donde));
        VentanaFecha v(QDate(2026, 12, 2));
        ASSERT_TRUE(QTest::qWaitForWindowActive(&v.ventana));
        v.Llega(k.como, k.donde);
        ASSERT_TRUE(v.f->hasFocus());
        EXPECT_EQ(v.Teclea(QString::fromLatin1(k.tecleado)).toStdString(), "");
        EXPECT_EQ(v.f->date(), k.queda) << v.f->text().toStdString();
        EXPECT_EQ(v.f->text().toStdString(), k.queda.toString(QStringLiteral("dd/MM/yyyy")).toStdString());
        EXPECT_FALSE(v.Marcada());
    }
    // A digit erased and typed again, inside the whole date and at the end of a part.
    {
        VentanaFecha v(QDate(2026, 12, 2));
        ASSERT_TRUE(QTest::qWaitForWindowActive(&v.ventana));
        v.Llega(Llegada::ClicSinFoco, 0.5);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("16"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("5/12/2026"));
        EXPECT_EQ(v.f->date(), QDate(2026, 12, 15)) << v.f->text().toStdString();
    }
    {
        VentanaFecha v(QDate(2026, 12, 2));
        ASSERT_TRUE(QTest::qWaitForWindowActive(&v.ventana));
        v.Llega(Llegada::ClicConFoco, 0.99);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("5"));
        EXPECT_EQ(v.f->date(), QDate(2025, 12, 2)) << v.f->text().toStdString();
    }
}

// A whole date typed that the calendar lacks, or before the first year a date box
// takes, is refused where it shows: the box goes back to the date it showed and turns red, and
// takes the next date typed, with slashes or dashes.
TEST(CampoFecha, UnaFechaEnteraQueNoExisteSeRechazaALaVista) {
    const QDate antes(2026, 12, 2);
    for (const char* tecleado :
         {"31/02/2026", "15/13/2026", "00/12/2026", "31112026", "15/12/0099", "31-02-2026", "15-13-2026"}) {
        for (const Llegada como : {Llegada::ClicSinFoco, Llegada::ClicConFoco, Llegada::CtrlA}) {
            for (const char* despues : {"15/12/2026", "15-12-2026"}) {
                SCOPED_TRACE(std::string(tecleado) + " " + std::to_string(int(como)) + " then " + despues);
                VentanaFecha v(antes);
                ASSERT_TRUE(QTest::qWaitForWindowActive(&v.ventana));
                v.Llega(como, 0.75);
                EXPECT_EQ(v.Teclea(QString::fromLatin1(tecleado)).toStdString(), "");
                EXPECT_EQ(v.f->date(), antes) << v.f->text().toStdString();
                EXPECT_EQ(v.f->text().toStdString(), "02/12/2026");
                EXPECT_TRUE(v.Marcada());
                EXPECT_EQ(v.Teclea(QString::fromLatin1(despues)).toStdString(), "");
                EXPECT_EQ(v.f->date(), QDate(2026, 12, 15)) << v.f->text().toStdString();
                EXPECT_EQ(v.f->text().toStdString(), "15/12/2026");
                EXPECT_FALSE(v.Marcada());
            }
        }
    }
}

// The red of a refused date goes when the person leaves the box, by the tabulator
// (through the box's parts and out) or a click on another box, and when the box, or
// the window holding it, is disabled; the box keeps the date it showed.
TEST(CampoFecha, ElRojoDelRechazoSeVaAlDejarLaCajaOAlDeshabilitarla) {
    enum class Deja { Tabulador, ClicEnOtra, CajaDeshabilitada, VentanaDeshabilitada };
    const QDate antes(2026, 12, 2);
    for (const Deja como : {Deja::Tabulador, Deja::ClicEnOtra, Deja::CajaDeshabilitada, Deja::VentanaDeshabilitada}) {
        SCOPED_TRACE(int(como));
        VentanaFecha v(antes);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&v.ventana));
        v.Llega(Llegada::CtrlA, 0);
        v.Teclea(QStringLiteral("31/02/2026"));
        ASSERT_TRUE(v.Marcada());
        switch (como) {
        case Deja::Tabulador:
            for (int i = 0; i < 4 && v.f->hasFocus(); ++i) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            EXPECT_FALSE(v.f->hasFocus());
            break;
        case Deja::ClicEnOtra:
            QTest::mouseClick(v.otra, Qt::LeftButton);
            EXPECT_TRUE(v.otra->hasFocus());
            break;
        case Deja::CajaDeshabilitada: v.f->setEnabled(false); break;
        case Deja::VentanaDeshabilitada: v.ventana.setEnabled(false); break;
        }
        EXPECT_FALSE(v.Marcada());
        EXPECT_EQ(v.f->date(), antes);
        EXPECT_EQ(v.f->text().toStdString(), "02/12/2026");
    }
}
