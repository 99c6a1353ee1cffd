#pragma once
#include <QDate>
#include <QString>
#include <array>
#include <utility>
#include <vector>

class Conexion;

// The start state and the fixed sets of the sales builder's options: its initial
// dates, the concepts of the "Ventas" and "Compras" shortcuts, the texts of the
// concept list's items.

// Concepts selected by the "Ventas" and "Compras" shortcuts.
inline constexpr std::array<int, 4> kConceptosVenta{2, 4, 51, 56};
inline constexpr std::array<int, 4> kConceptosCompra{1, 5, 52, 57};

// The text of an item of the concept list ("2  -  Ventas", "100  -  Salida por
// ajuste"); the list keeps each item's number beside it, never reading it back.
QString TextoConcepto(int numero, const QString& descripcion);
// The concepts of inventory movements as the list shows them, in number order:
// number and description.
std::vector<std::pair<int, QString>> ConceptosInventario(Conexion& base);

// The builder's dates when it opens, from today, each kept inside the permitted
// range [min, max]: an end date outside it becomes max (the month picker the first
// of max's month), a start date min, whichever side it left.
struct FechasVentas {
    QDate fi, ff;          // first day of this month .. today
    QDate fic, ffc;        // the same one year earlier (a missing day: the month's last)
    QDate mesIni, mesFin;  // the twelve months up to this one, first days
};
FechasVentas FechasIniciales(const QDate& hoy, const QDate& min, const QDate& max);

// Calendar months from a to b (year × 12 + month; days ignored; negative when b is
// earlier).
int MesesEntre(const QDate& a, const QDate& b);

// A date kept inside the permitted range: outside it becomes `reemplazo`.
QDate DentroDeRango(const QDate& d, const QDate& min, const QDate& max, const QDate& reemplazo);
