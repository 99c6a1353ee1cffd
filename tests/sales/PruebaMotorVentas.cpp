// The sales engine against a small company: every kind, one to four levels, with and
// without percentage measures, HAVING and WHERE filters, a client and a supplier
// sharing a key, Null codes, a code with an apostrophe, names; rejected queries and
// filter rows; a failing statement. Results are compared with a recomputation from
// the company's lines (DatosVentas.cpp), never with figures taken from the engine.
#include "DatosVentas.h"
#include "core/db/Conexion.h"
#include "sales/CamposVentas.h"
#include "sales/MotorVentas.h"
#include "tests/fixtures/CorridaTrabajo.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <QFileInfo>
#include "core/db/Recordset.h"
#include "results/MotorResultado.h"
#include "sales/ResultadoVentas.h"
#include <map>

namespace {

// The statements of the last run that read a column of the lines: the one grouped
// insert (counting the lines by their largest rowid reads none).
QStringList Agrupadas(const MotorVentas& m) {
    QStringList r;
    for (const QString& s : m.Sentencias())
        if (s.contains(QLatin1String("TB_Factura."))) r << s;
    return r;
}

class Ventas : public ::testing::Test {
protected:
    void SetUp() override {
        carpeta.AbreBases();
        empresa.Escribe(*carpeta.sesion.Cn_Base);
    }
    MotorVentas::Resultado Corre(const ConsultaVentas& c) {
        MotorVentas m(*carpeta.sesion.Cn_Base, carpeta.RutaTrabajo());
        return m.Ejecuta(c, CifrasDe(QString(50, QLatin1Char('S'))));
    }
    std::vector<FilaResultado> Resultado(TipoConsulta t) { return LeeResultado(*carpeta.sesion.Cn_Trabajo, t); }
    int Filas(const char* tabla) {
        return carpeta.sesion.Cn_Trabajo->Valor(QStringLiteral("SELECT count(*) FROM %1").arg(QLatin1String(tabla))).toInt();
    }

    // The rows of the result table of a run of `c`, every column, the figures to the
    // last bit; then the rows in the order the result window and the export read them.
    // `insercion`: the run's grouped insert.
    std::string FilasExactas(const ConsultaVentas& c, QString& insercion) {
        MotorVentas m(*carpeta.sesion.Cn_Base, carpeta.RutaTrabajo());
        const MotorVentas::Resultado r = m.Ejecuta(c, CifrasDe(QString(50, QLatin1Char('S'))));
        EXPECT_TRUE(r.Ok());
        const QStringList agrupadas = Agrupadas(m);
        insercion = agrupadas.isEmpty() ? QString() : agrupadas[0];
        QStringList filas;
        Sentencia st = carpeta.sesion.Cn_Trabajo->Prepara(
            QStringLiteral("SELECT * FROM %1").arg(MotorVentas::TablaResultado(c.tipo)));
        while (st.Paso()) {
            QStringList fila;
            for (int i = 0; i < st.Columnas(); ++i) {
                const QVariant v = st.Valor(i);
                fila << (v.isNull() ? QStringLiteral("<null>")
                                    : v.typeId() == QMetaType::Double ? QString::number(v.toDouble(), 'g', 17) : v.toString());
            }
            filas << fila.join(QLatin1Char('|'));
        }
        filas.sort();
        MotorResultado vista(*carpeta.sesion.Cn_Trabajo, DescripcionVentas(c, r, {}));
        vista.RecorreTabla(0, [](Sentencia&) {});
        const Recordset rs = Recordset::Abre(*carpeta.sesion.Cn_Trabajo, vista.SqlNiveles(false));
        for (int i = 0; i < rs.Filas(); ++i) {
            QStringList fila;
            for (int j = 0; j < rs.Campos(); ++j) fila << rs.Valor(i, j).toString();
            filas << QStringLiteral("vista ") + fila.join(QLatin1Char('|'));
        }
        return filas.join(QLatin1Char('\n')).toStdString();
    }
    // The keys of clients and products under indexes of the class `clase` ("UNIQUE" or
    // none).
    void IndicesDeLlaves(const char* clase) {
        carpeta.sesion.Cn_Base->EjecutaScript(
            QStringLiteral("DROP INDEX IF EXISTS Ind_Cliente; DROP INDEX IF EXISTS Ind_Producto;"
                           "CREATE %1 INDEX Ind_Cliente ON TB_Cliente (F_CV, F_ClaCli);"
                           "CREATE %1 INDEX Ind_Producto ON TB_Producto (F_ClaPro);")
                .arg(QLatin1String(clase)));
    }

