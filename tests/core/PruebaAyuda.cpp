// The lookup dialog: the eight kinds, the search by key and name, choosing a row
// and the answer the dialog returns.
#include "core/Ayuda.h"
#include "tests/fixtures/CarpetaPrueba.h"
#include "tests/fixtures/EstadosOrden.h"
#include "core/db/Conexion.h"
#include "core/ui/For_Ayuda.h"
#include "core/db/ModeloRecordset.h"
#include "queries/FiltroConsulta.h"
#include "receivables/CamposCxc.h"
#include <QApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

class Ayuda : public ::testing::Test {
protected:
    void SetUp() override {
        c.AbreBases();
        Conexion& cn = *c.sesion.Cn_Base;
        const auto ins = [&](const char* sql, const Parametros& p) { cn.Ejecuta(QString::fromUtf8(sql), p); };
        const char* cli = "INSERT INTO TB_Cliente (F_CV, F_ClaCli, F_NomCli) VALUES (?,?,?)";
        ins(cli, {"C", "A10B", "o'brien y asociados"});
        ins(cli, {"C", "100", "ÁVILA HNOS"});
        ins(cli, {"C", "010", "ZAPATA"});
        ins(cli, {"C", "200", "avila"});
        ins(cli, {"C", "300", "NIÑO 50% OFF"});
        ins(cli, {"V", "10V", "PROVEEDOR DIEZ"});
        ins(cli, {"V", "020", "ACEROS"});
        const char* pro = "INSERT INTO TB_Producto (F_ClaPro, F_NomPro) VALUES (?,?)";
        ins(pro, {"P2", "TUERCA"});
        ins(pro, {"P1", "TORNILLO"});
        ins(pro, {QVariant(), "SIN CLAVE"});
        ins("INSERT INTO TB_Vendedor (F_ClaVen, F_NomVen) VALUES (?,?)", {"V1", "JUAN"});
        ins("INSERT INTO TB_Vendedor (F_ClaVen, F_NomVen) VALUES (?,?)", {QVariant(), "NADIE"});
        ins("INSERT INTO TB_Linea (F_ClaLin, F_NomLin) VALUES (?,?)", {"L2", "ABARROTES"});
        ins("INSERT INTO TB_Linea (F_ClaLin, F_NomLin) VALUES (?,?)", {"L1", "BEBIDAS"});
        const char* sub = "INSERT INTO TB_SubCls (F_Tipo, F_NumCls, F_ClaCls, F_NomCls) VALUES (?,?,?,?)";
        ins(sub, {"C", 3, "NTE", "NORTE"});
        ins(sub, {"C", 3, "CEN", "CENTRO"});
        ins(sub, {"C", 1, "X", "OTRA POSICION"});
        ins(sub, {"P", 3, "PP3", "PRODUCTO TRES"});
        ins(sub, {"V", 3, "VV3", "PROVEEDOR TRES"});
        ins(sub, {"V", 0, "CERO", "NUMERO CERO"});
    }

    // The keys the dialog lists, in order.
    static QStringList Claves(const For_Ayuda& d) {
        QStringList r;
        auto* g = d.findChild<QTableView*>(QStringLiteral("G_Ayu"));
        const int col = d.Resultado()->IndiceCampo(QStringLiteral("F_Cla"));
        for (int i = 0; i < g->model()->rowCount(); ++i) r << g->model()->index(i, col).data().toString();
        return r;
    }

    static void Busca(For_Ayuda& d, const QString& cla, const QString& nom) {
        d.findChild<QLineEdit*>(QStringLiteral("T_Cla"))->setText(cla);
        d.findChild<QLineEdit*>(QStringLiteral("T_Nom"))->setText(nom);
        d.findChild<QPushButton*>(QStringLiteral("Bt_Busca"))->click();
    }

    static void Pulsa(QTableView* g, int fila, int col) {
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(g->model()->index(fila, col)).center());
    }

    CarpetaPrueba c;
};

