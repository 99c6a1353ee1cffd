#pragma once
#include <QChar>
#include <QDate>
#include <QString>
#include <QStringList>
#include <array>

// What the receivables and payables builder hands to its result window after a
// run: the query as its controls held it and the aging captions of the run. The
// builder fills it; the window never looks at the builder.
struct ConsultaCxcResultado {
    struct Nivel {
        QString campo;   // the level label's field (F_ClaCli, F_FecApl, F_Refer, F_TipMov ...); "" unused
        QString titulo;  // its caption, the heading of the level's code column
        QChar grupo;     // the field button's group: 'P' products, anything else parties/documents
    };

    bool proveedores = false;  // Op_CXC: false "CXC" clients, true "CXP" suppliers
    bool antiguedad = false;   // Op_Con: true "Antigüedad de Saldos", false "Por Concepto"
    std::array<Nivel, 4> niveles{};  // N1..N4, gaps closed
    QString cifra;         // C1: caption of the measure
    QString campoCifra;    // C1: its field
    QDate fi, ff;          // T_FI, T_FF: application dates of the by-concept kind
    QDate fc, fr;          // T_FC, T_FR: cut-off and reference dates of the aging
    bool porVencimiento = false;  // Op_Fec: false "Aplicación", true "Vencimiento"
    bool porcentajes = false;     // Op_Cif: false "Montos", true "Porcentajes"
    QString dias;                 // T_Dias as typed: days per aging period
    int filtros = 0;              // rows of the filter grid G_Fil
    QStringList titRangos;        // captions of the aging columns: "Saldo", "Corr.", six ranges

    int NumNiveles() const {
        int n = 0;
        for (int i = 0; i < 4; ++i)
            if (!niveles[i].titulo.isEmpty()) n = i + 1;
        return n;
    }
};
