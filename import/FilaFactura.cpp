#include "import/FilaFactura.h"
#include "core/db/Conexion.h"
#include "core/db/ErrorBD.h"
#include "import/sae/SentenciaSAE.h"
#include <sqlite3.h>
#include <cstring>
#include <limits>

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
constexpr int kNumColumnas = static_cast<int>(sizeof kColumnas / sizeof kColumnas[0]);
static_assert(kNumColumnas == 43);

// yyyy-MM-dd without going through a format string.
bool ISO(const QDate& d, std::array<char, 10>& b) {
    if (!d.isValid() || d.year() < 0 || d.year() > 9999) return false;
    int y = 0, m = 0, dd = 0;
    d.getDate(&y, &m, &dd);
    b[0] = char('0' + y / 1000);
    b[1] = char('0' + y / 100 % 10);
    b[2] = char('0' + y / 10 % 10);
    b[3] = char('0' + y % 10);
    b[4] = '-';
    b[5] = char('0' + m / 10);
    b[6] = char('0' + m % 10);
    b[7] = '-';
    b[8] = char('0' + dd / 10);
    b[9] = char('0' + dd % 10);
    return true;
}

}  // namespace

InsercionFactura::InsercionFactura(Conexion& cn) : cn_(cn) {
    QString cols, marcas;
    for (int i = 0; i < kNumColumnas; ++i) {
        if (i) {
            cols += QStringLiteral(", ");
            marcas += QStringLiteral(", ");
        }
        cols += QLatin1String(kColumnas[i]);
        marcas += QLatin1Char('?');
        anchos_[static_cast<size_t>(i + 1)] = cn.Ancho(QStringLiteral("TB_Factura"), QLatin1String(kColumnas[i]));
    }
    const QByteArray sql = QStringLiteral("INSERT INTO TB_Factura (%1) VALUES (%2)").arg(cols, marcas).toUtf8();
    const int rc = sqlite3_prepare_v3(cn.Manejador(), sql.constData(), int(sql.size()), SQLITE_PREPARE_PERSISTENT, &st_,
                                      nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_finalize(st_);
        st_ = nullptr;
        Falla(rc);
    }
}

InsercionFactura::~InsercionFactura() { sqlite3_finalize(st_); }

void InsercionFactura::Falla(int rc) {
    throw ErrorBD(rc, QString::fromUtf8(sqlite3_errmsg(cn_.Manejador())) + QStringLiteral(" [INSERT INTO TB_Factura]"));
}

void InsercionFactura::Texto(int i, const QString& s) {
    const size_t k = static_cast<size_t>(i);
    if (ligado_[k] && textos_[k] == s) return;
    const int ancho = anchos_[k];
    if (ancho > 0 && s.size() > ancho)
        throw ErrorBD(SQLITE_TOOBIG, QStringLiteral("TB_Factura.%1: el valor excede %2 caracteres: \"%3\"")
                                         .arg(QLatin1String(kColumnas[i - 1]))
                                         .arg(ancho)
                                         .arg(s));
    ligado_[k] = false;
    textos_[k] = s.isNull() ? QString(QLatin1String("")) : s;
    // Read by SQLite from textos_[k], which holds it until the next binding.
    const int rc = sqlite3_bind_text16(st_, i, textos_[k].utf16(), int(textos_[k].size() * 2), SQLITE_STATIC);
    if (rc != SQLITE_OK) Falla(rc);
    ligado_[k] = true;
}

void InsercionFactura::Real(int i, double v) {
    const size_t k = static_cast<size_t>(i);
    qint64 bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    if (ligado_[k] && numeros_[k] == bits) return;
    ligado_[k] = false;
    const int rc = sqlite3_bind_double(st_, i, v);
    if (rc != SQLITE_OK) Falla(rc);
    numeros_[k] = bits;
    ligado_[k] = true;
}

void InsercionFactura::Entero(int i, qint64 v) {
    const size_t k = static_cast<size_t>(i);
    if (ligado_[k] && numeros_[k] == v) return;
    ligado_[k] = false;
    const int rc = sqlite3_bind_int64(st_, i, v);
    if (rc != SQLITE_OK) Falla(rc);
    numeros_[k] = v;
    ligado_[k] = true;
}

void InsercionFactura::Fecha(int i, const QDate& d) {
    const size_t k = static_cast<size_t>(i);
    if (ligado_[k] && fechas_[k] == d) return;
    ligado_[k] = false;
    const int rc = ISO(d, iso_[k]) ? sqlite3_bind_text(st_, i, iso_[k].data(), 10, SQLITE_STATIC)
                                   : sqlite3_bind_null(st_, i);
    if (rc != SQLITE_OK) Falla(rc);
    fechas_[k] = d;
    ligado_[k] = true;
}

void InsercionFactura::Inserta(const FilaFactura& f) {
    int i = 0;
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
    Entero(++i, f.F_NumAlm);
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

    const int rc = sqlite3_step(st_);
    if (rc != SQLITE_DONE) {
        const QString texto = QString::fromUtf8(sqlite3_errmsg(cn_.Manejador()));
        sqlite3_reset(st_);
        throw ErrorBD(rc, texto + QStringLiteral(" [INSERT INTO TB_Factura]"));
    }
    sqlite3_reset(st_);
}

namespace Movimientos {

std::optional<qint16> Corto(std::optional<qint64> v) {
    if (!v || *v < std::numeric_limits<qint16>::min() || *v > std::numeric_limits<qint16>::max()) return std::nullopt;
    return static_cast<qint16>(*v);
}

int Columna(const CursorSAE& c, const char* nombre) {
    const int i = c.Indice(QLatin1String(nombre));
    if (i < 0) throw ErrorSAE(0, QStringLiteral("La columna %1 no está en el resultado de la Base de Datos de SAE®").arg(QLatin1String(nombre)));
    return i;
}

}  // namespace Movimientos

void ImpuestosYDivisa(FilaFactura& f, const LineaDocumento& l) {
    f.F_ImpIEP = f.F_VtaNet * l.impu1 / 100;
    f.F_ImpEst = f.F_VtaNet * l.impu2 / 100;
    f.F_ImpIVB = f.F_VtaNet * l.impu3 / 100;
    f.F_ImpIVA = f.F_VtaNet * l.impu4 / 100;
    f.F_ImpSum = f.F_ImpIEP + f.F_ImpEst + f.F_ImpIVB + f.F_ImpIVA;
    if (f.F_TipCam != 1) {
        f.F_DllVB = f.F_VtaBru / f.F_TipCam;
        f.F_DllDs = f.F_DesTot / f.F_TipCam;
        f.F_DllVN = f.F_VtaNet / f.F_TipCam;
    }
}
