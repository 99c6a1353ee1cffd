#include "core/Rutinas.h"
#include "core/ui/SeleccionTexto.h"
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>

using namespace Rutinas;

namespace {

QByteArray Bytes(std::initializer_list<unsigned char> b) {
    return QByteArray(reinterpret_cast<const char*>(std::data(b)), qsizetype(b.size()));
}

TEST(CorrigeTexto, LimpiaCaracterPorCaracterSinCambiarElLargo) {
    struct Caso {
        QByteArray entrada;  // as the accounting system stores it (Windows-1252)
        QString esperado;
    };
    const Caso casos[] = {
        {"O'Brien|Co", QStringLiteral("O Brien Co")},
        {Bytes({'A', 'N', 0xB1, 'O'}), QStringLiteral("ANñO")},
        {Bytes({0xB1, 0xDF, 0xDA, 0xDD, 0xBE, 0xB7}), QStringLiteral("ñáéíóú")},
        {Bytes({'A', 0x00, 'B', 0x00}), QStringLiteral("A B ")},
        {"  CLAVE  ", QStringLiteral("  CLAVE  ")},  // blanks kept, nothing trimmed
        // Letters the cleaning leaves alone, including the true Ñ and the code page's
        // own 0x80-0x9F characters.
        {Bytes({0xD1, 0xE9, 0x80, 0x93, 0x94, '"', '`'}), QStringLiteral("Ñé€“”\"`")},
        {"", QString()},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.esperado.toStdString());
        const QString desdeBytes = CorrigeTexto(c.entrada);
        EXPECT_EQ(desdeBytes, c.esperado);
        EXPECT_EQ(desdeBytes.size(), c.entrada.size());
        // The text overload gives the same answer for the decoded text.
        EXPECT_EQ(CorrigeTexto(DeCp1252(c.entrada)), c.esperado);
    }
}

TEST(DeCp1252, TablaDelRangoAltoYBytesSinDefinir) {
    struct Caso {
        unsigned char byte;
        char16_t esperado;
    };
    const Caso casos[] = {
        {0x41, u'A'},      {0x80, u'\u20AC'}, {0x81, u'\u0081'}, {0x8A, u'\u0160'},
        {0x8D, u'\u008D'}, {0x8F, u'\u008F'}, {0x90, u'\u0090'}, {0x92, u'\u2019'},
        {0x9D, u'\u009D'}, {0x9F, u'\u0178'}, {0xA0, u'\u00A0'}, {0xF1, u'\u00F1'},
        {0xFF, u'\u00FF'}, {0xB1, u'\u00B1'},
    };
    for (const Caso& c : casos) {
        const QString t = DeCp1252(Bytes({c.byte}));
        ASSERT_EQ(t.size(), 1);
        EXPECT_EQ(t[0].unicode(), c.esperado) << "byte 0x" << std::hex << int(c.byte);
    }
}

TEST(Val, LeeComoElInterpreteAntiguo) {
    struct Caso {
        const char* texto;
        double esperado;
    };
    const Caso casos[] = {
        {"", 0},         {"5", 5},         {"5a", 5},       {"   42", 42},     {"\t 7", 7},
        {"-3.5x", -3.5}, {"+8", 8},        {".5", 0.5},     {"1.2.3", 1.2},    {"12 34", 1234},
        {"abc", 0},      {"-", 0},         {".", 0},        {"0012", 12},      {"3,5", 3},
        {"1 000", 1000}, {"- 5", -5},      {"1 2. 5x", 12.5}, {" 7\t0 ", 70},  {"1 000,5", 1000},
    };
    for (const Caso& c : casos) EXPECT_DOUBLE_EQ(Val(QString::fromUtf8(c.texto)), c.esperado) << c.texto;
}

