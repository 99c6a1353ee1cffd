// What the import does after copying lines: offsets of cancelled documents and the
// placeholder catalogue rows for codes the lines use but the catalogues lack.
#include "core/db/Conexion.h"
#include "core/db/Funciones.h"
#include "core/OrdenNombres.h"
#include "import/Importacion.h"

namespace {

// Columns of an offset copy: kept as on the line, negated, or the offsetting concept.
enum class Copia { Igual, Negado, Concepto };
struct ColumnaCopia {
    const char* nombre;
    Copia copia;
};

QString InsercionCopia(bool negaGInd) {
    // Every amount of the line is negated (the tax F_ImpIVB too, so that a cancelled
    // document nets to zero in every measure); price, exchange rate and keys stay.
    const ColumnaCopia columnas[] = {
        {"F_CVM", Copia::Igual},     {"F_NCon", Copia::Concepto}, {"F_IDMod", Copia::Igual},
        {"F_ClaDoc", Copia::Igual},  {"F_Cliente", Copia::Igual}, {"F_FecApl", Copia::Igual},
        {"F_Vende", Copia::Igual},   {"F_Consig", Copia::Igual},  {"F_NumMon", Copia::Igual},
        {"F_Produc", Copia::Igual},  {"F_UniVen", Copia::Igual},  {"F_TipPro", Copia::Igual},
        {"F_NumAlm", Copia::Igual},  {"F_Unidad", Copia::Negado}, {"F_UniPaq", Copia::Negado},
        {"F_ImpMov", Copia::Igual},  {"F_VtaBru", Copia::Negado}, {"F_Desct1", Copia::Negado},
        {"F_Desct2", Copia::Negado}, {"F_Desct3", Copia::Negado}, {"F_DesCom", Copia::Negado},
        {"F_DesFin", Copia::Negado}, {"F_DesTot", Copia::Negado}, {"F_VtaNet", Copia::Negado},
        {"F_Costo", Copia::Negado},  {"F_GInd", negaGInd ? Copia::Negado : Copia::Igual},
        {"F_Utilid", Copia::Negado}, {"F_ImpIEP", Copia::Negado}, {"F_ImpEst", Copia::Negado},
        {"F_ImpIVB", Copia::Negado}, {"F_ImpIVA", Copia::Negado}, {"F_ImpSum", Copia::Negado},
        {"F_DllVB", Copia::Negado},  {"F_DllDs", Copia::Negado},  {"F_DllVN", Copia::Negado},
        {"F_TipCam", Copia::Igual},  {"F_VtaTot", Copia::Negado}, {"F_Precio", Copia::Igual},
        {"F_NSer", Copia::Igual},    {"F_NLot", Copia::Igual},    {"F_FCad", Copia::Igual},
        {"F_FConv", Copia::Igual},   {"F_Aux", Copia::Igual},
    };
    QStringList destino, origen;
    for (const ColumnaCopia& c : columnas) {
        const QString n = QLatin1String(c.nombre);
        destino << n;
        origen << (c.copia == Copia::Igual ? n : c.copia == Copia::Negado ? QStringLiteral("-") + n : QStringLiteral("?1"));
    }
    return QStringLiteral("INSERT INTO TB_Factura (%1) SELECT %2 FROM TB_Factura "
                          "WHERE F_Aux = ?2 AND F_ImpMov = 9 AND F_NCon = ?3")
        .arg(destino.join(QStringLiteral(", ")), origen.join(QStringLiteral(", ")));
}

}  // namespace

void Importacion::InvierteMovimientosD() {
    InvierteMovimientos(QStringLiteral("D"), 51, 4, 2, 56, false);
}

void Importacion::InvierteMovimientosE() {
    InvierteMovimientos(QStringLiteral("E"), 1, 57, 52, 5, true);
}

// The lines of cancelled documents of one group (marked 9 by the document import)
// get negated copies under the offsetting concept; then the marker is cleared on
// every line of the group, so a second run copies nothing again. All or nothing.
void Importacion::InvierteMovimientos(const QString& aux, int conceptoA, int copiaA, int conceptoB, int copiaB,
                                      bool negaGInd) {
    Conexion& base = base_;
    const QString inserta = InsercionCopia(negaGInd);
    Transaccion t(base);
    base.Ejecuta(inserta, {copiaA, aux, conceptoA});
    base.Ejecuta(inserta, {copiaB, aux, conceptoB});
    // Only the rows that hold another value are written: the same end state without
    // rewriting every line of the group.
    base.Ejecuta(QStringLiteral("UPDATE TB_Factura SET F_ImpMov = 0 WHERE F_Aux = ? AND (F_ImpMov IS NULL OR F_ImpMov <> 0)"),
                 {aux});
    t.Confirma();
}

