// Concept catalogues (receivables, payables, inventory) and the units per package
// of every product: run by every import, whatever is ticked, before any document,
// move, receivable or payable is read.
#include "core/db/Conexion.h"
#include "import/Importacion.h"
#include "core/Rutinas.h"
#include <QSet>
#include <stdexcept>

namespace {
QString Blancos(int n) { return QString(n, QLatin1Char(' ')); }

// A number the accounting catalogue holds twice would give its movements the sign
// or the party of whichever row came last: the step stops and names it.
void RevisaRepetido(QSet<qint64>& vistos, qint64 num, const QString& catalogo, const QString& tabla) {
    // The set belongs to one catalogue read and is filled as rows arrive, so the second row with a
    // number stops the step before its insert.
    if (vistos.contains(num))
        throw std::runtime_error(QStringLiteral("El Concepto %1 de %2 está duplicado en SAE® <%3>: corrija el "
                                                "catálogo de conceptos en SAE® e importe nuevamente.")
                                     .arg(num)
                                     .arg(catalogo, tabla)
                                     .toStdString());
    vistos.insert(num);
}
}  // namespace

void Importacion::ImportaConCxc() { ImportaConceptosCxc(false); }

void Importacion::ImportaConCxp() { ImportaConceptosCxc(true); }

// Receivables ("C", CONC) or payables ("V", CONP) concepts: the rows of that kind in
// TB_ConCxc are replaced and the sign table of the kind rebuilt.
void Importacion::ImportaConceptosCxc(bool cxp) {
    // Picks the payables or the receivables sign table by reference and empties it before the
    // catalogue is read, so a concept no longer in the source answers 0 through SignoCxc or
    // SignoCxp.
    QHash<qint64, int>& signos = cxp ? V_SignoCxp : V_SignoCxc;
    const QString cv = cxp ? QStringLiteral("V") : QStringLiteral("C");
    signos.clear();

    const QString tabla = Tabla(cxp ? QStringLiteral("CONP") : QStringLiteral("CONC"));
    const QString catalogo = cxp ? QStringLiteral("Cuentas por Pagar") : QStringLiteral("Cuentas por Cobrar");
    CursorSAE c = Cn_FireBird->Consulta(QStringLiteral("Select * From ") + tabla + QStringLiteral(" "));
    const int iNum = c.Columna(QStringLiteral("NUM_CPTO"));
    const int iDes = c.Columna(QStringLiteral("DESCR"));
    const int iTip = c.Columna(QStringLiteral("TIPO"));

    Conexion& base = base_;
    Transaccion paso(base);
    // Only the rows of this kind are deleted, so reading the receivables catalogue leaves the
    // payables rows in place and the other way round; the delete and every insert share the
    // transaction paso, committed by Confirma after the last row.
    base.Ejecuta(QStringLiteral("DELETE FROM TB_ConCxc WHERE F_CVCon = ?"), {cv});
    QSet<qint64> vistos;
    Sentencia& ins = base.Cacheada(
        QStringLiteral("INSERT INTO TB_ConCxc (F_CVCon, F_NumCon, F_NomCon, F_Tipo) VALUES (?, ?, ?, ?)"));
    while (c.Siguiente()) {
        const std::optional<qint64> num = c.Entero(iNum);
        // A row with a Null number gets no row and no sign.
        if (!num) continue;
        RevisaRepetido(vistos, *num, catalogo, tabla);
        // A Null type is stored as "C". The sign comes from the uppercased type: "A" gives -1, "C"
        // gives 1, anything else 0. The stored type keeps its case, so "a" is stored as "a" and
        // still gives -1.
        const QString tipo = c.Texto(iTip).value_or(QStringLiteral("C"));
        const QString t = tipo.toUpper();
        signos[*num] = t == QLatin1String("A") ? -1 : t == QLatin1String("C") ? 1 : 0;
        // A Null description becomes 20 blanks; name and type are checked against their column
        // widths before the insert.
        const QString nombre = c.TextoCorregido(iDes).value_or(Blancos(20));
        base.ValidaAncho(QStringLiteral("TB_ConCxc"), QStringLiteral("F_NomCon"), nombre);
        base.ValidaAncho(QStringLiteral("TB_ConCxc"), QStringLiteral("F_Tipo"), tipo);
        ins.Ejecuta({cv, *num, nombre, tipo});
    }
    paso.Confirma();
}

