// The receivables engine against a small book: both kinds, one to four levels, the
// worked aging example (both date bases, a moved cut-off, another version of the
// accounting system), bucket boundaries, the settled-balance threshold, filters and
// their refusals, names, the balance table's isolation and a failing run. Results
// are compared with a recomputation from the book's rows (DatosCxc.cpp), never with
// figures taken from the engine.
#include "DatosCxc.h"
#include "core/db/Conexion.h"
#include "queries/FiltroSql.h"
#include "queries/PlanNiveles.h"
#include "receivables/MotorCxc.h"
#include "results/AjusteResultado.h"
#include "tests/fixtures/CarpetaMotor.h"
#include "tests/fixtures/CorridaTrabajo.h"
#include "tests/fixtures/PatronCifra.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <array>
#include <map>
#include <optional>
#include <set>

namespace {

class Cxc : public ::testing::Test {
protected:
    void SetUp() override {
        carpeta.AbreBases();
        libro.Escribe(*carpeta.sesion.Cn_Base);
    }
    MotorCxc::Resultado Corre(const ConsultaCxc& c, int verSAE = 5) {
        MotorCxc m(*carpeta.sesion.Cn_Base, carpeta.RutaTrabajo());
        MotorCxc::Opciones op;
        op.verSAE = verSAE;
        return m.Ejecuta(c, op);
    }
    std::vector<FilaCxc> Resultado(const ConsultaCxc& c) {
        return LeeResultado(*carpeta.sesion.Cn_Trabajo, c.tipo == TipoCxc::Antiguedad);
    }
    // Runs the query and compares it with the recomputation.
    void Verifica(const ConsultaCxc& c, const Condiciones& k = {}) {
        const auto r = Corre(c, k.verSAE);
        ASSERT_TRUE(r.Ok()) << r.mensaje.toStdString();
        ComparaResultados(Recalcula(libro, c, k), Resultado(c));
    }
    std::map<QString, FilaCxc> PorCodigo(const ConsultaCxc& c) {
        std::map<QString, FilaCxc> r;
        for (const auto& f : Resultado(c)) r[QStringLiteral("%1|%2").arg(f.nv).arg(f.nv == 9 ? QString() : f.n[size_t(f.nv - 1)])] = f;
        return r;
    }
    // Replaces the book's movements, and its concepts when given, in memory and in
    // the database.
    void CambiaMovimientos(std::vector<MovC> movs, std::optional<std::vector<ConceptoC>> conceptos = std::nullopt) {
        libro.movs = std::move(movs);
        carpeta.sesion.Cn_Base->Ejecuta(QStringLiteral("DELETE FROM TB_Cxc"));
        LibroCxc solo;
        solo.clientes.clear();
        solo.vendedores.clear();
        solo.subcls.clear();
        solo.conceptos.clear();
        if (conceptos) {
            libro.conceptos = *conceptos;
            solo.conceptos = *conceptos;
            carpeta.sesion.Cn_Base->Ejecuta(QStringLiteral("DELETE FROM TB_ConCxc"));
        }
        solo.movs = libro.movs;
        solo.Escribe(*carpeta.sesion.Cn_Base);
    }
    int Filas() { return carpeta.sesion.Cn_Trabajo->Valor(QStringLiteral("SELECT count(*) FROM TB_ResCxc")).toInt(); }

    CarpetaMotor carpeta;
    LibroCxc libro;
};

ConsultaCxc Antiguedad(const QStringList& niveles) { return Consulta(TipoCxc::Antiguedad, niveles); }

std::vector<double> V(std::initializer_list<double> x) { return x; }

void Iguales(const std::vector<double>& a, const std::vector<double>& b) {
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) EXPECT_NEAR(a[i], b[i], 1e-9) << "F_C" << i + 1;
}

// ---- Aging ---------------------------------------------------------------------------

TEST_F(Cxc, EjemploDeAntiguedadPorVencimientoYAplicacion) {
    ConsultaCxc c = Antiguedad({"F_ClaCli"});
    Verifica(c);
    // The same figures worked by hand: ages 59, 0, 111 and 30 days by due date.
    auto f = PorCodigo(c);
    Iguales(f["1|A001"].c, V({1350, 500, 0, 600, 0, 250, 0, 0}));
    Iguales(f["1|B002"].c, V({300, 0, 300, 0, 0, 0, 0, 0}));
    EXPECT_EQ(f["1|A001"].nm, QStringLiteral("ALFA"));

    c.baseFecha = BaseFechaCxc::Aplicacion;
    Verifica(c);
    f = PorCodigo(c);
    Iguales(f["1|A001"].c, V({1350, 0, 500, 0, 600, 250, 0, 0}));
    Iguales(f["1|B002"].c, V({300, 0, 0, 300, 0, 0, 0, 0}));
}

TEST_F(Cxc, EjemploDeAntiguedadEnPorcentajes) {
    // The run writes the buckets as percentages of each row's balance as its last
    // step; the balance stays an amount (the result window only shows them).
    ConsultaCxc c = Antiguedad({"F_ClaCli", "F_Refer"});
    c.importes = ImportesCxc::Porcentajes;
    Verifica(c);
    Iguales(PorCodigo(c)["1|A001"].c, V({1350, 500 / 13.5, 0, 600 / 13.5, 0, 250 / 13.5, 0, 0}));
}

TEST_F(Cxc, LoQueMuestraLaVentanaSeEscribeConLasFilas) {
    // The day numbers of a date level, the concept codes with their blank and the
    // aging's percentages are written by the statement that writes the rows: no
    // statement after it writes the result table.
    ConsultaCxc antiguedad = Antiguedad({"F_ClaCli", "F_FecVen"});
    antiguedad.importes = ImportesCxc::Porcentajes;
    for (const ConsultaCxc& c : {Consulta(TipoCxc::PorConcepto, {"F_ClaCli", "F_TipMov", "F_FecApl"}), antiguedad}) {
        MotorCxc m(*carpeta.sesion.Cn_Base, carpeta.RutaTrabajo());
        const auto r = m.Ejecuta(c);
        ASSERT_TRUE(r.Ok()) << r.mensaje.toStdString();
        ComparaResultados(Recalcula(libro, c), Resultado(c));
        const QStringList s = m.Sentencias();
        qsizetype insercion = -1;
        for (qsizetype i = 0; i < s.size(); ++i)
            if (s[i].contains(QLatin1String("INSERT INTO trabajo.TB_ResCxc"))) insercion = i;
        ASSERT_GE(insercion, 0);
        for (qsizetype i = insercion + 1; i < s.size(); ++i)
            EXPECT_FALSE(s[i].contains(QLatin1String("UPDATE")) || s[i].contains(QLatin1String("DELETE")))
                << s[i].toStdString();
    }
}

TEST_F(Cxc, CodigosDeRejillaSeLeenComoCualquierCodigo) {
    // The codes the grids write for a level from any stored value (a date, a number: printf's
    // "%.15g", an exponent from 1e15 on), read by the short expressions, give to the
    // last bit what the general reading gives.
    Conexion& cn = *carpeta.sesion.Cn_Trabajo;
    cn.Ejecuta(QStringLiteral("CREATE TEMP TABLE v (x)"));
    cn.Ejecuta(QStringLiteral(
        "INSERT INTO v VALUES (NULL), (''), ('abc'), (0), (-0.0), (7), (9.5), (9.99999999999999), (10), (10.0), (-3), "
        "(-0.5), (1e15), (999999999999999), (1.5e20), (-2e20), (1e-7), (-1e-7), (123456789012345678), (' 7'), ('12abc'), "
        "('2013-01-05'), ('2013-02-30'), ('2013-01-05 18:30:00'), ('2013-01-05T23:59:59.999'), ('0000-01-01'), "
        "('9999-12-31'), ('10000-01-01'), (2456293.5), (2456293.9), ('05/01/2013'), (x'3132'), (9e999), (-9e999), "
        "('-0001-06-15'), (1721059.5), (1721058), (1721425.5)"));
    const QString numero = CodigoDeRejilla(QStringLiteral("x"), ClaseColumnaFiltro::Numero);
    const QString fecha = CodigoDeRejilla(QStringLiteral("x"), ClaseColumnaFiltro::Fecha);
    auto distinto = [](const QString& a, const QString& b) {
        return QStringLiteral("(%1 IS NOT %2 OR typeof(%1) <> typeof(%2))").arg(a, b);
    };
    const QString sql =
        QStringLiteral("SELECT quote(x) FROM (SELECT x, %1 AS n, %2 AS f FROM v) WHERE %3 OR %4 OR %5")
            .arg(numero, fecha,
                 distinto(CodigoUnDigito(QStringLiteral("n"), true), CodigoUnDigitoDeRejilla(QStringLiteral("n"), true)),
                 distinto(CodigoUnDigito(QStringLiteral("n"), false), CodigoUnDigitoDeRejilla(QStringLiteral("n"), false)),
                 distinto(DiaDeFecha(QStringLiteral("f")), DiaDeFechaDeRejilla(QStringLiteral("f"))));
    QStringList distintos;
    Sentencia q = cn.Prepara(sql);
    while (q.Paso()) distintos << q.Texto(0);
    EXPECT_TRUE(distintos.isEmpty()) << distintos.join(QStringLiteral(", ")).toStdString();
    // The cases reach every branch: a padded code, a code left as it is, an exponent,
    // a date and no date.
    EXPECT_EQ(cn.Valor(QStringLiteral("SELECT count(DISTINCT %1) FROM (SELECT %2 AS n FROM v)")
                              .arg(CodigoUnDigitoDeRejilla(QStringLiteral("n"), true) + QStringLiteral(" = n"), numero))
                  .toInt(), 2);
}

