/*
 * Holds a query result as a Qt table model that stores each column in its own compact form instead
 * of one QVariant per cell. Every column is a Datos that starts empty (all Null), becomes a column
 * of doubles or of pooled UTF-8 texts on its first value, and falls back to per-row variants once
 * a value of another kind arrives. Rows come from a Sentencia through LeeFilas, which appends
 * values before the row count is raised, so Carga and Agrega announce the rows afterwards. Row
 * styles live in a separate lazily built vector of small ids into shared colour and font lists.
 * EmpiezaLote and TerminaLote group any number of changes into one model reset.
 */
#include "core/printing/ModeloResultado.h"
#include "core/db/Conexion.h"
#include "core/db/ErrorBD.h"
#include "core/db/Sentencia.h"
#include <QDate>
#include <QHash>
#include <sys/mman.h>
#include <unistd.h>
#include <bit>
#include <limits>
#include <stdexcept>
#include <cmath>
#include <cstring>
#include <string>

// The digits after the point that are '0' or '#' set the decimals, and a comma before the point
// turns on grouping: "#,##0.00" gives 2 decimals with grouping, "0" gives 0 without. An empty
// format prints up to 15 significant digits.
QString FormateaNumero(double v, const QString& formato) {
    if (formato.isEmpty()) return QString::number(v, 'g', 15);
    const int punto = formato.indexOf(QLatin1Char('.'));
    int decimales = 0;
    if (punto >= 0)
        for (int i = punto + 1; i < formato.size() && (formato[i] == QLatin1Char('0') || formato[i] == QLatin1Char('#'));
             ++i)
            ++decimales;
    // With no point the whole format is searched for the comma.
    const bool agrupa = formato.left(punto < 0 ? formato.size() : punto).contains(QLatin1Char(','));
    return Valores::NumeroPantalla(v, decimales, agrupa);
}

namespace {

// Codes as in the column description: 1 right, 2 centre, and anything else, including 0, left; all
// are vertically centred.
Qt::Alignment AlineacionQt(int a) {
    switch (a) {
    case 1: return Qt::AlignRight | Qt::AlignVCenter;
    case 2: return Qt::AlignHCenter | Qt::AlignVCenter;
    default: return Qt::AlignLeft | Qt::AlignVCenter;
    }
}

// Whole numbers up to 2^53 are exact as doubles; larger ones are kept as variants.
constexpr qint64 kMaxEnteroExacto = qint64(1) << 53;

// Integer kinds of any width and sign; callers still check that the value fits kMaxEnteroExacto
// before storing it as a double.
bool EsEnteroQt(int tipo) {
    switch (tipo) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Short: case QMetaType::UShort: case QMetaType::Long: case QMetaType::ULong:
        return true;
    default: return false;
    }
}

// Maps a new block's pages in one call instead of one page fault per 4 KB as it is
// first written: loading a large result writes hundreds of megabytes of fresh
// memory, and on virtual machines each fault is costly. Best effort: a kernel
// without MADV_POPULATE_WRITE leaves the pages to fault in as usual.
void Puebla(void* p, size_t bytes) {
#ifdef MADV_POPULATE_WRITE
    // The start is rounded up and the end rounded down to whole pages, so only pages fully inside
    // the block are populated: with 4096-byte pages, p = 0x1010 and 0x3000 bytes give a = 0x2000
    // and b = 0x4000, two pages.
    static const uintptr_t pagina = uintptr_t(sysconf(_SC_PAGESIZE));
    const uintptr_t a = (uintptr_t(p) + pagina - 1) & ~(pagina - 1);
    const uintptr_t b = (uintptr_t(p) + bytes) & ~(pagina - 1);
    if (b > a) madvise(reinterpret_cast<void*>(a), b - a, MADV_POPULATE_WRITE);
#else
    (void)p;
    (void)bytes;
#endif
}

// An array in blocks of 512 KB: it grows without moving what it holds (no
// copy of the whole column at each doubling, no twice-the-size peak), and holds at
// most one partly used block. The first block starts small and grows up to full
// size, so a column of a few rows costs a few bytes. Inserts and removals in the
// middle move the entries after them, as a vector would.
template <class T>
class Trozos {
    // Power-of-two element sizes up to 8 bytes let an index split into block and offset with a
    // shift and a mask.
    static_assert(std::has_single_bit(sizeof(T)) && sizeof(T) <= 8);
    // kBits makes each block 512 KB whatever T is: 8-byte elements give kBits 16 (65,536 per
    // block), 4-byte ones 17, 1-byte ones 19.
    static constexpr size_t kBits = 19 - std::bit_width(sizeof(T)) + 1, kTam = size_t(1) << kBits,
                            kMascara = kTam - 1;

public:
    size_t size() const { return n_; }
    bool empty() const { return n_ == 0; }
    // No bounds check: i must be below size().
    T& operator[](size_t i) { return b_[i >> kBits][i & kMascara]; }
    const T& operator[](size_t i) const { return b_[i >> kBits][i & kMascara]; }

