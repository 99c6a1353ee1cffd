#pragma once
#include "queries/FiltroConsulta.h"
#include "queries/PlanNiveles.h"
#include <QDate>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <variant>
#include <vector>

// A receivables or payables query as the builder composes it and as the run, the
// saved queries and the result windows read it. The builder window fills it from
// its controls; the engine, the saved-query record and the result windows take it
// by value and never look at the window.

enum class ParteCxc { Clientes = 0, Proveedores = 1 };    // Op_CXC: "CXC", "CXP"
enum class TipoCxc { Antiguedad = 0, PorConcepto = 1 };   // Op_Con
enum class BaseFechaCxc { Aplicacion = 0, Vencimiento = 1 };  // Op_Fec
enum class ImportesCxc { Montos = 0, Porcentajes = 1 };   // Op_Cif

// A level or measure label: the field button's name and the caption it showed.
struct CampoNivelCxc {
    QString campo;
    QString titulo;
    bool Vacio() const { return campo.trimmed().isEmpty() || titulo.trimmed().isEmpty(); }
};

// One filter row: the five text cells of the filter grid (the layout
// queries/FiltroConsulta.h reads): 1 caption, 2 operator, 3 value (an SQL text
// literal, or a list of them, for type "C"), 4 field expression (the field, or
// "Sum(" field ")" for a measure), 5 type letter "C", "V" or "N".
using FilaFiltroCxc = FilaCincoCeldas;

struct ConsultaCxc {
    ParteCxc parte = ParteCxc::Clientes;
    TipoCxc tipo = TipoCxc::Antiguedad;
    std::array<CampoNivelCxc, 4> niveles{};  // N1..N4
    CampoNivelCxc cifra;                     // C1: F_Import or F_ImpME

    QDate fi, ff;  // T_FI, T_FF: application dates (by concept)
    QDate fc, fr;  // T_FC, T_FR: cut-off and reference dates (aging)
    BaseFechaCxc baseFecha = BaseFechaCxc::Vencimiento;
    QString dias = QStringLiteral("30");  // T_Dias as typed
    ImportesCxc importes = ImportesCxc::Montos;

    bool todos = false;           // Ch_Sel
    std::vector<int> conceptos;   // the numbers of the selected concepts, in list order
    std::vector<FilaFiltroCxc> filtros;  // G_Fil rows

    // "C" clients, "V" suppliers: the party letter of the movements and concepts.
    QString Letra() const { return parte == ParteCxc::Clientes ? QStringLiteral("C") : QStringLiteral("V"); }
    // The levels in use: up to the last one with a field and a caption (NivelesEnUso);
    // a run closes the gaps first (Compacta).
    int NumNiveles() const;
    // The levels close their gaps (CierraHuecos) keeping their order, and no level
    // keeps a field its kind has no place for (NivelFueraDeTipo).
    void Compacta();
};

// Whether a level of the field `campo` (blanks around it ignored) has no place in a
// query of the kind `tipo`: the aging has no concept level.
bool NivelFueraDeTipo(TipoCxc tipo, const QString& campo);

// The operators of the filter list, in its order; the first is the default.
const QStringList& OperadoresCxc();

// Bucket width of the aging: the leading number of T_Dias to the nearest whole
// number (halves to the even one).
int DiasPeriodo(const QString& texto);

// Day limits and captions of the aging columns for the bucket width d: limites[1..5]
// d..5d and limites[6] 1000d (limites[0] unused); titulos[0..7] the captions of
// F_C1..F_C8: "Saldo", "Corr.", "1-d", "(d+1)-2d", …, "(5d+1) ó mas".
struct RangosSaldo {
    std::array<qint64, 7> limites{};
    QStringList titulos;
};
RangosSaldo ArmaRangosSaldo(int d);

// The date clamp: an end date (T_FF) outside [min, max] becomes max, a start date
// (T_FI) min; the cut-off and reference dates are held inside the range on the side
// they left. A run clamps the pair of its kind; `todas` clamps both pairs (a party
// switch). Answers whether anything changed.
bool AjustaFechas(ConsultaCxc& c, const QDate& min, const QDate& max, bool todas = false);


// ---- Filter rows as the builder adds them --------------------------------------

// Checks a row as "Añadir" does and builds its cells, or says why it is refused. A
// value holding "@" or "|" is refused: the saved query could not be opened again. A
// due date must read as dd/mm/yyyy (each item of a "Lista"); it is stored in that
// form, quoted. A pattern (LIKE, NOT LIKE) on it stays as typed: it is matched
// against the dates as the grid shows them ("%/2013").
// The characters no cell of a receivables filter row may hold: the stored filter text
// is cut at its first "|" as well as split at every "@".
inline const QString kSeparadoresCxc = QStringLiteral("@|");
std::variant<FilaFiltroCxc, RechazoConsulta> ArmaFilaFiltroCxc(const CampoFiltro& campo, const QString& operador, const QString& valor);

// The lookup "?" opens for the field (For_Ayuda kind: 1 clients, 3 salespeople,
// 4 client sub-classification, 7 suppliers, 8 supplier sub-classification), or its
// refusal. After a refusal with TrasRechazo::FocoValor the focus goes to the
// value box.
AyudaFiltro AyudaDeFiltroCxc(const CampoFiltro& campo, ParteCxc parte);
