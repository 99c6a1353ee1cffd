// Runs a fixed set of analyses on two generated companies and writes every outcome
// and every result, so that two builds can be compared with diff:
//
//   vuelca_consultas SALIDA [--carpeta CARPETA] [--exacto]
//
// It makes a program folder (in a temporary directory, or in CARPETA, which must not
// hold one yet and is kept), generates an accounting company into it (fixed seed and
// dates), imports it, and runs the queries below through the engines of both
// analyses: sales (period, comparative, annual), receivables and payables (by concept
// and aging), one to four levels, percentages, filters of every kind (text, number,
// date, patterns, ranges, lists, sums), concepts, options, and the refusals of the
// builders' filter rows and of the runs. Then patterns on sums ("N" rows, LIKE and
// NOT LIKE) in both analyses, their values typed as a person types an amount the
// grid shows (grouped, "1,250.50"; plain, "1250.50"; short, "1250.5"; with
// wildcards), taken from the sums of a run just before: among them the one nearest
// to half a cent, where a rounding that is not the grid's shows another cent.
// Last, a second company in the folder DENSA of the first (its own program folder):
// a dense one, few clients and products and many lines, so that there are no more
// client and product pairs than lines and the sales engine groups the lines by
// their codes before joining the catalogues; the sales queries there read levels of
// the client and the product only, with and without filters, and the same patterns
// on sums follow. The first 109 queries and their output come first and stay as
// they were; what was added since only follows them. For each query SALIDA gets the outcome
// (state, message, title, icon, warnings) and, when the run finished, what its result
// window shows: the measures and their headings, the order options, the titles, the
// result table as stored once the window has opened it (every row in stored order,
// column by column), and the leveled rows as the grid shows them, with their colours.
// The output holds no path, date or time of the run: the same build gives the same
// file.
//
// Numbers are written with 15 significant digits, which hides the last-bit noise of
// sums taken in another order; --exacto writes them with 17 (every bit).
//
// To compare two builds, dump with each and compare the files:
//   build/tools/vuelca_consultas antes.txt            (on the earlier build)
//   build/tools/vuelca_consultas despues.txt          (on the later build)
//   diff antes.txt despues.txt
#include "core/CarpetaPrograma.h"
#include "core/Mod_Valtemora.h"
#include "tools/ArgumentosHerramienta.h"
#include "core/db/Conexion.h"
#include "core/db/Recordset.h"
#include "core/db/Sentencia.h"
#include "core/printing/ModeloResultado.h"
#include "import/Importacion.h"
#include "receivables/CamposCxc.h"
#include "receivables/ConsultaCxc.h"
#include "receivables/MotorCxc.h"
#include "receivables/ResultadoCxc.h"
#include "results/MotorResultado.h"
#include "sales/CamposVentas.h"
#include "sales/ConsultaVentas.h"
#include "sales/FiltroVentas.h"
#include "sales/MotorVentas.h"
#include "sales/ResultadoVentas.h"
#include "tools/GeneradorSAE.h"
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLocale>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>
#include <memory>
#include <optional>
#include <variant>

namespace {

bool exacto = false;

QString U(const char* s) { return QString::fromUtf8(s); }

QString Numero(double v) {
    if (v == 0) return QStringLiteral("0");  // -0 and 0 read the same
    return QString::number(v, 'g', exacto ? 17 : 15);
}

// A value as text, its kind marked: Null, integer, real or text.
QString Valor(const QVariant& v) {
    if (!v.isValid() || v.isNull()) return QStringLiteral("<null>");
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float: return QStringLiteral("r:") + Numero(v.toDouble());
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong: return QStringLiteral("i:") + QString::number(v.toLongLong());
    case QMetaType::QColor: return QStringLiteral("color:") + v.value<QColor>().name(QColor::HexArgb);
    default: return QStringLiteral("t:'") + v.toString() + QLatin1Char('\'');
    }
}

QString Icono_(Icono i) {
    switch (i) {
    case Icono::Ninguno: return QStringLiteral("ninguno");
    case Icono::Critico: return QStringLiteral("critico");
    case Icono::Pregunta: return QStringLiteral("pregunta");
    case Icono::Exclamacion: return QStringLiteral("exclamacion");
    case Icono::Informacion: return QStringLiteral("informacion");
    }
    return QStringLiteral("?");
}

QString Estado_(EstadoCorrida e) {
    switch (e) {
    case EstadoCorrida::Terminado: return QStringLiteral("Terminado");
    case EstadoCorrida::Rechazado: return QStringLiteral("Rechazado");
    case EstadoCorrida::Fallo: return QStringLiteral("Fallo");
    }
    return QStringLiteral("?");
}

// One line per message line, so that a message of several lines stays readable.
QString Lineas(const QString& s) {
    QString r = s;
    r.replace(QLatin1String("\r\n"), QLatin1String("\\n")).replace(QLatin1Char('\n'), QLatin1String("\\n"));
    r.replace(QLatin1Char('\r'), QLatin1String("\\r"));
    return r;
}

const std::array<quint32, 12> kColores = {0x000001, 0x000002, 0x000003, 0x000004, 0x000005, 0x000006,
                                          0x000007, 0x000008, 0xC00000, 0x004000, 0x400040, 0x0000C0};

class Volcado {
public:
    Volcado(QTextStream& o, Conexion& base, Conexion& trabajo) : o_(o), base_(base), trabajo_(trabajo) {}

    void Titulo(const QString& t) {
        ++n_;
        o_ << "\n==== " << n_ << ". " << t << "\n";
    }
    void Linea(const QString& s) { o_ << s << "\n"; }

    void Outcome(const ResultadoCorrida& r) {
        o_ << "estado: " << Estado_(r.estado) << "\n";
        o_ << "mensaje: " << Lineas(r.mensaje) << "\n";
        o_ << "etiqueta: " << r.etiqueta << "\n";
        o_ << "icono: " << Icono_(r.icono) << "\n";
        for (const QString& a : r.avisos) o_ << "aviso: " << Lineas(a) << "\n";
    }

    // What the result window of a finished run shows, once it has opened.
    void Ventana(const ConsultaResultado& d) {
        MotorResultado m(trabajo_, d);
        o_ << "ventana: " << m.Nombre() << " |" << m.Caption() << "| tabla " << m.Tabla() << ", niveles "
           << m.NumNiveles() << "\n";
        for (int i = 1; i <= 4; ++i)
            o_ << "  nivel " << i << ": ancho " << m.AnchoNivel(i) << (m.NivelFecha(i) ? " fecha" : "") << "\n";
        o_ << "  cifras: " << m.CamposCifra().join(QLatin1Char(',')) << "\n";
        o_ << "  encabezados: " << m.TitulosCifra().join(QLatin1Char('|')) << "\n";
        for (const auto& op : m.OpcionesOrden())
            o_ << "  orden: " << op.titulo << " [" << op.campo << "]" << (op.habilitada ? " habilitada" : "")
               << (op.marcada ? " marcada" : "") << "\n";
        o_ << "  sentido: " << m.TitulosSentido().join(QLatin1Char('|')) << "\n";
        const QStringList t = m.Titulos(QStringLiteral("TITULO"));
        for (int i = 0; i < t.size(); ++i) o_ << "  titulo " << i + 1 << ": " << t[i] << "\n";
        Tabla(m.Tabla());
        ModeloResultado total;
        const bool hayTotal = m.LeeTotal(total);
        o_ << "total:" << (hayTotal ? "" : " ninguno");
        for (int f = 0; f < total.rowCount(); ++f)
            for (int c = 0; c < total.columnCount(); ++c) o_ << " " << total.Texto(f, c);
        o_ << "\n";
        if (!hayTotal) return;  // the window shows its empty state
        ModeloResultado modelo;
        m.VerNiveles(modelo);
        o_ << "rejilla: " << modelo.rowCount() << " filas, " << modelo.columnCount() << " columnas\n";
        QStringList cab;
        for (int c = 0; c < modelo.columnCount(); ++c)
            cab << modelo.headerData(c, Qt::Horizontal).toString() + QLatin1Char('=') + modelo.Columna(c).llave;
        o_ << "  columnas: " << cab.join(QLatin1Char('|')) << "\n";
        for (int f = 0; f < modelo.rowCount(); ++f) {
            QStringList celdas;
            for (int c = 0; c < modelo.columnCount(); ++c) celdas << modelo.Texto(f, c);
            const EstiloFila e = modelo.Estilo(f);
            o_ << "  " << celdas.join(QLatin1Char('|')) << "  {" << e.frente.name() << " " << e.fondo.name() << " "
               << e.desde << "}\n";
        }
    }

