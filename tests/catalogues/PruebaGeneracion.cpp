// The cut of codes 1 to 5, the stored layout and the generation over the catalogue
// tables, against real main databases.
#include "catalogues/CorteSubCls.h"
#include "catalogues/GeneracionSubCls.h"
#include "catalogues/SubClasificaciones.h"
#include "core/Mod_Valtemora.h"
#include "core/Nombres.h"
#include "core/db/Conexion.h"
#include "core/db/ErrorBD.h"
#include "tests/catalogues/CasosCorte.h"
#include "tests/catalogues/PanelDiseno.h"
#include "tests/fixtures/CarpetaMotor.h"
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

using CasosCorte::Codigo;

// Codes 1..8 of one row, Null kept apart from empty.
std::array<Codigo, 8> Codigos(Conexion& cn, const QString& tabla, const QString& prefijo, qint64 rowid) {
    // The table and column prefix are spliced into the SQL text, giving for example F_CC1 to F_CC8
    // of TB_Cliente. Only the rowid is bound.
    Sentencia s = cn.Prepara(QStringLiteral("SELECT %1 FROM %2 WHERE rowid = ?")
                                    .arg(QStringList{prefijo + "1", prefijo + "2", prefijo + "3", prefijo + "4",
                                                     prefijo + "5", prefijo + "6", prefijo + "7", prefijo + "8"}
                                             .join(", "),
                                         tabla));
    s.Liga({rowid});
    std::array<Codigo, 8> r;
    // If no row has the rowid, all eight codes stay nullopt, the same as eight Null columns.
    if (s.Paso())
        for (int i = 0; i < 8; ++i) r[size_t(i)] = s.EsNulo(i) ? Codigo() : Codigo(s.Texto(i));
    return r;
}

// Codes 1 to 5 start as o1 to o5 and 6 to 8 as x6 to x8, so written and untouched codes can be
// told apart. A nullopt classification is stored as Null. Returns the new row's rowid.
qint64 Cliente(Conexion& cn, const QString& cv, const QString& clave, const Codigo& clasif, const QString& sts = "A") {
    cn.Ejecuta("INSERT INTO TB_Cliente (F_CV, F_ClaCli, F_NomCli, F_Clasif, F_StsCli, F_CC1, F_CC2, F_CC3, F_CC4, "
               "F_CC5, F_CC6, F_CC7, F_CC8) VALUES (?, ?, 'N', ?, ?, 'o1', 'o2', 'o3', 'o4', 'o5', 'x6', 'x7', 'x8')",
               {cv, clave, clasif ? QVariant(*clasif) : QVariant(), sts});
    return cn.UltimoId();
}

// The product counterpart of Cliente: F_LinPro is the source and F_CP1 to F_CP8 are the codes.
qint64 Producto(Conexion& cn, const QString& clave, const Codigo& linea) {
    cn.Ejecuta("INSERT INTO TB_Producto (F_ClaPro, F_NomPro, F_LinPro, F_StsPro, F_CP1, F_CP2, F_CP3, F_CP4, F_CP5, "
               "F_CP6, F_CP7, F_CP8) VALUES (?, 'N', ?, 'A', 'o1', 'o2', 'o3', 'o4', 'o5', 'x6', 'x7', 'x8')",
               {clave, linea ? QVariant(*linea) : QVariant()});
    return cn.UltimoId();
}

// Cuts every case of the shared table directly, for codes 1 to 5, with the layout the case's
// diseno indexes.
TEST(Corte, TablaPorLaFuncion) {
    for (const CasosCorte::Caso& c : CasosCorte::Casos()) {
        const DisenoSubCls d = CasosCorte::Disenos()[size_t(c.diseno)].Sesion();
        for (int k = 1; k <= 5; ++k) {
            // A Null source goes in as an empty optional view; a result comes back as an owned
            // string so Null and empty stay apart.
            const auto r = CortaSubCls(c.fuente ? std::optional<QStringView>(*c.fuente) : std::nullopt, d, k);
            const Codigo obtenido = r ? Codigo(r->toString()) : Codigo();
            EXPECT_EQ(CasosCorte::Muestra(obtenido), CasosCorte::Muestra(c.codigos[size_t(k - 1)]))
                << CasosCorte::Disenos()[size_t(c.diseno)].nombre << " " << CasosCorte::Muestra(c.fuente).toStdString()
                << " code " << k;
            // The empty text stays text: the analyses tell it from a code without value.
            if (obtenido && obtenido->isEmpty()) EXPECT_FALSE(obtenido->isNull());
        }
    }
}

