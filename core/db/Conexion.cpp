#include "core/db/Conexion.h"
#include "core/db/CerrojoBase.h"
#include "core/db/ErrorBD.h"
#include "core/db/Funciones.h"
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>
#include <iterator>
#include <sqlite3.h>
#include <sys/vfs.h>

namespace {
QByteArray RutaNativa(const QString& ruta) {
    // A path that begins like a URI is still a plain file name.
    if (ruta.startsWith(QStringLiteral("file:"), Qt::CaseInsensitive)) return ("./" + ruta).toUtf8();
    return ruta.toUtf8();
}

int esperaPrograma = Conexion::kEsperaOcupada;
std::function<void(int)> avisoEspera;

// Pauses between tries while another connection holds the lock: short at first,
// so that a commit elsewhere costs little, then a tenth of a second.
constexpr int kPausas[] = {1, 2, 5, 10, 15, 20, 25, 25, 25, 50, 50, 100};
constexpr int kNumPausas = int(sizeof(kPausas) / sizeof(kPausas[0]));
// After this much waiting the wait is shown.
constexpr int kAvisoTras = 300;

// What this thread has waited in its action (PlazoEspera), or in the statement
// waiting now when no action is open.
thread_local int esperado = 0;
thread_local int plazos = 0;
// PlazoCero alive on this thread.
thread_local int sinEspera = 0;

// One pause of a wait that began `veces` tries ago, within `limite`; false when the
// wait is over.
bool Pausa(int veces, int limite) {
    // A new wait outside an action starts its own count.
    if (veces == 0 && plazos == 0) esperado = 0;
    if (esperado >= limite || sinEspera > 0) return false;
    if (esperado >= kAvisoTras && avisoEspera) avisoEspera(esperado);
    const int pausa = std::min(veces < kNumPausas ? kPausas[veces] : kPausas[kNumPausas - 1], limite - esperado);
    sqlite3_sleep(pausa);
    esperado += pausa;
    return true;
}

// The settings of the program's connections, each swept by bench/compara_shell.py
// (whole processes, CPU medians) on generated companies of 10^5 and 10^6 lines. A
// sales period over 10^6 lines of a small catalogue, against a page cache of 64 MiB
// without mapping: 2 MB of cache with the file mapped, 0.68 of the CPU and 205 MB
// peak instead of 357 MB; with 8 MiB of cache 0.88; the cache of 64 MiB mapped 0.74;
// temporary storage in memory 0.71 with 307 MB; four sorter threads 0.73. At 10^5
// lines, 2 MB mapped is 0.75 (period) and 0.89 (aging) of the CPU, and sorter threads
// cost 0.95 to 1.37 times the CPU of none.
// - The page cache: SQLite's own 2 MB. Every page of a larger cache is fresh memory
//   the kernel must supply, and the mapped file needs no copy in it.
// - Memory-mapped reads of the whole file (SQLite caps the size it maps), where the
//   file is on a local disk: a page read is the operating system's own page.
// - Sorter threads: none. They save wall time only on idle cores and cost CPU.
// - Temporary storage: files, as SQLite's default (memory costs as much as it saves).
constexpr int kCacheKiB = 2000;
constexpr qint64 kMapaBytes = qint64(2) << 30;
constexpr int kHilosOrden = 0;
constexpr int kTemporal = 0;

// The settings of an import step that writes, swept by bench/barre_importacion.py
// (whole import runs, first imports and re-imports, CPU, wall and peak medians) on
// generated companies of 10^5 and 10^6 document lines, small and large catalogue.
// Against the settings below, at 10^6 lines (CPU; small and large catalogue, first
// import and re-import): SQLite's own 2 MB of cache 1.08 to 1.36, 8 MiB 1.03 to 1.42
// (a re-import on a quiet machine: 1.59 and 1.47), 64 MiB 1.02 to 1.32; no mapping
// 0.91 to 1.43; four sorter threads 0.88 to 1.20. At 10^5 every one of them lies
// between 0.73 and 1.29, as runs of the same settings do on a shared machine. None is
// faster by more than that, so these stay. The smaller caches lower the peak (2 MB:
// 0.72 of it), at that price in CPU.
// - The page cache: 128 MiB while the step writes. A step is one transaction over a
//   table whose indexes take their keys in no particular order; a smaller cache
//   spills pages to the file in the middle of it.
// - Memory-mapped reads (only where the file is on a local disk), sorter threads and
//   temporary storage: as the connection's.
constexpr int kCacheImportacionKiB = 131072;
}  // namespace

