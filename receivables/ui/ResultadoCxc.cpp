/*
 * Copies a receivables query into the summary the result window reads, turning the query's kinds
 * into flags and trimming field names.
 */
#include "receivables/ui/ResultadoCxc.h"
#include "receivables/CamposCxc.h"

ConsultaCxcResultado ResultadoDeCxc(const ConsultaCxc& c, const QStringList& titRangos) {
    ConsultaCxcResultado r;
    r.proveedores = c.parte == ParteCxc::Proveedores;
    r.antiguedad = c.tipo == TipoCxc::Antiguedad;
    for (size_t i = 0; i < 4; ++i) {
        const CampoNivelCxc& n = c.niveles[i];
        // Empty levels keep the default entry at their own index, so positions 0 to 3 match the
        // query's.
        if (n.Vacio()) continue;
        const CampoCxc* f = BuscaCampoCxc(n.campo.trimmed());
        // A field not found in the table gets a null group character.
        r.niveles[i] = {n.campo.trimmed(), n.titulo, f ? QChar(QLatin1Char(f->grupo)) : QChar()};
    }
    if (!c.cifra.Vacio()) {
        r.cifra = c.cifra.titulo;
        r.campoCifra = c.cifra.campo.trimmed();
    }
    r.fi = c.fi;
    r.ff = c.ff;
    r.fc = c.fc;
    r.fr = c.fr;
    r.porVencimiento = c.baseFecha == BaseFechaCxc::Vencimiento;
    r.porcentajes = c.importes == ImportesCxc::Porcentajes;
    r.dias = c.dias;
    r.filtros = int(c.filtros.size());
    if (r.antiguedad) r.titRangos = titRangos;
    return r;
}
