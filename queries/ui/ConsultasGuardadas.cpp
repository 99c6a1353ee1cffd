/*
 * Handles a builder's open and save requests over its LadoConsulta. Abre forgets the query last
 * opened, runs the open dialog and passes the chosen name to Coloca. Coloca empties the side,
 * reads the row inside AccionVentana, lets the side check it and place it with today's date, and
 * only then remembers its name, comment and date mode. Graba asks the side to prepare and then
 * proposes those remembered values.
 */
#include "queries/ui/ConsultasGuardadas.h"
#include "core/Sesion.h"
#include "core/ui/AccionVentana.h"
#include "core/ui/Servicios.h"
#include <QPushButton>
#include "queries/ui/For_AbrCon.h"
#include "queries/ui/For_GraCon.h"

ConsultasGuardadas::ConsultasGuardadas(const Entorno& e, std::unique_ptr<LadoConsulta> lado, QWidget* ventana)
    : QObject(ventana), e_(e), lado_(std::move(lado)), ventana_(ventana) {
    setObjectName(QStringLiteral("ConsultasGuardadas"));
}

ConsultasGuardadas::~ConsultasGuardadas() = default;

void ConsultasGuardadas::Abre() {
    nomConsulta_.clear();
    obsConsulta_.clear();
    tipoFechas_ = 0;
    QString nombre;
    {
        For_AbrCon d(e_, lado_->Familia(), ventana_);
        d.exec();
        nombre = d.Elegida();
    }
    if (nombre.isEmpty()) return;
    Coloca(nombre);
}

void ConsultasGuardadas::Graba() {
    if (const auto rechazo = lado_->PreparaGrabacion()) {
        e_.srv.Error(ventana_, *rechazo);
        return;
    }
    For_GraCon d(e_, *lado_, ventana_);
    d.PonPropuesta(nomConsulta_, obsConsulta_, tipoFechas_);
    d.exec();
}

bool ConsultasGuardadas::Coloca(const QString& nombre) {
    const Sesion& s = e_.sesion;
    lado_->Limpia();
    std::optional<RegistroConsulta> r;
    if (!AccionVentana(e_.srv, ventana_, [&] { r = AlmacenConsultas(*s.Cn_Base).Lee(lado_->Familia(), nombre); }))
        return false;
    if (!r) {
        // The query is gone (deleted at another workstation): the builder stays
        // empty, ready for a query composed anew.
        if (auto* consultar = ventana_->findChild<QPushButton*>(QStringLiteral("Bt_Ok"))) consultar->setFocus();
        return false;
    }
    if (const auto rechazo = lado_->RevisaRegistro(*r)) {
        e_.srv.Mensaje(ventana_, QStringLiteral("Imposible Abrir Consulta...") + s.V_Salto + *rechazo,
                       QStringLiteral("Msg"), Icono::Critico);
        lado_->Limpia();
        return false;
    }
    // The remembered values change only after the side has placed the record.
    lado_->ColocaRegistro(*r, e_.srv.Hoy());
    nomConsulta_ = r->nombre;
    obsConsulta_ = r->observacion;
    tipoFechas_ = r->tipoFechas;
    return true;
}
