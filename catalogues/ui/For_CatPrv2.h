#pragma once
#include "catalogues/ui/VentanaCodigos.h"

// The codes of the current row of the supplier list.
class For_CatPrv2 : public VentanaCodigos {
public:
    For_CatPrv2(std::shared_ptr<Recordset> filas, QWidget* padre = nullptr)
        : VentanaCodigos(Catalogo::Proveedores, std::move(filas), padre) {}
};
