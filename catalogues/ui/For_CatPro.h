#pragma once
#include "catalogues/ui/VentanaCatalogo.h"

// The product list ("Sub-Clasificaciones de PRODUCTOS").
class For_CatPro : public VentanaCatalogo {
public:
    explicit For_CatPro(QWidget* padre = nullptr) : VentanaCatalogo(Catalogo::Productos, padre) {}
};
