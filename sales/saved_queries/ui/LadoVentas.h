#pragma once
#include "sales/saved_queries/RegistroConsulta.h"
#include <QPointer>
#include <vector>

class ConsultasGuardadas;
class For_RepVen;

// The sales builder's side of the saved queries, over its query model: the query
// of Consulta() goes into a row, a stored row comes back through PonConsulta().
class LadoVentas : public LadoConsulta {
public:
    explicit LadoVentas(For_RepVen* ventana) : w_(ventana) {}

    int TipoConsulta() const override;
    std::optional<QString> PreparaGrabacion() override;
    void LlenaRegistro(RegistroConsulta& r) const override;
    std::optional<QString> RevisaRegistro(const RegistroConsulta& r) const override;
    void ColocaRegistro(const RegistroConsulta& r, const QDate& hoy) override;
    void Limpia() override;

    // The concept numbers of the builder's concept list, in its order.
    std::vector<int> ListaConceptos() const;

private:
    QPointer<For_RepVen> w_;
};

// Plugs the saved queries into a sales builder: "Abrir" and "Graba" go to them.
ConsultasGuardadas* ConectaConsultasVentas(For_RepVen* ventana);
