// The sales builder driven through its controls' names: drops made with the payload
// a real drag carries, the filter rows, the kind, the concepts, the measure rights,
// and the query the window hands over.
#include "tests/fixtures/CarpetaPrueba.h"
#include "tests/fixtures/ConstructorPrueba.h"
#include "core/ui/Servicios.h"
#include "core/Accesos.h"
#include "core/Rutinas.h"
#include "core/db/Conexion.h"
#include "sales/ResultadoVentas.h"
#include "queries/ui/ArrastreCampos.h"
#include "queries/ui/RejillaFiltro.h"
#include "core/ui/MDI_Main.h"
#include "app/Ventanas.h"
#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include "sales/CamposVentas.h"
#include "sales/OpcionesVentas.h"
#include "sales/ui/For_RepVen.h"
#include "receivables/ui/For_RepCxc.h"
#include "sales/MotorVentas.h"
#include "tests/sales/DatosVentas.h"
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDrag>
#include <QDragEnterEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest/QTest>
#include <QAbstractItemView>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>
#include "core/ui/SesionPrograma.h"
#include "tests/fixtures/MenuPrincipal.h"

namespace {

const QString kTodoS = QString(50, QLatin1Char('S'));

class PruebaRepVen : public ::testing::Test, protected ManejaConstructor<PruebaRepVen> {
    friend class ManejaConstructor<PruebaRepVen>;

protected:
    void SetUp() override {
        AbreBasesConsulta(c);
        c.sesion.V_Colores[8] = 0xC00000;
        c.sesion.V_Colores[9] = 0xC0;
        c.sesion.V_Colores[10] = 0x4000;
        Conexion& cn = *c.sesion.Cn_Base;
        const std::vector<std::pair<int, QString>> conceptos = {
            {1, "Compras"}, {2, "Ventas"}, {4, "Dev. Ventas"}, {5, "Dev. Compras"}, {10, "Ajuste"},
            {51, "Ventas Rem"}, {52, "Compras Rem"}, {56, "Ventas Otras"}, {57, "Compras Otras"}};
        for (const auto& [n, d] : conceptos)
            cn.Ejecuta(QStringLiteral("INSERT INTO TB_ConInv (F_ConInv, F_ConDes) VALUES (?, ?)"), {n, d + "   "});
        for (const auto& [t, n, titulo] : std::vector<std::tuple<const char*, int, const char*>>{
                 {"C", 1, "Zona"}, {"V", 1, "Giro"}, {"P", 1, "Marca"}, {"C", 2, "Ruta"}})
            cn.Ejecuta(QStringLiteral("INSERT INTO TB_TitCls (F_Tipo, F_NumCls, F_TitCls) VALUES (?, ?, ?)"),
                       {QString::fromLatin1(t), n, QString::fromUtf8(titulo)});
    }

    void AgregaUsuario(const QString& clave, const QString& cifras) {
        c.sesion.Cn_Base->Ejecuta(QStringLiteral("INSERT INTO TB_Usuario (F_ClaUsu, F_Pass, F_Tipo, F_Acceso, F_Cifras) "
                                                 "VALUES (?, '', 'B', ?, ?)"),
                                  {clave, QString(30, QLatin1Char('S')), cifras});
    }

    For_RepVen& Ventana() {
        if (!w) w = std::make_unique<For_RepVen>(c.Ent());
        return *w;
    }
    QRadioButton* Opcion(const QString& nombre) { return Control<QRadioButton>(nombre); }

    // Drops the named source on a widget through Qt's drag events.
    bool SueltaEn(QWidget* destino, const QString& fuente, QPoint punto = QPoint(2, 2)) {
        return SueltaConEventos(*Ventana().Tablero(), destino, fuente, punto);
    }


