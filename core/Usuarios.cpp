/*
 * Manages the users in TB_Usuario, reached through a connection or through the editable snapshot
 * from AbreUsuarios. Users can be found by key in any letter case, added, deleted and given a new
 * class, and their flag strings can be read and flipped. FiltraClave builds the key condition
 * shared by the existence check, the retry after a refused insert and LeeBanderas. BajaUsuario and
 * CambiaClase act on the snapshot's current row.
 */
#include "core/Usuarios.h"
#include "core/db/Conexion.h"
#include "core/db/ErrorBD.h"
#include "core/Seguridad.h"
#include "core/db/Funciones.h"

bool EsUsuarioInterno(const QString& clave) { return clave.toUpper() == kUsuarioInterno; }

QString AccesosNuevoUsuario() { return QString(30, QLatin1Char('N')); }
QString CifrasNuevoUsuario() { return QString(50, QLatin1Char('S')); }

Recordset AbreUsuarios(Conexion& cn) {
    return Recordset::AbreTabla(cn, QStringLiteral("TB_Usuario"), {}, {}, QStringLiteral("F_Tipo COLLATE ESPANOL, rowid"));
}

FiltroClave FiltraClave(Conexion& cn, const QString& clave) {
    // When the table has F_ClaPle, a row matches by its stored folding, or, where that is Null, by
    // the key under UNICASE. A file without the column compares the key alone.
    if (cn.ExisteColumna(QStringLiteral("TB_Usuario"), QStringLiteral("F_ClaPle")))
        return {QStringLiteral("(F_ClaPle = ? OR (F_ClaPle IS NULL AND F_ClaUsu = ? COLLATE UNICASE))"),
                {Funciones::Pliega(clave), clave}};
    return {QStringLiteral("F_ClaUsu = ? COLLATE UNICASE"), {clave}};
}

namespace {
bool Existe(Conexion& cn, const QString& clave) {
    const FiltroClave f = FiltraClave(cn, clave);
    return cn.Valor(QStringLiteral("SELECT 1 FROM TB_Usuario WHERE ") + f.condicion, f.valores).isValid();
}
}  // namespace

ResultadoAlta AltaUsuario(Conexion& cn, const QString& tecleada, const QString& tipo) {
    // Blanks around a key would make a second user that lists and reads as the
    // first one.
    const QString clave = tecleada.trimmed();
    if (clave.isEmpty()) return ResultadoAlta::Vacia;
    // Throws before any lookup when the trimmed key is wider than the column's declared width; a
    // column whose type declares no width is not checked.
    cn.ValidaAncho(QStringLiteral("TB_Usuario"), QStringLiteral("F_ClaUsu"), clave);
    if (Existe(cn, clave)) return ResultadoAlta::Existe;
    // A new user's first password is derived from his own trimmed key.
    const QString pass = CodificaPass(clave);
    try {
        cn.Ejecuta(QStringLiteral("INSERT INTO TB_Usuario (F_ClaUsu, F_Pass, F_Tipo, F_Acceso, F_Cifras, F_ClaPle) "
                                  "VALUES (?, ?, ?, ?, ?, ?)"),
                   {clave, pass, tipo, AccesosNuevoUsuario(), CifrasNuevoUsuario(), Funciones::Pliega(clave)});
    } catch (const ErrorBD& e) {
        // The unique index on the key refused it: someone added it since the check.
        if (e.EsRestriccion() && Existe(cn, clave)) return ResultadoAlta::Existe;
        throw;
    }
    return ResultadoAlta::Alta;
}

ResultadoBaja BajaUsuario(Recordset& usuarios) {
    if (EsUsuarioInterno(usuarios.Texto(QStringLiteral("F_ClaUsu")))) return ResultadoBaja::Interno;
    usuarios.Borra();
    return ResultadoBaja::Baja;
}

void CambiaClase(Recordset& usuarios, const QString& tipo) {
    usuarios.Pon(QStringLiteral("F_Tipo"), tipo);
    try {
        usuarios.Actualiza();
    } catch (...) {
        // Nothing was written: no pending change is left for a later write to carry.
        usuarios.Cancela();
        throw;
    }
}

std::optional<QString> LeeBanderas(Conexion& cn, const QString& campo, const QString& clave) {
    // campo is F_Acceso or F_Cifras, named by the program, never typed.
    const FiltroClave f = FiltraClave(cn, clave);
    Sentencia s = cn.Prepara(QStringLiteral("SELECT %1 FROM TB_Usuario WHERE %2").arg(campo, f.condicion));
    s.Liga(f.valores);
    // A missing row gives no value at all, unlike a Null column, which reads as an empty string.
    if (!s.Paso()) return std::nullopt;
    return s.EsNulo(0) ? QString() : s.Texto(0);
}

QString AlternaBandera(TablaPermisos& t, int fila) {
    // Row 0 is never flipped, and the row must lie within both Cuenta() and the stored rows;
    // column 2 holds the flag.
    if (fila < 1 || fila > t.Cuenta() || fila >= int(t.filas.size())) return {};
    QString& bandera = t.filas[size_t(fila)][2];
    bandera = bandera == QLatin1String("S") ? QStringLiteral("N") : QStringLiteral("S");
    return bandera;
}
