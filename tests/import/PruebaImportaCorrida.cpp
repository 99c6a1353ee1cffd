// The import run and its window: progress share, order of the steps, the company
// probe, the accounting file that cannot be had, a step that fails, the local copy,
// and a whole import of a generated company, twice.
#include "import/sae/AperturaSAE.h"
#include "tests/import/ComunImporta.h"
#include "import/ui/For_Importa.h"
#include "core/db/Llaves.h"
#include "core/Mod_Valtemora.h"
#include "core/ui/Servicios.h"
#include <QCheckBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>
#include "core/ui/SesionPrograma.h"

namespace {

using V = ValorSAE;

const QString kPregunta = QStringLiteral("¿Esta Ud. Seguro de Importar la Información?");
const QString kFin = QStringLiteral("El proceso de Importación de Información ha finalizado");

void Marca(Importacion& imp, bool base, bool mov, bool fac, bool com, bool cxc, bool cxp) {
    imp.op.base = base;
    imp.op.movimientos = mov;
    imp.op.facturas = fac;
    imp.op.compras = com;
    imp.op.cxc = cxc;
    imp.op.cxp = cxp;
}

TEST(Importacion, PorcionDeAvanceRedondeadaAlPar) {
    CarpetaPrueba carpeta;
    const struct {
        bool base, mov, fac, com, cxc, cxp;
        int avance;
    } casos[] = {
        {false, false, false, false, true, false, 50},  // 2
        {true, true, false, false, false, false, 12},   // 8: 12.5 goes to the even 12, not 13
        {true, true, true, true, true, true, 6},        // 17: 5.88
        {false, true, false, false, false, false, 33},  // 3
        {true, false, false, false, false, false, 20},  // 5
        {false, false, false, false, true, true, 25},   // 4
        {false, false, true, true, true, true, 11},     // 9: 11.1
        {true, true, true, true, false, false, 8},      // 13: 7.69
        {false, false, false, true, false, false, 50},  // 2
    };
    for (const auto& c : casos) {
        Importacion imp(carpeta.Base());
        Marca(imp, c.base, c.mov, c.fac, c.com, c.cxc, c.cxp);
        EXPECT_EQ(Importacion::AvancePorPaso(imp.SumaPesos()), c.avance) << imp.SumaPesos();
    }
    Importacion nada(carpeta.Base());
    Marca(nada, false, false, false, false, false, false);
    nada.op.copiaLocal = true;
    EXPECT_TRUE(nada.NadaMarcado());
}

const QStringList kConcepto{QStringLiteral("NUM_CPTO"), QStringLiteral("DESCR"), QStringLiteral("TIPO")};
const QStringList kCuentaM{QStringLiteral("CVE_CLIE"),   QStringLiteral("NUM_CPTO"),   QStringLiteral("REFER"),
                           QStringLiteral("IMPORTE"),    QStringLiteral("FECHA_APLI"), QStringLiteral("FECHA_VENC"),
                           QStringLiteral("STATUS")};

// Company 3 with only receivables ticked: the probe passes over CONC01 and CONC02,
// every table read ends in 03, the catalogue steps are skipped and the rest of the
// run still happens.
TEST(Importacion, SoloCxcDeLaEmpresa03) {
    BancoImporta b(3);
    b.Fila(QStringLiteral("CONC"), kConcepto, {4, "Abono", "A"});
    b.Fila(QStringLiteral("CONM"), {QStringLiteral("CVE_CPTO"), QStringLiteral("DESCR"), QStringLiteral("CPN")},
           {51, "Ventas", "C"});
    b.Fila(QStringLiteral("CLIE"), {QStringLiteral("CLAVE"), QStringLiteral("NOMBRE")}, {"C1", "Uno"});
    const QDateTime d = QDateTime(QDate(2013, 3, 5), QTime(0, 0), Qt::UTC);
    b.Fila(QStringLiteral("CUEN_M"), kCuentaM, {"C1", 4, "R1", 100.0, d, d, V()});
    b.CierraEscritor();
    Importacion& imp = b.imp;
    Marca(imp, false, false, false, false, true, false);
    imp.op.desde = imp.op.desdeCxc = QDate(2013, 3, 1);
    imp.op.hasta = imp.op.hastaCxc = QDate(2101, 1, 5);  // moved back to 31/12/2100

    EXPECT_EQ(Corre(imp, b.carpeta.srv), Importacion::Estado::Terminado);
    EXPECT_EQ(imp.V_NumEmp, QStringLiteral("03"));
    EXPECT_EQ(imp.V_Avance, 50);
    EXPECT_EQ(imp.op.hastaCxc, QDate(2100, 12, 31));
    EXPECT_EQ(imp.op.hasta, QDate(2100, 12, 31));
    EXPECT_EQ(b.avance.estados, QStringList{QStringLiteral("Importando Información de CXC...")});
    EXPECT_EQ(b.avance.valores.back(), 100);
    EXPECT_EQ(b.Filas(QStringLiteral("SELECT F_Cliente, F_Import, F_NomDoc FROM TB_Cxc")),
              QStringList{QStringLiteral("C1|-100.0|4  R:R1 A:05/03/2013 V:05/03/2013")});
    EXPECT_EQ(b.Valor(QStringLiteral("SELECT count(*) FROM TB_Cliente")).toInt(), 0);
    EXPECT_EQ(b.Filas(QStringLiteral("SELECT * FROM TB_ConInv")), QStringList{QStringLiteral("51|Ventas|C")});
    EXPECT_NE(LeeFechaAct(b.carpeta.sesion), QStringLiteral("11/11/1111"));
    EXPECT_TRUE(Llaves::ExisteLlave(b.Base(), QStringLiteral("Ind_ConCxc")));
    EXPECT_TRUE(Llaves::ExisteRelacion(b.Base(), QStringLiteral("Rel_Produc")));
    EXPECT_FALSE(imp.Cn_FireBird);
    const auto& m = b.carpeta.srv.Ultimo();
    EXPECT_EQ(m.texto, kFin);
    EXPECT_EQ(m.titulo, QStringLiteral("Valtemora <Msg>"));
    EXPECT_EQ(m.icono, Icono::Informacion);
}

TEST(Importacion, LaEmpresa12SeEncuentraTrasProbarCONC10) {
    BancoImporta b(12);
    b.Fila(QStringLiteral("VEND"), {QStringLiteral("CVE_VEND"), QStringLiteral("NOMBRE")}, {"V1", "Vendedor"});
    b.CierraEscritor();
    Marca(b.imp, true, false, false, false, false, false);
    EXPECT_EQ(Corre(b.imp, b.carpeta.srv), Importacion::Estado::Terminado);
    EXPECT_EQ(b.imp.V_NumEmp, QStringLiteral("12"));
    EXPECT_EQ(b.Filas(QStringLiteral("SELECT F_ClaVen, F_NomVen FROM TB_Vendedor")),
              QStringList{QStringLiteral("V1|Vendedor")});
    EXPECT_EQ(b.avance.estados,
              (QStringList{QStringLiteral("Importando Información de CLIENTES..."),
                           QStringLiteral("Importando Información de PROVEEDORES..."),
                           QStringLiteral("Importando Información de  PRODUCTOS..."),
                           QStringLiteral("Importando Información de VENDEDORES..."),
                           QStringLiteral("Importando Información de LINEAS...")}));
}

// Nothing is written when the accounting file cannot be had: no company in it, not a
// Firebird file, or a local copy that fails (even with an older copy in place).
TEST(Importacion, SinBaseNoSeEscribeNada) {
    CarpetaPrueba c;
    c.AbreBases();
    ArchivosSAE a;
    const QString sinEmpresa = a.Ruta(QStringLiteral("SINEMPRESA.FDB"));
    EscritorSAE::Crea(sinEmpresa)->Cierra();
    const QString basura = a.Ruta(QStringLiteral("BASURA.FDB"));
    {
        QFile f(basura);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(20000, 'x'));
    }
    // An older copy of a real company beside a source that has gone.
    const QString vieja = QDir(c.Ruta()).filePath(QStringLiteral("TMPVALTEMORA/EMPRE01.FDB"));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(vieja).path()));
    GeneradorSAE::Genera(ArchivosSAE::Pequenas(vieja));

    const struct {
        const char* nombre;
        QString ruta;
        bool local;
        QString inicio;
    } casos[] = {
        {"no company", sinEmpresa, false, SAE::MensajeSinEmpresa()},
        {"not a Firebird file", basura, false, QString()},
        {"failed local copy", a.Ruta(QStringLiteral("NOESTA/EMPRE01.FDB")), true,
         QStringLiteral("No fue posible crear la copia local")},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.nombre);
        c.srv.mensajes.clear();
        c.sesion.V_RutaSAE = k.ruta;
        AvanceGrabado av;
        Importacion imp(*c.sesion.Cn_Base, &av);
        imp.op.entorno = EntornoDeSesion(c.sesion);
        imp.op.copiaLocal = k.local;
        imp.op.desde = imp.op.desdeCxc = QDate(2013, 1, 1);
        imp.op.hasta = imp.op.hastaCxc = QDate(2013, 12, 31);
        EXPECT_EQ(Corre(imp, c.srv), Importacion::Estado::NoAbierta);
        ASSERT_EQ(c.srv.mensajes.size(), 1u);
        const auto& m = c.srv.Ultimo();
        EXPECT_EQ(m.titulo, QStringLiteral("Valtemora <Msg>"));
        EXPECT_EQ(m.icono, Icono::Critico);
        EXPECT_TRUE(m.texto.startsWith(k.inicio)) << m.texto.toStdString();
        EXPECT_EQ(LeeFechaAct(c.sesion), QStringLiteral("11/11/1111"));
        for (const char* t : {"TB_Cliente", "TB_Producto", "TB_ConCxc", "TB_ConInv", "TB_Factura", "TB_Cxc"})
            EXPECT_EQ(c.sesion.Cn_Base->Valor(QStringLiteral("SELECT count(*) FROM %1").arg(QLatin1String(t))).toInt(), 0)
                << t;
    }
    // The engine's own reason comes first on a file that is not a database.
    c.sesion.V_RutaSAE = basura;
    Importacion imp(*c.sesion.Cn_Base);
    imp.op.entorno = EntornoDeSesion(c.sesion);
    Corre(imp, c.srv);
    const QString t = c.srv.Ultimo().texto;
    EXPECT_TRUE(t.contains(QRegularExpression(QStringLiteral("^\\d+ - .+\nImposible Abrir Base de Datos de Red\n\n"
                                                             "Intente seleccionando 'Crear copia Local'$"))))
        << t.toStdString();
}

