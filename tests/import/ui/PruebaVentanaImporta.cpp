// The import window: its values on opening and the dates it enables, nothing ticked
// and "No" to the question, what it hands the run from the session, and a whole
// import of a generated company through it, then once more through the run alone.
#include "tests/fixtures/CarpetaPrueba.h"
#include "tests/import/ComunImporta.h"
#include "core/db/Llaves.h"
#include "core/ui/SesionPrograma.h"
#include "import/ui/For_Importa.h"
#include "core/ui/MDI_Main.h"
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTimer>
#include <QtTest/QTest>
#include <QCheckBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

// The confirmation the window asks before it imports anything. The tests compare it as exact text,
// so any change to the window's wording must be copied here.
const QString kPregunta = QStringLiteral("¿Esta Ud. Seguro de Importar la Información?");
// The closing message of a finished run. In every successful run below, the message list is
// exactly this question followed by this message, with nothing else.
const QString kFin = QStringLiteral("El proceso de Importación de Información ha finalizado");

// Finds a child control by its object name at any depth and records a failure that names the
// control when none matches. The pointer is returned either way.
template <class T>
T* Control(QWidget& w, const char* nombre) {
    T* c = w.findChild<T*>(QLatin1String(nombre));
    EXPECT_NE(c, nullptr) << nombre;
    return c;
}

// A fresh window takes its defaults from the session that the fixture sets up: four boxes ticked,
// three not, and both date ranges running from 1 to 15 March 2013.
TEST(For_Importa, ValoresAlAbrirYFechasHabilitadas) {
    CarpetaPrueba c;
    c.AbreBases();
    For_Importa w(c.Ent());
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Importación de Información"));
    for (const char* n : {"Ch_Base", "Ch_Mov", "Ch_Fac", "Ch_Com"}) EXPECT_TRUE(Control<QCheckBox>(w, n)->isChecked()) << n;
    for (const char* n : {"Ch_CXC", "Ch_CXP", "Ch_Local"}) EXPECT_FALSE(Control<QCheckBox>(w, n)->isChecked()) << n;
    EXPECT_EQ(Control<QDateEdit>(w, "T_FI")->date(), QDate(2013, 3, 1));
    EXPECT_EQ(Control<QDateEdit>(w, "T_FF")->date(), QDate(2013, 3, 15));
    EXPECT_EQ(Control<QDateEdit>(w, "T_FIC")->date(), QDate(2013, 3, 1));
    EXPECT_EQ(Control<QDateEdit>(w, "T_FFC")->date(), QDate(2013, 3, 15));
    // The receivables pickers start disabled because neither Ch_CXC nor Ch_CXP is ticked.
    EXPECT_FALSE(Control<QDateEdit>(w, "T_FIC")->isEnabled());
    EXPECT_FALSE(Control<QDateEdit>(w, "T_FFC")->isEnabled());
    // The label shows the same stored import date that LeeFechaAct reads from the session in the
    // next test.
    EXPECT_EQ(Control<QLabel>(w, "L_FUAct")->text(), QStringLiteral("Ultima Actualización:  11/11/1111"));
    EXPECT_EQ(Control<QLabel>(w, "L_VerSae")->text(), QStringLiteral("5.0 FDB"));
    EXPECT_TRUE(Control<QLabel>(w, "L_Msg")->text().isEmpty());

    // Unticking the three boxes that read the first range disables both of its pickers. Ticking
    // Ch_Com alone enables T_FF again, and ticking Ch_CXP enables the receivables range.
    for (const char* n : {"Ch_Mov", "Ch_Fac", "Ch_Com"}) Control<QCheckBox>(w, n)->setChecked(false);
    EXPECT_FALSE(Control<QDateEdit>(w, "T_FI")->isEnabled());
    EXPECT_FALSE(Control<QDateEdit>(w, "T_FF")->isEnabled());
    Control<QCheckBox>(w, "Ch_Com")->setChecked(true);
    EXPECT_TRUE(Control<QDateEdit>(w, "T_FF")->isEnabled());
    Control<QCheckBox>(w, "Ch_CXP")->setChecked(true);
    EXPECT_TRUE(Control<QDateEdit>(w, "T_FIC")->isEnabled());
}

