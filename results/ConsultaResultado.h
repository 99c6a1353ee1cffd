#pragma once
#include <QDate>
#include <QString>
#include <QStringList>
#include <array>

// The five kinds of result window, each over its result table of the work database.
enum class TipoResultado {
    Anual,        // For_ResAnu, TB_ResAnu
    Comparativa,  // For_ResCom, TB_ResCom
    Periodo,      // For_ResPer, TB_ResPer
    Conceptos,    // For_ResCon, TB_ResCxc
    Antiguedad,   // For_ResAnt, TB_ResCxc
};

// A finished run as its result window reads it, whichever builder ran it: the
// levels (caption, code column width, whether the level is a date ordered by its day
// number), the measure captions, the party flags and text colours of the levels, the
// dates, options and filter count that the titles name. Each analysis turns its own
// finished run into one; the result windows know no builder and no builder's field.
// The run has already written whatever the window shows: the window writes nothing.
struct ConsultaResultado {
    TipoResultado tipo = TipoResultado::Periodo;
    std::array<QString, 4> titulos{};  // level captions; "" unused
    std::array<int, 4> anchos{60, 60, 60, 60};  // width in pixels of each level's code column
    std::array<bool, 4> fechas{};      // a date level: ordered by the day number in its order column
    std::array<QString, 4> cifras{};   // measure captions C1..C4 (receivables: C1 only)
    std::array<bool, 4> nivelCVM{};    // sales: level grouped by party
    std::array<quint32, 4> colores{};  // text colour of each level (OLE &H00BBGGRR)
    quint32 colorCliente = 0xC00000, colorProveedor = 0x4000, colorOtro = 0x400040;  // V_Colores 8, 10, 11

    QDate fi, ff;          // T_FI, T_FF (period, first comparative range, by-concept range)
    QDate fic, ffc;        // T_FIC, T_FFC (second comparative range)
    QDate mesIni, mesFin;  // DTPicker1, DTPicker2 (annual)
    QDate fc, fr;          // T_FC, T_FR (aging)
    int filtros = 0;       // rows of the builder's filter grid

    bool porVencimiento = false;  // aging by due date
    bool porcentajes = false;     // aging buckets as percentages of the balance
    QString dias;                 // days per aging period, as typed
    QStringList titRangos;        // aging captions 0..7

    // The last level whose caption is not empty (0 when none).
    int NumNiveles() const;
    bool EsVentas() const { return tipo == TipoResultado::Anual || tipo == TipoResultado::Comparativa ||
                                   tipo == TipoResultado::Periodo; }

    // The colours from the program's colour table (entries 8 clients, 10 suppliers,
    // 11 anything else) and the text colour of each level.
    void PonColores(const std::array<quint32, 4>& niveles, const std::array<quint32, 12>& tabla);
};
