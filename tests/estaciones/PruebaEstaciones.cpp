// Two workstations on one main database, each with its own work file: this test
// process is one, a separate process (estacion_prueba) is the other. They share
// nothing but the files and SQLite's locks on them.
// - An analysis here, stopped half way through its transaction while the other
//   workstation runs a whole analysis, saves a query or runs an import step: the
//   other finishes its analysis at once, and its writes take their lock at once and
//   wait only for this analysis to end; both results are those of the lines.
// - A compaction here while the other has the file open: the other then reads the
//   compacted file (not a removed one) and writes to it; while the other reads, the
//   compaction waits, then gives up with the program's text and changes nothing.
// - A start while the other holds a database: waited for, then named as busy.
#include "tests/sales/DatosVentas.h"
#include "tests/fixtures/Estacion.h"
#include "tests/fixtures/CarpetaPrueba.h"
#include "core/ui/SesionPrograma.h"
#include "app/Arranque.h"
#include "catalogues/GeneracionSubCls.h"
#include "catalogues/ui/For_SubCla.h"
#include "core/db/Conexion.h"
#include "core/db/ErrorBD.h"
#include "core/db/Llaves.h"
#include "core/Mantenimiento.h"
#include "core/Relaciones.h"
#include "core/ui/AvisoEspera.h"
#include "core/ui/MDI_Main.h"
#include <QApplication>
#include <QMainWindow>
#include <QStatusBar>
#include "sales/MotorVentas.h"
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <functional>
#include <sys/stat.h>

