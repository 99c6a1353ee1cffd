#include "results/AjusteResultado.h"

QString SqlDiasDeFecha(const QString& tabla, int nivel) {
    const QString col = QStringLiteral("F_N%1").arg(nivel);
    const QString dia =
        QStringLiteral(
            "CAST(round(coalesce("
            "CASE WHEN %1 GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]*' THEN julianday(substr(%1, 1, 10)) "
            "WHEN %1 GLOB '[0-9][0-9]/[0-9][0-9]/[0-9][0-9][0-9][0-9]*' "
            "THEN julianday(substr(%1, 7, 4) || '-' || substr(%1, 4, 2) || '-' || substr(%1, 1, 2)) END, "
            "julianday('1111-11-11')) - julianday('1969-04-28')) AS INTEGER)")
            .arg(col);
    return QStringLiteral("UPDATE %1 SET F_O%2 = %3 WHERE F_Nv = ?").arg(tabla).arg(nivel).arg(dia);
}

QString SqlCodigoUnDigito(const QString& tabla, int nivel, bool vacios) {
    const QString col = QStringLiteral("F_N%1").arg(nivel);
    const QString valor = QStringLiteral("ValTexto(%1)").arg(col);
    const QString condicion =
        vacios ? valor + QStringLiteral(" < 10") : QStringLiteral("%1 > 0 AND %1 < 10").arg(valor);
    return QStringLiteral("UPDATE %1 SET %2 = ' ' || trim(IFNULL(%2, '')) WHERE %3").arg(tabla, col, condicion);
}

QString SqlNiega(const QString& tabla, const QStringList& columnas) {
    QStringList sets;
    for (const QString& c : columnas) sets << QStringLiteral("%1 = (%1 * -1)").arg(c);
    return QStringLiteral("UPDATE %1 SET %2").arg(tabla, sets.join(QStringLiteral(", ")));
}

QString SqlPorcentajesDelSaldo(const QString& tabla) {
    QStringList sets;
    for (int k = 2; k <= 8; ++k)
        sets << QStringLiteral("F_C%1 = CASE WHEN IFNULL(F_C1, 0) <> 0 THEN CAST(F_C%1 AS REAL) / F_C1 * 100 ELSE 0 END")
                    .arg(k);
    return QStringLiteral("UPDATE %1 SET %2").arg(tabla, sets.join(QStringLiteral(", ")));
}
