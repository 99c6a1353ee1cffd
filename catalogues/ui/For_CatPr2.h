#pragma once
#include "catalogues/ui/VentanaCodigos.h"

// The codes of the current row of the product list.
class For_CatPr2 : public VentanaCodigos {
public:
    For_CatPr2(const Entorno& e, std::shared_ptr<Recordset> filas, QWidget* padre = nullptr)
        : VentanaCodigos(e, Catalogo::Productos, std::move(filas), padre) {}
};
