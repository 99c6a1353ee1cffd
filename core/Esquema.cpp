#include "core/Esquema.h"
#include "core/db/Omision.h"
#include "core/Relaciones.h"
#include "core/db/Conexion.h"
#include "core/db/ErrorBD.h"
#include "core/db/Funciones.h"
#include <QRegularExpression>

namespace {

QString Tabla(const char* nombre, const QStringList& columnas) {
    return QStringLiteral("CREATE TABLE %1 (%2)")
        .arg(QLatin1String(nombre), columnas.join(QStringLiteral(", ")));
}

// Columns prefijo+desde .. prefijo+hasta, all of one type: Serie("F_CC", 1, 8, "TEXT(5)").
QStringList Serie(const char* prefijo, int desde, int hasta, const char* tipo) {
    QStringList r;
    for (int i = desde; i <= hasta; ++i)
        r << QStringLiteral("%1%2 %3").arg(QLatin1String(prefijo)).arg(i).arg(QLatin1String(tipo));
    return r;
}

// Level codes and name of a result row. The codes hold the text form of any level
// field (keys, dates, numbers, free fields of up to 40 characters); the name holds a
// party name of 120 characters or a caption followed by a bracketed code.
QStringList CabezaResultado() {
    return QStringList{QStringLiteral("F_Nv INTEGER")} + Serie("F_N", 1, 4, "TEXT(40)") +
           QStringList{QStringLiteral("F_Nm TEXT(120)")};
}

QStringList Orden() { return Serie("F_O", 1, 4, "INTEGER"); }

}  // namespace

