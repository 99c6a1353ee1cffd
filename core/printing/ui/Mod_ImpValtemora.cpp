/*
 * Feeds the report printer and the workbook export from an IGrid, from a QTableView over any
 * model, or from a Recordset or Sentencia read field by field. FuenteIGrid and FuenteDataGrid
 * adapt the views to FuenteTabla, which DtR_Reporte and Exporta read. ImprimeTabla checks for a
 * printer and the page width under ConOrientacion, then hands the report to the preview hook.
 * Exporta writes the cover, headers and data, and saves only when everything fitted. The preview
 * and printer checks are swappable function objects, and exports run under ExportaSeguro, which
 * turns exceptions into a message and false.
 */
#include "core/printing/ui/Mod_ImpValtemora.h"
#include "core/db/ErrorBD.h"
#include <algorithm>
#include "core/printing/ui/CambiaOrientacion.h"
#include "core/printing/ui/DtR_Reporte.h"
#include "core/printing/ui/IGrid.h"
#include "core/printing/LibroExcel.h"
#include "core/db/Omision.h"
#include "core/db/Recordset.h"
#include "core/db/Sentencia.h"
#include "core/ui/RelojArena.h"
#include "core/ui/Entorno.h"
#include "core/ui/Servicios.h"
#include "core/Sesion.h"
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QPageLayout>
#include <QPrintPreviewDialog>
#include <QPrinterInfo>
#include <QPrinter>
#include <QStyledItemDelegate>
#include <QTableView>
#include <exception>
#include <functional>
#include <optional>

// ---- Sources -------------------------------------------------------------------

int FuenteIGrid::NumColumnas() const { return g_.ColCount(); }

ColumnaTabla FuenteIGrid::Columna(int c) const {
    ColumnaTabla r;
    r.titulo = g_.ColHeaderText(c + 1);
    // IGrid widths are pixels and become twips by a fixed factor of 14; e.g. 80 px gives 1120
    // twips.
    r.anchoTwips = g_.ColWidth(c + 1) * 14;
    r.alineacion = g_.ColHeaderTextAlign(c + 1);
    r.visible = g_.ColVisible(c + 1);
    return r;
}

int FuenteIGrid::NumFilas() const { return g_.RowCount(); }

QString FuenteIGrid::Texto(int fila, int c) const { return g_.CellText(fila + 1, c + 1); }

// A view with no model counts as empty.
int FuenteDataGrid::NumColumnas() const { return v_.model() ? v_.model()->columnCount() : 0; }

ColumnaTabla FuenteDataGrid::Columna(int c) const {
    ColumnaTabla r;
    const QAbstractItemModel* m = v_.model();
    r.titulo = m->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
    r.visible = !v_.isColumnHidden(c);
    // Falls back to 96 dpi when the view reports none.
    const int dpi = v_.logicalDpiX() > 0 ? v_.logicalDpiX() : 96;
    // Rounds to the nearest twip; e.g. 100 px at 96 dpi gives (144000 + 48) / 96 = 1500.
    r.anchoTwips = (v_.columnWidth(c) * 1440 + dpi / 2) / dpi;
    const QVariant a = m->headerData(c, Qt::Horizontal, Qt::TextAlignmentRole);
    r.alineacion = 0;
    if (a.isValid()) {
        const Qt::Alignment al = Qt::Alignment(a.toInt());
        // A right flag wins over centre. No alignment, or left, gives 0.
        if (al & Qt::AlignRight)
            r.alineacion = 1;
        else if (al & Qt::AlignHCenter)
            r.alineacion = 2;
    }
    return r;
}

int FuenteDataGrid::NumFilas() const { return v_.model() ? v_.model()->rowCount() : 0; }

QString FuenteDataGrid::Texto(int fila, int c) const {
    const QAbstractItemModel* m = v_.model();
    const QVariant v = m->data(m->index(fila, c), Qt::DisplayRole);
    // Null and invalid cells print as empty.
    if (!v.isValid() || v.isNull()) return QString();
    if (v.typeId() == QMetaType::QString) return v.toString();
    // Whatever the view's delegate makes of it, as the list shows it.
    QAbstractItemDelegate* d = v_.itemDelegateForColumn(c);
    if (!d) d = v_.itemDelegate();
    if (auto* sd = qobject_cast<QStyledItemDelegate*>(d)) return sd->displayText(v, v_.locale());
    return v.toString();
}