// The same table through the generation's statements: each client row gets the codes
// of its classification; codes 6 to 8, suppliers, other party kinds and products
// stay as they were; a second run changes nothing.
TEST(Corte, TablaPorLaGeneracion) {
    // A fresh folder per layout, so each layout's rows are generated over a database of their own.
    for (size_t di = 0; di < CasosCorte::Disenos().size(); ++di) {
        const CasosCorte::Diseno& dis = CasosCorte::Disenos()[di];
        SCOPED_TRACE(dis.nombre);
        CarpetaMotor c;
        Conexion& cn = c.Base();
        std::vector<std::pair<const CasosCorte::Caso*, qint64>> filas;
        int i = 0;
        for (const CasosCorte::Caso& caso : CasosCorte::Casos()) {
            if (caso.diseno != int(di)) continue;
            // i is incremented before the status is chosen. The first row of a layout therefore
            // gets A, the second N, and so on alternately.
            const QString clave = QStringLiteral("K%1").arg(i++);
            // A placeholder row (status N) is generated like any other.
            filas.emplace_back(&caso, Cliente(cn, "C", clave, caso.fuente, i % 2 ? "A" : "N"));
            // A supplier with the same key and source; it must not be touched when only clients
            // are marked.
            Cliente(cn, "V", clave, caso.fuente);
        }
        // An M row and a product whose source every layout would cut. They must keep o1 to o5.
        Cliente(cn, "M", "K0", QStringLiteral("ABCDE"));
        Producto(cn, "P1", QStringLiteral("ABCDE"));
        // Snapshot of products and of the dumped client lines that begin with party kind V or M,
        // taken before generation.
        const QStringList intactos = VolcadoTabla(cn, "TB_Producto") +
                                     VolcadoTabla(cn, "TB_Cliente").filter(QRegularExpression("^TB_Cliente:[VM]\\|"));

        // Only clients are marked, with the case's layout; the last argument is the batch size,
        // here 2 rows.
        ProcesaClasificaciones(cn, {true, false, false}, {dis.Sesion(), DisenoSubCls(), DisenoSubCls()}, nullptr, 2);

        for (const auto& [caso, rowid] : filas) {
            const auto cod = Codigos(cn, "TB_Cliente", "F_CC", rowid);
            for (int k = 1; k <= 5; ++k)
                EXPECT_EQ(CasosCorte::Muestra(cod[size_t(k - 1)]), CasosCorte::Muestra(caso->codigos[size_t(k - 1)]))
                    << CasosCorte::Muestra(caso->fuente).toStdString() << " code " << k;
            // Codes 6 and 8 keep the values Cliente wrote.
            EXPECT_EQ(cod[5], QStringLiteral("x6"));
            EXPECT_EQ(cod[7], QStringLiteral("x8"));
        }
        EXPECT_EQ(VolcadoTabla(cn, "TB_Producto") +
                      VolcadoTabla(cn, "TB_Cliente").filter(QRegularExpression("^TB_Cliente:[VM]\\|")),
                  intactos);
        // Running again over its own output must change no column of any client row.
        const QStringList primera = VolcadoTabla(cn, "TB_Cliente");
        ProcesaClasificaciones(cn, {true, false, false}, {dis.Sesion(), DisenoSubCls(), DisenoSubCls()}, nullptr, 2);
        EXPECT_EQ(VolcadoTabla(cn, "TB_Cliente"), primera);
    }
}