namespace Esquema {

const QStringList& TablasTrabajo() {
    static const QStringList tablas = [] {
        QStringList t;
        // Paths and accounting-system settings of this workstation: one row.
        t << Tabla("TB_Ruta", {
                 QStringLiteral("F_PSae TEXT"),
                 QStringLiteral("F_PSer TEXT"),
                 QStringLiteral("F_PEmp TEXT"),
                 QStringLiteral("F_NmE TEXT(60)"),
                 QStringLiteral("F_Logo TEXT"),
                 QStringLiteral("F_VerSAE TEXT"),
             });

        // Sales result, period kind: four measures and the bases of the percentages;
        // F_Un, the units base of a units-over-cost measure, comes last (files of the
        // first version get it from ActualizaTrabajo).
        t << Tabla("TB_ResPer",
                   CabezaResultado() + Serie("F_C", 1, 4, "DOUBLE") +
                       QStringList{QStringLiteral("F_Ut DOUBLE"), QStringLiteral("F_Vt DOUBLE"),
                                   QStringLiteral("F_Cs DOUBLE")} +
                       Orden() +
                       QStringList{QStringLiteral("F_RCV TEXT(1)"), QStringLiteral("F_Sw TEXT(1)"),
                                   QStringLiteral("F_Un DOUBLE")});

        // Sales result, comparative kind: one measure over two date ranges.
        t << Tabla("TB_ResCom",
                   CabezaResultado() +
                       QStringList{QStringLiteral("F_C1 DOUBLE"), QStringLiteral("F_C2 DOUBLE"),
                                   QStringLiteral("F_Df DOUBLE"), QStringLiteral("F_Pr DOUBLE"),
                                   QStringLiteral("F_Ut DOUBLE"), QStringLiteral("F_VC DOUBLE"),
                                   QStringLiteral("F_UtC DOUBLE"), QStringLiteral("F_VCC DOUBLE")} +
                       Orden() +
                       QStringList{QStringLiteral("F_RCV TEXT(1)"), QStringLiteral("F_Sw TEXT(1)")});

        // Sales result, annual kind: one measure per calendar month, then the profit
        // and base pair of each month; the total columns come after F_RCV.
        QStringList pares;
        for (int m = 1; m <= 12; ++m)
            pares << QStringLiteral("F_U%1 DOUBLE").arg(m) << QStringLiteral("F_V%1 DOUBLE").arg(m);
        t << Tabla("TB_ResAnu",
                   CabezaResultado() + Serie("F_M", 1, 12, "DOUBLE") + pares + Orden() +
                       QStringList{QStringLiteral("F_RCV TEXT(1)"), QStringLiteral("F_M13 DOUBLE"),
                                   QStringLiteral("F_U13 DOUBLE"), QStringLiteral("F_V13 DOUBLE"),
                                   QStringLiteral("F_Sw TEXT(1)")});

        // Receivables result: F_C1 the amount or open balance, F_C2..F_C8 the age buckets.
        t << Tabla("TB_ResCxc", CabezaResultado() + Serie("F_C", 1, 8, "DOUBLE") + Orden() +
                                    QStringList{QStringLiteral("F_Sw TEXT(1)")});
        return t;
    }();
    return tablas;
}

QString CreaUsuario() {
    // F_Pass holds an Argon2id hash string. F_ClaPle is the full case folding of
    // F_ClaUsu (Funciones::Pliega), written by the program with every key it writes;
    // a folding may be longer than the key ("ß" gives "ss").
    return Tabla("TB_Usuario", {
        QStringLiteral("F_ClaUsu TEXT(10)"),
        QStringLiteral("F_Pass TEXT(128)"),
        QStringLiteral("F_Tipo TEXT(1)"),
        QStringLiteral("F_Acceso TEXT(30)"),
        QStringLiteral("F_Cifras TEXT(50)"),
        QStringLiteral("F_ClaPle TEXT(30)"),
    });
}

QString CreaIndiceUsuario() {
    return QStringLiteral("CREATE UNIQUE INDEX IF NOT EXISTS Ind_Usuario ON TB_Usuario(F_ClaPle)");
}

QString CreaConsulta() {
    // Query names compare without regard to letter case within a family: F_NomPle
    // holds the full case folding of F_NomCon (Funciones::Pliega), written with every
    // name, and the unique index Ind_Consulta lies on it and the family. It comes
    // after the columns the list of saved queries reads by position.
    return QStringLiteral(
        "CREATE TABLE TB_Consulta ("
        "F_NomCon TEXT(20), F_FCC DATE, F_FCM DATE, "
        "F_UsuCre TEXT(10), F_UsuMod TEXT(10), F_ObsCon TEXT(50), "
        "F_N1 TEXT(10), F_N2 TEXT(10), F_N3 TEXT(10), F_N4 TEXT(10), "
        "F_C1 TEXT(10), F_C2 TEXT(10), F_C3 TEXT(10), F_C4 TEXT(10), "
        "F_FI DATE, F_FF DATE, F_FIC DATE, F_FFC DATE, F_MI INTEGER, F_MF INTEGER, F_Ano INTEGER, "
        "F_TP INTEGER, F_CR INTEGER, F_CI INTEGER, F_TC INTEGER, F_Mod INTEGER, "
        "F_Sel INTEGER, F_Fac INTEGER, F_Com INTEGER, "
        "F_Filtro LONGTEXT, F_Concep LONGTEXT, F_Tipo INTEGER, F_NomPle TEXT(30)"
        ")");
}

QString CreaIndiceConsulta() {
    // One name per family: sales kinds 0 to 2, receivables kinds 3 and 4.
    return QStringLiteral("CREATE UNIQUE INDEX IF NOT EXISTS Ind_Consulta ON TB_Consulta(F_NomPle, F_TC >= 3)");
}

const QStringList& TablasBase() {
    static const QStringList tablas = [] {
        QStringList t;
        // Company parameters and sub-classification layout: one row. F_FUAct keeps a time.
        t << Tabla("TB_Parametro", {
                 QStringLiteral("F_NmE TEXT(60)"),
                 QStringLiteral("F_RFC TEXT(16)"),
                 QStringLiteral("F_FUAct DATE"),
                 QStringLiteral("F_TCC INTEGER"),
                 QStringLiteral("F_TCV INTEGER"),
                 QStringLiteral("F_TCP INTEGER"),
                 QStringLiteral("F_NCC TEXT(10)"),
                 QStringLiteral("F_NCV TEXT(10)"),
                 QStringLiteral("F_NCP TEXT(10)"),
                 // Whose are the keys of the names (OrdenNombres): the collator that made them.
                 QStringLiteral("F_VerOrd TEXT(40)"),
             });

        t << CreaUsuario();

        // Sub-classification descriptions and titles (kind C, V or P; position 1 to 8).
        t << Tabla("TB_SubCls", {
                 QStringLiteral("F_Tipo TEXT(1)"),
                 QStringLiteral("F_NumCls INTEGER"),
                 QStringLiteral("F_ClaCls TEXT(5)"),
                 QStringLiteral("F_NomCls TEXT(35)"),
                 QStringLiteral("F_OrdCls TEXT"),
             });
        t << Tabla("TB_TitCls", {
                 QStringLiteral("F_Tipo TEXT(1)"),
                 QStringLiteral("F_NumCls INTEGER"),
                 QStringLiteral("F_TitCls TEXT(10)"),
             });

        t << CreaConsulta();

        // Clients, suppliers and placeholder parties. The list windows show key, name,
        // classification and the eight codes in table order and print only the first
        // fifteen columns, so those come first. The catalogues end with the Spanish
        // order key's prefix of their name (OrdenNombres), which no list shows.
        t << Tabla("TB_Cliente",
                   QStringList{QStringLiteral("F_CV TEXT(1)"), QStringLiteral("F_ClaCli TEXT(10)"),
                               QStringLiteral("F_NomCli TEXT(120)"), QStringLiteral("F_Clasif TEXT(5)")} +
                       Serie("F_CC", 1, 8, "TEXT(5)") +
                       QStringList{QStringLiteral("F_StsCli TEXT(1)"), QStringLiteral("F_CodPos TEXT(5)"),
                                   QStringLiteral("F_DiaCre DOUBLE"), QStringLiteral("F_ClaRep TEXT(5)"),
                                   QStringLiteral("F_Descto DOUBLE"), QStringLiteral("F_LimCre DOUBLE")} +
                       Serie("F_CL", 1, 3, "TEXT(40)") + QStringList{QStringLiteral("F_OrdCli TEXT")});

        // Products, ordered for the list windows as TB_Cliente.
        t << Tabla("TB_Producto",
                   QStringList{QStringLiteral("F_ClaPro TEXT(16)"), QStringLiteral("F_NomPro TEXT(40)"),
                               QStringLiteral("F_LinPro TEXT(5)")} +
                       Serie("F_CP", 1, 8, "TEXT(5)") +
                       QStringList{QStringLiteral("F_StsPro TEXT(1)"), QStringLiteral("F_UniMed TEXT(10)"),
                                   QStringLiteral("F_UniEmp DOUBLE"), QStringLiteral("F_CtlAlm TEXT(10)"),
                                   QStringLiteral("F_TipEle TEXT(1)"), QStringLiteral("F_UniAlt TEXT(10)"),
                                   QStringLiteral("F_FacCon DOUBLE"), QStringLiteral("F_Peso DOUBLE"),
                                   QStringLiteral("F_Volume DOUBLE")} +
                       Serie("F_CLP", 1, 3, "TEXT(40)") + QStringList{QStringLiteral("F_OrdPro TEXT")});

        t << Tabla("TB_Vendedor", {
                 QStringLiteral("F_ClaVen TEXT(5)"),
                 QStringLiteral("F_StsVen TEXT(1)"),
                 QStringLiteral("F_NomVen TEXT(30)"),
                 QStringLiteral("F_ClaZon TEXT(5)"),
                 QStringLiteral("F_OrdVen TEXT"),
             });

        t << Tabla("TB_Linea", {
                 QStringLiteral("F_ClaLin TEXT(5)"),
                 QStringLiteral("F_NomLin TEXT(20)"),
                 QStringLiteral("F_OrdLin TEXT"),
             });

        // Receivables (C) and payables (V) concepts; inventory concepts.
        t << Tabla("TB_ConCxc", {
                 QStringLiteral("F_CVCon TEXT(1)"),
                 QStringLiteral("F_NumCon INTEGER"),
                 QStringLiteral("F_NomCon TEXT(20)"),
                 QStringLiteral("F_Tipo TEXT(1)"),
             });
        t << Tabla("TB_ConInv", {
                 QStringLiteral("F_ConInv INTEGER"),
                 QStringLiteral("F_ConDes TEXT(20)"),
                 QStringLiteral("F_ConCP TEXT(1)"),
             });

        // Receivables and payables: document rows (F_AB 'A') and movement rows ('B').
        // F_NomDoc holds the description built by the import (51 characters).
        t << Tabla("TB_Cxc", {
                 QStringLiteral("F_CVC TEXT(1)"),
                 QStringLiteral("F_Cliente TEXT(10)"),
                 QStringLiteral("F_Vende TEXT(5)"),
                 QStringLiteral("F_TipMov INTEGER"),
                 QStringLiteral("F_Fact TEXT(20)"),
                 QStringLiteral("F_Docto TEXT(20)"),
                 QStringLiteral("F_Refer TEXT(20)"),
                 QStringLiteral("F_Import DOUBLE"),
                 QStringLiteral("F_FecApl DATE"),
                 QStringLiteral("F_FecVen DATE"),
                 QStringLiteral("F_NomDoc TEXT(60)"),
                 QStringLiteral("F_ImpME DOUBLE"),
                 QStringLiteral("F_AB TEXT(1)"),
             });

        // Movement lines of sales documents, purchase documents and inventory moves.
        t << Tabla("TB_Factura", {
                 QStringLiteral("F_CVM TEXT(1)"),
                 QStringLiteral("F_NCon INTEGER"),
                 QStringLiteral("F_IDMod TEXT(1)"),
                 QStringLiteral("F_ClaDoc TEXT(20)"),
                 QStringLiteral("F_Cliente TEXT(10)"),
                 QStringLiteral("F_FecApl DATE"),
                 QStringLiteral("F_Vende TEXT(5)"),
                 QStringLiteral("F_Consig TEXT(5)"),
                 QStringLiteral("F_NumMon TEXT(2)"),
                 QStringLiteral("F_Produc TEXT(16)"),
                 QStringLiteral("F_UniVen TEXT(10)"),
                 QStringLiteral("F_TipPro TEXT(1)"),
                 QStringLiteral("F_NumAlm INTEGER"),
                 QStringLiteral("F_Unidad DOUBLE"),
                 QStringLiteral("F_UniPaq DOUBLE"),
                 QStringLiteral("F_ImpMov DOUBLE"),
                 QStringLiteral("F_VtaBru DOUBLE"),
                 QStringLiteral("F_Desct1 DOUBLE"),
                 QStringLiteral("F_Desct2 DOUBLE"),
                 QStringLiteral("F_Desct3 DOUBLE"),
                 QStringLiteral("F_DesCom DOUBLE"),
                 QStringLiteral("F_DesFin DOUBLE"),
                 QStringLiteral("F_DesTot DOUBLE"),
                 QStringLiteral("F_VtaNet DOUBLE"),
                 QStringLiteral("F_Costo DOUBLE"),
                 QStringLiteral("F_GInd DOUBLE"),
                 QStringLiteral("F_Utilid DOUBLE"),
                 QStringLiteral("F_ImpIEP DOUBLE"),
                 QStringLiteral("F_ImpEst DOUBLE"),
                 QStringLiteral("F_ImpIVB DOUBLE"),
                 QStringLiteral("F_ImpIVA DOUBLE"),
                 QStringLiteral("F_ImpSum DOUBLE"),
                 QStringLiteral("F_DllVB DOUBLE"),
                 QStringLiteral("F_DllDs DOUBLE"),
                 QStringLiteral("F_DllVN DOUBLE"),
                 QStringLiteral("F_TipCam DOUBLE"),
                 QStringLiteral("F_VtaTot DOUBLE"),
                 QStringLiteral("F_Precio DOUBLE"),
                 QStringLiteral("F_NSer TEXT(40)"),
                 QStringLiteral("F_NLot TEXT(40)"),
                 QStringLiteral("F_FCad DATE"),
                 QStringLiteral("F_FConv DOUBLE"),
                 QStringLiteral("F_Aux TEXT(1)"),
             });

        // Template of the per-user balance table of the aging; never holds rows.
        t << Tabla("TB_Saldos",
                   QStringList{QStringLiteral("F_Cliente TEXT(10)"), QStringLiteral("F_TipMov INTEGER"),
                               QStringLiteral("F_Docto TEXT(20)"), QStringLiteral("F_NomDoc TEXT(60)"),
                               QStringLiteral("F_Refer TEXT(20)"), QStringLiteral("F_FecApl DATE"),
                               QStringLiteral("F_FecVen DATE"), QStringLiteral("F_Vende TEXT(5)")} +
                       Serie("F_C", 1, 8, "DOUBLE") + QStringList{QStringLiteral("F_CVC TEXT(1)")});
        return t;
    }();
    return tablas;
}

namespace {
QStringList ReferenciasRelaciones() {
    QStringList r;
    for (const Relaciones::Relacion& rel : Relaciones::TodasLasRelaciones()) r << Relaciones::IndiceReferencia(rel);
    return r;
}
}  // namespace

QStringList IndicesTrabajo(const QString& esquema) {
    const QString pre = esquema.isEmpty() ? QString() : esquema + QLatin1Char('.');
    QStringList r;
    for (const char* tabla : {"TB_ResPer", "TB_ResCom", "TB_ResAnu"})
        r << QStringLiteral("CREATE INDEX IF NOT EXISTS %1Idx_%2_Niveles ON %2(F_Nv, F_N1, F_N2, F_N3)")
                 .arg(pre, QLatin1String(tabla));
    return r;
}

void ActualizaTrabajo(Conexion& cn, const QString& esquema) {
    const QString pre = esquema.isEmpty() ? QString() : esquema + QLatin1Char('.');
    const QVariant hay = cn.Valor(QStringLiteral("SELECT count(*) FROM pragma_table_info('TB_ResPer', ?) "
                                                 "WHERE name = 'F_Un'"),
                                  {esquema.isEmpty() ? QStringLiteral("main") : esquema});
    if (hay.toInt() == 0) cn.Ejecuta(QStringLiteral("ALTER TABLE %1TB_ResPer ADD COLUMN F_Un DOUBLE").arg(pre));
    for (const auto& sql : IndicesTrabajo(esquema)) cn.Ejecuta(sql);
    cn.OlvidaEsquema();
}

QStringList IndicesSubCls() {
    // One title per kind and position, one description per kind, position and code:
    // two workstations can never store the same one twice.
    return {QStringLiteral("CREATE UNIQUE INDEX IF NOT EXISTS Ind_TitCls ON TB_TitCls(F_Tipo, F_NumCls)"),
            QStringLiteral("CREATE UNIQUE INDEX IF NOT EXISTS Ind_SubCls ON TB_SubCls(F_Tipo, F_NumCls, F_ClaCls)")};
}

void ActualizaSubCls(Conexion& cn) {
    if (!cn.ExisteTabla(QStringLiteral("TB_TitCls")) || !cn.ExisteTabla(QStringLiteral("TB_SubCls"))) return;
    if (cn.Valor(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'index' "
                                "AND name IN ('Ind_TitCls', 'Ind_SubCls')"))
            .toInt() == 2)
        return;
    // Rows written twice by an earlier version: the first one is the one every lookup
    // has shown (they read the first row in table order), the others go.
    Transaccion t(cn);
    cn.EjecutaScript(QStringLiteral(
        "DELETE FROM TB_TitCls WHERE rowid NOT IN (SELECT min(rowid) FROM TB_TitCls GROUP BY F_Tipo, F_NumCls);"
        "DELETE FROM TB_SubCls WHERE rowid NOT IN "
        "(SELECT min(rowid) FROM TB_SubCls GROUP BY F_Tipo, F_NumCls, F_ClaCls)"));
    for (const QString& sql : IndicesSubCls()) cn.EjecutaScript(sql);
    t.Confirma();
    cn.OlvidaEsquema();
}

