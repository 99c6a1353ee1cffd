#pragma once
#include "core/db/ErrorBD.h"
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

class Conexion;
class ErrorBD;

// The keys and relations of the main database, stated once: the schema makes the
// indexes of the referring columns from this table, and the restore after an
// import or a compaction makes the keys and relations from it. The keys, once
// made, stay; the relations are dropped while an import copies documents, moves,
// receivables and payables, and added again at its end (and after a compaction).
// Every step that fails (a key already there, data that breaks a relation) is
// skipped silently.
namespace Relaciones {

struct Llave {
    QString nombre, tabla;
    QStringList columnas;
};

struct Relacion {
    QString nombre;
    QString hija;  // the referring table and its columns
    QStringList columnas;
    QString padre;  // the referred table and its key columns
    QStringList columnasPadre;
};

const std::vector<Llave>& TodasLasLlaves();
const std::vector<Relacion>& TodasLasRelaciones();

// The index on a relation's referring columns; it carries the relation's name, so
// the relation itself needs no index of its own.
QString IndiceReferencia(const Relacion& r);

// Makes the keys and the relations that are missing; answers the failure of the
// database that kept the first one from being made (a lock, the disk; the others are
// still tried). A relation the data breaks is left out without a failure.
std::optional<ErrorBD> CreaRelaciones(Conexion& cn);
// CreaRelaciones for what is not an import (a start after an import cut short, a
// compaction): the relations are made in one write that reserves the database and
// only then looks for an import under way, so that no import drops them between the
// look and the write, nor finds them made again half way through; while an import
// runs nothing is made (its end makes them). Answers the failure of the database
// (the reservation, a relation, the commit); nothing is left open.
std::optional<ErrorBD> RestauraRelaciones(Conexion& cn);
void QuitaRelaciones(Conexion& cn);
// Every relation of the table exists.
bool Completas(Conexion& cn);
}  // namespace Relaciones
