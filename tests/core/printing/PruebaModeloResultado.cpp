#include "tests/core/printing/EntornoImpresion.h"
#include "core/db/ErrorBD.h"
#include "core/printing/FuenteModelo.h"
#include "tests/core/printing/LeeSalidas.h"
#include "tests/fixtures/VistaEnPdf.h"
#include "core/printing/ModeloResultado.h"
#include "core/printing/ui/Mod_ImpValtemora.h"
#include "core/db/Sentencia.h"
#include <QAbstractItemModelTester>
#include <QHeaderView>
#include <QSignalSpy>
#include <gtest/gtest.h>
#include <cmath>
#include <limits>

using lee::Ref;

namespace {

// Qt's model tester in warning mode, with every complaint it makes gathered, so a
// broken contract fails the test with the tester's own words.
class Vigilante {
public:
    explicit Vigilante(QAbstractItemModel* m) {
        quejas().clear();
        anterior_ = qInstallMessageHandler(&Vigilante::Anota);
        tester_ = std::make_unique<QAbstractItemModelTester>(m, QAbstractItemModelTester::FailureReportingMode::Warning);
    }
    ~Vigilante() {
        tester_.reset();
        qInstallMessageHandler(anterior_);
    }
    QStringList Quejas() const { return quejas(); }

private:
    static QStringList& quejas() {
        static QStringList q;
        return q;
    }
    static void Anota(QtMsgType, const QMessageLogContext& c, const QString& m) {
        if (c.category && QByteArray(c.category).startsWith("qt.modeltest")) quejas() << m;
    }
    QtMessageHandler anterior_ = nullptr;
    std::unique_ptr<QAbstractItemModelTester> tester_;
};

#define SIN_QUEJAS(v) EXPECT_TRUE((v).Quejas().isEmpty()) << (v).Quejas().join(QLatin1Char('\n')).toStdString()

// A leveled result as the sales windows read it: codes, name, date, amounts, level.
void CreaResultado(Conexion& cn, int filas) {
    cn.EjecutaScript(QStringLiteral(
        "CREATE TABLE R (F_N1 TEXT(10), F_N2 TEXT(10), F_Nm TEXT(60), F_FecApl DATE, F_C1 DOUBLE, F_C2 DOUBLE,"
        " F_Nv INTEGER, F_RCV TEXT(1));"));
    Transaccion t(cn);
    for (int i = 1; i <= filas; ++i) {
        const bool nivel1 = i % 5 == 1;
        cn.Ejecuta(QStringLiteral("INSERT INTO R VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                   {QStringLiteral("%1").arg(i / 5, 5, 10, QLatin1Char('0')),
                    nivel1 ? QVariant() : QVariant(QStringLiteral("P%1").arg(i % 5)),
                    QStringLiteral("Ñandú %1").arg(i), QStringLiteral("2013-03-%1").arg(1 + i % 28, 2, 10, QLatin1Char('0')),
                    1234.5 * i, i % 3 == 0 ? QVariant() : QVariant(-0.001 * i), nivel1 ? 1 : 2,
                    QStringLiteral("C")});
    }
    t.Confirma();
}

TEST(ModeloResultado, CargaDeUnaTablaValoresYTextos) {
    EntornoImpresion e;
    CreaResultado(e.Cn(), 10);
    ModeloResultado m;
    Vigilante v(&m);
    QSignalSpy reinicios(&m, &QAbstractItemModel::modelReset);
    QSignalSpy insertadas(&m, &QAbstractItemModel::rowsInserted);
    m.Carga(e.Cn(), QStringLiteral("SELECT * FROM R ORDER BY rowid"));
    EXPECT_EQ(reinicios.size(), 1);
    EXPECT_EQ(insertadas.size(), 0);
    ASSERT_EQ(m.rowCount(), 10);
    ASSERT_EQ(m.columnCount(), 8);
    EXPECT_EQ(m.Columna(2).llave, QStringLiteral("F_Nm"));
    EXPECT_EQ(m.headerData(4, Qt::Horizontal).toString(), QStringLiteral("F_C1"));

    ColumnaResultado c1 = m.Columna(4);
    c1.formato = QStringLiteral("#,###,##0.00");
    m.PonColumna(4, c1);
    ColumnaResultado c2 = m.Columna(5);
    c2.formato = QStringLiteral("#,###,##0.00");
    m.PonColumna(5, c2);

    struct Caso {
        int fila, col;
        QVariant valor;       // as stored (type included)
        const char* texto;    // as shown
    };
    const Caso casos[] = {
        {0, 0, QStringLiteral("00000"), "00000"},                 // a code keeps its zeros
        {0, 1, QVariant(), ""},                                    // Null
        {1, 1, QStringLiteral("P2"), "P2"},
        {9, 2, QStringLiteral("Ñandú 10"), "Ñandú 10"},            // UTF-8 round trip
        {0, 3, QStringLiteral("2013-03-02"), "02/03/2013"},        // a DATE column shows dd/MM/yyyy
        {7, 4, QVariant(1234.5 * 8), "9,876.00"},
        {1, 5, QVariant(-0.002), "0.00"},                          // never "-0.00"
        {2, 5, QVariant(), ""},
        {0, 6, QVariant(qint64(1)), "1"},                          // an INTEGER column answers integers
        {3, 7, QStringLiteral("C"), "C"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::Message() << c.fila << "," << c.col);
        const QVariant v = m.Valor(c.fila, c.col);
        EXPECT_EQ(v.isValid(), c.valor.isValid());
        if (c.valor.isValid()) {
            EXPECT_EQ(v.typeId(), c.valor.typeId());
            EXPECT_EQ(v, c.valor);
        }
        EXPECT_EQ(m.EsNulo(c.fila, c.col), !c.valor.isValid());
        EXPECT_EQ(m.Texto(c.fila, c.col), QString::fromUtf8(c.texto));
        EXPECT_EQ(m.data(m.index(c.fila, c.col)).toString(), QString::fromUtf8(c.texto));
        EXPECT_EQ(m.data(m.index(c.fila, c.col), Qt::EditRole), v);
    }
    SIN_QUEJAS(v);
}

TEST(ModeloResultado, ColumnasDeClasesMezcladasGuardanCadaValor) {
    // Expression columns have no declared type: each value keeps its own kind, and
    // a column whose values do not share one still answers each as stored.
    EntornoImpresion e;
    ModeloResultado m;
    Vigilante v(&m);
    m.Carga(e.Cn(), QStringLiteral(
        "SELECT 1 AS a, 'x' AS b, NULL AS c, 9007199254740993 AS d, x'00ff' AS f UNION ALL "
        "SELECT 2.5, 7, 3, 1, NULL UNION ALL "
        "SELECT NULL, NULL, 'tres', NULL, NULL"));
    ASSERT_EQ(m.Filas(), 3);
    // integers then a real: the column answers doubles
    EXPECT_EQ(m.Valor(0, 0).typeId(), QMetaType::Double);
    EXPECT_EQ(m.Valor(0, 0).toDouble(), 1.0);
    EXPECT_EQ(m.Valor(1, 0).toDouble(), 2.5);
    EXPECT_FALSE(m.Valor(2, 0).isValid());
    // text then a number: both kept as they were
    EXPECT_EQ(m.Valor(0, 1), QVariant(QStringLiteral("x")));
    EXPECT_EQ(m.Valor(1, 1), QVariant(qint64(7)));
    EXPECT_EQ(m.Texto(1, 1), QStringLiteral("7"));
    // Nulls first, then a number, then a text
    EXPECT_FALSE(m.Valor(0, 2).isValid());
    EXPECT_EQ(m.Valor(1, 2), QVariant(qint64(3)));
    EXPECT_EQ(m.Valor(2, 2), QVariant(QStringLiteral("tres")));
    // an integer past 2^53 is not rounded through a double
    EXPECT_EQ(m.Valor(0, 3), QVariant(qint64(9007199254740993LL)));
    EXPECT_EQ(m.Valor(1, 3), QVariant(qint64(1)));
    EXPECT_EQ(m.Valor(0, 4), QVariant(QByteArray("\x00\xff", 2)));
    SIN_QUEJAS(v);
}

TEST(ModeloResultado, AvisosDeFilasLotesYLimpieza) {
    EntornoImpresion e;
    CreaResultado(e.Cn(), 20);
    ModeloResultado m;
    Vigilante v(&m);
    QSignalSpy reinicios(&m, &QAbstractItemModel::modelReset);
    QSignalSpy insertadas(&m, &QAbstractItemModel::rowsInserted);
    QSignalSpy quitadas(&m, &QAbstractItemModel::rowsRemoved);
    QSignalSpy cambios(&m, &QAbstractItemModel::dataChanged);

    m.Carga(e.Cn(), QStringLiteral("SELECT * FROM R WHERE rowid <= 10 ORDER BY rowid"));
    // more rows of the same statement shape arrive as one insert at the end
    Sentencia s = e.Cn().Prepara(QStringLiteral("SELECT * FROM R WHERE rowid > ? ORDER BY rowid"));
    s.Liga({15});
    EXPECT_EQ(m.Agrega(s), 5);
    ASSERT_EQ(insertadas.size(), 1);
    EXPECT_EQ(insertadas[0][1].toInt(), 10);
    EXPECT_EQ(insertadas[0][2].toInt(), 14);
    EXPECT_EQ(m.Valor(10, 2), QVariant(QStringLiteral("Ñandú 16")));
    EXPECT_EQ(m.Agrega(s), 5);  // the statement can be run again
    EXPECT_EQ(m.Filas(), 20);

    // removals through the model's own call and through Qt's
    m.QuitaFilas(0, 2);
    EXPECT_TRUE(m.removeRows(17, 1));
    EXPECT_FALSE(m.removeRows(17, 5));
    ASSERT_EQ(quitadas.size(), 2);
    EXPECT_EQ(m.Filas(), 17);
    EXPECT_EQ(m.Valor(0, 2), QVariant(QStringLiteral("Ñandú 3")));
    EXPECT_EQ(m.Valor(16, 2), QVariant(QStringLiteral("Ñandú 19")));

    // a batch gathers everything under one reset; a batch that changes nothing sends nothing
    reinicios.clear();
    cambios.clear();
    insertadas.clear();
    m.EmpiezaLote();
    m.EmpiezaLote();
    m.TerminaLote();
    m.TerminaLote();
    EXPECT_EQ(reinicios.size(), 0);
    m.EmpiezaLote();
    const int nueva = m.AgregaFilas(3);
    m.PonValor(nueva, 2, QStringLiteral("nueva"));
    m.PonEstilo(nueva, {QColor(), Qt::gray, std::nullopt, 0});
    m.QuitaFilas(0, 1);
    EXPECT_EQ(reinicios.size(), 0);  // the reset ends with the batch
    m.TerminaLote();
    EXPECT_EQ(reinicios.size(), 1);
    EXPECT_EQ(insertadas.size(), 0);
    EXPECT_EQ(cambios.size(), 0);
    EXPECT_EQ(m.Filas(), 19);
    EXPECT_EQ(m.Valor(nueva - 1, 2), QVariant(QStringLiteral("nueva")));

    // outside a batch each change is told on its own
    m.PonValor(0, 4, 1.5);
    ASSERT_EQ(cambios.size(), 1);
    EXPECT_EQ(cambios[0][0].toModelIndex(), m.index(0, 4));

    m.Limpia(false);
    EXPECT_EQ(m.Filas(), 0);
    EXPECT_EQ(m.Columnas(), 8);
    m.Limpia(true);
    EXPECT_EQ(m.Columnas(), 0);
    EXPECT_EQ(reinicios.size(), 3);
    SIN_QUEJAS(v);
}

TEST(ModeloResultado, UnaCargaFallidaDejaElModeloCoherente) {
    EntornoImpresion e;
    CreaResultado(e.Cn(), 5);
    ModeloResultado m;
    Vigilante v(&m);
    m.Carga(e.Cn(), QStringLiteral("SELECT F_N1, F_C1 FROM R ORDER BY rowid"));
    // a statement that fails on its third row (integer overflow) appends nothing
    Sentencia s = e.Cn().Prepara(
        QStringLiteral("SELECT F_N1, CASE WHEN rowid < 3 THEN F_C1 ELSE abs(rowid - 9223372036854775807 - 4) END"
                       " FROM R ORDER BY rowid"));
    EXPECT_THROW(m.Agrega(s), ErrorBD);
    EXPECT_EQ(m.Filas(), 5);
    EXPECT_EQ(m.Valor(4, 1).toDouble(), 1234.5 * 5);
    // the model still takes rows after the failure
    Sentencia bien = e.Cn().Prepara(QStringLiteral("SELECT F_N1, F_C1 FROM R WHERE rowid = 1"));
    EXPECT_EQ(m.Agrega(bien), 1);
    EXPECT_EQ(m.Valor(5, 1).toDouble(), 1234.5);

    EXPECT_THROW(m.Carga(e.Cn(), QStringLiteral("SELECT * FROM NoExiste")), ErrorBD);
    EXPECT_THROW(m.Carga(e.Cn(), QStringLiteral("SELECT F_N1, abs(rowid - 9223372036854775807 - 4) FROM R")), ErrorBD);
    EXPECT_EQ(m.Filas(), 0);
    SIN_QUEJAS(v);
}

TEST(ModeloResultado, EstilosPorFilaSiguenALasFilas) {
    ModeloResultado m;
    Vigilante v(&m);
    for (const char* k : {"F_N1", "F_N2", "F_Nm", "F_C1"}) {
        ColumnaResultado c;
        c.llave = c.encabezado = QString::fromLatin1(k);
        m.AgregaColumna(c);
    }
    m.AgregaFilas(4);
    for (int f = 0; f < 4; ++f) m.PonValor(f, 2, QStringLiteral("fila %1").arg(f));
    QFont negrita;
    negrita.setBold(true);
    // a level-2 row: shaded from its own code column on
    m.PonEstilo(1, {QColor(0x40, 0x40, 0), QColor(0xE0, 0xE0, 0xE0), negrita, 1});
    m.PonEstilo(3, {Qt::white, QColor(0x40, 0x40, 0x40), std::nullopt, 0});

    auto frente = [&](int f, int c) { return m.data(m.index(f, c), Qt::ForegroundRole).value<QColor>(); };
    auto fondo = [&](int f, int c) { return m.data(m.index(f, c), Qt::BackgroundRole).value<QColor>(); };
    EXPECT_FALSE(m.data(m.index(1, 0), Qt::ForegroundRole).isValid());  // before its own column
    EXPECT_FALSE(m.data(m.index(1, 0), Qt::BackgroundRole).isValid());
    EXPECT_FALSE(m.data(m.index(1, 0), Qt::FontRole).isValid());
    EXPECT_EQ(frente(1, 1), QColor(0x40, 0x40, 0));
    EXPECT_EQ(fondo(1, 3), QColor(0xE0, 0xE0, 0xE0));
    EXPECT_TRUE(m.data(m.index(1, 3), Qt::FontRole).value<QFont>().bold());
    EXPECT_FALSE(m.data(m.index(0, 2), Qt::ForegroundRole).isValid());  // a row without style
    EXPECT_EQ(frente(3, 0), QColor(Qt::white));
    EXPECT_EQ(fondo(3, 3), QColor(0x40, 0x40, 0x40));

    // styles move with their rows through removals and inserts
    m.QuitaFilas(0, 1);
    EXPECT_EQ(m.Estilo(0).desde, 1);
    EXPECT_EQ(m.Estilo(0).fondo, QColor(0xE0, 0xE0, 0xE0));
    EXPECT_EQ(m.Texto(0, 2), QStringLiteral("fila 1"));
    EXPECT_TRUE(m.insertRows(0, 2));
    EXPECT_FALSE(m.Estilo(0).fondo.isValid());
    EXPECT_EQ(m.Estilo(2).fondo, QColor(0xE0, 0xE0, 0xE0));
    EXPECT_EQ(frente(4, 3), QColor(Qt::white));
    EXPECT_EQ(m.Texto(4, 2), QStringLiteral("fila 3"));
    EXPECT_FALSE(m.data(m.index(3, 3), Qt::ForegroundRole).isValid());
    SIN_QUEJAS(v);
}

TEST(ModeloResultado, EscriturasQueCambianLaClaseDeLaColumna) {
    ModeloResultado m;
    Vigilante v(&m);
    m.AgregaColumna({QStringLiteral("A"), QStringLiteral("A")});
    m.AgregaColumna({QStringLiteral("B"), QStringLiteral("B")});
    m.AgregaFilas(4);
    m.PonValor(0, 0, 7);
    m.PonValor(1, 0, 8);
    EXPECT_EQ(m.Valor(0, 0), QVariant(qint64(7)));
    m.PonValor(2, 0, QStringLiteral("00012"));  // a text among numbers keeps everything
    m.PonValor(3, 0, QDate(2013, 3, 15));
    EXPECT_EQ(m.Valor(0, 0).toInt(), 7);
    EXPECT_EQ(m.Valor(2, 0), QVariant(QStringLiteral("00012")));
    EXPECT_EQ(m.Texto(3, 0), QStringLiteral("15/03/2013"));
    m.PonValor(0, 1, QStringLiteral("x"));
    m.PonValor(0, 1, QVariant());
    EXPECT_TRUE(m.EsNulo(0, 1));
    m.PonValor(1, 1, 2.25);  // a number where only Nulls and texts were
    EXPECT_EQ(m.Valor(1, 1).toDouble(), 2.25);
    // out of range: nothing happens, nothing is answered
    m.PonValor(9, 0, 1);
    m.PonValor(0, 9, 1);
    EXPECT_FALSE(m.Valor(9, 0).isValid());
    EXPECT_EQ(m.Texto(-1, 0), QString());
    SIN_QUEJAS(v);
}

TEST(ModeloResultado, CadaTextoDistintoSeGuardaUnaVez) {
    // 100,000 rows of a code with 50 values, a name with 1,000 and an amount cost
    // a few bytes a cell, not a value object per cell.
    EntornoImpresion e;
    e.Cn().EjecutaScript(QStringLiteral(
        "CREATE TABLE G (F_N1 TEXT(10), F_Nm TEXT(60), F_C1 DOUBLE);"
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 100000)"
        " INSERT INTO G SELECT printf('%05d', i % 50), 'NOMBRE DEL CLIENTE ' || (i % 1000), i * 1.5 FROM n;"));
    ModeloResultado m;
    m.Carga(e.Cn(), QStringLiteral("SELECT * FROM G"));
    ASSERT_EQ(m.Filas(), 100000);
    EXPECT_EQ(m.Texto(99999, 0), QStringLiteral("00000"));
    EXPECT_EQ(m.Texto(12344, 1), QStringLiteral("NOMBRE DEL CLIENTE 345"));  // row 12,345
    EXPECT_LT(m.BytesOcupados(), size_t(100000) * 3 * 10);
}

