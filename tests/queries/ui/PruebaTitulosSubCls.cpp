// The sub-classification buttons of both builders take their number from their
// field's descriptor: every position has a title of its own in every kind, so a
// caption built from another number shows another title.
#include "core/db/Conexion.h"
#include "queries/ui/ArrastreCampos.h"
#include "receivables/CamposCxc.h"
#include "receivables/ui/For_RepCxc.h"
#include "sales/CamposVentas.h"
#include "sales/ui/For_RepVen.h"
#include "tests/fixtures/CarpetaPrueba.h"
#include "tests/fixtures/ConstructorPrueba.h"
#include <QAbstractButton>
#include <gtest/gtest.h>
#include <span>

namespace {

// The title the test gives position `numero` of kind `tipo`: "Cli 3", "Prv 3", "Pro 3".
QString Titulo(const char* tipo, int numero) {
    const QString prefijo = tipo == QLatin1String("C")   ? QStringLiteral("Cli")
                            : tipo == QLatin1String("V") ? QStringLiteral("Prv")
                                                         : QStringLiteral("Pro");
    return prefijo + QLatin1Char(' ') + QString::number(numero);
}

class TitulosSubCls : public ::testing::Test {
protected:
    void SetUp() override {
        AbreBasesConsulta(c);
        for (const char* tipo : {"C", "V", "P"})
            for (int k = 1; k <= 8; ++k)
                c.sesion.Cn_Base->Ejecuta(
                    QStringLiteral("INSERT INTO TB_TitCls (F_Tipo, F_NumCls, F_TitCls) VALUES (?, ?, ?)"),
                    {QString::fromLatin1(tipo), k, Titulo(tipo, k)});
    }

    // Every button of a sub-classification field (F_CC…, F_CP…) of `campos` shows
    // `esperado` of its descriptor's number, as caption and tip; and the fields of
    // those buttons are exactly the ones whose descriptor has a number.
    template <class C>
    void Revisa(QWidget& ventana, std::span<const C> campos, const std::function<QString(const C&, int)>& esperado) {
        int botones = 0;
        for (const C& f : campos) {
            const QString nombre = QString::fromUtf8(f.nombre);
            const bool subCls = nombre.startsWith(QLatin1String("F_CC")) || nombre.startsWith(QLatin1String("F_CP"));
            EXPECT_EQ(subCls, f.nombres.numero != 0) << f.nombre;
            if (!subCls) continue;
            ++botones;
            auto* b = ventana.findChild<BotonCampo*>(nombre);
            ASSERT_TRUE(b) << f.nombre;
            const QString titulo = esperado(f, f.nombres.numero);
            EXPECT_EQ(b->text(), titulo) << f.nombre;
            EXPECT_EQ(b->toolTip(), QStringLiteral("Sub-Clasificación ") + titulo) << f.nombre;
        }
        EXPECT_GE(botones, 8);
    }

    CarpetaPrueba c;
};

TEST_F(TitulosSubCls, CadaBotonTomaElNumeroDeSuDescriptor) {
    {
        SCOPED_TRACE("sales");
        For_RepVen v(c.Ent());
        // A product's sub-classification by the products' title; a client's by the
        // clients' and the suppliers'.
        Revisa<CampoVentas>(v, CamposVentas(), [](const CampoVentas& f, int k) {
            return QLatin1String(f.nombre).startsWith(QLatin1String("F_CP"))
                       ? Titulo("P", k)
                       : Titulo("C", k) + QLatin1Char('/') + Titulo("V", k);
        });
    }
    For_RepCxc v(c.Ent());
    {
        SCOPED_TRACE("receivables, clients");
        Revisa<CampoCxc>(v, CamposCxc(), [](const CampoCxc&, int k) { return Titulo("C", k); });
    }
    {
        SCOPED_TRACE("receivables, suppliers");
        v.findChild<QAbstractButton*>(QStringLiteral("Op_CXC_1"))->click();
        Revisa<CampoCxc>(v, CamposCxc(), [](const CampoCxc&, int k) { return Titulo("V", k); });
    }
}

}  // namespace
