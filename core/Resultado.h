#pragma once
#include <QString>

// What an engine hands back to the window that called it: whether the work was done
// and, when there is something to tell, the text and the icon of the message the
// window shows. Engines never show anything themselves.
enum class Icono { Ninguno, Critico, Pregunta, Exclamacion, Informacion };
enum class Botones { Aceptar, SiNo };
enum class Respuesta { Aceptar, Si, No };

struct Resultado {
    bool ok = true;
    QString mensaje;                    // empty: nothing to tell
    QString etiqueta;                   // the message box's tag: "Error", "Msg", "Ok", ...
    Icono icono = Icono::Ninguno;

    static Resultado Aviso(const QString& texto, const QString& etiqueta, Icono icono) {
        return {true, texto, etiqueta, icono};
    }
    static Resultado Falla(const QString& texto, const QString& etiqueta = QStringLiteral("Error"),
                           Icono icono = Icono::Critico) {
        return {false, texto, etiqueta, icono};
    }
    bool HayMensaje() const { return !mensaje.isEmpty(); }
};
