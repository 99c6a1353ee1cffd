// A receivables query as a saved-query row and back: the round trip of every field
// through the store, the stored filter and concept texts, the dates of each date
// mode, and the rows that are refused (fields, options, filter rows and texts the
// builder does not write).
#include "tests/fixtures/CarpetaMotor.h"
#include "core/db/Conexion.h"
#include "receivables/CamposCxc.h"
#include "queries/saved/RegistroConsulta.h"
#include "receivables/RegistroCxc.h"
#include <gtest/gtest.h>
#include <functional>

namespace {

// Concepts are stored by their position in the part's list, so with these lists the concepts 2 and
// 10 are written for clients as |1|3|, and for suppliers, where 2 is absent and 10 sits at index
// 1, as |1|.
const std::vector<int> kClientes{1, 2, 5, 10};
const std::vector<int> kProveedores{1, 10};

// Maps a part letter to its concept list: "C" gives the clients' list and any other letter the
// suppliers' list. CxcARegistro receives the result for c.Letra(), and RegistroACxc receives the
// function itself so that it can look positions up when reading.
std::vector<int> Lista(const QString& letra) { return letra == QLatin1String("C") ? kClientes : kProveedores; }

// Cell 0 stays empty, and cells 1 to 5 hold the caption, operator, value, field expression and
// type letter in the same order the builder uses.
FilaFiltroCxc Fila(const QString& a, const QString& b, const QString& c, const QString& d, const QString& e) {
    FilaFiltroCxc f;
    f.celda = {QString(), a, b, c, d, e};
    return f;
}

// Levels are set at positions 0 and 2, leaving gaps at 1 and 3, so the round trip can show that
// each level keeps its slot. All four dates are filled even though only fi/ff belong to the
// by-concept kind.
ConsultaCxc Ejemplo() {
    ConsultaCxc c;
    c.parte = ParteCxc::Clientes;
    c.tipo = TipoCxc::PorConcepto;
    c.niveles = {CampoNivelCxc{"F_ClaCli", "Cliente"}, {}, {"F_TipMov", "Concepto"}, {}};
    c.cifra = {"F_ImpME", "Sdo.Ext"};
    c.fi = QDate(2013, 1, 1);
    c.ff = QDate(2013, 1, 31);
    c.fc = QDate(2013, 3, 31);
    c.fr = QDate(2013, 4, 15);
    c.baseFecha = BaseFechaCxc::Aplicacion;
    c.importes = ImportesCxc::Porcentajes;
    c.dias = QStringLiteral("45");
    c.conceptos = {2, 10};
    // The rows cover a quoted list containing an escaped quote, a summed figure whose field is
    // written as Sum(...), and a quoted date.
    c.filtros = {Fila("Cliente", "Lista", "'A1','B''2'", "F_ClaCli", "C"), Fila("Sdo.Base", ">", "1000", "Sum(F_Import)", "N"),
                 Fila("F.Venci.", ">=", "'01/03/2013'", "F_FecVen", "C")};
    return c;
}

// Name, observation and date mode are set first, and then CxcARegistro writes the query's own
// fields into the same row. Mode 1 is the default and keeps the dates as they are.
RegistroConsulta Registro(const ConsultaCxc& c, int modo = 1) {
    RegistroConsulta r;
    r.nombre = QStringLiteral("MIA");
    r.observacion = QStringLiteral("Sin obs.");
    r.tipoFechas = modo;
    CxcARegistro(c, Lista(c.Letra()), r);
    return r;
}

TEST(RegistroCxc, IdaYVueltaPorElAlmacen) {
    CarpetaMotor carpeta;
    carpeta.AbreBases();
    AlmacenConsultas almacen(*carpeta.sesion.Cn_Base);
    const ConsultaCxc c = Ejemplo();
    const RegistroConsulta escrito = Registro(c);
    EXPECT_EQ(escrito.niveles[0], QStringLiteral("F_ClaCli"));
    // An empty level is written as three spaces rather than as an empty text.
    EXPECT_EQ(escrito.niveles[1], QStringLiteral("   "));
    EXPECT_EQ(escrito.cifras[0], QStringLiteral("F_ImpME"));
    EXPECT_FALSE(escrito.cifras[1]);  // the sales measures are not written
    EXPECT_FALSE(escrito.mi);
    EXPECT_FALSE(escrito.fac);
    // By concept is written as 4 and aging as 3 (see ra.tc below). Clients give mod 0,
    // application-date base gives tp 0, percentages give cr 1, and the days text "45" becomes the
    // number 45.
    EXPECT_EQ(escrito.tc, 4);
    EXPECT_EQ(escrito.mod, 0);
    EXPECT_EQ(escrito.tp, 0);
    EXPECT_EQ(escrito.cr, 1);
    EXPECT_EQ(escrito.ano, 45);
    EXPECT_EQ(escrito.conceptos, QStringLiteral("|1|3|"));
    // The filter text opens with "@", and each of the five cells of every row is followed by "@",
    // so rows follow one another with no extra separator.
    EXPECT_EQ(escrito.filtro, QStringLiteral("@Cliente@Lista@'A1','B''2'@F_ClaCli@C@Sdo.Base@>@1000@Sum(F_Import)@N@"
                                             "F.Venci.@>=@'01/03/2013'@F_FecVen@C@"));
    ASSERT_EQ(almacen.Graba(escrito, FamiliaConsulta::Cxc, QStringLiteral("ZMR"), QDate(2014, 1, 2), false),
              AlmacenConsultas::Grabado::Nueva);
    // The lowercase name finds the row written as "MIA", while the same name under the sales
    // family finds nothing.
    const auto leido = almacen.Lee(FamiliaConsulta::Cxc, QStringLiteral("mia"));
    ASSERT_TRUE(leido);
    EXPECT_FALSE(almacen.Lee(FamiliaConsulta::Ventas, QStringLiteral("MIA")));
    // RevisaCxc returns no value for an accepted row and returns the refusal text otherwise, which
    // is printed here if the check fails.
    ASSERT_FALSE(RevisaCxc(*leido)) << RevisaCxc(*leido)->toStdString();

    // In mode 1 today's date (2020-06-06) plays no part: fi and ff come back exactly as they were
    // stored.
    const ConsultaCxc d = RegistroACxc(*leido, QDate(2020, 6, 6), Lista);
    EXPECT_EQ(d.parte, c.parte);
    EXPECT_EQ(d.tipo, c.tipo);
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(d.niveles[i].campo, c.niveles[i].campo) << i;  // each level at its own position
        EXPECT_EQ(d.niveles[i].Vacio(), c.niveles[i].Vacio()) << i;
    }
    EXPECT_EQ(d.cifra.campo, c.cifra.campo);
    EXPECT_EQ(d.baseFecha, c.baseFecha);
    EXPECT_EQ(d.importes, c.importes);
    EXPECT_EQ(d.dias, c.dias);
    EXPECT_EQ(d.fi, c.fi);
    EXPECT_EQ(d.ff, c.ff);
    EXPECT_FALSE(d.fc.isValid());  // the other kind's dates stay as the builder shows them
    EXPECT_EQ(d.conceptos, c.conceptos);
    ASSERT_EQ(d.filtros.size(), c.filtros.size());
    for (size_t i = 0; i < c.filtros.size(); ++i) EXPECT_EQ(d.filtros[i].celda, c.filtros[i].celda);

