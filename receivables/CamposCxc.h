#pragma once
#include "core/Nombres.h"
#include "queries/FiltroConsulta.h"
#include <QString>
#include <QStringView>
#include <cstdint>
#include <span>

// The fixed table of the receivables builder's field buttons. The builder window
// creates its buttons from it, and the engine accepts as a level, the measure or a
// filter field only a name listed here, so no text from a window or a saved query
// becomes part of a statement unchecked.
//
// Texts are UTF-8; read them with QString::fromUtf8.

// When the button can be used.
enum class DisponibleCxc : std::uint8_t { Siempre, SoloClientes, SoloPorConcepto };

// A field button (queries/FiltroConsulta.h: groups 'C' party catalogue, 'P'
// document, 'S' measure; frames Fr_Cli, Fr_CXC, Fr_Sub, Fr_Cif). A field of the
// movement (TB_Cxc) is read in the aging from the balance row that stands for its
// reference.
struct CampoCxc : DescriptorCampo {
    DisponibleCxc disponible;
    // A column that describes the reference: the aging's balance row takes it from the
    // reference's describing row only when a level reads it (or the age is counted
    // from it), and leaves it Null otherwise.
    bool descriptiva = false;
};

// The catalogue only receivables fields name their codes from: the concepts of the
// row's party.
inline const CatalogoDeCodigo kCatConceptoCxc{"TB_ConCxc", "F_NomCon", "F_NumCon", CatalogoDeCodigo::Clave::Concepto,
                                              CatalogoDeCodigo::Parte::DeLaFila, "F_CVCon", nullptr,
                                              &kConceptoNoRegistrado};

