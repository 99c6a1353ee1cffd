/*
 * Builds a fixed in-memory book of clients, salespeople, sub-classifications, concepts and
 * movements, writes it into a database, and works out a query's expected result from those rows in
 * plain C++. Recalcula first turns movements into units: one per movement by concept, or one per
 * party-and-reference balance for aging. It then sums each unit into every level prefix, prunes by
 * the sum test, adds a total row and, for aging, drops all-zero rows. LeeResultado reads the
 * engine's TB_ResCxc into the same FilaCxc shape. ComparaResultados sorts both sides by key and
 * name before comparing them within a relative tolerance.
 */
#include "DatosCxc.h"
#include "core/db/Conexion.h"
#include "receivables/CamposCxc.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <map>

namespace {

// Arguments run day, month, year, the reverse of QDate's constructor: D(31, 1, 2013) is 31 January
// 2013.
QDate D(int d, int m, int a) { return QDate(a, m, d); }

// A missing sub-classification code becomes a null QVariant, so the insert binds no text for it.
QVariant Opc(const std::optional<QString>& v) { return v ? QVariant(*v) : QVariant(); }

// Date codes read as dd/MM/yyyy, e.g. 20/04/2013.
QString Dma(const QDate& d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }

// The code of a level field for a movement (or a balance row standing for one).
QString Codigo(const QString& campo, const MovJ& j) {
    // A sub-classification the client lacks gives the empty code.
    auto o = [](const std::optional<QString>& s) { return s.value_or(QString()); };
    if (campo == QLatin1String("F_ClaCli")) return j.c->clave;
    if (campo == QLatin1String("F_Clasif")) return j.c->clasif;
    // The digits after "F_CC" are a 1-based position: F_CC2 reads cc[1].
    if (campo.startsWith(QLatin1String("F_CC"))) return o(j.c->cc[size_t(campo.mid(4).toInt() - 1)]);
    if (campo == QLatin1String("F_ClaRep")) return j.c->rep;
    // Fifteen significant digits: 1500.5 gives "1500.5" and 5000 gives "5000".
    if (campo == QLatin1String("F_LimCre")) return QString::number(j.c->limcre, 'g', 15);
    // A movement whose salesperson has no row groups under the empty zone.
    if (campo == QLatin1String("F_ClaZon")) return j.v ? j.v->zona : QString();
    if (campo == QLatin1String("F_Vende")) return j.m->vende;
    if (campo == QLatin1String("F_Refer")) return j.m->refer;
    if (campo == QLatin1String("F_TipMov")) return QString::number(j.m->tipmov);
    if (campo == QLatin1String("F_FecApl")) return Dma(j.m->fecapl);
    if (campo == QLatin1String("F_FecVen")) return j.m->fecven ? Dma(*j.m->fecven) : QString();
    // The failure is recorded, but an empty code is still returned so the recomputation runs to
    // its end.
    ADD_FAILURE() << "campo sin recálculo: " << campo.toStdString();
    return {};
}

}  // namespace

// Level and four codes joined by '|'; unused levels stay empty, so client A001 at level 1 gives
// "1|A001|||".
QString FilaCxc::Llave() const {
    return QStringLiteral("%1|%2|%3|%4|%5").arg(nv).arg(n[0], n[1], n[2], n[3]);
}