    CarpetaMotor carpeta;
    EmpresaVentas empresa;
};

std::string Texto(const FilaResultado& f) {
    QStringList c;
    for (double x : f.cifras) c << QString::number(x, 'g', 12);
    return (f.Llave() + QStringLiteral(" nm=") + f.nm.value_or(QStringLiteral("<null>")) + QStringLiteral(" [") +
            c.join(QLatin1Char(' ')) + QStringLiteral("]"))
        .toStdString();
}

void ComparaResultados(std::vector<FilaResultado> esperado, std::vector<FilaResultado> obtenido) {
    auto orden = [](const FilaResultado& a, const FilaResultado& b) { return a.Llave() < b.Llave(); };
    std::sort(esperado.begin(), esperado.end(), orden);
    std::sort(obtenido.begin(), obtenido.end(), orden);
    ASSERT_EQ(esperado.size(), obtenido.size()) << "filas del resultado";
    for (size_t i = 0; i < esperado.size(); ++i) {
        const auto& e = esperado[i];
        const auto& o = obtenido[i];
        SCOPED_TRACE(Texto(e) + "  <->  " + Texto(o));
        ASSERT_EQ(e.Llave(), o.Llave());
        EXPECT_EQ(e.nm, o.nm);
        EXPECT_EQ(e.o, o.o);
        ASSERT_EQ(e.cifras.size(), o.cifras.size());
        for (size_t k = 0; k < e.cifras.size(); ++k)
            EXPECT_NEAR(e.cifras[k], o.cifras[k], 1e-9 * std::max(1.0, std::fabs(e.cifras[k]))) << "cifra " << k + 1;
    }
}

struct Caso {
    const char* nombre;
    TipoConsulta tipo;
    QStringList niveles, cifras;
    std::vector<FilaFiltro> filtros = {};
    bool invertidas = false;
    QDate mesIni = {}, mesFin = {};
};

// Net sales of 2013 per party: the client "001" passes, the supplier "001" does not.
const FilaFiltro kHavingVenta = Filtro("Imp.Net", ">", "1850", "Sum(F_VtaNet)", "N");

std::vector<Caso> Casos() {
    using T = TipoConsulta;
    return {
        {"PeriodoUnNivel", T::Periodo, {"F_ClaCli"}, {"F_VtaNet"}},
        {"PeriodoClienteYProveedorConPorcentaje", T::Periodo, {"F_ClaCli", "F_LinPro"}, {"F_VtaNet", "F_PorUti"}},
        {"PeriodoProductoSobreCliente", T::Periodo, {"F_LinPro", "F_ClaCli", "F_FecApl"},
         {"F_Costo", "F_PorCos", "F_Unidad", "Uni_Conv"}},
        {"PeriodoCuatroNivelesDosPorcentajesDeUnaFamilia", T::Periodo, {"F_CC1", "F_ClaPro", "F_Vende", "F_Precio"},
         {"F_PorUti", "F_VtaNet", "F_PorUti", "F_Utilid"}},
        {"PeriodoCodigosNulos", T::Periodo, {"F_CL1", "F_ClaZon"}, {"F_VtaNet", "F_PorUti"}},
        {"PeriodoNombresDeCatalogo", T::Periodo, {"F_NCon", "F_ClaRep", "F_CP1"}, {"F_Unidad"}},
        {"PeriodoHavingUnNivel", T::Periodo, {"F_ClaCli"}, {"F_VtaNet"}, {kHavingVenta}},
        {"PeriodoHavingPodaPorParte", T::Periodo, {"F_ClaCli", "F_ClaPro", "F_ClaDoc"}, {"F_VtaNet", "F_PorUti"},
         {kHavingVenta}},
        {"PeriodoHavingInvertido", T::Periodo, {"F_CC1", "F_LinPro"}, {"F_VtaNet"},
         {Filtro("Imp.Net", "<", "-1850", "Sum(F_VtaNet)", "N")}, true},
        // A pattern on a sum against the sum as the grid shows it (1,885.00) or as typed
        // (1885), wildcards kept; inverted figures are shown negated (-2,301.00).
        {"PeriodoPatronEnSuma", T::Periodo, {"F_ClaCli", "F_LinPro"}, {"F_VtaNet"},
         {Filtro("Imp.Net", "LIKE", "1%", "Sum(F_VtaNet)", "N")}},
        {"PeriodoPatronNegadoInvertido", T::Periodo, {"F_ClaCli", "F_LinPro"}, {"F_VtaNet", "F_Costo"},
         {Filtro("Imp.Net", "NOT LIKE", "-1,%", "Sum(F_VtaNet)", "N")}, true},
        {"ComparativaPatronEnSuma", T::Comparativa, {"F_ClaCli"}, {"F_VtaNet"},
         {Filtro("Imp.Net", "LIKE", "%.00", "Sum(F_Costo)", "N")}},
        {"AnualPatronEnSuma", T::Anual, {"F_ClaCli"}, {"F_VtaNet"},
         {Filtro("Imp.Net", "LIKE", "3%", "Sum(F_VtaNet)", "N")}},
        {"PeriodoFiltroConApostrofo", T::Periodo, {"F_ClaCli", "F_ClaPro"}, {"F_VtaNet"},
         {Filtro("1/1", "=", "'A''1'", "F_CC1", "C")}},
        {"PeriodoFiltroLista", T::Periodo, {"F_ClaPro"}, {"F_Costo"},
         {Filtro("Cte/Prv", "Lista", "'001','003'", "F_ClaCli", "C"), Filtro("Producto", "<>", "'P2'", "F_ClaPro", "C")}},
        {"ComparativaUnNivel", T::Comparativa, {"F_ClaCli"}, {"F_VtaNet"}},
        {"ComparativaPorcentaje", T::Comparativa, {"F_ClaCli", "F_ClaPro"}, {"F_PorUti"}},
        {"ComparativaUnidadesSobreCosto", T::Comparativa, {"F_LinPro", "F_CC1", "F_Vende"}, {"Uni_Conv"}},
        {"ComparativaCuatroNiveles", T::Comparativa, {"F_ClaZon", "F_CC1", "F_ClaPro", "F_NCon"}, {"F_Costo"}},
        // Each party passes in one range only, but for "MOS", which fails in both.
        {"ComparativaHavingConPorcentaje", T::Comparativa, {"F_ClaCli", "F_ClaPro"}, {"F_PorUti"},
         {Filtro("Imp.Net", ">", "2100", "Sum(F_VtaNet)", "N")}},
        {"ComparativaHavingSinPorcentaje", T::Comparativa, {"F_ClaCli", "F_LinPro"}, {"F_VtaNet"},
         {Filtro("Imp.Net", ">", "2100", "Sum(F_VtaNet)", "N")}},
        {"AnualUnNivel", T::Anual, {"F_ClaPro"}, {"F_VtaNet"}},
        {"AnualHavingConPorcentaje", T::Anual, {"F_ClaCli", "F_LinPro"}, {"F_PorCos"},
         {Filtro("Imp.Net", ">", "300", "Sum(F_VtaNet)", "N")}},
        {"AnualHavingSinPorcentaje", T::Anual, {"F_ClaCli", "F_LinPro"}, {"F_Unidad"},
         {Filtro("Imp.Net", ">", "300", "Sum(F_VtaNet)", "N")}},
        {"AnualNoviembreAFebrero", T::Anual, {"F_ClaCli", "F_LinPro"}, {"F_PorCos"}, {}, false, QDate(2012, 11, 1),
         QDate(2013, 2, 1)},
        {"AnualCuatroNiveles", T::Anual, {"F_CC1", "F_ClaCli", "F_ClaPro", "F_NCon"}, {"F_PorUti"}},
        {"AnualUnidadesSobreCosto", T::Anual, {"F_LinPro", "F_ClaCli"}, {"Uni_Conv"}, {}, false, QDate(2012, 6, 1),
         QDate(2013, 5, 1)},
    };
}

void PrintTo(const Caso& c, std::ostream* os) { *os << c.nombre; }

class Recalculo : public Ventas, public ::testing::WithParamInterface<Caso> {};

TEST_P(Recalculo, ElResultadoEsElDeLasLineas) {
    const Caso& k = GetParam();
    ConsultaVentas c = Consulta(k.tipo, k.niveles, k.cifras);
    c.filtros = k.filtros;
    c.invertidas = k.invertidas;
    if (k.mesIni.isValid()) {
        c.mesIni = k.mesIni;
        c.mesFin = k.mesFin;
    }
    const auto r = Corre(c);
    ASSERT_TRUE(r.Ok()) << r.mensaje.toStdString();
    const auto esperado = Recalcula(empresa, c);
    ASSERT_FALSE(esperado.empty());
    ComparaResultados(esperado, Resultado(c.tipo));
    // Only the kind's table holds rows.
    const char* tablas[] = {"TB_ResPer", "TB_ResCom", "TB_ResAnu"};
    for (int i = 0; i < 3; ++i)
        if (i != int(c.tipo)) {
            EXPECT_EQ(Filas(tablas[i]), 0) << tablas[i];
        }
}

INSTANTIATE_TEST_SUITE_P(Casos, Recalculo, ::testing::ValuesIn(Casos()),
                         [](const ::testing::TestParamInfo<Caso>& i) { return std::string(i.param.nombre); });

// A pattern on a sum meets the text the grid shows, to the cent, where two roundings
// part: sums half a cent from them, each the amount of one line (the other lines of
// its group at zero, so that every order of summing gives the same bits). In 2013
// (the period, the first range, one month of the year) client 001 sums 2.675, shown
// 2.67; client 002 -305,234.495, shown -305,234.49; client 003 2,550.00; in 2012 the
// supplier 001 sums 1.005, shown 1.00, and the counter -0.005, shown -0.01.
TEST_F(Ventas, PatronEnSumaComoLaMuestraLaRejillaAlCentavo) {
    auto& base = *carpeta.sesion.Cn_Base;
    const struct {
        const char* cvm;
        const char* cliente;
        int anio;
        double suma;
    } sumas[] = {{"C", "001", 2013, 2.675}, {"C", "002", 2013, -305234.495}, {"C", "003", 2013, 2550},
                 {"V", "001", 2012, 1.005}, {"M", "MOS", 2012, -0.005}};
    for (const auto& s : sumas) {
        const QString donde = QStringLiteral("F_CVM = ?1 AND F_Cliente = ?2 AND F_FecApl >= ?3 AND F_FecApl < ?4");
        const Parametros p{QString::fromLatin1(s.cvm), QString::fromLatin1(s.cliente),
                           QStringLiteral("%1-01-01").arg(s.anio), QStringLiteral("%1-01-01").arg(s.anio + 1)};
        base.Ejecuta(QStringLiteral("UPDATE TB_Factura SET F_VtaNet = 0 WHERE ") + donde, p);
        Parametros q = p;
        q.push_back(s.suma);
        base.Ejecuta(QStringLiteral("UPDATE TB_Factura SET F_VtaNet = ?5 WHERE rowid = (SELECT min(rowid) FROM "
                                    "TB_Factura WHERE %1 AND F_NCon = 2 AND F_Produc IN ('P1', 'P2', 'P3'))")
                         .arg(donde),
                     q);
    }
    const EmpresaVentas medias = EmpresaVentas::Lee(base);
    struct Patron {
        TipoConsulta tipo;
        const char* operador;
        const char* patron;
        bool halla = true;  // false: the text of another rounding, which the grid never shows
        bool invertidas = false;
    };
    using T = TipoConsulta;
    const Patron casos[] = {
        {T::Periodo, "LIKE", "2.67"},
        {T::Periodo, "LIKE", "2.68", false},
        {T::Periodo, "LIKE", "-305,234.49"},
        {T::Periodo, "LIKE", "-305234.49"},
        {T::Periodo, "LIKE", "-305234.50", false},
        {T::Periodo, "LIKE", "2,550.00"},
        {T::Periodo, "LIKE", "2550.00"},
        {T::Periodo, "LIKE", "2550"},
        {T::Periodo, "LIKE", "%.49"},
        {T::Periodo, "NOT LIKE", "2.67"},
        {T::Periodo, "NOT LIKE", "%5%"},
        {T::Periodo, "LIKE", "305,234.49", true, true},
        {T::Periodo, "LIKE", "-2.67", true, true},
        {T::Periodo, "NOT LIKE", "-2.6_", true, true},
        {T::Comparativa, "LIKE", "1.00"},
        {T::Comparativa, "LIKE", "1.01", false},
        {T::Comparativa, "LIKE", "-0.01"},
        {T::Comparativa, "LIKE", "2.67"},
        {T::Comparativa, "NOT LIKE", "%.0%"},
        {T::Anual, "LIKE", "-305,234.49"},
        {T::Anual, "LIKE", "-305234.50", false},
        {T::Anual, "LIKE", "2.67"},
        {T::Anual, "LIKE", "2550.00"},
        {T::Anual, "NOT LIKE", "2.67"},
    };
    for (const Patron& k : casos) {
        SCOPED_TRACE(QStringLiteral("%1 %2 %3%4")
                         .arg(int(k.tipo))
                         .arg(QLatin1String(k.operador), QLatin1String(k.patron),
                              k.invertidas ? QStringLiteral(" invertidas") : QString())
                         .toStdString());
        ConsultaVentas c = Consulta(k.tipo, {"F_ClaCli", "F_LinPro"}, {"F_VtaNet"});
        c.filtros = {Filtro("Imp.Net", QLatin1String(k.operador), QLatin1String(k.patron), "Sum(F_VtaNet)", "N")};
        c.invertidas = k.invertidas;
        ASSERT_TRUE(Corre(c).Ok());
        const auto esperado = Recalcula(medias, c);
        // A pattern finds a row of level 1 and the total, or nothing at all.
        if (k.halla) EXPECT_GT(esperado.size(), 2u);
        else EXPECT_TRUE(esperado.empty());
        ComparaResultados(esperado, Resultado(k.tipo));
    }
}

// The edge cases that the recomputation above must not hide: they hold in the
// fixture, so a recomputation and an engine that were wrong alike would show here.
TEST_F(Ventas, ClienteYProveedorConLaMismaClaveGuardanCadaUnoSusCifras) {
    const auto c = Consulta(TipoConsulta::Periodo, {"F_ClaCli", "F_LinPro"}, {"F_VtaNet", "F_PorUti"});
    ASSERT_TRUE(Corre(c).Ok());
    const auto filas = Resultado(TipoConsulta::Periodo);
    int cliente = 0, proveedor = 0;
    for (const auto& f : filas)
        if (f.nv == 1 && f.n[0] == QLatin1String("001")) (f.rcv == QLatin1String("C") ? cliente : proveedor)++;
    EXPECT_EQ(cliente, 1);
    EXPECT_EQ(proveedor, 1);
}

TEST_F(Ventas, UnaCifraNulaEnUnTramoOUnMesNoAnulaElGrupo) {
    // Client "003" has net sales only Null in 2013: its row of the first range or of
    // each month sums to Null, which the merge with its other rows takes as nothing,
    // as if those lines were not there (the comparative keeps 2012 alone, the annual
    // row adds up to zero and goes).
    carpeta.sesion.Cn_Base->Ejecuta(QStringLiteral("UPDATE TB_Factura SET F_VtaNet = NULL WHERE F_CVM = 'C' "
                                                   "AND F_Cliente = '003' AND F_FecApl >= '2013-01-01'"));
    EmpresaVentas sinEllas = empresa;
    std::erase_if(sinEllas.lineas, [](const LineaP& l) {
        return l.cvm == QLatin1String("C") && l.cliente == QLatin1String("003") && l.fecha.year() == 2013;
    });
    for (TipoConsulta t : {TipoConsulta::Comparativa, TipoConsulta::Anual}) {
        SCOPED_TRACE(int(t));
        const auto c = Consulta(t, {"F_ClaCli"}, {"F_VtaNet"});
        ASSERT_TRUE(Corre(c).Ok());
        ComparaResultados(Recalcula(sinEllas, c), Resultado(t));
    }
}

TEST_F(Ventas, ConUnSoloHijoElPadreMuestraElPorcentajeDelHijo) {
    // Comparative with a percentage: a parent with one child shows the child's figures
    // (the base placeholders of the other range add nothing). A client's free field
    // under the client gives every client row exactly one child.
    const auto c = Consulta(TipoConsulta::Comparativa, {"F_ClaCli", "F_CL1"}, {"F_PorUti"});
    ASSERT_TRUE(Corre(c).Ok());
    std::map<QString, std::vector<FilaResultado>> porPadre;
    const auto filas = Resultado(TipoConsulta::Comparativa);
    for (const auto& f : filas)
        if (f.nv == 2) porPadre[f.n[0] + "|" + f.rcv].push_back(f);
    int vistos = 0;
    for (const auto& f : filas) {
        if (f.nv != 1) continue;
        const auto& hijos = porPadre[f.n[0] + "|" + f.rcv];
        if (hijos.size() != 1) continue;
        ++vistos;
        EXPECT_NEAR(f.cifras[0], hijos[0].cifras[0], 1e-9);
        EXPECT_NEAR(f.cifras[1], hijos[0].cifras[1], 1e-9);
    }
    EXPECT_GT(vistos, 0);
}

TEST_F(Ventas, SumasQueSeAnulanSonFilasEnCero) {
    // Documents "R" and "S" of client 002: lines that cancel out leave float
    // residues (0.1 + 0.2 - 0.3 is 5.6e-17, 1000.005 - 1000 is 0.00499999999999545),
    // shown as 0.00; the row is a zero row in every kind.
    const struct {
        const char* doc;
        double vtanet;
        QDate fecha;
    } lineas[] = {{"R", 0.1, QDate(2013, 3, 1)},     {"R", 0.2, QDate(2013, 3, 2)},
                  {"R", -0.3, QDate(2013, 3, 3)},    {"R", 0.7, QDate(2012, 3, 1)},
                  {"R", -0.1, QDate(2012, 3, 2)},    {"R", -0.6, QDate(2012, 3, 3)},
                  {"S", 1000.005, QDate(2013, 3, 4)}, {"S", -1000, QDate(2013, 3, 5)},
                  {"S", 1000.005, QDate(2012, 3, 4)}, {"S", -1000, QDate(2012, 3, 5)}};
    for (const auto& [doc, vtanet, fecha] : lineas) {
        LineaP l;
        l.cvm = QStringLiteral("C");
        l.cliente = QStringLiteral("002");
        l.doc = QLatin1String(doc);
        l.fecha = fecha;
        l.vende = QStringLiteral("V1");
        l.produc = QStringLiteral("P1");
        l.vtanet = l.costo = vtanet;
        l.utilidad = 0;
        empresa.lineas.push_back(l);
        carpeta.sesion.Cn_Base->Ejecuta(
            QStringLiteral("INSERT INTO TB_Factura (F_CVM, F_NCon, F_IDMod, F_ClaDoc, F_Cliente, F_FecApl, F_Vende, "
                           "F_Produc, F_TipPro, F_Aux, F_Precio, F_Unidad, F_VtaNet, F_Costo, F_Utilid) "
                           "VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"),
            {l.cvm, l.ncon, l.idmod, l.doc, l.cliente, l.fecha, l.vende, l.produc, l.tippro, l.aux, l.precio, l.unidad,
             l.vtanet, l.costo, l.Utilidad()});
    }
    for (TipoConsulta t : {TipoConsulta::Periodo, TipoConsulta::Comparativa, TipoConsulta::Anual}) {
        SCOPED_TRACE(int(t));
        const auto c = Consulta(t, {"F_ClaCli", "F_ClaDoc"}, {"F_VtaNet"});
        ASSERT_TRUE(Corre(c).Ok());
        const auto filas = Resultado(t);
        EXPECT_TRUE(std::none_of(filas.begin(), filas.end(), [](const FilaResultado& f) {
            return f.nv == 2 && (f.n[1] == QLatin1String("R") || f.n[1] == QLatin1String("S"));
        }));
        ComparaResultados(Recalcula(empresa, c), filas);
    }
}

TEST_F(Ventas, FiltroDeTextoSobreNumeroYFechaComoLosMuestraLaRejilla) {
    // Client 002's lines carry the conversion factor 2.0 (shown "2"), client 003's
    // an expiry in May 2013 (shown 20/05/2013); every other line has neither.
    auto& cn = *carpeta.sesion.Cn_Base;
    cn.Ejecuta(QStringLiteral("UPDATE TB_Factura SET F_FConv = 2.0 WHERE F_CVM = 'C' AND F_Cliente = '002'"));
    cn.Ejecuta(QStringLiteral("UPDATE TB_Factura SET F_FCad = '2013-05-20' WHERE F_CVM = 'C' AND F_Cliente = '003'"));
    const auto solo = [&](const char* cliente) {
        EmpresaVentas e = empresa;
        std::erase_if(e.lineas, [&](const LineaP& l) {
            return l.cvm != QLatin1String("C") || l.cliente != QLatin1String(cliente);
        });
        return e;
    };
    const struct {
        FilaFiltro filtro;
        const char* cliente;
    } casos[] = {
        {Filtro("Fac.Conv", "LIKE", "'2'", "F_FConv", "C"), "002"},
        {Filtro("Fac.Conv", "=", "'2'", "F_FConv", "C"), "002"},
        {Filtro("Fec.Cad", "LIKE", "'%/2013'", "F_FCad", "C"), "003"},
        {Filtro("Fec.Cad", "LIKE", "'20/05/%'", "F_FCad", "C"), "003"},
        {Filtro("Fec.Cad", "=", "'20/5/2013'", "F_FCad", "C"), "003"},
        {Filtro("Fec.Cad", ">=", "'1/5/2013'", "F_FCad", "C"), "003"},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.filtro.celda[5].toStdString() + " " + k.filtro.celda[6].toStdString());
        ConsultaVentas c = Consulta(TipoConsulta::Periodo, {"F_ClaCli", "F_ClaPro"}, {"F_VtaNet"});
        const auto esperado = Recalcula(solo(k.cliente), c);
        c.filtros = {k.filtro};
        const auto r = Corre(c);
        ASSERT_TRUE(r.Ok()) << r.mensaje.toStdString();
        ASSERT_FALSE(esperado.empty());
        ComparaResultados(esperado, Resultado(TipoConsulta::Periodo));
    }
}

