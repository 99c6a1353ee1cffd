// Every file dialog opens where a file of its kind was chosen last in the session:
// before any, in the folder of the file the window names, else the program folder.
#include "core/printing/ui/Mod_ImpValtemora.h"
#include "core/ui/For_Config.h"
#include "core/ui/MDI_Main.h"
#include "core/ui/Servicios.h"
#include "core/ui/SesionPrograma.h"
#include "tests/fixtures/CarpetaPrueba.h"
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

const QString kExcel = QStringLiteral("Archivos de Excel (*.xlsx)");
const QString kLogo = QStringLiteral("Imágenes (*.JPG *.BMP *.jpg *.bmp)");
const QString kEmpresas = QStringLiteral("Archivo de Empresas SAE® 5 (Empresas.XML Empresas.xml)");

// The kinds: a filter's patterns, whatever its description and letter case.
TEST(DialogosArchivo, LaClaseEsLaDeLosPatronesDelFiltro) {
    EXPECT_EQ(ClaseDeArchivo(kExcel), ClaseDeArchivo(QStringLiteral("Archivos de Excel®® (*.xlsx)")));
    EXPECT_EQ(ClaseDeArchivo(kLogo), QStringLiteral("*.bmp *.jpg"));
    EXPECT_NE(ClaseDeArchivo(kEmpresas), ClaseDeArchivo(kExcel));
    EXPECT_NE(ClaseDeArchivo(kLogo), ClaseDeArchivo(kExcel));
}

// A script of dialogs on the recording services: where each opened, and what the
// person chose (a cancelled one changes nothing).
TEST(DialogosArchivo, CadaClaseAbreDondeSeEligioLaUltimaVez) {
    CarpetaPrueba c;
    const QString programa = c.sesion.carpeta;
    const QString a = c.Ruta(QStringLiteral("a")), b = c.Ruta(QStringLiteral("b")), e = c.Ruta(QStringLiteral("e"));
    for (const QString& d : {a, b, e}) ASSERT_TRUE(QDir().mkpath(d));
    const QString empresas = e + QStringLiteral("/Empresas.XML");
    const struct {
        const char* nombre;
        QString filtro;
        QString actual;  // the file the window names
        QString elegido;
        QString inicio;  // where the dialog opened
    } casos[] = {
        {"first workbook", kExcel, {}, {}, programa},
        {"a workbook chosen", kExcel, {}, a + QStringLiteral("/uno.xlsx"), programa},
        {"another workbook filter", QStringLiteral("Archivos de Excel®® (*.xlsx)"), {}, {}, a},
        {"a logo: another kind", kLogo, {}, b + QStringLiteral("/logo.jpg"), programa},
        {"the workbooks' folder stays", kExcel, {}, {}, a},
        {"a logo named elsewhere", kLogo, e + QStringLiteral("/viejo.jpg"), {}, b},
        {"a logo named where the last was", kLogo, b + QStringLiteral("/viejo.jpg"), {}, b + QStringLiteral("/viejo.jpg")},
        {"the company list named", kEmpresas, empresas, {}, empresas},
        {"a company list in no folder", kEmpresas, c.Ruta(QStringLiteral("no/existe/Empresas.XML")), {}, programa},
        {"a company list chosen", kEmpresas, {}, a + QStringLiteral("/Empresas.XML"), programa},
        {"the chosen list's folder", kEmpresas, empresas, {}, a},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.nombre);
        c.srv.archivos = {k.elegido};
        c.srv.dialogos.clear();
        EXPECT_EQ(c.srv.ArchivoAbrir(nullptr, QStringLiteral("t"), k.filtro, k.actual), k.elegido);
        ASSERT_EQ(c.srv.dialogos.size(), 1u);
        EXPECT_EQ(c.srv.dialogos[0].inicio, k.inicio);
        EXPECT_EQ(c.srv.dialogos[0].filtro, k.filtro);
    }
}

// The windows' dialogs: a workbook export opens in the program folder, then where
// the last workbook went; the logo picker, another kind, in the program folder.
TEST(DialogosArchivo, LasVentanasAbrenEnLaCarpetaDelPrograma) {
    CarpetaPrueba c;
    c.AbreBases();
    LeeRuta(c.sesion);
    LeeParametros(c.sesion);
    const QString programa = c.sesion.carpeta;
    const QString libros = c.Ruta(QStringLiteral("libros"));
    ASSERT_TRUE(QDir().mkpath(libros));

    c.srv.archivos = {libros + QStringLiteral("/ventas.xlsx")};
    EXPECT_EQ(PideArchivoExcel(c.Ent(), nullptr), libros + QStringLiteral("/ventas.xlsx"));
    ASSERT_EQ(c.srv.dialogos.size(), 1u);
    EXPECT_EQ(c.srv.dialogos.back().inicio, programa);
    c.srv.archivos = {QString()};
    EXPECT_EQ(PideArchivoExcel(c.Ent(), nullptr, QStringLiteral("Guardar exportación a Excel®® (*.xlsx)"),
                               QStringLiteral("Archivos de Excel®® (*.xlsx)")),
              QString());
    EXPECT_EQ(c.srv.dialogos.back().inicio, libros);

    c.sesion.V_Logo.clear();
    MDI_Main m(c.Ent());
    For_Config d(c.Ent(), &m);
    c.srv.archivos = {QString()};
    d.findChild<QPushButton*>(QStringLiteral("R_Logotipo"))->click();
    ASSERT_EQ(c.srv.dialogos.size(), 3u);
    EXPECT_EQ(c.srv.dialogos.back().inicio, programa);
}

// The program's own dialog opens in the folder it is given, and the next one of the
// kind where the file was chosen.
TEST(DialogosArchivo, ElDialogoDelProgramaAbreDondeSeEligio) {
    QTemporaryDir programa, otra;
    ServiciosQt srv;
    srv.PonCarpetaPrograma(programa.path());
    QStringList carpetas;
    QString elegir;
    const auto responde = [&] {
        QTimer::singleShot(0, [&] {
            auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!d) return;
            carpetas << QDir(d->directory().absolutePath()).canonicalPath();
            if (elegir.isEmpty()) return d->reject();
            d->selectFile(elegir);
            static_cast<QDialog*>(d)->accept();  // as "Guardar" does
        });
    };
    elegir = otra.filePath(QStringLiteral("libro.xlsx"));
    responde();
    EXPECT_EQ(QDir(QFileInfo(srv.ArchivoGuardar(nullptr, QStringLiteral("t"), kExcel)).absolutePath()).canonicalPath(),
              QDir(otra.path()).canonicalPath());
    elegir.clear();
    responde();
    srv.ArchivoGuardar(nullptr, QStringLiteral("t"), kExcel);
    responde();
    srv.ArchivoAbrir(nullptr, QStringLiteral("t"), kLogo);
    EXPECT_EQ(carpetas, (QStringList{QDir(programa.path()).canonicalPath(), QDir(otra.path()).canonicalPath(),
                                     QDir(programa.path()).canonicalPath()}));
}

}  // namespace
