/*
 * Specializes the saved-queries side for the receivables builder. Each hook forwards to the window
 * (Consulta, RevisaGrabacion, PonConsulta, BT_Limpia_Click) or to the receivables row conversions.
 * The party's concept numbers are read from the session's database for each conversion.
 */
#include "receivables/ui/LadoCxc.h"
#include "core/Sesion.h"
#include "receivables/ui/For_RepCxc.h"
#include "receivables/RegistroCxc.h"
#include "queries/ui/ConsultasGuardadas.h"

namespace {

// The concept numbers of a party as the builder lists them (none without a database).
std::vector<int> Lista(const Sesion& s, const QString& letra) {
    return s.Cn_Base ? ConceptosCxc(*s.Cn_Base, letra) : std::vector<int>{};
}

}  // namespace

// Aging is stored as kind 3 and every other kind as 4, the same numbers Tipo() answers.
template <>
int LadoCxc::TipoConsulta() const { return w_->Consulta().tipo == TipoCxc::Antiguedad ? 3 : 4; }

template <>
std::optional<QString> LadoCxc::PreparaGrabacion() { return w_->RevisaGrabacion(); }

template <>
void LadoCxc::LlenaRegistro(RegistroConsulta& r) const {
    const ConsultaCxc c = w_->Consulta();
    // The concept list is taken for the party the query holds, so a row always carries the
    // concepts of its own party.
    CxcARegistro(c, Lista(w_->Ent().sesion, c.Letra()), r);
}

template <>
std::optional<QString> LadoCxc::RevisaRegistro(const RegistroConsulta& r) const { return RevisaCxc(r); }

template <>
void LadoCxc::ColocaRegistro(const RegistroConsulta& r, const QDate& hoy) {
    const Sesion& s = w_->Ent().sesion;
    // The row names its party, so the concept list is looked up through the letter that
    // RegistroACxc passes, not the window's current party.
    w_->PonConsulta(RegistroACxc(r, hoy, [&s](const QString& letra) { return Lista(s, letra); }));
}

// A stored row is read into a query against today's date, then written again as LlenaRegistro
// writes it, with the concepts of the party it read.
template <>
RegistroConsulta LadoCxc::Releido(const RegistroConsulta& r, const QDate& hoy) const {
    const Sesion& s = w_->Ent().sesion;
    const ConsultaCxc c = RegistroACxc(r, hoy, [&s](const QString& letra) { return Lista(s, letra); });
    RegistroConsulta v;
    CxcARegistro(c, Lista(s, c.Letra()), v);
    return v;
}

template <>
QString LadoCxc::SeparadoresFiltro() const { return kSeparadoresCxc; }

// Emptied as "Limpia" does: a query that does not come back leaves the focus on
// "Consultar".
template <>
void LadoCxc::Limpia() { w_->BT_Limpia_Click(); }

ConsultasGuardadas* ConectaConsultasCxc(For_RepCxc* ventana) {
    return ConectaConsultas(ventana, std::make_unique<LadoCxc>(ventana));
}
