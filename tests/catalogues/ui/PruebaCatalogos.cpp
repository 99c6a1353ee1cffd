// The catalogue lists and their edit windows against real main databases: the store
// of the codes, a row changed at another workstation, print and export of the list.
#include "catalogues/Catalogos.h"
#include "catalogues/SubClasificaciones.h"
#include "catalogues/ui/For_CatCli.h"
#include "catalogues/ui/For_CatPro.h"
#include "catalogues/ui/For_CatPrv.h"
#include "catalogues/ui/VentanaCodigos.h"
#include "core/db/Conexion.h"
#include "core/db/Recordset.h"
#include "core/printing/ui/Mod_ImpValtemora.h"
#include "core/ui/For_Ayuda.h"
#include "tests/catalogues/ClientesCatalogo.h"
#include "tests/core/printing/LeeSalidas.h"
#include "tests/fixtures/CarpetaPrueba.h"
#include "tests/fixtures/MedidaTextos.h"
#include "tests/fixtures/VistaEnPdf.h"
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QtTest/QTest>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>

namespace {

using namespace ClientesCatalogo;

using Codigos = std::array<QVariant, 8>;  // a null QVariant is Null

class Catalogos : public ConClientes<CarpetaPrueba> {
protected:
    template <class T>
    static T* Hijo(QWidget& w, const QString& nombre) {
        T* h = w.findChild<T*>(nombre);
        EXPECT_NE(h, nullptr) << nombre.toStdString();
        return h;
    }
    QString Codigo(const QString& cv, const QString& clave, int k) {
        const QVariant v = cn().Valor(QStringLiteral("SELECT F_CC%1 FROM TB_Cliente WHERE F_CV = ? AND F_ClaCli = ?").arg(k),
                                      {cv, clave});
        return v.isNull() ? QStringLiteral("<N>") : v.toString();
    }
};

TEST_F(Catalogos, ListaSinFilasOcultaLaRejillaYDeshabilitaBotones) {
    For_CatCli w(c.Ent());
    w.show();
    EXPECT_EQ(w.windowTitle(), "Sub-Clasificaciones de CLIENTES");
    auto* g = Hijo<QTableView>(w, "G_Aux");
    EXPECT_EQ(Claves(*w.Filas()), (QStringList{"  7", "012", "120", "300", "500", "9_9"}));
    const QStringList botones{"Bt_Cambia", "Bt_Imprime", "Bt_Excel"};
    for (const QString& b : botones) EXPECT_TRUE(Hijo<QPushButton>(w, b)->isEnabled());
    Hijo<QLineEdit>(w, "T_ClaCli")->setText("zz");
    Hijo<QPushButton>(w, "Bt_Busca")->click();
    EXPECT_FALSE(g->isVisible());
    for (const QString& b : botones) EXPECT_FALSE(Hijo<QPushButton>(w, b)->isEnabled());
    // Enter in a box presses Buscar.
    Hijo<QLineEdit>(w, "T_ClaCli")->setText("12");
    QTest::keyClick(Hijo<QLineEdit>(w, "T_ClaCli"), Qt::Key_Return);
    EXPECT_EQ(Claves(*w.Filas()), (QStringList{"012", "120"}));
    EXPECT_TRUE(g->isVisible());
    for (const QString& b : botones) EXPECT_TRUE(Hijo<QPushButton>(w, b)->isEnabled());
    // The visible columns: key, name, classification and the eight codes.
    QStringList visibles;
    for (int i = 0; i < g->model()->columnCount(); ++i)
        if (!g->isColumnHidden(i)) visibles << g->model()->headerData(i, Qt::Horizontal).toString();
    EXPECT_EQ(visibles, (QStringList{"Clave", "Nombre", "Clasif", "1", "2", "3", "4", "5", "6", "7", "8"}));
}

// Every key, code and header of the list shows whole, keys padded with blanks as the
// accounting system keeps them included; the search labels stay beside their boxes
// when a search finds nothing.
TEST_F(Catalogos, LaListaSeLeeEntera) {
    Inserta(cn(), {"C", "       123", "Cliente con clave larga", "CON", "A", {"CON", "MMMMM", "WWW", "", "", "", "", "99999"}});
    For_CatCli w(c.Ent());
    w.show();
    QApplication::processEvents();
    EXPECT_EQ(TextosCortados(w), QStringList());
    const auto distancia = [&] { return Hijo<QLineEdit>(w, "T_ClaCli")->y() - Hijo<QLabel>(w, "L_Clave")->y(); };
    const int antes = distancia();
    Hijo<QLineEdit>(w, "T_ClaCli")->setText("zz");
    Hijo<QPushButton>(w, "Bt_Busca")->click();
    QApplication::processEvents();
    ASSERT_FALSE(Hijo<QTableView>(w, "G_Aux")->isVisible());
    EXPECT_EQ(distancia(), antes);
}

// Codes edited to their full five characters show whole at once, without reopening
// the list.
TEST_F(Catalogos, CodigosEditadosSeLeenEnteros) {
    For_CatCli w(c.Ent());
    w.show();
    QApplication::processEvents();
    ASSERT_EQ(TextosCortados(w), QStringList());
    auto* g = Hijo<QTableView>(w, "G_Aux");
    g->setCurrentIndex(g->model()->index(int(Claves(*w.Filas()).indexOf("120")), 1));
    QTimer::singleShot(0, [&] {
        auto* d = QApplication::activeModalWidget();
        ASSERT_NE(d, nullptr);
        d->findChild<QLineEdit*>("T_Cls4")->setText("MMMMM");
        d->findChild<QLineEdit*>("T_Cls5")->setText("WWWWW");
        d->findChild<QPushButton*>("Bt_Ok")->click();
    });
    Hijo<QPushButton>(w, "Bt_Cambia")->click();
    QApplication::processEvents();
    ASSERT_EQ(Codigo("C", "120", 4), "MMMMM");
    EXPECT_EQ(TextosCortados(w), QStringList());
}

// What OK stores, by the layout count and what the boxes hold: an editable code as
// typed, five blanks when empty or blank; a generated code keeps what is stored,
// also an empty text, short blanks or Null.
TEST_F(Catalogos, GrabaLosCodigosEditablesYRespetaLosGenerados) {
    const QString b5(5, ' ');
    struct Caso {
        int conteo;
        Codigos guardados;
        std::array<const char*, 8> tecleados;  // nullptr: the box is left as opened
        std::array<const char*, 8> esperados;  // "<N>" Null
    };
    const Caso casos[] = {
        {3, {QString(""), QString("  "), QVariant(), "d4", "d5", "d6", "d7", "d8"},
         {nullptr, nullptr, nullptr, "", " A", "AB", "   ", "ZZZZZ"},
         {"", "  ", "<N>", "     ", " A", "AB", "     ", "ZZZZZ"}},
        {0, {QString(""), QString("  "), QVariant(), "d4", "d5", "d6", "d7", "d8"},
         {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr},
         {"     ", "     ", "     ", "d4", "d5", "d6", "d7", "d8"}},
        {6, {"a", "b", "c", "d", "e", "f", "g", "h"},
         {"A'B", "", nullptr, nullptr, nullptr, nullptr, nullptr, " "},
         {"A'B", "     ", "c", "d", "e", "f", "g", "     "}},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.conteo);
        Parametros p;
        for (const QVariant& v : k.guardados) p.push_back(v);
        cn().Ejecuta("UPDATE TB_Cliente SET F_CC1 = ?, F_CC2 = ?, F_CC3 = ?, F_CC4 = ?, F_CC5 = ?, F_CC6 = ?, "
                     "F_CC7 = ?, F_CC8 = ? WHERE F_CV = 'C' AND F_ClaCli = '300'",
                     p);
        c.sesion.cli.num = k.conteo;
        BusquedaCatalogo b;
        b.clave = "300";
        auto rs = std::make_shared<Recordset>(BuscaCatalogo(cn(), Familia(Catalogo::Clientes), b));
        ASSERT_EQ(rs->Filas(), 1);
        rs->Primero();
        VentanaCodigos d(c.Ent(), Catalogo::Clientes, rs);
        EXPECT_EQ(d.windowTitle(), "Modificacion Sub-Clasificaciones de CLIENTES");
        EXPECT_EQ(Hijo<QLineEdit>(d, "T_ClaCli")->text(), "300");
        EXPECT_FALSE(Hijo<QLineEdit>(d, "T_ClaCli")->isEnabled());
        EXPECT_EQ(Hijo<QLabel>(d, "L_NomCli")->text(), "O'Brien");
        EXPECT_EQ(Hijo<QLabel>(d, "L_Clasif")->text(), "A2");
        for (int j = 1; j <= 8; ++j) {
            auto* caja = Hijo<QLineEdit>(d, QStringLiteral("T_Cls%1").arg(j));
            const bool generado = k.conteo >= 1 && k.conteo <= 5 && j <= k.conteo;
            EXPECT_EQ(caja->isEnabled(), !generado) << j;
            EXPECT_EQ(Hijo<QPushButton>(d, QStringLiteral("Bt_A%1").arg(j))->isEnabled(), !generado) << j;
            EXPECT_EQ(caja->text(), k.guardados[size_t(j - 1)].toString()) << j;
            if (const char* t = k.tecleados[size_t(j - 1)]) caja->setText(QString::fromUtf8(t));
        }
        Hijo<QPushButton>(d, "Bt_Ok")->click();
        EXPECT_EQ(d.result(), QDialog::Accepted);
        for (int j = 1; j <= 8; ++j) {
            EXPECT_EQ(Codigo("C", "300", j), QString::fromUtf8(k.esperados[size_t(j - 1)])) << j;
            // The list's snapshot holds what was stored.
            const QVariant v = rs->Valor(QStringLiteral("F_CC%1").arg(j));
            EXPECT_EQ(v.isNull() ? QStringLiteral("<N>") : v.toString(), QString::fromUtf8(k.esperados[size_t(j - 1)]));
        }
        EXPECT_TRUE(c.srv.mensajes.empty());
    }
}

