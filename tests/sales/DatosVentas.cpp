/*
 * Builds a small sales company in memory, writes it to the database tables and reads it back, and
 * recomputes from it, without the SQL statements, the rows a sales query should leave in its
 * result table, to compare with what LeeResultado reads. Recalcula takes the lines Conjunto keeps
 * for each range or month and groups them per level, keyed by FilaResultado::Llave. It then
 * applies the HAVING rows to level 1, builds the total row, drops all-zero rows, names the unnamed
 * ones and applies the display conversions. Huella and MismaHuella reduce a row set to an
 * order-free fingerprint and compare two of them with a tolerance on the figures.
 */
#include "DatosVentas.h"
#include <QCryptographicHash>
#include <algorithm>
#include <cmath>
#include "core/db/Conexion.h"
#include "sales/CamposVentas.h"
#include "tests/fixtures/PatronCifra.h"
#include <QSet>
#include <gtest/gtest.h>
#include <algorithm>
#include <map>

namespace {

// An absent value becomes a default QVariant rather than a text, so the column gets no text.
QVariant Opc(const std::optional<QString>& v) { return v ? QVariant(*v) : QVariant(); }

// Percentage of a over b, with 0 on a zero base instead of an infinite value: Razon(30, 120) = 25,
// and Razon(0, 0) = 0 for a group of cancelled sales.
double Razon(double a, double b) { return b != 0 ? a / b * 100 : 0; }

// A line joined to its catalogues, as the statement's joins see it.
struct J {
    // The pointers lead into the vectors of the EmpresaVentas given to Conjunto, so they are valid
    // only while that object lives unchanged.
    const LineaP* l;
    const ClienteP* c;
    const ProductoP* p;
    const VendedorP* v;  // nullptr: no such salesperson
};

// Gives the code a level or filter field has for a joined line. F_CCn and F_CPn read entry n-1 of
// the eight-entry arrays (F_CC3 reads cc[2]). An absent value gives a null QString, and F_ClaZon
// is empty when the line has no salesperson. A field not listed fails the test and gives an empty
// code.
QString Codigo(const QString& campo, const J& j) {
    auto o = [](const std::optional<QString>& s) { return s.value_or(QString()); };
    if (campo == QLatin1String("F_ClaCli")) return j.c->clave;
    if (campo.startsWith(QLatin1String("F_CC"))) return o(j.c->cc[campo.mid(4).toInt() - 1]);
    if (campo == QLatin1String("F_CL1")) return o(j.c->cl1);
    if (campo == QLatin1String("F_ClaRep")) return j.c->rep;
    if (campo == QLatin1String("F_ClaZon")) return j.v ? j.v->zona : QString();
    if (campo == QLatin1String("F_ClaPro")) return j.p->clave;
    if (campo == QLatin1String("F_LinPro")) return j.p->linea;
    if (campo.startsWith(QLatin1String("F_CP"))) return o(j.p->cp[campo.mid(4).toInt() - 1]);
    if (campo == QLatin1String("F_Vende")) return j.l->vende;
    if (campo == QLatin1String("F_FecApl")) return j.l->fecha.toString(QStringLiteral("dd/MM/yyyy"));
    if (campo == QLatin1String("F_NCon")) return QString::number(j.l->ncon);
    if (campo == QLatin1String("F_Precio")) return QString::number(j.l->precio, 'g', 15);
    if (campo == QLatin1String("F_ClaDoc")) return j.l->doc;
    if (campo == QLatin1String("F_TipPro")) return j.l->tippro;
    ADD_FAILURE() << "campo sin recálculo: " << campo.toStdString();
    return {};
}

// A Null name (a QString that isNull) stays Null in the result.
std::optional<QString> NombreExpresion(const QString& campo, const J& j) {
    // Client, product and salesperson levels take the catalogue name, Null when it is a null
    // QString or the salesperson is missing. Every other field gets an empty but non-null text,
    // which the naming step of Recalcula later fills in.
    auto o = [](const QString& s) { return s.isNull() ? std::nullopt : std::optional<QString>(s); };
    if (campo == QLatin1String("F_ClaCli")) return o(j.c->nombre);
    if (campo == QLatin1String("F_ClaPro")) return o(j.p->nombre);
    if (campo == QLatin1String("F_Vende")) return j.v ? o(j.v->nombre) : std::nullopt;
    return QString(QLatin1String(""));
}

// Text of a column: Null stays a null QString, an empty text is an empty one.
QString Tx(const Sentencia& q, int i) {
    // A SQL NULL reads as a null QString.
    if (q.EsNulo(i)) return QString();
    QString s = q.Texto(i);
    // An empty column that comes back as a null QString is turned into an empty non-null one, so
    // only a SQL NULL reads as null.
    return s.isNull() ? QString(QLatin1String("")) : s;
}
// NULL becomes nullopt; any other value, even an empty text, is present.
std::optional<QString> Op(const Sentencia& q, int i) {
    return q.EsNulo(i) ? std::nullopt : std::optional<QString>(Tx(q, i));
}

// Running sums of units, net sales, cost and profit, with the line count; a zero count tells that
// a group had no line in a range, which the HAVING step checks.
struct Sumas {
    double un = 0, vn = 0, cs = 0, ut = 0;
    int lineas = 0;
    void Suma(const Sumas& o) {
        un += o.un;
        vn += o.vn;
        cs += o.cs;
        ut += o.ut;
        lineas += o.lineas;
    }
    // Adds one line; its profit comes from Utilidad().
    void Suma(const LineaP& l) {
        ++lineas;
        un += l.unidad;
        vn += l.vtanet;
        cs += l.costo;
        ut += l.Utilidad();
    }
};

// These three measures are ratios, which cannot be summed across rows, so the totals compute them
// again from the summed Sumas.
bool EsPorcentaje(const QString& cifra) {
    return cifra == QLatin1String("F_PorUti") || cifra == QLatin1String("F_PorCos") || cifra == QLatin1String("Uni_Conv");
}

// Plain measures are the sums; the ratios are profit over net sales, profit over cost and units
// over cost, each times 100. With vn 200 and ut 50, F_PorUti gives 25. A measure not listed fails
// the test and gives 0.
double Medida(const QString& cifra, const Sumas& s) {
    if (cifra == QLatin1String("F_VtaNet")) return s.vn;
    if (cifra == QLatin1String("F_Costo")) return s.cs;
    if (cifra == QLatin1String("F_Utilid")) return s.ut;
    if (cifra == QLatin1String("F_Unidad")) return s.un;
    if (cifra == QLatin1String("F_PorUti")) return Razon(s.ut, s.vn);
    if (cifra == QLatin1String("F_PorCos")) return Razon(s.ut, s.cs);
    if (cifra == QLatin1String("Uni_Conv")) return Razon(s.un, s.cs);
    ADD_FAILURE() << "cifra sin recálculo: " << cifra.toStdString();
    return 0;
}

// The six SQL comparison operators; any other fails the test and gives false.
bool Compara(double a, const QString& op, double b) {
    if (op == QLatin1String("=")) return a == b;
    if (op == QLatin1String("<>")) return a != b;
    if (op == QLatin1String(">")) return a > b;
    if (op == QLatin1String("<")) return a < b;
    if (op == QLatin1String(">=")) return a >= b;
    if (op == QLatin1String("<=")) return a <= b;
    ADD_FAILURE() << "operador sin recálculo";
    return false;
}

// The lines of one range or month that the query counts.
std::vector<J> Conjunto(const EmpresaVentas& e, const ConsultaVentas& c, const QDate& desde, const QDate& hasta) {
    // Keeps the lines dated from desde to hasta, both included, that pass the query's base,
    // concept and per-line filter rules. A line needs a client that matches both party letter and
    // key, and a product, like an inner join; its salesperson may be missing, like an outer join.
    std::vector<J> r;
    const QSet<int> conceptos(c.conceptos.begin(), c.conceptos.end());
    for (const LineaP& l : e.lineas) {
        if (l.fecha < desde || l.fecha > hasta) continue;
        // Base 1 takes aux A, D or E and drops remissions unless remisiones is set; any other base
        // takes aux A, B or C.
        if (c.base == 1) {
            if (!QStringList{"A", "D", "E"}.contains(l.aux)) continue;
            if (c.remisiones == 0 && l.idmod == QLatin1String("R")) continue;
            // With kits 0 a line of type E is dropped; otherwise lines of type K or G are dropped.
            if (c.kits == 0 ? l.tippro == QLatin1String("E") : QStringList{"K", "G"}.contains(l.tippro)) continue;
        } else if (!QStringList{"A", "B", "C"}.contains(l.aux)) {
            continue;
        }
        if (!conceptos.contains(l.ncon)) continue;
        const ClienteP* cl = nullptr;
        // If several clients match, the last one wins; the same holds for products and
        // salespeople.
        for (const auto& x : e.clientes)
            if (x.cv == l.cvm && x.clave == l.cliente) cl = &x;
        const ProductoP* pr = nullptr;
        for (const auto& x : e.productos)
            if (x.clave == l.produc) pr = &x;
        if (!cl || !pr) continue;
        const VendedorP* ve = nullptr;
        for (const auto& x : e.vendedores)
            if (x.clave == l.vende) ve = &x;
        J j{&l, cl, pr, ve};
        bool pasa = true;
        for (const FilaFiltro& f : c.filtros) {
            // Only rows lettered C apply to single lines; rows lettered N are HAVING filters on
            // the level-1 sums, applied later in Recalcula.
            if (f.celda[8] != QLatin1String("C")) continue;
            // Values of the test rows are plain literals: 'x' or 'x','y'.
            QStringList valores;
            // "'A''1','N2'" splits into "'A''1" and "N2'", loses the outer quotes to "A''1" and
            // "N2", and the doubled quote turns into "A'1", the code of client 002.
            for (QString v : f.celda[6].split(QStringLiteral("','"))) {
                v.remove(0, v.startsWith(QLatin1Char('\'')) ? 1 : 0);
                if (v.endsWith(QLatin1Char('\''))) v.chop(1);
                valores << v.replace(QStringLiteral("''"), QStringLiteral("'"));
            }
            const QString valor = Codigo(f.celda[7], j);
            const bool en = valores.contains(valor);
            // "<>" drops a line whose code is in the list; any other operator drops a line whose
            // code is not in it.
            if (f.celda[5] == QLatin1String("<>") ? en : !en) pasa = false;
        }
        if (pasa) r.push_back(j);
    }
    return r;
}

struct Grupo {
    // The row of the first line seen for the key. ancestro ties every group to its level-1 group,
    // so acceptance there spreads down. porTramo holds one Sumas for each range or month.
    FilaResultado fila;
    QString ancestro;  // level-1 code and party of the group
    std::vector<Sumas> porTramo;
};

}  // namespace

