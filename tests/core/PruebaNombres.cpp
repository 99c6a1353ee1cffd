/*
 * Checks how names are found for stored codes. A fixture fills a fresh main database with
 * sub-classifications, titles, clients, salespeople, lines and concepts whose keys keep their
 * blanks and quotes. Table-driven cases call NombreSubCls, TituloSubCls, or the SQL expression
 * NombreCatalogo builds for a field descriptor, and compare each answer with a trimmed name or a
 * not-found text. Every case runs twice, so a repeated lookup must give the same answer. A second
 * test walks both field tables and checks that each descriptor carries exactly the pointers its
 * name source needs.
 */
#include "tests/fixtures/CarpetaPrueba.h"
#include "core/db/Conexion.h"
#include "core/Nombres.h"
#include "queries/PlanNiveles.h"
#include "receivables/CamposCxc.h"
#include "sales/CamposVentas.h"
#include <functional>
#include <gtest/gtest.h>

namespace {

// The name a result level writes for `codigo` of `campo`, the party letter `parte`.
QString NombreDeNivel(Conexion& k, const char* campo, const QString& codigo, const QString& parte = QStringLiteral("C")) {
    // The descriptor is looked up in the sales table first, then in receivables. The query is
    // SELECT of the expression NombreCatalogo builds, with ?1 bound to codigo and parte put in as
    // a literal.
    const QString nombre = QString::fromLatin1(campo);
    const DescriptorCampo* d = BuscaCampoVentas(nombre);
    if (!d) d = BuscaCampoCxc(nombre);
    return k.Valor(QStringLiteral("SELECT ") + NombreCatalogo(d, QStringLiteral("?1"), Valores::Literal(parte)), {codigo})
        .toString();
}

// A main database with a few catalogue rows; the keys carry the blanks and quotes
// the accounting system stores.
class Nombres : public ::testing::Test {
protected:
    // Blanks in keys matter. Two "C" clients share key "       200", and the first must win. The
    // "P" row has a Null description. O'Brien carries a quote, passed as a bound parameter.
    void SetUp() override {
        c.AbreBases();
        Conexion& cn = *c.sesion.Cn_Base;
        // Runs one insert on the main connection with its bound values.
        const auto ins = [&](const char* sql, const Parametros& p) { cn.Ejecuta(QString::fromUtf8(sql), p); };
        const char* subcls = "INSERT INTO TB_SubCls (F_Tipo, F_NumCls, F_ClaCls, F_NomCls) VALUES (?,?,?,?)";
        ins(subcls, {"C", 1, "     ", "SIN CLASIFICAR  "});
        ins(subcls, {"C", 1, "A    ", "  MAYOREO"});
        ins(subcls, {"C", 2, "A", "MENUDEO"});
        ins(subcls, {"V", 1, "A    ", "IMPORTADOR"});
        ins(subcls, {"P", 1, "NUL", QVariant()});
        ins("INSERT INTO TB_TitCls (F_Tipo, F_NumCls, F_TitCls) VALUES (?,?,?)", {"C", 1, "ZONA      "});
        const char* cli = "INSERT INTO TB_Cliente (F_CV, F_ClaCli, F_NomCli) VALUES (?,?,?)";
        ins(cli, {"C", "       100", "CLIENTE CIEN   "});
        ins(cli, {"V", "       100", "PROVEEDOR CIEN"});
        ins(cli, {"C", "O'Brien", "O BRIEN Y ASOCIADOS"});
        ins(cli, {"C", "       200", "PRIMERO"});
        ins(cli, {"C", "       200", "SEGUNDO"});
        ins("INSERT INTO TB_Vendedor (F_ClaVen, F_NomVen) VALUES (?,?)", {"  V1 ", " JUAN PEREZ "});
        ins("INSERT INTO TB_Linea (F_ClaLin, F_NomLin) VALUES (?,?)", {"L-01", "ABARROTES"});
        ins("INSERT INTO TB_ConCxc (F_CVCon, F_NumCon, F_NomCon) VALUES (?,?,?)", {"C", 4, "PAGO"});
        ins("INSERT INTO TB_ConCxc (F_CVCon, F_NumCon, F_NomCon) VALUES (?,?,?)", {"V", 4, "ABONO PROVEEDOR"});
        ins("INSERT INTO TB_ConInv (F_ConInv, F_ConDes) VALUES (?,?)", {51, "VENTA               "});
    }

