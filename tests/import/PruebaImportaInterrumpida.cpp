// An import stopped half-way through a step that replaces rows (here: another
// workstation holding the main database while the sales documents are being
// written, after their range was deleted) leaves that step's rows as the previous
// import left them, keeps the steps done before it, and says which is which.
#include "tests/import/ComunImporta.h"
#include "core/Mod_Valtemora.h"
#include <QFile>
#include <gtest/gtest.h>
#include <memory>

namespace {

// At the first progress point of the named step, a second connection starts
// reading the main database and holds its read lock: the step's commit then finds
// the file busy and fails.
struct AvanceConLector : AvanceImportacion {
    QString paso;
    QString ruta;
    bool enPaso = false;
    std::unique_ptr<Conexion> lector;
    void Estado(const QString& t) override { enPaso = t == paso; }
    void Avance(int) override {
        if (!enPaso || lector) return;
        ASSERT_NO_THROW(lector = Conexion::Abre(ruta));
        ASSERT_NO_THROW(lector->EjecutaScript(QStringLiteral("BEGIN; SELECT count(*) FROM TB_Factura;")));
    }
};

TEST(Importacion, UnBloqueoTrasElBorradoDejaElPasoComoLoDejoLaImportacionAnterior) {
    BancoImporta b;  // its empty company file is replaced by a generated one
    QFile::remove(b.ruta);
    const GeneradorSAE::Opciones op = ArchivosSAE::Pequenas(b.ruta);
    GeneradorSAE::Genera(op);
    const auto marca = [&](Importacion& imp) {
        imp.op.base = imp.op.movimientos = imp.op.facturas = imp.op.compras = true;
        imp.op.cxc = imp.op.cxp = false;
        imp.op.desde = op.desde;
        imp.op.hasta = op.hasta;
        imp.op.entorno = EntornoDe(b.carpeta);
    };
    marca(b.imp);
    ASSERT_EQ(Corre(b.imp, b.avisos), Importacion::Estado::Terminado);
    // The rows in any order: the moves step deletes and writes its rows again.
    const auto filas = [&] {
        QStringList r = VolcadoTabla(b.Base(), QStringLiteral("TB_Factura"));
        r.sort();
        return r;
    };
    const QStringList antes = filas();
    const QString fecha = LeeFechaAct(b.Base());
    ASSERT_GT(b.Valor(QStringLiteral("SELECT count(*) FROM TB_Factura WHERE F_Aux = 'D'")).toInt(), 20);

    AvanceConLector avance;
    avance.paso = QStringLiteral("Importando información modulo de Facturas...");
    avance.ruta = b.carpeta.RutaBase();
    Importacion imp(b.Base(), &avance);
    marca(imp);
    EXPECT_EQ(Corre(imp, b.avisos), Importacion::Estado::Fallo);
    ASSERT_NE(avance.lector, nullptr);
    avance.lector->EjecutaScript(QStringLiteral("COMMIT"));

    // Every sales line of the range is there, as the first import wrote it; the moves
    // imported again before the failure are the same rows.
    EXPECT_EQ(filas(), antes);
    // The run leaves no transaction open, even when restoring the relations under
    // the lock failed.
    EXPECT_FALSE(b.Base().EnTransaccion());
    EXPECT_EQ(LeeFechaAct(b.Base()), fecha);
    const auto& m = b.avisos.Ultimo();
    EXPECT_EQ(m.etiqueta, QStringLiteral("Error"));
    EXPECT_EQ(m.icono, Icono::Critico);
    const QString salto = b.carpeta.sesion.V_Salto;
    EXPECT_TRUE(m.mensaje.endsWith(
        QStringLiteral("El proceso de Importación de Información NO terminó.") + salto +
        QStringLiteral("Información importada: Catálogos, Conceptos, Movimientos al Inventario.") + salto +
        QStringLiteral("Conservan la información de la importación anterior: Facturas, Compras.")))
        << m.mensaje.toStdString();
}

TEST(Importacion, MensajeDeUnPasoDeCatalogosQueFalla) {
    BancoImporta b;
    Importacion& imp = b.imp;
    imp.op.base = imp.op.facturas = imp.op.cxp = true;
    imp.op.movimientos = imp.op.compras = imp.op.cxc = false;
    imp.V_PasoEnCurso = QStringLiteral("Catálogos");
    const QString salto = b.carpeta.sesion.V_Salto;
    EXPECT_EQ(imp.MensajeFallo(QStringLiteral("5 - database is locked")),
              QStringLiteral("5 - database is locked") + salto + salto +
                  QStringLiteral("El proceso de Importación de Información NO terminó.") + salto +
                  QStringLiteral("Importada sólo en parte (se conserva lo importado antes del error): Catálogos.") +
                  salto + QStringLiteral("Conservan la información de la importación anterior: Conceptos, Facturas, CXP."));
}

}  // namespace
