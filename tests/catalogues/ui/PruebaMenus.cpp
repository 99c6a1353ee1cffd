// The catalogue windows open from their menu entries and toolbar buttons, one
// instance each, and only under the user's menu access.
#include "app/Ventanas.h"
#include "catalogues/ui/For_CatSub.h"
#include "catalogues/ui/For_SubCla.h"
#include "catalogues/ui/VentanaCatalogo.h"
#include "core/Accesos.h"
#include "core/ui/MDI_Main.h"
#include "tests/fixtures/CarpetaPrueba.h"
#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTimer>
#include <gtest/gtest.h>
#include "core/ui/SesionPrograma.h"
#include "tests/fixtures/MenuPrincipal.h"

namespace {

// Lists the open child windows: a catalogue window by its family's window name and the
// sub-classification catalogue by its class name, in subWindowList order; any other child is
// skipped.
QStringList Hijas(MDI_Main& m) {
    QStringList r;
    for (QMdiSubWindow* s : m.Area()->subWindowList()) {
        if (auto* v = qobject_cast<VentanaCatalogo*>(s->widget())) r << QLatin1String(v->Familia().ventana);
        else if (qobject_cast<For_CatSub*>(s->widget())) r << "For_CatSub";
    }
    return r;
}

TEST(MenusCatalogos, AbrenSusVentanasUnaVezYSoloConAcceso) {
    CarpetaPrueba c;
    c.AbreBases();
    MDI_Main m(c.Ent());
    RegistraVentanas(&m);
    // All 30 option flags are 'N', so every catalogue menu and button must be disabled, and
    // triggering them anyway must open nothing.
    CargaAccesos(c.sesion.V_Opciones, QString(30, QLatin1Char('N')));
    m.HabilitaMenus();
    for (const char* menu : {"M_CatCli", "M_CatPrv", "M_CatPro", "M_CatSub", "M_ProSub"}) {
        EXPECT_FALSE(Menu(m, menu)->isEnabled()) << menu;
        Menu(m, menu)->trigger();
    }
    for (const char* boton : {"Clientes", "Provee", "Productos", "SubCla"}) {
        EXPECT_FALSE(Boton(m, boton)->isEnabled()) << boton;
        Boton(m, boton)->trigger();
    }
    EXPECT_TRUE(Hijas(m).isEmpty());

    CargaAccesos(c.sesion.V_Opciones, QString(30, QLatin1Char('S')));
    m.HabilitaMenus();
    // Each catalogue is triggered twice, by menu and then by button, yet must appear only once.
    // M_ProSub is left out because it opens a modal dialog.
    for (const char* menu : {"M_CatCli", "M_CatPrv", "M_CatPro", "M_CatSub"}) Menu(m, menu)->trigger();
    for (const char* boton : {"Clientes", "Provee", "Productos", "SubCla"}) Boton(m, boton)->trigger();
    EXPECT_EQ(Hijas(m), (QStringList{"For_CatCli", "For_CatPrv", "For_CatPro", "For_CatSub"}));

    QString modal;
    // trigger blocks while the modal dialog runs its own loop; the zero-delay timer fires inside
    // that loop, records the title and rejects the dialog so trigger can return.
    QTimer::singleShot(0, [&] {
        if (auto* d = qobject_cast<For_SubCla*>(QApplication::activeModalWidget())) {
            modal = d->windowTitle();
            d->reject();
        }
    });
    Menu(m, "M_ProSub")->trigger();
    EXPECT_EQ(modal, QStringLiteral("Generación Sub-Clasificaciones"));
    EXPECT_TRUE(c.srv.mensajes.empty());
}

}  // namespace