TEST(ModeloResultado, FilasQueCruzanBloquesSeMuevenConSusValores) {
    // Removals and inserts in the middle of a long result move every value, Null
    // and row style after them, across the blocks the columns are kept in.
    EntornoImpresion e;
    e.Cn().EjecutaScript(QStringLiteral(
        "CREATE TABLE L (F_Cv TEXT(10), F_C1 DOUBLE);"
        "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 299999)"
        " INSERT INTO L SELECT 'C' || i, iif(i % 7 = 0, NULL, i * 0.5) FROM n;"));
    const int total = 300000;
    ModeloResultado m;
    m.Carga(e.Cn(), QStringLiteral("SELECT * FROM L ORDER BY rowid"));
    for (int f = 0; f < m.Filas(); f += 1000) m.PonEstilo(f, {QColor(), Qt::yellow, std::nullopt, 1});
    // the expected row i, after the changes below, holds the original row orig[i] (-1: inserted)
    std::vector<int> orig(size_t(total), 0);
    for (int i = 0; i < total; ++i) orig[size_t(i)] = i;
    auto quita = [&](int f, int n) {
        m.QuitaFilas(f, n);
        orig.erase(orig.begin() + f, orig.begin() + f + n);
    };
    auto inserta = [&](int f, int n) {
        m.insertRows(f, n);
        orig.insert(orig.begin() + f, size_t(n), -1);
    };
    // blocks hold 65,536 numbers or 131,072 text ids
    quita(10, 70000);     // across a whole block
    inserta(65530, 9);    // across a block's end
    quita(0, 1);
    inserta(131070, 3);
    ASSERT_EQ(m.Filas(), int(orig.size()));
    for (int f = 0; f < m.Filas(); ++f) {
        const int o = orig[size_t(f)];
        if (o < 0) {
            ASSERT_TRUE(m.EsNulo(f, 0) && m.EsNulo(f, 1) && !m.Estilo(f).fondo.isValid()) << f;
            continue;
        }
        ASSERT_EQ(m.Texto(f, 0), QStringLiteral("C%1").arg(o)) << f;
        ASSERT_EQ(m.EsNulo(f, 1), o % 7 == 0) << f;
        if (o % 7) ASSERT_EQ(m.Valor(f, 1).toDouble(), o * 0.5) << f;
        ASSERT_EQ(m.Estilo(f).fondo.isValid(), o % 1000 == 0) << f;
    }
}