TEST_F(Ventas, NombresDeLosCodigos) {
    const auto c = Consulta(TipoConsulta::Periodo, {"F_CC1", "F_ClaRep", "F_LinPro", "F_Precio"}, {"F_VtaNet"});
    ASSERT_TRUE(Corre(c).Ok());
    std::map<QString, QString> nombres;
    for (const auto& f : Resultado(TipoConsulta::Periodo))
        nombres[QStringLiteral("%1|%2|%3").arg(f.nv).arg(f.n[f.nv == 9 ? 0 : f.nv - 1], f.rcv)] = f.nm.value_or("<null>");
    EXPECT_EQ(nombres["1|A'1|C"], QStringLiteral("CON APOSTROFO"));
    EXPECT_EQ(nombres["1|N1|C"], QStringLiteral("NORTE CLIENTES"));
    EXPECT_EQ(nombres["1|N1|V"], QStringLiteral("NORTE PROVEEDORES"));
    EXPECT_EQ(nombres["1||M"], QStringLiteral("¡¡ Sin Descripción !!"));
    EXPECT_EQ(nombres["2|V1|C"], QStringLiteral("VENDEDOR UNO"));
    EXPECT_EQ(nombres["2|V9|C"], QStringLiteral("No Registrado!!!"));
    EXPECT_EQ(nombres["2||V"], QStringLiteral("No Registrado!!!"));
    EXPECT_EQ(nombres["3|L1|C"], QStringLiteral("LINEA UNO"));
    EXPECT_EQ(nombres["3|L2|C"], QStringLiteral("No Registrada!!!"));
    EXPECT_EQ(nombres["4|12.5|C"], QStringLiteral("Precio [ 12.5 ]"));
    EXPECT_EQ(nombres["4|10|V"], QStringLiteral("Precio [ 10 ]"));
    EXPECT_EQ(nombres["9||Z"], QStringLiteral("TOTAL CONSULTA"));
}

