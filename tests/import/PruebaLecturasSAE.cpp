// The serial and batch lookups, answered from tables read once per run, give the
// answer of the accounting database's own per-line statement: trailing blanks,
// Nulls, code-page bytes, order of serial numbers, several link or batch rows.
#include "tests/import/ComunImporta.h"
#include "core/Rutinas.h"
#include <QFile>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

using V = ValorSAE;

// What the accounting database answers to the per-line statement of a serial.
QString SerieDelMotor(ConexionSAE& cn, const QString& art, const QString& doc, int concepto, int almacen) {
    CursorSAE c = cn.Consulta(QStringLiteral("SELECT NUM_SER FROM HNUMSER01 WHERE CVE_ART = ? AND CVE_DOC = ? AND "
                                             "TIP_MOV = ? AND ALMACEN = ? ORDER BY NUM_SER"),
                              {art, doc, concepto, almacen});
    if (c.Siguiente())
        if (std::optional<QString> s = c.Texto(0)) return *s;
    return QStringLiteral(" ");
}

std::pair<QString, QDate> LoteDelMotor(ConexionSAE& cn, int enlace) {
    CursorSAE c = cn.Consulta(QStringLiteral("SELECT * FROM ENLACE_LTPD01 AS A INNER JOIN LTPD01 AS B ON "
                                             "A.REG_LTPD = B.REG_LTPD WHERE A.E_LTPD = ?"),
                              {enlace});
    std::pair<QString, QDate> r{QStringLiteral(" "), QDate(1111, 11, 11)};
    if (c.Siguiente()) {
        if (std::optional<QString> l = c.TextoCorregido(QStringLiteral("LOTE"))) {
            r.first = *l;
            if (std::optional<QDate> f = c.Fecha(QStringLiteral("FCHCADUC"))) r.second = *f;
        }
    }
    return r;
}

TEST(LecturasSAE, LasTablasLeidasUnaVezRespondenComoElMotor) {
    BancoImporta b;
    const QStringList serie{"NUM_SER", "CVE_ART", "CVE_DOC", "TIP_MOV", "ALMACEN"};
    const std::vector<std::vector<V>> series = {
        {"S1", "P5   ", "D5", 51, 1},                        // stored key with trailing blanks
        {"S2", "", "D6", 51, 1},                             // empty key: equal to a key of blanks
        {"S3", " P7", "D7", 51, 1},                          // a leading blank counts
        {"s4", "p8", "D8", 51, 1},                           // letter case counts
        {"S5", V(), "D9", 51, 1},                            // Null key matches nothing
        {"S6", "P9", "D9", V(), 1},                          // Null concept matches nothing
        {QByteArray("\xE1x"), "PB", "DB", 51, 1},            // byte order of the code page
        {"Zz", "PB", "DB", 51, 1},
        {"b", "PC", "DC", 2, 3},                             // lower case after upper case
        {"B  ", "PC", "DC", 2, 3},
        {"N1", QByteArray("P\xD1"), QByteArray("D\xD1"), 4, 1},  // Ñ in both keys
        {"  sp ", "PD", "DD", 7, -2},                        // stored as it is, blanks kept
    };
    for (const auto& s : series) b.Fila(QStringLiteral("HNUMSER"), serie, s);
    const QStringList enlace{"E_LTPD", "REG_LTPD"}, lote{"REG_LTPD", "LOTE", "FCHCADUC"};
    const QDateTime cad(QDate(2015, 6, 7), QTime(13, 0), Qt::UTC);
    for (const auto& e : std::vector<std::vector<V>>{{10, 20}, {10, 21}, {11, V()}, {V(), 22}, {12, 23}, {13, 24},
                                                     {13, 25}})
        b.Fila(QStringLiteral("ENLACE_LTPD"), enlace, e);
    for (const auto& l : std::vector<std::vector<V>>{{21, "L-21", cad}, {22, "L-22", cad}, {23, "L-A", cad},
                                                     {23, "L-B", V()}, {24, V(), cad}, {25, "L-25", cad}})
        b.Fila(QStringLiteral("LTPD"), lote, l);
    Importacion& imp = b.Abre();

    struct Caso {
        QString art, doc;
        int concepto, almacen;
    };
    const Caso casos[] = {
        {"P5", "D5", 51, 1},         {"P5    ", "D5 ", 51, 1}, {QString(16, QLatin1Char(' ')), "D6", 51, 1},
        {"P7", "D7", 51, 1},         {" P7", "D7", 51, 1},     {"P8", "D8", 51, 1},
        {"p8", "D8", 51, 1},         {"", "D9", 51, 1},        {"P9", "D9", 51, 1},
        {"PB", "DB", 51, 1},         {"PC", "DC", 2, 3},       {QStringLiteral("PÑ"), QStringLiteral("DÑ"), 4, 1},
        {"PD", "DD", 7, -2},         {"PD", "DD", 7, 2},       {"P5", "D5", 52, 1},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE((c.art + QLatin1Char('/') + c.doc).toStdString());
        QString s = QStringLiteral("?");
        imp.LeeNumSerie(c.art, c.doc, static_cast<qint16>(c.concepto), static_cast<qint16>(c.almacen), s);
        EXPECT_EQ(s, SerieDelMotor(*imp.Cn_FireBird, c.art, c.doc, c.concepto, c.almacen));
    }
    // The answers that the cases above are about, spelled out.
    QString s;
    imp.LeeNumSerie(QStringLiteral("P5"), QStringLiteral("D5"), 51, 1, s);
    EXPECT_EQ(s, QStringLiteral("S1"));
    imp.LeeNumSerie(QString(16, QLatin1Char(' ')), QStringLiteral("D6"), 51, 1, s);
    EXPECT_EQ(s, QStringLiteral("S2"));
    imp.LeeNumSerie(QStringLiteral("PD"), QStringLiteral("DD"), 7, -2, s);
    EXPECT_EQ(s, QStringLiteral("  sp "));

    for (int e : {10, 11, 12, 13, 14}) {
        SCOPED_TRACE(e);
        QString l = QStringLiteral("?");
        QDate f;
        imp.LeeLote(e, l, f);
        const auto esperado = LoteDelMotor(*imp.Cn_FireBird, e);
        EXPECT_EQ(l, esperado.first);
        EXPECT_EQ(f, esperado.second);
    }
    QString l;
    QDate f;
    imp.LeeLote(10, l, f);  // the first link row has no batch row; the second joins
    EXPECT_EQ(l, QStringLiteral("L-21"));
    EXPECT_EQ(f, QDate(2015, 6, 7));
}