namespace {

// Calls `accion` once, in the middle of the first statement of `cn` that reads the
// lines inside a transaction (the analysis holds its locks then).
class EnMedio {
public:
    EnMedio(Conexion& cn, std::function<void()> accion) : cn_(cn), accion_(std::move(accion)) {
        cn_.AlAvanzar(50, [this] { Paso(); });
    }
    ~EnMedio() { cn_.AlAvanzar(0, {}); }
    bool hecho = false;

private:
    void Paso() {
        if (hecho || !cn_.EnTransaccion()) return;
        for (const QString& sql : cn_.SentenciasEnCurso())
            if (sql.contains(QLatin1String("TB_Factura"))) {
                hecho = true;
                accion_();
                break;
            }
    }
    Conexion& cn_;
    std::function<void()> accion_;
};

ConsultaVentas PorCliente() { return Consulta(TipoConsulta::Periodo, {QStringLiteral("F_ClaCli")}, {QStringLiteral("F_VtaNet")}); }

// The result in a work file is the one the lines give.
void EsElDeLasLineas(const EmpresaVentas& e, const QString& trabajo) {
    auto ordena = [](std::vector<FilaResultado> v) {
        std::sort(v.begin(), v.end(), [](const FilaResultado& a, const FilaResultado& b) { return a.Llave() < b.Llave(); });
        return v;
    };
    auto cn = Conexion::Abre(trabajo);
    const auto esperado = ordena(Recalcula(e, PorCliente()));
    const auto obtenido = ordena(LeeResultado(*cn, TipoConsulta::Periodo));
    ASSERT_FALSE(esperado.empty());
    ASSERT_EQ(esperado.size(), obtenido.size());
    for (size_t i = 0; i < esperado.size(); ++i) {
        EXPECT_EQ(esperado[i].Llave(), obtenido[i].Llave());
        ASSERT_EQ(esperado[i].cifras.size(), obtenido[i].cifras.size());
        for (size_t k = 0; k < esperado[i].cifras.size(); ++k)
            EXPECT_NEAR(esperado[i].cifras[k], obtenido[i].cifras[k], 1e-9 * std::max(1.0, std::fabs(esperado[i].cifras[k])));
    }
}

class Estaciones : public ::testing::Test {
protected:
    void SetUp() override {
        otroTrabajo = c.Ruta(QStringLiteral("OTRA.ZMR"));
        ASSERT_TRUE(QFile::copy(c.RutaTrabajo(), otroTrabajo));
        c.AbreBases();
        empresa.Escribe(*c.sesion.Cn_Base);
        Relaciones::CreaRelaciones(*c.sesion.Cn_Base);
    }
    // This workstation's analysis with `accion` in its middle.
    MotorVentas::Resultado Analiza(std::function<void()> accion) {
        MotorVentas m(*c.sesion.Cn_Base, c.RutaTrabajo());
        EnMedio en(*c.sesion.Cn_Base, std::move(accion));
        auto r = m.Ejecuta(PorCliente(), CifrasDe(QString(50, QLatin1Char('S'))));
        EXPECT_TRUE(en.hecho);
        return r;
    }
    CarpetaPrueba c;
    EmpresaVentas empresa;
    QString otroTrabajo;
};

TEST_F(Estaciones, AnalisisJuntoAAnalisis) {
    QString otra;
    int fin = -1;
    const auto r = Analiza([&] {
        Estacion e({QStringLiteral("analiza"), c.RutaBase(), otroTrabajo});
        otra = e.Linea();
        fin = e.Fin();
    });
    ASSERT_TRUE(r.Ok()) << r.mensaje.toStdString();
    EXPECT_TRUE(otra.startsWith(QStringLiteral("ok "))) << otra.toStdString();
    EXPECT_EQ(fin, 0);
    EsElDeLasLineas(empresa, c.RutaTrabajo());
    EsElDeLasLineas(empresa, otroTrabajo);
}

// A write of the other workstation beside an analysis: it begins at once (the
// analysis reserves nothing of the main database), its commit waits for the analysis
// to end, and then it succeeds.
TEST_F(Estaciones, EscriturasJuntoAAnalisis) {
    // The relations the company's lines allow, for the import step to drop.
    QStringList relaciones;
    for (const auto& r : Relaciones::TodasLasRelaciones())
        if (Llaves::ExisteRelacion(*c.sesion.Cn_Base, r.nombre)) relaciones << r.nombre;
    ASSERT_FALSE(relaciones.isEmpty());
    struct Caso {
        const char* nombre;
        const char* orden;
        const char* fin;
    };
    for (const Caso& k : {Caso{"query save", "graba", "grabada"}, Caso{"import step", "quita-relaciones", "hecho"}}) {
        SCOPED_TRACE(k.nombre);
        std::unique_ptr<Estacion> e;
        QString espera;
        const auto r = Analiza([&] {
            e = std::make_unique<Estacion>(QStringList{QLatin1String(k.orden), c.RutaBase()});
            espera = e->Linea();
        });
        ASSERT_TRUE(r.Ok()) << r.mensaje.toStdString();
        // It waited for the analysis only to commit.
        EXPECT_EQ(espera, QStringLiteral("esperando-confirmar"));
        EXPECT_EQ(e->Linea(), QLatin1String(k.fin));
        EXPECT_EQ(e->Fin(), 0);
        EsElDeLasLineas(empresa, c.RutaTrabajo());
    }
    Conexion& base = *c.sesion.Cn_Base;
    EXPECT_EQ(base.Valor(QStringLiteral("SELECT F_ObsCon FROM TB_Consulta WHERE F_NomCon = 'Compartida'")).toString(),
              QStringLiteral("grabada en otra estación"));
    for (const QString& rel : relaciones) EXPECT_FALSE(Llaves::ExisteRelacion(base, rel)) << rel.toStdString();
}

ino_t Inodo(const QString& ruta) {
    struct stat st {};
    ::stat(QFile::encodeName(ruta).constData(), &st);
    return st.st_ino;
}

TEST_F(Estaciones, CompactacionConLaOtraEstacionAbierta) {
    Conexion& base = *c.sesion.Cn_Base;
    const int lineas = base.Valor(QStringLiteral("SELECT count(*) FROM TB_Factura")).toInt();
    Estacion e({QStringLiteral("abierta"), c.RutaBase()});
    e.Dile("cuenta");
    ASSERT_EQ(e.Linea(), QString::number(lineas));
    const ino_t inodo = Inodo(c.RutaBase());
    const int quedan = base.Ejecuta(QStringLiteral("DELETE FROM TB_Factura WHERE rowid % 2 = 0"));
    ASSERT_GT(quedan, 0);

    ASSERT_NO_THROW(Mantenimiento::CompactaBD(c.sesion));

    EXPECT_EQ(Inodo(c.RutaBase()), inodo);
    e.Dile("cuenta");
    EXPECT_EQ(e.Linea(), QString::number(lineas - quedan));
    e.Dile("escribe");
    EXPECT_EQ(e.Linea(), QStringLiteral("escrita"));
    e.Dile("fin");
    EXPECT_EQ(e.Fin(), 0);
    EXPECT_EQ(Conexion::Abre(c.RutaBase())->Valor(QStringLiteral("PRAGMA integrity_check")).toString(),
              QStringLiteral("ok"));
}

QByteArray Bytes(const QString& ruta) {
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST_F(Estaciones, CompactacionEsperaALaOtraYSinoNoCambiaNada) {
    Conexion& base = *c.sesion.Cn_Base;
    base.Ejecuta(QStringLiteral("DELETE FROM TB_Factura WHERE rowid % 2 = 0"));
    base.EsperaOcupada(300);
    Estacion e({QStringLiteral("lee"), c.RutaBase()});
    ASSERT_EQ(e.Linea(), QStringLiteral("leyendo"));
    const QByteArray antes = Bytes(c.RutaBase());
    try {
        Mantenimiento::CompactaBD(c.sesion);
        ADD_FAILURE() << "compacted while the other workstation read";
    } catch (const ErrorBD& x) {
        EXPECT_EQ(x.Motivo(), ErrorBD::TextoOcupada());
    }
    EXPECT_EQ(Bytes(c.RutaBase()), antes);
    e.Dile("sigue");
    EXPECT_EQ(e.Fin(), 0);
    // Once the other has ended its read, the compaction goes through.
    const qint64 tamano = QFileInfo(c.RutaBase()).size();
    EXPECT_NO_THROW(Mantenimiento::CompactaBD(c.sesion));
    EXPECT_LE(QFileInfo(c.RutaBase()).size(), tamano);
}

// A write that waits for another workstation shows the wait, the wait cursor and the
// seconds in the main window's status line, and takes both away once the program is
// back in its event loop.
TEST(EstacionesEspera, LaEsperaSeVeYSeQuita) {
    CarpetaPrueba c;
    c.AbreBases();
    QMainWindow principal;
    principal.show();
    InstalaAvisoEspera();
    Estacion e({QStringLiteral("retiene"), c.RutaBase(), QStringLiteral("escritura"), QStringLiteral("1500")});
    ASSERT_EQ(e.Linea(), QStringLiteral("retenida"));
    c.sesion.Cn_Base->EsperaOcupada(20000);

    EXPECT_EQ(c.sesion.Cn_Base->Ejecuta(QStringLiteral("UPDATE TB_Parametro SET F_TCC = F_TCC")), 1);

    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    EXPECT_TRUE(principal.statusBar()->currentMessage().startsWith(QStringLiteral("Esperando la Base de Datos")))
        << principal.statusBar()->currentMessage().toStdString();
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(principal.statusBar()->currentMessage().isEmpty());
    EXPECT_EQ(e.Fin(), 0);
    Conexion::AlEsperar(nullptr);
}

// ---- start-up ----

Arranque SinEspera() {
    Arranque a;
    a.esperaSplash = 0;
    a.login = [](MDI_Main*) { return true; };
    return a;
}

TEST(EstacionesArranque, BaseOcupadaSeEsperaYLuegoSeNombra) {
    struct Caso {
        const char* nombre;
        bool trabajo;  // the work database is held, not the main one
        int ms;        // how long the other holds it; 0 until the test ends
    };
    const Caso casos[] = {
        {"main database held past the wait", false, 0},
        {"work database held past the wait", true, 0},
        {"main database held for a moment", false, 600},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        Conexion::FijaEsperaPrograma(k.ms ? 5000 : 400);
        CarpetaPrueba c;
        QStringList args{QStringLiteral("retiene"), k.trabajo ? c.RutaTrabajo() : c.RutaBase(), QStringLiteral("exclusivo")};
        if (k.ms) args << QString::number(k.ms);
        Estacion e(args);
        ASSERT_EQ(e.Linea(), QStringLiteral("retenida"));
        bool dialogo = false;
        Arranque a = SinEspera();
        a.muestraRutSer = [&](MDI_Main*) { return dialogo = true; };

        std::unique_ptr<MDI_Main> m(Main(c.Ent(), a));

        EXPECT_FALSE(dialogo);
        if (k.ms) {
            EXPECT_NE(m, nullptr);
            EXPECT_TRUE(c.srv.mensajes.empty()) << c.srv.Textos().join(QLatin1Char('|')).toStdString();
        } else {
            EXPECT_EQ(m, nullptr);
            ASSERT_EQ(c.srv.mensajes.size(), 1u) << c.srv.Textos().join(QLatin1Char('|')).toStdString();
            EXPECT_EQ(c.srv.Ultimo().texto, ErrorBD::TextoOcupada());
            EXPECT_EQ(c.srv.Ultimo().titulo, QStringLiteral("Valtemora <Error>"));
            EXPECT_NE(c.srv.terminado, -1);
            e.Dile("fin");
        }
        EXPECT_EQ(e.Fin(), 0);
        if (m) m->PonSaliendo();
    }
    Conexion::FijaEsperaPrograma(5000);
}

// An import killed between dropping the relations and adding them again: the next
// start adds them back before anyone logs in. While another workstation is in the
// middle of its import, a start leaves them alone.
TEST(EstacionesArranque, LasRelacionesDeUnaImportacionCortadaVuelven) {
    for (const bool viva : {false, true}) {
        SCOPED_TRACE(viva ? "the other workstation still imports" : "the import was killed");
        CarpetaPrueba c;
        {
            Estacion e(viva ? QStringList{QStringLiteral("importa-corta"), c.RutaBase(), QStringLiteral("sigue")}
                            : QStringList{QStringLiteral("importa-corta"), c.RutaBase()});
            ASSERT_EQ(e.Linea(), QStringLiteral("sin-relaciones"));
            if (!viva) EXPECT_EQ(e.Fin(), -1);  // killed
            EXPECT_FALSE(Llaves::ExisteRelacion(*Conexion::Abre(c.RutaBase()), QStringLiteral("Rel_Cliente")));
            bool restauradas = false;
            Arranque a = SinEspera();
            a.login = [&](MDI_Main*) {
                restauradas = Llaves::ExisteRelacion(*c.sesion.Cn_Base, QStringLiteral("Rel_Cliente")) &&
                              Llaves::ExisteRelacion(*c.sesion.Cn_Base, QStringLiteral("Rel_Produc"));
                return true;
            };
            std::unique_ptr<MDI_Main> m(Main(c.Ent(), a));
            ASSERT_NE(m, nullptr);
            EXPECT_EQ(restauradas, !viva);
            m->PonSaliendo();
            if (viva) {
                e.Dile("sigue");
                EXPECT_EQ(e.Linea(), QStringLiteral("hecho"));
                EXPECT_EQ(e.Fin(), 0);
            }
        }
        auto cn = Conexion::Abre(c.RutaBase());
        EXPECT_TRUE(Llaves::ExisteRelacion(*cn, QStringLiteral("Rel_Cliente")));
        EXPECT_EQ(cn->Valor(QStringLiteral("SELECT count(*) FROM TB_Proceso")).toInt(), 0);
    }
}

// A generation killed after its first batch: the next opening of the generation
// window says so, once a generation finishes it no longer does.
TEST(EstacionesGeneracion, UnaGeneracionCortadaSeAvisaHastaQueOtraTermina) {
    CarpetaPrueba c;
    c.AbreBases();
    Conexion& base = *c.sesion.Cn_Base;
    base.EjecutaScript(QStringLiteral(
        "INSERT INTO TB_Cliente (F_CV, F_ClaCli, F_NomCli, F_Clasif) VALUES "
        "('C', '1', 'UNO', 'AB   '), ('C', '2', 'DOS', 'CD   '), ('C', '3', 'TRES', 'EF   ');"));
    const auto abre = [&] {
        c.srv.mensajes.clear();
        For_SubCla d(c.Ent(), nullptr);
        d.show();
        d.hide();
        return c.srv.Textos();
    };
    EXPECT_TRUE(abre().isEmpty());
    Estacion e({QStringLiteral("genera-corta"), c.RutaBase()});
    EXPECT_EQ(e.Fin(), -1);  // killed
    EXPECT_EQ(FilasTexto(base, QStringLiteral("SELECT F_CC1 FROM TB_Cliente ORDER BY rowid"), {}, QStringLiteral("-")),
              (QStringList{QStringLiteral("A"), QStringLiteral("-"), QStringLiteral("-")}));
    EXPECT_TRUE(GeneracionInterrumpida(base));
    EXPECT_EQ(abre(), QStringList{For_SubCla::TextoInterrumpida(c.sesion)});
    EXPECT_EQ(c.srv.Ultimo().titulo, QStringLiteral("Valtemora <Msg>"));

    DisenoSubCls d;
    d.num = 1;
    d.ini[1] = 1;
    d.lon[1] = 1;
    ProcesaClasificaciones(base, {true, false, false}, {d, DisenoSubCls(), DisenoSubCls()}, nullptr);
    EXPECT_FALSE(GeneracionInterrumpida(base));
    EXPECT_TRUE(abre().isEmpty());
}

}  // namespace
