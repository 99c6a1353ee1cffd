#pragma once
#include "core/DisenoSubCls.h"
#include <QString>
#include <array>
#include <functional>

class Conexion;

// The layout of the generated sub-classification codes and their generation.
//
// Stored layout, in the parameter row of the main database, per kind: a count field
// (F_TCC, F_TCV, F_TCP) and a 10-character layout field (F_NCC, F_NCV, F_NCP) whose
// character 2k-1 is the start and 2k the length of code k (1..5); a digit is its
// value, anything else 0 (position not used). The loader is LeeSubClasificaciones.

// The three kinds in the order the layout window and the generation take them.
enum class ClaseSubCls { Clientes = 0, Proveedores = 1, Productos = 2 };
inline constexpr std::array<ClaseSubCls, 3> kClasesSubCls{ClaseSubCls::Clientes, ClaseSubCls::Proveedores,
                                                          ClaseSubCls::Productos};
// "C", "V" or "P".
QString LetraSubCls(ClaseSubCls c);

// One kind's panel of the layout window as typed: the count loaded at opening
// (written back unchanged), the start and length box of each code in the order
// start 1, length 1, start 2, ... length 5, and the five titles.
struct PanelDiseno {
    int conteo = 0;
    std::array<QString, 10> cajas;
    std::array<QString, 5> titulos;
};

// The 10-character layout field of a panel: ten blanks, each replaced by the first
// character of its box; an empty box leaves its blank.
QString ArmaDiseno(const std::array<QString, 10>& cajas);

// Stores the count, layout field and titles of every ticked kind, in one
// transaction: the first parameter row is changed, or a row holding only the
// ticked kinds' fields is added when there is none. Kinds not ticked keep what
// they have. Errors (ErrorBD) reach the caller with nothing stored. An import under
// way is waited for within the action's bound (PlazoEspera), and past it
// ErrorBD::Importando() is thrown.
void GrabaConfiguracion(Conexion& cn, const std::array<const PanelDiseno*, 3>& marcados);

// Regenerates codes 1 to 5 of every row of the ticked kinds (clients F_CV 'C',
// suppliers F_CV 'V', products; placeholder rows included, other party kinds and
// codes 6 to 8 never touched) with the cut of CortaSubCls and the given layouts.
// The rows are written in rowid order, at most filasPorLote rows per transaction:
// when a write fails, the batches before it keep their new codes, the
// failing batch and the rest keep their old ones, and the ErrorBD reaches the
// caller.
//
// An import under way is waited for as by GrabaConfiguracion, before anything is
// written; one begun after the wait stops the generation at its next batch with
// ErrorBD::Importando(), the earlier batches keeping their new codes.
//
// A generation cut short (the program ended in the middle) is remembered in the
// main database until one finishes: GeneracionInterrumpida.
//
// Progress as the layout window shows it: each kind has a share of 100 divided by
// the number of ticked kinds, and the bar goes up one point every (rows / share + 1)
// rows of the kind; avanza receives the points each batch adds.
void ProcesaClasificaciones(Conexion& cn, const std::array<bool, 3>& marcados,
                            const std::array<DisenoSubCls, 3>& disenos, const std::function<void(int)>& avanza,
                            int filasPorLote = 5000);

// A generation began on this main database, did not finish, and none runs now: the
// codes are partly new and partly old.
bool GeneracionInterrumpida(Conexion& cn);
