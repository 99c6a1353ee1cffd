// The last step of a sales run: what the result window shows that the grouped
// statements do not write (see MotorVentas::EscribeVista).
#include "results/AjusteResultado.h"
#include "sales/CamposVentas.h"
#include "sales/MotorVentas.h"
#include "sales/ResultadoVentas.h"

void MotorVentas::EscribeVista(const ConsultaVentas& c) {
    const QString tabla = QStringLiteral("trabajo.") + TablaResultado(c.tipo);
    const int n = c.NumNiveles();
    auto campo = [&](int i) { return c.niveles[size_t(i - 1)].campo.trimmed(); };
    for (int i = 1; i <= n; ++i)
        if (NivelFechaVentas(c.tipo, campo(i))) {
            ParametrosNombrados v;
            const QString sql = SqlDiasDeFecha(tabla, i, v);
            Corre(sql, v);
        }
    for (int i = 1; i <= n; ++i)
        if (EsConceptoVentas(campo(i))) Corre(SqlCodigoUnDigito(tabla, i, false));
    if (!c.invertidas) return;
    // A measure whose field keeps its sign (a percentage) is left as it is.
    auto porcentaje = [&](int k) {
        const CampoVentas* f = BuscaCampoVentas(c.cifras[size_t(k)].campo.trimmed());
        return f && f->conservaSigno;
    };
    auto vacia = [&](int k) { return c.cifras[size_t(k)].Vacio(); };
    QStringList columnas;
    switch (c.tipo) {
    case TipoConsulta::Anual:
        if (!porcentaje(0))
            for (int m = 1; m <= 13; ++m) columnas << QStringLiteral("F_M%1").arg(m);
        break;
    case TipoConsulta::Comparativa:
        // F_Pr is F_Df as a percentage of F_C1: negating both leaves it as it is.
        if (!porcentaje(0)) columnas << QStringLiteral("F_C1") << QStringLiteral("F_C2") << QStringLiteral("F_Df");
        break;
    case TipoConsulta::Periodo:
        for (int k = 0; k < 4; ++k)
            if (vacia(k) || !porcentaje(k)) columnas << QStringLiteral("F_C%1").arg(k + 1);
        break;
    }
    if (!columnas.isEmpty()) Corre(SqlNiega(tabla, columnas));
}
