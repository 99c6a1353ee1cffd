#pragma once
#include <QString>
#include <QVariant>
#include <optional>

class Conexion;

// Passwords are stored as Argon2id hashes, always: CodificaPass answers a hash for
// any text, the empty one included. The typed password is trimmed of blanks. An
// empty stored password (written by no version that hashes) matches only an empty
// box; a Null stored password matches nothing.
QString CodificaPass(const QString& pass);
bool PassCoincide(const QVariant& guardado, const QString& tecleado);

// Looks the key up (without regard to letter case) and checks the password; on
// success answers the user's menu options as stored (F_Acceso, for CargaAccesos).
std::optional<QString> EntraUsuario(Conexion& cn, const QString& clave, const QString& pass);
// The same check, answering only whether it passed.
bool ValidaUsuario(Conexion& cn, const QString& clave, const QString& pass);
// Stores the password of a user; answers whether a row was written.
bool CambiaPass(Conexion& cn, const QString& clave, const QString& pass);
