// The settings an import run gives the main connection: each step that writes runs
// under the import's own (Conexion::AjustesImportacion) and gives the connection's
// back; and a re-import of the same company under them leaves the same tables.
#include "tests/import/ComunImporta.h"
#include <QFile>
#include <QMap>
#include <algorithm>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

// The settings the import may change, as the connection reads them.
QStringList Lee(Conexion& cn) {
    QStringList r;
    for (const char* p : {"main.cache_size", "main.mmap_size", "threads", "temp_store"})
        r << QLatin1String(p) + QLatin1Char('=') + cn.Valor(QStringLiteral("PRAGMA ") + QLatin1String(p)).toString();
    return r;
}

// Records, each time the run names what it imports, the settings of the connection.
struct AvanceConAjustes : AvanceImportacion {
    Conexion* cn = nullptr;
    QMap<QString, QStringList> ajustes;
    void Avance(int) override {}
    void Estado(const QString& t) override {
        if (!t.isEmpty()) ajustes[t] = Lee(*cn);
    }
};

void ImportaTodo(Importacion& imp, CarpetaMotor& carpeta, const GeneradorSAE::Opciones& op) {
    imp.op.entorno = EntornoDe(carpeta, true);
    imp.op.base = imp.op.movimientos = imp.op.facturas = imp.op.compras = imp.op.cxc = imp.op.cxp = true;
    imp.op.desde = imp.op.desdeCxc = op.desde.addDays(-1);
    imp.op.hasta = imp.op.hastaCxc = QDate(2100, 12, 31);
}

// Every row of every table of the main database, each table's rows sorted, with the
// time of the last import left out (it is the time of the run).
QStringList Tablas(Conexion& cn) {
    QStringList r;
    const QStringList tablas = FilasTexto(cn, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' "
                                                             "AND name NOT LIKE 'sqlite_%' ORDER BY name"));
    for (const QString& t : tablas) {
        QStringList filas = FilasTexto(cn, QStringLiteral("SELECT * FROM \"%1\"").arg(t), {}, QStringLiteral("<N>"));
        if (t == QLatin1String("TB_Parametro"))
            filas = FilasTexto(cn, QStringLiteral("SELECT * FROM TB_Parametro"), {}, QStringLiteral("<N>"))
                        .replaceInStrings(cn.Valor(QStringLiteral("SELECT F_FUAct FROM TB_Parametro")).toString(),
                                          QStringLiteral("<fecha>"));
        std::sort(filas.begin(), filas.end());
        r << t + QStringLiteral(": ") + QString::number(filas.size());
        r << filas;
    }
    return r;
}

TEST(AjustesImportacion, CadaPasoQueEscribeLosTieneYLaConexionRecuperaLosSuyos) {
    BancoImporta b;
    QFile::remove(b.ruta);
    const GeneradorSAE::Opciones op = ArchivosSAE::Pequenas(b.ruta);
    GeneradorSAE::Genera(op);
    AvanceConAjustes avance;
    avance.cn = &b.Base();
    Importacion imp(b.Base(), &avance);
    ImportaTodo(imp, b.carpeta, op);
    EXPECT_EQ(imp.ajustesPaso, Conexion::AjustesImportacion(b.carpeta.RutaBase()));

    // What the connection reads with its own settings, and with the import's.
    const QStringList propios = Lee(b.Base());
    QStringList dePaso;
    {
        auto otra = Conexion::Abre(b.carpeta.RutaBase());
        ASSERT_EQ(Lee(*otra), propios);
        for (const QString& a : Conexion::AjustesImportacion(b.carpeta.RutaBase())) otra->EjecutaScript(a);
        dePaso = Lee(*otra);
    }
    ASSERT_NE(dePaso, propios);
    // On a local disk the steps read the file through memory mapping.
    ASSERT_FALSE(Conexion::EnRed(b.carpeta.RutaBase()));
    EXPECT_GT(dePaso[1].section(QLatin1Char('='), 1).toLongLong(), 0) << dePaso[1].toStdString();

    ASSERT_EQ(Corre(imp, b.avisos), Importacion::Estado::Terminado);
    ASSERT_GT(b.Valor(QStringLiteral("SELECT count(*) FROM TB_Factura")).toInt(), 0);
    const struct {
        const char* estado;
        bool paso;  // inside a step that writes in one transaction
    } casos[] = {
        {"Importando Información de CLIENTES...", false},  // catalogues are written by key, in batches
        {"Importando Información de Movimientos al Inventario...", true},
        {"Importando información modulo de Facturas...", true},
        {"Importando información modulo de Compras...", true},
        {"Importando Información de CXC...", true},
        {"Importando Información de CXP...", true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.estado);
        ASSERT_TRUE(avance.ajustes.contains(QString::fromUtf8(c.estado)));
        EXPECT_EQ(avance.ajustes[QString::fromUtf8(c.estado)], c.paso ? dePaso : propios);
    }
    EXPECT_EQ(Lee(b.Base()), propios);
}

// A setting that is not "PRAGMA name = value" stops the step before it writes, and the
// settings already given go back.
TEST(AjustesImportacion, UnAjusteMalEscritoDevuelveLosYaPuestos) {
    CarpetaMotor carpeta;
    Conexion& cn = carpeta.Base();
    const QStringList antes = Lee(cn);
    EXPECT_THROW(AjustesPaso(cn, {QStringLiteral("PRAGMA main.cache_size = -4000"), QStringLiteral("PRAGMA threads = 2"),
                                  QStringLiteral("cache_size 8")}),
                 std::invalid_argument);
    EXPECT_EQ(Lee(cn), antes);
    {
        AjustesPaso a(cn, {QStringLiteral("PRAGMA main.cache_size = -4000"), QStringLiteral("PRAGMA threads = 2")});
        EXPECT_NE(Lee(cn), antes);
    }
    EXPECT_EQ(Lee(cn), antes);
}

// A second import of the same company replaces what the first wrote with the same
// rows: every table, row by row.
TEST(AjustesImportacion, UnaReimportacionDejaLasMismasTablas) {
    BancoImporta b;
    QFile::remove(b.ruta);
    GeneradorSAE::Opciones op = ArchivosSAE::Pequenas(b.ruta);
    op.partidas = 400;
    op.movimientos = 120;
    GeneradorSAE::Genera(op);
    ImportaTodo(b.imp, b.carpeta, op);
    ASSERT_EQ(Corre(b.imp, b.avisos), Importacion::Estado::Terminado);
    const QStringList primera = Tablas(b.Base());
    ASSERT_GT(b.Valor(QStringLiteral("SELECT count(*) FROM TB_Factura")).toInt(), 400);

    Importacion otra(b.Base(), &b.avance);
    ImportaTodo(otra, b.carpeta, op);
    ASSERT_EQ(Corre(otra, b.avisos), Importacion::Estado::Terminado);
    EXPECT_EQ(Tablas(b.Base()), primera);
}

}  // namespace
