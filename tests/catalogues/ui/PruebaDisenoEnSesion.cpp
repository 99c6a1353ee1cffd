// The stored layout read back into the session of the run, as start-up and the
// sub-classification window read it.
#include "catalogues/GeneracionSubCls.h"
#include "catalogues/SubClasificaciones.h"
#include "core/Nombres.h"
#include "core/db/Conexion.h"
#include "core/ui/SesionPrograma.h"
#include "tests/catalogues/PanelDiseno.h"
#include "tests/fixtures/CarpetaPrueba.h"
#include <gtest/gtest.h>

namespace {

// Only the ticked kinds are stored; the count goes back unchanged (also one above 9)
// and the loader reads the layout just stored.
TEST(Diseno, GrabaSoloLosTiposMarcados) {
    CarpetaPrueba c;
    c.AbreBases();
    Conexion& cn = c.Base();
    cn.Ejecuta("UPDATE TB_Parametro SET F_TCC = 3, F_NCC = '1111111111', F_TCV = 4, F_NCV = '2222222222', "
               "F_TCP = 10, F_NCP = '3333333333'");
    GrabaTituloSubCls(cn, "C", 1, "Cliente1");
    const PanelDiseno cli = Panel(3, {"1", "2", "2", "4", "", "", "0", "0", "0", "0"}, {"Zona", " Ruta ", "", "   ", "X"});
    const PanelDiseno pro = Panel(10, {"1", "2", "2", "4", "0", "0", "0", "0", "0", "0"}, {"a", "b", "c", "d", "e"});
    GrabaConfiguracion(cn, {nullptr, nullptr, &pro});
    LeeSubClasificaciones(c.sesion);
    EXPECT_EQ(cn.Valor("SELECT F_TCC || '/' || F_NCC || '/' || F_TCV || '/' || F_NCV || '/' || F_TCP || '/' || F_NCP "
                       "FROM TB_Parametro")
                  .toString(),
              "3/1111111111/4/2222222222/10/1224000000");
    EXPECT_EQ(c.sesion.pro.num, 10);
    EXPECT_EQ(c.sesion.pro.ini, (std::array<int, 6>{0, 1, 2, 0, 0, 0}));
    EXPECT_EQ(c.sesion.pro.lon, (std::array<int, 6>{0, 2, 4, 0, 0, 0}));
    EXPECT_EQ(TituloSubCls(cn, "C", 1), "Cliente1");
    EXPECT_EQ(TituloSubCls(cn, "P", 5), "e");

    GrabaConfiguracion(cn, {&cli, nullptr, nullptr});
    LeeSubClasificaciones(c.sesion);
    EXPECT_EQ(cn.Valor("SELECT F_TCC || '/' || F_NCC FROM TB_Parametro").toString(), "3/1224  0000");
    EXPECT_EQ(c.sesion.cli.ini, (std::array<int, 6>{0, 1, 2, 0, 0, 0}));
    // Titles are stored trimmed; an empty or blank title becomes the position number.
    QStringList titulos;
    for (int k = 1; k <= 5; ++k) titulos << TituloSubCls(cn, "C", k);
    EXPECT_EQ(titulos, (QStringList{"Zona", "Ruta", "3", "4", "X"}));
    EXPECT_EQ(TituloSubCls(cn, "V", 1), "1");
}

}  // namespace
