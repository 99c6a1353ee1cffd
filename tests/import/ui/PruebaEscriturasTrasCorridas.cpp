// Every write of the main database after every kind of analysis, over an imported
// company: no run leaves the work file joined to the main connection, so that no
// write reserves it, and the settings, which hold it through the work connection,
// never wait for themselves.
#include "tests/fixtures/CarpetaPrueba.h"
#include "tests/import/ComunImporta.h"
#include "core/Configuracion.h"
#include "core/FechaActualizacion.h"
#include "core/Mantenimiento.h"
#include "core/Seguridad.h"
#include "core/db/BaseTrabajo.h"
#include "core/db/Conexion.h"
#include "core/db/ErrorBD.h"
#include "core/ui/SesionPrograma.h"
#include "queries/saved/RegistroConsulta.h"
#include "receivables/MotorCxc.h"
#include "sales/MotorVentas.h"
#include <QFile>
#include <functional>
#include <gtest/gtest.h>

namespace {

// A sales query grouped by client, with the net amount as its figure, from desde to the end of
// 2100 over concepts 1 to 60.
ConsultaVentas Ventas(const QDate& desde) {
    ConsultaVentas c;
    c.niveles[0] = {QStringLiteral("F_ClaCli"), QStringLiteral("Cte/Prv"), QLatin1Char('C')};
    c.cifras[0] = {QStringLiteral("F_VtaNet"), QStringLiteral("Imp.Net"), QLatin1Char('S')};
    c.fi = desde;
    c.ff = QDate(2100, 12, 31);
    for (int n = 1; n <= 60; ++n) c.conceptos.push_back(n);
    return c;
}

// The receivables counterpart: the ff, fc and fr dates are all set to the end of 2100.
ConsultaCxc Cxc(TipoCxc tipo, const QDate& desde) {
    ConsultaCxc c;
    c.tipo = tipo;
    c.niveles[0] = {QStringLiteral("F_ClaCli"), QStringLiteral("Cliente")};
    c.cifra = {QStringLiteral("F_Import"), QStringLiteral("Importe")};
    c.fi = desde;
    c.ff = c.fc = c.fr = QDate(2100, 12, 31);
    for (int n = 1; n <= 60; ++n) c.conceptos.push_back(n);
    return c;
}

TEST(EscriturasTrasCorridas, NingunaCorridaDejaLaBaseDeTrabajoNiUnaEscrituraEsperaASiMisma) {
    BancoImporta<CarpetaPrueba> b;
    // Any old file is removed, then a small company is generated and imported with receivables and
    // payables over the whole span generated.
    QFile::remove(b.ruta);
    GeneradorSAE::Opciones op = ArchivosSAE::Pequenas(b.ruta);
    GeneradorSAE::Genera(op);
    CarpetaPrueba& c = b.carpeta;
    LeeSubClasificaciones(c.sesion);
    Importacion& imp = b.imp;
    imp.op.cxc = imp.op.cxp = true;
    // One day before the generated start, so the first day's movements are included.
    imp.op.desde = imp.op.desdeCxc = op.desde.addDays(-1);
    imp.op.hasta = imp.op.hastaCxc = QDate(2100, 12, 31);
    ASSERT_EQ(Corre(imp, b.avisos), Importacion::Estado::Terminado);
    Conexion& base = *c.sesion.Cn_Base;
    Conexion& trabajo = *c.sesion.Cn_Trabajo;
    const QDate desde = op.desde.addDays(-1);

    // A run of each kind, each ending well or failing half way (a catalogue it reads
    // is missing); each answers whether it ended well.
    auto sinClientes = [&](const std::function<bool()>& corre) {
        // TB_Cliente is renamed aside so the run fails part way, then renamed back so the writes
        // that follow find it.
        base.Ejecuta(QStringLiteral("ALTER TABLE TB_Cliente RENAME TO TB_ClienteAparte"));
        const bool ok = corre();
        base.Ejecuta(QStringLiteral("ALTER TABLE TB_ClienteAparte RENAME TO TB_Cliente"));
        return ok;
    };
    // Each run builds a new engine on the main connection and the work file path.
    auto ventas = [&] { return MotorVentas(base, c.RutaTrabajo()).Ejecuta(Ventas(desde), CifrasDe(QString(50, QLatin1Char('S')))).Ok(); };
    auto antiguedad = [&] { return MotorCxc(base, c.RutaTrabajo()).Ejecuta(Cxc(TipoCxc::Antiguedad, desde)).Ok(); };
    auto concepto = [&] { return MotorCxc(base, c.RutaTrabajo()).Ejecuta(Cxc(TipoCxc::PorConcepto, desde)).Ok(); };
    const struct {
        const char* nombre;
        std::function<bool()> corre;
        bool ok;
    } corridas[] = {
        {"sales", ventas, true},
        {"receivables aging", antiguedad, true},
        {"receivables by concept", concepto, true},
        {"failed sales", [&] { return sinClientes(ventas); }, false},
        {"failed aging", [&] { return sinClientes(antiguedad); }, false},
        {"failed by concept", [&] { return sinClientes(concepto); }, false},
    };

    // Settings written on every pass; rutaSAE is read back at the end through the work connection.
    Configuracion::Datos d;
    d.empresa = QStringLiteral("la empresa");
    d.rfc = QStringLiteral("XAXX010101000");
    d.rutaSAE = b.ruta;
    d.rutaEmpresas = c.Ruta(QStringLiteral("Empresas.XML"));
    RegistroConsulta guardada;
    guardada.nombre = QStringLiteral("Tras la corrida");
    int vez = 0;
    // The writes of the main database; while each runs, the work connection holds
    // the work file reserved, as the settings do while they write both. The settings
    // themselves take both connections.
    const struct {
        const char* nombre;
        std::function<void()> escribe;
        bool reservaTrabajo;
    } escrituras[] = {
        {"settings", [&] { Configuracion::GrabaConfiguracion(base, trabajo, d); }, false},
        {"import", [&] { ASSERT_EQ(Corre(imp, b.avisos), Importacion::Estado::Terminado); }, true},
        {"import date", [&] { GrabaFechaAct(base); }, true},
        {"purge", [&] { Mantenimiento::BorraMovimientos(base, QDate(1990, 1, 1), QDate(1990, 1, 2)); }, true},
        {"compaction", [&] { Mantenimiento::CompactaBD(c.sesion.Cn_Base, c.sesion.carpeta, c.RutaBase()); }, true},
        {"password", [&] { ASSERT_TRUE(CambiaPass(base, QStringLiteral("ZMR"), QStringLiteral("clave"))); }, true},
        {"saved query",
         [&] {
             // The pre-increment of vez gives each of the six saves a different January 2014 date.
             AlmacenConsultas(base).Graba(guardada, FamiliaConsulta::Ventas, QStringLiteral("ZMR"), QDate(2014, 1, ++vez),
                                          true);
         },
         true},
    };
    base.EsperaOcupada(0);
    trabajo.EsperaOcupada(0);
    for (const auto& k : corridas) {
        SCOPED_TRACE(k.nombre);
        EXPECT_EQ(k.corre(), k.ok);
        // After every run, whether it ended well or failed, no work file may remain attached to
        // the main connection.
        EXPECT_EQ(TrabajoAdjunto(base), QString());
        for (const auto& w : escrituras) {
            SCOPED_TRACE(w.nombre);
            // BEGIN IMMEDIATE reserves the work file through the work connection while the write
            // runs. Settings skip this step because they take both connections themselves.
            if (w.reservaTrabajo) trabajo.EjecutaScript(QStringLiteral("BEGIN IMMEDIATE"));
            try {
                w.escribe();
            } catch (const ErrorBD& e) {
                // A database error becomes a recorded failure, and the loop goes on with the next
                // write.
                ADD_FAILURE() << e.Mensaje().toStdString();
            }
            // The reservation is released before the next write, and the main connection must then
            // have no transaction left open.
            trabajo.DeshaceAbierta();
            EXPECT_FALSE(base.EnTransaccion());
        }
    }
    // After six passes of the settings, the route stored in TB_Ruta still names the generated
    // file.
    EXPECT_EQ(trabajo.Valor(QStringLiteral("SELECT F_PSae FROM TB_Ruta")).toString(), b.ruta);
}

}  // namespace
