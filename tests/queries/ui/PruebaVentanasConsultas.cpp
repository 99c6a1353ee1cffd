// The save and open dialogs driven through their controls' names, with the sales
// builder: save, open and load back; the overwrite question; refused rows; the
// open dialog's searches, deletion and export.
#include "tests/fixtures/CarpetaPrueba.h"
#include "tests/fixtures/MedidaTextos.h"
#include "tests/fixtures/DialogosPrueba.h"
#include "tests/fixtures/ConstructorPrueba.h"
#include "tests/core/printing/LeeSalidas.h"
#include "core/db/Conexion.h"
#include "core/printing/ui/DtR_Reporte.h"
#include "core/printing/ui/Mod_ImpValtemora.h"
#include "core/db/Recordset.h"
#include "queries/ui/ArrastreCampos.h"
#include "queries/ui/RejillaFiltro.h"
#include "sales/CamposVentas.h"
#include "queries/saved/RegistroConsulta.h"
#include "sales/RegistroVentas.h"
#include "queries/ui/ConsultasGuardadas.h"
#include "queries/ui/For_AbrCon.h"
#include "queries/ui/For_GraCon.h"
#include "sales/ui/LadoVentas.h"
#include "sales/ui/For_RepVen.h"
#include "app/Ventanas.h"
#include "core/Accesos.h"
#include "core/ui/MDI_Main.h"
#include <QAction>
#include <QMdiArea>
#include <QApplication>
#include <QLabel>
#include <QDateEdit>
#include <QFocusEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTimer>
#include <gtest/gtest.h>
#include <functional>
#include <memory>
#include "core/ui/SesionPrograma.h"

namespace {

// Fills cells from index 1 onward and leaves cell 0 at its default. With nine strings the fourth
// lands in celda[4] (the caption), the fifth in celda[5] (the operator) and the seventh in
// celda[7] (the field expression); the rejection test below overwrites celda[4] on this basis.
FilaFiltro Fila(std::initializer_list<const char*> celdas) {
    FilaFiltro f;
    int j = 1;
    for (const char* c : celdas) f.celda[size_t(j++)] = QString::fromUtf8(c);
    return f;
}

class PruebaVentanas : public ::testing::Test {
protected:
    // Each test starts from the same data. The inventory concepts are inserted in the order 1, 2,
    // 4, 10 and 51, so the builder's concept list shows five items. Clients' class 1 is titled
    // "Zona", which is why the F_CC1 caption starts with "Zona/". The user can see all 50
    // measures.
    void SetUp() override {
        AbreBasesConsulta(c);
        c.sesion.V_NomEmpresa = QStringLiteral("EMPRESA SA");
        c.srv.hoy = QDate(2014, 5, 17);
        // A concept's stored position is its index in this list. For example, concepts 2 and 10
        // sit at indices 1 and 3, so they are saved as "|1|3|".
        for (const auto& [n, d] : std::vector<std::pair<int, const char*>>{
                 {1, "Compras"}, {2, "Ventas"}, {4, "Dev. Ventas"}, {10, "Ajuste"}, {51, "Ventas Rem"}})
            cn().Ejecuta(QStringLiteral("INSERT INTO TB_ConInv (F_ConInv, F_ConDes) VALUES (?, ?)"),
                         {n, QString::fromUtf8(d)});
        cn().Ejecuta(QStringLiteral("INSERT INTO TB_TitCls (F_Tipo, F_NumCls, F_TitCls) VALUES ('C', 1, 'Zona')"));
        // Fifty 'S' flags leave every measure visible; the rejection test later turns one off
        // through the same helper.
        Usuario(QString(50, QLatin1Char('S')));
    }

    Conexion& cn() { return *c.sesion.Cn_Base; }

    // The logged-in user's measure flags (read by the builder when it opens).
    void Usuario(const QString& cifras) {
        // Deleting first lets a test call this again to change the flags without hitting a
        // duplicate key.
        cn().Ejecuta(QStringLiteral("DELETE FROM TB_Usuario WHERE F_ClaUsu = 'ZMR'"));
        cn().Ejecuta(QStringLiteral("INSERT INTO TB_Usuario (F_ClaUsu, F_Pass, F_Tipo, F_Acceso, F_Cifras, F_ClaPle) "
                                    "VALUES ('ZMR', '', 'A', ?, ?, 'zmr')"),
                     {QString(30, QLatin1Char('S')), cifras});
        c.sesion.V_Cifras = CifrasDeUsuario(cn(), QStringLiteral("ZMR"));  // as the login loads them
    }

    // Creates the builder only on first use and connects its saved-query handling at that moment.
    // After w.reset() the next call builds a fresh window, which re-reads the sub-classification
    // titles, and refreshes guardadas.
    For_RepVen& Ventana() {
        if (!w) {
            w = std::make_unique<For_RepVen>(c.Ent());
            guardadas = ConectaConsultasVentas(w.get());
        }
        return *w;
    }

    // A query as the person composes it: two levels (one a sub-classification),
    // two measures, two filter rows and two concepts.
    ConsultaVentas Compuesta() {
        // The second filter row compares an aggregate (Sum(F_VtaNet), type "N") rather than a
        // plain field. Concepts 2 and 10 are given by number, not by list position.
        ConsultaVentas q;
        q.niveles[0] = CampoConsulta{QStringLiteral("F_ClaCli"), QStringLiteral("Cte/Prv"), QLatin1Char('C')};
        q.niveles[1] = CampoConsulta{QStringLiteral("F_CC1"), QStringLiteral("Zona/"), QLatin1Char('C')};
        q.cifras[0] = CampoConsulta{QStringLiteral("F_VtaNet"), QStringLiteral("Imp.Net"), QLatin1Char('S')};
        q.cifras[1] = CampoConsulta{QStringLiteral("F_Costo"), QStringLiteral("Costo"), QLatin1Char('S')};
        q.fi = QDate(2013, 1, 1);
        q.ff = QDate(2013, 1, 31);
        q.conceptos = {2, 10};
        q.filtros = {Fila({"", "", "", "Cte/Prv", "=", "'C01'", "F_ClaCli", "C", ""}),
                     Fila({"", "", "", "Imp.Net", ">", "100", "Sum(F_VtaNet)", "N", ""})};
        return q;
    }

