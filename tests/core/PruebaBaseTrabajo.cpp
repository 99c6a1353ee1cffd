// The work file joined to the main connection: attached by its path, in place of
// whatever held the name before, never created when missing, with the main
// database's settings, and its tables counted.
#include "core/db/BaseTrabajo.h"
#include "core/db/Conexion.h"
#include "core/db/ErrorBD.h"
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class PruebaBaseTrabajo : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        base = Conexion::Crea(dir.filePath(QStringLiteral("base.db")));
        auto t = Conexion::Crea(Trabajo());
        t->Ejecuta(QStringLiteral("CREATE TABLE TB_Uno (a INTEGER)"));
        t->Ejecuta(QStringLiteral("CREATE TABLE TB_Dos (a INTEGER)"));
    }
    QString Trabajo() const { return dir.filePath(QStringLiteral("trabajo con 'comilla'.db")); }

    QTemporaryDir dir;
    std::unique_ptr<Conexion> base;
};

TEST_F(PruebaBaseTrabajo, AdjuntaPorSuRutaYCuentaSusTablas) {
    EXPECT_TRUE(TrabajoAdjunto(*base).isEmpty());
    AdjuntaTrabajo(*base, Trabajo());
    EXPECT_FALSE(TrabajoAdjunto(*base).isEmpty());
    EXPECT_EQ(TablasDeTrabajo(*base, {QStringLiteral("TB_Uno"), QStringLiteral("TB_Dos")}), 2);
    EXPECT_EQ(TablasDeTrabajo(*base, {QStringLiteral("TB_Uno"), QStringLiteral("TB_Tres")}), 1);
    // Attaching again replaces the file under the same name.
    AdjuntaTrabajo(*base, Trabajo());
    EXPECT_EQ(TablasDeTrabajo(*base, {QStringLiteral("TB_Dos")}), 1);
}

TEST_F(PruebaBaseTrabajo, UnArchivoQueNoExisteNoSeCreaNiQuedaAdjunto) {
    AdjuntaTrabajo(*base, Trabajo());
    const QString falta = dir.filePath(QStringLiteral("no_existe.db"));
    EXPECT_THROW(AdjuntaTrabajo(*base, falta), ErrorBD);
    EXPECT_FALSE(QFileInfo::exists(falta));
    EXPECT_TRUE(TrabajoAdjunto(*base).isEmpty());
}

// The work file gets the settings of the main one: the same page cache and, being on
// a local disk, memory-mapped reads; a file not made yet is judged by its folder.
TEST_F(PruebaBaseTrabajo, AdjuntaConLosAjustesDeLaBase) {
    auto cn = Conexion::Abre(dir.filePath(QStringLiteral("base.db")));
    AdjuntaTrabajo(*cn, Trabajo());
    EXPECT_FALSE(Conexion::EnRed(Trabajo()));
    EXPECT_FALSE(Conexion::EnRed(dir.filePath(QStringLiteral("aún no/existe.db"))));
    for (const char* esquema : {"main", "trabajo"}) {
        SCOPED_TRACE(esquema);
        EXPECT_GT(cn->Valor(QStringLiteral("PRAGMA %1.mmap_size").arg(QLatin1String(esquema))).toLongLong(), 0);
        EXPECT_EQ(cn->Valor(QStringLiteral("PRAGMA %1.cache_size").arg(QLatin1String(esquema))),
                  cn->Valor(QStringLiteral("PRAGMA main.cache_size")));
    }
}

}  // namespace
