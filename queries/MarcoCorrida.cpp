#include "queries/MarcoCorrida.h"
#include "core/db/BaseTrabajo.h"
#include "core/db/Conexion.h"
#include "core/db/ErrorBD.h"
#include "core/db/Omision.h"
#include "core/ProcesosPendientes.h"

void CorreEnTransaccion(Conexion& base, const TrabajoCorrida& trabajo, ResultadoCorrida& r,
                        const std::function<void()>& prepara,
                        const std::function<void()>& cuerpo, const std::function<void()>& vacia,
                        const std::function<QString(const ErrorBD&)>& textoError) {
    // One action of the person: the wait for an import and the run's own waits share
    // one bound.
    PlazoEspera plazo;
    // An import under way elsewhere is waited for; past the wait nothing runs.
    if (!ProcesosPendientes::EsperaQueTermine(base, ProcesosPendientes::kImportacion)) {
        r.Rechaza(ErrorBD::TextoImportando());
        r.etiqueta = QStringLiteral("Msg");
        r.icono = Icono::Exclamacion;
        return;
    }
    try {
        AdjuntaTrabajo(base, trabajo.ruta);
        if (TablasDeTrabajo(base, trabajo.tablas) != int(trabajo.tablas.size()))
            throw ErrorBD(-1, trabajo.textoSinTablas.arg(trabajo.ruta));
        prepara();
        Transaccion t(base, AlFallar::Deshace, 0, Reserva::AlEscribir);
        if (ProcesosPendientes::LecturaMezclada(base)) r.advertencia = ProcesosPendientes::TextoMezcla(base);
        cuerpo();
        t.Confirma();
    } catch (const ErrorBD& e) {
        r.Falla(textoError(e));
    } catch (const std::exception& e) {
        r.Falla(QString::fromUtf8(e.what()));
    }
    // The work file leaves the main connection with the run, whatever its end.
    base.DeshaceAbierta();
    Omision::IntentaTodo(QStringLiteral("Separación de la base de trabajo al terminar la corrida"),
                         [&] { SueltaTrabajo(base); });
    if (r.estado != EstadoCorrida::Fallo) return;
    if (vacia) Omision::IntentaTodo(QStringLiteral("Limpieza tras una corrida fallida"), vacia);
    // Through a connection of the work file's own: the work file is this
    // workstation's, so emptying it waits for no other workstation, also when the
    // main database is what failed.
    Omision::IntentaTodo(QStringLiteral("Vaciado de las tablas de resultado tras una corrida fallida"),
                         [&] { VaciaTablasTrabajo(trabajo.ruta, trabajo.tablas); });
}

QString CondicionCeros(const QStringList& cifras) {
    QStringList r;
    for (const QString& c : cifras) r << QStringLiteral("abs(%1) < 0.005").arg(c);
    return r.join(QStringLiteral(" AND "));
}

void MotorConsulta::Corrida(ResultadoCorrida& r, const std::function<void()>& prepara,
                            const std::function<void()>& cuerpo, const std::function<void()>& vacia,
                            const std::function<QString(const ErrorBD&)>& textoError) {
    sentencias_.clear();
    CorreEnTransaccion(base_, trabajo_, r, prepara, cuerpo, vacia, textoError);
}

int MotorConsulta::Corre(const QString& sql, const Parametros& valores) {
    sentencias_ << sql;
    return base_.Ejecuta(sql, valores);
}

int MotorConsulta::Corre(const QString& sql, const ParametrosNombrados& valores) {
    sentencias_ << sql;
    return base_.Ejecuta(sql, valores);
}

bool MotorConsulta::LlaveUnica(const QString& tabla, const QStringList& columnas) {
    Parametros v{tabla};
    QStringList marcas;
    for (const QString& c : columnas) {
        marcas << QStringLiteral("?");
        v.push_back(c);
    }
    const QString sql =
        QStringLiteral("SELECT count(*) FROM pragma_index_list(?, 'main') AS l WHERE l.\"unique\" = 1 AND l.partial = 0 "
                       "AND NOT EXISTS (SELECT 1 FROM pragma_index_info(l.name, 'main') AS i WHERE i.name IS NULL "
                       "OR i.name COLLATE NOCASE NOT IN (%1))")
            .arg(marcas.join(QStringLiteral(", ")));
    Anota(sql);
    return base_.Valor(sql, v).toInt() > 0;
}

bool MotorConsulta::LlaveUnica(const QString& tabla, const NombreDeCodigo& nombres) {
    QStringList columnas{QLatin1String(nombres.llave)};
    if (nombres.parteLlave) columnas << QLatin1String(nombres.parteLlave);
    return LlaveUnica(tabla, columnas);
}

bool MotorConsulta::NombresDeterminados(const PlanNiveles& plan, bool partido) {
    for (int L = 1; L < plan.Cuantos(); ++L) {
        if (!plan.ConNombre(L)) continue;
        const NombreDeCodigo& n = plan.Campo(L)->nombres;
        if (!n.llave || (n.parteLlave && !partido)) return false;
        const QString tabla = n.TablaFila();
        // A key no index keeps unique (the salesperson's) is unique when no two rows
        // share it and none has it empty (the empty code of a line without one has
        // no name).
        if (!(n.llaveEnFilas ? ClaveUnicaEnFilas(tabla, QLatin1String(n.llave)) : LlaveUnica(tabla, n))) return false;
    }
    return true;
}

bool MotorConsulta::ClaveUnicaEnFilas(const QString& tabla, const QString& llave, bool vaciaPermitida) {
    QString sql = QStringLiteral("SELECT count(%2) = count(DISTINCT %2)").arg(llave);
    if (!vaciaPermitida) sql += QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM %1 WHERE %2 = '')").arg(tabla, llave);
    sql += QStringLiteral(" FROM ") + tabla;
    Anota(sql);
    return base_.Valor(sql).toInt() != 0;
}

bool MotorConsulta::ClavesDeVendedorUnicas() {
    return ClaveUnicaEnFilas(QLatin1String(kCatVendedor.tabla), QLatin1String(kCatVendedor.clave), true);
}

bool MotorConsulta::JuntaVendedor(const PlanNiveles& plan, const std::vector<FiltroValido>& filas, bool clavesUnicas) {
    const QLatin1StringView vendedor(kCatVendedor.tabla);
    return plan.Lee(vendedor) || FiltrosLeen(filas, vendedor) || !clavesUnicas;
}
