#pragma once
// The receivables benches' generated companies, their query of each kind and the
// least work beside it: one hand-written statement that reads the clients' movements
// once and writes the four levels with their names, the total row and what the result
// window shows (the date level's day numbers, by concept the padded concept codes)
// into the result table (for the aging: the open balance of each reference with its describing
// document row, in its age bucket, and no all-zero row).
#include "bench/BasesBench.h"
#include "core/CarpetaPrograma.h"
#include "core/db/Conexion.h"
#include "core/db/Valores.h"
#include "receivables/CamposCxc.h"
#include "receivables/MotorCxc.h"
#include <QDate>
#include <QString>
#include <QStringList>
#include <utility>

namespace BancoCxc {


constexpr int kProveedores = 500, kVendedores = 50;

// A program folder whose main database holds the catalogues (`cat`, its clients) and
// about `movs` receivables and payables movements over 2012 and 2013, with the keys
// and indexes an imported database has and the planner's statistics.
inline void GeneraCxc(const QString& carpeta, int movs, const CatalogoBench& cat) {
    const int kClientes = cat.clientes;
    CarpetaPrograma::Crea(carpeta);
    auto cn = Conexion::Abre(ArchivoBase(carpeta));
    Azar a(movs);
    Transaccion t(*cn);
    LlenaPartes(*cn, kClientes, kProveedores, kVendedores);
    for (const char* cv : {"C", "V"})
        for (int n : {1, 2, 3, 10, 11})
            cn->Ejecuta(QStringLiteral("INSERT INTO TB_ConCxc (F_CVCon, F_NumCon, F_NomCon) VALUES (?, ?, ?)"),
                        {QLatin1String(cv), n, QStringLiteral("CONCEPTO %1").arg(n)});
    Sentencia st = cn->Prepara(QStringLiteral(
        "INSERT INTO TB_Cxc (F_CVC, F_Cliente, F_Vende, F_TipMov, F_Refer, F_Import, F_FecApl, "
        "F_FecVen, F_NomDoc, F_ImpME, F_AB) VALUES (?, printf('%06d', ?), printf('V%02d', ?), ?, "
        "printf('R%08d', ?), ?, ?, ?, 'DOCUMENTO', ?, ?)"));
    const QDate inicio(2012, 1, 1);
    int escritos = 0, referencia = 0;
    while (escritos < movs) {
        const bool proveedor = a.Menor(20) == 0;
        const int parte = proveedor ? a.Menor(kProveedores) : a.Menor(kClientes);
        const int vende = a.Menor(kVendedores + 2);  // a few salespeople are unknown
        const QDate doc = inicio.addDays(a.Menor(731));
        const double importe = 100 + a.Menor(100000) / 4.0;
        const int pagos = std::min(a.Menor(4), movs - escritos - 1);
        double pagado = 0;
        for (int k = 0; k <= pagos; ++k) {
            const bool documento = k == 0;
            // Most references are paid in full, some in part, some not at all.
            double monto = importe;
            if (!documento) monto = -(k == pagos && a.Menor(3) != 0 ? importe - pagado : importe / 4);
            if (!documento) pagado += -monto;
            const QDate fecha = documento ? doc : doc.addDays(10 + a.Menor(120));
            const QByteArray fa = fecha.toString(Qt::ISODate).toLatin1();
            const QByteArray fv = (documento ? doc.addDays(30) : fecha).toString(Qt::ISODate).toLatin1();
            st.LigaTexto(1, proveedor ? "V" : "C");
            st.LigaEntero(2, parte);
            st.LigaEntero(3, vende);
            st.LigaEntero(4, documento ? 1 + a.Menor(3) : 10 + a.Menor(2));
            st.LigaEntero(5, referencia);
            st.LigaReal(6, monto);
            st.LigaTexto(7, fa);
            st.LigaTexto(8, fv);
            st.LigaReal(9, monto / 20);
            st.LigaTexto(10, documento ? "A" : "B");
            st.Corre();
            ++escritos;
        }
        ++referencia;
    }
    cn->Ejecuta(QStringLiteral("CREATE UNIQUE INDEX IF NOT EXISTS Ind_Cliente ON TB_Cliente (F_CV, F_ClaCli)"));
    t.Confirma();
}

inline ConsultaCxc Consulta(TipoCxc tipo) {
    ConsultaCxc c;
    c.tipo = tipo;
    const QStringList niveles = tipo == TipoCxc::Antiguedad
                                    ? QStringList{"F_ClaRep", "F_ClaCli", "F_Vende", "F_FecVen"}
                                    : QStringList{"F_ClaRep", "F_ClaCli", "F_TipMov", "F_FecApl"};
    for (int i = 0; i < 4; ++i)
        c.niveles[size_t(i)] = {niveles[i], QString::fromUtf8(BuscaCampoCxc(niveles[i])->titulo)};
    c.cifra = {QStringLiteral("F_Import"), QStringLiteral("Sdo.Base")};
    c.fi = QDate(2013, 1, 1);
    c.ff = QDate(2013, 12, 31);
    c.fc = c.fr = QDate(2013, 9, 30);
    c.conceptos = {1, 2, 3, 10, 11};
    return c;
}

inline const char* Nombre(TipoCxc t) { return t == TipoCxc::Antiguedad ? "antigüedad" : "concepto"; }

// The least work for the aging of Consulta(): the clients' balances at the cut-off
// ?1 (amounts), aged at ?2 by the due date in buckets of 30 days, summed by the
// salesperson of the client, the client, the salesperson of the document and the due
// date, whose rows carry the day number of their date in F_O4. The describing row of
// a reference is its first row in (F_AB, rowid) order.
inline const char* const kAntiguedad = R"(
WITH s AS MATERIALIZED (
  SELECT m.F_Cliente AS cli, m.F_Refer AS ref,
         Sum(iif(c.F_ClaCli IS NOT NULL AND m.F_FecApl <= ?1, m.F_Import, NULL)) AS saldo,
         min(iif(m.F_AB = 'A', 0, 1) * 4398046511104 + m.rowid) % 4398046511104 AS id
  FROM TB_Cxc AS m LEFT JOIN TB_Cliente AS c ON m.F_Cliente = c.F_ClaCli AND m.F_CVC = c.F_CV
  WHERE m.F_CVC = 'C' GROUP BY 1, 2
  HAVING max(c.F_ClaCli IS NOT NULL AND m.F_FecApl <= ?1) AND (saldo < -0.009 OR saldo > 0.009)),
b AS (
  SELECT c.F_ClaRep AS rep, c.F_ClaCli AS cli, c.F_NomCli AS ncli, d.F_Vende AS ven, v.F_NomVen AS nven,
         strftime('%d/%m/%Y', d.F_FecVen) AS fv, s.saldo,
         julianday(?2) - julianday(date(d.F_FecVen)) AS a
  FROM s JOIN TB_Cxc AS d ON d.rowid = s.id
  JOIN TB_Cliente AS c ON d.F_Cliente = c.F_ClaCli AND d.F_CVC = c.F_CV
  LEFT JOIN TB_Vendedor AS v ON d.F_Vende = v.F_ClaVen),
g AS MATERIALIZED (
  SELECT rep, cli, ncli, ven, nven, fv, Sum(saldo) AS c1, Sum(iif(a < 1, saldo, 0)) AS c2,
         Sum(iif(a >= 1 AND a <= 30, saldo, 0)) AS c3, Sum(iif(a > 30 AND a <= 60, saldo, 0)) AS c4,
         Sum(iif(a > 60 AND a <= 90, saldo, 0)) AS c5, Sum(iif(a > 90 AND a <= 120, saldo, 0)) AS c6,
         Sum(iif(a > 120 AND a <= 150, saldo, 0)) AS c7, Sum(iif(a > 150, saldo, 0)) AS c8
  FROM b GROUP BY 1, 2, 3, 4, 5, 6),
n AS (
  SELECT 1 AS nv, x.rep AS n1, '' AS n2, '' AS n3, '' AS n4,
         CASE WHEN trim(x.rep, ' ') = '' THEN 'No Registrado!!!' ELSE IFNULL(trim(w.F_NomVen, ' '), 'No Registrado!!!') END AS nm,
         c1, c2, c3, c4, c5, c6, c7, c8, 0 AS o1, 99999 AS o2, 99999 AS o3, 99999 AS o4
  FROM (SELECT rep, Sum(c1) AS c1, Sum(c2) AS c2, Sum(c3) AS c3, Sum(c4) AS c4, Sum(c5) AS c5, Sum(c6) AS c6,
        Sum(c7) AS c7, Sum(c8) AS c8 FROM g GROUP BY rep) AS x LEFT JOIN TB_Vendedor AS w ON w.F_ClaVen = x.rep
  UNION ALL SELECT 2, rep, cli, '', '', ncli, Sum(c1), Sum(c2), Sum(c3), Sum(c4), Sum(c5), Sum(c6), Sum(c7), Sum(c8),
         0, 0, 99999, 99999 FROM g GROUP BY rep, cli, ncli
  UNION ALL SELECT 3, rep, cli, ven, '', nven, Sum(c1), Sum(c2), Sum(c3), Sum(c4), Sum(c5), Sum(c6), Sum(c7), Sum(c8),
         0, 0, 0, 99999 FROM g GROUP BY rep, cli, ven, nven
  UNION ALL SELECT 4, rep, cli, ven, fv, 'F.Venci. [ ' || fv || ' ]', c1, c2, c3, c4, c5, c6, c7, c8, 0, 0, 0,
         CAST(julianday(substr(fv, 7, 4) || '-' || substr(fv, 4, 2) || '-' || substr(fv, 1, 2)) - julianday('1969-04-28')
              AS INTEGER) FROM g
  UNION ALL SELECT 9, '', '', '', '', 'TOTAL CONSULTA', Sum(c1), Sum(c2), Sum(c3), Sum(c4), Sum(c5), Sum(c6), Sum(c7),
         Sum(c8), 99999, 99999, 99999, 99999 FROM g HAVING count(*) > 0)
INSERT INTO trabajo.TB_ResCxc (F_Nv, F_N1, F_N2, F_N3, F_N4, F_Nm, F_C1, F_C2, F_C3, F_C4, F_C5, F_C6, F_C7, F_C8,
  F_O1, F_O2, F_O3, F_O4)
SELECT * FROM n WHERE NOT (c1 = 0 AND c2 = 0 AND c3 = 0 AND c4 = 0 AND c5 = 0 AND c6 = 0 AND c7 = 0 AND c8 = 0)
)";

