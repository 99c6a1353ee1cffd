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
    if (auto rechazo = RevisaNuevaFila(c, valor, QStringLiteral("F_NCon"), TextoConcepto(), kSeparadoresVentas))
        return *rechazo;

    FiltroConsulta f{c.titulo, operador, valor, c.campo, LetraDeFila(c, BuscaCampoVentas(c.campo))};
    if (c.cifra) {
        if (c.campo == QLatin1String("F_PorUti"))
            f.expresion = QStringLiteral("(Sum(F_Utilid)/Sum(F_VtaNet))*100");
        else if (c.campo == QLatin1String("F_PorCos"))
            f.expresion = QStringLiteral("(Sum(F_Utilid)/Sum(F_Costo))*100");
        else
            f.expresion = QStringLiteral("Sum(") + c.campo + QLatin1Char(')');
    } else if (f.tipo == QLatin1String("C")) {
        f.valor = ValorSqlTexto(operador, valor);
    }
    return FilaFiltro::De(f);
}

AyudaFiltro AyudaDeFiltro(const CampoFiltro& c, bool clientes) {
    const QString ayuda = QStringLiteral("Ayuda");
    AyudaFiltro r;
    if (c.titulo.trimmed().isEmpty()) {
        r.rechazo = RechazoConsulta(QStringLiteral("Es necesario seleccionar Campo del Filtro"), ayuda, TrasRechazo::Nada);
        return r;
    }
    if (c.campo == QLatin1String("F_NCon")) {
        r.rechazo = RechazoConsulta(TextoConcepto(), QStringLiteral("Error"), TrasRechazo::VaciaCampo);
        return r;
    }
    if (c.cifra) {
        r.rechazo = RechazoConsulta(QStringLiteral("No Existe Ayuda para Campo Cifra"), ayuda, TrasRechazo::Nada);
        return r;
    }
    const QString& f = c.campo;
    if (f == QLatin1String("F_ClaCli")) r.tipo = clientes ? 1 : 7;
    else if (f == QLatin1String("F_ClaRep")) r.tipo = 3;
    else if (f.left(4) == QLatin1String("F_CC")) r.tipo = clientes ? 4 : 8;
    else if (f == QLatin1String("F_ClaPro")) r.tipo = 2;
    else if (f == QLatin1String("F_LinPro")) r.tipo = 6;
    else if (f.left(4) == QLatin1String("F_CP")) r.tipo = 5;
    else if (f == QLatin1String("F_Consig")) r.tipo = 1;
    else if (f == QLatin1String("F_Vende")) r.tipo = 3;
    else
        r.rechazo = RechazoConsulta(QStringLiteral("No Existe Ayuda para Campo [") + c.titulo + QLatin1Char(']'), ayuda,
                            TrasRechazo::FocoValor);
    return r;
}