    // Every row of a result table in stored order, column by column.
    void Tabla(const QString& tabla) {
        Sentencia q = trabajo_.Prepara(QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(tabla));
        int filas = 0;
        QStringList salida;
        while (q.Paso()) {
            ++filas;
            QStringList fila;
            for (int i = 0; i < q.Columnas(); ++i) {
                QVariant v;
                if (!q.EsNulo(i)) {
                    switch (q.ClaseValor(i)) {
                    case Sentencia::Clase::Entero: v = QVariant(qlonglong(q.Entero(i))); break;
                    case Sentencia::Clase::Real: v = QVariant(q.Numero(i)); break;
                    default: v = QVariant(q.Texto(i)); break;
                    }
                }
                fila << q.NombreColumna(i) + QLatin1Char('=') + Valor(v);
            }
            salida << QStringLiteral("  ") + fila.join(QLatin1Char(' '));
        }
        o_ << "tabla " << tabla << ": " << filas << " filas\n";
        for (const QString& s : salida) o_ << s << "\n";
    }

    int n_ = 0;

private:
    QTextStream& o_;
    Conexion& base_;
    Conexion& trabajo_;
};

// ---- Queries -------------------------------------------------------------------

// Texts of the main database the queries filter on, read in a fixed order so that
// every build picks the same ones.
struct Datos {
    QStringList clientes;    // client keys with sales, most lines first
    QStringList productos;   // product keys with sales, most lines first
    QStringList lineas;      // product lines
    QStringList vendedores;  // salespeople on the sales lines
    QStringList clientesCxc, proveedoresCxc;  // party keys with movements, most first
    QStringList referencias;                  // receivable document references
    std::vector<int> conInv, conCxc, conCxp;   // concept numbers of each list
};

QStringList Lista(Conexion& cn, const QString& sql) {
    QStringList r;
    Sentencia q = cn.Prepara(sql);
    while (q.Paso()) r << q.Texto(0);
    return r;
}
std::vector<int> Numeros(Conexion& cn, const QString& sql) {
    std::vector<int> r;
    Sentencia q = cn.Prepara(sql);
    while (q.Paso()) r.push_back(int(q.Entero(0)));
    return r;
}

Datos LeeDatos(Conexion& cn) {
    Datos d;
    d.clientes = Lista(cn, QStringLiteral("SELECT F_Cliente FROM TB_Factura WHERE F_CVM = 'C' AND trim(F_Cliente) <> '' "
                                          "GROUP BY F_Cliente ORDER BY count(*) DESC, F_Cliente"));
    d.productos = Lista(cn, QStringLiteral("SELECT F_Produc FROM TB_Factura WHERE trim(F_Produc) <> '' "
                                           "GROUP BY F_Produc ORDER BY count(*) DESC, F_Produc"));
    d.lineas = Lista(cn, QStringLiteral("SELECT F_ClaLin FROM TB_Linea ORDER BY F_ClaLin"));
    d.vendedores = Lista(cn, QStringLiteral("SELECT F_Vende FROM TB_Factura WHERE trim(F_Vende) <> '' "
                                            "GROUP BY F_Vende ORDER BY count(*) DESC, F_Vende"));
    d.clientesCxc = Lista(cn, QStringLiteral("SELECT F_Cliente FROM TB_Cxc WHERE F_CVC = 'C' GROUP BY F_Cliente "
                                             "ORDER BY count(*) DESC, F_Cliente"));
    d.proveedoresCxc = Lista(cn, QStringLiteral("SELECT F_Cliente FROM TB_Cxc WHERE F_CVC = 'V' GROUP BY F_Cliente "
                                                "ORDER BY count(*) DESC, F_Cliente"));
    d.referencias = Lista(cn, QStringLiteral("SELECT F_Refer FROM TB_Cxc WHERE F_CVC = 'C' AND trim(F_Refer) <> '' "
                                             "GROUP BY F_Refer ORDER BY count(*) DESC, F_Refer"));
    d.conInv = Numeros(cn, QStringLiteral("SELECT F_ConInv FROM TB_ConInv ORDER BY F_ConInv"));
    d.conCxc = Numeros(cn, QStringLiteral("SELECT F_NumCon FROM TB_ConCxc WHERE F_CVCon = 'C' ORDER BY F_NumCon"));
    d.conCxp = Numeros(cn, QStringLiteral("SELECT F_NumCon FROM TB_ConCxc WHERE F_CVCon = 'V' ORDER BY F_NumCon"));
    for (QStringList* l : {&d.clientes, &d.productos, &d.lineas, &d.vendedores, &d.clientesCxc, &d.proveedoresCxc,
                           &d.referencias})
        while (l->size() < 6) l->append(QStringLiteral("ZZZ"));
    return d;
}

// A filter row as the builder's "Agregar" makes it from the field, the operator and
// the value typed.
struct Filtro {
    QString campo, operador, valor;
};

// A filter row as a saved query holds it, cells as stored (no builder check).
struct FiltroCrudo {
    QStringList celdas;
};

struct Ventas {
    QString nombre;
    TipoConsulta tipo = TipoConsulta::Periodo;
    QStringList niveles, cifras;
    std::vector<Filtro> filtros;
    std::vector<FiltroCrudo> crudos;
    std::function<void(ConsultaVentas&)> ajusta;  // options, dates, concepts beyond the defaults
};

struct Cxc {
    QString nombre;
    ParteCxc parte = ParteCxc::Clientes;
    TipoCxc tipo = TipoCxc::PorConcepto;
    QStringList niveles;
    QString cifra = QStringLiteral("F_Import");
    std::vector<Filtro> filtros;
    std::vector<FiltroCrudo> crudos;
    std::function<void(ConsultaCxc&)> ajusta;
};

CampoConsulta CampoVentas_(const QString& campo) {
    CampoConsulta r;
    r.campo = campo;
    const auto* f = BuscaCampoVentas(campo);
    r.titulo = f ? U(f->titulo) : campo;
    r.grupo = f ? QLatin1Char(f->grupo) : QLatin1Char('C');
    return r;
}

CampoNivelCxc CampoCxc_(const QString& campo) {
    const auto* f = BuscaCampoCxc(campo);
    return {campo, f ? U(f->titulo) : campo};
}

template <class Fila>
Fila DeCeldas(const QStringList& celdas) {
    return Fila::DeCeldas(celdas);
}

