#include "core/Seguridad.h"
#include "core/db/Conexion.h"
#include "core/Rutinas.h"
#include "core/Usuarios.h"
#include <sodium.h>
#include <stdexcept>

namespace {
void IniciaSodio() {
    static const bool listo = [] {
        if (sodium_init() < 0) throw std::runtime_error("libsodium no pudo iniciarse");
        return true;
    }();
    (void)listo;
}

// Cost of a new hash: the interactive cost, unless the environment value
// VALTEMORA_COSTE_PASS says "minimo" (test runs, which hash a password for every
// program folder they make). A stored hash carries its own cost, so a hash made at
// either cost verifies under either setting.
struct CostePass {
    unsigned long long operaciones;
    size_t memoria;
};
CostePass CosteVigente() {
    if (qEnvironmentVariable("VALTEMORA_COSTE_PASS") == QLatin1String("minimo"))
        return {crypto_pwhash_OPSLIMIT_MIN, crypto_pwhash_MEMLIMIT_MIN};
    return {crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE};
}
}  // namespace

QString CodificaPass(const QString& pass) {
    const QString limpio = Rutinas::Recorta(pass);
    IniciaSodio();
    const QByteArray u = limpio.toUtf8();
    char hash[crypto_pwhash_STRBYTES];
    const CostePass coste = CosteVigente();
    if (crypto_pwhash_str(hash, u.constData(), u.size(), coste.operaciones, coste.memoria) != 0)
        throw std::runtime_error("Memoria insuficiente para codificar la contraseña");
    return QString::fromLatin1(hash);
}

bool PassCoincide(const QVariant& guardado, const QString& tecleado) {
    if (!guardado.isValid() || guardado.isNull()) return false;
    const QString g = Rutinas::Recorta(guardado.toString());
    const QString t = Rutinas::Recorta(tecleado);
    if (g.isEmpty()) return t.isEmpty();
    IniciaSodio();
    const QByteArray gh = g.toLatin1();
    const QByteArray u = t.toUtf8();
    return crypto_pwhash_str_verify(gh.constData(), u.constData(), u.size()) == 0;
}

std::optional<UsuarioEntrado> EntraUsuario(Conexion& cn, const QString& clave, const QString& pass) {
    // The key typed is compared as keys are stored: without the blanks around it.
    const FiltroClave f = FiltraClave(cn, clave.trimmed());
    Sentencia s = cn.Prepara(QStringLiteral("SELECT F_Pass, F_ClaUsu, F_Acceso FROM TB_Usuario WHERE ") + f.condicion);
    s.Liga(f.valores);
    if (!s.Paso()) return std::nullopt;
    if (!PassCoincide(s.Valor(0), pass)) return std::nullopt;
    return UsuarioEntrado{s.Texto(1), s.Texto(2)};
}

bool CambiaPass(Conexion& cn, const QString& clave, const QString& pass) {
    const FiltroClave f = FiltraClave(cn, clave);
    Parametros p{CodificaPass(pass)};
    p.insert(p.end(), f.valores.begin(), f.valores.end());
    return cn.Ejecuta(QStringLiteral("UPDATE TB_Usuario SET F_Pass = ? WHERE ") + f.condicion, p) > 0;
}
