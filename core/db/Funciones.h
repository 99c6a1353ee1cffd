#pragma once
#include <QByteArray>
#include <QString>

struct sqlite3;

namespace Funciones {
// Registers the collations UNICASE and ESPANOL and the functions like(), Month(),
// Year(), Day() and ClaveEspanol() on a connection.
void Registra(sqlite3* db);
// The text comparison behind LIKE: case folded for every letter, '%' any run of
// characters, '_' exactly one, an optional escape character.
bool Coincide(const QString& patron, const QString& texto, QChar escape = QChar());
// Case-insensitive Unicode comparison (UNICASE).
int ComparaSinMayusculas(const QString& a, const QString& b);
// Spanish order, ignoring letter case (ESPANOL).
int ComparaEspanol(const QString& a, const QString& b);
// A key whose byte order is ComparaEspanol's order (SQL: ClaveEspanol(text), a blob;
// Null and numbers come back as they are). "ORDER BY ClaveEspanol(x)" gives the
// order of "ORDER BY x COLLATE ESPANOL" with the collation done once per row.
QByteArray ClaveEspanol(const QString& texto);
}  // namespace Funciones
