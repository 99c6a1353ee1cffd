/*
 * Creates a new local Firebird database with the SAE table layouts for one company number and
 * fills it with deterministic pseudo-random accounting data. EscritorSAE holds one attachment and
 * one transaction: it creates the tables, prepares statements and commits with commitRetaining.
 * Genera checks the options, creates the file, and runs a Generador that writes concepts,
 * catalogues, parties, documents, inventory moves and accounts in a fixed order. It then closes
 * the writer and, if asked, builds indexes through a second attachment. Each step that draws
 * random values uses its own Azar stream from the same seed, and with casosBorde each step also
 * appends rows with Nulls, odd codes and out-of-range dates.
 */
#include "tools/GeneradorSAE.h"
#include "import/sae/ApiFirebird.h"
#include "import/sae/AperturaSAE.h"
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cmath>
#include <iterator>
#include <unordered_map>
#include <optional>
#include <stdexcept>

using namespace SAE::detalle;

// ---- EscritorSAE ----

EscritorSAE::EscritorSAE(std::shared_ptr<Enlace> enlace) : enlace_(std::move(enlace)) {}
// Drops the cached insert statements before ending the link, in the same order that Cierra uses.
EscritorSAE::~EscritorSAE() {
    inserciones_.clear();
    if (enlace_) enlace_->Termina(false);
}

// Refuses server paths and existing files before attaching, so this call never opens a database
// that already exists. One transaction is started here and serves every later statement until
// Cierra.
std::unique_ptr<EscritorSAE> EscritorSAE::Crea(const QString& ruta, int tamPagina) {
    if (ConexionSAE::EsRutaServidor(ruta)) throw std::runtime_error("el generador sólo escribe archivos locales");
    if (QFileInfo::exists(ruta)) throw std::runtime_error(("el archivo ya existe: " + ruta).toStdString());
    auto enlace = std::make_shared<Enlace>();
    enlace->att = Adjunta(ruta, QStringLiteral("SYSDBA"), QString(), true, tamPagina);
    enlace->tra = IniciaTransaccion(enlace->att, {});
    return std::unique_ptr<EscritorSAE>(new EscritorSAE(std::move(enlace)));
}

// Attaches to an existing file without Crea's checks. CreaIndices uses it after the data writer
// has been closed.
std::unique_ptr<EscritorSAE> EscritorSAE::Abre(const QString& ruta) {
    auto enlace = std::make_shared<Enlace>();
    enlace->att = Adjunta(ruta, QStringLiteral("SYSDBA"), QString(), false);
    enlace->tra = IniciaTransaccion(enlace->att, {});
    return std::unique_ptr<EscritorSAE>(new EscritorSAE(std::move(enlace)));
}

// Creates every table of Tablas() under its company name from Nombre. The commit at the end makes
// the tables visible to the inserts that Generador prepares right after.
void EscritorSAE::CreaTablas(int empresa) {
    for (const GeneradorSAE::Tabla& t : GeneradorSAE::Tablas()) {
        QStringList defs;
        for (const GeneradorSAE::Columna& c : t.columnas) defs << c.nombre + QLatin1Char(' ') + c.tipo;
        Ejecuta(QStringLiteral("CREATE TABLE %1 (%2)").arg(GeneradorSAE::Nombre(t.base, empresa), defs.join(QStringLiteral(", "))));
    }
    Confirma();
}

// Binds when values are given or when the statement expects some, so a statement with markers is
// never run unbound. Plain DDL without markers skips the bind.
void EscritorSAE::Ejecuta(const QString& sql, const std::vector<ValorSAE>& parametros) {
    SentenciaSAE s(enlace_, sql);
    if (!parametros.empty() || s.Parametros() > 0) s.Liga(parametros);
    s.Ejecuta();
}

// The returned statement shares the writer's link. The caller owns it, as Generador does with one
// insert per table.
SentenciaSAE EscritorSAE::Prepara(const QString& sql) { return SentenciaSAE(enlace_, sql); }

// Keeps one prepared INSERT per table and column list, keyed as "TABLE|COL1,COL2", so repeated
// rows reuse the statement. The same columns in another order make a second cache entry.
void EscritorSAE::Inserta(const QString& tabla, const QStringList& columnas, const std::vector<ValorSAE>& valores) {
    const QString clave = tabla + QLatin1Char('|') + columnas.join(QLatin1Char(','));
    auto it = inserciones_.find(clave);
    if (it == inserciones_.end()) {
        QStringList marcas;
        for (qsizetype i = 0; i < columnas.size(); ++i) marcas << QStringLiteral("?");
        const QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                .arg(tabla, columnas.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", ")));
        it = inserciones_.insert(clave, std::make_shared<SentenciaSAE>(enlace_, sql));
    }
    (*it)->Liga(valores);
    (*it)->Ejecuta();
}

// commitRetaining makes the rows durable but keeps the same transaction open, so statements
// already prepared on it stay usable for the next rows.
void EscritorSAE::Confirma() {
    Estado e;
    enlace_->tra->commitRetaining(&e);
    e.Verifica();
}

// The order matters: cached statements are released first, then the last rows are committed, then
// the link is ended.
void EscritorSAE::Cierra() {
    inserciones_.clear();
    Confirma();
    enlace_->Termina(true);
}

// ---- Tables ----