    // Writes a row straight through the store, without the dialog, using the same concept list
    // SetUp inserted. The ASSERT returns only from this helper, so a failed save does not stop the
    // calling test.
    void Guarda(const QString& nombre, FamiliaConsulta f, const QString& usuario, const QDate& dia,
                const QString& obs, const ConsultaVentas& q) {
        RegistroConsulta r;
        r.nombre = nombre;
        r.observacion = obs;
        VentasARegistro(q, {1, 2, 4, 10, 51}, r);
        // The receivables family gets tc = 3 before saving; the rows of the two families are then
        // listed apart by the open dialog.
        if (f == FamiliaConsulta::Cxc) r.tc = 3;
        ASSERT_EQ(AlmacenConsultas(cn()).Graba(r, f, usuario, dia, false), AlmacenConsultas::Grabado::Nueva);
    }

    CarpetaPrueba c;
    std::unique_ptr<For_RepVen> w;
    ConsultasGuardadas* guardadas = nullptr;
};

// Saves through the dialog, reopens on another day into an emptied builder, then overwrites the
// same name. This checks what is stored, what is loaded back and that the creation date survives
// an overwrite.
TEST_F(PruebaVentanas, GrabarAbrirYCargarEnElConstructor) {
    For_RepVen& v = Ventana();
    v.PonConsulta(Compuesta());
    v.PonGrabaHabilitado(true);  // as a run leaves it

    bool visto = false;
    // The handler runs while the dialog is shown, and visto records that it ran. Without the
    // ASSERT after the click, a dialog that never opened would pass silently.
    AlAbrir<For_GraCon>([&](For_GraCon& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Grabar consulta"));
        EXPECT_EQ(En<QLineEdit>(d, "T_Cla")->text(), QString());
        EXPECT_TRUE(En<QRadioButton>(d, "Op_Tipo_0")->isChecked());
        auto* nombre = En<QLineEdit>(d, "T_Cla");
        nombre->setText(QStringLiteral("mensual"));
        // The upper-casing happens on focus loss, so the test sends the event itself. Text set by
        // setText alone stays as typed, which is why "Mensual" is stored later.
        QFocusEvent sale(QEvent::FocusOut);
        QApplication::sendEvent(nombre, &sale);
        EXPECT_EQ(nombre->text(), QStringLiteral("MENSUAL"));
        // An observation of blanks only is stored as "Sin obs." (see the F_ObsCon check below).
        En<QLineEdit>(d, "T_Obs")->setText(QStringLiteral("   "));
        En<QRadioButton>(d, "Op_Tipo_1")->setChecked(true);
        Click(d, "Bt_Ok");
        EXPECT_FALSE(d.isVisible());
    }, &visto);
    Click(v, "Bt_Graba");
    ASSERT_TRUE(visto);

    Recordset rs = Recordset::Abre(cn(), QStringLiteral("SELECT * FROM TB_Consulta"));
    ASSERT_EQ(rs.Filas(), 1);
    rs.Primero();
    EXPECT_EQ(rs.Texto(QStringLiteral("F_NomCon")), QStringLiteral("MENSUAL"));
    EXPECT_EQ(rs.Texto(QStringLiteral("F_ObsCon")), QStringLiteral("Sin obs."));
    EXPECT_EQ(rs.Entero(QStringLiteral("F_Tipo")), 2);
    EXPECT_EQ(rs.Texto(QStringLiteral("F_UsuCre")), QStringLiteral("ZMR"));
    EXPECT_EQ(rs.Fecha(QStringLiteral("F_FCM")), QDate(2014, 5, 17));
    // Concepts 2 and 10 are stored as their positions 1 and 3 in the list.
    EXPECT_EQ(rs.Texto(QStringLiteral("F_Concep")), QStringLiteral("|1|3|"));

    // Another day, an emptied builder; "Abrir" and "Seleccionar" without a click.
    v.LimpiaConsulta();
    // Moving the day to 20 June separates the modification date from the creation date and drives
    // the current-month dates checked below.
    c.srv.hoy = QDate(2014, 6, 20);
    AlAbrir<For_AbrCon>([](For_AbrCon& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral(" Abrir Consulta"));
        EXPECT_FALSE(En<QTableView>(d, "G_Aux")->isHidden());
        // Pressing "Seleccionar" without clicking a row picks the current row, which is the only
        // saved query here.
        Click(d, "Bt_Sel");
    });
    Click(v, "Bt_Abre");