void CorreVentas(Volcado& v, MotorVentas& motor, const Ventas& k, const Datos& d) {
    static const char* const tipos[] = {"periodo", "comparativa", "anual"};
    v.Titulo(QStringLiteral("ventas %1: %2 | niveles %3 | cifras %4")
                 .arg(QLatin1String(tipos[int(k.tipo)]), k.nombre, k.niveles.join(QLatin1Char(',')),
                      k.cifras.join(QLatin1Char(','))));
    ConsultaVentas c;
    c.tipo = k.tipo;
    for (int i = 0; i < k.niveles.size() && i < 4; ++i) c.niveles[size_t(i)] = CampoVentas_(k.niveles[i]);
    for (int i = 0; i < k.cifras.size() && i < 4; ++i) c.cifras[size_t(i)] = CampoVentas_(k.cifras[i]);
    c.fi = QDate(2013, 1, 1);
    c.ff = QDate(2013, 12, 31);
    c.fic = QDate(2012, 1, 1);
    c.ffc = QDate(2012, 12, 31);
    c.mesIni = QDate(2013, 1, 1);
    c.mesFin = QDate(2013, 12, 1);
    c.base = 1;
    c.conceptos = d.conInv;
    for (const Filtro& f : k.filtros) {
        const auto* campo = BuscaCampoVentas(f.campo);
        CampoFiltro cf{f.campo, campo ? U(campo->titulo) : QString(), campo && campo->EsCifra()};
        auto fila = ArmaFilaFiltro(cf, f.operador, f.valor);
        if (auto* r = std::get_if<RechazoConsulta>(&fila)) {
            v.Linea(QStringLiteral("filtro rechazado [%1 %2 %3]: %4 <%5>")
                        .arg(f.campo, f.operador, f.valor, Lineas(r->texto), r->etiqueta));
            continue;
        }
        auto& ok = std::get<0>(fila);
        v.Linea(QStringLiteral("filtro: ") + ok.Celdas().join(QLatin1Char('|')));
        c.filtros.push_back(ok);
    }
    for (const FiltroCrudo& f : k.crudos) c.filtros.push_back(DeCeldas<FilaFiltro>(f.celdas));
    if (k.ajusta) k.ajusta(c);
    // A user who may see every measure: the refusal of a hidden one has tests of its own.
    const auto r = motor.Ejecuta(c, CifrasDe(QString(50, QLatin1Char('S'))));
    v.Outcome(r);
    if (r.Ok()) v.Ventana(DescripcionVentas(c, r, kColores));
}

void CorreCxc(Volcado& v, MotorCxc& motor, const Cxc& k) {
    v.Titulo(QStringLiteral("%1 %2: %3 | niveles %4 | cifra %5")
                 .arg(k.parte == ParteCxc::Clientes ? QStringLiteral("cxc") : QStringLiteral("cxp"),
                      k.tipo == TipoCxc::PorConcepto ? QStringLiteral("conceptos") : U("antigüedad"), k.nombre,
                      k.niveles.join(QLatin1Char(',')), k.cifra));
    ConsultaCxc c;
    c.parte = k.parte;
    c.tipo = k.tipo;
    for (int i = 0; i < k.niveles.size() && i < 4; ++i) c.niveles[size_t(i)] = CampoCxc_(k.niveles[i]);
    if (!k.cifra.isEmpty()) c.cifra = CampoCxc_(k.cifra);
    c.fi = QDate(2013, 1, 1);
    c.ff = QDate(2013, 12, 31);
    c.fc = c.fr = QDate(2013, 12, 31);
    for (const Filtro& f : k.filtros) {
        const auto* campo = BuscaCampoCxc(f.campo);
        CampoFiltro cf{f.campo, campo ? U(campo->titulo) : QString(), campo && campo->EsCifra()};
        const auto fila = ArmaFilaFiltroCxc(cf, f.operador, f.valor);
        if (const auto* rechazo = std::get_if<RechazoConsulta>(&fila)) {
            v.Linea(QStringLiteral("filtro rechazado [%1 %2 %3]: %4 <%5>")
                        .arg(f.campo, f.operador, f.valor, Lineas(rechazo->texto), rechazo->etiqueta));
            continue;
        }
        v.Linea(QStringLiteral("filtro: ") + std::get<FilaFiltroCxc>(fila).Celdas().join(QLatin1Char('|')));
        c.filtros.push_back(std::get<FilaFiltroCxc>(fila));
    }
    for (const FiltroCrudo& f : k.crudos) c.filtros.push_back(DeCeldas<FilaFiltroCxc>(f.celdas));
    if (k.ajusta) k.ajusta(c);
    c.Compacta();
    MotorCxc::Opciones op;
    op.fechaMin = QDate(2012, 1, 1);
    op.fechaMax = QDate(2013, 12, 31);
    const auto r = motor.Ejecuta(c, op);
    v.Outcome(r);
    if (r.Ok()) v.Ventana(DescripcionCxc(r, kColores));
}

