// Catalogue import: clients, suppliers, products, salespeople and product lines are
// added or updated by key (never deleted). Clients, suppliers and products get their
// sub-classification codes 1 to 5 cut anew from the classification or line code;
// codes 6 to 8 are blank on new rows and left alone on existing ones.
#include "catalogues/CorteSubCls.h"
#include "core/db/Conexion.h"
#include "core/OrdenNombres.h"
#include "core/db/Funciones.h"
#include "import/Importacion.h"
#include "core/Rutinas.h"

namespace {

// Any value other than the first four, Lineas included, takes the switch's default branch, which
// is product lines.
enum Catalogo { Clientes, Proveedores, Productos, Vendedores, Lineas };

// The value written for a Null text, and for a Null source key.
QString Blancos(int n) { return QString(n, QLatin1Char(' ')); }

// One field written from the accounting row.
enum class Regla {
    Leido,      // as read; n blanks when Null
    Corregido,  // cleaned by CorrigeTexto; n blanks when Null
    Estado,     // as read; "S" when Null
    Numero,     // the number, 0 when Null or not numeric
    Fijo,       // n blanks, the column is not read
};
// Destination column, source column (nullptr for Fijo, never read) and rule. blancos is the width
// of the blank text used by the rules that write blanks.
struct Campo {
    const char* destino;
    const char* origen;
    Regla regla;
    int blancos;
};

struct Definicion {
    QString fuente;       // statement of the accounting rows (table names without company number filled in later)
    QString cuenta;       // FROM ... for the row count
    const char* tabla;    // local table
    const char* llave;    // local key column
    const char* origenLlave;
    int anchoLlave;       // blanks of a Null key
    const char* tipoCV;   // TB_Cliente's party kind, or nullptr
    std::vector<Campo> campos;
    const char* codigo;   // column the sub-classification codes are cut from, or nullptr
    const char* prefijoCodigos;  // F_CC / F_CP
    const DisenoSubCls* diseno;
    std::vector<Campo> libres;   // free fields of the joined table
};

}  // namespace

void Importacion::ImportaClientes() { ImportaCatalogo(Clientes); }
void Importacion::ImportaProveedores() { ImportaCatalogo(Proveedores); }
void Importacion::ImportaProductos() { ImportaCatalogo(Productos); }
void Importacion::ImportaVendedores() { ImportaCatalogo(Vendedores); }
void Importacion::ImportaLineas() { ImportaCatalogo(Lineas); }