    // Labels carry the captions and colours of their buttons.
    for (const auto& [etiqueta, campo] : std::vector<std::pair<const char*, const char*>>{
             {"N1", "F_ClaCli"}, {"N2", "F_CC1"}, {"C1", "F_VtaNet"}, {"C2", "F_Costo"}}) {
        // Each filled label must carry the same field tag, caption and colour as the button for
        // that field.
        const EstadoEtiqueta& e = En<EtiquetaCampo>(v, etiqueta)->Estado();
        EXPECT_EQ(e.tag, QString::fromUtf8(campo)) << etiqueta;
        EXPECT_EQ(e.titulo, En<BotonCampo>(v, campo)->text()) << etiqueta;
        EXPECT_EQ(e.color, BuscaCampoVentas(QString::fromUtf8(campo))->Color()) << etiqueta;
    }
    EXPECT_TRUE(En<EtiquetaCampo>(v, "N2")->Estado().titulo.startsWith(QStringLiteral("Zona/")));
    EXPECT_TRUE(En<EtiquetaCampo>(v, "N3")->EstaVacia());
    EXPECT_TRUE(En<EtiquetaCampo>(v, "C3")->EstaVacia());
    EXPECT_EQ(En<RejillaFiltro>(v, "G_Fil")->Filas().size(), 2u);
    EXPECT_TRUE(En<QPushButton>(v, "Bt_Bor")->isEnabled());
    QStringList conceptos;
    // left(2) keeps the number part of items such as "2  -  Ventas" (giving "2 "). After sorting,
    // "10" comes before "2 " because the comparison is textual.
    for (QListWidgetItem* it : En<QListWidget>(v, "Ls_Con")->selectedItems()) conceptos << it->text().left(2);
    conceptos.sort();
    EXPECT_EQ(conceptos, (QStringList{"10", "2 "}));
    // Current-month mode on 20 June.
    EXPECT_EQ(En<QDateEdit>(v, "T_FI")->date(), QDate(2014, 6, 1));
    // The date mode is stored, not the dates. Loaded on 20 June, the range becomes the first of
    // the month up to today.
    EXPECT_EQ(En<QDateEdit>(v, "T_FF")->date(), QDate(2014, 6, 20));
    // Loading alone does not enable saving; only a run does, as the Bt_Ok click below shows.
    EXPECT_FALSE(En<QPushButton>(v, "Bt_Graba")->isEnabled());

    // After a run, "Graba" proposes the loaded query; keeping the name asks first.
    Click(v, "Bt_Ok");
    ASSERT_TRUE(En<QPushButton>(v, "Bt_Graba")->isEnabled());
    AlAbrir<For_GraCon>([&](For_GraCon& d) {
        EXPECT_EQ(En<QLineEdit>(d, "T_Cla")->text(), QStringLiteral("MENSUAL"));
        EXPECT_EQ(En<QLineEdit>(d, "T_Obs")->text(), QStringLiteral("Sin obs."));
        EXPECT_TRUE(En<QRadioButton>(d, "Op_Tipo_1")->isChecked());
        // "Mensual" differs from the stored "MENSUAL" only in case, yet it still counts as the
        // existing name and triggers the question.
        En<QLineEdit>(d, "T_Cla")->setText(QStringLiteral("Mensual"));
        En<QLineEdit>(d, "T_Obs")->setText(QStringLiteral("Junio"));
        Click(d, "Bt_Ok");  // "No" to the question: nothing written, the dialog stays
        EXPECT_EQ(c.srv.Ultimo().texto, QStringLiteral("La consulta ya existe !!!\n¿Desea sobrescribirla?"));
        EXPECT_EQ(c.srv.Ultimo().icono, Icono::Pregunta);
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(cn().Valor(QStringLiteral("SELECT F_ObsCon FROM TB_Consulta")).toString(), QStringLiteral("Sin obs."));
        // The next question is answered "Si", so the second Ok overwrites the row and closes the
        // dialog.
        c.srv.respuestas.push_back(Respuesta::Si);
        Click(d, "Bt_Ok");
        EXPECT_FALSE(d.isVisible());
    });
    Click(v, "Bt_Graba");
    EXPECT_EQ(cn().Valor(QStringLiteral("SELECT count(*) FROM TB_Consulta")).toInt(), 1);
    // There is still one row. The name and observation are replaced, F_FCC keeps 17 May and F_FCM
    // takes 20 June.
    EXPECT_EQ(cn().Valor(QStringLiteral("SELECT F_NomCon || '|' || F_ObsCon || '|' || F_FCC || '|' || F_FCM "
                                        "FROM TB_Consulta")).toString(),
              QStringLiteral("Mensual|Junio|2014-05-17|2014-06-20"));
}

// The checks run in order: a first level, then a first measure, then a name. Each one blocks
// saving with its own message.
TEST_F(PruebaVentanas, GrabarPideNivelYCifraYNombre) {
    For_RepVen& v = Ventana();
    v.PonGrabaHabilitado(true);
    Click(v, "Bt_Graba");
    EXPECT_EQ(c.srv.Ultimo().texto, QStringLiteral("Es necesario Seleccionar Nivel 1 Minimo\nPara Grabar Consulta"));
    EXPECT_EQ(c.srv.Ultimo().titulo, QStringLiteral("Valtemora <Error>"));

    ConsultaVentas q = Compuesta();
    // Clears every measure while keeping the levels, so only the measure check can fail.
    q.cifras = {};
    v.PonConsulta(q);
    v.PonGrabaHabilitado(true);
    Click(v, "Bt_Graba");
    EXPECT_EQ(c.srv.Ultimo().texto, QStringLiteral("Es necesario Seleccionar Cifra 1 Minimo\nPara Grabar Consulta"));

    // An empty name is refused; a name of blanks is stored as typed.
    v.PonConsulta(Compuesta());
    v.PonGrabaHabilitado(true);
    AlAbrir<For_GraCon>([&](For_GraCon& d) {
        Click(d, "Bt_Ok");
        EXPECT_EQ(c.srv.Ultimo().texto, QStringLiteral("Es necesario teclear nombre de la consulta"));
        EXPECT_TRUE(d.isVisible());
        // Only an empty name is refused. Two blanks are accepted and stored untrimmed.
        En<QLineEdit>(d, "T_Cla")->setText(QStringLiteral("  "));
        Click(d, "Bt_Ok");
        EXPECT_FALSE(d.isVisible());
    });
    Click(v, "Bt_Graba");
    EXPECT_EQ(cn().Valor(QStringLiteral("SELECT '[' || F_NomCon || ']' FROM TB_Consulta")).toString(),
              QStringLiteral("[  ]"));
}

