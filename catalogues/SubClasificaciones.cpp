/*
 * Reads and writes the sub-classification titles (TB_TitCls) and the code descriptions (TB_SubCls)
 * of one kind and position. Titles go straight through the connection: an update, then an insert
 * inside the same transaction. Descriptions go through a Recordset snapshot that the caller opens
 * with AbreDescripciones, so adding, changing and deleting all act on that snapshot and its
 * current row. ValidaDescripcion is meant to run before any of them. When OrdenNombres::Vigentes
 * holds, each add or change of a description also stores the order-key prefix in F_OrdCls.
 */
#include "catalogues/SubClasificaciones.h"
#include "core/db/Conexion.h"
#include "core/db/ErrorBD.h"
#include "core/db/Funciones.h"
#include "core/OrdenNombres.h"
#include "core/Rutinas.h"

// Any tipo other than "V" or "P", an empty one included, gets the clients' heading.
QString TituloReporteSubCls(const QString& tipo) {
    if (tipo == QLatin1String("V")) return QStringLiteral("Sub-Clasificaciones de Proveedores");
    if (tipo == QLatin1String("P")) return QStringLiteral("Sub-Clasificaciones de Productos");
    return QStringLiteral("Sub-Clasificaciones de Clientes");
}

// '@' is tested before '|', so a title that holds both is refused with the message naming '@'.
std::optional<QString> SeparadorEnTitulo(const QString& titulo) {
    for (const QChar c : {QLatin1Char('@'), QLatin1Char('|')})
        if (titulo.contains(c))
            return QStringLiteral("Imposible utilizar %1 en el Título de la Sub-Clasificación").arg(c) +
                   QLatin1Char('\n') + QStringLiteral("Es el separador de las Consultas Grabadas");
    return std::nullopt;
}

// Rutinas::Recorta trims the title; when nothing is left the position number is stored instead, so
// num 3 gives the title "3".
void GrabaTituloSubCls(Conexion& cn, const QString& tipo, int num, const QString& titulo) {
    QString t = Rutinas::Recorta(titulo);
    if (t.isEmpty()) t = QString::number(num);
    Transaccion tr(cn);
    // Zero rows changed means the kind and position have no title yet, so one is inserted; both
    // statements run under tr, which is committed only after them.
    if (cn.Ejecuta(QStringLiteral("UPDATE TB_TitCls SET F_TitCls = ? WHERE F_Tipo = ? AND F_NumCls = ?"),
                   {t, tipo, num}) == 0)
        cn.Ejecuta(QStringLiteral("INSERT INTO TB_TitCls (F_Tipo, F_NumCls, F_TitCls) VALUES (?, ?, ?)"),
                   {tipo, num, t});
    tr.Confirma();
}

Recordset AbreDescripciones(Conexion& cn, const QString& tipo, int num) {
    return Recordset::AbreTabla(cn, QStringLiteral("TB_SubCls"), QStringLiteral("F_Tipo = ? AND F_NumCls = ?"),
                                {tipo, num}, QStringLiteral("F_ClaCls"));
}

Recordset ListadoSubCls(Conexion& cn, const QString& tipo) {
    return Recordset::Abre(cn,
                           QStringLiteral("SELECT s.F_NumCls AS F_NumCls, t.F_TitCls AS F_TitCls, "
                                          "s.F_ClaCls AS F_ClaCls, s.F_NomCls AS F_NomCls "
                                          "FROM TB_SubCls s LEFT JOIN TB_TitCls t "
                                          "ON t.F_Tipo = s.F_Tipo AND t.F_NumCls = s.F_NumCls "
                                          "WHERE s.F_Tipo = ? ORDER BY s.F_NumCls, s.F_ClaCls"),
                           {tipo});
}

// Only isEmpty is tested, so a text of blanks passes; the code is checked first, so when both are
// empty the message points at the code box.
std::optional<RechazoDescripcion> ValidaDescripcion(const QString& clave, const QString& nombre) {
    if (clave.isEmpty())
        return RechazoDescripcion{QStringLiteral("Es necesario Teclear CLAVE"), RechazoDescripcion::Caja::Clave};
    if (nombre.isEmpty())
        return RechazoDescripcion{QStringLiteral("Es necesario Teclear DESCRIPCION"),
                                  RechazoDescripcion::Caja::Descripcion};
    return std::nullopt;
}

namespace {
// A code already described for the kind and position gives a row, and so a valid value; no row
// gives an invalid one.
bool Descrito(Conexion& cn, const QString& tipo, int num, const QString& clave) {
    return cn.Valor(QStringLiteral("SELECT 1 FROM TB_SubCls WHERE F_Tipo = ? AND F_NumCls = ? AND F_ClaCls = ?"),
                    {tipo, num, clave})
        .isValid();
}
}  // namespace

ResultadoAltaDesc AltaDescripcion(Conexion& cn, Recordset& descripciones, const QString& tipo, int num,
                                  const QString& clave, const QString& nombre) {
    if (Descrito(cn, tipo, num, clave)) return ResultadoAltaDesc::Existe;
    // Only the kind is trimmed; the code and the description are stored exactly as typed.
    QHash<QString, QVariant> valores{{QStringLiteral("F_Tipo"), Rutinas::Recorta(tipo)},
                                     {QStringLiteral("F_NumCls"), num},
                                     {QStringLiteral("F_ClaCls"), clave},
                                     {QStringLiteral("F_NomCls"), nombre}};
    if (OrdenNombres::Vigentes(cn)) valores.insert(QStringLiteral("F_OrdCls"), Funciones::PrefijoEspanol(nombre));
    try {
        descripciones.Agrega(valores);
    } catch (const ErrorBD& e) {
        // The unique index refused it: another workstation described the code after the check.
        if (e.EsRestriccion() && Descrito(cn, tipo, num, clave)) return ResultadoAltaDesc::Existe;
        // Any other database error, or a constraint refusal with no matching row found afterwards,
        // reaches the caller unchanged.
        throw;
    }
    return ResultadoAltaDesc::Alta;
}

void CambiaDescripcion(Conexion& cn, Recordset& descripciones, const QString& nombre) {
    descripciones.Pon(QStringLiteral("F_NomCls"), nombre);
    if (OrdenNombres::Vigentes(cn)) descripciones.Pon(QStringLiteral("F_OrdCls"), Funciones::PrefijoEspanol(nombre));
    try {
        descripciones.Actualiza();
    } catch (...) {
        // Cancela drops the values set by Pon, so the current row keeps nothing pending after a
        // failed write; the error is then rethrown.
        descripciones.Cancela();
        throw;
    }
}

void BajaDescripcion(Recordset& descripciones) { descripciones.Borra(); }