TEST_F(Ayuda, CadaTipoListaSuCatalogoOrdenadoPorClave) {
    struct Caso {
        int tipo;
        int numero;  // of a sub-classification
        const char* marco;
        QStringList claves;
    };
    const Caso casos[] = {
        {1, 0, "CLIENTES", {"010", "100", "200", "300", "A10B"}},
        {2, 0, "PRODUCTOS", {"P1", "P2"}},
        {3, 0, "VENDEDOR", {"V1"}},
        {4, 3, "SUB-CLAS CLIENTE", {"CEN", "NTE"}},
        {4, 9, "SUB-CLAS CLIENTE", {}},
        {5, 3, "SUB-CLAS PRODUCTO", {"PP3"}},
        {6, 0, "LINEA DE PRODUCTO", {"L1", "L2"}},
        {7, 0, "PROVEEDORES", {"020", "10V"}},
        {8, 3, "SUB-CLAS PROVEEDOR", {"VV3"}},
        {8, 0, "SUB-CLAS PROVEEDOR", {"CERO"}},  // the number is bound as it is
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(std::to_string(k.tipo) + " " + std::to_string(k.numero));
        For_Ayuda d(c.Ent(), k.tipo, k.numero);
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Ayuda"));
        EXPECT_EQ(d.findChild<QGroupBox*>(QStringLiteral("Fr_Ayu"))->title(),
                  QStringLiteral("Catálogo de Ayuda [ ") + QString::fromUtf8(k.marco) + QStringLiteral(" ]"));
        EXPECT_EQ(Claves(d), k.claves);
        EXPECT_EQ(d.Eleccion(), QString());  // nothing chosen by the load
        auto* g = d.findChild<QTableView*>(QStringLiteral("G_Ayu"));
        EXPECT_EQ(g->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Clave"));
        EXPECT_EQ(g->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Descripción"));
    }
}

// The "?" of a filter row lists the sub-classification its field's descriptor
// numbers, whatever the field is called: a fifth letter that is no digit, or another
// digit, says nothing.
TEST_F(Ayuda, LaSubclasificacionEsLaDelDescriptor) {
    struct Caso {
        const char* nombre;
        bool clientes;
        int tipo;
        QStringList claves;
    };
    const Caso casos[] = {
        {"F_Zona", true, 4, {"CEN", "NTE"}},
        {"F_CC1", true, 4, {"CEN", "NTE"}},
        {"F_CV1x", false, 8, {"VV3"}},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        DescriptorCampo d = *BuscaCampoCxc(u"F_CC1");
        d.nombre = k.nombre;
        d.nombres.numero = 3;
        const AyudaFiltro a = AyudaDeFiltro({QString::fromLatin1(k.nombre), QStringLiteral("Zona"), false}, &d,
                                            k.clientes, QString());
        ASSERT_FALSE(a.rechazo);
        EXPECT_EQ(a.tipo, k.tipo);
        For_Ayuda dialogo(c.Ent(), a.tipo, a.numero);
        EXPECT_EQ(Claves(dialogo), k.claves);
    }
}

TEST_F(Ayuda, BuscaPorClaveYNombreConValoresLigados) {
    struct Caso {
        const char* cla;
        const char* nom;
        QStringList claves;
    };
    const Caso casos[] = {
        {"10", "", {"010", "100", "A10B"}},       // anywhere in the key, ordered by key
        {"  10 ", "", {"010", "100", "A10B"}},    // blanks around the text ignored
        {"a10b", "", {"A10B"}},                   // letter case folded
        {"", "avila", {"200"}},                   // the accent is a different letter
        {"", "ávila", {"100"}},                   // case folded on accented letters
        {"", "niño", {"300"}},
        {"", "A", {"200", "100", "A10B", "010"}},  // ordered by name, Spanish order
        {"0", "a", {"200", "100", "A10B", "010"}},  // both conditions together
        {"1", "a", {"100", "A10B", "010"}},
        {"", "o'b", {"A10B"}},                    // a quote is just a character
        {"", "'; DROP TABLE TB_Cliente; --", {}},
        {"", "50%", {"300"}},
        {"", "z%a", {"010"}},                     // % is a wildcard
        {"1_0", "", {"100"}},                     // _ is exactly one character
        {"zzz", "", {}},
    };
    // The same rows in the same order whatever the state of the names' stored keys.
    for (const EstadoOrden e : {EstadoOrden::SinClaves, EstadoOrden::Guardadas, EstadoOrden::DeOtroColador}) {
        PonEstadoOrden(*c.sesion.Cn_Base, e);
        For_Ayuda d(c.Ent(), 1);
        for (const Caso& k : casos) {
            SCOPED_TRACE(std::string(NombreEstado(e)) + ": " + k.cla + "|" + k.nom);
            Busca(d, QString::fromUtf8(k.cla), QString::fromUtf8(k.nom));
            EXPECT_EQ(Claves(d), k.claves);
        }
        EXPECT_TRUE(c.sesion.Cn_Base->ExisteTabla(QStringLiteral("TB_Cliente")));
        EXPECT_EQ(d.Eleccion(), QString());  // no refill chose a row
        EXPECT_EQ(d.result(), 0);
    }
}

TEST_F(Ayuda, LaPrimeraMudanzaDelUsuarioEligeLaFila) {
    // A click on another row's key.
    {
        For_Ayuda d(c.Ent(), 1);
        d.show();
        auto* g = d.findChild<QTableView*>(QStringLiteral("G_Ayu"));
        Pulsa(g, 0, 0);  // the cell current since binding: no move, no choice
        EXPECT_TRUE(d.isVisible());
        g->setFocus(Qt::TabFocusReason);  // focus entering the grid chooses nothing
        EXPECT_TRUE(d.isVisible());
        Busca(d, QStringLiteral("10"), {});  // nor does the refill
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(d.Eleccion(), QString());
        Pulsa(g, 2, 0);
        EXPECT_FALSE(d.isVisible());
        EXPECT_EQ(d.result(), QDialog::Accepted);
        EXPECT_EQ(d.Eleccion(), QStringLiteral("A10B"));
    }
    // The other column of the current row.
    {
        For_Ayuda d(c.Ent(), 1);
        d.show();
        Pulsa(d.findChild<QTableView*>(QStringLiteral("G_Ayu")), 0, 1);
        EXPECT_EQ(d.Eleccion(), QStringLiteral("010"));
    }
    // The arrow keys.
    {
        For_Ayuda d(c.Ent(), 1);
        d.show();
        auto* g = d.findChild<QTableView*>(QStringLiteral("G_Ayu"));
        g->setFocus();
        QTest::keyClick(g, Qt::Key_Down);
        EXPECT_EQ(d.Eleccion(), QStringLiteral("100"));
    }
    // An empty result leaves nothing to choose.
    {
        For_Ayuda d(c.Ent(), 1);
        d.show();
        Busca(d, QStringLiteral("zzz"), {});
        auto* g = d.findChild<QTableView*>(QStringLiteral("G_Ayu"));
        g->setFocus();
        QTest::keyClick(g, Qt::Key_Down);
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(d.Eleccion(), QString());
    }
}

TEST_F(Ayuda, MuestraAyudaDevuelveLaClaveElegidaOVacio) {
    // Closed without a choice: "", not the field's name the caller gave.
    QTimer::singleShot(0, [] { QApplication::activeModalWidget()->close(); });
    EXPECT_EQ(MuestraAyuda(c.Ent(), nullptr, 4, 3), QString());

    QTimer::singleShot(0, [] {
        auto* d = qobject_cast<For_Ayuda*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        Busca(*d, {}, QStringLiteral("centro"));
        Pulsa(d->findChild<QTableView*>(QStringLiteral("G_Ayu")), 0, 1);
    });
    EXPECT_EQ(MuestraAyuda(c.Ent(), nullptr, 4, 3), QStringLiteral("CEN"));
}

}  // namespace
