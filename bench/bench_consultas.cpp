// Saved queries at 10,000 rows per family (the receivables family as large). The
// program's save (look-up by the folded name, insert or rewrite, one transaction
// each), its load by name, the list of a family and a search by a piece of the name
// are set next to the bare statements on the same file: a plain INSERT, a SELECT by
// the exact name, a SELECT of the family ordered by name.
//   bench_consultas [consultas]
#include "bench/CarpetaBench.h"
#include "bench/MedidaBench.h"
#include "core/db/Recordset.h"
#include "queries/saved/RegistroConsulta.h"
#include <QElapsedTimer>
#include <cstdio>

namespace {

using MedidaBench::Mediana;

RegistroConsulta Registro(int i, int tc) {
    RegistroConsulta r;
    r.nombre = QStringLiteral("Q%1").arg(i, 7, 10, QLatin1Char('0'));
    r.observacion = QStringLiteral("Consulta de prueba %1").arg(i % 97);
    r.niveles = {QStringLiteral("F_ClaCli"), QStringLiteral("F_LinPro"), QStringLiteral("   "), QStringLiteral("   ")};
    r.cifras[0] = QStringLiteral("F_VtaNet");
    r.tc = tc;
    r.fi = QDate(2013, 1, 1);
    r.ff = QDate(2013, 1, 31);
    r.filtro = QStringLiteral("@@@@Cte/Prv@=@'C01'@F_ClaCli@C@@");
    r.conceptos = QStringLiteral("|0|3|12|");
    return r;
}

}  // namespace

int main(int argc, char** argv) {
    const int n = argc > 1 ? std::atoi(argv[1]) : 10000;
    Carpeta c;
    Conexion& cn = *c.sesion.Cn_Base;
    AlmacenConsultas almacen(cn);

    QElapsedTimer r;
    r.start();
    for (int i = 0; i < n; ++i)
        for (FamiliaConsulta f : {FamiliaConsulta::Ventas, FamiliaConsulta::Cxc})
            almacen.Graba(Registro(i, f == FamiliaConsulta::Cxc ? 3 : 0), f, QStringLiteral("ZMR"), QDate(2014, 5, 1),
                          false);
    const double graba = r.nsecsElapsed() / 1e6 / (2.0 * n);
    const double reescribe = Mediana(21, [&] {
        almacen.Graba(Registro(n / 2, 0), FamiliaConsulta::Ventas, QStringLiteral("ANA"), QDate(2014, 6, 1), true);
    });
    int k = 0;
    const double inserta = Mediana(21, [&] {
        Transaccion t(cn);
        cn.Ejecuta(QStringLiteral("INSERT INTO TB_Consulta (F_NomCon, F_TC, F_Filtro) VALUES (?, 9, ?)"),
                   {QStringLiteral("B%1").arg(k++), QStringLiteral("@")});
        t.Confirma();
    });

    const QString nombre = QStringLiteral("q%1").arg(n / 3, 7, 10, QLatin1Char('0'));
    const double lee = Mediana(21, [&] { almacen.Lee(FamiliaConsulta::Ventas, nombre); });
    const double leeBare = Mediana(21, [&] {
        Recordset::Abre(cn, QStringLiteral("SELECT * FROM TB_Consulta WHERE F_NomCon = ? AND F_TC <= 2"),
                        {nombre.toUpper()});
    });

    const double lista = Mediana(5, [&] { almacen.Abre(AlmacenConsultas::SqlLista(FamiliaConsulta::Ventas)); });
    const double listaBare = Mediana(5, [&] {
        Recordset::Abre(cn, QStringLiteral("SELECT * FROM TB_Consulta WHERE F_TC <= 2 ORDER BY F_NomCon"));
    });
    const BusquedaConsultas b{QDate(2014, 12, 31), QStringLiteral("00012"), {}, {}, {}};
    const double busca = Mediana(5, [&] { almacen.Abre(AlmacenConsultas::SqlLista(FamiliaConsulta::Ventas, &b)); });

    std::printf("consultas por familia: %d\n", n);
    std::printf("grabar nueva (busca + inserta, una transacción): %8.3f ms   INSERT solo: %8.3f ms\n", graba, inserta);
    std::printf("sobrescribir:                                     %8.3f ms\n", reescribe);
    std::printf("cargar por nombre:                                %8.3f ms   SELECT exacto sin índice: %8.3f ms\n", lee,
                leeBare);
    std::printf("lista de la familia:                              %8.3f ms   SELECT ordenado: %8.3f ms\n", lista,
                listaBare);
    std::printf("búsqueda por nombre:                              %8.3f ms\n", busca);
    return 0;
}