    CarpetaPrueba c;
    std::unique_ptr<For_RepVen> w;
};

TEST_F(PruebaRepVen, BotonesDeCamposConSuGrupoYColor) {
    AgregaUsuario(QStringLiteral("ZMR2"), kTodoS);
    For_RepVen& v = Ventana();
    EXPECT_EQ(v.windowTitle(), QStringLiteral("Información Valtemora"));
    for (const CampoVentas& cv : CamposVentas()) {
        auto* b = v.findChild<BotonCampo*>(QString::fromLatin1(cv.nombre));
        ASSERT_TRUE(b) << cv.nombre;
        EXPECT_EQ(b->property("Tag").toString(), QString(QLatin1Char(cv.grupo))) << cv.nombre;
        EXPECT_EQ(b->Color(), cv.EsCifra() ? 0xC0C0C0u : 0xE0E0E0u) << cv.nombre;
        ASSERT_TRUE(b->parentWidget());
        EXPECT_EQ(b->parentWidget()->objectName(), QString::fromLatin1(cv.marco)) << cv.nombre;
    }
    // Sub-classification captions from their titles; the number stands in for a
    // missing title.
    EXPECT_EQ(Control<QPushButton>("F_CC1")->text(), QStringLiteral("Zona/Giro"));
    EXPECT_EQ(Control<QPushButton>("F_CC1")->toolTip(), QStringLiteral("Sub-Clasificación Zona/Giro"));
    EXPECT_EQ(Control<QPushButton>("F_CC2")->text(), QStringLiteral("Ruta/2"));
    EXPECT_EQ(Control<QPushButton>("F_CC3")->text(), QStringLiteral("3/3"));
    EXPECT_EQ(Control<QPushButton>("F_CP1")->text(), QStringLiteral("Marca"));
    EXPECT_EQ(Control<QPushButton>("F_CP3")->text(), QStringLiteral("3"));
    EXPECT_EQ(Control<QPushButton>("F_ClaCli")->text(), QStringLiteral("Cte/Prv"));
    for (const char* n : {"N1", "N2", "N3", "N4", "C1", "C2", "C3", "C4", "CamFil"}) {
        EXPECT_TRUE(Etiqueta(n)->EstaVacia()) << n;
        EXPECT_EQ(Campo(n), QStringLiteral("   ")) << n;
        EXPECT_EQ(Etiqueta(n)->Fondo(), 0xFFFFFFu) << n;
    }
    for (const char* n : {"Basura", "BT_Limpia", "Bt_Abre", "Bt_Graba", "Bt_Ok", "Bt_Salir", "Frame17", "Ls_Con",
                          "Ch_CI", "T_FI", "T_FF", "T_FIC", "T_FFC", "DTPicker1", "DTPicker2", "G_Fil", "Cb_Oper"})
        EXPECT_TRUE(v.findChild<QWidget*>(n)) << n;
}

TEST_F(PruebaRepVen, ArrastrarNivelesCifrasYQuitar) {
    For_RepVen& v = Ventana();
    EXPECT_TRUE(Suelta("F_ClaCli", "N1"));
    EXPECT_TRUE(Suelta("F_LinPro", "N2"));
    EXPECT_TRUE(Suelta("F_VtaNet", "C1"));
    EXPECT_EQ(Titulo("N1"), QStringLiteral("Cte/Prv"));
    EXPECT_EQ(Campo("N1"), QStringLiteral("F_ClaCli"));
    EXPECT_EQ(Etiqueta("N1")->Fondo(), 0xE0E0E0u);
    EXPECT_EQ(Titulo("N2"), QStringLiteral("Linea"));
    EXPECT_EQ(Titulo("C1"), QStringLiteral("Imp.Net"));
    EXPECT_EQ(Etiqueta("C1")->Fondo(), 0xC0C0C0u);

    // A measure on a level: red while over it, refused, highlight undone.
    std::unique_ptr<QMimeData> costo(v.Tablero()->Carga(QStringLiteral("F_Costo")));
    Etiqueta("N3")->AlEntrar(costo.get());
    EXPECT_EQ(Etiqueta("N3")->Fondo(), 0xFF0000u);
    EXPECT_FALSE(Etiqueta("N3")->AlSoltar(costo.get()));
    EXPECT_TRUE(Etiqueta("N3")->EstaVacia());
    EXPECT_EQ(Etiqueta("N3")->Fondo(), 0xFFFFFFu);
    // A filled level refuses; a dimension on a measure label too.
    EXPECT_FALSE(Suelta("F_ClaPro", "N1"));
    EXPECT_EQ(Campo("N1"), QStringLiteral("F_ClaCli"));
    EXPECT_FALSE(Suelta("F_ClaPro", "C2"));
    EXPECT_FALSE(Suelta("C1", "N3"));

    // A level moved into an empty level: the source is emptied.
    EXPECT_TRUE(Suelta("N2", "N4"));
    EXPECT_TRUE(Etiqueta("N2")->EstaVacia());
    EXPECT_EQ(Campo("N4"), QStringLiteral("F_LinPro"));

    // N1 onto the trash strip empties it; a button dropped there does nothing.
    EXPECT_FALSE(SueltaEn(Control<QLabel>("Basura"), QStringLiteral("F_ClaPro")));
    EXPECT_TRUE(SueltaEn(Control<QLabel>("Basura"), QStringLiteral("N1")));
    EXPECT_TRUE(Etiqueta("N1")->EstaVacia());
    EXPECT_EQ(Campo("N1"), QStringLiteral("   "));

    // The labels close up.
    v.RecorreCampos();
    EXPECT_EQ(Campo("N1"), QStringLiteral("F_LinPro"));
    EXPECT_TRUE(Etiqueta("N2")->EstaVacia());

    // The window background empties a dragged label; a frame or a control under the
    // drop does nothing.
    ASSERT_TRUE(Suelta("F_ClaCli", "N2"));
    v.resize(1200, 900);
    v.show();
    QApplication::processEvents();
    QPoint fondo(-1, -1);
    for (int y = 0; y < v.height() && fondo.x() < 0; y += 2)
        for (int x = 0; x < v.width(); x += 2)
            if (!v.childAt(x, y)) {
                fondo = QPoint(x, y);
                break;
            }
    ASSERT_GE(fondo.x(), 0);
    const QPoint enMarco = Control<QWidget>("Frame17")->mapTo(&v, QPoint(1, 1));
    EXPECT_FALSE(SueltaEn(&v, QStringLiteral("N2"), enMarco));
    EXPECT_EQ(Campo("N2"), QStringLiteral("F_ClaCli"));
    EXPECT_TRUE(SueltaEn(&v, QStringLiteral("N2"), fondo));
    EXPECT_TRUE(Etiqueta("N2")->EstaVacia());

    // A drag from another builder is no drag of this one.
    TableroArrastre otro;
    std::unique_ptr<QMimeData> ajena(otro.Carga(QStringLiteral("F_ClaCli")));
    EXPECT_FALSE(Etiqueta("N2")->AlSoltar(ajena.get()));
}

TEST_F(PruebaRepVen, FiltroConAyudaYLista) {
    For_RepVen& v = Ventana();
    std::vector<std::pair<int, int>> pedidas;
    QStringList respuestas = {QStringLiteral("0010"), QStringLiteral("0012"), QStringLiteral("PP2")};
    v.PonBuscador([&](QWidget*, int tipo, int numero) {
        pedidas.emplace_back(tipo, numero);
        return respuestas.takeFirst();
    });
    EXPECT_TRUE(Suelta("F_ClaCli", "CamFil"));
    EXPECT_EQ(Etiqueta("CamFil")->Fondo(), 0xE0E0E0u);
    auto* oper = Control<QComboBox>("Cb_Oper");
    oper->setCurrentText(QStringLiteral("Lista"));
    Control<QPushButton>("Bt_Ayu")->click();
    Opcion("Op_CP_1")->setChecked(true);
    Control<QPushButton>("Bt_Ayu")->click();
    ASSERT_EQ(pedidas.size(), 2u);
    EXPECT_EQ(pedidas[0], std::make_pair(1, 0));
    EXPECT_EQ(pedidas[1], std::make_pair(7, 0));
    auto* valor = Control<QLineEdit>("T_Valor");
    EXPECT_EQ(valor->text(), QStringLiteral("0010,0012"));
    auto* bor = Control<QPushButton>("Bt_Bor");
    EXPECT_FALSE(bor->isEnabled());
    Control<QPushButton>("Bt_Add")->click();
    EXPECT_TRUE(c.srv.mensajes.empty());
    EXPECT_TRUE(Etiqueta("CamFil")->EstaVacia());
    EXPECT_TRUE(valor->text().isEmpty());
    EXPECT_EQ(oper->currentIndex(), 0);
    EXPECT_TRUE(bor->isEnabled());

    // A sub-classification's lookup lists the descriptions of its field's number.
    EXPECT_TRUE(Suelta("F_CP2", "CamFil"));
    Control<QPushButton>("Bt_Ayu")->click();
    ASSERT_EQ(pedidas.size(), 3u);
    EXPECT_EQ(pedidas[2], std::make_pair(5, 2));
    EXPECT_EQ(valor->text(), QStringLiteral("PP2"));

    // A status field has no lookup; the value stays.
    EXPECT_TRUE(Suelta("F_StsCli", "CamFil"));
    valor->setText(QStringLiteral("A"));
    Control<QPushButton>("Bt_Ayu")->click();
    ASSERT_EQ(c.srv.mensajes.size(), 1u);
    EXPECT_EQ(c.srv.Ultimo().texto, QStringLiteral("No Existe Ayuda para Campo [Status]"));
    EXPECT_EQ(c.srv.Ultimo().titulo, QStringLiteral("Valtemora <Ayuda>"));
    EXPECT_EQ(c.srv.Ultimo().icono, Icono::Critico);
    EXPECT_EQ(valor->text(), QStringLiteral("A"));
    Control<QPushButton>("Bt_Add")->click();

    // The date field is refused and the row starts again.
    EXPECT_TRUE(Suelta("F_FecApl", "CamFil"));
    valor->setText(QStringLiteral("x"));
    Control<QPushButton>("Bt_Add")->click();
    EXPECT_EQ(c.srv.Ultimo().texto, QStringLiteral("Imposible utilizar Fecha como Filtro\nUse Fechas del Tipo de Consulta"));
    EXPECT_TRUE(Etiqueta("CamFil")->EstaVacia());
    EXPECT_TRUE(valor->text().isEmpty());

    // "@" is refused and nothing is added.
    EXPECT_TRUE(Suelta("F_VtaNet", "CamFil"));
    valor->setText(QStringLiteral("1@2"));
    Control<QPushButton>("Bt_Add")->click();
    EXPECT_TRUE(c.srv.Ultimo().texto.startsWith(QStringLiteral("Imposible utilizar @")));
    EXPECT_EQ(Campo("CamFil"), QStringLiteral("F_VtaNet"));
    oper->setCurrentText(QStringLiteral(">"));
    valor->setText(QStringLiteral("1000"));
    Control<QPushButton>("Bt_Add")->click();

    const ConsultaVentas q = v.Consulta();
    ASSERT_EQ(q.filtros.size(), 3u);
    const auto celdas = [](const FilaFiltro& f) {
        return QStringList(f.celda.begin() + 1, f.celda.end()).join(QLatin1Char('|'));
    };
    EXPECT_EQ(celdas(q.filtros[0]), QStringLiteral("|||Cte/Prv|Lista|'0010','0012'|F_ClaCli|C|"));
    EXPECT_EQ(celdas(q.filtros[1]), QStringLiteral("|||Status|=|'A'|F_StsCli|C|"));
    EXPECT_EQ(celdas(q.filtros[2]), QStringLiteral("|||Imp.Net|>|1000|Sum(F_VtaNet)|N|"));

    // Removing: the last row current goes, the new last becomes current; the
    // last one gone disables "Quitar".
    auto* grid = Control<RejillaFiltro>("G_Fil");
    grid->SetCurRow(3);
    bor->click();
    EXPECT_EQ(grid->RowCount(), 2);
    EXPECT_EQ(grid->CurRow(), 2);
    bor->click();
    bor->click();
    EXPECT_EQ(grid->RowCount(), 0);
    EXPECT_FALSE(bor->isEnabled());

    // "Limpiar" twice: the same nine empty columns.
    Control<QPushButton>("BT_Limpia")->click();
    Control<QPushButton>("BT_Limpia")->click();
    EXPECT_EQ(grid->ColCount(), 9);
    EXPECT_EQ(grid->RowCount(), 0);
    EXPECT_FALSE(grid->ColVisible(1));
    EXPECT_TRUE(grid->ColVisible(7));
    EXPECT_EQ(grid->ColWidth(6), 350);
}

TEST_F(PruebaRepVen, TipoFechasYConceptos) {
    c.srv.hoy = QDate(2012, 2, 29);
    For_RepVen& v = Ventana();
    auto* fi = Control<QDateEdit>("T_FI");
    auto* ff = Control<QDateEdit>("T_FF");
    auto* fic = Control<QDateEdit>("T_FIC");
    auto* ffc = Control<QDateEdit>("T_FFC");
    auto* d1 = Control<QDateEdit>("DTPicker1");
    auto* d2 = Control<QDateEdit>("DTPicker2");
    EXPECT_EQ(fi->date(), QDate(2012, 2, 1));
    EXPECT_EQ(ff->date(), QDate(2012, 2, 29));
    EXPECT_EQ(fic->date(), QDate(2011, 2, 1));
    EXPECT_EQ(ffc->date(), QDate(2011, 2, 28));
    EXPECT_EQ(d1->date(), QDate(2011, 3, 1));
    EXPECT_EQ(d2->date(), QDate(2012, 2, 1));
    EXPECT_EQ(int(v.Consulta().tipo), 0);

    fi->setDate(QDate(2013, 5, 10));
    ff->setDate(QDate(2014, 2, 28));
    Opcion("Op_Con_1")->setChecked(true);
    EXPECT_EQ(int(v.Consulta().tipo), 1);
    EXPECT_EQ(fic->date(), Rutinas::FechaAnoAnterior(QDate(2013, 5, 10)));
    EXPECT_EQ(ffc->date(), QDate(2013, 2, 28));
    EXPECT_TRUE(fic->isEnabled());
    EXPECT_FALSE(d1->isEnabled());
    for (const char* n : {"C2", "C3", "C4"}) EXPECT_FALSE(Etiqueta(n)->isVisibleTo(&v)) << n;
    EXPECT_TRUE(Control<QLabel>("L_Cif")->isVisibleTo(&v));
    // A hidden measure label takes nothing.
    EXPECT_FALSE(Suelta("F_Costo", "C3"));

    Opcion("Op_Con_2")->setChecked(true);
    EXPECT_EQ(int(v.Consulta().tipo), 2);
    EXPECT_FALSE(fi->isEnabled());
    EXPECT_FALSE(fic->isEnabled());
    EXPECT_TRUE(d1->isEnabled());
    // The person moves the first month: the annual range stays twelve months.
    d1->setDate(QDate(2013, 3, 1));
    EXPECT_EQ(d2->date(), QDate(2014, 2, 1));

    Opcion("Op_Con_0")->setChecked(true);
    EXPECT_FALSE(fic->isEnabled());
    EXPECT_EQ(ffc->date(), QDate(2013, 2, 28));  // disabled, not cleared
    EXPECT_TRUE(Etiqueta("C3")->isVisibleTo(&v));

    // Concepts and special views.
    auto* lista = Control<QListWidget>("Ls_Con");
    ASSERT_EQ(lista->count(), 9);
    EXPECT_EQ(lista->item(1)->text(), QStringLiteral("2  -  Ventas"));
    auto* ventas = Control<QCheckBox>("Ch_Fac");
    auto* compras = Control<QCheckBox>("Ch_Com");
    auto* todos = Control<QCheckBox>("Ch_Sel");
    auto* ci = Control<QCheckBox>("Ch_CI");
    const auto seleccionados = [&] { return v.Consulta().conceptos; };
    EXPECT_FALSE(ci->isEnabled());
    ventas->setChecked(true);
    EXPECT_EQ(seleccionados(), (std::vector<int>{2, 4, 51, 56}));
    EXPECT_TRUE(ci->isEnabled());
    EXPECT_TRUE(ci->isChecked());
    EXPECT_TRUE(Opcion("Op_CR_1")->isEnabled());
    EXPECT_TRUE(Opcion("Op_TP_1")->isEnabled());
    compras->setChecked(true);
    EXPECT_EQ(seleccionados(), (std::vector<int>{1, 2, 4, 5, 51, 52, 56, 57}));
    EXPECT_FALSE(ci->isEnabled());
    EXPECT_FALSE(ci->isChecked());
    EXPECT_FALSE(Opcion("Op_CR_1")->isEnabled());
    compras->setChecked(false);
    EXPECT_TRUE(ci->isChecked());
    // The inventory-moves base keeps the delivery-note and kit options off.
    Opcion("Op_Mod_0")->setChecked(true);
    EXPECT_FALSE(Opcion("Op_CR_0")->isEnabled());
    Opcion("Op_Mod_1")->setChecked(true);
    EXPECT_TRUE(Opcion("Op_CR_0")->isEnabled());
    todos->setChecked(true);
    EXPECT_EQ(seleccionados().size(), 9u);
    EXPECT_TRUE(ventas->isChecked());
    EXPECT_TRUE(compras->isChecked());
    EXPECT_FALSE(ci->isEnabled());
    todos->setChecked(false);
    EXPECT_TRUE(seleccionados().empty());
    EXPECT_FALSE(ventas->isChecked());
}

TEST_F(PruebaRepVen, ConsultarEntregaElModelo) {
    For_RepVen& v = Ventana();
    std::vector<ConsultaVentas> pedidas;
    QObject::connect(&v, &For_RepVen::consultaPedida, [&](const ConsultaVentas& q) { pedidas.push_back(q); });
    auto* ok = Control<QPushButton>("Bt_Ok");
    ok->click();
    EXPECT_EQ(c.srv.Ultimo().texto, QStringLiteral("Es necesario Seleccionar Nivel 1 Mínimo"));
    EXPECT_EQ(c.srv.Ultimo().titulo, QStringLiteral("Valtemora <Error>"));
    // A level in N3 only: the run closes the gaps first.
    ASSERT_TRUE(Suelta("F_ClaCli", "N3"));
    ASSERT_TRUE(Suelta("F_LinPro", "N4"));
    ok->click();
    EXPECT_EQ(c.srv.Ultimo().texto, QStringLiteral("Es necesario Seleccionar Cifra 1 Mínimo"));
    EXPECT_EQ(Campo("N1"), QStringLiteral("F_ClaCli"));
    EXPECT_EQ(Campo("N2"), QStringLiteral("F_LinPro"));
    ASSERT_TRUE(Suelta("F_VtaNet", "C2"));
    ASSERT_TRUE(Suelta("F_PorUti", "C4"));
    ok->click();
    EXPECT_EQ(c.srv.Ultimo().texto, QStringLiteral("Seleccione al menos un Concepto de Movimientos al Inventario"));
    EXPECT_TRUE(pedidas.empty());
    Control<QCheckBox>("Ch_Fac")->setChecked(true);
    ok->click();
    ASSERT_EQ(pedidas.size(), 1u);
    const ConsultaVentas& q = pedidas[0];
    EXPECT_EQ(q.NumNiveles(), 2);
    EXPECT_EQ(q.niveles[0].campo, QStringLiteral("F_ClaCli"));
    EXPECT_EQ(q.niveles[0].titulo, QStringLiteral("Cte/Prv"));
    EXPECT_EQ(q.niveles[0].grupo, QLatin1Char('C'));
    EXPECT_EQ(q.niveles[1].grupo, QLatin1Char('P'));
    EXPECT_TRUE(q.cifras[2].Vacio());
    EXPECT_EQ(q.cifras[0].campo, QStringLiteral("F_VtaNet"));
    EXPECT_EQ(q.cifras[1].campo, QStringLiteral("F_PorUti"));
    EXPECT_EQ(q.cifras[1].grupo, QLatin1Char('S'));
    EXPECT_EQ(q.tipo, TipoConsulta::Periodo);
    EXPECT_EQ(q.base, 1);
    EXPECT_TRUE(q.ventas);
    EXPECT_TRUE(q.vistasEspeciales);
    EXPECT_TRUE(q.invertidas);
    EXPECT_EQ(q.conceptos, (std::vector<int>{2, 4, 51, 56}));
    EXPECT_EQ(q.fi, QDate(2013, 3, 1));  // the recording services' today: 15 March 2013
    EXPECT_EQ(q.ff, QDate(2013, 3, 15));
}

TEST_F(PruebaRepVen, UnaConsultaVuelveComoSeGuardo) {
    For_RepVen& v = Ventana();
    ConsultaVentas q;
    q.niveles[0] = {QStringLiteral("F_ClaPro"), QStringLiteral("Producto"), QLatin1Char('P')};
    q.niveles[1] = {QStringLiteral("F_CC2"), QStringLiteral("Ruta/2"), QLatin1Char('C')};
    q.cifras[0] = {QStringLiteral("F_Unidad"), QStringLiteral("Unidades"), QLatin1Char('S')};
    q.tipo = TipoConsulta::Anual;
    q.fi = QDate(2013, 1, 1);
    q.ff = QDate(2013, 1, 31);
    q.fic = QDate(2012, 1, 1);
    q.ffc = QDate(2012, 1, 31);
    q.mesIni = QDate(2013, 3, 1);  // March to August: not the twelve months of the span
    q.mesFin = QDate(2013, 8, 1);
    q.base = 0;
    q.remisiones = 1;
    q.kits = 1;
    q.conceptos = {1, 10};
    FilaFiltro f;
    f.celda[4] = QStringLiteral("Linea");
    f.celda[5] = QStringLiteral("=");
    f.celda[6] = QStringLiteral("'L1'");
    f.celda[7] = QStringLiteral("F_LinPro");
    f.celda[8] = QStringLiteral("C");
    q.filtros.push_back(f);
    v.PonConsulta(q);
    const ConsultaVentas r = v.Consulta();
    EXPECT_EQ(r.niveles[0].campo, QStringLiteral("F_ClaPro"));
    EXPECT_EQ(r.niveles[1].titulo, QStringLiteral("Ruta/2"));
    EXPECT_EQ(r.niveles[1].grupo, QLatin1Char('C'));
    EXPECT_EQ(r.cifras[0].campo, QStringLiteral("F_Unidad"));
    EXPECT_EQ(Etiqueta("C1")->Fondo(), 0xC0C0C0u);
    EXPECT_EQ(r.tipo, TipoConsulta::Anual);
    EXPECT_EQ(r.mesIni, QDate(2013, 3, 1));
    EXPECT_EQ(r.mesFin, QDate(2013, 8, 1));
    EXPECT_EQ(r.fic, QDate(2012, 1, 1));
    EXPECT_EQ(r.base, 0);
    EXPECT_EQ(r.remisiones, 1);
    EXPECT_EQ(r.kits, 1);
    EXPECT_EQ(r.conceptos, (std::vector<int>{1, 10}));
    ASSERT_EQ(r.filtros.size(), 1u);
    EXPECT_EQ(r.filtros[0].celda, f.celda);
    EXPECT_TRUE(Control<QPushButton>("Bt_Bor")->isEnabled());
    EXPECT_FALSE(Control<QDateEdit>("T_FI")->isEnabled());
}

// The measure buttons of a user follow his own flags as the login loaded them, found
// whatever the letter case of his key; without a row of his own nothing is
// inherited. Opening the builder writes nothing into the session.
TEST_F(PruebaRepVen, CifrasDelUsuario) {
    struct Caso {
        const char* guardado;
        QString banderas;
        const char* usuario;
        bool costoPermitido;
        bool ventaPermitida;
    };
    QString soloCosto(23, QLatin1Char('N'));
    soloCosto[5] = QLatin1Char('S');  // row 6: F_Costo
    const std::vector<Caso> casos = {
        {"ana", soloCosto, "ANA", true, false},
        {"Beto", QStringLiteral("SSS"), "BETO", false, false},  // short flags: the rest not allowed
        {nullptr, QString(), "NADIE", false, false},
    };
    for (const Caso& x : casos) {
        SCOPED_TRACE(x.usuario);
        if (x.guardado) AgregaUsuario(QString::fromLatin1(x.guardado), x.banderas);
        c.sesion.V_Usuario = QString::fromLatin1(x.usuario);
        c.sesion.V_Cifras = CifrasDeUsuario(*c.sesion.Cn_Base, c.sesion.V_Usuario);  // the login
        const QString cargadas = TextoCifras(c.sesion.V_Cifras);
        w.reset();
        For_RepVen& v = Ventana();
        EXPECT_EQ(TextoCifras(c.sesion.V_Cifras), cargadas);
        EXPECT_EQ(CifraVisible(c.sesion.V_Cifras, QStringLiteral("F_Costo")), x.costoPermitido);
        EXPECT_EQ(CifraVisible(c.sesion.V_Cifras, QStringLiteral("F_VtaNet")), x.ventaPermitida);
        EXPECT_EQ(Control<QPushButton>("F_Costo")->isEnabled(), x.costoPermitido);
        EXPECT_EQ(Control<QPushButton>("F_VtaNet")->isEnabled(), x.ventaPermitida);
        for (const char* libre : {"F_GInd", "F_ImpMov", "Uni_Conv"}) EXPECT_TRUE(Control<QPushButton>(libre)->isEnabled());
        // A button the user may not use cannot be dropped either.
        EXPECT_EQ(Suelta("F_VtaNet", "C1"), x.ventaPermitida);
        EXPECT_TRUE(Control<QPushButton>("F_Unidad")->isEnabled() == (x.guardado && x.banderas[0] == QLatin1Char('S')));
        (void)v;
    }
}

// The main window opens one builder from its menu entry and its "Ventas" button,
// and only for a user whose menu access allows it.
TEST_F(PruebaRepVen, SeAbreDesdeElMenuPrincipal) {
    const auto builders = [](MDI_Main& m) {
        int n = 0;
        for (QMdiSubWindow* s : m.Area()->subWindowList())
            if (qobject_cast<For_RepVen*>(s->widget())) ++n;
        return n;
    };
    {
        CargaAccesos(c.sesion.V_Opciones, QString(30, QLatin1Char('N')));
        MDI_Main m(c.Ent());
        RegistraVentanas(&m);
        m.HabilitaMenus();
        EXPECT_FALSE(Menu(m, QStringLiteral("M_RepVen"))->isEnabled());
        EXPECT_FALSE(Boton(m, QStringLiteral("Ventas"))->isEnabled());
    }
    CargaAccesos(c.sesion.V_Opciones, QString(30, QLatin1Char('S')));
    MDI_Main m(c.Ent());
    RegistraVentanas(&m);
    m.HabilitaMenus();
    ASSERT_TRUE(Menu(m, QStringLiteral("M_RepVen"))->isEnabled());
    Menu(m, QStringLiteral("M_RepVen"))->trigger();
    EXPECT_EQ(builders(m), 1);
    Boton(m, QStringLiteral("Ventas"))->trigger();
    EXPECT_EQ(builders(m), 1);
    For_RepVen* v = m.Area()->findChild<For_RepVen*>();
    ASSERT_TRUE(v);
    EXPECT_EQ(v->windowTitle(), QStringLiteral("Información Valtemora"));
    v->findChild<QPushButton*>(QStringLiteral("Bt_Salir"))->click();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(builders(m), 0);
}

// A drag shows the source's picture wherever it goes: over what takes no drop (the
// trash strip or the background for a field button) no "no drop" sign replaces it.
TEST_F(PruebaRepVen, ElArrastreSinSignoDeProhibido) {
    For_RepVen& v = Ventana();
    ASSERT_TRUE(Suelta("F_ClaCli", "N1"));
    for (const char* fuente : {"F_ClaCli", "N1"}) {
        QWidget* w = Control<QWidget>(QLatin1String(fuente));
        std::unique_ptr<QDrag> d(v.Tablero()->CreaArrastre(w, QPoint(2, 2)));
        EXPECT_FALSE(d->pixmap().isNull()) << fuente;
        EXPECT_FALSE(d->dragCursor(Qt::IgnoreAction).isNull()) << fuente;
    }
}

// "Graba" is the window's cancel button: Escape presses it while it is enabled.
TEST_F(PruebaRepVen, EscapePulsaGraba) {
    For_RepVen& v = Ventana();
    int grabados = 0;
    QObject::connect(&v, &For_RepVen::grabarPedido, [&] { ++grabados; });
    v.show();
    QApplication::setActiveWindow(&v);
    auto* valor = Control<QLineEdit>("T_Valor");
    valor->setFocus();
    QTest::keyClick(valor, Qt::Key_Escape);
    EXPECT_EQ(grabados, 0);  // disabled until a query has run
    Control<QPushButton>("Bt_Graba")->setEnabled(true);
    QTest::keyClick(valor, Qt::Key_Escape);
    EXPECT_EQ(grabados, 1);
}

}  // namespace