TEST(Importacion, UnPasoQueFallaSeAvisaYLoImportadoSeQueda) {
    BancoImporta b;
    b.Fila(QStringLiteral("VEND"), {QStringLiteral("CVE_VEND"), QStringLiteral("NOMBRE")}, {"V1", "Vendedor"});
    b.CierraEscritor();
    {
        auto w = EscritorSAE::Abre(b.ruta);
        w->Ejecuta(QStringLiteral("DROP TABLE CUEN_M01"));
        w->Cierra();
    }
    Marca(b.imp, true, false, false, false, true, false);
    b.imp.op.desdeCxc = QDate(2013, 1, 1);
    b.imp.op.hastaCxc = QDate(2013, 12, 31);
    EXPECT_EQ(Corre(b.imp, b.carpeta.srv), Importacion::Estado::Fallo);
    const auto& m = b.carpeta.srv.Ultimo();
    EXPECT_EQ(m.titulo, QStringLiteral("Valtemora <Error>"));
    EXPECT_EQ(m.icono, Icono::Critico);
    EXPECT_TRUE(m.texto.contains(QStringLiteral("CUEN_M01"))) << m.texto.toStdString();
    EXPECT_EQ(b.carpeta.srv.mensajes.size(), 1u);
    EXPECT_EQ(b.Filas(QStringLiteral("SELECT F_ClaVen FROM TB_Vendedor")), QStringList{QStringLiteral("V1")});
    EXPECT_FALSE(b.imp.Cn_FireBird);
    EXPECT_EQ(LeeFechaAct(b.carpeta.sesion), QStringLiteral("11/11/1111"));
    // The relations dropped for the copy are back.
    EXPECT_TRUE(Llaves::ExisteRelacion(b.Base(), QStringLiteral("Rel_Cliente")));
}