TEST(Calendario, MesesHaciaAtrasYAnoAnterior) {
    struct Caso {
        QDate fecha;
        int n;
        QDate primero, ultimo;
    };
    const Caso casos[] = {
        {{2013, 3, 1}, 0, {2013, 3, 1}, {2013, 3, 31}},
        {{2013, 3, 1}, 1, {2013, 2, 1}, {2013, 2, 28}},
        {{2013, 1, 15}, 1, {2012, 12, 1}, {2012, 12, 31}},
        {{2012, 2, 1}, 0, {2012, 2, 1}, {2012, 2, 29}},
        {{2012, 2, 29}, 0, {2012, 2, 1}, {2012, 2, 29}},
        {{2012, 3, 31}, 1, {2012, 2, 1}, {2012, 2, 29}},  // no day 31 in the month before
        {{2013, 5, 31}, 1, {2013, 4, 1}, {2013, 4, 30}},
        {{2013, 2, 10}, 14, {2011, 12, 1}, {2011, 12, 31}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.fecha.toString(Qt::ISODate).toStdString() + " n=" + std::to_string(c.n));
        EXPECT_EQ(PrimerDiaMes(c.fecha, c.n), c.primero);
        EXPECT_EQ(UltimoDiaMes(c.fecha, c.n), c.ultimo);
    }

    const std::pair<QDate, QDate> anos[] = {
        {{2012, 2, 29}, {2011, 2, 28}},
        {{2013, 3, 15}, {2012, 3, 15}},
        {{2013, 2, 28}, {2012, 2, 28}},
        {{2017, 2, 28}, {2016, 2, 28}},
        {{2013, 1, 1}, {2012, 1, 1}},
    };
    for (const auto& [fecha, esperado] : anos)
        EXPECT_EQ(FechaAnoAnterior(fecha), esperado) << fecha.toString(Qt::ISODate).toStdString();
}

// A window with two boxes and the program-wide focus behaviour installed.
class SeleccionAlEnfocar : public ::testing::Test {
protected:
    void SetUp() override {
        InstalaSeleccionAlEnfocar(*qApp);
        InstalaSeleccionAlEnfocar(*qApp);  // a second call must not double anything
        auto* l = new QVBoxLayout(&ventana);
        uno = new QLineEdit(QStringLiteral("primero"), &ventana);
        dos = new QLineEdit(QStringLiteral("segundo texto"), &ventana);
        l->addWidget(uno);
        l->addWidget(dos);
        ventana.show();
        QApplication::setActiveWindow(&ventana);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&ventana));
        uno->setFocus();
        QCoreApplication::processEvents();
    }

    QWidget ventana;
    QLineEdit* uno = nullptr;
    QLineEdit* dos = nullptr;
};

TEST_F(SeleccionAlEnfocar, ConElRatonSeleccionaTodoElTexto) {
    // The click places the cursor after the focus arrives; the selection must survive it.
    QTest::mouseClick(dos, Qt::LeftButton, {}, QPoint(5, dos->height() / 2));
    ASSERT_TRUE(dos->hasFocus());
    QCoreApplication::processEvents();
    EXPECT_EQ(dos->selectedText(), dos->text());
}

// Focus given by the program (a window moving to its next box) selects as well,
// which a plain box does not do by itself.
TEST_F(SeleccionAlEnfocar, ConFocoDadoPorElProgramaSeleccionaTodoElTexto) {
    dos->deselect();
    dos->setFocus();
    QCoreApplication::processEvents();
    ASSERT_TRUE(dos->hasFocus());
    EXPECT_EQ(dos->selectedText(), dos->text());

    dos->setText(QStringLiteral("otro"));
    dos->deselect();
    SeleccionaTexto(dos);
    EXPECT_EQ(dos->selectedText(), QStringLiteral("otro"));
}

// The focus coming back to a box as a popup closes (the list of a completer, a
// menu) is no move of the person's: the text being typed stays as it is, so the next
// key adds to it instead of replacing it. (Typing a path into the file dialog closed
// its completer at every "/", and the key after it wiped out the folder typed.)
TEST_F(SeleccionAlEnfocar, AlCerrarseUnaListaEmergenteNoSeleccionaNada) {
    dos->setText(QStringLiteral("/tmp/exportes/"));
    dos->setCursorPosition(int(dos->text().size()));
    dos->setFocus(Qt::PopupFocusReason);
    QCoreApplication::processEvents();
    ASSERT_TRUE(dos->hasFocus());
    EXPECT_FALSE(dos->hasSelectedText());
    QTest::keyClicks(dos, QStringLiteral("export_aging.xlsx"));
    EXPECT_EQ(dos->text(), QStringLiteral("/tmp/exportes/export_aging.xlsx"));
}

}  // namespace
