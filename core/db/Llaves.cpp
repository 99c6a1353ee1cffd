#include "core/db/Llaves.h"
#include "core/db/ErrorBD.h"

using Valores::Identificador;

namespace Llaves {
namespace {

QString Lista(const QStringList& cols) {
    QStringList r;
    for (const auto& c : cols) r << Identificador(c);
    return r.join(QStringLiteral(", "));
}

// "P.a = H.x AND P.b = H.y"
QString Union(const QString& p, const QStringList& colsP, const QString& h, const QStringList& colsH) {
    QStringList r;
    for (int i = 0; i < colsP.size(); ++i)
        r << QStringLiteral("%1.%2 = %3.%4").arg(p, Identificador(colsP[i]), h, Identificador(colsH[i]));
    return r.join(QStringLiteral(" AND "));
}

QString NoNulos(const QString& h, const QStringList& colsH) {
    QStringList r;
    for (const auto& c : colsH) r << QStringLiteral("%1.%2 IS NOT NULL").arg(h, Identificador(c));
    return r.join(QStringLiteral(" AND "));
}

QStringList Disparadores(const QString& nombre) {
    return {nombre + QStringLiteral("_ins"), nombre + QStringLiteral("_upd"), nombre + QStringLiteral("_del"),
            nombre + QStringLiteral("_updp")};
}

}  // namespace

void CreaLlave(Conexion& cn, const QString& nombre, const QString& tabla, const QStringList& columnas) {
    cn.EjecutaScript(QStringLiteral("CREATE UNIQUE INDEX IF NOT EXISTS %1 ON %2 (%3)")
                         .arg(Identificador(nombre), Identificador(tabla), Lista(columnas)));
}

bool ExisteLlave(Conexion& cn, const QString& nombre) {
    return cn.Valor(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'index' AND name = ?"), {nombre})
               .toLongLong() > 0;
}

void CreaRelacion(Conexion& cn, const QString& nombre, const QString& hija, const QStringList& colsHija,
                  const QString& padre, const QStringList& colsPadre) {
    const QString H = Identificador(hija), P = Identificador(padre);
    cn.EjecutaScript(QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON %2 (%3)")
                         .arg(Identificador(QStringLiteral("Idx_") + nombre), H, Lista(colsHija)));
    const QString huerfanas = QStringLiteral("SELECT 1 FROM %1 AS H WHERE %2 AND NOT EXISTS "
                                             "(SELECT 1 FROM %3 AS P WHERE %4) LIMIT 1")
                                  .arg(H, NoNulos(QStringLiteral("H"), colsHija), P,
                                       Union(QStringLiteral("P"), colsPadre, QStringLiteral("H"), colsHija));
    if (cn.Valor(huerfanas).isValid())
        throw ErrorBD(-1, QStringLiteral("No se puede crear la relación %1: hay registros en %2 sin "
                                         "registro relacionado en %3")
                              .arg(nombre, hija, padre));
    const QStringList d = Disparadores(nombre);
    const QString msg = Valores::Literal(nombre);
    // Another workstation may make the same relation after the caller looked for it
    // (a restore after an import and one after a compaction, at once): made all
    // together or not at all, triggers already there are the same relation.
    cn.EjecutaScript(QStringLiteral("SAVEPOINT crea_relacion"));
    try {
    // A new or changed child row needs its parent.
    for (int k = 0; k < 2; ++k) {
        const QString cuando = k == 0 ? QStringLiteral("BEFORE INSERT ON %1").arg(H)
                                      : QStringLiteral("BEFORE UPDATE OF %1 ON %2").arg(Lista(colsHija), H);
        cn.EjecutaScript(QStringLiteral("CREATE TRIGGER IF NOT EXISTS %1 %2 FOR EACH ROW WHEN %3 AND NOT EXISTS "
                                        "(SELECT 1 FROM %4 AS P WHERE %5) BEGIN SELECT RAISE(ABORT, %6); END")
                             .arg(Identificador(d[k]), cuando, NoNulos(QStringLiteral("NEW"), colsHija), P,
                                  Union(QStringLiteral("P"), colsPadre, QStringLiteral("NEW"), colsHija), msg));
    }
    // A parent that still has rows can be neither deleted nor re-keyed.
    cn.EjecutaScript(QStringLiteral("CREATE TRIGGER IF NOT EXISTS %1 BEFORE DELETE ON %2 FOR EACH ROW WHEN EXISTS "
                                    "(SELECT 1 FROM %3 AS H WHERE %4) BEGIN SELECT RAISE(ABORT, %5); END")
                         .arg(Identificador(d[2]), P, H,
                              Union(QStringLiteral("H"), colsHija, QStringLiteral("OLD"), colsPadre), msg));
    QStringList cambia;
    for (const auto& c : colsPadre)
        cambia << QStringLiteral("NEW.%1 IS NOT OLD.%1").arg(Identificador(c));
    cn.EjecutaScript(QStringLiteral("CREATE TRIGGER IF NOT EXISTS %1 BEFORE UPDATE OF %2 ON %3 FOR EACH ROW WHEN (%4) "
                                    "AND EXISTS (SELECT 1 FROM %5 AS H WHERE %6) BEGIN SELECT RAISE(ABORT, %7); END")
                         .arg(Identificador(d[3]), Lista(colsPadre), P, cambia.join(QStringLiteral(" OR ")), H,
                              Union(QStringLiteral("H"), colsHija, QStringLiteral("OLD"), colsPadre), msg));
    } catch (...) {
        cn.EjecutaScript(QStringLiteral("ROLLBACK TO crea_relacion; RELEASE crea_relacion"));
        throw;
    }
    cn.EjecutaScript(QStringLiteral("RELEASE crea_relacion"));
}

void QuitaRelacion(Conexion& cn, const QString& nombre) {
    for (const auto& d : Disparadores(nombre))
        cn.EjecutaScript(QStringLiteral("DROP TRIGGER IF EXISTS %1").arg(Identificador(d)));
}

bool ExisteRelacion(Conexion& cn, const QString& nombre) {
    return cn.Valor(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'trigger' AND name = ?"),
                    {nombre + QStringLiteral("_ins")})
               .toLongLong() > 0;
}

}  // namespace Llaves
