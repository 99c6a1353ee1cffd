#include "core/db/BaseTrabajo.h"
#include "core/db/Conexion.h"
#include "core/db/ErrorBD.h"
#include <QFileInfo>

QString ArchivoTrabajo(Conexion& base) {
    return base.Valor(QStringLiteral("SELECT file FROM pragma_database_list WHERE name = 'trabajo'")).toString();
}

void SueltaTrabajo(Conexion& base) {
    if (!ArchivoTrabajo(base).isEmpty()) base.Ejecuta(QStringLiteral("DETACH DATABASE trabajo"));
}

EscrituraEnAmbas::EscrituraEnAmbas(Conexion& base, Conexion& trabajo) {
    SueltaTrabajo(base);
    enBase_ = std::make_unique<Transaccion>(base);
    enTrabajo_ = std::make_unique<Transaccion>(trabajo);
}

EscrituraEnAmbas::~EscrituraEnAmbas() {
    enTrabajo_.reset();
    enBase_.reset();
}

void EscrituraEnAmbas::Confirma() {
    enBase_->Confirma();
    enTrabajo_->Confirma();
}

void AdjuntaTrabajo(Conexion& base, const QString& ruta) {
    if (base.Valor(QStringLiteral("SELECT count(*) FROM pragma_database_list WHERE name = 'trabajo'")).toInt() > 0)
        base.Ejecuta(QStringLiteral("DETACH DATABASE trabajo"));
    if (!QFileInfo(ruta).isFile()) throw ErrorBD(-1, QStringLiteral("No existe la base de trabajo: %1").arg(ruta));
    base.Ejecuta(QStringLiteral("ATTACH DATABASE ? AS trabajo"), {ruta});
    SinBorradoSeguro(base, QStringLiteral("trabajo"));
    base.Ejecuta(QStringLiteral("PRAGMA trabajo.cache_size = -65536"));
}

void SinBorradoSeguro(Conexion& cn, const QString& esquema) {
    // Debian builds SQLite with secure_delete on, which overwrites every page a DELETE
    // frees: emptying a result of 10^6 lines then costs about a second. The work
    // database holds only results computed from the main database, nothing secret, so
    // freed pages may keep their old bytes.
    cn.Ejecuta(QStringLiteral("PRAGMA %1.secure_delete = OFF").arg(esquema));
}

int TablasDeTrabajo(Conexion& base, const QStringList& tablas) {
    QStringList marcas;
    Parametros valores;
    for (const QString& t : tablas) {
        marcas << QStringLiteral("?");
        valores.push_back(t);
    }
    return base
        .Valor(QStringLiteral("SELECT count(*) FROM trabajo.sqlite_schema WHERE type = 'table' AND name IN (%1)")
                   .arg(marcas.join(QStringLiteral(", "))),
               valores)
        .toInt();
}