std::vector<Ventas> ConsultasVentas(const Datos& d) {
    using T = TipoConsulta;
    const QString cte = d.clientes[0], cte2 = d.clientes[1], cte3 = d.clientes[2];
    const QString pro = d.productos[0];
    const QString lin = d.lineas[0], lin2 = d.lineas[1];
    const QString ven = d.vendedores[0];
    auto conceptos = [](std::vector<int> n) { return [n](ConsultaVentas& c) { c.conceptos = n; }; };
    std::vector<Ventas> v = {
        // Period: levels and measures.
        {"un nivel", T::Periodo, {"F_ClaCli"}, {"F_VtaNet"}},
        {"dos niveles", T::Periodo, {"F_LinPro", "F_ClaPro"}, {"F_VtaNet", "F_Costo", "F_Utilid"}},
        {"tres niveles, porcentajes", T::Periodo, {"F_ClaCli", "F_LinPro", "F_ClaPro"},
         {"F_VtaNet", "F_PorUti", "F_Costo", "Uni_Conv"}},
        {"cuatro niveles", T::Periodo, {"F_ClaRep", "F_ClaCli", "F_LinPro", "F_ClaPro"},
         {"F_Unidad", "F_VtaBru", "F_DesTot", "F_VtaTot"}},
        {"subclasificaciones y concepto", T::Periodo, {"F_CC1", "F_ClaRep", "F_NCon"}, {"F_Unidad", "F_PorCos"}},
        {"documentos y fechas", T::Periodo, {"F_FecApl", "F_ClaDoc"}, {"F_VtaNet", "F_ImpIVA"}},
        {"lote, caducidad, serie", T::Periodo, {"F_NLot", "F_FCad", "F_NSer"}, {"F_Unidad", "F_UniPaq"}},
        {"modulo, vendedor del documento", T::Periodo, {"F_IDMod", "F_Vende", "F_Consig"},
         {"F_ImpMov", "F_DllVN", "F_ImpSum"}},
        {"campos numericos como nivel", T::Periodo, {"F_DiaCre", "F_Precio", "F_FConv"}, {"F_VtaNet"}},
        {"catalogo del producto", T::Periodo, {"F_CP1", "F_UniMed", "F_StsPro"}, {"F_Desct1", "F_DesCom", "F_DesFin"}},
        {"clientes: estatus, zona", T::Periodo, {"F_StsCli", "F_ClaZon", "F_Clasif"}, {"F_GInd", "F_ImpEst", "F_ImpIEP"}},
        {"almacen y tipo", T::Periodo, {"F_NumAlm", "F_TipPro", "F_UniVen"}, {"F_DllVB", "F_DllDs", "F_ImpIVB"}},
        {"movimientos al inventario", T::Periodo, {"F_ClaPro"}, {"F_Unidad", "F_ImpMov"},
         {}, {}, [](ConsultaVentas& c) { c.base = 0; }},
        {"movimientos al inventario, porcentajes", T::Periodo, {"F_LinPro"}, {"F_PorUti", "F_PorCos"},
         {}, {}, [](ConsultaVentas& c) { c.base = 0; }},
        {"cifras invertidas", T::Periodo, {"F_ClaCli", "F_ClaPro"}, {"F_VtaNet", "F_PorUti"},
         {}, {}, [](ConsultaVentas& c) { c.vistasEspeciales = true; c.invertidas = true; }},
        {"con remisiones, kits", T::Periodo, {"F_IDMod", "F_TipPro"}, {"F_VtaNet", "F_Unidad"},
         {}, {}, [](ConsultaVentas& c) { c.vistasEspeciales = true; c.remisiones = 1; c.kits = 1; }},
        {"dos conceptos", T::Periodo, {"F_NCon", "F_ClaCli"}, {"F_VtaNet"}, {}, {},
         conceptos({d.conInv.empty() ? 2 : d.conInv.front(), 51})},
        {"un concepto", T::Periodo, {"F_ClaCli"}, {"F_Unidad"}, {}, {}, conceptos({51})},
        {"rango vacio", T::Periodo, {"F_ClaCli"}, {"F_VtaNet"}, {}, {},
         [](ConsultaVentas& c) { c.fi = QDate(2030, 1, 1); c.ff = QDate(2030, 12, 31); }},
        // Period: filters.
        {"filtro texto =", T::Periodo, {"F_ClaCli", "F_ClaPro"}, {"F_VtaNet"}, {{"F_ClaCli", "=", cte}}},
        {"filtro texto <>", T::Periodo, {"F_ClaCli"}, {"F_VtaNet"}, {{"F_ClaCli", "<>", cte}}},
        {"filtro lista", T::Periodo, {"F_ClaCli", "F_LinPro"}, {"F_VtaNet", "F_Costo"},
         {{"F_ClaCli", "Lista", cte + "," + cte2 + "," + cte3}}},
        {"filtro LIKE", T::Periodo, {"F_ClaPro"}, {"F_Unidad"}, {{"F_ClaPro", "LIKE", pro.left(2) + "%"}}},
        {"filtro NOT LIKE", T::Periodo, {"F_LinPro"}, {"F_Unidad"}, {{"F_LinPro", "NOT LIKE", lin.left(1) + "%"}}},
        {"filtro rango de texto", T::Periodo, {"F_LinPro", "F_ClaPro"}, {"F_VtaNet"},
         {{"F_LinPro", ">=", lin}, {"F_LinPro", "<=", lin2}}},
        {"filtro numero >", T::Periodo, {"F_ClaCli"}, {"F_VtaNet"}, {{"F_DiaCre", ">", "15"}}},
        {"filtro numero rango", T::Periodo, {"F_ClaPro"}, {"F_Unidad", "F_VtaNet"},
         {{"F_Precio", ">=", "50"}, {"F_Precio", "<", "500"}}},
        {"filtro numero lista", T::Periodo, {"F_DiaCre", "F_ClaCli"}, {"F_VtaNet"}, {{"F_DiaCre", "Lista", "0,30,60"}}},
        {"filtro LIKE en numero", T::Periodo, {"F_Precio"}, {"F_Unidad"}, {{"F_Precio", "LIKE", "%5%"}}},
        {"filtro fecha de caducidad", T::Periodo, {"F_FCad"}, {"F_Unidad"}, {{"F_FCad", ">", "01/06/2013"}}},
        {"filtro fecha LIKE", T::Periodo, {"F_FCad", "F_NLot"}, {"F_Unidad"}, {{"F_FCad", "LIKE", "%/2013"}}},
        {"filtro vendedor y linea", T::Periodo, {"F_Vende", "F_LinPro"}, {"F_VtaNet"},
         {{"F_Vende", "=", ven}, {"F_LinPro", "<>", lin}}},
        {"having suma", T::Periodo, {"F_ClaCli", "F_ClaPro"}, {"F_VtaNet", "F_Costo"},
         {{"F_VtaNet", ">", "1000"}}},
        {"having porcentaje", T::Periodo, {"F_ClaCli"}, {"F_VtaNet", "F_PorUti"}, {{"F_PorUti", ">=", "10"}}},
        {"having rango", T::Periodo, {"F_LinPro", "F_ClaCli"}, {"F_VtaNet"},
         {{"F_VtaNet", ">=", "-100000"}, {"F_VtaNet", "<=", "1000"}}},
        {"having con cifras invertidas", T::Periodo, {"F_ClaCli"}, {"F_VtaNet"}, {{"F_VtaNet", "<", "-500"}},
         {}, [](ConsultaVentas& c) { c.vistasEspeciales = true; c.invertidas = true; }},
        {"having y filtro de texto", T::Periodo, {"F_ClaCli", "F_LinPro"}, {"F_Unidad", "F_VtaNet"},
         {{"F_LinPro", "=", lin}, {"F_Unidad", ">", "5"}}},
        {"valor con comilla", T::Periodo, {"F_ClaCli"}, {"F_VtaNet"}, {{"F_ClaCli", "<>", "O'Hara"}, {"F_CL1", "NOT LIKE", "a'b%"}}},
        // Comparative.
        {"un nivel", T::Comparativa, {"F_ClaCli"}, {"F_VtaNet"}},
        {"dos niveles, porcentaje", T::Comparativa, {"F_CC1", "F_Vende"}, {"F_PorCos"}},
        {"tres niveles", T::Comparativa, {"F_LinPro", "F_ClaPro", "F_ClaCli"}, {"F_Costo"}},
        {"cuatro niveles", T::Comparativa, {"F_ClaRep", "F_ClaCli", "F_LinPro", "F_ClaPro"}, {"F_Unidad"}},
        {"filtro y having", T::Comparativa, {"F_ClaCli", "F_LinPro"}, {"F_VtaNet"},
         {{"F_LinPro", "Lista", lin + "," + lin2}, {"F_VtaNet", ">", "200"}}},
        {"invertidas", T::Comparativa, {"F_ClaPro"}, {"F_Utilid"}, {}, {},
         [](ConsultaVentas& c) { c.vistasEspeciales = true; c.invertidas = true; }},
        {"concepto y fecha", T::Comparativa, {"F_NCon", "F_FecApl"}, {"F_VtaNet"}},
        // Annual.
        {"un nivel", T::Anual, {"F_LinPro"}, {"F_Unidad"}},
        {"dos niveles", T::Anual, {"F_LinPro", "F_ClaCli"}, {"F_VtaNet"}},
        {"porcentaje", T::Anual, {"F_ClaCli", "F_FecApl"}, {"F_PorUti"}},
        {"cuatro niveles", T::Anual, {"F_ClaRep", "F_ClaCli", "F_LinPro", "F_ClaPro"}, {"F_Costo"}},
        {"seis meses", T::Anual, {"F_ClaCli"}, {"F_VtaNet"}, {}, {},
         [](ConsultaVentas& c) { c.mesIni = QDate(2013, 4, 1); c.mesFin = QDate(2013, 9, 1); }},
        {"entre dos anios", T::Anual, {"F_LinPro"}, {"F_PorCos"}, {}, {},
         [](ConsultaVentas& c) { c.mesIni = QDate(2012, 10, 1); c.mesFin = QDate(2013, 3, 1); }},
        {"filtro y having", T::Anual, {"F_ClaCli"}, {"F_VtaNet"}, {{"F_ClaCli", "LIKE", cte.left(1) + "%"},
                                                                   {"F_VtaNet", ">", "300"}}},
        {"invertidas", T::Anual, {"F_LinPro"}, {"F_VtaNet"}, {}, {},
         [](ConsultaVentas& c) { c.vistasEspeciales = true; c.invertidas = true; }},
        // Refusals of the run and of the builder's rows.
        {"sin nivel", T::Periodo, {}, {"F_VtaNet"}},
        {"sin cifra", T::Periodo, {"F_ClaCli"}, {}},
        {"sin conceptos", T::Periodo, {"F_ClaCli"}, {"F_VtaNet"}, {}, {}, conceptos({})},
        {"nivel desconocido", T::Periodo, {"F_Nada"}, {"F_VtaNet"}},
        {"cifra como nivel", T::Periodo, {"F_VtaNet"}, {"F_VtaNet"}},
        {"nivel como cifra", T::Periodo, {"F_ClaCli"}, {"F_ClaPro"}},
        {"trece meses", T::Anual, {"F_ClaCli"}, {"F_VtaNet"}, {}, {},
         [](ConsultaVentas& c) { c.mesIni = QDate(2012, 1, 1); c.mesFin = QDate(2013, 1, 1); }},
        {"filas del constructor rechazadas", T::Periodo, {"F_ClaCli"}, {"F_VtaNet"},
         {{"F_FecApl", "=", "01/01/2013"}, {"F_NCon", "=", "2"}, {"F_ClaCli", "=", ""}, {"F_ClaCli", "=", "a@b"},
          {"", "=", "x"}}},
        {"fila guardada: operador", T::Periodo, {"F_ClaCli"}, {"F_VtaNet"}, {},
         {{{"", "", "", "Cte/Prv", "DROP", "'A'", "F_ClaCli", "C"}}}},
        {"fila guardada: texto sin comillas", T::Periodo, {"F_ClaCli"}, {"F_VtaNet"}, {},
         {{{"", "", "", "Cte/Prv", "=", "A' OR 1=1 --", "F_ClaCli", "C"}}}},
        {"fila guardada: letra", T::Periodo, {"F_ClaCli"}, {"F_VtaNet"}, {},
         {{{"", "", "", "Cte/Prv", "=", "'A'", "F_ClaCli", "X"}}}},
        {"fila guardada: campo", T::Periodo, {"F_ClaCli"}, {"F_VtaNet"}, {},
         {{{"", "", "", "Cte/Prv", "=", "'A'", "F_ClaCli) OR (1", "C"}}}},
        {"fila guardada: suma", T::Periodo, {"F_ClaCli"}, {"F_VtaNet"}, {},
         {{{"", "", "", "Imp.Net", ">", "1", "Sum(F_ClaCli)", "N"}}}},
        {"fila guardada: cifra bajo V", T::Periodo, {"F_ClaCli"}, {"F_VtaNet"}, {},
         {{{"", "", "", "Imp.Net", ">", "1", "F_VtaNet", "V"}}}},
        {"fila guardada: valida", T::Periodo, {"F_ClaCli"}, {"F_VtaNet"}, {},
         {{{"", "", "", "Cte/Prv", "Lista", "'" + cte + "','" + cte2 + "'", "F_ClaCli", "C"}}}},
    };
    return v;
}

