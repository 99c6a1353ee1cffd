// The search of the catalogue lists against a recomputation from the fixture's rows,
// in every state of the names' stored order keys.
#include "catalogues/Catalogos.h"
#include "core/db/Conexion.h"
#include "core/db/Recordset.h"
#include "tests/catalogues/ClientesCatalogo.h"
#include "tests/fixtures/CarpetaMotor.h"
#include "tests/fixtures/EstadosOrden.h"
#include <QCollator>
#include <QRegularExpression>
#include <algorithm>
#include <cstring>
#include <gtest/gtest.h>

namespace {

using namespace ClientesCatalogo;

// The client rows of kClientes are inserted into a CarpetaMotor folder, and the session has empty
// layouts for all three kinds.
class Catalogos : public ConClientes<CarpetaMotor> {};

// Every search of the client list against the rows of the fixture filtered and
// ordered here, by the rules of the search.
TEST_F(Catalogos, BusquedaContraUnRecalculo) {
    // The column the recomputed list is sorted by. It is chosen once per case, further down, from
    // which boxes are filled.
    enum class Orden { Clave, Nombre, Tercero };
    struct Caso {
        BusquedaCatalogo b;
        const char* porque;
    };
    // Builds a search from the boxes. k is a code position from 1 to 8 and puts codigo into
    // codigos[k-1]; 0 leaves all eight codes empty. For example, b("", "", "", 3, "AB") sets
    // codigos[2] to "AB".
    const auto b = [](const char* clave, const char* nombre, const char* tercero, int k = 0, const char* codigo = "") {
        BusquedaCatalogo r;
        r.clave = QString::fromUtf8(clave);
        r.nombre = QString::fromUtf8(nombre);
        r.tercero = QString::fromUtf8(tercero);
        if (k) r.codigos[size_t(k - 1)] = QString::fromUtf8(codigo);
        return r;
    };
    const Caso casos[] = {
        {b("", "", ""), "every listed client, by key"},
        {b("12", "", ""), "key containing 12"},
        {b(" 12 ", "", ""), "the key box is trimmed"},
        {b("", "", "A"), "classification beginning with A, any letter case"},
        {b("", "", "", 3, "AB"), "code 3 exactly AB, not AB with blanks"},
        {b("", "", "", 3, "AB   "), "code 3 as typed, blanks included"},
        {b("", "   ", ""), "a name box of blanks narrows nothing but orders by name"},
        {b("", "o", "A"), "name and classification: ordered by the classification"},
        {b("", "o'b", ""), "an apostrophe is part of the value"},
        {b("9_", "", ""), "_ stands for one character"},
        {b("", "100%", ""), "% stands for any run"},
        {b("", "", "", 8, "z8"), "code 8"},
        {b("zz", "", ""), "nothing found"},
    };
    const Fila* filas = kClientes;
    QCollator espanol{QLocale(QLocale::Spanish, QLocale::Spain)};
    espanol.setCaseSensitivity(Qt::CaseInsensitive);
    std::vector<QStringList> esperados;
    for (const Caso& k : casos) {
        // Matching uses the trimmed boxes, but whether a box filters at all is tested on the
        // untrimmed text. A box of blanks therefore counts as filled, and its empty trimmed text
        // is contained in every non-Null value.
        const QString clave = k.b.clave.trimmed(), nombre = k.b.nombre.trimmed(), tercero = k.b.tercero.trimmed();
        // The match is case-insensitive and unanchored, so the typed piece may sit anywhere in the
        // field. A Null field never matches.
        const auto contiene = [](const char* campo, const QString& trozo) {
            if (!campo) return false;
            // % and _ as the pattern's wildcards
            QString re = QRegularExpression::escape(trozo);
            re.replace("%", ".*").replace("_", ".");
            return QRegularExpression(re, QRegularExpression::CaseInsensitiveOption).match(QString::fromUtf8(campo)).hasMatch();
        };
        std::vector<const Fila*> esperadas;
        for (size_t i = 0; i < std::size(kClientes); ++i) {
            const Fila& f = filas[i];
            // Only party kind C with a non-Null status other than N is listed. This drops the
            // placeholder "12", the Null-status "400" and the V and M rows, even where their key
            // is "012".
            if (QLatin1String(f.cv) != QLatin1String("C") || !f.sts || QLatin1String(f.sts) == QLatin1String("N")) continue;
            // Key " 12 " trims to "12" and keeps "012" and "120". The "12" row was already dropped
            // as a placeholder.
            if (!k.b.clave.isEmpty() && !contiene(f.clave, clave)) continue;
            if (!k.b.nombre.isEmpty() && !contiene(f.nombre, nombre)) continue;
            // Classification is a case-insensitive prefix. "A" keeps AB1, A2, AZ and a, but not
            // BA.
            if (!k.b.tercero.isEmpty() && !QString::fromUtf8(f.clasif).startsWith(tercero, Qt::CaseInsensitive)) continue;
            bool ok = true;
            // Codes compare exactly, blanks included. "AB" keeps "012" but not "120", whose code 3
            // is "AB   ".
            for (size_t j = 0; j < 8; ++j)
                if (!k.b.codigos[j].isEmpty() && QString::fromUtf8(f.codigos[j]) != k.b.codigos[j]) ok = false;
            if (ok) esperadas.push_back(&f);
        }
        // A filled classification box decides the order over the name box, and the name box over
        // the key.
        const Orden orden = !k.b.tercero.isEmpty() ? Orden::Tercero : !k.b.nombre.isEmpty() ? Orden::Nombre : Orden::Clave;
        // Keys and classifications compare bytewise, so blanks and capitals sort first. For "A"
        // the order is A2, AB1, AZ, a, which gives keys 300, 012, 500 and "  7". The stable sort
        // keeps fixture order among ties.
        std::stable_sort(esperadas.begin(), esperadas.end(), [&](const Fila* x, const Fila* y) {
            if (orden == Orden::Nombre) return espanol.compare(QString::fromUtf8(x->nombre), QString::fromUtf8(y->nombre)) < 0;
            const char* a = orden == Orden::Clave ? x->clave : x->clasif;
            const char* z = orden == Orden::Clave ? y->clave : y->clasif;
            return std::strcmp(a, z) < 0;
        });
        QStringList esperado;
        for (const Fila* f : esperadas) esperado << QString::fromUtf8(f->clave);
        esperados.push_back(esperado);
    }
    // The same rows in the same order whatever the state of the names' stored keys.
    for (const EstadoOrden e : {EstadoOrden::SinClaves, EstadoOrden::Guardadas, EstadoOrden::DeOtroColador}) {
        PonEstadoOrden(cn(), e);
        for (size_t i = 0; i < std::size(casos); ++i) {
            SCOPED_TRACE(std::string(NombreEstado(e)) + ": " + casos[i].porque);
            // Lists are compared by their F_ClaCli column only, in list order.
            EXPECT_EQ(Claves(BuscaCatalogo(cn(), Familia(Catalogo::Clientes), casos[i].b)), esperados[i]);
        }
    }
    // The supplier list has its own rows only, also where a client shares the key.
    EXPECT_EQ(Claves(BuscaCatalogo(cn(), Familia(Catalogo::Proveedores), {})), QStringList{"012"});
}

}  // namespace