TEST_F(Ventas, LasLineasSeLeenEnUnaSolaSentencia) {
    // Every kind reads the lines in one grouped statement, whatever its levels, ranges
    // or months; the HAVING of level 1 sits in it.
    auto c = Consulta(TipoConsulta::Periodo, {"F_ClaCli", "F_ClaPro", "F_LinPro"}, {"F_VtaNet"});
    c.filtros = {kHavingVenta};
    c.mesIni = QDate(2013, 3, 1);
    c.mesFin = QDate(2013, 7, 1);
    MotorVentas m(*carpeta.sesion.Cn_Base, carpeta.RutaTrabajo());
    for (TipoConsulta t : {TipoConsulta::Periodo, TipoConsulta::Comparativa, TipoConsulta::Anual}) {
        SCOPED_TRACE(int(t));
        c.tipo = t;
        const auto r = m.Ejecuta(c, CifrasDe(QString(50, QLatin1Char('S'))));
        ASSERT_TRUE(r.Ok());
        const QStringList leen = Agrupadas(m);
        ASSERT_EQ(leen.size(), 1);
        EXPECT_TRUE(leen[0].contains(" HAVING ") || leen[0].contains("AND (Sum("));
        // No statement of the run holds a value of the query: every one is bound, by
        // name, once however many ranges or months compare it.
        for (const QString& s : m.Sentencias()) EXPECT_FALSE(s.contains("1850") || s.contains("2013")) << s.toStdString();
        EXPECT_FALSE(leen[0].contains(QLatin1Char('?')));
    }
}

