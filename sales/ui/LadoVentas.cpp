#include "sales/ui/LadoVentas.h"
#include "queries/ui/ArrastreCampos.h"
#include "sales/OpcionesVentas.h"
#include "sales/RegistroVentas.h"
#include "queries/ui/ConsultasGuardadas.h"
#include "sales/FiltroVentas.h"
#include "sales/ui/For_RepVen.h"
#include <QListWidget>
#include <QPushButton>

template <>
int LadoVentas::TipoConsulta() const { return int(w_->Consulta().tipo); }

template <>
std::optional<QString> LadoVentas::PreparaGrabacion() {
    w_->RecorreCampos();
    w_->repaint();
    const ConsultaVentas c = w_->Consulta();
    const QString salto = w_->Ent().sesion.V_Salto;
    if (c.niveles[0].Vacio())
        return QStringLiteral("Es necesario Seleccionar Nivel 1 Minimo") + salto + QStringLiteral("Para Grabar Consulta");
    if (c.cifras[0].Vacio())
        return QStringLiteral("Es necesario Seleccionar Cifra 1 Minimo") + salto + QStringLiteral("Para Grabar Consulta");
    return std::nullopt;
}

namespace {

// The concept numbers of the builder's concept list, in its order.
std::vector<int> ListaConceptos(const For_RepVen* w) {
    std::vector<int> r;
    if (auto* ls = w->findChild<QListWidget*>(QStringLiteral("Ls_Con")))
        for (int i = 0; i < ls->count(); ++i) r.push_back(NumeroConcepto(ls->item(i)->text()));
    return r;
}

}  // namespace

template <>
void LadoVentas::LlenaRegistro(RegistroConsulta& r) const {
    VentasARegistro(w_->Consulta(), ListaConceptos(w_), r);
}

template <>
std::optional<QString> LadoVentas::RevisaRegistro(const RegistroConsulta& r) const {
    return RevisaVentas(r, w_->Ent().sesion.V_Cifras);
}

template <>
void LadoVentas::ColocaRegistro(const RegistroConsulta& r, const QDate& hoy) {
    // A label takes the caption its button shows (sub-classification titles included).
    const auto titulo = [this](const QString& campo) {
        const auto* b = w_->findChild<BotonCampo*>(campo);
        return b ? b->text() : QString();
    };
    w_->PonConsulta(RegistroAVentas(r, ListaConceptos(w_), hoy, titulo));
    w_->PonGrabaHabilitado(false);
    if (auto* ok = w_->findChild<QPushButton*>(QStringLiteral("Bt_Ok"))) ok->setFocus();
}

template <>
RegistroConsulta LadoVentas::Releido(const RegistroConsulta& r, const QDate& hoy) const {
    const std::vector<int> lista = ListaConceptos(w_);
    RegistroConsulta v;
    VentasARegistro(RegistroAVentas(r, lista, hoy), lista, v);
    return v;
}

template <>
void LadoVentas::Limpia() { w_->LimpiaConsulta(); }

template <>
QString LadoVentas::SeparadoresFiltro() const { return kSeparadoresVentas; }

ConsultasGuardadas* ConectaConsultasVentas(For_RepVen* ventana) {
    return ConectaConsultas(ventana, std::make_unique<LadoVentas>(ventana));
}
