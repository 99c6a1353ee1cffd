#include "Mantenimiento.h"
#include "Compactacion.h"
#include "Conexion.h"
#include "ErrorBD.h"
#include "Mod_Valtemora.h"
#include "Relaciones.h"
#include "Sesion.h"
#include <QFile>
#include <sqlite3.h>

namespace Mantenimiento {

QString RutaTemporal() { return S().RutaEnCarpeta(QStringLiteral("VALTEMORA.ZMT")); }

void CompactaBD() {
    Sesion& s = S();
    const QString ruta = s.V_RutaBase;
    s.Cn_Base.reset();
    bool fallo = false;
    ErrorBD error(0, QString());
    try {
        // Nobody else may hold the file while it is copied and replaced: an
        // exclusive lock proves that no other connection reads or writes it, and
        // the reserved lock kept during the copy keeps writers out until the
        // compacted file has taken its place.
        auto guarda = Conexion::Abre(ruta);
        sqlite3_busy_timeout(guarda->Manejador(), 1000);
        guarda->EjecutaScript(QStringLiteral("BEGIN EXCLUSIVE; COMMIT; BEGIN IMMEDIATE"));
        const QFile::Permissions permisos = QFile::permissions(ruta);
        Compactacion::CompactaArchivo(ruta, RutaTemporal());
        // The new file keeps the access rights the database had.
        QFile::setPermissions(ruta, permisos);
        guarda->EjecutaScript(QStringLiteral("ROLLBACK"));
    } catch (const ErrorBD& e) {
        fallo = true;
        error = e;
    }
    if (!AbreBaseDatos(ruta)) throw ErrorBD(SQLITE_CANTOPEN, QStringLiteral("Imposible Abrir Valtemora®"));
    if (fallo) throw error;
}

void Pro_Compacta() {
    CompactaBD();
    Relaciones::CreaRelaciones(*S().Cn_Base);
}

int BorraMovimientos(const QDate& desde, const QDate& hasta) {
    // Bounds as ISO date texts; the day after the last one as an exclusive bound
    // also catches a line whose date carries a time of day.
    return S().Cn_Base->Ejecuta(QStringLiteral("DELETE FROM TB_Factura WHERE F_FecApl >= ? AND F_FecApl < ?"),
                                {Valores::FechaISO(desde), Valores::FechaISO(hasta.addDays(1))});
}

QString Motivo(int codigo, const QString& texto) {
    if (codigo == SQLITE_BUSY || codigo == SQLITE_LOCKED)
        return QStringLiteral("La Base de Datos está siendo utilizada en otra estación de Trabajo o proceso.");
    return texto;
}

}  // namespace Mantenimiento
