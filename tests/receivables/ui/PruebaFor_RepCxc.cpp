// The receivables builder driven through its controls' names: the state after
// opening and after a party or kind switch, drops with the payload a real drag
// carries, the level compaction, the filter rows with their lookups and refusals,
// and "Consultar" from its checks to the result it hands over, including a tampered
// restored filter row, a failing database and users whose keys could name tables.
#include "../DatosCxc.h"
#include "app/Ventanas.h"
#include "core/Accesos.h"
#include "core/db/Conexion.h"
#include "queries/ui/ArrastreCampos.h"
#include "core/ui/MDI_Main.h"
#include "queries/ui/RejillaFiltro.h"
#include "receivables/ui/For_RepCxc.h"
#include "receivables/RegistroCxc.h"
#include "receivables/ResultadoCxc.h"
#include "receivables/ui/LadoCxc.h"
#include "tests/fixtures/CarpetaPrueba.h"
#include "tests/fixtures/ConstructorPrueba.h"
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest/QTest>
#include <gtest/gtest.h>
#include <memory>
#include "core/ui/SesionPrograma.h"
#include "tests/fixtures/MenuPrincipal.h"

namespace {

// Fixture for the receivables builder: it opens the query databases, writes the book and three
// classification titles, and builds the builder only when a test first asks for it. The friend
// declaration lets the ManejaConstructor base template reach this fixture's protected members.
class PruebaRepCxc : public ::testing::Test, protected ManejaConstructor<PruebaRepCxc> {
    friend class ManejaConstructor<PruebaRepCxc>;

protected:
    // The colours at indices 8 and 9 come back later as the colours of levels 1 and 2 in the
    // description handed to the result window (0xC00000 and 0xC0 are checked in the by-concept
    // run).
    void SetUp() override {
        AbreBasesConsulta(c);
        c.sesion.V_Colores[8] = 0xC00000;
        c.sesion.V_Colores[9] = 0xC0;
        c.sesion.V_Colores[10] = 0x4000;
        // Fixing today at 2013-03-31 makes the opening dates predictable: the cut-off, report and
        // end dates read that day, and the start date reads the first of its month.
        c.srv.hoy = QDate(2013, 3, 31);
        libro.Escribe(*c.sesion.Cn_Base);
        // No title is inserted for client class 2, so its button falls back to the caption "2"
        // with the tooltip "Sub-Clasificación 2". Class 1 reads "Zona" for clients and "Region"
        // for suppliers.
        for (const auto& [t, n, titulo] : std::vector<std::tuple<const char*, int, const char*>>{
                 {"C", 1, "Zona"}, {"C", 3, "Giro"}, {"V", 1, "Region"}})
            c.sesion.Cn_Base->Ejecuta(QStringLiteral("INSERT INTO TB_TitCls (F_Tipo, F_NumCls, F_TitCls) VALUES (?, ?, ?)"),
                                      {QString::fromLatin1(t), n, QString::fromUtf8(titulo)});
    }

    // Builds the builder on the first call and returns the same one afterwards. Resetting w makes
    // the next call build a fresh builder with a fresh connection, which the user-key and
    // saved-query tests rely on.
    For_RepCxc& Ventana() {
        if (!w) {
            w = std::make_unique<For_RepCxc>(c.Ent());
            // Each resultadoListo records three things: the query of the run just made, read
            // through UltimoResultado; the description the result window gets; and whether the
            // builder was enabled while the result was shown.
            QObject::connect(w.get(), &ConstructorConsulta::resultadoListo, [this](QWidget*, const ConsultaResultado& d) {
                const MotorCxc::Resultado& r = w->UltimoResultado();
                corridas.push_back(r.consulta);
                descripciones.push_back(d);
                habilitadaAlMostrar = w->isEnabled();
            });
        }
        return *w;
    }
    QAbstractButton* Opcion(const QString& nombre) { return Control<QAbstractButton>(nombre); }
    // Fills the filter editor and presses "Agregar". A failed drop stops only this helper, since a
    // fatal gtest assertion returns from the function it is in. The calling test then goes on with
    // the row missing.
    void AgregaFiltro(const QString& campo, const QString& op, const QString& valor) {
        ASSERT_TRUE(Suelta(campo, "CamFil"));
        Control<QComboBox>("Cb_Oper")->setCurrentText(op);
        Control<QLineEdit>("T_Valor")->setText(valor);
        Control<QPushButton>("Bt_Add")->click();
    }
    // Each row has five cells: caption, operator, value as the builder quoted it, SQL expression
    // and type letter (for example "Cliente", "Lista", "'K1','K2'", "F_ClaCli", "C").
    std::vector<QStringList> Filas() { return Control<RejillaFiltro>("G_Fil")->Filas(); }
    // The run writes its result rows into TB_ResCxc on the working connection. Counting them shows
    // whether a refused or failed run left the last result in place.
    int FilasResultado() { return c.sesion.Cn_Trabajo->Valor(QStringLiteral("SELECT count(*) FROM TB_ResCxc")).toInt(); }

