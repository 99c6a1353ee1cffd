// The SAE company-file generator: determinism and the cases the import relies on.
#include "tests/import/ArchivosSAE.h"
#include "import/sae/ConexionSAE.h"
#include "tools/GeneradorSAE.h"
#include <QCryptographicHash>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

using GeneradorSAE::Nombre;

// Every row of every table, in the order the engine returns them, as bytes.
QByteArray Volcado(const QString& ruta, int empresa) {
    ConexionSAE cn;
    cn.Abre(ruta);
    QCryptographicHash h(QCryptographicHash::Sha256);
    for (const GeneradorSAE::Tabla& t : GeneradorSAE::Tablas()) {
        h.addData(Nombre(t.base, empresa).toLatin1());
        CursorSAE c = cn.Consulta(QStringLiteral("SELECT * FROM ") + Nombre(t.base, empresa));
        while (c.Siguiente()) {
            for (int i = 0; i < c.Columnas(); ++i) {
                const std::optional<QByteArray> b = c.Bytes(i);
                h.addData(b ? QByteArray("v") + *b : QByteArray("N"));
                h.addData(QByteArray(1, '\0'));
            }
        }
    }
    return h.result();
}

TEST(GeneradorSAE, LaMismaSemillaDaLasMismasFilas) {
    ArchivosSAE a;
    const QString uno = a.Genera(QStringLiteral("uno.fdb"), 5, 7);
    const QString dos = a.Genera(QStringLiteral("dos.fdb"), 5, 7);
    const QString otra = a.Genera(QStringLiteral("otra.fdb"), 5, 8);
    EXPECT_EQ(Volcado(uno, 5), Volcado(dos, 5));
    EXPECT_NE(Volcado(uno, 5), Volcado(otra, 5));
    // An existing file is refused unless replacing is asked for.
    GeneradorSAE::Opciones op = ArchivosSAE::Pequenas(uno, 5, 9);
    EXPECT_ANY_THROW(GeneradorSAE::Genera(op));
    op.reemplaza = true;
    GeneradorSAE::Genera(op);
    EXPECT_NE(Volcado(uno, 5), Volcado(dos, 5));
}

