#include "queries/FiltroConsulta.h"
#include "core/Rutinas.h"
#include "queries/FiltroSql.h"

QString LiteralSql(const QString& texto) {
    QString r = texto;
    r.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + r + QLatin1Char('\'');
}

QString ValorSqlTexto(const QString& operador, const QString& valor) {
    if (operador != QLatin1String("Lista")) return LiteralSql(valor);
    QStringList piezas;
    for (const QString& p : valor.split(QLatin1Char(','))) piezas << LiteralSql(p);
    return piezas.join(QLatin1Char(','));
}

QString CodificaFiltro(const std::vector<QStringList>& filas) {
    QString t = QStringLiteral("@");
    for (const QStringList& fila : filas)
        for (const QString& celda : fila) t += celda + QLatin1Char('@');
    return t;
}

std::optional<std::vector<QStringList>> DecodificaFiltro(const QString& texto, int columnas) {
    std::vector<QStringList> filas;
    if (texto.trimmed().size() <= 1) {
        if (texto.trimmed().isEmpty() || texto.trimmed() == QLatin1String("@")) return filas;
        return std::nullopt;
    }
    if (columnas < 1 || !texto.startsWith(QLatin1Char('@')) || !texto.endsWith(QLatin1Char('@')))
        return std::nullopt;
    QStringList piezas = texto.split(QLatin1Char('@'));
    // The empty texts before the first and after the last "@".
    piezas.removeFirst();
    piezas.removeLast();
    if (piezas.isEmpty() || piezas.size() % columnas != 0) return std::nullopt;
    for (qsizetype i = 0; i < piezas.size(); i += columnas) filas.push_back(piezas.mid(i, columnas));
    return filas;
}

std::optional<RechazoConsulta> RevisaFiltros(const std::vector<FiltroConsulta>& filas, const ReglasFiltro& reglas) {
    int r = 0;
    auto rechazo = [&](const QString& que) { return RechazoConsulta{FiltroNoValido(r, que), QStringLiteral("Error"), TrasRechazo::Nada, r}; };
    for (const FiltroConsulta& f : filas) {
        ++r;
        const QString& letra = f.tipo;
        if (letra != QLatin1String("C") && letra != QLatin1String("V") && letra != QLatin1String("N"))
            return rechazo(QStringLiteral("tipo desconocido [%1]").arg(letra));
        if (!OperadorSql(f.operador)) return rechazo(QStringLiteral("operador desconocido [%1]").arg(f.operador));
        if (letra == QLatin1String("N")) {
            if (!reglas.cifra(f.expresion)) return rechazo(QStringLiteral("cifra desconocida [%1]").arg(f.expresion));
            continue;
        }
        if (auto malo = reglas.campo(f.expresion, letra)) return rechazo(*malo);
        if (letra == QLatin1String("V")) continue;
        const auto valores = LeeLiterales(f.valor, f.operador == QLatin1String("Lista"));
        if (!valores) return rechazo(QStringLiteral("valor mal formado [%1]").arg(f.valor));
        if (reglas.valores)
            if (auto malo = reglas.valores(f.expresion, f.operador, *valores)) return rechazo(*malo);
    }
    return std::nullopt;
}

namespace {

// A number as bound: LIKE compares it as text.
QVariant Numero(double v, const QString& operador) {
    if (operador == QLatin1String("LIKE") || operador == QLatin1String("NOT LIKE")) return QString::number(v, 'g', 15);
    return v;
}

// The operator that keeps a comparison true when both sides are negated.
QString Espejo(const QString& op) {
    if (op == QLatin1String(">")) return QStringLiteral("<");
    if (op == QLatin1String("<")) return QStringLiteral(">");
    if (op == QLatin1String(">=")) return QStringLiteral("<=");
    if (op == QLatin1String("<=")) return QStringLiteral(">=");
    return op;
}

}  // namespace

QVariant ValorNumerico(const QString& valor, const QString& operador) { return Numero(Rutinas::Val(valor), operador); }

CondicionesFiltro ArmaCondiciones(const std::vector<FiltroConsulta>& filas, const LectorFiltro& lector) {
    CondicionesFiltro c;
    for (const FiltroConsulta& f : filas) {
        const QString& op = f.operador;
        if (f.tipo == QLatin1String("N")) {
            double v = Rutinas::Val(f.valor);
            QString o = op;
            if (lector.invertidas) {
                v = -v;
                o = Espejo(op);
            }
            if (lector.cifra) c.teniendo << CondicionSql(lector.cifra(f.expresion), o, 1);
            c.sumas.push_back({f.expresion, o});
            c.valTeniendo.push_back(Numero(v, op));
            continue;
        }
        const QString columna = lector.columna(f.expresion);
        if (f.tipo == QLatin1String("V")) {
            // A pattern against the number as the grid shows it ("5000", not "5000.0"),
            // as typed, like a text row's pattern on a number column.
            if (op == QLatin1String("LIKE") || op == QLatin1String("NOT LIKE")) {
                const CondicionFiltro k = CondicionTexto(columna, ClaseColumnaFiltro::Numero, op, {f.valor.trimmed()});
                c.donde << k.sql;
                c.valDonde.insert(c.valDonde.end(), k.valores.begin(), k.valores.end());
                continue;
            }
            c.donde << CondicionSql(columna, op, 1);
            c.valDonde.push_back(ValorNumerico(f.valor, op));
            continue;
        }
        // A number or date column: a pattern against the text the grid shows, any other
        // operator against the stored value.
        const CondicionFiltro k =
            CondicionTexto(columna, lector.clase(f.expresion), op, *LeeLiterales(f.valor, op == QLatin1String("Lista")));
        c.donde << k.sql;
        c.valDonde.insert(c.valDonde.end(), k.valores.begin(), k.valores.end());
    }
    return c;
}

QString CondicionesFiltro::Donde() const {
    return donde.isEmpty() ? QString() : QStringLiteral("AND ") + donde.join(QStringLiteral(" AND ")) + QLatin1Char(' ');
}

QString CondicionesFiltro::Teniendo() const {
    return teniendo.isEmpty() ? QString()
                              : QStringLiteral("HAVING ") + teniendo.join(QStringLiteral(" AND ")) + QLatin1Char(' ');
}