namespace {

// An index past the list gives an empty string.
QString Titulo(const QStringList& t, int i) { return t.value(i); }

// The list and its recordset back on the first record.
void AlPrimero(Recordset& rs, QTableView& v) {
    if (QAbstractItemModel* m = v.model(); m && m->rowCount() > 0) {
        // Keeps the current column, or uses 0 when there is none.
        int col = v.currentIndex().isValid() ? v.currentIndex().column() : 0;
        v.setCurrentIndex(m->index(0, col));
    }
    // Moves the recordset to its first record.
    rs.Primero();
}

// ---- Preview hooks ----------------------------------------------------------------

void VistaPorDefecto(QWidget* padre, QPrinter& impresora, DtR_Reporte& r) {
    QPrintPreviewDialog d(&impresora, padre);
    d.setWindowTitle(QStringLiteral("Vista Previa del Reporte"));
    // The dialog asks for a paint whenever it needs to redraw the preview, so the report is
    // painted again each time.
    QObject::connect(&d, &QPrintPreviewDialog::paintRequested, &d, [&r](QPrinter* p) { r.Pinta(p); });
    d.exec();
}

VistaPrevia& Vista() {
    // Holders built on first use and replaced through PonVistaPrevia; the same applies to Hay
    // below.
    static VistaPrevia v = VistaPorDefecto;
    return v;
}

// Qt's default printer is always valid (its PDF fallback is), so the question is
// whether the system has any printer installed at all.
bool ImpresoraInstalada() { return !QPrinterInfo::availablePrinters().isEmpty(); }

HayImpresora& Hay() {
    static HayImpresora h = ImpresoraInstalada;
    return h;
}

// Printable width in points × 20 gives twips. Letter portrait with 0.125 in side margins: 594 pt
// gives 11880, room for the narrow 11500. In landscape, 774 pt gives 15480, room for the wide
// 15200.
double AnchoImprimible(const QPrinter& p) { return p.pageLayout().paintRect(QPageLayout::Point).width() * 20.0; }

}  // namespace

VistaPrevia PonVistaPrevia(VistaPrevia v) {
    // Answers the hook it replaces so a test can put it back; an empty function restores the
    // default.
    VistaPrevia antes = std::move(Vista());
    Vista() = v ? std::move(v) : VistaPrevia(VistaPorDefecto);
    return antes;
}

HayImpresora PonHayImpresora(HayImpresora h) {
    HayImpresora antes = std::move(Hay());
    Hay() = h ? std::move(h) : HayImpresora(ImpresoraInstalada);
    return antes;
}

// ---- Report preview ------------------------------------------------------------

void ImprimeTabla(const Entorno& ent, QWidget* padre, const FuenteTabla& t, const QStringList& titulos, int tipo) {
    Sesion& s = ent.sesion;
    // A print button goes on as if nothing happened when the source cannot be read.
    Omision::IntentaTodo(QStringLiteral("Impresión: ") + titulos.value(0), [&] {
        ConOrientacion(tipo, [&] {
            // Held only while the report is built; reset before any message or the preview.
            std::optional<RelojArena> reloj(std::in_place);
            // Built before the printer check, so the report's date and time are those of the
            // request.
            DtR_Reporte r(ent, t, titulos, tipo);
            // With no printer, only a message is shown. ConOrientacion still restores the
            // orientation on the way out.
            if (!Hay()()) {
                reloj.reset();
                ent.srv.Mensaje(padre,
                                QStringLiteral("Error: De Impresora:") + s.V_Salto + s.V_Salto +
                                    QStringLiteral("Es posible que NO tenga una impresora Instalada."),
                                QStringLiteral("Impresora"), Icono::Critico);
                return;
            }
            QPrinter& imp = ImpresoraPrograma();
            // The 0.5 allows for rounding in the printable width. The message depends on the
            // orientation now set: portrait asks for landscape through the control panel,
            // landscape suggests the workbook export or one level fewer.
            if (r.AnchoNecesario() > AnchoImprimible(imp) + 0.5) {
                reloj.reset();
                const QString texto =
                    CambiaOrientacion::Orientacion() == 1
                        ? QStringLiteral("Error: Imposible Cambiar Orientación") + s.V_Salto + s.V_Salto +
                              QStringLiteral("Por características de la Impresora, es necesario cambiar la "
                                             "Orientación a HORIZONTAL ") +
                              s.V_Salto + QStringLiteral("Vía Panel de Control")
                        : QStringLiteral("Error: Imposible Generar Reporte") + s.V_Salto + s.V_Salto +
                              QStringLiteral("Por tamaño de información, Se recomienda utilizar Exportación a "
                                             "EXCEL®") +
                              s.V_Salto + QStringLiteral("ó eliminar un Nivel de Consulta");
                ent.srv.Mensaje(padre, texto, QStringLiteral("Msg"), Icono::Critico);
                return;
            }
            reloj.reset();
            // The preview runs while ConOrientacion's orientation is still set; it is restored
            // after the dialog closes.
            Vista()(padre, imp, r);
        });
    });
}

