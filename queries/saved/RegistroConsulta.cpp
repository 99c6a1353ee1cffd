/*
 * Maps a saved query between RegistroConsulta and a TB_Consulta row, and runs the store's
 * look-ups, saves and list queries. Columnas turns a record into column/value pairs for INSERT or
 * UPDATE. RegistroDe, with the Numero and Fecha helpers, reads a row back, with Null becoming an
 * empty optional. Every statement pairs the folded name key with CondicionFamilia, so Busca, Graba
 * and Lee each see one family's rows only. SqlLista builds the WHERE text, its bound values and
 * the ORDER BY that Abre hands to Recordset::AbreTabla, and RevisaGrabacion checks a record
 * against a builder's LadoConsulta before it is stored.
 */
#include "queries/saved/RegistroConsulta.h"
#include "core/Rutinas.h"
#include "core/db/Conexion.h"
#include "core/db/ErrorBD.h"
#include "core/db/Funciones.h"
#include "queries/FiltroSql.h"
#include <utility>

// Kinds 3 and up give Cxc; every smaller kind gives Ventas, including the -1 that RegistroDe uses
// for a Null F_TC. CondicionFamilia draws the same line in SQL.
FamiliaConsulta FamiliaDeTipo(int tipoConsulta) {
    return tipoConsulta > 2 ? FamiliaConsulta::Cxc : FamiliaConsulta::Ventas;
}

// ---- Stored formats ------------------------------------------------------------

QString CodificaConceptos(const std::vector<int>& posiciones) {
    // Starting with the leading bar makes an empty list encode as "|"; each position then adds its
    // digits and a closing bar, so {3, 12} gives "|3|12|".
    QString t = QStringLiteral("|");
    for (int p : posiciones) t += QString::number(p) + QLatin1Char('|');
    return t;
}

std::optional<std::vector<int>> DecodificaConceptos(const QString& texto) {
    std::vector<int> r;
    const QString t = texto.trimmed();
    // Blanks around the text are ignored, and an empty text or a lone bar means no selection: an
    // empty vector, not nullopt.
    if (t.isEmpty() || t == QLatin1String("|")) return r;
    if (!t.startsWith(QLatin1Char('|')) || !t.endsWith(QLatin1Char('|'))) return std::nullopt;
    // Strips the outer bars and splits, so "|3|12|" gives "3|12" and then "3" and "12"; a doubled
    // bar such as "||" leaves an empty piece, which is refused below.
    const QStringList piezas = t.mid(1, t.size() - 2).split(QLatin1Char('|'));
    for (const QString& p : piezas) {
        // At most six ASCII digits, so toInt never overflows int, and signs, blanks or letters are
        // refused.
        if (p.isEmpty() || p.size() > 6) return std::nullopt;
        for (QChar c : p)
            if (c < QLatin1Char('0') || c > QLatin1Char('9')) return std::nullopt;
        r.push_back(p.toInt());
    }
    return r;
}

std::optional<QString> RevisaFechasGuardadas(const RegistroConsulta& r) {
    // The mode is checked first, so a row with both a bad mode and a bad date reports the mode.
    if (r.tipoFechas < 1 || r.tipoFechas > 3)
        return QStringLiteral("Modo de fechas desconocido [%1]").arg(r.tipoFechas);
    // An unset date passes; the first set date outside the calendar range is the one reported.
    for (const std::optional<QDate>* d : {&r.fi, &r.ff, &r.fic, &r.ffc})
        if (*d && (**d < Rutinas::PrimeraFechaCalendario() || **d > Rutinas::UltimaFechaCalendario()))
            return QStringLiteral("Fecha fuera de rango [%1]").arg((*d)->toString(QStringLiteral("dd/MM/yyyy")));
    return std::nullopt;
}

// ---- The store ---------------------------------------------------------------

