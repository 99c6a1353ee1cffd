#pragma once
#include "core/DisenoSubCls.h"
#include <QString>
#include <QStringView>
#include <optional>

class Conexion;

// The cut of sub-classification codes 1 to 5 out of a catalogue row's source code
// (the classification of a client or supplier, the line of a product). It is the
// one rule of the program for those codes: the import cuts every row it writes with
// it, and the generation of the layout window runs it inside its UPDATE statements
// through the SQL function below.
//
// Code k (1..5) is five blanks when k is beyond the layout's count, or its start or
// length is 0. Otherwise it is the piece of the source that begins at the start
// (1 = the first character) and is as long as the length, taken as stored: not
// trimmed, not padded; shorter when the source ends first, the empty text (never
// Null) when the source is shorter than the start. A source without a value (Null)
// gives a code without a value.
// The answer is a view into the source (or into a constant text of five blanks),
// valid while the source is.
std::optional<QStringView> CortaSubCls(std::optional<QStringView> fuente, const DisenoSubCls& d, int k);

// Registers on the connection the SQL function CortaSubCls(fuente, k, num, ini, lon):
// code k of the source with a layout whose count is num and whose code k starts at
// ini and is lon characters long, as the function above answers it. Statements of
// the generation use it; nothing stored names it. Registering again does nothing new.
void RegistraCorteSubCls(Conexion& cn);