void ImprimeIGrid(const Entorno& ent, QWidget* padre, const IGrid& grid, const QStringList& titulos, int tipo) {
    ImprimeTabla(ent, padre, FuenteIGrid(grid), titulos, tipo);
}

void ImprimeDataGrid(const Entorno& ent, QWidget* padre, Recordset& rs, QTableView& grid, const QStringList& titulos,
                     int tipo) {
    // The recordset is rewound before the list is read, and the list and recordset go back to the
    // first record afterwards.
    rs.Primero();
    ImprimeTabla(ent, padre, FuenteDataGrid(grid), titulos, tipo);
    AlPrimero(rs, grid);
}

// ---- Workbook export -------------------------------------------------------------

namespace {

void ErrorExportacion(const Entorno& ent, QWidget* padre, const QString& detalle) {
    Sesion& s = ent.sesion;
    ent.srv.Mensaje(padre, QStringLiteral("Error: Imposible Exportar a EXCEL®") + s.V_Salto + s.V_Salto + detalle,
                    QStringLiteral("Error"), Icono::Critico);
}

QString MensajeLimite() {
    return QStringLiteral("La información excede el máximo de 1,048,576 renglones de una hoja de EXCEL®.");
}

// The common frame: headers of the visible columns of the source at their own sheet
// columns, the data written by escribe(libro, first data row, last row the sheet
// takes). A source that does not know its rows beforehand gives filasDatos 0, and its
// escribe answers false when its rows went past the last one: then nothing is saved.
template <class Escribe>
bool Exporta(const Entorno& ent, QWidget* padre, const FuenteTabla& encabezados, const QStringList& titulos,
             qint64 filasDatos, int columnasDatos, const QString& archivo, Escribe&& escribe) {
    Sesion& s = ent.sesion;
    std::optional<RelojArena> reloj(std::in_place);
    const QImage logo = LogoEmpresa(ent.sesion);
    // Cover rows: 1 without a logo and 10 with one, to leave room for the image, plus one per
    // non-empty title. E.g. a logo and 3 titles give 13, so the header row h is 14 and 100 data
    // rows need 115 sheet rows.
    int filaTitulos = logo.isNull() ? 1 : 10;
    for (int i = 0; i < 8; ++i)
        if (!Titulo(titulos, i).isEmpty()) ++filaTitulos;
    const qint64 h = filaTitulos + 1;  // header row, counted from 0
    std::vector<std::pair<int, QString>> cols;
    for (int c = 0; c < encabezados.NumColumnas(); ++c) {
        const ColumnaTabla col = encabezados.Columna(c);
        if (col.visible) cols.emplace_back(c, col.titulo);
    }
    // The sheet must reach both the last visible header's column and the last data column.
    const int ultimaColumna = std::max(cols.empty() ? 0 : cols.back().first + 1, columnasDatos);
    if (h + 1 + filasDatos > LibroExcel::MaxFilas || ultimaColumna > LibroExcel::MaxColumnas) {
        reloj.reset();
        ErrorExportacion(ent, padre, MensajeLimite());
        return false;
    }
    LibroExcel libro(archivo);
    bool ok = libro.Abre();
    if (ok) {
        // Portada answers the header row; data starts on the next row and may go as far as
        // MaxFilas - 1.
        const int fila = libro.Portada(s.V_NomEmpresa, logo, titulos);
        libro.Encabezados(fila, cols, int(cols.size()));
        // If the rows went past the limit, the book is never closed, so no file is saved.
        if (!escribe(libro, fila + 1, LibroExcel::MaxFilas - 1)) {
            reloj.reset();
            ErrorExportacion(ent, padre, MensajeLimite());
            return false;
        }
        ok = libro.Cierra();
    }
    // Covers both a failed Abre and a failed Cierra, with LibroExcel's own error text.
    if (!ok) {
        reloj.reset();
        ErrorExportacion(ent, padre,
                         QStringLiteral("No fue posible grabar el archivo ") + archivo + s.V_Salto +
                             QStringLiteral("(") + libro.Error() + QStringLiteral(")"));
    }
    return ok;
}

bool ExportaSeguro(const Entorno& ent, QWidget* padre, const std::function<bool()>& f) {
    try {
        // Exceptions not derived from std::exception are not caught here.
        return f();
    } catch (const ErrorBD& e) {
        // A failure of the database reads in the program's words, never the engine's.
        ErrorExportacion(ent, padre, e.Mensaje());
        return false;
    } catch (const std::exception& e) {
        // Any other error shows its what() text, read as UTF-8.
        ErrorExportacion(ent, padre, QString::fromUtf8(e.what()));
        return false;
    }
}

}  // namespace

