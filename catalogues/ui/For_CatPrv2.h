#pragma once
#include "catalogues/ui/VentanaCodigos.h"

// The codes of the current row of the supplier list.
class For_CatPrv2 : public VentanaCodigos {
public:
    For_CatPrv2(const Entorno& e, std::shared_ptr<Recordset> filas, QWidget* padre = nullptr)
        : VentanaCodigos(e, Catalogo::Proveedores, std::move(filas), padre) {}
};
