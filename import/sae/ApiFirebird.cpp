/*
 * Wraps the Firebird client's object interfaces for this layer. The master and util interfaces
 * come from one static that is built on first use, after the engine's lock and temporary folders
 * are pointed at a folder of the user's own. Each call sequence owns an Estado, whose Verifica
 * turns a failed status into an ErrorSAE; ErrorDe builds that error by walking the status vector
 * for its codes, texts and system error number. Adjunta builds a DPB and attaches or creates
 * through the dispatcher, IniciaTransaccion builds a TPB, and Enlace::Termina ends both.
 * Parametros describes a statement's input once, then rebuilds the message layout only when the
 * bound types or text widths change, and refills its buffer on each call.
 */
#include "import/sae/ApiFirebird.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstring>
#include <unistd.h>

using namespace Firebird;

namespace SAE::detalle {

namespace {

// FIREBIRD_LOCK / FIREBIRD_TMP default to /tmp/firebird, shared by every user of
// the machine: when another user made it, the embedded engine cannot lock there.
// A folder of our own is used unless the environment already names one.
QString CarpetaPropia(const char* sub) {
    // The user id in the folder name keeps the users of one machine apart: uid 1000 gives
    // <temp>/valtemora-firebird-1000.
    const QString base = QDir::tempPath() + QStringLiteral("/valtemora-firebird-%1").arg(::getuid());
    QDir d;
    // On any failure the empty string is returned, and PreparaEntorno then leaves the variable
    // unset, so the library's default applies.
    if (!d.mkpath(base)) return {};
    QFileInfo fi(base);
    // A folder that is a link, or that belongs to another user, is not used: it would bring back
    // the sharing that the default folder has.
    if (fi.isSymLink() || fi.ownerId() != ::getuid()) return {};
    // Only the owner may read, write or enter the base folder.
    QFile::setPermissions(base, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QString ruta = base + QLatin1Char('/') + QLatin1String(sub);
    if (!d.mkpath(ruta)) return {};
    return ruta;
}

// Called only from Maestro's one-time initializer, before fb_get_master_interface, so the
// variables are already set when the library starts. A value already present in the environment is
// kept as it is.
void PreparaEntorno() {
    if (qEnvironmentVariableIsEmpty("FIREBIRD_LOCK")) {
        const QString r = CarpetaPropia("lock");
        if (!r.isEmpty()) qputenv("FIREBIRD_LOCK", QFile::encodeName(r));
    }
    if (qEnvironmentVariableIsEmpty("FIREBIRD_TMP")) {
        const QString r = CarpetaPropia("tmp");
        if (!r.isEmpty()) qputenv("FIREBIRD_TMP", QFile::encodeName(r));
    }
}

// CHAR and VARCHAR are the two types whose declared length Arma compares a bound text's length
// with.
bool EsTexto(unsigned t) { return t == SQL_TEXT || t == SQL_VARYING; }

}  // namespace

bool EsRutaServidor(const QString& ruta) {
    static const char* const protocolos[] = {"inet://", "inet4://", "inet6://", "xnet://", "wnet://"};
    for (const char* p : protocolos)
        if (ruta.startsWith(QLatin1String(p), Qt::CaseInsensitive)) return true;
    if (ruta.startsWith(QLatin1Char('/')) || ruta.startsWith(QLatin1Char('.')) || ruta.startsWith(QLatin1Char('\\')))
        return false;
    const qsizetype dos = ruta.indexOf(QLatin1Char(':'));
    if (dos <= 1) return false;  // no colon, or a drive letter ("C:\...")
    return !ruta.left(dos).contains(QLatin1Char('\\'));
}

// The lambda runs once, on the first call; C++ makes the initialization of a function-local static
// thread-safe. Later calls return the same pointer.
IMaster* Maestro() {
    static IMaster* const m = [] {
        PreparaEntorno();
        return fb_get_master_interface();
    }();
    return m;
}

IUtil* Util() {
    static IUtil* const u = Maestro()->getUtilInterface();
    return u;
}

// Walks the status vector cluster by cluster: a gds code with its value, a system (unix) error
// number, a string argument, or a counted string, which takes three slots (tag, length, pointer).
// Any other tag is taken to carry one value. Traced: {gds, 335544580, string "T", end} gives
// codigos [335544580] and argumentos [(335544580, ""), (335544580, "T")], so TextoTras(335544580)
// returns "T".
ErrorSAE ErrorDe(IStatus* estado) {
    const intptr_t* v = estado->getErrors();
    std::vector<long> codigos;
    // Every code, then each text after the code it follows.
    std::vector<std::pair<long, QString>> argumentos;
    long sistema = 0;
    for (const intptr_t* p = v; *p != isc_arg_end;) {
        if (*p == isc_arg_gds) {
            codigos.push_back(static_cast<long>(p[1]));
            // The pair with an empty text records the code even when no text follows it, so that
            // ErrorSAE::TextoTras can find the code and then take the first text after it.
            argumentos.emplace_back(codigos.back(), QString());
            p += 2;
        } else if (*p == isc_arg_unix) {
            // Only the first system error number in the vector is kept.
            if (sistema == 0) sistema = static_cast<long>(p[1]);
            p += 2;
        } else if (*p == isc_arg_string && !codigos.empty()) {
            argumentos.emplace_back(codigos.back(), QString::fromUtf8(reinterpret_cast<const char*>(p[1])));
            p += 2;
        } else if (*p == isc_arg_cstring) {
            // The counted string's length and pointer both follow its tag; its text is not kept.
            p += 3;
        } else {
            p += 2;
        }
    }
    // The first code is the error's number. With no code at all the number is 0, the same number
    // that this layer's own errors carry.
    const long numero = codigos.empty() ? 0 : codigos.front();
    char buf[4096] = {};
    // Passing one byte less than the zero-filled buffer keeps a terminator at the end, whatever
    // formatStatus writes.
    Util()->formatStatus(buf, sizeof buf - 1, estado);
    QString texto = QString::fromUtf8(buf);
    while (!texto.isEmpty() && texto.back().isSpace()) texto.chop(1);
    return ErrorSAE(numero, texto, std::move(codigos), sistema, std::move(argumentos));
}

// st_ is declared before w_, so it is already set when the wrapper is built from it. Calls are
// given the wrapper, and the destructor disposes of st_.
Estado::Estado() : st_(Maestro()->getStatus()), w_(st_) {}
Estado::~Estado() { st_->dispose(); }
// getState is not const on the wrapper, hence the cast. Only the error bit counts; warnings do not
// make Fallo true.
bool Estado::Fallo() const { return (const_cast<CheckStatusWrapper&>(w_).getState() & IStatus::STATE_ERRORS) != 0; }
void Estado::Verifica() {
    if (Fallo()) {
        ErrorSAE e = ErrorDe(&w_);
        // The status is cleared before the throw, so the same Estado can be used again if the
        // caller catches the error and goes on.
        w_.init();
        throw e;
    }
}

Enlace::~Enlace() { Termina(false); }

// One Estado serves both steps. When a commit, rollback or detach fails, the handle is released
// instead, so it is freed either way. Both pointers end null, so a second call, such as the
// destructor's after Cierra, does nothing.
void Enlace::Termina(bool confirma) {
    Estado e;
    if (tra) {
        if (confirma) tra->commit(&e);
        else tra->rollback(&e);
        if (e.Fallo()) tra->release();
        tra = nullptr;
    }
    if (att) {
        // Clears any failure left by the transaction step, so it is not read as a failure of the
        // detach.
        e.W()->init();
        att->detach(&e);
        if (e.Fallo()) att->release();
        att = nullptr;
    }
}

IAttachment* Adjunta(const QString& ruta, const QString& usuario, const QString& clave, bool crea, int tamPagina,
                     int esperaServidor) {
    // One status serves every insert and is checked after all of them, then once more after the
    // attach or create.
    Estado e;
    IXpbBuilder* dpb = Util()->getXpbBuilder(&e, IXpbBuilder::DPB, nullptr, 0);
    e.Verifica();
    // Disposes of the builder on every exit, including the throws from Verifica.
    struct Libera {
        IXpbBuilder* b;
        ~Libera() { b->dispose(); }
    } libera{dpb};
    dpb->insertString(&e, isc_dpb_user_name, usuario.toUtf8().constData());
    if (!clave.isEmpty()) dpb->insertString(&e, isc_dpb_password, clave.toUtf8().constData());
    // Character set NONE: texts travel as the raw bytes the database holds.
    dpb->insertString(&e, isc_dpb_lc_ctype, "NONE");
    // A file of this computer opens through the embedded engine alone; a server path
    // through the network client alone.
    const bool servidor = EsRutaServidor(ruta);
    // Providers limits the attach to one provider: a local file never goes through the network
    // client, and a server path never through the embedded engine.
    dpb->insertString(&e, isc_dpb_config, servidor ? "Providers = Remote" : "Providers = Engine12");
    // A host that takes the connection and never answers is given up after this
    // long; the wait covers the connection alone.
    if (servidor && esperaServidor > 0) dpb->insertInt(&e, isc_dpb_connect_timeout, esperaServidor);
    if (crea) {
        // Used only when creating: the page size (if one is given), charset NONE, SQL dialect 3
        // and forced writes off.
        if (tamPagina > 0) dpb->insertInt(&e, isc_dpb_page_size, tamPagina);
        dpb->insertString(&e, isc_dpb_set_db_charset, "NONE");
        dpb->insertInt(&e, isc_dpb_sql_dialect, 3);
        dpb->insertInt(&e, isc_dpb_force_write, 0);
    }
    e.Verifica();

    // A local name is encoded as the file system expects (QFile::encodeName); a server path goes
    // as UTF-8.
    const QByteArray nombre = servidor ? ruta.toUtf8() : QFile::encodeName(ruta);
    IProvider* prov = Maestro()->getDispatcher();
    const unsigned largo = dpb->getBufferLength(&e);
    const unsigned char* datos = dpb->getBuffer(&e);
    IAttachment* att = crea ? prov->createDatabase(&e, nombre.constData(), largo, datos)
                            : prov->attachDatabase(&e, nombre.constData(), largo, datos);
    // The dispatcher reference is released before the status is checked, so it is not leaked when
    // Verifica throws.
    prov->release();
    e.Verifica();
    return att;
}

ITransaction* IniciaTransaccion(IAttachment* att, const std::vector<unsigned char>& etiquetas) {
    Estado e;
    // With no tags the TPB is left out altogether: length 0 and a null buffer.
    if (etiquetas.empty()) {
        ITransaction* t = att->startTransaction(&e, 0, nullptr);
        e.Verifica();
        return t;
    }
    IXpbBuilder* tpb = Util()->getXpbBuilder(&e, IXpbBuilder::TPB, nullptr, 0);
    e.Verifica();
    for (unsigned char t : etiquetas) tpb->insertTag(&e, t);
    ITransaction* t = nullptr;
    // The transaction starts only if every tag went in. The builder is disposed of before
    // Verifica, so a throw does not leak it.
    if (!e.Fallo()) t = att->startTransaction(&e, tpb->getBufferLength(&e), tpb->getBuffer(&e));
    tpb->dispose();
    e.Verifica();
    return t;
}

// ---- Parametros ----

Parametros::~Parametros() {
    if (actual_) actual_->release();
    if (descrita_) descrita_->release();
}

// Records the declared type and length of each input parameter: the layout a Null falls back on,
// and the width a text is fitted to. Every value is reset, so Arma starts from fresh values.
void Parametros::Prepara(IStatement* st) {
    Estado e;
    descrita_ = st->getInputMetadata(&e);
    e.Verifica();
    const unsigned n = descrita_->getCount(&e);
    e.Verifica();
    descritos_.resize(n);
    // The calls in the loop are checked once, after it.
    for (unsigned i = 0; i < n; ++i) {
        descritos_[i].tipo = descrita_->getType(&e, i);
        descritos_[i].largo = descrita_->getLength(&e, i);
    }
    e.Verifica();
    valores_.assign(n, ValorSAE());
}

// at() throws std::out_of_range for an index past Cuenta(); SentenciaSAE checks the range before
// calling.
void Parametros::Liga(unsigned i, const ValorSAE& v) { valores_.at(i) = v; }

// Works in two passes. First it works out the wanted layout (nueva_) from the bound values, and
// rebuilds the metadata, offsets and buffer when that layout differs from the one in use (firma_).
// Then it writes each value and its null flag into the buffer at that layout's offsets.
void Parametros::Arma() {
    const unsigned n = Cuenta();
    if (n == 0) return;
    // firma_ is empty until the first build, so the first call with parameters always builds.
    const bool hayFirma = firma_.size() == n;
    nueva_.resize(n);
    std::vector<unsigned> largos(n, 0);  // bytes of each text actually sent
    for (unsigned i = 0; i < n; ++i) {
        const ValorSAE& v = valores_[i];
        switch (v.TipoValor()) {
        case ValorSAE::Tipo::Nulo:
            // Any layout carries a Null: keep the one in use.
            nueva_[i] = hayFirma ? firma_[i] : descritos_[i];
            break;
        case ValorSAE::Tipo::Entero: nueva_[i] = {SQL_INT64, 8}; break;
        case ValorSAE::Tipo::Real: nueva_[i] = {SQL_DOUBLE, 8}; break;
        case ValorSAE::Tipo::Fecha: nueva_[i] = {SQL_TYPE_DATE, 4}; break;
        case ValorSAE::Tipo::FechaHora: nueva_[i] = {SQL_TIMESTAMP, 8}; break;
        case ValorSAE::Tipo::Texto: {
            const QByteArray& b = v.Bytes();
            unsigned largo = static_cast<unsigned>(b.size());
            const Tipo& d = descritos_[i];
            if (EsTexto(d.tipo)) {
                // Trailing blanks do not change a comparison in Firebird: drop those
                // that do not fit the parameter. A longer text still is the engine's
                // truncation error.
                while (largo > d.largo && b[largo - 1] == ' ') --largo;
            }
            largos[i] = largo;
            // A VARCHAR of the layout in use that is wide enough for this text is reused, so a
            // text that shrinks or keeps its length does not force a rebuild.
            if (hayFirma && firma_[i].tipo == SQL_VARYING && firma_[i].largo >= largo) {
                nueva_[i] = firma_[i];
            } else {
                // A text parameter is sent with its declared length, or the text's own length when
                // that is longer. A parameter of any other type gets the text's length rounded up
                // to a multiple of 32: 40 bytes for an INTEGER parameter give VARCHAR(64), and an
                // empty text gives 0, raised to 1.
                unsigned ancho = EsTexto(d.tipo) ? std::max(d.largo, largo) : ((largo + 31) / 32) * 32;
                nueva_[i] = {SQL_VARYING, std::max(ancho, 1u)};
            }
            break;
        }
        }
    }
    Estado e;
    // Same types and widths reuse the metadata, offsets and buffer from the last build.
    if (!hayFirma || nueva_ != firma_) {
        IMetadataBuilder* b = descrita_->getBuilder(&e);
        e.Verifica();
        for (unsigned i = 0; i < n && !e.Fallo(); ++i) {
            b->setType(&e, i, nueva_[i].tipo);
            b->setLength(&e, i, nueva_[i].largo);
            b->setScale(&e, i, 0);
            // Charset 0 is NONE, the same as the attach.
            if (EsTexto(nueva_[i].tipo)) b->setCharSet(&e, i, 0);
        }
        // After a failure no metadata is taken, and the builder is released before Verifica
        // throws.
        IMessageMetadata* m = e.Fallo() ? nullptr : b->getMetadata(&e);
        b->release();
        e.Verifica();
        if (actual_) actual_->release();
        actual_ = m;
        firma_ = nueva_;
        // The buffer takes the new message's length and is zeroed; the offsets of each value and
        // of its null flag come from the same metadata.
        buf_.assign(m->getMessageLength(&e), 0);
        desplaza_.resize(n);
        nulos_.resize(n);
        for (unsigned i = 0; i < n; ++i) {
            desplaza_[i] = m->getOffset(&e, i);
            nulos_[i] = m->getNullOffset(&e, i);
        }
        e.Verifica();
    }

    unsigned char* buf = buf_.data();
    IUtil* u = Util();
    for (unsigned i = 0; i < n; ++i) {
        const ValorSAE& v = valores_[i];
        // Firebird's null indicator is -1 for a Null and 0 otherwise. It is written for every
        // parameter on each call, because the buffer is reused.
        const short nulo = v.EsNulo() ? -1 : 0;
        std::memcpy(buf + nulos_[i], &nulo, sizeof nulo);
        unsigned char* p = buf + desplaza_[i];
        switch (v.TipoValor()) {
        case ValorSAE::Tipo::Nulo: break;
        case ValorSAE::Tipo::Entero: {
            const ISC_INT64 x = v.Entero();
            std::memcpy(p, &x, sizeof x);
            break;
        }
        case ValorSAE::Tipo::Real: {
            const double x = v.Real();
            std::memcpy(p, &x, sizeof x);
            break;
        }
        case ValorSAE::Tipo::Texto: {
            // A VARCHAR is a two-byte length followed by the bytes. largos[i] is the trimmed
            // length, so the dropped blanks are not sent.
            const unsigned short largo = static_cast<unsigned short>(largos[i]);
            std::memcpy(p, &largo, sizeof largo);
            if (largo) std::memcpy(p + sizeof largo, v.Bytes().constData(), largo);
            break;
        }
        case ValorSAE::Tipo::Fecha: {
            const QDate& f = v.Fecha();
            const ISC_DATE x = u->encodeDate(f.year(), f.month(), f.day());
            std::memcpy(p, &x, sizeof x);
            break;
        }
        case ValorSAE::Tipo::FechaHora: {
            const QDate f = v.FechaHora().date();
            const QTime h = v.FechaHora().time();
            ISC_TIMESTAMP x;
            x.timestamp_date = u->encodeDate(f.year(), f.month(), f.day());
            // Firebird's time counts ten-thousandths of a second, so milliseconds are multiplied
            // by 10: 250 ms gives 2500.
            x.timestamp_time = u->encodeTime(h.hour(), h.minute(), h.second(), h.msec() * 10);
            std::memcpy(p, &x, sizeof x);
            break;
        }
        }
    }
}

}  // namespace SAE::detalle
