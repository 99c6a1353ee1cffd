/*
 * Holds the sales builder's field buttons as constant data: the frames that hold them, the
 * catalogues some codes take their names from, and one entry per field. Each entry is a
 * DescriptorCampo extended with how a measure is computed. Code reaches the table through
 * CamposVentas and BuscaCampoVentas, and ExpresionFiltroCifra turns a measure into the grouped
 * expression a filter row compares. Each field names its frame with the same string as a
 * kMarcosCampos entry.
 */
#pragma once
#include "core/Nombres.h"
#include "queries/FiltroConsulta.h"
#include <QString>
#include <QStringView>
#include <cstdint>
#include <span>

// The fixed table of the sales builder's field buttons. The builder window creates
// its buttons from it (name, caption, tool tip, group letter, frame, colour) and the
// engine accepts as a level, a measure or a filter field only a name listed here, so
// no text from a window or a saved query ever becomes part of a statement unchecked.
//
// Texts are UTF-8; read them with QString::fromUtf8.

// How a measure is computed from the lines: the sum of its own column, or a
// percentage of two sums (utility over net, utility over cost, units over cost).
enum class FamiliaCifra : std::uint8_t { Ninguna, PorUti, PorCos, UniConv };

// A field button (queries/FiltroConsulta.h); groups: 'C' clients/suppliers, 'P'
// products, 'F' documents, 'S' measures.
struct CampoVentas : DescriptorCampo {
    // In the table, only F_PorCos, F_PorUti and Uni_Conv change this from Ninguna, and only the
    // first two set conservaSigno. Entries fill the base's members first through brace elision, so
    // reaching familia also means spelling out the base's trailing number, which is 0 in those
    // entries.
    FamiliaCifra familia = FamiliaCifra::Ninguna;
    // A measure shown as a percentage: figures shown inverted leave it as it is.
    bool conservaSigno = false;
};

// The frames of the buttons, in the order they are laid out, with their captions and
// header labels (white text on the header colour, 0xRRGGBB).
struct MarcoCampos {
    // The order of this array is not numeric: Frame13 comes before Frame12, and Frame8 comes last.
    const char* nombre;       // Fr_Cli, Fr_Pro, Frame1, ...
    const char* titulo;       // frame caption
    // Frames Frame11 through Frame14 have an empty name here, while Frame8 has a label even though
    // its caption is empty.
    const char* etiqueta;     // header label objectName (empty: none)
    const char* textoEtiqueta;
    // 0 in the entries without a label; Frame8 also uses 0 even though it has one.
    std::uint32_t colorEtiqueta;
    // The document frame takes 7 per row, the measure frames 3 and Frame8 2.
    int porFila;              // buttons per row
};

// Ten frames: five dimension frames with coloured header labels, four measure frames without
// labels, and the special-units frame.
inline constexpr MarcoCampos kMarcosCampos[] = {
    {"Fr_Cli", "CLIENTES/PROVEEDORES", "Label5", "CLIENTES / PROVEEDORES", 0x000080, 4},
    {"Fr_Pro", "PRODUCTOS", "Label6", "PRODUCTOS", 0x800000, 4},
    {"Frame1", "Sub-Clasificaciones CLIENTES/PROVEEDORES", "Label7",
     "Sub-Clasificaciones CLIENTES/PROVEEDORES", 0x0000FF, 4},
    {"Fr_SPro", "Sub-Clasificaciones PRODUCTOS", "Label8", "Sub-Clasificaciones PRODUCTOS",
     0xFF0000, 4},
    {"Frame4", "Movimientos al INVENTARIO / MODULOS", "Label9", "DOCUMENTOS / TRANSACCIONES",
     0x004000, 7},
    {"Frame11", "Importes Estadísticos", "", "", 0, 3},
    {"Frame13", "Impuestos", "", "", 0, 3},
    {"Frame12", "Descuentos", "", "", 0, 3},
    {"Frame14", "Cifras / Tipo de Cambio [TC]", "", "", 0, 3},
    {"Frame8", "", "Label4", "Uni. Esp.", 0, 2},  // Uni_Conv and F_UniPaq
};

