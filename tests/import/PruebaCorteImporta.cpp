// The import cuts codes 1 to 5 with the same rule as the generation: the shared table
// of cases run through ImportaClientes (the import never has a source without value:
// a Null classification is written as five blanks, so those cases are left out).
#include "tests/catalogues/CasosCorte.h"
#include "tests/import/ComunImporta.h"
#include <gtest/gtest.h>

namespace {

TEST(ImportaCatalogos, CortaConLaTablaDeLaGeneracion) {
    BancoImporta b;
    const QStringList columnas{QStringLiteral("CLAVE"), QStringLiteral("CLASIFIC"), QStringLiteral("NOMBRE")};
    std::vector<std::pair<QString, const CasosCorte::Caso*>> claves;
    for (const CasosCorte::Caso& c : CasosCorte::Casos()) {
        if (!c.fuente) continue;
        const QString clave = QStringLiteral("K%1").arg(claves.size());
        b.Fila(QStringLiteral("CLIE"), columnas, {clave, *c.fuente, "Cliente"});
        claves.emplace_back(clave, &c);
    }
    Importacion& imp = b.Abre();
    for (size_t d = 0; d < CasosCorte::Disenos().size(); ++d) {
        SCOPED_TRACE(CasosCorte::Disenos()[d].nombre);
        b.imp.op.entorno.cli = CasosCorte::Disenos()[d].Sesion();
        imp.ImportaClientes();
        for (const auto& [clave, caso] : claves) {
            if (caso->diseno != int(d)) continue;
            const QStringList filas = b.Filas(QStringLiteral("SELECT F_CC1, F_CC2, F_CC3, F_CC4, F_CC5 FROM TB_Cliente "
                                                             "WHERE F_CV = 'C' AND F_ClaCli = ?"),
                                              {clave});
            ASSERT_EQ(filas.size(), 1);
            QStringList esperado;
            for (const CasosCorte::Codigo& k : caso->codigos) esperado << k.value_or(QStringLiteral("<N>"));
            EXPECT_EQ(filas[0], esperado.join(QLatin1Char('|'))) << CasosCorte::Muestra(caso->fuente).toStdString();
        }
    }
}

}  // namespace
