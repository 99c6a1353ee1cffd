/*
 * Writes one xlsx worksheet through libxlsxwriter. Calls go in this order: the constructor picks a
 * temporary name beside the target, Abre creates the file, workbook and shared formats, Portada,
 * Encabezados and the cell writers fill rows top-down, and Cierra closes the workbook and renames
 * it over the target. Anota keeps the first library failure, so writing goes on after an error but
 * Cierra reports it. ClasificaTexto decides whether a shown text becomes a number, a date or text.
 */
#include "core/printing/LibroExcel.h"
#include "core/db/Sentencia.h"
#include "core/db/Valores.h"
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>
#include <xlsxwriter.h>

namespace {

bool Digito(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

// dd/MM/yyyy of a real day from 1900 on.
bool EsFecha(const QString& t, QDate& f) {
    // QDate::fromString rejects days that do not exist, such as 31/02/2013, which then stay text.
    if (t.size() != 10 || t[2] != QLatin1Char('/') || t[5] != QLatin1Char('/')) return false;
    for (int i : {0, 1, 3, 4, 6, 7, 8, 9})
        if (!Digito(t[i])) return false;
    f = QDate::fromString(t, QStringLiteral("dd/MM/yyyy"));
    return f.isValid() && f.year() >= 1900;
}

}  // namespace

ValorCelda ClasificaTexto(const QString& t) {
    ValorCelda v;
    const int n = int(t.size());
    // Each byte put in buf comes from one unit of t, so the 40-unit limit keeps it inside its 48
    // bytes.
    if (n == 0 || n > 40) return v;
    if (EsFecha(t, v.fecha)) {
        v.tipo = ValorCelda::Fecha;
        return v;
    }
    // -?(digits | 1-3 digits (,3 digits)+) (.digits)? with no leading zero but a lone 0
    int i = 0;
    const bool negativo = t[0] == QLatin1Char('-');
    if (negativo) ++i;
    // After an optional "-" a digit must follow: ".5", "-.5" and "+5" stay text.
    if (i >= n || !Digito(t[i])) return v;
    char buf[48];
    int largo = 0, digitos = 0, grupo = 0, decimales = 0;
    bool agrupa = false, ceros = true;
    if (negativo) buf[largo++] = '-';
    const int inicio = i;
    for (; i < n && t[i] != QLatin1Char('.'); ++i) {
        const QChar c = t[i];
        if (c == QLatin1Char(',')) {
            // A comma may not come first or follow another; the first group holds 1 to 3 digits
            // and every later one exactly 3: "12,345" passes, "1234,567" and "1,23,456" stay text.
            if (grupo == 0 || (agrupa ? grupo != 3 : grupo > 3)) return v;
            agrupa = true;
            grupo = 0;
            continue;
        }
        if (!Digito(c)) return v;
        // A first digit 0 is allowed only alone or before ".": "0" and "0.5" pass, "007" and
        // "0,123" stay text.
        if (i == inicio && c == QLatin1Char('0') && i + 1 < n && t[i + 1] != QLatin1Char('.')) return v;
        ++grupo;
        ++digitos;
        ceros = ceros && c == QLatin1Char('0');
        buf[largo++] = char(c.unicode());
    }
    // The last group after a comma needs 3 digits: "1,23" stays text.
    if (agrupa && grupo != 3) return v;
    // i < n here only when the loop stopped at "."; every later unit must be a digit and at least
    // one is needed, so "5." and "1.2.3" stay text.
    if (i < n) {  // the decimals
        buf[largo++] = '.';
        for (++i; i < n; ++i) {
            if (!Digito(t[i])) return v;
            ++decimales;
            ++digitos;
            ceros = ceros && t[i] == QLatin1Char('0');
            buf[largo++] = char(t[i].unicode());
        }
        if (decimales == 0) return v;
    }
    if (negativo && ceros) return v;  // "-0" would read back as "0"
    // buf holds the number without commas: "-1,234.50" reads as "-1234.50", that is -1234.5.
    const double d = QByteArray::fromRawData(buf, largo).toDouble();
    // Past 15 digits the double may not keep them all, so the number is formatted again with the
    // same decimals and grouping and must match t exactly.
    if (digitos > 15) {
        // beyond a double's digits: only when it still reads back the same
        if (Valores::NumeroPantalla(d, decimales, agrupa) != t) return v;
    }
    v.tipo = ValorCelda::Numero;
    v.numero = d;
    // The format keeps the look: "1,234.50" gets "#,##0.00", "3.25" gets "0.00", "-7" keeps the
    // general format.
    if (agrupa || decimales > 0)
        v.formato = QString(agrupa ? QStringLiteral("#,##0") : QStringLiteral("0")) +
                    (decimales > 0 ? QStringLiteral(".") + QString(decimales, QLatin1Char('0')) : QString());
    return v;
}

namespace {

QByteArray U8(const QString& s) { return s.toUtf8(); }

lxw_datetime Fecha(const QDate& f) {
    // Zeroing leaves the time fields at 0, so every date is written at midnight.
    lxw_datetime d{};
    d.year = f.year();
    d.month = f.month();
    d.day = f.day();
    return d;
}

}  // namespace

LibroExcel::LibroExcel(const QString& archivo) : archivo_(archivo) {
    const QFileInfo fi(archivo);
    // Example: "/r/Ventas.xlsx" gives "/r/.~Ventas.XXXXXX.xlsx", in the same folder, so Cierra
    // only has to rename.
    tmp_.setFileTemplate(fi.absolutePath() + QStringLiteral("/.~") + fi.completeBaseName() +
                         QStringLiteral(".XXXXXX.xlsx"));
}

LibroExcel::~LibroExcel() {
    // libro_ is set only between an Abre that created it and Cierra.
    if (libro_) {
        // Never saved: drop the workbook and its own temporary data without writing.
        lxw_workbook_free(libro_);
        libro_ = nullptr;
    }
    // QTemporaryFile removes the half-written file; after a successful rename the
    // name no longer exists and nothing is removed.
}

void LibroExcel::Anota(int codigo) {
    // Only the first failure is kept, so the message names its first cause.
    if (codigo != LXW_NO_ERROR && codigo_ == LXW_NO_ERROR) {
        codigo_ = codigo;
        error_ = QString::fromUtf8(lxw_strerror(lxw_error(codigo)));
    }
}

bool LibroExcel::Abre() {
    if (!tmp_.open()) {
        error_ = tmp_.errorString();
        return false;
    }
    // Closing does not remove the file; QTemporaryFile removes it only when destroyed.
    tmp_.close();  // the library writes the file itself, by name
    lxw_workbook_options op{};
    // In constant memory the library keeps only the current row, so rows are written in increasing
    // order; zip64 lets very large sheets be written.
    op.constant_memory = LXW_TRUE;
    op.use_zip64 = LXW_TRUE;
    const QByteArray nombre = QFile::encodeName(tmp_.fileName());
    libro_ = workbook_new_opt(nombre.constData(), &op);
    if (!libro_) {
        error_ = QStringLiteral("no se pudo crear el libro");
        return false;
    }
    hoja_ = workbook_add_worksheet(libro_, "Hoja1");
    negrita_ = workbook_add_format(libro_);
    format_set_bold(negrita_);
    negritaGris_ = workbook_add_format(libro_);
    format_set_bold(negritaGris_);
    format_set_pattern(negritaGris_, LXW_PATTERN_SOLID);
    // Headers inside the visible columns are bold on grey; gris_ fills the gaps between them.
    format_set_bg_color(negritaGris_, 0xC0C0C0);
    gris_ = workbook_add_format(libro_);
    format_set_pattern(gris_, LXW_PATTERN_SOLID);
    format_set_bg_color(gris_, 0xC0C0C0);
    fecha_ = workbook_add_format(libro_);
    format_set_num_format(fecha_, "dd/mm/yyyy");
    // On failure libro_ stays set, so the destructor frees it.
    if (!hoja_ || !negrita_ || !negritaGris_ || !gris_ || !fecha_) {
        error_ = QStringLiteral("no se pudo crear la hoja");
        return false;
    }
    return true;
}

lxw_format* LibroExcel::FormatoNumero(const QString& f) {
    // An empty format means general: no format is passed to the cell. Each distinct format is
    // created once and then taken from numeros_.
    if (f.isEmpty()) return nullptr;
    auto it = numeros_.constFind(f);
    if (it != numeros_.constEnd()) return *it;
    lxw_format* x = workbook_add_format(libro_);
    format_set_num_format(x, U8(f).constData());
    numeros_.insert(f, x);
    return x;
}

int LibroExcel::Portada(const QString& empresa, const QImage& logo, const QStringList& titulos) {
    int fila = 0;
    if (!logo.isNull()) {
        // 102 points high (136 pixels), the width following the picture's shape.
        QImage img = logo;
        img.setDotsPerMeterX(3780);
        img.setDotsPerMeterY(3780);
        // The PNG bytes go to the member imagen_, which stays alive until the workbook closes.
        QBuffer b(&imagen_);
        b.open(QIODevice::WriteOnly);
        if (img.save(&b, "PNG")) {
            lxw_image_options op{};
            // the library sizes the picture by its resolution (3780 dots a metre is
            // 96.012 dpi): scale so that it comes out at 136 pixels of 96 dpi
            op.x_scale = op.y_scale = 136.0 / img.height() * (3780 * 0.0254 / 96.0);
            if (worksheet_insert_image_buffer_opt(hoja_, 0, 0, reinterpret_cast<const unsigned char*>(imagen_.constData()),
                                                  size_t(imagen_.size()), &op) == LXW_NO_ERROR)
                fila = 9;
        }
    }
    Anota(worksheet_write_string(hoja_, fila, 0, U8(empresa).constData(), negrita_));
    ++fila;
    // At most 8 titles; empty ones leave no row.
    for (int i = 0; i < 8 && i < titulos.size(); ++i)
        if (!titulos[i].isEmpty()) Anota(worksheet_write_string(hoja_, fila++, 0, U8(titulos[i]).constData(), nullptr));
    // Example: with a logo and 3 titles the company goes at row 9 and the titles at 10 to 12;
    // answers 14, leaving row 13 blank.
    return fila + 1;
}

void LibroExcel::Encabezados(int fila, const std::vector<std::pair<int, QString>>& columnas, int visibles) {
    int c = 0;
    for (const auto& [col, titulo] : columnas) {
        // Columns skipped before this one get grey blanks, but only inside the visible span.
        for (; c < col && c < visibles; ++c) Anota(worksheet_write_blank(hoja_, fila, lxw_col_t(c), gris_));
        lxw_format* f = col < visibles ? negritaGris_ : negrita_;
        // An empty title still writes a formatted blank so the grey fill has no hole. Example:
        // columns (0,"A") and (2,"C") with visibles 4 write "A", grey blank, "C", grey blank.
        if (titulo.isEmpty())
            Anota(worksheet_write_blank(hoja_, fila, lxw_col_t(col), f));
        else
            Anota(worksheet_write_string(hoja_, fila, lxw_col_t(col), U8(titulo).constData(), f));
        c = col + 1;
    }
    for (; c < visibles; ++c) Anota(worksheet_write_blank(hoja_, fila, lxw_col_t(c), gris_));
}

void LibroExcel::TextoMostrado(int fila, int col, const QString& t) {
    // An empty text leaves the cell untouched.
    if (t.isEmpty()) return;
    const ValorCelda v = ClasificaTexto(t);
    switch (v.tipo) {
    case ValorCelda::Numero:
        Anota(worksheet_write_number(hoja_, lxw_row_t(fila), lxw_col_t(col), v.numero, FormatoNumero(v.formato)));
        break;
    case ValorCelda::Fecha: {
        lxw_datetime d = Fecha(v.fecha);
        Anota(worksheet_write_datetime(hoja_, lxw_row_t(fila), lxw_col_t(col), &d, fecha_));
        break;
    }
    case ValorCelda::Texto:
        Anota(worksheet_write_string(hoja_, lxw_row_t(fila), lxw_col_t(col), U8(t).constData(), nullptr));
        break;
    }
}

void LibroExcel::Valor(int fila, int col, const QVariant& v, bool esFecha) {
    if (!v.isValid() || v.isNull()) return;
    // Numeric kinds are written as numbers with no format; a QDateTime keeps only its date, and an
    // invalid date or one before 1900 goes on to be written as text.
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        Anota(worksheet_write_number(hoja_, lxw_row_t(fila), lxw_col_t(col), v.toDouble(), nullptr));
        return;
    case QMetaType::QDate:
    case QMetaType::QDateTime: {
        const QDate f = v.toDate();
        if (f.isValid() && f.year() >= 1900) {
            lxw_datetime d = Fecha(f);
            Anota(worksheet_write_datetime(hoja_, lxw_row_t(fila), lxw_col_t(col), &d, fecha_));
            return;
        }
        break;
    }
    default: break;
    }
    const QString t = v.toString();
    // For a date column a stored ISO text becomes a date: "2013-03-15 10:00:00" gives 15/03/2013.
    if (esFecha) {
        const QDate f = QDate::fromString(t.left(10), Qt::ISODate);
        if (f.isValid() && f.year() >= 1900) {
            lxw_datetime d = Fecha(f);
            Anota(worksheet_write_datetime(hoja_, lxw_row_t(fila), lxw_col_t(col), &d, fecha_));
            return;
        }
    }
    if (!t.isEmpty()) Anota(worksheet_write_string(hoja_, lxw_row_t(fila), lxw_col_t(col), U8(t).constData(), nullptr));
}