// A query whose filter rows would not read back as they are (a caption holding the
// cells' separator, as a sub-classification title of an earlier version could) is
// not stored: the dialog names the title as typed in Descripciones (not the
// button's caption, which joins the clients' and the suppliers' titles), the
// separator and where to rename it, and stays; nothing is written.
TEST_F(PruebaVentanas, GrabarRechazaLoQueNoSeLeeriaIgual) {
    // Each case sets the clients' and suppliers' titles of position 1, and optionally the row's
    // caption. It also sets how many offending rows there are and which title the message must
    // name.
    const struct {
        const char* nombre;
        const char* clientes;   // the titles of position 1 in Descripciones (nullptr: none)
        const char* proveedores;
        const char* fila;       // the row's caption; nullptr: the button's
        int filas;
        const char* nombrado;
    } casos[] = {
        {"clients' title, one row", "Zo@na", nullptr, nullptr, 1, "Zo@na"},
        {"clients' title, five rows", "Zo@na", nullptr, nullptr, 5, "Zo@na"},
        {"suppliers' title", "Zona", "Ti@po", nullptr, 1, "Ti@po"},
        {"both titles", "Zo@na", "Ti@po", nullptr, 1, "Zo@na"},
        {"a caption no button has", "Zona", nullptr, "Zo@na", 1, "Zo@na"},
    };
    // Each case begins with no messages, since the dialog check asserts exactly one.
    for (const auto& k : casos) {
        SCOPED_TRACE(k.nombre);
        c.srv.mensajes.clear();
        // This also removes SetUp's "Zona" title, so each case controls both titles itself.
        cn().Ejecuta(QStringLiteral("DELETE FROM TB_TitCls"));
        for (const auto& [tipo, titulo] : {std::pair{"C", k.clientes}, std::pair{"V", k.proveedores}})
            if (titulo)
                cn().Ejecuta(QStringLiteral("INSERT INTO TB_TitCls (F_Tipo, F_NumCls, F_TitCls) VALUES (?, 1, ?)"),
                             {QString::fromLatin1(tipo), QString::fromUtf8(titulo)});
        // The builder reads the titles only while it is being built, so it is rebuilt after they
        // change.
        w.reset();  // the builder reads the titles as it opens
        For_RepVen& v = Ventana();
        const QString boton = En<BotonCampo>(v, "F_CC1")->text();
        const QString titulo = k.fila ? QString::fromUtf8(k.fila) : boton;
        if (!k.fila) {
            // When the row uses the button's caption, that caption joins the clients' and
            // suppliers' titles and so never equals the title the message names.
            EXPECT_NE(boton, QString::fromUtf8(k.nombrado));  // the caption joins two titles
        }
        FilaFiltro zona = Fila({"", "", "", "", "=", "'N'", "F_CC1", "C", ""});
        zona.celda[4] = titulo;
        ConsultaVentas q = Compuesta();
        // With five offending rows, the ASSERT below still expects a single message, not one per
        // row.
        for (int i = 0; i < k.filas; ++i) q.filtros.push_back(zona);
        v.PonConsulta(q);
        v.PonGrabaHabilitado(true);
        bool visto = false;
        AlAbrir<For_GraCon>([&](For_GraCon& d) {
            En<QLineEdit>(d, "T_Cla")->setText(QStringLiteral("ZONAS"));
            Click(d, "Bt_Ok");
            ASSERT_EQ(c.srv.mensajes.size(), 1u);
            EXPECT_EQ(c.srv.Ultimo().texto,
                      QStringLiteral("Imposible Grabar Consulta...\n"
                                     "El Título del Filtro [%1] contiene @, separador de las Consultas Grabadas\n"
                                     "Cámbielo en Descripciones de Sub-Clasificaciones")
                          .arg(QString::fromUtf8(k.nombrado)));
            EXPECT_EQ(c.srv.Ultimo().titulo, QStringLiteral("Valtemora <Error>"));
            EXPECT_TRUE(d.isVisible());
            // The dialog stays open after the refusal, so the test closes it itself to let
            // Bt_Graba return.
            Click(d, "Bt_Salir");
        }, &visto);
        Click(v, "Bt_Graba");
        ASSERT_TRUE(visto);
        EXPECT_EQ(cn().Valor(QStringLiteral("SELECT count(*) FROM TB_Consulta")).toInt(), 0);
    }
}

