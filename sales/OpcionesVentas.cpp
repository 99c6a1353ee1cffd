/*
 * Builds the sales builder's start values. It makes the concept list's item texts, the opening
 * dates clamped into a permitted range, and month distances, and it reads the inventory concepts
 * from the database in number order.
 */
#include "sales/OpcionesVentas.h"
#include "core/Accesos.h"
#include "core/db/Conexion.h"
#include "core/db/Recordset.h"

namespace {
const QString kSeparadorConcepto = QStringLiteral("  -  ");
}  // namespace

QString TextoConcepto(int numero, const QString& descripcion) {
    return QString::number(numero) + kSeparadorConcepto + descripcion.trimmed();
}

QDate DentroDeRango(const QDate& d, const QDate& min, const QDate& max, const QDate& reemplazo) {
    return (d < min || d > max) ? reemplazo : d;
}

FechasVentas FechasIniciales(const QDate& hoy, const QDate& min, const QDate& max) {
    const QDate primero(hoy.year(), hoy.month(), 1);
    FechasVentas f;
    f.mesIni = primero.addMonths(-11);
    f.mesFin = primero;
    f.fi = primero;
    f.ff = hoy;
    f.fic = primero.addYears(-1);
    // addMonths keeps the day inside the target month. With hoy 2024-02-29 this gives fi
    // 2024-02-01, ff 2024-02-29, fic 2023-02-01, ffc 2023-02-28, mesIni 2023-03-01 and mesFin
    // 2024-02-01.
    f.ffc = hoy.addMonths(-12);
    // The month picker holds first days, so a last month that falls outside the range is replaced
    // by the first of max's month rather than by max itself.
    const QDate primeroMax(max.year(), max.month(), 1);
    f.ff = DentroDeRango(f.ff, min, max, max);
    f.fi = DentroDeRango(f.fi, min, max, min);
    f.ffc = DentroDeRango(f.ffc, min, max, max);
    f.fic = DentroDeRango(f.fic, min, max, min);
    f.mesFin = DentroDeRango(f.mesFin, min, max, primeroMax);
    f.mesIni = DentroDeRango(f.mesIni, min, max, min);
    return f;
}

// MesesEntre(2023-03-01, 2024-02-01) = (2024×12+2) − (2023×12+3) = 24290 − 24279 = 11.
int MesesEntre(const QDate& a, const QDate& b) { return (b.year() * 12 + b.month()) - (a.year() * 12 + a.month()); }

std::vector<std::pair<int, QString>> ConceptosInventario(Conexion& base) {
    std::vector<std::pair<int, QString>> r;
    // The ORDER BY on the number column keeps the returned pairs in number order.
    Recordset rs = Recordset::Abre(base, QStringLiteral("SELECT * FROM TB_ConInv ORDER BY F_ConInv"));
    for (; !rs.FinDatos(); rs.Siguiente())
        r.emplace_back(int(rs.Numero(QStringLiteral("F_ConInv"))), rs.Texto(QStringLiteral("F_ConDes")));
    return r;
}
