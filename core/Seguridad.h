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

// A user found by his key and password: the key as stored (whatever the letter
// case and blanks typed) and his menu options as stored (F_Acceso, for CargaAccesos).
struct UsuarioEntrado {
    QString clave;
    QString acceso;
};
// Looks the key up (without regard to letter case or the blanks around it) and
// checks the password.
std::optional<UsuarioEntrado> EntraUsuario(Conexion& cn, const QString& clave, const QString& pass);
// Stores the password of a user; answers whether a row was written.
bool CambiaPass(Conexion& cn, const QString& clave, const QString& pass);