TEST_F(Catalogos, TitulosDescripcionesYSalirSinGrabar) {
    GrabaTituloSubCls(cn(), "V", 1, "Giro");
    GrabaTituloSubCls(cn(), "C", 1, "Zona");
    cn().Ejecuta("INSERT INTO TB_SubCls (F_Tipo, F_NumCls, F_ClaCls, F_NomCls) VALUES ('V', 3, 'AB', 'Abarrotes'), ('C', 3, 'AB', 'Cliente AB')");
    c.sesion.prv.num = 1;
    BusquedaCatalogo b;
    b.clave = "012";
    auto rs = std::make_shared<Recordset>(BuscaCatalogo(cn(), Familia(Catalogo::Proveedores), b));
    rs->Primero();
    const QStringList antes = VolcadoTabla(cn(), "TB_Cliente");
    {
        VentanaCodigos d(c.Ent(), Catalogo::Proveedores, rs);
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Modificación Sub-Clasificaciones de PROVEEDORES"));
        // Supplier titles and descriptions; an untitled position shows its number.
        EXPECT_EQ(Hijo<QLabel>(d, "L_C_0")->text(), "Giro");
        EXPECT_EQ(Hijo<QLabel>(d, "L_C_3")->text(), "4");
        EXPECT_EQ(Hijo<QLabel>(d, "L_Cls3")->text(), "Abarrotes");
        EXPECT_EQ(Hijo<QLabel>(d, "L_Cls4")->text(), "");
        EXPECT_EQ(d.focusWidget(), Hijo<QLineEdit>(d, "T_Cls2"));  // the first code not generated
        auto* caja = Hijo<QLineEdit>(d, "T_Cls4");
        caja->setText("QQ");
        EXPECT_EQ(Hijo<QLabel>(d, "L_Cls4")->text(), QStringLiteral("¡¡ Sin Descripción !!"));
        caja->setText("123456");
        EXPECT_EQ(caja->text(), "12345");
        caja->setText("  ");
        EXPECT_EQ(Hijo<QLabel>(d, "L_Cls4")->text(), "");
        Hijo<QPushButton>(d, "Bt_Salir")->click();
        EXPECT_EQ(d.result(), QDialog::Rejected);
    }
    EXPECT_EQ(VolcadoTabla(cn(), "TB_Cliente"), antes);
}

