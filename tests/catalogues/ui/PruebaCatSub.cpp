// Titles and descriptions: the window, its dialog, a code added at the same time by
// another workstation, the listing of print and export, the schema's upgrade.
#include "catalogues/SubClasificaciones.h"
#include "catalogues/ui/For_CatSu2.h"
#include "catalogues/ui/For_CatSub.h"
#include "core/Esquema.h"
#include "core/Mod_Valtemora.h"
#include "core/Nombres.h"
#include "core/db/Conexion.h"
#include "core/db/ErrorBD.h"
#include "core/db/Recordset.h"
#include "core/printing/ui/Mod_ImpValtemora.h"
#include "tests/core/printing/LeeSalidas.h"
#include "tests/fixtures/CarpetaPrueba.h"
#include "tests/fixtures/MedidaTextos.h"
#include "tests/fixtures/VistaEnPdf.h"
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTimer>
#include <QtTest/QTest>
#include <gtest/gtest.h>
#include "core/ui/SesionPrograma.h"

namespace {

// Opens the bases of a CarpetaPrueba folder before each test. Messages and chosen files go through
// c.srv.
class CatSub : public ::testing::Test {
protected:
    void SetUp() override { c.AbreBases(); }
    Conexion& cn() { return *c.sesion.Cn_Base; }
    // The stored descriptions, without their order keys.
    QStringList Descripciones() {
        QStringList r;
        // Rows come in rowid order, that is, insertion order, so the upgrade test can see which
        // duplicate survived.
        Sentencia q = cn().Prepara("SELECT F_Tipo, F_NumCls, F_ClaCls, F_NomCls FROM TB_SubCls ORDER BY rowid");
        while (q.Paso()) r << "TB_SubCls:" + q.Texto(0) + "|" + q.Texto(1) + "|" + q.Texto(2) + "|" + q.Texto(3);
        return r;
    }
    // Descriptions whose order key prefix is not their description's.
    int SinSuClave() {
        // IS NOT compares Null-safely, so a Null order key beside a non-Null prefix also counts.
        return cn().Valor("SELECT count(*) FROM TB_SubCls WHERE F_OrdCls IS NOT PrefijoEspanol(F_NomCls)").toInt();
    }
    template <class T>
    static T* Hijo(QWidget& w, const QString& nombre) {
        // A missing child records a failure that names it, without stopping the test.
        T* h = w.findChild<T*>(nombre);
        EXPECT_NE(h, nullptr) << nombre.toStdString();
        return h;
    }
    static QStringList Lista(For_CatSub& w) {
        QStringList r;
        // The window's current descriptions as "code=description" pairs, in the window's order.
        const auto rs = w.Descripciones();
        for (int i = 0; i < rs->Filas(); ++i)
            r << rs->Valor(i, rs->IndiceCampo("F_ClaCls")).toString() + "=" +
                     rs->Valor(i, rs->IndiceCampo("F_NomCls")).toString();
        return r;
    }
    static QStringList Titulos(For_CatSub& w) {
        QStringList r;
        auto* l = Hijo<QListWidget>(w, "Ls_Clasif");
        for (int i = 0; i < l->count(); ++i) r << l->item(i)->text();
        return r;
    }
    // Opens the dialog with a button of the window and drives it.
    static void ConDialogo(QPushButton* boton, const std::function<void(QDialog*)>& paso) {
        bool visto = false;
        QTimer::singleShot(0, [&] {
            auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            visto = d != nullptr;
            if (!d) return;
            paso(d);
            if (QApplication::activeModalWidget() == d) d->reject();
        });
        boton->click();
        EXPECT_TRUE(visto);
    }

