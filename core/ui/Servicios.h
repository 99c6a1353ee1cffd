#pragma once
#include "core/Resultado.h"
#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>

class QWidget;

// The ways a window talks to the person in front of it, handed to every window so
// that tests can record and answer in their place.

class Servicios {
public:
    virtual ~Servicios() = default;
    // A message box titled "Valtemora <etiqueta>", or "Valtemora" without a tag.
    virtual Respuesta Mensaje(QWidget* padre, const QString& texto, const QString& etiqueta, Icono icono,
                              Botones botones = Botones::Aceptar) = 0;
    // A file to open or to write; "" when the person cancels. The filter is written
    // as "Descripción (*.ext)"; its patterns are the kind of file asked for. The
    // dialog opens in the folder of the file of that kind chosen last in this
    // session; before any, in the folder of `actual` (the file the window names
    // now, proposed by its name) when that folder exists, else in the program
    // folder. Nothing of it is stored.
    QString ArchivoAbrir(QWidget* padre, const QString& titulo, const QString& filtro, const QString& actual = {});
    QString ArchivoGuardar(QWidget* padre, const QString& titulo, const QString& filtro,
                           const QString& actual = {});
    // Where a file dialog for the filter's kind opens now: a folder, or the file of
    // it to propose.
    QString InicioDialogo(const QString& filtro, const QString& actual) const;
    // The folder file dialogs open in before a file of their kind was chosen.
    void PonCarpetaPrograma(const QString& carpeta) { carpetaPrograma_ = carpeta; }
    virtual QDate Hoy() = 0;
    // Ends the program at once (open windows are not asked again).
    virtual void Termina(int codigo) = 0;

    // Helpers for the usual boxes.
    void Error(QWidget* p, const QString& texto) { Mensaje(p, texto, QStringLiteral("Error"), Icono::Critico); }
    bool Pregunta(QWidget* p, const QString& texto, const QString& etiqueta = QStringLiteral("Confirmar")) {
        return Mensaje(p, texto, etiqueta, Icono::Pregunta, Botones::SiNo) == Respuesta::Si;
    }

protected:
    // The dialogs themselves, opening at `inicio` (a folder, or a file of it to
    // propose); "" when the person cancels.
    virtual QString EligeArchivoAbrir(QWidget* padre, const QString& titulo, const QString& filtro,
                                      const QString& inicio) = 0;
    virtual QString EligeArchivoGuardar(QWidget* padre, const QString& titulo, const QString& filtro,
                                        const QString& inicio) = 0;

private:
    // The chosen file's folder becomes where its kind's dialogs open.
    QString Recuerda(const QString& filtro, const QString& elegido);

    QString carpetaPrograma_;
    // The folder of the file chosen last, by kind of file (ClaseDeArchivo).
    QHash<QString, QString> carpetas_;
};

// The kind of file a dialog's filter asks for: its patterns in lower case, sorted
// ("Imágenes (*.JPG *.BMP *.jpg *.bmp)" is "*.bmp *.jpg"; every workbook filter is
// "*.xlsx").
QString ClaseDeArchivo(const QString& filtro);

QString TituloMensaje(const QString& etiqueta);

// The real services: Qt message boxes with Spanish buttons, Qt file dialogs, the clock.
class ServiciosQt : public Servicios {
public:
    Respuesta Mensaje(QWidget* padre, const QString& texto, const QString& etiqueta, Icono icono,
                      Botones botones) override;
    QDate Hoy() override;
    void Termina(int codigo) override;

protected:
    QString EligeArchivoAbrir(QWidget* padre, const QString& titulo, const QString& filtro,
                              const QString& inicio) override;
    QString EligeArchivoGuardar(QWidget* padre, const QString& titulo, const QString& filtro,
                                const QString& inicio) override;
};

