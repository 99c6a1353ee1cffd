/*
 * Builds a sales filter grid row from the chosen field, operator and value. The shared checks come
 * from queries/FiltroSql, fed with the sales field table, the Concepto refusal text and the "@"
 * separator. A measure row's expression becomes a sum, and a text row's value becomes an SQL
 * literal shaped by the operator. The "?" lookup hands off the same way.
 */
#include "sales/FiltroVentas.h"
#include "queries/FiltroSql.h"
#include "sales/CamposVentas.h"

namespace {

const QString kSalto = QStringLiteral("\n");

QString TextoConcepto() {
    return QStringLiteral("Imposible utilizar Concepto como Filtro") + kSalto +
           QStringLiteral("Use Concepto de la relación que esta a la derecha");
}

}  // namespace

const QStringList& OperadoresFiltro() { return OperadoresFiltroSql(); }

std::variant<FilaFiltro, RechazoConsulta> ArmaFilaFiltro(const CampoFiltro& c, const QString& operador,
                                                       const QString& valor) {
    const CampoVentas* campo = BuscaCampoVentas(c.campo);
    if (auto rechazo = RevisaNuevaFila(c, campo, valor, TextoConcepto(), kSeparadoresVentas)) return *rechazo;

    FiltroConsulta f{c.titulo, operador, valor, c.campo, LetraDeFila(c, campo)};
    if (c.cifra) {
        // A measure that is not in the sales table still gets Sum() of its raw name.
        f.expresion = campo ? ExpresionFiltroCifra(*campo) : QStringLiteral("Sum(") + c.campo + QLatin1Char(')');
    } else if (f.tipo == QLatin1String("C")) {
        f.valor = ValorSqlTexto(operador, valor);
    }
    return FilaFiltro::De(f);
}

AyudaFiltro AyudaDeFiltro(const CampoFiltro& c, bool clientes) {
    return AyudaDeFiltro(c, BuscaCampoVentas(c.campo), clientes, TextoConcepto());
}
