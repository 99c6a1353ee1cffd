#pragma once
#include <QString>
#include <QStringList>
#include <array>
#include <vector>

// The five designs of result window. The design fixes the window's name, caption and
// layout, the width of its figures and the captions of its directions; what it
// shows in them comes with the description.
enum class TipoResultado {
    Anual,        // For_ResAnu
    Comparativa,  // For_ResCom
    Periodo,      // For_ResPer
    Conceptos,    // For_ResCon
    Antiguedad,   // For_ResAnt
};

// One level of the leveled grid.
struct NivelResultado {
    QString titulo;         // heading of the level's code column; "" when the level is not used
    int ancho = 60;         // width in pixels of that column
    bool fecha = false;     // a date level: ordered by the day number in its order column
    bool porParte = false;  // its groups are told apart by their party too (F_RCV), shown in its colour
    quint32 color = 0;      // text colour of its rows (OLE &H00BBGGRR)
};

// A column of figures of the result table and its heading.
struct CifraResultado {
    QString campo;
    QString titulo;
};

// An order option: its caption, the column of the result table it orders by,
// whether it can be chosen, whether it is chosen as the window opens.
struct OpcionOrden {
    QString titulo;
    QString campo;
    bool habilitada = false;
    bool marcada = false;
};

// What a result window shows of a finished run, whichever analysis ran it: the
// result table, its levels, its columns of figures with their headings, the order
// options, the title lines of prints and exports and the labels of the window's
// design. Each analysis writes the description of its own run (sales/ResultadoVentas,
// receivables/ResultadoCxc); the result windows only show it, and know no builder,
// no builder's field and none of the inputs the texts were made from. The run has
// already written whatever the window shows: the window writes nothing.
struct ConsultaResultado {
    TipoResultado tipo = TipoResultado::Periodo;
    QString tabla;  // the result table of the work database the run wrote
    // The table's rows carry their party (F_RCV), and a row whose level-1 group has
    // no row of its own is not shown.
    bool conParte = false;
    std::array<NivelResultado, 4> niveles{};
    // The colours of the rows of a party level by their party.
    quint32 colorCliente = 0xC00000, colorProveedor = 0x4000, colorOtro = 0x400040;
    std::vector<CifraResultado> cifras;  // the figures shown, in column order
    std::vector<OpcionOrden> orden;      // the order options, in order
    // The title lines of prints and exports; the person's own title goes second.
    QStringList titulos;
    // The labels of the window's design beside the total: the measure of the annual
    // window (L_Cifra), the two ranges of the comparative one (L_F1, L_F2).
    QStringList etiquetas;

    // The levels in use, as the analysis counted them for its run (its query's
    // NumNiveles).
    int numNiveles = 0;

    // The text colour of each level, and the party colours from the program's colour
    // table (entries 8 clients, 10 suppliers, 11 anything else).
    void PonColores(const std::array<quint32, 4>& niveles, const std::array<quint32, 12>& tabla);
};
