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

// A generated company in place of the bench's empty one, and the boxes of a run
// that the reader stops at the sales documents.
struct BancoGenerado : BancoImporta<> {
    BancoGenerado() {
        QFile::remove(ruta);
        GeneradorSAE::Genera(op);
    }
    void Marca(Importacion& i) {
        i.op.base = i.op.movimientos = i.op.facturas = i.op.compras = true;
        i.op.cxc = i.op.cxp = false;
        i.op.desde = op.desde;
        i.op.hasta = op.hasta;
        i.op.entorno = EntornoDe(carpeta);
    }
    // Runs an import that a reader stops in the sales documents' step; answers the
    // reader, its transaction ended.
    void CorreHastaFacturas() {
        AvanceConLector avance;
        avance.paso = QStringLiteral("Importando información modulo de Facturas...");
        avance.ruta = carpeta.RutaBase();
        Importacion i(Base(), &avance);
        Marca(i);
        EXPECT_EQ(Corre(i, avisos), Importacion::Estado::Fallo);
        ASSERT_NE(avance.lector, nullptr);
        avance.lector->EjecutaScript(QStringLiteral("COMMIT"));
    }
    const GeneradorSAE::Opciones op = ArchivosSAE::Pequenas(ruta);
};

TEST(Importacion, UnBloqueoTrasElBorradoDejaElPasoComoLoDejoLaImportacionAnterior) {
    BancoGenerado b;
    b.Marca(b.imp);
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

    b.CorreHastaFacturas();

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

// The first import of a company has no earlier information to keep: the steps it
// did not reach are said to be not imported.
TEST(Importacion, LaPrimeraImportacionCortadaNoHablaDeUnaAnterior) {
    BancoGenerado b;
    b.CorreHastaFacturas();
    EXPECT_TRUE(b.Valor(QStringLiteral("SELECT 1 FROM TB_Factura WHERE F_Aux = 'D'")).isNull());
    EXPECT_EQ(LeeFechaAct(b.Base()), QStringLiteral("11/11/1111"));
    const QString salto = b.carpeta.sesion.V_Salto;
    const QString& m = b.avisos.Ultimo().mensaje;
    EXPECT_TRUE(m.endsWith(QStringLiteral("El proceso de Importación de Información NO terminó.") + salto +
                           QStringLiteral("Información importada: Catálogos, Conceptos, Movimientos al Inventario.") +
                           salto + QStringLiteral("Información no importada: Facturas, Compras.")))
        << m.toStdString();
}

// A run that fails before its first step, while writing its mark, reached no step:
// a first import says none was imported, a later one that they keep the earlier
// import's information.
TEST(Importacion, UnaImportacionSinMarcaNoLlegaANingunPaso) {
    const struct {
        const char* nombre;
        bool anterior;  // an import had ended before
        const char* linea;
    } casos[] = {
        {"first import", false, "Información no importada: "},
        {"later import", true, "Conservan la información de la importación anterior: "},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.nombre);
        BancoImporta b;
        if (k.anterior) GrabaFechaAct(b.Base());
        b.Base().EjecutaScript(QStringLiteral(
            "CREATE TABLE IF NOT EXISTS TB_Proceso (F_Proceso TEXT(20) PRIMARY KEY, F_Inicio DATE);"
            "CREATE TRIGGER Tr_SinMarca BEFORE INSERT ON TB_Proceso BEGIN SELECT RAISE(ABORT, 'disco lleno'); END;"));
        Importacion& i = b.imp;
        i.op.base = i.op.movimientos = i.op.facturas = i.op.compras = true;
        i.op.cxc = i.op.cxp = false;
        i.op.desde = QDate(2013, 1, 1);
        i.op.hasta = QDate(2013, 12, 31);
        EXPECT_EQ(Corre(i, b.avisos), Importacion::Estado::Fallo);
        ASSERT_FALSE(b.avisos.mensajes.empty());
        const QString salto = b.carpeta.sesion.V_Salto;
        const QString& m = b.avisos.Ultimo().mensaje;
        EXPECT_TRUE(m.contains(QStringLiteral("disco lleno"))) << m.toStdString();
        EXPECT_TRUE(m.endsWith(QStringLiteral("El proceso de Importación de Información NO terminó.") + salto +
                               QString::fromUtf8(k.linea) +
                               QStringLiteral("Catálogos, Conceptos, Movimientos al Inventario, Facturas, Compras.")))
            << m.toStdString();
    }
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