namespace GeneradorSAE {

namespace {

// Splits each definition at its first space into a name and a type. "DESCR VARCHAR(20)" gives
// DESCR and VARCHAR(20), while "DESCUENTO DOUBLE PRECISION" keeps its two-word type whole.
std::vector<Columna> Cols(std::initializer_list<const char*> defs) {
    std::vector<Columna> r;
    for (const char* d : defs) {
        const QString s = QString::fromLatin1(d);
        const qsizetype sp = s.indexOf(QLatin1Char(' '));
        r.push_back({s.left(sp), s.mid(sp + 1)});
    }
    return r;
}

}  // namespace

// Built once on first use and shared by CreaTablas, by Generador's prepared inserts and by Fila's
// column check. A column added here therefore changes the CREATE, the INSERT and the value count
// every Fila call must match. Tables of the same shape share one column list, such as CONC and
// CONP.
const std::vector<Tabla>& Tablas() {
    static const std::vector<Tabla> t = [] {
        std::vector<Tabla> v;
        const auto concepto = Cols({"NUM_CPTO INTEGER", "DESCR VARCHAR(20)", "TIPO VARCHAR(1)"});
        v.push_back({"CONC", concepto});
        v.push_back({"CONP", concepto});
        v.push_back({"CONM", Cols({"CVE_CPTO INTEGER", "DESCR VARCHAR(20)", "CPN VARCHAR(1)"})});
        v.push_back({"CLIE", Cols({"CLAVE VARCHAR(10)", "CLASIFIC VARCHAR(5)", "STATUS VARCHAR(1)", "NOMBRE VARCHAR(120)",
                                   "CODIGO VARCHAR(5)", "DIASCRED INTEGER", "CVE_VEND VARCHAR(5)",
                                   "DESCUENTO DOUBLE PRECISION", "LIMCRED DOUBLE PRECISION"})});
        v.push_back({"CLIE_CLIB", Cols({"CVE_CLIE VARCHAR(10)", "CAMPLIB1 VARCHAR(40)", "CAMPLIB2 VARCHAR(40)",
                                        "CAMPLIB3 VARCHAR(40)"})});
        v.push_back({"PROV", Cols({"CLAVE VARCHAR(10)", "CLASIFIC VARCHAR(5)", "STATUS VARCHAR(1)", "NOMBRE VARCHAR(120)",
                                   "CODIGO VARCHAR(5)", "DIASCRED INTEGER", "DESCUENTO DOUBLE PRECISION",
                                   "LIMCRED DOUBLE PRECISION"})});
        v.push_back({"PROV_CLIB", Cols({"CVE_PROV VARCHAR(10)", "CAMPLIB1 VARCHAR(40)", "CAMPLIB2 VARCHAR(40)",
                                        "CAMPLIB3 VARCHAR(40)"})});
        v.push_back({"INVE", Cols({"CVE_ART VARCHAR(16)", "DESCR VARCHAR(40)", "LIN_PROD VARCHAR(5)", "STATUS VARCHAR(1)",
                                   "UNI_MED VARCHAR(10)", "UNI_EMP DOUBLE PRECISION", "CTRL_ALM VARCHAR(10)",
                                   "TIPO_ELE VARCHAR(1)", "UNI_ALT VARCHAR(10)", "FAC_CONV DOUBLE PRECISION",
                                   "PESO DOUBLE PRECISION", "VOLUMEN DOUBLE PRECISION"})});
        v.push_back({"INVE_CLIB", Cols({"CVE_PROD VARCHAR(16)", "CAMPLIB1 VARCHAR(40)", "CAMPLIB2 VARCHAR(40)",
                                        "CAMPLIB3 VARCHAR(40)"})});
        v.push_back({"VEND", Cols({"CVE_VEND VARCHAR(5)", "STATUS VARCHAR(1)", "NOMBRE VARCHAR(30)", "CLASIFIC VARCHAR(5)"})});
        v.push_back({"CLIN", Cols({"CVE_LIN VARCHAR(5)", "DESC_LIN VARCHAR(20)"})});
        // Builds the account layouts: the party key first, STRCVEVEND only for clients, then nine
        // shared movement columns, and STATUS only in the *_M tables. CUEN_M thus has 12 columns
        // and PAGA_DET has 10, matching the fila lambda in Cuentas.
        const auto cuenta = [](bool cliente, bool status) {
            std::vector<Columna> c = Cols({cliente ? "CVE_CLIE VARCHAR(10)" : "CVE_PROV VARCHAR(10)"});
            if (cliente) c.push_back({"STRCVEVEND", "VARCHAR(5)"});
            for (const Columna& x : Cols({"NUM_CPTO INTEGER", "NO_FACTURA VARCHAR(20)", "DOCTO VARCHAR(20)",
                                          "REFER VARCHAR(20)", "IMPORTE DOUBLE PRECISION", "FECHA_APLI TIMESTAMP",
                                          "FECHA_VENC TIMESTAMP", "IMPMON_EXT DOUBLE PRECISION",
                                          "TCAMBIO DOUBLE PRECISION"}))
                c.push_back(x);
            if (status) c.push_back({"STATUS", "VARCHAR(1)"});
            return c;
        };
        v.push_back({"CUEN_M", cuenta(true, true)});
        v.push_back({"CUEN_DET", cuenta(true, false)});
        v.push_back({"PAGA_M", cuenta(false, true)});
        v.push_back({"PAGA_DET", cuenta(false, false)});
        const auto venta = Cols({"CVE_DOC VARCHAR(20)", "TIP_DOC_E VARCHAR(1)", "CVE_CLPV VARCHAR(10)", "CVE_VEND VARCHAR(5)",
                                 "NUM_MONED INTEGER", "FECHA_DOC TIMESTAMP", "CAN_TOT DOUBLE PRECISION",
                                 "DES_TOT DOUBLE PRECISION", "DES_FIN DOUBLE PRECISION", "STATUS VARCHAR(1)"});
        const auto partidaVenta =
            Cols({"CVE_DOC VARCHAR(20)", "CVE_ART VARCHAR(16)", "UNI_VENTA VARCHAR(10)", "TIPO_PROD VARCHAR(1)",
                  "TIPO_ELEM VARCHAR(1)", "TIP_CAM DOUBLE PRECISION", "NUM_ALM SMALLINT", "CANT DOUBLE PRECISION",
                  "PREC DOUBLE PRECISION", "DESC1 DOUBLE PRECISION", "DESC2 DOUBLE PRECISION", "DESC3 DOUBLE PRECISION",
                  "COST DOUBLE PRECISION", "IMPU1 DOUBLE PRECISION", "IMPU2 DOUBLE PRECISION", "IMPU3 DOUBLE PRECISION",
                  "IMPU4 DOUBLE PRECISION", "REG_SERIE INTEGER", "E_LTPD INTEGER"});
        // FACTF, FACTR and FACTD share one header layout, and their PAR_ tables share one line
        // layout.
        for (const char* k : {"F", "R", "D"}) {
            v.push_back({QStringLiteral("FACT") + QLatin1String(k), venta});
            v.push_back({QStringLiteral("PAR_FACT") + QLatin1String(k), partidaVenta});
        }
        const auto compra = Cols({"CVE_DOC VARCHAR(20)", "CVE_CLPV VARCHAR(10)", "NUM_MONED INTEGER", "FECHA_DOC TIMESTAMP",
                                  "CAN_TOT DOUBLE PRECISION", "DES_TOT DOUBLE PRECISION", "DES_FIN DOUBLE PRECISION",
                                  "TOT_IND DOUBLE PRECISION", "STATUS VARCHAR(1)"});
        const auto partidaCompra =
            Cols({"CVE_DOC VARCHAR(20)", "CVE_ART VARCHAR(16)", "UNI_VENTA VARCHAR(10)", "TIPO_PROD VARCHAR(1)",
                  "TIPO_ELEM VARCHAR(1)", "TIP_CAM DOUBLE PRECISION", "NUM_ALM SMALLINT", "CANT DOUBLE PRECISION",
                  "COST DOUBLE PRECISION", "DESCU DOUBLE PRECISION", "IMPU1 DOUBLE PRECISION", "IMPU2 DOUBLE PRECISION",
                  "IMPU3 DOUBLE PRECISION", "IMPU4 DOUBLE PRECISION", "REG_SERIE INTEGER", "E_LTPD INTEGER"});
        // COMPC and COMPD share the purchase header and line layouts in the same way.
        for (const char* k : {"C", "D"}) {
            v.push_back({QStringLiteral("COMP") + QLatin1String(k), compra});
            v.push_back({QStringLiteral("PAR_COMP") + QLatin1String(k), partidaCompra});
        }
        v.push_back({"MINVE", Cols({"CVE_CPTO INTEGER", "REFER VARCHAR(20)", "CLAVE_CLPV VARCHAR(10)", "VEND VARCHAR(5)",
                                    "FECHA_DOCU TIMESTAMP", "CVE_ART VARCHAR(16)", "UNI_VENTA VARCHAR(10)",
                                    "TIPO_PROD VARCHAR(1)", "ALMACEN SMALLINT", "CANT DOUBLE PRECISION",
                                    "PRECIO DOUBLE PRECISION", "COSTO DOUBLE PRECISION", "FACTOR_CON DOUBLE PRECISION",
                                    "REG_SERIE INTEGER", "E_LTPD INTEGER"})});
        v.push_back({"HNUMSER", Cols({"NUM_SER VARCHAR(30)", "CVE_ART VARCHAR(16)", "CVE_DOC VARCHAR(20)",
                                      "TIP_MOV SMALLINT", "ALMACEN SMALLINT"})});
        v.push_back({"ENLACE_LTPD", Cols({"E_LTPD INTEGER", "REG_LTPD INTEGER"})});
        v.push_back({"LTPD", Cols({"REG_LTPD INTEGER", "LOTE VARCHAR(20)", "FCHCADUC TIMESTAMP"})});
        return v;
    }();
    return t;
}

// The company table name is the base followed by SAE::NumeroEmpresa's text for the number.
// CreaIndices builds names the same way, so its names match those from CreaTablas.
QString Nombre(const QString& base, int empresa) { return base + SAE::NumeroEmpresa(empresa); }

}  // namespace GeneradorSAE

// ---- Data ----