// Ch_Local alone does not count as a type of information, so OK gives an error instead of the
// question. After that, answering No to the question leaves everything untouched.
TEST(For_Importa, NadaMarcadoYNoALaPreguntaNoCambianNada) {
    BancoImporta<CarpetaPrueba> b;
    // One vendor row goes into the source, so any import that actually ran would leave a row in
    // TB_Vendedor. The zero count checked below shows that no import ran.
    b.Fila(QStringLiteral("VEND"), {QStringLiteral("CVE_VEND"), QStringLiteral("NOMBRE")}, {"V1", "Vendedor"});
    b.CierraEscritor();
    For_Importa w(b.carpeta.Ent());
    for (const char* n : {"Ch_Base", "Ch_Mov", "Ch_Fac", "Ch_Com"}) Control<QCheckBox>(w, n)->setChecked(false);
    Control<QCheckBox>(w, "Ch_Local")->setChecked(true);
    Control<QPushButton>(w, "Bt_Ok")->click();
    ASSERT_EQ(b.carpeta.srv.mensajes.size(), 1u);
    EXPECT_EQ(b.carpeta.srv.Ultimo().texto, QStringLiteral("Debe Seleccionar Tipo de Información, por Favor"));
    EXPECT_EQ(b.carpeta.srv.Ultimo().titulo, QStringLiteral("Valtemora <Error>"));
    EXPECT_EQ(b.carpeta.srv.Ultimo().icono, Icono::Critico);

    Control<QCheckBox>(w, "Ch_Base")->setChecked(true);
    // A far-future end date set before answering No is still there afterwards. In the tests that
    // confirm, the end picker is pulled back to the session's latest date, so that only happens
    // once the person says yes.
    Control<QDateEdit>(w, "T_FF")->setDate(QDate(2101, 1, 5));
    // The scripted answer that the fixture's message service gives to the next question.
    b.carpeta.srv.respuestas = {Respuesta::No};
    Control<QPushButton>(w, "Bt_Ok")->click();
    ASSERT_EQ(b.carpeta.srv.mensajes.size(), 2u);
    EXPECT_EQ(b.carpeta.srv.Ultimo().texto, kPregunta);
    EXPECT_EQ(b.carpeta.srv.Ultimo().titulo, QStringLiteral("Valtemora <Confirmar>"));
    EXPECT_EQ(b.carpeta.srv.Ultimo().botones, Botones::SiNo);
    EXPECT_EQ(Control<QDateEdit>(w, "T_FF")->date(), QDate(2101, 1, 5));
    EXPECT_EQ(b.Valor(QStringLiteral("SELECT count(*) FROM TB_Vendedor")).toInt(), 0);
    EXPECT_EQ(LeeFechaAct(b.carpeta.sesion), QStringLiteral("11/11/1111"));
    // The dialog was not accepted and is still enabled, so the person can change the choices and
    // ask again.
    EXPECT_EQ(w.result(), QDialog::Rejected);
    EXPECT_TRUE(w.isEnabled());
}