LibroCxc::LibroCxc() {
    // A001 exists both as client "C" and as supplier "V", so every lookup matches on the party
    // letter too.
    clientes = {
        {"C", "A001", "ALFA", "A", {QStringLiteral("N1"), QStringLiteral("A'B")}, "V1", 5000},
        {"C", "B002", "BETA", "B", {QStringLiteral("N1"), std::nullopt}, "V9", 1500.5},
        {"C", "C003", "GAMA", "A", {QStringLiteral("S2"), QStringLiteral("A'B")}, "V1", 0},
        {"V", "A001", "PROVEEDOR ALFA", "A", {QStringLiteral("N1")}, "", 0},
        {"V", "P002", "PROVEEDOR DOS", "B", {}, "", 0},
    };
    // No row exists for V9, so movements keyed V9 join with no salesperson and get a Null name.
    vendedores = {{"V1", "VENDEDOR UNO", "Z1"}, {"V2", "VENDEDOR DOS", "Z2"}};
    subcls = {{"C", 1, "N1", "NORTE"}, {"C", 2, "A'B", "CON APOSTROFO"}, {"V", 1, "N1", "NORTE PROVEEDORES"}};
    conceptos = {{"C", 1, "Factura"}, {"C", 2, "Nota de cargo"}, {"C", 10, "Pago"},
                 {"V", 1, "Compra"},  {"V", 10, "Pago proveedor"}};
    // By hand, A001's balances are F-1 1000 - 400 = 600, F-2 500 and F-3 250, totalling 1350. Z999
    // has no client row, so the joins drop it.
    movs = {
        // The worked aging example (cut-off and reference 31/03/2013).
        {"C", "A001", "F-1", "A", D(1, 1, 2013), D(31, 1, 2013), 1000, 1, "V1"},
        {"C", "A001", "F-1", "B", D(15, 2, 2013), D(15, 2, 2013), -400, 10, "V1"},
        {"C", "A001", "F-2", "A", D(1, 3, 2013), D(31, 3, 2013), 500, 1, "V2"},
        {"C", "A001", "F-3", "A", D(10, 12, 2012), D(10, 12, 2012), 250, 2, "V9"},
        {"C", "B002", "F-4", "A", D(1, 2, 2013), D(1, 3, 2013), 300, 1, ""},
        {"C", "B002", "F-4", "B", D(5, 4, 2013), D(5, 4, 2013), -300, 10, ""},
        {"C", "B002", "F-5", "A", D(1, 1, 2013), D(30, 1, 2013), 100, 1, "V1"},
        {"C", "B002", "F-5", "B", D(20, 1, 2013), D(20, 1, 2013), -99.995, 10, "V1"},
        {"V", "A001", "P-1", "A", D(1, 1, 2013), D(31, 1, 2013), 700, 1, ""},
        {"C", "Z999", "F-9", "A", D(1, 1, 2013), D(31, 1, 2013), 800, 1, "V1"},
        // A reference whose document lies after the cut-off while a payment lies
        // before it, and a client of its own for the by-concept kind.
        {"C", "C003", "F-6", "B", D(28, 2, 2013), D(28, 2, 2013), -50, 10, "V1"},
        {"C", "C003", "F-6", "A", D(10, 4, 2013), D(20, 4, 2013), 200, 2, "V2"},
        {"C", "C003", "F-7", "A", D(31, 1, 2013), D(28, 2, 2013), 75.25, 5, "V9"},
        {"V", "P002", "P-2", "A", D(15, 3, 2013), D(14, 4, 2013), 120, 1, ""},
    };
}

// Clients go first, then salespeople and sub-classifications, then concepts, then movements.
void LibroCxc::Escribe(Conexion& base) const {
    for (const ClienteC& c : clientes) {
        QString sql = QStringLiteral("INSERT INTO TB_Cliente (F_CV, F_ClaCli, F_NomCli, F_Clasif, F_ClaRep, F_LimCre");
        Parametros v{c.cv, c.clave, c.nombre, c.clasif, c.rep, c.limcre};
        // All eight F_CC columns are always written, absent codes included.
        for (int i = 0; i < 8; ++i) {
            sql += QStringLiteral(", F_CC%1").arg(i + 1);
            v.push_back(Opc(c.cc[size_t(i)]));
        }
        // One placeholder per bound value: 6 fixed plus 8 sub-classifications gives 14.
        sql += QStringLiteral(") VALUES (?") + QStringLiteral(", ?").repeated(int(v.size()) - 1) + QLatin1Char(')');
        base.Ejecuta(sql, v);
    }
    EscribeVendedores(base, vendedores);
    EscribeSubCls(base, subcls);
    for (const ConceptoC& c : conceptos)
        base.Ejecuta(QStringLiteral("INSERT INTO TB_ConCxc (F_CVCon, F_NumCon, F_NomCon) VALUES (?, ?, ?)"),
                     {c.cv, c.num, c.nombre});
    // vende is bound as Null when empty unless vendeVacio asks for ''. F_ImpME takes impme(),
    // import divided by 20, and F_NomDoc takes "DOC " followed by the reference.
    for (const MovC& m : movs)
        base.Ejecuta(QStringLiteral("INSERT INTO TB_Cxc (F_CVC, F_Cliente, F_Vende, F_TipMov, F_Refer, F_Import, "
                                    "F_FecApl, F_FecVen, F_NomDoc, F_ImpME, F_AB) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                     {m.cvc, m.cliente, m.vende.isEmpty() && !m.vendeVacio ? QVariant() : QVariant(m.vende), m.tipmov, m.refer,
                      m.import, Valores::FechaISO(m.fecapl),
                      m.fecven ? QVariant(Valores::FechaISO(*m.fecven)) : QVariant(),
                      QStringLiteral("DOC ") + m.refer, m.impme(), m.ab});
}

