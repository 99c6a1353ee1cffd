#pragma once
#include "core/ui/VentanaPermisos.h"

// Menu access of the user selected in the user catalogue (the 14 options, F_Acceso).
// A change takes effect at that user's next login.
class For_Acceso : public VentanaPermisos {
    Q_OBJECT
public:
    For_Acceso(const Entorno& e, std::shared_ptr<Recordset> usuarios, QWidget* padre = nullptr);
};
