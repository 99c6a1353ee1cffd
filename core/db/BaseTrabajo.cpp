#include "core/db/BaseTrabajo.h"
#include "core/db/Conexion.h"
#include "core/db/ErrorBD.h"
#include <QFileInfo>
#include <sqlite3.h>

namespace {
// The file attached as "trabajo", asked of the connection and not by a statement: a
// statement reads the main database's schema first, which another workstation may
// hold. Null when none is attached.
const char* Adjunto(Conexion& base) {
    return base.Abierta() ? sqlite3_db_filename(base.Manejador(), "trabajo") : nullptr;
}
}  // namespace

QString TrabajoAdjunto(Conexion& base) {
    const char* archivo = Adjunto(base);
    return archivo ? QString::fromUtf8(archivo) : QString();
}

void SueltaTrabajo(Conexion& base) {
    if (Adjunto(base)) base.Ejecuta(QStringLiteral("DETACH DATABASE trabajo"));
}

void VaciaTablasTrabajo(const QString& ruta, const QStringList& tablas) {
    if (!QFileInfo(ruta).isFile()) return;
    auto cn = Conexion::Abre(ruta);
    SinBorradoSeguro(*cn, QStringLiteral("main"));
    Transaccion t(*cn);
    for (const QString& tabla : tablas)
        if (cn->ExisteTabla(tabla)) cn->Ejecuta(QStringLiteral("DELETE FROM ") + Valores::Identificador(tabla));
    t.Confirma();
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
    SueltaTrabajo(base);
    if (!QFileInfo(ruta).isFile()) throw ErrorBD(-1, QStringLiteral("No existe la base de trabajo: %1").arg(ruta));
    base.Ejecuta(QStringLiteral("ATTACH DATABASE ? AS trabajo"), {ruta});
    SinBorradoSeguro(base, QStringLiteral("trabajo"));
    for (const QString& a : Conexion::Ajustes(ruta, QStringLiteral("trabajo"))) base.Ejecuta(a);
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