namespace {

// Returns the first match in vector order, or nullptr when the pair is absent.
const ClienteC* BuscaCliente(const LibroCxc& l, const QString& cv, const QString& clave) {
    for (const auto& c : l.clientes)
        if (c.cv == cv && c.clave == clave) return &c;
    return nullptr;
}
const VendedorC* BuscaVendedor(const LibroCxc& l, const QString& clave) {
    for (const auto& v : l.vendedores)
        if (v.clave == clave) return &v;
    return nullptr;
}

// The salesperson of a movement: a Null key is nobody's, an empty one is the key ''.
const VendedorC* VendedorDe(const LibroCxc& l, const MovC& m) {
    return m.vende.isEmpty() && !m.vendeVacio ? nullptr : BuscaVendedor(l, m.vende);
}

// The representative is looked up by the level's code rather than by the movement's salesperson. A
// concept matches on letter and number, and a sub-classification on letter, field digit and code.
// The fixed texts keep their trailing blanks because the comparison is exact.
std::optional<QString> Nombre(const LibroCxc& l, const ConsultaCxc& c, int nivel, const QString& codigo,
                              const MovJ& j) {
    const QString campo = c.niveles[size_t(nivel)].campo;
    if (campo == QLatin1String("F_ClaCli")) return j.c->nombre;
    if (campo == QLatin1String("F_Vende")) return j.v ? std::optional<QString>(j.v->nombre) : std::nullopt;
    if (campo == QLatin1String("F_ClaRep")) {
        const VendedorC* v = BuscaVendedor(l, codigo);
        return v ? v->nombre : QStringLiteral("No Registrado!!!");
    }
    if (campo == QLatin1String("F_TipMov")) {
        for (const auto& k : l.conceptos)
            if (k.cv == c.Letra() && k.num == codigo.toInt()) return k.nombre;
        return QStringLiteral("No Registrado!!!    ");
    }
    if (campo.startsWith(QLatin1String("F_CC"))) {
        for (const auto& s : l.subcls)
            if (s.tipo == c.Letra() && s.num == campo.mid(4).toInt() && s.clave == codigo) return s.nombre;
        return QStringLiteral("¡¡ Sin Descripción !!");
    }
    // Any other field shows its caption and code, e.g. "Docto. [ F-1 ]".
    return c.niveles[size_t(nivel)].titulo + QStringLiteral(" [ ") + codigo + QStringLiteral(" ]");
}

// A unit to be summed into the levels: a movement (by concept) or a balance (aging),
// with the row that gives its document fields and its figures.
struct Unidad {
    // j supplies the codes and names. c holds one figure by concept, or the balance plus seven
    // buckets in aging.
    MovJ j;
    std::vector<double> c;
};

}  // namespace

