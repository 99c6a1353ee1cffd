#pragma once
#include "core/db/Recordset.h"
#include <QString>

class Conexion;

// The lookup of keys and names of one catalogue (clients, suppliers, products,
// sales agents, product lines) or of the descriptions of one sub-classification.
// Every kind's query names its columns F_Cla (the key) and F_Nom (the name).
struct TipoAyuda {
    int tipo = 0;
    QString titulo;       // shown in the frame: "Catálogo de Ayuda [ <titulo> ]"
    QString base;         // SELECT ... WHERE <the kind's own condition>
    Parametros params;    // values of the base query (the sub-classification number)
    QString tabla;        // the one table the base query reads
    QString campoClave;   // table column behind F_Cla
    QString campoNombre;  // table column behind F_Nom
    int anchoClave = 900; // width of the key column, twips
};

// Width of the name column, twips.
constexpr int kAnchoNombreAyuda = 5000;

// The kind 1..8; kinds 4, 5 and 8 list the descriptions of sub-classification
// `numero` (the asking field's own, which its descriptor says; a number that is no
// sub-classification's lists nothing). Any other kind answers a TipoAyuda with tipo
// 0 and no query.
TipoAyuda DefineAyuda(int tipo, int numero = 0);

// The search statement: the base query; the key and the name each containing the
// typed text (blanks around it ignored, case folded, % and _ as wildcards) when it
// is not empty; ordered by name when a name was typed, else by key. The typed
// texts travel as bound values. The order by name reads the prefix the table keeps
// beside the name when the stored prefixes are this program's (OrdenNombres).
struct ConsultaAyuda {
    QString sql;
    Parametros params;
};
ConsultaAyuda ArmaConsultaAyuda(Conexion& cn, const TipoAyuda& t, const QString& clave, const QString& nombre);

// Runs the search as a snapshot.
Recordset BuscaAyuda(Conexion& cn, const TipoAyuda& t, const QString& clave, const QString& nombre);
