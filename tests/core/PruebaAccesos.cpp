/*
 * Checks how a user's flag string becomes a permission table of options or of measures and back
 * again. Loading fills a fixed set of rows with a name and a caption and puts one character of the
 * string as each row's flag. The text form pads the flags back to the stored width with 'N',
 * visibility of a measure is answered from a loaded table, and saving writes that padded text into
 * the row of the matching user key.
 */
#include "core/Accesos.h"
#include "tests/fixtures/CarpetaPrueba.h"
#include "core/db/Conexion.h"
#include <QSet>
#include <gtest/gtest.h>
#include "core/ui/SesionPrograma.h"

namespace {

// Builds n copies of one character; every flag string below is made from it.
QString Repite(char c, int n) { return QString(n, QLatin1Char(c)); }

TEST(Accesos, CargaLasFilasYLasBanderasDeLaCadena) {
    struct Caso {
        QString cadena;
        QStringList banderas;  // expected flags of rows 1.., the rest empty
    };
    // The 30-character string has more flags than the 14 option rows, so only the first 14 are
    // used; "SNs" fills rows 1 to 3 and keeps the lowercase flag as given; the empty string leaves
    // every flag empty.
    const Caso casos[] = {
        {Repite('S', 14) + Repite('N', 16), QStringList(14, QStringLiteral("S"))},
        {QStringLiteral("SNs"), {"S", "N", "s"}},
        {QString(), {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.cadena.toStdString());
        TablaPermisos t;
        CargaAccesos(t, c.cadena);
        // The row count and the table size do not depend on the string: row 0 is always present
        // and all empty, rows 1 to 14 hold the options.
        ASSERT_EQ(t.cuenta, QStringLiteral("14"));
        ASSERT_EQ(t.filas.size(), 15u);
        EXPECT_EQ(t.filas[0], (std::array<QString, 4>{}));
        for (int i = 1; i <= 14; ++i) {
            EXPECT_EQ(t.filas[i][2], i <= c.banderas.size() ? c.banderas[i - 1] : QString()) << "row " << i;
            EXPECT_TRUE(t.filas[i][0].isEmpty());
        }
    }

    // Loading from empty strings still fills the names in column 1 and the captions in column 3.
    TablaPermisos o, m;
    CargaAccesos(o, {});
    CargaCifras(m, {});
    EXPECT_EQ(m.cuenta, QStringLiteral("23"));
    ASSERT_EQ(m.filas.size(), 24u);
    EXPECT_EQ(o.filas[1][1], QStringLiteral("M_CatCli"));
    EXPECT_EQ(o.filas[14][1], QStringLiteral("M_ProCam"));
    EXPECT_EQ(o.filas[13][3], QStringLiteral("Base de Datos Valtemora®"));
    EXPECT_EQ(m.filas[1][3], QStringLiteral("Unidades  "));   // trailing blanks belong to the caption
    EXPECT_EQ(m.filas[19][3], QStringLiteral("Imp.IVA   "));
    EXPECT_EQ(m.filas[23][1], QStringLiteral("F_DllVN"));
    // All 23 measure names differ, so a measure row can be found by its name alone.
    QSet<QString> nombres;
    for (int i = 1; i <= 23; ++i) nombres.insert(m.filas[i][1]);
    EXPECT_EQ(nombres.size(), 23);
}

TEST(Accesos, TextoGuardadoLlenaConN) {
    TablaPermisos o, m;
    CargaAccesos(o, QStringLiteral("SNs"));
    // Text widths: options are 30 wide, so "SNs" gets 27 'N' and thirty 'S' keep only 14 of them;
    // measures are 50 wide, 23 rows plus 27 'N'.
    EXPECT_EQ(TextoAccesos(o), QStringLiteral("SNs") + Repite('N', 27));
    CargaAccesos(o, Repite('S', 30));
    EXPECT_EQ(TextoAccesos(o), Repite('S', 14) + Repite('N', 16));
    CargaCifras(m, Repite('S', 50));
    EXPECT_EQ(TextoCifras(m), Repite('S', 23) + Repite('N', 27));
    CargaCifras(m, QStringLiteral("NS"));
    EXPECT_EQ(TextoCifras(m), QStringLiteral("NS") + Repite('N', 48));
    EXPECT_EQ(TextoCifras(TablaPermisos{}), Repite('N', 50));
}

// A listed measure is seen only with the exact name and the flag "S"; a measure the
// table does not list is seen; with no table loaded none is.
TEST(Accesos, CifraVisibleSoloConNombreExactoYBanderaS) {
    TablaPermisos nunca;
    EXPECT_FALSE(CifraVisible(nunca, QStringLiteral("F_Unidad")));
    EXPECT_FALSE(CifraVisible(nunca, QStringLiteral("F_GInd")));

    TablaPermisos t;
    // Row 2 F_UniPaq "N", row 3 F_VtaBru "s", rows beyond 5 without a flag.
    CargaCifras(t, QStringLiteral("SNsSS"));
    // F_Costo is listed past the fifth flag, so its flag is empty, and an empty flag counts as not
    // "S".
    const std::pair<const char*, bool> casos[] = {
        {"F_Unidad", true}, {"F_VtaTot", true},  {"F_UniPaq", false}, {"F_VtaBru", false},
        {"F_Costo", false}, {"f_unidad", true},  {"F_UNIDAD", true},  {"F_GInd", true},
        {"F_ImpMov", true},  {"Uni_Conv", true}, {"F_Unidad ", true},
    };
    for (const auto& [campo, esperado] : casos)
        EXPECT_EQ(CifraVisible(t, QString::fromLatin1(campo)), esperado) << campo;
}

TEST(Accesos, LaSesionGuardaLasTablasDelUsuario) {
    Sesion s;
    EXPECT_FALSE(CifraVisible(s.V_Cifras, QStringLiteral("F_Unidad")));
    CargaCifras(s.V_Cifras, Repite('S', 50));
    CargaAccesos(s.V_Opciones, QStringLiteral("S"));
    EXPECT_TRUE(CifraVisible(s.V_Cifras, QStringLiteral("F_Unidad")));
    EXPECT_EQ(s.V_Cifras.cuenta, QStringLiteral("23"));
    EXPECT_EQ(s.V_Opciones.filas[1][2], QStringLiteral("S"));
    // A table edited elsewhere does not change the answer for the session's user.
    TablaPermisos otro;
    CargaCifras(otro, Repite('N', 50));
    EXPECT_TRUE(CifraVisible(s.V_Cifras, QStringLiteral("F_Unidad")));
}

TEST(Accesos, GrabaEnLaFilaDelUsuario) {
    CarpetaPrueba c;
    c.AbreBases();
    Conexion& cn = *c.sesion.Cn_Base;
    const auto fila = [&](const char* campo) {
        return cn.Valor(QStringLiteral("SELECT %1 FROM TB_Usuario WHERE F_ClaUsu = 'ZMR'").arg(QLatin1String(campo)))
            .toString();
    };
    // The measures start all 'S', so a refused save can be told from an accepted one.
    cn.Ejecuta(QStringLiteral("UPDATE TB_Usuario SET F_Cifras = ? WHERE F_ClaUsu = 'ZMR'"), {Repite('S', 50)});
    const QString accesoAntes = fila("F_Acceso");

    TablaPermisos o, m;
    CargaAccesos(o, QStringLiteral("NS"));   // a short string: the missing options are saved "N"
    CargaCifras(m, Repite('S', 50));
    m.filas[2][2] = QStringLiteral("N");

    // An unknown key and a key with a trailing blank both return false, change no column and add
    // no row.
    EXPECT_FALSE(GrabaAccesos(cn, o, QStringLiteral("NADIE")));
    EXPECT_FALSE(GrabaCifras(cn, m, QStringLiteral("ZMR ")));
    EXPECT_EQ(fila("F_Acceso"), accesoAntes);
    EXPECT_EQ(fila("F_Cifras"), Repite('S', 50));
    EXPECT_EQ(cn.Valor(QStringLiteral("SELECT count(*) FROM TB_Usuario")).toInt(), 1);

    EXPECT_TRUE(GrabaAccesos(cn, o, QStringLiteral("zmr")));   // the user key ignores letter case
    EXPECT_TRUE(GrabaCifras(cn, m, QStringLiteral("ZMR")));
    EXPECT_EQ(fila("F_Acceso"), QStringLiteral("NS") + Repite('N', 28));
    // Row 2 is set to 'N', so 23 rows give "SN" plus 21 'S', padded to 50 with 27 'N'; the options
    // give "NS" plus 28 'N'.
    EXPECT_EQ(fila("F_Cifras"), QStringLiteral("SN") + Repite('S', 21) + Repite('N', 27));

    // A key with a quote is a value, not part of the statement.
    EXPECT_FALSE(GrabaAccesos(cn, o, QStringLiteral("x' OR '1'='1")));
}

// The first six menus map to their toolbar buttons; the menus without a button and the lowercase
// menu name all give an empty string.
TEST(Accesos, BotonesDeLaBarra) {
    const std::pair<const char*, const char*> casos[] = {
        {"M_RepVen", "Ventas"},  {"M_RepCxc", "Cxc"},      {"M_CatSub", "SubCla"}, {"M_CatCli", "Clientes"},
        {"M_CatPrv", "Provee"},  {"M_CatPro", "Productos"}, {"M_CatUsu", ""},      {"M_ProCam", ""},
        {"m_repven", ""},
    };
    for (const auto& [menu, boton] : casos)
        EXPECT_EQ(BotonDeMenu(QString::fromLatin1(menu)), QString::fromLatin1(boton)) << menu;
}

}  // namespace
