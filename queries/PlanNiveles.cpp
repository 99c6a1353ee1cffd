/*
 * Builds the text of SQL pieces that both analyses splice into their leveled statements.
 * PlanNiveles names the deepest groups' columns kL and eL: Claves and Grupos write the
 * materialized table g, and Grupo, Cabeza, Codigos, Orden and Nombre write each level's rows over
 * g in the result table's column order. FilaTotal and InsertaTotal add the total row, and
 * BorraCeros deletes zero rows. NombreCatalogo and SqlJuntaVendedor read the catalogue descriptors
 * defined here.
 */
#include "queries/PlanNiveles.h"
#include "queries/MarcoCorrida.h"
#include "core/Nombres.h"
#include "core/db/Valores.h"

namespace {
const QString kComa = QStringLiteral(", ");
}

QStringList PlanNiveles::Claves(const QStringList& extra) const {
    QStringList r;
    // With two levels, the second read off a joined row, the keys are "<code1> AS k1", "<code2> AS
    // k2", "<name column> AS e2", then `extra`.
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
    // The alias is the text after the last " AS ": "Sum(x) AS s" gives "s". An entry without " AS
    // " is kept whole.
    for (const QString& e : extra) r << e.section(QStringLiteral(" AS "), -1);
    return r;
}

bool PlanNiveles::Lee(QLatin1StringView t) const {
    // An empty level has no field, so it reads no table.
    for (int L = 1; L <= Cuantos(); ++L)
        if (Campo(L) && Campo(L)->LeeTabla(t)) return true;
    return false;
}

QString PlanNiveles::AgrupaPosiciones(qsizetype n) {
    QStringList r;
    for (qsizetype i = 1; i <= n; ++i) r << QString::number(i);
    return QStringLiteral("GROUP BY ") + r.join(kComa);
}

QString PlanNiveles::Grupos(const QString& fuente, const QStringList& sumas, const QStringList& extra) const {
    const QStringList claves = Claves(extra);
    // Only the key columns are grouped by position, so the sums must follow them. `fuente` must
    // end in a blank, because GROUP BY is appended straight after it. Two keys and one extra give
    // "GROUP BY 1, 2, 3".
    return QStringLiteral("g AS MATERIALIZED (SELECT ") + (claves + sumas).join(kComa) + QLatin1Char(' ') + fuente +
           AgrupaPosiciones(claves.size()) + QLatin1Char(')');
}

QStringList PlanNiveles::Codigos(int L) {
    QStringList r;
    // Codigos(2) gives k1, k2, '', ''. Codigos(0) gives four empty texts, as the total row uses.
    for (int j = 1; j <= 4; ++j) r << (j <= L ? QStringLiteral("k%1").arg(j) : QStringLiteral("''"));
    return r;
}

QString PlanNiveles::Cabeza(int L, const QString& nombre, QStringList codigos) {
    if (codigos.isEmpty()) codigos = Codigos(L);
    // Cabeza(1, "n") gives "SELECT 1, k1 AS F_N1, '', '', '', n".
    if (L == 1) codigos[0] += QStringLiteral(" AS F_N1");
    return QStringLiteral("SELECT %1, ").arg(L) + codigos.join(kComa) + kComa + nombre;
}

QStringList PlanNiveles::Grupo(int L) const {
    QStringList r;
    for (int j = 1; j <= L; ++j) r << QStringLiteral("k%1").arg(j);
    if (ConNombre(L)) r << QStringLiteral("e%1").arg(L);
    return r;
}

QStringList PlanNiveles::Orden(int L) {
    QStringList r;
    // Orden(2) gives 0, 0, 99999, 99999. Orden(0), used by the total row, gives 99999 in all four.
    for (int j = 1; j <= 4; ++j) r << (j <= L ? QStringLiteral("0") : QStringLiteral("99999"));
    return r;
}

QString PlanNiveles::Nombre(int L, const QString& catalogo, bool tituloSiVacio, ParametrosNombrados& v) const {
    // A name read off the joined row wins, unless an empty name must show the caption. In that
    // case the CASE below is used.
    if (ConNombre(L) && !tituloSiVacio) return QStringLiteral("e%1").arg(L);
    if (ConCatalogo(L)) return catalogo;
    // A caption "Cliente" and code 12 give "Cliente [ 12 ]".
    const QString titulo = QStringLiteral("%1 || ' [ ' || k%2 || ' ]'")
                               .arg(v.Pon(QStringLiteral("t%1").arg(L), niveles_[size_t(L - 1)].titulo))
                               .arg(L);
    if (ConNombre(L)) return QStringLiteral("CASE WHEN e%1 = '' THEN %2 ELSE e%1 END").arg(L).arg(titulo);
    return titulo;
}