// The catalogues only sales fields name their codes from: product lines, the
// consignee (always a client), the inventory concepts, the product sub-classifications.
inline const CatalogoDeCodigo kCatLinea{"TB_Linea", "F_NomLin", "F_ClaLin", CatalogoDeCodigo::Clave::TextoOBlanco,
                                        CatalogoDeCodigo::Parte::Ninguna, nullptr, nullptr, &kNoRegistrada};
// Parte::Clientes together with the F_CV column restricts the catalogue to clients, which matches
// the consignee being always a client.
inline const CatalogoDeCodigo kCatConsignatario{"TB_Cliente", "F_NomCli", "F_ClaCli",
                                                CatalogoDeCodigo::Clave::TextoOBlanco, CatalogoDeCodigo::Parte::Clientes,
                                                "F_CV", nullptr, &kNoRegistrado};
// Uses the Concepto key, unlike the text keys of the others; F_NCon, the only field that points
// here, filters as a number.
inline const CatalogoDeCodigo kCatConceptoInventario{"TB_ConInv", "F_ConDes", "F_ConInv",
                                                     CatalogoDeCodigo::Clave::Concepto, CatalogoDeCodigo::Parte::Ninguna,
                                                     nullptr, nullptr, &kConceptoNoRegistrado};
// This is the only catalogue shown here that carries two further column names, F_Tipo and
// F_NumCls. The F_CP1 to F_CP8 entries all point here and differ only by the trailing number 1 to
// 8 in their code descriptors.
inline const CatalogoDeCodigo kCatSubClsProducto{"TB_SubCls", "F_NomCls", "F_ClaCls", CatalogoDeCodigo::Clave::Texto,
                                                 CatalogoDeCodigo::Parte::Productos, "F_Tipo", "F_NumCls",
                                                 &kSinDescripcion};

