/*
 * Keeps name lists in Spanish order by storing each catalogue row's collation prefix beside its
 * name and checking that the stored prefixes belong to this program's collator. A static table
 * ties each catalogue table to its name column, its prefix column and the trigger that clears a
 * stale prefix. Termino builds the ORDER BY text from that table and the stored collator version,
 * and Disparadores builds the triggers from it in the same order. Actualiza runs inside one
 * transaction and adds the missing columns, the F_VerOrd column and the triggers, then refills
 * every prefix when the stored version differs.
 */
#include "core/OrdenNombres.h"
#include "core/db/Conexion.h"
#include "core/db/Omision.h"
#include "core/db/ErrorBD.h"
#include "core/db/Funciones.h"

namespace OrdenNombres {

// Built once on first use, so the pointers that Busca and Actualiza hand out stay valid for the
// whole run.
const std::vector<NombreOrdenado>& Nombres() {
    static const std::vector<NombreOrdenado> n{
        {"TB_Cliente", "F_NomCli", "F_OrdCli", "Dsp_OrdCli"},
        {"TB_Producto", "F_NomPro", "F_OrdPro", "Dsp_OrdPro"},
        {"TB_Vendedor", "F_NomVen", "F_OrdVen", "Dsp_OrdVen"},
        {"TB_Linea", "F_NomLin", "F_OrdLin", "Dsp_OrdLin"},
        {"TB_SubCls", "F_NomCls", "F_OrdCls", "Dsp_OrdCls"},
    };
    return n;
}

// Both the table and the column are compared without regard to letter case, so "tb_cliente" and
// "f_nomcli" find the first entry.
const NombreOrdenado* Busca(const QString& tabla, const QString& nombre) {
    for (const NombreOrdenado& n : Nombres())
        if (tabla.compare(QLatin1String(n.tabla), Qt::CaseInsensitive) == 0 &&
            nombre.compare(QLatin1String(n.nombre), Qt::CaseInsensitive) == 0)
            return &n;
    return nullptr;
}

namespace {
// F_VerOrd of the parameters row; empty when there is none or no such column.
QString VersionGuardada(Conexion& cn) {
    QString version;
    // A missing F_VerOrd column or an empty TB_Parametro is logged and leaves the empty text, so
    // Vigentes then answers false.
    Omision::Intenta(QStringLiteral("Versión del orden de los nombres"), [&] {
        // This reads the lowest rowid, the same row that Actualiza stamps.
        version = cn.Valor(QStringLiteral("SELECT F_VerOrd FROM TB_Parametro ORDER BY rowid LIMIT 1")).toString();
    });
    return version;
}
}  // namespace

bool Vigentes(Conexion& cn) { return VersionGuardada(cn) == Funciones::VersionClaveEspanol(); }

// The database is read on every call, because Vigentes queries F_VerOrd. For TB_Cliente and
// F_NomCli with current prefixes, the answer is "coalesce(F_OrdCli, PrefijoEspanol(F_NomCli)),
// F_NomCli". The name is inserted exactly as the caller wrote it.
QString Termino(Conexion& cn, const QString& tabla, const QString& nombre) {
    const NombreOrdenado* n = Busca(tabla, nombre);
    if (n && Vigentes(cn))
        return QStringLiteral("coalesce(%1, PrefijoEspanol(%2)), %2").arg(QLatin1String(n->clave), nombre);
    return QStringLiteral("ClaveEspanol(%1)").arg(nombre);
}

// Each trigger sits at the same position as its entry in Nombres(), and Actualiza relies on that
// match. The WHEN clause fires only when the name changed and the prefix was left as it was.
QStringList Disparadores() {
    QStringList r;
    for (const NombreOrdenado& n : Nombres())
        r << QStringLiteral("CREATE TRIGGER IF NOT EXISTS %1 AFTER UPDATE OF %2 ON %3 FOR EACH ROW "
                            "WHEN NEW.%2 IS NOT OLD.%2 AND NEW.%4 IS OLD.%4 AND NEW.%4 IS NOT NULL "
                            "BEGIN UPDATE %3 SET %4 = NULL WHERE rowid = NEW.rowid; END")
                 .arg(QLatin1String(n.disparador), QLatin1String(n.nombre), QLatin1String(n.tabla),
                      QLatin1String(n.clave));
    return r;
}

void Actualiza(Conexion& cn) {
    // Without a parameters table nothing is added or computed, not even the prefix columns.
    if (!cn.ExisteTabla(QStringLiteral("TB_Parametro"))) return;
    std::vector<const NombreOrdenado*> tablas, sinColumna, sinDisparador;
    for (const NombreOrdenado& n : Nombres()) {
        if (!cn.ExisteTabla(QLatin1String(n.tabla))) continue;
        tablas.push_back(&n);
        if (!cn.ExisteColumna(QLatin1String(n.tabla), QLatin1String(n.clave))) sinColumna.push_back(&n);
        if (!cn.Valor(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'trigger' AND name = ?"),
                      {QLatin1String(n.disparador)})
                 .isValid())
            sinDisparador.push_back(&n);
    }
    // When this is true, the short-circuit at the `calcula` line never reads the absent column.
    const bool sinVersion = !cn.ExisteColumna(QStringLiteral("TB_Parametro"), QStringLiteral("F_VerOrd"));
    const QString version = Funciones::VersionClaveEspanol();
    // Without a parameters row no stored key is trusted, nor is there a place to say
    // whose they are: nothing to compute.
    const bool hayFila = cn.Valor(QStringLiteral("SELECT 1 FROM TB_Parametro LIMIT 1")).isValid();
    const bool calcula = hayFila && (sinVersion || !sinColumna.empty() || VersionGuardada(cn) != version);
    // Nothing is missing and the prefixes are current, so the file is not written at all.
    if (sinColumna.empty() && sinDisparador.empty() && !sinVersion && !calcula) return;

    Transaccion t(cn);
    // The columns are added first because the UPDATE statements below write into them.
    for (const NombreOrdenado* n : sinColumna)
        cn.EjecutaScript(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 TEXT").arg(QLatin1String(n->tabla),
                                                                               QLatin1String(n->clave)));
    if (sinVersion) cn.EjecutaScript(QStringLiteral("ALTER TABLE TB_Parametro ADD COLUMN F_VerOrd TEXT(40)"));
    const QStringList disparadores = Disparadores();
    // The entry's offset in the static table picks its trigger. For example, TB_Linea sits at
    // offset 3 and gets the fourth statement.
    for (const NombreOrdenado* n : sinDisparador) cn.EjecutaScript(disparadores.at(int(n - Nombres().data())));
    if (calcula) {
        // Keys of another collator, or none yet: every row gets this program's.
        for (const NombreOrdenado* n : tablas)
            cn.EjecutaScript(QStringLiteral("UPDATE %1 SET %2 = PrefijoEspanol(%3)")
                                 .arg(QLatin1String(n->tabla), QLatin1String(n->clave), QLatin1String(n->nombre)));
        // Stamps the row that VersionGuardada reads, so the next Vigentes call answers true.
        cn.Ejecuta(QStringLiteral("UPDATE TB_Parametro SET F_VerOrd = ? WHERE rowid = "
                                  "(SELECT min(rowid) FROM TB_Parametro)"),
                   {version});
    }
    t.Confirma();
    cn.OlvidaEsquema();
}

}  // namespace OrdenNombres
