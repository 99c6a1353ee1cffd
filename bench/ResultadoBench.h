#pragma once
// A four-level period result laid out in the work database's TB_ResPer, as a sales
// run leaves it, for the benchmarks of the result window and of its exports.
#include "core/db/Conexion.h"
#include "core/printing/ModeloResultado.h"
#include "results/ConsultaResultado.h"
#include "results/MotorResultado.h"
#include <QStringList>
#include <QString>
#include <algorithm>

namespace ResultadoBench {

// A period result as a four-level run by client leaves it: 20 products per level-3
// group, 10 level-3 groups per level-2 group, 20 level-2 groups per client, every
// level split by party (a fifth of the lines are a supplier's); subtotals and
// the total summed by grouped inserts; kept as a template to start each run from.
inline int Llena(Conexion& cn, int filas) {
    const int hojas = std::max(1, int(filas / 1.1105));
    Transaccion t(cn);
    cn.EjecutaScript(QStringLiteral("DROP TABLE IF EXISTS Plantilla; DELETE FROM TB_ResPer;"));
    cn.Ejecuta(QStringLiteral(
                   "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < ? - 1) "
                   "INSERT INTO TB_ResPer (F_Nv, F_N1, F_N2, F_N3, F_N4, F_Nm, F_C1, F_C2, F_C3, F_C4, F_Ut, F_Vt, F_Cs, "
                   "F_O1, F_O2, F_O3, F_O4, F_RCV) "
                   "SELECT 4, printf('C%04d', i / 4000), printf('L%05d', i / 200), printf('Z%06d', i / 20), "
                   "printf('P%07d', (i * 7919) % 1000003), 'PRODUCTO NUMERO ' || ((i * 7919) % 1000003), "
                   "((i * 37) % 1009) * 1.25, (i % 13) - 6, 0, 0, 0, 0, 0, 0, 0, 0, 0, iif(i % 5 = 0, 'V', 'C') FROM n"),
               {hojas});
    const char* arriba[] = {
        "INSERT INTO TB_ResPer (F_Nv, F_N1, F_N2, F_N3, F_N4, F_Nm, F_C1, F_C2, F_C3, F_C4, F_Ut, F_Vt, F_Cs, F_O1, F_O2, "
        "F_O3, F_O4, F_RCV) SELECT 3, F_N1, F_N2, F_N3, '', 'SUBCLASIFICACION ' || F_N3, sum(F_C1), sum(F_C2), 0, 0, 0, 0, "
        "0, 0, 0, 0, 99999, F_RCV FROM TB_ResPer WHERE F_Nv = 4 GROUP BY F_N1, F_N2, F_N3, F_RCV",
        "INSERT INTO TB_ResPer (F_Nv, F_N1, F_N2, F_N3, F_N4, F_Nm, F_C1, F_C2, F_C3, F_C4, F_Ut, F_Vt, F_Cs, F_O1, F_O2, "
        "F_O3, F_O4, F_RCV) SELECT 2, F_N1, F_N2, '', '', 'LINEA ' || F_N2, sum(F_C1), sum(F_C2), 0, 0, 0, 0, 0, 0, 0, "
        "99999, 99999, F_RCV FROM TB_ResPer WHERE F_Nv = 3 GROUP BY F_N1, F_N2, F_RCV",
        "INSERT INTO TB_ResPer (F_Nv, F_N1, F_N2, F_N3, F_N4, F_Nm, F_C1, F_C2, F_C3, F_C4, F_Ut, F_Vt, F_Cs, F_O1, F_O2, "
        "F_O3, F_O4, F_RCV) SELECT 1, F_N1, '', '', '', 'CLIENTE ' || F_N1, sum(F_C1), sum(F_C2), 0, 0, 0, 0, 0, 0, 99999, "
        "99999, 99999, F_RCV FROM TB_ResPer WHERE F_Nv = 2 GROUP BY F_N1, F_RCV",
        "INSERT INTO TB_ResPer (F_Nv, F_N1, F_N2, F_N3, F_N4, F_Nm, F_C1, F_C2, F_C3, F_C4, F_Ut, F_Vt, F_Cs, F_O1, F_O2, "
        "F_O3, F_O4, F_RCV) SELECT 9, '', '', '', '', 'TOTAL CONSULTA', sum(F_C1), sum(F_C2), 0, 0, 0, 0, 0, 99999, 99999, "
        "99999, 99999, 'Z' FROM TB_ResPer WHERE F_Nv = 1 GROUP BY ''",
        "CREATE TABLE Plantilla AS SELECT * FROM TB_ResPer",
    };
    for (const char* s : arriba) cn.Ejecuta(QString::fromLatin1(s));
    t.Confirma();
    return cn.Valor(QStringLiteral("SELECT count(*) FROM TB_ResPer")).toInt();
}

// Lays the result table out afresh from a template, as a run leaves it.
inline void Restaura(Conexion& cn, const QString& plantilla = QStringLiteral("Plantilla")) {
    Transaccion t(cn);
    cn.EjecutaScript(QStringLiteral("DELETE FROM TB_ResPer; INSERT INTO TB_ResPer SELECT * FROM %1;").arg(plantilla));
    t.Confirma();
}

// A period query by client, line, sub-classification and product (every level by
// party), two measures, as the sales analysis describes it.
inline ConsultaResultado Consulta() {
    ConsultaResultado q;
    q.tipo = TipoResultado::Periodo;
    q.tabla = QStringLiteral("TB_ResPer");
    q.conParte = true;
    const char* titulos[] = {"Cliente", "Linea", "SubCls 1", "Producto"};
    const int anchos[] = {60, 60, 60, 90};
    const quint32 colores[] = {0xC00000, 0xC0, 0xC0, 0xC0};
    for (size_t i = 0; i < 4; ++i) q.niveles[i] = {QString::fromLatin1(titulos[i]), anchos[i], false, true, colores[i]};
    q.cifras = {{QStringLiteral("F_C1"), QStringLiteral("Vta.Neta")}, {QStringLiteral("F_C2"), QStringLiteral("Unidades")}};
    q.orden = {{QStringLiteral("Vta.Neta"), QStringLiteral("F_C1"), true, true},
               {QStringLiteral("Unidades"), QStringLiteral("F_C2"), true, false},
               {QStringLiteral("S/C"), QStringLiteral("F_C3"), false, false},
               {QStringLiteral("S/C"), QStringLiteral("F_C4"), false, false},
               {QStringLiteral("Abc"), QStringLiteral("F_Nm"), true, false}};
    q.titulos = {QStringLiteral("ANALISIS DE VENTAS [CONSULTA POR PERIODO]"),
                 QStringLiteral("Fechas: [01/01/2013 A 31/12/2013]"), QStringLiteral("Consulta [Sin Filtros]")};
    return q;
}

// The order columns the result window computes for the query, written once into the
// table and kept as the template "Numerada": the bare sides read the same rows in
// the same order from it.
inline void GuardaNumerada(Conexion& cn, const ConsultaResultado& q) {
    Restaura(cn);
    MotorResultado m(cn, q);
    ModeloResultado niveles;
    m.VerNiveles(niveles);
    QStringList sets;
    for (int j = 1; j <= 4; ++j) sets << QStringLiteral("F_O%1 = %2").arg(j).arg(m.ColumnaOrden(j));
    cn.Ejecuta(QStringLiteral("UPDATE TB_ResPer SET ") + sets.join(QStringLiteral(", ")));
    cn.EjecutaScript(QStringLiteral("DROP TABLE IF EXISTS Numerada; CREATE TABLE Numerada AS SELECT * FROM TB_ResPer;"));
}

}  // namespace ResultadoBench
