// What the result window of a receivables run shows beyond the sums, as the columns
// of the statement that writes the rows (see MotorCxc::CodigosVista).
#include "receivables/MotorCxc.h"
#include "receivables/ResultadoCxc.h"
#include "results/AjusteResultado.h"

namespace {
// i counts from 1, so i 1 reads niveles[0]; callers keep i in 1..4.
QString CampoNivel(const ConsultaCxc& c, int i) { return c.niveles[size_t(i - 1)].campo.trimmed(); }
}  // namespace

// Starts from the plan's code columns for level L. Only by concept changes them: each concept
// level among the first plan_.Cuantos() levels (at most 4) gets the one-digit form.
QStringList MotorCxc::CodigosVista(const ConsultaCxc& c, int L) const {
    QStringList r = PlanNiveles::Codigos(L);
    if (c.tipo != TipoCxc::PorConcepto) return r;
    for (int i = 1; i <= std::min(plan_.Cuantos(), 4); ++i)
        if (EsConceptoCxc(CampoNivel(c, i))) r[i - 1] = CodigoUnDigitoDeRejilla(r[i - 1], true);
    return r;
}

QStringList MotorCxc::OrdenVista(const ConsultaCxc& c, int L) const {
    QStringList r = PlanNiveles::Orden(L);
    // L 0 (the total row) keeps the plan's order columns. A date level replaces only its own
    // column: for L 2, r[1] becomes the day number of k2.
    if (L >= 1 && NivelFechaCxc(CampoNivel(c, L))) r[L - 1] = DiaDeFechaDeRejilla(QStringLiteral("k%1").arg(L));
    return r;
}

QStringList MotorCxc::CifrasVista(const ConsultaCxc& c) {
    QStringList r;
    for (int k = 1; k <= 8; ++k) {
        const QString cifra = QStringLiteral("F_C%1").arg(k);
        // F_C1, the balance, is always an amount. With percentages, F_C2 to F_C8 become
        // percentages of F_C1 and keep their own column names.
        r << (k >= 2 && c.importes == ImportesCxc::Porcentajes ? PorcentajeDelSaldo(cifra, QStringLiteral("F_C1")) +
                                                                   QStringLiteral(" AS ") + cifra
                                                             : cifra);
    }
    return r;
}