    void push_back(const T& v) {
        // Only a full array calls Asegura, so most appends cost one store.
        if (n_ == Capacidad()) Asegura(n_ + 1);
        (*this)[n_++] = v;
    }
    void resize(size_t n, const T& v = T()) {
        Asegura(n);
        for (size_t i = n_; i < n; ++i) (*this)[i] = v;
        n_ = n;
    }
    void assign(size_t n, const T& v) {
        n_ = 0;
        resize(n, v);
    }
    // Grows by k first, then shifts the old entries from the end backwards so none is overwritten
    // before it is moved, then writes v into the gap.
    void insert(size_t pos, size_t k, const T& v) {
        const size_t viejo = n_;
        resize(n_ + k, v);
        for (size_t i = viejo; i-- > pos;) (*this)[i + k] = (*this)[i];
        for (size_t i = pos; i < pos + k; ++i) (*this)[i] = v;
    }
    // The capacity is kept; only the count shrinks.
    void erase(size_t pos, size_t k) {
        for (size_t i = pos + k; i < n_; ++i) (*this)[i - k] = (*this)[i];
        n_ -= k;
    }
    // Assigning a fresh object releases every block, unlike resize(0).
    void clear() { *this = Trozos(); }
    // Counts allocated capacity plus the block pointer array, not just the used entries.
    size_t Ocupa() const { return Capacidad() * sizeof(T) + b_.capacity() * sizeof(b_[0]); }

private:
    // With at most one block its size is cap0_, which may still be below a full block; once there
    // are two or more, every block is full size.
    size_t Capacidad() const { return b_.size() > 1 ? b_.size() * kTam : cap0_; }
    void Asegura(size_t n) {
        if (n <= Capacidad()) return;
        if (cap0_ < kTam) {  // the first block grows by doubling, up to full size
            // Doubling starts at 64 entries and jumps straight to n when more is asked, never past
            // a full block: pushing the first value allocates 64, the 65th makes 128.
            const size_t c = std::min(kTam, std::max({size_t(64), cap0_ * 2, n}));
            auto nuevo = std::make_unique_for_overwrite<T[]>(c);
            // Only blocks of 64 KB or more are pre-faulted; small first blocks are not worth the
            // system call.
            if (c * sizeof(T) >= (size_t(64) << 10)) Puebla(nuevo.get(), c * sizeof(T));
            // The first block is reallocated, so the n_ values held so far are copied over before
            // the old one is freed.
            if (!b_.empty()) std::copy_n(b_[0].get(), n_, nuevo.get());
            if (b_.empty())
                b_.push_back(std::move(nuevo));
            else
                b_[0] = std::move(nuevo);
            cap0_ = c;
        }
        // Past the first full block, further blocks are added whole and never moved, so entries
        // keep their addresses.
        while (Capacidad() < n) {
            b_.push_back(std::make_unique_for_overwrite<T[]>(kTam));
            Puebla(b_.back().get(), kTam * sizeof(T));
        }
    }

    std::vector<std::unique_ptr<T[]>> b_;
    // Size of the first block; it reaches kTam before any second block is added.
    size_t cap0_ = 0;
    size_t n_ = 0;
};