TEST_F(Cxc, AntiguedadConVariosNivelesYOtrasFechas) {
    struct Caso {
        const char* nombre;
        QStringList niveles;
        QDate corte, referencia;
        QString dias = QStringLiteral("30");
        QString cifra = QStringLiteral("F_Import");
    };
    const std::vector<Caso> casos = {
        // A payment applied after the cut-off counts once the cut-off passes it:
        // B002's F-4 settles and only F-5's cents stay (settled, no row).
        {"CorteMovido", {"F_ClaCli", "F_Refer"}, QDate(2013, 4, 5), QDate(2013, 4, 5)},
        {"CuatroNiveles", {"F_ClaZon", "F_Vende", "F_FecVen", "F_ClaCli"}, QDate(2013, 3, 31), QDate(2013, 5, 1)},
        {"SubclasificacionYConcepto", {"F_CC2", "F_TipMov", "F_CC1"}, QDate(2013, 4, 30), QDate(2013, 4, 30),
         QStringLiteral("7.5")},
        {"MonedaExtranjera", {"F_Clasif", "F_FecApl"}, QDate(2013, 3, 1), QDate(2013, 6, 30), QStringLiteral("45"),
         QStringLiteral("F_ImpME")},
        {"SinDias", {"F_ClaCli"}, QDate(2013, 4, 30), QDate(2013, 4, 30), QStringLiteral("0")},
        // Limits that fall instead of growing: all but the current balances are the oldest.
        {"DiasNegativos", {"F_ClaCli", "F_Refer"}, QDate(2013, 4, 30), QDate(2013, 4, 30), QStringLiteral("-30")},
        {"UnDia", {"F_ClaCli", "F_Refer"}, QDate(2013, 4, 30), QDate(2013, 4, 30), QStringLiteral("1")},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        ConsultaCxc c = Consulta(TipoCxc::Antiguedad, k.niveles, k.cifra);
        c.fc = k.corte;
        c.fr = k.referencia;
        c.dias = k.dias;
        Verifica(c);
        // Every row's buckets add up to its balance.
        for (const auto& f : Resultado(c)) {
            double s = 0;
            for (int i = 1; i < 8; ++i) s += f.c[size_t(i)];
            EXPECT_NEAR(s, f.c[0], 1e-9) << f.Llave().toStdString();
        }
    }
    // The moved cut-off leaves B002 without a row at all.
    ConsultaCxc c = Antiguedad({"F_ClaCli"});
    c.fc = c.fr = QDate(2013, 4, 5);
    ASSERT_TRUE(Corre(c).Ok());
    EXPECT_EQ(PorCodigo(c).count(QStringLiteral("1|B002")), 0u);
}

TEST_F(Cxc, OtraVersionDejaTodoEnCorriente) {
    ConsultaCxc c = Antiguedad({"F_ClaCli"});
    Verifica(c, Condiciones{{}, {}, 4});
    for (const auto& f : Resultado(c)) {
        EXPECT_NEAR(f.c[1], f.c[0], 1e-9);
        for (int i = 2; i < 8; ++i) EXPECT_EQ(f.c[size_t(i)], 0.0);
    }
}

TEST_F(Cxc, ElDocumentoDescribeLaReferenciaAunqueCaigaDespuesDelCorte) {
    // F-6: the payment before the cut-off counts (-50); the document row after it
    // gives the dates and the salesperson. The concept never stays a level here.
    ConsultaCxc c = Antiguedad({"F_Refer", "F_TipMov", "F_Vende", "F_FecVen"});
    Verifica(c);
    bool visto = false;
    for (const auto& f : Resultado(c)) {
        EXPECT_LT(f.nv == 9 ? 0 : f.nv, 4);
        if (f.nv == 3 && f.n[0] == QLatin1String("F-6")) {
            visto = true;
            EXPECT_EQ(f.n[1], QStringLiteral("V2"));
            EXPECT_EQ(f.n[2], QStringLiteral("20/04/2013"));
            EXPECT_EQ(f.nm, QStringLiteral("F.Venci. [ 20/04/2013 ]"));
            Iguales(f.c, V({-50, -50, 0, 0, 0, 0, 0, 0}));  // due after the reference date: current
        }
    }
    EXPECT_TRUE(visto);
    // A row marked with more than one letter sends its reference to the ordered
    // lookup: the document row still describes it, whatever the rows' order.
    carpeta.sesion.Cn_Base->Ejecuta(QStringLiteral("UPDATE TB_Cxc SET F_AB = 'BX' WHERE F_Refer = 'F-6' AND F_AB = 'B'"));
    for (MovC& m : libro.movs)
        if (m.refer == QLatin1String("F-6") && m.ab == QLatin1String("B")) m.ab = QStringLiteral("BX");
    Verifica(c);
}

// Ages at the bucket limits, one reference each, as the run places them.
TEST_F(Cxc, LimitesDeLosPeriodos) {
    const QDate ref(2013, 6, 30);
    const std::vector<int> edades = {-3, 0, 1, 30, 31, 150, 151};
    std::vector<MovC> movs;
    for (int e : edades)
        movs.push_back({"C", "A001", QStringLiteral("E%1").arg(e), "A", QDate(2013, 1, 1), ref.addDays(-e), 100});
    CambiaMovimientos(movs);
    struct Caso {
        QString dias;
        std::vector<int> columna;  // F_C index (2..8) per age
    };
    for (const Caso& k : {Caso{QStringLiteral("30"), {2, 2, 3, 3, 4, 7, 8}}, Caso{QStringLiteral("0"), {2, 2, 8, 8, 8, 8, 8}}}) {
        ConsultaCxc c = Antiguedad({"F_Refer"});
        c.fc = c.fr = ref;
        c.dias = k.dias;
        const auto r = Corre(c);
        ASSERT_TRUE(r.Ok()) << r.mensaje.toStdString();
        auto f = PorCodigo(c);
        for (size_t i = 0; i < edades.size(); ++i) {
            SCOPED_TRACE(QStringLiteral("d=%1 edad %2").arg(k.dias).arg(edades[i]).toStdString());
            std::vector<double> e(8, 0.0);
            e[0] = 100;
            e[size_t(k.columna[i] - 1)] = 100;
            Iguales(f[QStringLiteral("1|E%1").arg(edades[i])].c, e);
        }
        const QStringList titulos = k.dias == QLatin1String("30")
                                        ? QStringList{"Saldo", "Corr.", "1-30", "31-60", "61-90", "91-120", "121-150",
                                                      QStringLiteral("151 ó mas")}
                                        : QStringList{"Saldo", "Corr.", "1-0", "1-0", "1-0", "1-0", "1-0",
                                                      QStringLiteral("1 ó mas")};
        EXPECT_EQ(r.rangos.titulos, titulos);
    }
}

