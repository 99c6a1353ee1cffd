// The catalogue subsystem over a main database of 500,000 products, each figure next
// to the bare work on the same file in the same run:
//  - the generation of product codes 1 to 5 (batches of rows per transaction, the
//    cut through the program's function) against one bare UPDATE of the same codes
//    with SQLite's substr in one transaction (goal: 1.3 or less);
//  - the opening of the product list (its search lists every row: snapshot, model
//    and grid up to the first paint) against the bare SELECT of the same rows and
//    columns, each value read as the type it is stored with (goal: 2 or less).
//   bench_catalogos [productos=500000] [--veces 3]
#include "bench/CarpetaBench.h"
#include "bench/MedidaBench.h"
#include "catalogues/Catalogos.h"
#include "catalogues/GeneracionSubCls.h"
#include "catalogues/ui/VentanaCatalogo.h"
#include "tests/fixtures/ServiciosGrabados.h"
#include <QApplication>
#include <QTableView>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

using MedidaBench::Mide;

// Products as the import leaves them: key, name, line, codes, status, the other
// columns and the prefix of the name's order key filled, the key index in place.
void LlenaProductos(Conexion& cn, int n) {
    Transaccion t(cn);
    Sentencia st = cn.Prepara(QStringLiteral(
                       "INSERT INTO TB_Producto (F_ClaPro, F_NomPro, F_LinPro, F_CP1, F_CP2, F_CP3, F_CP4, F_CP5, "
                       "F_CP6, F_CP7, F_CP8, F_StsPro, F_UniMed, F_UniEmp, F_CtlAlm, F_TipEle, F_UniAlt, F_FacCon, "
                       "F_Peso, F_Volume, F_CLP1, F_CLP2, F_CLP3, F_OrdPro) VALUES (printf('P%07d', ?1), "
                       "printf('PRODUCTO DE PRUEBA NUMERO %d', ?1), printf('L%04d', ?1 % 97), '     ', '     ', "
                       "'     ', '     ', '     ', '     ', '     ', '     ', iif(?1 % 50 = 0, 'N', 'A'), 'pz', 1, "
                       "'A-01', 'N', 'cj', 1, 0.5, 0.1, ' ', ' ', ' ', "
                       "PrefijoEspanol(printf('PRODUCTO DE PRUEBA NUMERO %d', ?1)))"));
    for (int i = 0; i < n; ++i) {
        st.LigaEntero(1, i);
        st.Corre();
    }
    cn.Ejecuta(QStringLiteral("CREATE UNIQUE INDEX Ind_Producto ON TB_Producto(F_ClaPro)"));
    t.Confirma();
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    int n = 500000, veces = 3;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--veces") == 0 && i + 1 < argc) veces = std::atoi(argv[++i]);
        else n = std::atoi(argv[i]);
    }

    ServiciosGrabados srv;
    Carpeta carpeta;
    Conexion& cn = *carpeta.sesion.Cn_Base;
    LlenaProductos(cn, n);

    // ---- Generation --------------------------------------------------------------
    DisenoSubCls d;
    d.num = 2;
    d.ini = {0, 1, 3, 0, 0, 0};
    d.lon = {0, 2, 3, 0, 0, 0};
    double mejorGen = 1e30, mejorUpd = 1e30;
    for (int v = 0; v < veces; ++v) {
        const auto generacion = [&] {
            mejorGen = std::min(mejorGen, Mide([&] {
                                    ProcesaClasificaciones(cn, {false, false, true}, {DisenoSubCls(), DisenoSubCls(), d},
                                                           nullptr);
                                }));
        };
        const auto bare = [&] {
            mejorUpd = std::min(mejorUpd, Mide([&] {
                                    Transaccion t(cn);
                                    cn.Ejecuta(QStringLiteral(
                                        "UPDATE TB_Producto SET F_CP1 = substr(F_LinPro, 1, 2), "
                                        "F_CP2 = substr(F_LinPro, 3, 3), F_CP3 = '     ', F_CP4 = '     ', "
                                        "F_CP5 = '     '"));
                                    t.Confirma();
                                }));
        };
        // Alternate which side runs first.
        if (v % 2 == 0) {
            generacion();
            bare();
        } else {
            bare();
            generacion();
        }
    }
    std::printf("generation of product codes 1-5 over %d products (best of %d, ms)\n", n, veces);
    std::printf("  bare UPDATE %10.1f   generation %10.1f   ratio %5.2f (goal <= 1.30)\n", mejorUpd, mejorGen,
                mejorGen / mejorUpd);

    // ---- Opening the product list --------------------------------------------------
    const FamiliaCatalogo& f = Familia(Catalogo::Productos);
    const ConsultaCatalogo c = ArmaBusqueda(cn, f, {});
    // The columns the list holds: all but the name's order key.
    QStringList columnas;
    {
        Sentencia st = cn.Prepara(QStringLiteral("SELECT name FROM pragma_table_info('TB_Producto') "
                                                 "WHERE name <> 'F_OrdPro'"));
        while (st.Paso()) columnas << st.Texto(0);
    }
    const QByteArray sql = QStringLiteral("SELECT rowid, %1 FROM TB_Producto WHERE %2 ORDER BY %3")
                               .arg(columnas.join(QStringLiteral(", ")), c.donde, c.orden)
                               .toUtf8();
    double mejorSel = 1e30, mejorSnap = 1e30, mejorVentana = 1e30;
    int filas = 0, filasSnap = 0;
    for (int v = 0; v < veces; ++v) {
        mejorSel = std::min(mejorSel, Mide([&] {
                                Sentencia st = cn.Prepara(QString::fromUtf8(sql));
                                filas = 0;
                                const int cols = st.Columnas();
                                // Each value read as the type it is stored with.
                                qint64 enteros = 0, letras = 0;
                                double reales = 0;
                                while (st.Paso()) {
                                    for (int i = 0; i < cols; ++i) {
                                        switch (st.ClaseValor(i)) {
                                        case Sentencia::Clase::Entero: enteros += st.Entero(i); break;
                                        case Sentencia::Clase::Real: reales += st.Numero(i); break;
                                        case Sentencia::Clase::Texto: letras += st.TextoUtf8(i).size(); break;
                                        default: break;
                                        }
                                    }
                                    ++filas;
                                }
                                if (enteros + letras < 0 || reales < -1e300) std::printf("-");
                            }));
        mejorSnap = std::min(mejorSnap, Mide([&] { filasSnap = BuscaCatalogo(cn, f, {}).Filas(); }));
        mejorVentana = std::min(mejorVentana, Mide([&] {
                                    VentanaCatalogo w(Entorno{carpeta.sesion, srv}, Catalogo::Productos);
                                    w.show();
                                    w.findChild<QTableView*>(QStringLiteral("G_Aux"))->viewport()->grab();
                                }));
    }
    std::printf("opening the product list, %d rows listed (best of %d, ms)\n", filas, veces);
    std::printf("  bare SELECT %10.1f   snapshot %10.1f   window %10.1f   ratio %5.2f (goal <= 2.00)\n", mejorSel,
                mejorSnap, mejorVentana, mejorVentana / mejorSel);
    if (filasSnap != filas) std::printf("  (the snapshot holds %d rows)\n", filasSnap);
    std::printf("peak memory %.0f MB\n", MedidaBench::PicoMB());
    return 0;
}