TEST(GeneradorSAE, ContieneLosCasosQueLaImportacionTrata) {
    ArchivosSAE a;
    const QString ruta = a.Genera(QStringLiteral("E07.FDB"), 7);
    ConexionSAE cn;
    cn.Abre(ruta);
    const auto cuenta = [&](const QString& sql) {
        CursorSAE c = cn.Consulta(QString(sql).replace(QStringLiteral("nn"), QStringLiteral("07")));
        EXPECT_TRUE(c.Siguiente());
        return *c.Entero(0);
    };
    // Cases that must be present.
    const char* const hay[] = {
        "SELECT COUNT(*) FROM FACTFnn WHERE STATUS = 'C'",
        "SELECT COUNT(*) FROM FACTFnn WHERE STATUS = 'c'",
        "SELECT COUNT(*) FROM COMPCnn WHERE STATUS = 'C'",
        "SELECT COUNT(*) FROM FACTRnn WHERE TIP_DOC_E = 'F'",
        "SELECT COUNT(*) FROM FACTRnn WHERE TIP_DOC_E = 'f'",
        "SELECT COUNT(*) FROM FACTRnn WHERE TIP_DOC_E IS NULL",
        "SELECT COUNT(*) FROM PAR_FACTFnn B JOIN HNUMSERnn S ON S.CVE_ART = B.CVE_ART AND S.CVE_DOC = B.CVE_DOC "
        "AND S.TIP_MOV = 51 AND S.ALMACEN = B.NUM_ALM WHERE B.REG_SERIE > 0",
        "SELECT COUNT(*) FROM PAR_COMPCnn B JOIN ENLACE_LTPDnn E ON E.E_LTPD = B.E_LTPD JOIN LTPDnn L "
        "ON L.REG_LTPD = E.REG_LTPD WHERE B.E_LTPD > 0",
        "SELECT COUNT(*) FROM MINVEnn M JOIN HNUMSERnn S ON S.CVE_DOC = M.REFER AND S.TIP_MOV = M.CVE_CPTO "
        "WHERE M.REG_SERIE > 0",
        "SELECT COUNT(*) FROM PAR_COMPCnn B WHERE B.E_LTPD > 0 AND NOT EXISTS "
        "(SELECT 1 FROM ENLACE_LTPDnn E WHERE E.E_LTPD = B.E_LTPD)",
        "SELECT COUNT(*) FROM LTPDnn WHERE LOTE IS NULL",
        "SELECT COUNT(*) FROM LTPDnn WHERE FCHCADUC IS NULL",
        "SELECT COUNT(*) FROM HNUMSERnn WHERE NUM_SER IS NULL",
        "SELECT COUNT(*) FROM CLIEnn C JOIN PROVnn P ON P.CLAVE = C.CLAVE",  // both parties
        "SELECT COUNT(*) FROM CLIEnn WHERE CLAVE IS NULL",
        "SELECT COUNT(*) FROM CLIEnn WHERE CLAVE = ''",
        "SELECT COUNT(*) FROM PROVnn WHERE CLAVE IS NULL",
        "SELECT COUNT(*) FROM INVEnn WHERE CVE_ART IS NULL",
        "SELECT COUNT(*) FROM CLIEnn WHERE STATUS IS NULL",
        "SELECT COUNT(*) FROM CLIEnn WHERE CLASIFIC IS NULL",
        "SELECT COUNT(*) FROM CLIEnn WHERE NOMBRE CONTAINING ''''",
        "SELECT COUNT(*) FROM INVEnn WHERE DESCR CONTAINING '|'",
        "SELECT COUNT(*) FROM (SELECT CVE_ART FROM INVEnn WHERE CVE_ART IS NOT NULL GROUP BY CVE_ART HAVING COUNT(*) > 1)",
        "SELECT COUNT(*) FROM INVEnn WHERE UNI_EMP IS NULL",
        "SELECT COUNT(*) FROM CONCnn WHERE NUM_CPTO IS NULL",
        "SELECT COUNT(*) FROM CONCnn WHERE TIPO = 'a'",
        "SELECT COUNT(*) FROM CONMnn WHERE CPN = 'p'",
        "SELECT COUNT(*) FROM CUEN_Mnn WHERE STATUS = 'C'",
        "SELECT COUNT(*) FROM CUEN_Mnn WHERE NUM_CPTO IS NULL",
        "SELECT COUNT(*) FROM CUEN_Mnn WHERE TCAMBIO > 1",
        "SELECT COUNT(*) FROM CUEN_DETnn D JOIN CUEN_Mnn M ON M.REFER = D.REFER AND M.CVE_CLIE = D.CVE_CLIE "
        "WHERE M.STATUS = 'C'",
        "SELECT COUNT(*) FROM PAGA_DETnn",
        "SELECT COUNT(*) FROM MINVEnn WHERE CANT IS NULL",
        "SELECT COUNT(*) FROM MINVEnn WHERE CAST(FECHA_DOCU AS TIME) <> '00:00'",
        "SELECT COUNT(*) FROM PAR_FACTFnn WHERE CANT = 0",
    };
    for (const char* sql : hay) EXPECT_GT(cuenta(QString::fromLatin1(sql)), 0) << sql;

    // Keys of documents, moves and accounts stay consistent with the catalogues, so
    // only the hand-made rows become placeholders after an import.
    const char* const nunca[] = {
        "SELECT COUNT(*) FROM PAR_FACTFnn B WHERE B.CVE_ART IS NOT NULL AND NOT EXISTS "
        "(SELECT 1 FROM INVEnn I WHERE I.CVE_ART = B.CVE_ART)",
        "SELECT COUNT(*) FROM FACTFnn F WHERE F.CVE_CLPV IS NOT NULL AND NOT EXISTS "
        "(SELECT 1 FROM CLIEnn C WHERE C.CLAVE = F.CVE_CLPV)",
        "SELECT COUNT(*) FROM COMPCnn F WHERE F.CVE_CLPV IS NOT NULL AND NOT EXISTS "
        "(SELECT 1 FROM PROVnn C WHERE C.CLAVE = F.CVE_CLPV)",
        "SELECT COUNT(*) FROM CUEN_Mnn M WHERE M.CVE_CLIE IS NOT NULL AND NOT EXISTS "
        "(SELECT 1 FROM CLIEnn C WHERE C.CLAVE = M.CVE_CLIE)",
        "SELECT COUNT(*) FROM MINVEnn M WHERE M.CVE_CPTO IS NOT NULL AND NOT EXISTS "
        "(SELECT 1 FROM CONMnn C WHERE C.CVE_CPTO = M.CVE_CPTO)",
        "SELECT COUNT(*) FROM FACTFnn F WHERE F.CVE_VEND IS NOT NULL AND NOT EXISTS "
        "(SELECT 1 FROM VENDnn V WHERE V.CVE_VEND = F.CVE_VEND)",
    };
    for (const char* sql : nunca) EXPECT_EQ(cuenta(QString::fromLatin1(sql)), 0) << sql;

    // Names are Windows-1252 text: Spanish letters decode, and the old data's
    // code-page characters are there for CorrigeTexto.
    bool acentos = false, viejos = false;
    CursorSAE c = cn.Consulta(QStringLiteral("SELECT NOMBRE FROM CLIE07 WHERE NOMBRE IS NOT NULL"));
    while (c.Siguiente()) {
        const QString n = *c.Texto(0);
        EXPECT_FALSE(n.contains(QChar(0xC3))) << n.toStdString();  // no UTF-8 read as Windows-1252
        if (n.contains(QRegularExpression(QStringLiteral("[áéíóúñÁ]")))) acentos = true;
        if (n.contains(QChar(u'±'))) viejos = true;
    }
    EXPECT_TRUE(acentos);
    EXPECT_TRUE(viejos);
}