    CarpetaPrueba c;
};

TEST_F(CatSub, TitulosEnSuSitio) {
    For_CatSub w(c.Ent());
    w.show();
    // An untitled position shows its number.
    EXPECT_EQ(Titulos(w), (QStringList{"1", "2", "3", "4", "5", "6", "7", "8"}));
    auto* lista = Hijo<QListWidget>(w, "Ls_Clasif");
    const struct {
        int num;
        const char* tecleado;
        const char* guardado;
    } casos[] = {{3, "", "3"}, {3, "   ", "3"}, {5, " AB ", "AB"}, {5, "Zona Norte", "Zona Norte"}};
    for (const auto& k : casos) {
        lista->setCurrentRow(k.num - 1);
        // The title button gives way to an edit box until Si or No.
        Hijo<QPushButton>(w, "Bt_TitCls")->click();
        EXPECT_TRUE(Hijo<QLineEdit>(w, "T_TitCls")->isVisible());
        EXPECT_FALSE(Hijo<QPushButton>(w, "Bt_TitCls")->isVisible());
        Hijo<QLineEdit>(w, "T_TitCls")->setText(QString::fromUtf8(k.tecleado));
        Hijo<QPushButton>(w, "Bt_Si")->click();
        EXPECT_EQ(TituloSubCls(cn(), "C", k.num), QString::fromUtf8(k.guardado));
        EXPECT_EQ(lista->item(k.num - 1)->text(), QString::fromUtf8(k.guardado));
        // The same position stays selected and current.
        EXPECT_EQ(lista->currentRow(), k.num - 1);
        EXPECT_FALSE(Hijo<QLineEdit>(w, "T_TitCls")->isVisible());
    }
    // Another position chosen while editing: the title goes to the one current at Si.
    lista->setCurrentRow(0);
    Hijo<QPushButton>(w, "Bt_TitCls")->click();
    Hijo<QLineEdit>(w, "T_TitCls")->setText("Giro");
    // The current row changes while the box is open.
    lista->setCurrentRow(6);
    Hijo<QPushButton>(w, "Bt_Si")->click();
    EXPECT_EQ(TituloSubCls(cn(), "C", 7), "Giro");
    EXPECT_EQ(TituloSubCls(cn(), "C", 1), "1");
    // Enter saves the title being edited.
    lista->setCurrentRow(1);
    Hijo<QPushButton>(w, "Bt_TitCls")->click();
    Hijo<QLineEdit>(w, "T_TitCls")->setText("Ruta");
    QTest::keyClick(Hijo<QLineEdit>(w, "T_TitCls"), Qt::Key_Return);
    EXPECT_EQ(TituloSubCls(cn(), "C", 2), "Ruta");
    EXPECT_FALSE(Hijo<QLineEdit>(w, "T_TitCls")->isVisible());
    // No leaves it unsaved; a title never takes more than 10 characters.
    Hijo<QPushButton>(w, "Bt_TitCls")->click();
    Hijo<QLineEdit>(w, "T_TitCls")->setText("Demasiado largo");
    // The box takes at most ten characters: "Demasiado largo" keeps "Demasiado " with its trailing
    // blank.
    EXPECT_EQ(Hijo<QLineEdit>(w, "T_TitCls")->text(), "Demasiado ");
    Hijo<QPushButton>(w, "Bt_No")->click();
    EXPECT_EQ(TituloSubCls(cn(), "C", 7), "Giro");
    EXPECT_EQ(cn().Valor("SELECT count(*) FROM TB_TitCls").toInt(), 4);  // positions 2, 3, 5 and 7
    // Another kind: position 1 current, its own titles.
    Hijo<QRadioButton>(w, "Option1_2")->setChecked(true);
    EXPECT_EQ(lista->currentRow(), 0);
    EXPECT_EQ(Titulos(w)[6], "7");
}

// A title with a separator of the saved queries is refused where it is typed: the
// message, the box stays open with the text selected, nothing is stored.
TEST_F(CatSub, TituloConSeparadorDeConsultasSeRechaza) {
    For_CatSub w(c.Ent());
    w.show();
    auto* caja = Hijo<QLineEdit>(w, "T_TitCls");
    // Each text holds either @ or |. The message names @ whenever the text contains it.
    for (const char* tecleado : {"Zo@na", "Zo|na", "@", "|Zona"}) {
        SCOPED_TRACE(tecleado);
        // Cleared each round so exactly one message per refusal can be asserted.
        c.srv.mensajes.clear();
        Hijo<QListWidget>(w, "Ls_Clasif")->setCurrentRow(2);
        Hijo<QPushButton>(w, "Bt_TitCls")->click();
        caja->setText(QString::fromUtf8(tecleado));
        Hijo<QPushButton>(w, "Bt_Si")->click();
        const QChar separador = QString::fromUtf8(tecleado).contains(QLatin1Char('@')) ? QLatin1Char('@') : QLatin1Char('|');
        ASSERT_EQ(c.srv.mensajes.size(), 1u);
        EXPECT_EQ(c.srv.Ultimo().texto, QStringLiteral("Imposible utilizar %1 en el Título de la Sub-Clasificación\n"
                                                       "Es el separador de las Consultas Grabadas")
                                            .arg(separador));
        EXPECT_EQ(c.srv.Ultimo().titulo, "Valtemora <Error>");
        EXPECT_EQ(c.srv.Ultimo().icono, Icono::Critico);
        EXPECT_TRUE(caja->isVisible());
        EXPECT_EQ(caja->selectedText(), QString::fromUtf8(tecleado));
        EXPECT_EQ(TituloSubCls(cn(), "C", 3), "3");
        // No closes the box before the next attempt.
        Hijo<QPushButton>(w, "Bt_No")->click();
    }
    // None of the refused titles wrote a row.
    EXPECT_EQ(cn().Valor("SELECT count(*) FROM TB_TitCls").toInt(), 0);
}

// "Sub 1" to "Sub 8" stand beside the rows they name, every caption shows whole,
// and editing a title moves no pane.
TEST_F(CatSub, EtiquetasAlLadoDeSusFilasYPanelesQuietos) {
    For_CatSub w(c.Ent());
    w.show();
    // Lets the layout settle before geometries are read.
    QApplication::processEvents();
    auto* lista = Hijo<QListWidget>(w, "Ls_Clasif");
    for (int i = 0; i < 8; ++i) {
        // Label i's centre, mapped into the list's viewport, must fall inside row i's rectangle.
        auto* e = Hijo<QLabel>(w, QStringLiteral("Label1_%1").arg(i));
        const QRect fila = lista->visualItemRect(lista->item(i));
        const int centro = lista->viewport()->mapFrom(&w, e->geometry().center()).y();
        EXPECT_GE(centro, fila.top()) << i;
        EXPECT_LE(centro, fila.bottom()) << i;
    }
    EXPECT_EQ(TextosCortados(w), QStringList());
    auto* g = Hijo<QTableView>(w, "G_Aux");
    // Geometries taken before editing; opening the title box must not move either pane.
    const QRect antesLista = lista->geometry(), antesRejilla = g->geometry();
    Hijo<QPushButton>(w, "Bt_TitCls")->click();
    QApplication::processEvents();
    ASSERT_TRUE(Hijo<QLineEdit>(w, "T_TitCls")->isVisible());
    EXPECT_EQ(TextosCortados(w), QStringList());
    EXPECT_EQ(lista->geometry(), antesLista);
    EXPECT_EQ(g->geometry(), antesRejilla);
}

// The dialog's checks in every mode: an empty box is refused, a box of blanks is not.
TEST_F(CatSub, ElDialogoRevisaLasCajas) {
    // One recordset of descriptions for kind P position 2, shared by every dialog below.
    auto rs = std::make_shared<Recordset>(AbreDescripciones(cn(), "P", 2));
    const struct {
        For_CatSu2::Modo modo;
        const char* clave;
        const char* nombre;
        const char* mensaje;  // nullptr: written and closed
        const char* foco;
    } casos[] = {
        {For_CatSu2::Modo::Alta, "", "x", "Es necesario Teclear CLAVE", "T_ClaCls"},
        {For_CatSu2::Modo::Alta, "A", "", "Es necesario Teclear DESCRIPCION", "T_NomCls"},
        {For_CatSu2::Modo::Cambia, "A", "", "Es necesario Teclear DESCRIPCION", "T_NomCls"},
        {For_CatSu2::Modo::Baja, "", "", "Es necesario Teclear CLAVE", "T_ClaCls"},
        {For_CatSu2::Modo::Alta, "   ", " ", nullptr, nullptr},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(std::string(k.clave) + "|" + k.nombre);
        int refrescos = 0;
        // The refresh callback counts successful writes; a refused box must never call it.
        For_CatSu2 d(c.Ent(), k.modo, rs, [&] { ++refrescos; });
        d.show();
        // Kind and position are set before the texts.
        d.PonClase("P", 2);
        d.PonTextos(QString::fromUtf8(k.clave), QString::fromUtf8(k.nombre));
        const size_t antes = c.srv.mensajes.size();
        Hijo<QPushButton>(d, "Bt_Ok")->click();
        if (k.mensaje) {
            ASSERT_EQ(c.srv.mensajes.size(), antes + 1);
            EXPECT_EQ(c.srv.Ultimo().texto, QString::fromUtf8(k.mensaje));
            EXPECT_EQ(c.srv.Ultimo().titulo, "Valtemora <Error>");
            EXPECT_EQ(c.srv.Ultimo().icono, Icono::Critico);
            EXPECT_TRUE(d.isVisible());
            // Focus goes back to the box the message names.
            EXPECT_EQ(d.focusWidget(), Hijo<QLineEdit>(d, k.foco));
            EXPECT_EQ(refrescos, 0);
        } else {
            EXPECT_EQ(c.srv.mensajes.size(), antes);
            EXPECT_EQ(d.result(), QDialog::Accepted);
            EXPECT_EQ(refrescos, 1);
        }
    }
    // Only the all-blank case wrote, and its texts were stored untrimmed.
    EXPECT_EQ(Descripciones(), QStringList{"TB_SubCls:P|2|   | "});
    EXPECT_EQ(SinSuClave(), 0);
}

TEST_F(CatSub, AltasBajasYCambiosDesdeLaVentana) {
    For_CatSub w(c.Ent());
    w.show();
    auto* lista = Hijo<QListWidget>(w, "Ls_Clasif");
    // Position 3 has no descriptions yet.
    lista->setCurrentRow(2);
    // An empty position: only Altas; a double click does nothing.
    for (const char* b : {"Bt_Baja", "Bt_Cambia", "Bt_Imprime", "Bt_Excel"}) EXPECT_FALSE(Hijo<QPushButton>(w, b)->isEnabled());
    EXPECT_TRUE(Hijo<QPushButton>(w, "Bt_Alta")->isEnabled());
    // A double click on the empty grid opens no dialog.
    w.G_Aux_DblClick();
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

    // The second "A" is a duplicate. After its refusal the dialog stays open and ConDialogo
    // rejects it.
    for (const char* clave : {"B'1", "A", "A"}) {
        ConDialogo(Hijo<QPushButton>(w, "Bt_Alta"), [&](QDialog* d) {
            EXPECT_EQ(d->windowTitle(), QStringLiteral("Alta Descripción"));
            EXPECT_EQ(d->findChild<QPushButton*>("Bt_Ok")->text(), "Graba");
            d->findChild<QLineEdit*>("T_ClaCls")->setText(QString::fromUtf8(clave));
            d->findChild<QLineEdit*>("T_NomCls")->setText(QStringLiteral("Desc ") + clave);
            d->findChild<QPushButton*>("Bt_Ok")->click();
            if (c.srv.mensajes.empty()) EXPECT_FALSE(d->isVisible());
        });
    }
    // The third was a duplicate: refused in the dialog, nothing written.
    ASSERT_EQ(c.srv.mensajes.size(), 1u);
    EXPECT_EQ(c.srv.Ultimo().texto, QStringLiteral("CLAVE de Descripción YA EXISTE"));
    EXPECT_EQ(c.srv.Ultimo().titulo, "Valtemora <Alta>");
    EXPECT_EQ(c.srv.Ultimo().icono, Icono::Critico);
    // The list is ordered by code, so "A" comes before "B'1" although it was added later.
    EXPECT_EQ(Lista(w), (QStringList{"A=Desc A", "B'1=Desc B'1"}));
    EXPECT_EQ(NombreSubCls(cn(), "C", 3, "B'1"), "Desc B'1");
    for (const char* b : {"Bt_Baja", "Bt_Cambia", "Bt_Imprime", "Bt_Excel"}) EXPECT_TRUE(Hijo<QPushButton>(w, b)->isEnabled());
    // The same code under another position is another description.
    EXPECT_EQ(AltaDescripcion(cn(), *std::make_shared<Recordset>(AbreDescripciones(cn(), "C", 4)), "C", 4, "A", "x"),
              ResultadoAltaDesc::Alta);

    // Change the second row: only the description can be edited.
    auto* g = Hijo<QTableView>(w, "G_Aux");
    // Row 1 is "B'1", since the grid is ordered by code.
    g->setCurrentIndex(g->model()->index(1, 2));
    ConDialogo(Hijo<QPushButton>(w, "Bt_Cambia"), [](QDialog* d) {
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Cambia Descripción"));
        EXPECT_FALSE(d->findChild<QLineEdit*>("T_ClaCls")->isEnabled());
        EXPECT_EQ(d->findChild<QLineEdit*>("T_ClaCls")->text(), "B'1");
        d->findChild<QLineEdit*>("T_NomCls")->setText("Nueva");
        d->findChild<QPushButton*>("Bt_Ok")->click();
    });
    EXPECT_EQ(Lista(w), (QStringList{"A=Desc A", "B'1=Nueva"}));
    // After the change, the window's recordset stands on row 0, which the Baja below deletes.
    EXPECT_EQ(w.Descripciones()->Actual(), 0);
    EXPECT_EQ(SinSuClave(), 0);  // added and changed with their order keys
    // Escape writes nothing.
    ConDialogo(Hijo<QPushButton>(w, "Bt_Cambia"), [](QDialog* d) {
        d->findChild<QLineEdit*>("T_NomCls")->setText("Otra");
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        // Escape closes the dialog as a rejection.
        QApplication::sendEvent(d, &esc);
    });
    EXPECT_EQ(Lista(w), (QStringList{"A=Desc A", "B'1=Nueva"}));
    // Delete the first row without a question.
    ConDialogo(Hijo<QPushButton>(w, "Bt_Baja"), [](QDialog* d) {
        EXPECT_EQ(d->findChild<QPushButton*>("Bt_Ok")->text(), "Borra");
        EXPECT_FALSE(d->findChild<QLineEdit*>("T_NomCls")->isEnabled());
        d->findChild<QPushButton*>("Bt_Ok")->click();
    });
    EXPECT_EQ(Lista(w), (QStringList{"B'1=Nueva"}));
    // Still only the duplicate's message: Baja showed none.
    EXPECT_EQ(c.srv.mensajes.size(), 1u);
}

// Another workstation adds the same code between our check and our insert: the
// unique index refuses ours, and the person reads the usual message, not an error
// of the database.
TEST_F(CatSub, AltaSimultaneaEnDosEstacionesDaYaExiste) {
    // A second connection to the same file. BEGIN IMMEDIATE holds its write lock while its X1 row
    // stays uncommitted.
    auto otra = Conexion::Abre(c.RutaBase());
    otra->Ejecuta("BEGIN IMMEDIATE");
    otra->Ejecuta("INSERT INTO TB_SubCls (F_Tipo, F_NumCls, F_ClaCls, F_NomCls) VALUES ('V', 2, 'X1', 'De la otra')");
    struct Espera {
        Conexion* otra;
        int veces = 0;
    } espera{otra.get()};
    // On the first busy wait this connection commits the other one, so our insert then meets its
    // row. Returning true retries, up to 50 waits.
    cn().AlEncontrarOcupada([&espera](int) {
        if (espera.veces++ == 0) espera.otra->Ejecuta("COMMIT");
        return espera.veces < 50;
    });
    auto rs = std::make_shared<Recordset>(AbreDescripciones(cn(), "V", 2));
    For_CatSu2 d(c.Ent(), For_CatSu2::Modo::Alta, rs, {});
    d.show();
    d.PonClase("V", 2);
    d.PonTextos("X1", "Mia");
    Hijo<QPushButton>(d, "Bt_Ok")->click();
    // Our write waited at least once on the other connection's lock.
    EXPECT_GT(espera.veces, 0);
    ASSERT_EQ(c.srv.mensajes.size(), 1u);
    EXPECT_EQ(c.srv.Ultimo().texto, QStringLiteral("CLAVE de Descripción YA EXISTE"));
    EXPECT_EQ(c.srv.Ultimo().titulo, "Valtemora <Alta>");
    EXPECT_TRUE(d.isVisible());
    // Only the other workstation's row exists; ours was not written.
    EXPECT_EQ(Descripciones(), QStringList{"TB_SubCls:V|2|X1|De la otra"});
    cn().EsperaOcupada(5000);
}

// A listing that cannot be read is said at "Imprimir", as at "Exportar", and no
// preview opens; the window stays usable.
TEST_F(CatSub, ImprimirDiceQueNoPudoLeerElListado) {
    // One description, so the print button has something to list.
    cn().Ejecuta("INSERT INTO TB_SubCls (F_Tipo, F_NumCls, F_ClaCls, F_NomCls) VALUES ('C', 1, 'A', 'Uno')");
    For_CatSub w(c.Ent());
    w.show();
    // Renaming the titles table after the window opened makes reading the listing fail.
    cn().Ejecuta("ALTER TABLE TB_TitCls RENAME TO TB_TitOtra");
    bool vista = false;
    const QString pdf = c.Ruta("nada.pdf");
    {
        const VistaEnPdf v(pdf, [&] { vista = true; });
        Hijo<QPushButton>(w, "Bt_Imprime")->click();
    }
    EXPECT_FALSE(vista);
    ASSERT_EQ(c.srv.mensajes.size(), 1u);
    EXPECT_EQ(c.srv.Ultimo().titulo, "Valtemora <Error>");
    EXPECT_EQ(c.srv.Ultimo().icono, Icono::Critico);
    // Once the name is restored, printing opens the preview without a new message.
    cn().Ejecuta("ALTER TABLE TB_TitOtra RENAME TO TB_TitCls");
    {
        const VistaEnPdf v(pdf, [&] { vista = true; });
        Hijo<QPushButton>(w, "Bt_Imprime")->click();
    }
    EXPECT_TRUE(vista);
    EXPECT_EQ(c.srv.mensajes.size(), 1u);
}

// Print and export list every described code of the kind by position and code, an
// untitled position with an empty title.
TEST_F(CatSub, ListadoDeImpresionYExportacion) {
    // Only position 2 of products gets a title; position 1 stays untitled.
    GrabaTituloSubCls(cn(), "P", 2, "Familia");
    // Rows are inserted out of order. The C row must not appear in the product listing.
    cn().Ejecuta("INSERT INTO TB_SubCls (F_Tipo, F_NumCls, F_ClaCls, F_NomCls) VALUES ('P', 2, 'ZZ', 'Zeta'), ('P', 1, 'B', 'Be'), ('P', 2, 'AA', 'Aa'), "
                 "('C', 1, 'CLI', 'De clientes')");
    For_CatSub w(c.Ent());
    w.show();
    Hijo<QRadioButton>(w, "Option1_2")->setChecked(true);
    QStringList paginas;
    const QString pdf = c.Ruta("desc.pdf");
    {
        const VistaEnPdf vista(pdf, [&] { paginas = lee::PaginasPdf(pdf); });
        Hijo<QPushButton>(w, "Bt_Imprime")->click();
    }
    // Pages are joined and whitespace collapsed so a listed row reads as one run. Rows run by
    // position and then code: 1 B, 2 AA, 2 ZZ.
    const QString texto = paginas.join(" ").simplified();
    for (const char* t : {"Descripciones de Sub-Clasificaciones", "Sub-Clasificaciones de Productos", "Numero",
                          "Nom/Cla.", "Clave", "Descripcion", "1 B Be 2 Familia AA Aa 2 Familia ZZ Zeta"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(t))) << t << "\n" << texto.toStdString();
    EXPECT_FALSE(texto.contains("CLI"));

    const QString xlsx = c.Ruta("desc.xlsx");
    // The file the save question answers with.
    c.srv.archivos = {xlsx};
    Hijo<QPushButton>(w, "Bt_Excel")->click();
    ASSERT_EQ(c.srv.mensajes.size(), 1u);
    EXPECT_EQ(c.srv.Ultimo().texto, QStringLiteral("Exportación EFECTUADA con EXITO!!!"));
    const lee::Hoja h = lee::LeeHoja(xlsx);
    int fila = 0;
    // The header row is the last one whose first column reads "Numero"; the three data rows follow
    // it.
    for (int r = 1; r <= h.ultimaFila; ++r)
        if (h.Texto(lee::Ref(r, 1)) == "Numero") fila = r;
    ASSERT_GT(fila, 0);
    // The untitled position 1 shows an empty title cell.
    const QStringList esperadas[] = {{"1", "", "B", "Be"}, {"2", "Familia", "AA", "Aa"}, {"2", "Familia", "ZZ", "Zeta"}};
    for (int i = 0; i < 3; ++i)
        for (int col = 0; col < 4; ++col)
            EXPECT_EQ(h.Texto(lee::Ref(fila + 1 + i, col + 1)), esperadas[i][col]) << i << "," << col;
    EXPECT_EQ(h.ultimaFila, fila + 3);
}

// A main database of an earlier version, with titles and descriptions written twice
// and no unique index: the start keeps the first of each and adds the indexes.
TEST_F(CatSub, ActualizaUnaBaseConRepetidos) {
    // The unique indexes are dropped so duplicates can be written. 'a' differs from 'A' only in
    // case and counts as another code.
    cn().EjecutaScript("DROP INDEX Ind_SubCls; DROP INDEX Ind_TitCls;"
                       "INSERT INTO TB_SubCls (F_Tipo, F_NumCls, F_ClaCls, F_NomCls) VALUES ('C', 1, 'A', 'Primera'), ('C', 1, 'A', 'Segunda'), "
                       "('C', 1, 'a', 'Otra');"
                       "INSERT INTO TB_TitCls VALUES ('C', 1, 'Uno'), ('C', 1, 'Dos'), ('V', 1, 'Tres');");
    // The first row of each duplicate, by rowid, is kept.
    ActualizaEsquema(c.sesion);
    EXPECT_EQ(Descripciones(), (QStringList{"TB_SubCls:C|1|A|Primera", "TB_SubCls:C|1|a|Otra"}));
    EXPECT_EQ(VolcadoTabla(cn(), "TB_TitCls"), (QStringList{"TB_TitCls:C|1|Uno", "TB_TitCls:V|1|Tres"}));
    // The restored indexes refuse a repeat of C, 1, A in descriptions and of V, 1 in titles.
    EXPECT_THROW(cn().Ejecuta("INSERT INTO TB_SubCls (F_Tipo, F_NumCls, F_ClaCls, F_NomCls) VALUES ('C', 1, 'A', 'x')"),
                 ErrorBD);
    EXPECT_THROW(cn().Ejecuta("INSERT INTO TB_TitCls VALUES ('V', 1, 'x')"), ErrorBD);
    const QStringList antes = Descripciones();
    // A second upgrade changes nothing.
    ActualizaEsquema(c.sesion);
    EXPECT_EQ(Descripciones(), antes);
}

}  // namespace