// nv, the four codes and the party letter joined by bars, "2|C01|P-1|||C" for a product under a
// client. It keys the groups and orders the rows for Huella.
QString FilaResultado::Llave() const {
    return QStringLiteral("%1|%2|%3|%4|%5|%6").arg(nv).arg(n[0], n[1], n[2], n[3], rcv);
}

// Takes the rows by value and sorts them by key, so their order does not matter. The fingerprint
// is the first 16 hex digits of a SHA-1 over every key and name, with "<N>" for a Null name, then
// each figure with 17 significant digits, joined by spaces.
QString Huella(std::vector<FilaResultado> filas) {
    std::sort(filas.begin(), filas.end(),
              [](const FilaResultado& a, const FilaResultado& b) { return a.Llave() < b.Llave(); });
    QString llaves;
    QStringList cifras;
    for (const FilaResultado& f : filas) {
        llaves += f.Llave() + QLatin1Char('|') + f.nm.value_or(QStringLiteral("<N>")) + QLatin1Char('\n');
        for (double c : f.cifras) cifras << QString::number(c, 'g', 17);
    }
    return QString::fromLatin1(QCryptographicHash::hash(llaves.toUtf8(), QCryptographicHash::Sha1).toHex().left(16)) +
           QLatin1Char(' ') + cifras.join(QLatin1Char(' '));
}