// The least work for the by-concept kind of Consulta(): the clients' movements of the
// year ?1–?2 in the selected concepts, read once and grouped by the salesperson of the
// client, the client, the concept and the application date, each level summed from
// those groups with its names (the salesperson's and the concept's as the program
// names a code), the total row; ?3 is the caption of the date level. The rows carry
// what the window shows: a one-digit concept with a leading blank (an empty concept
// code is one blank), the day number of the date level's date in F_O4.
inline const char* const kPorConcepto = R"(
WITH g AS MATERIALIZED (
  SELECT IFNULL(c.F_ClaRep, '') AS rep, c.F_ClaCli AS cli, c.F_NomCli AS ncli, m.F_TipMov AS con,
         IFNULL(strftime('%d/%m/%Y', m.F_FecApl), '') AS fa, Sum(m.F_Import) AS c1
  FROM TB_Cxc AS m JOIN TB_Cliente AS c ON m.F_Cliente = c.F_ClaCli AND m.F_CVC = c.F_CV
  WHERE m.F_CVC = 'C' AND m.F_FecApl >= ?1 AND m.F_FecApl <= ?2 AND m.F_TipMov IN (1, 2, 3, 10, 11)
  GROUP BY 1, 2, 3, 4, 5),
n AS (
  SELECT 1, x.rep, '', ' ', '',
         CASE WHEN trim(x.rep, ' ') = '' THEN 'No Registrado!!!' ELSE IFNULL(trim(w.F_NomVen, ' '), 'No Registrado!!!') END,
         x.c1, 0, 99999, 99999, 99999
  FROM (SELECT rep, Sum(c1) AS c1 FROM g GROUP BY rep) AS x LEFT JOIN TB_Vendedor AS w ON w.F_ClaVen = x.rep
  UNION ALL SELECT 2, rep, cli, ' ', '', ncli, Sum(c1), 0, 0, 99999, 99999 FROM g GROUP BY rep, cli, ncli
  UNION ALL SELECT 3, y.rep, y.cli, iif(y.con < 10, ' ', '') || printf('%.15g', y.con), '',
         iif(y.con = 0, 'No Registrado!!!    ', IFNULL(trim(k.F_NomCon, ' '), 'No Registrado!!!    ')), y.c1, 0, 0, 0, 99999
  FROM (SELECT rep, cli, con, Sum(c1) AS c1 FROM g GROUP BY rep, cli, con) AS y
  LEFT JOIN TB_ConCxc AS k ON k.F_CVCon = 'C' AND k.F_NumCon = y.con
  UNION ALL SELECT 4, rep, cli, iif(con < 10, ' ', '') || printf('%.15g', con), fa, ?3 || ' [ ' || fa || ' ]', c1, 0, 0, 0,
         CAST(julianday(substr(fa, 7, 4) || '-' || substr(fa, 4, 2) || '-' || substr(fa, 1, 2)) - julianday('1969-04-28')
              AS INTEGER) FROM g
  UNION ALL SELECT 9, '', '', ' ', '', 'TOTAL CONSULTA', Sum(c1), 99999, 99999, 99999, 99999 FROM g HAVING count(*) > 0)
INSERT INTO trabajo.TB_ResCxc (F_Nv, F_N1, F_N2, F_N3, F_N4, F_Nm, F_C1, F_O1, F_O2, F_O3, F_O4) SELECT * FROM n
)";

// The statement of the least work of one kind and its parameters.
inline std::pair<QString, Parametros> SentenciaDesnuda(const ConsultaCxc& c) {
    if (c.tipo == TipoCxc::Antiguedad)
        return {QString::fromUtf8(kAntiguedad), {Valores::FechaISO(c.fc), Valores::FechaISO(c.fr)}};
    return {QString::fromUtf8(kPorConcepto), {Valores::FechaISO(c.fi), Valores::FechaISO(c.ff), c.niveles[3].titulo}};
}

}  // namespace BancoCxc