TEST(ModeloResultado, TextosLargosYNumerosQueNoSonNulos) {
    ModeloResultado m;
    m.AgregaColumna({QStringLiteral("T"), QStringLiteral("T")});
    m.AgregaColumna({QStringLiteral("N"), QStringLiteral("N")});
    const QString largos[] = {QString(), QString(254, QLatin1Char('a')), QString(255, QLatin1Char('b')),
                              QString(70000, QChar(0x00D1)),  // 140,000 bytes of UTF-8
                              QStringLiteral("corto"), QString(3000, QLatin1Char('c'))};
    const int n = int(std::size(largos));
    m.AgregaFilas(n);
    for (int f = 0; f < n; ++f) m.PonValor(f, 0, largos[f].isNull() ? QVariant(QStringLiteral("")) : QVariant(largos[f]));
    for (int f = 0; f < n; ++f) {
        SCOPED_TRACE(f);
        EXPECT_FALSE(m.EsNulo(f, 0));  // an empty text is not Null
        EXPECT_EQ(m.Texto(f, 0), largos[f].isNull() ? QString(QStringLiteral("")) : largos[f]);
    }
    m.PonValor(0, 1, std::numeric_limits<double>::quiet_NaN());
    m.PonValor(1, 1, -0.0);
    m.PonValor(2, 1, std::numeric_limits<double>::infinity());
    EXPECT_FALSE(m.EsNulo(0, 1));
    EXPECT_TRUE(std::isnan(m.Valor(0, 1).toDouble()));
    EXPECT_FALSE(m.EsNulo(1, 1));
    EXPECT_FALSE(m.EsNulo(2, 1));
    EXPECT_TRUE(m.EsNulo(3, 1));
}

