#pragma once
// The sales benches' generated companies, their query of each kind and the least work
// beside it: one hand-written statement per kind that reads the lines once and writes
// the finished result (every level, the names, the total row, the percentages and the
// change, the all-zero rows left out) into the result table.
#include "bench/BasesBench.h"
#include "core/CarpetaPrograma.h"
#include "core/db/Conexion.h"
#include "core/db/Valores.h"
#include "sales/MotorVentas.h"
#include <QDate>
#include <QString>
#include <QStringList>
#include <utility>

namespace BancoVentas {


constexpr int kProveedores = 500, kVendedores = 50, kLineas = 20;

// A program folder whose main database holds the catalogues (`cat`) and `lineas`
// sales lines over 2012 and 2013, with the keys and indexes an imported database has
// and the planner's statistics.
inline void GeneraVentas(const QString& carpeta, int lineas, const CatalogoBench& cat) {
    const int kClientes = cat.clientes, kProductos = cat.productos;
    CarpetaPrograma::Crea(carpeta);
    auto cn = Conexion::Abre(ArchivoBase(carpeta));
    Azar a(lineas);
    Transaccion t(*cn);
    LlenaPartes(*cn, kClientes, kProveedores, kVendedores);
    {
        Sentencia st = cn->Prepara(QStringLiteral(
            "INSERT INTO TB_Producto (F_ClaPro, F_NomPro, F_LinPro, F_CP1) VALUES "
            "(printf('P%07d', ?), 'PRODUCTO ' || ?, printf('L%02d', ?), printf('X%d', ?))"));
        for (int i = 0; i < kProductos; ++i) {
            st.LigaEntero(1, i);
            st.LigaEntero(2, i);
            st.LigaEntero(3, i % kLineas);
            st.LigaEntero(4, i % 40);
            st.Corre();
        }
    }
    for (int i = 0; i < kLineas; ++i)
        cn->EjecutaScript(
            QStringLiteral("INSERT INTO TB_Linea (F_ClaLin, F_NomLin) VALUES ('L%1', 'LINEA %1')").arg(i, 2, 10, QLatin1Char('0')));
    {
        Sentencia st = cn->Prepara(QStringLiteral(
            "INSERT INTO TB_Factura (F_CVM, F_NCon, F_IDMod, F_ClaDoc, F_Cliente, F_FecApl, F_Vende, "
            "F_Produc, F_TipPro, F_Aux, F_Precio, F_Unidad, F_VtaNet, F_Costo, F_Utilid, F_VtaBru) VALUES "
            "(?, ?, 'F', printf('F%08d', ?), printf('%06d', ?), ?, printf('V%02d', ?), printf('P%07d', ?), "
            "'P', 'A', ?, ?, ?, ?, ?, ?)"));
        const QDate inicio(2012, 1, 1);
        for (int i = 0; i < lineas; ++i) {
            const bool proveedor = a.Menor(20) == 0;
            st.LigaTexto(1, proveedor ? "V" : "C");
            st.LigaEntero(2, proveedor ? 52 : (a.Menor(4) == 0 ? 51 : 2));
            st.LigaEntero(3, i / 5);
            st.LigaEntero(4, proveedor ? a.Menor(kProveedores) : a.Menor(kClientes));
            st.LigaTexto(5, inicio.addDays(a.Menor(731)).toString(Qt::ISODate).toLatin1());
            st.LigaEntero(6, a.Menor(kVendedores + 2));  // a few salespeople are unknown
            st.LigaEntero(7, a.Menor(kProductos));
            const double unidades = 1 + a.Menor(20), precio = 5 + a.Menor(500) / 4.0;
            const double venta = unidades * precio, costo = venta * (0.5 + a.Menor(40) / 100.0);
            st.LigaReal(8, precio);
            st.LigaReal(9, unidades);
            st.LigaReal(10, venta);
            st.LigaReal(11, costo);
            st.LigaReal(12, venta - costo);
            st.LigaReal(13, venta);
            st.Corre();
        }
    }
    cn->EjecutaScript(QStringLiteral("CREATE UNIQUE INDEX IF NOT EXISTS Ind_Cliente ON TB_Cliente (F_CV, F_ClaCli)"));
    cn->EjecutaScript(QStringLiteral("CREATE UNIQUE INDEX IF NOT EXISTS Ind_Producto ON TB_Producto (F_ClaPro)"));
    t.Confirma();
}

inline ConsultaVentas Consulta(TipoConsulta tipo) {
    ConsultaVentas c;
    c.tipo = tipo;
    const char* niveles[] = {"F_ClaRep", "F_ClaCli", "F_LinPro", "F_ClaPro"};
    for (int i = 0; i < 4; ++i) c.niveles[i] = {QLatin1String(niveles[i]), QLatin1String(niveles[i]), QLatin1Char('C')};
    if (tipo == TipoConsulta::Periodo) {
        const char* cifras[] = {"F_VtaNet", "F_Costo", "F_PorUti", "F_Unidad"};
        for (int i = 0; i < 4; ++i) c.cifras[i] = {QLatin1String(cifras[i]), QLatin1String(cifras[i]), QLatin1Char('S')};
    } else {
        c.cifras[0] = {QStringLiteral("F_PorUti"), QStringLiteral("F_PorUti"), QLatin1Char('S')};
    }
    c.fi = QDate(2013, 1, 1);
    c.ff = QDate(2013, 12, 31);
    c.fic = QDate(2012, 1, 1);
    c.ffc = QDate(2012, 12, 31);
    c.mesIni = QDate(2013, 1, 1);
    c.mesFin = QDate(2013, 12, 1);
    c.conceptos = {2, 51};
    return c;
}

inline const char* Nombre(TipoConsulta t) {
    return t == TipoConsulta::Periodo ? "periodo" : t == TipoConsulta::Comparativa ? "comparativa" : "anual";
}

inline const char* TablaDe(TipoConsulta t) {
    return t == TipoConsulta::Periodo ? "TB_ResPer" : t == TipoConsulta::Comparativa ? "TB_ResCom" : "TB_ResAnu";
}

// The lines of the queries above with their catalogues: the salesperson of the client,
// the client, the product line and the product, with the names the levels show.
inline const char* const kClaves = "c.F_ClaRep AS rep, c.F_ClaCli AS cli, p.F_LinPro AS lin, p.F_ClaPro AS pro, "
                            "c.F_NomCli AS ncli, p.F_NomPro AS npro, f.F_CVM AS cvm";
inline const QString kDonde =
    QStringLiteral("WHERE f.F_Aux IN ('A','D','E') AND f.F_IDMod <> 'R' AND f.F_TipPro <> 'E' AND f.F_NCon IN (2, 51) ");
inline const QString kFuente = QStringLiteral("FROM TB_Factura AS f JOIN TB_Cliente AS c ON f.F_CVM = c.F_CV AND "
                                              "f.F_Cliente = c.F_ClaCli JOIN TB_Producto AS p ON f.F_Produc = p.F_ClaPro ") +
                               kDonde;

// The groups of client and product `g`, with the `sumas` over the lines f of the
// dates `fechas` ("AND f.F_FecApl …"); with `columnas`, f is a subquery of the lines
// passing those columns (each group then sums what f passes). Grouped as they are
// (`crudo` false): the lines joined to their catalogues grouped by the levels' codes
// and names. Grouped first (`crudo`): the lines grouped by their party, client and
// product alone, the catalogues joined to those groups, and the groups written in the
// order of the levels' codes and names, which is the order of the other grouping:
// the same groups, each summing the same lines in the same order, so the same rows to
// the last bit. Less work where a client buys a product over and over; more (a
// second sort) where nearly every line is a pair of its own.
inline QString GruposDeLineas(bool crudo, const QString& sumas, const QString& fechas, const QString& columnas = {}) {
    const QString claves = crudo ? QStringLiteral("f.F_CVM AS cvm, f.F_Cliente AS cl, f.F_Produc AS pr")
                                 : QLatin1String(kClaves);
    const QString fuente = crudo ? QStringLiteral("FROM TB_Factura AS f ") + kDonde : kFuente;
    const QString grupo = crudo ? QStringLiteral(" GROUP BY 1, 2, 3") : QStringLiteral(" GROUP BY 1, 2, 3, 4, 5, 6, 7");
    const QString alias = crudo ? QStringLiteral("cvm, cl, pr") : QStringLiteral("rep, cli, lin, pro, ncli, npro, cvm");
    const QString lineas =
        columnas.isEmpty()
            ? QStringLiteral("SELECT ") + claves + QStringLiteral(", ") + sumas + QLatin1Char(' ') + fuente + fechas + grupo
            : QStringLiteral("SELECT ") + alias + QStringLiteral(", ") + sumas + QStringLiteral(" FROM (SELECT ") + claves +
                  QStringLiteral(", ") + columnas + QLatin1Char(' ') + fuente + fechas + QStringLiteral(") AS f") + grupo;
    if (!crudo) return QStringLiteral("g AS MATERIALIZED (") + lineas + QLatin1Char(')');
    return QStringLiteral("g AS MATERIALIZED (SELECT c.F_ClaRep AS rep, c.F_ClaCli AS cli, p.F_LinPro AS lin, "
                          "p.F_ClaPro AS pro, c.F_NomCli AS ncli, p.F_NomPro AS npro, x.* FROM (") +
           lineas +
           QStringLiteral(") AS x JOIN TB_Cliente AS c ON x.cvm = c.F_CV AND x.cl = c.F_ClaCli "
                          "JOIN TB_Producto AS p ON x.pr = p.F_ClaPro ORDER BY 1, 2, 3, 4, 5, 6, 7)");
}

// The four levels over the groups of client and product `g` with the sums `sumas`
// (a list of "Sum(x) AS x"), their codes, names, order columns and party; the names of
// the salesperson and the line from their catalogues; level 4 is `g` itself, whose
// groups are already one per product.
inline QString Niveles(const QString& sumas) {
    // The names of the sums, as each level's columns.
    QStringList nombres;
    for (const QString& x : sumas.split(QStringLiteral(", "))) nombres << QStringLiteral("x.") + x.section(QStringLiteral(" AS "), 1);
    const QString s = sumas;
    return QStringLiteral(
               "SELECT 1 AS nv, x.rep AS n1, '' AS n2, '' AS n3, '' AS n4, trim(w.F_NomVen, ' ') AS nm, %2, "
               "0 AS o1, 99999 AS o2, 99999 AS o3, 99999 AS o4, 'M' AS rcv "
               "FROM (SELECT rep, %1 FROM g GROUP BY rep) AS x LEFT JOIN TB_Vendedor AS w ON w.F_ClaVen = x.rep "
               "UNION ALL SELECT 2, x.rep, x.cli, '', '', x.ncli, %2, 0, 0, 99999, 99999, x.cvm "
               "FROM (SELECT rep, cli, ncli, cvm, %1 FROM g GROUP BY rep, cli, ncli, cvm) AS x "
               "UNION ALL SELECT 3, x.rep, x.cli, x.lin, '', trim(l.F_NomLin, ' '), %2, 0, 0, 0, 99999, x.cvm "
               "FROM (SELECT rep, cli, lin, cvm, %1 FROM g GROUP BY rep, cli, lin, cvm) AS x "
               "LEFT JOIN TB_Linea AS l ON l.F_ClaLin = x.lin "
               "UNION ALL SELECT 4, x.rep, x.cli, x.lin, x.pro, x.npro, %2, 0, 0, 0, 0, x.cvm FROM g AS x")
        .arg(s, nombres.join(QStringLiteral(", ")));
}

// The least work for the period kind: net sales, cost, profit over net sales and
// units of 2013.
inline QString DesnudoPeriodo(bool crudo) {
    const QString sumas = QStringLiteral("Sum(vn) AS vn, Sum(cs) AS cs, Sum(ut) AS ut, Sum(un) AS un");
    return QStringLiteral(
               "WITH %1, "
               "n AS (SELECT nv, n1, n2, n3, n4, nm, vn, cs, ut, un, o1, o2, o3, o4, rcv FROM (%2) "
               "UNION ALL SELECT 9, '', '', '', '', 'TOTAL CONSULTA', %3, 99999, 99999, 99999, 99999, 'Z' FROM g "
               "HAVING count(*) > 0) "
               "INSERT INTO trabajo.TB_ResPer (F_Nv, F_N1, F_N2, F_N3, F_N4, F_Nm, F_C1, F_C2, F_C3, F_C4, F_Ut, F_Vt, F_Cs, "
               "F_Un, F_O1, F_O2, F_O3, F_O4, F_RCV) "
               "SELECT nv, n1, n2, n3, n4, nm, vn, cs, iif(vn<>0,(ut / vn) * 100,0), un, ut, vn, cs, un, o1, o2, o3, o4, rcv "
               "FROM n WHERE NOT (vn = 0 AND cs = 0 AND iif(vn<>0,(ut / vn) * 100,0) = 0 AND un = 0)")
        .arg(GruposDeLineas(crudo,
                            QStringLiteral("Sum(f.F_VtaNet) AS vn, Sum(f.F_Costo) AS cs, Sum(f.F_Utilid) AS ut, "
                                           "Sum(f.F_Unidad) AS un"),
                            QStringLiteral("AND f.F_FecApl >= ? AND f.F_FecApl <= ?")),
             Niveles(sumas), sumas);
}

// The comparative kind: profit over net sales of 2013 against 2012, one range scan over
// both years.
inline QString DesnudoComparativa(bool crudo) {
    const QString sumas = QStringLiteral("Sum(u1) AS u1, Sum(v1) AS v1, Sum(u2) AS u2, Sum(v2) AS v2");
    return QStringLiteral(
               "WITH %1, "
               "n AS (SELECT nv, n1, n2, n3, n4, nm, iif(v1<>0,(u1 / v1) * 100,0) AS c1, iif(v2<>0,(u2 / v2) * 100,0) AS c2, "
               "IFNULL(u1, 0) AS u1, IFNULL(v1, 0) AS v1, IFNULL(u2, 0) AS u2, IFNULL(v2, 0) AS v2, o1, o2, o3, o4, rcv, "
               "'*' AS sw FROM (%2) "
               "UNION ALL SELECT 9, '', '', '', '', 'TOTAL CONSULTA', iif(Sum(v1)<>0,(Sum(u1) / Sum(v1)) * 100,0), "
               "iif(Sum(v2)<>0,(Sum(u2) / Sum(v2)) * 100,0), IFNULL(Sum(u1), 0), IFNULL(Sum(v1), 0), IFNULL(Sum(u2), 0), "
               "IFNULL(Sum(v2), 0), 99999, 99999, 99999, 99999, 'Z', NULL FROM g HAVING count(*) > 0) "
               "INSERT INTO trabajo.TB_ResCom (F_Nv, F_N1, F_N2, F_N3, F_N4, F_Nm, F_C1, F_C2, F_Df, F_Pr, F_Ut, F_VC, F_UtC, "
               "F_VCC, F_O1, F_O2, F_O3, F_O4, F_RCV, F_Sw) "
               "SELECT nv, n1, n2, n3, n4, nm, c1, c2, c1 - c2, iif(c1<>0,(((c1 - c2)/c1)*100),0), u1, v1, u2, v2, "
               "o1, o2, o3, o4, rcv, sw FROM n WHERE NOT (c1 = 0 AND c2 = 0)")
        .arg(GruposDeLineas(crudo,
                            QStringLiteral("Sum(iif(f.F_FecApl >= ?1, f.F_Utilid, NULL)) AS u1, "
                                           "Sum(iif(f.F_FecApl >= ?1, f.F_VtaNet, NULL)) AS v1, "
                                           "Sum(iif(f.F_FecApl <= ?4, f.F_Utilid, NULL)) AS u2, "
                                           "Sum(iif(f.F_FecApl <= ?4, f.F_VtaNet, NULL)) AS v2"),
                            QStringLiteral("AND f.F_FecApl >= ?3 AND f.F_FecApl <= ?2")),
             Niveles(sumas));
}

// The annual kind: profit over net sales month by month over 2013, one range scan with
// the month read from the date.
inline QString DesnudoAnual(bool crudo) {
    QStringList mesG, sumas, meses, pares, mesesT, paresT, u13, v13, u13T, v13T;
    for (int m = 1; m <= 12; ++m) {
        mesG << QStringLiteral("Sum(iif(mes = %1, f.F_Utilid, NULL)) AS u%1, Sum(iif(mes = %1, f.F_VtaNet, NULL)) AS v%1")
                    .arg(m);
        sumas << QStringLiteral("Sum(u%1) AS u%1, Sum(v%1) AS v%1").arg(m);
        meses << QStringLiteral("iif(v%1<>0,(u%1 / v%1) * 100,0)").arg(m);
        pares << QStringLiteral("IFNULL(u%1, 0), IFNULL(v%1, 0)").arg(m);
        mesesT << QStringLiteral("iif(Sum(v%1)<>0,(Sum(u%1) / Sum(v%1)) * 100,0)").arg(m);
        paresT << QStringLiteral("IFNULL(Sum(u%1), 0), IFNULL(Sum(v%1), 0)").arg(m);
        u13 << QStringLiteral("IFNULL(u%1, 0)").arg(m);
        v13 << QStringLiteral("IFNULL(v%1, 0)").arg(m);
        u13T << QStringLiteral("IFNULL(Sum(u%1), 0)").arg(m);
        v13T << QStringLiteral("IFNULL(Sum(v%1), 0)").arg(m);
    }
    const QString mas = QStringLiteral(" + "), coma = QStringLiteral(", ");
    QStringList cols;
    for (int m = 1; m <= 12; ++m) cols << QStringLiteral("F_M%1").arg(m);
    for (int m = 1; m <= 12; ++m) cols << QStringLiteral("F_U%1, F_V%1").arg(m);
    auto razon = [](const QString& a, const QString& b) { return QStringLiteral("iif(%2<>0,(%1 / %2) * 100,0)").arg(a, b); };
    return QStringLiteral(
               "WITH %1, "
               "n AS (SELECT nv, n1, n2, n3, n4, nm, %2, %3, o1, o2, o3, o4, rcv, %4 AS m13, %5 AS u13, %6 AS v13, '*' "
               "FROM (%7) "
               "UNION ALL SELECT 9, '', '', '', '', 'TOTAL CONSULTA', %8, %9, 99999, 99999, 99999, 99999, 'Z', %10, %11, %12, "
               "NULL FROM g HAVING count(*) > 0) "
               "INSERT INTO trabajo.TB_ResAnu (F_Nv, F_N1, F_N2, F_N3, F_N4, F_Nm, %13, F_O1, F_O2, F_O3, F_O4, F_RCV, F_M13, "
               "F_U13, F_V13, F_Sw) SELECT * FROM n WHERE m13 <> 0")
        .arg(GruposDeLineas(crudo, mesG.join(coma), QStringLiteral("AND f.F_FecApl >= ? AND f.F_FecApl < ?"),
                            QStringLiteral("CAST(substr(f.F_FecApl, 6, 2) AS INTEGER) AS mes, f.F_Utilid, f.F_VtaNet")),
             meses.join(coma), pares.join(coma),
             razon(QLatin1Char('(') + u13.join(mas) + QLatin1Char(')'), QLatin1Char('(') + v13.join(mas) + QLatin1Char(')')),
             u13.join(mas), v13.join(mas), Niveles(sumas.join(coma)))
        .arg(mesesT.join(coma), paresT.join(coma),
             razon(QLatin1Char('(') + u13T.join(mas) + QLatin1Char(')'), QLatin1Char('(') + v13T.join(mas) + QLatin1Char(')')),
             u13T.join(mas), v13T.join(mas), cols.join(coma));
}

// The statement of the least work of one kind and its parameters, its lines grouped
// first by party, client and product when `crudo` (GruposDeLineas).
inline std::pair<QString, Parametros> SentenciaDesnuda(TipoConsulta tipo, const ConsultaVentas& c, bool crudo = false) {
    switch (tipo) {
    case TipoConsulta::Periodo: return {DesnudoPeriodo(crudo), {Valores::FechaISO(c.fi), Valores::FechaISO(c.ff)}};
    case TipoConsulta::Comparativa:
        return {DesnudoComparativa(crudo),
                {Valores::FechaISO(c.fi), Valores::FechaISO(c.ff), Valores::FechaISO(c.fic), Valores::FechaISO(c.ffc)}};
    case TipoConsulta::Anual: break;
    }
    return {DesnudoAnual(crudo), {Valores::FechaISO(c.mesIni), Valores::FechaISO(c.mesFin.addMonths(1))}};
}

}  // namespace BancoVentas
