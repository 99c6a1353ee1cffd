#pragma once
#include "catalogues/ui/VentanaCatalogo.h"

// The supplier list ("Sub-Clasificaciones de PROVEEDORES").
class For_CatPrv : public VentanaCatalogo {
public:
    explicit For_CatPrv(const Entorno& e, QWidget* padre = nullptr)
        : VentanaCatalogo(e, Catalogo::Proveedores, padre) {}
};