// The distinct texts of one column, each stored once as UTF-8 behind its length, in
// blocks of 64 KB that never move. A text is found again through an open-addressing
// table of ids (4 bytes a slot, at most half full); a column where most texts are
// new (names, document numbers) stops indexing after its first thousands of rows
// and then only reuses the previous row's text. Id 0 is Null.
class PoolTexto {
    static constexpr size_t kBloque = size_t(1) << 16;

public:
    // Returns the same id for equal bytes while indexing is on; ids count from 1 in storage order.
    uint32_t Interna(const char* p, size_t n) {
        ++llamadas_;
        // A text equal to the previous one is answered without hashing, which is also the only
        // reuse left once indexing stops.
        if (ultimo_ && Igual(ultimo_, p, n)) return ultimo_;  // runs of one code are common
        // After 8192 calls, if more than three quarters of them added a new text, the table is
        // freed: 7,000 distinct texts in 8,192 calls gives 28,000 > 24,576, so later texts are
        // stored again even when repeated.
        if (indexa_ && llamadas_ >= 8192 && Cuantos() * 4 > llamadas_ * 3) {
            indexa_ = false;
            std::vector<uint32_t>().swap(tabla_);
        }
        // Without the table a text is stored each time, so duplicates get separate ids; Bytes
        // still reads each correctly.
        if (!indexa_) return ultimo_ = Guarda(p, n);
        // Keeps the table at most half full so probing chains stay short and an empty slot always
        // exists to stop the loop.
        if ((Cuantos() + 1) * 2 > tabla_.size()) Crece();
        const size_t mascara = tabla_.size() - 1;
        // Linear probing on a power-of-two table; slot value 0 marks empty, which is why ids start
        // at 1.
        for (size_t i = Hash(p, n) & mascara;; i = (i + 1) & mascara) {
            const uint32_t id = tabla_[i];
            if (id == 0) return tabla_[i] = ultimo_ = Guarda(p, n);
            if (Igual(id, p, n)) return ultimo_ = id;
        }
    }
    // id must be from 1 to the number stored; 0 (Null) is not accepted here.
    QByteArrayView Bytes(uint32_t id) const {
        const uint32_t pos = inicio_[id - 1];
        const unsigned char* q = reinterpret_cast<const unsigned char*>(ranuras_[pos >> 16] + (pos & 0xFFFF));
        // A length byte below 255 is the length itself; 255 means a four-byte length follows, read
        // with memcpy because the position need not be aligned.
        if (q[0] < 255) return QByteArrayView(reinterpret_cast<const char*>(q + 1), qsizetype(q[0]));
        uint32_t n;
        std::memcpy(&n, q + 1, 4);
        return QByteArrayView(reinterpret_cast<const char*>(q + 5), qsizetype(n));
    }
    size_t Ocupa() const {
        // Counts the sizes of the allocated blocks, not the bytes written into them.
        size_t b = inicio_.Ocupa() + tabla_.capacity() * sizeof(uint32_t) + ranuras_.capacity() * sizeof(char*);
        for (size_t t : tamanos_) b += t;
        return b;
    }
    void Limpia() { *this = PoolTexto(); }

private:
    size_t Cuantos() const { return inicio_.size(); }
    static size_t Hash(const char* p, size_t n) { return qHashBits(p, n, 0x9e3779b9u); }
    // Compares length first; the n == 0 test keeps memcmp from being called for empty texts.
    bool Igual(uint32_t id, const char* p, size_t n) const {
        const QByteArrayView b = Bytes(id);
        return size_t(b.size()) == n && (n == 0 || std::memcmp(b.data(), p, n) == 0);
    }
    void Crece() {
        // Doubles the table (at least 64 slots) and reinserts every stored id, since slot
        // positions depend on the mask.
        std::vector<uint32_t> nueva(std::max<size_t>(64, tabla_.size() * 2), 0);
        const size_t mascara = nueva.size() - 1;
        for (uint32_t id = 1; id <= Cuantos(); ++id) {
            const QByteArrayView b = Bytes(id);
            size_t i = Hash(b.data(), size_t(b.size())) & mascara;
            while (nueva[i]) i = (i + 1) & mascara;
            nueva[i] = id;
        }
        tabla_.swap(nueva);
    }
    // A new block of `tam` bytes covering as many 64 KB slots as it needs.
    void Bloque(size_t tam) {
        // A block larger than 64 KB, made for one long text, is registered as several consecutive
        // slots so slot numbers keep matching the bytes in position.
        const size_t ranuras = (tam + kBloque - 1) / kBloque;
        // A position holds the slot in its upper 16 bits, so a column can use at most 65,536
        // slots; beyond that a length_error is thrown.
        if (ranuras_.size() + ranuras > 0x10000) throw std::length_error("Demasiado texto en una columna del resultado");
        auto b = std::make_unique_for_overwrite<char[]>(tam);
        if (tam >= kBloque) Puebla(b.get(), tam);
        for (size_t k = 0; k < ranuras; ++k) ranuras_.push_back(b.get() + k * kBloque);
        bloques_.push_back(std::move(b));
        tamanos_.push_back(tam);
    }
    // Stores a text behind its length (one byte, or 255 and four bytes); answers its id.
    uint32_t Guarda(const char* p, size_t n) {
        // Texts of 0 to 254 bytes take one header byte, longer ones five: a 300-byte text uses 305
        // bytes.
        const size_t cabeza = n < 255 ? 1 : 5, total = cabeza + n;
        size_t ranura = usado_ >> 16, desde = usado_ & 0xFFFF;
        // Room left in the current slot; 0 when no slot exists yet, which forces the first
        // allocation.
        const size_t cabe = ranura < ranuras_.size() ? TamRanura(ranura) - desde : 0;
        if (total > cabe) {
            // While the first block is below 64 KB it is reallocated larger instead of starting a
            // second one, as long as the text still fits within its first 64 KB.
            if (ranura == 0 && !bloques_.empty() && tamanos_[0] < kBloque && total <= kBloque - desde) {
                // the first block grows while it is small
                const size_t tam = std::min(kBloque, std::max(tamanos_[0] * 2, desde + total));
                auto b = std::make_unique_for_overwrite<char[]>(tam);
                std::memcpy(b.get(), bloques_[0].get(), desde);
                ranuras_[0] = b.get();
                bloques_[0] = std::move(b);
                tamanos_[0] = tam;
            } else {
                // A text that does not fit starts at the beginning of a new slot; the tail of the
                // old slot is left unused because texts never cross into a slot they were not
                // given.
                if (ranura < ranuras_.size()) ranura = ranuras_.size();  // the rest of a slot stays unused
                desde = 0;
                // The very first block is 1 KB when the text fits, so a small column costs little;
                // later blocks are 64 KB or the text's own size if larger.
                Bloque(ranuras_.empty() && total <= 1024 ? 1024 : std::max(kBloque, total));
            }
        }
        // A position is slot << 16 | offset, the form Bytes decodes.
        const uint32_t pos = uint32_t((ranura << 16) | desde);
        unsigned char* q = reinterpret_cast<unsigned char*>(ranuras_[ranura] + desde);
        if (cabeza == 1) {
            q[0] = (unsigned char)n;
        } else {
            q[0] = 255;
            const uint32_t n32 = uint32_t(n);
            std::memcpy(q + 1, &n32, 4);
        }
        if (n) std::memcpy(q + cabeza, p, n);
        const size_t fin = (ranura << 16) + desde + total;
        // a text that fills its slots leaves the next one for the next text
        usado_ = total > kBloque ? ((ranura + (total + kBloque - 1) / kBloque) << 16) : fin;
        inicio_.push_back(pos);
        // The id is the new count, so the first text stored is id 1.
        return uint32_t(Cuantos());
    }
    // Bytes of a slot: 64 KB, less for a first block still small.
    size_t TamRanura(size_t ranura) const { return ranura == 0 ? std::min(kBloque, tamanos_[0]) : kBloque; }