// The lookup of code 3 lists the descriptions of kind and position 3; a pick
// replaces the whole text and its description, a close without a pick changes nothing.
TEST_F(Catalogos, LaAyudaReemplazaElCodigo) {
    cn().Ejecuta("INSERT INTO TB_SubCls (F_Tipo, F_NumCls, F_ClaCls, F_NomCls) VALUES ('C', 3, 'AA', 'Uno'), ('C', 3, 'BB', 'Dos'), ('C', 2, 'CC', 'Otra')");
    BusquedaCatalogo b;
    b.clave = "300";
    auto rs = std::make_shared<Recordset>(BuscaCatalogo(cn(), Familia(Catalogo::Clientes), b));
    rs->Primero();
    VentanaCodigos d(c.Ent(), Catalogo::Clientes, rs);
    auto* caja = Hijo<QLineEdit>(d, "T_Cls3");
    caja->setText("x");
    QStringList listados;
    for (bool elige : {false, true}) {
        QTimer::singleShot(0, [&] {
            auto* a = qobject_cast<For_Ayuda*>(QApplication::activeModalWidget());
            ASSERT_NE(a, nullptr);
            auto* g = a->findChild<QTableView*>("G_Ayu");
            listados.clear();
            for (int i = 0; i < g->model()->rowCount(); ++i) listados << g->model()->index(i, 0).data().toString();
            if (elige) g->setCurrentIndex(g->model()->index(1, 0));
            else a->close();
        });
        Hijo<QPushButton>(d, "Bt_A3")->click();
        EXPECT_EQ(listados, (QStringList{"AA", "BB"}));
        EXPECT_EQ(caja->text(), elige ? "BB" : "x");
        EXPECT_EQ(caja->selectedText(), caja->text());
    }
    EXPECT_EQ(Hijo<QLabel>(d, "L_Cls3")->text(), "Dos");
    EXPECT_EQ(Codigo("C", "300", 3), "");  // nothing reaches the database before OK
}

