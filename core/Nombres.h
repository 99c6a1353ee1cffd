#pragma once
#include <QString>

class Conexion;

// The fixed names of codes without one: every lookup below and the statements that
// name the codes of a result's levels (NombreCatalogo, queries/PlanNiveles) write these.
inline const QString kSinDescripcion = QStringLiteral("¡¡ Sin Descripción !!");
inline const QString kNoRegistrado = QStringLiteral("No Registrado!!!");
inline const QString kNoRegistrada = QStringLiteral("No Registrada!!!");
inline const QString kConceptoNoRegistrado = QStringLiteral("No Registrado!!!    ");

// Name lookups: one code of the main database turned into its description for the
// edit windows (a result's levels name their codes in SQL, set by set, by the same
// rules: NombreCatalogo). Each reads the first matching row; keys and
// codes are compared exactly (blanks and letter case count), numbers as numbers.
// The answer is trimmed; when nothing is found, each gives its fixed text. Database
// errors reach the caller.

// Description of a sub-classification code (kind "C", "V" or "P"; number 1 to 8);
// "¡¡ Sin Descripción !!" when none is stored.
QString NombreSubCls(Conexion& cn, const QString& tipo, int num, const QString& codigo);
// Title of a sub-classification; the number as text when none is stored.
QString TituloSubCls(Conexion& cn, const QString& tipo, int num);
