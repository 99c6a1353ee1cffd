// Runs a fixed set of analyses on a generated company and writes every outcome and
// every result, so that two builds can be compared with diff:
//
//   vuelca_consultas SALIDA [--carpeta CARPETA] [--exacto]
//
// It makes a program folder (in a temporary directory, or in CARPETA, which must not
// hold one yet and is kept), generates an accounting company into it (fixed seed and
// dates), imports it, and runs the queries below through the engines of both
// analyses: sales (period, comparative, annual), receivables and payables (by concept
// and aging), one to four levels, percentages, filters of every kind (text, number,
// date, patterns, ranges, lists, sums), concepts, options, and the refusals of the
// builders' filter rows and of the runs. For each query SALIDA gets the outcome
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
#include <QTemporaryDir>
#include <QTextStream>
#include <cmath>
#include <cstdio>
#include <exception>
#include <memory>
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

void Importa(const QString& carpeta, Conexion& base, const QString& rutaSAE) {
    GeneradorSAE::Opciones op;
    op.ruta = rutaSAE;
    op.desde = QDate(2012, 1, 1);
    op.hasta = QDate(2013, 12, 31);
    op.semilla = 33;
    op.documentos = 160;
    op.partidas = 700;
    op.movimientos = 150;
    op.cuentasCobrar = 80;
    op.cuentasPagar = 40;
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

}  // namespace

int main(int argc, char** argv) {
    if (qgetenv("QT_QPA_PLATFORM").isEmpty()) qputenv("QT_QPA_PLATFORM", "offscreen");
    using namespace ArgumentosHerramienta;
    Argumentos leidos;
    if (const std::optional<int> fin = Lee(argc, argv,
                                           QStringLiteral("uso: vuelca_consultas SALIDA [--carpeta CARPETA] [--exacto]\n"),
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
        QDir().mkpath(carpeta);
        CarpetaPrograma::Opciones op;
        op.empresa = QStringLiteral("EMPRESA DE COMPARACION");
        CarpetaPrograma::Crea(carpeta, op);
        const QDir dir(carpeta);
        auto base = Conexion::Abre(dir.filePath(QStringLiteral("DATOS/VALTEMORA.MDB")));
        Importa(carpeta, *base, dir.filePath(QStringLiteral("EMPRE01.FDB")));
        auto trabajo = Conexion::Abre(dir.filePath(QStringLiteral("VALTEMORA.ZMR")));
        const Datos d = LeeDatos(*base);

        QFile f(salida);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
            throw std::runtime_error("no se puede escribir " + salida.toStdString());
        QTextStream o(&f);
        Volcado v(o, *base, *trabajo);
        int n = 0;
        {
            MotorVentas motor(*base, dir.filePath(QStringLiteral("VALTEMORA.ZMR")));
            for (const Ventas& k : ConsultasVentas(d)) CorreVentas(v, motor, k, d), ++n;
        }
        {
            MotorCxc motor(*base, dir.filePath(QStringLiteral("VALTEMORA.ZMR")));
            for (const Cxc& k : ConsultasCxc(d)) CorreCxc(v, motor, k), ++n;
        }
        o.flush();
        std::printf("%d consultas: %s\n", n, qPrintable(salida));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "vuelca_consultas: %s\n", e.what());
        return 1;
    }
    return 0;
}
