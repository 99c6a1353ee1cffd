#pragma once
#include <QString>
#include <QStringList>

class Conexion;

// DDL of the two local databases. Column order is significant (SELECT *, list
// windows, printing and export read columns by position). Declared types carry
// the widths the database layer reads back: TEXT(n) text of n characters, TEXT
// text without a limit, LONGTEXT long text, DOUBLE number, INTEGER whole number,
// DATE ISO date text. No keys or relations here: the import adds the keys as
// unique indexes and the relations as triggers.
class Conexion;

namespace Esquema {

// CREATE TABLE statements of the work database (VALTEMORA.ZMR): TB_Ruta and the
// result tables TB_ResPer, TB_ResCom, TB_ResAnu, TB_ResCxc.
const QStringList& TablasTrabajo();

// Indexes of the work database's result tables (levels and codes: the pruning, the
// roll-up and the naming of a sales run match rows on them). With a schema name
// ("trabajo") the statements address a database attached under that name.
QStringList IndicesTrabajo(const QString& esquema = {});

// Brings the result tables of a work database up to date: the columns added since
// the first version and the indexes. The database is the connection's main one or
// the one attached under `esquema`. Errors reach the caller.
void ActualizaTrabajo(Conexion& cn, const QString& esquema = {});

// CREATE TABLE statements of the main database: TB_Parametro, TB_Usuario,
// TB_SubCls, TB_TitCls, TB_Consulta, TB_Cliente, TB_Producto, TB_Vendedor,
// TB_Linea, TB_ConCxc, TB_ConInv, TB_Cxc, TB_Factura, TB_Saldos (template of
// the balance table of the aging).
const QStringList& TablasBase();

// CREATE INDEX IF NOT EXISTS statements: the referring columns of the relations
// and the plain indexes the imports, the purge and the analyses rely on.
const QStringList& IndicesBase();

// The unique indexes of the sub-classification titles (Ind_TitCls: kind and
// position) and descriptions (Ind_SubCls: kind, position and code).
QStringList IndicesSubCls();
// Gives a main database of an earlier version those two indexes, removing first the
// rows an earlier version wrote twice (the first of each stays). One transaction: a
// failure (ErrorBD) leaves the file as it was. Run again, it changes nothing.
void ActualizaSubCls(Conexion& cn);

// The saved-query table, as both the database builder and the schema upgrade
// create it, and its unique index on the folded name and the family.
QString CreaConsulta();
QString CreaIndiceConsulta();

// The users table and its key: F_ClaPle holds the full case folding of the key
// F_ClaUsu, and the unique index Ind_Usuario lies on it.
QString CreaUsuario();
QString CreaIndiceUsuario();

// True when a stored statement names one of the collations or functions that the
// program registers on its connections (Funciones::NombresRegistrados).
bool NombraRegistrado(const QString& sql);

// Brings a main database of an earlier version to this version's keys: TB_Usuario
// and TB_Consulta lose any collation of the program (rebuilt, rows and rowids
// kept), every user key gets its folding, and Ind_Usuario lies on the foldings.
// One transaction: a failure (ErrorBD) leaves the file as it was. Run again, it
// changes nothing.
void ActualizaClaves(Conexion& cn);

// Brings TB_Consulta of an earlier version to one name per family without regard
// to letter case: adds F_NomPle, folds the names that lack it and puts Ind_Consulta
// on it (left out while two rows of one family share a name). One transaction;
// run again, it changes nothing.
void ActualizaConsultas(Conexion& cn);

}  // namespace Esquema