// A result shown through the model prints and exports as the windows show it.
void ResultadoConFormato(ModeloResultado& m, Conexion& cn) {
    m.Carga(cn, QStringLiteral("SELECT F_N1, F_N2, F_Nm, F_C1, F_Nv FROM R ORDER BY rowid"));
    const char* titulos[] = {"Zona", "Producto", "Nombre / Descripción", "Ventas", "F_Nv"};
    for (int c = 0; c < m.Columnas(); ++c) {
        ColumnaResultado col = m.Columna(c);
        col.encabezado = QString::fromUtf8(titulos[c]);
        if (c == 2) col.ancho = 250;
        if (c == 3) {
            col.formato = QStringLiteral("#,###,##0.00");
            col.alineacion = col.alineacionEncabezado = 1;
        }
        if (c == 4) col.visible = false;
        m.PonColumna(c, col);
    }
}

TEST(FuenteModelo, ExportaYImprimeLoQueElModeloMuestra) {
    EntornoImpresion e;
    CreaResultado(e.Cn(), 120);
    ModeloResultado m;
    ResultadoConFormato(m, e.Cn());
    const FuenteModelo f(m);
    ASSERT_EQ(f.NumColumnas(), 5);
    EXPECT_EQ(f.Columna(2).anchoTwips, 250 * 14);
    EXPECT_EQ(f.Columna(3).alineacion, 1);
    EXPECT_FALSE(f.Columna(4).visible);

    const QString xlsx = e.Ruta(QStringLiteral("m.xlsx"));
    ASSERT_TRUE(ExportaFuente(e.Ent(), nullptr, f, Titulos({"VENTAS"}), 20, xlsx));
    EXPECT_TRUE(e.srv.mensajes.empty());
    const lee::Hoja h = lee::LeeHoja(xlsx);
    // company, one title, blank line, headings on row 4, data from row 5
    EXPECT_EQ(h.Texto(Ref(4, 3)), QStringLiteral("Nombre / Descripción"));
    EXPECT_EQ(h.Texto(Ref(4, 4)), QStringLiteral("Ventas"));
    EXPECT_FALSE(h.Tiene(Ref(4, 5)));
    EXPECT_EQ(h.ultimaFila, 4 + 120);
    for (int r : {0, 1, 119}) {
        SCOPED_TRACE(r);
        EXPECT_EQ(h.Texto(Ref(5 + r, 1)), m.Texto(r, 0));
        EXPECT_FALSE(h.En(Ref(5 + r, 1)).EsNumero());  // "00000" stays a code
        EXPECT_EQ(h.Texto(Ref(5 + r, 3)), QStringLiteral("Ñandú %1").arg(r + 1));
        EXPECT_TRUE(h.En(Ref(5 + r, 4)).EsNumero());
        EXPECT_DOUBLE_EQ(h.Texto(Ref(5 + r, 4)).toDouble(), 1234.5 * (r + 1));
        EXPECT_EQ(h.En(Ref(5 + r, 4)).estilo.formato, QStringLiteral("#,##0.00"));
        EXPECT_FALSE(h.Tiene(Ref(5 + r, 5)));  // the hidden level column
    }
    EXPECT_FALSE(h.Tiene(Ref(5, 2)));  // a Null code: no cell

    const QString pdf = e.Ruta(QStringLiteral("m.pdf"));
    bool impreso = false;
    {
        const VistaEnPdf vista(pdf, [&] { impreso = true; });
        ImprimeTabla(e.Ent(), nullptr, f, Titulos({"VENTAS"}), 1);
    }
    ASSERT_TRUE(impreso);
    const QStringList p = lee::PaginasPdf(pdf);
    ASSERT_GE(p.size(), 2);
    const QString todo = lee::Plano(p.join(QLatin1Char(' ')));
    for (const char* t : {"Nombre / Descripción", "Ventas", "Ñandú 1", "Ñandú 120", "148,140.00", "1,234.50"})
        EXPECT_TRUE(todo.contains(QString::fromUtf8(t))) << t;
    EXPECT_FALSE(todo.contains(QStringLiteral("F_Nv")));
}