const QStringList& IndicesBase() {
    // Referring columns of the relations first, under the names the relations
    // themselves use for them.
    static const QStringList indices = ReferenciasRelaciones() + QStringList{
        // Date ranges of the imports, the purge and the analyses; each import group
        // replaces only its own rows of a range.
        QStringLiteral("CREATE INDEX IF NOT EXISTS Idx_Factura_FecApl ON TB_Factura(F_FecApl, F_Aux)"),
        QStringLiteral("CREATE INDEX IF NOT EXISTS Idx_Cxc_FecApl ON TB_Cxc(F_FecApl)"),
        // The sales statements join every line to its salesperson.
        QStringLiteral("CREATE INDEX IF NOT EXISTS Idx_Vendedor_ClaVen ON TB_Vendedor(F_ClaVen)"),
        // The aging looks up the movements of each open balance by party kind and reference.
        QStringLiteral("CREATE INDEX IF NOT EXISTS Idx_Cxc_Refer ON TB_Cxc(F_CVC, F_Refer)"),
        // User keys are unique without regard to letter case: their full case folding is.
        CreaIndiceUsuario(),
        CreaIndiceConsulta(),
    } + IndicesSubCls();
    return indices;
}

}  // namespace Esquema

namespace Esquema {
namespace {

QString Sql(Conexion& cn, const QString& tipo, const QString& nombre) {
    return cn.Valor(QStringLiteral("SELECT sql FROM sqlite_master WHERE type = ? AND name = ? COLLATE NOCASE"),
                    {tipo, nombre})
        .toString();
}

QStringList Columnas(Conexion& cn, const QString& tabla) {
    QStringList r;
    Sentencia s = cn.Prepara(QStringLiteral("SELECT name FROM pragma_table_info(?)"));
    s.Liga({tabla});
    while (s.Paso()) r << s.Texto(0);
    return r;
}

// Rebuilds a table as crea (this version's CREATE TABLE statement of it) declares
// it: the rows keep their rowid and the values of every column both forms share.
// The indexes and triggers of the old table that name nothing of the program's
// come back; the others go.
void Reconstruye(Conexion& cn, const QString& tabla, const QString& crea) {
    QStringList anexos;
    {
        Sentencia s = cn.Prepara(QStringLiteral("SELECT sql FROM sqlite_master WHERE type IN ('index', 'trigger') "
                                                   "AND tbl_name = ? COLLATE NOCASE AND sql IS NOT NULL"));
        s.Liga({tabla});
        while (s.Paso())
            if (!NombraRegistrado(s.Texto(0))) anexos << s.Texto(0);
    }
    const QString nueva = tabla + QStringLiteral("_Nueva");
    const QString prefijo = QStringLiteral("CREATE TABLE ") + tabla + QStringLiteral(" (");
    if (!crea.startsWith(prefijo)) throw ErrorBD(-1, QStringLiteral("Definición inesperada de ") + tabla);
    cn.EjecutaScript(QStringLiteral("DROP TABLE IF EXISTS ") + Valores::Identificador(nueva));
    cn.EjecutaScript(QStringLiteral("CREATE TABLE ") + Valores::Identificador(nueva) + QStringLiteral(" (") +
                     crea.mid(prefijo.size()));
    const QStringList viejas = Columnas(cn, tabla);
    QStringList comunes;
    for (const QString& c : Columnas(cn, nueva))
        if (viejas.contains(c, Qt::CaseInsensitive)) comunes << Valores::Identificador(c);
    const QString lista = comunes.join(QStringLiteral(", "));
    cn.EjecutaScript(QStringLiteral("INSERT INTO %1 (rowid, %2) SELECT rowid, %2 FROM %3 ORDER BY rowid")
                         .arg(Valores::Identificador(nueva), lista, Valores::Identificador(tabla)));
    cn.EjecutaScript(QStringLiteral("DROP TABLE ") + Valores::Identificador(tabla));
    cn.EjecutaScript(QStringLiteral("ALTER TABLE %1 RENAME TO %2")
                         .arg(Valores::Identificador(nueva), Valores::Identificador(tabla)));
    for (const QString& sql : anexos) cn.EjecutaScript(sql);
}

}  // namespace

bool NombraRegistrado(const QString& sql) {
    for (const QString& n : Funciones::NombresRegistrados()) {
        // A collation is named bare (COLLATE UNICASE); a function, also the LIKE
        // operator that stands for like(), by its name as a word of its own.
        const QRegularExpression re(QStringLiteral("(?<![\\w$])") + QRegularExpression::escape(n) +
                                        QStringLiteral("(?![\\w$])"),
                                    QRegularExpression::CaseInsensitiveOption);
        if (re.match(sql).hasMatch()) return true;
    }
    return false;
}

namespace {
// Whether the keys are in this version's form already; only then does the start
// of the program write nothing.
bool ClavesAlDia(Conexion& cn) {
    if (NombraRegistrado(Sql(cn, QStringLiteral("table"), QStringLiteral("TB_Usuario"))) ||
        NombraRegistrado(Sql(cn, QStringLiteral("table"), QStringLiteral("TB_Consulta"))) ||
        !cn.ExisteColumna(QStringLiteral("TB_Usuario"), QStringLiteral("F_ClaPle")))
        return false;
    const QString indice = Sql(cn, QStringLiteral("index"), QStringLiteral("Ind_Usuario"));
    if (!indice.contains(QStringLiteral("F_ClaPle"), Qt::CaseInsensitive)) return false;
    return !cn.Valor(QStringLiteral("SELECT 1 FROM TB_Usuario WHERE F_ClaPle IS NULL AND F_ClaUsu IS NOT NULL"))
                .isValid();
}
}  // namespace

void ActualizaClaves(Conexion& cn) {
    if (!cn.ExisteTabla(QStringLiteral("TB_Usuario")) || ClavesAlDia(cn)) return;
    Transaccion t(cn);
    if (NombraRegistrado(Sql(cn, QStringLiteral("table"), QStringLiteral("TB_Usuario"))))
        Reconstruye(cn, QStringLiteral("TB_Usuario"), CreaUsuario());
    else if (!cn.ExisteColumna(QStringLiteral("TB_Usuario"), QStringLiteral("F_ClaPle")))
        cn.EjecutaScript(QStringLiteral("ALTER TABLE TB_Usuario ADD COLUMN F_ClaPle TEXT(30)"));
    if (cn.ExisteTabla(QStringLiteral("TB_Consulta")) &&
        NombraRegistrado(Sql(cn, QStringLiteral("table"), QStringLiteral("TB_Consulta"))))
        Reconstruye(cn, QStringLiteral("TB_Consulta"), CreaConsulta());

    // Keys written without their folding (by an earlier version) get it now.
    std::vector<std::pair<qint64, QString>> sinPlegar;
    {
        Sentencia s = cn.Prepara(QStringLiteral("SELECT rowid, F_ClaUsu FROM TB_Usuario "
                                                   "WHERE F_ClaPle IS NULL AND F_ClaUsu IS NOT NULL"));
        while (s.Paso()) sinPlegar.emplace_back(s.Entero(0), s.Texto(1));
    }
    for (const auto& [fila, clave] : sinPlegar)
        cn.Ejecuta(QStringLiteral("UPDATE TB_Usuario SET F_ClaPle = ? WHERE rowid = ?"),
                   {Funciones::Pliega(clave), fila});

    // The unique index goes on the folded keys. Two keys that only full case folding
    // finds equal ("STRASSE", "straße") keep the file without the index: the user
    // catalogue still refuses a third one, and the next start tries again.
    const QString indice = Sql(cn, QStringLiteral("index"), QStringLiteral("Ind_Usuario"));
    if (!indice.isEmpty() && !indice.contains(QStringLiteral("F_ClaPle"), Qt::CaseInsensitive))
        cn.EjecutaScript(QStringLiteral("DROP INDEX Ind_Usuario"));
    cn.EjecutaScript(QStringLiteral("SAVEPOINT indice_usuario"));
    if (Omision::IntentaRestriccion(QStringLiteral("Índice único de las claves de usuario"),
                                    [&] { cn.EjecutaScript(CreaIndiceUsuario()); }))
        cn.EjecutaScript(QStringLiteral("RELEASE indice_usuario"));
    else
        cn.EjecutaScript(QStringLiteral("ROLLBACK TO indice_usuario; RELEASE indice_usuario"));
    t.Confirma();
    cn.OlvidaEsquema();
}

void ActualizaConsultas(Conexion& cn) {
    if (!cn.ExisteTabla(QStringLiteral("TB_Consulta"))) return;
    const bool sinColumna = !cn.ExisteColumna(QStringLiteral("TB_Consulta"), QStringLiteral("F_NomPle"));
    if (!sinColumna && Sql(cn, QStringLiteral("index"), QStringLiteral("Ind_Consulta")).size() > 0 &&
        !cn.Valor(QStringLiteral("SELECT 1 FROM TB_Consulta WHERE F_NomPle IS NULL AND F_NomCon IS NOT NULL"))
             .isValid())
        return;
    Transaccion t(cn);
    if (sinColumna) cn.EjecutaScript(QStringLiteral("ALTER TABLE TB_Consulta ADD COLUMN F_NomPle TEXT(30)"));
    std::vector<std::pair<qint64, QString>> sinPlegar;
    {
        Sentencia s = cn.Prepara(QStringLiteral("SELECT rowid, F_NomCon FROM TB_Consulta "
                                                   "WHERE F_NomPle IS NULL AND F_NomCon IS NOT NULL"));
        while (s.Paso()) sinPlegar.emplace_back(s.Entero(0), s.Texto(1));
    }
    for (const auto& [fila, nombre] : sinPlegar)
        cn.Ejecuta(QStringLiteral("UPDATE TB_Consulta SET F_NomPle = ? WHERE rowid = ?"),
                   {Funciones::Pliega(nombre), fila});
    // Names an earlier version let in twice (two workstations saving at once, or
    // letter case alone apart) keep the file without the index: both rows stay
    // listed, the saves rewrite the first, and the next start tries again.
    cn.EjecutaScript(QStringLiteral("SAVEPOINT indice_consulta"));
    if (Omision::IntentaRestriccion(QStringLiteral("Índice único de los nombres de consulta"),
                                    [&] { cn.EjecutaScript(CreaIndiceConsulta()); }))
        cn.EjecutaScript(QStringLiteral("RELEASE indice_consulta"));
    else
        cn.EjecutaScript(QStringLiteral("ROLLBACK TO indice_consulta; RELEASE indice_consulta"));
    t.Confirma();
    cn.OlvidaEsquema();
}

}  // namespace Esquema