namespace GeneradorSAE {

namespace {

using V = ValorSAE;
using Texto = std::optional<QByteArray>;

// splitmix64: the same sequence on every platform and library.
class Azar {
public:
    // The stream number is mixed into the starting state, so Azar(semilla, 5) and Azar(semilla, 6)
    // give different sequences from the same seed.
    Azar(quint64 semilla, quint64 flujo) : s_(semilla * 0x9E3779B97F4A7C15ULL ^ (flujo * 0xD1B54A32D192ED03ULL + 1)) {}
    quint64 Sig() {
        quint64 z = (s_ += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }
    // Inclusive at both ends and needs b >= a. Entre(1, 3) takes Sig() modulo 3 and adds 1, giving
    // 1, 2 or 3.
    int Entre(int a, int b) { return a + static_cast<int>(Sig() % static_cast<quint64>(b - a + 1)); }
    // Keeps the top 53 bits of Sig() and scales them into [0, 1), so Unif never returns 1.
    double Unif() { return static_cast<double>(Sig() >> 11) * (1.0 / 9007199254740992.0); }
    bool Prob(double p) { return Unif() < p; }
    // A uniform amount between a and b, rounded to cents. For example, a = 8, b = 2500 and Unif
    // 0.5 give 8 + 0.5 × 2492 = 1254.00.
    double Importe(double a, double b) { return std::round((a + Unif() * (b - a)) * 100.0) / 100.0; }
    template <class C>
    const auto& Uno(const C& c) {
        return c[static_cast<qsizetype>(Entre(0, static_cast<int>(std::size(c)) - 1))];
    }

private:
    quint64 s_;
};

// Every text value written by the generator passes through here, so the file holds the bytes that
// ACp1252 produces.
QByteArray B(const QString& s) { return ACp1252(s); }

// Text as the old accounting data holds it: the DOS letters came through as other
// Windows-1252 characters (ñ as ±, á as ß, é as Ú, í as Ý, ó as ¾, ú as ·).
QString Legado(QString s) {
    static const std::pair<char16_t, char16_t> m[] = {
        {u'ñ', u'±'}, {u'á', u'ß'}, {u'é', u'Ú'}, {u'í', u'Ý'}, {u'ó', u'¾'}, {u'ú', u'·'}};
    // Each replacement swaps one character for one character, so the length is unchanged and later
    // left(40) cuts fall at the same place.
    for (const auto& [de, a] : m) s.replace(QChar(de), QChar(a));
    return s;
}

// Pads on the left with spaces: Derecha(7, 5) is "    7". Like Ceros, it never truncates a number
// wider than the given width.
QByteArray Derecha(qint64 n, int ancho) { return QByteArray::number(n).rightJustified(ancho, ' '); }
// Pads on the left with zeros: Ceros(7, 4) is "0007".
QByteArray Ceros(qint64 n, int ancho) { return QByteArray::number(n).rightJustified(ancho, '0'); }

const QStringList kNombres = {
    QStringLiteral("José"),    QStringLiteral("María"),  QStringLiteral("Juan"),    QStringLiteral("Guadalupe"),
    QStringLiteral("Luis"),    QStringLiteral("Ana"),    QStringLiteral("Jesús"),   QStringLiteral("Sofía"),
    QStringLiteral("Andrés"),  QStringLiteral("Verónica"), QStringLiteral("Raúl"),  QStringLiteral("Mónica"),
    QStringLiteral("Héctor"),  QStringLiteral("Lucía"),  QStringLiteral("Ramón"),   QStringLiteral("Inés"),
    QStringLiteral("Martín"),  QStringLiteral("Irene"),  QStringLiteral("Óscar"),   QStringLiteral("Rocío"),
    QStringLiteral("Tomás"),   QStringLiteral("Begoña"), QStringLiteral("Joaquín"), QStringLiteral("Elena")};
const QStringList kApellidos = {
    QStringLiteral("García"),   QStringLiteral("Hernández"), QStringLiteral("Martínez"), QStringLiteral("López"),
    QStringLiteral("González"), QStringLiteral("Pérez"),     QStringLiteral("Rodríguez"), QStringLiteral("Sánchez"),
    QStringLiteral("Ramírez"),  QStringLiteral("Cruz"),      QStringLiteral("Gómez"),    QStringLiteral("Flores"),
    QStringLiteral("Díaz"),     QStringLiteral("Vázquez"),   QStringLiteral("Jiménez"),  QStringLiteral("Núñez"),
    QStringLiteral("Ibáñez"),   QStringLiteral("Muñoz"),     QStringLiteral("Peña"),     QStringLiteral("Ordóñez"),
    QStringLiteral("Castañeda"), QStringLiteral("Méndez"),   QStringLiteral("Ruiz"),     QStringLiteral("Álvarez")};
const QStringList kGiros = {QStringLiteral("Ferretería"),       QStringLiteral("Abarrotes"),
                            QStringLiteral("Materiales"),       QStringLiteral("Tlapalería"),
                            QStringLiteral("Distribuidora"),    QStringLiteral("Comercializadora"),
                            QStringLiteral("Papelería"),        QStringLiteral("Refaccionaria"),
                            QStringLiteral("Constructora"),     QStringLiteral("Plomería y Gas")};
const QStringList kNegocios = {QStringLiteral("La Esperanza"), QStringLiteral("El Martillo"), QStringLiteral("San José"),
                               QStringLiteral("del Bajío"),    QStringLiteral("El Águila"),   QStringLiteral("Santa Fe"),
                               QStringLiteral("La Única"),     QStringLiteral("Los Pinos"),   QStringLiteral("El Faro"),
                               QStringLiteral("Guadalupana"),  QStringLiteral("del Norte"),   QStringLiteral("La Montaña")};
// The two empty entries give about half of the drawn business names no company form.
const QStringList kFormas = {QStringLiteral(", S.A. de C.V."), QStringLiteral(", S. de R.L. de C.V."), QString(),
                             QString()};
const QStringList kRamos = {QStringLiteral("Aceros"),       QStringLiteral("Pinturas"),   QStringLiteral("Herramientas"),
                            QStringLiteral("Cables y Conductores"), QStringLiteral("Tubos y Conexiones"),
                            QStringLiteral("Cementos"),     QStringLiteral("Químicos"),   QStringLiteral("Maderas"),
                            QStringLiteral("Tornillos"),    QStringLiteral("Iluminación")};
const QStringList kRegiones = {QStringLiteral("del Norte"), QStringLiteral("de Occidente"), QStringLiteral("Monterrey"),
                               QStringLiteral("de Jalisco"), QStringLiteral("del Pacífico"), QStringLiteral("Peninsulares")};
const QStringList kCamposLibres = {QStringLiteral("Giro: comercio"), QStringLiteral("Ruta 3"),
                                   QStringLiteral("Cobro: viernes"), QStringLiteral("Marca: Truper | Nacional"),
                                   QStringLiteral("Crédito autorizado"), QStringLiteral("Zona centro"),
                                   QStringLiteral("Entrega a domicilio"), QStringLiteral("Atención: Sr. Muñoz")};

// One catalogue line: its key, its name, the descriptions drawn for its products and the units
// they may use.
struct LineaProducto {
    const char* clave;
    QString nombre;
    QStringList productos;
    QStringList unidades;
};
// A fixed catalogue of eight lines. Lineas writes the first op_.lineas of them, and Productos
// borrows descriptions from it even for invented lines.
const std::vector<LineaProducto>& LineasProducto() {
    static const std::vector<LineaProducto> l = {
        {"HER10", QStringLiteral("Herramientas"),
         {QStringLiteral("Martillo de uña 16 oz"), QStringLiteral("Desarmador plano 1/4\""),
          QStringLiteral("Pinzas de electricista 8\""), QStringLiteral("Llave española 3/4\""),
          QStringLiteral("Serrucho 22\""), QStringLiteral("Flexómetro 5 m"), QStringLiteral("Nivel de aluminio 24\""),
          QStringLiteral("Cincel 3/4\"")},
         {QStringLiteral("pz")}},
        {"PIN20", QStringLiteral("Pinturas"),
         {QStringLiteral("Pintura vinílica blanca 19 L"), QStringLiteral("Esmalte negro brillante 1 L"),
          QStringLiteral("Impermeabilizante rojo 19 L"), QStringLiteral("Brocha de cerda 3\""),
          QStringLiteral("Rodillo de felpa 9\""), QStringLiteral("Thinner estándar 1 L"),
          QStringLiteral("Sellador acrílico 4 L")},
         {QStringLiteral("pz"), QStringLiteral("lt")}},
        {"ELE30", QStringLiteral("Material eléctrico"),
         {QStringLiteral("Cable THW calibre 12"), QStringLiteral("Contacto dúplex polarizado"),
          QStringLiteral("Apagador sencillo"), QStringLiteral("Foco LED 9 W"), QStringLiteral("Cinta de aislar 18 m"),
          QStringLiteral("Centro de carga 2 polos"), QStringLiteral("Tubo conduit 1/2\"")},
         {QStringLiteral("pz"), QStringLiteral("m")}},
        {"PLO40", QStringLiteral("Plomería"),
         {QStringLiteral("Tubo de cobre 1/2\" tramo 6 m"), QStringLiteral("Codo de PVC 90° 1\""),
          QStringLiteral("Llave de paso 1/2\""), QStringLiteral("Cinta teflón 1/2\""),
          QStringLiteral("Válvula de esfera 3/4\""), QStringLiteral("Tinaco 1100 L")},
         {QStringLiteral("pz")}},
        {"TOR50", QStringLiteral("Tornillería"),
         {QStringLiteral("Tornillo para madera 1/4\" x 2\""), QStringLiteral("Taquete de plástico 1/4\""),
          QStringLiteral("Rondana plana 3/8\""), QStringLiteral("Tuerca hexagonal 1/2\""),
          QStringLiteral("Clavo estándar 2 1/2\""), QStringLiteral("Pija para lámina 8 x 1\"")},
         {QStringLiteral("caja"), QStringLiteral("kg")}},
        {"CON60", QStringLiteral("Construcción"),
         {QStringLiteral("Cemento gris 50 kg"), QStringLiteral("Cal hidratada 25 kg"),
          QStringLiteral("Varilla corrugada 3/8\""), QStringLiteral("Block de concreto 15 cm"),
          QStringLiteral("Arena de río m³"), QStringLiteral("Yeso 40 kg"), QStringLiteral("Malla electrosoldada 6x6")},
         {QStringLiteral("pz"), QStringLiteral("bulto")}},
        {"JAR70", QStringLiteral("Jardinería"),
         {QStringLiteral("Manguera reforzada 15 m"), QStringLiteral("Pala cuadrada"),
          QStringLiteral("Rastrillo de 14 dientes"), QStringLiteral("Tijera para podar"),
          QStringLiteral("Carretilla 5 ft³")},
         {QStringLiteral("pz")}},
        {"LIM80", QStringLiteral("Limpieza"),
         {QStringLiteral("Escoba de mijo"), QStringLiteral("Jerga de algodón"), QStringLiteral("Cloro 1 L"),
          QStringLiteral("Jabón líquido 5 L"), QStringLiteral("Cubeta de plástico 12 L")},
         {QStringLiteral("pz"), QStringLiteral("lt")}},
    };
    return l;
}

// What later documents and moves need from a written product: key, unit, element kind, base price
// and cost, and whether it takes serials or batches.
struct Producto {
    QByteArray clave, unidad, tipoEle;
    double precio = 0, costo = 0;
    bool serie = false, lote = false;
};
// A written client or supplier: its key, its salesperson (empty when none) and the credit days
// used for due dates in Cuentas.
struct Parte {
    QByteArray clave, vendedor;
    int dias = 0;
};

// One document line. Optional fields are written as Null when empty, which is how the edge cases
// get Null columns. The defaults give a plain product line in warehouse 1 at rate 1.0 with IMPU4
// 16.
struct Partida {
    Texto art, uni, tipoProd = QByteArray("P"), tipoElem = QByteArray("N");
    std::optional<double> tipCam = 1.0;
    std::optional<int> alm = 1;
    std::optional<double> cant;
    double prec = 0, d1 = 0, d2 = 0, d3 = 0, cost = 0, i1 = 0, i2 = 0, i3 = 0, i4 = 16;
    // 0 means no serial register. A serial product gets the next value of Generador's regSerie_
    // counter.
    std::optional<int> regSerie = 0;
    // 0 means no batch link. A batch product gets the next value of the enlace_ counter, and
    // Extras writes it to ENLACE_LTPD.
    int eLtpd = 0;
    std::vector<Texto> series;  // HNUMSER rows, in the order written
    struct Lote {
        Texto lote;
        std::optional<QDateTime> caducidad;
    };
    std::vector<Lote> lotes;
};

// Document kinds: header and line tables, serial move kind, share of the documents.
struct TipoDoc {
    const char* cabeza;
    const char* partidas;
    const char* prefijo;
    // Written as TIP_MOV on the HNUMSER rows of this kind's serial numbers.
    int tipMov;
    bool venta;
    // The share of the documents given to this kind. Kind 0's share is never read, because it
    // takes whatever the others leave.
    double parte;
};
// Index 0 must stay FACTF: Documentos gives it the remainder, and DocumentosBorde refers to kinds
// 0, 1 and 3 by number. COMPD's prefix DC keeps its keys apart from FACTD's D keys.
const TipoDoc kTipos[] = {{"FACTF", "PAR_FACTF", "F", 51, true, 0.55}, {"FACTR", "PAR_FACTR", "R", 51, true, 0.10},
                          {"FACTD", "PAR_FACTD", "D", 2, true, 0.08},  {"COMPC", "PAR_COMPC", "C", 1, false, 0.22},
                          {"COMPD", "PAR_COMPD", "DC", 52, false, 0.05}};

// A header with its lines. When totalesFijos is set, Totales leaves canTot and desTot alone, so an
// edge case can write amounts of its own.
struct Documento {
    int tipo = 0;
    QByteArray clave;
    Texto tipDocE, parte, vend, status = QByteArray("E");
    std::optional<int> moneda = 1;
    QDateTime fecha;
    std::optional<double> canTot, desTot, desFin = 0.0, totInd = 0.0;
    bool totalesFijos = false;
    std::vector<Partida> partidas;
};

// Every timestamp is built in UTC with the given time, so the generated values do not depend on
// the machine's time zone.
QDateTime Momento(const QDate& d, int h = 0, int m = 0, int s = 0) { return QDateTime(d, QTime(h, m, s), Qt::UTC); }

// Writes all data through one prepared INSERT per table, counts rows per table in resumen and
// commits every op_.filasPorConfirmacion rows. It keeps the keys it has written (salespeople,
// lines, products, parties), so later rows refer to earlier ones. Ejecuta sets the order of the
// steps.
class Generador {
public:
    // dias_ counts the range inclusively: desde equal to hasta gives 1, and hasta seven days later
    // gives 8. Each table's INSERT is prepared once, keyed by its base name. Its count starts at
    // 0, so tables that get no rows still appear in resumen.
    Generador(const Opciones& op, EscritorSAE& w)
        : op_(op), w_(w), dias_(static_cast<int>(op.desde.daysTo(op.hasta)) + 1) {
        for (const Tabla& t : Tablas()) {
            const QString nombre = Nombre(t.base, op.empresa);
            QStringList cols, marcas;
            for (const Columna& c : t.columnas) {
                cols << c.nombre;
                marcas << QStringLiteral("?");
            }
            Tab& x = tabs_[t.base.toStdString()];
            x.nombre = nombre;
            x.columnas = static_cast<int>(t.columnas.size());
            x.s = std::make_unique<SentenciaSAE>(w.Prepara(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                                               .arg(nombre, cols.join(QStringLiteral(", ")),
                                                                    marcas.join(QStringLiteral(", ")))));
            resumen[nombre] = 0;
        }
    }

