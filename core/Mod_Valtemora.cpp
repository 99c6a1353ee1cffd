#include "core/Mod_Valtemora.h"
#include "core/ProcesosPendientes.h"
#include "core/Relaciones.h"
#include "core/db/BaseTrabajo.h"
#include "core/db/Compactacion.h"
#include "core/db/Conexion.h"
#include "core/db/ErrorBD.h"
#include "core/db/Omision.h"
#include "core/Esquema.h"
#include "core/OrdenNombres.h"
#include "core/Rutinas.h"
#include <QDate>
#include <QDir>
#include <QFile>
#include <cerrno>
#include <sys/stat.h>

bool ExisteArchivo(const QString& ruta) {
    if (ruta.isEmpty()) return false;
    struct stat st;
    if (::stat(QFile::encodeName(ruta).constData(), &st) == 0) return true;
    return !(errno == ENOENT || errno == ENOTDIR || errno == ENAMETOOLONG || errno == EINVAL);
}

bool EsArchivoRegular(const QString& ruta) {
    if (ruta.isEmpty()) return false;
    struct stat st;
    return ::stat(QFile::encodeName(ruta).constData(), &st) == 0 && S_ISREG(st.st_mode);
}

bool AbreBaseDatos(std::unique_ptr<Conexion>& base, const QString& ruta) {
    const bool existia = base != nullptr;
    try {
        // An open connection object is kept and pointed at the file, so that the
        // recordsets of open windows follow it.
        if (base) base->Reabre(ruta);
        else base = Conexion::Abre(ruta);
        // An empty or foreign SQLite file is no main database either.
        if (!base->ExisteTabla(QStringLiteral("TB_Parametro"))) throw ErrorBD(-1, QStringLiteral("TB_Parametro"));
        return true;
    } catch (const ErrorBD& e) {
        if (existia) base->Cierra();
        else base.reset();
        // Held by another workstation past the wait: named as busy by the caller,
        // not taken for a file that cannot be opened.
        if (e.EsOcupada()) throw;
        return false;
    }
}

RutaTrabajo LeeRuta(Conexion& trabajo) {
    Sentencia q =
        trabajo.Prepara(QStringLiteral("SELECT F_PSae, F_PSer, F_PEmp, F_NmE, F_Logo, F_VerSAE FROM TB_Ruta LIMIT 1"));
    if (!q.Paso()) throw ErrorBD(-1, QStringLiteral("TB_Ruta no tiene registro"));
    RutaTrabajo r;
    r.rutaSAE = q.Texto(0);
    r.rutaBase = q.Texto(1);
    r.rutaEmpresas = q.Texto(2);
    r.empresa = q.Texto(3);
    r.logo = q.Texto(4);
    r.verSAE = q.EsNulo(5) ? 5 : int(Rutinas::Val(q.Texto(5)));
    return r;
}

DatosEmpresa LeeParametros(Conexion& base) {
    Sentencia q = base.Prepara(QStringLiteral("SELECT F_NmE, F_RFC FROM TB_Parametro LIMIT 1"));
    if (!q.Paso()) throw ErrorBD(-1, QStringLiteral("TB_Parametro no tiene registro"));
    return {q.Texto(0), q.Texto(1)};
}

namespace {
// A step of the upgrade that an older file cannot take is skipped: the program works
// without it, and the log says which one.
void Intenta(Conexion& cn, const QString& sql) {
    Omision::Intenta(QStringLiteral("Actualización del esquema: ") + sql, [&] { cn.EjecutaScript(sql); });
}
}  // namespace