// ---- the window ------------------------------------------------------------------

template <class T>
T* Control(QWidget& w, const char* nombre) {
    T* c = w.findChild<T*>(QLatin1String(nombre));
    EXPECT_NE(c, nullptr) << nombre;
    return c;
}

TEST(For_Importa, ValoresAlAbrirYFechasHabilitadas) {
    CarpetaPrueba c;
    c.AbreBases();
    For_Importa w(c.Ent());
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Importación de Información"));
    for (const char* n : {"Ch_Base", "Ch_Mov", "Ch_Fac", "Ch_Com"}) EXPECT_TRUE(Control<QCheckBox>(w, n)->isChecked()) << n;
    for (const char* n : {"Ch_CXC", "Ch_CXP", "Ch_Local"}) EXPECT_FALSE(Control<QCheckBox>(w, n)->isChecked()) << n;
    EXPECT_EQ(Control<QDateEdit>(w, "T_FI")->date(), QDate(2013, 3, 1));
    EXPECT_EQ(Control<QDateEdit>(w, "T_FF")->date(), QDate(2013, 3, 15));
    EXPECT_EQ(Control<QDateEdit>(w, "T_FIC")->date(), QDate(2013, 3, 1));
    EXPECT_EQ(Control<QDateEdit>(w, "T_FFC")->date(), QDate(2013, 3, 15));
    EXPECT_FALSE(Control<QDateEdit>(w, "T_FIC")->isEnabled());
    EXPECT_FALSE(Control<QDateEdit>(w, "T_FFC")->isEnabled());
    EXPECT_EQ(Control<QLabel>(w, "L_FUAct")->text(), QStringLiteral("Ultima Actualización:  11/11/1111"));
    EXPECT_EQ(Control<QLabel>(w, "L_VerSae")->text(), QStringLiteral("5.0 FDB"));
    EXPECT_TRUE(Control<QLabel>(w, "L_Msg")->text().isEmpty());

    for (const char* n : {"Ch_Mov", "Ch_Fac", "Ch_Com"}) Control<QCheckBox>(w, n)->setChecked(false);
    EXPECT_FALSE(Control<QDateEdit>(w, "T_FI")->isEnabled());
    EXPECT_FALSE(Control<QDateEdit>(w, "T_FF")->isEnabled());
    Control<QCheckBox>(w, "Ch_Com")->setChecked(true);
    EXPECT_TRUE(Control<QDateEdit>(w, "T_FF")->isEnabled());
    Control<QCheckBox>(w, "Ch_CXP")->setChecked(true);
    EXPECT_TRUE(Control<QDateEdit>(w, "T_FIC")->isEnabled());
}