    // The order is needed: parties draw salespeople from vendedores_, products take their keys
    // from lineas_, and documents, moves and accounts draw from the products and parties written
    // before them. The final Confirma commits the rows left under the batch size.
    void Ejecuta() {
        Conceptos();
        Vendedores();
        Lineas();
        Productos();
        Partes(true);
        Partes(false);
        Documentos();
        Movimientos();
        Cuentas(true);
        Cuentas(false);
        w_.Confirma();
    }

    Resumen resumen;

private:
    struct Tab {
        std::unique_ptr<SentenciaSAE> s;
        QString nombre;
        int columnas = 0;
    };

    // Values bind to markers 1..n in Tablas() column order, and a wrong count throws before
    // anything is bound. pendientes_ counts across all tables, so with filasPorConfirmacion 1000 a
    // commit follows every thousandth row, whatever table it went to.
    void Fila(const char* base, std::initializer_list<V> valores) {
        Tab& t = tabs_.at(base);
        if (static_cast<int>(valores.size()) != t.columnas)
            throw std::logic_error(std::string("número de columnas de ") + base);
        int i = 1;
        for (const V& v : valores) t.s->Liga(i++, v);
        t.s->Ejecuta();
        ++resumen[t.nombre];
        if (++pendientes_ >= op_.filasPorConfirmacion) {
            w_.Confirma();
            pendientes_ = 0;
        }
    }

    // Picks a day within [desde, hasta]. About 30% of the values also get a time from 08:00 to
    // 19:59; the rest stay at midnight. The hour and minute are drawn only in that branch.
    QDateTime FechaAzar(Azar& a) {
        const QDate d = op_.desde.addDays(a.Entre(0, dias_ - 1));
        if (a.Prob(0.3)) return Momento(d, a.Entre(8, 19), a.Entre(0, 59));
        return Momento(d);
    }
    // The middle day of the range: 31 days give desde plus 15.
    QDate Medio() const { return op_.desde.addDays(dias_ / 2); }

    // Old-data spelling for about one text in six; with legado false the text is
    // written as it is, the draw made all the same so that the rest of the data stays.
    QByteArray Escrito(Azar& a, const QString& s, bool legado = true) {
        const bool viejo = a.Prob(0.16);
        return B(viejo && legado ? Legado(s) : s);
    }
    // A client's or supplier's name: the import copies it as read.
    QByteArray NombreParte(Azar& a, const QString& s) { return Escrito(a, s, op_.nombresLegados); }

    // Two surnames and a given name, such as "García López José", passed through NombreParte so
    // they may get the old spelling.
    QByteArray Persona(Azar& a) {
        return NombreParte(a, a.Uno(kApellidos) + QLatin1Char(' ') + a.Uno(kApellidos) + QLatin1Char(' ') +
                                  a.Uno(kNombres));
    }

    // ---- concepts ----
    void Conceptos() {
        struct C {
            int num;
            const char16_t* descr;
            const char* tipo;
        };
        const C cxc[] = {{1, u"Factura", "C"},          {2, u"Nota de cargo", "C"},    {3, u"Intereses moratorios", "C"},
                         {4, u"Nota de crédito", "A"},  {7, u"Abono en efectivo", "A"}, {9, u"Pago con cheque", "A"},
                         {10, u"Transferencia", "A"},   {11, u"Desc. pronto pago", "A"},
                         {51, u"Cheque devuelto", "C"}};
        for (const C& c : cxc) Fila("CONC", {c.num, B(QString::fromUtf16(c.descr)), c.tipo});
        const C cxp[] = {{1, u"Compra", "C"},        {2, u"Nota de cargo", "C"}, {4, u"Nota de crédito", "A"},
                         {7, u"Pago en efectivo", "A"}, {9, u"Pago con cheque", "A"}, {10, u"Transferencia", "A"},
                         {51, u"Anticipo", "A"}};
        for (const C& c : cxp) Fila("CONP", {c.num, B(QString::fromUtf16(c.descr)), c.tipo});
        const C inv[] = {{1, u"Compras", "P"},           {2, u"Devolución de venta", "C"}, {3, u"Inventario inicial", "M"},
                         {4, u"Cancelación de venta", "C"}, {5, u"Canc. dev. de compra", "P"}, {6, u"Entrada por ajuste", "M"},
                         {7, u"Entrada por traspaso", "M"}, {50, u"Entrada producción", "M"}, {51, u"Ventas", "C"},
                         {52, u"Devolución de compra", "P"}, {53, u"Salida por ajuste", "M"},
                         {54, u"Salida por traspaso", "M"}, {56, u"Canc. dev. de venta", "C"},
                         {57, u"Canc. de compra", "P"}, {58, u"Consumo interno", "M"}};
        for (const C& c : inv) Fila("CONM", {c.num, B(QString::fromUtf16(c.descr)), c.tipo});
        // Without casosBorde, the concept tables hold only the regular rows above.
        if (!op_.casosBorde) return;
        // Lower-case, missing and unknown kinds; a concept without number; 99.
        Fila("CONC", {99, B(QStringLiteral("Ajuste de saldo")), "a"});
        Fila("CONC", {12, B(QStringLiteral("Comisión bancaria")), V()});
        Fila("CONC", {13, B(QStringLiteral("Concepto inválido")), "X"});
        Fila("CONC", {V(), B(QStringLiteral("Sin número")), "C"});
        Fila("CONC", {14, V(), "C"});
        Fila("CONP", {99, B(Legado(QStringLiteral("Ajuste de año"))), "a"});
        Fila("CONP", {12, B(QStringLiteral("Comisión")), V()});
        Fila("CONM", {0, B(QStringLiteral("Sin concepto")), "M"});
        Fila("CONM", {V(), B(QStringLiteral("Sin número")), "C"});
        Fila("CONM", {59, B(QStringLiteral("Merma")), "p"});
        Fila("CONM", {8, B(QStringLiteral("Entrada por garantía")), V()});
    }

    // ---- salespeople, lines, products ----
    void Vendedores() {
        // Stream 1, so the salespeople depend only on the seed and op_.vendedores.
        Azar a(op_.semilla, 1);
        static const char* const zonas[] = {"NTE", "SUR", "CEN", "OCC", "BAJ", "PEN"};
        for (int i = 1; i <= op_.vendedores; ++i) {
            // The key is the number right-aligned in five characters, so 3 gives "    3". Parties,
            // documents and accounts store these exact bytes.
            const QByteArray clave = Derecha(i, 5);
            vendedores_.push_back(clave);
            // Cut to 30 bytes to fit NOMBRE VARCHAR(30).
            QByteArray nombre = B(a.Uno(kNombres) + QLatin1Char(' ') + a.Uno(kApellidos)).left(30);
            // Zones repeat every six salespeople, so the seventh gets NTE again.
            Fila("VEND", {clave, "A", nombre, zonas[(i - 1) % 6]});
        }
        if (!op_.casosBorde) return;
        // Edge keys continue after the last regular number, so they never repeat one.
        Fila("VEND", {Derecha(op_.vendedores + 1, 5), V(), B(QStringLiteral("Rubén D'Amico")), "NTE"});
        Fila("VEND", {Derecha(op_.vendedores + 2, 5), " ", V(), V()});
        Fila("VEND", {V(), "A", B(QStringLiteral("Vendedor sin clave")), "SUR"});
    }

    void Lineas() {
        const auto& ls = LineasProducto();
        // The first lines come from the catalogue. Past its eight lines, keys become L plus four
        // digits, so the tenth line (i = 9) is L0010.
        for (int i = 0; i < op_.lineas; ++i) {
            if (i < static_cast<int>(ls.size())) {
                Fila("CLIN", {QByteArray(ls[i].clave), B(ls[i].nombre)});
                lineas_.push_back(ls[i].clave);
            } else {
                const QByteArray clave = "L" + Ceros(i + 1, 4);
                Fila("CLIN", {clave, B(QStringLiteral("Línea %1").arg(i + 1))});
                lineas_.push_back(clave);
            }
        }
        if (op_.casosBorde) {
            Fila("CLIN", {"SIN00", V()});
            Fila("CLIN", {V(), B(QStringLiteral("Línea sin clave"))});
        }
    }

