#include "app/Arranque.h"
#include "core/ui/SesionPrograma.h"
#include "core/db/Compactacion.h"
#include "core/Configuracion.h"
#include "core/db/Conexion.h"
#include "core/db/ErrorBD.h"
#include "core/ui/For_Ley.h"
#include "core/ui/For_Login.h"
#include "core/ui/MDI_Main.h"
#include "core/Mantenimiento.h"
#include "core/Mod_Valtemora.h"
#include "core/ui/Salida.h"
#include "core/ui/Servicios.h"
#include "core/Sesion.h"
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QWindow>
#include <memory>

namespace {

bool LoginNormal(MDI_Main* principal) {
    For_Login d(principal->Ent(), principal, principal);
    d.exec();
    return d.UsuarioValido;
}

MDI_Main* Pasos(const Entorno& e, const Arranque& a, std::unique_ptr<MDI_Main>& principal) {
    Sesion& s = e.sesion;
    // Opening and reading the databases is one action: a database another
    // workstation holds is waited for once, up to the program's bound, whatever
    // step meets it first.
    auto plazo = std::make_unique<PlazoEspera>();
    s.V_Salto = QStringLiteral("\n");
    s.V_RutaTrabajo = ArchivoTrabajo(s.carpeta);
    if (!ExisteArchivo(s.V_RutaTrabajo)) {
        e.srv.Mensaje(nullptr, QStringLiteral("Falta Archivo: <VALTEMORA.ZMR>, Imposible Abrir Valtemora"),
                      QStringLiteral("Error"), Icono::Critico);
        e.srv.Termina(1);
        return nullptr;
    }
    // What an interrupted compaction left behind goes before the files are used.
    Compactacion::QuitaRestos(s.V_RutaTrabajo, RutaTemporalTrabajo(s));
    AbreBaseTrabajo(s, s.V_RutaTrabajo);
    LeeRuta(s);

    {
        For_Ley splash(e);
        splash.MuestraYEspera(a.esperaSplash);
        principal = std::make_unique<MDI_Main>(e);
        principal->setWindowTitle(QStringLiteral(" Valtemora® "));
        if (a.registraVentanas) a.registraVentanas(principal.get());
        principal->show();
    }
    // Shown and painted on the screen before the databases are opened (the window
    // system maps it on its own time): a wait for another workstation then paints its
    // status line at once, the event loop not running until the wait ends.
    QElapsedTimer mapeo;
    mapeo.start();
    do {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 50);
    } while (principal->windowHandle() && !principal->windowHandle()->isExposed() && mapeo.elapsed() < 2000);
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);

    // A configured path that is not a regular file counts as missing.
    if (!EsArchivoRegular(s.V_RutaBase)) {
        s.V_RutaBase = ArchivoBase(s.carpeta);
        if (!ExisteArchivo(s.V_RutaBase) && a.muestraRutSer && a.muestraRutSer(principal.get())) return nullptr;
    }
    // A main database that is there but does not open as one: say so and offer the
    // location dialog, so that a damaged or foreign file does not stop every start.
    if (a.muestraRutSer && ExisteArchivo(s.V_RutaBase) && !Configuracion::EsBasePrincipal(s.V_RutaBase)) {
        e.srv.Mensaje(principal.get(), QStringLiteral("Error Archivo: <VALTEMORA.MDB>, Imposible Abrir Valtemora®"),
                      QStringLiteral("Error"), Icono::Critico);
        if (!a.muestraRutSer(principal.get())) {
            s.Cn_Trabajo.reset();
            principal->PonSaliendo();
            e.srv.Termina(1);
        }
        return nullptr;
    }
    if (!AbreBaseDatos(s, s.V_RutaBase)) {
        TerminaSinBase(e);
        return nullptr;
    }
    Compactacion::QuitaRestos(s.V_RutaBase, Mantenimiento::RutaTemporal(s));
    ActualizaEsquema(s);
    LeeParametros(s);
    PreparaSesionValores(s);
    principal->setWindowTitle(CaptionPrincipal(s));
    s.V_Colores[8] = 0xC00000;
    s.V_Colores[9] = 0xC0;
    s.V_Colores[10] = 0x4000;
    s.V_Colores[11] = 0x400040;
    plazo.reset();

    const bool valido = a.login ? a.login(principal.get()) : LoginNormal(principal.get());
    if (!valido) {
        SalirSistema(e, 0, principal.get());
        principal->PonSaliendo();
        return nullptr;
    }
    return principal.release();
}

}  // namespace

MDI_Main* Main(const Entorno& e, const Arranque& a) {
    std::unique_ptr<MDI_Main> principal;
    try {
        return Pasos(e, a, principal);
    } catch (const ErrorBD& err) {
        e.srv.Mensaje(principal.get(), err.Mensaje(), QStringLiteral("Error"), Icono::Critico);
        if (principal) principal->PonSaliendo();
        e.srv.Termina(1);
        return nullptr;
    }
}