namespace {

// Trims, then folds; the same key is written to F_NomPle and searched by Busca and Lee, so
// look-ups ignore surrounding blanks and whatever the folding removes.
QString ClaveNombre(const QString& nombre) { return Funciones::Pliega(nombre.trimmed()); }

QString CondicionFamilia(FamiliaConsulta f) {
    // Matches FamiliaDeTipo's split of F_TC, so one builder never finds the other family's rows.
    return f == FamiliaConsulta::Cxc ? QStringLiteral("F_TC >= 3") : QStringLiteral("F_TC <= 2");
}

// The columns a save writes and their values: the fixed ones, then every field the
// family set.
std::vector<std::pair<QString, QVariant>> Columnas(const RegistroConsulta& r) {
    // F_FCC and F_UsuCre are left out, so an UPDATE built from these pairs keeps the row's creator
    // and creation date; Graba adds them only for an insert.
    std::vector<std::pair<QString, QVariant>> c{
        {QStringLiteral("F_NomCon"), r.nombre},
        // The name's key leaves out the blanks around it: "Ventas " and "ventas" are one
        // query, whose name keeps what was typed.
        {QStringLiteral("F_NomPle"), ClaveNombre(r.nombre)},
        {QStringLiteral("F_FCM"), r.modificada},
        {QStringLiteral("F_UsuMod"), r.modifico},
        {QStringLiteral("F_ObsCon"), r.observacion},
        {QStringLiteral("F_Tipo"), r.tipoFechas},
        {QStringLiteral("F_TC"), r.tc},
        {QStringLiteral("F_Filtro"), r.filtro},
        {QStringLiteral("F_Concep"), r.conceptos},
    };
    // Levels are always written, but a measure only when set, so the pairs interleave as F_N1,
    // F_C1, F_N2, and so on, and an unset F_Cn keeps what is stored.
    for (int i = 0; i < 4; ++i) {
        c.emplace_back(QStringLiteral("F_N%1").arg(i + 1), r.niveles[size_t(i)]);
        if (r.cifras[size_t(i)]) c.emplace_back(QStringLiteral("F_C%1").arg(i + 1), *r.cifras[size_t(i)]);
    }
    const std::pair<const char*, const std::optional<QDate>*> fechas[] = {
        {"F_FI", &r.fi}, {"F_FF", &r.ff}, {"F_FIC", &r.fic}, {"F_FFC", &r.ffc}};
    // Unset dates and numbers are skipped: an INSERT leaves their columns Null and an UPDATE
    // leaves their current values.
    for (const auto& [n, v] : fechas)
        if (*v) c.emplace_back(QLatin1String(n), **v);
    const std::pair<const char*, const std::optional<int>*> numeros[] = {
        {"F_MI", &r.mi}, {"F_MF", &r.mf}, {"F_Ano", &r.ano}, {"F_TP", &r.tp},   {"F_CR", &r.cr},
        {"F_CI", &r.ci}, {"F_Mod", &r.mod}, {"F_Sel", &r.sel}, {"F_Fac", &r.fac}, {"F_Com", &r.com}};
    for (const auto& [n, v] : numeros)
        if (*v) c.emplace_back(QLatin1String(n), **v);
    return c;
}

std::optional<int> Numero(const Recordset& rs, const char* campo) {
    const QString n = QLatin1String(campo);
    // Null becomes an empty optional; a stored value is narrowed from Entero's result to int.
    if (rs.EsNulo(n)) return std::nullopt;
    return int(rs.Entero(n));
}

std::optional<QDate> Fecha(const Recordset& rs, const char* campo) {
    const QString n = QLatin1String(campo);
    if (rs.EsNulo(n)) return std::nullopt;
    const QDate d = rs.Fecha(n);
    // A non-Null value that does not read as a valid date is treated like Null.
    if (!d.isValid()) return std::nullopt;
    return d;
}

}  // namespace

