// Serial number and batch of a line, answered from the company's serial and batch
// tables read once per run (see LecturasSAE.h). The keys of a line go exactly as the
// line holds them (already cleaned), compared as the accounting database compares
// them.
#include "import/LecturasSAE.h"
#include "import/sae/ConexionSAE.h"
#include "import/FilaFactura.h"
#include "import/Importacion.h"
#include "core/Rutinas.h"
#include "import/sae/SentenciaSAE.h"
#include "import/sae/ValorSAE.h"
#include <QtEndian>

namespace {

// The engine ignores trailing blanks when it compares texts.
QByteArray SinBlancosFinales(QByteArray b) {
    qsizetype n = b.size();
    while (n > 0 && b[n - 1] == ' ') --n;
    b.truncate(n);
    return b;
}

void AgregaNumero(QByteArray& k, qint64 v) {
    char b[8];
    qToLittleEndian(v, b);
    k.append(b, 8);
}

void AgregaTexto(QByteArray& k, const QByteArray& t) {
    AgregaNumero(k, t.size());
    k.append(t);
}

}  // namespace

QByteArray TablaSeries::Llave(QByteArray producto, QByteArray documento, qint64 concepto, qint64 almacen) {
    // Each text with its length before it: no byte of a key can run into the next.
    QByteArray k;
    const QByteArray p = SinBlancosFinales(std::move(producto)), d = SinBlancosFinales(std::move(documento));
    k.reserve(p.size() + d.size() + 32);
    AgregaTexto(k, p);
    AgregaTexto(k, d);
    AgregaNumero(k, concepto);
    AgregaNumero(k, almacen);
    return k;
}

TablaSeries::TablaSeries(ConexionSAE& cn, const QString& tabla) {
    CursorSAE c = cn.Consulta(QStringLiteral("SELECT CVE_ART, CVE_DOC, TIP_MOV, ALMACEN, NUM_SER FROM ") + tabla +
                              QStringLiteral(" ORDER BY NUM_SER"));
    while (c.Siguiente()) {
        const std::optional<QByteArray> art = c.Bytes(0), doc = c.Bytes(1);
        const std::optional<qint64> tip = c.Entero(2), alm = c.Entero(3);
        // "col = value" is never true for a Null column.
        if (!art || !doc || !tip || !alm) continue;
        // The first row in NUM_SER order answers; later rows of the key change nothing.
        QByteArray k = Llave(*art, *doc, *tip, *alm);
        if (!series_.contains(k)) series_.insert(std::move(k), c.Bytes(4));
    }
}

const std::optional<QByteArray>* TablaSeries::Busca(const QString& producto, const QString& documento,
                                                     qint64 concepto, qint64 almacen) const {
    const auto it = series_.constFind(Llave(ACp1252(producto), ACp1252(documento), concepto, almacen));
    return it == series_.cend() ? nullptr : &it.value();
}

TablaLotes::TablaLotes(ConexionSAE& cn, const QString& enlaces, const QString& lotes) {
    // The first batch row of each REG_LTPD, in the order the engine keeps them.
    QHash<qint64, std::optional<Lote>> registros;
    {
        CursorSAE c = cn.Consulta(QStringLiteral("SELECT REG_LTPD, LOTE, FCHCADUC FROM ") + lotes);
        while (c.Siguiente()) {
            const std::optional<qint64> reg = c.Entero(0);
            if (!reg || registros.contains(*reg)) continue;
            std::optional<Lote> l;
            if (std::optional<QString> numero = c.TextoCorregido(1))
                l = Lote{std::move(*numero), c.Fecha(2).value_or(QDate())};
            registros.insert(*reg, std::move(l));
        }
    }
    CursorSAE c = cn.Consulta(QStringLiteral("SELECT E_LTPD, REG_LTPD FROM ") + enlaces);
    while (c.Siguiente()) {
        const std::optional<qint64> enlace = c.Entero(0), reg = c.Entero(1);
        if (!enlace || !reg || lotes_.contains(*enlace)) continue;
        const auto r = registros.constFind(*reg);
        // A link row without batch row is no joined row: a later link row may still join.
        if (r == registros.cend()) continue;
        lotes_.insert(*enlace, r.value());
    }
}

const TablaLotes::Lote* TablaLotes::Busca(qint64 enlace) const {
    const auto it = lotes_.constFind(enlace);
    return it == lotes_.cend() || !it.value() ? nullptr : &*it.value();
}

void Importacion::LeeNumSerie(const QString& producto, const QString& documento, qint16 concepto,
                              std::optional<qint16> almacen, QString& serie) {
    serie = Movimientos::SinSerie();
    // A line without warehouse matches no serial row (ALMACEN = Null is never true).
    if (!almacen) return;
    if (!V_Series) V_Series = std::make_unique<TablaSeries>(*Cn_FireBird, Tabla(QStringLiteral("HNUMSER")));
    const std::optional<QByteArray>* s = V_Series->Busca(producto, documento, concepto, *almacen);
    // The serial number as stored: neither cleaned nor trimmed.
    if (s && *s) serie = Rutinas::DeCp1252(**s);
}

void Importacion::LeeLote(qint32 enlace, QString& lote, QDate& caducidad) {
    lote = Movimientos::SinSerie();
    caducidad = Movimientos::SinCaducidad();
    if (!V_Lotes)
        V_Lotes = std::make_unique<TablaLotes>(*Cn_FireBird, Tabla(QStringLiteral("ENLACE_LTPD")),
                                               Tabla(QStringLiteral("LTPD")));
    if (const TablaLotes::Lote* l = V_Lotes->Busca(enlace)) {
        lote = l->numero;
        if (l->caducidad.isValid()) caducidad = l->caducidad;
    }
}
