#pragma once
#include <QByteArray>
#include <QDate>
#include <QHash>
#include <QString>
#include <optional>

class ConexionSAE;

// The serial numbers of a company (HNUMSERnn), read once per run in one statement
// so that a line's lookup costs a hash probe instead of a query: the time of an
// import stays linear in its lines whatever indexes the accounting file has.
// The answer is the one the accounting database gives to
//   SELECT NUM_SER FROM HNUMSERnn WHERE CVE_ART = ? AND CVE_DOC = ? AND TIP_MOV = ?
//   AND ALMACEN = ? ORDER BY NUM_SER
// (its first row): the table is read in NUM_SER order, so the engine's own order
// (Nulls first, its byte order of texts) picks the row, and the first row read of
// each key is kept. Keys compare as the engine compares them: byte for byte in the
// code page, trailing blanks ignored; a row with a Null key column matches nothing.
class TablaSeries {
public:
    TablaSeries(ConexionSAE& cn, const QString& tabla);
    // The serial of a line, or std::nullopt when no row has its key. A Null NUM_SER
    // first in order answers an empty optional inside: found, but no number.
    const std::optional<QByteArray>* Busca(const QString& producto, const QString& documento, qint64 concepto,
                                           qint64 almacen) const;

private:
    static QByteArray Llave(QByteArray producto, QByteArray documento, qint64 concepto, qint64 almacen);
    QHash<QByteArray, std::optional<QByteArray>> series_;
};

// The batches of a company (ENLACE_LTPDnn joined to LTPDnn by REG_LTPD), read once
// per run: for each link, the first joined row in the order the engine keeps the
// rows (the link table's rows in order, each with the first batch row of its
// REG_LTPD). A first row without batch number answers the no-value markers, as a
// link without any batch row does.
class TablaLotes {
public:
    TablaLotes(ConexionSAE& cn, const QString& enlaces, const QString& lotes);
    struct Lote {
        QString numero;  // cleaned by CorrigeTexto
        QDate caducidad; // invalid when Null
    };
    // nullptr when the link has no joined row or its first row has no batch number.
    const Lote* Busca(qint64 enlace) const;

private:
    QHash<qint64, std::optional<Lote>> lotes_;
};