// Fills a Definicion for the catalogue kind and counts the source rows for progress. It then
// resolves source column numbers once, prepares cached UPDATE and INSERT statements and loads the
// keys already stored. Each source row's values are built in the column order; the row then either
// updates the first stored row with that key or is inserted. Every write goes through one
// LoteEscritura, confirmed after the loop.
void Importacion::ImportaCatalogo(int tipo) {
    const EntornoImportacion& e = op.entorno;
    Definicion d;
    // A LEFT JOIN, so a catalogue row with no free-field row still comes through; its free fields
    // read as Null and are written as one blank.
    const auto unido = [&](const QString& a, const QString& b, const QString& on) {
        return Tabla(a) + QStringLiteral(" AS A LEFT JOIN ") + Tabla(b) + QStringLiteral(" AS B ON ") + on;
    };
    const std::vector<Campo> libresCli{{"F_CL1", "CAMPLIB1", Regla::Corregido, 1},
                                       {"F_CL2", "CAMPLIB2", Regla::Corregido, 1},
                                       {"F_CL3", "CAMPLIB3", Regla::Corregido, 1}};
    switch (tipo) {
    case Clientes:
    case Proveedores: {
        // Clients and suppliers share TB_Cliente and are told apart by F_CV, "C" or "V". Suppliers
        // have no salesperson, so their F_ClaRep is five blanks.
        const bool cli = tipo == Clientes;
        d.cuenta = QStringLiteral("FROM ") + (cli ? unido(QStringLiteral("CLIE"), QStringLiteral("CLIE_CLIB"),
                                                          QStringLiteral("A.CLAVE = B.CVE_CLIE "))
                                                    : unido(QStringLiteral("PROV"), QStringLiteral("PROV_CLIB"),
                                                            QStringLiteral("A.CLAVE = B.CVE_PROV ")));
        d.tabla = "TB_Cliente";
        d.llave = "F_ClaCli";
        d.origenLlave = "CLAVE";
        d.anchoLlave = 10;
        d.tipoCV = cli ? "C" : "V";
        d.campos = {{"F_Clasif", "CLASIFIC", Regla::Corregido, 5}, {"F_StsCli", "STATUS", Regla::Estado, 0},
                    {"F_NomCli", "NOMBRE", Regla::Leido, 120},     {"F_CodPos", "CODIGO", Regla::Leido, 5},
                    {"F_DiaCre", "DIASCRED", Regla::Numero, 0},
                    cli ? Campo{"F_ClaRep", "CVE_VEND", Regla::Leido, 5} : Campo{"F_ClaRep", nullptr, Regla::Fijo, 5},
                    {"F_Descto", "DESCUENTO", Regla::Numero, 0},   {"F_LimCre", "LIMCRED", Regla::Numero, 0}};
        d.codigo = "F_Clasif";
        d.prefijoCodigos = "F_CC";
        d.diseno = cli ? &e.cli : &e.prv;
        d.libres = libresCli;
        break;
    }
    case Productos:
        d.cuenta = QStringLiteral("FROM ") +
                   unido(QStringLiteral("INVE"), QStringLiteral("INVE_CLIB"), QStringLiteral("A.CVE_ART = B.CVE_PROD "));
        d.tabla = "TB_Producto";
        d.llave = "F_ClaPro";
        d.origenLlave = "CVE_ART";
        d.anchoLlave = 16;
        d.tipoCV = nullptr;
        d.campos = {{"F_LinPro", "LIN_PROD", Regla::Corregido, 5}, {"F_StsPro", "STATUS", Regla::Estado, 0},
                    {"F_NomPro", "DESCR", Regla::Corregido, 40},   {"F_UniMed", "UNI_MED", Regla::Leido, 2},
                    {"F_UniEmp", "UNI_EMP", Regla::Numero, 0},     {"F_CtlAlm", "CTRL_ALM", Regla::Leido, 10},
                    {"F_TipEle", "TIPO_ELE", Regla::Leido, 1},     {"F_UniAlt", "UNI_ALT", Regla::Leido, 2},
                    {"F_FacCon", "FAC_CONV", Regla::Numero, 0},    {"F_Peso", "PESO", Regla::Numero, 0},
                    {"F_Volume", "VOLUMEN", Regla::Numero, 0}};
        d.codigo = "F_LinPro";
        d.prefijoCodigos = "F_CP";
        d.diseno = &e.pro;
        d.libres = {{"F_CLP1", "CAMPLIB1", Regla::Corregido, 1},
                    {"F_CLP2", "CAMPLIB2", Regla::Corregido, 1},
                    {"F_CLP3", "CAMPLIB3", Regla::Corregido, 1}};
        break;
    case Vendedores:
        d.cuenta = QStringLiteral("From ") + Tabla(QStringLiteral("VEND")) + QStringLiteral(" ");
        d.tabla = "TB_Vendedor";
        d.llave = "F_ClaVen";
        d.origenLlave = "CVE_VEND";
        d.anchoLlave = 5;
        d.tipoCV = nullptr;
        d.campos = {{"F_StsVen", "STATUS", Regla::Estado, 0},
                    {"F_NomVen", "NOMBRE", Regla::Leido, 30},
                    {"F_ClaZon", "CLASIFIC", Regla::Leido, 5}};
        d.codigo = nullptr;
        d.prefijoCodigos = nullptr;
        d.diseno = nullptr;
        break;
    default:
        d.cuenta = QStringLiteral("From ") + Tabla(QStringLiteral("CLIN")) + QStringLiteral(" ");
        d.tabla = "TB_Linea";
        d.llave = "F_ClaLin";
        d.origenLlave = "CVE_LIN";
        d.anchoLlave = 5;
        d.tipoCV = nullptr;
        d.campos = {{"F_NomLin", "DESC_LIN", Regla::Leido, 20}};
        d.codigo = nullptr;
        d.prefijoCodigos = nullptr;
        d.diseno = nullptr;
        break;
    }
    const bool unida = !d.libres.empty();
    // Both branches prepend SELECT * to the count's FROM clause, so the count and the rows read
    // the same source.
    d.fuente = unida ? QStringLiteral("SELECT * ") + d.cuenta : QStringLiteral("Select * ") + d.cuenta;

    // Accounting rows, counted first for the progress protocol.
    IniciaAvance(CuentaFilas(d.cuenta));
    CursorSAE c = Cn_FireBird->Consulta(d.fuente);
    const int iLlave = c.Columna(QLatin1String(d.origenLlave));
    std::vector<int> iCampos, iLibres;
    // Fijo fields have no source column and get -1, which is never read.
    for (const Campo& f : d.campos) iCampos.push_back(f.origen ? c.Columna(QLatin1String(f.origen)) : -1);
    for (const Campo& f : d.libres) iLibres.push_back(c.Columna(QLatin1String(f.origen)));

    // Columns written on every row, in the order of the field map; then the codes and free fields.
    QStringList columnas;
    for (const Campo& f : d.campos) columnas << QLatin1String(f.destino);
    // Codes 1 to 5 are written on both update and insert. Codes 6 to 8 are added only to the
    // insert's column list.
    if (d.codigo)
        for (int k = 1; k <= 5; ++k) columnas << QLatin1String(d.prefijoCodigos) + QString::number(k);
    for (const Campo& f : d.libres) columnas << QLatin1String(f.destino);

    Conexion& base = base_;
    const QString tabla = QLatin1String(d.tabla);
    const QString llave = QLatin1String(d.llave);

    // The prefix of the name's Spanish order key is written with it, last, when the
    // stored prefixes are this program's (OrdenNombres).
    const OrdenNombres::NombreOrdenado* orden = nullptr;
    size_t iNombre = 0;
    // The first field in d.campos that OrdenNombres::Busca recognises is used, with iNombre as its
    // index. Its prefix is computed from the value as written, after its rule, and appended last.
    if (OrdenNombres::Vigentes(base))
        for (size_t i = 0; i < d.campos.size() && !orden; ++i)
            if ((orden = OrdenNombres::Busca(tabla, QLatin1String(d.campos[i].destino)))) iNombre = i;
    if (orden) columnas << QLatin1String(orden->clave);

    // Rows already in the catalogue: key -> first row of that key (of this party kind).
    QHash<QString, qint64> existentes;
    {
        // Reading in ascending rowid and keeping only the first rowid per key means updates always
        // go to the oldest row of that key. With tipoCV, only rows of that party kind are loaded,
        // so a client and a supplier sharing a key stay separate.
        Sentencia& sel = base.Cacheada(QStringLiteral("SELECT rowid, %1 FROM %2%3 ORDER BY rowid")
                                           .arg(llave, tabla, d.tipoCV ? QStringLiteral(" WHERE F_CV = ?") : QString()));
        sel.Liga(d.tipoCV ? Parametros{QLatin1String(d.tipoCV)} : Parametros{});
        while (sel.Paso()) {
            const QString k = sel.Texto(1);
            if (!existentes.contains(k)) existentes.insert(k, sel.Entero(0));
        }
        sel.Reinicia();
    }

    QStringList asignaciones;
    for (const QString& col : columnas) asignaciones << col + QStringLiteral(" = ?");
    // Parameters are the columns in order, then rowid last, matching valores with *fila appended.
    Sentencia& upd = base.Cacheada(QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ?").arg(tabla, asignaciones.join(QStringLiteral(", "))));
    QStringList colsIns;
    if (d.tipoCV) colsIns << QStringLiteral("F_CV");
    colsIns << llave;
    if (d.codigo)
        for (int k = 6; k <= 8; ++k) colsIns << QLatin1String(d.prefijoCodigos) + QString::number(k);
    colsIns << columnas;
    // Parameter order is F_CV (for clients and suppliers), the key, codes 6 to 8, then columnas,
    // matching how nuevos is built below.
    Sentencia& ins = base.Cacheada(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                       .arg(tabla, colsIns.join(QStringLiteral(", ")),
                                            QStringList(colsIns.size(), QStringLiteral("?")).join(QStringLiteral(", "))));

    LoteEscritura lote(base);
    Parametros valores;
    while (c.Siguiente()) {
        // Counted before the key check, so progress includes the rows that are skipped.
        CuentaFila();
        // A Null key becomes blanks and, trimmed, is empty, so rows with a Null or blank key are
        // never written.
        const QString clave = c.TextoCorregido(iLlave).value_or(Blancos(d.anchoLlave));
        if (Rutinas::Recorta(clave).isEmpty()) continue;
        base.ValidaAncho(tabla, llave, clave);

        valores.clear();
        QString codigo;
        for (size_t i = 0; i < d.campos.size(); ++i) {
            const Campo& f = d.campos[i];
            const int col = iCampos[i];
            QVariant v;
            switch (f.regla) {
            case Regla::Leido: v = c.Texto(col).value_or(Blancos(f.blancos)); break;
            case Regla::Corregido: v = c.TextoCorregido(col).value_or(Blancos(f.blancos)); break;
            case Regla::Estado: v = c.Texto(col).value_or(QStringLiteral("S")); break;
            case Regla::Numero: v = c.Real(col).value_or(0.0); break;
            case Regla::Fijo: v = Blancos(f.blancos); break;
            }
            // Every text value is checked against its column's width; numbers are not checked.
            if (f.regla != Regla::Numero) base.ValidaAncho(tabla, QLatin1String(f.destino), v.toString());
            // Keeps the written classification or line code, after cleaning, for the five cuts
            // below.
            if (d.codigo && qstrcmp(f.destino, d.codigo) == 0) codigo = v.toString();
            valores.push_back(v);
        }
        if (d.codigo)
            for (int k = 1; k <= 5; ++k) {
                valores.push_back(CortaSubCls(QStringView(codigo), *d.diseno, k)->toString());
            }
        for (size_t i = 0; i < d.libres.size(); ++i) {
            const QString v = c.TextoCorregido(iLibres[i]).value_or(Blancos(1));
            base.ValidaAncho(tabla, QLatin1String(d.libres[i].destino), v);
            valores.push_back(v);
        }
        // valores[iNombre] is the named field, because the first entries of valores line up with
        // d.campos.
        if (orden) valores.push_back(Funciones::PrefijoEspanol(valores[iNombre].toString()));

        const auto fila = existentes.constFind(clave);
        if (fila != existentes.constEnd()) {
            valores.push_back(*fila);
            upd.Ejecuta(valores);
        } else {
            Parametros nuevos;
            if (d.tipoCV) nuevos.push_back(QLatin1String(d.tipoCV));
            nuevos.push_back(clave);
            if (d.codigo)
                for (int k = 6; k <= 8; ++k) nuevos.push_back(Blancos(5));
            nuevos.insert(nuevos.end(), valores.begin(), valores.end());
            ins.Ejecuta(nuevos);
            // The new key maps to the new rowid, so a later source row with the same key updates
            // this row instead of inserting a second one.
            existentes.insert(clave, base.UltimoId());
        }
        // Each written row is counted to the batch. Confirma is reached only after the last source
        // row.
        lote.Fila();
    }
    lote.Confirma();
}