// A row naming a measure the user may not see (on a label or in a filter row), or
// anything the builder does not have, is refused whole; nothing of it is loaded.
TEST_F(PruebaVentanas, UnaConsultaRechazadaDejaElConstructorVacio) {
    // Saves three queries that the builder must refuse and one it accepts. The accepted one is
    // placed first so that a "last opened" query exists to be forgotten.
    QString cifras(50, QLatin1Char('S'));
    cifras[5] = QLatin1Char('N');  // F_Costo
    Usuario(cifras);
    ConsultaVentas enEtiqueta = Compuesta();
    ConsultaVentas enFiltro = Compuesta();
    // FILTRO keeps F_Costo off the labels and names it only in a filter row, so the measure check
    // must also cover filter rows.
    enFiltro.cifras[1] = {};
    enFiltro.filtros.push_back(Fila({"", "", "", "Costo", "<", "5", "Sum(F_Costo)", "N", ""}));
    Guarda(QStringLiteral("ETIQUETA"), FamiliaConsulta::Ventas, QStringLiteral("ANA"), QDate(2014, 5, 1), "", enEtiqueta);
    Guarda(QStringLiteral("FILTRO"), FamiliaConsulta::Ventas, QStringLiteral("ANA"), QDate(2014, 5, 1), "", enFiltro);
    ConsultaVentas limpia = Compuesta();
    limpia.cifras[1] = {};
    Guarda(QStringLiteral("AJENA"), FamiliaConsulta::Ventas, QStringLiteral("ANA"), QDate(2014, 5, 1), "", limpia);
    // The saved filter of AJENA is rewritten so that its value carries a quote and parentheses.
    // The loader rejects this as a malformed value and reports it by filter number.
    cn().Ejecuta(QStringLiteral("UPDATE TB_Consulta SET F_Filtro = '@@@@Cte/Prv@=@''C01'') OR (1=1@F_ClaCli@C@@' "
                                "WHERE F_NomCon = 'AJENA'"));
    Guarda(QStringLiteral("BUENA"), FamiliaConsulta::Ventas, QStringLiteral("ANA"), QDate(2014, 5, 1), "", limpia);

    For_RepVen& v = Ventana();
    // Coloca loads a saved query by name straight into the builder and returns whether it did.
    ASSERT_TRUE(guardadas->Coloca(QStringLiteral("BUENA")));
    const struct {
        const char* nombre;
        const char* motivo;
    } casos[] = {
        {"ETIQUETA", "Consulta contiene Cifras NO Autorizadas"},
        {"FILTRO", "Consulta contiene Cifras NO Autorizadas"},
        {"AJENA", "Filtro 1 no válido: valor mal formado ['C01') OR (1=1]"},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.nombre);
        // "Abrir" forgets the query last opened before the dialog shows.
        AlAbrir<For_AbrCon>([&](For_AbrCon& d) {
            auto* lista = En<QTableView>(d, "G_Aux");
            // Finds the row holding the case's name and makes it current, so "Seleccionar" opens
            // that query.
            for (int f = 0; f < lista->model()->rowCount(); ++f)
                if (d.Lista()->Valor(f, 0).toString() == QString::fromUtf8(k.nombre))
                    lista->setCurrentIndex(lista->model()->index(f, 0));
            Click(d, "Bt_Sel");
        });
        Click(v, "Bt_Abre");
        EXPECT_EQ(c.srv.Ultimo().texto, QStringLiteral("Imposible Abrir Consulta...\n") + QString::fromUtf8(k.motivo));
        EXPECT_EQ(c.srv.Ultimo().titulo, QStringLiteral("Valtemora <Msg>"));
        EXPECT_EQ(c.srv.Ultimo().icono, Icono::Critico);
        // After a refusal, no label, filter row or concept of the query may remain.
        for (const char* e : {"N1", "N2", "C1", "C2"}) EXPECT_TRUE(En<EtiquetaCampo>(v, e)->EstaVacia()) << e;
        EXPECT_TRUE(En<RejillaFiltro>(v, "G_Fil")->Filas().empty());
        EXPECT_TRUE(En<QListWidget>(v, "Ls_Con")->selectedItems().isEmpty());
    }
    // "Graba" then proposes no name and the first date mode: the query "BUENA" was
    // forgotten.
    v.PonConsulta(Compuesta());
    // A run enables saving. The proposed name and date mode then show whether BUENA was forgotten.
    Click(v, "Bt_Ok");
    ASSERT_TRUE(En<QPushButton>(v, "Bt_Graba")->isEnabled());
    AlAbrir<For_GraCon>([&](For_GraCon& d) {
        EXPECT_TRUE(En<QLineEdit>(d, "T_Cla")->text().isEmpty());
        EXPECT_TRUE(En<QRadioButton>(d, "Op_Tipo_0")->isChecked());
        Click(d, "Bt_Salir");
    });
    Click(v, "Bt_Graba");

    // A row gone meanwhile: the builder stays empty, without a message.
    const size_t mensajes = c.srv.mensajes.size();
    v.PonConsulta(Compuesta());
    // Showing the window and focusing another box makes the focus change below observable.
    v.show();
    En<QLineEdit>(v, "T_Valor")->setFocus();
    // A name with no row returns false, leaves the builder empty and adds no message.
    EXPECT_FALSE(guardadas->Coloca(QStringLiteral("NINGUNA")));
    EXPECT_TRUE(En<EtiquetaCampo>(v, "N1")->EstaVacia());
    EXPECT_EQ(c.srv.mensajes.size(), mensajes);
    EXPECT_EQ(v.focusWidget(), En<QPushButton>(v, "Bt_Ok"));  // ready to compose and run
}

// The list of saved queries reads as people read: names in Spanish order whatever
// their letter case, every name, date, header and box shown whole, and the search
// labels beside their boxes whether a search finds rows or none.
TEST_F(PruebaVentanas, ElDialogoDeAbrirSeLeeEntero) {
    // Six names in mixed case, including Ñ, must list in Spanish order whatever their case: "beta"
    // before "Ñu", and "ventas" before "VENTAS2024".
    const ConsultaVentas q = Compuesta();
    for (const char* n : {"VENTAS2024", "beta", "Alfa", "ventas", "Ñu", "OMEGA"})
        Guarda(QString::fromUtf8(n), FamiliaConsulta::Ventas, QStringLiteral("ADMINISTRA"), QDate(2024, 12, 14),
               QStringLiteral("Observación larga de la consulta 30"), q);
    For_AbrCon d(c.Ent(), FamiliaConsulta::Ventas);
    d.show();
    // Lets the layout settle before measuring the widgets and looking for cut-off text.
    QApplication::processEvents();
    QStringList nombres;
    for (int f = 0; f < d.Lista()->Filas(); ++f) nombres << d.Lista()->Valor(f, 0).toString();
    EXPECT_EQ(nombres, (QStringList{"Alfa", "beta", QString::fromUtf8("Ñu"), "OMEGA", "ventas", "VENTAS2024"}));
    EXPECT_EQ(TextosCortados(d), QStringList());

    // Collects each label's vertical and horizontal offset from its buddy box. Equal lists before
    // and after a search mean no label moved away from its box.
    const auto distancias = [&] {
        QList<int> r;
        for (QLabel* e : d.findChildren<QLabel*>())
            if (e->buddy()) r << e->buddy()->y() - e->y() << e->buddy()->x() - e->x();
        return r;
    };
    const QList<int> antes = distancias();
    // An empty list would make the comparison below pass trivially.
    ASSERT_FALSE(antes.isEmpty());
    En<QLineEdit>(d, "T_Nom")->setText(QStringLiteral("NINGUNA"));
    // "NINGUNA" matches nothing, so the grid hides. The labels must not shift when it does.
    Click(d, "Bt_Busca");
    QApplication::processEvents();
    ASSERT_TRUE(En<QTableView>(d, "G_Aux")->isHidden());
    EXPECT_EQ(distancias(), antes);
}

