#include "queries/PlanNiveles.h"
#include "queries/MarcoCorrida.h"
#include "core/Nombres.h"
#include "core/db/Valores.h"

namespace {
const QString kComa = QStringLiteral(", ");
}

QStringList PlanNiveles::Claves(const QStringList& extra) const {
    QStringList r;
    for (int L = 1; L <= Cuantos(); ++L) r << QStringLiteral("%1 AS k%2").arg(niveles_[size_t(L - 1)].codigo).arg(L);
    for (int L = 1; L <= Cuantos(); ++L)
        if (ConNombre(L)) r << QStringLiteral("%1 AS e%2").arg(QLatin1String(Campo(L)->nombres.columna)).arg(L);
    return r + extra;
}

QStringList PlanNiveles::Alias(const QStringList& extra) const {
    QStringList r;
    for (int L = 1; L <= Cuantos(); ++L) r << QStringLiteral("k%1").arg(L);
    for (int L = 1; L <= Cuantos(); ++L)
        if (ConNombre(L)) r << QStringLiteral("e%1").arg(L);
    for (const QString& e : extra) r << e.section(QStringLiteral(" AS "), -1);
    return r;
}

QString PlanNiveles::AgrupaPosiciones(qsizetype n) {
    QStringList r;
    for (qsizetype i = 1; i <= n; ++i) r << QString::number(i);
    return QStringLiteral("GROUP BY ") + r.join(kComa);
}

QString PlanNiveles::Grupos(const QString& fuente, const QStringList& sumas, const QStringList& extra) const {
    const QStringList claves = Claves(extra);
    return QStringLiteral("g AS MATERIALIZED (SELECT ") + (claves + sumas).join(kComa) + QLatin1Char(' ') + fuente +
           AgrupaPosiciones(claves.size()) + QLatin1Char(')');
}

QStringList PlanNiveles::Codigos(int L) {
    QStringList r;
    for (int j = 1; j <= 4; ++j) r << (j <= L ? QStringLiteral("k%1").arg(j) : QStringLiteral("''"));
    return r;
}

QStringList PlanNiveles::Grupo(int L) const {
    QStringList r;
    for (int j = 1; j <= L; ++j) r << QStringLiteral("k%1").arg(j);
    if (ConNombre(L)) r << QStringLiteral("e%1").arg(L);
    return r;
}

QStringList PlanNiveles::Orden(int L) {
    QStringList r;
    for (int j = 1; j <= 4; ++j) r << (j <= L ? QStringLiteral("0") : QStringLiteral("99999"));
    return r;
}

QString PlanNiveles::Nombre(int L, const QString& catalogo, bool tituloSiVacio, Parametros& v) const {
    const QString titulo = QStringLiteral("? || ' [ ' || k%1 || ' ]'").arg(L);
    auto conTitulo = [&](const QString& e) {
        v.push_back(niveles_[size_t(L - 1)].titulo);
        return e;
    };
    if (ConNombre(L)) {
        if (!tituloSiVacio) return QStringLiteral("e%1").arg(L);
        return conTitulo(QStringLiteral("CASE WHEN e%1 = '' THEN %2 ELSE e%1 END").arg(L).arg(titulo));
    }
    if (ConCatalogo(L)) return catalogo;
    return conTitulo(titulo);
}

QString FilaTotal(const QStringList& figuras, const QStringList& cola, const QString& desde) {
    QStringList r{QStringLiteral("SELECT 9, '', '', '', '', 'TOTAL CONSULTA'")};
    r << figuras << PlanNiveles::Orden(0) << cola;
    return r.join(kComa) + QLatin1Char(' ') + desde + QStringLiteral(" HAVING count(*) > 0");
}

QString BorraCeros(const QString& tabla, const QStringList& cifras) {
    return QStringLiteral("DELETE FROM %1 WHERE ").arg(tabla) + CondicionCeros(cifras);
}

QString NombreCatalogo(const QString& campo, const QString& codigo, const QString& parte) {
    auto busca = [&](const QString& select, const QString& donde, const QString& siNoHay, bool claveVacia) {
        QString e = QStringLiteral("COALESCE((SELECT trim(%1, ' ') FROM %2 ORDER BY rowid LIMIT 1), %3)")
                        .arg(select, donde, Valores::Literal(siNoHay));
        if (claveVacia)
            e = QStringLiteral("CASE WHEN trim(IFNULL(%1, ''), ' ') = '' THEN %2 ELSE %3 END")
                    .arg(codigo, Valores::Literal(siNoHay), e);
        return e;
    };
    // A concept: `donde` holds %1 for its number, the code as Val reads it (ValTexto),
    // whole.
    auto concepto = [&](const QString& select, const QString& donde) {
        const QString numero = QStringLiteral("CAST(ValTexto(%1) AS INTEGER)").arg(codigo);
        return QStringLiteral("CASE WHEN %1 = 0 THEN %3 ELSE %2 END")
            .arg(numero, busca(select, donde.arg(numero), kConceptoNoRegistrado, false),
                 Valores::Literal(kConceptoNoRegistrado));
    };
    if (campo == QLatin1String("F_ClaRep"))
        return busca(QStringLiteral("F_NomVen"), QStringLiteral("TB_Vendedor WHERE F_ClaVen = %1").arg(codigo),
                     kNoRegistrado, true);
    if (campo == QLatin1String("F_NCon"))
        return concepto(QStringLiteral("F_ConDes"), QStringLiteral("TB_ConInv WHERE F_ConInv = %1"));
    if (campo == QLatin1String("F_TipMov"))
        return concepto(QStringLiteral("F_NomCon"),
                        QStringLiteral("TB_ConCxc WHERE F_NumCon = %1 AND F_CVCon = ") + parte);
    if (campo == QLatin1String("F_Consig"))
        return busca(QStringLiteral("F_NomCli"), QStringLiteral("TB_Cliente WHERE F_CV = 'C' AND F_ClaCli = %1").arg(codigo),
                     kNoRegistrado, true);
    if (campo.startsWith(QLatin1String("F_CC")) || campo.startsWith(QLatin1String("F_CP"))) {
        const QString tipo = campo.startsWith(QLatin1String("F_CC")) ? parte : QStringLiteral("'P'");
        return busca(QStringLiteral("F_NomCls"),
                     QStringLiteral("TB_SubCls WHERE F_Tipo = %1 AND F_NumCls = %2 AND F_ClaCls = %3")
                         .arg(tipo)
                         .arg(campo.mid(4, 1).toInt())
                         .arg(codigo),
                     kSinDescripcion, false);
    }
    if (campo == QLatin1String("F_LinPro"))
        return busca(QStringLiteral("F_NomLin"), QStringLiteral("TB_Linea WHERE F_ClaLin = %1").arg(codigo),
                     kNoRegistrada, true);
    return {};
}