RegistroConsulta RegistroDe(const Recordset& rs) {
    RegistroConsulta r;
    r.nombre = rs.Texto(QStringLiteral("F_NomCon"));
    // Creation and modification dates are read as they come, without the Null check that Fecha
    // makes.
    r.creada = rs.Fecha(QStringLiteral("F_FCC"));
    r.modificada = rs.Fecha(QStringLiteral("F_FCM"));
    r.creo = rs.Texto(QStringLiteral("F_UsuCre"));
    r.modifico = rs.Texto(QStringLiteral("F_UsuMod"));
    r.observacion = rs.Texto(QStringLiteral("F_ObsCon"));
    // A Null date mode becomes 0, which RevisaFechasGuardadas refuses.
    r.tipoFechas = Numero(rs, "F_Tipo").value_or(0);
    for (int i = 0; i < 4; ++i) {
        r.niveles[size_t(i)] = rs.Texto(QStringLiteral("F_N%1").arg(i + 1));
        const QString c = QStringLiteral("F_C%1").arg(i + 1);
        // A Null measure stays unset, unlike the levels, which are read as text whatever is
        // stored.
        if (!rs.EsNulo(c)) r.cifras[size_t(i)] = rs.Texto(c);
    }
    r.fi = Fecha(rs, "F_FI");
    r.ff = Fecha(rs, "F_FF");
    r.fic = Fecha(rs, "F_FIC");
    r.ffc = Fecha(rs, "F_FFC");
    r.mi = Numero(rs, "F_MI");
    r.mf = Numero(rs, "F_MF");
    r.ano = Numero(rs, "F_Ano");
    r.tp = Numero(rs, "F_TP");
    r.cr = Numero(rs, "F_CR");
    r.ci = Numero(rs, "F_CI");
    r.mod = Numero(rs, "F_Mod");
    r.sel = Numero(rs, "F_Sel");
    r.fac = Numero(rs, "F_Fac");
    r.com = Numero(rs, "F_Com");
    // A Null kind becomes -1, outside the builders' 0 to 4.
    r.tc = Numero(rs, "F_TC").value_or(-1);
    r.filtro = rs.Texto(QStringLiteral("F_Filtro"));
    r.conceptos = rs.Texto(QStringLiteral("F_Concep"));
    return r;
}

std::optional<qint64> AlmacenConsultas::Busca(FamiliaConsulta f, const QString& nombre) {
    // Only the folded key is bound; the family condition is fixed text. Ordering by rowid with
    // LIMIT 1 picks the oldest row when several share the key.
    const QVariant v = cn_.Valor(QStringLiteral("SELECT rowid FROM TB_Consulta WHERE F_NomPle = ? AND ") +
                                     CondicionFamilia(f) + QStringLiteral(" ORDER BY rowid LIMIT 1"),
                                 {ClaveNombre(nombre)});
    // No matching row gives an invalid or Null value, which is answered as not found.
    if (!v.isValid() || v.isNull()) return std::nullopt;
    return v.toLongLong();
}

AlmacenConsultas::Grabado AlmacenConsultas::Graba(const RegistroConsulta& reg, FamiliaConsulta f,
                                                  const QString& usuario, const QDate& hoy, bool sobrescribe) {
    // Works on a copy so the caller's record is untouched; the modifier and the date stamped here
    // go into the column list built next.
    RegistroConsulta r = reg;
    r.modifico = usuario;
    r.modificada = hoy;
    const auto columnas = Columnas(r);

    // The look-up and the write share this transaction; the Existe return leaves before Confirma,
    // so nothing is confirmed on that path.
    Transaccion t(cn_);
    const std::optional<qint64> fila = Busca(f, r.nombre);
    if (fila && !sobrescribe) return Grabado::Existe;
    if (fila) {
        QStringList asignaciones;
        Parametros p;
        for (const auto& [n, v] : columnas) {
            asignaciones << n + QStringLiteral(" = ?");
            p.push_back(v);
        }
        // The rowid goes last, after one value per SET column, to match the final placeholder of
        // WHERE rowid = ?.
        p.push_back(*fila);
        cn_.Ejecuta(QStringLiteral("UPDATE TB_Consulta SET ") + asignaciones.join(QStringLiteral(", ")) +
                        QStringLiteral(" WHERE rowid = ?"),
                    p);
        t.Confirma();
        return Grabado::Reescrita;
    }
    // A new row also gets a creator and a creation date, taking the same user and day as the
    // modifier.
    QStringList nombres{QStringLiteral("F_FCC"), QStringLiteral("F_UsuCre")};
    QStringList marcas{QStringLiteral("?"), QStringLiteral("?")};
    Parametros p{hoy, usuario};
    for (const auto& [n, v] : columnas) {
        nombres << n;
        marcas << QStringLiteral("?");
        p.push_back(v);
    }
    try {
        cn_.Ejecuta(QStringLiteral("INSERT INTO TB_Consulta (%1) VALUES (%2)")
                        .arg(nombres.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", "))),
                    p);
    } catch (const ErrorBD& e) {
        // Another workstation stored the name between the look-up and the insert.
        if (e.EsRestriccion() && !sobrescribe) return Grabado::Existe;
        // With sobrescribe, or on any other database error, the exception goes on to the caller
        // and Confirma is never reached.
        throw;
    }
    t.Confirma();
    return Grabado::Nueva;
}

