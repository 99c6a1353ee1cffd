// What a new user meets first: Qt's own dialogs in Spanish, captions and control
// texts shown whole, and a demo folder whose general parameters save as they are.
#include "core/ui/AjusteTitulos.h"
#include "tests/fixtures/CarpetaPrueba.h"
#include "core/db/Conexion.h"
#include "core/ui/For_Acceso.h"
#include "core/ui/For_Acerca.h"
#include "core/ui/For_Ayuda.h"
#include "core/ui/For_CamPas.h"
#include "core/ui/For_CatUs2.h"
#include "core/ui/For_CatUsu.h"
#include "core/ui/For_Cifra.h"
#include "core/ui/For_ComBD.h"
#include "core/ui/For_Config.h"
#include "core/ui/For_Depura.h"
#include "core/ui/For_Ley.h"
#include "core/ui/For_Login.h"
#include "core/ui/For_RutSer.h"
#include "core/Idioma.h"
#include "tests/fixtures/MedidaTextos.h"
#include "core/ui/MDI_Main.h"
#include "core/ui/Servicios.h"
#include "core/Mod_Valtemora.h"
#include "core/db/Recordset.h"
#include "core/Usuarios.h"
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPrintPreviewDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QTreeView>
#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <functional>
#include <memory>
#include "core/ui/SesionPrograma.h"

namespace {

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

// Removes every '&' so a mnemonic caption such as "&Cancelar" compares equal to "Cancelar". The
// argument is taken by value, so only the copy changes. A doubled "&&" would lose both signs as
// well.
QString SinAtajo(QString t) { return t.remove(QLatin1Char('&')); }

// Width of a caption in the bold title-bar font, without any room to spare.
int AnchoTexto(const QString& titulo) {
    // The font Qt uses for MDI title bars, looked up by that class name. It is made bold to match
    // the caption as the comment above describes.
    QFont f = QApplication::font("QMdiSubWindowTitleBar");
    f.setBold(true);
    return QFontMetrics(f).horizontalAdvance(titulo);
}

// A shown window: its caption fits, and every label and button shows its whole text.
void EsperaTextosEnteros(QWidget* w) {
    // Every failure inside this call is labelled with the window's object name and caption.
    SCOPED_TRACE(w->objectName().toStdString() + " «" + w->windowTitle().toStdString() + "»");
    w->show();
    // Lets the show and layout events run before any size is read; without this the widths would
    // be those from before layout.
    QApplication::processEvents();
    // A frameless window draws no title bar, so the caption checks apply only to framed windows.
    if (!(w->windowFlags() & Qt::FramelessWindowHint)) {
        // Strictly greater: the room AnchoParaTitulo reports must exceed the bare text width, not
        // just equal it.
        EXPECT_GT(AnchoParaTitulo(w), AnchoTexto(w->windowTitle()));
        // Both the minimum width and the current width must reach that room, so resizing the
        // window cannot clip the caption.
        EXPECT_GE(w->minimumWidth(), AnchoParaTitulo(w));
        EXPECT_GE(w->width(), AnchoParaTitulo(w));
    }
    const auto controles = w->findChildren<QWidget*>();
    for (QWidget* c : controles) {
        // Hidden controls take no screen space and are skipped.
        if (!c->isVisible()) continue;
        const auto* etiqueta = qobject_cast<QLabel*>(c);
        if (etiqueta && etiqueta->wordWrap()) {
            // A wrapped text needs the height its lines take at its width.
            EXPECT_GE(c->height(), c->heightForWidth(c->width())) << c->objectName().toStdString();
            continue;
        }
        // Only buttons and labels with non-empty text are measured against their size hints; every
        // other visible widget is skipped.
        if (!qobject_cast<QAbstractButton*>(c) && !(etiqueta && !etiqueta->text().isEmpty())) continue;
        EXPECT_GE(c->width(), c->minimumSizeHint().width()) << c->objectName().toStdString();
        EXPECT_GE(c->height(), c->minimumSizeHint().height()) << c->objectName().toStdString();
    }
    // Measured as drawn: no caption reaches its control's edge.
    EXPECT_EQ(TextosCortados(*w).join(QLatin1Char('\n')).toStdString(), "");
    // The window is hidden again once measured.
    w->hide();
}

}  // namespace

// ---------------------------------------------------------------------------
// Qt's own texts