    // Empty grid; an aging query's concepts are not applied, its own dates are.
    ConsultaCxc a = Ejemplo();
    a.tipo = TipoCxc::Antiguedad;
    a.filtros.clear();
    a.parte = ParteCxc::Proveedores;
    const RegistroConsulta ra = Registro(a);
    // A query with no filter rows is written as a lone "@".
    EXPECT_EQ(ra.filtro, QStringLiteral("@"));
    EXPECT_EQ(ra.tc, 3);
    EXPECT_EQ(ra.conceptos, QStringLiteral("|1|"));  // 10 stands second in the suppliers' list
    ASSERT_FALSE(RevisaCxc(ra));
    const ConsultaCxc va = RegistroACxc(ra, QDate(2020, 6, 6), Lista);
    EXPECT_EQ(va.parte, ParteCxc::Proveedores);
    // The concepts are still stored as |1|, but reading them for the aging kind yields none.
    EXPECT_TRUE(va.conceptos.empty());
    EXPECT_TRUE(va.filtros.empty());
    // The aging kind reads back its cut-off and reference dates, while the by-concept dates stay
    // invalid.
    EXPECT_EQ(va.fc, QDate(2013, 3, 31));
    EXPECT_EQ(va.fr, QDate(2013, 4, 15));
    EXPECT_FALSE(va.fi.isValid());
}