// One placeholder row per code of the movement lines that its catalogue lacks:
// products, then clients and suppliers (and parties of other moves, named "NULL"),
// then salespeople. A Null code cannot name a catalogue row and is passed over; the
// other codes get their rows all the same.
// The codes missing from a catalogue are found as one set difference (the lines'
// distinct codes less the catalogue's), not looked up one by one: on a first import
// the catalogues have no keys yet, and a lookup per code would scan the whole
// catalogue each time. Codes compare exactly (binary, blanks included), as the keys do.
void Importacion::CompletaCatalogos() {
    Conexion& base = base_;
    const QString b5 = QStringLiteral("'     '");
    // The prefixes of the names' Spanish order keys go with them when the stored ones
    // are this program's (OrdenNombres); otherwise their columns are left alone.
    const bool claves = OrdenNombres::Vigentes(base);
    const QString noRegistrado = QStringLiteral("No Registrado!!!");
    const auto clave = [&](const char* columna) {
        return claves ? QStringLiteral(", ") + QLatin1String(columna) : QString();
    };
    const auto valor = [&](const QString& expresion) { return claves ? QStringLiteral(", ") + expresion : QString(); };
    const Parametros conClave =
        claves ? Parametros{Funciones::PrefijoEspanol(noRegistrado)} : Parametros{};
    Transaccion t(base);
    base.Ejecuta(QStringLiteral(
        "INSERT INTO TB_Producto (F_ClaPro, F_LinPro, F_StsPro, F_NomPro, F_UniMed, F_UniEmp, F_CtlAlm, F_TipEle, "
        "F_UniAlt, F_FacCon, F_Peso, F_Volume, F_CP1, F_CP2, F_CP3, F_CP4, F_CP5, F_CP6, F_CP7, F_CP8%2) "
        "SELECT d.F_Produc, '     ', 'N', 'No Registrado!!!', '  ', 0, '          ', ' ', '  ', 0, 0, 0, "
        "%1, %1, %1, %1, %1, %1, %1, %1%3 "
        "FROM (SELECT F_Produc FROM TB_Factura WHERE F_Produc IS NOT NULL "
        "      EXCEPT SELECT F_ClaPro FROM TB_Producto) d ORDER BY d.F_Produc")
                     .arg(b5, clave("F_OrdPro"), valor(QStringLiteral("?"))),
                 conClave);
    base.Ejecuta(QStringLiteral(
        "INSERT INTO TB_Cliente (F_CV, F_ClaCli, F_Clasif, F_StsCli, F_NomCli, F_CodPos, F_DiaCre, F_ClaRep, "
        "F_Descto, F_LimCre, F_CC1, F_CC2, F_CC3, F_CC4, F_CC5, F_CC6, F_CC7, F_CC8%2) "
        "SELECT d.F_CVM, d.F_Cliente, '     ', 'N', iif(d.F_CVM = 'M', 'NULL', 'No Registrado!!!'), '     ', 0, "
        "'     ', 0, 0, %1, %1, %1, %1, %1, %1, %1, %1%3 "
        "FROM (SELECT F_CVM, F_Cliente FROM TB_Factura WHERE F_CVM IS NOT NULL AND F_Cliente IS NOT NULL "
        "      EXCEPT SELECT F_CV, F_ClaCli FROM TB_Cliente) d "
        "ORDER BY d.F_CVM, d.F_Cliente")
                     .arg(b5, clave("F_OrdCli"), valor(QStringLiteral("iif(d.F_CVM = 'M', ?, ?)"))),
                 claves ? Parametros{Funciones::PrefijoEspanol(QStringLiteral("NULL")),
                                     Funciones::PrefijoEspanol(noRegistrado)}
                        : Parametros{});
    base.Ejecuta(QStringLiteral(
        "INSERT INTO TB_Vendedor (F_ClaVen, F_StsVen, F_NomVen, F_ClaZon%1) "
        "SELECT d.F_Vende, 'N', 'No Registrado!!!', '     '%2 "
        "FROM (SELECT F_Vende FROM TB_Factura WHERE F_Vende IS NOT NULL "
        "      EXCEPT SELECT F_ClaVen FROM TB_Vendedor) d ORDER BY d.F_Vende")
                     .arg(clave("F_OrdVen"), valor(QStringLiteral("?"))),
                 conClave);
    t.Confirma();
}