TEST(Idioma, LosBotonesYDialogosDeQtHablanEspanol) {
    // The test program loads them as the program does; loading again answers the same.
    EXPECT_TRUE(PonEspanol(*qApp));
    // The default locale is expected to be Spanish as well, since the dates checked in the next
    // test are formatted through QLocale().
    EXPECT_EQ(QLocale().language(), QLocale::Spanish);

    // Standard buttons take their captions from Qt's translations, so these texts show whether
    // Spanish is loaded.
    QDialogButtonBox botones(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Save |
                             QDialogButtonBox::Close);
    EXPECT_EQ(SinAtajo(botones.button(QDialogButtonBox::Cancel)->text()), QStringLiteral("Cancelar"));
    EXPECT_EQ(SinAtajo(botones.button(QDialogButtonBox::Save)->text()), QStringLiteral("Guardar"));
    EXPECT_EQ(SinAtajo(botones.button(QDialogButtonBox::Close)->text()), QStringLiteral("Cerrar"));

    // The file dialog of the configuration window, as Qt draws it itself.
    QFileDialog d(nullptr, QStringLiteral("Archivo de Empresas SAE® 5 <Empresas.XML>"));
    // Forces Qt's widget-based dialog; a native dialog has no QDialogButtonBox or QLabel children
    // to find.
    d.setOption(QFileDialog::DontUseNativeDialog);
    d.setFileMode(QFileDialog::ExistingFile);
    auto* caja = d.findChild<QDialogButtonBox*>();
    ASSERT_NE(caja, nullptr);
    EXPECT_EQ(SinAtajo(caja->button(QDialogButtonBox::Cancel)->text()), QStringLiteral("Cancelar"));
    EXPECT_EQ(SinAtajo(caja->button(QDialogButtonBox::Open)->text()), QStringLiteral("Abrir"));
    QStringList etiquetas;
    for (QLabel* l : d.findChildren<QLabel*>()) etiquetas << l->text();
    // Checks only that the English labels are absent, not the exact Spanish wording.
    for (const char* ingles : {"Look in:", "File name:", "Files of type:"})
        EXPECT_FALSE(etiquetas.contains(QLatin1String(ingles))) << etiquetas.join(" / ").toStdString();

    // The print preview's tool buttons.
    QPrintPreviewDialog vista;
    QStringList acciones;
    for (QAction* a : vista.findChildren<QAction*>()) acciones << a->text();
    EXPECT_TRUE(acciones.contains(QStringLiteral("Imprimir"))) << acciones.join(" / ").toStdString();
    EXPECT_FALSE(acciones.contains(QStringLiteral("Print"))) << acciones.join(" / ").toStdString();
}

// The list of the program's file dialog names a folder's kind and every date in
// Spanish, whatever the workstation's language.
TEST(Idioma, ElDialogoDeArchivosListaEnEspanol) {
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("informes")));
    QString tipo, fecha, encabezado;
    bool visto = false;
    // Queued before ArchivoGuardar is called, the lambda runs inside the dialog's modal event
    // loop, reads the list, then closes the dialog.
    QTimer::singleShot(0, [&] {
        auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        // If no file dialog is modal, nothing is read and visto stays false, which fails the
        // ASSERT below.
        if (!d) return;
        auto* arbol = d->findChild<QTreeView*>(QStringLiteral("treeView"));
        // Without the tree the dialog is rejected at once, so the call still returns.
        if (!arbol) return d->reject();
        // The folder's entries are read in the background.
        for (int i = 0; i < 200 && arbol->model()->rowCount(arbol->rootIndex()) == 0; ++i) {
            QApplication::processEvents(QEventLoop::AllEvents, 10);
            QThread::msleep(10);
        }
        const QModelIndex fila = arbol->model()->index(0, 0, arbol->rootIndex());
        visto = fila.isValid();
        // In Qt's file system model, column 2 is the kind and column 3 the modification date.
        tipo = fila.siblingAtColumn(2).data().toString();
        fecha = fila.siblingAtColumn(3).data().toString();
        encabezado = arbol->model()->headerData(2, Qt::Horizontal).toString();
        // Rejecting the dialog ends its loop, so ArchivoGuardar returns.
        d->reject();
    });
    ServiciosQt srv;
    srv.PonCarpetaPrograma(dir.path());
    srv.ArchivoGuardar(nullptr, QStringLiteral("Guardar Exportación a Excel (*.xlsx)"),
                       QStringLiteral("Archivos de Excel (*.xlsx)"));
    ASSERT_TRUE(visto);
    EXPECT_EQ(tipo.toStdString(), "Carpeta");
    EXPECT_EQ(encabezado.toStdString(), "Tipo");
    const QDateTime creada = QFileInfo(dir.filePath(QStringLiteral("informes"))).lastModified();
    // The expected date is the folder's modification time in the default locale's short format.
    EXPECT_EQ(fecha.toStdString(), QLocale().toString(creada, QLocale::ShortFormat).toStdString());
    // The English short month name for the same month must not appear in the date shown.
    EXPECT_FALSE(fecha.contains(QLocale(QLocale::English).monthName(creada.date().month(), QLocale::ShortFormat)))
        << fecha.toStdString();
}

