/*
 * Gives the main window one factory per menu-entry key, each building a new window of that entry
 * on the main window's environment and with it as parent. The sales and receivables report
 * builders also get their finished runs opened as result windows and their own kind's query
 * wiring.
 */
#include "app/Ventanas.h"
#include "catalogues/ui/For_CatCli.h"
#include "catalogues/ui/For_CatPro.h"
#include "catalogues/ui/For_CatPrv.h"
#include "catalogues/ui/For_CatSub.h"
#include "catalogues/ui/For_SubCla.h"
#include "core/ui/For_CatUsu.h"
#include "core/ui/For_ComBD.h"
#include "core/ui/For_Config.h"
#include "core/ui/For_Depura.h"
#include "import/ui/For_Importa.h"
#include "core/ui/For_RutSer.h"
#include "core/ui/MDI_Main.h"
#include "core/Sesion.h"
#include "receivables/ui/For_RepCxc.h"
#include "results/ui/AbreResultado.h"
#include "receivables/ui/LadoCxc.h"
#include "sales/ui/LadoVentas.h"
#include "sales/ui/For_RepVen.h"

namespace {

// A builder's finished run opens its result window, modally, while the builder waits disabled.
void MuestraResultados(ConstructorConsulta* w, const Entorno& e) {
    // The lambda copies the environment, so it stays usable after the caller's reference is gone.
    // Using w as the context object means Qt drops the connection when the builder is destroyed.
    QObject::connect(w, &ConstructorConsulta::resultadoListo, w,
                     [e](QWidget* padre, const ConsultaResultado& descripcion) { AbreResultado(e, padre, descripcion); });
}

}  // namespace

void RegistraVentanas(MDI_Main* principal) {
    principal->RegistraVentana(QStringLiteral("M_CatUsu"), [](MDI_Main* m) { return new For_CatUsu(m->Ent(), m); }, false);
    principal->RegistraVentana(QStringLiteral("M_Config"), [](MDI_Main* m) { return new For_Config(m->Ent(), m); }, true);
    principal->RegistraVentana(QStringLiteral("M_RutSer"), [](MDI_Main* m) { return new For_RutSer(m->Ent(), m); }, true);
    principal->RegistraVentana(QStringLiteral("M_ComBD"), [](MDI_Main* m) { return new For_ComBD(m->Ent(), m); }, true);
    principal->RegistraVentana(QStringLiteral("M_ProImp"), [](MDI_Main* m) { return new For_Importa(m->Ent(), m); }, true);
    // Every call builds a new report window with its own connections, so two opened windows never
    // share a handler.
    principal->RegistraVentana(QStringLiteral("M_RepVen"), [](MDI_Main* m) {
        auto* w = new For_RepVen(m->Ent(), m);
        MuestraResultados(w, m->Ent());
        ConectaConsultasVentas(w);
        return w;
    }, false);
    // The receivables report is built the same way as the sales one, but `ConectaConsultasCxc`
    // supplies its kind's query wiring.
    principal->RegistraVentana(QStringLiteral("M_RepCxc"), [](MDI_Main* m) {
        auto* w = new For_RepCxc(m->Ent(), m);
        MuestraResultados(w, m->Ent());
        ConectaConsultasCxc(w);
        return w;
    }, false);
    principal->RegistraVentana(QStringLiteral("M_ProDep"), [](MDI_Main* m) { return new For_Depura(m->Ent(), m); }, true);
    principal->RegistraVentana(QStringLiteral("M_CatCli"), [](MDI_Main* m) { return new For_CatCli(m->Ent(), m); }, false);
    principal->RegistraVentana(QStringLiteral("M_CatPrv"), [](MDI_Main* m) { return new For_CatPrv(m->Ent(), m); }, false);
    principal->RegistraVentana(QStringLiteral("M_CatPro"), [](MDI_Main* m) { return new For_CatPro(m->Ent(), m); }, false);
    principal->RegistraVentana(QStringLiteral("M_CatSub"), [](MDI_Main* m) { return new For_CatSub(m->Ent(), m); }, false);
    principal->RegistraVentana(QStringLiteral("M_ProSub"), [](MDI_Main* m) { return new For_SubCla(m->Ent(), m); }, true);
}