// The hash part and the count of figures must match exactly. Each figure may differ by 1e-9 times
// the larger of 1 and its magnitude: 1e-6 for 1000, and 1e-9 near zero.
bool MismaHuella(const QString& a, const QString& b) {
    const QStringList x = a.split(QLatin1Char(' ')), y = b.split(QLatin1Char(' '));
    if (x.size() != y.size() || x.value(0) != y.value(0)) return false;
    for (int i = 1; i < x.size(); ++i) {
        const double p = x[i].toDouble(), q = y[i].toDouble();
        if (std::fabs(p - q) > 1e-9 * std::max(1.0, std::fabs(p))) return false;
    }
    return true;
}

EmpresaVentas::EmpresaVentas() {
    // Builds an eight-entry array with only the first entry set.
    auto cc1 = [](std::optional<QString> v) {
        std::array<std::optional<QString>, 8> a{};
        a[0] = v;
        return a;
    };
    auto cliente = [&](const char* cv, const char* clave, const char* nombre, std::optional<QString> c1,
                       const char* rep, std::optional<QString> l1) {
        ClienteP x;
        x.cv = QLatin1String(cv);
        x.clave = QLatin1String(clave);
        x.nombre = QLatin1String(nombre);
        x.cc = cc1(c1);
        x.rep = QLatin1String(rep);
        x.cl1 = l1;
        clientes.push_back(x);
    };
    // The same key 001 is used by a client and a supplier with different names; 002 has a code
    // with an apostrophe and no CL1, and its rep V9 is not among the salespeople.
    cliente("C", "001", "CLIENTE UNO", QStringLiteral("N1"), "V1", QStringLiteral("LIBRE"));
    cliente("V", "001", "PROVEEDOR UNO", QStringLiteral("N1"), "", QStringLiteral("LIBRE"));
    cliente("C", "002", "CLIENTE DOS", QStringLiteral("A'1"), "V9", std::nullopt);
    cliente("C", "003", "CLIENTE TRES", QStringLiteral("N2"), "V2", QStringLiteral("OTRO"));
    cliente("M", "MOS", "MOSTRADOR", std::nullopt, "", std::nullopt);
    auto producto = [&](const char* clave, const char* nombre, const char* linea, std::optional<QString> c1) {
        ProductoP x;
        x.clave = QLatin1String(clave);
        x.nombre = QLatin1String(nombre);
        x.linea = QLatin1String(linea);
        x.cp = cc1(c1);
        productos.push_back(x);
    };
    producto("P1", "PRODUCTO UNO", "L1", QStringLiteral("X"));
    producto("P2", "PRODUCTO DOS", "L1", QStringLiteral("Y"));
    producto("P3", "PRODUCTO TRES", "L2", std::nullopt);
    // L2 and the zone of V7 have no catalogue entry, so their names come from the fallback texts
    // of Recalcula.
    vendedores = {{"V1", "VENDEDOR UNO", "Z1"}, {"V2", "VENDEDOR DOS", "Z2"}};
    subcls = {{"C", 1, "N1", "NORTE CLIENTES"},
              {"V", 1, "N1", "NORTE PROVEEDORES"},
              {"C", 1, "A'1", "CON APOSTROFO"},
              {"P", 1, "X", "EQUIS"}};
    lineasProducto = {{"L1", "LINEA UNO"}};
    conceptos = {{2, "VENTAS"}, {51, "FACTURAS"}, {5, "COMPRAS"}};

    // Lines of 2012 and 2013 spread over parties, products, salespeople and months.
    const QString partes[][2] = {{"C", "001"}, {"V", "001"}, {"C", "002"}, {"C", "003"}, {"M", "MOS"}};
    const char* prods[] = {"P1", "P2", "P3"};
    const char* vends[] = {"V1", "V2", "V7"};  // V7 is not in the catalogue
    // Line i takes party i mod 5, product (i/5) mod 3 and salesperson (i/3) mod 3. Odd lines fall
    // in 2013 and even ones in 2012, on month 1 + 7i mod 12 and day 1 + 11i mod 28, which always
    // exists. For i = 7: C/002, P2, V7, 22/02/2013, concept 2, 3 units at 12.5, net 109, cost
    // 65.4.
    for (int i = 0; i < 90; ++i) {
        LineaP l;
        l.cvm = partes[i % 5][0];
        l.cliente = partes[i % 5][1];
        l.produc = QLatin1String(prods[(i / 5) % 3]);
        l.vende = QLatin1String(vends[(i / 3) % 3]);
        l.fecha = QDate(i % 2 ? 2013 : 2012, 1 + (i * 7) % 12, 1 + (i * 11) % 28);
        l.ncon = i % 4 == 0 ? 51 : 2;
        l.doc = QStringLiteral("D%1").arg(i % 6);
        l.precio = 10 + (i % 3) * 2.5;
        l.unidad = 1 + i % 5;
        l.vtanet = 100 + (i * 37) % 250;
        l.costo = l.vtanet * 0.6 + (i % 7) * 3;
        lineas.push_back(l);
    }
    // Lines that must not count, each for its own reason, and a group of nothing but
    // a cancelled sale (zero net sales and cost: its percentages have a zero base).
    auto extra = [&](auto cambia) {
        // Each extra line starts from the same June 2013 sale of P1 to client C/003 and changes
        // one field.
        LineaP l;
        l.cvm = QStringLiteral("C");
        l.doc = QStringLiteral("X");
        l.cliente = QStringLiteral("003");
        l.fecha = QDate(2013, 6, 15);
        l.vende = QStringLiteral("V1");
        l.produc = QStringLiteral("P1");
        l.unidad = 7;
        l.vtanet = 500;
        l.costo = 100;
        cambia(l);
        lineas.push_back(l);
    };
    extra([](LineaP& l) { l.produc = "PX"; });
    extra([](LineaP& l) { l.cliente = "999"; });
    extra([](LineaP& l) { l.idmod = "R"; });
    extra([](LineaP& l) { l.tippro = "E"; });
    extra([](LineaP& l) { l.aux = "B"; });
    extra([](LineaP& l) { l.ncon = 5; });
    extra([](LineaP& l) { l.fecha = QDate(2014, 1, 2); });
    extra([](LineaP& l) {
        l.produc = "P3";
        l.cliente = "002";
        l.vtanet = 0;
        l.costo = 0;
        l.unidad = 3;
    });
}

