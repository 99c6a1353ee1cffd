/*
 * Helpers that turn an exported or printed file back into plain data for test assertions, by
 * running the usual command-line tools and parsing what they print. Ejecuta underlies all of them:
 * the PDF helpers split or scan its standard output, and Zip pulls one member out of a workbook as
 * text. LeeHoja reads three members of an xlsx (the style table, the shared strings and the first
 * worksheet) and builds a Hoja keyed by cell reference. It resolves each cell's style index and
 * shared-string index, so assertions see final text, boldness, fill and number format.
 */
#pragma once
// Reading printed and exported files back the way a person's tools would:
// pdftotext / pdfinfo / pdfimages for reports, unzip and the sheet XML for workbooks.
#include <QHash>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QXmlStreamReader>
#include <vector>

namespace lee {

// Returns only standard output. The exit code is written out only when the caller passes a
// pointer, and the wait is capped at one minute.
inline QString Ejecuta(const QString& prog, const QStringList& args, int* codigo = nullptr) {
    QProcess p;
    p.start(prog, args);
    p.waitForFinished(60000);
    if (codigo) *codigo = p.exitCode();
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The text of each page of a PDF.
inline QStringList PaginasPdf(const QString& pdf) {
    // pdftotext ends each page with a form feed, so splitting on it leaves one trailing empty
    // piece, which is dropped below.
    QStringList p = Ejecuta(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")})
                        .split(QLatin1Char('\f'));
    // Only an all-blank final piece is removed. A blank page earlier in the document keeps its own
    // entry, so page indexes match the document.
    if (!p.isEmpty() && p.last().trimmed().isEmpty()) p.removeLast();
    return p;
}

// Words of a page, blanks folded, for searching without caring about layout.
inline QString Plano(const QString& t) { return t.simplified(); }

// "Page size: 612 x 792 pts" -> {612, 792}
inline std::pair<double, double> TamanoPdf(const QString& pdf) {
    const QString info = Ejecuta(QStringLiteral("pdfinfo"), {pdf});
    // Only the first "Page size" line is read. Without a match both captures are empty and convert
    // to 0, giving {0, 0}.
    const auto m = QRegularExpression(QStringLiteral(R"(Page size:\s+([\d.]+) x ([\d.]+))")).match(info);
    return {m.captured(1).toDouble(), m.captured(2).toDouble()};
}

// Counts the listing rows whose first two fields are numbers and whose next field is "image". The
// header and separator lines never match.
inline int ImagenesPdf(const QString& pdf) {
    const QStringList l = Ejecuta(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf}).split(QLatin1Char('\n'));
    int n = 0;
    for (const QString& s : l)
        if (QRegularExpression(QStringLiteral(R"(^\s*\d+\s+\d+\s+image)")).match(s).hasMatch()) ++n;
    return n;
}

// unzip -p writes the member's bytes to standard output, so a member missing from the archive
// gives an empty string.
inline QString Zip(const QString& xlsx, const QString& miembro, int* codigo = nullptr) {
    return Ejecuta(QStringLiteral("unzip"), {QStringLiteral("-p"), xlsx, miembro}, codigo);
}

struct Estilo {
    bool negrita = false;
    QString relleno;  // "solid:FFC0C0C0" or ""
    QString formato;  // number format code, "" general
};

struct Celda {
    QString tipo;  // t attribute: "inlineStr", "s", "" (number)...
    QString valor;
    bool formula = false;
    Estilo estilo;
    // A cell with no t attribute is numeric in the sheet format, as is an explicit "n". Shared and
    // inline strings are not.
    bool EsNumero() const { return tipo.isEmpty() || tipo == QLatin1String("n"); }
};

// One worksheet: cells by reference ("A1").
struct Hoja {
    // Only cells that had a c element in the sheet are present, so Tiene tells an absent cell from
    // one holding empty text.
    QHash<QString, Celda> celdas;
    // The highest row number seen in any cell reference, not a count of rows.
    int ultimaFila = 0;
    QString dibujo;  // drawing XML, "" without pictures

    bool Tiene(const QString& ref) const { return celdas.contains(ref); }
    // En and Texto return a default Celda or empty text for an absent reference instead of
    // failing.
    Celda En(const QString& ref) const { return celdas.value(ref); }
    QString Texto(const QString& ref) const { return celdas.value(ref).valor; }
};

// Column letters in bijective base 26. For col 28, (28-1)%26 = 1 gives 'B', then c = 27/26 = 1
// puts 'A' in front, so Ref(5, 28) is "AB5". Col 26 gives "Z" and col 27 "AA".
inline QString Ref(int fila, int col) {  // 1-based
    QString letras;
    for (int c = col; c > 0; c = (c - 1) / 26) letras.prepend(QChar('A' + (c - 1) % 26));
    return letras + QString::number(fila);
}

inline Hoja LeeHoja(const QString& xlsx) {
    Hoja h;
    // styles
    std::vector<bool> fuentes;
    std::vector<QString> rellenos;
    // Built-in format ids are not listed as numFmt entries in styles.xml, so the ones the tests
    // check are seeded here. Custom numFmt entries read below are added by id. An unknown id such
    // as 0 yields "".
    QHash<int, QString> formatos{{2, "0.00"}, {3, "#,##0"}, {4, "#,##0.00"}, {14, "m/d/yyyy"}};
    std::vector<Estilo> estilos;
    {
        QXmlStreamReader x(Zip(xlsx, QStringLiteral("xl/styles.xml")));
        // Holds the name of the list element now open. Font, fill and xf elements are read only
        // inside the matching list, and cellStyleXfs is tracked so its xf entries are not taken as
        // cell formats.
        QString seccion;
        while (!x.atEnd()) {
            x.readNext();
            if (x.isStartElement()) {
                const auto n = x.name();
                // Fonts and fills are numbered by order of appearance. Each font pushes a not-bold
                // flag that a later b child turns on. Each patternFill pushes "solid:" only for a
                // solid pattern, and its fgColor rgb is appended, giving for example
                // "solid:FFC0C0C0".
                if (n == QLatin1String("fonts") || n == QLatin1String("fills") || n == QLatin1String("cellXfs") ||
                    n == QLatin1String("cellStyleXfs"))
                    seccion = n.toString();
                else if (n == QLatin1String("numFmt"))
                    formatos.insert(x.attributes().value("numFmtId").toInt(), x.attributes().value("formatCode").toString());
                else if (seccion == QLatin1String("fonts") && n == QLatin1String("font"))
                    fuentes.push_back(false);
                else if (seccion == QLatin1String("fonts") && n == QLatin1String("b"))
                    fuentes.back() = true;
                else if (seccion == QLatin1String("fills") && n == QLatin1String("patternFill"))
                    rellenos.push_back(x.attributes().value("patternType") == QLatin1String("solid")
                                           ? QStringLiteral("solid:")
                                           : QString());
                else if (seccion == QLatin1String("fills") && n == QLatin1String("fgColor") && !rellenos.back().isEmpty())
                    rellenos.back() += x.attributes().value("rgb").toString();
                else if (seccion == QLatin1String("cellXfs") && n == QLatin1String("xf")) {
                    Estilo e;
                    const auto a = x.attributes();
                    e.negrita = fuentes.at(size_t(a.value("fontId").toInt()));
                    e.relleno = rellenos.at(size_t(a.value("fillId").toInt()));
                    e.formato = formatos.value(a.value("numFmtId").toInt());
                    // A style's position in estilos is the xf index that a cell's s attribute
                    // points to.
                    estilos.push_back(e);
                }
            } else if (x.isEndElement() && x.name() == seccion) {
                // Closing the list element ends the section, so same-named elements elsewhere in
                // the file are ignored.
                seccion.clear();
            }
        }
    }
    QStringList compartidas;
    {
        // Each t element becomes the next shared string, so a cell's index into compartidas
        // follows document order.
        QXmlStreamReader x(Zip(xlsx, QStringLiteral("xl/sharedStrings.xml")));
        while (!x.atEnd())
            if (x.readNext() == QXmlStreamReader::StartElement && x.name() == QLatin1String("t"))
                compartidas << x.readElementText();
    }
    QXmlStreamReader x(Zip(xlsx, QStringLiteral("xl/worksheets/sheet1.xml")));
    QString ref;
    // One cell is built at a time: reset when a c starts, filled from its v or inline t text and
    // any f child, and stored when the c ends.
    Celda c;
    while (!x.atEnd()) {
        x.readNext();
        if (x.isStartElement()) {
            if (x.name() == QLatin1String("c")) {
                c = Celda();
                ref = x.attributes().value("r").toString();
                c.tipo = x.attributes().value("t").toString();
                // A cell without s keeps the default Estilo: not bold, no fill, general format.
                if (x.attributes().hasAttribute("s")) c.estilo = estilos.at(size_t(x.attributes().value("s").toInt()));
            } else if (x.name() == QLatin1String("v") || x.name() == QLatin1String("t")) {
                c.valor = x.readElementText();
            } else if (x.name() == QLatin1String("f")) {
                c.formula = true;
            }
        } else if (x.isEndElement() && x.name() == QLatin1String("c")) {
            // For shared-string cells the value read was an index, replaced here by the string
            // itself, or by "" when the index is out of range.
            if (c.tipo == QLatin1String("s")) c.valor = compartidas.value(c.valor.toInt());
            h.celdas.insert(ref, c);
            // The row is the trailing digits of the reference, so "AB12" gives 12.
            const int fila = QRegularExpression(QStringLiteral(R"(\d+$)")).match(ref).captured(0).toInt();
            h.ultimaFila = std::max(h.ultimaFila, fila);
        }
    }
    // Empty when the workbook has no drawing member, which the tests read as "no picture".
    h.dibujo = Zip(xlsx, QStringLiteral("xl/drawings/drawing1.xml"));
    return h;
}

}  // namespace lee