std::vector<Cxc> ConsultasCxc(const Datos& d) {
    using T = TipoCxc;
    const auto C = ParteCxc::Clientes, P = ParteCxc::Proveedores;
    const QString cte = d.clientesCxc[0], cte2 = d.clientesCxc[1];
    const QString prv = d.proveedoresCxc[0];
    const QString ref = d.referencias[0];
    auto conceptos = [](std::vector<int> n) { return [n](ConsultaCxc& c) { c.conceptos = n; }; };
    auto todos = [&d](ParteCxc p) {
        const std::vector<int> n = p == ParteCxc::Clientes ? d.conCxc : d.conCxp;
        return [n](ConsultaCxc& c) { c.conceptos = n; };
    };
    std::vector<Cxc> v = {
        // By concept.
        {"un nivel", C, T::PorConcepto, {"F_ClaCli"}, "F_Import", {}, {}, todos(C)},
        {"dos niveles", C, T::PorConcepto, {"F_TipMov", "F_ClaCli"}, "F_Import", {}, {}, todos(C)},
        {"tres niveles", C, T::PorConcepto, {"F_ClaRep", "F_ClaCli", "F_Refer"}, "F_Import", {}, {}, todos(C)},
        {"cuatro niveles", C, T::PorConcepto, {"F_CC1", "F_ClaCli", "F_TipMov", "F_FecApl"}, "F_Import", {}, {},
         todos(C)},
        {"moneda extranjera, vendedor", C, T::PorConcepto, {"F_Vende", "F_ClaZon"}, "F_ImpME", {}, {}, todos(C)},
        {"fechas de vencimiento", C, T::PorConcepto, {"F_FecVen"}, "F_Import", {}, {}, todos(C)},
        {"un concepto", C, T::PorConcepto, {"F_ClaCli"}, "F_Import", {}, {},
         conceptos({d.conCxc.empty() ? 1 : d.conCxc.front()})},
        {"proveedores", P, T::PorConcepto, {"F_ClaCli", "F_TipMov"}, "F_Import", {}, {}, todos(P)},
        {"proveedores, subclasificacion", P, T::PorConcepto, {"F_CC1", "F_ClaCli"}, "F_Import", {}, {}, todos(P)},
        {"filtro cliente =", C, T::PorConcepto, {"F_ClaCli", "F_Refer"}, "F_Import", {{"F_ClaCli", "=", cte}}, {},
         todos(C)},
        {"filtro lista", C, T::PorConcepto, {"F_ClaCli"}, "F_Import", {{"F_ClaCli", "Lista", cte + "," + cte2}}, {},
         todos(C)},
        {"filtro LIKE documento", C, T::PorConcepto, {"F_Refer"}, "F_Import", {{"F_Refer", "LIKE", ref.left(2) + "%"}},
         {}, todos(C)},
        {"filtro numero", C, T::PorConcepto, {"F_ClaCli"}, "F_Import",
         {{"F_DiaCre", ">=", "15"}, {"F_LimCre", "<", "100000"}}, {}, todos(C)},
        {"filtro LIKE en numero", C, T::PorConcepto, {"F_DiaCre", "F_ClaCli"}, "F_Import", {{"F_DiaCre", "LIKE", "3%"}},
         {}, todos(C)},
        {"filtro fecha de vencimiento", C, T::PorConcepto, {"F_FecVen"}, "F_Import",
         {{"F_FecVen", ">=", "01/06/2013"}, {"F_FecVen", "<=", "30/09/2013"}}, {}, todos(C)},
        {"filtro fecha LIKE", C, T::PorConcepto, {"F_FecVen"}, "F_Import", {{"F_FecVen", "LIKE", "%/2013"}}, {},
         todos(C)},
        {"having", C, T::PorConcepto, {"F_ClaCli", "F_TipMov"}, "F_Import", {{"F_Import", ">", "1000"}}, {}, todos(C)},
        {"having rango", P, T::PorConcepto, {"F_ClaCli"}, "F_Import",
         {{"F_Import", ">=", "-50000"}, {"F_Import", "<=", "50000"}}, {}, todos(P)},
        // Aging.
        {"un nivel", C, T::Antiguedad, {"F_ClaCli"}},
        {"dos niveles", C, T::Antiguedad, {"F_ClaRep", "F_ClaCli"}},
        {"tres niveles", C, T::Antiguedad, {"F_CC1", "F_ClaCli", "F_Refer"}},
        {"cuatro niveles", C, T::Antiguedad, {"F_Clasif", "F_ClaCli", "F_Refer", "F_FecVen"}},
        {"por aplicacion, 15 dias", C, T::Antiguedad, {"F_ClaCli"}, "F_Import", {}, {},
         [](ConsultaCxc& c) { c.baseFecha = BaseFechaCxc::Aplicacion; c.dias = QStringLiteral("15"); }},
        {"porcentajes", C, T::Antiguedad, {"F_ClaCli", "F_Refer"}, "F_Import", {}, {},
         [](ConsultaCxc& c) { c.importes = ImportesCxc::Porcentajes; }},
        {"corte anterior", C, T::Antiguedad, {"F_ClaCli"}, "F_Import", {}, {},
         [](ConsultaCxc& c) { c.fc = QDate(2013, 6, 30); c.fr = QDate(2013, 7, 31); }},
        {"moneda extranjera", C, T::Antiguedad, {"F_Vende"}, "F_ImpME"},
        {"proveedores", P, T::Antiguedad, {"F_ClaCli", "F_Refer"}},
        {"proveedores, porcentajes", P, T::Antiguedad, {"F_ClaCli"}, "F_Import", {}, {},
         [](ConsultaCxc& c) { c.importes = ImportesCxc::Porcentajes; c.dias = QStringLiteral("45"); }},
        {"filtro y having", C, T::Antiguedad, {"F_ClaCli", "F_Refer"}, "F_Import",
         {{"F_ClaCli", "<>", cte}, {"F_Import", ">", "100"}}},
        {"filtro proveedor", P, T::Antiguedad, {"F_Refer"}, "F_Import", {{"F_ClaCli", "=", prv}}},
        {"concepto en antiguedad se quita", C, T::Antiguedad, {"F_TipMov", "F_ClaCli"}},
        // Refusals.
        {"sin nivel", C, T::PorConcepto, {}, "F_Import", {}, {}, todos(C)},
        {"sin cifra", C, T::PorConcepto, {"F_ClaCli"}, "", {}, {}, todos(C)},
        {"sin conceptos", C, T::PorConcepto, {"F_ClaCli"}, "F_Import", {}, {}, conceptos({})},
        {"nivel desconocido", C, T::Antiguedad, {"F_Nada"}},
        {"vendedor en proveedores", P, T::Antiguedad, {"F_ClaRep"}},
        {"filas del constructor rechazadas", C, T::Antiguedad, {"F_ClaCli"}, "F_Import",
         {{"F_FecApl", "=", "01/01/2013"}, {"F_TipMov", "=", "1"}, {"F_ClaCli", "=", "a|b"}, {"F_FecVen", "=", "2013"}}},
        {"fila guardada: operador", C, T::Antiguedad, {"F_ClaCli"}, "F_Import", {},
         {{{"Cliente", "DROP", "'A'", "F_ClaCli", "C"}}}},
        {"fila guardada: texto sin comillas", C, T::PorConcepto, {"F_ClaCli"}, "F_Import", {},
         {{{"Cliente", "=", "A' OR 1=1 --", "F_ClaCli", "C"}}}, todos(C)},
        {"fila guardada: fecha", C, T::Antiguedad, {"F_ClaCli"}, "F_Import", {},
         {{{"F.Venci.", "=", "'2013-01-01'", "F_FecVen", "C"}}}},
        {"fila guardada: suma", C, T::Antiguedad, {"F_ClaCli"}, "F_Import", {},
         {{{"Sdo.Base", ">", "1", "Sum(F_Cliente)", "N"}}}},
    };
    return v;
}