// Mode 3 gives the whole month before today: for a by-concept query, today 2013-03-02 yields Feb 1
// to Feb 28, and 2025-01-15 crosses into 2024-12. For aging, both dates are the last day of that
// month. Mode 2 runs a by-concept query from the first of today's month to today, and sets both
// aging dates to today.
TEST(RegistroCxc, FechasPorModo) {
    struct Caso {
        int modo;
        QDate hoy;
        TipoCxc tipo;
        QDate d1, d2;  // fi/ff by concept, fc/fr aging
    };
    const std::vector<Caso> casos = {
        {3, QDate(2013, 5, 1), TipoCxc::PorConcepto, QDate(2013, 4, 1), QDate(2013, 4, 30)},
        {3, QDate(2013, 3, 2), TipoCxc::PorConcepto, QDate(2013, 2, 1), QDate(2013, 2, 28)},
        {3, QDate(2025, 1, 15), TipoCxc::PorConcepto, QDate(2024, 12, 1), QDate(2024, 12, 31)},
        {3, QDate(2025, 1, 15), TipoCxc::Antiguedad, QDate(2024, 12, 31), QDate(2024, 12, 31)},
        {2, QDate(2025, 1, 15), TipoCxc::PorConcepto, QDate(2025, 1, 1), QDate(2025, 1, 15)},
        {2, QDate(2025, 1, 15), TipoCxc::Antiguedad, QDate(2025, 1, 15), QDate(2025, 1, 15)},
    };
    for (const Caso& k : casos) {
        ConsultaCxc c = Ejemplo();
        c.tipo = k.tipo;
        const RegistroConsulta r = Registro(c, k.modo);
        ASSERT_FALSE(RevisaCxc(r));
        const ConsultaCxc v = RegistroACxc(r, k.hoy, Lista);
        const bool ant = k.tipo == TipoCxc::Antiguedad;
        EXPECT_EQ(ant ? v.fc : v.fi, k.d1) << k.modo << " " << k.hoy.toString().toStdString();
        EXPECT_EQ(ant ? v.fr : v.ff, k.d2) << k.modo << " " << k.hoy.toString().toStdString();
        // Whichever kind is checked, the other kind's pair of dates is left invalid.
        EXPECT_FALSE((ant ? v.fi : v.fc).isValid());
    }
}

TEST(RegistroCxc, FiltrosYConceptosGuardados) {
    // Seven rows come back in order.
    ConsultaCxc c = Ejemplo();
    c.filtros.clear();
    // Seven rows with values 'R0' to 'R6' show that rows beyond a small fixed count are neither
    // lost nor reordered.
    for (int i = 0; i < 7; ++i) c.filtros.push_back(Fila(QStringLiteral("Docto."), "=", QStringLiteral("'R%1'").arg(i), "F_Refer", "C"));
    RegistroConsulta r = Registro(c);
    auto leidas = RegistroACxc(r, QDate(2020, 1, 1), Lista).filtros;
    ASSERT_EQ(leidas.size(), 7u);
    for (size_t i = 0; i < 7; ++i) EXPECT_EQ(leidas[i].celda, c.filtros[i].celda);

    // The text is read up to its first "|".
    r.filtro = QStringLiteral("@Docto.@=@'A'@F_Refer@C@|Docto.@=@'B'@F_Refer@C@");
    ASSERT_FALSE(RevisaCxc(r));
    leidas = RegistroACxc(r, QDate(2020, 1, 1), Lista).filtros;
    ASSERT_EQ(leidas.size(), 1u);
    EXPECT_EQ(leidas[0].celda[3], QStringLiteral("'A'"));

    // Positions past the end of today's list select nothing; "Seleccionar todos"
    // selects the whole list.
    r = Registro(Ejemplo());
    // Position 0 gives concept 1, and position 9 lies past the four clients' entries, so it
    // selects nothing.
    r.conceptos = QStringLiteral("|0|9|");
    EXPECT_EQ(RegistroACxc(r, QDate(2020, 1, 1), Lista).conceptos, (std::vector<int>{1}));
    // With sel set, the whole list is returned whatever positions are stored.
    r.sel = 1;
    EXPECT_EQ(RegistroACxc(r, QDate(2020, 1, 1), Lista).conceptos, kClientes);
}

