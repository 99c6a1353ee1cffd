// The Spanish order keys the catalogues keep beside their names: a main database of
// an earlier version gets them at the start, a name changed without its key loses
// the key, keys made under another collator are neither read nor written, and the
// lookup lists in Spanish order in every case.
#include "catalogues/SubClasificaciones.h"
#include "core/Ayuda.h"
#include "core/Mod_Valtemora.h"
#include "core/OrdenNombres.h"
#include "core/db/Conexion.h"
#include "core/db/Funciones.h"
#include "tests/fixtures/CarpetaPrueba.h"
#include "tests/fixtures/LecturaSinFunciones.h"
#include <QCollator>
#include <algorithm>
#include <gtest/gtest.h>
#include "core/ui/SesionPrograma.h"

namespace {

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

QStringList Filas(Conexion& cn, const QString& sql) { return FilasTexto(cn, sql); }

// Schema and every row of every table.
QStringList Volcado(Conexion& cn) {
    QStringList r = Filas(cn, QStringLiteral("SELECT type, name, sql FROM sqlite_master ORDER BY name"));
    for (const QString& t : Filas(cn, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'")))
        r << VolcadoTabla(cn, t);
    return r;
}

const char* const kNombres[] = {"ZAPATA", "ávila", "Ñandú", "NUBE", "avila", "Ángel", "o'brien", "ÁVILA", "Angel"};

// The products' keys listed by the lookup's search by a name piece.
QStringList Lista(Conexion& cn, const QString& trozo) {
    const Recordset rs = BuscaAyuda(cn, DefineAyuda(2), {}, trozo);
    QStringList r;
    for (int i = 0; i < rs.Filas(); ++i) r << rs.Valor(i, rs.IndiceCampo(QStringLiteral("F_Cla"))).toString();
    return r;
}

// The same, worked out here: the names containing the piece (any letter case), in
// Spanish order ignoring letter case, equal names by key.
QStringList Esperada(Conexion& cn, const QString& trozo) {
    std::vector<std::pair<QString, QString>> filas;  // name, key
    for (const QString& f : Filas(cn, QStringLiteral("SELECT F_NomPro, F_ClaPro FROM TB_Producto"))) {
        const QStringList p = f.split(QLatin1Char('|'));
        if (p[0].contains(trozo, Qt::CaseInsensitive)) filas.emplace_back(p[0], p[1]);
    }
    QCollator espanol{QLocale(QLocale::Spanish, QLocale::Spain)};
    espanol.setCaseSensitivity(Qt::CaseInsensitive);
    std::sort(filas.begin(), filas.end(), [&](const auto& a, const auto& b) {
        int c = espanol.compare(a.first, b.first);
        if (c == 0) c = QString::compare(a.first, b.first);
        return c != 0 ? c < 0 : a.second < b.second;
    });
    QStringList r;
    for (const auto& f : filas) r << f.second;
    return r;
}

void LlenaProductos(Conexion& cn) {
    int i = 0;
    for (const char* n : kNombres)
        cn.Ejecuta(QStringLiteral("INSERT INTO TB_Producto (F_ClaPro, F_NomPro) VALUES (?, ?)"),
                   {QStringLiteral("P%1").arg(++i), QString::fromUtf8(n)});
}

int SinSuClave(Conexion& cn, const char* tabla, const char* nombre, const char* clave) {
    return cn.Valor(QStringLiteral("SELECT count(*) FROM %1 WHERE %3 IS NOT PrefijoEspanol(%2)")
                        .arg(QLatin1String(tabla), QLatin1String(nombre), QLatin1String(clave)))
        .toInt();
}

TEST(OrdenNombres, UnaBaseAnteriorRecibeSusClavesAlArrancar) {
    CarpetaPrueba c;
    c.AbreBases();
    Conexion& cn = *c.sesion.Cn_Base;
    // The main database as an earlier version left it: no key columns, no triggers.
    for (const OrdenNombres::NombreOrdenado& n : OrdenNombres::Nombres())
        cn.EjecutaScript(QStringLiteral("DROP TRIGGER %1; ALTER TABLE %2 DROP COLUMN %3")
                             .arg(QLatin1String(n.disparador), QLatin1String(n.tabla), QLatin1String(n.clave)));
    cn.EjecutaScript(QStringLiteral("ALTER TABLE TB_Parametro DROP COLUMN F_VerOrd"));
    cn.OlvidaEsquema();
    LlenaProductos(cn);
    cn.EjecutaScript(QStringLiteral(
        "INSERT INTO TB_Cliente (F_CV, F_ClaCli, F_NomCli) VALUES ('C', '1', 'Ñu'), ('V', '1', NULL);"
        "INSERT INTO TB_Vendedor (F_ClaVen, F_NomVen) VALUES ('V1', 'José');"
        "INSERT INTO TB_Linea (F_ClaLin, F_NomLin) VALUES ('L1', 'Línea');"
        "INSERT INTO TB_SubCls (F_Tipo, F_NumCls, F_ClaCls, F_NomCls) VALUES ('C', 1, 'A', 'Área')"));
    // Before the start the lookup computes its order.
    EXPECT_EQ(Lista(cn, QStringLiteral("a")), Esperada(cn, QStringLiteral("a")));

    ActualizaEsquema(c.sesion);
    for (const OrdenNombres::NombreOrdenado& n : OrdenNombres::Nombres())
        EXPECT_EQ(SinSuClave(cn, n.tabla, n.nombre, n.clave), 0) << n.tabla;
    EXPECT_EQ(Filas(cn, QStringLiteral("SELECT F_VerOrd FROM TB_Parametro")),
              QStringList{Funciones::VersionClaveEspanol()});
    EXPECT_TRUE(OrdenNombres::Vigentes(cn));
    EXPECT_EQ(ProblemasSinFunciones(c.RutaBase()), QStringList());
    EXPECT_EQ(Lista(cn, QStringLiteral("a")), Esperada(cn, QStringLiteral("a")));

    // A second start changes nothing.
    const QStringList antes = Volcado(cn);
    ActualizaEsquema(c.sesion);
    EXPECT_EQ(Volcado(cn), antes);
}

TEST(OrdenNombres, UnNombreCambiadoSinSuClavePierdeLaClave) {
    CarpetaPrueba c;
    c.AbreBases();
    Conexion& cn = *c.sesion.Cn_Base;
    LlenaProductos(cn);
    cn.EjecutaScript(QStringLiteral("UPDATE TB_Producto SET F_OrdPro = PrefijoEspanol(F_NomPro)"));
    const auto clave = [&](const char* p) {
        return cn.Valor(QStringLiteral("SELECT F_OrdPro FROM TB_Producto WHERE F_ClaPro = ?"), {QLatin1String(p)});
    };
    const QString avila = Funciones::PrefijoEspanol(QStringLiteral("avila"));
    // Another column, the same name, or name and key together: the key stays.
    cn.EjecutaScript(QStringLiteral("UPDATE TB_Producto SET F_LinPro = 'X'; UPDATE TB_Producto SET F_NomPro = F_NomPro"));
    EXPECT_EQ(SinSuClave(cn, "TB_Producto", "F_NomPro", "F_OrdPro"), 0);
    cn.Ejecuta(QStringLiteral("UPDATE TB_Producto SET F_NomPro = 'avila', F_OrdPro = ? WHERE F_ClaPro = 'P1'"), {avila});
    EXPECT_EQ(clave("P1").toString(), avila);
    // The name alone, as a writer that knows no key column changes it: the key goes,
    // and the lookup puts the row where its new name belongs.
    cn.EjecutaScript(QStringLiteral("UPDATE TB_Producto SET F_NomPro = 'AAA' WHERE F_ClaPro = 'P2'"));
    EXPECT_TRUE(clave("P2").isNull());
    EXPECT_EQ(Lista(cn, QStringLiteral("a")).value(0), QStringLiteral("P2"));
    EXPECT_EQ(Lista(cn, QStringLiteral("a")), Esperada(cn, QStringLiteral("a")));
}

TEST(OrdenNombres, LasClavesDeOtroColadorNiSeLeenNiSeEscriben) {
    CarpetaPrueba c;
    c.AbreBases();
    Conexion& cn = *c.sesion.Cn_Base;
    LlenaProductos(cn);
    // The lookup reads the prefixes stored under this collator: prefixes of the
    // codes order the rows by their codes.
    cn.EjecutaScript(QStringLiteral("UPDATE TB_Producto SET F_OrdPro = PrefijoEspanol(F_ClaPro)"));
    EXPECT_EQ(Lista(cn, QStringLiteral("a")), (QStringList{"P1", "P2", "P3", "P5", "P8", "P9"}));
    // Made under another collator, the same keys are not read.
    cn.Ejecuta(QStringLiteral("UPDATE TB_Parametro SET F_VerOrd = 'icu 1.0.0.0/2'"));
    EXPECT_FALSE(OrdenNombres::Vigentes(cn));
    EXPECT_EQ(Lista(cn, QStringLiteral("a")), Esperada(cn, QStringLiteral("a")));
    // Nor written: a description added or changed leaves its key column alone.
    auto rs = AbreDescripciones(cn, QStringLiteral("C"), 1);
    EXPECT_EQ(AltaDescripcion(cn, rs, QStringLiteral("C"), 1, QStringLiteral("A"), QStringLiteral("Área")),
              ResultadoAltaDesc::Alta);
    CambiaDescripcion(cn, rs, QStringLiteral("Zona"));
    EXPECT_EQ(Filas(cn, QStringLiteral("SELECT F_NomCls, F_OrdCls FROM TB_SubCls")), QStringList{"Zona|<null>"});

    // The start gives every row this collator's key.
    ActualizaEsquema(c.sesion);
    EXPECT_TRUE(OrdenNombres::Vigentes(cn));
    EXPECT_EQ(SinSuClave(cn, "TB_Producto", "F_NomPro", "F_OrdPro"), 0);
    EXPECT_EQ(SinSuClave(cn, "TB_SubCls", "F_NomCls", "F_OrdCls"), 0);
    EXPECT_EQ(Lista(cn, QStringLiteral("a")), Esperada(cn, QStringLiteral("a")));
}

}  // namespace
