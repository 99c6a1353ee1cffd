/*
 * Writes movement lines into TB_Factura. FilaFactura holds one row's values, and InsercionFactura
 * binds them by position into a prepared insert whose column list is ColumnasFactura. Inserta's
 * binding order must match kColumnas one for one, and the static_assert pins their count at 43.
 * The other helpers narrow source numbers with range checks and derive the tax and
 * foreign-currency amounts from the net amount.
 */
#include "import/FilaFactura.h"
#include "core/db/Conexion.h"
#include "core/db/ErrorBD.h"
#include "import/sae/SentenciaSAE.h"
#include <cmath>
#include <limits>

// Zeros the amounts only. F_TipCam, F_FConv, F_NumAlm, F_NCon, the texts and the dates keep their
// values.
void FilaFactura::CerosImportes() {
    F_Unidad = F_UniPaq = F_ImpMov = F_VtaBru = 0;
    F_Desct1 = F_Desct2 = F_Desct3 = F_DesCom = F_DesFin = F_DesTot = 0;
    F_VtaNet = F_Costo = F_GInd = F_Utilid = 0;
    F_ImpIEP = F_ImpEst = F_ImpIVB = F_ImpIVA = F_ImpSum = 0;
    F_DllVB = F_DllDs = F_DllVN = F_VtaTot = F_Precio = 0;
}

namespace {

// Parameter order of the INSERT: the columns of TB_Factura.
const char* const kColumnas[] = {
    "F_IDMod",  "F_CVM",    "F_ClaDoc", "F_Cliente", "F_Vende",  "F_FecApl", "F_Consig", "F_NumMon", "F_Produc",
    "F_UniVen", "F_TipPro", "F_NumAlm", "F_Unidad",  "F_UniPaq", "F_ImpMov", "F_VtaBru", "F_Desct1", "F_Desct2",
    "F_Desct3", "F_DesCom", "F_DesFin", "F_DesTot",  "F_VtaNet", "F_Costo",  "F_GInd",   "F_Utilid", "F_ImpIEP",
    "F_ImpEst", "F_ImpIVB", "F_ImpIVA", "F_ImpSum",  "F_DllVB",  "F_DllDs",  "F_DllVN",  "F_TipCam", "F_VtaTot",
    "F_Precio", "F_NCon",   "F_FConv",  "F_NSer",    "F_NLot",   "F_FCad",   "F_Aux"};
// Adding or removing a name in kColumnas fails the build until this count and Inserta's bindings
// are changed with it.
constexpr int kNumColumnas = static_cast<int>(sizeof kColumnas / sizeof kColumnas[0]);
static_assert(kNumColumnas == 43);

}  // namespace

const QStringList& Movimientos::ColumnasFactura() {
    // Built once, on the first call, as a function-local static.
    static const QStringList r = [] {
        QStringList l;
        for (const char* c : kColumnas) l << QLatin1String(c);
        return l;
    }();
    return r;
}

InsercionFactura::InsercionFactura(Conexion& cn) : ins_(cn, QStringLiteral("TB_Factura"), Movimientos::ColumnasFactura()) {}

