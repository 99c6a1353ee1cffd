#pragma once
// Small result tables written as the builders leave them: the deepest rows are
// given, the subtotal rows and the total row are summed from them here, with the
// order columns as the inserts write them (0 up to the row's level, 99999 below).
#include "core/db/Conexion.h"
#include "core/db/Recordset.h"
#include <QString>
#include <QStringList>
#include <QVariant>
#include <array>
#include <map>
#include <vector>

struct FilaRes {
    int nv = 0;
    std::array<QVariant, 4> n{};  // codes; a null QVariant is a Null code
    QString nm;
    std::vector<double> c;  // measures F_C1.. (or F_M1..F_M13)
    QString rcv = QStringLiteral("M");
};

inline QString ClaveTexto(const QVariant& v) { return v.isNull() ? QStringLiteral("\x01<null>") : v.toString(); }

// Every level from the deepest rows: level l groups by codes 1..l and, where the
// level groups by party, by F_RCV; a level that does not keeps "M". The total row
// sums the level-1 rows.
inline std::vector<FilaRes> ArmaResultado(int niveles, const std::vector<FilaRes>& hojas,
                                          std::array<bool, 4> parte = {}) {
    std::vector<FilaRes> r;
    for (FilaRes h : hojas) {
        h.nv = niveles;
        for (int j = niveles; j < 4; ++j) h.n[size_t(j)] = QString();
        if (!parte[size_t(niveles - 1)]) h.rcv = QStringLiteral("M");
        r.push_back(h);
    }
    for (int l = niveles - 1; l >= 1; --l) {
        std::map<QString, FilaRes> grupos;
        std::vector<QString> orden;
        for (const FilaRes& h : hojas) {
            QString k;
            for (int j = 0; j < l; ++j) k += ClaveTexto(h.n[size_t(j)]) + QLatin1Char('|');
            if (parte[size_t(l - 1)]) k += h.rcv;
            auto it = grupos.find(k);
            if (it == grupos.end()) {
                FilaRes g;
                g.nv = l;
                for (int j = 0; j < 4; ++j) g.n[size_t(j)] = j < l ? h.n[size_t(j)] : QVariant(QString());
                g.nm = QStringLiteral("G") + k;
                g.c.assign(h.c.size(), 0);
                g.rcv = parte[size_t(l - 1)] ? h.rcv : QStringLiteral("M");
                it = grupos.emplace(k, g).first;
                orden.push_back(k);
            }
            for (size_t i = 0; i < h.c.size(); ++i) it->second.c[i] += h.c[i];
        }
        for (const QString& k : orden) r.push_back(grupos[k]);
    }
    FilaRes t;
    t.nv = 9;
    for (auto& x : t.n) x = QString();
    t.nm = QStringLiteral("TOTAL CONSULTA");
    t.rcv = QStringLiteral("Z");
    t.c.assign(hojas.empty() ? 0 : hojas[0].c.size(), 0);
    bool hay = false;
    for (const FilaRes& f : r)
        if (f.nv == 1) {
            hay = true;
            for (size_t i = 0; i < f.c.size(); ++i) t.c[i] += f.c[i];
        }
    if (hay) r.push_back(t);
    return r;
}

// Writes the rows into a result table (TB_ResPer, TB_ResCom, TB_ResAnu or TB_ResCxc).
inline void Escribe(Conexion& cn, const QString& tabla, const std::vector<FilaRes>& filas) {
    QStringList cifras;
    if (tabla == QLatin1String("TB_ResAnu"))
        for (int m = 1; m <= 13; ++m) cifras << QStringLiteral("F_M%1").arg(m);
    else if (tabla == QLatin1String("TB_ResCom"))
        cifras = {QStringLiteral("F_C1"), QStringLiteral("F_C2"), QStringLiteral("F_Df"), QStringLiteral("F_Pr")};
    else
        for (int k = 1; k <= (tabla == QLatin1String("TB_ResCxc") ? 8 : 4); ++k) cifras << QStringLiteral("F_C%1").arg(k);
    const bool ventas = tabla != QLatin1String("TB_ResCxc");
    QStringList cols{QStringLiteral("F_Nv"), QStringLiteral("F_N1"), QStringLiteral("F_N2"), QStringLiteral("F_N3"),
                     QStringLiteral("F_N4"), QStringLiteral("F_Nm")};
    cols += cifras;
    cols << QStringLiteral("F_O1") << QStringLiteral("F_O2") << QStringLiteral("F_O3") << QStringLiteral("F_O4");
    if (ventas) cols << QStringLiteral("F_RCV");
    QStringList marcas;
    for (int i = 0; i < cols.size(); ++i) marcas << QStringLiteral("?");
    Transaccion t(cn);
    cn.Ejecuta(QStringLiteral("DELETE FROM %1").arg(tabla));
    const QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                            .arg(tabla, cols.join(QLatin1Char(',')), marcas.join(QLatin1Char(',')));
    for (const FilaRes& f : filas) {
        Parametros p{f.nv};
        for (const QVariant& v : f.n) p.push_back(v);
        p.push_back(f.nm);
        for (int i = 0; i < cifras.size(); ++i) p.push_back(i < int(f.c.size()) ? QVariant(f.c[size_t(i)]) : QVariant(0.0));
        for (int k = 1; k <= 4; ++k) p.push_back(f.nv == 9 ? 99999 : (k <= f.nv ? 0 : 99999));
        if (ventas) p.push_back(f.rcv);
        cn.Ejecuta(sql, p);
    }
    t.Confirma();
}
