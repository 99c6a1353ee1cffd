#include "core/Nombres.h"
#include "core/db/Conexion.h"
#include "core/Rutinas.h"

namespace {

// Runs a cached lookup and answers the trimmed first column of its first row, or
// the fixed answer. A row whose name is Null counts as not found: an empty name in a
// result table would read as a missing column, the fixed text says what happened.
// The statement is reset at once so that no read lock outlives the lookup.
QString Busca(Conexion& cn, const QString& sql, const Parametros& p, const QString& siNoHay) {
    Sentencia& s = cn.Cacheada(sql);
    s.Liga(p);
    QString r = siNoHay;
    if (s.Paso() && !s.EsNulo(0)) r = Rutinas::Recorta(s.Texto(0));
    s.Reinicia();
    return r;
}

}  // namespace

// The first row is the first in table order, as the rows were written.
QString NombreSubCls(Conexion& cn, const QString& tipo, int num, const QString& codigo) {
    return Busca(cn,
                 QStringLiteral("SELECT F_NomCls FROM TB_SubCls WHERE F_Tipo = ? AND F_NumCls = ? "
                                "AND F_ClaCls = ? ORDER BY rowid LIMIT 1"),
                 {tipo, num, codigo}, kSinDescripcion);
}

QString TituloSubCls(Conexion& cn, const QString& tipo, int num) {
    return Busca(cn,
                 QStringLiteral("SELECT F_TitCls FROM TB_TitCls WHERE F_Tipo = ? AND F_NumCls = ? "
                                "ORDER BY rowid LIMIT 1"),
                 {tipo, num}, QString::number(num));
}