TEST_F(Cxc, SaldosLiquidadosYFiltroSobreLaSuma) {
    const std::vector<std::pair<const char*, double>> saldos = {
        {"S+005", 0.005}, {"S-005", -0.005}, {"S+01", 0.01}, {"S-01", -0.01}, {"S0", 0}, {"S-50", -50}};
    std::vector<MovC> movs;
    for (const auto& [ref, s] : saldos)
        for (double x : {1000.0, s - 1000.0})
            movs.push_back({"C", "A001", QString::fromLatin1(ref), "A", QDate(2013, 1, 1), QDate(2013, 1, 1), x});
    CambiaMovimientos(movs);
    ConsultaCxc c = Antiguedad({"F_Refer"});
    ASSERT_TRUE(Corre(c).Ok());
    auto f = PorCodigo(c);
    EXPECT_EQ(f.count("1|S+005") + f.count("1|S-005") + f.count("1|S0"), 0u);
    EXPECT_EQ(f.count("1|S+01") + f.count("1|S-01") + f.count("1|S-50"), 3u);
    Verifica(c);

    // A filter on the sum replaces the settled test: the cent is in, negative
    // balances out. The zero balance, and the one of 1000.005 - 1000 that the grid
    // shows as 0.00, get a balance row, whose eight zeros the result then drops like
    // any all-zero row.
    c.filtros = {Filtro(">=", "0", "Sum(F_Import)", "N")};
    ASSERT_TRUE(Corre(c).Ok());
    f = PorCodigo(c);
    EXPECT_EQ(f.count("1|S+01"), 1u);
    EXPECT_EQ(f.count("1|S+005") + f.count("1|S-005") + f.count("1|S-01") + f.count("1|S-50") + f.count("1|S0"), 0u);
    Verifica(c, Condiciones{{}, [](double s) { return s >= 0; }});
    EXPECT_EQ(carpeta.sesion.Cn_Base->Valor(QStringLiteral("SELECT count(*) FROM TB_Cxc")).toInt(), 12);
}

// Balances that cancel out within a group leave a residue the grid shows as 0.00
// (1000.005 - 1000 is 0.00499999999999545): the group's row is a zero row and goes;
// the total keeps the other client.
TEST_F(Cxc, GrupoQueSeAnulaEsFilaEnCero) {
    CambiaMovimientos({{"C", "A001", "X1", "A", QDate(2013, 1, 1), QDate(2013, 1, 1), 1000.005},
                       {"C", "A001", "X2", "A", QDate(2013, 1, 1), QDate(2013, 1, 1), -1000},
                       {"C", "B002", "Y1", "A", QDate(2013, 1, 1), QDate(2013, 1, 1), 250}});
    const ConsultaCxc c = Antiguedad({"F_ClaCli"});
    Verifica(c);
    const auto f = PorCodigo(c);
    EXPECT_EQ(f.count("1|A001"), 0u);
    EXPECT_EQ(f.count("1|B002"), 1u);
    EXPECT_EQ(f.count("9|"), 1u);
}

TEST_F(Cxc, SaldoSinFechaSeAvisaYSeDejaFuera) {
    // F-5 of B002 loses its settling payment and its due date: its age cannot be
    // counted by due date, so it is reported and left out; the run goes on.
    auto& cn = *carpeta.sesion.Cn_Base;
    cn.Ejecuta(QStringLiteral("DELETE FROM TB_Cxc WHERE F_Refer = 'F-5' AND F_AB = 'B'"));
    cn.Ejecuta(QStringLiteral("UPDATE TB_Cxc SET F_FecVen = NULL WHERE F_Refer = 'F-5'"));
    libro.movs.erase(std::remove_if(libro.movs.begin(), libro.movs.end(),
                                    [](const MovC& m) { return m.refer == "F-5" && m.ab == "B"; }),
                     libro.movs.end());
    for (auto& m : libro.movs)
        if (m.refer == QLatin1String("F-5")) m.fecven.reset();
    ConsultaCxc c = Antiguedad({"F_ClaCli", "F_Refer"});
    const auto r = Corre(c);
    ASSERT_TRUE(r.Ok()) << r.mensaje.toStdString();
    ASSERT_EQ(r.avisos.size(), 1);
    EXPECT_EQ(r.avisos[0], QStringLiteral("94 Uso no válido de Null"));
    ComparaResultados(Recalcula(libro, c), Resultado(c));
    // A due date that is no date is the other error of the value.
    cn.Ejecuta(QStringLiteral("UPDATE TB_Cxc SET F_FecVen = 'mañana' WHERE F_Refer = 'F-5'"));
    const auto r1 = Corre(c);
    ASSERT_EQ(r1.avisos.size(), 1);
    EXPECT_EQ(r1.avisos[0], QStringLiteral("13 No coinciden los tipos"));
    ComparaResultados(Recalcula(libro, c), Resultado(c));
    // By application date the same balance has an age.
    c.baseFecha = BaseFechaCxc::Aplicacion;
    const auto r2 = Corre(c);
    EXPECT_TRUE(r2.avisos.isEmpty());
    ComparaResultados(Recalcula(libro, c), Resultado(c));
}

// The aging reads the balances once whatever the catalogues hold: with the clients'
// unique index (each client key one name), with a salesperson keyed '' beside
// movements whose salesperson is Null (one code, two names), and with a filter on a
// field of the salesperson; every level against the recomputation.
TEST_F(Cxc, AntiguedadSegunLosCatalogos) {
    auto& cn = *carpeta.sesion.Cn_Base;
    const std::vector<QStringList> niveles = {
        {"F_ClaCli"}, {"F_Vende", "F_ClaCli"}, {"F_ClaCli", "F_Vende", "F_Refer"},
        {"F_Vende", "F_ClaCli", "F_Refer", "F_FecVen"}, {"F_ClaRep", "F_Vende", "F_ClaCli", "F_Vende"}};
    auto todas = [&](const char* caso, const Condiciones& k = {}, const std::vector<FilaFiltroCxc>& filtros = {}) {
        for (const QStringList& n : niveles) {
            SCOPED_TRACE(std::string(caso) + " " + n.join(',').toStdString());
            ConsultaCxc c = Antiguedad(n);
            c.fc = c.fr = QDate(2013, 4, 30);
            c.filtros = filtros;
            Verifica(c, k);
        }
    };
    todas("SinIndice");
    cn.Ejecuta(QStringLiteral("CREATE UNIQUE INDEX Ind_Cliente ON TB_Cliente (F_CV, F_ClaCli)"));
    todas("ConIndice");

    // C003's references: F-6 keeps a Null salesperson, F-7 gets the key ''.
    std::vector<MovC> movs = libro.movs;
    for (MovC& m : movs) {
        if (m.cliente == QLatin1String("C003") && m.refer == QLatin1String("F-6")) m.vende.clear();
        if (m.cliente == QLatin1String("C003") && m.refer == QLatin1String("F-7")) {
            m.vende.clear();
            m.vendeVacio = true;
        }
    }
    CambiaMovimientos(movs);
    libro.vendedores.push_back({QString(""), QStringLiteral("SIN CLAVE"), QStringLiteral("Z1")});
    cn.Ejecuta(QStringLiteral("INSERT INTO TB_Vendedor (F_ClaVen, F_NomVen, F_ClaZon) VALUES ('', 'SIN CLAVE', 'Z1')"));
    todas("ClaveVacia");
    todas("FiltroDeZona", {[](const MovJ& j) { return j.v && j.v->zona == QLatin1String("Z1"); }},
          {Filtro("=", "'Z1'", "F_ClaZon", "C")});
}