void EmpresaVentas::Escribe(Conexion& b) const {
    // All rows go in under one transaction, confirmed after the last line; catalogues come before
    // the lines.
    Transaccion t(b);
    for (const auto& c : clientes) {
        Parametros p{c.cv, c.clave, c.nombre};
        for (const auto& v : c.cc) p.push_back(Opc(v));
        p.push_back(c.rep);
        p.push_back(Opc(c.cl1));
        // Absent subclass codes and CL1 go in through Opc.
        b.Ejecuta(QStringLiteral("INSERT INTO TB_Cliente (F_CV, F_ClaCli, F_NomCli, F_CC1, F_CC2, F_CC3, F_CC4, F_CC5, "
                                 "F_CC6, F_CC7, F_CC8, F_ClaRep, F_CL1) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?)"),
                  p);
    }
    for (const auto& x : productos) {
        Parametros p{x.clave, x.nombre, x.linea};
        for (const auto& v : x.cp) p.push_back(Opc(v));
        b.Ejecuta(QStringLiteral("INSERT INTO TB_Producto (F_ClaPro, F_NomPro, F_LinPro, F_CP1, F_CP2, F_CP3, F_CP4, "
                                 "F_CP5, F_CP6, F_CP7, F_CP8) VALUES (?,?,?,?,?,?,?,?,?,?,?)"),
                  p);
    }
    EscribeVendedores(b, vendedores);
    EscribeSubCls(b, subcls);
    // lineasProducto and conceptos are keyed maps, so their rows go in by key order.
    for (auto it = lineasProducto.begin(); it != lineasProducto.end(); ++it)
        b.Ejecuta(QStringLiteral("INSERT INTO TB_Linea (F_ClaLin, F_NomLin) VALUES (?,?)"), {it.key(), it.value()});
    for (auto it = conceptos.begin(); it != conceptos.end(); ++it)
        b.Ejecuta(QStringLiteral("INSERT INTO TB_ConInv (F_ConInv, F_ConDes) VALUES (?,?)"), {it.key(), it.value()});
    for (const auto& l : lineas)
        b.Ejecuta(QStringLiteral("INSERT INTO TB_Factura (F_CVM, F_NCon, F_IDMod, F_ClaDoc, F_Cliente, F_FecApl, "
                                 "F_Vende, F_Produc, F_TipPro, F_Aux, F_Precio, F_Unidad, F_VtaNet, F_Costo, F_Utilid) "
                                 "VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"),
                  {l.cvm, l.ncon, l.idmod, l.doc, l.cliente, l.fecha, l.vende, l.produc, l.tippro, l.aux, l.precio,
                   l.unidad, l.vtanet, l.costo, l.Utilidad()});
    // Profit is written from Utilidad(), next to the stored net sales and cost.
    t.Confirma();
}