// The lines' salesperson is joined only where something needs it: a level or a name on
// its fields, a filter row on them, or a key two salespeople share (each line of it
// then counts once per salesperson, as it always has). The rows are the
// recomputation's either way.
TEST_F(Ventas, ElVendedorSeJuntaSoloDondeHaceFalta) {
    auto corre = [&](const ConsultaVentas& c) {
        MotorVentas m(*carpeta.sesion.Cn_Base, carpeta.RutaTrabajo());
        EXPECT_TRUE(m.Ejecuta(c, CifrasDe(QString(50, QLatin1Char('S')))).Ok());
        // Whether two salespeople share a key is asked once a run.
        EXPECT_EQ(PreguntasDeClaveVendedor(m.Sentencias()), 1);
        const QStringList leen = Agrupadas(m);
        return !leen.isEmpty() && leen[0].contains(QLatin1String("JOIN TB_Vendedor"));
    };
    const auto porCliente = Consulta(TipoConsulta::Periodo, {"F_ClaCli"}, {"F_VtaNet"});
    auto porZona = porCliente;
    porZona.filtros = {Filtro("Clas Ven", "=", "'Z1'", "F_ClaZon", "C")};
    // The line's own salesperson code: the row of the salesperson is not read.
    auto porVendedorDeLinea = porCliente;
    porVendedorDeLinea.filtros = {Filtro("Vendedor", "=", "'V1'", "F_Vende", "C")};
    struct Caso {
        const char* que;
        ConsultaVentas c;
        bool junta;
    };
    const Caso casos[] = {
        {"client", porCliente, false},
        {"client, months", Consulta(TipoConsulta::Anual, {"F_ClaCli"}, {"F_VtaNet"}), false},
        {"salesperson of the line", Consulta(TipoConsulta::Periodo, {"F_Vende"}, {"F_VtaNet"}), true},
        {"salesperson's zone", Consulta(TipoConsulta::Comparativa, {"F_ClaZon", "F_ClaCli"}, {"F_VtaNet"}), true},
        {"filter on the zone", porZona, true},
        {"filter on the line's salesperson", porVendedorDeLinea, false},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.que);
        EXPECT_EQ(corre(k.c), k.junta);
        ComparaResultados(Recalcula(empresa, k.c), Resultado(k.c.tipo));
    }

    auto total = [](const std::vector<FilaResultado>& filas) {
        for (const FilaResultado& f : filas)
            if (f.nv == 9) return f.cifras.at(0);
        return 0.0;
    };
    auto soloV1 = porCliente;
    soloV1.filtros = {Filtro("Vendedor", "=", "'V1'", "F_Vende", "C")};
    const double esperado = total(Recalcula(empresa, porCliente)) + total(Recalcula(empresa, soloV1));
    ASSERT_NE(total(Recalcula(empresa, soloV1)), 0.0);
    carpeta.sesion.Cn_Base->Ejecuta(
        QStringLiteral("INSERT INTO TB_Vendedor (F_ClaVen, F_NomVen, F_ClaZon) VALUES ('V1', 'OTRO UNO', 'Z9')"));
    EXPECT_TRUE(corre(porCliente));
    EXPECT_NEAR(total(Resultado(TipoConsulta::Periodo)), esperado, 1e-9 * std::max(1.0, std::fabs(esperado)));
    // Under unique keys of clients and products the same answer keeps the lines from
    // being grouped by their codes first and joins the salesperson.
    IndicesDeLlaves("UNIQUE");
    EXPECT_TRUE(corre(Consulta(TipoConsulta::Periodo, {"F_ClaCli", "F_ClaPro"}, {"F_VtaNet"})));
}

// Under unique keys of clients and products, the client's and the product's names
// the upper levels read are picked by the deepest groups' codes and party, and the
// deepest level reads its groups as they are. Its rows are the same, to the last bit,
// as when it groups them again (under the same indexes, not unique, so the lines are
// read the same way), and so are the upper levels', and the result window shows them
// in the same order; the salesperson's name, whose
// keys may repeat, never lets it. The fixture has a client and a supplier under one
// code; then they get one salesperson, and names that order them the other way round
// from their parties.
TEST_F(Ventas, ElNivelMasHondoLeeSusGruposTalCual) {
    auto conHaving = Consulta(TipoConsulta::Anual, {"F_ClaCli", "F_ClaPro"}, {"F_VtaNet"});
    conHaving.filtros = {Filtro("Imp.Net", ">", "300", "Sum(F_VtaNet)", "N")};
    const QStringList repClientePro{"F_ClaRep", "F_ClaCli", "F_ClaPro"};
    struct Caso {
        const char* que;
        ConsultaVentas c;
        bool directo;  // under the unique keys
        bool sinIndices = false;  // without them too (the salesperson's keys are checked in its rows)
    } casos[] = {
        {"client above, period",
         Consulta(TipoConsulta::Periodo, {"F_ClaRep", "F_ClaCli", "F_LinPro", "F_ClaPro"},
                  {"F_VtaNet", "F_PorUti", "F_Costo", "Uni_Conv"}),
         true},
        {"product above, comparative", Consulta(TipoConsulta::Comparativa, {"F_ClaPro", "F_ClaCli"}, {"F_PorCos"}), true},
        {"client above, comparative", Consulta(TipoConsulta::Comparativa, repClientePro, {"F_PorUti"}), true},
        {"client above, months", Consulta(TipoConsulta::Anual, {"F_ClaCli", "F_LinPro", "F_ClaPro"}, {"F_PorUti"}), true},
        {"sums filtered, months", conHaving, true},
        {"salesperson above", Consulta(TipoConsulta::Comparativa, {"F_Vende", "F_ClaPro"}, {"F_VtaNet"}), true, true},
        {"one level", Consulta(TipoConsulta::Periodo, {"F_ClaCli"}, {"F_VtaNet"}), false},
    };
    auto corre = [&](const ConsultaVentas& c, bool& directo) {
        QString insercion;
        const std::string filas = FilasExactas(c, insercion);
        // Every level that groups the deepest groups again says "GROUP BY k1…".
        directo = insercion.count(QLatin1String("GROUP BY k")) < c.NumNiveles();
        return filas;
    };
    for (const bool mismoVendedor : {false, true}) {
        SCOPED_TRACE(mismoVendedor ? "one salesperson" : "as written");
        if (mismoVendedor) {
            carpeta.sesion.Cn_Base->EjecutaScript(
                QStringLiteral("UPDATE TB_Cliente SET F_ClaRep = 'V1', F_NomCli = 'ALFA' WHERE F_CV = 'V' AND F_ClaCli = '001';"
                               "UPDATE TB_Cliente SET F_NomCli = 'ZETA' WHERE F_CV = 'C' AND F_ClaCli = '001';"));
            for (auto& x : empresa.clientes)
                if (x.clave == QLatin1String("001")) {
                    x.nombre = x.cv == QLatin1String("V") ? QStringLiteral("ALFA") : QStringLiteral("ZETA");
                    x.rep = QStringLiteral("V1");
                }
        }
        for (const Caso& k : casos) {
            SCOPED_TRACE(k.que);
            bool directo = true;
            IndicesDeLlaves("");
            const std::string agrupado = corre(k.c, directo);
            EXPECT_EQ(directo, k.sinIndices);
            EXPECT_FALSE(agrupado.empty());
            IndicesDeLlaves("UNIQUE");
            EXPECT_EQ(corre(k.c, directo), agrupado);
            EXPECT_EQ(directo, k.directo);
            ComparaResultados(Recalcula(empresa, k.c), Resultado(k.c.tipo));
        }
    }
}