// Each change is applied to a freshly written, valid row. The test requires RevisaCxc to return a
// text that is not empty.
TEST(RegistroCxc, RegistrosRechazados) {
    using Cambio = std::function<void(RegistroConsulta&)>;
    const std::vector<std::pair<const char*, Cambio>> cambios = {
        {"nivel que no es campo", [](RegistroConsulta& r) { r.niveles[1] = "F_Cliente) OR (1"; }},
        {"cifra como nivel", [](RegistroConsulta& r) { r.niveles[0] = "F_Import"; }},
        {"nivel como cifra", [](RegistroConsulta& r) { r.cifras[0] = "F_ClaCli"; }},
        {"parte 2", [](RegistroConsulta& r) { r.mod = 2; }},
        {"parte nula", [](RegistroConsulta& r) { r.mod.reset(); }},
        {"tipo de ventas", [](RegistroConsulta& r) { r.tc = 1; }},
        {"opción 5", [](RegistroConsulta& r) { r.tp = 5; }},
        {"importes nulos", [](RegistroConsulta& r) { r.cr.reset(); }},
        {"operador inyectado", [](RegistroConsulta& r) { r.filtro = "@Cliente@= 'x' OR 1 =@'1'@F_ClaCli@C@"; }},
        {"campo inyectado", [](RegistroConsulta& r) { r.filtro = "@Cliente@=@'1'@F_CVC<>''@C@"; }},
        {"arroba en una celda", [](RegistroConsulta& r) { r.filtro = "@Docto.@=@'a@b'@F_Refer@C@"; }},
        {"fecha no válida", [](RegistroConsulta& r) { r.filtro = QString::fromUtf8("@F.Venci.@=@'mañana'@F_FecVen@C@"); }},
        {"filtro sin arroba final", [](RegistroConsulta& r) { r.filtro = "@Docto.@=@'a'@F_Refer@C"; }},
        {"conceptos con letras", [](RegistroConsulta& r) { r.conceptos = "|1|x|"; }},
        // Written by another tool: what the save dialog and the date pickers never give.
        {"modo de fechas 4", [](RegistroConsulta& r) { r.tipoFechas = 4; }},
        {"modo de fechas nulo", [](RegistroConsulta& r) { r.tipoFechas = 0; }},
        {"fecha del año 50", [](RegistroConsulta& r) { r.fi = QDate(50, 1, 1); }},
        {"fecha del año 10000", [](RegistroConsulta& r) { r.fic = QDate(10000, 1, 1); }},
        {"fechas como están sin la de corte", [](RegistroConsulta& r) {
             // Setting tc to 3 makes the default mode-1 row an aging query; without ffc it is
             // refused.
             r.tc = 3;
             r.ffc.reset();
         }},
    };
    for (const auto& [caso, cambia] : cambios) {
        RegistroConsulta r = Registro(Ejemplo());
        cambia(r);
        const auto rechazo = RevisaCxc(r);
        ASSERT_TRUE(rechazo) << caso;
        EXPECT_FALSE(rechazo->isEmpty()) << caso;
    }
    // The message numbers levels from 1, so index 1 is reported as "Nivel 2".
    EXPECT_EQ(*RevisaCxc([] {
        RegistroConsulta r = Registro(Ejemplo());
        r.niveles[1] = QStringLiteral("F_Otro");
        return r;
    }()),
              QStringLiteral("Nivel 2 desconocido [F_Otro]"));
    RegistroConsulta r = Registro(Ejemplo());
    // A level field used as a figure is refused, and the message shows the name with its
    // surrounding spaces trimmed.
    r.cifras[0] = QStringLiteral(" F_ClaCli ");
    EXPECT_EQ(RevisaCxc(r).value_or(QString()), QStringLiteral("Cifra desconocida [F_ClaCli]"));
    r = Registro(Ejemplo());
    // The refused date is shown as dd/MM/yyyy, here with a five-digit year.
    r.ff = QDate(20000, 3, 1);
    EXPECT_EQ(RevisaCxc(r).value_or(QString()), QStringLiteral("Fecha fuera de rango [01/03/20000]"));
    r = Registro(Ejemplo(), 7);
    EXPECT_EQ(RevisaCxc(r).value_or(QString()), QStringLiteral("Modo de fechas desconocido [7]"));
    // The limits themselves load; the run holds them to the permitted range.
    r = Registro(Ejemplo());
    // Years 100 and 9999 are the limits that load, as the comment above says; years 50 and 10000
    // in the list are refused.
    r.fi = QDate(100, 1, 1);
    r.ff = QDate(9999, 12, 31);
    EXPECT_FALSE(RevisaCxc(r));
}

}  // namespace