// The aging joins the salesperson only where a statement reads its row, as the
// other paths do (JuntaVendedor): the balances for a filter row on its fields, the
// levels for a level of them (its zone, or its name read off its row); a key two
// salespeople share joins it in both, as it always has. The same on the path through
// the balance table (a balance without a due date). The rows are the
// recomputation's either way. Whether two salespeople share a key is asked of the
// database once a run, however many statements may join it.
TEST_F(Cxc, LaAntiguedadJuntaElVendedorSoloDondeHaceFalta) {
    const QString saldos = SqlJuntaVendedor(QStringLiteral("TB_Cxc"));
    const QString niveles = SqlJuntaVendedor(QStringLiteral("TB_SaldosUsuario"));
    // Whether the balances' statement and the levels' statement join it, on the path
    // the run took.
    auto juntas = [&](const ConsultaCxc& c, const Condiciones& k, bool porTabla) {
        MotorCxc m(*carpeta.sesion.Cn_Base, carpeta.RutaTrabajo());
        const auto r = m.Ejecuta(c);
        EXPECT_TRUE(r.Ok()) << r.mensaje.toStdString();
        EXPECT_EQ(r.avisos.isEmpty(), !porTabla);
        ComparaResultados(Recalcula(libro, c, k), Resultado(c));
        std::pair<bool, bool> j{false, false};
        int vistas = 0;
        for (const QString& s : m.Sentencias()) {
            const bool directa = s.contains(QLatin1String("saldos AS TB_SaldosUsuario"));
            const bool deSaldos = s.contains(QLatin1String("INSERT INTO temp.TB_SaldosUsuario"));
            const bool deNiveles = s.contains(QLatin1String("FROM temp.TB_SaldosUsuario INNER JOIN"));
            if (porTabla ? !(deSaldos || deNiveles) : !directa) continue;
            ++vistas;
            if (directa || deSaldos) j.first = j.first || s.contains(saldos);
            if (directa || deNiveles) j.second = j.second || s.contains(niveles);
        }
        EXPECT_EQ(vistas, porTabla ? 2 : 1);
        EXPECT_EQ(PreguntasDeClaveVendedor(m.Sentencias()), 1);
        return j;
    };
    auto zonaZ1 = [](const MovJ& j) { return j.v && j.v->zona == QLatin1String("Z1"); };
    auto deV1 = [](const MovJ& j) { return j.m->vende == QLatin1String("V1"); };
    struct Caso {
        const char* que;
        QStringList campos;
        std::vector<FilaFiltroCxc> filtros;
        Condiciones k;
        bool saldos, niveles;  // the balances' and the levels' statements join it
    };
    const Caso casos[] = {
        {"client", {"F_ClaCli", "F_Refer"}, {}, {}, false, false},
        {"salesperson's zone", {"F_ClaZon", "F_ClaCli"}, {}, {}, false, true},
        {"salesperson and its name", {"F_Vende", "F_ClaCli"}, {}, {}, false, true},
        {"filter on the zone", {"F_ClaCli", "F_Refer"}, {Filtro("=", "'Z1'", "F_ClaZon", "C")}, {zonaZ1}, true, false},
        {"filter on the movement's salesperson", {"F_ClaCli"}, {Filtro("=", "'V1'", "F_Vende", "C")}, {deV1}, false,
         false},
    };
    for (const bool porTabla : {false, true}) {
        SCOPED_TRACE(porTabla ? "balance table" : "one statement");
        if (porTabla) {
            // F-5 of B002 loses its settling payment and its due date: its age cannot
            // be counted, and the run takes the balance table.
            auto& cn = *carpeta.sesion.Cn_Base;
            cn.Ejecuta(QStringLiteral("DELETE FROM TB_Cxc WHERE F_Refer = 'F-5' AND F_AB = 'B'"));
            cn.Ejecuta(QStringLiteral("UPDATE TB_Cxc SET F_FecVen = NULL WHERE F_Refer = 'F-5'"));
            std::erase_if(libro.movs, [](const MovC& m) { return m.refer == "F-5" && m.ab == "B"; });
            for (auto& m : libro.movs)
                if (m.refer == QLatin1String("F-5")) m.fecven.reset();
        }
        for (const Caso& k : casos) {
            SCOPED_TRACE(k.que);
            ConsultaCxc c = Antiguedad(k.campos);
            c.filtros = k.filtros;
            EXPECT_EQ(juntas(c, k.k, porTabla), std::make_pair(k.saldos, k.niveles));
        }
    }
    // A key two salespeople share: both statements join it, whatever reads it.
    carpeta.sesion.Cn_Base->Ejecuta(
        QStringLiteral("INSERT INTO TB_Vendedor (F_ClaVen, F_NomVen, F_ClaZon) VALUES ('V1', 'OTRO UNO', 'Z9')"));
    MotorCxc m(*carpeta.sesion.Cn_Base, carpeta.RutaTrabajo());
    ASSERT_TRUE(m.Ejecuta(Antiguedad({"F_ClaCli"})).Ok());
    EXPECT_EQ(PreguntasDeClaveVendedor(m.Sentencias()), 1);
    bool enSaldos = false, enNiveles = false;
    for (const QString& s : m.Sentencias()) {
        enSaldos = enSaldos || s.contains(saldos);
        enNiveles = enNiveles || s.contains(niveles);
    }
    EXPECT_TRUE(enSaldos);
    EXPECT_TRUE(enNiveles);
}

TEST_F(Cxc, LaTablaDeSaldosNoTocaTablasDeLaBase) {
    // A main-database table that bears the balance table's name, and every table of
    // the book, stay as they were; the balance table is gone after the run.
    auto& cn = *carpeta.sesion.Cn_Base;
    cn.Ejecuta(QStringLiteral("CREATE TABLE TB_SaldosUsuario (x TEXT)"));
    cn.Ejecuta(QStringLiteral("INSERT INTO TB_SaldosUsuario VALUES ('intacta')"));
    const QStringList antes = VolcadoTabla(cn, "TB_Cxc") + VolcadoTabla(cn, "TB_Saldos") + VolcadoTabla(cn, "TB_SaldosUsuario");
    ASSERT_TRUE(Corre(Antiguedad({"F_ClaCli"})).Ok());
    EXPECT_EQ(VolcadoTabla(cn, "TB_Cxc") + VolcadoTabla(cn, "TB_Saldos") + VolcadoTabla(cn, "TB_SaldosUsuario"), antes);
    EXPECT_EQ(cn.Valor(QStringLiteral("SELECT count(*) FROM temp.sqlite_schema WHERE name = 'TB_SaldosUsuario'")).toInt(), 0);
}

// ---- By concept ----------------------------------------------------------------------

TEST_F(Cxc, PorConceptoContraElRecalculo) {
    struct Caso {
        const char* nombre;
        QStringList niveles;
        std::vector<int> conceptos;
        QDate fi, ff;
        ParteCxc parte = ParteCxc::Clientes;
    };
    const std::vector<Caso> casos = {
        {"UnNivel", {"F_ClaCli"}, {1, 2, 5}, QDate(2013, 1, 1), QDate(2013, 3, 31)},
        // Both ends of the range count; only the selected concepts.
        {"FechasInclusivas", {"F_ClaCli", "F_TipMov"}, {1, 10}, QDate(2013, 1, 31), QDate(2013, 2, 28)},
        // A salesperson without a row still counts, with no name.
        {"VendedorFaltante", {"F_Vende", "F_ClaZon", "F_FecApl", "F_Refer"}, {1, 2, 5, 10}, QDate(2012, 1, 1),
         QDate(2013, 12, 31)},
        {"Nombres", {"F_CC2", "F_ClaRep", "F_TipMov", "F_LimCre"}, {1, 2, 5, 10}, QDate(2012, 1, 1), QDate(2013, 12, 31)},
        {"Proveedores", {"F_ClaCli", "F_FecVen"}, {1, 10}, QDate(2012, 1, 1), QDate(2013, 12, 31), ParteCxc::Proveedores},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        ConsultaCxc c = Consulta(TipoCxc::PorConcepto, k.niveles);
        c.conceptos = k.conceptos;
        c.fi = k.fi;
        c.ff = k.ff;
        c.parte = k.parte;
        Verifica(c);
    }
    // What the recomputation must not hide: the unknown party Z999 is left out, the
    // row of a missing salesperson keeps its figure with a Null name.
    ConsultaCxc c = Consulta(TipoCxc::PorConcepto, {"F_Vende"});
    c.conceptos = {1, 2, 5, 10};
    c.fi = QDate(2012, 1, 1);
    c.ff = QDate(2013, 12, 31);
    ASSERT_TRUE(Corre(c).Ok());
    auto f = PorCodigo(c);
    EXPECT_EQ(f["1|V9"].nm, std::nullopt);
    Iguales(f["1|V9"].c, V({250 + 75.25}));
    Iguales(f["9|"].c, V({1000 - 400 + 500 + 250 + 300 - 300 + 100 - 99.995 - 50 + 200 + 75.25}));
}

