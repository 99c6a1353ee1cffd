#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>

struct sqlite3;

namespace Funciones {
// Registers the collations UNICASE and ESPANOL and the functions like(), Month(),
// Year(), Day(), ClaveEspanol(), PrefijoEspanol(), ValTexto() (the numeric
// reading of Valores::NumeroDeTexto), CifraPantalla() (a sum's text in the result
// grid, Valores::NumeroPantalla with two decimals and grouping; Null reads as 0)
// and the aggregate UneBits() (the bitwise OR of the integers it reads, Null when
// none) on a connection. They serve
// the program's statements only: nothing stored in a database file (columns, indexes, triggers,
// views) names them, so the standard sqlite3 tool opens, checks and reads both files.
void Registra(sqlite3* db);
// The names Registra gives to its collations and functions.
const QStringList& NombresRegistrados();
// Full Unicode case folding: "Straße" and "STRASSE" both give "strasse". Keys that
// compare without regard to letter case are stored folded by it beside the key as
// typed, under a plain unique index.
QString Pliega(const QString& s);
// Comparison of the full case foldings (UNICASE).
int ComparaSinMayusculas(const QString& a, const QString& b);
// Spanish order, ignoring letter case (ESPANOL); texts it holds equal in the order
// of their characters.
int ComparaEspanol(const QString& a, const QString& b);
// A key whose binary order (SQLite's BINARY, memcmp of its UTF-8) is ComparaEspanol's
// order (SQL: ClaveEspanol(text), a text; Null and numbers come back as they are).
// "ORDER BY ClaveEspanol(x)" gives the order of "ORDER BY x COLLATE ESPANOL" with the
// collation done once per row. The key is PrefijoEspanol(texto) followed by the text
// itself; a prefix kept in a column gives the key as "prefijo || x", with no function.
// The program asks it only in SQL; this C++ form is kept for tests and benchmarks.
QString ClaveEspanol(const QString& texto);
// The collator's part of ClaveEspanol (SQL: PrefijoEspanol(text)): texts the collator
// holds equal have the same prefix, and no prefix is the beginning of another.
QString PrefijoEspanol(const QString& texto);
// Names the keys ClaveEspanol gives: the collator's version and the key's form. A key
// stored under another version (another ICU) does not order with this one's.
const QString& VersionClaveEspanol();
}  // namespace Funciones
