#pragma once
#include "queries/FiltroConsulta.h"
#include "queries/PlanNiveles.h"
#include <QDate>
#include <QString>
#include <array>
#include <vector>

// A sales query as the builder composes it and as the run, the saved queries and
// the description of its result window read it. The builder window fills it from its
// controls; the engine, the saved-query record and the description take it by value
// and never look at the window.

enum class TipoConsulta { Periodo = 0, Comparativa = 1, Anual = 2 };

// A level or measure label. Empty: no field (the label shows nothing).
struct CampoConsulta {
    QString campo;   // the field button's name (F_ClaCli, F_VtaNet, ...)
    QString titulo;  // the caption the label shows, the column title of the results
    QChar grupo;     // the field button's group: 'C' clients/suppliers, 'P' products,
                     // 'F' documents, 'S' measures
    bool Vacio() const { return campo.trimmed().isEmpty(); }
};

// One filter row: the nine text cells of the filter grid, as stored with a saved
// query (the layout queries/FiltroConsulta.h reads): 4 caption, 5 operator, 6 value
// (an SQL literal for type "C"), 7 field expression, 8 type letter "C", "V" or "N".
using FilaFiltro = FilaNueveCeldas;

struct ConsultaVentas {
    std::array<CampoConsulta, 4> niveles{};  // N1..N4, gaps closed (CierraHuecos)
    std::array<CampoConsulta, 4> cifras{};   // C1..C4

    TipoConsulta tipo = TipoConsulta::Periodo;  // Op_Con
    QDate fi, ff;      // T_FI, T_FF
    QDate fic, ffc;    // T_FIC, T_FFC (comparative second range)
    QDate mesIni, mesFin;  // DTPicker1, DTPicker2 (annual, first day of each month)

    int base = 1;          // Op_Mod: 0 "Movs. al Inv.", 1 "Módulos"
    int remisiones = 0;    // Op_CR: 0 "-Rem", 1 "+Rem"
    int kits = 0;          // Op_TP: 0 "K/G", 1 "Com."
    bool vistasEspeciales = false;  // Ch_CI, Op_CR and Op_TP enabled ("Ventas" alone)
    bool invertidas = false;        // Ch_CI "Ver cifras invertidas"

    // Concepts: the numbers of the selected items of Ls_Con, in list order, and the
    // shortcut boxes as ticked.
    std::vector<int> conceptos;
    bool todos = false, ventas = false, compras = false;  // Ch_Sel, Ch_Fac, Ch_Com

    std::vector<FilaFiltro> filtros;  // G_Fil rows

    // The levels in use: up to the last one with a field (NivelesEnUso).
    int NumNiveles() const {
        return NivelesEnUso<CampoConsulta>(niveles, [](const CampoConsulta& x) { return x.Vacio(); });
    }
    // The levels and the measures close their gaps (CierraHuecos).
    void CierraHuecos() {
        const auto vacio = [](const CampoConsulta& x) { return x.Vacio(); };
        ::CierraHuecos<CampoConsulta>(niveles, vacio);
        ::CierraHuecos<CampoConsulta>(cifras, vacio);
    }
};
