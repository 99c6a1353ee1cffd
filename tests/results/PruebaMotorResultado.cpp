// The result engine on real work databases: numbering and ordering checked against
// the structure the grid must have (every subtotal right after its own rows, the
// groups of each parent in the order of the chosen key, the total last), rebuilt
// here from the fixture's rows; adjustments checked against the values written.
#include "tests/fixtures/CarpetaMotor.h"
#include "tests/results/DatosResultado.h"
#include "core/db/ErrorBD.h"
#include "core/db/Recordset.h"
#include "core/db/Funciones.h"
#include "core/printing/ModeloResultado.h"
#include "results/MotorResultado.h"
#include "results/AjusteResultado.h"
#include <gtest/gtest.h>
#include <functional>
#include <set>

namespace {

QString U(const char* s) { return QString::fromUtf8(s); }

FilaRes Hoja(std::initializer_list<QVariant> codigos, std::vector<double> c, const char* rcv = "C",
             const char* nm = nullptr) {
    FilaRes f;
    int i = 0;
    for (const QVariant& v : codigos) f.n[size_t(i++)] = v;
    f.c = std::move(c);
    f.rcv = QString::fromLatin1(rcv);
    f.nm = nm ? U(nm) : QStringLiteral("H");
    return f;
}

// A row as the grid shows it, with its full codes read apart.
struct Mostrada {
    int nv;
    std::array<QVariant, 4> n;
    QString nm, rcv;
    std::vector<double> c;
};

// The rows in the order the engine shows them, with every code (the table export's
// reading), checked against the model: same rows, parent codes blanked.
std::vector<Mostrada> Lee(Conexion& cn, MotorResultado& m, const ModeloResultado& modelo) {
    // Numbered as the table export numbers them, read by the export's statement.
    m.RecorreTabla(0, [](Sentencia&) {});
    Recordset rs = Recordset::Abre(cn, m.SqlNiveles(false));
    const int L = m.NumNiveles();
    std::vector<Mostrada> r;
    EXPECT_EQ(rs.Filas(), modelo.Filas());
    for (int f = 0; f < rs.Filas(); ++f) {
        Mostrada x;
        x.nv = rs.Valor(f, rs.IndiceCampo(QStringLiteral("F_Nv"))).toInt();
        for (int j = 0; j < L; ++j) x.n[size_t(j)] = rs.Valor(f, j);
        x.nm = rs.Valor(f, L).toString();
        for (int k = 0; k < m.CamposCifra().size(); ++k) x.c.push_back(rs.Valor(f, L + 1 + k).toDouble());
        const int p = rs.IndiceCampo(QStringLiteral("F_RCV"));
        if (p >= 0) x.rcv = rs.Valor(f, p).toString();
        if (f < modelo.Filas()) {
            EXPECT_EQ(modelo.Valor(f, L).toString(), x.nm) << "fila " << f;
            for (int j = 0; j < L; ++j) {
                const bool blanco = x.nv != 9 && j < x.nv - 1;
                EXPECT_EQ(modelo.Valor(f, j).toString(), blanco ? QString() : x.n[size_t(j)].toString())
                    << "fila " << f << " col " << j;
            }
        }
        r.push_back(x);
    }
    return r;
}

QString Clave(const Mostrada& x, int l, const std::array<bool, 4>& parte) {
    QString k;
    for (int j = 0; j < l; ++j) k += ClaveTexto(x.n[size_t(j)]) + QLatin1Char('|');
    if (parte[size_t(l - 1)]) k += x.rcv;
    return k;
}

// The grid's structure: the total last; every subtotal right after all the rows of
// its group; within each parent, the groups (and the deepest rows) in the order of
// `menor` (ties allowed) — ascending, or descending when `desc`.
void VerificaOrden(const std::vector<Mostrada>& filas, int L, const std::array<bool, 4>& parte,
                   const std::function<int(const Mostrada&, const Mostrada&)>& compara, bool desc) {
    ASSERT_FALSE(filas.empty());
    EXPECT_EQ(filas.back().nv, 9);
    for (size_t i = 0; i < filas.size(); ++i) {
        const Mostrada& s = filas[i];
        if (s.nv >= L || s.nv == 9) continue;
        const QString k = Clave(s, s.nv, parte);
        size_t d = 0;
        for (const Mostrada& x : filas)
            if (x.nv != 9 && x.nv > s.nv && Clave(x, s.nv, parte) == k) ++d;
        ASSERT_GE(i, d);
        for (size_t j = i - d; j < i; ++j)
            EXPECT_TRUE(filas[j].nv > s.nv && Clave(filas[j], s.nv, parte) == k)
                << "fila " << j << " no es del grupo de " << s.nm.toStdString();
    }
    // siblings in order
    for (int l = 1; l <= L; ++l) {
        std::map<QString, const Mostrada*> ultimo;
        for (const Mostrada& x : filas) {
            if (x.nv != l) continue;
            const QString padre = l == 1 ? QString() : Clave(x, l - 1, parte);
            auto it = ultimo.find(padre);
            if (it != ultimo.end()) {
                const int c = compara(*it->second, x);
                EXPECT_TRUE(desc ? c >= 0 : c <= 0) << "nivel " << l << ": " << it->second->nm.toStdString()
                                                    << " / " << x.nm.toStdString();
            }
            ultimo[padre] = &x;
        }
    }
}

int ComparaTexto(const QVariant& a, const QVariant& b) {
    // Null first, then texts by their bytes, as codes compare
    if (a.isNull() || b.isNull()) return int(!a.isNull()) - int(!b.isNull());
    const QByteArray x = a.toString().toUtf8(), y = b.toString().toUtf8();
    return x < y ? -1 : (y < x ? 1 : 0);
}

int PorCodigo(const Mostrada& a, const Mostrada& b, int nivel) { return ComparaTexto(a.n[size_t(nivel - 1)], b.n[size_t(nivel - 1)]); }

struct Montaje {
    CarpetaMotor c;
    Montaje() {
        c.AbreBases();
        c.sesion.V_Colores[8] = 0xC00000;
        c.sesion.V_Colores[9] = 0xC0;
        c.sesion.V_Colores[10] = 0x4000;
        c.sesion.V_Colores[11] = 0x400040;
    }
    Conexion& T() { return *c.sesion.Cn_Trabajo; }
};

// A description as the analyses write it, written out here: the kind's result table,
// a captioned level per field (the field only names the level in the test), the
// kind's figures and order options (the annual ones over 2013), its title lines.
ConsultaResultado Ventas(TipoResultado t, std::initializer_list<const char*> campos) {
    ConsultaResultado q;
    q.tipo = t;
    int i = 0;
    for (const char* c : campos) {
        (void)c;
        q.niveles[size_t(i)].titulo = QStringLiteral("Nivel %1").arg(i + 1);
        ++i;
    }
    q.numNiveles = i;
    const std::array<quint32, 4> colores{0xC0, 0xC00000, 0xC00000, 0xC00000};
    for (size_t n = 0; n < 4; ++n) q.niveles[n].color = colores[n];
    auto cifra = [&](const QString& campo, const QString& titulo, bool marcada = false) {
        q.cifras.push_back({campo, titulo});
        q.orden.push_back({titulo, campo, true, marcada});
    };
    const QString neta = QStringLiteral("Vta.Neta");
    switch (t) {
    case TipoResultado::Periodo:
        q.tabla = QStringLiteral("TB_ResPer");
        cifra(QStringLiteral("F_C1"), neta, true);
        cifra(QStringLiteral("F_C2"), QStringLiteral("Unidades"));
        q.orden.push_back({QStringLiteral("S/C"), QStringLiteral("F_C3"), false, false});
        break;
    case TipoResultado::Comparativa:
        q.tabla = QStringLiteral("TB_ResCom");
        cifra(QStringLiteral("F_C1"), neta, true);
        cifra(QStringLiteral("F_C2"), QStringLiteral("VS. ") + neta);
        cifra(QStringLiteral("F_Df"), QStringLiteral("Diferencia"));
        cifra(QStringLiteral("F_Pr"), QStringLiteral("% Dif."));
        break;
    case TipoResultado::Anual:
        q.tabla = QStringLiteral("TB_ResAnu");
        for (int m = 1; m <= 12; ++m) cifra(QStringLiteral("F_M%1").arg(m), QStringLiteral("Mes %1").arg(m));
        cifra(QStringLiteral("F_M13"), QStringLiteral("Total"), true);
        break;
    case TipoResultado::Conceptos:
        q.tabla = QStringLiteral("TB_ResCxc");
        cifra(QStringLiteral("F_C1"), QStringLiteral("Importe"), true);
        break;
    case TipoResultado::Antiguedad:
        q.tabla = QStringLiteral("TB_ResCxc");
        for (int k = 1; k <= 8; ++k) cifra(QStringLiteral("F_C%1").arg(k), QStringLiteral("Rango %1").arg(k), k == 1);
        break;
    }
    q.conParte = q.tabla != QLatin1String("TB_ResCxc");
    if (q.conParte) q.orden.push_back({QStringLiteral("Abc"), QStringLiteral("F_Nm"), true, false});
    q.titulos = {QStringLiteral("ANALISIS"), QStringLiteral("Fechas"), QStringLiteral("Consulta [Sin Filtros]")};
    return q;
}

// Three levels: product line, client (by party), product. A client and a supplier
// share the key A1 under L1; under L2 a Null code, an empty code and a code with an
// apostrophe.
std::vector<FilaRes> TresNiveles() {
    return {
        Hoja({"L1", "A1", "P2"}, {10, 1}, "C"), Hoja({"L1", "A1", "P1"}, {20, 2}, "C"),
        Hoja({"L1", "A1", "P1"}, {5, 3}, "V"),  Hoja({"L1", "B7", "P3"}, {7, 1}, "C"),
        Hoja({"L2", QVariant(), "P1"}, {1, 1}, "C"), Hoja({"L2", "", "P2"}, {2, 1}, "C"),
        Hoja({"L2", "O'Hara", "P9"}, {3, 1}, "V"), Hoja({"K0", "Z9", "P1"}, {4, 1}, "C"),
    };
}

TEST(Ordenamiento, TresNivelesNumeraPorCodigosYPartes) {
    Montaje e;
    const std::array<bool, 4> parte{false, true, true, false};
    const auto filas = ArmaResultado(3, TresNiveles(), parte);
    Escribe(e.T(), QStringLiteral("TB_ResPer"), filas);
    ConsultaResultado q = Ventas(TipoResultado::Periodo, {"F_LinPro", "F_ClaCli", "F_ClaPro"});
    for (size_t i = 0; i < 4; ++i) q.niveles[i].porParte = parte[i];
    MotorResultado m(e.T(), q);
    ModeloResultado total, niveles;
    ASSERT_TRUE(m.LeeTotal(total));
    m.VerNiveles(niveles);
    const auto vistas = Lee(e.T(), m, niveles);

    // every row shown once, nothing lost (Null and empty codes included)
    ASSERT_EQ(vistas.size(), filas.size());
    std::multiset<QString> esperadas, obtenidas;
    for (const FilaRes& f : filas)
        esperadas.insert(QString::number(f.nv) + ClaveTexto(f.n[0]) + ClaveTexto(f.n[1]) + ClaveTexto(f.n[2]) + f.rcv);
    for (const Mostrada& x : vistas)
        obtenidas.insert(QString::number(x.nv) + ClaveTexto(x.n[0]) + ClaveTexto(x.n[1]) + ClaveTexto(x.n[2]) + x.rcv);
    EXPECT_EQ(obtenidas, esperadas);
    VerificaOrden(vistas, 3, parte, [](const Mostrada& a, const Mostrada& b) { return PorCodigo(a, b, a.nv); }, false);

    // Order columns as the reading computes them: level 1 numbered 1..3 by code,
    // offset on F_O2; level 2 by group (the client and the supplier of A1 are two
    // groups); deepest rows 0.
    const QString numeradas = QStringLiteral("SELECT F_Nv, F_N1, F_N2, F_RCV, %1 AS F_O1, %2 AS F_O2, %3 AS F_O3, "
                                             "%4 AS F_O4 FROM TB_ResPer")
                                  .arg(m.ColumnaOrden(1), m.ColumnaOrden(2), m.ColumnaOrden(3), m.ColumnaOrden(4));
    Recordset rs = Recordset::Abre(e.T(), numeradas);
    std::map<QString, int> numeroL1;
    std::set<std::pair<QString, int>> gruposA1;
    for (rs.Primero(); !rs.FinDatos(); rs.Siguiente()) {
        const int nv = int(rs.Entero(QStringLiteral("F_Nv")));
        const qint64 o2 = rs.Entero(QStringLiteral("F_O2")), o3 = rs.Entero(QStringLiteral("F_O3")),
                     o4 = rs.Entero(QStringLiteral("F_O4"));
        EXPECT_EQ(o4, 99999);
        if (nv == 9) {
            EXPECT_EQ(rs.Entero(QStringLiteral("F_O1")), 99999);
            EXPECT_EQ(o2, 99999);
            EXPECT_EQ(o3, 99999);
            continue;
        }
        if (nv == 1) {
            numeroL1[rs.Texto(QStringLiteral("F_N1"))] = int(rs.Entero(QStringLiteral("F_O1")));
            EXPECT_EQ(o2, 99999 + 50000);
            EXPECT_EQ(o3, 99999);
        }
        if (nv == 2) EXPECT_EQ(o3, 99999);
        if (nv == 3) EXPECT_EQ(o3, 0);
        if (nv >= 2 && rs.Texto(QStringLiteral("F_N2")) == QLatin1String("A1"))
            gruposA1.insert({rs.Texto(QStringLiteral("F_RCV")), int(o2)});
    }
    EXPECT_EQ(numeroL1, (std::map<QString, int>{{"K0", 1}, {"L1", 2}, {"L2", 3}}));
    // every group numbered, the Null and the empty code included: five groups under L2
    EXPECT_EQ(e.T().Valor(QStringLiteral("SELECT count(*) FROM (%1) WHERE F_Nv IN (2, 3) AND IFNULL(F_O2, 0) = 0").arg(numeradas)).toInt(), 0);
    EXPECT_EQ(e.T().Valor(QStringLiteral("SELECT count(DISTINCT F_O2) FROM (%1) WHERE F_Nv = 3 AND F_N1 = 'L2'").arg(numeradas)).toInt(), 3);
    ASSERT_EQ(gruposA1.size(), 2u);  // one number per party
    EXPECT_NE(gruposA1.begin()->second, std::next(gruposA1.begin())->second);

    // Decoration: three levels shade grey (&HC0C0C0), light (&HE0E0E0), white; the
    // client level colours by party; the total white on dark grey.
    const int colNv = 3 + 1 + 2;
    for (int f = 0; f < niveles.Filas(); ++f) {
        const int nv = niveles.Valor(f, colNv).toInt();
        const EstiloFila s = niveles.Estilo(f);
        if (nv == 9) {
            EXPECT_EQ(s.fondo, QColor(64, 64, 64));
            EXPECT_EQ(s.frente, QColor(255, 255, 255));
            EXPECT_EQ(s.desde, 0);
            continue;
        }
        EXPECT_EQ(s.desde, nv - 1);
        EXPECT_EQ(s.fondo, nv == 1 ? QColor(192, 192, 192) : nv == 2 ? QColor(224, 224, 224) : QColor(255, 255, 255));
        const QString p = niveles.Valor(f, colNv + 1).toString();
        if (nv == 1) EXPECT_EQ(s.frente, QColor(192, 0, 0));  // products ignore the party
        else EXPECT_EQ(s.frente, p == QLatin1String("C") ? QColor(0, 0, 192) : QColor(0, 64, 0));
    }
    EXPECT_FALSE(niveles.Columna(colNv).visible);
    EXPECT_FALSE(niveles.Columna(colNv + 1).visible);
    EXPECT_EQ(niveles.Columna(3).encabezado, U("Nombre / Descripción"));
    EXPECT_EQ(niveles.Texto(niveles.Filas() - 1, 4), QStringLiteral("52.00"));
}

TEST(Ordenamiento, NivelDeFechaPorDia) {
    Montaje e;
    // Level 1 by date (not the deepest), level 2 by date too.
    const std::vector<FilaRes> hojas{
        Hoja({"15/12/2012", "03/01/2013"}, {1}), Hoja({"02/01/2013", "28/04/1969"}, {2}),
        Hoja({"02/01/2013", "27/04/1969"}, {3}), Hoja({"", "11/11/1111"}, {4}), Hoja({"15/12/2012", "01/02/2012"}, {5}),
    };
    Escribe(e.T(), QStringLiteral("TB_ResPer"), ArmaResultado(2, hojas));
    ConsultaResultado q = Ventas(TipoResultado::Periodo, {"F_FecApl", "F_FecApl"});
    q.niveles[0].fecha = q.niveles[1].fecha = true;
    MotorResultado m(e.T(), q);
    EXPECT_TRUE(m.NivelFecha(1) && m.NivelFecha(2));
    // The day numbers the analysis writes at the end of its run.
    for (int nivel : {1, 2}) {
        ParametrosNombrados v;
        const QString sql = SqlDiasDeFecha(QStringLiteral("TB_ResPer"), nivel, v);
        e.T().Ejecuta(sql, v);
    }
    // Day numbers of the deepest level, counted from 28/04/1969.
    Recordset rs = Recordset::Abre(e.T(), QStringLiteral("SELECT F_N2, F_O2 FROM TB_ResPer WHERE F_Nv = 2"));
    const QDate dia0(1969, 4, 28);
    for (rs.Primero(); !rs.FinDatos(); rs.Siguiente()) {
        const QDate d = QDate::fromString(rs.Texto(QStringLiteral("F_N2")), QStringLiteral("dd/MM/yyyy"));
        EXPECT_EQ(rs.Entero(QStringLiteral("F_O2")), dia0.daysTo(d)) << rs.Texto(QStringLiteral("F_N2")).toStdString();
    }
    ModeloResultado total, niveles;
    ASSERT_TRUE(m.LeeTotal(total));
    m.VerNiveles(niveles);
    auto fecha = [](const QVariant& v) {
        const QDate d = QDate::fromString(v.toString(), QStringLiteral("dd/MM/yyyy"));
        return d.isValid() ? QDate(1111, 11, 11).daysTo(d) : qint64(0);  // no date sorts first
    };
    VerificaOrden(Lee(e.T(), m, niveles), 2, {},
                  [&](const Mostrada& a, const Mostrada& b) {
                      const qint64 x = fecha(a.n[size_t(a.nv - 1)]), y = fecha(b.n[size_t(b.nv - 1)]);
                      return x < y ? -1 : (x > y ? 1 : 0);
                  },
                  false);
    // text order would put 02/01/2013 first; by date the empty one, then 2012, then 2013
    EXPECT_EQ(niveles.Valor(niveles.Filas() - 2, 0).toString(), QStringLiteral("02/01/2013"));
}

TEST(Ordena, PorCifraMesYNombreEnAmbosSentidos) {
    struct Caso {
        TipoResultado tipo;
        const char* campo;
        bool asc;
    };
    const Caso casos[] = {
        {TipoResultado::Periodo, "F_C1", true},  {TipoResultado::Periodo, "F_C1", false},
        {TipoResultado::Periodo, "F_Nm", true},  {TipoResultado::Periodo, "F_Nm", false},
        {TipoResultado::Anual, "F_M2", true},    {TipoResultado::Anual, "F_M2", false},
        {TipoResultado::Anual, "", false},  // the default: the total, descending
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(std::string(k.campo) + (k.asc ? " asc" : " desc"));
        Montaje e;
        const bool anual = k.tipo == TipoResultado::Anual;
        const QString tabla = anual ? QStringLiteral("TB_ResAnu") : QStringLiteral("TB_ResPer");
        // Names spell out the Spanish order: letter case ignored, Ñ after N.
        const QStringList nm{QStringLiteral("Oso"), QStringLiteral("ana"), U("Ñandú"), QStringLiteral("Nube"),
                             QStringLiteral("zorro"), U("Álamo")};
        std::vector<FilaRes> hojas;
        for (int i = 0; i < 12; ++i) {
            std::vector<double> c(13, 0);
            c[0] = (i * 37) % 11 + 0.5;
            c[1] = (i * 17) % 7 - 3;  // February: negatives and ties
            c[12] = c[0] + c[1];
            FilaRes h = Hoja({i % 2 ? "X" : "Y", QStringLiteral("Z%1").arg(i % 3), QStringLiteral("P%1").arg(i)}, anual ? c : std::vector<double>{c[0], c[1]});
            h.nm = nm[i % nm.size()] + QString::number(i);
            hojas.push_back(h);
        }
        auto filas = ArmaResultado(3, hojas);
        for (FilaRes& f : filas)
            if (f.nv != 9) f.nm = nm[int(qHash(f.nm) % uint(nm.size()))] + (f.nv == 3 ? f.nm.right(2) : f.nm.right(4));
        Escribe(e.T(), tabla, filas);
        ConsultaResultado q = Ventas(k.tipo, {"F_LinPro", "F_CC1", "F_ClaPro"});
        MotorResultado m(e.T(), q);
        ModeloResultado total, niveles;
        ASSERT_TRUE(m.LeeTotal(total));
        m.VerNiveles(niveles);
        m.Ordena(QString::fromLatin1(k.campo), k.asc, niveles);
        const QString campo = QString::fromLatin1(k.campo).isEmpty() ? QStringLiteral("F_M13") : QString::fromLatin1(k.campo);
        EXPECT_EQ(m.CampoOrden(), campo);
        const int idx = int(m.CamposCifra().indexOf(campo));
        std::function<int(const Mostrada&, const Mostrada&)> compara;
        if (campo == QLatin1String("F_Nm"))
            compara = [](const Mostrada& a, const Mostrada& b) { return Funciones::ComparaEspanol(a.nm, b.nm); };
        else
            compara = [idx](const Mostrada& a, const Mostrada& b) {
                return a.c[size_t(idx)] < b.c[size_t(idx)] ? -1 : (a.c[size_t(idx)] > b.c[size_t(idx)] ? 1 : 0);
            };
        VerificaOrden(Lee(e.T(), m, niveles), 3, {}, compara, !k.asc);
        // the deepest level sorts by the field alone: its order column is cleared
        EXPECT_EQ(e.T().Valor(QStringLiteral("SELECT count(*) FROM %1 WHERE F_Nv = 3 AND %2 <> 0").arg(tabla, m.ColumnaOrden(3))).toInt(), 0);
    }
}

TEST(Ordena, UnNivelLimpiaSuColumnaYElTotalQuedaAlFinal) {
    Montaje e;
    Escribe(e.T(), QStringLiteral("TB_ResCxc"),
            ArmaResultado(1, {Hoja({"A"}, {5}, "M", "A"), Hoja({"B"}, {9}, "M", "B"), Hoja({"C"}, {1}, "M", "C")}));
    MotorResultado m(e.T(), Ventas(TipoResultado::Conceptos, {"F_ClaCli"}));
    ModeloResultado t, n;
    ASSERT_TRUE(m.LeeTotal(t));
    m.VerNiveles(n);
    EXPECT_EQ(n.Valor(0, 0).toString(), QStringLiteral("A"));  // by code before ordering
    m.Ordena(QString(), false, n);
    QStringList orden;
    for (int f = 0; f < n.Filas(); ++f) orden << n.Valor(f, 1).toString();
    EXPECT_EQ(orden, (QStringList{"B", "A", "C", "TOTAL CONSULTA"}));  // by F_C1, descending
    EXPECT_EQ(e.T().Valor(QStringLiteral("SELECT count(*) FROM TB_ResCxc WHERE F_Nv = 1 AND %1 <> 0").arg(m.ColumnaOrden(1))).toInt(), 0);
    // an option the window does not offer never reaches a statement
    EXPECT_THROW(m.Ordena(QStringLiteral("F_C1; DROP TABLE TB_ResCxc"), true, n), ErrorBD);
    EXPECT_THROW(m.Ordena(QStringLiteral("F_Nm"), true, n), ErrorBD);  // no "Abc" by concept
}

TEST(MotorResultado, ResultadoVacioNoTieneTotal) {
    Montaje e;
    const ConsultaResultado q = Ventas(TipoResultado::Comparativa, {"F_ClaCli"});
    MotorResultado m(e.T(), q);
    ModeloResultado t;
    EXPECT_FALSE(m.LeeTotal(t));
    EXPECT_EQ(t.Columnas(), 5);  // four measures and the hidden level
    for (int c = 0; c < 4; ++c) EXPECT_EQ(t.Columna(c).encabezado, q.cifras[size_t(c)].titulo) << c;
    EXPECT_FALSE(t.Columna(4).visible);
}

// The negation the sales engine writes for inverted figures: exactly the columns it
// names, every row, the total included; codes and order columns left alone. Which
// columns a query negates is the sales engine's (tests/sales).
TEST(AjusteResultado, NiegaLasColumnasNombradasYElTotal) {
    Montaje e;
    const std::vector<double> a{10.5, 11.5, 12.5, 13.5}, b{-2.25, -4.5, -6.75, -9};
    const auto filas = ArmaResultado(2, {Hoja({"A", "1"}, a), Hoja({"A", "2"}, b)});
    Escribe(e.T(), QStringLiteral("TB_ResPer"), filas);
    const QStringList niega{"F_C1", "F_C3", "F_C4"};
    e.T().Ejecuta(SqlNiega(QStringLiteral("TB_ResPer"), niega));
    Recordset rs = Recordset::Abre(e.T(), QStringLiteral("SELECT F_Nv, F_N2, F_C1, F_C2, F_C3, F_C4 FROM TB_ResPer ORDER BY rowid"));
    ASSERT_EQ(rs.Filas(), int(filas.size()));
    for (int f = 0; f < rs.Filas(); ++f)
        for (int i = 0; i < 4; ++i) {
            const double antes = filas[size_t(f)].c[size_t(i)];
            const bool negada = niega.contains(QStringLiteral("F_C%1").arg(i + 1));
            EXPECT_DOUBLE_EQ(rs.Valor(f, 2 + i).toDouble(), negada ? -antes : antes) << "fila " << f << " F_C" << i + 1;
        }
    EXPECT_EQ(rs.Valor(int(filas.size()) - 1, 0).toInt(), 9);
}

TEST(CalculaPorcen, CadaRenglonSobreSuSaldo) {
    Montaje e;
    // balance, current, six buckets
    const std::vector<FilaRes> hojas{
        Hoja({"A", "F-1"}, {1000, 600, 400, 0, 0, 0, 0, 0}),
        Hoja({"A", "F-2"}, {0, 50, -50, 0, 0, 0, 0, 0}),        // no balance: every bucket 0
        Hoja({"B", "F-3"}, {-200, -150, 0, 0, 0, 0, 0, -50}),  // a credit balance
        Hoja({"B", "F-4"}, {100, 0, 0, 0, 0, 0, 150, -50}),    // a bucket of the other sign
    };
    const auto filas = ArmaResultado(2, hojas);
    Escribe(e.T(), QStringLiteral("TB_ResCxc"), filas);
    e.T().Ejecuta(SqlPorcentajesDelSaldo(QStringLiteral("TB_ResCxc")));  // as the aging run writes it
    Recordset rs = Recordset::Abre(e.T(), QStringLiteral("SELECT * FROM TB_ResCxc ORDER BY rowid"));
    for (int f = 0; f < rs.Filas(); ++f) {
        const FilaRes& x = filas[size_t(f)];
        SCOPED_TRACE(x.nm.toStdString());
        EXPECT_DOUBLE_EQ(rs.Valor(f, rs.IndiceCampo(QStringLiteral("F_C1"))).toDouble(), x.c[0]);
        for (int k = 2; k <= 8; ++k)
            EXPECT_DOUBLE_EQ(rs.Valor(f, rs.IndiceCampo(QStringLiteral("F_C%1").arg(k))).toDouble(),
                             x.c[0] != 0 ? x.c[size_t(k - 1)] / x.c[0] * 100 : 0.0);
    }
    // the total row: a percentage of the total balance (900), not a sum of percentages
    EXPECT_DOUBLE_EQ(e.T().Valor(QStringLiteral("SELECT F_C2 FROM TB_ResCxc WHERE F_Nv = 9")).toDouble(), 500.0 / 900 * 100);
}

TEST(RegrabaConcepto, UnDigitoLlevaBlancoAntes) {
    struct Caso {
        TipoResultado tipo;
        const char* campo;
        std::vector<std::pair<const char*, const char*>> codigos;  // before → after
        const char* vacioArriba;  // the empty code of the upper rows afterwards
    };
    const Caso casos[] = {
        {TipoResultado::Periodo, "F_NCon", {{"7", " 7"}, {"0", "0"}, {"10", "10"}, {" 3", " 3"}, {"51", "51"}}, ""},
        {TipoResultado::Conceptos, "F_TipMov", {{"7", " 7"}, {"0", " 0"}, {"10", "10"}, {"", " "}, {"99", "99"}}, " "},
        // Blanks inside a code are skipped by the numeric reading: "1 0" is ten.
        {TipoResultado::Conceptos, "F_TipMov", {{"1 0", "1 0"}, {"7", " 7"}, {"10", "10"}, {"1 2 ", "1 2 "}}, " "},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.campo);
        Montaje e;
        std::vector<FilaRes> hojas;
        for (const auto& [antes, d] : k.codigos) hojas.push_back(Hoja({"A", antes}, {1, 0, 0, 0, 0, 0, 0, 0}));
        const bool cxc = k.tipo == TipoResultado::Conceptos;
        const QString tabla = cxc ? QStringLiteral("TB_ResCxc") : QStringLiteral("TB_ResPer");
        Escribe(e.T(), tabla, ArmaResultado(2, hojas));
        ConsultaResultado q = Ventas(k.tipo, {"F_ClaCli", k.campo});
        // As the analysis writes its concept level: by concept every code below ten.
        e.T().Ejecuta(SqlCodigoUnDigito(tabla, 2, cxc));
        MotorResultado m(e.T(), q);
        for (const auto& [antes, despues] : k.codigos)
            EXPECT_EQ(e.T().Valor(QStringLiteral("SELECT count(*) FROM %1 WHERE F_Nv = 2 AND F_N2 = ?").arg(tabla),
                                  {QString::fromLatin1(despues)}).toInt(), 1) << antes;
        EXPECT_EQ(e.T().Valor(QStringLiteral("SELECT F_N2 FROM %1 WHERE F_Nv = 1").arg(tabla)).toString(),
                  QString::fromLatin1(k.vacioArriba));
        // " 7" now sorts before "10"
        ModeloResultado t, n;
        ASSERT_TRUE(m.LeeTotal(t));
        m.VerNiveles(n);
        QStringList vistos;
        for (int f = 0; f < n.Filas(); ++f)
            if (n.Valor(f, 3 + int(m.CamposCifra().size())).toInt() == 2) vistos << n.Valor(f, 1).toString();
        QStringList ordenados = vistos;
        std::sort(ordenados.begin(), ordenados.end(), [](const QString& a, const QString& b) { return a.toUtf8() < b.toUtf8(); });
        EXPECT_EQ(vistos, ordenados);
        EXPECT_LT(vistos.indexOf(QStringLiteral(" 7")), vistos.indexOf(QStringLiteral("10")));
    }
}