    std::vector<char*> ranuras_;  // one per 64 KB of positions
    std::vector<std::unique_ptr<char[]>> bloques_;
    std::vector<size_t> tamanos_;
    size_t usado_ = 0;      // next free position: slot << 16 | offset
    Trozos<uint32_t> inicio_;  // position of text k at k - 1
    std::vector<uint32_t> tabla_;
    // Calls to Interna, used only to decide when to stop indexing.
    size_t llamadas_ = 0;
    // Once false it stays false until Limpia.
    bool indexa_ = true;
    // Id of the previous text, 0 before any.
    uint32_t ultimo_ = 0;
};

// Null in a column of numbers: a NaN of its own. Values that arrive as NaN are
// stored as the ordinary NaN, so they never read back as Null.
constexpr quint64 kBitsNulo = 0x7FF8DEAD00004E55ull;
// Only this exact bit pattern means Null; other NaNs are ordinary values.
inline double NumeroNulo() { return std::bit_cast<double>(kBitsNulo); }
inline bool EsNumeroNulo(double v) { return std::bit_cast<quint64>(v) == kBitsNulo; }
// Every NaN that arrives is replaced by the standard quiet NaN, so no input can match the Null
// pattern.
inline double SinNulo(double v) { return std::isnan(v) ? std::numeric_limits<double>::quiet_NaN() : v; }

}  // namespace

// One column's values. The array of the column's kind holds one entry per row of
// the model (Vacia holds none: all its cells are Null).
struct ModeloResultado::Datos {
    // A column moves only from Vacia to Numero or Texto, and from any kind to Variante; it never
    // returns to a narrower kind except through Vacia.
    enum class Clase : uint8_t { Vacia, Numero, Texto, Variante };
    Clase clase = Clase::Vacia;
    // Decides whether numbers read back as qint64 or double; one real value turns it off for the
    // whole column.
    bool enteros = true;      // Numero: every value received was an integer
    Trozos<double> numeros;   // Numero, Null as NumeroNulo()
    Trozos<uint32_t> ids;     // Texto: 0 is Null
    PoolTexto pool;           // Texto
    // Variante: one QVariant per row.
    std::vector<QVariant> variantes;

    // f must be below the row count except for Vacia, which has no array.
    bool EsNulo(size_t f) const {
        switch (clase) {
        case Clase::Vacia: return true;
        case Clase::Numero: return EsNumeroNulo(numeros[f]);
        case Clase::Texto: return ids[f] == 0;
        case Clase::Variante: return !variantes[f].isValid() || variantes[f].isNull();
        }
        return true;
    }

    QVariant Valor(size_t f) const {
        if (EsNulo(f)) return {};
        switch (clase) {
        // With enteros every stored double is a whole number within 2^53, so the cast to qint64 is
        // exact.
        case Clase::Numero: return enteros ? QVariant(qint64(numeros[f])) : QVariant(numeros[f]);
        case Clase::Texto: {
            const QByteArrayView b = pool.Bytes(ids[f]);
            return QString::fromUtf8(b.data(), b.size());
        }
        case Clase::Variante: return variantes[f];
        default: return {};
        }
    }

    // Turns the column (n rows) into another kind, keeping its values.
    void Hazte(Clase nueva, size_t n) {
        // n is the number of rows held, so the new array gets one entry per existing row.
        if (nueva == clase) return;
        // Existing values are read before Vacia releases the old arrays; a Vacia column gives n
        // invalid variants, that is n Nulls.
        if (nueva == Clase::Variante) {
            std::vector<QVariant> v(n);
            if (clase != Clase::Vacia)
                for (size_t f = 0; f < n; ++f) v[f] = Valor(f);
            Vacia();
            variantes.swap(v);
        } else {  // only from Vacia
            // Callers reach this branch only while the column is Vacia, so n Nulls are all there
            // is to keep.
            Vacia();
            if (nueva == Clase::Numero)
                numeros.assign(n, NumeroNulo());
            else
                ids.assign(n, 0);
        }
        clase = nueva;
    }

    void Vacia() {
        clase = Clase::Vacia;
        enteros = true;
        numeros.clear();
        ids.clear();
        pool.Limpia();
        std::vector<QVariant>().swap(variantes);
    }

    void PonNulo(size_t f) {
        switch (clase) {
        case Clase::Vacia: break;
        case Clase::Numero: numeros[f] = NumeroNulo(); break;
        case Clase::Texto: ids[f] = 0; break;
        case Clase::Variante: variantes[f] = QVariant(); break;
        }
    }

    // f is the row to set and n the row count, used only when the column has to be created or
    // converted.
    void PonNumero(size_t f, size_t n, double v, bool entero) {
        if (clase == Clase::Vacia) Hazte(Clase::Numero, n);
        if (clase == Clase::Numero) {
            numeros[f] = SinNulo(v);
            // A column stays an integer column only while every value set in it is whole.
            enteros = enteros && entero;
        } else {
            Hazte(Clase::Variante, n);
            variantes[f] = entero ? QVariant(qint64(v)) : QVariant(v);
        }
    }

    void PonTexto(size_t f, size_t n, const char* p, size_t largo) {
        if (clase == Clase::Vacia) Hazte(Clase::Texto, n);
        if (clase == Clase::Texto) {
            ids[f] = pool.Interna(p, largo);
        } else {
            Hazte(Clase::Variante, n);
            variantes[f] = QString::fromUtf8(p, qsizetype(largo));
        }
    }