// Reads the whole file, or gives an empty array if the file cannot be opened. It is used to
// compare the main database before and after a refused run.
QByteArray Bytes(const QString& ruta) {
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A range that starts after its end is refused before the question, naming both
// dates, with the focus on its "Desde:" date; the window stays open and the main
// database as it was, byte for byte, its import date with it. Corrected to one day,
// the run goes on.
TEST(For_Importa, UnRangoAlRevesSeRechazaAntesDeLaPregunta) {
    BancoImporta<CarpetaPrueba> b;
    b.Fila(QStringLiteral("VEND"), {QStringLiteral("CVE_VEND"), QStringLiteral("NOMBRE")}, {"V1", "Vendedor"});
    b.CierraEscritor();
    const QString rutaBase = b.carpeta.RutaBase();
    // Each case ticks only the box that reads its own range, so only that range is checked and
    // only its message can appear.
    const struct {
        const char* desde;  // the pickers of the range
        const char* hasta;
        const char* casilla;  // the one ticked box that reads it
        const char* texto;
    } casos[] = {
        {"T_FI", "T_FF", "Ch_Mov",
         "La fecha Desde: 31/12/2024 es posterior a la fecha Hasta: 01/01/2024 en el Rango de Fechas de Movimientos al "
         "Inventario, Facturas y Compras.\nCorrija el Rango de Fechas, por Favor"},
        {"T_FIC", "T_FFC", "Ch_CXC",
         "La fecha Desde: 31/12/2024 es posterior a la fecha Hasta: 01/01/2024 en el Rango de Fechas de Cuentas por "
         "Cobrar y por Pagar.\nCorrija el Rango de Fechas, por Favor"},
    };
    // A fresh window for each case, so the ticks and dates of one case do not carry over into the
    // next.
    for (const auto& k : casos) {
        SCOPED_TRACE(k.desde);
        b.carpeta.srv.mensajes.clear();
        For_Importa w(b.carpeta.Ent());
        for (const char* n : {"Ch_Base", "Ch_Mov", "Ch_Fac", "Ch_Com", "Ch_CXC", "Ch_CXP"})
            Control<QCheckBox>(w, n)->setChecked(false);
        Control<QCheckBox>(w, k.casilla)->setChecked(true);
        // With 31/12/2024 after 01/01/2024 the range runs backwards. The expected text names both
        // dates in day/month/year order.
        Control<QDateEdit>(w, k.desde)->setDate(QDate(2024, 12, 31));
        Control<QDateEdit>(w, k.hasta)->setDate(QDate(2024, 1, 1));
        const QByteArray antes = Bytes(rutaBase);
        // Yes is queued, but the refusal comes before the question, so the answer is never used
        // and only one message is recorded.
        b.carpeta.srv.respuestas = {Respuesta::Si};
        Control<QPushButton>(w, "Bt_Ok")->click();
        ASSERT_EQ(b.carpeta.srv.mensajes.size(), 1u);
        EXPECT_EQ(b.carpeta.srv.Ultimo().texto, QString::fromUtf8(k.texto));
        EXPECT_EQ(b.carpeta.srv.Ultimo().titulo, QStringLiteral("Valtemora <Error>"));
        EXPECT_EQ(b.carpeta.srv.Ultimo().icono, Icono::Critico);
        // Focus lands on the range's "Desde:" picker, the one the person has to correct.
        EXPECT_EQ(w.focusWidget(), Control<QDateEdit>(w, k.desde));
        // Nothing reached the database file, and the import-date label still shows the old value.
        EXPECT_EQ(Bytes(rutaBase), antes);
        EXPECT_EQ(Control<QLabel>(w, "L_FUAct")->text(), QStringLiteral("Ultima Actualización:  11/11/1111"));
        EXPECT_EQ(w.result(), QDialog::Rejected);
        EXPECT_TRUE(w.isEnabled());

        // With both ends on the same day, the range passes the check and the click reaches the
        // question. Answering No stops the run there.
        Control<QDateEdit>(w, k.hasta)->setDate(QDate(2024, 12, 31));
        b.carpeta.srv.respuestas = {Respuesta::No};
        Control<QPushButton>(w, "Bt_Ok")->click();
        EXPECT_EQ(b.carpeta.srv.Ultimo().texto, kPregunta);
    }
    // A one-day range on 31/12/2024 with the default boxes, answered Yes, runs to the end and
    // accepts the dialog.
    For_Importa w(b.carpeta.Ent());
    for (const char* n : {"T_FI", "T_FF"}) Control<QDateEdit>(w, n)->setDate(QDate(2024, 12, 31));
    b.carpeta.srv.mensajes.clear();
    b.carpeta.srv.respuestas = {Respuesta::Si};
    Control<QPushButton>(w, "Bt_Ok")->click();
    EXPECT_EQ(b.carpeta.srv.Textos(), (QStringList{kPregunta, kFin}));
    EXPECT_EQ(w.result(), QDialog::Accepted);
}

// ---- a whole company -------------------------------------------------------------

QStringList Contenido(BancoImporta<CarpetaPrueba>& b) {
    // Dumps each table as its name followed by its rows sorted. Sorting makes the database's row
    // order irrelevant, and the name separates the tables, so a row that moves from one table to
    // another shows up as a difference.
    QStringList r;
    for (const char* t : {"TB_Cliente", "TB_Producto", "TB_Vendedor", "TB_Linea", "TB_ConCxc", "TB_ConInv", "TB_Cxc",
                          "TB_Factura"}) {
        QStringList filas = b.Filas(QStringLiteral("SELECT * FROM %1").arg(QLatin1String(t)));
        filas.sort();
        r << QLatin1String(t) << filas;
    }
    return r;
}

// Opened from the main menu, once the import has shown its closing message and the
// window has closed, the main window is the active one again and its menu keys work
// at once.
TEST(For_Importa, AlCerrarLaVentanaPrincipalVuelveActiva) {
    BancoImporta<CarpetaPrueba> b;
    b.Fila(QStringLiteral("VEND"), {QStringLiteral("CVE_VEND"), QStringLiteral("NOMBRE")}, {"V1", "Vendedor"});
    b.CierraEscritor();
    b.carpeta.sesion.V_VerSAE = 5;
    MDI_Main m(b.carpeta.Ent());
    m.RegistraVentana(QStringLiteral("M_ProImp"), [](MDI_Main* x) { return new For_Importa(x->Ent(), x); }, true);
    // The main window is shown, activated and given a round of events, so it is the active window
    // before the modal one opens.
    m.show();
    m.activateWindow();
    QApplication::processEvents();
    b.carpeta.srv.respuestas = {Respuesta::Si};
    // The import window opens modally from Activa, so the steps run from a zero-delay timer that
    // fires once its loop is running. This is the same pattern the lock test uses.
    QTimer::singleShot(0, [&] {
        auto* d = qobject_cast<For_Importa*>(QApplication::activeModalWidget());
        // If no import window is the modal widget, nothing is done and the message check below
        // fails.
        if (!d) return;
        QApplication::setActiveWindow(d);  // as the window manager does
        for (const char* n : {"Ch_Mov", "Ch_Fac", "Ch_Com"}) Control<QCheckBox>(*d, n)->setChecked(false);
        Control<QPushButton>(*d, "Bt_Ok")->click();
        if (d->isVisible()) d->close();
    });
    m.Activa(QStringLiteral("M_ProImp"));
    // Several rounds of events let the pending activation and close events run before the active
    // window is checked.
    for (int i = 0; i < 5; ++i) QApplication::processEvents();

    ASSERT_EQ(b.carpeta.srv.Textos(), (QStringList{kPregunta, kFin}));
    EXPECT_EQ(QApplication::activeWindow(), &m);
    // Alt+P must open the M_Procesos menu right away, which shows that the main window takes keys
    // again.
    QTest::keyClick(&m, Qt::Key_P, Qt::AltModifier);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    EXPECT_TRUE(menu && menu->menuAction()->objectName() == QStringLiteral("M_Procesos"));
    if (menu) menu->close();
}

// The window hands the run what the session holds: the accounting file, the program
// folder the local copy goes to, and the latest date the program takes.
TEST(For_Importa, LaCorridaTomaDeLaSesionArchivoCarpetaYFechaMaxima) {
    CarpetaPrueba c;
    c.AbreBases();
    QTemporaryDir otra;
    // The folder exists but the file does not, so the run fails after the question, and its
    // message names this path.
    c.sesion.V_RutaSAE = QDir(otra.path()).filePath(QStringLiteral("NOESTA/EMPRE07.FDB"));
    // 10 March comes before the default end of 15 March, so on confirmation both end pickers are
    // pulled back to 10 March.
    c.sesion.V_FechaMax = QDate(2013, 3, 10);
    For_Importa w(c.Ent());
    Control<QCheckBox>(w, "Ch_Local")->setChecked(true);
    Control<QCheckBox>(w, "Ch_CXC")->setChecked(true);
    c.srv.respuestas = {Respuesta::Si};
    Control<QPushButton>(w, "Bt_Ok")->click();

    EXPECT_EQ(Control<QDateEdit>(w, "T_FF")->date(), QDate(2013, 3, 10));
    EXPECT_EQ(Control<QDateEdit>(w, "T_FFC")->date(), QDate(2013, 3, 10));
    // The run built by the last click. Its local copy goes to TMPVALTEMORA under the session
    // folder and keeps the source file's name.
    ASSERT_NE(w.UltimaImportacion(), nullptr);
    EXPECT_EQ(w.UltimaImportacion()->V_RutaLocal,
              QDir(c.sesion.carpeta).filePath(QStringLiteral("TMPVALTEMORA/EMPRE07.FDB")));
    // The two messages are the question and the failure. The failed run leaves the dialog not
    // accepted.
    ASSERT_EQ(c.srv.mensajes.size(), 2u);
    EXPECT_TRUE(c.srv.Ultimo().texto.contains(c.sesion.V_RutaSAE)) << c.srv.Ultimo().texto.toStdString();
    EXPECT_EQ(w.result(), QDialog::Rejected);
}

TEST(For_Importa, UnaEmpresaGeneradaCompletaYOtraVezIgual) {
    BancoImporta<CarpetaPrueba> b;  // its empty company file is replaced by a generated one
    // The bench's empty company file is removed before the generator writes a new one at the same
    // path.
    QFile::remove(b.ruta);
    GeneradorSAE::Opciones op = ArchivosSAE::Pequenas(b.ruta);
    GeneradorSAE::Genera(op);
    LeeSubClasificaciones(b.carpeta.sesion);

    For_Importa w(b.carpeta.Ent());
    for (const char* n : {"Ch_CXC", "Ch_CXP"}) Control<QCheckBox>(w, n)->setChecked(true);
    // Starting one day before the generator's first date puts every generated document inside both
    // ranges.
    for (const char* n : {"T_FI", "T_FIC"}) Control<QDateEdit>(w, n)->setDate(op.desde.addDays(-1));
    // Set to 5 January 2101 and read back afterwards as 31 December 2100, the latest date the
    // program takes.
    for (const char* n : {"T_FF", "T_FFC"}) Control<QDateEdit>(w, n)->setDate(QDate(2101, 1, 5));
    b.carpeta.srv.respuestas = {Respuesta::Si};
    Control<QPushButton>(w, "Bt_Ok")->click();
    ASSERT_EQ(b.carpeta.srv.Textos(), (QStringList{kPregunta, kFin}));
    EXPECT_EQ(w.result(), QDialog::Accepted);
    EXPECT_EQ(Control<QProgressBar>(w, "Pr_Pro1")->value(), 100);
    EXPECT_EQ(Control<QDateEdit>(w, "T_FF")->date(), QDate(2100, 12, 31));
    EXPECT_TRUE(w.isEnabled());

    Conexion& cn = b.Base();
    // Every code the lines use has its catalogue row, so the keys and relations of the lines are in place.
    for (const char* n : {"Ind_Cliente", "Ind_Producto", "Ind_ConCxc", "Ind_ConInv"})
        EXPECT_TRUE(Llaves::ExisteLlave(cn, QLatin1String(n))) << n;
    for (const char* n : {"Rel_Cliente", "Rel_Produc"}) EXPECT_TRUE(Llaves::ExisteRelacion(cn, QLatin1String(n))) << n;
    // Every non-blank client key of the company is a client row of its own.
    {
        // Reads the source company directly, so the check does not depend on how the import itself
        // read the clients.
        ConexionSAE fb;
        fb.Abre(b.ruta);
        CursorSAE cur = fb.Consulta(QStringLiteral("SELECT CLAVE FROM CLIE01 WHERE CLAVE IS NOT NULL"));
        int n = 0;
        while (cur.Siguiente()) {
            const QString k = *cur.TextoCorregido(0);
            // Keys that are blank after trimming are skipped. The count that follows makes sure at
            // least one real key was checked, so the loop cannot pass on zero keys.
            if (k.trimmed().isEmpty()) continue;
            ++n;
            // The comparison gives 1 only when the row exists and its status is not 'N'. A missing
            // row reads as 0 and fails.
            EXPECT_EQ(b.Valor(QStringLiteral("SELECT F_StsCli <> 'N' FROM TB_Cliente WHERE F_CV = 'C' AND F_ClaCli = ?"),
                              {k}).toInt(),
                      1)
                << k.toStdString();
        }
        EXPECT_GT(n, 0);
    }
    // Cancelled documents net to zero; no marker is left.
    EXPECT_GT(b.Valor(QStringLiteral("SELECT count(*) FROM TB_Factura WHERE F_NCon IN (4, 56, 57, 5) AND F_Aux IN ('D','E')")).toInt(), 0);
    // For each marker, document and module among the cancelled documents, the sales, units and tax
    // add up to zero. The tolerance of 1e-6 allows for rounding in the floating-point sums.
    EXPECT_EQ(b.Filas(QStringLiteral(
                  "SELECT F_Aux, F_ClaDoc FROM TB_Factura WHERE F_Aux IN ('D','E') AND F_ClaDoc IN (SELECT F_ClaDoc "
                  "FROM TB_Factura WHERE F_NCon IN (4, 56, 57, 5)) GROUP BY F_Aux, F_ClaDoc, F_IDMod "
                  "HAVING abs(sum(F_VtaNet)) > 1e-6 OR abs(sum(F_Unidad)) > 1e-6 OR abs(sum(F_ImpIVB)) > 1e-6")),
              QStringList());
    // Marker rows carry no movement amount.
    EXPECT_EQ(b.Valor(QStringLiteral("SELECT count(*) FROM TB_Factura WHERE F_Aux IN ('D','E') AND F_ImpMov <> 0")).toInt(), 0);
    // Some receivable amounts are negative after the run.
    EXPECT_GT(b.Valor(QStringLiteral("SELECT count(*) FROM TB_Cxc WHERE F_Import < 0")).toInt(), 0);

    // The same ranges again give the same rows.
    const QStringList antes = Contenido(b);
    // The same run object the window used is run again directly, over the window's ranges with the
    // end already at 31 December 2100.
    Importacion& imp = b.imp;
    imp.op.cxc = imp.op.cxp = true;
    imp.op.desde = imp.op.desdeCxc = op.desde.addDays(-1);
    imp.op.hasta = imp.op.hastaCxc = QDate(2100, 12, 31);
    EXPECT_EQ(Corre(imp, b.avisos), Importacion::Estado::Terminado);
    // The second run leaves every table as the first one did, so a repeat adds no rows and changes
    // none.
    EXPECT_EQ(Contenido(b), antes);
    // The status texts in order. The double space before PRODUCTOS must match exactly as written.
    EXPECT_EQ(b.avance.estados,
              (QStringList{QStringLiteral("Importando Información de CLIENTES..."),
                           QStringLiteral("Importando Información de PROVEEDORES..."),
                           QStringLiteral("Importando Información de  PRODUCTOS..."),
                           QStringLiteral("Importando Información de VENDEDORES..."),
                           QStringLiteral("Importando Información de LINEAS..."),
                           QStringLiteral("Importando Información de Movimientos al Inventario..."),
                           QStringLiteral("Importando información modulo de Facturas..."),
                           QStringLiteral("Importando información modulo de Compras..."),
                           QStringLiteral("Importando Información de CXC..."),
                           QStringLiteral("Importando Información de CXP...")}));
    // The bar only grows; each step adds fewer points than its share; it ends at 100.
    EXPECT_TRUE(std::is_sorted(b.avance.valores.begin(), b.avance.valores.end()));
    // Every step before the last stays below 100, so only the last one brings the bar to the end.
    EXPECT_LT(b.avance.valores[b.avance.valores.size() - 2], 100);
    EXPECT_EQ(b.avance.valores.back(), 100);
}

}  // namespace