TEST(IGrid, VistaDeUnModeloAjeno) {
    EntornoImpresion e;
    CreaResultado(e.Cn(), 30);
    ModeloResultado m;
    ResultadoConFormato(m, e.Cn());
    IGrid a, b;
    a.PonModelo(&m);
    b.PonModelo(&m);
    // the grid reads the model's columns and shows its presentation
    EXPECT_EQ(a.ColCount(), 5);
    EXPECT_EQ(a.RowCount(), 30);
    EXPECT_EQ(a.ColHeaderText(4), QStringLiteral("Ventas"));
    EXPECT_EQ(a.CellText(2, 4), QStringLiteral("2,469.00"));
    EXPECT_EQ(a.columnWidth(2), 250);
    EXPECT_TRUE(a.isColumnHidden(4));
    // a width the person drags on one grid is the model's, and so the other grid's
    a.horizontalHeader()->resizeSection(0, 66);
    EXPECT_EQ(m.Columna(0).ancho, 66);
    EXPECT_EQ(b.columnWidth(0), 66);
    // a column the model shows again shows on both
    ColumnaResultado nivel = m.Columna(4);
    nivel.visible = true;
    m.PonColumna(4, nivel);
    EXPECT_FALSE(a.isColumnHidden(4));
    EXPECT_FALSE(b.isColumnHidden(4));
    // a reload through the model reaches both views with its widths reapplied
    ResultadoConFormato(m, e.Cn());
    EXPECT_EQ(b.columnWidth(2), 250);
    EXPECT_TRUE(b.isColumnHidden(4));
    // print and export of the grid read the same model
    const QString xlsx = e.Ruta(QStringLiteral("g.xlsx"));
    ASSERT_TRUE(ExportaIGrid(e.Ent(), nullptr, a, Titulos({}), xlsx));
    EXPECT_EQ(lee::LeeHoja(xlsx).Texto(Ref(4, 3)), QStringLiteral("Ñandú 1"));
    // a model that goes away leaves the grid on an empty one of its own
    {
        ModeloResultado corto;
        corto.AgregaColumna({QStringLiteral("X"), QStringLiteral("X")});
        a.PonModelo(&corto);
        EXPECT_EQ(a.ColCount(), 1);
    }
    EXPECT_EQ(a.ColCount(), 0);
    a.AddCol(QStringLiteral("Y"), QStringLiteral("Y"));
    EXPECT_EQ(a.ColCount(), 1);
}