void Importacion::ImportaConInv() {
    V_ConCP.clear();
    const QString tabla = Tabla(QStringLiteral("CONM"));
    CursorSAE c = Cn_FireBird->Consulta(QStringLiteral("Select * From ") + tabla + QStringLiteral(" "));
    const int iNum = c.Columna(QStringLiteral("CVE_CPTO"));
    const int iDes = c.Columna(QStringLiteral("DESCR"));
    const int iCpn = c.Columna(QStringLiteral("CPN"));

    Conexion& base = base_;
    Transaccion paso(base);
    base.Ejecuta(QStringLiteral("DELETE FROM TB_ConInv"));
    QSet<qint64> vistos;
    Sentencia& ins =
        base.Cacheada(QStringLiteral("INSERT INTO TB_ConInv (F_ConInv, F_ConDes, F_ConCP) VALUES (?, ?, ?)"));
    while (c.Siguiente()) {
        const std::optional<qint64> num = c.Entero(iNum);
        // Inventory concepts also skip the number 0.
        if (!num || *num == 0) continue;
        RevisaRepetido(vistos, *num, QStringLiteral("Movimientos al Inventario"), tabla);
        const std::optional<QString> cpn = c.Texto(iCpn);
        // A Null CPN compares unequal to both letters, so it ends as "M" like any other value; "P"
        // is stored as "V".
        const QString cp = cpn == QStringLiteral("C")   ? QStringLiteral("C")
                           : cpn == QStringLiteral("P") ? QStringLiteral("V")
                                                        : QStringLiteral("M");
        const QString nombre = c.Texto(iDes).value_or(Blancos(20));
        base.ValidaAncho(QStringLiteral("TB_ConInv"), QStringLiteral("F_ConDes"), nombre);
        ins.Ejecuta({*num, nombre, cp});
        // The map holds exactly what was inserted; ConCP reads it when the other moves pick their
        // client or supplier letter.
        V_ConCP[*num] = cp;
    }
    paso.Confirma();
}

void Importacion::CargaUniEmp() {
    // V_NumUniEmp counts every product row read, repeated keys included.
    V_UniEmp.clear();
    V_NumUniEmp = 0;
    CursorSAE c = Cn_FireBird->Consulta(QStringLiteral("Select * From ") + Tabla(QStringLiteral("INVE")) +
                                        QStringLiteral(" "));
    const int iCve = c.Columna(QStringLiteral("CVE_ART"));
    const int iUni = c.Columna(QStringLiteral("UNI_EMP"));
    while (c.Siguiente()) {
        ++V_NumUniEmp;
        const QString clave = c.TextoCorregido(iCve).value_or(Blancos(16));
        if (V_UniEmp.contains(clave)) continue;  // the first row read of a key answers
        const std::optional<double> u = c.Real(iUni);
        // A Null, zero or negative units-per-package value stores 1; for example, 12 stores 12.0
        // and 0 stores 1.
        V_UniEmp.insert(clave, u && *u > 0 ? float(*u) : 1.0f);
    }
}

// A product missing from the table counts as one unit per package.
float Importacion::UniEmpProducto(const QString& clave) const { return V_UniEmp.value(clave, 1.0f); }

// An unknown concept gives 0, so its amounts are stored as 0.
int Importacion::SignoCxc(qint64 concepto) const { return V_SignoCxc.value(concepto, 0); }

int Importacion::SignoCxp(qint64 concepto) const { return V_SignoCxp.value(concepto, 0); }

// An unknown concept counts as "M", the same letter as a concept whose CPN is neither C nor P.
QString Importacion::ConCP(qint64 concepto) const { return V_ConCP.value(concepto, QStringLiteral("M")); }
