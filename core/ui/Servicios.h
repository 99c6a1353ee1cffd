#pragma once
#include "core/Resultado.h"
#include <QDate>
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
    // as "Descripción (*.ext)".
    virtual QString ArchivoAbrir(QWidget* padre, const QString& titulo, const QString& filtro,
                                 const QString& inicial) = 0;
    virtual QString ArchivoGuardar(QWidget* padre, const QString& titulo, const QString& filtro,
                                   const QString& inicial) = 0;
    virtual QDate Hoy() = 0;
    // Ends the program at once (open windows are not asked again).
    virtual void Termina(int codigo) = 0;

    // Helpers for the usual boxes.
    void Error(QWidget* p, const QString& texto) { Mensaje(p, texto, QStringLiteral("Error"), Icono::Critico); }
    bool Pregunta(QWidget* p, const QString& texto, const QString& etiqueta = QStringLiteral("Confirmar")) {
        return Mensaje(p, texto, etiqueta, Icono::Pregunta, Botones::SiNo) == Respuesta::Si;
    }
};

QString TituloMensaje(const QString& etiqueta);

// The real services: Qt message boxes with Spanish buttons, Qt file dialogs, the clock.
class ServiciosQt : public Servicios {
public:
    Respuesta Mensaje(QWidget* padre, const QString& texto, const QString& etiqueta, Icono icono,
                      Botones botones) override;
    QString ArchivoAbrir(QWidget* padre, const QString& titulo, const QString& filtro,
                         const QString& inicial) override;
    QString ArchivoGuardar(QWidget* padre, const QString& titulo, const QString& filtro,
                           const QString& inicial) override;
    QDate Hoy() override;
    void Termina(int codigo) override;
};

