/*
 * Connects the sales builder window to the saved queries. Each override forwards to the
 * RegistroVentas functions, using the window's current query and the concept numbers read from its
 * Ls_Con list. Saving needs at least level 1 and measure 1. A load replaces the whole query and
 * disables "Graba".
 */
#include "sales/saved_queries/ui/LadoVentas.h"
#include "core/Sesion.h"
#include "core/ui/ArrastreCampos.h"
#include "sales/OpcionesVentas.h"
#include "sales/saved_queries/RegistroVentas.h"
#include "sales/saved_queries/ui/ConsultasGuardadas.h"
#include "sales/ui/For_RepVen.h"
#include <QListWidget>
#include <QPushButton>

int LadoVentas::TipoConsulta() const { return int(w_->Consulta().tipo); }

std::optional<QString> LadoVentas::PreparaGrabacion() {
    // The labels are compacted and repainted before the query is read, so the checks below see
    // them as they are shown.
    for (int i = 0; i < 4; ++i) w_->RecorreCampos();
    w_->repaint();
    const ConsultaVentas c = w_->Consulta();
    const QString salto = S().V_Salto;
    if (c.niveles[0].Vacio())
        return QStringLiteral("Es necesario Seleccionar Nivel 1 Minimo") + salto + QStringLiteral("Para Grabar Consulta");
    if (c.cifras[0].Vacio())
        return QStringLiteral("Es necesario Seleccionar Cifra 1 Minimo") + salto + QStringLiteral("Para Grabar Consulta");
    return std::nullopt;
}

std::vector<int> LadoVentas::ListaConceptos() const {
    std::vector<int> r;
    if (auto* ls = w_->findChild<QListWidget*>(QStringLiteral("Ls_Con")))
        for (int i = 0; i < ls->count(); ++i) r.push_back(NumeroConcepto(ls->item(i)->text()));
    return r;
}

void LadoVentas::LlenaRegistro(RegistroConsulta& r) const { VentasARegistro(w_->Consulta(), ListaConceptos(), r); }

std::optional<QString> LadoVentas::RevisaRegistro(const RegistroConsulta& r) const {
    // The visibility check uses the measure table the session loaded at login.
    return RevisaVentas(r, S().V_Cifras);
}

void LadoVentas::ColocaRegistro(const RegistroConsulta& r, const QDate& hoy) {
    // A label takes the caption its button shows (sub-classification titles included).
    const auto titulo = [this](const QString& campo) {
        // The caption is looked up by a button whose object name is the field name; no such button
        // gives an empty caption.
        const auto* b = w_->findChild<BotonCampo*>(campo);
        return b ? b->text() : QString();
    };
    w_->PonConsulta(RegistroAVentas(r, ListaConceptos(), hoy, titulo));
    // "Graba" stays off after a load until the next run, which enables it again in Bt_Ok_Click.
    w_->PonGrabaHabilitado(false);
    if (auto* ok = w_->findChild<QPushButton*>(QStringLiteral("Bt_Ok"))) ok->setFocus();
}

void LadoVentas::Limpia() { w_->LimpiaConsulta(); }

ConsultasGuardadas* ConectaConsultasVentas(For_RepVen* ventana) {
    // The side object is handed over by unique_ptr to ConectaConsultas.
    return ConectaConsultas(ventana, std::make_unique<LadoVentas>(ventana));
}