// Another workstation changed (or deleted) the row after the search: OK stores
// nothing, says so, and the list shows the row as it is stored.
TEST_F(Catalogos, FilaCambiadaEnOtraEstacion) {
    For_CatCli w(c.Ent());
    w.show();
    auto* g = Hijo<QTableView>(w, "G_Aux");
    const auto rs = w.Filas();
    const int fila = int(Claves(*rs).indexOf("120"));
    g->setCurrentIndex(g->model()->index(fila, 1));
    auto otra = Conexion::Abre(c.RutaBase());
    otra->Ejecuta("UPDATE TB_Cliente SET F_CC4 = 'OT' WHERE F_CV = 'C' AND F_ClaCli = '120'");

    QTimer::singleShot(0, [&] {
        auto* d = QApplication::activeModalWidget();
        ASSERT_NE(d, nullptr);
        d->findChild<QLineEdit*>("T_Cls5")->setText("MIO");
        d->findChild<QPushButton*>("Bt_Ok")->click();
    });
    Hijo<QPushButton>(w, "Bt_Cambia")->click();
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    ASSERT_EQ(c.srv.mensajes.size(), 1u);
    EXPECT_EQ(c.srv.Ultimo().texto,
              QStringLiteral("Los códigos NO fueron grabados\n\nSus códigos fueron cambiados después de leerse la lista."));
    EXPECT_EQ(c.srv.Ultimo().titulo, "Valtemora <Error>");
    EXPECT_EQ(Codigo("C", "120", 5), "");
    EXPECT_EQ(Codigo("C", "120", 4), "OT");
    const int c4 = rs->IndiceCampo("F_CC4"), c5 = rs->IndiceCampo("F_CC5");
    EXPECT_EQ(g->model()->index(fila, c4).data().toString(), "OT");
    EXPECT_EQ(g->model()->index(fila, c5).data().toString(), "");

    // Now in step with the database, the same edit is stored and shows at once, and
    // the row stays listed although it no longer meets the search.
    Hijo<QLineEdit>(w, "T_Cls4")->setText("OT");
    Hijo<QPushButton>(w, "Bt_Busca")->click();
    ASSERT_EQ(Claves(*rs), QStringList{"120"});
    QTimer::singleShot(0, [&] {
        auto* d = QApplication::activeModalWidget();
        ASSERT_NE(d, nullptr);
        d->findChild<QLineEdit*>("T_Cls4")->setText("NV");
        d->findChild<QPushButton*>("Bt_Ok")->click();
    });
    Hijo<QPushButton>(w, "Bt_Cambia")->click();
    EXPECT_EQ(c.srv.mensajes.size(), 1u);
    EXPECT_EQ(Codigo("C", "120", 4), "NV");
    EXPECT_EQ(Claves(*rs), QStringList{"120"});
    EXPECT_EQ(g->model()->index(0, c4).data().toString(), "NV");

    // Deleted elsewhere: told as well, nothing written.
    otra->Ejecuta("DELETE FROM TB_Cliente WHERE F_CV = 'C' AND F_ClaCli = '120'");
    QTimer::singleShot(0, [&] {
        auto* d = QApplication::activeModalWidget();
        ASSERT_NE(d, nullptr);
        d->findChild<QPushButton*>("Bt_Ok")->click();
    });
    Hijo<QPushButton>(w, "Bt_Cambia")->click();
    EXPECT_EQ(c.srv.mensajes.size(), 2u);
    EXPECT_EQ(c.srv.Ultimo().texto,
              QStringLiteral("Los códigos NO fueron grabados\n\nEl registro fue eliminado después de leerse la lista."));
    EXPECT_EQ(cn().Valor("SELECT count(*) FROM TB_Cliente WHERE F_ClaCli = '120'").toInt(), 0);
}