    CarpetaPrueba c;
    LibroCxc libro;
    std::unique_ptr<For_RepCxc> w;
    std::vector<ConsultaCxc> corridas;
    std::vector<ConsultaResultado> descripciones;  // what the result window is given
    // Starts true, so a test that never reaches a result cannot read false by accident.
    bool habilitadaAlMostrar = true;
};

TEST_F(PruebaRepCxc, EstadoAlAbrirYCambiosDeParteYTipo) {
    For_RepCxc& v = Ventana();
    EXPECT_EQ(v.windowTitle(), QStringLiteral("Información CXC/CXP"));
    // Kind 3 is aging, the opening default. Choosing "by concept" turns it into 4.
    EXPECT_EQ(v.Tipo(), 3);
    EXPECT_TRUE(Opcion("Op_CXC_0")->isChecked());
    EXPECT_TRUE(Opcion("Op_Con_0")->isChecked());
    EXPECT_TRUE(Opcion("Op_Fec_1")->isChecked());
    EXPECT_TRUE(Opcion("Op_Cif_0")->isChecked());
    // Every empty label holds three spaces as its field and a white background. A filled label
    // turns grey (0xC0C0C0).
    for (const char* e : {"N1", "N2", "N3", "N4", "C1", "CamFil"}) {
        EXPECT_EQ(Campo(e), QStringLiteral("   ")) << e;
        EXPECT_EQ(Etiqueta(e)->Fondo(), 0xFFFFFFu) << e;
    }
    EXPECT_EQ(Control<QDateEdit>("T_FC")->date(), QDate(2013, 3, 31));
    EXPECT_EQ(Control<QDateEdit>("T_FR")->date(), QDate(2013, 3, 31));
    EXPECT_EQ(Control<QDateEdit>("T_FF")->date(), QDate(2013, 3, 31));
    EXPECT_EQ(Control<QDateEdit>("T_FI")->date(), QDate(2013, 3, 1));
    EXPECT_EQ(Control<QLineEdit>("T_Dias")->text(), QStringLiteral("30"));
    // The by-concept controls, "Graba" and "Quitar" all start disabled. "Quitar" stays disabled
    // until a filter row exists.
    for (const char* x : {"T_FI", "T_FF", "Ch_Sel", "Ls_Con", "F_TipMov", "Bt_Graba", "Bt_Bor"})
        EXPECT_FALSE(Control<QWidget>(x)->isEnabled()) << x;
    for (const char* x : {"T_FC", "T_FR", "T_Dias", "Op_Fec_0", "Op_Cif_1"}) EXPECT_TRUE(Control<QWidget>(x)->isEnabled()) << x;
    auto* lista = Control<QListWidget>("Ls_Con");
    // The client concept list has three entries. The supplier list, checked after the switch, has
    // two.
    ASSERT_EQ(lista->count(), 3);
    EXPECT_EQ(lista->item(0)->text(), QStringLiteral("1  -  Factura"));
    EXPECT_EQ(lista->item(2)->text(), QStringLiteral("10  -  Pago"));
    EXPECT_TRUE(lista->selectedItems().isEmpty());
    EXPECT_EQ(Control<QPushButton>("F_CC1")->text(), QStringLiteral("Zona"));
    EXPECT_EQ(Control<QPushButton>("F_CC2")->text(), QStringLiteral("2"));
    EXPECT_EQ(Control<QPushButton>("F_CC2")->toolTip(), QStringLiteral("Sub-Clasificación 2"));

    // A party switch holds every date inside the permitted range.
    Control<QDateEdit>("T_FF")->setDate(QDate(1950, 1, 1));
    Control<QDateEdit>("T_FC")->setDate(QDate(1950, 1, 1));
    Control<QDateEdit>("T_FR")->setDate(QDate(2150, 1, 1));

    // To suppliers: the query goes, the client-only buttons are disabled, the
    // supplier texts and concepts come.
    ASSERT_TRUE(Suelta("F_ClaCli", "N1"));
    // The drop onto N1 is there so the party switch below has a level to clear.
    EXPECT_EQ(Titulo("N1"), QStringLiteral("Cliente"));
    // The party switch empties the levels, disables the three client-only buttons and swaps in the
    // supplier captions, titles and concepts.
    Opcion("Op_CXC_1")->click();
    EXPECT_TRUE(Opcion("Op_CXC_1")->isChecked());
    EXPECT_TRUE(Titulo("N1").isEmpty());
    EXPECT_EQ(Control<QPushButton>("F_ClaCli")->text(), QStringLiteral("Provee."));
    for (const char* b : {"F_ClaRep", "F_ClaZon", "F_Vende"}) EXPECT_FALSE(Control<QPushButton>(b)->isEnabled()) << b;
    EXPECT_EQ(Control<QGroupBox>("Fr_Cli")->title(), QStringLiteral("PROVEEDORES"));
    EXPECT_EQ(Control<QGroupBox>("Fr_CXC")->title(), QStringLiteral("CXP"));
    EXPECT_EQ(Control<QPushButton>("F_CC1")->text(), QStringLiteral("Region"));
    EXPECT_EQ(lista->count(), 2);
    // After the switch the three dates read as follows: the end date, set to 1950, reads
    // 2100-12-31; the cut-off, set to 1950, reads 1969-01-01; the report date, set to 2150, reads
    // 2100-12-31.
    EXPECT_EQ(Control<QDateEdit>("T_FF")->date(), QDate(2100, 12, 31));
    EXPECT_EQ(Control<QDateEdit>("T_FC")->date(), QDate(1969, 1, 1));
    EXPECT_EQ(Control<QDateEdit>("T_FR")->date(), QDate(2100, 12, 31));
    Opcion("Op_CXC_0")->click();
    EXPECT_TRUE(Control<QPushButton>("F_Vende")->isEnabled());
    EXPECT_EQ(Control<QPushButton>("F_ClaCli")->text(), QStringLiteral("Cliente"));

    // The kind keeps the levels; by concept enables its own controls.
    ASSERT_TRUE(Suelta("F_ClaCli", "N1"));
    // Unlike the party switch, changing the kind keeps the level already placed.
    Opcion("Op_Con_1")->click();
    EXPECT_EQ(v.Tipo(), 4);
    EXPECT_EQ(Campo("N1"), QStringLiteral("F_ClaCli"));
    for (const char* x : {"T_FI", "T_FF", "Ch_Sel", "Ls_Con", "F_TipMov"}) EXPECT_TRUE(Control<QWidget>(x)->isEnabled()) << x;
    EXPECT_FALSE(Control<QWidget>("T_FC")->isEnabled());
    // Checking "Ch_Sel" selects all three concepts. Going back to aging clears that selection and
    // unchecks the box.
    Control<QCheckBox>("Ch_Sel")->setChecked(true);
    EXPECT_EQ(lista->selectedItems().size(), 3);
    Opcion("Op_Con_0")->click();
    EXPECT_TRUE(lista->selectedItems().isEmpty());
    EXPECT_FALSE(Control<QCheckBox>("Ch_Sel")->isChecked());
}

TEST_F(PruebaRepCxc, ArrastreYCompactacionDeNiveles) {
    Ventana();
    // Suelta reports whether the label accepted the field. An amount is refused as a level, and a
    // client key is refused as the figure.
    EXPECT_FALSE(Suelta("F_Import", "N1"));
    EXPECT_FALSE(Suelta("F_ClaCli", "C1"));
    ASSERT_TRUE(Suelta("F_ImpME", "C1"));
    EXPECT_EQ(Titulo("C1"), QStringLiteral("Sdo.Ext"));
    EXPECT_EQ(Etiqueta("C1")->Fondo(), 0xC0C0C0u);
    // This leaves N1 and N3 empty. RecorreCampos then moves the filled levels up in order, so
    // F_CC1 goes from N2 to N1 and F_Refer from N4 to N2, leaving N3 empty.
    ASSERT_TRUE(Suelta("F_CC1", "N2"));
    ASSERT_TRUE(Suelta("F_Refer", "N4"));
    EXPECT_EQ(Titulo("N2"), QStringLiteral("Zona"));
    EXPECT_EQ(Campo("N2"), QStringLiteral("F_CC1"));
    Ventana().RecorreCampos();
    EXPECT_EQ(Campo("N1"), QStringLiteral("F_CC1"));
    EXPECT_EQ(Campo("N2"), QStringLiteral("F_Refer"));
    EXPECT_TRUE(Titulo("N3").isEmpty());

    // The concept placed by concept goes at the aging's compaction.
    Opcion("Op_Con_1")->click();
    // F_TipMov is accepted as a level only by concept. Going back to aging leaves it on N3 until
    // the next compaction removes it.
    ASSERT_TRUE(Suelta("F_TipMov", "N3"));
    Opcion("Op_Con_0")->click();
    EXPECT_EQ(Campo("N3"), QStringLiteral("F_TipMov"));
    Ventana().RecorreCampos();
    EXPECT_TRUE(Titulo("N3").isEmpty());
    // A filled label dropped on the trash strip empties.
    std::unique_ptr<QMimeData> m(Ventana().Tablero()->Carga("N2"));
    // Carga builds the payload a drag from N2 would carry. The unique_ptr makes the test the owner
    // of that payload. Quita accepts it and empties the source label.
    EXPECT_TRUE(Ventana().Tablero()->Quita(m.get()));
    EXPECT_TRUE(Titulo("N2").isEmpty());

    // Days of the period: a zero reading becomes 30 on leaving the box.
    auto* dias = Control<QLineEdit>("T_Dias");
    // Empty, zero and unreadable text all read as zero and become 30. Any other reading stays
    // exactly as typed, including "-5" and "7.5".
    for (auto [texto, queda] : std::vector<std::pair<QString, QString>>{
             {"", "30"}, {"0", "30"}, {"000", "30"}, {"abc", "30"}, {"45", "45"}, {"-5", "-5"}, {"7.5", "7.5"}}) {
        dias->setText(texto);
        // The slot is called directly, so no real focus change is needed.
        Ventana().T_Dias_LostFocus();
        EXPECT_EQ(dias->text(), queda) << texto.toStdString();
    }
}

TEST_F(PruebaRepCxc, FiltrosConAyudaYRechazos) {
    // Stub lookup: for kind 1 (client) it returns K1, K2 and so on, counting with the mutable n.
    // For every other kind it returns empty.
    Ventana().PonBuscador([n = 0](QWidget*, int tipo, int) mutable {
        return tipo == 1 ? QStringLiteral("K%1").arg(++n) : QString();
    });
    auto* valor = Control<QLineEdit>("T_Valor");
    // Two client lookups in "Lista" mode build the list.
    ASSERT_TRUE(Suelta("F_ClaCli", "CamFil"));
    // In "Lista" mode each lookup is appended after a comma instead of replacing the value, which
    // gives "K1,K2" after two clicks.
    Control<QComboBox>("Cb_Oper")->setCurrentText("Lista");
    Control<QPushButton>("Bt_Ayu")->click();
    Control<QPushButton>("Bt_Ayu")->click();
    EXPECT_EQ(valor->text(), QStringLiteral("K1,K2"));
    // Adding stores the list quoted item by item. It also resets the operator to "=", empties the
    // field label and enables "Quitar".
    Control<QPushButton>("Bt_Add")->click();
    ASSERT_EQ(Filas().size(), 1u);
    EXPECT_EQ(Filas()[0], (QStringList{"Cliente", "Lista", "'K1','K2'", "F_ClaCli", "C"}));
    EXPECT_EQ(Control<QComboBox>("Cb_Oper")->currentText(), QStringLiteral("="));
    EXPECT_TRUE(Titulo("CamFil").isEmpty());
    EXPECT_TRUE(Control<QPushButton>("Bt_Bor")->isEnabled());

    // Amounts filter on the expression Sum(F_Import) with type N. The date 1/3/2013 is stored
    // padded and quoted as '01/03/2013' with type C.
    AgregaFiltro("F_Import", ">", "1000");
    AgregaFiltro("F_FecVen", ">=", "1/3/2013");
    ASSERT_EQ(Filas().size(), 3u);
    EXPECT_EQ(Filas()[1], (QStringList{"Sdo.Base", ">", "1000", "Sum(F_Import)", "N"}));
    EXPECT_EQ(Filas()[2], (QStringList{"F.Venci.", ">=", "'01/03/2013'", "F_FecVen", "C"}));

    // Refusals: their messages, and what they empty.
    c.srv.mensajes.clear();
    // "mañana" is not a date, which gives message 0. The application date F_FecApl is refused as a
    // filter field, which gives message 1. Both refusals empty the field and the value.
    AgregaFiltro("F_FecVen", "=", "mañana");
    AgregaFiltro("F_FecApl", "=", "01/01/2013");
    EXPECT_TRUE(Titulo("CamFil").isEmpty());
    EXPECT_TRUE(valor->text().isEmpty());
    // Neither a reference nor an amount has a lookup, which gives messages 2 and 3. Only the first
    // names its caption in brackets.
    ASSERT_TRUE(Suelta("F_Refer", "CamFil"));
    Control<QPushButton>("Bt_Ayu")->click();
    ASSERT_TRUE(Suelta("F_Import", "CamFil"));
    Control<QPushButton>("Bt_Ayu")->click();
    ASSERT_EQ(c.srv.mensajes.size(), 4u);
    EXPECT_EQ(c.srv.mensajes[0].texto, QStringLiteral("El Valor del Filtro debe ser una Fecha (dd/mm/aaaa)"));
    EXPECT_EQ(c.srv.mensajes[1].texto, QStringLiteral("Imposible utilizar Fecha como Filtro\nUse Fechas del Tipo de Consulta"));
    EXPECT_EQ(c.srv.mensajes[1].titulo, QStringLiteral("Valtemora <Error>"));
    EXPECT_EQ(c.srv.mensajes[2].texto, QStringLiteral("No Existe Ayuda para Campo [Docto.]"));
    EXPECT_EQ(c.srv.mensajes[2].titulo, QStringLiteral("Valtemora <Ayuda>"));
    EXPECT_EQ(c.srv.mensajes[3].texto, QStringLiteral("No Existe Ayuda para Campo Cifra"));
    for (const auto& m : c.srv.mensajes) EXPECT_EQ(m.icono, Icono::Critico);
    // None of the four refusals added a row.
    EXPECT_EQ(Filas().size(), 3u);

    // "Quitar": the first row when none is current; the last one disables it.
    for (int i = 0; i < 3; ++i) Control<QPushButton>("Bt_Bor")->click();
    // With no current row each click removes the first one, so three clicks empty the grid, and
    // removing the last row disables the button.
    EXPECT_TRUE(Filas().empty());
    EXPECT_FALSE(Control<QPushButton>("Bt_Bor")->isEnabled());
}

// The filter grid wears its design colours: dark blue text, the selected row light
// grey on dark teal.
TEST_F(PruebaRepCxc, LaRejillaDeFiltrosConSusColores) {
    const QPalette p = Control<RejillaFiltro>("G_Fil")->palette();
    // The colours are read from the grid's active palette group.
    EXPECT_EQ(p.color(QPalette::Active, QPalette::Text), QColor(0, 0, 0x40));
    EXPECT_EQ(p.color(QPalette::Active, QPalette::Highlight), QColor(0, 0x40, 0x40));
    EXPECT_EQ(p.color(QPalette::Active, QPalette::HighlightedText), QColor(0xE0, 0xE0, 0xE0));
}

TEST_F(PruebaRepCxc, RechazosDeConsultar) {
    Ventana();
    // The first click has nothing placed and is refused for the missing level 1.
    Control<QPushButton>("Bt_Ok")->click();
    // The client is dropped on N2 with N1 empty. The click compacts it into N1 before checking, so
    // the next refusal is for the missing figure.
    ASSERT_TRUE(Suelta("F_ClaCli", "N2"));
    Control<QPushButton>("Bt_Ok")->click();
    EXPECT_EQ(Campo("N1"), QStringLiteral("F_ClaCli"));  // closed up before the checks
    ASSERT_TRUE(Suelta("F_Import", "C1"));
    // By concept with a figure but no concept selected, the third refusal is for the concept.
    Opcion("Op_Con_1")->click();
    Control<QPushButton>("Bt_Ok")->click();
    EXPECT_EQ(c.srv.Textos(), (QStringList{"Es necesario Seleccionar Nivel 1 como Mínimo", "Es necesario Seleccionar Cifra",
                                           "Seleccione al menos un Concepto"}));
    // None of the three refused clicks produced a run.
    EXPECT_TRUE(corridas.empty());
    EXPECT_TRUE(Control<QPushButton>("Bt_Graba")->isEnabled());  // also after the concept refusal
    EXPECT_TRUE(Ventana().isEnabled());
}

TEST_F(PruebaRepCxc, ConsultarPorConceptoEntregaLaConsultaConSusFechas) {
    Ventana();
    Opcion("Op_Con_1")->click();
    ASSERT_TRUE(Suelta("F_ClaCli", "N1"));
    ASSERT_TRUE(Suelta("F_TipMov", "N2"));
    ASSERT_TRUE(Suelta("F_Import", "C1"));
    Control<QCheckBox>("Ch_Sel")->setChecked(true);
    // Both dates are set outside the range. After the run they read 1969-01-01 and 2100-12-31, and
    // the query carries the clamped end date.
    Control<QDateEdit>("T_FI")->setDate(QDate(2150, 1, 1));
    Control<QDateEdit>("T_FF")->setDate(QDate(1950, 1, 1));
    Control<QPushButton>("Bt_Ok")->click();
    EXPECT_TRUE(c.srv.mensajes.empty()) << c.srv.Textos().join(" | ").toStdString();
    ASSERT_EQ(corridas.size(), 1u);
    EXPECT_FALSE(habilitadaAlMostrar);  // the result window is shown while the builder waits
    EXPECT_TRUE(Ventana().isEnabled());
    EXPECT_EQ(Control<QDateEdit>("T_FI")->date(), QDate(1969, 1, 1));
    EXPECT_EQ(Control<QDateEdit>("T_FF")->date(), QDate(2100, 12, 31));
    const ConsultaCxc& q = corridas[0];
    EXPECT_EQ(q.ff, QDate(2100, 12, 31));
    EXPECT_EQ(q.niveles[1].titulo, QStringLiteral("Concepto"));
    // "Ch_Sel" selected every concept, so the query carries the codes of all three list entries,
    // 1, 2 and 10.
    EXPECT_EQ(q.conceptos, (std::vector<int>{1, 2, 10}));
    // The working table is checked against an independent recomputation of the same query over the
    // book.
    ComparaResultados(Recalcula(libro, q), LeeResultado(*c.sesion.Cn_Trabajo, false));
    // These are the colours set in SetUp at indices 8 and 9.
    EXPECT_EQ(descripciones[0].niveles[0].color, 0xC00000u);
    EXPECT_EQ(descripciones[0].niveles[1].color, 0xC0u);
    EXPECT_TRUE(Control<QPushButton>("Bt_Graba")->isEnabled());
}

TEST_F(PruebaRepCxc, AntiguedadConClavesDeUsuarioQueNombranTablas) {
    // One user key is a plain word and one holds quotes and spaces. For each of them the run must
    // leave the main book's TB_Cxc exactly as it was.
    for (const QString usuario : {QStringLiteral("CXC"), QStringLiteral("A 'B\" C")}) {
        SCOPED_TRACE(usuario.toStdString());
        c.sesion.V_Usuario = usuario;
        const QStringList antes = VolcadoTabla(*c.sesion.Cn_Base, "TB_Cxc");
        // Rebuilding the builder and clearing the records makes each key start from a fresh
        // builder with exactly one run to check.
        w.reset();
        corridas.clear();
        descripciones.clear();
        Ventana();
        ASSERT_TRUE(Suelta("F_ClaCli", "N1"));
        ASSERT_TRUE(Suelta("F_Import", "C1"));
        Control<QPushButton>("Bt_Ok")->click();
        EXPECT_TRUE(c.srv.mensajes.empty()) << c.srv.Textos().join(" | ").toStdString();
        ASSERT_EQ(corridas.size(), 1u);
        EXPECT_EQ(VolcadoTabla(*c.sesion.Cn_Base, "TB_Cxc"), antes);
        ComparaResultados(Recalcula(libro, corridas[0]), LeeResultado(*c.sesion.Cn_Trabajo, true));
        // An aging run describes eight figures; the last bucket is titled "151 ó mas".
        ASSERT_EQ(descripciones[0].cifras.size(), 8u);
        EXPECT_EQ(descripciones[0].cifras[7].titulo, QStringLiteral("151 ó mas"));
    }
}

TEST_F(PruebaRepCxc, FiltroAlteradoYFalloDeLaBase) {
    Ventana();
    ASSERT_TRUE(Suelta("F_ClaCli", "N1"));
    ASSERT_TRUE(Suelta("F_Import", "C1"));
    Control<QPushButton>("Bt_Ok")->click();
    ASSERT_EQ(corridas.size(), 1u);
    // The row count of the first successful run, kept so a refused run can be shown to leave it
    // unchanged.
    const int filas = FilasResultado();

    // A restored row whose operator is no operator of the builder: refused before
    // any statement runs; the last result stays.
    ConsultaCxc q = Ventana().Consulta();
    FilaFiltroCxc f;
    // Six cells, the first left empty. The operator cell holds text that is none of the builder's
    // operators.
    f.celda = {QString(), "Cliente", "= 'x' OR 1 =", "'1'", "F_ClaCli", "C"};
    q.filtros = {f};
    Ventana().PonConsulta(q);
    // PonConsulta still loads the row into the grid and disables "Graba". The refusal comes only
    // when "Consultar" is pressed.
    EXPECT_EQ(Control<RejillaFiltro>("G_Fil")->RowCount(), 1);
    EXPECT_FALSE(Control<QPushButton>("Bt_Graba")->isEnabled());
    Control<QPushButton>("Bt_Ok")->click();
    ASSERT_EQ(c.srv.mensajes.size(), 1u);
    // The message numbers the filter from 1 and quotes the operator text as given.
    EXPECT_EQ(c.srv.Ultimo().texto, QStringLiteral("Filtro 1 no válido: operador desconocido [= 'x' OR 1 =]"));
    EXPECT_EQ(c.srv.Ultimo().titulo, QStringLiteral("Valtemora <Error>"));
    EXPECT_EQ(corridas.size(), 1u);
    EXPECT_EQ(FilasResultado(), filas);

    // The salesperson catalogue is gone: the failure is told, the builder stays
    // usable and the next run works.
    Ventana().LimpiaConsulta();
    ASSERT_TRUE(Suelta("F_ClaCli", "N1"));
    ASSERT_TRUE(Suelta("F_Import", "C1"));
    // With the salesperson table renamed, the run's statements fail. The message starts with
    // "Error ", no run is recorded, and TB_ResCxc is left with 0 rows.
    c.sesion.Cn_Base->Ejecuta(QStringLiteral("ALTER TABLE TB_Vendedor RENAME TO TB_Otra"));
    Control<QPushButton>("Bt_Ok")->click();
    ASSERT_EQ(c.srv.mensajes.size(), 2u);
    EXPECT_TRUE(c.srv.Ultimo().texto.startsWith("Error ")) << c.srv.Ultimo().texto.toStdString();
    EXPECT_EQ(corridas.size(), 1u);
    EXPECT_TRUE(Ventana().isEnabled());
    EXPECT_EQ(FilasResultado(), 0);
    // Putting the name back makes the very next click produce a second run, so the failure left no
    // state that blocks the builder.
    c.sesion.Cn_Base->Ejecuta(QStringLiteral("ALTER TABLE TB_Otra RENAME TO TB_Vendedor"));
    Control<QPushButton>("Bt_Ok")->click();
    EXPECT_EQ(corridas.size(), 2u);
}

// Without the main database nothing runs, and the builder says so.
TEST_F(PruebaRepCxc, SinBasePrincipalLoDiceYNoCorre) {
    Ventana();
    ASSERT_TRUE(Suelta("F_ClaCli", "N1"));
    ASSERT_TRUE(Suelta("F_Import", "C1"));
    // Dropping the main connection makes the builder refuse with a critical message before any
    // run. The builder stays enabled and "Graba" stays enabled.
    c.sesion.Cn_Base.reset();
    Control<QPushButton>("Bt_Ok")->click();
    EXPECT_TRUE(corridas.empty());
    ASSERT_EQ(c.srv.mensajes.size(), 1u);
    EXPECT_EQ(c.srv.Ultimo().texto, QStringLiteral("No hay conexión con la base de datos"));
    EXPECT_EQ(c.srv.Ultimo().titulo, QStringLiteral("Valtemora <Error>"));
    EXPECT_EQ(c.srv.Ultimo().icono, Icono::Critico);
    EXPECT_TRUE(Ventana().isEnabled());
    EXPECT_TRUE(Control<QPushButton>("Bt_Graba")->isEnabled());
}

TEST_F(PruebaRepCxc, SaldoSinFechaSeAvisaYLaCorridaSigue) {
    // Only reference F-2 loses its due date. The run still reports the value error in the
    // program's general form and still hands over a result.
    c.sesion.Cn_Base->Ejecuta(QStringLiteral("UPDATE TB_Cxc SET F_FecVen = NULL WHERE F_Refer = 'F-2'"));
    Ventana();
    ASSERT_TRUE(Suelta("F_ClaCli", "N1"));
    ASSERT_TRUE(Suelta("F_Import", "C1"));
    Control<QPushButton>("Bt_Ok")->click();
    ASSERT_EQ(c.srv.mensajes.size(), 1u);
    // An error of the value, not of the statement: the general form, no icon, under
    // the program's name.
    EXPECT_EQ(c.srv.Ultimo().texto, QStringLiteral("94 Uso no válido de Null"));
    EXPECT_EQ(c.srv.Ultimo().titulo, QStringLiteral("Valtemora"));
    EXPECT_EQ(c.srv.Ultimo().icono, Icono::Ninguno);
    EXPECT_EQ(corridas.size(), 1u);
}

TEST_F(PruebaRepCxc, GrabaYAbre) {
    int grabados = 0, abiertos = 0;
    // Count the store and open requests the builder emits.
    QObject::connect(&Ventana(), &For_RepCxc::grabarPedido, [&] { ++grabados; });
    QObject::connect(&Ventana(), &For_RepCxc::abrirPedido, [&] { ++abiertos; });
    // "Graba" is forced on so that its own checks are reached: with nothing placed it refuses for
    // level 1, and with only a level placed it refuses for the figure.
    Control<QPushButton>("Bt_Graba")->setEnabled(true);
    Control<QPushButton>("Bt_Graba")->click();
    ASSERT_TRUE(Suelta("F_Refer", "N1"));
    Control<QPushButton>("Bt_Graba")->click();
    EXPECT_EQ(c.srv.Textos(), (QStringList{"Es necesario Seleccionar Nivel 1 Minimo\nPara Grabar Consulta",
                                           "Es necesario Seleccionar Cifra\nPara Grabar Consulta"}));
    ASSERT_TRUE(Suelta("F_Import", "C1"));
    Opcion("Op_Con_1")->click();
    // With a level and a figure placed the request goes out once. The kind handed to the store is
    // 4 because "by concept" was chosen.
    Control<QPushButton>("Bt_Graba")->click();
    EXPECT_EQ(grabados, 1);
    EXPECT_EQ(LadoCxc(&Ventana()).TipoConsulta(), 4);  // the kind the store is given
    Control<QPushButton>("Bt_Abre")->click();
    EXPECT_EQ(abiertos, 1);
    EXPECT_EQ(LadoCxc(&Ventana()).TipoConsulta(), 4);

    // Escape presses "Graba" while it is enabled.
    For_RepCxc& v = Ventana();
    // The builder is shown and made active so the key click reaches the focused value box inside
    // it.
    v.show();
    QApplication::setActiveWindow(&v);
    auto* valor = Control<QLineEdit>("T_Valor");
    valor->setFocus();
    // Escape counts as a "Graba" press only while the button is enabled. The second Escape, with
    // it disabled, leaves the count at 2.
    QTest::keyClick(valor, Qt::Key_Escape);
    EXPECT_EQ(grabados, 2);
    Control<QPushButton>("Bt_Graba")->setEnabled(false);
    QTest::keyClick(valor, Qt::Key_Escape);
    EXPECT_EQ(grabados, 2);
}

// Before a query is stored, what would be stored is read back: a filter caption
// holding "|" (read as the end of the stored filter) or "@" (the cells' separator),
// as a title of an earlier version could, is refused with the caption and the
// character named; an ordinary query passes.
TEST_F(PruebaRepCxc, AntesDeGrabarSeLeeComoSeGuardaria) {
    ASSERT_TRUE(Suelta("F_ClaCli", "N1"));
    ASSERT_TRUE(Suelta("F_Import", "C1"));
    // One "Lista" filter row gives the query its single row to duplicate.
    AgregaFiltro("F_Clasif", "Lista", "A,B");
    const struct {
        const char* titulo;
        const char* separador;  // nullptr: it passes
    } casos[] = {{"Clasif.", nullptr}, {"|Zona", "|"}, {"Zo|na", "|"}, {"Zo@na", "@"}, {"Z@o|na", "@"}};
    for (const auto& k : casos) {
        SCOPED_TRACE(k.titulo);
        ConsultaCxc q = Ventana().Consulta();
        ASSERT_EQ(q.filtros.size(), 1u);
        // Each case copies that row and rewrites only the copy's caption. The check therefore
        // judges the caption and nothing else.
        q.filtros.push_back(q.filtros[0]);
        q.filtros[1].celda[1] = QString::fromUtf8(k.titulo);
        Ventana().PonConsulta(q);
        RegistroConsulta r;
        // tipoFechas is set before LlenaRegistro fills the rest of the record from the builder.
        r.tipoFechas = 1;
        LadoCxc lado(&Ventana());
        lado.LlenaRegistro(r);
        // RevisaGrabacion returns no value when the record passes. Otherwise it returns the
        // message naming the caption and the separator. In "Z@o|na", which holds both, "@" is the
        // one named.
        const auto rechazo = lado.RevisaGrabacion(r, QDate(2013, 3, 31));
        if (!k.separador) EXPECT_FALSE(rechazo);
        else
            EXPECT_EQ(rechazo.value_or(QString()),
                      QStringLiteral("El Título del Filtro [%1] contiene %2, separador de las Consultas Grabadas\n"
                                     "Cámbielo en Descripciones de Sub-Clasificaciones")
                          .arg(QString::fromUtf8(k.titulo), QString::fromUtf8(k.separador)));
        // Removing the copy restores the single row, so the next case starts from the same query.
        q.filtros.pop_back();
        Ventana().PonConsulta(q);
    }
}

// A supplier query saved and put back into a builder that shows clients: the party
// switches first, so the labels carry the supplier captions of the buttons.
TEST_F(PruebaRepCxc, UnaConsultaGuardadaVuelve) {
    // Party and kind are chosen before the levels are dropped, because a party switch empties the
    // levels.
    Opcion("Op_CXC_1")->click();
    Opcion("Op_Con_1")->click();
    ASSERT_TRUE(Suelta("F_ClaCli", "N1"));
    ASSERT_TRUE(Suelta("F_CC1", "N3"));
    ASSERT_TRUE(Suelta("F_ImpME", "C1"));
    // Item 1 of the supplier list is selected. The record's concept string reads "|1|", and after
    // restoring the selected entry reads "10  -  Pago proveedor".
    Control<QListWidget>("Ls_Con")->item(1)->setSelected(true);
    Control<QDateEdit>("T_FI")->setDate(QDate(2012, 5, 1));
    AgregaFiltro("F_Clasif", "Lista", "A,B");
    RegistroConsulta r;
    r.tipoFechas = 1;
    LadoCxc(&Ventana()).LlenaRegistro(r);
    EXPECT_EQ(r.conceptos, QStringLiteral("|1|"));
    // Index 2 of the record's levels is the third level, N3, where F_CC1 was dropped.
    EXPECT_EQ(r.niveles[2], QStringLiteral("F_CC1"));

    // The fresh builder opens on clients and aging (kind 3), so putting the record back has both a
    // party and a kind to change.
    w.reset();
    LadoCxc lado(&Ventana());
    EXPECT_TRUE(Opcion("Op_CXC_0")->isChecked());
    EXPECT_EQ(lado.TipoConsulta(), 3);
    ASSERT_FALSE(lado.RevisaRegistro(r));
    // ColocaRegistro switches the party before placing the levels, so N1 shows the supplier
    // caption "Provee." and N3 shows "Region". N2 stays empty, as it was saved.
    lado.ColocaRegistro(r, c.srv.hoy);
    EXPECT_EQ(lado.TipoConsulta(), 4);
    EXPECT_TRUE(Opcion("Op_CXC_1")->isChecked());
    EXPECT_EQ(Titulo("N1"), QStringLiteral("Provee."));
    EXPECT_TRUE(Titulo("N2").isEmpty());
    EXPECT_EQ(Titulo("N3"), QStringLiteral("Region"));
    EXPECT_EQ(Titulo("C1"), QStringLiteral("Sdo.Ext"));
    EXPECT_TRUE(Opcion("Op_Con_1")->isChecked());
    EXPECT_EQ(Ventana().Tipo(), 4);
    EXPECT_EQ(Control<QDateEdit>("T_FI")->date(), QDate(2012, 5, 1));
    ASSERT_EQ(Filas().size(), 1u);
    EXPECT_EQ(Filas()[0], (QStringList{"Clasif.", "Lista", "'A','B'", "F_Clasif", "C"}));
    EXPECT_TRUE(Control<QPushButton>("Bt_Bor")->isEnabled());
    auto* lista = Control<QListWidget>("Ls_Con");
    ASSERT_EQ(lista->selectedItems().size(), 1);
    EXPECT_EQ(lista->selectedItems()[0]->text(), QStringLiteral("10  -  Pago proveedor"));
    // A query put back cannot be stored until it has been run once.
    EXPECT_FALSE(Control<QPushButton>("Bt_Graba")->isEnabled());
    Control<QPushButton>("Bt_Ok")->click();
    EXPECT_EQ(corridas.size(), 1u);
    EXPECT_TRUE(Control<QPushButton>("Bt_Graba")->isEnabled());

    // A row that names a field this builder does not have is refused before anything
    // is put back.
    r.niveles[1] = QStringLiteral("F_Otro");
    // The record's index 1 is reported as level 2. RevisaRegistro only checks; it does not clear
    // the builder.
    EXPECT_EQ(lado.RevisaRegistro(r), QStringLiteral("Nivel 2 desconocido [F_Otro]"));
    // Limpia empties the levels and the filter rows and disables "Graba".
    lado.Limpia();
    EXPECT_TRUE(Titulo("N1").isEmpty());
    EXPECT_TRUE(Filas().empty());
    EXPECT_FALSE(Control<QPushButton>("Bt_Graba")->isEnabled());
}

TEST_F(PruebaRepCxc, SeAbreDesdeElMenuPrincipal) {
    // Thirty 'S' marks go to CargaAccesos, so the M_RepCxc menu entry is enabled.
    CargaAccesos(c.sesion.V_Opciones, QString(30, QLatin1Char('S')));
    MDI_Main m(c.Ent());
    RegistraVentanas(&m);
    m.HabilitaMenus();
    ASSERT_TRUE(Menu(m, QStringLiteral("M_RepCxc"))->isEnabled());
    Menu(m, QStringLiteral("M_RepCxc"))->trigger();
    // Opening the builder a second time, from the "Cxc" button, must not add a second subwindow.
    Boton(m, QStringLiteral("Cxc"))->trigger();
    int n = 0;
    for (QMdiSubWindow* s : m.Area()->subWindowList())
        if (qobject_cast<For_RepCxc*>(s->widget())) ++n;
    EXPECT_EQ(n, 1);
    For_RepCxc* v = m.Area()->findChild<For_RepCxc*>();
    ASSERT_TRUE(v);
    v->findChild<QPushButton*>(QStringLiteral("Bt_Salir"))->click();
    // Processing the deferred deletes is needed before checking, because "Salir" leaves the
    // builder to be deleted later.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(m.Area()->findChild<For_RepCxc*>(), nullptr);
}

// After the result window closes, and after a refusal of the run, the builder is
// again the window the user works in: active, in front of the background, enabled,
// with the keyboard focus inside it; the result was read under the ordinary pointer.
TEST_F(PruebaRepCxc, TrasElResultadoElConstructorVuelveAlFrente) {
    CargaAccesos(c.sesion.V_Opciones, QString(30, QLatin1Char('S')));
    MDI_Main m(c.Ent());
    auto* v = AbreDesdeMenu<For_RepCxc>(m, QStringLiteral("M_RepCxc"));
    ASSERT_TRUE(v);
    // SueltaEnEtiqueta drops onto the label with the payload a real drag carries, not through the
    // Suelta shortcut.
    ASSERT_TRUE(SueltaEnEtiqueta(*v->Tablero(), En<EtiquetaCampo>(*v, "N1"), QStringLiteral("F_ClaCli")));
    ASSERT_TRUE(SueltaEnEtiqueta(*v->Tablero(), En<EtiquetaCampo>(*v, "C1"), QStringLiteral("F_Import")));
    auto* consultar = v->findChild<QPushButton*>(QStringLiteral("Bt_Ok"));
    // CorreYCierra presses "Consultar", closes the result window and reports the window's name and
    // the builder's state once it is back.
    const VueltaDeCorrida r = CorreYCierra(m, *v, consultar);
    EXPECT_TRUE(c.srv.mensajes.empty()) << c.srv.Textos().join(" | ").toStdString();
    // An aging run shows its result in the For_ResAnt window.
    EXPECT_EQ(r.modal, QStringLiteral("For_ResAnt"));
    EXPECT_FALSE(r.relojConModal);
    EXPECT_TRUE(r.activo);
    EXPECT_TRUE(r.encima);
    EXPECT_TRUE(r.habilitado);
    EXPECT_TRUE(r.foco);
}

}  // namespace