    void Productos() {
        // Stream 2, so the product data does not depend on how many salespeople were drawn.
        Azar a(op_.semilla, 2);
        const auto& ls = LineasProducto();
        static const char* const almacenes[] = {"A-01", "A-02", "B-01", "", "C-03"};
        for (int i = 1; i <= op_.productos; ++i) {
            // Products go round the written lines in turn: with 3 lines, products 1, 4 and 7 go to
            // the first. With no lines, linea is -1, and the product has prefix ART and a Null
            // line.
            const int linea = lineas_.empty() ? -1 : (i - 1) % static_cast<int>(lineas_.size());
            // Invented lines, and the no-line case, borrow their descriptions and units from
            // catalogue line (i-1) mod 8.
            const LineaProducto* lp = linea >= 0 && linea < static_cast<int>(ls.size()) ? &ls[linea] : &ls[(i - 1) % ls.size()];
            Producto p;
            // The key prefix is the first three bytes of the line key: HER10 gives HER-0001, and
            // the invented L0010 gives L00-....
            const QByteArray prefijo = linea >= 0 ? lineas_[linea].left(3) : QByteArray("ART");
            p.clave = prefijo + '-' + Ceros(i, 4);
            // Every tenth product key ends in "/2", as in a key ending 0010/2.
            if (i % 10 == 0) p.clave += "/2";
            p.unidad = B(a.Uno(lp->unidades));
            // Every 17th product is K, else every 29th is G, else N. Product 493 is a multiple of
            // both and gets K.
            p.tipoEle = i % 17 == 0 ? "K" : (i % 29 == 0 ? "G" : "N");
            p.precio = a.Importe(8, 2500);
            // Cost is drawn as 55% to 80% of the price, rounded to cents.
            p.costo = std::round(p.precio * (0.55 + a.Unif() * 0.25) * 100) / 100;
            // Every 13th product takes serials and every 11th takes batches, so product 143 takes
            // both.
            p.serie = i % 13 == 0;
            p.lote = i % 11 == 0;
            productos_.push_back(p);
            QString descr = a.Uno(lp->productos);
            // Products past lineas × 6 get " mod. i" appended. With 8 lines, product 49 becomes
            // "... mod. 49".
            if (i > op_.lineas * 6) descr += QStringLiteral(" mod. %1").arg(i);
            static const double empaques[] = {1, 1, 6, 12, 24, 100};
            // Elements of a braced list are evaluated left to right, so the draws here happen in a
            // fixed order. UNI_ALT repeats the unit with FAC_CONV 1.0, and DESCR is cut to 40
            // bytes.
            Fila("INVE", {p.clave, Escrito(a, descr).left(40), linea >= 0 ? V(lineas_[linea]) : V(), "A", p.unidad,
                          empaques[a.Entre(0, 5)], almacenes[a.Entre(0, 4)], p.tipoEle, p.unidad, 1.0,
                          a.Importe(0.1, 50), a.Importe(0.001, 0.5)});
            // About 80% of products get a free-fields row, and half of those leave the third field
            // Null.
            if (a.Prob(0.8))
                Fila("INVE_CLIB", {p.clave, B(a.Uno(kCamposLibres)), B(a.Uno(kCamposLibres)),
                                   a.Prob(0.5) ? V(B(a.Uno(kCamposLibres))) : V()});
        }
        if (!op_.casosBorde) return;
        // Edge products hang on the first written line, or on HER10 when no line was written.
        const QByteArray lin = lineas_.empty() ? QByteArray("HER10") : lineas_.front();
        // Pack units 0, -1, Null and 12; a repeated key whose first row wins.
        const double empaques[] = {0, -1, 0, 12};
        // Writes ESP-0001 to ESP-0004. The pack unit is Null when k is 2.
        for (int k = 0; k < 4; ++k) {
            const QByteArray clave = "ESP-000" + QByteArray::number(k + 1);
            Fila("INVE", {clave, B(QStringLiteral("Producto especial %1").arg(k + 1)), lin, "A", "pz",
                          k == 2 ? V() : V(empaques[k]), "A-01", "N", "pz", 1.0, 1.0, 0.01});
        }
        Fila("INVE", {QByteArray("ESP-0004"), B(QStringLiteral("Producto especial repetido")), lin, "A", "pz", 6.0,
                      "A-01", "N", "pz", 1.0, 1.0, 0.01});
        Fila("INVE", {V(), B(QStringLiteral("Producto sin clave")), lin, "A", "pz", 1.0, V(), V(), V(), V(), V(), V()});
        // Sixteen spaces fill the whole CVE_ART VARCHAR(16).
        Fila("INVE", {QByteArray(16, ' '), B(QStringLiteral("Producto de clave en blanco")), lin, "A", "pz", 1.0, V(),
                      V(), V(), V(), V(), V()});
        Fila("INVE", {QByteArray("ESP-0005"), B(QStringLiteral("Llave de 1/2' tipo stilson")), "AB123", V(), V(), V(),
                      V(), V(), V(), V(), V(), V()});
        Fila("INVE", {QByteArray("ESP-0006"), B(QStringLiteral("Ca±o galvanizado | 1/2\"")), "AB", " ", "pz", 1.0,
                      V(), V(), V(), V(), V(), V()});
        Fila("INVE", {QByteArray("ESP-0007"), V(), V(), "A", "pz", 1.0, V(), V(), V(), V(), V(), V()});
        // Two free-field rows for the same product, ESP-0001.
        Fila("INVE_CLIB", {QByteArray("ESP-0001"), B(QStringLiteral("Primer campo")), V(), V()});
        Fila("INVE_CLIB", {QByteArray("ESP-0001"), B(QStringLiteral("Segundo campo")), B(QStringLiteral("x")), V()});
    }

    // ---- clients and suppliers ----
    void Partes(bool clientes) {
        // Streams 3 and 4 keep clients and suppliers apart, so changing op_.clientes leaves the
        // supplier rows as they were.
        Azar a(op_.semilla, clientes ? 3 : 4);
        const int n = clientes ? op_.clientes : op_.proveedores;
        static const char* const zonas[] = {"NO", "NE", "CE", "OC", "SU", "BJ"};
        static const char* const segmentos[] = {"100", "110", "200", "210", "300"};
        static const int dias[] = {0, 15, 30, 30, 45, 60};
        std::vector<Parte>& partes = clientes ? clientes_ : proveedores_;
        const char* tabla = clientes ? "CLIE" : "PROV";
        const char* libres = clientes ? "CLIE_CLIB" : "PROV_CLIB";
        for (int i = 1; i <= n; ++i) {
            Parte p;
            p.clave = Derecha(i, 10);  // the same keys for clients and suppliers: one party may be both
            // Drawn for suppliers as well, although no PROV row writes it.
            p.vendedor = vendedores_.empty() ? QByteArray() : a.Uno(vendedores_);
            // 30 appears twice in dias, so it is drawn with probability 2/6.
            p.dias = dias[a.Entre(0, 5)];
            partes.push_back(p);
            QByteArray nombre;
            if (clientes) {
                if (a.Prob(0.4)) nombre = Persona(a);
                else
                    nombre = NombreParte(a, a.Uno(kGiros) + QLatin1Char(' ') + a.Uno(kNegocios) + a.Uno(kFormas));
            } else {
                nombre = NombreParte(a, a.Uno(kRamos) + QLatin1Char(' ') + a.Uno(kRegiones) + a.Uno(kFormas));
            }
            // Clients get a zone plus a segment, such as "NO" + "100" = "NO100". Suppliers get NA
            // (80%) or EX plus a segment.
            const QByteArray clasif =
                clientes ? QByteArray(zonas[a.Entre(0, 5)]) + segmentos[a.Entre(0, 4)]
                         : QByteArray(a.Prob(0.8) ? "NA" : "EX") + segmentos[a.Entre(0, 4)];
            const QByteArray cp = QByteArray::number(a.Entre(10000, 99999));
            // One party in five gets 2.5, 5 or 7.5; the others get 0.
            const double descuento = a.Prob(0.2) ? a.Entre(1, 3) * 2.5 : 0.0;
            // Limits are multiples of 5000, from 5000 to 200000.
            const double limite = a.Entre(1, 40) * 5000.0;
            const char* status = a.Prob(0.05) ? "B" : "A";
            if (clientes)
                Fila(tabla, {p.clave, clasif, status, nombre, cp, p.dias, p.vendedor.isEmpty() ? V() : V(p.vendedor),
                             descuento, limite});
            else
                Fila(tabla, {p.clave, clasif, status, nombre, cp, p.dias, descuento, limite});
            // 70% of parties get a free-fields row, each later field Null with its own
            // probability.
            if (a.Prob(0.7))
                Fila(libres, {p.clave, B(a.Uno(kCamposLibres)), a.Prob(0.6) ? V(B(a.Uno(kCamposLibres))) : V(),
                              a.Prob(0.3) ? V(B(a.Uno(kCamposLibres))) : V()});
        }
        if (!op_.casosBorde) return;
        // Writes one edge party with postal code 44100. Columns beyond DIASCRED are Null, with one
        // fewer column for suppliers.
        const auto fila = [&](V clave, V clasif, V status, V nombre, V diasCred) {
            if (clientes) Fila(tabla, {clave, clasif, status, nombre, "44100", diasCred, V(), V(), V()});
            else Fila(tabla, {clave, clasif, status, nombre, "44100", diasCred, V(), V()});
        };
        const QString quien = clientes ? QStringLiteral("Cliente") : QStringLiteral("Proveedor");
        fila(V(), "NO100", "A", B(quien + QStringLiteral(" sin clave")), 30);
        fila(QByteArray(10, ' '), "NO100", "A", B(quien + QStringLiteral(" de clave en blanco")), 30);
        // Keys n+1 to n+3 continue after the regular parties, so n + 1 is a real key for the two
        // free-field rows below.
        fila(Derecha(n + 1, 10), "AB123", V(), B(QStringLiteral("Distribuidora O'Higgins, S.A.")), V());
        fila(Derecha(n + 2, 10), "AB", " ", B(QStringLiteral("Ferretería Mu±oz | Sucursal Centro")), 15);
        fila(Derecha(n + 3, 10), V(), "A", V(), 0);
        // A party with two rows of free fields (the second one is the last read).
        Fila(libres, {Derecha(n + 1, 10), B(QStringLiteral("Primera")), V(), V()});
        Fila(libres, {Derecha(n + 1, 10), B(QStringLiteral("Segunda")), B(QStringLiteral("x")), V()});
    }

    // ---- documents ----
    QByteArray Serie(Azar& a) {
        // Builds SN, two letters and six digits, such as SNAB000042.
        QByteArray s = "SN";
        s += static_cast<char>('A' + a.Entre(0, 25));
        s += static_cast<char>('A' + a.Entre(0, 25));
        s += Ceros(a.Entre(0, 999999), 6);
        return s;
    }

