/*
 * Builds SQLite text: expressions that turn date and concept codes into sortable forms and buckets
 * into percentages, and UPDATE statements that apply them to a result table. The caller's
 * expression is put in through QString::arg. The Sql builders reuse the same expressions, so both
 * give equal values.
 */
#include "results/AjusteResultado.h"

QString DiaDeFecha(const QString& codigo) {
    // The ISO pattern is tested first, and dd/MM/yyyy is rearranged into yyyy-MM-dd for julianday.
    // No match gives NULL and coalesce takes the no-date day; for example '29/04/1969' gives 1.
    return QStringLiteral(
               "CAST(round(coalesce("
               "CASE WHEN %1 GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]*' THEN julianday(substr(%1, 1, 10)) "
               "WHEN %1 GLOB '[0-9][0-9]/[0-9][0-9]/[0-9][0-9][0-9][0-9]*' "
               "THEN julianday(substr(%1, 7, 4) || '-' || substr(%1, 4, 2) || '-' || substr(%1, 1, 2)) END, "
               "julianday('1111-11-11')) - julianday('1969-04-28')) AS INTEGER)")
        .arg(codigo);
}

// Only position 7 being a digit is checked before the parts are cut out; for example '01/05/1969'
// gives 3.
QString DiaDeFechaDeRejilla(const QString& codigo) {
    // A year before the era is written with its sign: no date, as for the general reading.
    return QStringLiteral("iif(substr(%1, 7, 1) BETWEEN '0' AND '9', "
                          "CAST(julianday(substr(%1, 7, 4) || '-' || substr(%1, 4, 2) || '-' || substr(%1, 1, 2)) - "
                          "julianday('1969-04-28') AS INTEGER), "
                          "CAST(julianday('1111-11-11') - julianday('1969-04-28') AS INTEGER))")
        .arg(codigo);
}

namespace {
QString CondicionUnDigito(const QString& codigo, bool vacios) {
    const QString valor = QStringLiteral("ValTexto(%1)").arg(codigo);
    // With vacios, zero and negative values also match; without it, only 1 to 9 do.
    return vacios ? valor + QStringLiteral(" < 10") : QStringLiteral("%1 > 0 AND %1 < 10").arg(valor);
}
// Trims and prefixes one blank, so '7' becomes ' 7' and NULL becomes one blank.
QString ConBlanco(const QString& codigo) { return QStringLiteral("' ' || trim(IFNULL(%1, ''))").arg(codigo); }
}  // namespace

QString CodigoUnDigito(const QString& codigo, bool vacios) {
    // A code that fails the condition keeps its text unchanged.
    return QStringLiteral("CASE WHEN %1 THEN %2 ELSE %3 END").arg(CondicionUnDigito(codigo, vacios), ConBlanco(codigo), codigo);
}

QString CodigoUnDigitoDeRejilla(const QString& codigo, bool vacios) {
    // The numeric reading stops at an exponent's letter: a code with one reads its
    // mantissa, one digit before the point (its sign the number's). Any other code is
    // a plain number or empty, read as SQLite reads it.
    const QString exponente = QStringLiteral("instr(%1, 'e') > 0").arg(codigo);
    const QString numero = QStringLiteral("CAST(%1 AS REAL)").arg(codigo);
    // With vacios an exponent code is always rewritten; without it, only when it has no leading
    // minus.
    const QString condicion =
        vacios ? QStringLiteral("%1 < 10 OR %2").arg(numero, exponente)
               : QStringLiteral("CASE WHEN %2 THEN substr(%3, 1, 1) <> '-' ELSE %1 > 0 AND %1 < 10 END")
                     .arg(numero, exponente, codigo);
    return QStringLiteral("CASE WHEN %1 THEN %2 ELSE %3 END").arg(condicion, ConBlanco(codigo), codigo);
}

QString PorcentajeDelSaldo(const QString& cifra, const QString& saldo) {
    // CAST to REAL avoids integer division: a bucket of 250 on a balance of 1000 gives 25.0.
    return QStringLiteral("CASE WHEN IFNULL(%2, 0) <> 0 THEN CAST(%1 AS REAL) / %2 * 100 ELSE 0 END").arg(cifra, saldo);
}

QString SqlDiasDeFecha(const QString& tabla, int nivel, ParametrosNombrados& v) {
    // The level number is both the column suffix and the bound WHERE value, so only rows of that
    // level change.
    return QStringLiteral("UPDATE %1 SET F_O%2 = %3 WHERE F_Nv = %4")
        .arg(tabla)
        .arg(nivel)
        .arg(DiaDeFecha(QStringLiteral("F_N%1").arg(nivel)), v.Pon(QStringLiteral("nivel"), nivel));
}

QString SqlCodigoUnDigito(const QString& tabla, int nivel, bool vacios) {
    const QString col = QStringLiteral("F_N%1").arg(nivel);
    // The condition becomes the WHERE clause, so rows that don't match are not written at all.
    return QStringLiteral("UPDATE %1 SET %2 = %3 WHERE %4").arg(tabla, col, ConBlanco(col), CondicionUnDigito(col, vacios));
}

QString SqlNiega(const QString& tabla, const QStringList& columnas) {
    QStringList sets;
    // One SET per column, for example "F_C1 = (F_C1 * -1)".
    for (const QString& c : columnas) sets << QStringLiteral("%1 = (%1 * -1)").arg(c);
    return QStringLiteral("UPDATE %1 SET %2").arg(tabla, sets.join(QStringLiteral(", ")));
}

QString SqlPorcentajesDelSaldo(const QString& tabla) {
    QStringList sets;
    // F_C1 is not in the SET list, so every bucket divides by the same balance.
    for (int k = 2; k <= 8; ++k)
        sets << QStringLiteral("F_C%1 = %2").arg(k).arg(PorcentajeDelSaldo(QStringLiteral("F_C%1").arg(k), QStringLiteral("F_C1")));
    return QStringLiteral("UPDATE %1 SET %2").arg(tabla, sets.join(QStringLiteral(", ")));
}
