/*
 * Holds the two permission lists, 14 menu options and 23 sales measures, and converts between a
 * user's flag string in TB_Usuario and a TablaPermisos. Carga fills a 1-based table from a list
 * and a flag string, and Texto turns a table back into a fixed-length string padded with 'N'.
 * Graba writes that string into the user's row. CifraVisible answers measure visibility from a
 * loaded table, and kBotones maps six menu entries to toolbar button keys in both directions.
 */
#include "core/Accesos.h"
#include "core/db/Conexion.h"
#include "core/Usuarios.h"
#include <cmath>

namespace {

// One list row: the control or field name and its caption.
struct Renglon {
    const char16_t* nombre;
    const char16_t* titulo;
};

// Menu options: control names of the main window's entries.
constexpr Renglon kOpciones[] = {
    {u"M_CatCli", u"Sub-Clasificaciones Clientes"},
    {u"M_CatPrv", u"Sub-Clasificaciones Proveedores"},
    {u"M_CatPro", u"Sub-Clasificaciones Productos"},
    {u"M_CatSub", u"Descripción Sub-Clasificaciones"},
    {u"M_CatUsu", u"Usuarios / Seguridad"},
    {u"M_RepVen", u"Reporteador TOLV"},
    {u"M_RepCxc", u"Reporteador CXC/CXP"},
    {u"M_ProImp", u"Importación de Información"},
    {u"M_ProSub", u"Generación Sub-Clasificaciones"},
    {u"M_ProDep", u"Depuración de Información"},
    {u"M_ComBD", u"Compacta Base de Datos"},
    {u"M_Config", u"Parámetros Generales"},
    {u"M_RutSer", u"Base de Datos Valtemora®"},
    {u"M_ProCam", u"Cambio de Contraseña"},
};

// Measures: field names of the sales lines, also the names of the sales builder's
// measure buttons. The trailing blanks of the captions line them up in the grid.
constexpr Renglon kCifras[] = {
    {u"F_Unidad", u"Unidades  "},
    {u"F_UniPaq", u"Uni.Paquete"},
    {u"F_VtaBru", u"Imp.Bruto "},
    {u"F_VtaNet", u"Imp.Neto  "},
    {u"F_VtaTot", u"Imp.Total"},
    {u"F_Costo", u"Costo     "},
    {u"F_Utilid", u"Utilidad  "},
    {u"F_PorUti", u"% Uti/Imp"},
    {u"F_PorCos", u"% Uti/Cos"},
    {u"F_Desct1", u"Descto. 1 "},
    {u"F_Desct2", u"Descto. 2 "},
    {u"F_Desct3", u"Descto. 3 "},
    {u"F_DesCom", u"Descto.Com"},
    {u"F_DesFin", u"Descto.Fin"},
    {u"F_DesTot", u"Tot.Descto"},
    {u"F_ImpIEP", u"Imp.IEPS  "},
    {u"F_ImpEst", u"Imp.Estatal"},
    {u"F_ImpIVB", u"Imp.IVBSS "},
    {u"F_ImpIVA", u"Imp.IVA   "},
    {u"F_ImpSum", u"Tot.Imtos."},
    {u"F_DllVB", u"Imp.Bru/TC"},
    {u"F_DllDs", u"Tot.Des/TC"},
    {u"F_DllVN", u"Imp.Net/TC"},
};

// The stored widths of F_Acceso and F_Cifras. They are longer than the lists, so the extra
// positions are always written as 'N'.
constexpr int kLargoAccesos = 30;
constexpr int kLargoCifras = 50;

template <size_t N>
void Carga(TablaPermisos& t, const Renglon (&renglones)[N], const QString& banderas) {
    // filas gets N + 1 entries, which keeps rows 1-based with row 0 and column 0 unused. When the
    // flag string is shorter than row i, mid returns an empty flag.
    t.cuenta = QString::number(N);
    t.filas.assign(N + 1, {});
    for (size_t i = 1; i <= N; ++i) {
        auto& f = t.filas[i];
        f[1] = QString::fromUtf16(renglones[i - 1].nombre);
        f[2] = banderas.mid(qsizetype(i - 1), 1);
        f[3] = QString::fromUtf16(renglones[i - 1].titulo);
    }
}

// Rows 1 to count that the table really holds.
int Ultima(const TablaPermisos& t) {
    // The count is capped by the rows actually present. For example, cuenta "23" with 15 entries
    // gives 14. A never-loaded table gives 0 against -1, so -1, and callers' loops do not run.
    const int n = t.Cuenta();
    const int hay = int(t.filas.size()) - 1;
    return n < hay ? n : hay;
}

QString Texto(const TablaPermisos& t, int largo) {
    // The result starts as all 'N' and takes the first character of each non-empty flag. For
    // example, flags "S", "", "S" give "SNS" followed by 'N' up to largo.
    QString r(largo, QLatin1Char('N'));
    const int n = qMin(Ultima(t), largo);
    for (int i = 1; i <= n; ++i) {
        const QString& bandera = t.filas[size_t(i)][2];
        if (!bandera.isEmpty()) r[i - 1] = bandera[0];
    }
    return r;
}

bool Graba(Conexion& cn, const QString& campo, const QString& texto, const QString& clave) {
    // campo is one of this file's two column names, never a caller's text.
    const FiltroClave f = FiltraClave(cn, clave);
    Parametros p{texto};
    p.insert(p.end(), f.valores.begin(), f.valores.end());
    return cn.Ejecuta(QStringLiteral("UPDATE TB_Usuario SET %1 = ? WHERE %2").arg(campo, f.condicion), p) > 0;
}

}  // namespace

