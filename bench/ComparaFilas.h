#pragma once
// What the engine benchmarks use to pair a run of the program with the least work
// that gives the same rows: the CPU time of the process, a copy of a result table and
// the check that a table holds the same rows as that copy.
#include "core/db/Conexion.h"
#include <QString>
#include <QStringList>
#include <sys/resource.h>

namespace ComparaFilas {

// Seconds of CPU this process has used so far (user and system).
inline double SegundosCPU() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// Keeps the rows of `tabla` in a TEMP table of the connection named `copia`.
inline void Copia(Conexion& cn, const QString& tabla, const QString& copia) {
    cn.Ejecuta(QStringLiteral("DROP TABLE IF EXISTS temp.%1").arg(copia));
    cn.Ejecuta(QStringLiteral("CREATE TEMP TABLE %1 AS SELECT * FROM %2").arg(copia, tabla));
}

// Whether `tabla` holds the rows of the copy: as many rows, and every row of the copy
// matched by the row of the same key (`claves`, Null equal to Null) whose texts are
// the same and whose numbers differ by less than half a cent. `diferencia` tells the
// first difference found.
inline bool Iguales(Conexion& cn, const QString& tabla, const QString& copia, const QStringList& claves,
                    QString* diferencia) {
    const qint64 a = cn.Valor(QStringLiteral("SELECT count(*) FROM %1").arg(tabla)).toLongLong();
    const qint64 b = cn.Valor(QStringLiteral("SELECT count(*) FROM temp.%1").arg(copia)).toLongLong();
    if (a != b) {
        *diferencia = QStringLiteral("%1 filas contra %2").arg(b).arg(a);
        return false;
    }
    QStringList on, distinto;
    Sentencia cols = cn.Prepara(QStringLiteral("SELECT name FROM pragma_table_info(?, 'temp')"));
    cols.Liga(1, copia);
    while (cols.Paso()) {
        const QString c = cols.Texto(0);
        if (claves.contains(c)) on << QStringLiteral("x.%1 IS y.%1").arg(c);
        else
            distinto << QStringLiteral("(CASE WHEN typeof(x.%1) IN ('integer', 'real') AND typeof(y.%1) IN ('integer', 'real') "
                                       "THEN abs(x.%1 - y.%1) >= 0.005 ELSE x.%1 IS NOT y.%1 END)")
                            .arg(c);
    }
    const QString sql = QStringLiteral("SELECT x.F_Nv, x.F_N1, x.F_N2, x.F_N3, x.F_N4 FROM temp.%1 AS x LEFT JOIN %2 AS y ON %3 "
                                       "WHERE y.rowid IS NULL OR %4 LIMIT 1")
                            .arg(copia, tabla, on.join(QStringLiteral(" AND ")), distinto.join(QStringLiteral(" OR ")));
    Sentencia q = cn.Prepara(sql);
    if (!q.Paso()) return true;
    *diferencia = QStringLiteral("fila %1 [%2|%3|%4|%5]").arg(q.Texto(0), q.Texto(1), q.Texto(2), q.Texto(3), q.Texto(4));
    return false;
}

}  // namespace ComparaFilas
