#pragma once
#include "catalogues/ui/VentanaCatalogo.h"

// The client list ("Sub-Clasificaciones de CLIENTES").
class For_CatCli : public VentanaCatalogo {
public:
    explicit For_CatCli(const Entorno& e, QWidget* padre = nullptr) : VentanaCatalogo(e, Catalogo::Clientes, padre) {}
};
