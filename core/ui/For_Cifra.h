#pragma once
#include "core/ui/VentanaPermisos.h"

// Measure authorisation of the user selected in the user catalogue (the 23
// measures, F_Cifras).
class For_Cifra : public VentanaPermisos {
    Q_OBJECT
public:
    For_Cifra(const Entorno& e, std::shared_ptr<Recordset> usuarios, QWidget* padre = nullptr);
};
