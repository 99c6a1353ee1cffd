/*
 * Describes to the result window what a finished receivables or payables run produced: level
 * captions, widths, date flags and colours, the figure columns with their order options, and the
 * title lines. Helpers look fields up in the receivables catalogue by trimmed name. VistaCxc.cpp
 * uses the same helpers when it builds the window's code and order columns, so both sides agree on
 * which levels are dates and which are the concept.
 */
#include "receivables/ResultadoCxc.h"
#include "receivables/CamposCxc.h"
#include "core/Rutinas.h"
#include "core/db/Valores.h"
#include "queries/TituloConsulta.h"

std::array<quint32, 4> ColoresNivelCxc(const ConsultaCxc& c, const std::array<quint32, 12>& colores) {
    std::array<quint32, 4> r{};
    for (size_t i = 0; i < 4; ++i) {
        const CampoNivelCxc& n = c.niveles[i];
        // An empty level passes null (colour 0); the flag tells ColorNivel whether the run is over
        // suppliers.
        r[i] = ColorNivel(n.Vacio() ? nullptr : BuscaCampoCxc(n.campo.trimmed()), colores,
                          c.parte == ParteCxc::Proveedores);
    }
    return r;
}

bool NivelFechaCxc(const QString& campo) {
    const CampoCxc* f = BuscaCampoCxc(campo);
    // A name not in the catalogue is never a date level.
    return f && f->tipo == ClaseColumnaFiltro::Fecha;
}

bool EsConceptoCxc(const QString& campo) {
    const CampoCxc* f = BuscaCampoCxc(campo);
    return f && f->EsConcepto();
}

// An unknown name reaches AnchoNivel as null with the date flag false.
int AnchoNivelCxc(const QString& campo) { return AnchoNivel(BuscaCampoCxc(campo), NivelFechaCxc(campo)); }


namespace {

QString U(const char* s) { return QString::fromUtf8(s); }

QString Fecha(const QDate& d) { return Valores::FechaPantalla(d); }

// The title lines of prints and exports: the analysis and kind, the dates, the
// filters and, in the aging, its options.
QStringList Titulos(const ConsultaCxc& c) {
    // By concept gives three lines; the aging gives six. In both, the filter line comes third.
    const QString filtros = LineaFiltros(c.filtros.size());
    if (c.tipo != TipoCxc::Antiguedad)
        return {QStringLiteral("ANALISIS DE CUENTAS POR COBRAR [POR CONCEPTO]"),
                U("Fechas Aplicación: [") + Fecha(c.fi) + QStringLiteral(" A ") + Fecha(c.ff) + QStringLiteral("]"),
                filtros};
    return {U("ANALISIS DE CUENTAS POR COBRAR [ANTIGÜEDAD DE SALDOS]"),
            QStringLiteral("Fecha Corte: [") + Fecha(c.fc) + QStringLiteral("]"), filtros,
            QStringLiteral("Fecha Referencia: [") + Fecha(c.fr) + QStringLiteral("] Por [") +
                (c.baseFecha == BaseFechaCxc::Vencimiento ? QStringLiteral("Vencimiento") : U("Aplicación")) +
                QStringLiteral("]"),
            U("Días Periodo [") + Rutinas::Recorta(c.dias) + QStringLiteral("]"),
            QStringLiteral("Importes [") +
                (c.importes == ImportesCxc::Porcentajes ? QStringLiteral("Porcentajes") : QStringLiteral("Montos")) +
                QStringLiteral("]")};
}

}  // namespace

ConsultaResultado DescripcionCxc(const MotorCxc::Resultado& corrida, const std::array<quint32, 12>& colores) {
    const ConsultaCxc& c = corrida.consulta;
    ConsultaResultado r;
    const bool antiguedad = c.tipo == TipoCxc::Antiguedad;
    r.tipo = antiguedad ? TipoResultado::Antiguedad : TipoResultado::Conceptos;
    r.tabla = MotorCxc::TablaResultado();
    r.numNiveles = c.NumNiveles();
    // Empty levels keep default entries, so entry i still describes level i + 1 even when there
    // are gaps.
    for (size_t i = 0; i < 4; ++i) {
        const CampoNivelCxc& n = c.niveles[i];
        if (n.Vacio()) continue;
        const QString campo = n.campo.trimmed();
        r.niveles[i].titulo = n.titulo;
        r.niveles[i].ancho = AnchoNivelCxc(campo);
        r.niveles[i].fecha = NivelFechaCxc(campo);
    }
    r.PonColores(ColoresNivelCxc(c, colores), colores);
    if (antiguedad) {
        // The balance, the current part and the six periods, each an option.
        for (int k = 0; k < 8; ++k) {
            // Aging columns F_C1 to F_C8 are captioned from the run's ranges; a caption the run
            // did not set comes back empty from value(k).
            const QString campo = QStringLiteral("F_C%1").arg(k + 1), titulo = corrida.rangos.titulos.value(k);
            r.cifras.push_back({campo, titulo});
            r.orden.push_back({titulo, campo, true, k == 0});
        }
    } else {
        // By concept has the single column F_C1, captioned with the measure's title, or left blank
        // when there is no measure.
        const QString titulo = c.cifra.Vacio() ? QString() : c.cifra.titulo;
        r.cifras.push_back({QStringLiteral("F_C1"), titulo});
        r.orden.push_back({titulo, QStringLiteral("F_C1"), true, true});
    }
    r.titulos = Titulos(c);
    return r;
}