EmpresaVentas EmpresaVentas::Lee(Conexion& b) {
    // The default constructor fills the built-in company, so every collection is emptied before
    // reading.
    EmpresaVentas e;
    e.clientes.clear();
    e.productos.clear();
    e.vendedores.clear();
    e.lineas.clear();
    e.subcls.clear();
    e.lineasProducto.clear();
    e.conceptos.clear();
    {
        // Reading by rowid keeps the order the rows were written in.
        Sentencia q = b.Prepara(QStringLiteral("SELECT F_CV, F_ClaCli, F_NomCli, F_CC1, F_CC2, F_CC3, F_CC4, F_CC5, F_CC6, F_CC7, "
                                       "F_CC8, F_ClaRep, F_CL1 FROM TB_Cliente ORDER BY rowid"));
        while (q.Paso()) {
            ClienteP x;
            x.cv = Tx(q, 0);
            x.clave = Tx(q, 1);
            x.nombre = Tx(q, 2);
            for (int i = 0; i < 8; ++i) x.cc[i] = Op(q, 3 + i);
            x.rep = Tx(q, 11);
            x.cl1 = Op(q, 12);
            e.clientes.push_back(x);
        }
    }
    {
        Sentencia q = b.Prepara(QStringLiteral("SELECT F_ClaPro, F_NomPro, F_LinPro, F_CP1, F_CP2, F_CP3, F_CP4, F_CP5, F_CP6, "
                                       "F_CP7, F_CP8 FROM TB_Producto ORDER BY rowid"));
        while (q.Paso()) {
            ProductoP x;
            x.clave = Tx(q, 0);
            x.nombre = Tx(q, 1);
            x.linea = Tx(q, 2);
            for (int i = 0; i < 8; ++i) x.cp[i] = Op(q, 3 + i);
            e.productos.push_back(x);
        }
    }
    {
        Sentencia q = b.Prepara(QStringLiteral("SELECT F_ClaVen, F_NomVen, F_ClaZon FROM TB_Vendedor ORDER BY rowid"));
        while (q.Paso()) e.vendedores.push_back({Tx(q, 0), Tx(q, 1), Tx(q, 2)});
    }
    {
        Sentencia q = b.Prepara(QStringLiteral("SELECT F_Tipo, F_NumCls, F_ClaCls, trim(F_NomCls) FROM TB_SubCls ORDER BY rowid"));
        while (q.Paso()) {
            // Skips a tipo, number and code already named; a row with a NULL name is not kept, so
            // a later row of that code can still name it.
            bool ya = false;  // the first row of a code names it
            for (const auto& s : e.subcls)
                ya = ya || (s.tipo == Tx(q, 0) && s.num == int(q.Entero(1)) && s.clave == Tx(q, 2));
            if (!ya && !q.EsNulo(3)) e.subcls.push_back({Tx(q, 0), int(q.Entero(1)), Tx(q, 2), Tx(q, 3)});
        }
    }
    {
        // Reading in descending rowid lets the earliest row of a code be assigned last, so the
        // first row written names it; the concepts read the same way.
        Sentencia q = b.Prepara(QStringLiteral("SELECT F_ClaLin, trim(F_NomLin) FROM TB_Linea WHERE F_NomLin IS NOT NULL "
                                       "ORDER BY rowid DESC"));
        while (q.Paso()) e.lineasProducto[Tx(q, 0)] = Tx(q, 1);
    }
    {
        Sentencia q = b.Prepara(QStringLiteral("SELECT F_ConInv, trim(F_ConDes) FROM TB_ConInv WHERE F_ConDes IS NOT NULL "
                                       "ORDER BY rowid DESC"));
        while (q.Paso()) e.conceptos[int(q.Entero(0))] = Tx(q, 1);
    }
    {
        Sentencia q = b.Prepara(QStringLiteral("SELECT F_CVM, F_NCon, F_IDMod, F_ClaDoc, F_Cliente, F_FecApl, F_Vende, F_Produc, "
                                       "F_TipPro, F_Aux, F_Precio, F_Unidad, F_VtaNet, F_Costo, F_Utilid FROM TB_Factura"));
        while (q.Paso()) {
            LineaP l;
            l.cvm = Tx(q, 0);
            l.ncon = int(q.Entero(1));
            l.idmod = Tx(q, 2);
            l.doc = Tx(q, 3);
            l.cliente = Tx(q, 4);
            // Dates are read as ISO text, and an unreadable one gives an invalid QDate.
            l.fecha = QDate::fromString(Tx(q, 5), Qt::ISODate);
            l.vende = Tx(q, 6);
            l.produc = Tx(q, 7);
            l.tippro = Tx(q, 8);
            l.aux = Tx(q, 9);
            l.precio = q.Numero(10);
            l.unidad = q.Numero(11);
            l.vtanet = q.Numero(12);
            l.costo = q.Numero(13);
            // A NULL profit stays absent rather than zero.
            l.utilidad = q.EsNulo(14) ? std::optional<double>() : q.Numero(14);
            e.lineas.push_back(l);
        }
    }
    return e;
}

// The titles and groups come from the sales field catalogue. Levels and measures fill their slots
// from 0 in the given order. The ranges are all of 2013 against all of 2012, the months run from
// January to December 2013, and concepts 2 and 51 count.
ConsultaVentas Consulta(TipoConsulta tipo, const QStringList& niveles, const QStringList& cifras) {
    ConsultaVentas c;
    c.tipo = tipo;
    auto pon = [](CampoConsulta& d, const QString& campo) {
        const CampoVentas* f = BuscaCampoVentas(campo);
        d.campo = campo;
        d.titulo = QString::fromUtf8(f->titulo);
        d.grupo = QLatin1Char(f->grupo);
    };
    for (int i = 0; i < niveles.size(); ++i) pon(c.niveles[i], niveles[i]);
    for (int i = 0; i < cifras.size(); ++i) pon(c.cifras[i], cifras[i]);
    c.fi = QDate(2013, 1, 1);
    c.ff = QDate(2013, 12, 31);
    c.fic = QDate(2012, 1, 1);
    c.ffc = QDate(2012, 12, 31);
    c.mesIni = QDate(2013, 1, 1);
    c.mesFin = QDate(2013, 12, 1);
    c.conceptos = {2, 51};
    return c;
}

FilaFiltro Filtro(const QString& campo, const QString& op, const QString& valor, const QString& expr,
                  const QString& letra) {
    // Cell 4 holds the field, 5 the operator, 6 the value text, 7 the expression and 8 the letter:
    // C for per-line filters, N for filters on level-1 sums.
    FilaFiltro f;
    f.celda[4] = campo;
    f.celda[5] = op;
    f.celda[6] = valor;
    f.celda[7] = expr;
    f.celda[8] = letra;
    return f;
}

