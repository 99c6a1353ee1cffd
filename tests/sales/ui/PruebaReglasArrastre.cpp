// The drop rules of the builder's labels, checked as plain functions: every kind of
// source against every kind of target, the highlight while dragging, and the packing
// of the labels.
#include "queries/ui/ReglasArrastre.h"
#include "sales/CamposVentas.h"
#include <QStringList>
#include <gtest/gtest.h>
#include <vector>

namespace {

// The level and figure rules share the Casilla mode and differ only in their two colors; the
// filter rule's colors are zero, as a filled filter is expected to rest in the dropped source's
// color, not in a rule color.
const ReglaEtiqueta kNivel{ReglaEtiqueta::Modo::Casilla, kColorCifra, kColorDimension};
const ReglaEtiqueta kCifra{ReglaEtiqueta::Modo::Casilla, kColorDimension, kColorCifra};
const ReglaEtiqueta kFiltro{ReglaEtiqueta::Modo::Filtro, 0, 0};

// A button's field name travels in nombre; its tag slot is set to "C", which the drop checks never
// read, since an accepted button drop takes nombre as the new tag.
FuenteArrastre Boton(const char* nombre, const char* titulo, quint32 color) {
    return {ClaseFuente::Boton, nombre, titulo, QStringLiteral("C"), color};
}
// A label source carries the field it holds as its tag, and that tag, not nombre, is what an
// accepted drop copies.
FuenteArrastre Etiqueta(const char* nombre, const char* campo, const char* titulo, quint32 color) {
    return {ClaseFuente::Etiqueta, nombre, titulo, campo, color};
}
EstadoEtiqueta Lleno(const char* campo, const char* titulo, quint32 color) { return {titulo, campo, color}; }

const FuenteArrastre kDimension = Boton("F_ClaCli", "Cte/Prv", kColorDimension);
const FuenteArrastre kMedida = Boton("F_Costo", "Costo", kColorCifra);
const FuenteArrastre kNivelLleno = Etiqueta("N3", "F_LinPro", "Linea", kColorDimension);
const FuenteArrastre kCifraLlena = Etiqueta("C2", "F_VtaNet", "Imp.Net", kColorCifra);
const FuenteArrastre kFiltroLleno = Etiqueta("CamFil", "F_ClaPro", "Producto", kColorDimension);
const FuenteArrastre kAjena{};  // a drag that is not this builder's

// One row of the acceptance table: a source, a target rule, its name and current state, whether it
// is shown, and the three expected outcomes.
struct Caso {
    const char* nombre;
    FuenteArrastre fuente;
    const ReglaEtiqueta* regla;
    const char* destino;
    EstadoEtiqueta estado;
    bool visible;
    bool acepta;
    // std::nullopt means ColorAlEntrar must leave the highlight alone, as for a label over itself,
    // a hidden target, a drag from elsewhere, or a label dropped on a filter.
    std::optional<quint32> resaltado;
};

// A filled level or figure refuses any drop, while a filled filter accepts a button and is
// replaced; a level also takes a filter's label.
TEST(ReglasArrastre, TablaDeAceptacion) {
    const EstadoEtiqueta vacia;
    const EstadoEtiqueta n1Lleno = Lleno("F_StsCli", "Status", kColorDimension);
    const EstadoEtiqueta c1Lleno = Lleno("F_Unidad", "Unidades", kColorCifra);
    const std::vector<Caso> casos = {
        {"dimension en nivel vacío", kDimension, &kNivel, "N1", vacia, true, true, kColorVerde},
        {"medida en nivel vacío", kMedida, &kNivel, "N2", vacia, true, false, kColorRojo},
        {"dimension en nivel lleno", kDimension, &kNivel, "N1", n1Lleno, true, false, kColorRojo},
        {"medida en cifra vacía", kMedida, &kCifra, "C1", vacia, true, true, kColorVerde},
        {"dimension en cifra vacía", kDimension, &kCifra, "C1", vacia, true, false, kColorRojo},
        {"medida en cifra llena", kMedida, &kCifra, "C1", c1Lleno, true, false, kColorRojo},
        {"nivel lleno a nivel vacío", kNivelLleno, &kNivel, "N1", vacia, true, true, kColorVerde},
        {"cifra llena a nivel vacío", kCifraLlena, &kNivel, "N4", vacia, true, false, kColorRojo},
        {"nivel lleno a cifra vacía", kNivelLleno, &kCifra, "C3", vacia, true, false, kColorRojo},
        {"etiqueta sobre sí misma", kNivelLleno, &kNivel, "N3", Lleno("F_LinPro", "Linea", kColorDimension), true,
         false, std::nullopt},
        {"filtro lleno a nivel vacío", kFiltroLleno, &kNivel, "N1", vacia, true, true, kColorVerde},
        {"medida en cifra oculta", kMedida, &kCifra, "C3", vacia, false, false, std::nullopt},
        {"arrastre ajeno", kAjena, &kNivel, "N1", vacia, true, false, std::nullopt},
        {"boton en filtro vacío", kDimension, &kFiltro, "CamFil", vacia, true, true, kColorVerde},
        {"medida en filtro lleno (reemplaza)", kMedida, &kFiltro, "CamFil", Lleno("F_ClaCli", "Cte/Prv", kColorDimension),
         true, true, kColorVerde},
        {"etiqueta en filtro", kNivelLleno, &kFiltro, "CamFil", vacia, true, false, std::nullopt},
    };
    for (const Caso& c : casos) {
        // Names the failing row in gtest's output, since all rows share one set of assertions.
        SCOPED_TRACE(c.nombre);
        // AceptaFuente, ColorAlEntrar and Suelta each judge the same inputs, so the row checks
        // that the quick test, the highlight and the drop agree.
        EXPECT_EQ(AceptaFuente(*c.regla, c.estado, c.visible, c.fuente), c.acepta);
        EXPECT_EQ(ColorAlEntrar(*c.regla, c.estado, c.visible, c.destino, c.fuente), c.resaltado);
        const ResultadoSoltar r = Suelta(*c.regla, c.estado, c.visible, c.fuente);
        EXPECT_EQ(r.aceptado, c.acepta);
        if (c.acepta) {
            EXPECT_EQ(r.destino.titulo, c.fuente.titulo);
            // a button gives its name, a label the field it holds
            EXPECT_EQ(r.destino.tag, c.fuente.clase == ClaseFuente::Boton ? c.fuente.nombre : c.fuente.tag);
            EXPECT_EQ(r.destino.color, c.fuente.color);
            EXPECT_EQ(r.vaciaFuente, c.fuente.clase == ClaseFuente::Etiqueta);
            // After an accepted drop a filter rests in the source's color and any other target in
            // its rule's colorRestaura.
            EXPECT_EQ(ColorEnReposo(*c.regla, r.destino), c.regla == &kFiltro ? c.fuente.color : c.regla->colorRestaura);
        } else {
            // a refused drop leaves the label as it was, its highlight undone
            EXPECT_EQ(r.destino.titulo, c.estado.titulo);
            EXPECT_EQ(r.destino.tag, c.estado.tag);
            EXPECT_FALSE(r.vaciaFuente);
            // A refused drop rests the target in kColorBlanco when empty, else in its own color,
            // undoing the red highlight.
            EXPECT_EQ(ColorEnReposo(*c.regla, c.estado), c.estado.Vacia() ? kColorBlanco : c.estado.color);
        }
    }
}

// Removing a dragged item empties its origin only when it is a label, the filter's included; a
// button or a drag from elsewhere keeps its place.
TEST(ReglasArrastre, QuitarVaciaSoloEtiquetas) {
    EXPECT_TRUE(SeVaciaAlQuitar(kNivelLleno));
    EXPECT_TRUE(SeVaciaAlQuitar(kFiltroLleno));
    EXPECT_FALSE(SeVaciaAlQuitar(kDimension));
    EXPECT_FALSE(SeVaciaAlQuitar(kAjena));
}

// Nothing stops one field from being dropped into two levels: both levels end with tag F_ClaCli.
TEST(ReglasArrastre, ElMismoCampoEnDosNiveles) {
    EstadoEtiqueta n1, n2;
    n1 = Suelta(kNivel, n1, true, kDimension).destino;
    n2 = Suelta(kNivel, n2, true, kDimension).destino;
    EXPECT_EQ(n1.tag, QStringLiteral("F_ClaCli"));
    EXPECT_EQ(n2.tag, QStringLiteral("F_ClaCli"));
}

// Every fill pattern of four labels: closing the gaps leaves the filled labels first,
// in their former order, and the rest empty.
TEST(ReglasArrastre, RecorreCamposCierraHuecos) {
    // The 16 values of patron are every subset of four labels; bit i fills label i. For patron 5
    // (binary 0101) labels 0 and 2 are filled, so after closing the expected tags are F_X0, F_X2
    // and two empty labels.
    for (int patron = 0; patron < 16; ++patron) {
        std::array<EstadoEtiqueta, 4> e;
        QStringList esperado;
        for (int i = 0; i < 4; ++i)
            if (patron & (1 << i)) {
                const QString campo = QStringLiteral("F_X%1").arg(i);
                e[size_t(i)] = {QStringLiteral("T%1").arg(i), campo, kColorDimension};
                esperado << campo;
            }
        CierraEtiquetas(e);
        SCOPED_TRACE(patron);
        for (int i = 0; i < 4; ++i) {
            if (i < esperado.size()) {
                EXPECT_EQ(e[size_t(i)].tag, esperado[i]);
                // The title is rebuilt from the tag's digit, so this checks that each title moves
                // together with its tag.
                EXPECT_EQ(e[size_t(i)].titulo, QStringLiteral("T") + esperado[i].mid(3));
            } else {
                EXPECT_TRUE(e[size_t(i)].Vacia());
                EXPECT_EQ(e[size_t(i)].tag, kTagVacio);
                EXPECT_EQ(e[size_t(i)].color, kColorBlanco);
            }
        }
    }
}

}  // namespace