    Conexion& cn() { return *c.sesion.Cn_Base; }
    CarpetaPrueba c;
};

TEST_F(Nombres, EncuentraConComparacionExactaYRecorta) {
    struct Caso {
        const char* que;
        std::function<QString(Conexion&)> busca;
        QString esperado;
    };
    // A missing client or salesperson gives noReg. A sub-classification that is missing, has an
    // empty code or a Null description gives sinDesc. A missing line gives "No Registrada!!!". A
    // missing concept gives "No Registrado!!!" followed by four blanks, which is not trimmed,
    // unlike the names.
    const QString noReg = QStringLiteral("No Registrado!!!");
    const QString sinDesc = QStringLiteral("¡¡ Sin Descripción !!");
    // Keys must match exactly: "A" does not find "A    ", "100" does not find "       100", and
    // lower case finds nothing. A missing title gives the number as text, "3" or "1".
    const Caso casos[] = {
        {"five-blank code", [](Conexion& k) { return NombreSubCls(k, "C", 1, "     "); }, "SIN CLASIFICAR"},
        {"empty code", [](Conexion& k) { return NombreSubCls(k, "C", 1, ""); }, sinDesc},
        {"padded code", [](Conexion& k) { return NombreSubCls(k, "C", 1, "A    "); }, "MAYOREO"},
        {"code without its blanks", [](Conexion& k) { return NombreSubCls(k, "C", 1, "A"); }, sinDesc},
        {"code of another number", [](Conexion& k) { return NombreSubCls(k, "C", 2, "A"); }, "MENUDEO"},
        {"code of another kind", [](Conexion& k) { return NombreSubCls(k, "V", 1, "A    "); }, "IMPORTADOR"},
        {"code lower case", [](Conexion& k) { return NombreSubCls(k, "C", 1, "a    "); }, sinDesc},
        {"Null description", [](Conexion& k) { return NombreSubCls(k, "P", 1, "NUL"); }, sinDesc},
        {"title", [](Conexion& k) { return TituloSubCls(k, "C", 1); }, "ZONA"},
        {"no title", [](Conexion& k) { return TituloSubCls(k, "C", 3); }, "3"},
        {"title of another kind", [](Conexion& k) { return TituloSubCls(k, "P", 1); }, "1"},
        {"consignee", [](Conexion& k) { return NombreDeNivel(k, "F_Consig", "       100"); }, "CLIENTE CIEN"},
        {"key trimmed is not the key", [](Conexion& k) { return NombreDeNivel(k, "F_Consig", "100"); }, noReg},
        {"key with a quote", [](Conexion& k) { return NombreDeNivel(k, "F_Consig", "O'Brien"); }, "O BRIEN Y ASOCIADOS"},
        {"first of two rows", [](Conexion& k) { return NombreDeNivel(k, "F_Consig", "       200"); }, "PRIMERO"},
        {"salesperson", [](Conexion& k) { return NombreDeNivel(k, "F_ClaRep", "  V1 "); }, "JUAN PEREZ"},
        {"salesperson other blanks", [](Conexion& k) { return NombreDeNivel(k, "F_ClaRep", "V1"); }, noReg},
        {"blank salesperson", [](Conexion& k) { return NombreDeNivel(k, "F_ClaRep", "     "); }, noReg},
        {"line", [](Conexion& k) { return NombreDeNivel(k, "F_LinPro", "L-01"); }, "ABARROTES"},
        {"line lower case", [](Conexion& k) { return NombreDeNivel(k, "F_LinPro", "l-01"); }, "No Registrada!!!"},
        {"blank line", [](Conexion& k) { return NombreDeNivel(k, "F_LinPro", "  "); }, "No Registrada!!!"},
        {"receivables concept", [](Conexion& k) { return NombreDeNivel(k, "F_TipMov", "4"); }, "PAGO"},
        {"concept read as Val", [](Conexion& k) { return NombreDeNivel(k, "F_TipMov", " 0 4.9x"); }, "PAGO"},
        {"concept 0", [](Conexion& k) { return NombreDeNivel(k, "F_TipMov", "0"); }, "No Registrado!!!    "},
        {"payables concept", [](Conexion& k) { return NombreDeNivel(k, "F_TipMov", "4", "V"); }, "ABONO PROVEEDOR"},
        {"missing concept", [](Conexion& k) { return NombreDeNivel(k, "F_TipMov", "5"); }, "No Registrado!!!    "},
        {"inventory concept", [](Conexion& k) { return NombreDeNivel(k, "F_NCon", "51"); }, "VENTA"},
        {"missing inventory concept", [](Conexion& k) { return NombreDeNivel(k, "F_NCon", "52"); }, "No Registrado!!!    "},
        {"inventory concept 0", [](Conexion& k) { return NombreDeNivel(k, "F_NCon", "0"); }, "No Registrado!!!    "},
        {"client sub-classification 2", [](Conexion& k) { return NombreDeNivel(k, "F_CC2", "A"); }, "MENUDEO"},
        {"sub-classification 1 of the supplier", [](Conexion& k) { return NombreDeNivel(k, "F_CC1", "A    ", "V"); },
         "IMPORTADOR"},
        // The number is the descriptor's, whatever the field is called.
        {"sub-classification by its number, not its name",
         [](Conexion& k) {
             // A copy of the F_CC1 descriptor with another name and number 2: code "A" for party C
             // then finds MENUDEO, the row for number 2, not IMPORTADOR or MAYOREO.
             DescriptorCampo d = *BuscaCampoCxc(u"F_CC1");
             d.nombre = "F_Zona";
             d.nombres.numero = 2;
             return k.Valor(QStringLiteral("SELECT ") + NombreCatalogo(&d, QStringLiteral("?1"), QStringLiteral("'C'")),
                            {QStringLiteral("A")})
                 .toString();
         },
         "MENUDEO"},
    };
    // Each lookup is asked twice, and the second answer must equal the first.
    for (const Caso& caso : casos) {
        EXPECT_EQ(caso.busca(cn()), caso.esperado) << caso.que;
        // Asked again through the kept statement: the same answer.
        EXPECT_EQ(caso.busca(cn()), caso.esperado) << caso.que << " (again)";
    }
}

// Both field tables say where each field's names come from: a catalogue field names
// its catalogue, a joined-row field its column, any other field neither.
TEST(CamposConNombre, CadaFuenteTraeLoQueNecesita) {
    // Catalogue pointer set exactly when the source is Catalogo, column exactly when it is Fila.
    // Every catalogue has a siNoHay text. A numbered catalogue goes with a number from 1 to 8, and
    // only then.
    auto revisa = [](const DescriptorCampo& d) {
        SCOPED_TRACE(d.nombre);
        EXPECT_EQ(d.nombres.fuente == NombreCodigo::Catalogo, d.nombres.catalogo != nullptr);
        EXPECT_EQ(d.nombres.fuente == NombreCodigo::Fila, d.nombres.columna != nullptr);
        if (d.nombres.catalogo) EXPECT_NE(d.nombres.catalogo->siNoHay, nullptr);
        // A catalogue of numbered sub-classifications: the field says its number.
        EXPECT_EQ(d.nombres.catalogo && d.nombres.catalogo->numero, d.nombres.numero >= 1 && d.nombres.numero <= 8);
    };
    // The same checks run over every descriptor of both tables.
    for (const DescriptorCampo& d : kCamposVentas) revisa(d);
    for (const DescriptorCampo& d : kCamposCxc) revisa(d);
}

}  // namespace