    // Strings go to the text pool, doubles and floats to numbers, integers within 2^53 to numbers
    // marked whole; anything else, including larger integers and dates, turns the column into
    // Variante.
    void Pon(size_t f, size_t n, const QVariant& v) {
        if (!v.isValid() || v.isNull()) return PonNulo(f);
        const int tipo = v.typeId();
        if (tipo == QMetaType::QString) {
            const QByteArray u = v.toString().toUtf8();
            return PonTexto(f, n, u.constData(), size_t(u.size()));
        }
        if (tipo == QMetaType::Double || tipo == QMetaType::Float) return PonNumero(f, n, v.toDouble(), false);
        // Unsigned kinds are compared as unsigned so a large value is not read as negative.
        if (EsEnteroQt(tipo)) {
            bool cabe = false;
            if (tipo == QMetaType::ULongLong || tipo == QMetaType::ULong)
                cabe = v.toULongLong() <= quint64(kMaxEnteroExacto);
            else
                cabe = std::llabs(v.toLongLong()) <= kMaxEnteroExacto;
            // A value that fits is stored exactly as a double; one that does not falls through to
            // Variante.
            if (cabe) return PonNumero(f, n, double(v.toLongLong()), true);
        }
        // Also reached for values of other kinds, which always convert the column.
        Hazte(Clase::Variante, n);
        variantes[f] = v;
    }

    // Appends a Null (the column holds n rows).
    void AgregaNulo() {
        // On Vacia nothing is appended: its Nulls are implicit, and Hazte later creates them when
        // the first value arrives.
        switch (clase) {
        case Clase::Vacia: return;
        case Clase::Numero: numeros.push_back(NumeroNulo()); return;
        case Clase::Texto: ids.push_back(0); return;
        case Clase::Variante: variantes.emplace_back(); return;
        }
    }

    // Appends one value of the current row of a statement (the column holds n rows).
    void AgregaDe(const Sentencia& s, int i, size_t n) {
        // Appends rather than sets: n is the count of rows already held for this column, and the
        // push after Hazte makes the new value row n.
        switch (s.ClaseValor(i)) {
        case Sentencia::Clase::Nulo: return AgregaNulo();
        case Sentencia::Clase::Entero: {
            const qint64 v = s.Entero(i);
            // Only a Vacia or Numero column takes the integer as a double; a column already of
            // text or variants, or an integer beyond 2^53, goes to Variante.
            if (std::llabs(v) <= kMaxEnteroExacto && clase != Clase::Texto && clase != Clase::Variante) {
                if (clase == Clase::Vacia) Hazte(Clase::Numero, n);
                numeros.push_back(double(v));
                return;
            }
            Hazte(Clase::Variante, n);
            variantes.emplace_back(v);
            return;
        }
        case Sentencia::Clase::Real:
            if (clase == Clase::Vacia) Hazte(Clase::Numero, n);
            if (clase == Clase::Numero) {
                numeros.push_back(SinNulo(s.Numero(i)));
                // A real value makes the whole column read back as doubles, even if it is whole.
                enteros = false;
                return;
            }
            Hazte(Clase::Variante, n);
            variantes.emplace_back(s.Numero(i));
            return;
        case Sentencia::Clase::Texto: {
            const QByteArrayView b = s.TextoUtf8(i);
            if (clase == Clase::Vacia) Hazte(Clase::Texto, n);
            if (clase == Clase::Texto) {
                ids.push_back(pool.Interna(b.data(), size_t(b.size())));
                return;
            }
            Hazte(Clase::Variante, n);
            variantes.emplace_back(QString::fromUtf8(b.data(), b.size()));
            return;
        }
        // Blobs always make the column Variante, whatever it held before.
        case Sentencia::Clase::Blob:
            Hazte(Clase::Variante, n);
            variantes.push_back(s.Valor(i));
            return;
        }
    }

    // Inserted rows are Null; a Vacia column needs no change because all its rows are Null
    // already.
    void Inserta(size_t pos, size_t cuantas) {
        switch (clase) {
        case Clase::Vacia: break;
        case Clase::Numero: numeros.insert(pos, cuantas, NumeroNulo()); break;
        case Clase::Texto: ids.insert(pos, cuantas, 0); break;
        case Clase::Variante: variantes.insert(variantes.begin() + std::ptrdiff_t(pos), cuantas, QVariant()); break;
        }
    }

    // Drops values past the first n rows (appended rows given up).
    void Trunca(size_t n) {
        if (numeros.size() > n) numeros.resize(n);
        if (ids.size() > n) ids.resize(n);
        if (variantes.size() > n) variantes.resize(n);
    }

    // Only the array of the current kind is non-empty, so the checks pick it and leave the others
    // alone.
    void Quita(size_t pos, size_t cuantas) {
        if (!numeros.empty()) numeros.erase(pos, cuantas);
        if (!ids.empty()) ids.erase(pos, cuantas);
        if (!variantes.empty())
            variantes.erase(variantes.begin() + std::ptrdiff_t(pos), variantes.begin() + std::ptrdiff_t(pos + cuantas));
    }

    // An estimate from capacities; memory a QVariant may point to is not counted.
    size_t Ocupa() const {
        return numeros.Ocupa() + ids.Ocupa() + pool.Ocupa() + variantes.capacity() * sizeof(QVariant);
    }
};

ModeloResultado::ModeloResultado(QObject* padre) : QAbstractTableModel(padre) {}
ModeloResultado::~ModeloResultado() = default;

// ---- Notices ---------------------------------------------------------------------------