// Layout uno has count 1 and cuts character 1 for one character as code 1.
TEST(Generacion, SoloLosTiposMarcados) {
    DisenoSubCls uno;
    uno.num = 1;
    uno.ini[1] = 1;
    uno.lon[1] = 1;
    const struct {
        std::array<bool, 3> marcados;
    } casos[] = {{{true, false, false}}, {{false, true, false}}, {{false, false, true}}, {{true, false, true}}};
    for (const auto& k : casos) {
        CarpetaMotor c;
        Conexion& cn = c.Base();
        const qint64 cli = Cliente(cn, "C", "A", QStringLiteral("CLI"));
        const qint64 prv = Cliente(cn, "V", "A", QStringLiteral("PRV"));
        const qint64 pro = Producto(cn, "A", QStringLiteral("PRO"));
        ProcesaClasificaciones(cn, k.marcados, {uno, uno, uno}, nullptr);
        // A marked kind gets the first letter of its source as code 1 (C of CLI, P of PRV, P of
        // PRO). It gets five blanks as code 2, because code 2 lies beyond count 1. An unmarked
        // kind keeps o1 and o2.
        const Codigo esperado[3][2] = {{k.marcados[0] ? "C" : "o1", k.marcados[0] ? "     " : "o2"},
                                       {k.marcados[1] ? "P" : "o1", k.marcados[1] ? "     " : "o2"},
                                       {k.marcados[2] ? "P" : "o1", k.marcados[2] ? "     " : "o2"}};
        const auto a = Codigos(cn, "TB_Cliente", "F_CC", cli);
        const auto b = Codigos(cn, "TB_Cliente", "F_CC", prv);
        const auto d = Codigos(cn, "TB_Producto", "F_CP", pro);
        EXPECT_EQ(a[0], esperado[0][0]);
        EXPECT_EQ(a[1], esperado[0][1]);
        EXPECT_EQ(b[0], esperado[1][0]);
        EXPECT_EQ(b[1], esperado[1][1]);
        EXPECT_EQ(d[0], esperado[2][0]);
        EXPECT_EQ(d[1], esperado[2][1]);
    }
}

// The bar goes up one point every (rows / share + 1) rows of a kind, whatever the
// batches; a kind without rows adds nothing.
TEST(Generacion, AvanceDeLaBarra) {
    // Expected points for one kind. For example, 250 clients with 3 kinds marked: 100/3 is 33,
    // paso is 250/33+1 = 8, and the points are 250/8 = 31. For 180 products, paso is 6 and the
    // points are 30. Zero rows give 0.
    const auto puntos = [](qint64 filas, int marcadas) {
        if (filas == 0) return qint64(0);
        const qint64 paso = filas / (100 / marcadas) + 1;
        return filas / paso;
    };
    const struct {
        int clientes, proveedores, productos;
        std::array<bool, 3> marcados;
        int lote;
    } casos[] = {{10, 0, 0, {true, false, false}, 5000},
                 {10, 0, 0, {true, false, false}, 3},
                 {250, 0, 180, {true, true, true}, 7},
                 {0, 40, 99, {true, true, true}, 4},
                 {120, 5, 0, {false, true, false}, 2}};
    for (const auto& k : casos) {
        CarpetaMotor c;
        Conexion& cn = c.Base();
        // The rows are written inside one transaction that is confirmed before the generation
        // starts.
        Transaccion t(cn);
        for (int i = 0; i < k.clientes; ++i) Cliente(cn, "C", QString::number(i), QStringLiteral("AB"));
        for (int i = 0; i < k.proveedores; ++i) Cliente(cn, "V", QString::number(i), QStringLiteral("AB"));
        for (int i = 0; i < k.productos; ++i) Producto(cn, QString::number(i), QStringLiteral("AB"));
        t.Confirma();
        int marcadas = 0;
        for (bool m : k.marcados) marcadas += m;
        std::vector<int> avances;
        // Empty layouts, since only the progress is measured. Every value passed to the callback
        // is summed as a step of the bar.
        ProcesaClasificaciones(cn, k.marcados, {DisenoSubCls(), DisenoSubCls(), DisenoSubCls()},
                               [&](int n) { avances.push_back(n); }, k.lote);
        qint64 esperado = 0;
        const int filas[3] = {k.clientes, k.proveedores, k.productos};
        for (int i = 0; i < 3; ++i)
            if (k.marcados[size_t(i)]) esperado += puntos(filas[i], marcadas);
        int total = 0;
        for (int n : avances) total += n;
        EXPECT_EQ(total, esperado) << k.clientes << "/" << k.proveedores << "/" << k.productos;
        // From 1 the bar never passes 100 before the window sets it there.
        EXPECT_LE(1 + total, 100);
    }
}