// ---- running a query from "Consultar" ----

class CorridaRepVen : public PruebaRepVen {
protected:
    void SetUp() override {
        PruebaRepVen::SetUp();
        c.sesion.V_Colores[11] = 0x8000;
        c.sesion.Cn_Base->Ejecuta(QStringLiteral("DELETE FROM TB_ConInv"));
        empresa.Escribe(*c.sesion.Cn_Base);
        QObject::connect(&Ventana(), &ConstructorConsulta::resultadoListo, [this](QWidget* padre,
                                                                                   const ConsultaResultado& d) {
            const ConsultaVentas& q = Ventana().UltimaConsulta();
            const MotorVentas::Resultado& m = Ventana().UltimoResultado();
            mostradas.push_back(q);
            niveles.push_back(d.numNiveles);
            nivelesCVM.push_back(m.nivelCVM);
            descripciones.push_back(d);
            // While the result is shown the builder waits, disabled, with the hourglass.
            EXPECT_FALSE(Ventana().isEnabled());
            EXPECT_EQ(Control<QPushButton>("Bt_Ok")->cursor().shape(), Qt::WaitCursor);
            EXPECT_EQ(padre, nullptr);  // a builder of its own is no frame for the result
        });
    }
    QDate Fecha(const char* nombre) { return Control<QDateEdit>(QLatin1String(nombre))->date(); }
    void PonFechaEn(const char* nombre, const QDate& d) { Control<QDateEdit>(QLatin1String(nombre))->setDate(d); }