std::vector<FilaResultado> Recalcula(const EmpresaVentas& e, const ConsultaVentas& c) {
    // Ranges (period: one; comparative: two) or months (annual) of the query.
    std::vector<std::pair<QDate, QDate>> tramos;
    std::vector<int> meses;
    // The annual query gets one range per month from mesIni to mesFin, each ending on its last
    // day; meses keeps the month number that picks the column.
    if (c.tipo == TipoConsulta::Periodo) tramos = {{c.fi, c.ff}};
    if (c.tipo == TipoConsulta::Comparativa) tramos = {{c.fi, c.ff}, {c.fic, c.ffc}};
    if (c.tipo == TipoConsulta::Anual)
        for (QDate d = c.mesIni; d <= c.mesFin; d = d.addMonths(1)) {
            tramos.push_back({d, d.addMonths(1).addDays(-1)});
            meses.push_back(d.month());
        }
    const int n = c.NumNiveles();
    std::array<bool, 4> cvm{};
    // A level keeps the party letter once a client field appears at it or above. Levels Cliente,
    // Producto give true, true; levels Producto, Cliente give false, true, so the product rows get
    // "M".
    for (int i = 0; i < n; ++i)
        cvm[i] = (i > 0 && cvm[i - 1]) || c.niveles[i].campo == QLatin1String("F_ClaCli") ||
                 c.niveles[i].campo.startsWith(QLatin1String("F_CC"));
    // Only the period query has four measures; the other kinds use the first one.
    const int numCifras = c.tipo == TipoConsulta::Periodo ? 4 : 1;
    bool pct = false;
    for (int k = 0; k < numCifras; ++k) pct = pct || EsPorcentaje(c.cifras[k].campo);
    const QString c1 = c.cifras[0].campo;

    // Groups per level, with the sums of each range or month.
    std::vector<std::map<QString, Grupo>> niveles(n);
    // Every kept line adds to its group at each level 1 to n. The first line of a key fixes the
    // group's codes, name and ancestor, and the order columns: 0 for the levels in use and 99999
    // below.
    for (size_t t = 0; t < tramos.size(); ++t)
        for (const J& j : Conjunto(e, c, tramos[t].first, tramos[t].second))
            for (int k = 1; k <= n; ++k) {
                FilaResultado f;
                f.nv = k;
                for (int i = 0; i < k; ++i) f.n[i] = Codigo(c.niveles[i].campo, j);
                f.rcv = cvm[k - 1] ? j.l->cvm : QStringLiteral("M");
                f.nm = NombreExpresion(c.niveles[k - 1].campo, j);
                for (int i = 0; i < 4; ++i) f.o[i] = i < k ? 0 : 99999;
                Grupo& g = niveles[k - 1][f.Llave()];
                if (g.porTramo.empty()) {
                    g.fila = f;
                    // The party letter joins the ancestor only when level 1 is a client level.
                    g.ancestro = f.n[0] + QLatin1Char('|') + (cvm[0] ? f.rcv : QString());
                    g.porTramo.resize(tramos.size());
                }
                g.porTramo[t].Suma(*j.l);
            }

    // The HAVING rows filter the level-1 row of each range or month on its own; a
    // deeper group stays when its level-1 group passed in some range or month.
    bool hayHaving = false;
    for (const FilaFiltro& f : c.filtros) hayHaving = hayHaving || f.celda[8] == QLatin1String("N");
    QSet<QString> aceptados;
    std::map<QString, std::vector<bool>> pasa;
    for (auto& [llave, g] : niveles[0]) {
        std::vector<bool>& p = pasa[llave];
        for (size_t t = 0; t < tramos.size(); ++t) {
            // A range with no line for the group fails, so a group absent there is not accepted
            // through it.
            bool ok = g.porTramo[t].lineas > 0;
            for (const FilaFiltro& f : c.filtros) {
                if (f.celda[8] != QLatin1String("N")) continue;
                // Strips four characters in front and one behind: "Sum(F_VtaNet)" becomes
                // "F_VtaNet".
                const QString cifra = f.celda[7].mid(4, f.celda[7].size() - 5);
                QString op = f.celda[5];
                if (op == QLatin1String("LIKE") || op == QLatin1String("NOT LIKE")) {
                    // Against the sum as shown: negated when the figures are inverted.
                    const double m = Medida(cifra, g.porTramo[t]);
                    if (CifraCoincide(c.invertidas ? -m : m, f.celda[6].trimmed()) != (op == QLatin1String("LIKE")))
                        ok = false;
                    continue;
                }
                double v = f.celda[6].toDouble();
                // The shown value is the sum negated, so the test becomes the sum against -v with
                // the operator turned round: shown > 100 means sum < -100. = and <> keep their
                // sense.
                if (c.invertidas) {
                    v = -v;
                    op = op == ">" ? "<" : op == "<" ? ">" : op == ">=" ? "<=" : op == "<=" ? ">=" : op;
                }
                if (!Compara(Medida(cifra, g.porTramo[t]), op, v)) ok = false;
            }
            p.push_back(ok);
            // A group accepted in any range brings in every row that has its ancestor.
            if (ok) aceptados.insert(g.ancestro);
        }
    }
    // With a HAVING filter, several ranges or months and a percentage, the upper levels
    // are recomputed from all their children; the total row is made before that, from
    // the level-1 rows as filtered.
    const bool recalculaArriba = hayHaving && c.tipo != TipoConsulta::Periodo && pct && n >= 2;

    // tramo gives an empty Sumas for a range whose level-1 group failed. The comparative row is
    // current, previous, difference and change over the current: 120 and 90 give 30 and 25. The
    // annual row has twelve month columns and a thirteenth, the sum of the months or, with a
    // percentage, the ratio over all the months' sums.
    auto valores = [&](const Grupo& g, const std::vector<bool>& usar) {
        std::vector<double> v;
        auto tramo = [&](size_t t) { return usar[t] ? g.porTramo[t] : Sumas(); };
        if (c.tipo == TipoConsulta::Periodo) {
            for (int i = 0; i < 4; ++i) v.push_back(c.cifras[i].Vacio() ? 0 : Medida(c.cifras[i].campo, tramo(0)));
        } else if (c.tipo == TipoConsulta::Comparativa) {
            const double a = Medida(c1, tramo(0)), b = Medida(c1, tramo(1));
            v = {a, b, a - b, a != 0 ? (a - b) / a * 100 : 0};
        } else {
            v.assign(13, 0.0);
            Sumas todo;
            for (size_t t = 0; t < tramos.size(); ++t) {
                v[meses[t] - 1] = Medida(c1, tramo(t));
                todo.Suma(tramo(t));
            }
            double suma = 0;
            for (int m = 0; m < 12; ++m) suma += v[m];
            v[12] = pct ? Medida(c1, todo) : suma;
        }
        return v;
    };

    std::vector<FilaResultado> r;
    // One Sumas per range or month, summed over the level-1 groups that passed in it.
    Sumas totalTramo[12];
    std::vector<double> totalPlano;
    bool hayNivel1 = false;
    const std::vector<bool> todos(tramos.size(), true);
    for (int k = 1; k <= n; ++k)
        for (auto& [llave, g] : niveles[k - 1]) {
            // Rows whose level-1 group passed in no range are left out.
            if (!aceptados.contains(g.ancestro)) continue;
            FilaResultado f = g.fila;
            const std::vector<bool>& usar = k == 1 ? pasa[llave] : todos;
            // When the upper levels are recomputed, a level-1 row shows every range, while its
            // filtered figures still feed the total.
            f.cifras = valores(g, k == 1 && recalculaArriba ? todos : usar);
            if (k == 1) {
                hayNivel1 = true;
                const auto filtrado = valores(g, usar);
                if (totalPlano.empty()) totalPlano.assign(filtrado.size(), 0.0);
                for (size_t i = 0; i < filtrado.size(); ++i) totalPlano[i] += filtrado[i];
                for (size_t t = 0; t < tramos.size(); ++t)
                    if (usar[t]) totalTramo[t].Suma(g.porTramo[t]);
            }
            r.push_back(f);
        }
    // The total row comes only when there is a level-1 row. It starts from the summed filtered
    // figures; ratios come again from the summed Sumas, and the comparative difference and change
    // always come from the total's own two columns.
    if (hayNivel1) {
        FilaResultado t;
        t.nv = 9;
        t.nm = QStringLiteral("TOTAL CONSULTA");
        t.o = {99999, 99999, 99999, 99999};
        t.rcv = QStringLiteral("Z");
        t.cifras = totalPlano;
        if (c.tipo == TipoConsulta::Periodo) {
            for (int i = 0; i < 4; ++i)
                if (EsPorcentaje(c.cifras[i].campo)) t.cifras[i] = Medida(c.cifras[i].campo, totalTramo[0]);
        } else if (c.tipo == TipoConsulta::Comparativa) {
            if (pct) {
                t.cifras[0] = Medida(c1, totalTramo[0]);
                t.cifras[1] = Medida(c1, totalTramo[1]);
            }
            const double a = t.cifras[0], b = t.cifras[1];
            t.cifras[2] = a - b;
            t.cifras[3] = a != 0 ? (a - b) / a * 100 : 0;
        } else if (pct) {
            Sumas todo;
            for (size_t i = 0; i < tramos.size(); ++i) {
                t.cifras[meses[i] - 1] = Medida(c1, totalTramo[i]);
                todo.un += totalTramo[i].un;
                todo.vn += totalTramo[i].vn;
                todo.cs += totalTramo[i].cs;
                todo.ut += totalTramo[i].ut;
            }
            t.cifras[12] = Medida(c1, todo);
        }
        r.push_back(t);
    }

    // Rows whose measures are all zero go: 0.00 as the grid shows them, two decimals
    // of the exact value.
    const auto cero = [](double x) {
        const QString t = QString::number(x, 'f', 2);
        return t == QLatin1String("0.00") || t == QLatin1String("-0.00");
    };
    r.erase(std::remove_if(r.begin(), r.end(),
                           [&](const FilaResultado& f) {
                               // The period query needs all four measures at zero, the comparative
                               // one both ranges, and the annual one the year column; the total
                               // row can be dropped too.
                               if (c.tipo == TipoConsulta::Periodo) return std::all_of(f.cifras.begin(), f.cifras.end(), cero);
                               if (c.tipo == TipoConsulta::Comparativa) return cero(f.cifras[0]) && cero(f.cifras[1]);
                               return cero(f.cifras[12]);
                           }),
            r.end());

    // Names of the rows the statement left without one.
    for (FilaResultado& f : r) {
        // Only a row whose name is an empty non-null text is named here; Null names and the total
        // stay as they are.
        if (f.nv == 9 || !f.nm || !f.nm->isEmpty()) continue;
        const QString campo = c.niveles[f.nv - 1].campo;
        const QString codigo = f.n[f.nv - 1];
        auto subcls = [&](const QString& tipo, int num) -> QString {
            for (const auto& s : e.subcls)
                if (s.tipo == tipo && s.num == num && s.clave == codigo) return s.nombre;
            return QStringLiteral("¡¡ Sin Descripción !!");
        };
        // Only spaces are cut from the name. A blank code or one not in the catalogue keeps "No
        // Registrado!!!", as rep V9 does.
        if (campo == QLatin1String("F_ClaRep")) {
            f.nm = QStringLiteral("No Registrado!!!");
            for (const auto& v : e.vendedores)
                if (v.clave == codigo && !codigo.trimmed().isEmpty() && !v.nombre.isNull()) {
                    QString n = v.nombre;  // blanks off both ends, as the lookups give names
                    while (n.startsWith(QLatin1Char(' '))) n.remove(0, 1);
                    while (n.endsWith(QLatin1Char(' '))) n.chop(1);
                    f.nm = n;
                    break;
                }
        } else if (campo == QLatin1String("F_NCon")) {
            f.nm = e.conceptos.value(codigo.toInt(), QStringLiteral("No Registrado!!!    "));
        } else if (campo.startsWith(QLatin1String("F_CC"))) {
            // The subclass name depends on the row's party letter: code N1 names "NORTE CLIENTES"
            // for C/001 and "NORTE PROVEEDORES" for V/001. A code with no entry gets the
            // missing-description text.
            f.nm = subcls(f.rcv, campo.mid(4).toInt());
        } else if (campo.startsWith(QLatin1String("F_CP"))) {
            f.nm = subcls(QStringLiteral("P"), campo.mid(4).toInt());
        } else if (campo == QLatin1String("F_LinPro")) {
            f.nm = e.lineasProducto.value(codigo, QStringLiteral("No Registrada!!!"));
        } else {
            // Any other field takes the level title and the code in brackets.
            f.nm = c.niveles[f.nv - 1].titulo + QStringLiteral(" [ ") + codigo + QStringLiteral(" ]");
        }
    }

    // What the run writes last for the result window: the day numbers of the date
    // levels, the one-digit concept codes after a blank, the figures negated when
    // they are shown inverted (a percentage keeps its sign).
    int mostrados = 0;
    // Only levels up to the last one with a title are converted.
    for (int i = 0; i < 4; ++i)
        if (!c.niveles[i].Vacio() && !c.niveles[i].titulo.isEmpty()) mostrados = i + 1;
    auto porcentaje = [&](int k) { return c.cifras[k].titulo.startsWith(QLatin1Char('%')); };
    for (FilaResultado& f : r) {
        for (int i = 0; i < mostrados; ++i) {
            const QString campo = c.niveles[i].campo;
            const bool fecha = campo == QLatin1String("F_FecApl") ||
                               (c.tipo == TipoConsulta::Periodo && campo == QLatin1String("F_FCad"));
            // A date level puts the day number of its code in the order column, only on rows of
            // that level.
            if (fecha && f.nv == i + 1) f.o[i] = DiaDeCodigo(f.n[i]);
            if (campo == QLatin1String("F_NCon") && f.n[i] != QLatin1String("<null>"))
                f.n[i] = CodigoConceptoMostrado(f.n[i], false);
        }
        if (!c.invertidas) continue;
        for (size_t k = 0; k < f.cifras.size(); ++k) {
            // The period query negates every filled measure whose title does not start with "%".
            // The comparative one negates the first three columns unless its measure is a
            // percentage, and never the change. The annual one negates all thirteen unless its
            // measure is a percentage.
            const bool niega = c.tipo == TipoConsulta::Periodo      ? !c.cifras[k].Vacio() && !porcentaje(int(k))
                               : c.tipo == TipoConsulta::Comparativa ? k < 3 && !porcentaje(0)
                                                                     : !porcentaje(0);
            if (niega) f.cifras[k] = -f.cifras[k];
        }
    }
    return r;
}

