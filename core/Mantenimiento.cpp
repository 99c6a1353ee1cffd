#include "core/Mantenimiento.h"
#include "core/db/Compactacion.h"
#include "core/db/Conexion.h"
#include "core/db/ErrorBD.h"
#include "core/Mod_Valtemora.h"
#include "core/ProcesosPendientes.h"
#include "core/Relaciones.h"

namespace Mantenimiento {

QString RutaTemporal(const QString& carpeta, const QString& ruta) {
    return Compactacion::RutaTemporal(carpeta, ruta, QStringLiteral("VALTEMORA.ZMT"));
}

// The compaction rewrites the file in place, through a rollback journal beside it:
// the file and its folder must be writable.
void VerificaEscritura(const QString& carpeta, const QString& ruta) { Compactacion::VerificaEscritura(ruta, ruta); }

void CompactaBD(std::unique_ptr<Conexion>& base, const QString& carpeta, const QString& ruta) {
    // One action of the person: its waits share one bound.
    PlazoEspera plazo;
    // A database the program may not write is refused before anything is done.
    VerificaEscritura(carpeta, ruta);
    // What a compaction through a copy left behind in an earlier version goes.
    Compactacion::QuitaRestos(ruta, RutaTemporal(carpeta, ruta));
    if (!(base && base->Abierta()) && !AbreBaseDatos(base, ruta))
        throw ErrorBD(ErrorBD::kApertura, QStringLiteral("Imposible Abrir Valtemora®"));
    ProcesosPendientes::EsperaImportacion(*base);
    Compactacion::CompactaEnSuLugar(*base);
}

void Pro_Compacta(std::unique_ptr<Conexion>& base, const QString& carpeta, const QString& ruta) {
    PlazoEspera plazo;
    CompactaBD(base, carpeta, ruta);
    // An import begun since the compaction makes them itself at its end.
    Relaciones::RestauraRelaciones(*base);
}

int BorraMovimientos(Conexion& base, const QDate& desde, const QDate& hasta) {
    PlazoEspera plazo;
    ProcesosPendientes::EsperaImportacion(base);
    Transaccion t(base);
    ProcesosPendientes::RechazaImportacion(base);
    // Bounds as ISO date texts; the day after the last one as an exclusive bound
    // also catches a line whose date carries a time of day.
    const int borradas = base.Ejecuta(QStringLiteral("DELETE FROM TB_Factura WHERE F_FecApl >= ? AND F_FecApl < ?"),
                                      {Valores::FechaISO(desde), Valores::FechaISO(hasta.addDays(1))});
    t.Confirma();
    return borradas;
}

}  // namespace Mantenimiento