// Because these catalogues are inline variables, each exists once in the program, so the &kCat...
// pointers stored below are the same in every translation unit.
inline constexpr CampoVentas kCamposVentas[] = {
    // Clients and suppliers
    {"F_StsCli", "Status", "Estatus del Cliente/Proveedor", 'C', "Fr_Cli", ClaseCampo::Dimension, "TB_Cliente", ClaseColumnaFiltro::Texto, {}, 'C'},
    {"F_CL1", "Cam.Lib.1", "Campo libre 1 del catálogo del Cliente/Proveedor", 'C', "Fr_Cli", ClaseCampo::Dimension, "TB_Cliente", ClaseColumnaFiltro::Texto, {}, 'C'},
    {"F_CL2", "Cam.Lib2", "Campo libre 2 del catálogo del Cliente/Proveedor", 'C', "Fr_Cli", ClaseCampo::Dimension, "TB_Cliente", ClaseColumnaFiltro::Texto, {}, 'C'},
    {"F_CL3", "Cam.Lib3", "Campo libre 3 del catálogo del Cliente/Proveedor", 'C', "Fr_Cli", ClaseCampo::Dimension, "TB_Cliente", ClaseColumnaFiltro::Texto, {}, 'C'},
    {"F_LimCre", "Lim.Cred", "Límite de Crédito del Cliente/Proveedor", 'C', "Fr_Cli", ClaseCampo::Dimension, "TB_Cliente", ClaseColumnaFiltro::Numero, {}, 'V'},
    {"F_Descto", "Descto.", "Descuento del Cliente/Proveedor", 'C', "Fr_Cli", ClaseCampo::Dimension, "TB_Cliente", ClaseColumnaFiltro::Numero, {}, 'V'},
    {"F_CodPos", "Cod.Pos", "Código Postal del Cliente/Proveedor", 'C', "Fr_Cli", ClaseCampo::Dimension, "TB_Cliente", ClaseColumnaFiltro::Texto, {}, 'C'},
    {"F_ClaRep", "Vendedor", "Clave y Nombre del Vendedor Asignado al Cliente", 'C', "Fr_Cli", ClaseCampo::Dimension, "TB_Cliente", ClaseColumnaFiltro::Texto, {NombreCodigo::Catalogo, nullptr, &kCatVendedor, nullptr, nullptr, AyudaCodigo::Vendedor}, 'C'},
    {"F_ClaCli", "Cte/Prv", "Clave y Nombre del Cliente/Proveedor", 'C', "Fr_Cli", ClaseCampo::Dimension, "TB_Cliente", ClaseColumnaFiltro::Texto, {NombreCodigo::Fila, "TB_Cliente.F_NomCli", nullptr, "F_ClaCli", "F_CV", AyudaCodigo::Parte}, 'C'},
    {"F_Clasif", "Clasif.", "Clasificación del Cliente/Proveedor", 'C', "Fr_Cli", ClaseCampo::Dimension, "TB_Cliente", ClaseColumnaFiltro::Texto, {}, 'C'},
    {"F_DiaCre", "Dia.Cred", "Días de Crédito del Cliente/Proveedor", 'C', "Fr_Cli", ClaseCampo::Dimension, "TB_Cliente", ClaseColumnaFiltro::Numero, {}, 'V'},
    {"F_ClaZon", "Clas Ven", "Clasificación del Vendedor", 'C', "Fr_Cli", ClaseCampo::Dimension, "TB_Vendedor", ClaseColumnaFiltro::Texto, {}, 'C'},
    // Products
    {"F_StsPro", "Status", "Estatus del Producto", 'P', "Fr_Pro", ClaseCampo::Dimension, "TB_Producto", ClaseColumnaFiltro::Texto, {}, 'C'},
    {"F_CLP1", "Cam.Lib1", "Campo libre 1 del catálogo del producto", 'P', "Fr_Pro", ClaseCampo::Dimension, "TB_Producto", ClaseColumnaFiltro::Texto, {}, 'C'},
    {"F_CLP2", "Cam.Lib2", "Campo libre 2 del catálogo del producto", 'P', "Fr_Pro", ClaseCampo::Dimension, "TB_Producto", ClaseColumnaFiltro::Texto, {}, 'C'},
    {"F_CLP3", "Cam.Lib3", "Campo libre 3 del catálogo del producto", 'P', "Fr_Pro", ClaseCampo::Dimension, "TB_Producto", ClaseColumnaFiltro::Texto, {}, 'C'},
    {"F_UniMed", "Uni.Med.", "Unidad de Medida del Producto", 'P', "Fr_Pro", ClaseCampo::Dimension, "TB_Producto", ClaseColumnaFiltro::Texto, {}, 'C'},
    {"F_UniEmp", "Uni.Emp.", "Unidad de Empaque del Producto", 'P', "Fr_Pro", ClaseCampo::Dimension, "TB_Producto", ClaseColumnaFiltro::Numero, {}, 'V'},
    {"F_FacCon", "Fac.Conv", "Factor de Conversión del Producto", 'P', "Fr_Pro", ClaseCampo::Dimension, "TB_Producto", ClaseColumnaFiltro::Numero, {}, 'V'},
    {"F_Peso", "Peso", "Peso del Producto", 'P', "Fr_Pro", ClaseCampo::Dimension, "TB_Producto", ClaseColumnaFiltro::Numero, {}, 'V'},
    {"F_ClaPro", "Producto", "Clave y Descripción del Producto", 'P', "Fr_Pro", ClaseCampo::Dimension, "TB_Producto", ClaseColumnaFiltro::Texto, {NombreCodigo::Fila, "TB_Producto.F_NomPro", nullptr, "F_ClaPro", nullptr, AyudaCodigo::Producto}, 'C', 90},
    {"F_LinPro", "Linea", "Línea del Producto", 'P', "Fr_Pro", ClaseCampo::Dimension, "TB_Producto", ClaseColumnaFiltro::Texto, {NombreCodigo::Catalogo, nullptr, &kCatLinea, nullptr, nullptr, AyudaCodigo::Linea}, 'C'},
    {"F_CtlAlm", "Ctl.Alm.", "Control de Almacén del Producto", 'P', "Fr_Pro", ClaseCampo::Dimension, "TB_Producto", ClaseColumnaFiltro::Texto, {}, 'C'},
    {"F_Volume", "Volumen", "Volumen del Producto", 'P', "Fr_Pro", ClaseCampo::Dimension, "TB_Producto", ClaseColumnaFiltro::Numero, {}, 'V'},
    // Client and supplier sub-classifications (caption and tool tip set at load)
    {"F_CC1", "1", "", 'C', "Frame1", ClaseCampo::Dimension, "TB_Cliente", ClaseColumnaFiltro::Texto, {NombreCodigo::Catalogo, nullptr, &kCatSubClsParte, nullptr, nullptr, AyudaCodigo::SubClsParte, false, 1}, 'C'},
    {"F_CC2", "2", "", 'C', "Frame1", ClaseCampo::Dimension, "TB_Cliente", ClaseColumnaFiltro::Texto, {NombreCodigo::Catalogo, nullptr, &kCatSubClsParte, nullptr, nullptr, AyudaCodigo::SubClsParte, false, 2}, 'C'},
    {"F_CC3", "3", "", 'C', "Frame1", ClaseCampo::Dimension, "TB_Cliente", ClaseColumnaFiltro::Texto, {NombreCodigo::Catalogo, nullptr, &kCatSubClsParte, nullptr, nullptr, AyudaCodigo::SubClsParte, false, 3}, 'C'},
    {"F_CC4", "4", "", 'C', "Frame1", ClaseCampo::Dimension, "TB_Cliente", ClaseColumnaFiltro::Texto, {NombreCodigo::Catalogo, nullptr, &kCatSubClsParte, nullptr, nullptr, AyudaCodigo::SubClsParte, false, 4}, 'C'},
    {"F_CC5", "5", "", 'C', "Frame1", ClaseCampo::Dimension, "TB_Cliente", ClaseColumnaFiltro::Texto, {NombreCodigo::Catalogo, nullptr, &kCatSubClsParte, nullptr, nullptr, AyudaCodigo::SubClsParte, false, 5}, 'C'},
    {"F_CC6", "6", "", 'C', "Frame1", ClaseCampo::Dimension, "TB_Cliente", ClaseColumnaFiltro::Texto, {NombreCodigo::Catalogo, nullptr, &kCatSubClsParte, nullptr, nullptr, AyudaCodigo::SubClsParte, false, 6}, 'C'},
    {"F_CC7", "7", "", 'C', "Frame1", ClaseCampo::Dimension, "TB_Cliente", ClaseColumnaFiltro::Texto, {NombreCodigo::Catalogo, nullptr, &kCatSubClsParte, nullptr, nullptr, AyudaCodigo::SubClsParte, false, 7}, 'C'},
    {"F_CC8", "8", "", 'C', "Frame1", ClaseCampo::Dimension, "TB_Cliente", ClaseColumnaFiltro::Texto, {NombreCodigo::Catalogo, nullptr, &kCatSubClsParte, nullptr, nullptr, AyudaCodigo::SubClsParte, false, 8}, 'C'},
    // Product sub-classifications (caption and tool tip set at load)
    {"F_CP1", "1", "", 'P', "Fr_SPro", ClaseCampo::Dimension, "TB_Producto", ClaseColumnaFiltro::Texto, {NombreCodigo::Catalogo, nullptr, &kCatSubClsProducto, nullptr, nullptr, AyudaCodigo::SubClsProducto, false, 1}, 'C'},
    {"F_CP2", "2", "", 'P', "Fr_SPro", ClaseCampo::Dimension, "TB_Producto", ClaseColumnaFiltro::Texto, {NombreCodigo::Catalogo, nullptr, &kCatSubClsProducto, nullptr, nullptr, AyudaCodigo::SubClsProducto, false, 2}, 'C'},
    {"F_CP3", "3", "", 'P', "Fr_SPro", ClaseCampo::Dimension, "TB_Producto", ClaseColumnaFiltro::Texto, {NombreCodigo::Catalogo, nullptr, &kCatSubClsProducto, nullptr, nullptr, AyudaCodigo::SubClsProducto, false, 3}, 'C'},
    {"F_CP4", "4", "", 'P', "Fr_SPro", ClaseCampo::Dimension, "TB_Producto", ClaseColumnaFiltro::Texto, {NombreCodigo::Catalogo, nullptr, &kCatSubClsProducto, nullptr, nullptr, AyudaCodigo::SubClsProducto, false, 4}, 'C'},
    {"F_CP5", "5", "", 'P', "Fr_SPro", ClaseCampo::Dimension, "TB_Producto", ClaseColumnaFiltro::Texto, {NombreCodigo::Catalogo, nullptr, &kCatSubClsProducto, nullptr, nullptr, AyudaCodigo::SubClsProducto, false, 5}, 'C'},
    {"F_CP6", "6", "", 'P', "Fr_SPro", ClaseCampo::Dimension, "TB_Producto", ClaseColumnaFiltro::Texto, {NombreCodigo::Catalogo, nullptr, &kCatSubClsProducto, nullptr, nullptr, AyudaCodigo::SubClsProducto, false, 6}, 'C'},
    {"F_CP7", "7", "", 'P', "Fr_SPro", ClaseCampo::Dimension, "TB_Producto", ClaseColumnaFiltro::Texto, {NombreCodigo::Catalogo, nullptr, &kCatSubClsProducto, nullptr, nullptr, AyudaCodigo::SubClsProducto, false, 7}, 'C'},
    {"F_CP8", "8", "", 'P', "Fr_SPro", ClaseCampo::Dimension, "TB_Producto", ClaseColumnaFiltro::Texto, {NombreCodigo::Catalogo, nullptr, &kCatSubClsProducto, nullptr, nullptr, AyudaCodigo::SubClsProducto, false, 8}, 'C'},
    // Documents and transactions
    {"F_IDMod", "ID. Mod.", "Identificador de Módulo", 'F', "Frame4", ClaseCampo::Dimension, "TB_Factura", ClaseColumnaFiltro::Texto, {}, 'C'},
    {"F_NCon", "Concepto", "Concepto de Inventario", 'F', "Frame4", ClaseCampo::Dimension, "TB_Factura", ClaseColumnaFiltro::Numero, {NombreCodigo::Catalogo, nullptr, &kCatConceptoInventario}, 0},
    {"F_ClaDoc", "Docto.", "Número de Documento", 'F', "Frame4", ClaseCampo::Dimension, "TB_Factura", ClaseColumnaFiltro::Texto, {}, 'C', 130},
    {"F_FecApl", "Fec.Apl", "Fecha de Aplicación", 'F', "Frame4", ClaseCampo::Dimension, "TB_Factura", ClaseColumnaFiltro::Fecha, {}, 0},
    {"F_TipPro", "Tip.Prod", "Tipo de Producto registrado en el Documento", 'F', "Frame4", ClaseCampo::Dimension, "TB_Factura", ClaseColumnaFiltro::Texto, {}, 'C'},
    {"F_NLot", "Lote", "Numero de Lote registrado", 'F', "Frame4", ClaseCampo::Dimension, "TB_Factura", ClaseColumnaFiltro::Texto, {}, 'C', 90},
    {"F_FCad", "Fec.Cad", "Fecha de Caducidad del Lote", 'F', "Frame4", ClaseCampo::Dimension, "TB_Factura", ClaseColumnaFiltro::Fecha, {}, 'C'},
    {"F_UniVen", "Uni.Vta.", "Unidad de Venta", 'F', "Frame4", ClaseCampo::Dimension, "TB_Factura", ClaseColumnaFiltro::Texto, {}, 'C'},
    {"F_Precio", "Precio", "Precio Unitario Registrado", 'F', "Frame4", ClaseCampo::Dimension, "TB_Factura", ClaseColumnaFiltro::Numero, {}, 'V'},
    {"F_Consig", "Consig.", "Clave y Nombre del Consignatario registrado en el Mov. de Ventas", 'F', "Frame4", ClaseCampo::Dimension, "TB_Factura", ClaseColumnaFiltro::Texto, {NombreCodigo::Catalogo, nullptr, &kCatConsignatario, nullptr, nullptr, AyudaCodigo::Cliente}, 'C'},
    {"F_Vende", "Vendedor", "Clave y Nombre del Vendedor Registrado en el Mov. de Ventas", 'F', "Frame4", ClaseCampo::Dimension, "TB_Factura", ClaseColumnaFiltro::Texto, {NombreCodigo::Fila, "TB_Vendedor.F_NomVen", nullptr, "F_ClaVen", nullptr, AyudaCodigo::Vendedor, true}, 'C'},
    {"F_NSer", "Serie", "Numero de serie registrado", 'F', "Frame4", ClaseCampo::Dimension, "TB_Factura", ClaseColumnaFiltro::Texto, {}, 'C', 110},
    {"F_FConv", "Fac.Conv", "Factor de Conversión del Producto en el Documento", 'F', "Frame4", ClaseCampo::Dimension, "TB_Factura", ClaseColumnaFiltro::Numero, {}, 'C'},
    {"F_NumAlm", "Num.Alm", "Número de Almácen Registrado", 'F', "Frame4", ClaseCampo::Dimension, "TB_Factura", ClaseColumnaFiltro::Numero, {}, 'V'},
    // Measures: statistical amounts
    {"F_Unidad", "Unidades", "Unidades", 'S', "Frame11", ClaseCampo::Cifra, "TB_Factura", ClaseColumnaFiltro::Numero, {}, 'N'},
    {"F_VtaBru", "Imp.Bru", "Importe Bruto  (Antes de Descuentos)", 'S', "Frame11", ClaseCampo::Cifra, "TB_Factura", ClaseColumnaFiltro::Numero, {}, 'N'},
    {"F_Utilid", "Utilidad", "Utilidad = Importe Neto - Costo", 'S', "Frame11", ClaseCampo::Cifra, "TB_Factura", ClaseColumnaFiltro::Numero, {}, 'N'},
    {"F_Costo", "Costo", "Costo del Movimiento", 'S', "Frame11", ClaseCampo::Cifra, "TB_Factura", ClaseColumnaFiltro::Numero, {}, 'N'},
    {"F_VtaNet", "Imp.Net", "Importe Neto = Importe Bruto - Descuentos", 'S', "Frame11", ClaseCampo::Cifra, "TB_Factura", ClaseColumnaFiltro::Numero, {}, 'N'},
    {"F_PorCos", "% Uti/Cos", "% Utilidad sobre Costo = Utilidad / Costo", 'S', "Frame11", ClaseCampo::Cifra, "TB_Factura", ClaseColumnaFiltro::Numero, {}, 'N', 0, FamiliaCifra::PorCos, true},
    {"F_ImpMov", "Imp.Mov", "Importe del Movimiento al Inventario", 'S', "Frame11", ClaseCampo::Cifra, "TB_Factura", ClaseColumnaFiltro::Numero, {}, 'N'},
    {"F_VtaTot", "Imp.Total", "Importe Total = Importe Neto + Impuestos + Gastos Indirectos", 'S', "Frame11", ClaseCampo::Cifra, "TB_Factura", ClaseColumnaFiltro::Numero, {}, 'N'},
    {"F_PorUti", "% Uti/Net", "% Utilidad sobre Neto = Utilidad / Importe Neto", 'S', "Frame11", ClaseCampo::Cifra, "TB_Factura", ClaseColumnaFiltro::Numero, {}, 'N', 0, FamiliaCifra::PorUti, true},
    // Measures: taxes
    {"F_GInd", "Gtos.Ind", "Gastos Indirectos", 'S', "Frame13", ClaseCampo::Cifra, "TB_Factura", ClaseColumnaFiltro::Numero, {}, 'N'},
    {"F_ImpEst", "Estatal", "Impuesto Estatal", 'S', "Frame13", ClaseCampo::Cifra, "TB_Factura", ClaseColumnaFiltro::Numero, {}, 'N'},
    {"F_ImpIVB", "IVBSS", "Impuesto IVBSS", 'S', "Frame13", ClaseCampo::Cifra, "TB_Factura", ClaseColumnaFiltro::Numero, {}, 'N'},
    {"F_ImpIVA", "IVA", "Impuesto IVA", 'S', "Frame13", ClaseCampo::Cifra, "TB_Factura", ClaseColumnaFiltro::Numero, {}, 'N'},
    {"F_ImpIEP", "IEPS", "Impuesto IEPS", 'S', "Frame13", ClaseCampo::Cifra, "TB_Factura", ClaseColumnaFiltro::Numero, {}, 'N'},
    {"F_ImpSum", "Tot.Imptos", "Total Impuestos = Impuesto Estatal + Impuesto IVBSS + Impuesto IVA + Impuesto IEPS", 'S', "Frame13", ClaseCampo::Cifra, "TB_Factura", ClaseColumnaFiltro::Numero, {}, 'N'},
    // Measures: discounts
    {"F_Desct1", "Descto.1", "Descuento 1", 'S', "Frame12", ClaseCampo::Cifra, "TB_Factura", ClaseColumnaFiltro::Numero, {}, 'N'},
    {"F_Desct2", "Descto.2", "Descuento 2", 'S', "Frame12", ClaseCampo::Cifra, "TB_Factura", ClaseColumnaFiltro::Numero, {}, 'N'},
    {"F_Desct3", "Descto.3", "Descuento 3", 'S', "Frame12", ClaseCampo::Cifra, "TB_Factura", ClaseColumnaFiltro::Numero, {}, 'N'},
    {"F_DesCom", "Desc.Com", "Descuento Comercial = Descuento 1 + Descuento 2 + Descuento 3", 'S', "Frame12", ClaseCampo::Cifra, "TB_Factura", ClaseColumnaFiltro::Numero, {}, 'N'},
    {"F_DesFin", "Desc.Fin", "Descuento Financiero", 'S', "Frame12", ClaseCampo::Cifra, "TB_Factura", ClaseColumnaFiltro::Numero, {}, 'N'},
    {"F_DesTot", "Desc.Tot", "Descuento Total = Descuento Comercial + Descuento Financiero", 'S', "Frame12", ClaseCampo::Cifra, "TB_Factura", ClaseColumnaFiltro::Numero, {}, 'N'},
    // Measures: amounts over the exchange rate
    {"F_DllVB", "Imp.B/TC", "Importe Bruto sobre Tipo de Cambio = Importe Bruto / Tipo de Cambio", 'S', "Frame14", ClaseCampo::Cifra, "TB_Factura", ClaseColumnaFiltro::Numero, {}, 'N'},
    {"F_DllDs", "Desc/TC", "Total Descuentos sobre Tipo de Cambio = Total Descuentos / Tipo de Cambio", 'S', "Frame14", ClaseCampo::Cifra, "TB_Factura", ClaseColumnaFiltro::Numero, {}, 'N'},
    {"F_DllVN", "Imp.N/TC", "Importe Neto sobre Tipo de Cambio = Importe Neto / Tipo de Cambio", 'S', "Frame14", ClaseCampo::Cifra, "TB_Factura", ClaseColumnaFiltro::Numero, {}, 'N'},
    // Special units (under "Uni. Esp." in the field-button frame)
    {"Uni_Conv", "Uni.Conv", "Especial Uni. Conv", 'S', "Frame8", ClaseCampo::Cifra, "TB_Factura", ClaseColumnaFiltro::Numero, {}, 'N', 0, FamiliaCifra::UniConv},
    {"F_UniPaq", "Uni.Paq.", "Especial Unidades en Paquete = Unidades X Unidad de Empaque", 'S', "Frame8", ClaseCampo::Cifra, "TB_Factura", ClaseColumnaFiltro::Numero, {}, 'N'},
};

