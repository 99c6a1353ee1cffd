#pragma once
#include <QString>
#include <QtGlobal>
#include <optional>
#include <functional>
#include <span>

// The drag-and-drop rules of the query builders' field labels, as plain functions
// over plain values: which source a label accepts, how it is highlighted while a
// source is over it, what a drop leaves in the label and in the source, and how the
// labels close their gaps. The widgets only carry these states and call these rules.
//
// Colours are 0xRRGGBB. The builders tell a dimension from a measure by the field's
// background colour alone, so the colour is part of a label's state.

inline constexpr quint32 kColorBlanco = 0xFFFFFF;
inline constexpr quint32 kColorVerde = 0x00FF00;  // the label would accept the drop
inline constexpr quint32 kColorRojo = 0xFF0000;   // the label would refuse it

// What is being dragged: a field button or a filled label of the same builder.
enum class ClaseFuente { Boton, Etiqueta, Otra };
struct FuenteArrastre {
    ClaseFuente clase = ClaseFuente::Otra;
    QString nombre;   // the source control's objectName
    QString titulo;   // its caption
    QString tag;      // a label's field; a button's group letter
    quint32 color = kColorBlanco;  // the field's background colour
};

// A label's state. Empty: no caption, the Tag three blanks, white. Filled: the
// field's caption, its name as Tag and its colour. Only a filled label can be dragged.
inline const QString kTagVacio = QStringLiteral("   ");
struct EstadoEtiqueta {
    QString titulo;
    QString tag = kTagVacio;
    quint32 color = kColorBlanco;
    bool Vacia() const { return titulo.isEmpty(); }
};

// How a label takes drops.
struct ReglaEtiqueta {
    enum class Modo {
        // A level or measure label: takes a button or a label, only while empty,
        // never one of the refused colour; a label dropped here moves (its source is
        // emptied), it never swaps.
        Casilla,
        // The filter field: takes any field button, replacing what it holds; labels
        // are not taken.
        Filtro,
    };
    Modo modo = Modo::Casilla;
    quint32 colorRechazado = 0;  // Casilla: the colour it refuses
    quint32 colorRestaura = 0;   // Casilla: the background of the label while filled
};

// Whether the label (in state `destino`, shown or hidden) takes the source.
bool AceptaFuente(const ReglaEtiqueta& regla, const EstadoEtiqueta& destino, bool visible, const FuenteArrastre& f);

// The background while the source is over the label; nothing when it keeps its own
// (a label over itself, a source the label ignores).
std::optional<quint32> ColorAlEntrar(const ReglaEtiqueta& regla, const EstadoEtiqueta& destino, bool visible,
                                     const QString& nombreDestino, const FuenteArrastre& f);

// The background once the source has left (or a refused drop): the field's colour
// while filled, white while empty.
quint32 ColorEnReposo(const ReglaEtiqueta& regla, const EstadoEtiqueta& destino);

// A drop: whether it was taken, the label's new state, and whether the source label
// must be emptied.
struct ResultadoSoltar {
    bool aceptado = false;
    EstadoEtiqueta destino;
    bool vaciaFuente = false;
};
ResultadoSoltar Suelta(const ReglaEtiqueta& regla, const EstadoEtiqueta& destino, bool visible,
                       const FuenteArrastre& f);

// The trash strip and the window background empty a dragged label and ignore
// everything else.
bool SeVaciaAlQuitar(const FuenteArrastre& f);

// A row of labels closes its gaps (CierraHuecos): the filled labels `quita` does not
// name move up in their order, the rest are emptied. Answers whether anything moved
// or was emptied.
bool CierraEtiquetas(std::span<EstadoEtiqueta> etiquetas,
                     const std::function<bool(const EstadoEtiqueta&)>& quita = {});
