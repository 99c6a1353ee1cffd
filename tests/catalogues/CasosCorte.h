#pragma once
// The cut of sub-classification codes 1 to 5 as a table of cases that the import's
// tests and the generation's tests both run: one rule, one table. The expected
// codes are written out by hand from the rule.
#include "core/DisenoSubCls.h"
#include <QString>
#include <array>
#include <optional>
#include <vector>

namespace CasosCorte {

struct Diseno {
    const char* nombre;
    int num;
    std::array<int, 6> ini, lon;  // index 0 unused
    DisenoSubCls Sesion() const {
        DisenoSubCls d;
        d.num = num;
        d.ini = ini;
        d.lon = lon;
        return d;
    }
};

using Codigo = std::optional<QString>;  // nullopt: Null

struct Caso {
    int diseno;  // index into Disenos()
    Codigo fuente;
    std::array<Codigo, 5> codigos;
};

inline const std::vector<Diseno>& Disenos() {
    static const std::vector<Diseno> d{
        // Count 2: code 1 characters 1-2, code 2 characters 2-5; 3 to 5 have a cut but lie beyond the count.
        {"count 2", 2, {0, 1, 2, 3, 1, 1}, {0, 2, 4, 1, 1, 1}},
        // Count 5 with holes: code 3 has no start, code 4 no length, code 5 starts at 9.
        {"count 5, holes", 5, {0, 3, 4, 0, 1, 9}, {0, 2, 5, 3, 0, 1}},
        // Count 0: nothing is cut whatever the starts and lengths.
        {"count 0", 0, {0, 1, 1, 1, 1, 1}, {0, 1, 1, 1, 1, 1}},
        // A count above 5 cuts all five.
        {"count 7", 7, {0, 1, 2, 3, 4, 5}, {0, 1, 1, 1, 1, 1}},
    };
    return d;
}

inline const std::vector<Caso>& Casos() {
    const QString b5(5, QLatin1Char(' '));
    const QString vacio = QLatin1String("");
    static const std::vector<Caso> c{
        {0, QStringLiteral("ABCDE"), {QStringLiteral("AB"), QStringLiteral("BCDE"), b5, b5, b5}},
        // Fewer characters than the length: what remains; past the end: the empty text.
        {0, QStringLiteral("AB"), {QStringLiteral("AB"), QStringLiteral("B"), b5, b5, b5}},
        {0, QStringLiteral("A"), {QStringLiteral("A"), vacio, b5, b5, b5}},
        // Blanks are part of the source: cut as stored, never trimmed or padded.
        {0, QStringLiteral(" B  "), {QStringLiteral(" B"), QStringLiteral("B  "), b5, b5, b5}},
        {0, b5, {QStringLiteral("  "), QStringLiteral("    "), b5, b5, b5}},
        {0, QStringLiteral("ñu"), {QStringLiteral("ñu"), QStringLiteral("u"), b5, b5, b5}},
        {0, std::nullopt, {std::nullopt, std::nullopt, b5, b5, b5}},
        {1, QStringLiteral("AB123"), {QStringLiteral("12"), QStringLiteral("23"), b5, b5, vacio}},
        {1, QStringLiteral("AB"), {vacio, vacio, b5, b5, vacio}},
        {1, std::nullopt, {std::nullopt, std::nullopt, b5, b5, std::nullopt}},
        {2, QStringLiteral("ABCDE"), {b5, b5, b5, b5, b5}},
        {2, std::nullopt, {b5, b5, b5, b5, b5}},
        {3, QStringLiteral("ABCDE"), {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D"),
                                      QStringLiteral("E")}},
        {3, QStringLiteral("XY"), {QStringLiteral("X"), QStringLiteral("Y"), vacio, vacio, vacio}},
    };
    return c;
}

inline QString Muestra(const Codigo& c) { return c ? QLatin1Char('"') + *c + QLatin1Char('"') : QStringLiteral("<Null>"); }

}  // namespace CasosCorte
