// The receivables builder as the main menu opens it: a run shows its result in the
// aging window, and a query saved through the save dialog comes back through the
// open dialog into the builder.
#include "../DatosCxc.h"
#include "app/Ventanas.h"
#include "core/Accesos.h"
#include "core/db/Conexion.h"
#include "queries/ui/ArrastreCampos.h"
#include "core/ui/MDI_Main.h"
#include "receivables/ui/For_RepCxc.h"
#include "queries/ui/For_AbrCon.h"
#include "queries/ui/For_GraCon.h"
#include "tests/fixtures/CarpetaPrueba.h"
#include "tests/fixtures/DialogosPrueba.h"
#include "tests/fixtures/ConstructorPrueba.h"
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QDateEdit>
#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <gtest/gtest.h>
#include <functional>
#include "core/ui/SesionPrograma.h"
#include "tests/fixtures/MenuPrincipal.h"

namespace {

// What the result window showed: its name and the first cells of its total row.
struct Mostrado {
    QString ventana;
    std::vector<double> total;
    bool builderEsperaba = false;
};

class MenuCxc : public ::testing::Test {
protected:
    void SetUp() override {
        AbreBasesConsulta(c);
        c.srv.hoy = QDate(2013, 3, 31);
        libro.Escribe(*c.sesion.Cn_Base);
        CargaAccesos(c.sesion.V_Opciones, QString(30, QLatin1Char('S')));
        RegistraVentanas(&m);
        m.HabilitaMenus();
        Menu(m, QStringLiteral("M_RepCxc"))->trigger();
        v = m.Area()->findChild<For_RepCxc*>();
        ASSERT_TRUE(v);
    }

    // "Consultar" with the result window read and closed as soon as it shows.
    Mostrado Corre() {
        Mostrado r;
        QTimer::singleShot(0, [&] {
            QWidget* w = QApplication::activeModalWidget();
            if (!w) return;
            r.ventana = w->objectName();
            r.builderEsperaba = !v->isEnabled();
            if (auto* g = w->findChild<QAbstractItemView*>(QStringLiteral("G_Gen")))
                for (int k = 0; k < g->model()->columnCount(); ++k)
                    r.total.push_back(g->model()->data(g->model()->index(0, k), Qt::EditRole).toDouble());
            w->findChild<QPushButton*>(QStringLiteral("Bt_Salir"))->click();
        });
        Click(*v, "Bt_Ok");
        return r;
    }

