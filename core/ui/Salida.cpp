#include "core/ui/Salida.h"
#include "core/ui/SesionPrograma.h"
#include "core/Mod_Valtemora.h"
#include "core/Sesion.h"
#include "core/ui/Servicios.h"

bool PreguntaSalir(QWidget* padre) {
    return S().srv->Pregunta(padre, QStringLiteral("¿Esta Ud. Seguro de Salir de Valtemora®?"), QStringLiteral("Salir"));
}

bool SalirSistema(int pregunta, QWidget* padre) {
    Sesion& s = S();
    if (pregunta == 1 && !PreguntaSalir(padre)) return false;
    s.Cn_Base.reset();
    LimpiaTrabajo();
    s.srv->Termina(0);
    return true;
}

void TerminaSinBase(QWidget* padre) {
    Sesion& s = S();
    s.srv->Mensaje(padre, QStringLiteral("Error Archivo: <VALTEMORA.MDB>, Imposible Abrir Valtemora®"),
                   QStringLiteral("Error"), Icono::Critico);
    s.Cn_Trabajo.reset();
    s.srv->Termina(1);
}
