// Sales documents of the accounting system (invoices, delivery notes, returns) into
// TB_Factura as 'D' lines with amounts signed by the direction of the goods.
#include "import/FilaFactura.h"
#include "import/Importacion.h"
#include <stdexcept>

void CalculaVenta(FilaFactura& f, const LineaDocumento& l, int signo, float uniEmp) {
    f.CerosImportes();
    // The document's financial discount spread over its lines by their amount after line discounts.
    const double base = l.canTot - l.desTot;
    const double tasaFin = base != 0 ? l.desFin / base : 0;

    f.F_Unidad = l.cant * signo;
    f.F_UniPaq = f.F_Unidad * static_cast<double>(uniEmp);
    f.F_ImpMov = 0;
    f.F_VtaBru = f.F_Unidad * l.prec;
    f.F_Desct1 = f.F_VtaBru * l.desc1 / 100;
    f.F_Desct2 = (f.F_VtaBru - f.F_Desct1) * l.desc2 / 100;
    f.F_Desct3 = (f.F_VtaBru - f.F_Desct1 - f.F_Desct2) * l.desc3 / 100;
    f.F_DesCom = f.F_Desct1 + f.F_Desct2 + f.F_Desct3;
    f.F_DesFin = (f.F_VtaBru - f.F_DesCom) * tasaFin;
    f.F_DesTot = f.F_DesCom + f.F_DesFin;
    f.F_VtaNet = f.F_VtaBru - f.F_DesTot;
    // A line without quantity has no unit price.
    f.F_Precio = f.F_Unidad != 0 ? f.F_VtaNet / f.F_Unidad : 0;
    f.F_Costo = l.cost * f.F_Unidad;
    f.F_Utilid = f.F_VtaNet - f.F_Costo;
    ImpuestosYDivisa(f, l);
    f.F_VtaTot = f.F_VtaNet + f.F_ImpSum;
    f.F_GInd = 0;
}

void Importacion::ImportaFacturas(const QString& tipo) {
    TipoDocumento t;
    if (tipo == QLatin1String("F")) {
        t = {QStringLiteral("FACTF"), QStringLiteral("PAR_FACTF"), QStringLiteral("F"), 51, -1, false, false};
    } else if (tipo == QLatin1String("R")) {
        t = {QStringLiteral("FACTR"), QStringLiteral("PAR_FACTR"), QStringLiteral("R"), 51, -1, false, true};
    } else if (tipo == QLatin1String("D")) {
        t = {QStringLiteral("FACTD"), QStringLiteral("PAR_FACTD"), QStringLiteral("F"), 2, 1, false, false};
    } else {
        throw std::invalid_argument("unknown kind of sales document: " + tipo.toStdString());
    }
    ImportaDocumentos(*this, t);
}
