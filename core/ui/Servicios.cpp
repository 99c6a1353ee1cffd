/*
 * Talks to the person through message boxes and file dialogs. The base Servicios remembers, per
 * kind of file (ClaseDeArchivo), the folder of the last chosen file: ArchivoAbrir and
 * ArchivoGuardar work out the starting place with InicioDialogo, call the virtual dialog, then
 * store the chosen folder with Recuerda. ServiciosQt supplies the real pieces: a QMessageBox with
 * Spanish buttons, Qt's file dialog with adjusted dates and widths, today's date and an immediate
 * exit.
 */
#include "core/ui/Servicios.h"
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QLocale>
#include <QListView>
#include <QMessageBox>
#include <QPushButton>
#include <QSplitter>
#include <QStringList>
#include <QTreeView>
#include <cstdio>
#include <cstdlib>

QString TituloMensaje(const QString& etiqueta) {
    // No tag: the message box's default title, the program's name.
    if (etiqueta.isEmpty()) return QStringLiteral("Valtemora");
    return QStringLiteral("Valtemora <") + etiqueta + QLatin1Char('>');
}

Respuesta ServiciosQt::Mensaje(QWidget* padre, const QString& texto, const QString& etiqueta, Icono icono,
                               Botones botones) {
    QMessageBox caja(padre);
    caja.setWindowTitle(TituloMensaje(etiqueta));
    caja.setText(texto);
    switch (icono) {
    case Icono::Critico: caja.setIcon(QMessageBox::Critical); break;
    case Icono::Pregunta: caja.setIcon(QMessageBox::Question); break;
    case Icono::Exclamacion: caja.setIcon(QMessageBox::Warning); break;
    case Icono::Informacion: caja.setIcon(QMessageBox::Information); break;
    case Icono::Ninguno: break;
    }
    // Kept to tell the answer afterwards: any other way out of a Yes/No box (the No button,
    // Escape, closing the window) gives No.
    QAbstractButton* si = nullptr;
    if (botones == Botones::SiNo) {
        si = caja.addButton(QStringLiteral("&Sí"), QMessageBox::YesRole);
        QPushButton* no = caja.addButton(QStringLiteral("&No"), QMessageBox::NoRole);
        caja.setDefaultButton(static_cast<QPushButton*>(si));
        caja.setEscapeButton(no);
    } else {
        // One button that is both default and escape: Enter and Escape both close the box.
        QPushButton* ok = caja.addButton(QStringLiteral("Aceptar"), QMessageBox::AcceptRole);
        caja.setDefaultButton(ok);
        caja.setEscapeButton(ok);
    }
    // Forces the normal pointer while the box waits, even inside a wait-cursor scope such as
    // RelojArena's; the restore pops only this override.
    QApplication::setOverrideCursor(Qt::ArrowCursor);
    caja.exec();
    QApplication::restoreOverrideCursor();
    if (botones == Botones::SiNo) return caja.clickedButton() == si ? Respuesta::Si : Respuesta::No;
    return Respuesta::Aceptar;
}

namespace {
// The file dialog's list with its dates in the program's Spanish form: Qt writes them
// in the workstation's language ("15 Dec 2026" where that is English or unset).
class FechasDelPrograma : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;
    QVariant data(const QModelIndex& i, int rol) const override {
        // Column 3 of QFileSystemModel is the modification date; the index is the proxy's, so it
        // is mapped to the source before the date is read, then written in the default QLocale's
        // short format.
        if (rol == Qt::DisplayRole && i.column() == 3)
            if (auto* archivos = qobject_cast<const QFileSystemModel*>(sourceModel()))
                return QLocale().toString(archivos->lastModified(mapToSource(i)), QLocale::ShortFormat);
        return QIdentityProxyModel::data(i, rol);
    }
};