PlazoEspera::PlazoEspera() {
    if (plazos++ == 0) esperado = 0;
}

PlazoEspera::~PlazoEspera() {
    if (--plazos == 0) esperado = 0;
}

PlazoCero::PlazoCero() { ++sinEspera; }
PlazoCero::~PlazoCero() { --sinEspera; }

bool Conexion::EsperaHasta(const std::function<bool()>& listo) {
    for (int veces = 0;; ++veces) {
        if (listo()) return true;
        if (!Pausa(veces, esperaPrograma)) return false;
    }
}

void Conexion::FijaEsperaPrograma(int milisegundos) { esperaPrograma = milisegundos; }
int Conexion::EsperaPrograma() { return esperaPrograma; }
void Conexion::AlEsperar(std::function<void(int)> aviso) { avisoEspera = std::move(aviso); }

int Conexion::Espera(void* p, int veces) {
    return Pausa(veces, static_cast<const Conexion*>(p)->espera_) ? 1 : 0;
}

void Conexion::PonEspera() {
    if (!db_) return;
    if (espera_ > 0) sqlite3_busy_handler(db_, &Conexion::Espera, this);
    else sqlite3_busy_handler(db_, nullptr, nullptr);
}

Conexion::Conexion(sqlite3* db, const QString& ruta) : db_(db), ruta_(ruta) {}

Conexion::~Conexion() {
    cache_.clear();
    sqlite3_close_v2(db_);
}

bool Conexion::EnRed(const QString& ruta) {
    // The file, or the nearest folder above it that exists (a file not made yet).
    QFileInfo f(ruta);
    QString donde = f.absoluteFilePath();
    while (!QFileInfo::exists(donde)) {
        const QString arriba = QFileInfo(donde).absolutePath();
        if (arriba == donde) return true;
        donde = arriba;
    }
    struct statfs s{};
    if (statfs(QFile::encodeName(donde).constData(), &s) != 0) return true;
    // The kinds of file system whose files live on another machine.
    static constexpr unsigned long kRed[] = {
        0x6969,      // NFS
        0x517B,      // SMB
        0xFF534D42,  // CIFS
        0xFE534D42,  // SMB2
        0x564C,      // NCP
        0x73757245,  // Coda
        0x5346414F,  // AFS
        0x6B414653,  // kAFS
        0x01021997,  // 9P
        0x00C36400,  // Ceph
        0x0BD00BD0,  // Lustre
        0x01161970,  // GFS2
        0x7461636F,  // OCFS2
        0x65735546,  // FUSE (sshfs and other network mounts among them)
    };
    const auto tipo = static_cast<unsigned long>(s.f_type) & 0xFFFFFFFFul;
    return std::find(std::begin(kRed), std::end(kRed), tipo) != std::end(kRed);
}

QStringList Conexion::Ajustes(const QString& ruta, const QString& esquema) {
    QStringList r;
    r << QStringLiteral("PRAGMA %1.cache_size = -%2").arg(esquema).arg(kCacheKiB);
    r << QStringLiteral("PRAGMA %1.mmap_size = %2").arg(esquema).arg(EnRed(ruta) ? 0 : kMapaBytes);
    if (esquema == QLatin1String("main")) {
        r << QStringLiteral("PRAGMA threads = %1").arg(kHilosOrden);
        r << QStringLiteral("PRAGMA temp_store = %1").arg(kTemporal);
    }
    return r;
}

QStringList Conexion::AjustesImportacion(const QString& ruta) {
    return {QStringLiteral("PRAGMA main.cache_size = -%1").arg(kCacheImportacionKiB),
            QStringLiteral("PRAGMA main.mmap_size = %1").arg(EnRed(ruta) ? 0 : kMapaBytes),
            QStringLiteral("PRAGMA threads = %1").arg(kHilosOrden), QStringLiteral("PRAGMA temp_store = %1").arg(kTemporal)};
}