    // With no products, returns a fixed SIN-PRODUCTO line without drawing, so the stream moves on
    // differently. d.fecha must already be set, because batch names and expiry dates come from it.
    Partida NuevaPartida(Azar& a, const Documento& d, const TipoDoc& t, double tc) {
        Partida p;
        if (productos_.empty()) {
            p.art = QByteArray("SIN-PRODUCTO");
            p.uni = QByteArray("pz");
            p.cant = 1.0;
            p.prec = p.cost = 1.0;
            return p;
        }
        const Producto& pr = a.Uno(productos_);
        p.art = pr.clave;
        p.uni = pr.unidad;
        p.tipoElem = pr.tipoEle;
        p.tipCam = tc;
        p.alm = a.Entre(1, 3);
        const bool fraccion = pr.unidad == "kg" || pr.unidad == "m" || pr.unidad == "lt";
        // Products sold in kg, m or lt take halves from 0.5 to 40; the rest take whole numbers
        // from 1 to 40.
        p.cant = fraccion ? a.Entre(1, 80) * 0.5 : static_cast<double>(a.Entre(1, 40));
        // The price varies from 95% to 110% of the list price. Purchases vary the cost from 95% to
        // 105%, while sales keep the product cost.
        p.prec = std::round(pr.precio * (0.95 + a.Unif() * 0.15) * 100) / 100;
        p.cost = t.venta ? pr.costo : std::round(pr.costo * (0.95 + a.Unif() * 0.1) * 100) / 100;
        // 30% of lines get d1 5 or 10. Only sales can get d2 and d3, and any line may get i1 8 or
        // i4 0.
        if (a.Prob(0.3)) p.d1 = a.Prob(0.5) ? 5 : 10;
        if (t.venta && a.Prob(0.1)) p.d2 = 2;
        if (t.venta && a.Prob(0.03)) p.d3 = 1;
        if (a.Prob(0.05)) p.i1 = 8;
        if (a.Prob(0.05)) p.i4 = 0;
        // A serial line gets the next register and one serial per unit, between 1 and 3. Quantity
        // 2.5 gives 2 serials, 40 gives 3, and 0.5 truncates to 0 and is raised to 1.
        if (pr.serie) {
            p.regSerie = ++regSerie_;
            const int n = std::clamp(static_cast<int>(*p.cant), 1, 3);
            for (int k = 0; k < n; ++k) p.series.push_back(Serie(a));
        }
        // A batch line gets the next link number and one batch named L, the document's yyMM, a
        // dash and three digits. It expires 180 to 720 days after the document day.
        if (pr.lote) {
            p.eLtpd = ++enlace_;
            const QByteArray lote = "L" + d.fecha.date().toString(QStringLiteral("yyMM")).toLatin1() + '-' +
                                    Ceros(a.Entre(1, 999), 3);
            p.lotes.push_back({lote, Momento(d.fecha.date().addDays(a.Entre(180, 720)))});
        }
        return p;
    }

    // canTot sums cant × prec. desTot sums each gross amount times its compounded discount, so 100
    // with d1 10 and d2 2 gives 100 × (1 − 0.9 × 0.98) = 11.8. Both are rounded to cents, and a
    // Null quantity counts as 0.
    void Totales(Documento& d) {
        if (d.totalesFijos) return;
        double can = 0, des = 0;
        for (const Partida& p : d.partidas) {
            const double bruto = p.cant.value_or(0) * p.prec;
            can += bruto;
            des += bruto * (1 - (1 - p.d1 / 100) * (1 - p.d2 / 100) * (1 - p.d3 / 100));
        }
        d.canTot = std::round(can * 100) / 100;
        d.desTot = std::round(des * 100) / 100;
    }

    // Fills in the totals unless they are fixed, then writes the header and each line in the
    // kind's layout, each line followed by its serial and batch rows. Purchase lines write the
    // cost as COST and d1 as DESCU, and no price.
    void Graba(Documento& d) {
        const TipoDoc& t = kTipos[d.tipo];
        Totales(d);
        if (t.venta)
            Fila(t.cabeza, {d.clave, d.tipDocE, d.parte, d.vend, d.moneda, d.fecha, d.canTot, d.desTot, d.desFin, d.status});
        else
            Fila(t.cabeza, {d.clave, d.parte, d.moneda, d.fecha, d.canTot, d.desTot, d.desFin, d.totInd, d.status});
        for (const Partida& p : d.partidas) {
            if (t.venta)
                Fila(t.partidas, {d.clave, p.art, p.uni, p.tipoProd, p.tipoElem, p.tipCam, p.alm, p.cant, p.prec, p.d1,
                                  p.d2, p.d3, p.cost, p.i1, p.i2, p.i3, p.i4, p.regSerie, p.eLtpd});
            else
                Fila(t.partidas, {d.clave, p.art, p.uni, p.tipoProd, p.tipoElem, p.tipCam, p.alm, p.cant, p.cost, p.d1,
                                  p.i1, p.i2, p.i3, p.i4, p.regSerie, p.eLtpd});
            // A line with a Null warehouse passes warehouse 1 to its HNUMSER rows.
            Extras(p, d.clave, t.tipMov, p.alm.value_or(1));
        }
    }

    // Writes one HNUMSER row per serial, in stored order. Each batch takes the next REG_LTPD and
    // writes a link row from the line's E_LTPD, so two batches on one line share one E_LTPD.
    void Extras(const Partida& p, const QByteArray& doc, int tipMov, std::optional<int> almacen) {
        for (const Texto& s : p.series) Fila("HNUMSER", {s, p.art, doc, tipMov, almacen});
        for (const Partida::Lote& l : p.lotes) {
            const int reg = ++regLote_;
            Fila("ENLACE_LTPD", {p.eLtpd, reg});
            Fila("LTPD", {reg, l.lote, l.caducidad});
        }
    }

    void Documentos() {
        Azar a(op_.semilla, 5);
        // Capped by the line count, since each document needs at least one line and the lines must
        // add up to op_.partidas.
        int docs = std::min(op_.documentos, op_.partidas);
        if (docs <= 0) docs = 0;
        // Documents per kind by share; the rest to invoices.
        int porTipo[5];
        int asignados = 0;
        // Shares are truncated: 100 documents give 10 FACTR, 8 FACTD, 22 COMPC and 5 COMPD,
        // leaving 55 FACTF.
        for (int k = 1; k < 5; ++k) asignados += porTipo[k] = static_cast<int>(docs * kTipos[k].parte);
        porTipo[0] = docs - asignados;
        // Lines per document: at least one each, the rest spread at random.
        std::vector<int> lineas(static_cast<size_t>(docs), 1);
        // Each remaining line goes to a random document: 10 documents and 25 lines make 15 draws.
        for (int r = docs; r < op_.partidas && docs > 0; ++r) ++lineas[static_cast<size_t>(a.Entre(0, docs - 1))];
        int indice = 0;
        for (int k = 0; k < 5; ++k) {
            const TipoDoc& t = kTipos[k];
            // indice runs across all kinds, so the line counts are used in kind order.
            for (int i = 1; i <= porTipo[k]; ++i, ++indice) {
                Documento d;
                d.tipo = k;
                // Numbers restart for each kind: F0000001, R0000001, D0000001, C0000001,
                // DC0000001.
                d.clave = QByteArray(t.prefijo) + Ceros(i, 7);
                d.fecha = FechaAzar(a);
                const std::vector<Parte>& partes = t.venta ? clientes_ : proveedores_;
                if (!partes.empty()) {
                    const Parte& p = a.Uno(partes);
                    d.parte = p.clave;
                    if (t.venta && !p.vendedor.isEmpty()) d.vend = p.vendedor;
                }
                double tc = 1.0;
                // About 5% use currency 2, with a rate from 17 to 20 at four decimals that every
                // line of the document takes.
                if (a.Prob(0.05)) {
                    d.moneda = 2;
                    tc = std::round((17 + a.Unif() * 3) * 10000) / 10000;
                }
                // FACTR is linked F 40% of the time and Null otherwise. FACTF gets R 20% of the
                // time and O otherwise, FACTD always gets F, and purchase headers do not write it.
                if (k == 1) d.tipDocE = a.Prob(0.4) ? Texto(QByteArray("F")) : Texto();
                else if (k == 0) d.tipDocE = a.Prob(0.2) ? Texto(QByteArray("R")) : Texto(QByteArray("O"));
                else if (k == 2) d.tipDocE = QByteArray("F");
                if (a.Prob(0.04)) d.status = QByteArray("C");
                for (int l = 0; l < lineas[static_cast<size_t>(indice)]; ++l) d.partidas.push_back(NuevaPartida(a, d, t, tc));
                // Computed before Graba so that desFin and totInd can be derived from it. Graba
                // computes the same values again.
                Totales(d);
                // 10% get a financial discount of 2% of the net: canTot 1000 and desTot 50 give
                // 19.00.
                if (a.Prob(0.1)) d.desFin = std::round((*d.canTot - *d.desTot) * 0.02 * 100) / 100;
                if (!t.venta) {
                    // Among purchases, 30% get indirect costs of 2% of canTot, 10% get Null, and
                    // the rest keep 0.
                    const double u = a.Unif();
                    if (u < 0.3) d.totInd = std::round(*d.canTot * 0.02 * 100) / 100;
                    else if (u < 0.4) d.totInd = std::nullopt;
                }
                Graba(d);
            }
        }
        if (op_.casosBorde) DocumentosBorde(a);
    }

    // Edge keys put a 9 after the prefix, as in F9000001. They take the middle day at 10:30, the
    // first party and salesperson, and one random line.
    Documento DocBorde(int tipo, int numero, Azar& a) {
        Documento d;
        d.tipo = tipo;
        d.clave = QByteArray(kTipos[tipo].prefijo) + "9" + Ceros(numero, 6);
        d.fecha = Momento(Medio(), 10, 30);
        const std::vector<Parte>& partes = kTipos[tipo].venta ? clientes_ : proveedores_;
        if (!partes.empty()) d.parte = partes.front().clave;
        if (kTipos[tipo].venta && !vendedores_.empty()) d.vend = vendedores_.front();
        d.partidas.push_back(NuevaPartida(a, d, kTipos[tipo], 1.0));
        return d;
    }

