#include "catalogues/GeneracionSubCls.h"
#include "core/ProcesosPendientes.h"
#include "catalogues/CorteSubCls.h"
#include "catalogues/SubClasificaciones.h"
#include "core/db/Conexion.h"
#include "core/db/ErrorBD.h"
#include "core/db/Valores.h"
#include <QStringList>
#include <limits>

QString LetraSubCls(ClaseSubCls c) {
    switch (c) {
    case ClaseSubCls::Clientes: return QStringLiteral("C");
    case ClaseSubCls::Proveedores: return QStringLiteral("V");
    case ClaseSubCls::Productos: break;
    }
    return QStringLiteral("P");
}

namespace {

// The fields of the parameter row and the catalogue rows of each kind. Names from
// the program's own tables only: they are written into the statements' text.
struct Campos {
    const char* conteo;
    const char* diseno;
    const char* tabla;
    const char* cv;  // F_CV of the kind's rows in TB_Cliente; nullptr for products
    const char* fuente;
    const char* prefijo;
};
constexpr Campos kCampos[3] = {
    {"F_TCC", "F_NCC", "TB_Cliente", "C", "F_Clasif", "F_CC"},
    {"F_TCV", "F_NCV", "TB_Cliente", "V", "F_Clasif", "F_CC"},
    {"F_TCP", "F_NCP", "TB_Producto", nullptr, "F_LinPro", "F_CP"},
};

}  // namespace

QString ArmaDiseno(const std::array<QString, 10>& cajas) {
    QString r;
    for (const QString& c : cajas) r += c.isEmpty() ? QStringLiteral(" ") : Valores::CortaCaracteres(c, 1);
    return r;
}

void GrabaConfiguracion(Conexion& cn, const std::array<const PanelDiseno*, 3>& marcados) {
    // The import cuts the codes with the stored layout: none is stored while one runs.
    PlazoEspera plazo;
    ProcesosPendientes::EsperaImportacion(cn);
    Transaccion t(cn);
    ProcesosPendientes::RechazaImportacion(cn);
    QStringList campos;
    Parametros valores;
    for (size_t i = 0; i < 3; ++i) {
        if (!marcados[i]) continue;
        campos << QLatin1String(kCampos[i].conteo) << QLatin1String(kCampos[i].diseno);
        valores.push_back(marcados[i]->conteo);
        valores.push_back(ArmaDiseno(marcados[i]->cajas));
    }
    if (!campos.isEmpty()) {
        const QVariant primera = cn.Valor(QStringLiteral("SELECT min(rowid) FROM TB_Parametro"));
        if (primera.isNull()) {
            cn.Ejecuta(QStringLiteral("INSERT INTO TB_Parametro (%1) VALUES (%2)")
                           .arg(campos.join(QStringLiteral(", ")),
                                QStringList(campos.size(), QStringLiteral("?")).join(QStringLiteral(", "))),
                       valores);
        } else {
            QStringList sets;
            for (const QString& c : campos) sets << c + QStringLiteral(" = ?");
            valores.push_back(primera);
            cn.Ejecuta(QStringLiteral("UPDATE TB_Parametro SET %1 WHERE rowid = ?").arg(sets.join(QStringLiteral(", "))),
                       valores);
        }
    }
    for (size_t i = 0; i < 3; ++i) {
        if (!marcados[i]) continue;
        for (int k = 1; k <= 5; ++k)
            GrabaTituloSubCls(cn, LetraSubCls(kClasesSubCls[i]), k, marcados[i]->titulos[size_t(k - 1)]);
    }
    t.Confirma();
}

