// The sales engine over a company imported from a generated accounting file (the
// demo company's generator, without the hand-made edge rows): each kind against the
// recomputation from the lines and catalogues the import wrote.
#include "DatosVentas.h"
#include "core/Mod_Valtemora.h"
#include "core/db/Conexion.h"
#include "import/Importacion.h"
#include "sales/MotorVentas.h"
#include "tools/GeneradorSAE.h"
#include <QSet>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

namespace {

void Compara(std::vector<FilaResultado> esperado, std::vector<FilaResultado> obtenido) {
    auto orden = [](const FilaResultado& a, const FilaResultado& b) { return a.Llave() < b.Llave(); };
    std::sort(esperado.begin(), esperado.end(), orden);
    std::sort(obtenido.begin(), obtenido.end(), orden);
    ASSERT_EQ(esperado.size(), obtenido.size());
    for (size_t i = 0; i < esperado.size(); ++i) {
        const auto& e = esperado[i];
        const auto& o = obtenido[i];
        ASSERT_EQ(e.Llave(), o.Llave());
        EXPECT_EQ(e.nm, o.nm) << e.Llave().toStdString();
        ASSERT_EQ(e.cifras.size(), o.cifras.size());
        for (size_t k = 0; k < e.cifras.size(); ++k)
            EXPECT_NEAR(e.cifras[k], o.cifras[k], 1e-7 * std::max(1.0, std::fabs(e.cifras[k])))
                << e.Llave().toStdString() << " cifra " << k + 1;
    }
}

TEST(VentasEmpresaGenerada, CadaTipoEsElRecalculoDeLasLineasImportadas) {
    CarpetaMotor carpeta;
    carpeta.AbreBases();
    QTemporaryDir dir;
    GeneradorSAE::Opciones op;
    op.ruta = dir.filePath(QStringLiteral("EMPRE01.FDB"));
    op.desde = QDate(2012, 1, 1);
    op.hasta = QDate(2013, 12, 31);
    op.casosBorde = false;
    op.cuentasCobrar = op.cuentasPagar = 0;
    GeneradorSAE::Genera(op);
    {
        Importacion imp(*carpeta.sesion.Cn_Base);
        imp.op.entorno.rutaSAE = op.ruta;
        imp.op.entorno.carpeta = carpeta.Ruta();
        if (const auto d = LeeSubClasificaciones(*carpeta.sesion.Cn_Base)) {
            imp.op.entorno.cli = (*d)[0];
            imp.op.entorno.prv = (*d)[1];
            imp.op.entorno.pro = (*d)[2];
        }
        imp.op.desde = op.desde;
        imp.op.hasta = op.hasta;
        imp.op.desdeCxc = op.desde;
        imp.op.hastaCxc = op.hasta;
        const auto fin = imp.Ejecuta();
        ASSERT_EQ(fin.estado, Importacion::Estado::Terminado) << fin.aviso.mensaje.toStdString();
    }
    const EmpresaVentas empresa = EmpresaVentas::Lee(*carpeta.sesion.Cn_Base);
    ASSERT_GT(empresa.lineas.size(), 100u);
    QSet<int> conceptos;
    for (const auto& l : empresa.lineas) conceptos.insert(l.ncon);

    struct Caso {
        TipoConsulta tipo;
        QStringList niveles, cifras;
    };
    const std::vector<Caso> casos = {
        {TipoConsulta::Periodo, {"F_ClaCli", "F_LinPro", "F_ClaPro"}, {"F_VtaNet", "F_PorUti", "F_Costo", "Uni_Conv"}},
        {TipoConsulta::Periodo, {"F_CC1", "F_ClaRep", "F_NCon"}, {"F_Unidad", "F_PorCos"}},
        {TipoConsulta::Comparativa, {"F_CC1", "F_Vende"}, {"F_PorCos"}},
        {TipoConsulta::Comparativa, {"F_ClaPro"}, {"F_Costo"}},
        {TipoConsulta::Anual, {"F_LinPro", "F_ClaCli"}, {"F_Unidad"}},
        {TipoConsulta::Anual, {"F_ClaCli", "F_FecApl"}, {"F_PorUti"}},
    };
    // The plans the planner chooses with statistics of the data (ANALYZE) give the
    // same rows as the plans it chooses without them, as the import leaves the file.
    // (The import gathers none: with them the receivables' sums are taken in another
    // order, and balances that net to zero come out as a few 10^-12 instead of 0.)
    Conexion& cn = *carpeta.sesion.Cn_Base;
    MotorVentas motor(cn, carpeta.RutaTrabajo());
    for (const bool estadisticas : {false, true}) {
        SCOPED_TRACE(estadisticas ? "con estadísticas" : "sin estadísticas");
        if (estadisticas) cn.EjecutaScript(QStringLiteral("ANALYZE"));
        for (const auto& k : casos) {
            SCOPED_TRACE(k.niveles.join(QLatin1Char(',')).toStdString() + " / " + k.cifras.join(QLatin1Char(',')).toStdString());
            for (int base : {0, 1}) {
                ConsultaVentas c = Consulta(k.tipo, k.niveles, k.cifras);
                c.base = base;
                c.conceptos.assign(conceptos.begin(), conceptos.end());
                std::sort(c.conceptos.begin(), c.conceptos.end());
                const auto r = motor.Ejecuta(c, CifrasDe(QString(50, QLatin1Char('S'))));
                ASSERT_TRUE(r.Ok()) << r.mensaje.toStdString();
                const auto esperado = Recalcula(empresa, c);
                // Inventory moves carry no sales or profit: their percentages are all zero rows.
                if (base == 1 || !k.cifras[0].startsWith(QLatin1String("F_Por"))) EXPECT_FALSE(esperado.empty());
                Compara(esperado, LeeResultado(*carpeta.sesion.Cn_Trabajo, c.tipo));
            }
        }
    }
}

}  // namespace