std::unique_ptr<Conexion> Conexion::AbreCon(const QString& ruta, int banderas, bool delPrograma) {
    if (ruta.isEmpty()) throw ErrorBD::DelMotor(nullptr, SQLITE_CANTOPEN, QStringLiteral("unable to open database file"));
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(RutaNativa(ruta).constData(), &db, banderas, nullptr);
    if (rc != SQLITE_OK) {
        QString texto = QString::fromUtf8(db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
        sqlite3_close_v2(db);
        throw ErrorBD::DelMotor(nullptr, rc, texto);
    }
    std::unique_ptr<Conexion> cn(new Conexion(db, ruta));
    sqlite3_extended_result_codes(db, 0);
    if (delPrograma) {
        cn->espera_ = esperaPrograma;
        cn->PonEspera();
        Funciones::Registra(db);
        for (const QString& a : Ajustes(ruta)) sqlite3_exec(db, a.toUtf8().constData(), nullptr, nullptr, nullptr);
    }
    // A foreign or damaged file opens without complaint and fails on its first read.
    cn->Valor(QStringLiteral("SELECT count(*) FROM sqlite_master"));
    return cn;
}

std::unique_ptr<Conexion> Conexion::Abre(const QString& ruta) {
    return AbreCon(ruta, SQLITE_OPEN_READWRITE);
}

std::unique_ptr<Conexion> Conexion::AbreSinFunciones(const QString& ruta) {
    return AbreCon(ruta, SQLITE_OPEN_READONLY, false);
}

std::unique_ptr<Conexion> Conexion::Crea(const QString& ruta) {
    if (QFileInfo::exists(ruta)) throw ErrorBD(SQLITE_CANTOPEN, QStringLiteral("file exists: ") + ruta);
    return AbreCon(ruta, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
}

void Conexion::Cierra() {
    cache_.clear();
    anchos_.clear();
    sqlite3_close_v2(db_);
    db_ = nullptr;
    alOcupada_ = nullptr;
    alAvanzar_ = nullptr;
    alEmpezar_ = nullptr;
}

void Conexion::Reabre(const QString& ruta) {
    auto nueva = Abre(ruta);
    Cierra();
    std::swap(db_, nueva->db_);
    ruta_ = ruta;
    // The wait handler pointed at the object that opened the file.
    espera_ = esperaPrograma;
    PonEspera();
}

int Conexion::Ejecuta(const QString& sql, const Parametros& p) {
    Sentencia s(db_, sql);
    return s.Ejecuta(p);
}

int Conexion::Ejecuta(const QString& sql, const ParametrosNombrados& p) {
    Sentencia s(db_, sql);
    return s.Ejecuta(p);
}

void Conexion::EjecutaScript(const QString& sql) {
    if (!db_) throw ErrorBD(SQLITE_MISUSE, QStringLiteral("La base de datos está cerrada"));
    char* err = nullptr;
    int rc = sqlite3_exec(db_, sql.toUtf8().constData(), nullptr, nullptr, &err);
    if (rc != SQLITE_OK) {
        QString texto = QString::fromUtf8(err ? err : sqlite3_errstr(rc));
        sqlite3_free(err);
        throw ErrorBD::DelMotor(db_, rc, texto);
    }
}

QVariant Conexion::Valor(const QString& sql, const Parametros& p) {
    Sentencia s(db_, sql);
    s.Liga(p);
    if (!s.Paso()) return QVariant();
    return s.Valor(0);
}

Sentencia Conexion::Prepara(const QString& sql) { return Sentencia(db_, sql); }

void Conexion::EsperaOcupada(int milisegundos) {
    espera_ = std::max(0, milisegundos);
    alOcupada_ = nullptr;
    PonEspera();
}

void Conexion::AlEncontrarOcupada(std::function<bool(int)> reintenta) {
    if (!db_) return;
    alOcupada_ = std::move(reintenta);
    if (!alOcupada_) {
        sqlite3_busy_handler(db_, nullptr, nullptr);
        return;
    }
    sqlite3_busy_handler(
        db_,
        [](void* f, int veces) -> int { return (*static_cast<std::function<bool(int)>*>(f))(veces) ? 1 : 0; },
        &alOcupada_);
}

void Conexion::AlAvanzar(int pasos, std::function<void()> accion) {
    if (!db_) return;
    alAvanzar_ = std::move(accion);
    if (!alAvanzar_) {
        sqlite3_progress_handler(db_, 0, nullptr, nullptr);
        return;
    }
    sqlite3_progress_handler(
        db_, pasos,
        [](void* cn) -> int {
            static_cast<Conexion*>(cn)->alAvanzar_();
            return 0;
        },
        this);
}

void Conexion::AlEmpezarSentencia(std::function<void(const QString&)> accion) {
    if (!db_) return;
    alEmpezar_ = std::move(accion);
    if (!alEmpezar_) {
        sqlite3_trace_v2(db_, 0, nullptr, nullptr);
        return;
    }
    sqlite3_trace_v2(
        db_, SQLITE_TRACE_STMT,
        [](unsigned, void* cn, void* st, void*) -> int {
            static_cast<Conexion*>(cn)->alEmpezar_(QString::fromUtf8(sqlite3_sql(static_cast<sqlite3_stmt*>(st))));
            return 0;
        },
        this);
}

QStringList Conexion::SentenciasEnCurso() const {
    QStringList r;
    if (!db_) return r;
    for (sqlite3_stmt* s = sqlite3_next_stmt(db_, nullptr); s; s = sqlite3_next_stmt(db_, s))
        if (sqlite3_stmt_busy(s)) r << QString::fromUtf8(sqlite3_sql(s));
    return r;
}

bool Conexion::ReservaEscritura(const QString& esquema) const {
    return db_ && sqlite3_txn_state(db_, esquema.toUtf8().constData()) == SQLITE_TXN_WRITE;
}

bool Conexion::EnTransaccion() const { return db_ && sqlite3_get_autocommit(db_) == 0; }

void Conexion::DeshaceAbierta() {
    if (EnTransaccion()) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
}

Sentencia& Conexion::Cacheada(const QString& sql) {
    auto it = cache_.find(sql);
    if (it == cache_.end()) it = cache_.insert(sql, std::make_shared<Sentencia>(db_, sql));
    (*it)->Reinicia();
    return **it;
}

qint64 Conexion::UltimoId() const { return sqlite3_last_insert_rowid(db_); }

bool Conexion::ExisteTabla(const QString& tabla) {
    return Valor(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type IN ('table','view') "
                                "AND name = ? COLLATE NOCASE"),
                 {tabla})
               .toLongLong() > 0;
}

bool Conexion::ExisteColumna(const QString& tabla, const QString& columna) {
    Sentencia s(db_, QStringLiteral("SELECT name FROM pragma_table_info(?)"));
    s.Liga({tabla});
    while (s.Paso())
        if (s.Texto(0).compare(columna, Qt::CaseInsensitive) == 0) return true;
    return false;
}

int Conexion::Ancho(const QString& tabla, const QString& columna) {
    const QString t = tabla.toLower();
    auto it = anchos_.find(t);
    if (it == anchos_.end()) {
        static const QRegularExpression re(QStringLiteral("\\(\\s*(\\d+)\\s*\\)"));
        QHash<QString, int> cols;
        Sentencia s(db_, QStringLiteral("SELECT name, type FROM pragma_table_info(?)"));
        s.Liga({tabla});
        while (s.Paso()) {
            const auto m = re.match(s.Texto(1));
            cols.insert(s.Texto(0).toLower(), m.hasMatch() ? m.captured(1).toInt() : 0);
        }
        it = anchos_.insert(t, cols);
    }
    return it->value(columna.toLower(), 0);
}

void Conexion::ValidaAncho(const QString& tabla, const QString& columna, const QString& texto) {
    const int n = Ancho(tabla, columna);
    if (n > 0 && Valores::Caracteres(texto) > n)
        throw ErrorBD(SQLITE_TOOBIG, QStringLiteral("%1.%2: el valor excede %3 caracteres")
                                         .arg(tabla, columna)
                                         .arg(n));
}

void Conexion::OlvidaEsquema() {
    anchos_.clear();
    cache_.clear();
}

namespace {
QString Comienzo(Reserva r) {
    return r == Reserva::AlEscribir ? QStringLiteral("BEGIN DEFERRED") : QStringLiteral("BEGIN IMMEDIATE");
}
}  // namespace

Transaccion::Transaccion(Conexion& cn, AlFallar alFallar, int confirmaCada, Reserva reserva)
    : cn_(cn), alFallar_(alFallar), cada_(confirmaCada), reserva_(reserva) {
    if (cn_.EnTransaccion()) {
        anidada_ = true;
        return;
    }
    cn_.EjecutaScript(Comienzo(reserva_));
    abierta_ = true;
}

Transaccion::~Transaccion() {
    if (!abierta_) return;
    if (alFallar_ == AlFallar::Conserva) {
        // The rows written so far stay; when even that fails, nothing half done does.
        if (sqlite3_exec(cn_.Manejador(), "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK) return;
    }
    sqlite3_exec(cn_.Manejador(), "ROLLBACK", nullptr, nullptr, nullptr);
}

void Transaccion::Confirma() {
    if (!abierta_) return;
    cn_.EjecutaScript(QStringLiteral("COMMIT"));
    abierta_ = false;
}

void Transaccion::ConfirmaYSigue() {
    if (anidada_) return;
    Confirma();
    cn_.EjecutaScript(Comienzo(reserva_));
    abierta_ = true;
}

void Transaccion::Fila() {
    if (cada_ > 0 && ++filas_ % cada_ == 0) ConfirmaYSigue();
}

ErrorBD ErrorBD::DelMotor(sqlite3* db, int codigo, const QString& texto) {
    ErrorBD e(codigo, texto);
    e.motor_ = true;
    if (db && e.EsOcupada()) {
        const char* ruta = sqlite3_db_filename(db, "main");
        // Not the import that this connection runs itself: what it meets is something else.
        e.importando_ = ruta && *ruta &&
                        CerrojoBase::Retenido(QString::fromUtf8(ruta), CerrojoBase::Proceso::Importacion, db);
    }
    return e;
}

ErrorBD ErrorBD::Importando() {
    ErrorBD e(SQLITE_BUSY, QStringLiteral("import under way"));
    e.motor_ = true;
    e.importando_ = true;
    return e;
}

bool ErrorBD::EsRestriccion() const { return (codigo_ & 0xFF) == SQLITE_CONSTRAINT; }

bool ErrorBD::EsOcupada() const {
    return (codigo_ & 0xFF) == SQLITE_BUSY || (codigo_ & 0xFF) == SQLITE_LOCKED;
}

bool ErrorBD::EsDisco() const { return (codigo_ & 0xFF) == SQLITE_FULL || (codigo_ & 0xFF) == SQLITE_IOERR; }

const QString& ErrorBD::TextoOcupada() {
    static const QString t = QStringLiteral("La Base de Datos está siendo utilizada en otra estación de Trabajo o proceso.");
    return t;
}

const QString& ErrorBD::TextoImportando() {
    static const QString t = QStringLiteral(
        "Otra estación de Trabajo está importando Información a la Base de Datos. Intente más tarde.");
    return t;
}

const QString& ErrorBD::TextoApertura() {
    static const QString t = QStringLiteral(
        "Imposible abrir la Base de Datos: el archivo no existe, no se tiene permiso para usarlo ó la unidad no "
        "admite archivos nuevos (está llena ó no está disponible).");
    return t;
}

const QString& ErrorBD::TextoSoloLectura() {
    static const QString t =
        QStringLiteral("Imposible grabar en la Base de Datos: el archivo ó la unidad que lo guarda es de sólo lectura.");
    return t;
}

const QString& ErrorBD::TextoPermiso() {
    static const QString t = QStringLiteral("No se tiene permiso para usar la Base de Datos.");
    return t;
}

const QString& ErrorBD::TextoDanada() {
    static const QString t = QStringLiteral("La Base de Datos está dañada ó no es una Base de Datos de Valtemora®.");
    return t;
}

const QString& ErrorBD::TextoMemoria() {
    static const QString t = QStringLiteral("Memoria insuficiente para trabajar con la Base de Datos.");
    return t;
}

const QString& ErrorBD::TextoDiscoLleno() {
    static const QString t =
        QStringLiteral("Imposible grabar en la Base de Datos: el disco está lleno ó el archivo llegó a su tamaño máximo.");
    return t;
}

const QString& ErrorBD::TextoDisco() {
    static const QString t = QStringLiteral(
        "Imposible leer ó grabar la Base de Datos: el disco está lleno, el archivo llegó a su tamaño máximo ó "
        "la unidad no está disponible.");
    return t;
}

QString ErrorBD::Motivo() const {
    if (codigo_ < 0) return texto_;
    if (EsOcupada()) return importando_ ? TextoImportando() : TextoOcupada();
    switch (codigo_ & 0xFF) {
    case SQLITE_FULL: return TextoDiscoLleno();
    case SQLITE_IOERR: return TextoDisco();
    default: break;
    }
    if (!motor_) return texto_;
    switch (codigo_ & 0xFF) {
    case SQLITE_CANTOPEN: return TextoApertura();
    case SQLITE_READONLY: return TextoSoloLectura();
    case SQLITE_PERM:
    case SQLITE_AUTH: return TextoPermiso();
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB: return TextoDanada();
    case SQLITE_NOMEM: return TextoMemoria();
    // A statement the schema or the data refuses (a table that is not there, a key
    // already taken) names what it met: those are the program's own names.
    default: return texto_;
    }
}

QString ErrorBD::Mensaje() const {
    if (codigo_ >= 0 && (EsOcupada() || EsDisco() || (motor_ && Motivo() != texto_))) return Motivo();
    return QStringLiteral("Error %1: %2").arg(codigo_).arg(texto_);
}
