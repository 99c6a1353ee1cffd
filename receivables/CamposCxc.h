#pragma once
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

// Where a field lives: the party catalogue, the movement (or, in the aging, the
// balance row that stands for its reference), the movement's salesperson.
enum class TablaCxc : std::uint8_t { Cliente, Movimiento, Vendedor };

// How a level writes the field's value into its code column.
enum class TipoCampoCxc : std::uint8_t { Texto, Numero, Fecha };

// When the button can be used.
enum class DisponibleCxc : std::uint8_t { Siempre, SoloClientes, SoloPorConcepto };

// A field button (queries/FiltroConsulta.h: groups 'C' party catalogue, 'P'
// document, 'S' measure; frames Fr_Cli, Fr_CXC, Fr_Sub, Fr_Cif) and where the
// engine reads it. The filter row a field gives: 'C' text (WHERE, quoted value),
// 'V' number (WHERE), 'N' summed measure (HAVING), 0 refused as a filter.
struct CampoCxc : DescriptorCampo {
    TablaCxc tabla;
    TipoCampoCxc tipo;
    DisponibleCxc disponible;
    char fila;  // filter row type
};

inline constexpr CampoCxc kCamposCxc[] = {
    {"F_StsCli", "Status", "Estatus del Cliente/Proveedor", 'C', "Fr_Cli", ClaseCampo::Dimension, TablaCxc::Cliente, TipoCampoCxc::Texto, DisponibleCxc::Siempre, 'C'},
    {"F_CL1", "Cam.Lib.1", "Campo libre 1 del catálogo del Cliente/Proveedor", 'C', "Fr_Cli", ClaseCampo::Dimension, TablaCxc::Cliente, TipoCampoCxc::Texto, DisponibleCxc::Siempre, 'C'},
    {"F_CL2", "Cam.Lib2", "Campo libre 2 del catálogo del Cliente/Proveedor", 'C', "Fr_Cli", ClaseCampo::Dimension, TablaCxc::Cliente, TipoCampoCxc::Texto, DisponibleCxc::Siempre, 'C'},
    {"F_CL3", "Cam.Lib3", "Campo libre 3 del catálogo del Cliente/Proveedor", 'C', "Fr_Cli", ClaseCampo::Dimension, TablaCxc::Cliente, TipoCampoCxc::Texto, DisponibleCxc::Siempre, 'C'},
    {"F_LimCre", "Lim.Cred", "Límite de Crédito del Cliente/Proveedor", 'C', "Fr_Cli", ClaseCampo::Dimension, TablaCxc::Cliente, TipoCampoCxc::Numero, DisponibleCxc::Siempre, 'V'},
    {"F_Descto", "Descto.", "Descuento del Cliente/Proveedor", 'C', "Fr_Cli", ClaseCampo::Dimension, TablaCxc::Cliente, TipoCampoCxc::Numero, DisponibleCxc::Siempre, 'V'},
    {"F_CodPos", "Cod.Pos", "Código Postal del Cliente/Proveedor", 'C', "Fr_Cli", ClaseCampo::Dimension, TablaCxc::Cliente, TipoCampoCxc::Texto, DisponibleCxc::Siempre, 'C'},
    {"F_ClaRep", "Vendedor", "Clave y Nombre del Vendedor Asignado al Cliente", 'C', "Fr_Cli", ClaseCampo::Dimension, TablaCxc::Cliente, TipoCampoCxc::Texto, DisponibleCxc::SoloClientes, 'C'},
    {"F_ClaCli", "Cliente", "Clave y Nombre del Cliente/Proveedor", 'C', "Fr_Cli", ClaseCampo::Dimension, TablaCxc::Cliente, TipoCampoCxc::Texto, DisponibleCxc::Siempre, 'C'},
    {"F_Clasif", "Clasif.", "Clasificación del Cliente/Proveedor", 'C', "Fr_Cli", ClaseCampo::Dimension, TablaCxc::Cliente, TipoCampoCxc::Texto, DisponibleCxc::Siempre, 'C'},
    {"F_DiaCre", "Dia.Cred", "Días de Crédito del Cliente/Proveedor", 'C', "Fr_Cli", ClaseCampo::Dimension, TablaCxc::Cliente, TipoCampoCxc::Numero, DisponibleCxc::Siempre, 'V'},
    {"F_ClaZon", "Zona Ven", "Zona del Vendedor", 'C', "Fr_Cli", ClaseCampo::Dimension, TablaCxc::Vendedor, TipoCampoCxc::Texto, DisponibleCxc::SoloClientes, 'C'},
    {"F_FecApl", "F.Apli.", "Fecha de Aplicación del Documento", 'P', "Fr_CXC", ClaseCampo::Dimension, TablaCxc::Movimiento, TipoCampoCxc::Fecha, DisponibleCxc::Siempre, 0},
    {"F_FecVen", "F.Venci.", "Fecha de Vencimiento del Documento", 'P', "Fr_CXC", ClaseCampo::Dimension, TablaCxc::Movimiento, TipoCampoCxc::Fecha, DisponibleCxc::Siempre, 'C'},
    {"F_TipMov", "Concepto", "Concepto del Movimiento", 'P', "Fr_CXC", ClaseCampo::Dimension, TablaCxc::Movimiento, TipoCampoCxc::Numero, DisponibleCxc::SoloPorConcepto, 0},
    {"F_Refer", "Docto.", "Número del Documento", 'P', "Fr_CXC", ClaseCampo::Dimension, TablaCxc::Movimiento, TipoCampoCxc::Texto, DisponibleCxc::Siempre, 'C'},
    {"F_Vende", "Vendedor", "Clave y Nombre del Vendedor Registrado en el Documento", 'P', "Fr_CXC", ClaseCampo::Dimension, TablaCxc::Movimiento, TipoCampoCxc::Texto, DisponibleCxc::SoloClientes, 'C'},
    {"F_CC1", "1", "", 'C', "Fr_Sub", ClaseCampo::Dimension, TablaCxc::Cliente, TipoCampoCxc::Texto, DisponibleCxc::Siempre, 'C'},
    {"F_CC2", "2", "", 'C', "Fr_Sub", ClaseCampo::Dimension, TablaCxc::Cliente, TipoCampoCxc::Texto, DisponibleCxc::Siempre, 'C'},
    {"F_CC3", "3", "", 'C', "Fr_Sub", ClaseCampo::Dimension, TablaCxc::Cliente, TipoCampoCxc::Texto, DisponibleCxc::Siempre, 'C'},
    {"F_CC4", "4", "", 'C', "Fr_Sub", ClaseCampo::Dimension, TablaCxc::Cliente, TipoCampoCxc::Texto, DisponibleCxc::Siempre, 'C'},
    {"F_CC5", "5", "", 'C', "Fr_Sub", ClaseCampo::Dimension, TablaCxc::Cliente, TipoCampoCxc::Texto, DisponibleCxc::Siempre, 'C'},
    {"F_CC6", "6", "", 'C', "Fr_Sub", ClaseCampo::Dimension, TablaCxc::Cliente, TipoCampoCxc::Texto, DisponibleCxc::Siempre, 'C'},
    {"F_CC7", "7", "", 'C', "Fr_Sub", ClaseCampo::Dimension, TablaCxc::Cliente, TipoCampoCxc::Texto, DisponibleCxc::Siempre, 'C'},
    {"F_CC8", "8", "", 'C', "Fr_Sub", ClaseCampo::Dimension, TablaCxc::Cliente, TipoCampoCxc::Texto, DisponibleCxc::Siempre, 'C'},
    {"F_Import", "Sdo.Base", "Saldo en Moneda Base", 'S', "Fr_Cif", ClaseCampo::Cifra, TablaCxc::Movimiento, TipoCampoCxc::Numero, DisponibleCxc::Siempre, 'N'},
    {"F_ImpME", "Sdo.Ext", "Saldo en Moneda Extranjera", 'S', "Fr_Cif", ClaseCampo::Cifra, TablaCxc::Movimiento, TipoCampoCxc::Numero, DisponibleCxc::Siempre, 'N'},
};

inline std::span<const CampoCxc> CamposCxc() { return kCamposCxc; }

// The button named `nombre` (exact, case included), or nullptr.
inline const CampoCxc* BuscaCampoCxc(QStringView nombre) {
    for (const auto& c : kCamposCxc)
        if (nombre == QLatin1StringView(c.nombre)) return &c;
    return nullptr;
}