// A label the closing is told to remove goes (the first one too), and the gap it
// leaves closes with the others.
TEST(ReglasArrastre, ElCierreQuitaLoQueSeLeIndica) {
    // The predicate marks for removal every label whose tag is F_Q.
    const auto quita = [](const EstadoEtiqueta& e) { return e.tag == QLatin1String("F_Q"); };
    struct Caso {
        QString antes, despues;  // tags' letters, '-' empty
    };
    // Traced from the first case: A-QB loses Q, and A and B close up to AB--; QQQQ shows that
    // removing every label leaves all four empty.
    const Caso casos[] = {
        {"A-QB", "AB--"}, {"QA--", "A---"}, {"-QAB", "AB--"}, {"QQQQ", "----"}, {"A-B-", "AB--"}, {"ABQC", "ABC-"},
    };
    auto fila = [](const QString& letras) {
        std::array<EstadoEtiqueta, 4> e;
        for (int i = 0; i < 4; ++i)
            if (letras[i] != QLatin1Char('-'))
                e[size_t(i)] = {letras.mid(i, 1), QStringLiteral("F_") + letras[i], kColorDimension};
        return e;
    };
    auto letras = [](const std::array<EstadoEtiqueta, 4>& e) {
        QString r;
        // Turns labels back into letters: '-' for an empty one, else its tag without the
        // two-character F_ prefix.
        for (const auto& x : e) r += x.Vacia() ? QStringLiteral("-") : x.tag.mid(2);
        return r;
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.antes.toStdString());
        auto e = fila(c.antes);
        CierraEtiquetas(e, quita);
        EXPECT_EQ(letras(e), c.despues);
    }
}