// Qt's own file dialog sizes its size, type and date columns for English samples;
// their Spanish texts ("documento XML") are longer, so those columns fit their
// contents and the name takes the rest of a somewhat wider dialog.
QString EligeArchivo(QWidget* padre, const QString& titulo, const QString& filtro, const QString& inicio,
                     QFileDialog::AcceptMode modo) {
    // A local dialog run with exec(), so its inner widgets can be looked up by Qt's object names;
    // when one is not found, its adjustment is skipped.
    QFileDialog d(padre, titulo, inicio, filtro);
    d.setAcceptMode(modo);
    d.setFileMode(modo == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    d.setProxyModel(new FechasDelPrograma(&d));
    if (auto* arbol = d.findChild<QTreeView*>(QStringLiteral("treeView"))) {
        QHeaderView* h = arbol->header();
        h->setStretchLastSection(false);
        h->setSectionResizeMode(0, QHeaderView::Stretch);
        for (int c = 1; c < h->count(); ++c) h->setSectionResizeMode(c, QHeaderView::ResizeToContents);
        d.resize(qMax(d.width(), 760), d.height());
    }
    // The places beside the list ("Equipo", the home folder) show whole as well.
    auto* lugares = d.findChild<QListView*>(QStringLiteral("sidebar"));
    auto* division = d.findChild<QSplitter*>(QStringLiteral("splitter"));
    if (lugares && division && division->count() == 2) {
        // Room for the widest place name, the frame on both sides and 8 pixels to spare.
        const int ancho = lugares->sizeHintForColumn(0) + 2 * lugares->frameWidth() + 8;
        QList<int> tamanos = division->sizes();
        // Only widens the places: with sizes {120, 500} and ancho 150 the list gets 150 and the
        // other side 470, never below 0.
        if (tamanos[0] < ancho) {
            tamanos[1] = qMax(0, tamanos[1] - (ancho - tamanos[0]));
            tamanos[0] = ancho;
            division->setSizes(tamanos);
        }
    }
    if (d.exec() != QDialog::Accepted) return {};
    const QStringList elegidos = d.selectedFiles();
    return elegidos.isEmpty() ? QString() : elegidos.first();
}
}  // namespace

QString ServiciosQt::EligeArchivoAbrir(QWidget* padre, const QString& titulo, const QString& filtro,
                                       const QString& inicio) {
    return EligeArchivo(padre, titulo, filtro, inicio, QFileDialog::AcceptOpen);
}

QString ServiciosQt::EligeArchivoGuardar(QWidget* padre, const QString& titulo, const QString& filtro,
                                         const QString& inicio) {
    return EligeArchivo(padre, titulo, filtro, inicio, QFileDialog::AcceptSave);
}

QString ClaseDeArchivo(const QString& filtro) {
    // The last parentheses are taken, so with several filters joined by ";;" the kind is that of
    // the last one; without parentheses the whole text is split as patterns.
    const qsizetype abre = filtro.lastIndexOf(QLatin1Char('('));
    const qsizetype cierra = filtro.lastIndexOf(QLatin1Char(')'));
    const QString patrones = abre >= 0 && cierra > abre ? filtro.mid(abre + 1, cierra - abre - 1) : filtro;
    QStringList l = patrones.toLower().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // Sorting makes the key independent of the order the patterns are written in.
    l.sort();
    l.removeDuplicates();
    return l.join(QLatin1Char(' '));
}

QString Servicios::InicioDialogo(const QString& filtro, const QString& actual) const {
    const QFileInfo archivo(actual);
    // A named file counts when its folder exists even if the file does not, as for a file to save;
    // a folder name does not count.
    const bool hayActual = !actual.isEmpty() && !archivo.isDir() && archivo.absoluteDir().exists();
    const QString usada = carpetas_.value(ClaseDeArchivo(filtro));
    // A remembered folder that no longer exists is ignored, as if none were remembered.
    if (!usada.isEmpty() && QFileInfo(usada).isDir()) {
        // The file the window names is proposed where it is.
        if (hayActual && archivo.absolutePath() == usada) return archivo.absoluteFilePath();
        return usada;
    }
    if (hayActual) return archivo.absoluteFilePath();
    // Without a program folder set, the process's current directory.
    return carpetaPrograma_.isEmpty() ? QDir::currentPath() : carpetaPrograma_;
}

QString Servicios::Recuerda(const QString& filtro, const QString& elegido) {
    // A cancelled dialog ("") leaves the remembered folder as it was.
    if (!elegido.isEmpty()) carpetas_.insert(ClaseDeArchivo(filtro), QFileInfo(elegido).absolutePath());
    return elegido;
}

QString Servicios::ArchivoAbrir(QWidget* padre, const QString& titulo, const QString& filtro, const QString& actual) {
    return Recuerda(filtro, EligeArchivoAbrir(padre, titulo, filtro, InicioDialogo(filtro, actual)));
}

QString Servicios::ArchivoGuardar(QWidget* padre, const QString& titulo, const QString& filtro,
                                  const QString& actual) {
    return Recuerda(filtro, EligeArchivoGuardar(padre, titulo, filtro, InicioDialogo(filtro, actual)));
}

QDate ServiciosQt::Hoy() { return QDate::currentDate(); }

void ServiciosQt::Termina(int codigo) {
    // std::_Exit runs no atexit handlers or static destructors and flushes nothing, so every C
    // stream is flushed first.
    std::fflush(nullptr);
    std::_Exit(codigo);
}