std::vector<FilaCxc> Recalcula(const LibroCxc& l, const ConsultaCxc& consulta, const Condiciones& k) {
    // Works on a copy, so the caller's query is not changed; 1969-01-01 and 2100-12-31 are the
    // bounds given to AjustaFechas.
    ConsultaCxc c = consulta;
    c.Compacta();
    AjustaFechas(c, QDate(1969, 1, 1), QDate(2100, 12, 31));
    const bool antiguedad = c.tipo == TipoCxc::Antiguedad;
    // An F_ImpME measure sums impme(), the amount divided by 20.
    const bool me = c.cifra.campo == QLatin1String("F_ImpME");
    // A movement with no client row of its letter yields nothing and is left out.
    auto joins = [&](const MovC& m) -> std::optional<MovJ> {
        const ClienteC* cl = BuscaCliente(l, m.cvc, m.cliente);
        if (!cl) return std::nullopt;
        return MovJ{&m, cl, VendedorDe(l, m)};
    };

    std::vector<Unidad> unidades;
    if (!antiguedad) {
        for (const MovC& m : l.movs) {
            // Both ends of fi..ff count; the concept must be in the selected list.
            if (m.cvc != c.Letra() || m.fecapl < c.fi || m.fecapl > c.ff) continue;
            if (std::find(c.conceptos.begin(), c.conceptos.end(), m.tipmov) == c.conceptos.end()) continue;
            auto j = joins(m);
            if (!j || (k.donde && !k.donde(*j))) continue;
            unidades.push_back({*j, {me ? m.impme() : m.import}});
        }
    } else {
        // Balances per party key and reference up to the cut-off.
        std::map<std::pair<QString, QString>, double> saldos;
        for (const MovC& m : l.movs) {
            if (m.cvc != c.Letra() || m.fecapl > c.fc) continue;
            auto j = joins(m);
            if (!j || (k.donde && !k.donde(*j))) continue;
            saldos[{m.cliente, m.refer}] += me ? m.impme() : m.import;
        }
        const int d = DiasPeriodo(c.dias);
        for (const auto& [llave, saldo] : saldos) {
            // A sum test replaces the settled test. Otherwise balances within ±0.009 are skipped:
            // 0.005 is skipped and 0.01 is kept.
            if (k.teniendo ? !k.teniendo(saldo) : !(saldo < -0.009 || saldo > 0.009)) continue;
            // The describing row: the reference's document row, else its first row.
            const MovC* desc = nullptr;
            // Starts with the reference's first row and switches to the first 'A' row if the first
            // was not one. For F-6 the payment comes first, so the later document row gives the
            // dates and V2.
            for (const MovC& m : l.movs)
                if (m.cvc == c.Letra() && m.cliente == llave.first && m.refer == llave.second &&
                    (!desc || (m.ab == QLatin1String("A") && desc->ab != QLatin1String("A"))))
                    desc = &m;
            const std::optional<QDate> fecha = c.baseFecha == BaseFechaCxc::Aplicacion ? desc->fecapl : desc->fecven;
            qint64 edad = 0;
            // Only verSAE 5 computes ages; any other version leaves age 0, so every balance is
            // current.
            if (k.verSAE == 5) {
                // Without the chosen date, the balance gets no unit.
                if (!fecha) continue;  // reported and left out
                // Positive when the date lies before the reference date.
                edad = fecha->daysTo(c.fr);
            }
            // Age below 1 is current; otherwise the first i with age ≤ d·i. With d = 30, age 59
            // goes to bucket 2 and 151 to bucket 6. With d = 0 or negative, every positive age
            // falls through to 6.
            int cubeta = 6;
            if (edad < 1) cubeta = 0;
            else
                for (int i = 1; i <= 5; ++i)
                    if (edad <= qint64(d) * i) {
                        cubeta = i;
                        break;
                    }
            std::vector<double> fila(8, 0.0);
            fila[0] = saldo;
            // Buckets fill F_C2..F_C8, so the buckets of a row always add up to its balance.
            fila[size_t(cubeta + 1)] = saldo;
            // The client is found by the run's letter and the describing row's key.
            const ClienteC* cl = BuscaCliente(l, c.Letra(), desc->cliente);
            if (!cl) continue;
            unidades.push_back({MovJ{desc, cl, VendedorDe(l, *desc)}, fila});
        }
    }

    const int n = c.NumNiveles();
    const size_t columnas = antiguedad ? 8 : 1;
    // The map key includes the name, so one code with two names (a '' salesperson and a Null one)
    // makes two rows.
    std::map<QString, FilaCxc> filas;
    for (const Unidad& u : unidades) {
        std::array<QString, 4> codigos{};
        for (int L = 0; L < n; ++L) codigos[size_t(L)] = Codigo(c.niveles[size_t(L)].campo, u.j);
        // Each unit adds into every prefix from level 1 to n.
        for (int L = 1; L <= n; ++L) {
            FilaCxc f;
            f.nv = L;
            for (int i = 0; i < L; ++i) f.n[size_t(i)] = codigos[size_t(i)];
            // Used levels order as 0 and unused as 99999; level 2 of 4 gives {0, 0, 99999, 99999}.
            for (int i = 0; i < 4; ++i) f.o[size_t(i)] = i < L ? 0 : 99999;
            f.nm = Nombre(l, c, L - 1, codigos[size_t(L - 1)], u.j);
            f.c.assign(columnas, 0.0);
            // A Null name is keyed as "<null>".
            const QString llave = f.Llave() + QLatin1Char('|') + f.nm.value_or(QStringLiteral("<null>"));
            auto [it, nueva] = filas.emplace(llave, f);
            for (size_t i = 0; i < columnas; ++i) it->second.c[i] += u.c[i];
        }
    }
    std::vector<FilaCxc> r;
    for (auto& [llave, f] : filas) r.push_back(f);
    // By concept, the sum test sees only level-1 sums. A failing level-1 group loses its rows at
    // every level.
    if (!antiguedad && k.teniendo) {
        std::vector<QString> pasan;
        for (const auto& f : r)
            if (f.nv == 1 && k.teniendo(f.c[0])) pasan.push_back(f.n[0]);
        r.erase(std::remove_if(r.begin(), r.end(),
                               [&](const FilaCxc& f) {
                                   return std::find(pasan.begin(), pasan.end(), f.n[0]) == pasan.end();
                               }),
                r.end());
    }
    // The total sums the level-1 rows left after pruning. It is added only when there is at least
    // one such row.
    FilaCxc total;
    total.nv = 9;
    total.nm = QStringLiteral("TOTAL CONSULTA");
    total.o = {99999, 99999, 99999, 99999};
    total.c.assign(columnas, 0.0);
    bool hay = false;
    for (const auto& f : r)
        if (f.nv == 1) {
            hay = true;
            for (size_t i = 0; i < columnas; ++i) total.c[i] += f.c[i];
        }
    if (hay) r.push_back(total);
    // A row goes when every figure prints as 0.00 or -0.00. 1000.005 - 1000 = 0.00499999… prints
    // 0.00, and the total can be dropped the same way.
    if (antiguedad)
        r.erase(std::remove_if(r.begin(), r.end(),
                               [](const FilaCxc& f) {
                                   return std::all_of(f.c.begin(), f.c.end(), [](double x) {
                                       // as the grid shows it: two decimals of the exact value
                                       const QString t = QString::number(x, 'f', 2);
                                       return t == QLatin1String("0.00") || t == QLatin1String("-0.00");
                                   });
                               }),
                r.end());
    return r;
}