// The span views the static array directly, so it stays valid for the whole program and copies
// nothing.
inline std::span<const CampoVentas> CamposVentas() { return kCamposVentas; }

// The grouped expression a filter row on the measure compares, as the builder writes
// it: a percentage of utility as the ratio of its sums, "Sum(" field ")" for any other.
inline QString ExpresionFiltroCifra(const CampoVentas& c) {
    // An enumerator without its own return falls through to the plain sum after the switch.
    switch (c.familia) {
    // This is a ratio of sums, not a sum of ratios. For example, lines with utility 10 on net 100
    // and utility 30 on net 100 give (40/200)*100 = 20, whereas adding each line's own percentage
    // would give 40.
    case FamiliaCifra::PorUti: return QStringLiteral("(Sum(F_Utilid)/Sum(F_VtaNet))*100");
    // Same form over cost: utility 15 on cost 60 gives (15/60)*100 = 25.
    case FamiliaCifra::PorCos: return QStringLiteral("(Sum(F_Utilid)/Sum(F_Costo))*100");
    // Uni_Conv has a family of its own but no special expression, so a filter on it compares
    // Sum(Uni_Conv).
    case FamiliaCifra::UniConv:
    case FamiliaCifra::Ninguna: break;
    }
    // For example, F_VtaNet gives "Sum(F_VtaNet)". The name is read as Latin-1, which works
    // because every name in the table is plain ASCII.
    return QStringLiteral("Sum(") + QLatin1String(c.nombre) + QLatin1Char(')');
}

// The button named `nombre` (exact, case included), or nullptr.
inline const CampoVentas* BuscaCampoVentas(QStringView nombre) {
    // Searches the same span CamposVentas returns, so a name from a window or a saved query that
    // is not in kCamposVentas yields nullptr.
    return BuscaCampo(CamposVentas(), nombre);
}