// Where every deepest group is the lines of one party, client and product (both
// codes are levels, every other level a field of the client or the product, no filter
// row on a catalogue), the keys are unique and a client and product pair has lines to
// spare, the lines are grouped by those three columns before the catalogues are
// joined. The rows are the same, to the last bit and in the window's order, as the
// grouping after the join gives them (under the same indexes, not unique), and the
// recomputation's. A level or filter the raw codes do not decide, a key that is not
// unique, or more pairs than lines keep the join first.
TEST_F(Ventas, LasLineasSeAgrupanPorSusClavesAntesDeLosCatalogos) {
    auto conHaving = Consulta(TipoConsulta::Anual, {"F_ClaCli", "F_ClaPro"}, {"F_PorUti"});
    conHaving.filtros = {Filtro("Imp.Net", ">", "300", "Sum(F_VtaNet)", "N")};
    auto lineaUno = Consulta(TipoConsulta::Periodo, {"F_ClaCli", "F_ClaPro"}, {"F_VtaNet"});
    lineaUno.filtros = {Filtro("Linea", "=", "'L1'", "F_LinPro", "C")};
    auto vendedorConocido = Consulta(TipoConsulta::Comparativa, {"F_ClaPro", "F_ClaCli"}, {"F_VtaNet"});
    vendedorConocido.filtros = {Filtro("Vendedor", "<>", "'V7'", "F_Vende", "C")};
    const struct Caso {
        const char* que;
        ConsultaVentas c;
        bool crudo;  // under the unique keys
    } casos[] = {
        {"salesperson, client, line, product; period",
         Consulta(TipoConsulta::Periodo, {"F_ClaRep", "F_ClaCli", "F_LinPro", "F_ClaPro"},
                  {"F_VtaNet", "F_PorUti", "F_Costo", "Uni_Conv"}),
         true},
        {"product above the client; comparative", Consulta(TipoConsulta::Comparativa, {"F_ClaPro", "F_ClaCli"}, {"F_PorCos"}),
         true},
        {"sub-classifications; months",
         Consulta(TipoConsulta::Anual, {"F_CC1", "F_ClaCli", "F_CP1", "F_ClaPro"}, {"F_PorUti"}), true},
        {"sums filtered; months", conHaving, true},
        {"a filter row on the lines' salesperson", vendedorConocido, true},
        {"no product level", Consulta(TipoConsulta::Periodo, {"F_ClaCli", "F_LinPro"}, {"F_VtaNet"}), false},
        {"a level of the line", Consulta(TipoConsulta::Comparativa, {"F_Vende", "F_ClaCli", "F_ClaPro"}, {"F_VtaNet"}),
         false},
        {"a filter row on the product's line", lineaUno, false},
    };
    auto corre = [&](const ConsultaVentas& c, bool& crudo) {
        QString insercion;
        const std::string filas = FilasExactas(c, insercion);
        crudo = insercion.contains(QLatin1String(") AS TB_Factura "));
        return filas;
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.que);
        bool crudo = true;
        IndicesDeLlaves("");
        const std::string juntado = corre(k.c, crudo);
        EXPECT_FALSE(crudo);
        EXPECT_FALSE(juntado.empty());
        IndicesDeLlaves("UNIQUE");
        EXPECT_EQ(corre(k.c, crudo), juntado);
        EXPECT_EQ(crudo, k.crudo);
        ComparaResultados(Recalcula(empresa, k.c), Resultado(k.c.tipo));
    }
    // More client and product pairs than lines: products without lines.
    carpeta.sesion.Cn_Base->EjecutaScript(
        QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 100) "
                       "INSERT INTO TB_Producto (F_ClaPro, F_NomPro) SELECT 'Q' || i, 'SIN VENTAS' FROM n"));
    bool crudo = true;
    corre(casos[0].c, crudo);
    EXPECT_FALSE(crudo);
    ComparaResultados(Recalcula(empresa, casos[0].c), Resultado(casos[0].c.tipo));
}

// The salesperson's name above the deepest level is picked by its key only while no
// two salespeople share a key and none has it empty (the empty code of a line without
// one has no name): then the deepest level groups the deepest groups again.
TEST_F(Ventas, ElVendedorRepetidoOVacioAgrupaOtraVez) {
    const auto c = Consulta(TipoConsulta::Comparativa, {"F_Vende", "F_ClaPro"}, {"F_VtaNet"});
    auto directo = [&] {
        MotorVentas m(*carpeta.sesion.Cn_Base, carpeta.RutaTrabajo());
        EXPECT_TRUE(m.Ejecuta(c, CifrasDe(QString(50, QLatin1Char('S')))).Ok());
        const QStringList leen = Agrupadas(m);
        return !leen.isEmpty() && leen[0].count(QLatin1String("GROUP BY k")) < 2;
    };
    EXPECT_TRUE(directo());
    for (const char* clave : {"V1", ""}) {
        SCOPED_TRACE(clave);
        Conexion& cn = *carpeta.sesion.Cn_Base;
        cn.Ejecuta(QStringLiteral("INSERT INTO TB_Vendedor (F_ClaVen, F_NomVen, F_ClaZon) VALUES (?, 'OTRO', 'Z9')"),
                   {QString::fromLatin1(clave)});
        EXPECT_FALSE(directo());
        cn.Ejecuta(QStringLiteral("DELETE FROM TB_Vendedor WHERE F_NomVen = 'OTRO'"));
    }
    EXPECT_TRUE(directo());
}

TEST_F(Ventas, UnValorDeFiltroNuncaEsParteDeLaSentencia) {
    auto c = Consulta(TipoConsulta::Periodo, {"F_ClaCli"}, {"F_VtaNet"});
    c.filtros = {Filtro("Cte/Prv", "=", "'x'' OR ''1''=''1'", "F_ClaCli", "C")};
    MotorVentas m(*carpeta.sesion.Cn_Base, carpeta.RutaTrabajo());
    ASSERT_TRUE(m.Ejecuta(c, CifrasDe(QString(50, QLatin1Char('S')))).Ok());
    EXPECT_EQ(Filas("TB_ResPer"), 0);
    for (const QString& s : m.Sentencias()) EXPECT_FALSE(s.contains("OR")) << s.toStdString();
}

TEST(FiltrosVentas, FilasRechazadas) {
    struct R {
        FilaFiltro f;
        const char* dice;
    };
    const std::vector<R> malas = {
        {Filtro("Cte/Prv", "=", "'A'", "F_ClaCli", "X"), "tipo desconocido [X]"},
        {Filtro("Cte/Prv", "==", "'A'", "F_ClaCli", "C"), "operador desconocido [==]"},
        {Filtro("Cte/Prv", "=", "'A'", "F_ClaCli) OR (1=1", "C"), "campo desconocido"},
        {Filtro("Fec.Apl", "=", "'01/01/2013'", "F_FecApl", "C"), "campo desconocido [F_FecApl]"},
        {Filtro("Concepto", "=", "'2'", "F_NCon", "C"), "campo desconocido [F_NCon]"},
        {Filtro("Imp.Net", "=", "'2'", "F_VtaNet", "C"), "campo desconocido [F_VtaNet]"},
        {Filtro("Cte/Prv", "=", "'A' OR 'B'='B'", "F_ClaCli", "C"), "valor mal formado"},
        {Filtro("Cte/Prv", "=", "'A", "F_ClaCli", "C"), "valor mal formado"},
        {Filtro("Cte/Prv", "=", "A", "F_ClaCli", "C"), "valor mal formado"},
        {Filtro("Cte/Prv", "=", "'A','B'", "F_ClaCli", "C"), "valor mal formado"},
        {Filtro("Lim.Cred", ">", "5", "F_ClaCli", "V"), "campo no numérico [F_ClaCli]"},
        {Filtro("Imp.Net", ">", "5", "Sum(F_Nada)", "N"), "cifra desconocida [Sum(F_Nada)]"},
        {Filtro("Imp.Net", ">", "5", "Sum(F_ClaCli)", "N"), "cifra desconocida"},
    };
    for (const auto& m : malas) {
        SCOPED_TRACE(m.dice);
        const auto r = ValidaFiltros({Filtro("Producto", "=", "'P1'", "F_ClaPro", "C"), m.f});
        ASSERT_TRUE(r.has_value());
        EXPECT_EQ(r->fila, 2);
        EXPECT_TRUE(r->texto.startsWith(QStringLiteral("Filtro 2 no válido: "))) << r->texto.toStdString();
        EXPECT_TRUE(r->texto.contains(QString::fromUtf8(m.dice))) << r->texto.toStdString();
    }
    const std::vector<FilaFiltro> buenas = {
        Filtro("Cte/Prv", "=", "'O''B'", "F_ClaCli", "C"),
        Filtro("Cte/Prv", "Lista", "'A','B',' C'", "F_ClaCli", "C"),
        Filtro("Cte/Prv", "NOT LIKE", "'A%'", "F_ClaCli", "C"),
        Filtro("Lim.Cred", ">=", "5000", "F_LimCre", "V"),
        Filtro("% Uti/Cos", "<", "10", "(Sum(F_Utilid)/Sum(F_Costo))*100", "N"),
        Filtro("% Uti/Net", "<", "10", "(Sum(F_Utilid)/Sum(F_VtaNet))*100", "N"),
        Filtro("Uni.Conv", ">", "1", "Sum(Uni_Conv)", "N"),
    };
    EXPECT_FALSE(ValidaFiltros(buenas).has_value());
}