// This workstation's import rewrote the name, the classification and the generated
// codes after the list was read: the codes the window writes are still as read, so
// they are stored, and the generated ones keep what the generation wrote.
TEST_F(Catalogos, OtrasColumnasCambiadasNoImpidenGrabar) {
    c.sesion.cli.num = 2;
    For_CatCli w(c.Ent());
    w.show();
    auto* g = Hijo<QTableView>(w, "G_Aux");
    const int fila = int(Claves(*w.Filas()).indexOf("012"));
    g->setCurrentIndex(g->model()->index(fila, 1));
    cn().Ejecuta("UPDATE TB_Cliente SET F_NomCli = 'Ana María', F_Clasif = 'ZZ9', F_CC1 = 'ZZ', F_CC2 = '9' "
                 "WHERE F_CV = 'C' AND F_ClaCli = '012'");
    QTimer::singleShot(0, [&] {
        auto* d = QApplication::activeModalWidget();
        ASSERT_NE(d, nullptr);
        d->findChild<QLineEdit*>("T_Cls5")->setText("MIO");
        d->findChild<QPushButton*>("Bt_Ok")->click();
    });
    Hijo<QPushButton>(w, "Bt_Cambia")->click();
    EXPECT_TRUE(c.srv.mensajes.empty()) << c.srv.Ultimo().texto.toStdString();
    EXPECT_EQ(Codigo("C", "012", 5), "MIO");
    EXPECT_EQ(Codigo("C", "012", 1), "ZZ");
    EXPECT_EQ(Codigo("C", "012", 2), "9");
    EXPECT_EQ(cn().Valor("SELECT F_NomCli FROM TB_Cliente WHERE F_CV = 'C' AND F_ClaCli = '012'").toString(),
              QStringLiteral("Ana María"));
}