    EmpresaVentas empresa;
    std::vector<ConsultaVentas> mostradas;
    std::vector<int> niveles;
    std::vector<std::array<bool, 4>> nivelesCVM;  // what the result window is given
    std::vector<ConsultaResultado> descripciones;
};

// The run keeps the dates inside the permitted range where the user sees them, computes
// the query and shows its result; the result is the one the lines give.
TEST_F(CorridaRepVen, ConsultarCalculaYMuestraElResultado) {
    For_RepVen& v = Ventana();
    v.PonConsulta(Consulta(TipoConsulta::Periodo, {"F_ClaCli", "F_LinPro"}, {"F_VtaNet", "F_PorUti"}));
    PonFechaEn("T_FI", QDate(1968, 12, 31));
    PonFechaEn("T_FF", QDate(2101, 1, 2));
    EXPECT_FALSE(Control<QPushButton>("Bt_Graba")->isEnabled());
    Control<QPushButton>("Bt_Ok")->click();
    ASSERT_EQ(mostradas.size(), 1u) << c.srv.Textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(niveles[0], 2);
    EXPECT_EQ(Fecha("T_FI"), QDate(1969, 1, 1));
    EXPECT_EQ(Fecha("T_FF"), QDate(2100, 12, 31));
    EXPECT_EQ(mostradas[0].fi, QDate(1969, 1, 1));
    EXPECT_EQ(mostradas[0].ff, QDate(2100, 12, 31));
    EXPECT_TRUE(v.isEnabled());
    EXPECT_NE(Control<QPushButton>("Bt_Ok")->cursor().shape(), Qt::WaitCursor);
    EXPECT_TRUE(Control<QPushButton>("Bt_Graba")->isEnabled());

    const auto esperado = Recalcula(empresa, mostradas[0]);
    const auto obtenido = LeeResultado(*c.sesion.Cn_Trabajo, TipoConsulta::Periodo);
    ASSERT_EQ(obtenido.size(), esperado.size());
    for (size_t i = 0; i < esperado.size(); ++i) {
        EXPECT_EQ(obtenido[i].Llave(), esperado[i].Llave());
        ASSERT_EQ(obtenido[i].cifras.size(), esperado[i].cifras.size());
        for (size_t k = 0; k < esperado[i].cifras.size(); ++k)
            EXPECT_NEAR(obtenido[i].cifras[k], esperado[i].cifras[k], 1e-6) << esperado[i].Llave().toStdString();
    }
}

