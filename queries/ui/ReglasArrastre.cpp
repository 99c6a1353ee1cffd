/*
 * Implements the header's drag rules as functions of their arguments only; Suelta returns a copy
 * of the destination with the changes rather than altering it. AceptaFuente is the single
 * acceptance test, and both ColorAlEntrar and Suelta call it, so the green highlight always
 * matches whether the drop will be taken.
 */
#include "queries/ui/ReglasArrastre.h"
#include "queries/PlanNiveles.h"

namespace {

bool EsArrastrable(const FuenteArrastre& f) { return f.clase == ClaseFuente::Boton || f.clase == ClaseFuente::Etiqueta; }

}  // namespace

bool AceptaFuente(const ReglaEtiqueta& regla, const EstadoEtiqueta& destino, bool visible, const FuenteArrastre& f) {
    if (!visible) return false;
    // A filter takes only field buttons, whatever it holds and whatever the colour.
    if (regla.modo == ReglaEtiqueta::Modo::Filtro) return f.clase == ClaseFuente::Boton;
    // A slot takes a button or label only while its caption is empty and the source's colour is
    // not the refused one.
    return EsArrastrable(f) && destino.titulo.isEmpty() && f.color != regla.colorRechazado;
}

std::optional<quint32> ColorAlEntrar(const ReglaEtiqueta& regla, const EstadoEtiqueta& destino, bool visible,
                                     const QString& nombreDestino, const FuenteArrastre& f) {
    if (!visible) return std::nullopt;
    if (regla.modo == ReglaEtiqueta::Modo::Filtro) {
        if (f.clase == ClaseFuente::Boton) return kColorVerde;
        return std::nullopt;
    }
    if (!EsArrastrable(f)) return std::nullopt;
    if (AceptaFuente(regla, destino, visible, f)) return kColorVerde;
    // A filled label over itself fails the empty test above; it gets no colour instead of red.
    if (f.nombre == nombreDestino) return std::nullopt;  // a label over itself keeps its colour
    return kColorRojo;
}

quint32 ColorEnReposo(const ReglaEtiqueta& regla, const EstadoEtiqueta& destino) {
    if (regla.modo == ReglaEtiqueta::Modo::Filtro)
        return destino.titulo.trimmed().isEmpty() ? kColorBlanco : destino.color;
    return destino.Vacia() ? kColorBlanco : regla.colorRestaura;
}

ResultadoSoltar Suelta(const ReglaEtiqueta& regla, const EstadoEtiqueta& destino, bool visible,
                       const FuenteArrastre& f) {
    ResultadoSoltar r;
    r.destino = destino;
    if (!AceptaFuente(regla, destino, visible, f)) return r;
    r.aceptado = true;
    r.destino.titulo = f.titulo;
    // A button leaves its objectName as the tag; a label passes on the field it carried.
    r.destino.tag = f.clase == ClaseFuente::Boton ? f.nombre : f.tag;
    r.destino.color = f.color;
    r.vaciaFuente = f.clase == ClaseFuente::Etiqueta;
    return r;
}

bool SeVaciaAlQuitar(const FuenteArrastre& f) { return f.clase == ClaseFuente::Etiqueta; }

bool CierraEtiquetas(std::span<EstadoEtiqueta> e, const std::function<bool(const EstadoEtiqueta&)>& quita) {
    // Gaps are the labels Vacia reports empty.
    return CierraHuecos<EstadoEtiqueta>(e, [](const EstadoEtiqueta& x) { return x.Vacia(); }, quita);
}
