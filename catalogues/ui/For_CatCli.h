#pragma once
#include "catalogues/ui/VentanaCatalogo.h"

// The client list ("Sub-Clasificaciones de CLIENTES").
class For_CatCli : public VentanaCatalogo {
public:
    explicit For_CatCli(QWidget* padre = nullptr) : VentanaCatalogo(Catalogo::Clientes, padre) {}
};