TEST_F(Ventas, UnaFilaRechazadaNoCorreNadaYDejaElResultadoAnterior) {
    auto c = Consulta(TipoConsulta::Periodo, {"F_ClaCli"}, {"F_VtaNet"});
    ASSERT_TRUE(Corre(c).Ok());
    const QStringList antes = VolcadoTabla(*carpeta.sesion.Cn_Trabajo, QStringLiteral("TB_ResPer"));
    ASSERT_FALSE(antes.isEmpty());
    c.tipo = TipoConsulta::Comparativa;
    c.filtros = {Filtro("Cte/Prv", "=", "'A' OR 1=1 --", "F_ClaCli", "C")};
    const auto r = Corre(c);
    EXPECT_EQ(r.estado, MotorVentas::Estado::Rechazado);
    EXPECT_EQ(r.icono, Icono::Critico);
    EXPECT_TRUE(r.mensaje.startsWith(QStringLiteral("Filtro 1 no válido"))) << r.mensaje.toStdString();
    EXPECT_EQ(VolcadoTabla(*carpeta.sesion.Cn_Trabajo, QStringLiteral("TB_ResPer")), antes);
}

// Figures shown inverted are written negated by the run, as its last step: every
// measure but a percentage, in every row, the total included; the comparative's
// change percentage keeps its sign; codes, names and order columns are left alone.
TEST_F(Ventas, LasCifrasInvertidasLasEscribeLaCorrida) {
    struct Caso {
        TipoConsulta tipo;
        QStringList cifras;
        std::vector<bool> niega;  // per measure column of the table
    };
    const std::vector<Caso> casos = {
        {TipoConsulta::Periodo, {"F_VtaNet", "F_PorUti", "F_Costo"}, {true, false, true, true}},
        {TipoConsulta::Comparativa, {"F_VtaNet"}, {true, true, true, false}},
        {TipoConsulta::Comparativa, {"F_PorUti"}, {false, false, false, false}},
        {TipoConsulta::Anual, {"F_Unidad"}, std::vector<bool>(13, true)},
        {TipoConsulta::Anual, {"F_PorCos"}, std::vector<bool>(13, false)},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.cifras.join(QLatin1Char(',')).toStdString());
        auto c = Consulta(k.tipo, {"F_ClaCli", "F_ClaPro"}, k.cifras);
        ASSERT_TRUE(Corre(c).Ok());
        auto antes = Resultado(k.tipo);
        c.vistasEspeciales = c.invertidas = true;
        ASSERT_TRUE(Corre(c).Ok());
        auto despues = Resultado(k.tipo);
        ASSERT_EQ(antes.size(), despues.size());
        ASSERT_FALSE(antes.empty());
        for (size_t f = 0; f < antes.size(); ++f) {
            EXPECT_EQ(antes[f].Llave(), despues[f].Llave());
            EXPECT_EQ(antes[f].o, despues[f].o);
            ASSERT_EQ(antes[f].cifras.size(), k.niega.size());
            for (size_t i = 0; i < k.niega.size(); ++i) {
                const double a = antes[f].cifras[i];
                if (a == -12345.678) continue;  // Null stays Null
                EXPECT_DOUBLE_EQ(despues[f].cifras[i], k.niega[i] ? -a : a) << "fila " << f << " cifra " << i + 1;
            }
        }
    }
}

// Whether a measure keeps its sign is its field's: a percentage keeps it whatever its
// caption, any other measure is negated even under a caption that begins with "%".
TEST_F(Ventas, ElSignoQueSeConservaEsElDelCampo) {
    auto c = Consulta(TipoConsulta::Periodo, {"F_ClaCli"}, {"F_PorUti", "F_VtaNet"});
    c.cifras[0].titulo = QStringLiteral("Margen");
    c.cifras[1].titulo = QStringLiteral("% Neto");
    ASSERT_TRUE(Corre(c).Ok());
    const auto antes = Resultado(c.tipo);
    c.vistasEspeciales = c.invertidas = true;
    ASSERT_TRUE(Corre(c).Ok());
    const auto despues = Resultado(c.tipo);
    ASSERT_EQ(antes.size(), despues.size());
    ASSERT_FALSE(antes.empty());
    for (size_t f = 0; f < antes.size(); ++f) {
        EXPECT_DOUBLE_EQ(despues[f].cifras[0], antes[f].cifras[0]) << "fila " << f;
        EXPECT_DOUBLE_EQ(despues[f].cifras[1], -antes[f].cifras[1]) << "fila " << f;
    }
}

// The engine runs only what the user may see: a hidden measure in a label or in a
// filter row on sums is refused before anything runs, with the text the saved
// queries give; a measure the table does not list is not hidden; a table never
// loaded hides every measure.
TEST_F(Ventas, UnaCifraQueElUsuarioNoVeNoSeCorre) {
    QString sinCosto(50, QLatin1Char('S'));
    sinCosto[5] = QLatin1Char('N');  // row 6: F_Costo
    struct Caso {
        const char* nombre;
        QStringList cifras;
        std::vector<FilaFiltro> filtros;
        TablaPermisos permisos;
        bool corre;
    };
    const std::vector<Caso> casos = {
        {"cifra oculta", {"F_VtaNet", "F_Costo"}, {}, CifrasDe(sinCosto), false},
        {"filtro sobre la suma oculta", {"F_VtaNet"}, {Filtro("Costo", ">", "1", "Sum(F_Costo)", "N")}, CifrasDe(sinCosto),
         false},
        {"cifra permitida", {"F_VtaNet", "F_Utilid"}, {}, CifrasDe(sinCosto), true},
        {"cifra que la tabla no lista", {"F_GInd"}, {}, CifrasDe(sinCosto), true},
        {"tabla sin cargar", {"F_VtaNet"}, {}, TablaPermisos{}, false},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        auto c = Consulta(TipoConsulta::Periodo, {"F_ClaCli"}, k.cifras);
        c.filtros = k.filtros;
        ASSERT_TRUE(Corre(Consulta(TipoConsulta::Periodo, {"F_ClaCli"}, {"F_VtaNet"})).Ok());
        const QStringList antes = VolcadoTabla(*carpeta.sesion.Cn_Trabajo, QStringLiteral("TB_ResPer"));
        MotorVentas m(*carpeta.sesion.Cn_Base, carpeta.RutaTrabajo());
        const auto r = m.Ejecuta(c, k.permisos);
        EXPECT_EQ(r.Ok(), k.corre) << r.mensaje.toStdString();
        if (k.corre) continue;
        EXPECT_EQ(r.estado, MotorVentas::Estado::Rechazado);
        EXPECT_EQ(r.mensaje, QStringLiteral("Consulta contiene Cifras NO Autorizadas"));
        EXPECT_EQ(r.etiqueta, QStringLiteral("Msg"));
        EXPECT_EQ(r.icono, Icono::Critico);
        EXPECT_TRUE(m.Sentencias().isEmpty());
        EXPECT_EQ(VolcadoTabla(*carpeta.sesion.Cn_Trabajo, QStringLiteral("TB_ResPer")), antes);
    }
}