// Concepts 1, 10, 100 and 101 of both parties, each with movements of two parties
// of its own: a query sums the concepts selected, alone or in pairs, and no other,
// whatever their number.
TEST_F(Cxc, PorConceptoSumaSoloLosConceptosSeleccionados) {
    const std::vector<int> numeros = {1, 10, 100, 101};
    std::vector<ConceptoC> conceptos;
    std::vector<MovC> movs;
    const std::pair<const char*, std::array<const char*, 2>> partes[] = {{"C", {"A001", "B002"}},
                                                                         {"V", {"A001", "P002"}}};
    for (const auto& [cv, claves] : partes)
        for (size_t i = 0; i < numeros.size(); ++i) {
            const int n = numeros[i];
            conceptos.push_back({cv, n, QStringLiteral("CONCEPTO %1").arg(n)});
            for (size_t p = 0; p < claves.size(); ++p)
                for (int k = 0; k < 2; ++k)  // two movements, a cent's fraction apart per party
                    movs.push_back({cv, claves[p], QStringLiteral("R%1-%2-%3").arg(n).arg(p).arg(k), "A",
                                    QDate(2013, 1 + int(i), 10 + k), QDate(2013, 2 + int(i), 10),
                                    1000.0 * double(i + 1) + 10.0 * double(p) + 0.25 * k + (cv[0] == 'V' ? 0.5 : 0), n});
        }
    CambiaMovimientos(movs, conceptos);

    std::vector<std::vector<int>> selecciones;
    for (size_t i = 0; i < numeros.size(); ++i) {
        selecciones.push_back({numeros[i]});
        for (size_t j = i + 1; j < numeros.size(); ++j) selecciones.push_back({numeros[i], numeros[j]});
    }
    for (const ParteCxc parte : {ParteCxc::Clientes, ParteCxc::Proveedores})
        for (const std::vector<int>& sel : selecciones) {
            ConsultaCxc c = Consulta(TipoCxc::PorConcepto, {"F_ClaCli", "F_TipMov"});
            c.parte = parte;
            c.conceptos = sel;
            c.fi = QDate(2013, 1, 1);
            c.ff = QDate(2013, 12, 31);
            SCOPED_TRACE(QStringLiteral("%1: %2").arg(c.Letra()).arg(sel.size() == 1 ? QString::number(sel[0])
                                                                     : QStringLiteral("%1, %2").arg(sel[0]).arg(sel[1]))
                             .toStdString());
            Verifica(c);
            // The total and the concepts' rows, summed here from the lines.
            double total = 0;
            std::map<int, double> porConcepto;
            for (const MovC& m : movs)
                if (m.cvc == c.Letra() && std::find(sel.begin(), sel.end(), m.tipmov) != sel.end()) {
                    total += m.import;
                    porConcepto[m.tipmov] += m.import;
                }
            std::map<int, double> obtenido;
            double totalObtenido = 0;
            int totales = 0;
            for (const FilaCxc& f : Resultado(c)) {
                if (f.nv == 9) {
                    totalObtenido = f.c[0];
                    ++totales;
                }
                if (f.nv == 2) obtenido[f.n[1].trimmed().toInt()] += f.c[0];
            }
            EXPECT_EQ(totales, 1);
            EXPECT_NEAR(totalObtenido, total, 1e-9);
            ASSERT_EQ(obtenido.size(), porConcepto.size());
            for (const auto& [n, suma] : porConcepto) EXPECT_NEAR(obtenido[n], suma, 1e-9) << "concepto " << n;
        }
}

TEST_F(Cxc, NombresDeLosCodigos) {
    ConsultaCxc c = Consulta(TipoCxc::PorConcepto, {"F_CC2", "F_TipMov", "F_ClaRep", "F_Refer"});
    c.conceptos = {1, 2, 5, 10};
    c.fi = QDate(2012, 1, 1);
    c.ff = QDate(2013, 12, 31);
    ASSERT_TRUE(Corre(c).Ok());
    std::map<QString, std::optional<QString>> n;
    for (const auto& f : Resultado(c)) n[QStringLiteral("%1|%2").arg(f.nv).arg(f.nv == 9 ? QString() : f.n[size_t(f.nv - 1)])] = f.nm;
    EXPECT_EQ(n["1|A'B"], QStringLiteral("CON APOSTROFO"));  // the code as stored, apostrophe and all
    EXPECT_EQ(n["1|"], QStringLiteral("¡¡ Sin Descripción !!"));
    EXPECT_EQ(n["2| 5"], QStringLiteral("No Registrado!!!    "));  // a one-digit concept after a blank
    EXPECT_EQ(n["2|10"], QStringLiteral("Pago"));
    EXPECT_EQ(n["3|V9"], QStringLiteral("No Registrado!!!"));
    EXPECT_EQ(n["3|V1"], QStringLiteral("VENDEDOR UNO"));
    EXPECT_EQ(n["4|F-1"], QStringLiteral("Docto. [ F-1 ]"));
    EXPECT_EQ(n["9|"], QStringLiteral("TOTAL CONSULTA"));
}