bool ModeloResultado::Avisa() {
    // Outside a batch this answers true so the caller sends its own signals; inside one it opens a
    // single model reset, once, and answers false so the caller sends none.
    if (lote_ == 0) return true;
    if (!reinicioAbierto_) {
        beginResetModel();
        reinicioAbierto_ = true;
    }
    return false;
}

// Batches nest; only the outermost TerminaLote closes the reset.
void ModeloResultado::EmpiezaLote() { ++lote_; }

// An unmatched call is ignored rather than letting the counter go below zero.
void ModeloResultado::TerminaLote() {
    if (lote_ == 0) return;
    if (--lote_ == 0 && reinicioAbierto_) {
        reinicioAbierto_ = false;
        endResetModel();
    }
}

void ModeloResultado::Cambio(int f1, int c1, int f2, int c2) {
    // Empty ranges are skipped, such as a column change on a model with no rows, where f2 is -1.
    if (f1 > f2 || c1 > c2) return;
    if (Avisa()) emit dataChanged(index(f1, c1), index(f2, c2));
}

// ---- Qt's table model --------------------------------------------------------------------

int ModeloResultado::rowCount(const QModelIndex& p) const { return p.isValid() ? 0 : filas_; }
// A child index gets no rows or columns, keeping the model a flat table.
int ModeloResultado::columnCount(const QModelIndex& p) const { return p.isValid() ? 0 : Columnas(); }

// Display gives the formatted text, Edit the raw value; colours and fonts come from the row's
// style and apply only from its desde column on.
QVariant ModeloResultado::data(const QModelIndex& i, int rol) const {
    if (!i.isValid() || !Valida(i.row(), i.column())) return {};
    const int f = i.row(), c = i.column();
    switch (rol) {
    case Qt::DisplayRole: return Texto(f, c);
    case Qt::EditRole: return Valor(f, c);
    // Alignment is per column, the same for every row.
    case Qt::TextAlignmentRole: return QVariant::fromValue(AlineacionQt(cols_[size_t(c)].alineacion));
    case Qt::ForegroundRole:
    case Qt::BackgroundRole: {
        // No style vector means no row has a style.
        if (estilos_.empty()) return {};
        const EstiloCompacto& e = estilos_[size_t(f)];
        const uint16_t id = rol == Qt::ForegroundRole ? e.frente : e.fondo;
        // Id 0 means no colour, so the view uses its default.
        return id && c >= e.desde ? QVariant(colores_[id]) : QVariant();
    }
    case Qt::FontRole:
        if (estilos_.empty() || !estilos_[size_t(f)].letra || c < estilos_[size_t(f)].desde) return {};
        // Font ids are 1-based, 0 meaning none.
        return letras_[estilos_[size_t(f)].letra - 1u];
    default: return {};
    }
}

QVariant ModeloResultado::headerData(int s, Qt::Orientation o, int rol) const {
    // Rows are numbered from 1 in the vertical header.
    if (o == Qt::Vertical) return rol == Qt::DisplayRole && s >= 0 && s < filas_ ? QVariant(s + 1) : QVariant();
    if (s < 0 || s >= Columnas()) return {};
    if (rol == Qt::DisplayRole) return cols_[size_t(s)].encabezado;
    if (rol == Qt::TextAlignmentRole) return QVariant::fromValue(AlineacionQt(cols_[size_t(s)].alineacionEncabezado));
    return {};
}

Qt::ItemFlags ModeloResultado::flags(const QModelIndex& i) const {
    return i.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren : Qt::NoItemFlags;
}

bool ModeloResultado::insertRows(int fila, int cuantas, const QModelIndex& p) {
    // fila may equal filas_, which appends at the end.
    if (p.isValid() || fila < 0 || fila > filas_ || cuantas < 1) return false;
    InsertaFilas(fila, cuantas);
    return true;
}

bool ModeloResultado::removeRows(int fila, int cuantas, const QModelIndex& p) {
    // The whole range must lie inside the table, unlike QuitaFilas, which clips it.
    if (p.isValid() || fila < 0 || cuantas < 1 || fila + cuantas > filas_) return false;
    QuitaFilas(fila, cuantas);
    return true;
}

// ---- Columns -----------------------------------------------------------------------------

int ModeloResultado::AgregaColumna(const ColumnaResultado& c) {
    // The new column is Vacia, so every existing row reads as Null without storing anything.
    const int n = Columnas();
    const bool avisa = Avisa();
    if (avisa) beginInsertColumns({}, n, n);
    cols_.push_back(c);
    datos_.emplace_back();
    if (avisa) endInsertColumns();
    return n;
}

void ModeloResultado::PonColumna(int c, const ColumnaResultado& col) {
    if (c < 0 || c >= Columnas()) return;
    ColumnaResultado& a = cols_[size_t(c)];
    // The old and new descriptions are compared before assigning so that only the needed notices
    // are sent.
    const bool encabezado = a.encabezado != col.encabezado || a.alineacionEncabezado != col.alineacionEncabezado;
    const bool celdas = a.formato != col.formato || a.alineacion != col.alineacion || a.fecha != col.fecha;
    const bool vista = a.ancho != col.ancho || a.visible != col.visible;
    // Assigned before any signal so that slots read the new description.
    a = col;
    // Inside a batch the reset already covers the header.
    if (encabezado && Avisa()) emit headerDataChanged(Qt::Horizontal, c, c);
    if (celdas) Cambio(0, c, filas_ - 1, c);
    // Width and visibility are not part of Qt's model, so they go out on the model's own signal
    // without batching.
    if (vista) emit presentacionColumna(c);
}

