#include "sales/CifrasVentas.h"
#include "sales/MotorVentas.h"

QStringList MedidasDe(const ConsultaVentas& c) {
    QStringList r;
    for (const CampoConsulta& m : c.cifras)
        if (!m.Vacio()) r << m.campo.trimmed();
    for (const FiltroConsulta& f : FilasDe(c.filtros))
        if (f.tipo == QLatin1String("N")) r << CifraDeFiltro(f.expresion);
    return r;
}

bool CifrasVisibles(const QStringList& medidas, const TablaPermisos& cifras) {
    for (const QString& m : medidas)
        if (!CifraVisible(cifras, m)) return false;
    return true;
}

QString TextoCifrasNoAutorizadas() { return QStringLiteral("Consulta contiene Cifras NO Autorizadas"); }