inline constexpr CampoCxc kCamposCxc[] = {
    {"F_StsCli", "Status", "Estatus del Cliente/Proveedor", 'C', "Fr_Cli", ClaseCampo::Dimension, "TB_Cliente", ClaseColumnaFiltro::Texto, {}, 'C', 0, DisponibleCxc::Siempre},
    {"F_CL1", "Cam.Lib.1", "Campo libre 1 del catálogo del Cliente/Proveedor", 'C', "Fr_Cli", ClaseCampo::Dimension, "TB_Cliente", ClaseColumnaFiltro::Texto, {}, 'C', 0, DisponibleCxc::Siempre},
    {"F_CL2", "Cam.Lib2", "Campo libre 2 del catálogo del Cliente/Proveedor", 'C', "Fr_Cli", ClaseCampo::Dimension, "TB_Cliente", ClaseColumnaFiltro::Texto, {}, 'C', 0, DisponibleCxc::Siempre},
    {"F_CL3", "Cam.Lib3", "Campo libre 3 del catálogo del Cliente/Proveedor", 'C', "Fr_Cli", ClaseCampo::Dimension, "TB_Cliente", ClaseColumnaFiltro::Texto, {}, 'C', 0, DisponibleCxc::Siempre},
    {"F_LimCre", "Lim.Cred", "Límite de Crédito del Cliente/Proveedor", 'C', "Fr_Cli", ClaseCampo::Dimension, "TB_Cliente", ClaseColumnaFiltro::Numero, {}, 'V', 0, DisponibleCxc::Siempre},
    {"F_Descto", "Descto.", "Descuento del Cliente/Proveedor", 'C', "Fr_Cli", ClaseCampo::Dimension, "TB_Cliente", ClaseColumnaFiltro::Numero, {}, 'V', 0, DisponibleCxc::Siempre},
    {"F_CodPos", "Cod.Pos", "Código Postal del Cliente/Proveedor", 'C', "Fr_Cli", ClaseCampo::Dimension, "TB_Cliente", ClaseColumnaFiltro::Texto, {}, 'C', 0, DisponibleCxc::Siempre},
    {"F_ClaRep", "Vendedor", "Clave y Nombre del Vendedor Asignado al Cliente", 'C', "Fr_Cli", ClaseCampo::Dimension, "TB_Cliente", ClaseColumnaFiltro::Texto, {NombreCodigo::Catalogo, nullptr, &kCatVendedor, nullptr, nullptr, AyudaCodigo::Vendedor}, 'C', 0, DisponibleCxc::SoloClientes},
    {"F_ClaCli", "Cliente", "Clave y Nombre del Cliente/Proveedor", 'C', "Fr_Cli", ClaseCampo::Dimension, "TB_Cliente", ClaseColumnaFiltro::Texto, {NombreCodigo::Fila, "TB_Cliente.F_NomCli", nullptr, "F_ClaCli", "F_CV", AyudaCodigo::Parte}, 'C', 0, DisponibleCxc::Siempre},
    {"F_Clasif", "Clasif.", "Clasificación del Cliente/Proveedor", 'C', "Fr_Cli", ClaseCampo::Dimension, "TB_Cliente", ClaseColumnaFiltro::Texto, {}, 'C', 0, DisponibleCxc::Siempre},
    {"F_DiaCre", "Dia.Cred", "Días de Crédito del Cliente/Proveedor", 'C', "Fr_Cli", ClaseCampo::Dimension, "TB_Cliente", ClaseColumnaFiltro::Numero, {}, 'V', 0, DisponibleCxc::Siempre},
    {"F_ClaZon", "Zona Ven", "Zona del Vendedor", 'C', "Fr_Cli", ClaseCampo::Dimension, "TB_Vendedor", ClaseColumnaFiltro::Texto, {}, 'C', 0, DisponibleCxc::SoloClientes},
    {"F_FecApl", "F.Apli.", "Fecha de Aplicación del Documento", 'P', "Fr_CXC", ClaseCampo::Dimension, "TB_Cxc", ClaseColumnaFiltro::Fecha, {}, 0, 0, DisponibleCxc::Siempre, true},
    {"F_FecVen", "F.Venci.", "Fecha de Vencimiento del Documento", 'P', "Fr_CXC", ClaseCampo::Dimension, "TB_Cxc", ClaseColumnaFiltro::Fecha, {}, 'C', 0, DisponibleCxc::Siempre, true},
    {"F_TipMov", "Concepto", "Concepto del Movimiento", 'P', "Fr_CXC", ClaseCampo::Dimension, "TB_Cxc", ClaseColumnaFiltro::Numero, {NombreCodigo::Catalogo, nullptr, &kCatConceptoCxc}, 0, 0, DisponibleCxc::SoloPorConcepto, true},
    {"F_Refer", "Docto.", "Número del Documento", 'P', "Fr_CXC", ClaseCampo::Dimension, "TB_Cxc", ClaseColumnaFiltro::Texto, {}, 'C', 130, DisponibleCxc::Siempre, true},
    {"F_Vende", "Vendedor", "Clave y Nombre del Vendedor Registrado en el Documento", 'P', "Fr_CXC", ClaseCampo::Dimension, "TB_Cxc", ClaseColumnaFiltro::Texto, {NombreCodigo::Fila, "TB_Vendedor.F_NomVen", nullptr, "F_ClaVen", nullptr, AyudaCodigo::Ninguna, true}, 'C', 0, DisponibleCxc::SoloClientes},
    {"F_CC1", "1", "", 'C', "Fr_Sub", ClaseCampo::Dimension, "TB_Cliente", ClaseColumnaFiltro::Texto, {NombreCodigo::Catalogo, nullptr, &kCatSubClsParte, nullptr, nullptr, AyudaCodigo::SubClsParte, false, 1}, 'C', 0, DisponibleCxc::Siempre},
    {"F_CC2", "2", "", 'C', "Fr_Sub", ClaseCampo::Dimension, "TB_Cliente", ClaseColumnaFiltro::Texto, {NombreCodigo::Catalogo, nullptr, &kCatSubClsParte, nullptr, nullptr, AyudaCodigo::SubClsParte, false, 2}, 'C', 0, DisponibleCxc::Siempre},
    {"F_CC3", "3", "", 'C', "Fr_Sub", ClaseCampo::Dimension, "TB_Cliente", ClaseColumnaFiltro::Texto, {NombreCodigo::Catalogo, nullptr, &kCatSubClsParte, nullptr, nullptr, AyudaCodigo::SubClsParte, false, 3}, 'C', 0, DisponibleCxc::Siempre},
    {"F_CC4", "4", "", 'C', "Fr_Sub", ClaseCampo::Dimension, "TB_Cliente", ClaseColumnaFiltro::Texto, {NombreCodigo::Catalogo, nullptr, &kCatSubClsParte, nullptr, nullptr, AyudaCodigo::SubClsParte, false, 4}, 'C', 0, DisponibleCxc::Siempre},
    {"F_CC5", "5", "", 'C', "Fr_Sub", ClaseCampo::Dimension, "TB_Cliente", ClaseColumnaFiltro::Texto, {NombreCodigo::Catalogo, nullptr, &kCatSubClsParte, nullptr, nullptr, AyudaCodigo::SubClsParte, false, 5}, 'C', 0, DisponibleCxc::Siempre},
    {"F_CC6", "6", "", 'C', "Fr_Sub", ClaseCampo::Dimension, "TB_Cliente", ClaseColumnaFiltro::Texto, {NombreCodigo::Catalogo, nullptr, &kCatSubClsParte, nullptr, nullptr, AyudaCodigo::SubClsParte, false, 6}, 'C', 0, DisponibleCxc::Siempre},
    {"F_CC7", "7", "", 'C', "Fr_Sub", ClaseCampo::Dimension, "TB_Cliente", ClaseColumnaFiltro::Texto, {NombreCodigo::Catalogo, nullptr, &kCatSubClsParte, nullptr, nullptr, AyudaCodigo::SubClsParte, false, 7}, 'C', 0, DisponibleCxc::Siempre},
    {"F_CC8", "8", "", 'C', "Fr_Sub", ClaseCampo::Dimension, "TB_Cliente", ClaseColumnaFiltro::Texto, {NombreCodigo::Catalogo, nullptr, &kCatSubClsParte, nullptr, nullptr, AyudaCodigo::SubClsParte, false, 8}, 'C', 0, DisponibleCxc::Siempre},
    {"F_Import", "Sdo.Base", "Saldo en Moneda Base", 'S', "Fr_Cif", ClaseCampo::Cifra, "TB_Cxc", ClaseColumnaFiltro::Numero, {}, 'N', 0, DisponibleCxc::Siempre},
    {"F_ImpME", "Sdo.Ext", "Saldo en Moneda Extranjera", 'S', "Fr_Cif", ClaseCampo::Cifra, "TB_Cxc", ClaseColumnaFiltro::Numero, {}, 'N', 0, DisponibleCxc::Siempre},
};

inline std::span<const CampoCxc> CamposCxc() { return kCamposCxc; }

// The button named `nombre` (exact, case included), or nullptr.
inline const CampoCxc* BuscaCampoCxc(QStringView nombre) {
    return BuscaCampo(CamposCxc(), nombre);
}