// A company for a person to read (the demo) has its clients' and suppliers' names,
// which the import copies as read, as they are written; the texts the import cleans
// keep the old data's spelling, and every other row is the same.
TEST(GeneradorSAE, NombresLegiblesSoloEnLosNombresDeClientesYProveedores) {
    ArchivosSAE a;
    const auto genera = [&](const char* archivo, bool legados) {
        GeneradorSAE::Opciones op = ArchivosSAE::Pequenas(a.Ruta(QLatin1String(archivo)));
        op.clientes = op.proveedores = op.productos = 80;
        op.casosBorde = false;
        op.nombresLegados = legados;
        GeneradorSAE::Genera(op);
        return op.ruta;
    };
    const auto textos = [](const QString& ruta, const char* sql) {
        ConexionSAE cn;
        cn.Abre(ruta);
        QStringList r;
        CursorSAE c = cn.Consulta(QLatin1String(sql));
        while (c.Siguiente()) r << c.Texto(0).value_or(QString());
        return r;
    };
    const QString viejo = genera("viejo.fdb", true), legible = genera("legible.fdb", false);
    // The old data's letters (its é is also the capital Ú of "Única", so it is left
    // out of the search) and the old spelling of a text.
    const QRegularExpression codigo(QStringLiteral("[±ßÝ¾·]"));
    const auto legado = [](QString t) {
        const std::pair<char16_t, char16_t> m[] = {{u'ñ', u'±'}, {u'á', u'ß'}, {u'é', u'Ú'},
                                                   {u'í', u'Ý'}, {u'ó', u'¾'}, {u'ú', u'·'}};
        for (const auto& [de, a] : m) t.replace(QChar(de), QChar(a));
        return t;
    };
    for (const char* sql : {"SELECT NOMBRE FROM CLIE01 ORDER BY CLAVE", "SELECT NOMBRE FROM PROV01 ORDER BY CLAVE"}) {
        SCOPED_TRACE(sql);
        const QStringList antes = textos(viejo, sql), ahora = textos(legible, sql);
        ASSERT_EQ(ahora.size(), antes.size());
        EXPECT_GT(antes.filter(codigo).size(), 0);
        EXPECT_EQ(ahora.filter(codigo), QStringList());
        // The same name, in the old spelling or not.
        for (qsizetype i = 0; i < antes.size(); ++i)
            EXPECT_TRUE(antes[i] == ahora[i] || antes[i] == legado(ahora[i])) << antes[i].toStdString();
    }
    for (const char* sql : {"SELECT DESCR FROM INVE01 ORDER BY CVE_ART",
                            "SELECT CVE_DOC || '|' || CVE_CLPV || '|' || CAN_TOT FROM FACTF01 ORDER BY CVE_DOC"}) {
        SCOPED_TRACE(sql);
        EXPECT_EQ(textos(legible, sql), textos(viejo, sql));
    }
    EXPECT_GT(textos(legible, "SELECT DESCR FROM INVE01").filter(codigo).size(), 0);
}

}  // namespace