TEST(For_Importa, NadaMarcadoYNoALaPreguntaNoCambianNada) {
    BancoImporta b;
    b.Fila(QStringLiteral("VEND"), {QStringLiteral("CVE_VEND"), QStringLiteral("NOMBRE")}, {"V1", "Vendedor"});
    b.CierraEscritor();
    For_Importa w(b.carpeta.Ent());
    for (const char* n : {"Ch_Base", "Ch_Mov", "Ch_Fac", "Ch_Com"}) Control<QCheckBox>(w, n)->setChecked(false);
    Control<QCheckBox>(w, "Ch_Local")->setChecked(true);
    Control<QPushButton>(w, "Bt_Ok")->click();
    ASSERT_EQ(b.carpeta.srv.mensajes.size(), 1u);
    EXPECT_EQ(b.carpeta.srv.Ultimo().texto, QStringLiteral("Debe Seleccionar Tipo de Información, por Favor"));
    EXPECT_EQ(b.carpeta.srv.Ultimo().titulo, QStringLiteral("Valtemora <Error>"));
    EXPECT_EQ(b.carpeta.srv.Ultimo().icono, Icono::Critico);

    Control<QCheckBox>(w, "Ch_Base")->setChecked(true);
    Control<QDateEdit>(w, "T_FF")->setDate(QDate(2101, 1, 5));
    b.carpeta.srv.respuestas = {Respuesta::No};
    Control<QPushButton>(w, "Bt_Ok")->click();
    ASSERT_EQ(b.carpeta.srv.mensajes.size(), 2u);
    EXPECT_EQ(b.carpeta.srv.Ultimo().texto, kPregunta);
    EXPECT_EQ(b.carpeta.srv.Ultimo().titulo, QStringLiteral("Valtemora <Confirmar>"));
    EXPECT_EQ(b.carpeta.srv.Ultimo().botones, Botones::SiNo);
    EXPECT_EQ(Control<QDateEdit>(w, "T_FF")->date(), QDate(2101, 1, 5));
    EXPECT_EQ(b.Valor(QStringLiteral("SELECT count(*) FROM TB_Vendedor")).toInt(), 0);
    EXPECT_EQ(LeeFechaAct(b.carpeta.sesion), QStringLiteral("11/11/1111"));
    EXPECT_EQ(w.result(), QDialog::Rejected);
    EXPECT_TRUE(w.isEnabled());
}

// ---- a whole company -------------------------------------------------------------

