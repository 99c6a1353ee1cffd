/*
 * Ends the program: after an optional question, the main connection is dropped and the work
 * database emptied before the services end the process, with code 0 on a normal leave and 1 when
 * the main database failed.
 */
#include "core/ui/Salida.h"
#include "core/ui/Entorno.h"
#include "core/ui/SesionPrograma.h"
#include "core/Mod_Valtemora.h"
#include "core/Sesion.h"
#include "core/ui/Servicios.h"

bool PreguntaSalir(Servicios& srv, QWidget* padre) {
    return srv.Pregunta(padre, QStringLiteral("¿Esta Ud. Seguro de Salir de Valtemora®?"), QStringLiteral("Salir"));
}

bool SalirSistema(const Entorno& e, int pregunta, QWidget* padre) {
    if (pregunta == 1 && !PreguntaSalir(e.srv, padre)) return false;
    e.sesion.Cn_Base.reset();
    LimpiaTrabajo(e.sesion);
    e.srv.Termina(0);
    return true;
}

void TerminaSinBase(const Entorno& e, QWidget* padre) {
    e.srv.Mensaje(padre, QStringLiteral("Error Archivo: <VALTEMORA.MDB>, Imposible Abrir Valtemora®"),
                  QStringLiteral("Error"), Icono::Critico);
    e.sesion.Cn_Trabajo.reset();
    e.srv.Termina(1);
}
