#include "core/Mod_Valtemora.h"
#include "core/ProcesosPendientes.h"
#include "core/Relaciones.h"
#include "core/db/BaseTrabajo.h"
#include "core/db/Compactacion.h"
#include "core/db/Conexion.h"
#include "core/db/ErrorBD.h"
#include "core/Esquema.h"
#include "core/FechaActualizacion.h"
#include "core/OrdenNombres.h"
#include "core/Rutinas.h"
#include <QDateTime>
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

bool AbreBaseDatos(const QString& ruta) {
    Sesion& s = S();
    const bool existia = s.Cn_Base != nullptr;
    try {
        // An open connection object is kept and pointed at the file, so that the
        // recordsets of open windows follow it.
        if (s.Cn_Base) s.Cn_Base->Reabre(ruta);
        else s.Cn_Base = Conexion::Abre(ruta);
        // An empty or foreign SQLite file is no main database either.
        if (!s.Cn_Base->ExisteTabla(QStringLiteral("TB_Parametro")))
            throw ErrorBD(-1, QStringLiteral("TB_Parametro"));
        return true;
    } catch (const ErrorBD& e) {
        if (existia) s.Cn_Base->Cierra();
        else s.Cn_Base.reset();
        // Held by another workstation past the wait: named as busy by the caller,
        // not taken for a file that cannot be opened.
        if (e.EsOcupada()) throw;
        return false;
    }
}

bool BaseDatosAbierta() {
    const Sesion& s = S();
    return s.Cn_Base && s.Cn_Base->Abierta();
}

void AbreBaseTrabajo(const QString& ruta) {
    S().Cn_Trabajo.reset();
    S().Cn_Trabajo = Conexion::Abre(ruta);
    SinBorradoSeguro(*S().Cn_Trabajo, QStringLiteral("main"));
}

void LeeRuta() {
    Sesion& s = S();
    Sentencia q(s.Cn_Trabajo->Manejador(),
                QStringLiteral("SELECT F_PSae, F_PSer, F_PEmp, F_NmE, F_Logo, F_VerSAE FROM TB_Ruta LIMIT 1"));
    if (!q.Paso()) throw ErrorBD(-1, QStringLiteral("TB_Ruta no tiene registro"));
    s.V_RutaSAE = q.Texto(0);
    s.V_RutaBase = q.Texto(1);
    s.V_RutaEmpresas = q.Texto(2);
    s.V_NomEmpresa = q.Texto(3);
    s.V_Logo = q.Texto(4);
    s.V_VerSAE = q.EsNulo(5) ? 5 : int(Rutinas::Val(q.Texto(5)));
}

void LeeParametros() {
    Sesion& s = S();
    Sentencia q(s.Cn_Base->Manejador(), QStringLiteral("SELECT F_NmE, F_RFC FROM TB_Parametro LIMIT 1"));
    if (!q.Paso()) throw ErrorBD(-1, QStringLiteral("TB_Parametro no tiene registro"));
    s.V_NomEmpresa = q.Texto(0);
    s.V_RFC = q.Texto(1);
}

namespace {
void Intenta(Conexion& cn, const QString& sql) {
    try {
        cn.EjecutaScript(sql);
    } catch (const ErrorBD&) {
    }
}
}  // namespace

