#include "core/ui/Servicios.h"
#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QStringList>
#include <cstdio>
#include <cstdlib>

QString TituloMensaje(const QString& etiqueta) {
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
    QAbstractButton* si = nullptr;
    if (botones == Botones::SiNo) {
        si = caja.addButton(QStringLiteral("&Sí"), QMessageBox::YesRole);
        QPushButton* no = caja.addButton(QStringLiteral("&No"), QMessageBox::NoRole);
        caja.setDefaultButton(static_cast<QPushButton*>(si));
        caja.setEscapeButton(no);
    } else {
        QPushButton* ok = caja.addButton(QStringLiteral("Aceptar"), QMessageBox::AcceptRole);
        caja.setDefaultButton(ok);
        caja.setEscapeButton(ok);
    }
    QApplication::setOverrideCursor(Qt::ArrowCursor);
    caja.exec();
    QApplication::restoreOverrideCursor();
    if (botones == Botones::SiNo) return caja.clickedButton() == si ? Respuesta::Si : Respuesta::No;
    return Respuesta::Aceptar;
}

QString ServiciosQt::ArchivoAbrir(QWidget* padre, const QString& titulo, const QString& filtro,
                                  const QString& inicial) {
    return QFileDialog::getOpenFileName(padre, titulo, inicial, filtro);
}

QString ServiciosQt::ArchivoGuardar(QWidget* padre, const QString& titulo, const QString& filtro,
                                    const QString& inicial) {
    return QFileDialog::getSaveFileName(padre, titulo, inicial, filtro);
}

QDate ServiciosQt::Hoy() { return QDate::currentDate(); }

void ServiciosQt::Termina(int codigo) {
    std::fflush(nullptr);
    std::_Exit(codigo);
}