// The names of catalogue codes rule by rule, for both kinds, both parties and every
// way the levels are summed (the deepest level read off the groups when every name
// follows from its code, summed again when a salesperson key is '' or written twice,
// and the aging from the balance table when a balance cannot be aged). The expected
// names are worked out here from the catalogue rows written: the first row of the
// code in table order, its name without outer blanks (an empty name stays empty); the
// fixed text for a missing code or a Null name, and for a salesperson key that is
// blank or Null whatever the catalogue holds; keys compared exactly; a concept by the
// number of its code and the run's letter, number 0 being none; a sub-classification
// by the run's letter and the field's digit, the empty code looked up as any other.
TEST_F(Cxc, NombresDeCatalogoReglaPorRegla) {
    using Opc = std::optional<QString>;
    struct Fila {
        QString tipo;  // party letter (sub-classifications, concepts)
        int num = 0;   // position or concept number
        Opc clave, nombre;
    };
    auto& cn = *carpeta.sesion.Cn_Base;
    auto valor = [](const Opc& o) { return o ? QVariant(*o) : QVariant(); };
    std::vector<Fila> vendedores, conceptos, subcls;
    for (const auto& v : libro.vendedores) vendedores.push_back({{}, 0, v.clave, v.nombre});
    for (const auto& k : libro.conceptos) conceptos.push_back({k.cv, k.num, {}, k.nombre});
    for (const auto& k : libro.subcls) subcls.push_back({k.tipo, k.num, k.clave, k.nombre});
    auto vendedor = [&](const Opc& clave, const Opc& nombre) {
        vendedores.push_back({{}, 0, clave, nombre});
        cn.Ejecuta(QStringLiteral("INSERT INTO TB_Vendedor (F_ClaVen, F_NomVen) VALUES (?, ?)"), {valor(clave), valor(nombre)});
    };
    auto concepto = [&](const QString& cv, int num, const Opc& nombre) {
        conceptos.push_back({cv, num, {}, nombre});
        cn.Ejecuta(QStringLiteral("INSERT INTO TB_ConCxc (F_CVCon, F_NumCon, F_NomCon) VALUES (?, ?, ?)"), {cv, num, valor(nombre)});
    };
    auto subclasificacion = [&](const QString& tipo, int num, const QString& clave, const Opc& nombre) {
        subcls.push_back({tipo, num, clave, nombre});
        cn.Ejecuta(QStringLiteral("INSERT INTO TB_SubCls (F_Tipo, F_NumCls, F_ClaCls, F_NomCls) VALUES (?, ?, ?, ?)"),
                   {tipo, num, clave, valor(nombre)});
    };

    // Clients D01…D09 (and supplier D10), one movement each; their salesperson keys
    // and third sub-classification codes are the cases. A Null key is written as Null.
    struct Cliente {
        const char* clave;
        Opc rep, cc3;
    };
    const Cliente nuevos[] = {
        {"D01", QStringLiteral("V3"), QStringLiteral("X")},   {"D02", QStringLiteral("V4"), std::nullopt},
        {"D03", QStringLiteral("V5"), QStringLiteral("E")},   {"D04", QStringLiteral(""), QStringLiteral("N")},
        {"D05", std::nullopt, QStringLiteral("Z")},           {"D06", QStringLiteral("   "), QStringLiteral(" X")},
        {"D07", QStringLiteral(" V6"), QStringLiteral("D")},  {"D08", QStringLiteral("V6"), QStringLiteral("x")},
        {"D09", QStringLiteral("v1"), QStringLiteral("")},
    };
    int i = 0;
    for (const Cliente& k : nuevos) {
        cn.Ejecuta(QStringLiteral("INSERT INTO TB_Cliente (F_CV, F_ClaCli, F_NomCli, F_ClaRep, F_CC3, F_CC4) "
                                  "VALUES ('C', ?, 'CLIENTE', ?, ?, ?)"),
                   {QString::fromLatin1(k.clave), valor(k.rep), valor(k.cc3), i == 0 ? QVariant(QStringLiteral("X")) : QVariant()});
        cn.Ejecuta(QStringLiteral("INSERT INTO TB_Cxc (F_CVC, F_Cliente, F_TipMov, F_Refer, F_Import, F_FecApl, F_FecVen, F_AB) "
                                  "VALUES ('C', ?, 1, ?, ?, '2013-02-10', '2013-03-10', 'A')"),
                   {QString::fromLatin1(k.clave), QStringLiteral("R-%1").arg(i), 10.0 * (i + 1)});
        ++i;
    }
    cn.Ejecuta(QStringLiteral("INSERT INTO TB_Cliente (F_CV, F_ClaCli, F_NomCli, F_CC3) VALUES ('V', 'D10', 'PROV', 'Z')"));
    // Concepts of A001's movements (one written as text with blanks and zeros) and D10's.
    const std::vector<std::pair<QVariant, int>> movimientos = {
        {3, 3}, {QStringLiteral(" 004"), 4}, {6, 6}, {7, 7}, {0, 0}, {8, 8}};
    for (const auto& [tipo, n] : movimientos)
        cn.Ejecuta(QStringLiteral("INSERT INTO TB_Cxc (F_CVC, F_Cliente, F_TipMov, F_Refer, F_Import, F_FecApl, F_FecVen, F_AB) "
                                  "VALUES ('C', 'A001', ?, ?, 5, '2013-02-11', '2013-03-11', 'A')"),
                   {tipo, QStringLiteral("T-%1").arg(n)});
    cn.Ejecuta(QStringLiteral("INSERT INTO TB_Cxc (F_CVC, F_Cliente, F_TipMov, F_Refer, F_Import, F_FecApl, F_FecVen, F_AB) "
                              "VALUES ('V', 'D10', 7, 'P-7', 70, '2013-02-12', '2013-03-12', 'A')"));

    vendedor(QStringLiteral("V3"), QStringLiteral("  TERCERO  "));
    vendedor(QStringLiteral("V4"), QStringLiteral(""));
    vendedor(QStringLiteral("V5"), std::nullopt);
    vendedor(QStringLiteral(" V6"), QStringLiteral("CON BLANCO "));
    concepto("C", 3, QStringLiteral("  TERCERO  "));
    concepto("C", 4, QStringLiteral(""));
    concepto("C", 6, std::nullopt);
    concepto("V", 7, QStringLiteral(" DE PROVEEDOR"));
    concepto("C", 0, QStringLiteral("CERO"));
    cn.Ejecuta(QStringLiteral("DROP INDEX IF EXISTS Ind_SubCls"));  // as in a book of an earlier version
    subclasificacion("C", 3, "X", QStringLiteral("  EQUIS  "));
    subclasificacion("C", 3, "", QStringLiteral("VACIO"));
    subclasificacion("C", 3, "E", QStringLiteral(""));
    subclasificacion("C", 3, "N", std::nullopt);
    subclasificacion("V", 3, "Z", QStringLiteral("DE PROVEEDOR"));
    subclasificacion("C", 4, "X", QStringLiteral("CUATRO"));
    subclasificacion("C", 3, "D", QStringLiteral("PRIMERO"));
    subclasificacion("C", 3, "D", QStringLiteral("SEGUNDO"));

    auto recorta = [](QString t) {
        while (t.startsWith(QLatin1Char(' '))) t.remove(0, 1);
        while (t.endsWith(QLatin1Char(' '))) t.chop(1);
        return t;
    };
    auto primero = [&](const std::vector<Fila>& filas, const std::function<bool(const Fila&)>& es, const QString& fijo) {
        for (const Fila& f : filas)
            if (es(f)) return f.nombre ? recorta(*f.nombre) : fijo;
        return fijo;
    };
    auto esperado = [&](const QString& campo, const QString& codigo, const QString& letra) {
        if (campo == QLatin1String("F_ClaRep")) {
            if (recorta(codigo).isEmpty()) return QStringLiteral("No Registrado!!!");
            return primero(vendedores, [&](const Fila& f) { return f.clave == codigo; }, QStringLiteral("No Registrado!!!"));
        }
        if (campo == QLatin1String("F_TipMov")) {
            const int n = codigo.trimmed().toInt();  // the one-digit codes are shown after a blank
            if (n == 0) return QStringLiteral("No Registrado!!!    ");
            return primero(conceptos, [&](const Fila& f) { return f.tipo == letra && f.num == n; },
                           QStringLiteral("No Registrado!!!    "));
        }
        const int num = campo.right(1).toInt();
        return primero(subcls, [&](const Fila& f) { return f.tipo == letra && f.num == num && f.clave == codigo; },
                       QStringLiteral("¡¡ Sin Descripción !!"));
    };

    // Every level row of a catalogue field has its expected name; the codes seen are
    // gathered to show that the cases were there.
    std::map<QString, std::set<QString>> vistos;
    auto revisa = [&](ConsultaCxc c, const std::string& caso, qsizetype avisos = 0) {
        SCOPED_TRACE(caso + " " + c.niveles[0].campo.toStdString());
        c.conceptos = {0, 1, 2, 3, 4, 5, 6, 7, 8, 10};
        c.fi = QDate(2012, 1, 1);
        c.ff = QDate(2013, 12, 31);
        c.fc = c.fr = QDate(2013, 4, 30);
        const auto r = Corre(c);
        ASSERT_TRUE(r.Ok()) << r.mensaje.toStdString();
        EXPECT_EQ(r.avisos.size(), avisos);
        int filas = 0;
        for (const FilaCxc& f : Resultado(c)) {
            if (f.nv < 1 || f.nv > 4) continue;
            // The levels as the query ran (the aging drops the concept).
            const QString campo = r.consulta.niveles[size_t(f.nv - 1)].campo;
            if (campo == QLatin1String("F_ClaCli") || campo == QLatin1String("F_Refer")) continue;
            const QString codigo = f.n[size_t(f.nv - 1)];
            EXPECT_EQ(f.nm.value_or(QStringLiteral("<null>")).toStdString(), esperado(campo, codigo, c.Letra()).toStdString())
                << f.Llave().toStdString();
            vistos[c.Letra() + campo].insert(codigo);
            ++filas;
        }
        EXPECT_GT(filas, 0);
    };
    auto todas = [&](const std::string& caso) {
        for (TipoCxc tipo : {TipoCxc::PorConcepto, TipoCxc::Antiguedad}) {
            const std::string k = caso + (tipo == TipoCxc::Antiguedad ? " antigüedad" : " concepto");
            revisa(Consulta(tipo, {"F_ClaRep", "F_TipMov", "F_CC3", "F_CC4"}), k);
            revisa(Consulta(tipo, {"F_ClaCli", "F_CC3", "F_Refer", "F_ClaRep"}), k);
            ConsultaCxc p = Consulta(tipo, {"F_TipMov", "F_CC3"});
            p.parte = ParteCxc::Proveedores;
            revisa(p, k + " proveedores");
        }
    };

    // Every name follows from its code: the deepest level is read off the groups.
    cn.Ejecuta(QStringLiteral("CREATE UNIQUE INDEX Ind_Cliente ON TB_Cliente (F_CV, F_ClaCli)"));
    todas("directa");
    // A salesperson keyed '', one keyed Null and one key written twice: the levels are
    // summed again, and a blank key still has no name.
    vendedor(QStringLiteral(""), QStringLiteral("SIN CLAVE"));
    vendedor(std::nullopt, QStringLiteral("CLAVE NULA"));
    vendedor(QStringLiteral("V3"), QStringLiteral("OTRO TERCERO"));
    todas("agrupada");
    // A balance without a due date sends the aging through the balance table.
    cn.Ejecuta(QStringLiteral("UPDATE TB_Cxc SET F_FecVen = NULL WHERE F_Refer = 'R-8'"));
    revisa(Consulta(TipoCxc::Antiguedad, {"F_ClaRep", "F_CC3", "F_ClaCli", "F_CC4"}), "tabla de saldos", 1);

    const std::map<QString, std::set<QString>> casos = {
        {"CF_ClaRep", {"V1", "V3", "V4", "V5", "", "   ", " V6", "V6", "v1"}},
        {"CF_TipMov", {" 1", " 3", " 4", " 6", " 7", " 0", " 8"}},
        {"VF_TipMov", {" 1", " 7"}},
        {"CF_CC3", {"X", "", "E", "N", "Z", " X", "D", "x"}},
        {"VF_CC3", {"Z"}},
        {"CF_CC4", {"X", ""}},
    };
    for (const auto& [campo, codigos] : casos)
        for (const QString& codigo : codigos) EXPECT_TRUE(vistos[campo].count(codigo)) << campo.toStdString() << " [" << codigo.toStdString() << "]";
}

