#pragma once
#include "core/db/Recordset.h"
#include <QString>
#include <optional>

class Conexion;

// Titles and descriptions of the sub-classifications: one title per kind ("C"
// clients, "V" suppliers, "P" products) and position 1 to 8 in TB_TitCls, one
// description per kind, position and code in TB_SubCls. Both are unique in the
// database (Ind_TitCls, Ind_SubCls), so two workstations can never store the same
// title or code twice.

// Heading of a kind for printing and export: "Sub-Clasificaciones de Clientes", ...
QString TituloReporteSubCls(const QString& tipo);

// A title is the caption of its field in the query builders and travels with the
// filter rows of saved queries, whose cells are joined by "@" (the receivables
// builder's read only up to "|"): a title holding either would give saved queries
// that never open again. The refusal's two lines ("Valtemora <Error>") for the
// first such separator the title holds, or nothing.
std::optional<QString> SeparadorEnTitulo(const QString& titulo);

// Stores the title of one position of one kind: trimmed, and the position number
// when nothing is left ("3"). Adds the row or changes the one there is, in one
// write transaction, so no other workstation can add the same row in between.
void GrabaTituloSubCls(Conexion& cn, const QString& tipo, int num, const QString& titulo);

// The descriptions of one kind and position, every column, ordered by code: the
// snapshot the descriptions window and its dialog share.
Recordset AbreDescripciones(Conexion& cn, const QString& tipo, int num);

// The print and export listing of a kind: every described code of every position,
// with the position's stored title (Null when it has none), ordered by position and
// code. Columns F_NumCls, F_TitCls, F_ClaCls, F_NomCls.
Recordset ListadoSubCls(Conexion& cn, const QString& tipo);

// What the description dialog refuses before it writes: an empty code or an empty
// description (a text of blanks is not empty). The box to focus comes with it.
struct RechazoDescripcion {
    QString mensaje;
    enum class Caja { Clave, Descripcion } caja;
};
std::optional<RechazoDescripcion> ValidaDescripcion(const QString& clave, const QString& nombre);

// Adds a description through the shared snapshot (it becomes its current row). The
// code and description are stored as typed. Existe when the code is already
// described for the kind and position, also when another workstation added it after
// the check (the unique index refuses it); nothing is written then.
enum class ResultadoAltaDesc { Alta, Existe };
ResultadoAltaDesc AltaDescripcion(Conexion& cn, Recordset& descripciones, const QString& tipo, int num,
                                  const QString& clave, const QString& nombre);
// Changes the description of the snapshot's current row; the code stays. A row
// changed or deleted elsewhere since it was read is not written (ErrorConcurrencia)
// and nothing is left pending. Both write the prefix of the description's Spanish
// order key with it (OrdenNombres).
void CambiaDescripcion(Conexion& cn, Recordset& descripciones, const QString& nombre);
// Deletes the snapshot's current row, under the same rule.
void BajaDescripcion(Recordset& descripciones);
