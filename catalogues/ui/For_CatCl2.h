#pragma once
#include "catalogues/ui/VentanaCodigos.h"

// The codes of the current row of the client list.
class For_CatCl2 : public VentanaCodigos {
public:
    For_CatCl2(std::shared_ptr<Recordset> filas, QWidget* padre = nullptr)
        : VentanaCodigos(Catalogo::Clientes, std::move(filas), padre) {}
};