TEST_F(Cxc, FiltrosDeLaConsulta) {
    struct Caso {
        const char* nombre;
        QStringList niveles;
        std::vector<FilaFiltroCxc> filtros;
        Condiciones k;
    };
    const std::vector<Caso> casos = {
        {"TextoConApostrofo", {"F_ClaCli"}, {Filtro("=", "'A''B'", "F_CC2", "C")},
         {[](const MovJ& j) { return j.c->cc[1] == QStringLiteral("A'B"); }}},
        {"Lista", {"F_Refer"}, {Filtro("Lista", "'A001','C003'", "F_ClaCli", "C")},
         {[](const MovJ& j) { return j.c->clave == "A001" || j.c->clave == "C003"; }}},
        {"Numero", {"F_ClaCli"}, {Filtro(">", "1000", "F_LimCre", "V")},
         {[](const MovJ& j) { return j.c->limcre > 1000; }}},
        // A number list keeps its leading number only.
        {"ListaNumerica", {"F_ClaCli"}, {Filtro("Lista", "1500.5,5000", "F_LimCre", "V")},
         {[](const MovJ& j) { return j.c->limcre == 1500.5; }}},
        // A pattern on a number field is matched against the number as the grid shows it.
        {"PatronNumerico", {"F_ClaCli"}, {Filtro("LIKE", "5000", "F_LimCre", "V")},
         {[](const MovJ& j) { return j.c->limcre == 5000; }}},
        {"PatronNumericoConComodin", {"F_ClaCli"}, {Filtro("LIKE", "15%", "F_LimCre", "V")},
         {[](const MovJ& j) { return QString::number(j.c->limcre, 'g', 15).startsWith(QStringLiteral("15")); }}},
        {"PatronNumericoNegado", {"F_ClaCli"}, {Filtro("NOT LIKE", "5000", "F_LimCre", "V")},
         {[](const MovJ& j) { return j.c->limcre != 5000; }}},
        {"ListaDeVencimientos", {"F_Refer"}, {Filtro("Lista", "'31/01/2013','28/02/2013'", "F_FecVen", "C")},
         {[](const MovJ& j) {
             return j.m->fecven == QDate(2013, 1, 31) || j.m->fecven == QDate(2013, 2, 28);
         }}},
        {"Patron", {"F_Refer"}, {Filtro("LIKE", "'f-%'", "F_Refer", "C")},
         {[](const MovJ& j) { return j.m->refer.startsWith("F-"); }}},
        // A pattern on the due date is matched against dd/mm/yyyy, as the grid shows it.
        {"PatronDeVencimiento", {"F_Refer"}, {Filtro("LIKE", "'%/02/2013'", "F_FecVen", "C")},
         {[](const MovJ& j) { return j.m->fecven && j.m->fecven->month() == 2 && j.m->fecven->year() == 2013; }}},
        {"PatronDeVencimientoNegado", {"F_ClaCli"}, {Filtro("NOT LIKE", "'%/2013'", "F_FecVen", "C")},
         {[](const MovJ& j) { return j.m->fecven && j.m->fecven->year() != 2013; }}},
        // HAVING on level 1 only, carried down by the pruning; the level-1 group of
        // the empty zone (salesperson missing or without one) is one group like any
        // other and is kept.
        {"HavingConPoda", {"F_ClaZon", "F_ClaCli", "F_Refer"}, {Filtro("<", "400", "Sum(F_Import)", "N")},
         {{}, [](double s) { return s < 400; }}},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        ConsultaCxc c = Consulta(TipoCxc::PorConcepto, k.niveles);
        c.conceptos = {1, 2, 5, 10};
        c.fi = QDate(2012, 1, 1);
        c.ff = QDate(2013, 12, 31);
        c.filtros = k.filtros;
        Verifica(c, k.k);
    }
    // The zone groups of the HAVING case: "" passes (Null zones), Z2 does not.
    ConsultaCxc c = Consulta(TipoCxc::PorConcepto, {"F_ClaZon", "F_ClaCli"});
    c.conceptos = {1, 2, 5, 10};
    c.fi = QDate(2012, 1, 1);
    c.ff = QDate(2013, 12, 31);
    c.filtros = {Filtro("<", "400", "Sum(F_Import)", "N")};
    ASSERT_TRUE(Corre(c).Ok());
    auto f = PorCodigo(c);
    EXPECT_EQ(f.count("1|"), 1u);
    EXPECT_EQ(f.count("2|B002"), 1u);
}

// A pattern on a sum is matched against the sum as the grid shows it ("1,350.00"),
// without grouping ("1350.00") or as typed ("1350"), wildcards kept: the clients' sums by concept are 1,350.00, 0.00
// and 225.25; the balances of the aging 600.00, 500.00, 250.00, 300.00, 0.00, -50.00
// and 75.25.
TEST_F(Cxc, PatronSobreLaSumaComoLaMuestraLaRejilla) {
    struct Caso {
        TipoCxc tipo;
        QStringList niveles;
        const char* operador;
        const char* patron;
    };
    const std::vector<Caso> casos = {
        {TipoCxc::PorConcepto, {"F_ClaCli"}, "LIKE", "1,350.00"},
        {TipoCxc::PorConcepto, {"F_ClaCli"}, "LIKE", "1350"},
        {TipoCxc::PorConcepto, {"F_ClaCli"}, "LIKE", "1350.00"},
        {TipoCxc::PorConcepto, {"F_ClaCli", "F_Refer"}, "LIKE", "1%"},
        {TipoCxc::PorConcepto, {"F_ClaCli"}, "LIKE", "2_5.25"},
        {TipoCxc::PorConcepto, {"F_ClaCli"}, "LIKE", "%,%"},
        {TipoCxc::PorConcepto, {"F_ClaCli"}, "NOT LIKE", "1%"},
        {TipoCxc::PorConcepto, {"F_ClaCli"}, "NOT LIKE", "225.25"},
        {TipoCxc::Antiguedad, {"F_ClaCli", "F_Refer"}, "LIKE", "5%"},
        {TipoCxc::Antiguedad, {"F_ClaCli", "F_Refer"}, "LIKE", "-50"},
        {TipoCxc::Antiguedad, {"F_ClaCli", "F_Refer"}, "LIKE", "-50.00"},
        {TipoCxc::Antiguedad, {"F_ClaCli", "F_Refer"}, "NOT LIKE", "%.00"},
    };
    for (const Caso& k : casos) {
        const QString patron = QString::fromUtf8(k.patron);
        SCOPED_TRACE(std::string(k.operador) + " " + k.patron);
        ConsultaCxc c = Consulta(k.tipo, k.niveles);
        c.conceptos = {1, 2, 5, 10};
        c.fi = QDate(2012, 1, 1);
        c.ff = QDate(2013, 12, 31);
        c.filtros = {Filtro(k.operador, patron, "Sum(F_Import)", "N")};
        const bool como = QByteArray(k.operador) == "LIKE";
        const Condiciones t{{}, [&](double s) { return CifraCoincide(s, patron) == como; }};
        // Every case finds something.
        ASSERT_GT(Recalcula(libro, c, t).size(), 1u);
        Verifica(c, t);
    }
}