TEST_F(Ventas, ComprobacionesDeLaCorrida) {
    auto c = Consulta(TipoConsulta::Periodo, {}, {});
    EXPECT_EQ(Corre(c).mensaje, QStringLiteral("Es necesario Seleccionar Nivel 1 Mínimo"));
    c = Consulta(TipoConsulta::Periodo, {"F_ClaCli"}, {});
    EXPECT_EQ(Corre(c).mensaje, QStringLiteral("Es necesario Seleccionar Cifra 1 Mínimo"));
    c = Consulta(TipoConsulta::Periodo, {"F_ClaCli"}, {"F_VtaNet"});
    c.conceptos.clear();
    EXPECT_EQ(Corre(c).mensaje, QStringLiteral("Seleccione al menos un Concepto de Movimientos al Inventario"));
    // A field outside the fixed table, or of the wrong class, never reaches a statement.
    c = Consulta(TipoConsulta::Periodo, {"F_ClaCli"}, {"F_VtaNet"});
    c.niveles[1].campo = QStringLiteral("F_ClaCli, (SELECT 1)");
    EXPECT_EQ(Corre(c).estado, MotorVentas::Estado::Rechazado);
    EXPECT_EQ(Corre(c).mensaje, QStringLiteral("Nivel 2 no válido: [F_ClaCli, (SELECT 1)]"));
    // Every level is checked before the measures.
    c.cifras[0].campo = QStringLiteral("F_ClaPro");
    EXPECT_EQ(Corre(c).mensaje, QStringLiteral("Nivel 2 no válido: [F_ClaCli, (SELECT 1)]"));
    c = Consulta(TipoConsulta::Periodo, {"F_ClaCli"}, {"F_VtaNet"});
    c.cifras[0].campo = QStringLiteral("F_ClaPro");
    EXPECT_EQ(Corre(c).estado, MotorVentas::Estado::Rechazado);
    EXPECT_EQ(Corre(c).mensaje, QStringLiteral("Cifra 1 no válida: [F_ClaPro]"));
    const QString span = QStringLiteral("En Consulta Anual el rango permitido es de 12 Meses Máximo");
    c = Consulta(TipoConsulta::Anual, {"F_ClaCli"}, {"F_VtaNet"});
    for (auto [ini, fin, ok] : {std::tuple{QDate(2013, 3, 1), QDate(2014, 2, 1), true},
                                std::tuple{QDate(2013, 3, 1), QDate(2014, 3, 1), false},
                                std::tuple{QDate(2014, 2, 1), QDate(2013, 3, 1), false}}) {
        c.mesIni = ini;
        c.mesFin = fin;
        const auto r = Corre(c);
        EXPECT_EQ(r.Ok(), ok) << ini.toString().toStdString();
        if (!ok) {
            EXPECT_EQ(r.mensaje, span);
        }
    }
}

TEST_F(Ventas, UnaSentenciaQueFallaSeInformaYLaSiguienteCorridaFunciona) {
    const auto c = Consulta(TipoConsulta::Periodo, {"F_ClaCli", "F_Vende"}, {"F_VtaNet", "F_PorUti"});
    ASSERT_TRUE(Corre(c).Ok());
    Conexion& b = *carpeta.sesion.Cn_Base;
    b.EjecutaScript(QStringLiteral("ALTER TABLE TB_Vendedor RENAME TO TB_Vendedor2"));
    const auto r = Corre(c);
    EXPECT_EQ(r.estado, MotorVentas::Estado::Fallo);
    EXPECT_EQ(r.icono, Icono::Critico);
    EXPECT_TRUE(r.mensaje.contains(QStringLiteral("TB_Vendedor"))) << r.mensaje.toStdString();
    // No half result: the tables are empty.
    EXPECT_EQ(Filas("TB_ResPer"), 0);
    b.EjecutaScript(QStringLiteral("ALTER TABLE TB_Vendedor2 RENAME TO TB_Vendedor"));
    ASSERT_TRUE(Corre(c).Ok());
    ComparaResultados(Recalcula(empresa, c), Resultado(TipoConsulta::Periodo));
}

TEST_F(Ventas, UnaBaseDeTrabajoAnteriorRecibeLaColumnaDeUnidades) {
    carpeta.sesion.Cn_Trabajo->EjecutaScript(QStringLiteral("ALTER TABLE TB_ResPer DROP COLUMN F_Un; "
                                                            "DROP INDEX Idx_TB_ResPer_Niveles"));
    const auto c = Consulta(TipoConsulta::Periodo, {"F_LinPro", "F_ClaPro"}, {"Uni_Conv"});
    ASSERT_TRUE(Corre(c).Ok());
    carpeta.sesion.Cn_Trabajo->OlvidaEsquema();
    EXPECT_TRUE(carpeta.sesion.Cn_Trabajo->ExisteColumna(QStringLiteral("TB_ResPer"), QStringLiteral("F_Un")));
    ComparaResultados(Recalcula(empresa, c), Resultado(TipoConsulta::Periodo));
}

TEST_F(Ventas, SinBaseDeTrabajoLaCorridaFalla) {
    MotorVentas m(*carpeta.sesion.Cn_Base, carpeta.Ruta(QStringLiteral("NO_EXISTE.ZMR")));
    const auto r = m.Ejecuta(Consulta(TipoConsulta::Periodo, {"F_ClaCli"}, {"F_VtaNet"}), CifrasDe(QString(50, QLatin1Char('S'))));
    EXPECT_EQ(r.estado, MotorVentas::Estado::Fallo);
    EXPECT_FALSE(QFileInfo::exists(carpeta.Ruta(QStringLiteral("NO_EXISTE.ZMR"))));
}

// The run attaches the work file named to the engine in place of whatever held the
// name, checks its result tables, and leaves nothing attached whatever its end.
TEST_F(Ventas, LaCorridaAdjuntaSuBaseDeTrabajoYLaSueltaAlTerminar) {
    const auto c = Consulta(TipoConsulta::Periodo, {"F_ClaCli"}, {"F_VtaNet"});
    Conexion& base = *carpeta.sesion.Cn_Base;
    CompruebaBaseDeTrabajoDeLaCorrida(
        carpeta, QStringLiteral("La base de trabajo no tiene las tablas de resultados: %1"), [&](const QString& ruta) {
            const QString antes = TrabajoAdjunto(base);
            MotorVentas m(base, ruta);
            EXPECT_EQ(TrabajoAdjunto(base), antes);  // an engine attaches nothing until it runs
            return ResultadoCorrida(m.Ejecuta(c, CifrasDe(QString(50, QLatin1Char('S')))));
        });
    ComparaResultados(Recalcula(empresa, c), Resultado(TipoConsulta::Periodo));
}

}  // namespace