// A write refused in the middle: the batches before it keep their new codes, the
// failing batch and the rest keep their old ones, and the failure reaches the caller.
TEST(Generacion, UnFalloConservaLosLotesAnteriores) {
    CarpetaMotor c;
    Conexion& cn = c.Base();
    // Nine clients with keys 0 to 8, all with source "AB".
    std::vector<qint64> filas;
    for (int i = 0; i < 9; ++i) filas.push_back(Cliente(cn, "C", QString::number(i), QStringLiteral("AB")));
    // The trigger aborts any update of code 1 on the row whose key is '5'.
    cn.EjecutaScript("CREATE TRIGGER Falla BEFORE UPDATE OF F_CC1 ON TB_Cliente WHEN OLD.F_ClaCli = '5' "
                     "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    DisenoSubCls d;
    d.num = 1;
    // The layout cuts character 2 for one character, so a written row gets "B" and an unwritten
    // one keeps "o1".
    d.ini[1] = 2;
    d.lon[1] = 1;
    EXPECT_THROW(ProcesaClasificaciones(cn, {true, false, false}, {d, d, d}, nullptr, 2), ErrorBD);
    // After the failure no transaction is left open on the connection.
    EXPECT_FALSE(cn.EnTransaccion());
    for (int i = 0; i < 9; ++i)
        // Batches of two rows: 0-1, 2-3 written; 4-5 refused with the rest.
        EXPECT_EQ(Codigos(cn, "TB_Cliente", "F_CC", filas[size_t(i)])[0], i < 4 ? "B" : "o1") << i;
}

// ---------------------------------------------------------------------------
// The stored layout

TEST(Diseno, CodificacionDeLasCajas) {
    // Each box becomes one character and an empty box a blank, always ten in all. Non-digit text
    // such as "x" is kept as typed.
    const struct {
        std::array<const char*, 10> cajas;
        const char* campo;
    } casos[] = {
        {{"1", "2", "2", "4", "0", "0", "0", "0", "0", "0"}, "1224000000"},
        {{"1", "2", "", "", "3", "1", "", "", "", ""}, "12  31    "},
        {{"x", "9", "0", "0", "", "", "", "", "", ""}, "x900      "},
        {{"", "", "", "", "", "", "", "", "", ""}, "          "},
    };
    for (const auto& k : casos) {
        std::array<QString, 10> cajas;
        for (size_t i = 0; i < 10; ++i) cajas[i] = QString::fromUtf8(k.cajas[i]);
        EXPECT_EQ(ArmaDiseno(cajas), QString::fromUtf8(k.campo));
    }
}

// With TB_Parametro emptied, saving one panel must insert a single row rather than update none.
TEST(Diseno, SinFilaDeParametrosSeAgregaUna) {
    CarpetaMotor c;
    c.AbreBases();
    Conexion& cn = c.Base();
    cn.Ejecuta("DELETE FROM TB_Parametro");
    // Supplier panel with count 0 and boxes "1" and "2". In the stored row this gives "12"
    // followed by eight blanks.
    const PanelDiseno prv = Panel(0, {"1", "2", "", "", "", "", "", "", "", ""}, {"", "", "", "", ""});
    // Panels are given in the order client, supplier, product; nullptr leaves that kind unsaved.
    GrabaConfiguracion(cn, {nullptr, &prv, nullptr});
    EXPECT_EQ(VolcadoTabla(cn, "TB_Parametro"),
              QStringList{"TB_Parametro:<null>|<null>|<null>|<null>|0|<null>|<null>|12        |<null>|<null>"});
}

}  // namespace
