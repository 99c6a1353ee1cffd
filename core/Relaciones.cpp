#include "core/Relaciones.h"
#include "core/db/Conexion.h"
#include "core/db/ErrorBD.h"
#include "core/db/Llaves.h"
#include <functional>

namespace Relaciones {
namespace {
void Intenta(const std::function<void()>& f) {
    try {
        f();
    } catch (const ErrorBD&) {
    }
}
const QStringList kCliente{QStringLiteral("F_CV"), QStringLiteral("F_ClaCli")};
}  // namespace

void CreaRelaciones(Conexion& cn) {
    Intenta([&] { Llaves::CreaLlave(cn, QStringLiteral("Ind_Cliente"), QStringLiteral("TB_Cliente"), kCliente); });
    Intenta([&] {
        Llaves::CreaLlave(cn, QStringLiteral("Ind_Producto"), QStringLiteral("TB_Producto"), {QStringLiteral("F_ClaPro")});
    });
    Intenta([&] {
        Llaves::CreaLlave(cn, QStringLiteral("Ind_ConCxc"), QStringLiteral("TB_ConCxc"),
                          {QStringLiteral("F_CVCon"), QStringLiteral("F_NumCon")});
    });
    Intenta([&] {
        Llaves::CreaLlave(cn, QStringLiteral("Ind_ConInv"), QStringLiteral("TB_ConInv"), {QStringLiteral("F_ConInv")});
    });
    const struct {
        const char* nombre;
        const char* hija;
        QStringList cols;
        const char* padre;
        QStringList colsPadre;
    } rel[] = {
        {"Rel_Cliente", "TB_Factura", {QStringLiteral("F_CVM"), QStringLiteral("F_Cliente")}, "TB_Cliente", kCliente},
        {"Rel_Produc", "TB_Factura", {QStringLiteral("F_Produc")}, "TB_Producto", {QStringLiteral("F_ClaPro")}},
        {"Rel_Cxc", "TB_Cxc", {QStringLiteral("F_CVC"), QStringLiteral("F_Cliente")}, "TB_Cliente", kCliente},
    };
    for (const auto& r : rel) {
        const QString nombre = QLatin1String(r.nombre);
        if (Llaves::ExisteRelacion(cn, nombre)) continue;
        Intenta([&] {
            Llaves::CreaRelacion(cn, nombre, QLatin1String(r.hija), r.cols, QLatin1String(r.padre), r.colsPadre);
        });
    }
}

void QuitaRelaciones(Conexion& cn) {
    for (const char* n : {"Rel_Cliente", "Rel_Produc", "Rel_Cxc"})
        Intenta([&] { Llaves::QuitaRelacion(cn, QLatin1String(n)); });
}

}  // namespace Relaciones
