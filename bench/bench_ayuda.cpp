// The lookup dialog's search over 200,000 products by a piece of the name. The
// program's statement (its Unicode LIKE, the Spanish order) on its connection is
// set next to a plain SQLite statement on the same file, through a connection that
// has none of the program's functions: SQLite's own LIKE (ASCII case folding) and
// its binary order (goal: the program's statement within 1.5 times the plain one).
// Then the snapshot, and the whole search of the dialog: statement, snapshot,
// model and grid, up to the first paint of the grid. The products are written as
// the import writes them, each name with its order key's prefix; last, the one-time
// computation of every key at the start.
//   bench_ayuda [productos]
#include "bench/CarpetaBench.h"
#include "bench/MedidaBench.h"
#include "core/Ayuda.h"
#include "core/OrdenNombres.h"
#include "core/db/Funciones.h"
#include "core/ui/For_Ayuda.h"
#include "tests/fixtures/ServiciosGrabados.h"
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <algorithm>
#include <cstdio>
#include <memory>

namespace {

using MedidaBench::Mediana;

// Products with their names and, as the import writes them, the prefixes of the
// names' order keys.
void LlenaProductos(Conexion& cn, int n) {
    static const char* const a[] = {"TORNILLO", "TUERCA", "ARANDELA", "CLAVO", "PIJA", "TAQUETE", "BROCA", "LIJA"};
    static const char* const b[] = {"ACERO", "LATON", "GALVANIZADO", "INOXIDABLE", "NIQUELADO", "COBRE"};
    static const char* const m[] = {"1/4", "3/8", "1/2", "5/8", "3/4", "1\""};
    Transaccion t(cn);
    Sentencia s = cn.Prepara(QStringLiteral("INSERT INTO TB_Producto (F_ClaPro, F_NomPro, F_OrdPro) VALUES (?, ?, ?)"));
    quint32 x = 12345;
    for (int i = 0; i < n; ++i) {
        x = x * 1103515245u + 12345u;
        const QString nombre = QStringLiteral("%1 %2 %3 MOD-%4")
                                   .arg(QLatin1String(a[(x >> 8) % 8]), QLatin1String(b[(x >> 12) % 6]),
                                        QLatin1String(m[(x >> 16) % 6]))
                                   .arg((x >> 4) % 1000, 3, 10, QLatin1Char('0'));
        s.Ejecuta({QStringLiteral("%1").arg(i, 8, 10, QLatin1Char('0')), nombre, Funciones::PrefijoEspanol(nombre)});
    }
    t.Confirma();
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int n = argc > 1 ? std::atoi(argv[1]) : 200000;

    ServiciosGrabados srv;
    Carpeta carpeta;
    Sesion& sesion = carpeta.sesion;
    Conexion& cn = *sesion.Cn_Base;
    LlenaProductos(cn, n);

    const TipoAyuda tipo = DefineAyuda(2);
    // The plain connection: SQLite alone, nothing of the program registered.
    const std::unique_ptr<Conexion> plano = Conexion::AbreSinFunciones(cn.Ruta());
    std::printf("lookup search over %d products (median of 7 runs, ms); the products take %.1f MB\n", n,
                cn.Valor(QStringLiteral("SELECT sum(pgsize) FROM dbstat WHERE name = 'TB_Producto'")).toDouble() / 1e6);
    std::printf("%-22s %8s %10s %10s %7s %10s %10s\n", "name piece", "rows", "plain", "program", "ratio", "snapshot",
                "dialog");
    double peor = 0;
    for (const char* trozo : {"tuerca", "galvanizado 1/2", "mod-777", "zzz"}) {
        const QString nombre = QString::fromUtf8(trozo);
        const ConsultaAyuda c = ArmaConsultaAyuda(cn, tipo, {}, nombre);
        int filas = 0, filasPlano = 0;
        const QByteArray patron = (QLatin1Char('%') + nombre + QLatin1Char('%')).toUtf8();
        const double plain = Mediana(7, [&] {
            Sentencia st = plano->Prepara(
                QStringLiteral("SELECT F_ClaPro AS F_Cla, F_NomPro AS F_Nom FROM TB_Producto WHERE F_ClaPro IS NOT NULL "
                               "AND F_NomPro LIKE ? ORDER BY F_NomPro, F_ClaPro"));
            st.LigaTexto(1, patron);
            filasPlano = 0;
            while (st.Paso()) {
                (void)st.Texto(0);
                (void)st.Texto(1);
                ++filasPlano;
            }
        });
        const double bare = Mediana(7, [&] {
            Sentencia s = cn.Prepara(c.sql);
            s.Liga(c.params);
            filas = 0;
            while (s.Paso()) {
                (void)s.Texto(0);
                (void)s.Texto(1);
                ++filas;
            }
        });
        if (filas != filasPlano) std::printf("  (plain statement found %d rows)\n", filasPlano);
        const double snapshot = Mediana(7, [&] { (void)BuscaAyuda(cn, tipo, {}, nombre); });

        For_Ayuda d(Entorno{sesion, srv}, 2);
        d.show();
        auto* grid = d.findChild<QTableView*>(QStringLiteral("G_Ayu"));
        d.findChild<QLineEdit*>(QStringLiteral("T_Nom"))->setText(nombre);
        const double dialogo = Mediana(7, [&] {
            d.Bt_Busca_Click();
            grid->viewport()->grab();  // the grid painted with its first rows
        });
        peor = std::max(peor, bare / plain);
        std::printf("%-22s %8d %10.1f %10.1f %7.2f %10.1f %10.1f\n", trozo, filas, plain, bare, bare / plain, snapshot,
                    dialogo);
    }
    std::printf("program statement / plain statement: at most %.2f (goal <= 1.50)\n", peor);
    // The list as the dialog opens it: the whole catalogue by key.
    {
        const ConsultaAyuda c = ArmaConsultaAyuda(cn, tipo, {}, {});
        const double bare = Mediana(5, [&] {
            Sentencia s = cn.Prepara(c.sql);
            s.Liga(c.params);
            while (s.Paso()) {
                (void)s.Texto(0);
                (void)s.Texto(1);
            }
        });
        const double abrir = Mediana(5, [&] {
            For_Ayuda d(Entorno{sesion, srv}, 2);
            d.show();
            d.findChild<QTableView*>(QStringLiteral("G_Ayu"))->viewport()->grab();
        });
        std::printf("%-22s %8d %10s %10.1f %7s %10s %10.1f\n", "(opening, all)", n, "-", bare, "-", "-", abrir);
    }
    // Once per database, at the start after a change of collator (or on a file of an
    // earlier version): every name gets its key.
    const double calculo = MedidaBench::Mide([&] {
        cn.Ejecuta(QStringLiteral("UPDATE TB_Parametro SET F_VerOrd = NULL"));
        OrdenNombres::Actualiza(cn);
    });
    std::printf("order keys of the %d names computed at the start (once): %.1f ms\n", n, calculo);
    return 0;
}
