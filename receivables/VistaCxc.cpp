// The last step of a receivables run: what the result window shows that the
// grouped statements do not write (see MotorCxc::EscribeVista).
#include "receivables/MotorCxc.h"
#include "receivables/ResultadoCxc.h"
#include "results/AjusteResultado.h"

void MotorCxc::EscribeVista(const ConsultaCxc& c) {
    const QString tabla = QStringLiteral("trabajo.TB_ResCxc");
    const int n = c.NumNiveles();
    auto campo = [&](int i) { return c.niveles[size_t(i - 1)].campo.trimmed(); };
    for (int i = 1; i <= n; ++i)
        if (NivelFechaCxc(campo(i))) Corre(SqlDiasDeFecha(tabla, i), {i});
    if (c.tipo == TipoCxc::PorConcepto)
        for (int i = 1; i <= n; ++i)
            if (EsConceptoCxc(campo(i))) Corre(SqlCodigoUnDigito(tabla, i, true));
    if (c.tipo == TipoCxc::Antiguedad && c.importes == ImportesCxc::Porcentajes) Corre(SqlPorcentajesDelSaldo(tabla));
}
