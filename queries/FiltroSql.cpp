/*
 * Turns a builder's filter rows into SQL pieces: it maps the nine listed operators to their SQL
 * form by position, writes conditions over named marks, renders columns and sums as the grid shows
 * them so a pattern matches the displayed text, reads quoted literals back, and words the
 * refusals. OperadorSql and CondicionSql depend on the order of OperadoresFiltroSql, and
 * CodigoDeRejilla reuses TextoDeRejilla's date form.
 */
#include "queries/FiltroSql.h"
#include "core/db/Valores.h"

const QStringList& OperadoresFiltroSql() {
    static const QStringList ops{QStringLiteral("="),     QStringLiteral("<>"),   QStringLiteral(">"),
                                 QStringLiteral("<"),     QStringLiteral(">="),   QStringLiteral("<="),
                                 QStringLiteral("Lista"), QStringLiteral("LIKE"), QStringLiteral("NOT LIKE")};
    return ops;
}

const char* OperadorSql(const QString& op) {
    // Parallel to OperadoresFiltroSql by index ("Lista" at 6 becomes "IN"), so an operator added
    // to one list must be added at the same place in the other.
    static const char* const sql[] = {"=", "<>", ">", "<", ">=", "<=", "IN", "LIKE", "NOT LIKE"};
    const int i = int(OperadoresFiltroSql().indexOf(op));
    return i < 0 ? nullptr : sql[i];
}

QString CondicionSql(const QString& expr, const QString& op, const QStringList& marcas) {
    if (op == QLatin1String("Lista")) return QStringLiteral("%1 IN (%2)").arg(expr, marcas.join(QStringLiteral(", ")));
    return QStringLiteral("%1 %2 %3").arg(expr, QLatin1String(OperadorSql(op)), marcas.value(0));
}

QString TextoDeRejilla(const QString& columna, ClaseColumnaFiltro clase) {
    switch (clase) {
    // The '%.15g' form drops zero decimals, so 2.0 gives "2" and 1250.50 gives "1250.5".
    case ClaseColumnaFiltro::Numero: return QStringLiteral("iif(%1 IS NULL, NULL, printf('%.15g', %1))").arg(columna);
    case ClaseColumnaFiltro::Fecha: return QStringLiteral("strftime('%d/%m/%Y', %1)").arg(columna);
    case ClaseColumnaFiltro::Texto: break;
    }
    return columna;
}

QString CondicionPatronCifra(const QString& suma, bool negada, const QString& op, const QString& marca) {
    const QString y = (negada ? QStringLiteral("(-(%1))") : QStringLiteral("(%1)")).arg(suma);
    // The grid's text of the amount; the same without grouping; and short, without
    // the zero decimals (it always has two, so the trim stops at the point).
    const QString rejilla = QStringLiteral("CifraPantalla(%1)").arg(y);
    const QString llano = QStringLiteral("replace(%1, ',', '')").arg(rejilla);
    const QString corto = QStringLiteral("rtrim(rtrim(%1, '0'), '.')").arg(llano);
    const bool no = op == QLatin1String("NOT LIKE");
    // With LIKE the pattern may match any of the three texts (OR); with NOT LIKE it must match
    // none (AND). A sum of 250 gives "250.00", "250.00" and "250".
    return QStringLiteral("(%1 %4 %5 %6 %2 %4 %5 %6 %3 %4 %5)")
        .arg(rejilla, llano, corto, QLatin1String(OperadorSql(op)), marca,
             no ? QStringLiteral("AND") : QStringLiteral("OR"));
}

QString CodigoDeRejilla(const QString& columna, ClaseColumnaFiltro clase) {
    switch (clase) {
    case ClaseColumnaFiltro::Numero: return QStringLiteral("iif(%1 IS NULL, '', printf('%.15g', %1))").arg(columna);
    // Null becomes the empty code because strftime of Null is Null.
    case ClaseColumnaFiltro::Fecha: return QStringLiteral("IFNULL(%1, '')").arg(TextoDeRejilla(columna, clase));
    case ClaseColumnaFiltro::Texto: break;
    }
    return QStringLiteral("IFNULL(%1, '')").arg(columna);
}

std::optional<QStringList> LeeLiterales(const QString& s, bool lista) {
    QStringList r;
    qsizetype i = 0;
    const qsizetype n = s.size();
    for (;;) {
        // Each piece must open with a quote, so an empty text or leading blanks are refused.
        if (i >= n || s[i] != QLatin1Char('\'')) return std::nullopt;
        ++i;
        QString v;
        for (;;) {
            if (i >= n) return std::nullopt;
            if (s[i] == QLatin1Char('\'')) {
                // A doubled quote is one quote of the value: "'O''Neil'" reads as O'Neil.
                if (i + 1 < n && s[i + 1] == QLatin1Char('\'')) {
                    v += QLatin1Char('\'');
                    i += 2;
                    continue;
                }
                ++i;
                break;
            }
            v += s[i++];
        }
        r << v;
        // The text must end right after a closing quote. With `lista`, "'a','b'" gives a and b,
        // while "'a', 'b'" is refused because the blank after the comma is no quote.
        if (i == n) return r;
        if (!lista || s[i] != QLatin1Char(',')) return std::nullopt;
        ++i;
    }
}

std::optional<QString> SeparadorEnValor(const QString& valor, const QString& separadores) {
    // The refusal names the first separator in `separadores` order that the value holds, not the
    // first one met in the value.
    for (QChar c : separadores)
        if (valor.contains(c))
            return QStringLiteral("Imposible utilizar %1 en el Valor del Filtro").arg(c) + QLatin1Char('\n') +
                   QStringLiteral("Es el separador de las Consultas Grabadas");
    return std::nullopt;
}

std::optional<QString> SeparadorEnTitulo(const QStringList& titulos, const QString& separadores) {
    for (const QString& t : titulos)
        for (QChar c : separadores)
            if (t.contains(c))
                return QStringLiteral("El Título del Filtro [%1] contiene %2, separador de las Consultas Grabadas").arg(t, QString(c)) +
                       QLatin1Char('\n') + QStringLiteral("Cámbielo en Descripciones de Sub-Clasificaciones");
    return std::nullopt;
}

QString FiltroNoValido(int fila, const QString& que) {
    return QStringLiteral("Filtro %1 no válido: %2").arg(fila).arg(que);
}

QString ValorTrasAyudaFiltro(const QString& operador, const QString& valor, const QString& clave) {
    // A value of blanks only is replaced outright. "A,B" and key "C" give "A,B,C".
    if (operador == QLatin1String("Lista") && !valor.trimmed().isEmpty()) return valor + QLatin1Char(',') + clave;
    return clave;
}
