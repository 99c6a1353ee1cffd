/*
 * Builds the searches of the client, supplier and product catalogue lists and stores one row's
 * eight sub-classification codes. A constant table of three families, indexed by the Catalogo
 * value, supplies every table and field name. ArmaBusqueda turns the typed boxes into a WHERE text
 * with bound values and an order. BuscaCatalogo opens that search as an updatable snapshot, and
 * GrabaCodigos writes edited codes back through the snapshot's current row.
 */
#include "catalogues/Catalogos.h"
#include "core/db/Conexion.h"
#include "core/db/ErrorBD.h"
#include "core/OrdenNombres.h"
#include "core/Rutinas.h"
#include <QStringList>

namespace {

// Rows must stay in the enum's order (Clientes, Proveedores, Productos), since Familia indexes by
// int(c). Clients and suppliers share TB_Cliente and are told apart by their F_CV value, "C" or
// "V".
const FamiliaCatalogo kFamilias[3] = {
    {Catalogo::Clientes, ClaseSubCls::Clientes, "C",
     "For_CatCli", "Sub-Clasificaciones de CLIENTES", "M_CatCli",
     "TB_Cliente", "C", "F_StsCli", "F_ClaCli", "F_NomCli", "F_Clasif", "F_CC",
     "T_ClaCli", "T_NomCli", 10, "Clave", "Nombre", "Clasificación", 800, "Clasif", 8, "CLIENTES",
     "For_CatCl2", "Modificacion Sub-Clasificaciones de CLIENTES", "L_NomCli", "Clasificación", 4},
    {Catalogo::Proveedores, ClaseSubCls::Proveedores, "V",
     "For_CatPrv", "Sub-Clasificaciones de PROVEEDORES", "M_CatPrv",
     "TB_Cliente", "V", "F_StsCli", "F_ClaCli", "F_NomCli", "F_Clasif", "F_CC",
     "T_ClaCli", "T_NomCli", 10, "Clave", "Nombre", "Clasificación", 800, "Clasif", 10, "PROVEEDORES",
     "For_CatPrv2", "Modificación Sub-Clasificaciones de PROVEEDORES", "L_NomCli", "Clasificación", 8},
    {Catalogo::Productos, ClaseSubCls::Productos, "P",
     "For_CatPro", "Sub-Clasificaciones de PRODUCTOS", "M_CatPro",
     "TB_Producto", nullptr, "F_StsPro", "F_ClaPro", "F_NomPro", "F_LinPro", "F_CP",
     "T_ClaPro", "T_NomPro", 16, "Clave", "Descripción", "Linea", 1400, "Linea", 9, "PRODUCTOS",
     "For_CatPr2", "Modificación Sub-Clasificaciones de PRODUCTOS", "L_NomPro", "Linea de Producto", 5},
};

}  // namespace

const FamiliaCatalogo& Familia(Catalogo c) { return kFamilias[int(c)]; }

// For products and k = 5 this gives "F_CP5"; k is not range-checked here.
QString CampoCodigo(const FamiliaCatalogo& f, int k) { return QLatin1String(f.prefijo) + QString::number(k); }

ConsultaCatalogo ArmaBusqueda(Conexion& cn, const FamiliaCatalogo& f, const BusquedaCatalogo& b) {
    ConsultaCatalogo c;
    // Field names come from the family table; typed texts only as values.
    QStringList donde;
    // Products have no cv, so their search adds no F_CV condition and no value.
    if (f.cv) {
        donde << QStringLiteral("F_CV = ?");
        c.params.push_back(QLatin1String(f.cv));
    }
    // The status test comes before any typed condition, so it is the first condition whenever cv
    // is null.
    donde << QStringLiteral("%1 <> 'N'").arg(QLatin1String(f.estado));
    c.orden = QLatin1String(f.clave);
    if (!b.clave.isEmpty()) {
        donde << QStringLiteral("%1 LIKE ?").arg(QLatin1String(f.clave));
        c.params.push_back(QLatin1Char('%') + Rutinas::Recorta(b.clave) + QLatin1Char('%'));
    }
    if (!b.nombre.isEmpty()) {
        donde << QStringLiteral("%1 LIKE ?").arg(QLatin1String(f.nombre));
        c.params.push_back(QLatin1Char('%') + Rutinas::Recorta(b.nombre) + QLatin1Char('%'));
        // Names are read by people: Spanish order, by the prefix stored with the name.
        c.orden = OrdenNombres::Termino(cn, QLatin1String(f.tabla), QLatin1String(f.nombre));
    }
    if (!b.tercero.isEmpty()) {
        donde << QStringLiteral("%1 LIKE ?").arg(QLatin1String(f.tercero));
        // Only a trailing % is added, so the third field must begin with the text rather than
        // merely contain it.
        c.params.push_back(Rutinas::Recorta(b.tercero) + QLatin1Char('%'));
        c.orden = QLatin1String(f.tercero);
    }
    // Codes are compared whole, without trimming or wildcards; empty boxes add nothing.
    for (int k = 1; k <= 8; ++k) {
        const QString& codigo = b.codigos[size_t(k - 1)];
        if (codigo.isEmpty()) continue;
        donde << CampoCodigo(f, k) + QStringLiteral(" = ?");
        c.params.push_back(codigo);
    }
    c.donde = donde.join(QStringLiteral(" AND "));
    return c;
}

Recordset BuscaCatalogo(Conexion& cn, const FamiliaCatalogo& f, const BusquedaCatalogo& b) {
    const ConsultaCatalogo c = ArmaBusqueda(cn, f, b);
    // The name's order prefix is the listing's business only: the list keeps no copy.
    QStringList omitidas;
    // Tables without a registered order prefix pass an empty list, so the snapshot keeps every
    // column.
    if (const auto* n = OrdenNombres::Busca(QLatin1String(f.tabla), QLatin1String(f.nombre)))
        omitidas << QLatin1String(n->clave);
    return Recordset::AbreTabla(cn, QLatin1String(f.tabla), c.donde, c.params, c.orden, omitidas);
}

// With a count of 3, codes 1–3 are generated and 4–8 stay editable; a count of 0 or 6 makes none
// generated.
bool CodigoGenerado(int conteo, int k) { return conteo >= 1 && conteo <= 5 && k <= conteo; }

QString CodigoAGrabar(const QString& texto) {
    // "  " is stored as five blanks, while " A " is stored untrimmed.
    return Rutinas::Recorta(texto).isEmpty() ? QString(5, QLatin1Char(' ')) : texto;
}

void GrabaCodigos(Recordset& rs, const FamiliaCatalogo& f, const std::array<QString, 8>& textos,
                  const std::array<bool, 8>& editable) {
    try {
        // Compared: the key that names the row and the codes written; what an import
        // or a code generation changed in other columns meanwhile is no conflict.
        QStringList comparadas{QLatin1String(f.clave)};
        if (f.cv) comparadas << QStringLiteral("F_CV");
        // Generated codes are neither written nor compared, so their stored values never cause a
        // conflict.
        for (int k = 1; k <= 8; ++k)
            if (editable[size_t(k - 1)]) {
                rs.Pon(CampoCodigo(f, k), CodigoAGrabar(textos[size_t(k - 1)]));
                comparadas << CampoCodigo(f, k);
            }
        rs.Actualiza(comparadas);
    } catch (const ErrorConcurrencia&) {
        rs.Cancela();
        rs.ReleeActual();
        throw;
    } catch (...) {
        rs.Cancela();
        throw;
    }
}
