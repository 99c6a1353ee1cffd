// Serial number and batch of a line, read from the accounting database while the
// line is written. Both statements are prepared once per run and run with the
// line's values as parameters: the keys go exactly as the line holds them (already
// cleaned), never spliced into the statement text.
#include "import/FilaFactura.h"
#include "import/Importacion.h"

void Importacion::LeeNumSerie(const QString& producto, const QString& documento, qint16 concepto,
                              std::optional<qint16> almacen, QString& serie) {
    serie = Movimientos::SinSerie();
    // A line without warehouse matches no serial row (ALMACEN = Null is never true).
    if (!almacen) return;
    if (!st_NumSerie)
        st_NumSerie = std::make_unique<SentenciaSAE>(Cn_FireBird->Prepara(
            QStringLiteral("SELECT NUM_SER FROM ") + Tabla(QStringLiteral("HNUMSER")) +
            QStringLiteral(" WHERE CVE_ART = ? AND CVE_DOC = ? AND TIP_MOV = ? AND ALMACEN = ? ORDER BY NUM_SER")));
    st_NumSerie->Liga(1, producto);
    st_NumSerie->Liga(2, documento);
    st_NumSerie->Liga(3, static_cast<int>(concepto));
    st_NumSerie->Liga(4, static_cast<int>(*almacen));
    CursorSAE c = st_NumSerie->Abre();
    if (c.Siguiente()) {
        // The serial number as stored: neither cleaned nor trimmed.
        if (std::optional<QString> s = c.Texto(0)) serie = *s;
    }
    c.Cierra();
}

void Importacion::LeeLote(qint32 enlace, QString& lote, QDate& caducidad) {
    lote = Movimientos::SinSerie();
    caducidad = Movimientos::SinCaducidad();
    if (!st_Lote)
        st_Lote = std::make_unique<SentenciaSAE>(Cn_FireBird->Prepara(
            QStringLiteral("SELECT * FROM ") + Tabla(QStringLiteral("ENLACE_LTPD")) + QStringLiteral(" AS A INNER JOIN ") +
            Tabla(QStringLiteral("LTPD")) + QStringLiteral(" AS B ON A.REG_LTPD = B.REG_LTPD WHERE A.E_LTPD = ?")));
    st_Lote->Liga(1, static_cast<int>(enlace));
    CursorSAE c = st_Lote->Abre();
    // Only the first row counts; a batch without number keeps both markers.
    if (c.Siguiente()) {
        const std::optional<QString> numero = c.TextoCorregido(Movimientos::Columna(c, "LOTE"));
        if (numero) {
            lote = *numero;
            if (std::optional<QDate> f = c.Fecha(Movimientos::Columna(c, "FCHCADUC"))) caducidad = *f;
        }
    }
    c.Cierra();
}