void ProcesaClasificaciones(Conexion& cn, const std::array<bool, 3>& marcados,
                            const std::array<DisenoSubCls, 3>& disenos, const std::function<void(int)>& avanza,
                            int filasPorLote) {
    int marcadas = 0;
    for (bool m : marcados) marcadas += m ? 1 : 0;
    if (marcadas == 0) return;
    const qint64 porcion = 100 / marcadas;
    const qint64 lote = std::max(1, filasPorLote);
    // One action of the person: the waits of all its batches add up to one bound.
    PlazoEspera plazo;
    // An import rewrites the same rows and codes: the generation waits for it, and
    // past the wait nothing is changed.
    ProcesosPendientes::EsperaImportacion(cn);
    RegistraCorteSubCls(cn);
    // Marked while the batches run: cut short, the codes are half new and half old,
    // and the next person who opens the generation is told (GeneracionInterrumpida).
    ProcesosPendientes::EnCurso marca(cn, ProcesosPendientes::kGeneracionSubCls);

    for (size_t i = 0; i < 3; ++i) {
        if (!marcados[i]) continue;
        const Campos& c = kCampos[i];
        const DisenoSubCls& d = disenos[i];
        const QString tabla = QLatin1String(c.tabla);
        const QString delTipo = c.cv ? QStringLiteral(" AND F_CV = '%1'").arg(QLatin1String(c.cv)) : QString();

        const qint64 filas =
            cn.Valor(QStringLiteral("SELECT count(*) FROM %1 WHERE 1%2").arg(tabla, delTipo)).toLongLong();
        if (filas == 0) continue;
        const qint64 paso = filas / porcion + 1;

        // One statement per batch: codes 1 to 5 of the rows whose rowid lies in (desde, hasta].
        QStringList sets;
        Parametros valores;
        for (int k = 1; k <= 5; ++k) {
            // A code the layout does not cut is the same for every row: the cut of no
            // source tells it, and it is written as a value.
            if (const std::optional<QStringView> fijo = CortaSubCls(std::nullopt, d, k)) {
                sets << QStringLiteral("%1%2 = ?").arg(QLatin1String(c.prefijo)).arg(k);
                valores.push_back(fijo->toString());
                continue;
            }
            sets << QStringLiteral("%1%2 = CortaSubCls(%3, %2, ?, ?, ?)")
                        .arg(QLatin1String(c.prefijo))
                        .arg(k)
                        .arg(QLatin1String(c.fuente));
            valores.push_back(d.num);
            valores.push_back(d.ini[size_t(k)]);
            valores.push_back(d.lon[size_t(k)]);
        }
        Sentencia upd = cn.Prepara(QStringLiteral("UPDATE %1 SET %2 WHERE rowid >= ? AND rowid <= ?%3")
                                       .arg(tabla, sets.join(QStringLiteral(", ")), delTipo));
        // Batches are ranges of rowids: each starts at the first row after the last
        // batch and spans filasPorLote rowids, so it holds at most that many rows and
        // finding it reads no rows.
        Sentencia siguiente = cn.Prepara(QStringLiteral("SELECT min(rowid) FROM %1 WHERE rowid > ?").arg(tabla));

        qint64 ultimo = std::numeric_limits<qint64>::min();
        qint64 contador = 0;
        for (;;) {
            siguiente.Liga({ultimo});
            const bool hay = siguiente.Paso() && !siguiente.EsNulo(0);
            const qint64 inicio = hay ? siguiente.Entero(0) : 0;
            siguiente.Reinicia();
            if (!hay) break;
            const qint64 hasta =
                inicio > std::numeric_limits<qint64>::max() - lote ? std::numeric_limits<qint64>::max() : inicio + lote - 1;

            Parametros p = valores;
            p.push_back(inicio);
            p.push_back(hasta);
            Transaccion t(cn);
            // An import begun since an earlier batch stops the generation here; its
            // mark stays, as for any generation cut short.
            ProcesosPendientes::RechazaImportacion(cn);
            const int escritas = upd.Ejecuta(p);
            t.Confirma();

            const qint64 antes = contador / paso;
            contador += escritas;
            if (avanza && contador / paso > antes) avanza(int(contador / paso - antes));
            if (hasta == std::numeric_limits<qint64>::max()) break;
            ultimo = hasta;
        }
    }
    marca.Termina();
}

bool GeneracionInterrumpida(Conexion& cn) {
    return ProcesosPendientes::Interrumpido(cn, ProcesosPendientes::kGeneracionSubCls);
}
