#pragma once
#include "core/db/Conexion.h"
#include <QStringList>

// Keys and relations of the main database. A key is a unique index under its own
// name. A relation is a named set of triggers that refuse rows without a parent
// (and the deletion of a parent that still has rows); adding one fails while such
// orphan rows exist. The index on the referring columns always exists.
namespace Llaves {

// Fails (ErrorBD) when the table holds duplicates.
void CreaLlave(Conexion& cn, const QString& nombre, const QString& tabla, const QStringList& columnas);
bool ExisteLlave(Conexion& cn, const QString& nombre);

// Fails (ErrorBD) while the child table holds a row whose parent is missing.
void CreaRelacion(Conexion& cn, const QString& nombre, const QString& hija, const QStringList& colsHija,
                  const QString& padre, const QStringList& colsPadre);
void QuitaRelacion(Conexion& cn, const QString& nombre);
bool ExisteRelacion(Conexion& cn, const QString& nombre);

}  // namespace Llaves