QStringList Contenido(BancoImporta& b) {
    QStringList r;
    for (const char* t : {"TB_Cliente", "TB_Producto", "TB_Vendedor", "TB_Linea", "TB_ConCxc", "TB_ConInv", "TB_Cxc",
                          "TB_Factura"}) {
        QStringList filas = b.Filas(QStringLiteral("SELECT * FROM %1").arg(QLatin1String(t)));
        filas.sort();
        r << QLatin1String(t) << filas;
    }
    return r;
}

// The window hands the run what the session holds: the accounting file, the program
// folder the local copy goes to, and the latest date the program takes.
TEST(For_Importa, LaCorridaTomaDeLaSesionArchivoCarpetaYFechaMaxima) {
    CarpetaPrueba c;
    c.AbreBases();
    QTemporaryDir otra;
    c.sesion.V_RutaSAE = QDir(otra.path()).filePath(QStringLiteral("NOESTA/EMPRE07.FDB"));
    c.sesion.V_FechaMax = QDate(2013, 3, 10);
    For_Importa w(c.Ent());
    Control<QCheckBox>(w, "Ch_Local")->setChecked(true);
    Control<QCheckBox>(w, "Ch_CXC")->setChecked(true);
    c.srv.respuestas = {Respuesta::Si};
    Control<QPushButton>(w, "Bt_Ok")->click();

    EXPECT_EQ(Control<QDateEdit>(w, "T_FF")->date(), QDate(2013, 3, 10));
    EXPECT_EQ(Control<QDateEdit>(w, "T_FFC")->date(), QDate(2013, 3, 10));
    ASSERT_NE(w.UltimaImportacion(), nullptr);
    EXPECT_EQ(w.UltimaImportacion()->V_RutaLocal,
              QDir(c.sesion.carpeta).filePath(QStringLiteral("TMPVALTEMORA/EMPRE07.FDB")));
    ASSERT_EQ(c.srv.mensajes.size(), 2u);
    EXPECT_TRUE(c.srv.Ultimo().texto.contains(c.sesion.V_RutaSAE)) << c.srv.Ultimo().texto.toStdString();
    EXPECT_EQ(w.result(), QDialog::Rejected);
}

