#include "Accesos.h"
void CargaAccesos(const QString&) {}