TEST_F(PruebaVentanas, ElDialogoDeAbrirBuscaBorraYExporta) {
    // An empty family: no grid, nothing to choose, delete, print or export.
    {
        // With no saved queries, only searching stays possible.
        For_AbrCon d(c.Ent(), FamiliaConsulta::Ventas);
        EXPECT_TRUE(En<QTableView>(d, "G_Aux")->isHidden());
        for (const char* b : {"Bt_Sel", "Bt_Baja", "Bt_Imprime", "Bt_Excel"})
            EXPECT_FALSE(En<QPushButton>(d, b)->isEnabled()) << b;
        EXPECT_TRUE(En<QPushButton>(d, "Bt_Busca")->isEnabled());
    }

    const ConsultaVentas q = Compuesta();
    Guarda(QStringLiteral("ALFA"), FamiliaConsulta::Ventas, QStringLiteral("ANA"), QDate(2014, 5, 1),
           QStringLiteral("Ventas norte"), q);
    Guarda(QStringLiteral("BETA"), FamiliaConsulta::Ventas, QStringLiteral("LUIS"), QDate(2014, 4, 10),
           QStringLiteral("Costos"), q);
    Guarda(QStringLiteral("GAMA"), FamiliaConsulta::Ventas, QStringLiteral("ANA"), QDate(2014, 6, 1),
           QStringLiteral("ventas sur"), q);
    // GAMA now has a different creator (ANA) and modifier (LUIS), which the user search below
    // relies on.
    cn().Ejecuta(QStringLiteral("UPDATE TB_Consulta SET F_UsuMod = 'LUIS' WHERE F_NomCon = 'GAMA'"));
    Guarda(QStringLiteral("O'HARA"), FamiliaConsulta::Ventas, QStringLiteral("ANA"), QDate(2014, 3, 1),
           QStringLiteral("x"), q);
    // An ALFA in the receivables family shares its name with a sales query but must never appear
    // in the sales dialog.
    Guarda(QStringLiteral("ALFA"), FamiliaConsulta::Cxc, QStringLiteral("ANA"), QDate(2014, 5, 1),
           QStringLiteral("Saldos"), q);

    For_AbrCon d(c.Ent(), FamiliaConsulta::Ventas);
    auto nombres = [&] {
        QStringList r;
        for (int f = 0; f < d.Lista()->Filas(); ++f) r << d.Lista()->Valor(f, 0).toString();
        return r;
    };
    // The first listing includes GAMA, dated 1 June, even though the date box below starts at 17
    // May; the date limit applies only once a search runs.
    EXPECT_EQ(nombres(), (QStringList{"ALFA", "BETA", "GAMA", "O'HARA"}));
    EXPECT_EQ(En<QDateEdit>(d, "T_FM")->date(), QDate(2014, 5, 17));
    // The six columns, in the table's order; the rest hidden.
    auto* g = En<QTableView>(d, "G_Aux");
    QStringList visibles;
    for (int col = 0; col < g->model()->columnCount(); ++col)
        if (!g->isColumnHidden(col)) visibles << g->model()->headerData(col, Qt::Horizontal).toString();
    EXPECT_EQ(visibles, (QStringList{"Consulta", "Creación", "Modificación", "User creó", "User modificó",
                                      "Observación consulta"}));

    // Each search fills the name, the two user boxes and the observation, plus a date limit. It
    // then expects names in a given order. With every box empty they come in name order. With a
    // name typed they come O'HARA, BETA, ALFA, GAMA, the order of their dates (1 March, 10 April,
    // 1 May, 1 June).
    struct Busqueda {
        const char *nom, *uc, *um, *obs;
        QDate hasta;
        QStringList esperado;
    } busquedas[] = {
        {"", "", "", "", {2014, 5, 17}, {"ALFA", "BETA", "O'HARA"}},
        {"a", "", "", "", {2014, 5, 17}, {"O'HARA", "BETA", "ALFA"}},
        {"", "", "", "VENTAS", {2014, 12, 31}, {"ALFA", "GAMA"}},
        {"", "ana", "luis", "", {2014, 12, 31}, {"GAMA"}},
        {"  ", "", "", "", {2014, 12, 31}, {"O'HARA", "BETA", "ALFA", "GAMA"}},
        {"'", "", "", "", {2014, 12, 31}, {"O'HARA"}},
        {"%", "", "", "", {2014, 12, 31}, {"O'HARA", "BETA", "ALFA", "GAMA"}},
        {"ZZZ", "", "", "", {2014, 12, 31}, {}},
    };
    // Every search matches without regard to case ("a", "ana", "VENTAS"). Two blanks and a percent
    // sign each return all four rows, while a quote matches only O'HARA.
    for (const Busqueda& b : busquedas) {
        SCOPED_TRACE(QStringLiteral("[%1|%2|%3|%4]").arg(b.nom, b.uc, b.um, b.obs).toStdString());
        En<QLineEdit>(d, "T_Nom")->setText(QString::fromUtf8(b.nom));
        En<QLineEdit>(d, "T_UC")->setText(QString::fromUtf8(b.uc));
        En<QLineEdit>(d, "T_UM")->setText(QString::fromUtf8(b.um));
        En<QLineEdit>(d, "T_Obs")->setText(QString::fromUtf8(b.obs));
        En<QDateEdit>(d, "T_FM")->setDate(b.hasta);
        Click(d, "Bt_Busca");
        EXPECT_EQ(nombres(), b.esperado);
        // The grid and "Seleccionar" follow the result: they are hidden and disabled when nothing
        // is found.
        EXPECT_EQ(g->isHidden(), b.esperado.isEmpty());
        EXPECT_EQ(En<QPushButton>(d, "Bt_Sel")->isEnabled(), !b.esperado.isEmpty());
    }

    // Export: the success message only once the workbook is written.
    En<QLineEdit>(d, "T_Nom")->clear();
    // Clears the name and searches again so that all four sales rows are exported.
    Click(d, "Bt_Busca");
    // The pushed path is the file name the save prompt returns.
    const QString libro = c.Ruta(QStringLiteral("consultas.xlsx"));
    c.srv.archivos.push_back(libro);
    Click(d, "Bt_Excel");
    EXPECT_EQ(c.srv.Ultimo().texto, QStringLiteral("Exportación efectuada con éxito"));
    EXPECT_EQ(c.srv.Ultimo().titulo, QStringLiteral("Valtemora <Ok>"));
    const lee::Hoja h = lee::LeeHoja(libro);
    EXPECT_EQ(h.Texto("A1"), QStringLiteral("EMPRESA SA"));
    EXPECT_EQ(h.Texto("A2"), QStringLiteral("Catalogo de consultas"));
    EXPECT_EQ(h.Texto("A3"), QStringLiteral("VENTAS"));
    EXPECT_EQ(h.Texto("A5"), QStringLiteral("Consulta"));
    EXPECT_EQ(h.Texto("F5"), QStringLiteral("Observación consulta"));
    EXPECT_FALSE(h.Tiene(QStringLiteral("G5")));
    EXPECT_EQ(h.Texto("A6"), QStringLiteral("ALFA"));
    // Titles fill rows 1 to 3 and the headers row 5. The four queries then take rows 6 to 9; no
    // seventh column is written.
    EXPECT_EQ(h.ultimaFila, 9);

    const size_t antes = c.srv.mensajes.size();
    // A path in a folder that does not exist must end in a critical message, never in the success
    // one.
    c.srv.archivos.push_back(c.Ruta(QStringLiteral("no/existe/consultas.xlsx")));
    Click(d, "Bt_Excel");
    ASSERT_GT(c.srv.mensajes.size(), antes);
    EXPECT_EQ(c.srv.Ultimo().icono, Icono::Critico);
    EXPECT_NE(c.srv.Ultimo().texto, QStringLiteral("Exportación efectuada con éxito"));
    // An empty path means the prompt was cancelled: no file is written and no message is added.
    c.srv.archivos.push_back(QString());  // cancelled: nothing at all
    const size_t cancelado = c.srv.mensajes.size();
    Click(d, "Bt_Excel");
    EXPECT_EQ(c.srv.mensajes.size(), cancelado);

    // The printed list: its titles and the six visible columns only.
    {
        const QString pdf = c.Ruta(QStringLiteral("consultas.pdf"));
        int vistas = 0;
        // Replaces the preview with one that paints the report into a PDF and counts the calls.
        // The previous hook is kept so it can be restored after the click.
        const VistaPrevia antes = PonVistaPrevia([&](QWidget*, QPrinter& imp, DtR_Reporte& r) {
            ++vistas;
            QPrinter p(QPrinter::HighResolution);
            p.setOutputFormat(QPrinter::PdfFormat);
            p.setOutputFileName(pdf);
            p.setPageLayout(imp.pageLayout());
            r.Pinta(&p);
        });
        // Reports a printer as available, so "Imprime" reaches the preview.
        const HayImpresora hay = PonHayImpresora([] { return true; });
        Click(d, "Bt_Imprime");
        PonVistaPrevia(antes);
        PonHayImpresora(hay);
        EXPECT_EQ(vistas, 1);
        // Reads all the PDF pages as plain text: the titles, headers and cell values must be
        // there, and a hidden column's value must not.
        const QString texto = lee::Plano(lee::PaginasPdf(pdf).join(QLatin1Char(' ')));
        for (const char* t : {"Catalogo de consultas", "VENTAS", "Consulta", "Observación consulta", "O'HARA",
                              "Ventas norte"})
            EXPECT_TRUE(texto.contains(QString::fromUtf8(t))) << t;
        EXPECT_FALSE(texto.contains(QStringLiteral("F_ClaCli")));  // a hidden column's value
    }

    // "Baja" after a click deletes the current row and waits for the next click.
    auto* baja = En<QPushButton>(d, "Bt_Baja");
    EXPECT_FALSE(baja->isEnabled());
    // Row 1 is BETA. The clicked signal is emitted by hand because "Baja" enables only on a click,
    // not on a change of current row.
    g->setCurrentIndex(g->model()->index(1, 0));
    emit g->clicked(g->model()->index(1, 0));
    ASSERT_TRUE(baja->isEnabled());
    baja->click();
    EXPECT_EQ(nombres(), (QStringList{"ALFA", "GAMA", "O'HARA"}));
    // Each deletion disables "Baja" again, so every further deletion needs its own click first.
    EXPECT_FALSE(baja->isEnabled());
    // Three click-and-delete rounds on row 0 remove ALFA, GAMA and O'HARA, leaving the sales list
    // empty.
    for (int i = 0; i < 3; ++i) {
        emit g->clicked(g->model()->index(0, 0));
        baja->click();
    }
    EXPECT_TRUE(g->isHidden());
    for (const char* b : {"Bt_Sel", "Bt_Baja", "Bt_Imprime", "Bt_Excel"})
        EXPECT_FALSE(En<QPushButton>(d, b)->isEnabled()) << b;

    // The receivables family was never listed nor touched.
    For_AbrCon cxc(c.Ent(), FamiliaConsulta::Cxc);
    // Only the receivables ALFA remains in the whole table, and the receivables dialog still lists
    // it.
    EXPECT_EQ(cxc.Lista()->Filas(), 1);
    EXPECT_EQ(cn().Valor(QStringLiteral("SELECT count(*) FROM TB_Consulta")).toInt(), 1);
}