void InsercionFactura::Inserta(const FilaFactura& f) {
    // i is the parameter number, counted from 1. It is incremented before each bind, so the first
    // value binds as 1 and the last as 43.
    int i = 0;
    auto Texto = [this](int k, const QString& v) { ins_.Texto(k, v); };
    auto Real = [this](int k, double v) {
        // NaN (kNulo) binds as Null. NaN carries through arithmetic, so an amount computed from a
        // Null input is also written as Null.
        if (std::isnan(v)) ins_.Nulo(k);
        else ins_.Real(k, v);
    };
    auto Entero = [this](int k, qint64 v) { ins_.Entero(k, v); };
    auto Fecha = [this](int k, const QDate& v) { ins_.Fecha(k, v); };
    Texto(++i, f.F_IDMod);
    Texto(++i, f.F_CVM);
    Texto(++i, f.F_ClaDoc);
    Texto(++i, f.F_Cliente);
    Texto(++i, f.F_Vende);
    Fecha(++i, f.F_FecApl);
    Texto(++i, f.F_Consig);
    Texto(++i, f.F_NumMon);
    Texto(++i, f.F_Produc);
    Texto(++i, f.F_UniVen);
    Texto(++i, f.F_TipPro);
    // Parameter 12: a present warehouse binds as an integer and an empty one as Null. The field
    // defaults to 1.
    if (f.F_NumAlm) Entero(++i, *f.F_NumAlm);
    else ins_.Nulo(++i);
    // These 25 amounts are parameters 13 to 37, with F_TipCam between F_DllVN and F_VtaTot as in
    // kColumnas. Parameters 38 to 43 follow.
    for (double v : {f.F_Unidad, f.F_UniPaq, f.F_ImpMov, f.F_VtaBru, f.F_Desct1, f.F_Desct2, f.F_Desct3, f.F_DesCom,
                     f.F_DesFin, f.F_DesTot, f.F_VtaNet, f.F_Costo, f.F_GInd, f.F_Utilid, f.F_ImpIEP, f.F_ImpEst,
                     f.F_ImpIVB, f.F_ImpIVA, f.F_ImpSum, f.F_DllVB, f.F_DllDs, f.F_DllVN, f.F_TipCam, f.F_VtaTot,
                     f.F_Precio})
        Real(++i, v);
    Entero(++i, f.F_NCon);
    Real(++i, f.F_FConv);
    Texto(++i, f.F_NSer);
    Texto(++i, f.F_NLot);
    Fecha(++i, f.F_FCad);
    Texto(++i, f.F_Aux);

    ins_.Inserta();
}

namespace Movimientos {

// An empty value or one outside 16 bits gives nullopt. For example, 40000 gives nullopt and 7
// gives 7.
std::optional<qint16> Corto(std::optional<qint64> v) {
    if (!v || *v < std::numeric_limits<qint16>::min() || *v > std::numeric_limits<qint16>::max()) return std::nullopt;
    return static_cast<qint16>(*v);
}

namespace {

template <class T>
T Lectura(qint64 v, const char* columna, const QString& documento, const QString& producto) {
    // The range is checked before the cast, so an out-of-range value throws instead of wrapping.
    // For example, 70000 as qint16 throws naming the column rather than becoming 4464.
    if (v < std::numeric_limits<T>::min() || v > std::numeric_limits<T>::max())
        throw ErrorSAE(0, QStringLiteral("Valor fuera de rango en la columna %1: %2 (documento [%3], producto [%4])")
                              .arg(QLatin1String(columna))
                              .arg(v)
                              .arg(documento, producto));
    return static_cast<T>(v);
}

}  // namespace

qint16 ConceptoLectura(qint64 v, const QString& documento, const QString& producto) {
    return Lectura<qint16>(v, "CVE_CPTO", documento, producto);
}

qint32 EnlaceLectura(qint64 v, const QString& documento, const QString& producto) {
    return Lectura<qint32>(v, "E_LTPD", documento, producto);
}

int Columna(const CursorSAE& c, const char* nombre) { return c.Columna(QLatin1String(nombre)); }

}  // namespace Movimientos

void ImpuestosYDivisa(FilaFactura& f, const LineaDocumento& l) {
    // Each tax is a percentage of the net amount. For example, F_VtaNet 200 with impu4 16 gives
    // F_ImpIVA 32.
    f.F_ImpIEP = f.F_VtaNet * l.impu1 / 100;
    f.F_ImpEst = f.F_VtaNet * l.impu2 / 100;
    f.F_ImpIVB = f.F_VtaNet * l.impu3 / 100;
    f.F_ImpIVA = f.F_VtaNet * l.impu4 / 100;
    f.F_ImpSum = f.F_ImpIEP + f.F_ImpEst + f.F_ImpIVB + f.F_ImpIVA;
    // At a rate of 1 the three foreign amounts keep their previous values, which are 0 after
    // CerosImportes. For example, a rate of 20 with F_VtaBru 1000 gives F_DllVB 50.
    if (f.F_TipCam != 1) {
        f.F_DllVB = f.F_VtaBru / f.F_TipCam;
        f.F_DllDs = f.F_DesTot / f.F_TipCam;
        f.F_DllVN = f.F_VtaNet / f.F_TipCam;
    }
}