TEST(IGrid, LasOperacionesDeLaRejillaCumplenElContratoDeQt) {
    IGrid g;
    Vigilante v(g.model());
    QSignalSpy reinicios(g.model(), &QAbstractItemModel::modelReset);
    g.AddCol(QStringLiteral("A"), QStringLiteral("A"));
    g.AddCol(QStringLiteral("B"), QStringLiteral("B"), 50, 1, false);
    g.AddRow(3);
    g.SetCellText(2, 1, QStringLiteral("x"));
    static_cast<ModeloResultado*>(g.model())->PonEstilo(1, {QColor(), Qt::gray, std::nullopt, 0});
    g.RemoveRow(1);
    EXPECT_EQ(g.CellText(1, 1), QStringLiteral("x"));
    EXPECT_EQ(reinicios.size(), 0);
    g.SetRedraw(false);
    for (int i = 0; i < 50; ++i) g.SetCellValue(g.AddRow(), 2, i * 1.5);
    g.RemoveRow(3);
    g.SetRedraw(true);
    EXPECT_EQ(reinicios.size(), 1);
    EXPECT_EQ(g.RowCount(), 51);
    EXPECT_TRUE(g.isColumnHidden(1));
    g.SetCurRow(4);
    g.Clear(false);
    g.Clear(true);
    EXPECT_EQ(reinicios.size(), 3);
    SIN_QUEJAS(v);
}

}  // namespace
