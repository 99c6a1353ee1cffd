/*
 * Describes the eight lookup kinds (customers, products, sellers, lines, suppliers and three
 * sub-classification families) as TipoAyuda records. Each record has a base SELECT that renames
 * its key and name columns to F_Cla and F_Nom. ArmaConsultaAyuda appends optional LIKE filters and
 * an ORDER BY to that base, and BuscaAyuda opens the result. Catalogue kinds carry a fixed WHERE
 * condition, while sub-classification kinds select by a type letter and bind the position number
 * as the first parameter.
 */
#include "core/Ayuda.h"
#include "core/db/Conexion.h"
#include "core/OrdenNombres.h"
#include "core/Rutinas.h"

namespace {

TipoAyuda Catalogo(int tipo, const char* titulo, const char* tabla, const char* clave, const char* nombre,
                   const char* condicion, int ancho) {
    TipoAyuda t;
    t.tipo = tipo;
    t.titulo = QString::fromUtf8(titulo);
    t.campoClave = QLatin1String(clave);
    t.campoNombre = QLatin1String(nombre);
    t.anchoClave = ancho;
    t.tabla = QLatin1String(tabla);
    // The base already holds a WHERE and ends with a space, so every clause appended later starts
    // with "AND" or "ORDER BY".
    t.base = QStringLiteral("SELECT %1 AS F_Cla, %2 AS F_Nom FROM %3 WHERE %4 ")
                 .arg(t.campoClave, t.campoNombre, QLatin1String(tabla), QLatin1String(condicion));
    return t;
}

TipoAyuda SubClasificacion(int tipo, const char* titulo, const char* clase, int numero) {
    TipoAyuda t;
    t.tipo = tipo;
    t.titulo = QString::fromUtf8(titulo);
    t.campoClave = QStringLiteral("F_ClaCls");
    t.campoNombre = QStringLiteral("F_NomCls");
    t.anchoClave = 900;
    t.tabla = QStringLiteral("TB_SubCls");
    t.base = QStringLiteral("SELECT F_ClaCls AS F_Cla, F_NomCls AS F_Nom FROM TB_SubCls "
                            "WHERE F_Tipo = '%1' AND F_NumCls = ? ")
                 .arg(QLatin1String(clase));
    // The position number is the only bound value, and typed filters are appended after it in the
    // order of their ? marks.
    t.params = {numero};
    return t;
}

}  // namespace

TipoAyuda DefineAyuda(int tipo, int numero) {
    switch (tipo) {
    case 1:
        return Catalogo(1, "CLIENTES", "TB_Cliente", "F_ClaCli", "F_NomCli", "F_CV = 'C'", 1000);
    case 2:
        return Catalogo(2, "PRODUCTOS", "TB_Producto", "F_ClaPro", "F_NomPro", "F_ClaPro IS NOT NULL", 1500);
    case 3:
        return Catalogo(3, "VENDEDOR", "TB_Vendedor", "F_ClaVen", "F_NomVen", "F_ClaVen IS NOT NULL", 900);
    case 4:
        return SubClasificacion(4, "SUB-CLAS CLIENTE", "C", numero);
    case 5:
        return SubClasificacion(5, "SUB-CLAS PRODUCTO", "P", numero);
    case 6:
        return Catalogo(6, "LINEA DE PRODUCTO", "TB_Linea", "F_ClaLin", "F_NomLin", "F_ClaLin IS NOT NULL", 900);
    case 7:
        // Suppliers share TB_Cliente with customers and are told apart by F_CV.
        return Catalogo(7, "PROVEEDORES", "TB_Cliente", "F_ClaCli", "F_NomCli", "F_CV = 'V'", 1000);
    case 8:
        return SubClasificacion(8, "SUB-CLAS PROVEEDOR", "V", numero);
    default:
        // An unknown kind yields a default TipoAyuda.
        return {};
    }
}

ConsultaAyuda ArmaConsultaAyuda(Conexion& cn, const TipoAyuda& t, const QString& clave, const QString& nombre) {
    ConsultaAyuda c{t.base, t.params};
    const QString cla = Rutinas::Recorta(clave);
    const QString nom = Rutinas::Recorta(nombre);
    // The column names come from the kind's table above; the typed texts only as values.
    if (!cla.isEmpty()) {
        c.sql += QStringLiteral("AND %1 LIKE ? ").arg(t.campoClave);
        // A contains-match: for example, "12" becomes "%12%". Blank text adds no filter.
        c.params.push_back(QLatin1Char('%') + cla + QLatin1Char('%'));
    }
    if (!nom.isEmpty()) {
        c.sql += QStringLiteral("AND %1 LIKE ? ").arg(t.campoNombre);
        c.params.push_back(QLatin1Char('%') + nom + QLatin1Char('%'));
    }
    // Names are read by people: Spanish order, by the prefix stored with the name.
    // Keys are codes: their exact order.
    c.sql += nom.isEmpty() ? QStringLiteral("ORDER BY %1").arg(t.campoClave)
                           : QStringLiteral("ORDER BY %1, %2")
                                 .arg(OrdenNombres::Termino(cn, t.tabla, t.campoNombre), t.campoClave);
    return c;
}

Recordset BuscaAyuda(Conexion& cn, const TipoAyuda& t, const QString& clave, const QString& nombre) {
    const ConsultaAyuda c = ArmaConsultaAyuda(cn, t, clave, nombre);
    // The assembled SQL runs with its parameters in the same order as the ? marks.
    return Recordset::Abre(cn, c.sql, c.params);
}