// Start pickers leave the range for its first day, end pickers for its last, on
// whichever side they left it; the comparative kind checks both ranges.
TEST_F(CorridaRepVen, FechasDentroDelRango) {
    struct Caso {
        TipoConsulta tipo;
        const char* picker;
        QDate puesta, queda;
    };
    const Caso casos[] = {
        {TipoConsulta::Periodo, "T_FF", QDate(1968, 12, 31), QDate(2100, 12, 31)},
        {TipoConsulta::Periodo, "T_FI", QDate(2101, 3, 1), QDate(1969, 1, 1)},
        {TipoConsulta::Comparativa, "T_FIC", QDate(1968, 1, 1), QDate(1969, 1, 1)},
        {TipoConsulta::Comparativa, "T_FFC", QDate(2101, 1, 1), QDate(2100, 12, 31)},
        {TipoConsulta::Periodo, "T_FIC", QDate(1968, 1, 1), QDate(1968, 1, 1)},  // not the period's
    };
    for (const Caso& k : casos) {
        Ventana().PonConsulta(Consulta(k.tipo, {"F_ClaCli"}, {"F_VtaNet"}));
        PonFechaEn(k.picker, k.puesta);
        Control<QPushButton>("Bt_Ok")->click();
        EXPECT_EQ(Fecha(k.picker), k.queda) << k.picker;
        EXPECT_EQ(c.srv.mensajes.size(), 0u) << c.srv.Textos().join(QLatin1Char('|')).toStdString();
    }
    EXPECT_EQ(mostradas.size(), std::size(casos));
}