// By concept only F_C1 is read, and F_C2..F_C8 must be Null. Aging reads all eight. A Null F_Nm
// stays an empty optional.
std::vector<FilaCxc> LeeResultado(Conexion& trabajo, bool antiguedad) {
    std::vector<FilaCxc> r;
    Sentencia q = trabajo.Prepara(QStringLiteral("SELECT F_Nv, F_N1, F_N2, F_N3, F_N4, F_Nm, F_C1, F_C2, F_C3, F_C4, "
                                                   "F_C5, F_C6, F_C7, F_C8, F_O1, F_O2, F_O3, F_O4 FROM TB_ResCxc"));
    while (q.Paso()) {
        FilaCxc f;
        f.nv = int(q.Entero(0));
        for (int i = 0; i < 4; ++i) f.n[size_t(i)] = q.Texto(1 + i);
        if (!q.EsNulo(5)) f.nm = q.Texto(5);
        for (int i = 0; i < (antiguedad ? 8 : 1); ++i) f.c.push_back(q.Numero(6 + i));
        if (!antiguedad) {
            for (int i = 1; i < 8; ++i) {
                EXPECT_TRUE(q.EsNulo(6 + i)) << "F_C" << i + 1 << " escrito por concepto";
            }
        }
        for (int i = 0; i < 4; ++i) f.o[size_t(i)] = int(q.Entero(14 + i));
        r.push_back(f);
    }
    return r;
}