// ---------------------------------------------------------------------------
// Captions and control texts shown whole

TEST(Titulos, CadaVentanaMuestraSuTituloYSusTextosEnteros) {
    CarpetaPrueba c;
    // Bases, path and parameters are loaded before any window is built from c.Ent().
    c.AbreBases();
    LeeRuta(c.sesion);
    LeeParametros(c.sesion);
    MDI_Main m(c.Ent());
    For_Login login(c.Ent(), &m);
    // One shared users recordset is passed to the user entry, access and figures windows.
    auto usuarios = std::make_shared<Recordset>(AbreUsuarios(*c.sesion.Cn_Base));
    For_CatUs2 alta(c.Ent(), usuarios, {});
    alta.setWindowTitle(QStringLiteral("Alta de Usuarios"));
    For_CatUsu catalogo(c.Ent());
    For_Config config(c.Ent(), &m);
    For_Acerca acerca;
    For_CamPas cambio(c.Ent());
    For_ComBD compacta(c.Ent());
    For_Depura depura(c.Ent());
    For_RutSer ruta(c.Ent());
    For_Acceso accesos(c.Ent(), usuarios);
    For_Cifra cifras(c.Ent(), usuarios);
    For_Ayuda ayuda(c.Ent(), 0);
    for (QWidget* w : std::initializer_list<QWidget*>{&login, &alta, &catalogo, &config, &acerca, &cambio, &compacta,
                                                      &depura, &ruta, &accesos, &cifras, &ayuda})
        EsperaTextosEnteros(w);

    // The splash keeps its size; the longest company name goes on more lines.
    c.sesion.V_NomEmpresa = QStringLiteral("COMERCIALIZADORA INTERNACIONAL DE PRODUCTOS DEL NORTE SA DE CV");
    // Built after the long company name is set, so the splash lays out that name.
    For_Ley ley(c.Ent());
    EsperaTextosEnteros(&ley);

    // A caption set while the window shows widens it too.
    alta.show();
    // The caption changes after show, so the window must grow in response rather than at
    // construction.
    alta.setWindowTitle(QStringLiteral("Cambio de Clase de Usuarios del Sistema Valtemora®"));
    QApplication::processEvents();
    EXPECT_GE(alta.width(), AnchoParaTitulo(&alta));
}

TEST(Titulos, UnaVentanaHijaDelAreaMuestraSuTituloEntero) {
    QMdiArea area;
    area.resize(1000, 700);
    area.show();
    auto* hija = new QWidget;
    hija->setWindowTitle(QStringLiteral("Depuración de Información Valtemora®"));
    // The child is made far narrower than its caption, so only the subwindow's own widening can
    // make the check pass.
    hija->resize(60, 40);
    QMdiSubWindow* sub = area.addSubWindow(hija);
    sub->show();
    QApplication::processEvents();
    EXPECT_GE(sub->width(), AnchoParaTitulo(sub));
}