void LibroExcel::ValorDe(int fila, int col, const Sentencia& s, int i, bool esFecha) {
    // Mirrors Valor without building a QVariant for nulls, numbers and texts of other columns;
    // dates and blobs go through Valor with s.Valor(i).
    switch (s.ClaseValor(i)) {
    case Sentencia::Clase::Nulo: return;
    case Sentencia::Clase::Entero:
    case Sentencia::Clase::Real:
        Anota(worksheet_write_number(hoja_, lxw_row_t(fila), lxw_col_t(col), s.Numero(i), nullptr));
        return;
    case Sentencia::Clase::Texto:
        if (!esFecha) {
            // The statement's own UTF-8 text, ended by a NUL, goes straight in.
            const QByteArrayView t = s.TextoUtf8(i);
            // An empty text leaves the cell empty, as Valor does.
            if (!t.isEmpty()) Anota(worksheet_write_string(hoja_, lxw_row_t(fila), lxw_col_t(col), t.data(), nullptr));
            return;
        }
        break;
    case Sentencia::Clase::Blob: break;
    }
    Valor(fila, col, s.Valor(i), esFecha);
}

bool LibroExcel::Cierra() {
    // False when Abre did not create a workbook or Cierra already ran.
    if (!libro_) return false;
    const lxw_error e = workbook_close(libro_);
    // workbook_close frees the workbook whatever it answers, so the pointer is dropped before the
    // result is looked at.
    libro_ = nullptr;
    Anota(e);
    // Any earlier cell failure also stops here; the temporary file is then removed by the
    // destructor.
    if (codigo_ != LXW_NO_ERROR) return false;
    const QByteArray origen = QFile::encodeName(tmp_.fileName());
    const QByteArray destino = QFile::encodeName(archivo_);
    // The new file gets the old one's permissions, or the usual ones for a new file.
    struct stat st;
    mode_t modo;
    // An existing target keeps its permission bits; otherwise 0666 without the umask, read by
    // setting it to 0 and putting it back at once (umask 022 gives 0644).
    if (::stat(destino.constData(), &st) == 0) {
        modo = st.st_mode & 07777;
    } else {
        const mode_t m = ::umask(0);
        ::umask(m);
        modo = 0666 & ~m;
    }
    ::chmod(origen.constData(), modo);
    // On failure the errno text becomes the message and the target keeps its old content.
    if (::rename(origen.constData(), destino.constData()) != 0) {
        error_ = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    return true;
}