// The builder the main window opens has "Abrir" on the open dialog of its family.
TEST_F(PruebaVentanas, ElConstructorDelMenuAbreLasConsultasDeVentas) {
    Guarda(QStringLiteral("VENTAS"), FamiliaConsulta::Ventas, QStringLiteral("ANA"), QDate(2014, 5, 1), "", Compuesta());
    Guarda(QStringLiteral("CXC"), FamiliaConsulta::Cxc, QStringLiteral("ANA"), QDate(2014, 5, 1), "", Compuesta());
    // All 30 access flags on, so the menu entry of the builder is available.
    CargaAccesos(c.sesion.V_Opciones, QString(30, QLatin1Char('S')));
    MDI_Main m(c.Ent());
    // Opens the builder from its menu action rather than building it directly, so the check covers
    // the menu's wiring of "Abrir".
    auto* v = AbreDesdeMenu<For_RepVen>(m, QStringLiteral("M_RepVen"));
    ASSERT_TRUE(v);
    QStringList listadas;
    AlAbrir<For_AbrCon>([&](For_AbrCon& d) {
        for (int f = 0; f < d.Lista()->Filas(); ++f) listadas << d.Lista()->Valor(f, 0).toString();
        Click(d, "Bt_Salir");
    });
    Click(*v, "Bt_Abre");
    // Only the sales query is listed; the receivables query saved just above is not.
    EXPECT_EQ(listadas, QStringList{"VENTAS"});
    // Leaving the dialog with "Salir" loads nothing, so the builder's query keeps type 0.
    EXPECT_EQ(int(v->Consulta().tipo), 0);
}