// ---- Patterns on sums -------------------------------------------------------------

// The sums of level 1 a finished run left in its table, the given columns of each row
// in stored order (Null read as nothing).
std::vector<double> SumasNivel1(Conexion& trabajo, const QString& tabla, const QStringList& columnas) {
    std::vector<double> r;
    Sentencia q = trabajo.Prepara(QStringLiteral("SELECT %1 FROM %2 WHERE F_Nv = 1 ORDER BY rowid")
                                      .arg(columnas.join(QStringLiteral(", ")), tabla));
    while (q.Paso())
        for (int i = 0; i < q.Columnas(); ++i)
            if (!q.EsNulo(i)) r.push_back(q.Numero(i));
    return r;
}

// An amount as the result grid shows a sum: two decimals, the thousands grouped by
// commas, never "-0.00"; written here on its own, only to type the patterns.
QString Rejilla(double v) {
    static const QLocale en(QLocale::English, QLocale::UnitedStates);
    const QString t = en.toString(v, 'f', 2);
    return t == QLatin1String("-0.00") ? QStringLiteral("0.00") : t;
}
QString SinGrupos(double v) { return Rejilla(v).remove(QLatin1Char(',')); }
// As typed short: no grouping, no trailing zero decimals ("1250.5", "1250").
QString Corto(double v) {
    QString t = SinGrupos(v);
    while (t.endsWith(QLatin1Char('0'))) t.chop(1);
    if (t.endsWith(QLatin1Char('.'))) t.chop(1);
    return t;
}

// The patterns typed for the sums of a run (as its table holds them, which is as the
// grid shows them, inverted figures negated): the one nearest to half a cent as the
// grid shows it (grouped, plain, short), as a rounding of its decimal digits would
// show it (half a cent up, grouped) and its negation; the first whose last decimal
// is a zero (whole, if any) as the grid shows it, plain with its two decimals
// ("2550.00") and short ("2550"); the largest by wildcards. Each pattern once.
std::vector<Filtro> Patrones(const QString& campo, const std::vector<double>& sumas) {
    if (sumas.empty()) return {{campo, QStringLiteral("LIKE"), QStringLiteral("%")}};
    double mitad = sumas.front(), mayor = sumas.front(), lejos = 1;
    std::optional<double> cero, entero;
    for (const double v : sumas) {
        if (!cero && Rejilla(v).endsWith(QLatin1Char('0'))) cero = v;
        if (!entero && Rejilla(v).endsWith(QLatin1String(".00"))) entero = v;
        const double c = std::fabs(v) * 100;
        const double d = std::fabs(c - std::floor(c) - 0.5);
        if (d < lejos) lejos = d, mitad = v;
        if (std::fabs(v) > std::fabs(mayor)) mayor = v;
    }
    // The amount read to the thousandth, then half a cent rounded away from zero.
    const qint64 milesimas = QString::number(std::fabs(mitad), 'f', 3).remove(QLatin1Char('.')).toLongLong();
    const double arriba = std::copysign(double((milesimas + 5) / 10) / 100, mitad);
    const QString g = Rejilla(mayor);
    const QString like = QStringLiteral("LIKE"), notLike = QStringLiteral("NOT LIKE");
    const std::vector<Filtro> todos = {
        {campo, like, Rejilla(mitad)},
        {campo, like, SinGrupos(mitad)},
        {campo, like, Corto(mitad)},
        {campo, like, Rejilla(arriba)},
        {campo, notLike, Rejilla(mitad)},
        {campo, like, Rejilla(entero.value_or(cero.value_or(mayor)))},
        {campo, like, SinGrupos(entero.value_or(cero.value_or(mayor)))},
        {campo, like, Corto(entero.value_or(cero.value_or(mayor)))},
        {campo, like, g.left(4) + QLatin1Char('%')},
        {campo, like, QLatin1Char('%') + SinGrupos(mayor).right(5)},
        {campo, notLike, QLatin1Char('_') + Corto(mayor).mid(1)},
    };
    std::vector<Filtro> r;
    for (const Filtro& f : todos)
        if (std::none_of(r.begin(), r.end(), [&](const Filtro& g) { return g.operador == f.operador && g.valor == f.valor; }))
            r.push_back(f);
    return r;
}

void Importa(const QString& carpeta, Conexion& base, const QString& rutaSAE, GeneradorSAE::Opciones op) {
    op.ruta = rutaSAE;
    GeneradorSAE::Genera(op);
    Importacion imp(base);
    imp.op.entorno.rutaSAE = op.ruta;
    imp.op.entorno.carpeta = carpeta;
    if (const auto d = LeeSubClasificaciones(base)) {
        imp.op.entorno.cli = (*d)[0];
        imp.op.entorno.prv = (*d)[1];
        imp.op.entorno.pro = (*d)[2];
    }
    imp.op.desde = op.desde;
    imp.op.hasta = op.hasta;
    imp.op.cxc = imp.op.cxp = true;
    imp.op.desdeCxc = op.desde;
    imp.op.hastaCxc = op.hasta;
    const auto fin = imp.Ejecuta();
    if (fin.estado != Importacion::Estado::Terminado)
        throw std::runtime_error("la importación no terminó: " + fin.aviso.mensaje.toStdString());
}

