#include "core/Mantenimiento.h"
#include "core/db/Compactacion.h"
#include "core/db/Conexion.h"
#include "core/db/ErrorBD.h"
#include "core/Mod_Valtemora.h"
#include "core/Relaciones.h"
#include "core/Sesion.h"

namespace Mantenimiento {

QString RutaTemporal() {
    Sesion& s = S();
    return Compactacion::RutaTemporal(s.carpeta, s.V_RutaBase, QStringLiteral("VALTEMORA.ZMT"));
}

// The compaction rewrites the file in place, through a rollback journal beside it:
// the file and its folder must be writable.
void VerificaEscritura() { Compactacion::VerificaEscritura(S().V_RutaBase, S().V_RutaBase); }

void CompactaBD() {
    Sesion& s = S();
    const QString ruta = s.V_RutaBase;
    // A database the program may not write is refused before anything is done.
    VerificaEscritura();
    // What a compaction through a copy left behind in an earlier version goes.
    Compactacion::QuitaRestos(ruta, RutaTemporal());
    if (!BaseDatosAbierta() && !AbreBaseDatos(ruta))
        throw ErrorBD(ErrorBD::kApertura, QStringLiteral("Imposible Abrir Valtemora®"));
    Compactacion::CompactaEnSuLugar(*s.Cn_Base);
}

void Pro_Compacta() {
    CompactaBD();
    Relaciones::CreaRelaciones(*S().Cn_Base);
}

int BorraMovimientos(Conexion& base, const QDate& desde, const QDate& hasta) {
    // Bounds as ISO date texts; the day after the last one as an exclusive bound
    // also catches a line whose date carries a time of day.
    return base.Ejecuta(QStringLiteral("DELETE FROM TB_Factura WHERE F_FecApl >= ? AND F_FecApl < ?"),
                        {Valores::FechaISO(desde), Valores::FechaISO(hasta.addDays(1))});
}

}  // namespace Mantenimiento