int TablaPermisos::Cuenta() const {
    bool ok = false;
    // The text count is read as a number and rounded; empty or non-numeric text gives 0.
    const double d = cuenta.trimmed().toDouble(&ok);
    return ok ? int(std::nearbyint(d)) : 0;
}

void CargaAccesos(TablaPermisos& t, const QString& acceso) { Carga(t, kOpciones, acceso); }
void CargaCifras(TablaPermisos& t, const QString& cifras) { Carga(t, kCifras, cifras); }

bool CifraVisible(const TablaPermisos& t, const QString& campo) {
    const int n = Ultima(t);
    if (n < 1) return false;
    for (int i = 1; i <= n; ++i) {
        const auto& f = t.filas[size_t(i)];
        // The first row with that exact name decides, and only a flag of exactly "S" shows the
        // measure. A name listed in no row falls through to true.
        if (f[1] == campo) return f[2] == QLatin1String("S");
    }
    return true;
}

TablaPermisos CifrasDeUsuario(Conexion& cn, const QString& usuario) {
    const QVariant v = cn.Valor(QStringLiteral("SELECT F_Cifras FROM TB_Usuario WHERE F_ClaUsu = ? COLLATE UNICASE"),
                                {usuario});
    // Every measure the stored text does not reach reads "N": a missing user row
    // never inherits the flags someone loaded before.
    const QString banderas = v.isNull() ? QString() : v.toString();
    // leftJustified pads with 'N' up to 50 and does not cut longer text. For example, a stored
    // "SS" becomes "SS" plus 48 'N', of which Carga reads the first 23.
    return CifrasDe(banderas.leftJustified(kLargoCifras, QLatin1Char('N')));
}

TablaPermisos CifrasDe(const QString& banderas) {
    TablaPermisos t;
    CargaCifras(t, banderas);
    return t;
}

QString TextoAccesos(const TablaPermisos& t) { return Texto(t, kLargoAccesos); }
QString TextoCifras(const TablaPermisos& t) { return Texto(t, kLargoCifras); }

bool GrabaAccesos(Conexion& cn, const TablaPermisos& t, const QString& clave) {
    return Graba(cn, QStringLiteral("F_Acceso"), TextoAccesos(t), clave);
}

bool GrabaCifras(Conexion& cn, const TablaPermisos& t, const QString& clave) {
    return Graba(cn, QStringLiteral("F_Cifras"), TextoCifras(t), clave);
}

namespace {
// The entries that have a toolbar button, and the button's key.
const struct {
    const char* menu;
    const char* boton;
} kBotones[] = {
    {"M_RepVen", "Ventas"}, {"M_RepCxc", "Cxc"},      {"M_CatSub", "SubCla"},
    {"M_CatCli", "Clientes"}, {"M_CatPrv", "Provee"}, {"M_CatPro", "Productos"},
};
}  // namespace

// A linear, case-sensitive search over the six pairs; MenuDeBoton does the same in the other
// direction.
QString BotonDeMenu(const QString& menu) {
    for (const auto& b : kBotones)
        if (menu == QLatin1String(b.menu)) return QString::fromLatin1(b.boton);
    return {};
}

QString MenuDeBoton(const QString& boton) {
    for (const auto& b : kBotones)
        if (boton == QLatin1String(b.boton)) return QString::fromLatin1(b.menu);
    return {};
}