// Captions come from the field table, or are the field name when it is not listed. The period runs
// from 1 Jan to 31 Mar 2013, cut-off and reference date are 31/03/2013, and concepts 1, 2 and 5
// are selected.
ConsultaCxc Consulta(TipoCxc tipo, const QStringList& niveles, const QString& cifra) {
    ConsultaCxc c;
    c.tipo = tipo;
    for (int i = 0; i < niveles.size(); ++i) {
        const CampoCxc* f = BuscaCampoCxc(niveles[i]);
        c.niveles[size_t(i)] = {niveles[i], f ? QString::fromUtf8(f->titulo) : niveles[i]};
    }
    const CampoCxc* m = BuscaCampoCxc(cifra);
    c.cifra = {cifra, m ? QString::fromUtf8(m->titulo) : cifra};
    c.fi = QDate(2013, 1, 1);
    c.ff = QDate(2013, 3, 31);
    c.fc = c.fr = QDate(2013, 3, 31);
    c.conceptos = {1, 2, 5};
    return c;
}

FilaFiltroCxc Filtro(const QString& op, const QString& valor, const QString& expr, const QString& letra) {
    FilaFiltroCxc f;
    // The expression fills the second and fifth places, and the first is left empty.
    f.celda = {QString(), expr, op, valor, expr, letra};
    return f;
}

// Both vectors come by value, so sorting them does not touch the caller's copies.
void ComparaResultados(std::vector<FilaCxc> esperado, std::vector<FilaCxc> obtenido) {
    // Two rows of one code differ by their name (a salesperson keyed '' and a Null one).
    auto orden = [](const FilaCxc& a, const FilaCxc& b) {
        return std::pair(a.Llave(), a.nm.value_or(QString())) < std::pair(b.Llave(), b.nm.value_or(QString()));
    };
    std::sort(esperado.begin(), esperado.end(), orden);
    std::sort(obtenido.begin(), obtenido.end(), orden);
    auto texto = [](const FilaCxc& f) {
        QStringList c;
        for (double x : f.c) c << QString::number(x, 'g', 12);
        return (f.Llave() + QStringLiteral(" nm=") + f.nm.value_or(QStringLiteral("<null>")) + QStringLiteral(" [") +
                c.join(QLatin1Char(' ')) + QLatin1Char(']'))
            .toStdString();
    };
    std::string todo;
    for (const auto& f : obtenido) todo += texto(f) + "\n";
    // On a size mismatch, every obtained row is printed.
    ASSERT_EQ(esperado.size(), obtenido.size()) << "filas del resultado:\n" << todo;
    for (size_t i = 0; i < esperado.size(); ++i) {
        const auto& e = esperado[i];
        const auto& o = obtenido[i];
        SCOPED_TRACE(texto(e) + "  <->  " + texto(o));
        ASSERT_EQ(e.Llave(), o.Llave());
        EXPECT_EQ(e.nm, o.nm);
        EXPECT_EQ(e.o, o.o);
        ASSERT_EQ(e.c.size(), o.c.size());
        for (size_t k = 0; k < e.c.size(); ++k)
            EXPECT_NEAR(e.c[k], o.c[k], 1e-9 * std::max(1.0, std::fabs(e.c[k]))) << "F_C" << k + 1;
    }
}
