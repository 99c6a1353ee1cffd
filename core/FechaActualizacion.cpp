#include "core/FechaActualizacion.h"
#include "core/db/Conexion.h"
#include "core/db/Valores.h"
#include <QDateTime>

void GrabaFechaAct(Conexion& base) {
    base.Ejecuta(QStringLiteral("UPDATE TB_Parametro SET F_FUAct = ? WHERE rowid = "
                                "(SELECT min(rowid) FROM TB_Parametro)"),
                 {Valores::FechaHoraISO(QDateTime::currentDateTime())});
}

namespace {
// The end of the last import; invalid when none has ended.
QDateTime FechaAct(Conexion& base) {
    const QVariant v = base.Valor(QStringLiteral("SELECT F_FUAct FROM TB_Parametro LIMIT 1"));
    if (!v.isValid() || v.isNull()) return {};
    return Valores::FechaHoraDeISO(v.toString());
}
}  // namespace

// A new main database stores 11/11/1111 until its first import ends.
bool HuboImportacion(Conexion& base) {
    const QDateTime f = FechaAct(base);
    return f.isValid() && f.date() != QDate(1111, 11, 11);
}

QString LeeFechaAct(Conexion& base) {
    const QDateTime f = FechaAct(base);
    if (!f.isValid()) return QStringLiteral("11/11/1111");
    QString r = Valores::FechaPantalla(f.date());
    if (f.time() != QTime(0, 0)) r += QLatin1Char(' ') + f.time().toString(QStringLiteral("HH:mm:ss"));
    return r;
}