TEST(RegrabaConcepto, CadaNivelDelConcepto) {
    // The concept on levels 1 and 2: both levels' one-digit codes are rewritten, on
    // every row that carries them, so each level sorts " 7" before "10".
    Montaje e;
    const std::vector<std::pair<const char*, const char*>> hojas{{"7", "7"}, {"7", "10"}, {"10", "7"}, {"10", "10"}};
    std::vector<FilaRes> filas;
    for (const auto& [a, b] : hojas) filas.push_back(Hoja({a, b}, {1, 0, 0, 0, 0, 0, 0, 0}));
    Escribe(e.T(), QStringLiteral("TB_ResCxc"), ArmaResultado(2, filas));
    for (int nivel : {1, 2}) e.T().Ejecuta(SqlCodigoUnDigito(QStringLiteral("TB_ResCxc"), nivel, true));
    for (int nivel = 1; nivel <= 2; ++nivel) {
        const QString col = QStringLiteral("F_N%1").arg(nivel);
        // Rows of the level and below carry the code: " 7" or "10", never "7".
        EXPECT_EQ(e.T().Valor(QStringLiteral("SELECT count(*) FROM TB_ResCxc WHERE F_Nv BETWEEN ? AND 4 AND %1 = '7'")
                                  .arg(col), {nivel}).toInt(), 0) << nivel;
        EXPECT_EQ(e.T().Valor(QStringLiteral("SELECT count(*) FROM TB_ResCxc WHERE F_Nv BETWEEN ? AND 4 AND %1 = ' 7'")
                                  .arg(col), {nivel}).toInt(), nivel == 1 ? 3 : 2) << nivel;
    }
}

