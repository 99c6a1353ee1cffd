#include "core/Mantenimiento.h"
#include "core/db/Compactacion.h"
#include "core/db/Conexion.h"
#include "core/db/ErrorBD.h"
#include "core/Mod_Valtemora.h"
#include "core/Relaciones.h"
#include "core/Sesion.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <sys/stat.h>

namespace Mantenimiento {

namespace {
// The file itself when the path is a link, so that the compacted copy replaces
// the file and not the link.
QString ArchivoReal(const QString& ruta) {
    const QString real = QFileInfo(ruta).canonicalFilePath();
    return real.isEmpty() ? ruta : real;
}

bool MismoSistemaDeArchivos(const QString& a, const QString& b) {
    struct stat sa {}, sb {};
    return ::stat(QFile::encodeName(a).constData(), &sa) == 0 && ::stat(QFile::encodeName(b).constData(), &sb) == 0 &&
           sa.st_dev == sb.st_dev;
}
}  // namespace

QString RutaTemporal() {
    // The compacted copy takes the database's place by a rename, which only works
    // inside one file system: the program folder when the database lies on its file
    // system, otherwise the database's own folder.
    Sesion& s = S();
    const QString carpetaBase = QFileInfo(ArchivoReal(s.V_RutaBase)).absolutePath();
    if (MismoSistemaDeArchivos(s.carpeta, carpetaBase)) return s.RutaEnCarpeta(QStringLiteral("VALTEMORA.ZMT"));
    return QDir(carpetaBase).filePath(QStringLiteral("VALTEMORA.ZMT"));
}

void CompactaBD() {
    Sesion& s = S();
    const QString ruta = s.V_RutaBase;
    if (s.Cn_Base) s.Cn_Base->Cierra();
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
        const QString real = ArchivoReal(ruta);
        const QFile::Permissions permisos = QFile::permissions(real);
        Compactacion::CompactaArchivo(real, RutaTemporal());
        // The new file keeps the access rights the database had.
        QFile::setPermissions(real, permisos);
        guarda->EjecutaScript(QStringLiteral("ROLLBACK"));
    } catch (const ErrorBD& e) {
        fallo = true;
        error = e;
    }
    if (!AbreBaseDatos(ruta)) throw ErrorBD(ErrorBD::kApertura, QStringLiteral("Imposible Abrir Valtemora®"));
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
    if (ErrorBD(codigo, texto).EsOcupada())
        return QStringLiteral("La Base de Datos está siendo utilizada en otra estación de Trabajo o proceso.");
    return texto;
}

}  // namespace Mantenimiento
