// Opening the import window while another workstation holds the main database
// exclusively: the failure is shown, the window is not opened, the program goes on,
// and the window opens once the lock is gone.
#include "tests/fixtures/CarpetaPrueba.h"
#include "core/db/Conexion.h"
#include "core/ui/MDI_Main.h"
#include "import/ui/For_Importa.h"
#include <QApplication>
#include <QTimer>
#include "core/db/ErrorBD.h"
#include <gtest/gtest.h>

namespace {

TEST(For_Importa, AbrirBajoUnBloqueoAvisaYSePuedeVolverAPedir) {
    CarpetaPrueba c;
    c.AbreBases();
    c.sesion.Cn_Base->EsperaOcupada(50);
    MDI_Main m(c.Ent());
    int abiertas = 0;
    m.RegistraVentana(QStringLiteral("M_ProImp"), [&abiertas](MDI_Main* x) {
        auto* w = new For_Importa(x->Ent(), x);
        ++abiertas;
        return w;
    }, true);
    auto otra = Conexion::Abre(c.RutaBase());
    otra->EjecutaScript(QStringLiteral("BEGIN EXCLUSIVE; UPDATE TB_Parametro SET F_TCC = F_TCC"));

    m.Activa(QStringLiteral("M_ProImp"));

    ASSERT_EQ(c.srv.mensajes.size(), 1u);
    EXPECT_TRUE(c.srv.Ultimo().texto.startsWith(ErrorBD::TextoOcupada()))
        << c.srv.Ultimo().texto.toStdString();
    EXPECT_EQ(c.srv.Ultimo().titulo, QStringLiteral("Valtemora <Error>"));
    EXPECT_EQ(c.srv.Ultimo().icono, Icono::Critico);
    EXPECT_EQ(c.srv.terminado, -1);
    EXPECT_EQ(abiertas, 0);
    otra->EjecutaScript(QStringLiteral("ROLLBACK"));
    c.srv.mensajes.clear();

    // Asked again, the window opens (and is closed here as soon as it shows).
    bool vista = false;
    QTimer t;
    t.setSingleShot(true);
    QObject::connect(&t, &QTimer::timeout, [&] {
        if (auto* d = qobject_cast<For_Importa*>(QApplication::activeModalWidget())) {
            vista = true;
            d->reject();
        }
    });
    t.start(0);
    m.Activa(QStringLiteral("M_ProImp"));
    t.stop();

    EXPECT_TRUE(vista);
    EXPECT_EQ(abiertas, 1);
    EXPECT_TRUE(c.srv.mensajes.empty()) << c.srv.Textos().join(QLatin1Char('|')).toStdString();
}

}  // namespace