bool ExportaFuente(const Entorno& ent, QWidget* padre, const FuenteTabla& t, const QStringList& titulos,
                   int maxColumnas, const QString& archivo) {
    return ExportaSeguro(ent, padre, [&] {
        // Data comes only from the visible columns among the first maxColumnas. The headers,
        // written by Exporta from the same source, cover every visible column.
        const int n = std::min(t.NumColumnas(), maxColumnas);
        std::vector<int> visibles;
        for (int c = 0; c < n; ++c)
            if (t.Columna(c).visible) visibles.push_back(c);
        // The row count is known before writing, so the sheet limit is checked before the file is
        // opened.
        return Exporta(ent, padre, t, titulos, t.NumFilas(), n, archivo, [&](LibroExcel& libro, int primera, qint64) {
            const int filas = t.NumFilas();
            for (int r = 0; r < filas; ++r)
                for (int c : visibles) libro.TextoMostrado(primera + r, c, t.Texto(r, c));
            return true;
        });
    });
}

bool ExportaIGrid(const Entorno& ent, QWidget* padre, const IGrid& grid, const QStringList& titulos,
                  const QString& archivo) {
    // An IGrid exports at most its first 20 columns.
    return ExportaFuente(ent, padre, FuenteIGrid(grid), titulos, 20, archivo);
}

namespace {

// The visible columns of a source side by side: a list's workbook holds them with no
// gap where a hidden column stands, headers and rows alike.
class SoloVisibles : public FuenteTabla {
public:
    explicit SoloVisibles(const FuenteTabla& t) : t_(t) {
        // Maps each position to a visible source column once, so every later call is a direct
        // index.
        for (int c = 0; c < t.NumColumnas(); ++c)
            if (t.Columna(c).visible) cols_.push_back(c);
    }
    int NumColumnas() const override { return int(cols_.size()); }
    ColumnaTabla Columna(int c) const override { return t_.Columna(cols_[size_t(c)]); }
    int NumFilas() const override { return t_.NumFilas(); }
    QString Texto(int fila, int c) const override { return t_.Texto(fila, cols_[size_t(c)]); }
    // How many of them stand among the source's first n columns.
    int Entre(int n) const { return int(std::count_if(cols_.begin(), cols_.end(), [n](int c) { return c < n; })); }

private:
    const FuenteTabla& t_;
    std::vector<int> cols_;
};

}  // namespace

bool ExportaDataGrid(const Entorno& ent, QWidget* padre, Recordset& rs, QTableView& grid, const QStringList& titulos,
                     const QString& archivo) {
    rs.Primero();
    const FuenteDataGrid lista(grid);
    const SoloVisibles visibles(lista);
    // Data of the visible columns among the first 21, headers of every visible one.
    const bool ok = ExportaFuente(ent, padre, visibles, titulos, visibles.Entre(21), archivo);
    AlPrimero(rs, grid);
    return ok;
}

namespace {

// What the table export takes from the result's fields: the level field, how many
// fields go to the sheet (0 .. ColCount - sobrante, as far as the result has them)
// and which of them are dates.
struct CamposTabla {
    int nivel = -1;
    int campos = 0;
    std::vector<char> esFecha;
};

CamposTabla LeeCampos(const QStringList& nombres, const std::function<QString(int)>& tipo, const IGrid& grid,
                      int sobrante) {
    CamposTabla c;
    // The first field named F_Nv, in any case, is the level field. Without one the export throws,
    // and ExportaSeguro shows the text.
    for (int i = 0; i < nombres.size() && c.nivel < 0; ++i)
        if (nombres[i].compare(QLatin1String("F_Nv"), Qt::CaseInsensitive) == 0) c.nivel = i;
    if (c.nivel < 0) throw std::runtime_error("El resultado no tiene el campo F_Nv");
    // Example: a grid of 12 columns with sobrante 3 exports 10 fields, or fewer if the result has
    // fewer; never below 0.
    c.campos = std::min(int(nombres.size()), std::max(0, grid.ColCount() - sobrante + 1));
    // A declared type starting with DATE, in any case, marks a date field.
    for (int i = 0; i < c.campos; ++i) c.esFecha.push_back(tipo(i).startsWith(QStringLiteral("DATE"), Qt::CaseInsensitive));
    return c;
}

bool EsDelNivel(const QVariant& v, int nivel) {
    bool ok = false;
    // The level is compared as a number: "2" matches level 2, while "2.5" and non-numeric values
    // never match.
    const double n = v.toDouble(&ok);
    return ok && n == nivel;
}

}  // namespace