// The annual kind runs over one to twelve calendar months; anything else is refused
// with nothing computed, and "Graba" is enabled all the same.
TEST_F(CorridaRepVen, AnualDeDoceMesesComoMaximo) {
    struct Caso {
        QDate desde, hasta;
        bool corre;
        QDate hastaQueda;
    };
    const Caso casos[] = {
        {QDate(2013, 3, 1), QDate(2014, 2, 1), true, QDate(2014, 2, 1)},
        {QDate(2013, 3, 1), QDate(2014, 3, 1), false, QDate(2014, 3, 1)},
        {QDate(2014, 2, 1), QDate(2013, 3, 1), false, QDate(2013, 3, 1)},
        {QDate(2100, 1, 1), QDate(2101, 5, 1), true, QDate(2100, 12, 1)},
        {QDate(2099, 1, 1), QDate(2101, 5, 1), false, QDate(2100, 12, 1)},
    };
    for (const Caso& k : casos) {
        Ventana().PonConsulta(Consulta(TipoConsulta::Anual, {"F_ClaCli"}, {"F_VtaNet"}));
        PonFechaEn("DTPicker1", k.desde);
        PonFechaEn("DTPicker2", k.hasta);
        const size_t antes = mostradas.size();
        c.srv.mensajes.clear();
        Control<QPushButton>("Bt_Ok")->click();
        EXPECT_EQ(mostradas.size() - antes, k.corre ? 1u : 0u) << k.desde.toString().toStdString();
        EXPECT_EQ(Fecha("DTPicker2"), k.hastaQueda);
        if (!k.corre) {
            ASSERT_FALSE(c.srv.mensajes.empty());
            EXPECT_EQ(c.srv.Ultimo().texto, QStringLiteral("En Consulta Anual el rango permitido es de 12 Meses Máximo"));
        }
        EXPECT_TRUE(Control<QPushButton>("Bt_Graba")->isEnabled());
        EXPECT_TRUE(Ventana().isEnabled());
    }
}

// Party levels are carried downwards and each level takes the colour of its group.
TEST_F(CorridaRepVen, NivelesDePartidaYColores) {
    Ventana().PonConsulta(Consulta(TipoConsulta::Periodo, {"F_ClaPro", "F_CC2", "F_ClaZon", "F_Vende"}, {"F_VtaNet"}));
    Control<QPushButton>("Bt_Ok")->click();
    ASSERT_EQ(mostradas.size(), 1u) << c.srv.Textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(nivelesCVM[0], (std::array<bool, 4>{false, true, true, true}));
    std::array<quint32, 4> colores{};
    std::array<bool, 4> partes{};
    for (size_t i = 0; i < 4; ++i) {
        colores[i] = descripciones[0].niveles[i].color;
        partes[i] = descripciones[0].niveles[i].porParte;
    }
    EXPECT_EQ(colores, (std::array<quint32, 4>{0xC0, 0xC00000, 0xC00000, 0x8000}));
    EXPECT_EQ(partes, nivelesCVM[0]);  // the window is told the run's party levels
}