TEST(For_Importa, UnaEmpresaGeneradaCompletaYOtraVezIgual) {
    BancoImporta b;  // its empty company file is replaced by a generated one
    QFile::remove(b.ruta);
    GeneradorSAE::Opciones op = ArchivosSAE::Pequenas(b.ruta);
    GeneradorSAE::Genera(op);
    LeeSubClasificaciones(b.carpeta.sesion);

    For_Importa w(b.carpeta.Ent());
    for (const char* n : {"Ch_CXC", "Ch_CXP"}) Control<QCheckBox>(w, n)->setChecked(true);
    for (const char* n : {"T_FI", "T_FIC"}) Control<QDateEdit>(w, n)->setDate(op.desde.addDays(-1));
    for (const char* n : {"T_FF", "T_FFC"}) Control<QDateEdit>(w, n)->setDate(QDate(2101, 1, 5));
    b.carpeta.srv.respuestas = {Respuesta::Si};
    Control<QPushButton>(w, "Bt_Ok")->click();
    ASSERT_EQ(b.carpeta.srv.Textos(), (QStringList{kPregunta, kFin}));
    EXPECT_EQ(w.result(), QDialog::Accepted);
    EXPECT_EQ(Control<QProgressBar>(w, "Pr_Pro1")->value(), 100);
    EXPECT_EQ(Control<QDateEdit>(w, "T_FF")->date(), QDate(2100, 12, 31));
    EXPECT_TRUE(w.isEnabled());

    Conexion& cn = b.Base();
    // Every code the lines use has its catalogue row, so the keys and relations of the lines are in place.
    for (const char* n : {"Ind_Cliente", "Ind_Producto", "Ind_ConCxc", "Ind_ConInv"})
        EXPECT_TRUE(Llaves::ExisteLlave(cn, QLatin1String(n))) << n;
    for (const char* n : {"Rel_Cliente", "Rel_Produc"}) EXPECT_TRUE(Llaves::ExisteRelacion(cn, QLatin1String(n))) << n;
    // Every non-blank client key of the company is a client row of its own.
    {
        ConexionSAE fb;
        fb.Abre(b.ruta);
        CursorSAE cur = fb.Consulta(QStringLiteral("SELECT CLAVE FROM CLIE01 WHERE CLAVE IS NOT NULL"));
        int n = 0;
        while (cur.Siguiente()) {
            const QString k = *cur.TextoCorregido(0);
            if (k.trimmed().isEmpty()) continue;
            ++n;
            EXPECT_EQ(b.Valor(QStringLiteral("SELECT F_StsCli <> 'N' FROM TB_Cliente WHERE F_CV = 'C' AND F_ClaCli = ?"),
                              {k}).toInt(),
                      1)
                << k.toStdString();
        }
        EXPECT_GT(n, 0);
    }
    // Cancelled documents net to zero; no marker is left.
    EXPECT_GT(b.Valor(QStringLiteral("SELECT count(*) FROM TB_Factura WHERE F_NCon IN (4, 56, 57, 5) AND F_Aux IN ('D','E')")).toInt(), 0);
    EXPECT_EQ(b.Filas(QStringLiteral(
                  "SELECT F_Aux, F_ClaDoc FROM TB_Factura WHERE F_Aux IN ('D','E') AND F_ClaDoc IN (SELECT F_ClaDoc "
                  "FROM TB_Factura WHERE F_NCon IN (4, 56, 57, 5)) GROUP BY F_Aux, F_ClaDoc, F_IDMod "
                  "HAVING abs(sum(F_VtaNet)) > 1e-6 OR abs(sum(F_Unidad)) > 1e-6 OR abs(sum(F_ImpIVB)) > 1e-6")),
              QStringList());
    EXPECT_EQ(b.Valor(QStringLiteral("SELECT count(*) FROM TB_Factura WHERE F_Aux IN ('D','E') AND F_ImpMov <> 0")).toInt(), 0);
    EXPECT_GT(b.Valor(QStringLiteral("SELECT count(*) FROM TB_Cxc WHERE F_Import < 0")).toInt(), 0);

    // The same ranges again give the same rows.
    const QStringList antes = Contenido(b);
    Importacion& imp = b.imp;
    imp.op.cxc = imp.op.cxp = true;
    imp.op.desde = imp.op.desdeCxc = op.desde.addDays(-1);
    imp.op.hasta = imp.op.hastaCxc = QDate(2100, 12, 31);
    EXPECT_EQ(Corre(imp, b.carpeta.srv), Importacion::Estado::Terminado);
    EXPECT_EQ(Contenido(b), antes);
    EXPECT_EQ(b.avance.estados,
              (QStringList{QStringLiteral("Importando Información de CLIENTES..."),
                           QStringLiteral("Importando Información de PROVEEDORES..."),
                           QStringLiteral("Importando Información de  PRODUCTOS..."),
                           QStringLiteral("Importando Información de VENDEDORES..."),
                           QStringLiteral("Importando Información de LINEAS..."),
                           QStringLiteral("Importando Información de Movimientos al Inventario..."),
                           QStringLiteral("Importando información modulo de Facturas..."),
                           QStringLiteral("Importando información modulo de Compras..."),
                           QStringLiteral("Importando Información de CXC..."),
                           QStringLiteral("Importando Información de CXP...")}));
    // The bar only grows; each step adds fewer points than its share; it ends at 100.
    EXPECT_TRUE(std::is_sorted(b.avance.valores.begin(), b.avance.valores.end()));
    EXPECT_LT(b.avance.valores[b.avance.valores.size() - 2], 100);
    EXPECT_EQ(b.avance.valores.back(), 100);
}

TEST(Importacion, CopiaLocal) {
    BancoImporta b;
    b.Fila(QStringLiteral("CLIN"), {QStringLiteral("CVE_LIN"), QStringLiteral("DESC_LIN")}, {"L1", "Linea"});
    b.CierraEscritor();
    Marca(b.imp, true, false, false, false, false, false);
    b.imp.op.copiaLocal = true;
    EXPECT_EQ(Corre(b.imp, b.carpeta.srv), Importacion::Estado::Terminado);
    const QString copia = QDir(b.carpeta.Ruta()).filePath(QStringLiteral("TMPVALTEMORA/EMPRE01.FDB"));
    EXPECT_EQ(b.imp.V_RutaFB, copia);
    EXPECT_TRUE(QFile::exists(copia));
    EXPECT_EQ(b.avance.estados.first(),
              QStringLiteral("Preparando DB de FireBird®... Espere unos segundos por favor... "));
    EXPECT_EQ(b.Filas(QStringLiteral("SELECT F_ClaLin, F_NomLin FROM TB_Linea")), QStringList{QStringLiteral("L1|Linea")});
}

}  // namespace
