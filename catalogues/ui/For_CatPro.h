#pragma once
#include "catalogues/ui/VentanaCatalogo.h"

// The product list ("Sub-Clasificaciones de PRODUCTOS").
class For_CatPro : public VentanaCatalogo {
public:
    explicit For_CatPro(const Entorno& e, QWidget* padre = nullptr) : VentanaCatalogo(e, Catalogo::Productos, padre) {}
};