// ---- Rows -------------------------------------------------------------------------------

void ModeloResultado::InsertaFilas(int fila, int cuantas) {
    // The model's row count rises only after the columns and styles have their new rows, and
    // before endInsertRows.
    const bool avisa = Avisa();
    if (avisa) beginInsertRows({}, fila, fila + cuantas - 1);
    for (Datos& d : datos_) d.Inserta(size_t(fila), size_t(cuantas));
    // Styles exist only after a style is set, so the vector is grown only if present.
    if (!estilos_.empty()) estilos_.insert(estilos_.begin() + fila, size_t(cuantas), EstiloCompacto{});
    filas_ += cuantas;
    if (avisa) endInsertRows();
}

// Returns the index of the first new row.
int ModeloResultado::AgregaFilas(int cuantas) {
    const int n = filas_;
    if (cuantas > 0) InsertaFilas(n, cuantas);
    return n;
}

void ModeloResultado::QuitaFilas(int fila, int cuantas) {
    if (fila < 0 || cuantas < 1 || fila >= filas_) return;
    // The count is clipped to the rows left: fila 8 with 5 rows asked and 10 rows in all removes
    // 2.
    cuantas = std::min(cuantas, filas_ - fila);
    const bool avisa = Avisa();
    if (avisa) beginRemoveRows({}, fila, fila + cuantas - 1);
    for (Datos& d : datos_) d.Quita(size_t(fila), size_t(cuantas));
    if (!estilos_.empty()) estilos_.erase(estilos_.begin() + fila, estilos_.begin() + fila + cuantas);
    filas_ -= cuantas;
    if (avisa) endRemoveRows();
}

// Swapping with an empty vector frees the style memory, which clear would keep.
void ModeloResultado::Limpia(bool columnasTambien) {
    const bool avisa = Avisa();
    if (avisa) beginResetModel();
    filas_ = 0;
    for (Datos& d : datos_) d.Vacia();
    std::vector<EstiloCompacto>().swap(estilos_);
    if (columnasTambien) {
        cols_.clear();
        datos_.clear();
    }
    if (avisa) endResetModel();
}

// ---- Values -----------------------------------------------------------------------------

QVariant ModeloResultado::Valor(int fila, int c) const {
    // An out-of-range cell reads as an invalid QVariant, the same as Null.
    return Valida(fila, c) ? datos_[size_t(c)].Valor(size_t(fila)) : QVariant();
}

bool ModeloResultado::EsNulo(int fila, int c) const {
    return !Valida(fila, c) || datos_[size_t(c)].EsNulo(size_t(fila));
}

// The value may change the column's kind, for example a text into a number column turns it into
// variants.
void ModeloResultado::PonValor(int fila, int c, const QVariant& v) {
    if (!Valida(fila, c)) return;
    datos_[size_t(c)].Pon(size_t(fila), size_t(filas_), v);
    Cambio(fila, c, fila, c);
}

QString ModeloResultado::Texto(int fila, int c) const {
    if (!Valida(fila, c)) return QString();
    const Datos& d = datos_[size_t(c)];
    const size_t f = size_t(fila);
    if (d.EsNulo(f)) return QString();
    const ColumnaResultado& col = cols_[size_t(c)];
    switch (d.clase) {
    case Datos::Clase::Numero:
        // A whole-number column without a format prints exact integers; otherwise the format
        // decides the decimals.
        return d.enteros && col.formato.isEmpty() ? QString::number(qint64(d.numeros[f]))
                                                  : FormateaNumero(d.numeros[f], col.formato);
    case Datos::Clase::Texto: {
        const QByteArrayView b = d.pool.Bytes(d.ids[f]);
        const QString t = QString::fromUtf8(b.data(), b.size());
        // Text in a date column is shown in screen form when it parses as an ISO date; if it is
        // longer than 10 characters and does not end in midnight, the part after the tenth
        // character is kept after the date.
        if (col.fecha) {
            const QDate fecha = Valores::DeISO(t);
            if (fecha.isValid())
                return t.size() > 10 && !t.endsWith(QStringLiteral("00:00:00")) ? Valores::FechaPantalla(fecha) + t.mid(10)
                                                                                 : Valores::FechaPantalla(fecha);
        }
        // Text that does not parse as a date is shown unchanged.
        return t;
    }
    case Datos::Clase::Variante: {
        const QVariant& v = d.variantes[f];
        const int tipo = v.typeId();
        // Variant columns format each value by its own type, so one column can mix texts, numbers
        // and dates.
        if (tipo == QMetaType::QString) return v.toString();
        if (tipo == QMetaType::Double || tipo == QMetaType::Float)
            return FormateaNumero(v.toDouble(), col.formato);
        if (EsEnteroQt(tipo)) return col.formato.isEmpty() ? v.toString() : FormateaNumero(v.toDouble(), col.formato);
        if (tipo == QMetaType::QDate) return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
        return v.toString();
    }
    default: return QString();
    }
}

// ---- Presentation -------------------------------------------------------------------------

uint16_t ModeloResultado::Color(const QColor& c) {
    // Index 0 stands for no colour, so an invalid colour needs no entry; a known colour is found
    // by a linear search from 1.
    if (!c.isValid()) return 0;
    for (size_t i = 1; i < colores_.size(); ++i)
        if (colores_[i] == c) return uint16_t(i);
    // A result uses a handful of colours; past 65,535 distinct ones a colour is dropped.
    if (colores_.size() > 0xFFFF) return 0;
    // The id is the new entry's index.
    colores_.push_back(c);
    return uint16_t(colores_.size() - 1);
}