// A statement the database refuses is reported; nothing is shown and the builder is
// usable again.
TEST_F(CorridaRepVen, UnaFallaDeLaBaseSeInformaYElConstructorSigue) {
    Ventana().PonConsulta(Consulta(TipoConsulta::Periodo, {"F_ClaCli"}, {"F_VtaNet"}));
    c.sesion.Cn_Base->Ejecuta(QStringLiteral("ALTER TABLE TB_Factura RENAME TO TB_FacturaFuera"));
    Control<QPushButton>("Bt_Ok")->click();
    EXPECT_TRUE(mostradas.empty());
    EXPECT_EQ(c.srv.Ultimo().titulo, QStringLiteral("Valtemora <Error>"));
    EXPECT_TRUE(Ventana().isEnabled());
    EXPECT_TRUE(Control<QPushButton>("Bt_Graba")->isEnabled());
}

// Without the main database nothing runs, and the builder says so.
TEST_F(CorridaRepVen, SinBasePrincipalLoDiceYNoCorre) {
    Ventana().PonConsulta(Consulta(TipoConsulta::Periodo, {"F_ClaCli"}, {"F_VtaNet"}));
    c.sesion.Cn_Base.reset();
    Control<QPushButton>("Bt_Ok")->click();
    EXPECT_TRUE(mostradas.empty());
    ASSERT_EQ(c.srv.mensajes.size(), 1u);
    EXPECT_EQ(c.srv.Ultimo().texto, QStringLiteral("No hay conexión con la base de datos"));
    EXPECT_EQ(c.srv.Ultimo().titulo, QStringLiteral("Valtemora <Error>"));
    EXPECT_EQ(c.srv.Ultimo().icono, Icono::Critico);
    EXPECT_TRUE(Ventana().isEnabled());
    EXPECT_TRUE(Control<QPushButton>("Bt_Graba")->isEnabled());
}

// The builder opened from the main menu runs its query into the result window of the
// kind: the total row of G_Gen (the measures of the total) is the sum of the lines the
// query takes, and the
// builder waits, disabled, until the result window closes.
TEST_F(CorridaRepVen, DelMenuAlaVentanaDeResultado) {
    CargaAccesos(c.sesion.V_Opciones, QString(30, QLatin1Char('S')));
    CargaCifras(c.sesion.V_Cifras, kTodoS);
    MDI_Main m(c.Ent());
    auto* v = AbreDesdeMenu<For_RepVen>(m, QStringLiteral("M_RepVen"));
    ASSERT_TRUE(v);
    const ConsultaVentas q = Consulta(TipoConsulta::Periodo, {"F_ClaCli", "F_LinPro"}, {"F_VtaNet"});
    v->PonConsulta(q);
    double esperado = 0;
    for (const FilaResultado& f : Recalcula(empresa, v->Consulta()))
        if (f.nv == 1) esperado += f.cifras[0];
    QString tipo, total, titulo;
    bool esperaba = false;
    QTimer::singleShot(0, [&] {
        QWidget* w = QApplication::activeModalWidget();
        if (!w) return;
        tipo = w->objectName();
        titulo = w->windowTitle();
        esperaba = !v->isEnabled();
        if (auto* g = w->findChild<QAbstractItemView*>(QStringLiteral("G_Gen")))
            total = g->model()->data(g->model()->index(0, 0), Qt::EditRole).toString();
        w->findChild<QPushButton*>(QStringLiteral("Bt_Salir"))->click();
    });
    v->findChild<QPushButton*>(QStringLiteral("Bt_Ok"))->click();
    EXPECT_EQ(tipo, QStringLiteral("For_ResPer"));
    EXPECT_TRUE(esperaba);
    EXPECT_NEAR(total.toDouble(), esperado, 1e-6) << titulo.toStdString();
    EXPECT_TRUE(v->isEnabled());
    EXPECT_TRUE(v->findChild<QPushButton*>(QStringLiteral("Bt_Graba"))->isEnabled());
}

// After the result window closes the builder that ran is again the window the user
// works in: active, in front of the other builder and the background, enabled, with
// the keyboard focus inside it; the result was read under the ordinary pointer. So
// with both builders open, whichever was opened first and whichever runs: the main
// window, active again, must not hand its focus to the first control of its chain,
// the first builder opened.
TEST_F(CorridaRepVen, TrasElResultadoElConstructorQueCorrioVuelveAlFrente) {
    struct Caso {
        const char* primero;
        const char* segundo;
        const char* corre;
        const char* resultado;
    };
    for (const Caso& k : {Caso{"M_RepVen", "M_RepCxc", "M_RepVen", "For_ResPer"},
                          Caso{"M_RepCxc", "M_RepVen", "M_RepVen", "For_ResPer"},
                          Caso{"M_RepVen", "M_RepCxc", "M_RepCxc", "For_ResAnt"},
                          Caso{"M_RepCxc", "M_RepVen", "M_RepCxc", "For_ResAnt"}}) {
        SCOPED_TRACE(std::string(k.primero) + " y " + k.segundo + ", corre " + k.corre);
        CargaAccesos(c.sesion.V_Opciones, QString(30, QLatin1Char('S')));
        CargaCifras(c.sesion.V_Cifras, kTodoS);
        MDI_Main m(c.Ent());
        ASSERT_TRUE(AbreDesdeMenu(m, QString::fromLatin1(k.primero)));
        Menu(m, QString::fromLatin1(k.segundo))->trigger();
        auto* ventas = m.Area()->findChild<For_RepVen*>();
        auto* cxc = m.Area()->findChild<For_RepCxc*>();
        ASSERT_TRUE(ventas && cxc);
        ventas->PonConsulta(Consulta(TipoConsulta::Periodo, {"F_ClaCli"}, {"F_VtaNet"}));
        ASSERT_TRUE(SueltaEnEtiqueta(*cxc->Tablero(), En<EtiquetaCampo>(*cxc, "N1"), QStringLiteral("F_ClaCli")));
        ASSERT_TRUE(SueltaEnEtiqueta(*cxc->Tablero(), En<EtiquetaCampo>(*cxc, "C1"), QStringLiteral("F_Import")));
        ConstructorConsulta* corre = QLatin1String(k.corre) == QLatin1String("M_RepVen")
                                         ? static_cast<ConstructorConsulta*>(ventas)
                                         : static_cast<ConstructorConsulta*>(cxc);
        // The person brings the builder to the front before pressing "Consultar".
        m.Area()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(corre->parentWidget()));
        const VueltaDeCorrida r = CorreYCierra(m, *corre, corre->findChild<QPushButton*>(QStringLiteral("Bt_Ok")));
        EXPECT_TRUE(c.srv.mensajes.empty()) << c.srv.Textos().join(" | ").toStdString();
        EXPECT_EQ(r.modal, QString::fromLatin1(k.resultado));
        EXPECT_FALSE(r.relojConModal);
        EXPECT_TRUE(r.activo);
        EXPECT_TRUE(r.encima);
        EXPECT_TRUE(r.habilitado);
        EXPECT_TRUE(r.foco);
    }
}

// ---- concepts numbered past 99 ----