// An inventory concept numbered past 99 is a position of its own: selecting it alone
// stores that position alone, and each stored set of positions opens with its own
// items selected and no other that begins with the same digits.
TEST_F(PruebaVentanas, UnConceptoDeTresCifrasSeGrabaYSeAbreSolo) {
    // Concept 100 is appended after 51, so it becomes item 5 of the list.
    cn().Ejecuta(QStringLiteral("INSERT INTO TB_ConInv (F_ConInv, F_ConDes) VALUES (100, 'Salida por ajuste')"));
    For_RepVen& v = Ventana();
    auto* lista = En<QListWidget>(v, "Ls_Con");
    ASSERT_EQ(lista->count(), 6);
    ASSERT_EQ(lista->item(5)->text(), QStringLiteral("100  -  Salida por ajuste"));
    const auto seleccion = [&] {
        QStringList r;
        for (QListWidgetItem* it : lista->selectedItems()) r << it->text();
        r.sort();
        return r.join(QStringLiteral(" | ")).toStdString();
    };

    // Clears the composed concepts so that the hand-picked item 5 is the only selection when
    // saving.
    ConsultaVentas q = Compuesta();
    q.conceptos.clear();
    v.PonConsulta(q);
    lista->item(5)->setSelected(true);
    v.PonGrabaHabilitado(true);
    AlAbrir<For_GraCon>([&](For_GraCon& d) {
        En<QLineEdit>(d, "T_Cla")->setText(QStringLiteral("AJUSTE"));
        Click(d, "Bt_Ok");
    });
    Click(v, "Bt_Graba");
    // The lone selection is stored as position 5, the index of concept 100.
    EXPECT_EQ(cn().Valor(QStringLiteral("SELECT F_Concep FROM TB_Consulta WHERE F_NomCon = 'AJUSTE'")).toString(),
              QStringLiteral("|5|"));

    Guarda(QStringLiteral("DIEZ"), FamiliaConsulta::Ventas, QStringLiteral("ANA"), QDate(2014, 5, 1), "", Compuesta());
    Guarda(QStringLiteral("AMBOS"), FamiliaConsulta::Ventas, QStringLiteral("ANA"), QDate(2014, 5, 1), "", Compuesta());
    // Position 3 is concept 10. DIEZ must select only "10  -  Ajuste" and not "100", even though
    // both texts begin with "10".
    cn().Ejecuta(QStringLiteral("UPDATE TB_Consulta SET F_Concep = '|3|' WHERE F_NomCon = 'DIEZ'"));
    cn().Ejecuta(QStringLiteral("UPDATE TB_Consulta SET F_Concep = '|3|5|' WHERE F_NomCon = 'AMBOS'"));
    const struct {
        const char* nombre;
        const char* items;
    } casos[] = {
        {"AJUSTE", "100  -  Salida por ajuste"},
        {"DIEZ", "10  -  Ajuste"},
        {"AMBOS", "10  -  Ajuste | 100  -  Salida por ajuste"},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.nombre);
        // Clears the previous case's selection so that each load shows only its own items.
        v.LimpiaConsulta();
        ASSERT_TRUE(guardadas->Coloca(QString::fromUtf8(k.nombre)));
        EXPECT_EQ(seleccion(), k.items);
    }
}

}  // namespace