std::optional<RegistroConsulta> AlmacenConsultas::Lee(FamiliaConsulta f, const QString& nombre) {
    Recordset rs = Recordset::Abre(cn_,
                                         QStringLiteral("SELECT * FROM TB_Consulta WHERE F_NomPle = ? AND ") +
                                             CondicionFamilia(f) + QStringLiteral(" ORDER BY rowid LIMIT 1"),
                                         {ClaveNombre(nombre)});
    // Positions on the first record so that RegistroDe reads that row.
    if (rs.Vacio()) return std::nullopt;
    rs.Primero();
    return RegistroDe(rs);
}

AlmacenConsultas::SentenciaLista AlmacenConsultas::SqlLista(FamiliaConsulta f, const BusquedaConsultas* b) {
    SentenciaLista s;
    // Without criteria the list is the whole family, ordered by name, with no bound values.
    if (!b) {
        s.donde = CondicionFamilia(f);
        s.orden = QStringLiteral("F_NomCon COLLATE ESPANOL");
        return s;
    }
    s.donde = QStringLiteral("F_FCM <= ? AND ") + CondicionFamilia(f);
    // The date is bound first to match the first placeholder, and each filled box then appends its
    // placeholder and its value in the same order.
    s.valores.push_back(b->hasta);
    s.orden = QStringLiteral("F_NomCon COLLATE ESPANOL");
    const std::pair<const char*, const QString*> cajas[] = {
        {"F_NomCon", &b->nombre}, {"F_UsuCre", &b->creo}, {"F_UsuMod", &b->modifico}, {"F_ObsCon", &b->observacion}};
    for (const auto& [columna, texto] : cajas) {
        // An empty box adds nothing, but a box of blanks is not empty: it trims to the pattern
        // "%%", which matches any non-Null value.
        if (texto->isEmpty()) continue;
        s.donde += QStringLiteral(" AND %1 LIKE ?").arg(QLatin1String(columna));
        s.valores.push_back(QStringLiteral("%") + texto->trimmed() + QStringLiteral("%"));
        // Each filled box replaces the ordering, so the last one wins. For Ventas with nombre
        // "ven" and observacion "x", this gives donde "F_FCM <= ? AND F_TC <= 2 AND F_NomCon LIKE
        // ? AND F_ObsCon LIKE ?", valores {hasta, "%ven%", "%x%"} and orden "F_FCM, F_ObsCon
        // COLLATE ESPANOL".
        s.orden = QStringLiteral("F_FCM, ") + QLatin1String(columna) + QStringLiteral(" COLLATE ESPANOL");
    }
    return s;
}

Recordset AlmacenConsultas::Abre(const SentenciaLista& s) {
    // The three parts of the statement go to AbreTabla unchanged.
    return Recordset::AbreTabla(cn_, QStringLiteral("TB_Consulta"), s.donde, s.valores, s.orden);
}

std::optional<QString> LadoConsulta::RevisaGrabacion(const RegistroConsulta& r, const QDate& hoy) const {
    // Stops at the first refusal: separators in filter captions, then RevisaRegistro, then a round
    // trip through Releido.
    if (auto rechazo = SeparadorEnTitulo(TitulosFiltro(), SeparadoresFiltro())) return rechazo;
    if (auto rechazo = RevisaRegistro(r)) return rechazo;
    const RegistroConsulta v = Releido(r, hoy);
    // After the round trip only levels, measures and the filter text are compared, so dates and
    // options may differ without a refusal.
    if (v.niveles != r.niveles || v.cifras != r.cifras) return QStringLiteral("Niveles o Cifras no se leerían igual");
    if (v.filtro != r.filtro) return QStringLiteral("Filtro no se leería igual");
    return std::nullopt;
}