bool ExportaTabla(const Entorno& ent, QWidget* padre, Recordset& rs, const IGrid& grid, const QStringList& titulos,
                  int sobrante, int nivel, const QString& archivo) {
    const bool ok = ExportaSeguro(ent, padre, [&] {
        const CamposTabla c = LeeCampos(rs.NombresCampos(), [&](int i) { return rs.TipoCampo(i); }, grid, sobrante);
        qint64 filas = 0;
        // Rows of the level are counted first, so the sheet limit is checked before anything is
        // written.
        for (int f = 0; f < rs.Filas(); ++f)
            if (EsDelNivel(rs.Valor(f, c.nivel), nivel)) ++filas;
        return Exporta(ent, padre, FuenteIGrid(grid), titulos, filas, c.campos, archivo,
                       [&](LibroExcel& libro, int primera, qint64) {
                           int r = primera;
                           for (int f = 0; f < rs.Filas(); ++f) {
                               if (!EsDelNivel(rs.Valor(f, c.nivel), nivel)) continue;
                               for (int i = 0; i < c.campos; ++i)
                                   libro.Valor(r, i, rs.Valor(f, i), c.esFecha[size_t(i)]);
                               ++r;
                           }
                           return true;
                       });
    });
    // The recordset is rewound whether the export succeeded or not.
    rs.Primero();
    return ok;
}

bool ExportaTabla(const Entorno& ent, QWidget* padre, Sentencia& filas, const IGrid& grid, const QStringList& titulos,
                  int sobrante, int nivel, const QString& archivo) {
    return ExportaSeguro(ent, padre, [&] {
        QStringList nombres;
        for (int i = 0; i < filas.Columnas(); ++i) nombres << filas.NombreColumna(i);
        const CamposTabla c = LeeCampos(nombres, [&](int i) { return filas.TipoDeclarado(i); }, grid, sobrante);
        // Each row goes to the sheet as it is read; the count of rows is known only at
        // the end, so the sheet's limit is checked on the way.
        return Exporta(ent, padre, FuenteIGrid(grid), titulos, 0, c.campos, archivo,
                       [&](LibroExcel& libro, int primera, qint64 ultima) {
                           qint64 r = primera;
                           while (filas.Paso()) {
                               // An integer level is compared directly; any other kind goes
                               // through the numeric test of EsDelNivel.
                               const bool delNivel =
                                   filas.ClaseValor(c.nivel) == Sentencia::Clase::Entero
                                       ? filas.Entero(c.nivel) == nivel
                                       : EsDelNivel(filas.Valor(c.nivel), nivel);
                               if (!delNivel) continue;
                               // A matching row past the sheet's last row makes Exporta give the
                               // limit message and save nothing.
                               if (r > ultima) return false;
                               for (int i = 0; i < c.campos; ++i)
                                   libro.ValorDe(int(r), i, filas, i, c.esFecha[size_t(i)]);
                               ++r;
                           }
                           return true;
                       });
    });
}

// Removes the columns too, not only the rows.
void LimpiaIGrid(IGrid& grid) { grid.Clear(true); }

QString PideArchivoExcel(const Entorno& ent, QWidget* padre, const QString& titulo, const QString& filtro) {
    Sesion& s = ent.sesion;
    // Empty arguments fall back to the default title and filter.
    QString f = ent.srv.ArchivoGuardar(
        padre, titulo.isEmpty() ? QStringLiteral("Guardar Exportación a Excel (*.xlsx)") : titulo,
        filtro.isEmpty() ? QStringLiteral("Archivos de Excel (*.xlsx)") : filtro);
    // An empty name means the person cancelled, and callers get it back unchanged.
    if (f.isEmpty()) return f;
    if (!f.endsWith(QStringLiteral(".xlsx"), Qt::CaseInsensitive)) {
        f += QStringLiteral(".xlsx");
        // the dialog asked about the name without the ending
        if (QFileInfo::exists(f) && !ent.srv.Pregunta(padre, QStringLiteral("El archivo ") + QFileInfo(f).fileName() +
                                                                 QStringLiteral(" ya existe.") + s.V_Salto +
                                                                 QStringLiteral("¿Desea reemplazarlo?")))
            return QString();
    }
    return f;
}

void AvisaExportacion(const Entorno& ent, QWidget* padre) {
    // Shown by callers once an export has returned true.
    ent.srv.Mensaje(padre, QStringLiteral("Exportación EFECTUADA con EXITO!!!"), QStringLiteral("Ok"),
                    Icono::Informacion);
}
