// Inventory moves of the accounting system (MINVE) into TB_Factura, in three groups
// told apart by F_Aux: 'A' other moves, 'B' client moves, 'C' supplier moves. Each
// group replaces only its own rows of the import date range.
#include "core/db/Conexion.h"
#include "import/FilaFactura.h"
#include "import/Importacion.h"

namespace {

enum class Grupo { Otros, Clientes, Proveedores };

struct DatosGrupo {
    const char* condicion;  // concepts of the group
    const char* aux;
};

DatosGrupo Datos(Grupo g) {
    switch (g) {
    case Grupo::Otros: return {"CVE_CPTO NOT IN (1,2,4,5,51,52,56,57)", "A"};
    case Grupo::Clientes: return {"CVE_CPTO IN (2,4,51,56)", "B"};
    case Grupo::Proveedores: return {"CVE_CPTO IN (1,5,52,57)", "C"};
    }
    return {"", ""};
}

// Direction of a move: a concept above 50 is an exit.
int Signo(Grupo g, qint64 concepto) {
    switch (g) {
    case Grupo::Otros: return concepto > 50 ? -1 : 1;
    case Grupo::Clientes: return concepto == 51 || concepto == 56 ? -1 : 1;
    case Grupo::Proveedores: return concepto == 52 || concepto == 57 ? -1 : 1;
    }
    return 1;
}

QString Texto(const CursorSAE& c, int i, int blancosSiNulo) {
    if (std::optional<QString> t = c.TextoCorregido(i)) return *t;
    return QString(blancosSiNulo, QLatin1Char(' '));
}

void ImportaGrupo(Importacion& imp, Grupo g) {
    using namespace Movimientos;
    const DatosGrupo d = Datos(g);
    // Whole days: the last day's moves with a time of day are inside the range.
    const QString desde = QStringLiteral("FROM ") + imp.Tabla(QStringLiteral("MINVE")) + QStringLiteral(" WHERE ") +
                          QLatin1String(d.condicion) +
                          QStringLiteral(" AND (FECHA_DOCU >= ? AND FECHA_DOCU < ?)");

    imp.IniciaAvance(imp.CuentaFilas(desde, imp.op.desde, imp.op.hasta));
    CursorSAE c = imp.Cn_FireBird->ConsultaRango(QStringLiteral("SELECT * ") + desde, imp.op.desde, imp.op.hasta);

    const int cCpto = Columna(c, "CVE_CPTO"), cRefer = Columna(c, "REFER"), cClpv = Columna(c, "CLAVE_CLPV"),
              cVend = Columna(c, "VEND"), cFecha = Columna(c, "FECHA_DOCU"), cArt = Columna(c, "CVE_ART"),
              cUni = Columna(c, "UNI_VENTA"), cTipo = Columna(c, "TIPO_PROD"), cAlm = Columna(c, "ALMACEN"),
              cCant = Columna(c, "CANT"), cPrecio = Columna(c, "PRECIO"), cCosto = Columna(c, "COSTO"),
              cFactor = Columna(c, "FACTOR_CON"), cSerie = Columna(c, "REG_SERIE"), cLote = Columna(c, "E_LTPD");

    Conexion& base = imp.Base();
    // The group's range goes and its moves come back in one transaction: a failure
    // leaves the rows the previous import wrote.
    AjustesPaso ajustes(base, imp.ajustesPaso);
    Transaccion paso(base);
    base.Ejecuta(QStringLiteral("DELETE FROM TB_Factura WHERE F_FecApl BETWEEN ? AND ? AND F_Aux = ?"),
                 {imp.op.desde, imp.op.hasta, QString::fromLatin1(d.aux)});
    InsercionFactura ins(base);

    FilaFactura f;
    f.F_IDMod = QStringLiteral("M");
    f.F_Consig = QString(5, QLatin1Char(' '));
    f.F_NumMon = QStringLiteral("1");
    f.F_TipCam = 1;
    f.F_Aux = QString::fromLatin1(d.aux);
    if (g == Grupo::Clientes) f.F_CVM = QStringLiteral("C");
    if (g == Grupo::Proveedores) {
        f.F_CVM = QStringLiteral("V");
        f.F_Vende = QString(5, QLatin1Char(' '));
    }

    while (c.Siguiente()) {
        imp.CuentaFila();
        // The selection leaves Null concepts out.
        const qint64 concepto = c.Entero(cCpto).value_or(0);
        const int signo = Signo(g, concepto);

        if (g == Grupo::Otros) f.F_CVM = imp.ConCP(concepto);
        f.F_ClaDoc = Texto(c, cRefer, 20);
        f.F_Cliente = Texto(c, cClpv, 10);
        if (g != Grupo::Proveedores) f.F_Vende = Texto(c, cVend, 5);
        f.F_FecApl = c.Fecha(cFecha).value_or(QDate());
        f.F_Produc = Texto(c, cArt, 16);
        f.F_UniVen = Texto(c, cUni, 2);
        f.F_TipPro = Texto(c, cTipo, 1);
        // Numbers as read: a Null stays Null, and so does a product with it.
        f.F_NumAlm = c.Entero(cAlm);

        const double precio = c.Real(cPrecio).value_or(kNulo);
        const double costo = c.Real(cCosto).value_or(kNulo);
        f.F_Unidad = c.Real(cCant).value_or(kNulo) * signo;
        f.F_UniPaq = f.F_Unidad * static_cast<double>(imp.UniEmpProducto(f.F_Produc));
        if (g == Grupo::Otros) {
            f.F_VtaBru = f.F_Unidad * precio;
            f.F_ImpMov = 0;
        } else {
            f.F_VtaBru = 0;
            f.F_ImpMov = f.F_Unidad * precio;
        }
        f.F_Costo = f.F_Unidad * costo;
        f.F_Precio = g == Grupo::Proveedores ? costo : precio;
        f.F_NCon = concepto;
        f.F_FConv = c.Real(cFactor).value_or(kNulo);

        // The lookups take the warehouse the row stores.
        f.F_NSer = SinSerie();
        if (c.Entero(cSerie).value_or(0) > 0)
            imp.LeeNumSerie(f.F_Produc, f.F_ClaDoc, ConceptoLectura(concepto, f.F_ClaDoc, f.F_Produc),
                            Corto(f.F_NumAlm), f.F_NSer);
        f.F_NLot = SinSerie();
        f.F_FCad = SinCaducidad();
        if (const qint64 enlace = c.Entero(cLote).value_or(0); enlace > 0)
            imp.LeeLote(EnlaceLectura(enlace, f.F_ClaDoc, f.F_Produc), f.F_NLot, f.F_FCad);

        ins.Inserta(f);
    }
    paso.Confirma();
}

}  // namespace

void Importacion::ImportaMovInv() { ImportaGrupo(*this, Grupo::Otros); }
void Importacion::ImportaMovCli() { ImportaGrupo(*this, Grupo::Clientes); }
void Importacion::ImportaMovPrv() { ImportaGrupo(*this, Grupo::Proveedores); }