std::vector<FilaResultado> LeeResultado(Conexion& trabajo, TipoConsulta tipo) {
    QString cifras, tabla;
    int num = 0;
    // The table and its figure columns depend on the kind: four for period and comparative,
    // thirteen months and a year for annual.
    switch (tipo) {
    case TipoConsulta::Periodo:
        tabla = QStringLiteral("TB_ResPer");
        cifras = QStringLiteral("F_C1, F_C2, F_C3, F_C4");
        num = 4;
        break;
    case TipoConsulta::Comparativa:
        tabla = QStringLiteral("TB_ResCom");
        cifras = QStringLiteral("F_C1, F_C2, F_Df, F_Pr");
        num = 4;
        break;
    case TipoConsulta::Anual:
        tabla = QStringLiteral("TB_ResAnu");
        cifras = QStringLiteral("F_M1, F_M2, F_M3, F_M4, F_M5, F_M6, F_M7, F_M8, F_M9, F_M10, F_M11, F_M12, F_M13");
        num = 13;
        break;
    }
    Sentencia q = trabajo.Prepara(QStringLiteral("SELECT F_Nv, F_N1, F_N2, F_N3, F_N4, F_Nm, %1, F_O1, F_O2, F_O3, "
                                                    "F_O4, F_RCV FROM %2")
                                         .arg(cifras, tabla));
    std::vector<FilaResultado> r;
    while (q.Paso()) {
        FilaResultado f;
        f.nv = int(q.Entero(0));
        // A NULL code reads as "<null>", the same text the concept conversion of Recalcula skips.
        for (int i = 0; i < 4; ++i) f.n[i] = q.EsNulo(1 + i) ? QStringLiteral("<null>") : q.Texto(1 + i);
        if (!q.EsNulo(5)) f.nm = q.Texto(5);
        // A NULL figure reads as -12345.678, so it differs from zero in a fingerprint.
        for (int i = 0; i < num; ++i) f.cifras.push_back(q.EsNulo(6 + i) ? -12345.678 : q.Numero(6 + i));
        // The order columns follow the figures and the party letter comes last: for a period
        // table, figures at 6 to 9, order at 10 to 13, party at 14.
        for (int i = 0; i < 4; ++i) f.o[i] = int(q.Entero(6 + num + i));
        f.rcv = q.Texto(10 + num);
        r.push_back(f);
    }
    return r;
}