// The same company with and without the indexes of a file in use imports the
// same lines: the lookups do not depend on how the engine finds the rows.
TEST(LecturasSAE, ConYSinIndicesLasMismasLineas) {
    const auto importa = [](bool indices) {
        BancoImporta b;  // its empty company file is replaced by a generated one
        QFile::remove(b.ruta);
        GeneradorSAE::Opciones op = ArchivosSAE::Pequenas(b.ruta);
        op.indices = indices;
        GeneradorSAE::Genera(op);
        {
            ConexionSAE fb;
            fb.Abre(b.ruta);
            CursorSAE c = fb.Consulta(QStringLiteral("SELECT COUNT(*) FROM RDB$INDICES WHERE RDB$INDEX_NAME "
                                                     "IN ('IDX_HNUMSER01', 'IDX_ENLACE_LTPD01', 'IDX_LTPD01')"));
            EXPECT_TRUE(c.Siguiente());
            EXPECT_EQ(c.Entero(0), indices ? 3 : 0);
        }
        b.imp.op.base = b.imp.op.movimientos = b.imp.op.facturas = b.imp.op.compras = true;
        b.imp.op.cxc = b.imp.op.cxp = false;
        b.imp.op.desde = op.desde;
        b.imp.op.hasta = op.hasta;
        EXPECT_EQ(Corre(b.imp, b.avisos), Importacion::Estado::Terminado);
        QStringList r = VolcadoTabla(b.Base(), QStringLiteral("TB_Factura"));
        r.sort();
        return r;
    };
    const QStringList sin = importa(false);
    // Lines with serial numbers and batches are among them.
    EXPECT_TRUE(std::any_of(sin.begin(), sin.end(), [](const QString& f) { return f.contains(QStringLiteral("|SN")); }));
    EXPECT_TRUE(std::any_of(sin.begin(), sin.end(), [](const QString& f) { return f.contains(QStringLiteral("|L1")); }));
    EXPECT_EQ(importa(true), sin);
}

}  // namespace
