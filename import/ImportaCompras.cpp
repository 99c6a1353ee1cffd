// Purchase documents of the accounting system (purchases, purchase returns) into
// TB_Factura as 'E' lines keyed to the supplier.
#include "import/FilaFactura.h"
#include "import/Importacion.h"
#include <stdexcept>

void CalculaCompra(FilaFactura& f, const LineaDocumento& l, int signo, float uniEmp) {
    f.CerosImportes();
    const double base = l.canTot - l.desTot;
    const double tasaFin = base != 0 ? l.desFin / base : 0;
    // The document's indirect costs spread over its lines by their gross amount.
    const double tasaInd = l.totInd && l.canTot != 0 ? *l.totInd / l.canTot : 0;

    f.F_Unidad = l.cant * signo;
    f.F_UniPaq = f.F_Unidad * static_cast<double>(uniEmp);
    f.F_ImpMov = 0;
    f.F_VtaBru = f.F_Unidad * l.cost;
    f.F_Precio = l.cost;
    f.F_Desct1 = f.F_VtaBru * l.descu / 100;
    f.F_DesCom = f.F_Desct1;
    f.F_DesFin = (f.F_VtaBru - f.F_DesCom) * tasaFin;
    f.F_DesTot = f.F_DesCom + f.F_DesFin;
    f.F_VtaNet = f.F_VtaBru - f.F_DesTot;
    f.F_GInd = f.F_VtaBru * tasaInd;
    f.F_Costo = l.cost * f.F_Unidad;
    ImpuestosYDivisa(f, l);
    f.F_VtaTot = f.F_VtaNet + f.F_ImpSum + f.F_GInd;
}

void Importacion::ImportaCompras(const QString& tipo) {
    TipoDocumento t;
    if (tipo == QLatin1String("C")) {
        t = {QStringLiteral("COMPC"), QStringLiteral("PAR_COMPC"), QStringLiteral("C"), 1, 1, true, false};
    } else if (tipo == QLatin1String("D")) {
        t = {QStringLiteral("COMPD"), QStringLiteral("PAR_COMPD"), QStringLiteral("C"), 52, -1, true, false};
    } else {
        throw std::invalid_argument("unknown kind of purchase document: " + tipo.toStdString());
    }
    ImportaDocumentos(*this, t);
}
