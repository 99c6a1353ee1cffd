// Receivables (CUEN_M documents, CUEN_DET movements) and payables (PAGA_M,
// PAGA_DET) of the receivables date range into TB_Cxc, amounts with the sign of
// their concept. The documents step of a party kind first empties that kind's rows
// of the range, movements included, so the two run as a pair, documents first.
#include "core/db/Conexion.h"
#include "import/Importacion.h"
#include <stdexcept>

namespace {

QString Blancos(int n) { return QString(n, QLatin1Char(' ')); }

// The rows of one accounting table in the range: "FROM <table> WHERE ...", with the
// status condition for documents (cancelled ones are left out). The whole last day
// is inside the range even when the source keeps a time of day.
QString DesdeDonde(const QString& tabla, bool documentos) {
    return QStringLiteral("FROM ") + tabla + QStringLiteral(" WHERE ") +
           (documentos ? QStringLiteral("(STATUS <> 'C' OR STATUS IS NULL) AND ") : QString()) +
           QStringLiteral("FECHA_APLI >= ? AND FECHA_APLI < ? ");
}

}  // namespace

void Importacion::ImportaCxcM() { ImportaCxc(false, true); }
void Importacion::ImportaCxcDet() { ImportaCxc(false, false); }
void Importacion::ImportaCxpM() { ImportaCxc(true, true); }
void Importacion::ImportaCxpDet() { ImportaCxc(true, false); }

void Importacion::ImportaCxc(bool cxp, bool documentos) {
    const QString cvc = cxp ? QStringLiteral("V") : QStringLiteral("C");
    const QString tablaM = Tabla(cxp ? QStringLiteral("PAGA_M") : QStringLiteral("CUEN_M"));
    const QString tablaDet = Tabla(cxp ? QStringLiteral("PAGA_DET") : QStringLiteral("CUEN_DET"));
    const QString tabla = documentos ? tablaM : tablaDet;

    // A row without due date cannot be stored. Look for one before anything is
    // deleted: the documents step empties the range for its movements too, so both
    // tables are checked then.
    QStringList revisar{tabla};
    if (documentos) revisar << tablaDet;
    for (const QString& t : revisar) {
        CursorSAE v = Cn_FireBird->ConsultaRango(QStringLiteral("SELECT FIRST 1 REFER ") + DesdeDonde(t, t == tablaM) +
                                                     QStringLiteral("AND FECHA_VENC IS NULL"),
                                                 op.desdeCxc, op.hastaCxc);
        if (v.Siguiente())
            throw std::runtime_error(
                QStringLiteral("%1: hay movimientos sin fecha de vencimiento (referencia '%2'); corrija la fecha en "
                               "SAE® y vuelva a importar")
                    .arg(t, v.TextoCorregido(0).value_or(QString()))
                    .toStdString());
    }

    IniciaAvance(CuentaFilas(DesdeDonde(tabla, documentos), op.desdeCxc, op.hastaCxc));
    CursorSAE c =
        Cn_FireBird->ConsultaRango(QStringLiteral("SELECT * ") + DesdeDonde(tabla, documentos), op.desdeCxc, op.hastaCxc);
    const int iCliente = c.Columna(cxp ? QStringLiteral("CVE_PROV") : QStringLiteral("CVE_CLIE"));
    const int iVende = cxp ? -1 : c.Columna(QStringLiteral("STRCVEVEND"));
    const int iConcepto = c.Columna(QStringLiteral("NUM_CPTO"));
    const int iFact = c.Columna(QStringLiteral("NO_FACTURA"));
    const int iDocto = c.Columna(QStringLiteral("DOCTO"));
    const int iRefer = c.Columna(QStringLiteral("REFER"));
    const int iImporte = c.Columna(QStringLiteral("IMPORTE"));
    const int iFecApl = c.Columna(QStringLiteral("FECHA_APLI"));
    const int iFecVen = c.Columna(QStringLiteral("FECHA_VENC"));
    const int iImpME = c.Columna(QStringLiteral("IMPMON_EXT"));
    const int iTCambio = c.Columna(QStringLiteral("TCAMBIO"));

    Conexion& base = base_;
    // The range's delete and its rows again, all or nothing.
    Transaccion paso(base);
    if (documentos)
        base.Ejecuta(QStringLiteral("DELETE FROM TB_Cxc WHERE F_CVC = ? AND F_FecApl BETWEEN ? AND ?"),
                     {cvc, op.desdeCxc, op.hastaCxc});
    Sentencia& ins = base.Cacheada(QStringLiteral(
        "INSERT INTO TB_Cxc (F_CVC, F_Cliente, F_Vende, F_TipMov, F_Fact, F_Docto, F_Refer, F_Import, F_FecApl, "
        "F_FecVen, F_NomDoc, F_ImpME, F_AB) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    const QString ab = documentos ? QStringLiteral("A") : QStringLiteral("B");
    const QString tb = QStringLiteral("TB_Cxc");

    while (c.Siguiente()) {
        CuentaFila();
        const QString cliente = c.TextoCorregido(iCliente).value_or(Blancos(10));
        const QString vende = cxp ? Blancos(5) : c.TextoCorregido(iVende).value_or(Blancos(5));
        const qint64 tipMov = c.Entero(iConcepto).value_or(99);
        const QString fact = c.TextoCorregido(iFact).value_or(Blancos(20));
        const QString docto = c.TextoCorregido(iDocto).value_or(Blancos(20));
        const QString refer = c.TextoCorregido(iRefer).value_or(Blancos(20));
        const int signo = cxp ? SignoCxp(tipMov) : SignoCxc(tipMov);
        const std::optional<double> importe = c.Real(iImporte);
        const double fImport = importe ? *importe * signo + 0.0 : 0.0;
        const QDate fecApl = c.Fecha(iFecApl).value_or(QDate());
        const std::optional<QDate> fecVen = c.Fecha(iFecVen);
        if (!fecVen)  // the range was checked; a row that still has none stops the step
            throw std::runtime_error(QStringLiteral("%1: hay movimientos sin fecha de vencimiento (referencia '%2')")
                                         .arg(tabla, refer)
                                         .toStdString());
        const QString nomDoc = QString::number(tipMov) + (tipMov < 10 ? QStringLiteral("  R:") : QStringLiteral(" R:")) +
                               refer + QStringLiteral(" A:") + Valores::FechaPantalla(fecApl) + QStringLiteral(" V:") +
                               Valores::FechaPantalla(*fecVen);
        double fImpME = 0;
        const std::optional<double> impME = c.Real(iImpME);
        const std::optional<double> tCambio = c.Real(iTCambio);
        if (impME && tCambio && *tCambio > 1) fImpME = *impME * signo + 0.0;

        base.ValidaAncho(tb, QStringLiteral("F_Cliente"), cliente);
        base.ValidaAncho(tb, QStringLiteral("F_Vende"), vende);
        base.ValidaAncho(tb, QStringLiteral("F_Fact"), fact);
        base.ValidaAncho(tb, QStringLiteral("F_Docto"), docto);
        base.ValidaAncho(tb, QStringLiteral("F_Refer"), refer);
        base.ValidaAncho(tb, QStringLiteral("F_NomDoc"), nomDoc);
        ins.Ejecuta({cvc, cliente, vende, tipMov, fact, docto, refer, fImport, fecApl, *fecVen, nomDoc, fImpME, ab});
    }
    paso.Confirma();
}