// The window shows the description's title lines and columns, whatever the kind:
// the person's title goes second and the lines are eight; the figures and headings
// are the description's, in its order; the order button defaults to the option the
// window opens with, and only an enabled option of the description orders.
TEST(MotorResultado, MuestraLoQueDiceLaDescripcion) {
    Montaje e;
    struct Caso {
        QStringList titulos, esperados;
    };
    const Caso casos[] = {
        {{"A", "B", "C"}, {"A", "Mi titulo", "B", "C", "", "", "", ""}},
        {{"A", "B", "C", "D", "E", "F", "G"}, {"A", "Mi titulo", "B", "C", "D", "E", "F", "G"}},
        {{}, {"", "Mi titulo", "", "", "", "", "", ""}},
    };
    for (const Caso& k : casos) {
        ConsultaResultado q = Ventas(TipoResultado::Conceptos, {"F_ClaCli"});
        q.titulos = k.titulos;
        EXPECT_EQ(MotorResultado(e.T(), q).Titulos(QStringLiteral("Mi titulo")), k.esperados) << k.titulos.join('|').toStdString();
    }

    // Figures out of the table's order, an option disabled, the default not the first.
    Escribe(e.T(), QStringLiteral("TB_ResPer"), ArmaResultado(1, {Hoja({"A"}, {5, 2}), Hoja({"B"}, {1, 9})}));
    ConsultaResultado q = Ventas(TipoResultado::Periodo, {"F_ClaCli"});
    q.cifras = {{QStringLiteral("F_C2"), QStringLiteral("Dos")}, {QStringLiteral("F_C1"), QStringLiteral("Uno")}};
    q.orden = {{QStringLiteral("Uno"), QStringLiteral("F_C1"), false, false},
               {QStringLiteral("Dos"), QStringLiteral("F_C2"), true, true},
               {QStringLiteral("Abc"), QStringLiteral("F_Nm"), true, false}};
    MotorResultado m(e.T(), q);
    EXPECT_EQ(m.CamposCifra(), (QStringList{"F_C2", "F_C1"}));
    EXPECT_EQ(m.TitulosCifra(), (QStringList{"Dos", "Uno"}));
    EXPECT_EQ(m.CampoPorOmision(), QStringLiteral("F_C2"));
    ModeloResultado t, n;
    ASSERT_TRUE(m.LeeTotal(t));
    EXPECT_EQ(t.Columna(0).encabezado, QStringLiteral("Dos"));
    EXPECT_EQ(t.Texto(0, 0), QStringLiteral("11.00"));
    m.VerNiveles(n);
    EXPECT_EQ(n.Columna(0).encabezado, QStringLiteral("Nivel 1"));
    EXPECT_EQ(n.Columna(2).encabezado, QStringLiteral("Dos"));
    EXPECT_EQ(n.Columna(3).encabezado, QStringLiteral("Uno"));
    m.Ordena(QString(), false, n);  // the default: "Dos", descending
    EXPECT_EQ(m.CampoOrden(), QStringLiteral("F_C2"));
    EXPECT_EQ(n.Valor(0, 0).toString(), QStringLiteral("B"));
    EXPECT_THROW(m.Ordena(QStringLiteral("F_C1"), true, n), ErrorBD);  // disabled
    EXPECT_EQ(m.CampoOrden(), QStringLiteral("F_C2"));

    // A table name that is not one never reaches a statement.
    q.tabla = QStringLiteral("TB_ResPer; DROP TABLE TB_ResCom");
    MotorResultado malo(e.T(), q);
    ModeloResultado x;
    EXPECT_THROW(malo.LeeTotal(x), ErrorBD);
    EXPECT_TRUE(e.T().Valor(QStringLiteral("SELECT count(*) FROM TB_ResCom")).isValid());
}

}  // namespace