    void DocumentosBorde(Azar& a) {
        // Delivery notes with a linked kind "F", "f", Null and "R".
        int n = 1;
        for (const Texto& k : {Texto("F"), Texto("f"), Texto(), Texto("R")}) {
            Documento d = DocBorde(1, n++, a);
            d.tipDocE = k;
            Graba(d);
        }
        // Cancelled with "C" and "c", in sales and purchases.
        for (int tipo : {0, 3}) {
            for (const char* s : {"C", "c"}) {
                Documento d = DocBorde(tipo, n++, a);
                d.status = QByteArray(s);
                Graba(d);
            }
        }
        // Exchange rates 0, Null and 2; element kinds K, G and k; quantity 0; a Null
        // product and warehouse; Null serial register.
        {
            Documento d = DocBorde(0, n++, a);
            // The random line from DocBorde is removed, so the document keeps only the eight lines
            // built below.
            d.partidas.clear();
            const std::optional<double> tasas[] = {0.0, std::nullopt, 2.0};
            for (const auto& tc : tasas) {
                Partida p = NuevaPartida(a, d, kTipos[0], 1.0);
                p.tipCam = tc;
                d.partidas.push_back(p);
            }
            for (const char* e : {"K", "G", "k"}) {
                Partida p = NuevaPartida(a, d, kTipos[0], 1.0);
                p.tipoElem = QByteArray(e);
                d.partidas.push_back(p);
            }
            Partida cero = NuevaPartida(a, d, kTipos[0], 1.0);
            cero.cant = 0.0;
            // Clearing the serials means a zero-quantity line writes no HNUMSER rows, although a
            // register was already taken.
            cero.series.clear();
            cero.regSerie = 0;
            d.partidas.push_back(cero);
            // Built from the defaults, so it has no serials or batches and draws nothing from the
            // stream.
            Partida nula;
            nula.art = std::nullopt;
            nula.uni = std::nullopt;
            nula.tipoProd = std::nullopt;
            nula.tipoElem = std::nullopt;
            nula.alm = std::nullopt;
            nula.cant = 1.0;
            nula.prec = 10;
            nula.regSerie = std::nullopt;
            d.partidas.push_back(nula);
            Graba(d);
        }
        // A document whose discounts take the whole amount; a client-less document.
        {
            Documento d = DocBorde(0, n++, a);
            // d1 100 makes the line's discount its whole gross amount, so desTot equals canTot.
            d.partidas.front().d1 = 100;
            Graba(d);
            Documento s = DocBorde(0, n++, a);
            s.parte = std::nullopt;
            s.vend = std::nullopt;
            Graba(s);
        }
        // Indirect costs: Null, 0, and 40 over lines of 600 and 200.
        for (const std::optional<double>& ind : {std::optional<double>(), std::optional<double>(0.0)}) {
            Documento d = DocBorde(3, n++, a);
            d.totInd = ind;
            Graba(d);
        }
        {
            // canTot is fixed at 600 + 200 from the line costs, because Totales would sum the
            // lines' prices.
            Documento d = DocBorde(3, n++, a);
            d.partidas.clear();
            for (double importe : {600.0, 200.0}) {
                Partida p = NuevaPartida(a, d, kTipos[3], 1.0);
                p.cant = 1.0;
                p.cost = importe;
                p.d1 = 0;
                // Serials and batches are cleared, so these lines write no extra rows.
                p.series.clear();
                p.regSerie = 0;
                p.lotes.clear();
                p.eLtpd = 0;
                d.partidas.push_back(p);
            }
            d.totInd = 40.0;
            d.canTot = 800.0;
            d.desTot = 0.0;
            d.totalesFijos = true;
            Graba(d);
        }
        // Serial numbers written "B7" before "A3", a Null one, one with a quote; a
        // serial line without warehouse.
        {
            // The copies start from the first line, each with its own register. The vector order
            // writes B7 before A3 to HNUMSER.
            Documento d = DocBorde(0, n++, a);
            Partida& p = d.partidas.front();
            p.regSerie = ++regSerie_;
            p.series = {QByteArray("B7"), QByteArray("A3")};
            Partida q = p;
            q.regSerie = ++regSerie_;
            q.alm = 2;
            q.series = {std::nullopt, QByteArray("SN'01")};
            d.partidas.push_back(q);
            Partida r = p;
            r.regSerie = ++regSerie_;
            // Through Graba's value_or, this Null warehouse reaches HNUMSER as 1.
            r.alm = std::nullopt;
            r.series = {QByteArray("SN-SIN-ALM")};
            d.partidas.push_back(r);
            Graba(d);
        }
        // Batches: a link without batch row, a Null batch, a Null expiry, a batch with
        // a quote, two batch rows for one link.
        {
            Documento d = DocBorde(3, n++, a);
            d.partidas.clear();
            // Each case becomes one line with a new link number. The empty case leaves an E_LTPD
            // value with no ENLACE_LTPD row.
            const std::vector<std::vector<Partida::Lote>> casos = {
                {},
                {{std::nullopt, Momento(Medio().addYears(1))}},
                {{QByteArray("L-SIN-CAD"), std::nullopt}},
                {{QByteArray("L'07"), Momento(Medio().addYears(1))}},
                {{QByteArray("L-PRIMERO"), Momento(Medio().addYears(1))}, {QByteArray("L-SEGUNDO"), Momento(Medio().addYears(2))}}};
            for (const auto& lotes : casos) {
                Partida p = NuevaPartida(a, d, kTipos[3], 1.0);
                p.series.clear();
                p.regSerie = 0;
                p.eLtpd = ++enlace_;
                p.lotes = lotes;
                d.partidas.push_back(p);
            }
            Graba(d);
        }
        // On the ends of the range, with and without time, and just outside.
        const QDateTime momentos[] = {Momento(op_.desde), Momento(op_.hasta, 23, 30), Momento(op_.desde.addDays(-1), 23, 59),
                                      Momento(op_.hasta.addDays(1))};
        for (const QDateTime& m : momentos) {
            Documento d = DocBorde(0, n++, a);
            d.fecha = m;
            Graba(d);
        }
    }

    // ---- inventory moves ----
    void Movimientos() {
        Azar a(op_.semilla, 6);
        struct C {
            int cpto;
            char parte;  // 'C' client, 'P' supplier, 'M' none
            int peso;
        };
        // The weights add up to 100, so each one is the share in percent: sales (51) 30%,
        // purchases (1) 20%.
        static const C conceptos[] = {{51, 'C', 30}, {2, 'C', 4},  {4, 'C', 2},  {56, 'C', 1}, {1, 'P', 20}, {52, 'P', 3},
                                      {5, 'P', 1},   {57, 'P', 1}, {3, 'M', 2},  {6, 'M', 6},  {7, 'M', 6},  {50, 'M', 4},
                                      {53, 'M', 8},  {54, 'M', 6}, {58, 'M', 6}};
        int total = 0;
        for (const C& c : conceptos) total += c.peso;
        for (int i = 1; i <= op_.movimientos; ++i) {
            int r = a.Entre(1, total);
            const C* c = conceptos;
            while (r > c->peso) r -= (c++)->peso;
            // Regular references are M plus seven digits, such as M0000001.
            Movimiento(a, c->cpto, c->parte, "M" + Ceros(i, 7), FechaAzar(a));
        }
        if (!op_.casosBorde) return;
        // A Null and a quoted reference, a product not in the catalogue, a Null
        // quantity, a Null concept, a serial move without warehouse, the range ends.
        Movimiento(a, 53, 'M', std::nullopt, Momento(Medio()));
        Movimiento(a, 50, 'M', QByteArray("M'QUOTE"), Momento(Medio()));
        Movimiento(a, 51, 'C', QByteArray("M9000001"), Momento(Medio()), QByteArray("NO-EXISTE-01"));
        Movimiento(a, 4, 'C', QByteArray("M9000002"), Momento(Medio()), std::nullopt, true);
        // A negative concept writes Null to MINVE and passes 0 to Extras as the move kind.
        Movimiento(a, -1, 'M', QByteArray("M9000003"), Momento(Medio()));
        Movimiento(a, 52, 'P', QByteArray("M9000004"), Momento(Medio()), std::nullopt, false, true);
        Movimiento(a, 5, 'P', QByteArray("M9000005"), Momento(op_.desde));
        Movimiento(a, 57, 'P', QByteArray("M9000006"), Momento(op_.hasta, 23, 59, 59));
        Movimiento(a, 6, 'M', QByteArray("M9000007"), Momento(op_.desde.addDays(-1), 23, 59));
        Movimiento(a, 53, 'M', QByteArray("M9000008"), Momento(op_.hasta.addDays(1)));
    }

    // The product is drawn even when otroProducto replaces its key, so price and cost still come
    // from it, but it gets no serial or batch. serieSinAlmacen forces one serial with a Null
    // warehouse. Suppliers' moves ('P') are priced at cost.
    void Movimiento(Azar& a, int cpto, char parte, Texto refer, const QDateTime& fecha, Texto otroProducto = std::nullopt,
                    bool cantNula = false, bool serieSinAlmacen = false) {
        const Producto* pr = productos_.empty() ? nullptr : &a.Uno(productos_);
        Texto art = otroProducto ? otroProducto : (pr ? Texto(pr->clave) : Texto(QByteArray("SIN-PRODUCTO")));
        Texto clpv, vend;
        if (parte == 'C' && !clientes_.empty()) {
            const Parte& p = a.Uno(clientes_);
            clpv = p.clave;
            if (!p.vendedor.isEmpty()) vend = p.vendedor;
        } else if (parte == 'P' && !proveedores_.empty()) {
            clpv = a.Uno(proveedores_).clave;
        }
        std::optional<int> alm = a.Entre(1, 3);
        if (serieSinAlmacen) alm = std::nullopt;
        std::optional<double> cant = static_cast<double>(a.Entre(1, 30));
        if (cantNula) cant = std::nullopt;
        const double costo = pr ? pr->costo : 1.0;
        const double precio = parte == 'P' ? costo : (pr ? pr->precio : 1.0);
        Partida extra;
        extra.art = art;
        int regSerie = 0;
        if ((pr && pr->serie && !otroProducto) || serieSinAlmacen) {
            regSerie = ++regSerie_;
            extra.series.push_back(Serie(a));
        }
        if (pr && pr->lote && !otroProducto) {
            extra.eLtpd = ++enlace_;
            extra.lotes.push_back({"L" + fecha.date().toString(QStringLiteral("yyMM")).toLatin1() + '-' +
                                       Ceros(a.Entre(1, 999), 3),
                                   Momento(fecha.date().addDays(a.Entre(180, 720)))});
        }
        Fila("MINVE", {cpto < 0 ? V() : V(cpto), refer, clpv, vend, fecha, art, pr ? V(pr->unidad) : V(), "P", alm, cant,
                       precio, costo, 1.0, regSerie, extra.eLtpd});
        // Serial and batch rows need a document key, so a Null reference writes the MINVE row
        // alone. Unlike Graba, a Null warehouse here stays Null in HNUMSER.
        if (refer) Extras(extra, *refer, cpto < 0 ? 0 : cpto, alm);
    }

