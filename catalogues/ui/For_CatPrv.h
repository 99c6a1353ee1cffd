#pragma once
#include "catalogues/ui/VentanaCatalogo.h"

// The supplier list ("Sub-Clasificaciones de PROVEEDORES").
class For_CatPrv : public VentanaCatalogo {
public:
    explicit For_CatPrv(QWidget* padre = nullptr) : VentanaCatalogo(Catalogo::Proveedores, padre) {}
};
