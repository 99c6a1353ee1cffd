#pragma once
#include "catalogues/GeneracionSubCls.h"
#include "core/db/Recordset.h"
#include <QString>
#include <array>

class Conexion;

// The three catalogue lists (clients, suppliers, products) with their eight
// sub-classification codes, and the edit of one row's codes. One design told once;
// the family below holds every difference between the three.

enum class Catalogo { Clientes, Proveedores, Productos };

struct FamiliaCatalogo {
    Catalogo catalogo;
    ClaseSubCls clase;  // whose layout count says which codes are generated
    const char* letra;  // kind of titles and descriptions: "C", "V" or "P"

    // List window.
    const char* ventana;  // For_CatCli ...
    const char* caption;  // window and grid caption
    const char* menu;     // the main window's entry that opens it
    // Table and fields; names of the program's own tables, written into statements.
    const char* tabla;
    const char* cv;      // F_CV of the family's rows of TB_Cliente; nullptr for products
    const char* estado;  // status field: "N" marks a placeholder, never listed
    const char* clave;
    const char* nombre;
    const char* tercero;  // classification or product line: the source of the generated codes
    const char* prefijo;  // code fields prefijo1 .. prefijo8
    // Search boxes and grid.
    const char* cajaClave;  // T_ClaPro | T_ClaCli
    const char* cajaNombre;
    int largoClave;  // 16 | 10
    const char* etiquetaClave;
    const char* etiquetaNombre;
    const char* etiquetaTercero;
    int anchoClave;  // twips
    const char* tituloTercero;
    int color;                 // entry of V_Colores
    const char* lineaReporte;  // second title line of print and export

    // Edit window.
    const char* edicion;  // For_CatCl2 ...
    const char* captionEdicion;
    const char* etiquetaNombreEdicion;  // L_NomPro | L_NomCli
    const char* captionClasificacion;
    int tipoAyuda;  // lookup kind of the codes: 4, 8 or 5
};

const FamiliaCatalogo& Familia(Catalogo c);

// Name of code field k (1..8): "F_CC3", "F_CP8".
QString CampoCodigo(const FamiliaCatalogo& f, int k);

// What the search boxes hold, as typed.
struct BusquedaCatalogo {
    QString clave, nombre, tercero;
    std::array<QString, 8> codigos;
};

// The search as a condition on the family's table with its values and order:
// the listed rows of the family; the key and the name containing the box's text
// trimmed, the third field beginning with it (% and _ keep their meaning, letter
// case does not count); code k equal to the box's text exactly as typed. A box is
// empty only when its text is; a box of blanks narrows nothing (rows without a value
// aside) but still decides the order: by the key, by the name when the name box is
// filled, by the third field when its box is filled (it wins). Every typed text
// travels as a bound value. The order by name reads the prefix the table keeps
// beside the name when the stored prefixes are this program's (OrdenNombres).
struct ConsultaCatalogo {
    QString donde;
    Parametros params;
    QString orden;
};
ConsultaCatalogo ArmaBusqueda(Conexion& cn, const FamiliaCatalogo& f, const BusquedaCatalogo& b);

// The search as the list's snapshot: every column of the table but the name's order
// prefix, updatable.
Recordset BuscaCatalogo(Conexion& cn, const FamiliaCatalogo& f, const BusquedaCatalogo& b);

// Whether code k (1..8) is generated under a layout count: codes 1 to n when n is
// 1 to 5; a count of 0 or above 5 leaves every code to hand editing.
bool CodigoGenerado(int conteo, int k);

// The value stored for a code the person may edit: the text as typed, blanks
// included, or five blanks when it is empty or only blanks.
QString CodigoAGrabar(const QString& texto);

// Stores the codes of the snapshot's current row in one optimistic update: each
// editable code from its box by CodigoAGrabar; a generated code is not written and
// keeps what is stored. Only the key and the codes written are compared with what
// was read: a change to other columns meanwhile (an import, a code generation) is
// no conflict. When the row was deleted, or one of those values changed, since it
// was read, nothing is written, nothing is left pending, the snapshot's row is read
// again so that the list shows what is stored, and ErrorConcurrencia reaches the
// caller.
void GrabaCodigos(Recordset& rs, const FamiliaCatalogo& f, const std::array<QString, 8>& textos,
                  const std::array<bool, 8>& editable);
