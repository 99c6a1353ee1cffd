#include "receivables/ResultadoCxc.h"
#include "receivables/CamposCxc.h"

std::array<quint32, 4> ColoresNivelCxc(const ConsultaCxc& c, const std::array<quint32, 12>& colores) {
    std::array<quint32, 4> r{};
    for (size_t i = 0; i < 4; ++i) {
        const CampoNivelCxc& n = c.niveles[i];
        const CampoCxc* f = n.Vacio() ? nullptr : BuscaCampoCxc(n.campo.trimmed());
        r[i] = f && f->grupo == 'P'                    ? colores[9]
               : c.parte == ParteCxc::Proveedores ? colores[10]
                                                  : colores[8];
    }
    return r;
}

bool NivelFechaCxc(const QString& campo) {
    return campo == QLatin1String("F_FecApl") || campo == QLatin1String("F_FecVen");
}

int AnchoNivelCxc(const QString& campo) {
    if (campo == QLatin1String("F_Refer")) return 130;
    return NivelFechaCxc(campo) ? 70 : 60;
}

int NivelesMostradosCxc(const ConsultaCxc& c) {
    int n = 0;
    for (int i = 0; i < 4; ++i)
        if (!c.niveles[size_t(i)].Vacio()) n = i + 1;
    return n;
}

ConsultaResultado DescripcionCxc(const MotorCxc::Resultado& corrida, const std::array<quint32, 12>& colores) {
    const ConsultaCxc& c = corrida.consulta;
    ConsultaResultado r;
    const bool antiguedad = c.tipo == TipoCxc::Antiguedad;
    r.tipo = antiguedad ? TipoResultado::Antiguedad : TipoResultado::Conceptos;
    for (size_t i = 0; i < 4; ++i) {
        const CampoNivelCxc& n = c.niveles[i];
        if (n.Vacio()) continue;
        const QString campo = n.campo.trimmed();
        r.titulos[i] = n.titulo;
        r.anchos[i] = AnchoNivelCxc(campo);
        r.fechas[i] = NivelFechaCxc(campo);
    }
    if (!c.cifra.Vacio()) r.cifras[0] = c.cifra.titulo;
    r.PonColores(ColoresNivelCxc(c, colores), colores);
    r.fi = c.fi;
    r.ff = c.ff;
    r.fc = c.fc;
    r.fr = c.fr;
    r.filtros = int(c.filtros.size());
    r.porVencimiento = c.baseFecha == BaseFechaCxc::Vencimiento;
    r.porcentajes = c.importes == ImportesCxc::Porcentajes;
    r.dias = c.dias;
    if (antiguedad) r.titRangos = corrida.rangos.titulos;
    return r;
}