// The printed list carries every visible column, the eight codes included; the
// export writes them with its titles and says so only when it has written.
TEST_F(Catalogos, ImprimeYExportaLosOchoCodigos) {
    cn().Ejecuta("INSERT INTO TB_Producto (F_ClaPro, F_NomPro, F_LinPro, F_StsPro, F_CP1, F_CP2, F_CP3, F_CP4, "
                 "F_CP5, F_CP6, F_CP7, F_CP8) VALUES ('P-01', 'Tornillo', 'FER', 'A', 'uno', 'dos', 'tres', "
                 "'cuat', 'cinco', 'seis', 'siete', 'ocho'), ('P-02', 'Tuerca', 'FER', 'A', 'k1', 'k2', 'k3', "
                 "'k4', 'k5', 'k6', 'k7', 'k8')");
    For_CatPro w(c.Ent());
    w.show();
    auto* g = Hijo<QTableView>(w, "G_Aux");
    g->setCurrentIndex(g->model()->index(1, 0));
    QString texto;
    const QString pdf = c.Ruta("lista.pdf");
    {
        const VistaEnPdf vista(pdf, [&] { texto = lee::PaginasPdf(pdf).join(" ").simplified(); });
        Hijo<QPushButton>(w, "Bt_Imprime")->click();
    }
    for (const char* t : {"Catalogo de SubClasificaciones", "PRODUCTOS", "Clave", "Nombre", "Linea",
                          "P-01 Tornillo FER uno dos tres cuat cinco seis siete ocho",
                          "P-02 Tuerca FER k1 k2 k3 k4 k5 k6 k7 k8"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(t))) << t << "\n" << texto.toStdString();
    EXPECT_EQ(w.Filas()->Actual(), 0);  // Modificar now opens the first row
    EXPECT_TRUE(c.srv.mensajes.empty());

    // Cancelled: nothing written, nothing said.
    c.srv.archivos = {QString()};
    Hijo<QPushButton>(w, "Bt_Excel")->click();
    EXPECT_TRUE(c.srv.mensajes.empty());
    const QString xlsx = c.Ruta("lista.xlsx");
    c.srv.archivos = {xlsx};
    Hijo<QPushButton>(w, "Bt_Excel")->click();
    ASSERT_EQ(c.srv.mensajes.size(), 1u);
    EXPECT_EQ(c.srv.Ultimo().texto, QStringLiteral("Exportación EFECTUADA con EXITO!!!"));
    const lee::Hoja h = lee::LeeHoja(xlsx);
    QStringList celdas;
    for (auto it = h.celdas.begin(); it != h.celdas.end(); ++it) celdas << it.value().valor;
    for (const char* t : {"Catalogo de Sub-Clasificaciones", "PRODUCTOS", "P-01", "uno", "ocho", "k1", "k8"})
        EXPECT_TRUE(celdas.contains(QString::fromUtf8(t))) << t;
    // A file that cannot be written is an error, never a success.
    c.srv.archivos = {c.Ruta("no/existe/lista.xlsx")};
    Hijo<QPushButton>(w, "Bt_Excel")->click();
    ASSERT_EQ(c.srv.mensajes.size(), 2u);
    EXPECT_EQ(c.srv.Ultimo().titulo, "Valtemora <Error>");
}

