/*
 * Specializes the LadoVentas members for the sales builder, so that saved-query handling can move
 * between a RegistroConsulta and the builder's ConsultaVentas. Saving closes the label gaps before
 * checking, and stores concepts by their position in the builder's current concept list. Loading
 * puts the rebuilt query into the builder and moves focus to "Consultar".
 */
#include "sales/ui/LadoVentas.h"
#include "queries/ui/ArrastreCampos.h"
#include "sales/RegistroVentas.h"
#include "queries/ui/ConsultasGuardadas.h"
#include "sales/FiltroVentas.h"
#include "sales/ui/For_RepVen.h"
#include <QPushButton>

template <>
int LadoVentas::TipoConsulta() const { return int(w_->Consulta().tipo); }

template <>
std::optional<QString> LadoVentas::PreparaGrabacion() {
    // Closing the gaps first means a field dropped only on a later label still counts as level 1
    // or measure 1 in the checks below.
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

template <>
void LadoVentas::LlenaRegistro(RegistroConsulta& r) const {
    VentasARegistro(w_->Consulta(), w_->NumerosConceptos(), r);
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
    w_->PonConsulta(RegistroAVentas(r, w_->NumerosConceptos(), hoy, titulo));
    w_->PonGrabaHabilitado(false);
    if (auto* ok = w_->findChild<QPushButton*>(QStringLiteral("Bt_Ok"))) ok->setFocus();
}

template <>
RegistroConsulta LadoVentas::Releido(const RegistroConsulta& r, const QDate& hoy) const {
    // The same list drives both conversions, so the concept positions read back line up with the
    // ones written.
    const std::vector<int> lista = w_->NumerosConceptos();
    RegistroConsulta v;
    // Round trip through the query: the result is the record as it would be saved again after
    // loading it with `hoy`.
    VentasARegistro(RegistroAVentas(r, lista, hoy), lista, v);
    return v;
}

template <>
void LadoVentas::Limpia() { w_->LimpiaConsulta(); }

template <>
QString LadoVentas::SeparadoresFiltro() const { return kSeparadoresVentas; }

ConsultasGuardadas* ConectaConsultasVentas(For_RepVen* ventana) {
    // ConectaConsultas receives ownership of the new LadoVentas.
    return ConectaConsultas(ventana, std::make_unique<LadoVentas>(ventana));
}