void ActualizaEsquema() {
    Sesion& s = S();
    Conexion& cn = *s.Cn_Base;
    // An import cut short between dropping the relations and adding them again
    // left them out; no workstation imports now, so they are added back.
    if (ProcesosPendientes::Interrumpido(cn, ProcesosPendientes::kImportacion)) {
        Relaciones::CreaRelaciones(cn);
        cn.DeshaceAbierta();
        ProcesosPendientes::Limpia(cn, ProcesosPendientes::kImportacion);
    }
    if (!cn.ExisteColumna(QStringLiteral("TB_Parametro"), QStringLiteral("F_FUAct")))
        Intenta(cn, QStringLiteral("ALTER TABLE TB_Parametro ADD COLUMN F_FUAct DATE"));
    Intenta(cn, QStringLiteral("UPDATE TB_Parametro SET F_FUAct = '1111-11-11' WHERE F_FUAct IS NULL"));
    if (!cn.ExisteColumna(QStringLiteral("TB_Parametro"), QStringLiteral("F_RFC")))
        Intenta(cn, QStringLiteral("ALTER TABLE TB_Parametro ADD COLUMN F_RFC TEXT(16)"));
    Intenta(cn, QStringLiteral("UPDATE TB_Parametro SET F_RFC = '' WHERE F_RFC IS NULL"));
    if (s.V_RutaEmpresas.toUpper().contains(QStringLiteral("EMPRESAW.SAE")) && s.Cn_Trabajo) {
        const QString nueva = QStringLiteral("C:\\Empresas.XML");
        try {
            s.Cn_Trabajo->Ejecuta(QStringLiteral("UPDATE TB_Ruta SET F_PEmp = ?"), {nueva});
            s.V_RutaEmpresas = nueva;
        } catch (const ErrorBD&) {
        }
    }
    // User keys and saved-query names of earlier versions lose the collation that
    // kept the standard sqlite3 tool from reading the file.
    try {
        Esquema::ActualizaClaves(cn);
    } catch (const ErrorBD&) {
    }
    // The unit columns are declared TEXT(10) from the start: nothing to widen.
    if (!cn.ExisteTabla(QStringLiteral("TB_Consulta"))) Intenta(cn, Esquema::CreaConsulta());
    try {
        Esquema::ActualizaConsultas(cn);
    } catch (const ErrorBD&) {
    }
    try {
        Esquema::ActualizaSubCls(cn);
    } catch (const ErrorBD&) {
    }
    // The catalogues keep the prefix of their names' Spanish order keys, made by this
    // program's collator.
    try {
        OrdenNombres::Actualiza(cn);
    } catch (const ErrorBD&) {
    }
    for (const auto& sql : Esquema::IndicesBase()) Intenta(cn, sql);
    cn.OlvidaEsquema();
    if (s.Cn_Trabajo) {
        try {
            Esquema::ActualizaTrabajo(*s.Cn_Trabajo);
        } catch (const ErrorBD&) {
        }
    }
}

void LeeSubClasificaciones() {
    Sesion& s = S();
    Sentencia q(s.Cn_Base->Manejador(), QStringLiteral("SELECT F_TCC, F_NCC, F_TCV, F_NCV, F_TCP, F_NCP "
                                                       "FROM TB_Parametro LIMIT 1"));
    if (!q.Paso()) return;
    DisenoSubCls* d[3] = {&s.cli, &s.prv, &s.pro};
    for (int t = 0; t < 3; ++t) {
        DisenoSubCls n;
        n.num = q.EsNulo(2 * t) ? 0 : int(q.Entero(2 * t));
        const QString diseno = q.Texto(2 * t + 1);
        for (int k = 1; k <= 5; ++k) {
            const QChar a = 2 * k - 2 < diseno.size() ? diseno[2 * k - 2] : QChar();
            const QChar b = 2 * k - 1 < diseno.size() ? diseno[2 * k - 1] : QChar();
            n.ini[k] = a >= QLatin1Char('0') && a <= QLatin1Char('9') ? a.digitValue() : 0;
            n.lon[k] = b >= QLatin1Char('0') && b <= QLatin1Char('9') ? b.digitValue() : 0;
        }
        *d[t] = n;
    }
}

void GrabaFechaAct() {
    GrabaFechaAct(*S().Cn_Base);
}

QString LeeFechaAct() {
    return LeeFechaAct(*S().Cn_Base);
}

void PreparaSesionValores() {
    Sesion& s = S();
    s.V_FechaMin = QDate(1969, 1, 1);
    s.V_FechaMax = QDate(2100, 12, 31);
    LeeSubClasificaciones();
}

QString CaptionPrincipal() { return QStringLiteral(" Valtemora® V2.1 - ") + S().V_NomEmpresa; }

QString RutaTemporalTrabajo() {
    Sesion& s = S();
    return Compactacion::RutaTemporal(s.carpeta, s.RutaEnCarpeta(QStringLiteral("VALTEMORA.ZMR")),
                                      QStringLiteral("VALTEMORAR.ZMR"));
}

void LimpiaTrabajo() {
    Sesion& s = S();
    if (s.Cn_Trabajo) {
        for (const char* t : {"TB_ResAnu", "TB_ResCom", "TB_ResCxc", "TB_ResPer"}) {
            try {
                s.Cn_Trabajo->Ejecuta(QStringLiteral("DELETE FROM ") + QLatin1String(t));
            } catch (const ErrorBD&) {
            }
        }
    }
    s.Cn_Trabajo.reset();
    try {
        // Same rules as the main database's: a link stays a link, the file keeps its
        // access rights, a file the program may not write is left as it is.
        Compactacion::CompactaArchivo(s.RutaEnCarpeta(QStringLiteral("VALTEMORA.ZMR")), RutaTemporalTrabajo());
    } catch (const ErrorBD&) {
        // The work database stays as it was; it is compacted at the next exit.
    }
}
