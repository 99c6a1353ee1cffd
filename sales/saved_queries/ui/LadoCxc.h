#pragma once
#include "sales/saved_queries/RegistroConsulta.h"
#include <QPointer>

class ConsultasGuardadas;
class For_RepCxc;

// The receivables builder's side of the saved queries, over its query model: the
// query of Consulta() goes into a row, a stored row comes back through PonConsulta().
class LadoCxc : public LadoConsulta {
public:
    explicit LadoCxc(For_RepCxc* ventana) : w_(ventana) {}

    int TipoConsulta() const override;
    std::optional<QString> PreparaGrabacion() override;
    void LlenaRegistro(RegistroConsulta& r) const override;
    std::optional<QString> RevisaRegistro(const RegistroConsulta& r) const override;
    void ColocaRegistro(const RegistroConsulta& r, const QDate& hoy) override;
    void Limpia() override;

private:
    QPointer<For_RepCxc> w_;
};

// Plugs the saved queries into a receivables builder: "Abrir" and "Graba" go to them.
ConsultasGuardadas* ConectaConsultasCxc(For_RepCxc* ventana);