void ActualizaEsquema(Conexion& cn, Conexion* trabajo, QString& rutaEmpresas) {
    // Every step reads first and writes only what must change: a write, even one that
    // changes no row, waits for the analyses of every other workstation.
    //
    // An import cut short between dropping the relations and adding them again left
    // them out; no workstation imports now, so they are added back. Its mark stays
    // until an import ends well: the information mixes two imports. Adding them must
    // wait until no other workstation reads; the start does not wait for that: when
    // the database is not free at once, it opens without them (the analyses say that
    // the information mixes two imports) and a later start, the next import or a
    // compaction adds them.
    if (ProcesosPendientes::Interrumpido(cn, ProcesosPendientes::kImportacion) && !Relaciones::Completas(cn)) {
        PlazoCero ahora;
        Relaciones::RestauraRelaciones(cn);
    }
    if (!cn.ExisteColumna(QStringLiteral("TB_Parametro"), QStringLiteral("F_FUAct")))
        Intenta(cn, QStringLiteral("ALTER TABLE TB_Parametro ADD COLUMN F_FUAct DATE"));
    if (!cn.ExisteColumna(QStringLiteral("TB_Parametro"), QStringLiteral("F_RFC")))
        Intenta(cn, QStringLiteral("ALTER TABLE TB_Parametro ADD COLUMN F_RFC TEXT(16)"));
    bool nulos = false;
    Omision::Intenta(QStringLiteral("Lectura de los parámetros"), [&] {
        nulos = cn.Valor(QStringLiteral("SELECT 1 FROM TB_Parametro WHERE F_FUAct IS NULL OR F_RFC IS NULL")).isValid();
    });
    if (nulos) {
        Intenta(cn, QStringLiteral("UPDATE TB_Parametro SET F_FUAct = '1111-11-11' WHERE F_FUAct IS NULL"));
        Intenta(cn, QStringLiteral("UPDATE TB_Parametro SET F_RFC = '' WHERE F_RFC IS NULL"));
    }
    if (rutaEmpresas.toUpper().contains(QStringLiteral("EMPRESAW.SAE")) && trabajo) {
        const QString nueva = QStringLiteral("C:\\Empresas.XML");
        Omision::Intenta(QStringLiteral("Ruta de empresas"), [&] {
            trabajo->Ejecuta(QStringLiteral("UPDATE TB_Ruta SET F_PEmp = ?"), {nueva});
            rutaEmpresas = nueva;
        });
    }
    // User keys and saved-query names of earlier versions lose the collation that
    // kept the standard sqlite3 tool from reading the file.
    Omision::Intenta(QStringLiteral("Claves de usuario"), [&] { Esquema::ActualizaClaves(cn); });
    // The unit columns are declared TEXT(10) from the start: nothing to widen.
    if (!cn.ExisteTabla(QStringLiteral("TB_Consulta"))) Intenta(cn, Esquema::CreaConsulta());
    Omision::Intenta(QStringLiteral("Consultas guardadas"), [&] { Esquema::ActualizaConsultas(cn); });
    Omision::Intenta(QStringLiteral("Sub-clasificaciones"), [&] { Esquema::ActualizaSubCls(cn); });
    // The catalogues keep the prefix of their names' Spanish order keys, made by this
    // program's collator.
    Omision::Intenta(QStringLiteral("Orden de nombres"), [&] { OrdenNombres::Actualiza(cn); });
    for (const auto& sql : Esquema::IndicesBase()) Intenta(cn, sql);
    cn.OlvidaEsquema();
    if (trabajo) Omision::Intenta(QStringLiteral("Base de trabajo"), [&] { Esquema::ActualizaTrabajo(*trabajo); });
}

std::optional<std::array<DisenoSubCls, 3>> LeeSubClasificaciones(Conexion& base) {
    Sentencia q =
        base.Prepara(QStringLiteral("SELECT F_TCC, F_NCC, F_TCV, F_NCV, F_TCP, F_NCP FROM TB_Parametro LIMIT 1"));
    if (!q.Paso()) return std::nullopt;
    std::array<DisenoSubCls, 3> d;
    for (int t = 0; t < 3; ++t) {
        DisenoSubCls& n = d[size_t(t)];
        n.num = q.EsNulo(2 * t) ? 0 : int(q.Entero(2 * t));
        const QString diseno = q.Texto(2 * t + 1);
        for (int k = 1; k <= 5; ++k) {
            const QChar a = 2 * k - 2 < diseno.size() ? diseno[2 * k - 2] : QChar();
            const QChar b = 2 * k - 1 < diseno.size() ? diseno[2 * k - 1] : QChar();
            n.ini[k] = a >= QLatin1Char('0') && a <= QLatin1Char('9') ? a.digitValue() : 0;
            n.lon[k] = b >= QLatin1Char('0') && b <= QLatin1Char('9') ? b.digitValue() : 0;
        }
    }
    return d;
}

QDate FechaMinima() { return QDate(1969, 1, 1); }
QDate FechaMaxima() { return QDate(2100, 12, 31); }

QString CaptionPrincipal(const QString& empresa) { return QStringLiteral(" Valtemora® V2.1 - ") + empresa; }

QString ArchivoTrabajo(const QString& carpeta) { return QDir(carpeta).filePath(QStringLiteral("VALTEMORA.ZMR")); }

QString ArchivoBase(const QString& carpeta) { return QDir(carpeta).filePath(QStringLiteral("DATOS/VALTEMORA.MDB")); }

QString RutaTemporalTrabajo(const QString& carpeta) {
    return Compactacion::RutaTemporal(carpeta, ArchivoTrabajo(carpeta), QStringLiteral("VALTEMORAR.ZMR"));
}

void LimpiaTrabajo(std::unique_ptr<Conexion>& trabajo, const QString& carpeta) {
    if (trabajo) {
        for (const char* t : {"TB_ResAnu", "TB_ResCom", "TB_ResCxc", "TB_ResPer"}) {
            const QString sql = QStringLiteral("DELETE FROM ") + QLatin1String(t);
            Omision::Intenta(sql, [&] { trabajo->Ejecuta(sql); });
        }
    }
    trabajo.reset();
    // Same rules as the main database's: a link stays a link, the file keeps its
    // access rights, a file the program may not write is left as it is. On failure
    // the work database stays as it was; it is compacted at the next exit.
    Omision::Intenta(QStringLiteral("Compactación de la base de trabajo"), [&] {
        Compactacion::CompactaArchivo(ArchivoTrabajo(carpeta), RutaTemporalTrabajo(carpeta));
    });
}