// The company of the first 109 queries.
GeneradorSAE::Opciones EmpresaPrincipal() {
    GeneradorSAE::Opciones op;
    op.desde = QDate(2012, 1, 1);
    op.hasta = QDate(2013, 12, 31);
    op.semilla = 33;
    op.documentos = 160;
    op.partidas = 700;
    op.movimientos = 150;
    op.cuentasCobrar = 80;
    op.cuentasPagar = 40;
    return op;
}

// A dense company: a few clients, suppliers and products, many lines each, so that
// the client and product pairs are fewer than the lines. Without the hand-made rows,
// whose salesperson without key and repeated product key would keep the sales engine
// from grouping the lines by their raw codes first.
GeneradorSAE::Opciones EmpresaDensa() {
    GeneradorSAE::Opciones op;
    op.desde = QDate(2012, 1, 1);
    op.hasta = QDate(2013, 12, 31);
    op.semilla = 34;
    op.clientes = 5;
    op.proveedores = 3;
    op.productos = 8;
    op.vendedores = 3;
    op.lineas = 3;
    op.documentos = 150;
    op.partidas = 900;
    op.movimientos = 120;
    op.cuentasCobrar = 40;
    op.cuentasPagar = 20;
    op.casosBorde = false;
    return op;
}

// A program folder with a generated company imported into it.
struct Empresa {
    QString carpeta;
    std::unique_ptr<Conexion> base, trabajo;
    Datos d;
    Empresa(const QString& ruta, const QString& nombre, const GeneradorSAE::Opciones& op) : carpeta(ruta) {
        QDir().mkpath(carpeta);
        CarpetaPrograma::Opciones cp;
        cp.empresa = nombre;
        CarpetaPrograma::Crea(carpeta, cp);
        const QDir dir(carpeta);
        base = Conexion::Abre(ArchivoBase(carpeta));
        Importa(carpeta, *base, dir.filePath(QStringLiteral("EMPRE01.FDB")), op);
        trabajo = Conexion::Abre(ArchivoTrabajo(carpeta));
        d = LeeDatos(*base);
    }
    QString RutaTrabajo() const { return ArchivoTrabajo(carpeta); }
};

// A run of the sales analysis, then the patterns typed for the sums of level 1 it
// left (the given columns), each in a query of its own like the first.
int PatronesVentas(Volcado& v, MotorVentas& motor, Conexion& trabajo, const Datos& d, Ventas k,
                   const QString& tabla, const QStringList& columnas) {
    k.nombre = QStringLiteral("patrones, sumas de ") + k.nombre;
    CorreVentas(v, motor, k, d);
    int n = 1;
    for (const Filtro& f : Patrones(QStringLiteral("F_VtaNet"), SumasNivel1(trabajo, tabla, columnas))) {
        Ventas p = k;
        p.nombre = QStringLiteral("patron %1 '%2'").arg(f.operador, f.valor);
        p.filtros.push_back(f);
        CorreVentas(v, motor, p, d);
        ++n;
    }
    return n;
}

int PatronesCxc(Volcado& v, MotorCxc& motor, Conexion& trabajo, Cxc k) {
    k.nombre = QStringLiteral("patrones, sumas de ") + k.nombre;
    CorreCxc(v, motor, k);
    int n = 1;
    for (const Filtro& f : Patrones(QStringLiteral("F_Import"), SumasNivel1(trabajo, QStringLiteral("TB_ResCxc"),
                                                                          {QStringLiteral("F_C1")}))) {
        Cxc p = k;
        p.nombre = QStringLiteral("patron %1 '%2'").arg(f.operador, f.valor);
        p.filtros.push_back(f);
        CorreCxc(v, motor, p);
        ++n;
    }
    return n;
}

// The patterns on sums of a company: sales by period (also with the figures
// inverted), comparative and annual; receivables by concept and aging. `niveles`: the
// sales levels (level 1 the client).
int PatronesEmpresa(Volcado& v, Empresa& e, const QStringList& niveles) {
    using T = TipoConsulta;
    const auto invertidas = [](ConsultaVentas& c) { c.vistasEspeciales = true; c.invertidas = true; };
    const QStringList mes = [] {
        QStringList m;
        for (int i = 1; i <= 12; ++i) m << QStringLiteral("F_M%1").arg(i);
        return m;
    }();
    int n = 0;
    {
        MotorVentas motor(*e.base, e.RutaTrabajo());
        n += PatronesVentas(v, motor, *e.trabajo, e.d, {"periodo", T::Periodo, niveles, {"F_VtaNet"}},
                            QStringLiteral("TB_ResPer"), {QStringLiteral("F_C1")});
        n += PatronesVentas(v, motor, *e.trabajo, e.d,
                            {"periodo invertidas", T::Periodo, niveles, {"F_VtaNet"}, {}, {}, invertidas},
                            QStringLiteral("TB_ResPer"), {QStringLiteral("F_C1")});
        n += PatronesVentas(v, motor, *e.trabajo, e.d, {"comparativa", T::Comparativa, niveles, {"F_VtaNet"}},
                            QStringLiteral("TB_ResCom"), {QStringLiteral("F_C1"), QStringLiteral("F_C2")});
        n += PatronesVentas(v, motor, *e.trabajo, e.d, {"anual", T::Anual, niveles, {"F_VtaNet"}},
                            QStringLiteral("TB_ResAnu"), mes);
    }
    {
        MotorCxc motor(*e.base, e.RutaTrabajo());
        const std::vector<int> conceptos = e.d.conCxc;
        n += PatronesCxc(v, motor, *e.trabajo,
                         {"conceptos", ParteCxc::Clientes, TipoCxc::PorConcepto, {"F_ClaCli"}, "F_Import", {}, {},
                          [conceptos](ConsultaCxc& c) { c.conceptos = conceptos; }});
        n += PatronesCxc(v, motor, *e.trabajo, {"antiguedad", ParteCxc::Clientes, TipoCxc::Antiguedad, {"F_ClaCli"}});
    }
    return n;
}