TEST(Titulos, UnMensajeMuestraSuTituloEntero) {
    ServiciosQt srv;
    struct Caso {
        const char* texto;
        const char* etiqueta;
        Botones botones;
    } casos[] = {
        {"¡¡¡ Acceso Denegado !!!", "No Autorizado", Botones::Aceptar},
        {"Usuario dado de ALTA", "Ok", Botones::Aceptar},
        {"¿Esta Ud. Seguro de Salir de Valtemora®?", "Salir", Botones::SiNo},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.etiqueta);
        int ancho = 0, necesario = 0, anchoBotones = 0;
        // A fresh timer is armed for each case before Mensaje blocks. It reads the modal box, then
        // clicks its last button so Mensaje returns.
        QTimer::singleShot(0, [&] {
            auto* caja = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(caja, nullptr);
            ancho = caja->width();
            necesario = AnchoParaTitulo(caja);
            anchoBotones = caja->findChild<QDialogButtonBox*>()->width();
            caja->buttons().last()->click();
        });
        srv.Mensaje(nullptr, QString::fromUtf8(caso.texto), QString::fromUtf8(caso.etiqueta), Icono::Critico,
                    caso.botones);
        // The caption measured is TituloMensaje applied to the label, which is the text the box is
        // expected to show.
        EXPECT_GT(necesario, AnchoTexto(TituloMensaje(QString::fromUtf8(caso.etiqueta))));
        EXPECT_GE(ancho, necesario);
        // The box is no wider than its caption or its text needs.
        EXPECT_LE(ancho, std::max(necesario, anchoBotones) + 80);
    }
}

// ---------------------------------------------------------------------------
// The demo folder

TEST(CarpetaDemo, LosParametrosGeneralesSeGuardanTalCual) {
    QTemporaryDir sae;
    // Starts from the fixture's default options and redirects the RFC and both SAE paths into a
    // temporary folder.
    CarpetaPrograma::Opciones op = CarpetaPrueba::Opciones();
    op.rfc = QStringLiteral("XAXX010101000");
    op.rutaSAE = sae.filePath(QStringLiteral("SAE/EMPRESA01.FDB"));
    op.rutaEmpresas = sae.filePath(QStringLiteral("SAE/Empresas.XML"));
    CarpetaPrueba c(op);
    ASSERT_TRUE(QFile::exists(op.rutaEmpresas));
    QFile lista(op.rutaEmpresas);
    ASSERT_TRUE(lista.open(QIODevice::ReadOnly));
    const QString xml = QString::fromUtf8(lista.readAll());
    EXPECT_TRUE(xml.contains(QStringLiteral("Nombre=\"EMPRESA DE PRUEBA\""))) << xml.toStdString();
    // The company list must record the exact database path given in the options.
    EXPECT_TRUE(xml.contains(QStringLiteral("Ruta=\"") + op.rutaSAE + QLatin1Char('"'))) << xml.toStdString();

    c.AbreBases();
    LeeRuta(c.sesion);
    LeeParametros(c.sesion);
    // Reading back through the session must return the RFC and list path exactly as given.
    EXPECT_EQ(c.sesion.V_RFC, op.rfc);
    EXPECT_EQ(c.sesion.V_RutaEmpresas, op.rutaEmpresas);
    MDI_Main m(c.Ent());
    For_Config w(c.Ent(), &m);
    // The name is typed in mixed case. The query below expects it stored as "COMERCIAL DEL NORTE",
    // with the RFC unchanged.
    w.findChild<QLineEdit*>(QStringLiteral("T_Empresa"))->setText(QStringLiteral("Comercial del Norte"));
    w.findChild<QPushButton*>(QStringLiteral("Bt_Ok"))->click();
    // The fixture's services must have recorded no texts while saving.
    EXPECT_EQ(c.srv.Textos(), QStringList());
    EXPECT_EQ(w.result(), QDialog::Accepted);
    // Name and RFC are joined with '|' in one SQL value, so both are checked in a single
    // comparison.
    EXPECT_EQ(c.sesion.Cn_Base->Valor(QStringLiteral("SELECT F_NmE || '|' || F_RFC FROM TB_Parametro")).toString(),
              QStringLiteral("COMERCIAL DEL NORTE|XAXX010101000"));

    // A company list file that exists already is left as it is.
    QTemporaryDir otra;
    // Same paths as before, including the company list, but a different company name.
    CarpetaPrograma::Opciones op2 = op;
    op2.empresa = QStringLiteral("OTRA");
    EXPECT_NO_THROW(CarpetaPrograma::Crea(otra.path(), op2));
    // The file opened earlier is read again from its start. Identical content shows the second
    // Crea did not rewrite it with "OTRA".
    ASSERT_TRUE(lista.seek(0));
    EXPECT_EQ(QString::fromUtf8(lista.readAll()), xml);
}