// Fonts are stored from index 0 but answered as index + 1, so 0 stays free for no font.
uint16_t ModeloResultado::Letra(const QFont& f) {
    for (size_t i = 0; i < letras_.size(); ++i)
        if (letras_[i] == f) return uint16_t(i + 1);
    // Ids are 16 bits; when the list is full a new font gets 0 and the row shows the default font.
    if (letras_.size() >= 0xFFFF) return 0;
    letras_.push_back(f);
    return uint16_t(letras_.size());
}

// Built on the first style set, one default entry per row.
void ModeloResultado::AseguraEstilos() {
    if (estilos_.empty()) estilos_.resize(size_t(filas_));
}

// A row with no style, or a model with none, gives a default EstiloFila.
EstiloFila ModeloResultado::Estilo(int fila) const {
    EstiloFila e;
    if (fila < 0 || fila >= filas_ || estilos_.empty()) return e;
    const EstiloCompacto& x = estilos_[size_t(fila)];
    // Id 0 also indexes colores_, so the list is expected to hold an entry at 0.
    e.frente = colores_[x.frente];
    e.fondo = colores_[x.fondo];
    if (x.letra) e.letra = letras_[x.letra - 1u];
    e.desde = x.desde;
    return e;
}

// Out-of-range rows are ignored; the whole row is announced as changed since the style may cover
// every column.
void ModeloResultado::PonEstilo(int fila, const EstiloFila& e) {
    if (fila < 0 || fila >= filas_) return;
    AseguraEstilos();
    EstiloCompacto& x = estilos_[size_t(fila)];
    x.frente = Color(e.frente);
    x.fondo = Color(e.fondo);
    x.letra = e.letra ? Letra(*e.letra) : 0;
    // desde is clamped into 16 bits: negatives become 0, values over 65,535 become 65,535.
    x.desde = uint16_t(std::clamp(e.desde, 0, 0xFFFF));
    Cambio(fila, 0, fila, Columnas() - 1);
}

// ---- Filling from the database ------------------------------------------------------------

// Appends the statement's rows to the stored values without counting them in
// filas_: views see them only when the caller's notice counts them. Answers how
// many were read.
int ModeloResultado::LeeFilas(Sentencia& s) {
    // Extra statement columns are ignored; model columns the statement lacks get Nulls.
    const int n = std::min(s.Columnas(), Columnas());
    const size_t antes = size_t(filas_);
    size_t filas = antes;
    // Rows read so far stay appended only when the whole read succeeds.
    try {
        while (s.Paso()) {
            for (int i = 0; i < n; ++i) datos_[size_t(i)].AgregaDe(s, i, filas);
            // Every column must grow by one each row, or the arrays would no longer line up with
            // the rows.
            for (int i = n; i < Columnas(); ++i) datos_[size_t(i)].AgregaNulo();  // missing columns stay Null
            ++filas;
        }
    } catch (...) {
        s.Reinicia();
        for (Datos& d : datos_) d.Trunca(antes);
        throw;
    }
    s.Reinicia();
    // styles follow the rows
    if (!estilos_.empty()) estilos_.resize(filas);
    // The caller adds this count to filas_ and announces the rows.
    return int(filas - antes);
}

// The statement is prepared and bound here and handed to the other Carga.
void ModeloResultado::Carga(Conexion& cn, const QString& sql, const Parametros& p) {
    Sentencia s = cn.Prepara(sql);
    s.Liga(p);
    Carga(s);
}

// Replaces columns and rows: one column per statement column, titled and keyed by its name.
void ModeloResultado::Carga(Sentencia& s) {
    const bool avisa = Avisa();
    if (avisa) beginResetModel();
    filas_ = 0;
    cols_.clear();
    datos_.clear();
    std::vector<EstiloCompacto>().swap(estilos_);
    for (int i = 0; i < s.Columnas(); ++i) {
        ColumnaResultado c;
        c.llave = c.encabezado = s.NombreColumna(i);
        // Any declared type starting with DATE, in any case, marks the column as dates for Texto.
        c.fecha = s.TipoDeclarado(i).startsWith(QStringLiteral("DATE"), Qt::CaseInsensitive);
        cols_.push_back(c);
        datos_.emplace_back();
    }
    // filas_ stays 0 during the read because LeeFilas appends from it.
    try {
        filas_ = LeeFilas(s);
    } catch (...) {
        filas_ = 0;
        for (Datos& d : datos_) d.Vacia();
        if (avisa) endResetModel();
        throw;
    }
    if (avisa) endResetModel();
}

// Keeps the columns and appends the statement's rows to them.
int ModeloResultado::Agrega(Sentencia& s) {
    const int k = LeeFilas(s);
    if (k > 0) {
        const bool avisa = Avisa();
        // Rows are announced only after they are stored, and filas_ is raised between begin and
        // end as Qt expects.
        if (avisa) beginInsertRows({}, filas_, filas_ + k - 1);
        filas_ += k;
        if (avisa) endInsertRows();
    }
    return k;
}

// Style vector capacity plus each column's estimate from Datos::Ocupa.
size_t ModeloResultado::BytesOcupados() const {
    size_t b = estilos_.capacity() * sizeof(EstiloCompacto);
    for (const Datos& d : datos_) b += d.Ocupa();
    return b;
}