// The client list hides F_CV, its first column, and others between the ones it
// shows: the workbook holds the visible columns side by side from column A.
TEST_F(Catalogos, ExportaLasColumnasVisiblesJuntas) {
    For_CatCli w(c.Ent());
    const QString xlsx = c.Ruta("clientes.xlsx");
    c.srv.archivos = {xlsx};
    Hijo<QPushButton>(w, "Bt_Excel")->click();
    ASSERT_EQ(c.srv.mensajes.size(), 1u);
    const lee::Hoja h = lee::LeeHoja(xlsx);
    int fila = 0;
    for (int r = 1; r <= h.ultimaFila && !fila; ++r)
        if (h.Texto(lee::Ref(r, 1)) == "Clave") fila = r;
    ASSERT_GT(fila, 0) << "no header starts at column A";
    const QStringList encabezados{"Clave", "Nombre", "Clasif", "1", "2", "3", "4", "5", "6", "7", "8"};
    for (int col = 1; col <= encabezados.size(); ++col) {
        EXPECT_EQ(h.Texto(lee::Ref(fila, col)), encabezados[col - 1]) << col;
        EXPECT_EQ(h.En(lee::Ref(fila, col)).estilo.relleno, QStringLiteral("solid:FFC0C0C0")) << col;
    }
    EXPECT_FALSE(h.Tiene(lee::Ref(fila, encabezados.size() + 1)));
    // Client 300 under the same columns.
    int r300 = 0;
    for (int r = fila + 1; r <= h.ultimaFila; ++r)
        if (h.Texto(lee::Ref(r, 1)) == "300") r300 = r;
    ASSERT_GT(r300, 0);
    const QStringList celdas{"300", "O'Brien", "A2", "", "", "", "", "", "", "", "z8"};
    for (int col = 1; col <= celdas.size(); ++col) EXPECT_EQ(h.Texto(lee::Ref(r300, col)), celdas[col - 1]) << col;
}

// The snapshot of a list holds every cell as stored, runs of repeated texts, Nulls
// and numbers between them included: every column of the table in its order, but
// the name's order key.
TEST_F(Catalogos, LaListaGuardaCadaCeldaComoEsta) {
    cn().Ejecuta("INSERT INTO TB_Producto (F_ClaPro, F_NomPro, F_LinPro, F_StsPro, F_CP1, F_UniEmp) VALUES "
                 "('A', 'x', 'L1', 'A', 'c', 1), ('B', 'x', 'L1', 'A', 'c', 1), ('C', 'x', NULL, 'A', 'c', 2.5), "
                 "('D', 'X', 'L1', 'A', 'c ', 2.5), ('E', 'x', 'L1', 'A', 'ç', NULL), ('F', 'x', '5', 'A', 5, 5)");
    cn().Ejecuta("UPDATE TB_Producto SET F_OrdPro = PrefijoEspanol(F_NomPro)");
    const Recordset rs = BuscaCatalogo(cn(), Familia(Catalogo::Productos), {});
    QStringList columnas;
    Sentencia t = cn().Prepara("SELECT name FROM pragma_table_info('TB_Producto') WHERE name <> 'F_OrdPro'");
    while (t.Paso()) columnas << t.Texto(0);
    EXPECT_EQ(rs.NombresCampos(), columnas);
    Sentencia s = cn().Prepara("SELECT " + columnas.join(", ") + " FROM TB_Producto ORDER BY F_ClaPro");
    int fila = 0;
    while (s.Paso()) {
        ASSERT_LT(fila, rs.Filas());
        for (int i = 0; i < s.Columnas(); ++i) {
            const QVariant v = rs.Valor(fila, i);
            EXPECT_EQ(v.isNull(), s.EsNulo(i)) << fila << "," << i;
            EXPECT_EQ(v.typeId(), s.Valor(i).typeId()) << fila << "," << i;
            EXPECT_EQ(v, s.Valor(i)) << fila << "," << i;
        }
        ++fila;
    }
    EXPECT_EQ(fila, rs.Filas());
}

// Two lists open at once each keep their own rows and current row.
TEST_F(Catalogos, DosListasNoSeTocan) {
    For_CatCli clientes(c.Ent());
    For_CatPrv proveedores(c.Ent());
    clientes.show();
    proveedores.show();
    auto* g = Hijo<QTableView>(clientes, "G_Aux");
    g->setCurrentIndex(g->model()->index(2, 0));
    Hijo<QLineEdit>(proveedores, "T_ClaCli")->setText("zz");
    Hijo<QPushButton>(proveedores, "Bt_Busca")->click();
    EXPECT_EQ(Claves(*clientes.Filas()).size(), 6);
    EXPECT_EQ(clientes.Filas()->Actual(), 2);
    EXPECT_TRUE(proveedores.Filas()->Vacio());
    EXPECT_NE(clientes.Filas(), proveedores.Filas());
}

}  // namespace
