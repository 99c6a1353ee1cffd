#include "core/Mantenimiento.h"
#include "core/db/Compactacion.h"
#include "core/db/Conexion.h"
#include "core/db/ErrorBD.h"
#include "core/Mod_Valtemora.h"
#include "core/Relaciones.h"

namespace Mantenimiento {

QString RutaTemporal(const QString& carpeta, const QString& ruta) {
    return Compactacion::RutaTemporal(carpeta, ruta, QStringLiteral("VALTEMORA.ZMT"));
}

void VerificaEscritura(const QString& carpeta, const QString& ruta) {
    Compactacion::VerificaEscritura(ruta, RutaTemporal(carpeta, ruta));
}

void CompactaBD(std::unique_ptr<Conexion>& base, const QString& carpeta, const QString& ruta) {
    // A database the program may not write is refused before anything is done.
    VerificaEscritura(carpeta, ruta);
    if (base) base->Cierra();
    bool fallo = false;
    ErrorBD error(0, QString());
    try {
        // Nobody else may hold the file while it is copied and replaced: an
        // exclusive lock proves that no other connection reads or writes it, and
        // the reserved lock kept during the copy keeps writers out until the
        // compacted file has taken its place.
        auto guarda = Conexion::Abre(ruta);
        guarda->EsperaOcupada(1000);
        guarda->EjecutaScript(QStringLiteral("BEGIN EXCLUSIVE; COMMIT; BEGIN IMMEDIATE"));
        Compactacion::CompactaArchivo(ruta, RutaTemporal(carpeta, ruta));
        guarda->EjecutaScript(QStringLiteral("ROLLBACK"));
    } catch (const ErrorBD& e) {
        fallo = true;
        error = e;
    }
    if (!AbreBaseDatos(base, ruta)) throw ErrorBD(ErrorBD::kApertura, QStringLiteral("Imposible Abrir Valtemora®"));
    if (fallo) throw error;
}

void Pro_Compacta(std::unique_ptr<Conexion>& base, const QString& carpeta, const QString& ruta) {
    CompactaBD(base, carpeta, ruta);
    Relaciones::CreaRelaciones(*base);
}

int BorraMovimientos(Conexion& base, const QDate& desde, const QDate& hasta) {
    // Bounds as ISO date texts; the day after the last one as an exclusive bound
    // also catches a line whose date carries a time of day.
    return base.Ejecuta(QStringLiteral("DELETE FROM TB_Factura WHERE F_FecApl >= ? AND F_FecApl < ?"),
                        {Valores::FechaISO(desde), Valores::FechaISO(hasta.addDays(1))});
}

QString Motivo(int codigo, const QString& texto) {
    if (ErrorBD(codigo, texto).EsOcupada())
        return QStringLiteral("La Base de Datos está siendo utilizada en otra estación de Trabajo o proceso.");
    return texto;
}

}  // namespace Mantenimiento
