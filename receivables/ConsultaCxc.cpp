/*
 * Checks and builds the pieces of a receivables query: its levels, its dates, the aging buckets
 * and its filter rows. Level counting and gap closing go through shared helpers, given an
 * emptiness test and, for closing, the NivelFueraDeTipo test. DiasPeriodo turns the typed days
 * into the width that ArmaRangosSaldo uses. A filter row is first checked by RevisaNuevaFila, and
 * only then are its cells built.
 */
#include "receivables/ConsultaCxc.h"
#include "queries/FiltroSql.h"
#include "core/Rutinas.h"
#include "receivables/CamposCxc.h"
#include <cmath>

namespace {

const QString kSalto = QStringLiteral("\n");

QString TextoConceptoComoFiltro() {
    return QStringLiteral("Imposible utilizar Concepto como Filtro") + kSalto +
           QStringLiteral("Use Concepto del Tipo de Consulta");
}


}  // namespace

int ConsultaCxc::NumNiveles() const {
    return NivelesEnUso<CampoNivelCxc>(niveles, [](const CampoNivelCxc& n) { return n.Vacio(); });
}

void ConsultaCxc::Compacta() {
    CierraHuecos<CampoNivelCxc>(
        niveles, [](const CampoNivelCxc& n) { return n.Vacio(); },
        [this](const CampoNivelCxc& n) { return NivelFueraDeTipo(tipo, n.campo); });
}

bool NivelFueraDeTipo(TipoCxc tipo, const QString& campo) {
    // Only the aging refuses a level, and only one whose field is a known concept; an unknown
    // field is kept.
    if (tipo != TipoCxc::Antiguedad) return false;
    const CampoCxc* f = BuscaCampoCxc(campo.trimmed());
    return f && f->EsConcepto();
}

const QStringList& OperadoresCxc() { return OperadoresFiltroSql(); }

int DiasPeriodo(const QString& texto) {
    // Example: "2.5" gives 2 and "3.5" gives 4; the result is then held to ±999999.
    const double v = std::nearbyint(Rutinas::Val(texto));  // the default rounding: halves to even
    if (v > 999999.0) return 999999;
    if (v < -999999.0) return -999999;
    return int(v);
}

RangosSaldo ArmaRangosSaldo(int d) {
    RangosSaldo r;
    // The bucket width is widened to 64 bits so that 1000·d stays exact for any int d. Example
    // d=30: limits 30, 60, 90, 120, 150 and 30000; captions Saldo, Corr., 1-30, 31-60, …, 121-150
    // and 151 ó mas.
    const qint64 dd = d;
    for (int k = 1; k <= 5; ++k) r.limites[size_t(k)] = dd * k;
    r.limites[6] = dd * 1000;
    const auto n = [](qint64 x) { return QString::number(x); };
    r.titulos << QStringLiteral("Saldo") << QStringLiteral("Corr.") << QStringLiteral("1-") + n(dd);
    for (int k = 2; k <= 5; ++k) r.titulos << n(dd * (k - 1) + 1) + QLatin1Char('-') + n(dd * k);
    r.titulos << n(dd * 5 + 1) + QStringLiteral(" ó mas");
    return r;
}

bool AjustaFechas(ConsultaCxc& c, const QDate& min, const QDate& max, bool todas) {
    // A copy is kept so that the return value reports any change to the four dates.
    const ConsultaCxc antes = c;
    if (todas || c.tipo == TipoCxc::PorConcepto) {
        // An end date out of range jumps to max and a start date to min, so a bad pair still spans
        // the whole range.
        if (c.ff < min || c.ff > max) c.ff = max;
        if (c.fi < min || c.fi > max) c.fi = min;
    }
    if (todas || c.tipo == TipoCxc::Antiguedad)
        for (QDate* d : {&c.fc, &c.fr}) {
            if (*d > max) *d = max;
            else if (*d < min) *d = min;
        }
    return antes.ff != c.ff || antes.fi != c.fi || antes.fc != c.fc || antes.fr != c.fr;
}

// ---- Filter rows ------------------------------------------------------------------

std::variant<FilaFiltroCxc, RechazoConsulta> ArmaFilaFiltroCxc(const CampoFiltro& c, const QString& operador, const QString& valor) {
    const QString error = QStringLiteral("Error");
    const CampoCxc* campo = BuscaCampoCxc(c.campo);
    if (auto rechazo = RevisaNuevaFila(c, campo, valor, TextoConceptoComoFiltro(), kSeparadoresCxc))
        return *rechazo;

    FiltroConsulta f{c.titulo, operador, valor, c.campo, LetraDeFila(c, campo)};
    // A measure row filters on its sum, which goes into the HAVING, and its value is left as
    // typed.
    if (c.cifra) {
        f.expresion = QStringLiteral("Sum(") + c.campo + QLatin1Char(')');
    } else if (f.tipo == QLatin1String("C")) {
        QString texto = valor;
        // A pattern (LIKE, NOT LIKE) is matched against the date as the grid shows it,
        // dd/mm/yyyy, and stays as typed.
        if (campo && campo->tipo == ClaseColumnaFiltro::Fecha && !EsPatron(operador)) {
            // A due date is compared as a date: every item must be one, written
            // dd/mm/yyyy as the grid shows dates.
            const QStringList piezas = operador == QLatin1String("Lista") ? valor.split(QLatin1Char(','))
                                                                          : QStringList{valor};
            QStringList fechas;
            for (const QString& p : piezas) {
                const QDate d = FechaTecleada(p);
                if (!d.isValid())
                    return RechazoConsulta(QStringLiteral("El Valor del Filtro debe ser una Fecha (dd/mm/aaaa)"), error,
                                           TrasRechazo::FocoValor);
                fechas << d.toString(QStringLiteral("dd/MM/yyyy"));
            }
            texto = fechas.join(QLatin1Char(','));
        }
        // The value is quoted as SQL text only after any dates have been rewritten.
        f.valor = ValorSqlTexto(operador, texto);
    }
    return FilaFiltroCxc::De(f);
}

AyudaFiltro AyudaDeFiltroCxc(const CampoFiltro& c, ParteCxc parte) {
    return AyudaDeFiltro(c, BuscaCampoCxc(c.campo), parte == ParteCxc::Clientes, TextoConceptoComoFiltro());
}
