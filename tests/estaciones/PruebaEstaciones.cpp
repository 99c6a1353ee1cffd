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
#include "core/Nombres.h"
#include "core/ui/For_CamPas.h"
#include "core/db/Conexion.h"
#include "core/db/ErrorBD.h"
#include "core/db/Llaves.h"
#include "core/FechaActualizacion.h"
#include "core/Mantenimiento.h"
#include "core/ProcesosPendientes.h"
#include "core/Relaciones.h"
#include "core/Seguridad.h"
#include "core/Usuarios.h"
#include "import/Importacion.h"
#include "tests/import/ArchivosSAE.h"
#include "tools/GeneradorSAE.h"
#include "queries/saved/RegistroConsulta.h"
#include "core/ui/AvisoEspera.h"
#include "core/ui/MDI_Main.h"
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QMainWindow>
#include <QStatusBar>
#include "sales/MotorVentas.h"
#include "receivables/MotorCxc.h"
#include "core/db/BaseTrabajo.h"
#include <QElapsedTimer>
#include <QThread>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <functional>
#include <iostream>
#include <map>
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

// The program started with every wait it meets recorded in avisos.
std::unique_ptr<MDI_Main> ArrancaContando(CarpetaPrueba& c, const Arranque& a,
                                          std::vector<int>& avisos) {
    Conexion::AlEsperar([&](int ms) { avisos.push_back(ms); });
    std::unique_ptr<MDI_Main> m(Main(c.Ent(), a));
    Conexion::AlEsperar(nullptr);
    return m;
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
// start adds them back before anyone logs in, and the mark of the unfinished import
// stays (the information mixes two imports). While another workstation is in the
// middle of its import, a start leaves both alone, also when that workstation reaches
// the file through another path (a link): the lock is the file's.
TEST(EstacionesArranque, LasRelacionesDeUnaImportacionCortadaVuelven) {
    for (const bool viva : {false, true}) {
        SCOPED_TRACE(viva ? "the other workstation still imports" : "the import was killed");
        CarpetaPrueba c;
        const QString enlace = c.Ruta(QStringLiteral("ENLACE.MDB"));
        ASSERT_TRUE(QFile::link(c.RutaBase(), enlace));
        {
            Estacion e(viva ? QStringList{QStringLiteral("importa-corta"), enlace, QStringLiteral("sigue")}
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
            EXPECT_EQ(c.sesion.Cn_Base->Valor(QStringLiteral("SELECT count(*) FROM TB_Proceso")).toInt(), 1);
            m->PonSaliendo();
            if (viva) {
                e.Dile("sigue");
                EXPECT_EQ(e.Linea(), QStringLiteral("hecho"));
                EXPECT_EQ(e.Fin(), 0);
            }
        }
        auto cn = Conexion::Abre(c.RutaBase());
        EXPECT_TRUE(Llaves::ExisteRelacion(*cn, QStringLiteral("Rel_Cliente")));
        // Only the import that ended well took its mark away.
        EXPECT_EQ(cn->Valor(QStringLiteral("SELECT count(*) FROM TB_Proceso")).toInt(), viva ? 0 : 1);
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

// ---- an import on the shared main database ----

// The program's wait, shorter, for this process and for the other workstations it starts.
struct EsperaCorta {
    explicit EsperaCorta(int ms) {
        Conexion::FijaEsperaPrograma(ms);
        qputenv("VALTEMORA_ESPERA_ESTACION", QByteArray::number(ms));
    }
    ~EsperaCorta() {
        Conexion::FijaEsperaPrograma(5000);
        qunsetenv("VALTEMORA_ESPERA_ESTACION");
    }
};

int Marcas(Conexion& cn) { return cn.Valor(QStringLiteral("SELECT count(*) FROM TB_Proceso")).toInt(); }

// A start after an import cut short that opens with every relation back, the mark of
// that import still there.
void ArrancaYRestaura(CarpetaPrueba& c) {
    std::unique_ptr<MDI_Main> m(Main(c.Ent(), SinEspera()));
    ASSERT_NE(m, nullptr);
    EXPECT_TRUE(Relaciones::Completas(*c.sesion.Cn_Base));
    EXPECT_EQ(Marcas(*c.sesion.Cn_Base), 1);
    m->PonSaliendo();
}

// While another workstation imports, an analysis here waits for it and then is told,
// running nothing; once that import ends well, the analysis runs on its information
// without a notice.
TEST_F(Estaciones, UnAnalisisNoLeeUnaImportacionAMedias) {
    EsperaCorta espera(400);
    Estacion e({QStringLiteral("importa-corta"), c.RutaBase(), QStringLiteral("sigue")});
    ASSERT_EQ(e.Linea(), QStringLiteral("sin-relaciones"));
    std::vector<int> avisos;
    Conexion::AlEsperar([&](int ms) { avisos.push_back(ms); });

    MotorVentas m(*c.sesion.Cn_Base, c.RutaTrabajo());
    const auto r = m.Ejecuta(PorCliente(), CifrasDe(QString(50, QLatin1Char('S'))));

    Conexion::AlEsperar(nullptr);
    EXPECT_EQ(r.estado, EstadoCorrida::Rechazado);
    EXPECT_EQ(r.mensaje, ErrorBD::TextoImportando());
    EXPECT_EQ(r.etiqueta, QStringLiteral("Msg"));
    // The wait was shown, and ran nothing.
    EXPECT_FALSE(avisos.empty());
    EXPECT_TRUE(m.Sentencias().isEmpty()) << m.Sentencias().join(QLatin1Char('|')).toStdString();

    e.Dile("sigue");
    EXPECT_EQ(e.Linea(), QStringLiteral("hecho"));
    EXPECT_EQ(e.Fin(), 0);
    const auto d = m.Ejecuta(PorCliente(), CifrasDe(QString(50, QLatin1Char('S'))));
    ASSERT_TRUE(d.Ok()) << d.mensaje.toStdString();
    EXPECT_TRUE(d.advertencia.isEmpty());
}

// An import killed half way: every analysis runs and says so until an import ends
// well; when no import had ended before it (a first import), that the information is
// incomplete, and otherwise that it mixes the earlier import with the cut one.
TEST_F(Estaciones, TrasUnaImportacionCortadaCadaAnalisisLoDice) {
    const QString primera = QStringLiteral(
        "La primera Importación de Información no terminó: la información está incompleta. Ejecute la Importación de "
        "Información para completarla.");
    const QString mezcla = QStringLiteral(
        "La última Importación de Información no terminó: la información mezcla la importación anterior con la "
        "interrumpida. Ejecute la Importación de Información para completarla.");
    ASSERT_FALSE(HuboImportacion(*c.sesion.Cn_Base));
    MotorVentas m(*c.sesion.Cn_Base, c.RutaTrabajo());
    for (const QString& aviso : {primera, mezcla}) {
        SCOPED_TRACE(aviso.left(12).toStdString());
        {
            Estacion e({QStringLiteral("importa-corta"), c.RutaBase()});
            ASSERT_EQ(e.Linea(), QStringLiteral("sin-relaciones"));
            EXPECT_EQ(e.Fin(), -1);  // killed
        }
        for (int vez = 0; vez < 2; ++vez) {
            const auto r = m.Ejecuta(PorCliente(), CifrasDe(QString(50, QLatin1Char('S'))));
            ASSERT_TRUE(r.Ok()) << r.mensaje.toStdString();
            EXPECT_EQ(r.advertencia, aviso);
        }
        // (The import that ends below adds placeholder catalogue rows, a client of its own.)
        if (aviso == primera) EsElDeLasLineas(empresa, c.RutaTrabajo());
        Estacion e({QStringLiteral("importa-corta"), c.RutaBase(), QStringLiteral("sigue")});
        ASSERT_EQ(e.Linea(), QStringLiteral("sin-relaciones"));
        e.Dile("sigue");
        EXPECT_EQ(e.Linea(), QStringLiteral("hecho"));
        EXPECT_EQ(e.Fin(), 0);
        const auto r = m.Ejecuta(PorCliente(), CifrasDe(QString(50, QLatin1Char('S'))));
        ASSERT_TRUE(r.Ok()) << r.mensaje.toStdString();
        EXPECT_TRUE(r.advertencia.isEmpty());
    }
}

// Two imports at once, whatever path reaches the file: the second one waits and is
// then told, writing nothing; only the first one ends.
TEST_F(Estaciones, DosImportacionesALaVezNoTerminanAmbas) {
    EsperaCorta espera(400);
    const QString enlace = c.Ruta(QStringLiteral("ENLACE.MDB"));
    ASSERT_TRUE(QFile::link(c.RutaBase(), enlace));
    Estacion primera({QStringLiteral("importa-corta"), enlace, QStringLiteral("sigue")});
    ASSERT_EQ(primera.Linea(), QStringLiteral("sin-relaciones"));

    Estacion segunda({QStringLiteral("importa-corta"), c.RutaBase(), QStringLiteral("sigue")});
    EXPECT_EQ(segunda.Linea(), QStringLiteral("ocupada"));
    EXPECT_EQ(segunda.Fin(), 1);
    Importacion imp(*c.sesion.Cn_Base);
    const Importacion::Fin f = imp.Ejecuta();
    EXPECT_EQ(f.estado, Importacion::Estado::NoAbierta);
    EXPECT_EQ(f.aviso.mensaje, ErrorBD::TextoImportando());
    EXPECT_EQ(f.aviso.etiqueta, QStringLiteral("Msg"));
    EXPECT_EQ(Marcas(*c.sesion.Cn_Base), 1);

    primera.Dile("sigue");
    EXPECT_EQ(primera.Linea(), QStringLiteral("hecho"));
    EXPECT_EQ(primera.Fin(), 0);
    EXPECT_EQ(Marcas(*c.sesion.Cn_Base), 0);
}

// A write while another workstation's import holds the file is told what is going on.
TEST_F(Estaciones, UnaEscrituraDuranteUnaImportacionLoDice) {
    EsperaCorta espera(300);
    c.sesion.Cn_Base->EsperaOcupada(300);
    Estacion e({QStringLiteral("importa-paso"), c.RutaBase()});
    ASSERT_EQ(e.Linea(), QStringLiteral("en-paso"));
    RegistroConsulta r;
    r.nombre = QStringLiteral("Durante");
    try {
        AlmacenConsultas(*c.sesion.Cn_Base).Graba(r, FamiliaConsulta::Ventas, QStringLiteral("ZMR"), QDate(2013, 6, 1), false);
        ADD_FAILURE() << "saved while the other workstation imported";
    } catch (const ErrorBD& x) {
        EXPECT_EQ(x.Mensaje(), ErrorBD::TextoImportando());
    }
    e.Dile("sigue");
    EXPECT_EQ(e.Linea(), QStringLiteral("hecho"));
    EXPECT_EQ(e.Fin(), 0);
    // Without an import the same wait reads as before.
    Estacion f({QStringLiteral("retiene"), c.RutaBase(), QStringLiteral("escritura")});
    ASSERT_EQ(f.Linea(), QStringLiteral("retenida"));
    try {
        AlmacenConsultas(*c.sesion.Cn_Base).Graba(r, FamiliaConsulta::Ventas, QStringLiteral("ZMR"), QDate(2013, 6, 1), false);
        ADD_FAILURE() << "saved while the other workstation wrote";
    } catch (const ErrorBD& x) {
        EXPECT_EQ(x.Mensaje(), ErrorBD::TextoOcupada());
    }
    f.Dile("fin");
    EXPECT_EQ(f.Fin(), 0);
}

// The end of an import whose relations cannot be made again (here another workstation
// reads while they are made, past the wait): the run fails, its mark stays, and the
// next start makes them; the mark goes only with an import that ends well.
TEST(EstacionesImportacion, LaMarcaSeVaSoloConTodasLasRelaciones) {
    EsperaCorta espera(300);
    CarpetaPrueba c;
    {
        auto cn = Conexion::Abre(c.RutaBase());
        Importacion imp(*cn);
        ASSERT_TRUE(imp.EmpiezaImportacion());
        imp.QuitaRelaciones();
        std::unique_ptr<Estacion> lector;
        cn->AlEmpezarSentencia([&](const QString& sql) {
            if (lector || !sql.contains(QLatin1String("CREATE TRIGGER"))) return;
            lector = std::make_unique<Estacion>(QStringList{QStringLiteral("lee"), c.RutaBase()});
            EXPECT_EQ(lector->Linea(), QStringLiteral("leyendo"));
        });
        EXPECT_THROW(imp.Concluye(), ErrorBD);
        cn->AlEmpezarSentencia({});
        ASSERT_NE(lector, nullptr);
        lector->Dile("fin");
        EXPECT_EQ(lector->Fin(), 0);
        EXPECT_FALSE(Relaciones::Completas(*cn));
        EXPECT_EQ(Marcas(*cn), 1);
    }
    ArrancaYRestaura(c);
}

// A start reads only: with another workstation holding the write lock (as a writer
// whose commit waits for analyses does), it waits for nothing.
TEST(EstacionesArranque, UnArranqueNoEscribe) {
    EsperaCorta espera(3000);
    CarpetaPrueba c;
    Estacion e({QStringLiteral("retiene"), c.RutaBase(), QStringLiteral("escritura")});
    ASSERT_EQ(e.Linea(), QStringLiteral("retenida"));
    std::vector<int> avisos;
    std::unique_ptr<MDI_Main> m = ArrancaContando(c, SinEspera(), avisos);
    ASSERT_NE(m, nullptr);
    EXPECT_TRUE(c.srv.mensajes.empty()) << c.srv.Textos().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(avisos.empty()) << avisos.size();
    // The status line is there for the first wait.
    ASSERT_NE(m->findChild<QStatusBar*>(), nullptr);
    m->PonSaliendo();
    e.Dile("fin");
    EXPECT_EQ(e.Fin(), 0);
}

// A database held past the wait at start: one wait, up to the bound, whatever steps
// meet the lock, and then the message. The seconds shown never start again.
TEST(EstacionesArranque, UnaSolaEsperaPorAccion) {
    constexpr int kEspera = 1200;
    EsperaCorta espera(kEspera);
    CarpetaPrueba c;
    Estacion e({QStringLiteral("retiene"), c.RutaBase(), QStringLiteral("exclusivo")});
    ASSERT_EQ(e.Linea(), QStringLiteral("retenida"));
    std::vector<int> avisos;
    Arranque a = SinEspera();
    a.muestraRutSer = [](MDI_Main*) { return false; };
    std::unique_ptr<MDI_Main> m = ArrancaContando(c, a, avisos);
    EXPECT_EQ(m, nullptr);
    ASSERT_EQ(c.srv.mensajes.size(), 1u) << c.srv.Textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(c.srv.Ultimo().texto, ErrorBD::TextoOcupada());
    ASSERT_FALSE(avisos.empty());
    EXPECT_TRUE(std::is_sorted(avisos.begin(), avisos.end()));
    EXPECT_LE(avisos.back(), kEspera);
    e.Dile("fin");
    EXPECT_EQ(e.Fin(), 0);
}

// Keys typed at login compared as they are stored, without blanks around them, and
// query names compared without them, also against what another workstation stored
// (which keeps its name as typed).
TEST_F(Estaciones, ClavesComoSeGuardan) {
    Estacion e({QStringLiteral("graba"), c.RutaBase(), QStringLiteral("Qtrail ")});
    ASSERT_EQ(e.Linea(), QStringLiteral("grabada"));
    EXPECT_EQ(e.Fin(), 0);
    Conexion& base = *c.sesion.Cn_Base;
    RegistroConsulta r;
    r.nombre = QStringLiteral("qtrail");
    EXPECT_EQ(AlmacenConsultas(base).Graba(r, FamiliaConsulta::Ventas, QStringLiteral("ZMR"), QDate(2013, 6, 1), false),
              AlmacenConsultas::Grabado::Existe);
    EXPECT_EQ(FilasTexto(base, QStringLiteral("SELECT F_NomCon FROM TB_Consulta WHERE F_NomCon LIKE 'qtrail%'"), {}),
              QStringList{QStringLiteral("Qtrail ")});
    EXPECT_TRUE(AlmacenConsultas(base).Lee(FamiliaConsulta::Ventas, QStringLiteral(" QTRAIL ")).has_value());

    ASSERT_EQ(AltaUsuario(base, QStringLiteral("ANA "), QStringLiteral("U")), ResultadoAlta::Alta);
    for (const char* tecleada : {"ANA", "ANA ", " ana", "ana"})
        EXPECT_TRUE(EntraUsuario(base, QLatin1String(tecleada), QStringLiteral("ANA")).has_value()) << tecleada;
}

// Failures of the disk or the file read in the program's own Spanish, never with the
// engine's text.
TEST(EstacionesDisco, LasFallasSeDicenEnCastellano) {
    CarpetaPrueba c;
    struct Caso {
        const char* nombre;
        std::function<void()> falla;
        QString texto;
    };
    const QString basura = c.Ruta(QStringLiteral("BASURA.MDB"));
    {
        QFile f(basura);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(4096, 'x'));
    }
    const Caso casos[] = {
        {"the journal file cannot be made",
         [&] {
             ASSERT_TRUE(QDir().mkpath(c.RutaBase() + QStringLiteral("-journal")));
             auto cn = Conexion::Abre(c.RutaBase());
             cn->Ejecuta(QStringLiteral("UPDATE TB_Parametro SET F_TCC = F_TCC"));
         },
         ErrorBD::TextoDisco()},
        {"a file that is not there", [&] { Conexion::Abre(c.Ruta(QStringLiteral("NOHAY.MDB"))); }, ErrorBD::TextoApertura()},
        {"read-only", [&] {
             QDir(c.RutaBase() + QStringLiteral("-journal")).removeRecursively();
             Conexion::AbreSinFunciones(c.RutaBase())->Ejecuta(QStringLiteral("UPDATE TB_Parametro SET F_TCC = F_TCC"));
         },
         ErrorBD::TextoSoloLectura()},
        {"not a database", [&] { Conexion::Abre(basura); }, ErrorBD::TextoDanada()},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        try {
            k.falla();
            ADD_FAILURE() << "no failure";
        } catch (const ErrorBD& e) {
            EXPECT_EQ(e.Mensaje(), k.texto);
            EXPECT_EQ(e.Motivo(), k.texto);
        }
    }
}

// ---- what rewrites the main database, and what a failure leaves ----

// A compaction or a purge while another workstation imports waits for the import, and
// past the wait is refused with the import's text, changing nothing (the relations the
// import dropped are left for it to restore); once the import has ended, both go through
// (the purge here takes every line, so the compaction can make every relation).
TEST_F(Estaciones, CompactacionYDepuracionEsperanALaImportacion) {
    EsperaCorta espera(400);
    Conexion& base = *c.sesion.Cn_Base;
    base.EsperaOcupada(400);
    ASSERT_GT(base.Valor(QStringLiteral("SELECT count(*) FROM TB_Factura")).toInt(), 0);
    struct Caso {
        const char* nombre;
        std::function<void()> accion;
    };
    const Caso casos[] = {
        {"purge", [&] { Mantenimiento::BorraMovimientos(base, QDate(1990, 1, 1), QDate(2099, 12, 31)); }},
        {"compaction", [&] { Mantenimiento::Pro_Compacta(c.sesion); }},
    };
    Estacion e({QStringLiteral("importa-corta"), c.RutaBase(), QStringLiteral("sigue")});
    ASSERT_EQ(e.Linea(), QStringLiteral("sin-relaciones"));
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        const QByteArray antes = Bytes(c.RutaBase());
        try {
            k.accion();
            ADD_FAILURE() << "ran while the other workstation imported";
        } catch (const ErrorBD& x) {
            EXPECT_EQ(x.Mensaje(), ErrorBD::TextoImportando());
        }
        EXPECT_TRUE(Bytes(c.RutaBase()) == antes);
    }
    e.Dile("sigue");
    EXPECT_EQ(e.Linea(), QStringLiteral("hecho"));
    EXPECT_EQ(e.Fin(), 0);
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        EXPECT_NO_THROW(k.accion());
    }
    EXPECT_EQ(base.Valor(QStringLiteral("SELECT count(*) FROM TB_Factura")).toInt(), 0);
    EXPECT_TRUE(Relaciones::Completas(base));
}

// Two workstations restoring the relations at once: the one that finds a relation
// made by the other after it looked does not fail.
TEST(EstacionesRelaciones, UnaRelacionQueOtraYaRestauroNoEsFalla) {
    CarpetaPrueba c;
    auto una = Conexion::Abre(c.RutaBase());
    auto otra = Conexion::Abre(c.RutaBase());
    Relaciones::QuitaRelaciones(*una);
    ASSERT_FALSE(Relaciones::Completas(*una));
    bool hecho = false;
    una->AlEmpezarSentencia([&](const QString& sql) {
        if (hecho || !sql.startsWith(QLatin1String("SAVEPOINT"))) return;
        hecho = true;
        EXPECT_FALSE(Relaciones::CreaRelaciones(*otra).has_value());
    });
    const std::optional<ErrorBD> falla = Relaciones::CreaRelaciones(*una);
    una->AlEmpezarSentencia({});
    EXPECT_TRUE(hecho);
    EXPECT_FALSE(falla.has_value()) << (falla ? falla->Texto().toStdString() : std::string());
    EXPECT_TRUE(Relaciones::Completas(*una));
}

// An import that meets the main database held by something else than an import (a
// write or a shell holding it) says that the database is in use, not that another
// workstation imports.
TEST(EstacionesImportacion, UnaBaseRetenidaSinImportacionSeNombraOcupada) {
    EsperaCorta espera(300);
    ArchivosSAE archivos;
    const QString sae = archivos.Genera(QStringLiteral("EMPRESA.FDB"));
    CarpetaPrueba c;
    c.AbreBases();
    Estacion e({QStringLiteral("retiene"), c.RutaBase(), QStringLiteral("exclusivo")});
    ASSERT_EQ(e.Linea(), QStringLiteral("retenida"));
    Importacion imp(*c.sesion.Cn_Base);
    imp.op.base = true;
    imp.op.entorno.rutaSAE = sae;
    imp.op.entorno.carpeta = c.Ruta();
    const Importacion::Fin f = imp.Ejecuta();
    e.Dile("fin");
    EXPECT_EQ(e.Fin(), 0);
    EXPECT_NE(f.estado, Importacion::Estado::Terminado);
    EXPECT_TRUE(f.aviso.mensaje.startsWith(ErrorBD::TextoOcupada())) << f.aviso.mensaje.toStdString();
    EXPECT_FALSE(f.aviso.mensaje.contains(ErrorBD::TextoImportando())) << f.aviso.mensaje.toStdString();
}

// After an import cut short, a start beside a workstation that reads does not wait to
// restore the relations: it opens at once without them (the analyses say that the
// information mixes two imports), and a later start that finds the database free
// restores them.
TEST(EstacionesArranque, JuntoAUnLectorNoSeEsperaParaRestaurarLasRelaciones) {
    EsperaCorta espera(3000);
    CarpetaPrueba c;
    {
        Estacion e({QStringLiteral("importa-corta"), c.RutaBase()});
        ASSERT_EQ(e.Linea(), QStringLiteral("sin-relaciones"));
        EXPECT_EQ(e.Fin(), -1);  // killed
    }
    Estacion lector({QStringLiteral("lee"), c.RutaBase()});
    ASSERT_EQ(lector.Linea(), QStringLiteral("leyendo"));
    std::vector<int> avisos;
    std::unique_ptr<MDI_Main> m = ArrancaContando(c, SinEspera(), avisos);
    ASSERT_NE(m, nullptr);
    EXPECT_TRUE(c.srv.mensajes.empty()) << c.srv.Textos().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(avisos.empty()) << avisos.back();
    EXPECT_FALSE(Relaciones::Completas(*c.sesion.Cn_Base));
    EXPECT_EQ(Marcas(*c.sesion.Cn_Base), 1);
    m->PonSaliendo();
    m.reset();
    lector.Dile("fin");
    EXPECT_EQ(lector.Fin(), 0);
    ArrancaYRestaura(c);
}

// A run of either analysis that fails on a main database held by another workstation
// leaves no earlier result in its table, and the work file detached.
TEST_F(Estaciones, UnaCorridaQueFallaPorLaBaseOcupadaVaciaSuResultadoYSueltaElTrabajo) {
    EsperaCorta espera(300);
    Conexion& base = *c.sesion.Cn_Base;
    base.EsperaOcupada(300);
    Conexion& trabajo = *c.sesion.Cn_Trabajo;
    ConsultaCxc cxc;
    cxc.niveles[0] = {QStringLiteral("F_ClaCli"), QStringLiteral("Cliente")};
    cxc.cifra = {QStringLiteral("F_Import"), QStringLiteral("Importe")};
    cxc.fi = QDate(2013, 1, 1);
    cxc.ff = cxc.fc = cxc.fr = QDate(2013, 3, 31);
    cxc.conceptos = {1, 2, 5};
    struct Caso {
        const char* nombre;
        const char* tabla;
        std::function<ResultadoCorrida()> corre;
    };
    const Caso casos[] = {
        {"sales", "TB_ResPer",
         [&] {
             MotorVentas m(base, c.RutaTrabajo());
             return ResultadoCorrida(m.Ejecuta(PorCliente(), CifrasDe(QString(50, QLatin1Char('S')))));
         }},
        {"receivables", "TB_ResCxc",
         [&] {
             MotorCxc m(base, c.RutaTrabajo());
             return ResultadoCorrida(m.Ejecuta(cxc));
         }},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        const QString tabla = QLatin1String(k.tabla);
        trabajo.Ejecuta(QStringLiteral("INSERT INTO %1 (F_Nv, F_N1) VALUES (1, 'ANTERIOR')").arg(tabla));
        Estacion e({QStringLiteral("retiene"), c.RutaBase(), QStringLiteral("exclusivo")});
        ASSERT_EQ(e.Linea(), QStringLiteral("retenida"));
        const ResultadoCorrida r = k.corre();
        EXPECT_EQ(r.estado, EstadoCorrida::Fallo);
        EXPECT_EQ(r.mensaje, ErrorBD::TextoOcupada());
        EXPECT_EQ(trabajo.Valor(QStringLiteral("SELECT count(*) FROM %1").arg(tabla)).toInt(), 0);
        EXPECT_TRUE(TrabajoAdjunto(base).isEmpty());
        e.Dile("fin");
        EXPECT_EQ(e.Fin(), 0);
    }
}

// The program's wait shortened, a user ANA (password ANA), and another workstation
// that holds the main database for 400 ms, less than the wait, at each statement of
// this one's action that `retiene` picks (by its text and how many were held before).
class AccionRetenida {
public:
    static constexpr int kEspera = 600;
    AccionRetenida() {
        c.AbreBases();
        EXPECT_EQ(AltaUsuario(Base(), QStringLiteral("ANA"), QStringLiteral("U")), ResultadoAlta::Alta);
    }
    Conexion& Base() { return *c.sesion.Cn_Base; }
    void Corre(const std::function<bool(const QString&, size_t)>& retiene, const std::function<void()>& accion) {
        Base().AlEmpezarSentencia([&](const QString& sql) {
            // Not a statement run inside another one (a pragma read by a query).
            if (sql.startsWith(QLatin1String("--")) || Base().SentenciasEnCurso().size() > 1 ||
                !retiene(sql, otras_.size()))
                return;
            otras_.push_back(std::make_unique<Estacion>(QStringList{
                QStringLiteral("retiene"), c.RutaBase(), QStringLiteral("exclusivo"), QStringLiteral("400")}));
            EXPECT_EQ(otras_.back()->Linea(), QStringLiteral("retenida"));
        });
        Conexion::AlEsperar([&](int ms) { avisos_.push_back(ms); });
        accion();
        Conexion::AlEsperar(nullptr);
        Base().AlEmpezarSentencia({});
    }
    size_t Retenidas() const { return otras_.size(); }
    // The waits drew on one bound, never starting again.
    void UnaEspera() {
        ASSERT_FALSE(avisos_.empty());
        EXPECT_TRUE(std::is_sorted(avisos_.begin(), avisos_.end()));
        EXPECT_LE(avisos_.back(), kEspera);
        for (auto& o : otras_) EXPECT_EQ(o->Fin(), 0);
    }

    EsperaCorta espera{kEspera};
    CarpetaPrueba c;

private:
    std::vector<std::unique_ptr<Estacion>> otras_;
    std::vector<int> avisos_;
};

// The login is one action: however many of its statements meet another workstation's
// lock, their waits add up to one bound, and past it the login fails as busy.
TEST(EstacionesLogin, UnaSolaEsperaParaTodoElLogin) {
    AccionRetenida a;
    bool fallo = false;
    a.Corre([](const QString&, size_t) { return true; }, [&] {
        try {
            EntraEnSesion(a.c.sesion, QStringLiteral("ANA"), QStringLiteral("ANA"));
        } catch (const ErrorBD& x) {
            fallo = true;
            EXPECT_EQ(x.Mensaje(), ErrorBD::TextoOcupada());
        }
    });
    ASSERT_GE(a.Retenidas(), 2u);
    EXPECT_TRUE(fallo);
    a.UnaEspera();
}

// The generation of sub-classification codes, with the save of its layout, while
// another workstation imports: the window waits for the import within one bound and
// then says so, with nothing changed (not the layout either); once the import has
// ended, the same press generates. An import begun between two batches stops the
// generation at the next one, the rows after it keeping their codes.
TEST_F(Estaciones, LaGeneracionEsperaALaImportacion) {
    constexpr int kEspera = 400;
    EsperaCorta espera(kEspera);
    Conexion& base = *c.sesion.Cn_Base;
    base.EsperaOcupada(kEspera);
    base.Ejecuta(QStringLiteral("UPDATE TB_Cliente SET F_Clasif = char(65 + rowid % 26, 66 + rowid % 26) || '   '"));
    base.Ejecuta(QStringLiteral("UPDATE TB_Parametro SET F_TCC = 1"));
    LeeSubClasificaciones(c.sesion);
    // The codes a cut of the classification's first `n` characters gives (the import
    // adds a row).
    const auto corte = [&](int n) {
        QStringList r;
        for (const QString& k : FilasTexto(
                 base, QStringLiteral("SELECT F_Clasif FROM TB_Cliente WHERE F_CV = 'C' ORDER BY rowid"), {}))
            r << k.left(n);
        return r;
    };
    const QString codigos = QStringLiteral("SELECT F_CC1 FROM TB_Cliente WHERE F_CV = 'C' ORDER BY rowid");
    For_SubCla d(c.Ent(), nullptr);
    d.findChild<QCheckBox*>(QStringLiteral("Ch_Cli"))->setChecked(true);
    d.findChild<QLineEdit*>(QStringLiteral("T_C1"))->setText(QStringLiteral("1"));
    d.findChild<QLineEdit*>(QStringLiteral("T_C1n"))->setText(QStringLiteral("1"));
    d.findChild<QLineEdit*>(QStringLiteral("T_NC1"))->setText(QStringLiteral("Inicial"));
    QPushButton* ok = d.findChild<QPushButton*>(QStringLiteral("Bt_Ok"));

    Estacion e({QStringLiteral("importa-corta"), c.RutaBase(), QStringLiteral("sigue")});
    ASSERT_EQ(e.Linea(), QStringLiteral("sin-relaciones"));
    const QByteArray archivo = Bytes(c.RutaBase());
    std::vector<int> avisos;
    Conexion::AlEsperar([&](int ms) { avisos.push_back(ms); });
    c.srv.respuestas = {Respuesta::Si};
    ok->click();
    Conexion::AlEsperar(nullptr);
    EXPECT_TRUE(c.srv.Ultimo().texto.endsWith(ErrorBD::TextoImportando())) << c.srv.Ultimo().texto.toStdString();
    EXPECT_TRUE(Bytes(c.RutaBase()) == archivo);
    ASSERT_FALSE(avisos.empty());
    EXPECT_TRUE(std::is_sorted(avisos.begin(), avisos.end()));
    EXPECT_LE(avisos.back(), kEspera);
    e.Dile("sigue");
    EXPECT_EQ(e.Linea(), QStringLiteral("hecho"));
    EXPECT_EQ(e.Fin(), 0);

    c.srv.respuestas = {Respuesta::Si};
    ok->click();
    EXPECT_EQ(c.srv.Ultimo().texto, QStringLiteral("Proceso de Sub-Clasificación ha terminado Exitosamente!!"));
    EXPECT_EQ(TituloSubCls(base, QStringLiteral("C"), 1), QStringLiteral("Inicial"));
    EXPECT_EQ(FilasTexto(base, codigos, {}), corte(1));

    // Two codes, one row a batch: the import begins once the first batch is written.
    DisenoSubCls dos;
    dos.num = 1;
    dos.ini[1] = 1;
    dos.lon[1] = 2;
    std::unique_ptr<Estacion> otra;
    try {
        ProcesaClasificaciones(base, {true, false, false}, {dos, DisenoSubCls(), DisenoSubCls()}, [&](int) {
            if (otra) return;
            otra = std::make_unique<Estacion>(
                QStringList{QStringLiteral("importa-corta"), c.RutaBase(), QStringLiteral("sigue")});
            EXPECT_EQ(otra->Linea(), QStringLiteral("sin-relaciones"));
        }, 1);
        ADD_FAILURE() << "generated while the other workstation imported";
    } catch (const ErrorBD& x) {
        EXPECT_EQ(x.Mensaje(), ErrorBD::TextoImportando());
    }
    ASSERT_NE(otra, nullptr);

    // The first rows have the new codes, the rest the ones before.
    const QStringList cortada = FilasTexto(base, codigos, {});
    const qsizetype nuevas =
        std::count_if(cortada.begin(), cortada.end(), [](const QString& k) { return k.size() == 2; });
    EXPECT_GE(nuevas, 1);
    EXPECT_LT(nuevas, cortada.size());
    EXPECT_EQ(cortada.mid(0, nuevas), corte(2).mid(0, nuevas));
    EXPECT_EQ(cortada.mid(nuevas), corte(1).mid(nuevas));
    otra->Dile("sigue");
    EXPECT_EQ(otra->Linea(), QStringLiteral("hecho"));
    EXPECT_EQ(otra->Fin(), 0);
    EXPECT_TRUE(GeneracionInterrumpida(base));
}

// The password change is one action: the check of the current password and the
// change share one bound, and past it nothing changes and the database is named busy.
TEST(EstacionesLogin, UnaSolaEsperaParaElCambioDeContrasena) {
    AccionRetenida a;
    a.c.sesion.V_Usuario = QStringLiteral("ANA");
    For_CamPas d(a.c.Ent(), nullptr);
    d.findChild<QLineEdit*>(QStringLiteral("T_PassAct"))->setText(QStringLiteral("ANA"));
    d.findChild<QLineEdit*>(QStringLiteral("T_PassNew"))->setText(QStringLiteral("NUEVA"));
    d.findChild<QLineEdit*>(QStringLiteral("T_PassOk"))->setText(QStringLiteral("NUEVA"));
    // The first statement of the action and the change meet the database held, each
    // for less than the bound, together for more.
    a.Corre(
        [](const QString& sql, size_t antes) {
            return antes == 0 || sql.startsWith(QLatin1String("UPDATE TB_Usuario"));
        },
        [&] { d.Bt_Ok_Click(); });
    ASSERT_EQ(a.Retenidas(), 2u);
    ASSERT_FALSE(a.c.srv.mensajes.empty());
    EXPECT_EQ(a.c.srv.Ultimo().texto, ErrorBD::TextoOcupada());
    a.UnaEspera();
    EXPECT_TRUE(EntraUsuario(a.Base(), QStringLiteral("ANA"), QStringLiteral("ANA")).has_value());
}

// ---- three workstations ----

// A company file of the accounting system, larger than the small ones, so that the
// import lasts while the others work.
QString Empresa(ArchivosSAE& archivos, const QString& nombre, quint64 semilla) {
    GeneradorSAE::Opciones op = ArchivosSAE::Pequenas(archivos.Ruta(nombre), 1, semilla);
    op.clientes = 300;
    op.productos = 400;
    op.documentos = 1500;
    op.partidas = 12000;
    op.movimientos = 3000;
    GeneradorSAE::Genera(op);
    return op.ruta;
}

ConsultaVentas PorClienteSemestre() {
    ConsultaVentas q = PorCliente();
    q.fi = QDate(2013, 1, 1);
    q.ff = QDate(2013, 6, 30);
    return q;
}

// Imports `sae` into the main database at `ruta`, here.
void Importa(const QString& ruta, const QString& sae, const QString& carpeta) {
    auto cn = Conexion::Abre(ruta);
    Importacion imp(*cn);
    imp.op.base = imp.op.movimientos = imp.op.facturas = imp.op.compras = true;
    imp.op.cxc = imp.op.cxp = false;
    imp.op.entorno.rutaSAE = sae;
    imp.op.entorno.carpeta = carpeta;
    imp.op.desde = QDate(2013, 1, 1);
    imp.op.hasta = QDate(2013, 6, 30);
    const Importacion::Fin f = imp.Ejecuta();
    ASSERT_EQ(f.estado, Importacion::Estado::Terminado) << f.aviso.mensaje.toStdString();
}

// One workstation analyses again and again, one imports another company's
// information over the old one, one saves queries: every analysis gives the result of
// the old information alone or of the new one alone (each recomputed here from the
// lines of a main database that holds only that one), or is told plainly that an
// import is under way; the saves are saved or told so as well.
TEST(EstacionesTres, CadaAnalisisLeeLaInformacionViejaOLaNueva) {
    ArchivosSAE archivos;
    CarpetaPrueba c;
    const QString otroTrabajo = c.Ruta(QStringLiteral("OTRA.ZMR"));
    ASSERT_TRUE(QFile::copy(c.RutaTrabajo(), otroTrabajo));
    Importa(c.RutaBase(), Empresa(archivos, QStringLiteral("VIEJA.FDB"), 1), c.Ruta());
    // The new information as the import leaves it: imported over a copy of the old.
    CarpetaMotor referencia;
    ASSERT_TRUE(QFile::remove(referencia.RutaBase()));
    ASSERT_TRUE(QFile::copy(c.RutaBase(), referencia.RutaBase()));
    Importa(referencia.RutaBase(), Empresa(archivos, QStringLiteral("NUEVAREF.FDB"), 2), referencia.Ruta());
    const QString nuevaSAE = Empresa(archivos, QStringLiteral("NUEVA.FDB"), 2);

    const ConsultaVentas q = PorClienteSemestre();
    const QString vieja = Huella(Recalcula(EmpresaVentas::Lee(*Conexion::Abre(c.RutaBase())), q));
    const QString nueva = Huella(Recalcula(EmpresaVentas::Lee(*Conexion::Abre(referencia.RutaBase())), q));
    ASSERT_FALSE(MismaHuella(vieja, nueva));
    const QString respaldo = c.Ruta(QStringLiteral("VIEJA.MDB"));
    ASSERT_TRUE(QFile::copy(c.RutaBase(), respaldo));

    // A wait longer than the import (the analyses wait for it) and a shorter one (some
    // are told that an import runs).
    for (const int espera : {4000, 300}) {
        SCOPED_TRACE(espera);
        EsperaCorta corta(espera);
        ASSERT_TRUE(QFile::remove(c.RutaBase()));
        ASSERT_TRUE(QFile::copy(respaldo, c.RutaBase()));
        const QString ms = QStringLiteral("12000");
        Estacion analiza({QStringLiteral("analiza-bucle"), c.RutaBase(), otroTrabajo, ms, QStringLiteral("2013-01-01"),
                          QStringLiteral("2013-06-30")});
        Estacion graba({QStringLiteral("graba-bucle"), c.RutaBase(), ms});
        QThread::msleep(1500);
        Estacion importa({QStringLiteral("importa"), c.RutaBase(), nuevaSAE, c.Ruta(), QStringLiteral("2013-01-01"),
                          QStringLiteral("2013-06-30")});
        EXPECT_EQ(importa.Linea(60000), QStringLiteral("finalizado"));
        const QString duracion = importa.Linea();
        EXPECT_EQ(importa.Fin(), 0);

        std::map<QString, int> cuenta;
        bool nuevaVista = false;
        for (QString l = analiza.Linea(60000); l != QLatin1String("fin"); l = analiza.Linea(60000)) {
            ASSERT_FALSE(l.isEmpty()) << "the analysing workstation stopped";
            if (l.startsWith(QLatin1String("ok "))) {
                const QString h = l.mid(3);
                const bool esVieja = MismaHuella(h, vieja), esNueva = MismaHuella(h, nueva);
                EXPECT_TRUE(esVieja || esNueva) << l.left(200).toStdString();
                // Once the new information is read, the old one is never read again.
                if (esNueva) nuevaVista = true;
                else EXPECT_FALSE(nuevaVista) << "the old information after the new one";
                ++cuenta[esVieja ? QStringLiteral("vieja") : esNueva ? QStringLiteral("nueva") : QStringLiteral("otra")];
            } else {
                // Told that an import runs, or (past a short wait for a commit) that
                // the database is in use.
                EXPECT_TRUE(l == QLatin1String("rechazo ") + ErrorBD::TextoImportando() ||
                            l == QLatin1String("fallo ") + ErrorBD::TextoImportando() ||
                            l == QLatin1String("fallo ") + ErrorBD::TextoOcupada())
                    << l.left(200).toStdString();
                ++cuenta[QStringLiteral("rechazo")];
            }
        }
        const QString mayor = analiza.Linea();
        EXPECT_EQ(analiza.Fin(), 0);
        EXPECT_GT(cuenta[QStringLiteral("vieja")], 0);
        EXPECT_GT(cuenta[QStringLiteral("nueva")], 0);
        int grabadas = 0;
        for (QString l = graba.Linea(60000); l != QLatin1String("fin"); l = graba.Linea(60000)) {
            ASSERT_FALSE(l.isEmpty()) << "the saving workstation stopped";
            if (l == QLatin1String("grabada")) ++grabadas;
            else
                EXPECT_TRUE(l == QLatin1String("fallo ") + ErrorBD::TextoImportando() ||
                            l == QLatin1String("fallo ") + ErrorBD::TextoOcupada())
                    << l.toStdString();
        }
        EXPECT_EQ(graba.Fin(), 0);
        EXPECT_GT(grabadas, 0);
        std::cout << "[ three workstations ] analyses: old " << cuenta[QStringLiteral("vieja")] << ", new "
                  << cuenta[QStringLiteral("nueva")] << ", told an import runs " << cuenta[QStringLiteral("rechazo")]
                  << "; saves " << grabadas << "; the import took " << duracion.toStdString()
                  << " ms, the longest analysis " << mayor.toStdString() << " ms" << std::endl;
    }
}

}  // namespace
