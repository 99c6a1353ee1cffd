#pragma once
#include "catalogues/ui/VentanaCodigos.h"

// The codes of the current row of the client list.
class For_CatCl2 : public VentanaCodigos {
public:
    For_CatCl2(const Entorno& e, std::shared_ptr<Recordset> filas, QWidget* padre = nullptr)
        : VentanaCodigos(e, Catalogo::Clientes, std::move(filas), padre) {}
};