// The texts a pattern on a sum meets, at the edges of the grid's form: groups of
// thousands, a rounding that carries, a negative amount, a negative amount that shows
// as zero, the grid's two decimals without grouping; amounts half a cent from two
// roundings, which the grid rounds by their binary value (1.005 is 1.00499999...,
// shown 1.00; 0.005 is a little more than half a cent, shown 0.01; 1.125 is exact);
// and a sum shown negated.
TEST_F(Cxc, TextosDeUnaSumaParaUnPatron) {
    auto& cn = *carpeta.sesion.Cn_Base;
    const double sumas[] = {1234567.891, 999.999, -1234.5, -0.004, 0,     100,         0.5,  -999999.5, 2550,
                            1.005,       2.675,   -305234.495, 0.005, -0.005, 1.125, 104376.515};
    const char* patrones[] = {"1,234,567.89", "1234567.89", "1,000.00", "1000", "-1,234.50", "-1234.5", "0.00",
                              "0", "-%", "%,%", "100", "100.00", "0.5", "%.50", "-999,999.50", "1%",
                              "2,550.00", "2550.00", "2550", "1.00", "1.01", "1", "2.67", "2.68", "-305,234.49",
                              "-305234.49", "-305234.50", "-305234.5", "0.01", "-0.01", "1.12", "1.13",
                              "104,376.51", "104376.52", "%.5_", "%.0_"};
    for (const double v : sumas)
        for (const bool negada : {false, true})
            for (const char* p : patrones)
                for (const char* op : {"LIKE", "NOT LIKE"}) {
                    const QString patron = QString::fromUtf8(p);
                    SCOPED_TRACE(QStringLiteral("%1 %2 %3 %4").arg(v).arg(negada).arg(op, patron).toStdString());
                    const QString sql = QStringLiteral("SELECT ") +
                                        CondicionPatronCifra(QStringLiteral("?1"), negada, QString::fromUtf8(op),
                                                             QStringLiteral("?2"));
                    const bool como = CifraCoincide(negada ? -v : v, patron);
                    EXPECT_EQ(cn.Valor(sql, {v, patron}).toInt() == 1, QByteArray(op) == "LIKE" ? como : !como);
                }
}

// ---- Refusals and failures -------------------------------------------------------------

TEST_F(Cxc, RechazosAntesDeCualquierSentencia) {
    // A result in place shows that a refused run touches nothing.
    ASSERT_TRUE(Corre(Antiguedad({"F_ClaCli"})).Ok());
    const int antes = Filas();
    ASSERT_GT(antes, 0);

    struct Caso {
        const char* nombre;
        std::function<void(ConsultaCxc&)> cambia;
        QString mensaje;  // empty: a filter refusal ("Filtro 1 no válido: …")
    };
    const std::vector<Caso> casos = {
        {"SinNivel", [](ConsultaCxc& c) { c.niveles[0] = {}; }, "Es necesario Seleccionar Nivel 1 como Mínimo"},
        {"SoloConceptoEnAntiguedad", [](ConsultaCxc& c) { c.niveles[0] = {"F_TipMov", "Concepto"}; },
         "Es necesario Seleccionar Nivel 1 como Mínimo"},
        {"SinCifra", [](ConsultaCxc& c) { c.cifra = {}; }, "Es necesario Seleccionar Cifra"},
        {"SinConceptos",
         [](ConsultaCxc& c) {
             c.tipo = TipoCxc::PorConcepto;
             c.conceptos.clear();
         },
         "Seleccione al menos un Concepto"},
        {"NivelAjeno", [](ConsultaCxc& c) { c.niveles[1] = {"F_Cliente); DROP TABLE TB_Cxc; --", "x"}; },
         "Nivel 2 no válido: [F_Cliente); DROP TABLE TB_Cxc; --]"},
        {"CifraComoNivel", [](ConsultaCxc& c) { c.niveles[1] = {" F_Import ", "x"}; }, "Nivel 2 no válido: [F_Import]"},
        {"NivelComoCifra", [](ConsultaCxc& c) { c.cifra = {"F_ClaCli", "x"}; }, "Cifra no válida: [F_ClaCli]"},
        {"TipoAjeno", [](ConsultaCxc& c) { c.filtros = {Filtro("=", "'A'", "F_ClaCli", "X")}; }, ""},
        {"OperadorAjeno", [](ConsultaCxc& c) { c.filtros = {Filtro("= 'A' OR 1 =", "'A'", "F_ClaCli", "C")}; }, ""},
        {"CampoAjeno", [](ConsultaCxc& c) { c.filtros = {Filtro("=", "'A'", "F_CVC<>'' OR F_ClaCli", "C")}; }, ""},
        {"FechaDeAplicacion", [](ConsultaCxc& c) { c.filtros = {Filtro("=", "'01/01/2013'", "F_FecApl", "C")}; }, ""},
        {"NumeroComoTexto", [](ConsultaCxc& c) { c.filtros = {Filtro("=", "'5'", "F_LimCre", "C")}; }, ""},
        {"CifraAjena", [](ConsultaCxc& c) { c.filtros = {Filtro(">", "1", "Sum(F_Import) OR 1", "N")}; }, ""},
        // A value cut at an "@" on restore leaves an unquoted text.
        {"ValorSinComillas", [](ConsultaCxc& c) { c.filtros = {Filtro("=", "'A' OR 'x'='x'", "F_ClaCli", "C")}; }, ""},
        {"VencimientoNoFecha", [](ConsultaCxc& c) { c.filtros = {Filtro("=", "'mañana'", "F_FecVen", "C")}; }, ""},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        ConsultaCxc c = Antiguedad({"F_ClaCli"});
        k.cambia(c);
        const auto r = Corre(c);
        EXPECT_EQ(r.estado, MotorCxc::Estado::Rechazado);
        EXPECT_EQ(r.icono, Icono::Critico);
        if (k.mensaje.isEmpty()) EXPECT_TRUE(r.mensaje.startsWith("Filtro 1 no válido: ")) << r.mensaje.toStdString();
        else EXPECT_EQ(r.mensaje, k.mensaje);
        EXPECT_EQ(Filas(), antes);
    }
}

TEST_F(Cxc, UnFalloDejaElResultadoVacioYLaSiguienteCorridaFunciona) {
    auto& cn = *carpeta.sesion.Cn_Base;
    ASSERT_TRUE(Corre(Antiguedad({"F_ClaCli"})).Ok());
    cn.Ejecuta(QStringLiteral("ALTER TABLE TB_Vendedor RENAME TO TB_VendedorAparte"));
    const auto r = Corre(Antiguedad({"F_ClaCli"}));
    EXPECT_EQ(r.estado, MotorCxc::Estado::Fallo);
    EXPECT_TRUE(r.mensaje.contains("TB_Vendedor")) << r.mensaje.toStdString();
    EXPECT_EQ(Filas(), 0);
    EXPECT_FALSE(cn.EnTransaccion());
    cn.Ejecuta(QStringLiteral("ALTER TABLE TB_VendedorAparte RENAME TO TB_Vendedor"));
    Verifica(Antiguedad({"F_ClaCli"}));
}

TEST_F(Cxc, FechasFueraDelRangoPermitido) {
    ConsultaCxc c = Consulta(TipoCxc::PorConcepto, {"F_ClaCli"});
    c.fi = QDate(2150, 1, 1);
    c.ff = QDate(1950, 1, 1);
    c.fc = QDate(1950, 1, 1);
    const auto r = Corre(c);
    ASSERT_TRUE(r.Ok());
    EXPECT_EQ(r.consulta.fi, QDate(1969, 1, 1));
    EXPECT_EQ(r.consulta.ff, QDate(2100, 12, 31));
    EXPECT_EQ(r.consulta.fc, QDate(1950, 1, 1));  // the other kind's dates are left alone
    c.tipo = TipoCxc::Antiguedad;
    EXPECT_EQ(Corre(c).consulta.fc, QDate(1969, 1, 1));
}

// The run attaches the work file named to the engine in place of whatever held the
// name, checks its result table, and leaves nothing attached whatever its end.
TEST_F(Cxc, LaCorridaAdjuntaSuBaseDeTrabajoYLaSueltaAlTerminar) {
    CompruebaBaseDeTrabajoDeLaCorrida(
        carpeta, QStringLiteral("La base de trabajo no tiene la tabla TB_ResCxc: %1"), [&](const QString& ruta) {
            MotorCxc m(*carpeta.sesion.Cn_Base, ruta);
            return ResultadoCorrida(m.Ejecuta(Antiguedad({"F_ClaCli"})));
        });
}

}  // namespace
