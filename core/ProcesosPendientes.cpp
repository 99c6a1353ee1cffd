#include "core/ProcesosPendientes.h"
#include "core/FechaActualizacion.h"
#include "core/db/CerrojoBase.h"
#include "core/db/Conexion.h"
#include "core/db/ErrorBD.h"
#include "core/db/Omision.h"

namespace ProcesosPendientes {
namespace {

CerrojoBase::Proceso Byte(const QString& proceso) {
    return proceso == kImportacion ? CerrojoBase::Proceso::Importacion : CerrojoBase::Proceso::GeneracionSubCls;
}

void CreaTabla(Conexion& cn) {
    // Read first: a start or a run that finds the table writes nothing.
    if (!cn.ExisteTabla(QStringLiteral("TB_Proceso")))
        cn.Ejecuta(QStringLiteral("CREATE TABLE IF NOT EXISTS TB_Proceso (F_Proceso TEXT(20) PRIMARY KEY, F_Inicio DATE)"));
}

bool Marcado(Conexion& cn, const QString& proceso) {
    return cn.ExisteTabla(QStringLiteral("TB_Proceso")) &&
           cn.Valor(QStringLiteral("SELECT 1 FROM TB_Proceso WHERE F_Proceso = ?"), {proceso}).isValid();
}

}  // namespace

EnCurso::EnCurso(Conexion& cn, const QString& proceso) : cn_(cn), proceso_(proceso) {
    retencion_ = CerrojoBase::Retencion::Toma(cn.Ruta(), Byte(proceso), &cn);
    CreaTabla(cn_);
    cn_.Ejecuta(QStringLiteral("INSERT OR REPLACE INTO TB_Proceso (F_Proceso, F_Inicio) "
                               "VALUES (?, strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime'))"),
                {proceso_});
}

EnCurso::~EnCurso() = default;

void EnCurso::Termina() { Limpia(cn_, proceso_); }

bool EnMarcha(Conexion& cn, const QString& proceso) { return CerrojoBase::Retenido(cn.Ruta(), Byte(proceso)); }

bool EsperaQueTermine(Conexion& cn, const QString& proceso) {
    return Conexion::EsperaHasta([&] { return !EnMarcha(cn, proceso); });
}

void EsperaImportacion(Conexion& cn) {
    if (!EsperaQueTermine(cn, kImportacion)) throw ErrorBD::Importando();
}

void RechazaImportacion(Conexion& cn) {
    if (EnMarcha(cn, kImportacion)) throw ErrorBD::Importando();
}

bool Interrumpido(Conexion& cn, const QString& proceso) {
    // A table that cannot be read marks nothing as interrupted.
    bool marcado = false;
    Omision::Intenta(QStringLiteral("Lectura de los procesos en curso"), [&] { marcado = Marcado(cn, proceso); });
    return marcado && !EnMarcha(cn, proceso);
}

void Limpia(Conexion& cn, const QString& proceso) {
    Omision::Intenta(QStringLiteral("Fin del proceso ") + proceso, [&] {
        if (Marcado(cn, proceso)) cn.Ejecuta(QStringLiteral("DELETE FROM TB_Proceso WHERE F_Proceso = ?"), {proceso});
    });
}

bool LecturaMezclada(Conexion& cn) {
    // The transaction's first read of the main database: from here on no import can
    // commit a step until it ends. An import that holds its lock now may have
    // committed some steps and not the others.
    const bool marcado = Marcado(cn, kImportacion);
    RechazaImportacion(cn);
    return marcado;
}

QString TextoMezcla(Conexion& cn) {
    if (!HuboImportacion(cn))
        return QStringLiteral("La primera Importación de Información no terminó: la información está incompleta. "
                              "Ejecute la Importación de Información para completarla.");
    return QStringLiteral("La última Importación de Información no terminó: la información mezcla la importación "
                          "anterior con la interrumpida. Ejecute la Importación de Información para completarla.");
}

}  // namespace ProcesosPendientes