// The accounting system numbers its inventory concepts as it likes: 100 and 510 sit
// in the list beside 10 and 51, and each item is its own concept whole.
class ConceptosLargosRepVen : public CorridaRepVen {
protected:
    ConceptosLargosRepVen() {
        empresa.conceptos = {{2, "VENTAS"},   {5, "COMPRAS"},           {10, "AJUSTE"},
                             {51, "FACTURAS"}, {100, "SALIDA POR AJUSTE"}, {510, "ENTRADA TRASPASO"},
                             {520, "SALIDA TRASPASO"}};
        // Inventory moves only, of every concept, spread over parties, products and months.
        empresa.lineas.clear();
        const QString partes[][2] = {{"C", "001"}, {"V", "001"}, {"M", "MOS"}, {"C", "003"}};
        const char* prods[] = {"P1", "P2", "P3"};
        const QList<int> numeros = empresa.conceptos.keys();
        for (int i = 0; i < 70; ++i) {
            LineaP l;
            l.cvm = partes[i % 4][0];
            l.cliente = partes[i % 4][1];
            l.produc = QLatin1String(prods[i % 3]);
            l.vende = QStringLiteral("V1");
            l.idmod = QStringLiteral("M");
            l.aux = QStringLiteral("B");
            l.ncon = numeros[i % numeros.size()];
            l.doc = QStringLiteral("M%1").arg(i);
            l.fecha = QDate(2013, 1 + i % 12, 1 + (i * 5) % 28);
            l.unidad = ((i / 7) % 3 == 1 ? -1 : 1) * (3 + (i * 13) % 41);
            empresa.lineas.push_back(l);
        }
    }

    // The inventory-moves query of units by concept, with no concept selected.
    ConsultaVentas PorConcepto() {
        ConsultaVentas q = Consulta(TipoConsulta::Periodo, {"F_NCon"}, {"F_Unidad"});
        q.base = 0;
        q.conceptos.clear();
        return q;
    }

    std::vector<int> Seleccionados() {
        std::vector<int> r;
        auto* lista = Control<QListWidget>("Ls_Con");
        for (int i = 0; i < lista->count(); ++i)
            if (lista->item(i)->isSelected()) r.push_back(empresa.conceptos.keys()[i]);
        return r;
    }
};

// The person selects one item alone and runs: the query reads that concept's lines,
// and no other's, whatever the number of its digits; a query put back in the builder
// selects its concept's item alone.
TEST_F(ConceptosLargosRepVen, CadaConceptoCorreSobreSusPropiasLineas) {
    For_RepVen& v = Ventana();
    auto* lista = Control<QListWidget>("Ls_Con");
    ASSERT_EQ(lista->count(), empresa.conceptos.size());
    EXPECT_EQ(lista->item(4)->text(), QStringLiteral("100  -  SALIDA POR AJUSTE"));
    for (int i = 0; i < lista->count(); ++i) {
        const int concepto = empresa.conceptos.keys()[i];
        SCOPED_TRACE(lista->item(i)->text().toStdString());
        const ConsultaVentas q = PorConcepto();
        v.PonConsulta(q);
        lista->item(i)->setSelected(true);
        EXPECT_EQ(v.Consulta().conceptos, std::vector<int>{concepto});

        double esperado = 0;
        int lineas = 0;
        for (const LineaP& l : empresa.lineas)
            if (l.ncon == concepto && l.fecha >= q.fi && l.fecha <= q.ff) {
                esperado += l.unidad;
                ++lineas;
            }
        ASSERT_GT(lineas, 0);

        const size_t antes = mostradas.size();
        Control<QPushButton>("Bt_Ok")->click();
        ASSERT_EQ(mostradas.size(), antes + 1) << c.srv.Textos().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(mostradas.back().conceptos, std::vector<int>{concepto});
        QStringList codigos;
        for (const FilaResultado& f : LeeResultado(*c.sesion.Cn_Trabajo, TipoConsulta::Periodo)) {
            if (f.nv == 1) codigos << f.n[0].trimmed();
            EXPECT_NEAR(f.cifras[0], esperado, 1e-9) << f.Llave().toStdString();  // its row and the total
        }
        EXPECT_EQ(codigos.join(QLatin1Char(',')).toStdString(), std::to_string(concepto));

        // The query handed back to the builder (a saved one's) selects that item alone.
        ConsultaVentas vuelta = q;
        vuelta.conceptos = {concepto};
        v.PonConsulta(vuelta);
        EXPECT_EQ(Seleccionados(), std::vector<int>{concepto});
    }
}

// "Ventas" and "Compras" mark their own concepts and no longer number that begins
// with the same digits; unticked they leave nothing selected.
TEST_F(ConceptosLargosRepVen, LosAtajosMarcanSoloSusConceptos) {
    For_RepVen& v = Ventana();
    v.PonConsulta(PorConcepto());
    struct Caso {
        const char* casilla;
        std::vector<int> marcados;
    };
    for (const Caso& k : {Caso{"Ch_Fac", {2, 51}}, Caso{"Ch_Com", {5}}}) {
        SCOPED_TRACE(k.casilla);
        auto* casilla = Control<QCheckBox>(QLatin1String(k.casilla));
        casilla->setChecked(true);
        EXPECT_EQ(Seleccionados(), k.marcados);
        EXPECT_EQ(v.Consulta().conceptos, k.marcados);
        casilla->setChecked(false);
        EXPECT_TRUE(Seleccionados().empty());
        EXPECT_TRUE(v.Consulta().conceptos.empty());
    }
}

// Each item carries its concept's number beside its text: an item whose text reads
// another concept's number still runs, is marked by the shortcuts, is put back and
// is saved as its own concept.
TEST_F(ConceptosLargosRepVen, ElNumeroDelConceptoEsElDeSuElementoNoElDeSuTexto) {
    For_RepVen& v = Ventana();
    auto* lista = Control<QListWidget>("Ls_Con");
    const QList<int> numeros = empresa.conceptos.keys();
    ASSERT_EQ(lista->count(), numeros.size());
    // Every item shows the text of the next one.
    QStringList textos;
    for (int i = 0; i < lista->count(); ++i) textos << lista->item(i)->text();
    for (int i = 0; i < lista->count(); ++i) lista->item(i)->setText(textos[(i + 1) % textos.size()]);

    EXPECT_EQ(v.NumerosConceptos(), std::vector<int>(numeros.begin(), numeros.end()));
    for (int i = 0; i < lista->count(); ++i) {
        SCOPED_TRACE(numeros[i]);
        v.PonConsulta(PorConcepto());
        lista->item(i)->setSelected(true);
        EXPECT_EQ(v.Consulta().conceptos, std::vector<int>{numeros[i]});
        ConsultaVentas vuelta = PorConcepto();
        vuelta.conceptos = {numeros[i]};
        v.PonConsulta(vuelta);
        EXPECT_EQ(Seleccionados(), std::vector<int>{numeros[i]});
    }
    v.PonConsulta(PorConcepto());
    Control<QCheckBox>("Ch_Fac")->setChecked(true);
    EXPECT_EQ(Seleccionados(), (std::vector<int>{2, 51}));
    const size_t antes = mostradas.size();
    Control<QPushButton>("Bt_Ok")->click();
    ASSERT_EQ(mostradas.size(), antes + 1) << c.srv.Textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(mostradas.back().conceptos, (std::vector<int>{2, 51}));
}