// The sales queries of the dense company: levels of the client and the product only
// (with both keys the engine groups the lines by their codes first), with and
// without filters on the lines and on the sums; and a few that read another
// catalogue, which take the other way.
std::vector<Ventas> ConsultasDensas(const Datos& d) {
    using T = TipoConsulta;
    const QString cte = d.clientes[0], pro = d.productos[0];
    const auto invertidas = [](ConsultaVentas& c) { c.vistasEspeciales = true; c.invertidas = true; };
    return {
        {"cliente y producto", T::Periodo, {"F_ClaCli", "F_ClaPro"}, {"F_VtaNet", "F_Costo", "F_Utilid", "F_PorUti"}},
        {"producto y cliente", T::Periodo, {"F_ClaPro", "F_ClaCli"}, {"F_Unidad", "F_VtaNet", "F_PorCos", "Uni_Conv"}},
        {"linea, producto, cliente", T::Periodo, {"F_LinPro", "F_ClaPro", "F_ClaCli"}, {"F_VtaNet", "F_PorUti"}},
        {"vendedor del cliente, cliente, subclasificacion, producto", T::Periodo,
         {"F_ClaRep", "F_ClaCli", "F_CP1", "F_ClaPro"}, {"F_VtaNet", "F_Costo"}},
        {"estatus, cliente, unidad, producto", T::Periodo, {"F_StsCli", "F_ClaCli", "F_UniMed", "F_ClaPro"},
         {"F_VtaBru", "F_DesTot", "F_VtaTot", "F_ImpIVA"}},
        {"subclasificacion, cliente, producto", T::Periodo, {"F_CC1", "F_ClaCli", "F_ClaPro"}, {"F_VtaNet", "F_PorUti"}},
        {"campos del cliente y del producto", T::Periodo, {"F_DiaCre", "F_ClaCli", "F_CL1", "F_ClaPro"}, {"F_Unidad"}},
        {"movimientos al inventario", T::Periodo, {"F_ClaCli", "F_ClaPro"}, {"F_Unidad", "F_ImpMov"}, {}, {},
         [](ConsultaVentas& c) { c.base = 0; }},
        {"cifras invertidas", T::Periodo, {"F_ClaCli", "F_ClaPro"}, {"F_VtaNet", "F_PorUti"}, {}, {}, invertidas},
        {"filtro numero en la linea", T::Periodo, {"F_ClaCli", "F_ClaPro"}, {"F_VtaNet"},
         {{"F_Precio", ">=", "100"}, {"F_Precio", "<", "1500"}}},
        {"filtro modulo y lista de numeros", T::Periodo, {"F_ClaPro", "F_ClaCli"}, {"F_VtaNet", "F_Costo"},
         {{"F_IDMod", "LIKE", "F%"}, {"F_NumAlm", "Lista", "1,2"}}},
        {"having", T::Periodo, {"F_ClaCli", "F_ClaPro"}, {"F_VtaNet", "F_PorUti"}, {{"F_VtaNet", ">", "1000"}}},
        {"having rango con cifras invertidas", T::Periodo, {"F_ClaCli", "F_ClaPro"}, {"F_VtaNet"},
         {{"F_VtaNet", ">=", "-100000"}, {"F_VtaNet", "<=", "100000"}}, {}, invertidas},
        {"filtro cliente (lee el catalogo)", T::Periodo, {"F_ClaCli", "F_ClaPro"}, {"F_VtaNet"}, {{"F_ClaCli", "=", cte}}},
        {"filtro producto LIKE (lee el catalogo)", T::Periodo, {"F_ClaPro", "F_ClaCli"}, {"F_Unidad"},
         {{"F_ClaPro", "LIKE", pro.left(3) + "%"}}},
        {"fecha bajo el producto (otro camino)", T::Periodo, {"F_ClaCli", "F_ClaPro", "F_FecApl"}, {"F_VtaNet"}},
        {"cliente y producto", T::Comparativa, {"F_ClaCli", "F_ClaPro"}, {"F_VtaNet"}},
        {"linea, cliente, producto, porcentaje", T::Comparativa, {"F_LinPro", "F_ClaCli", "F_ClaPro"}, {"F_PorUti"}},
        {"having", T::Comparativa, {"F_ClaCli", "F_ClaPro"}, {"F_Costo"}, {{"F_VtaNet", ">", "500"}}},
        {"filtro en la linea, invertidas", T::Comparativa, {"F_ClaPro", "F_ClaCli"}, {"F_Utilid"},
         {{"F_Precio", ">", "50"}}, {}, invertidas},
        {"cliente y producto", T::Anual, {"F_ClaCli", "F_ClaPro"}, {"F_VtaNet"}},
        {"subclasificacion, cliente, producto, porcentaje", T::Anual, {"F_CC1", "F_ClaCli", "F_ClaPro"}, {"F_PorCos"}},
        {"having", T::Anual, {"F_ClaCli", "F_ClaPro"}, {"F_Unidad"}, {{"F_VtaNet", ">", "300"}}},
        {"entre dos anios, filtro en la linea", T::Anual, {"F_ClaPro", "F_ClaCli"}, {"F_VtaNet"},
         {{"F_Precio", "<", "1000"}}, {},
         [](ConsultaVentas& c) { c.mesIni = QDate(2012, 10, 1); c.mesFin = QDate(2013, 3, 1); }},
    };
}

}  // namespace

int main(int argc, char** argv) {
    if (qgetenv("QT_QPA_PLATFORM").isEmpty()) qputenv("QT_QPA_PLATFORM", "offscreen");
    using namespace ArgumentosHerramienta;
    Argumentos leidos;
    if (const std::optional<int> fin = Lee(argc, argv,
                                           QStringLiteral("uso: vuelca_consultas SALIDA [--carpeta CARPETA] [--exacto]\n"
                                                          "  Corre las consultas fijas en dos empresas generadas y\n"
                                                          "  escribe en SALIDA cada resultado, para comparar dos\n"
                                                          "  compilaciones con diff. CARPETA (nueva, se conserva):\n"
                                                          "  la carpeta del programa de la primera empresa; la\n"
                                                          "  empresa densa queda en CARPETA/DENSA.\n"
                                                          "  --exacto: cifras con 17 digitos en vez de 15.\n"),
                                           {{"--carpeta", true}, {"--exacto", false}}, 1, leidos))
        return *fin;
    QGuiApplication app(argc, argv);
    const QString salida = leidos.posicionales[0];
    QString carpeta;
    for (const auto& [k, v] : leidos.opciones) {
        if (k == QLatin1String("--exacto")) exacto = true;
        else if (k == QLatin1String("--carpeta")) carpeta = v;
    }
    std::unique_ptr<QTemporaryDir> temporal;
    if (carpeta.isEmpty()) {
        temporal = std::make_unique<QTemporaryDir>();
        carpeta = temporal->path();
    }
    try {
        Empresa e(carpeta, QStringLiteral("EMPRESA DE COMPARACION"), EmpresaPrincipal());
        const Datos& d = e.d;

        QFile f(salida);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
            throw std::runtime_error("no se puede escribir " + salida.toStdString());
        QTextStream o(&f);
        Volcado v(o, *e.base, *e.trabajo);
        int n = 0;
        {
            MotorVentas motor(*e.base, e.RutaTrabajo());
            for (const Ventas& k : ConsultasVentas(d)) CorreVentas(v, motor, k, d), ++n;
        }
        {
            MotorCxc motor(*e.base, e.RutaTrabajo());
            for (const Cxc& k : ConsultasCxc(d)) CorreCxc(v, motor, k), ++n;
        }
        // What follows was added after the first 109 queries, which stay as they were.
        n += PatronesEmpresa(v, e, {QStringLiteral("F_ClaCli")});

        Empresa densa(QDir(carpeta).filePath(QStringLiteral("DENSA")), QStringLiteral("EMPRESA DENSA"), EmpresaDensa());
        Volcado w(o, *densa.base, *densa.trabajo);
        w.n_ = v.n_;
        o << "\n#### empresa densa: " << densa.base->Valor(QStringLiteral("SELECT count(*) FROM TB_Cliente")).toInt()
          << " clientes y proveedores, " << densa.base->Valor(QStringLiteral("SELECT count(*) FROM TB_Producto")).toInt()
          << " productos, " << densa.base->Valor(QStringLiteral("SELECT count(*) FROM TB_Factura")).toInt()
          << " lineas\n";
        {
            MotorVentas motor(*densa.base, densa.RutaTrabajo());
            for (const Ventas& k : ConsultasDensas(densa.d)) CorreVentas(w, motor, k, densa.d), ++n;
        }
        n += PatronesEmpresa(w, densa, {QStringLiteral("F_ClaCli"), QStringLiteral("F_ClaPro")});
        o.flush();
        std::printf("%d consultas: %s\n", n, qPrintable(salida));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "vuelca_consultas: %s\n", e.what());
        return 1;
    }
    return 0;
}