    CarpetaPrueba c;
    LibroCxc libro;
    MDI_Main m{c.Ent()};
    For_RepCxc* v = nullptr;
};

// An aging by client in percentages: the window shows the balance of every open
// movement up to the cut-off, and each bucket of the total row as its share of that
// balance, converted once.
TEST_F(MenuCxc, LaAntiguedadSeMuestraEnSuVentana) {
    ConsultaCxc q = Consulta(TipoCxc::Antiguedad, {"F_ClaCli"});
    q.baseFecha = BaseFechaCxc::Aplicacion;
    q.importes = ImportesCxc::Porcentajes;
    v->PonConsulta(q);
    const Mostrado r = Corre();
    EXPECT_EQ(r.ventana, QStringLiteral("For_ResAnt"));
    EXPECT_TRUE(r.builderEsperaba);
    EXPECT_TRUE(v->isEnabled());
    ASSERT_GE(r.total.size(), 8u);

    // Every client reference with a balance at the cut-off, straight from the book's
    // rows (movements of a party the catalogue lacks are not the company's).
    const double saldo =
        c.sesion.Cn_Base
            ->Valor(QStringLiteral("SELECT sum(s) FROM (SELECT sum(x.F_Import) AS s FROM TB_Cxc x JOIN TB_Cliente k "
                                   "ON k.F_CV = x.F_CVC AND k.F_ClaCli = x.F_Cliente WHERE x.F_CVC = 'C' AND "
                                   "x.F_FecApl <= ? GROUP BY x.F_Cliente, x.F_Refer HAVING abs(sum(x.F_Import)) > 0.009)"),
                    {QStringLiteral("2013-03-31")})
            .toDouble();
    ASSERT_NE(saldo, 0.0);
    EXPECT_NEAR(r.total[0], saldo, 0.01);

    // The buckets of the total row from the independent recomputation, which gives
    // them as the run writes them: shares of the balance.
    std::vector<double> cubetas;
    for (const FilaCxc& f : Recalcula(libro, v->Consulta()))
        if (f.nv == 9) cubetas = f.c;
    ASSERT_EQ(cubetas.size(), 8u);
    EXPECT_NEAR(cubetas[0], saldo, 0.01);
    for (size_t k = 1; k < 8; ++k) EXPECT_NEAR(r.total[k], cubetas[k], 1e-6) << "F_C" << k + 1;
}

// Saved after a run, opened again into a builder that shows suppliers: the query comes
// back whole, "Graba" waits for the next run and then proposes the name.
TEST_F(MenuCxc, GuardarYAbrirPorLosDialogos) {
    ConsultaCxc q = Consulta(TipoCxc::PorConcepto, {"F_ClaCli", "F_TipMov"}, QStringLiteral("F_ImpME"));
    q.fi = QDate(2013, 2, 1);
    q.ff = QDate(2013, 3, 15);
    q.conceptos = {1};
    v->PonConsulta(q);
    const Mostrado corrida = Corre();
    EXPECT_EQ(corrida.ventana, QStringLiteral("For_ResCon"));
    ASSERT_TRUE(En<QPushButton>(*v, "Bt_Graba")->isEnabled());

    AlAbrir<For_GraCon>([](For_GraCon& d) {
        EXPECT_TRUE(En<QLineEdit>(d, "T_Cla")->text().isEmpty());
        En<QLineEdit>(d, "T_Cla")->setText(QStringLiteral("PORCON"));
        En<QLineEdit>(d, "T_Obs")->setText(QStringLiteral("Febrero"));
        Click(d, "Bt_Ok");
    });
    Click(*v, "Bt_Graba");
    EXPECT_EQ(c.sesion.Cn_Base->Valor(QStringLiteral("SELECT F_TC FROM TB_Consulta WHERE F_NomCon = 'PORCON'")).toInt(), 4);

    En<QAbstractButton>(*v, "Op_CXC_1")->click();
    En<QAbstractButton>(*v, "Op_Con_0")->click();
    AlAbrir<For_AbrCon>([](For_AbrCon& d) { Click(d, "Bt_Sel"); });
    Click(*v, "Bt_Abre");

    const ConsultaCxc d = v->Consulta();
    EXPECT_EQ(d.parte, ParteCxc::Clientes);
    EXPECT_EQ(d.tipo, TipoCxc::PorConcepto);
    EXPECT_EQ(d.niveles[0].campo, QStringLiteral("F_ClaCli"));
    EXPECT_EQ(d.niveles[1].campo, QStringLiteral("F_TipMov"));
    EXPECT_EQ(d.cifra.campo, QStringLiteral("F_ImpME"));
    EXPECT_EQ(d.fi, q.fi);
    EXPECT_EQ(d.ff, q.ff);
    EXPECT_EQ(d.conceptos, q.conceptos);
    EXPECT_FALSE(En<QPushButton>(*v, "Bt_Graba")->isEnabled());

    Corre();
    ASSERT_TRUE(En<QPushButton>(*v, "Bt_Graba")->isEnabled());
    AlAbrir<For_GraCon>([](For_GraCon& d) {
        EXPECT_EQ(En<QLineEdit>(d, "T_Cla")->text(), QStringLiteral("PORCON"));
        EXPECT_EQ(En<QLineEdit>(d, "T_Obs")->text(), QStringLiteral("Febrero"));
        EXPECT_TRUE(En<QRadioButton>(d, "Op_Tipo_0")->isChecked());
        Click(d, "Bt_Salir");
    });
    Click(*v, "Bt_Graba");

    // A stored row naming a field this builder lacks is refused whole.
    c.sesion.Cn_Base->Ejecuta(QStringLiteral("UPDATE TB_Consulta SET F_N2 = 'F_Otro' WHERE F_NomCon = 'PORCON'"));
    AlAbrir<For_AbrCon>([](For_AbrCon& d) { Click(d, "Bt_Sel"); });
    Click(*v, "Bt_Abre");
    EXPECT_EQ(c.srv.Ultimo().texto, QStringLiteral("Imposible Abrir Consulta...\nNivel 2 desconocido [F_Otro]"));
    EXPECT_TRUE(v->Consulta().niveles[0].Vacio());
    EXPECT_TRUE(v->Consulta().cifra.Vacio());
    EXPECT_FALSE(En<QPushButton>(*v, "Bt_Graba")->isEnabled());
}

}  // namespace