    // ---- receivables and payables ----
    void Cuentas(bool clientes) {
        // Streams 7 and 8 keep receivables and payables apart.
        Azar a(op_.semilla, clientes ? 7 : 8);
        const std::vector<Parte>& partes = clientes ? clientes_ : proveedores_;
        const char* m = clientes ? "CUEN_M" : "PAGA_M";
        const char* det = clientes ? "CUEN_DET" : "PAGA_DET";
        // Repeated values weight the draws: a client charge is concept 1 four times in seven.
        static const int cargos[] = {1, 1, 1, 1, 2, 3, 51};
        static const int abonos[] = {7, 9, 9, 10, 10, 11, 4};
        static const int cargosP[] = {1, 1, 1, 2};
        static const int abonosP[] = {7, 9, 10, 10, 51, 4};
        qint64 pago = 0;
        // Writes one account row in the table's layout. factura fills both NO_FACTURA and REFER,
        // and vend is dropped for suppliers.
        const auto fila = [&](const char* tabla, bool conStatus, V parte, V vend, V cpto, const QByteArray& factura,
                              const QByteArray& docto, V importe, const QDateTime& apli, V venc, V ext, V tc, V status) {
            if (clientes) {
                if (conStatus)
                    Fila(tabla, {parte, vend, cpto, factura, docto, factura, importe, apli, venc, ext, tc, status});
                else
                    Fila(tabla, {parte, vend, cpto, factura, docto, factura, importe, apli, venc, ext, tc});
            } else {
                if (conStatus) Fila(tabla, {parte, cpto, factura, docto, factura, importe, apli, venc, ext, tc, status});
                else Fila(tabla, {parte, cpto, factura, docto, factura, importe, apli, venc, ext, tc});
            }
        };
        // Writes no rows when there are no parties, because each row draws one with Uno.
        const int n = partes.empty() ? 0 : (clientes ? op_.cuentasCobrar : op_.cuentasPagar);
        for (int i = 1; i <= n; ++i) {
            const Parte& p = a.Uno(partes);
            const QByteArray factura = (clientes ? "F" : "C") + Ceros(i, 7);
            const QDateTime apli = FechaAzar(a);
            // The due date is the application day plus the party's credit days, at midnight.
            const QDateTime venc = Momento(apli.date().addDays(p.dias));
            const double importe = a.Importe(100, 50000);
            double tc = 1.0;
            if (a.Prob(0.1)) tc = std::round((17 + a.Unif() * 3) * 10000) / 10000;
            // Only a rate above 1 gives a foreign amount: 1000 at 18.5 gives 54.05. Otherwise it
            // is 0.
            const V ext = tc > 1 ? V(std::round(importe / tc * 100) / 100) : V(0.0);
            const double u = a.Unif();
            // STATUS is C 5% of the time, Null 70% and A 25%.
            const V status = u < 0.05 ? V("C") : (u < 0.75 ? V() : V("A"));
            const V vend = p.vendedor.isEmpty() ? V() : V(p.vendedor);
            fila(m, true, p.clave, vend, clientes ? a.Uno(cargos) : a.Uno(cargosP), factura, factura, importe, apli,
                 venc, ext, tc, status);
            double resto = importe;
            // Zero to three payments. Each payment before the last takes 20% to 70% of what
            // remains, and the last takes the rest. The loop stops once 0.01 or less remains, so
            // with two payments on 1000 and a first share of 40%, the second pays 600.
            const int pagos = a.Entre(0, 3);
            for (int k = 0; k < pagos && resto > 0.01; ++k) {
                const double parcial = k + 1 == pagos ? resto : std::round(resto * (0.2 + a.Unif() * 0.5) * 100) / 100;
                resto -= parcial;
                const QDateTime fecha = Momento(apli.date().addDays(a.Entre(0, 60)), a.Prob(0.3) ? 12 : 0);
                const V extP = tc > 1 ? V(std::round(parcial / tc * 100) / 100) : V(0.0);
                // The payment counter starts at 1 in each Cuentas call, so receivables and
                // payables both begin at P0000001.
                fila(det, false, p.clave, vend, clientes ? a.Uno(abonos) : a.Uno(abonosP), factura,
                     "P" + Ceros(++pago, 7), parcial, fecha, venc, extP, tc, V());
            }
        }
        if (!op_.casosBorde || partes.empty()) return;
        const Parte& p = partes.front();
        const QDate d = Medio();
        const QByteArray f = (clientes ? "F9" : "C9");
        // A cancelled document with a movement, a Null concept, a time of day, rate 1.5,
        // a Null party, and rows on and just outside the range ends.
        fila(m, true, p.clave, V(), 1, f + "000001", f + "000001", 1000.0, Momento(d), Momento(d.addDays(30)), 0.0, 1.0, "C");
        fila(det, false, p.clave, V(), 9, f + "000001", QByteArray("P9000001"), 400.0, Momento(d.addDays(1)),
             Momento(d.addDays(30)), 0.0, 1.0, V());
        fila(m, true, p.clave, V(), V(), f + "000002", f + "000002", 250.0, Momento(d, 16, 45), Momento(d.addDays(15)),
             0.0, 1.0, V());
        // Rate 1.5 with a foreign amount of 1000 for 1500; the next row uses rate 1 with a foreign
        // amount equal to the amount.
        fila(m, true, p.clave, V(), 1, f + "000003", f + "000003", 1500.0, Momento(d), Momento(d.addDays(30)), 1000.0,
             1.5, V());
        fila(m, true, p.clave, V(), 1, f + "000004", f + "000004", 1500.0, Momento(d), Momento(d.addDays(30)), 1500.0,
             1.0, V());
        fila(m, true, V(), V(), 1, f + "000005", f + "000005", 10.0, Momento(d), Momento(d.addDays(30)), 0.0, 1.0, V());
        int k = 6;
        for (const QDateTime& t : {Momento(op_.desde), Momento(op_.hasta, 23, 30), Momento(op_.desde.addDays(-1), 23, 59),
                                   Momento(op_.hasta.addDays(1))}) {
            const QByteArray r = f + Ceros(k++, 6);
            fila(m, true, p.clave, V(), 1, r, r, 100.0, t, Momento(t.date().addDays(30)), 0.0, 1.0, V());
        }
        // The row with a Null due date is written only when fechaVencNula is set.
        if (op_.fechaVencNula) {
            const QByteArray r = f + Ceros(k++, 6);
            fila(m, true, p.clave, V(), 1, r, r, 100.0, Momento(d), V(), 0.0, 1.0, V());
        }
    }

    const Opciones& op_;
    EscritorSAE& w_;
    int dias_;
    std::unordered_map<std::string, Tab> tabs_;
    int pendientes_ = 0;
    std::vector<QByteArray> vendedores_, lineas_;
    std::vector<Producto> productos_;
    std::vector<Parte> clientes_, proveedores_;
    int regSerie_ = 0, enlace_ = 0, regLote_ = 0;
};

}  // namespace

// Every option is checked before anything is created, so bad options leave the disk untouched.
// With reemplaza an existing file is deleted first, and Crea still refuses a file that remains.
Resumen Genera(const Opciones& op) {
    if (op.empresa < 1 || op.empresa > 99) throw std::runtime_error("el número de empresa debe ser de 1 a 99");
    if (!op.desde.isValid() || !op.hasta.isValid() || op.hasta < op.desde)
        throw std::runtime_error("el rango de fechas no es válido");
    if (op.ruta.isEmpty()) throw std::runtime_error("falta el nombre del archivo");
    if (op.reemplaza && QFileInfo::exists(op.ruta) && !QFile::remove(op.ruta))
        throw std::runtime_error(("no se puede reemplazar el archivo " + op.ruta).toStdString());
    auto w = EscritorSAE::Crea(op.ruta, op.tamPagina);
    w->CreaTablas(op.empresa);
    Resumen r;
    {
        Generador g(op, *w);
        g.Ejecuta();
        r = g.resumen;
    }
    w->Cierra();
    // Indexes are built only after the data is committed and the writer closed, through a new
    // attachment.
    if (op.indices) CreaIndices(op.ruta, op.empresa);
    return r;
}

// Each index is named IDX_ plus the company table name, with Nombre giving the same names as
// CreaTablas. Cierra commits all the CREATE INDEX statements at the end.
void CreaIndices(const QString& ruta, int empresa) {
    const struct {
        const char* tabla;
        const char* columnas;
    } indices[] = {
        {"FACTF", "CVE_DOC"},          {"PAR_FACTF", "CVE_DOC"},   {"FACTR", "CVE_DOC"},
        {"PAR_FACTR", "CVE_DOC"},      {"FACTD", "CVE_DOC"},       {"PAR_FACTD", "CVE_DOC"},
        {"COMPC", "CVE_DOC"},          {"PAR_COMPC", "CVE_DOC"},   {"COMPD", "CVE_DOC"},
        {"PAR_COMPD", "CVE_DOC"},      {"HNUMSER", "CVE_DOC, CVE_ART"}, {"ENLACE_LTPD", "E_LTPD"},
        {"LTPD", "REG_LTPD"},          {"CLIE_CLIB", "CVE_CLIE"},  {"PROV_CLIB", "CVE_PROV"},
        {"INVE_CLIB", "CVE_PROD"},
    };
    auto w = EscritorSAE::Abre(ruta);
    for (const auto& i : indices) {
        const QString tabla = Nombre(QLatin1String(i.tabla), empresa);
        w->Ejecuta(QStringLiteral("CREATE INDEX IDX_%1 ON %1 (%2)").arg(tabla, QLatin1String(i.columnas)));
    }
    w->Cierra();
}

}  // namespace GeneradorSAE
