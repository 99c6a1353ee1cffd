// After a whole import, with its keys and relations, both database files still
// open, check and read on a bare SQLite connection, as the standard sqlite3 tool
// opens them.
#include "tests/import/ComunImporta.h"
#include "tests/fixtures/LecturaSinFunciones.h"
#include "core/db/Llaves.h"
#include "core/Mod_Valtemora.h"
#include <QFile>
#include <gtest/gtest.h>

TEST(ArchivosEstandar, TrasUnaImportacionCompletaSeLeenSinLasFuncionesDelPrograma) {
    BancoImporta b;  // its empty company file is replaced by a generated one
    QFile::remove(b.ruta);
    const GeneradorSAE::Opciones op = ArchivosSAE::Pequenas(b.ruta);
    GeneradorSAE::Genera(op);

    Importacion& imp = b.imp;
    imp.op.entorno = EntornoDe(b.carpeta, true);
    imp.op.base = imp.op.movimientos = imp.op.facturas = imp.op.compras = imp.op.cxc = imp.op.cxp = true;
    imp.op.desde = imp.op.desdeCxc = op.desde.addDays(-1);
    imp.op.hasta = imp.op.hastaCxc = QDate(2100, 12, 31);
    ASSERT_EQ(Corre(imp, b.avisos), Importacion::Estado::Terminado);
    for (const char* n : {"Rel_Cliente", "Rel_Produc"})
        ASSERT_TRUE(Llaves::ExisteRelacion(b.Base(), QLatin1String(n))) << n;
    ASSERT_GT(b.Valor(QStringLiteral("SELECT count(*) FROM TB_Factura")).toInt(), 0);

    EXPECT_EQ(ProblemasSinFunciones(b.carpeta.RutaBase()), QStringList());
    EXPECT_EQ(ProblemasSinFunciones(b.carpeta.RutaTrabajo()), QStringList());
}