QString FilaTotal(const QStringList& figuras, const QStringList& cola, const QString& desde,
                  const QStringList& codigos) {
    QStringList r{QStringLiteral("SELECT 9")};
    r << (codigos.isEmpty() ? PlanNiveles::Codigos(0) : codigos) << QStringLiteral("'TOTAL CONSULTA'");
    r << figuras << PlanNiveles::Orden(0) << cola;
    // An aggregate select without GROUP BY returns one row even over no rows, with Null sums. The
    // HAVING drops that row.
    return r.join(kComa) + QLatin1Char(' ') + desde + QStringLiteral(" HAVING count(*) > 0");
}

QString InsertaTotal(const QString& tabla, const QStringList& cifras, const QString& columna, const QString& valor) {
    QStringList sumas;
    for (const QString& x : cifras) sumas << QStringLiteral("Sum(%1)").arg(x);
    QStringList columnas{kColumnasNivel};
    columnas << cifras << kColumnasOrden;
    QStringList cola;
    if (!columna.isEmpty()) {
        columnas << columna;
        cola << valor;
    }
    // The insert's column list follows FilaTotal's select order: level 9, the codes, the name, the
    // figures, the order columns, then the tail. Only level-1 rows are summed, so deeper levels
    // are not counted twice.
    return QStringLiteral("INSERT INTO %1 (%2) ").arg(tabla, columnas.join(kComa)) +
           FilaTotal(sumas, cola, QStringLiteral("FROM %1 WHERE F_Nv = 1").arg(tabla));
}

QString BorraCeros(const QString& tabla, const QStringList& cifras) {
    return QStringLiteral("DELETE FROM %1 WHERE ").arg(tabla) + CondicionCeros(cifras);
}

const CatalogoDeCodigo kCatVendedor{"TB_Vendedor", "F_NomVen", "F_ClaVen", CatalogoDeCodigo::Clave::TextoOBlanco,
                                    CatalogoDeCodigo::Parte::Ninguna, nullptr, nullptr, &kNoRegistrado};
const CatalogoDeCodigo kCatSubClsParte{"TB_SubCls", "F_NomCls", "F_ClaCls", CatalogoDeCodigo::Clave::Texto,
                                       CatalogoDeCodigo::Parte::DeLaFila, "F_Tipo", "F_NumCls", &kSinDescripcion};

QString SqlJuntaVendedor(const QString& izquierda) {
    return QStringLiteral("LEFT JOIN %2 ON %1.F_Vende = %2.%3 ")
        .arg(izquierda, QLatin1String(kCatVendedor.tabla), QLatin1String(kCatVendedor.clave));
}

QString NombreCatalogo(const DescriptorCampo* campo, const QString& codigo, const QString& parte) {
    // Any field without a catalogue of its own gets empty text.
    if (!campo || campo->nombres.fuente != NombreCodigo::Catalogo || !campo->nombres.catalogo) return {};
    const CatalogoDeCodigo& cat = *campo->nombres.catalogo;
    // The fixed text is written into the statement as a literal.
    const QString siNoHay = Valores::Literal(*cat.siNoHay);
    const bool concepto = cat.comoClave == CatalogoDeCodigo::Clave::Concepto;
    const QString clave = concepto ? QStringLiteral("CAST(ValTexto(%1) AS INTEGER)").arg(codigo) : codigo;
    QStringList donde{QStringLiteral("%1 = %2").arg(QLatin1String(cat.clave), clave)};
    switch (cat.comoParte) {
        case CatalogoDeCodigo::Parte::Ninguna: break;
        case CatalogoDeCodigo::Parte::DeLaFila: donde << QStringLiteral("%1 = %2").arg(QLatin1String(cat.parte), parte); break;
        case CatalogoDeCodigo::Parte::Productos: donde << QStringLiteral("%1 = 'P'").arg(QLatin1String(cat.parte)); break;
        case CatalogoDeCodigo::Parte::Clientes: donde << QStringLiteral("%1 = 'C'").arg(QLatin1String(cat.parte)); break;
    }
    if (cat.numero)
        donde << QStringLiteral("%1 = %2").arg(QLatin1String(cat.numero)).arg(campo->nombres.numero);
    // Where several catalogue rows share a key, ORDER BY rowid picks the first in table order.
    // COALESCE covers both the missing row and the Null name.
    QString e = QStringLiteral("COALESCE((SELECT trim(%1, ' ') FROM %2 WHERE %3 ORDER BY rowid LIMIT 1), %4)")
                    .arg(QLatin1String(cat.nombre), QLatin1String(cat.tabla), donde.join(QStringLiteral(" AND ")), siNoHay);
    // A blank key gets the fixed text before any lookup is made.
    if (cat.comoClave == CatalogoDeCodigo::Clave::TextoOBlanco)
        e = QStringLiteral("CASE WHEN trim(IFNULL(%1, ''), ' ') = '' THEN %2 ELSE %3 END").arg(codigo, siNoHay, e);
    else if (concepto)
        e = QStringLiteral("CASE WHEN %1 = 0 THEN %2 ELSE %3 END").arg(clave, siNoHay, e);
    return e;
}
