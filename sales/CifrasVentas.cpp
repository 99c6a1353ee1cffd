/*
 * Collects the measure names a sales query shows or filters on, and checks each one against the
 * user's measure table. The query form gathers its label fields and filter rows, then hands them
 * to the list form.
 */
#include "sales/CifrasVentas.h"
#include "sales/MotorVentas.h"

QStringList MedidasDe(const ConsultaVentas& c) {
    QStringList etiquetas;
    for (const CampoConsulta& m : c.cifras) etiquetas << m.campo;
    return MedidasDe(etiquetas, FilasDe(c.filtros));
}

QStringList MedidasDe(const QStringList& etiquetas, const std::vector<FiltroConsulta>& filas) {
    QStringList r;
    for (const QString& m : etiquetas)
        if (!m.trimmed().isEmpty()) r << m.trimmed();
    for (const FiltroConsulta& f : filas)
        if (f.tipo == QLatin1String("N")) r << CifraDeFiltro(f.expresion);
    return r;
}

bool CifrasVisibles(const QStringList& medidas, const TablaPermisos& cifras) {
    // Stops at the first hidden measure. An empty list counts as visible.
    for (const QString& m : medidas)
        if (!CifraVisible(cifras, m)) return false;
    return true;
}

QString TextoCifrasNoAutorizadas() { return QStringLiteral("Consulta contiene Cifras NO Autorizadas"); }
