#pragma once
#include "core/Resultado.h"
#include <QString>
#include <QStringList>

// How a run of either analysis ended, as its engine hands it back to the builder:
// whether the result table holds the result, and the message the builder shows
// when it does not. Each analysis adds what its result window needs.
enum class EstadoCorrida {
    Terminado,  // the result table of the kind holds the result
    Rechazado,  // a check failed; nothing ran, nothing was emptied
    Fallo,      // the database refused a statement; the result tables are empty
};

struct ResultadoCorrida {
    EstadoCorrida estado = EstadoCorrida::Terminado;
    QString mensaje;                             // the message's text
    QString etiqueta = QStringLiteral("Error");  // its title: "Valtemora <Error>"
    Icono icono = Icono::Ninguno;
    // Rows left out of the result for bad data: one message each, in the order read
    // (the analysis says how they are shown).
    QStringList avisos;
    // A notice about the information read, shown before the result (it mixes two
    // imports); empty when there is none.
    QString advertencia;
    bool Ok() const { return estado == EstadoCorrida::Terminado; }

    // The run stops before anything ran: the text of the refusal, critical icon.
    void Rechaza(const QString& texto) {
        estado = EstadoCorrida::Rechazado;
        mensaje = texto;
        icono = Icono::Critico;
    }
    // The run failed and was undone.
    void Falla(const QString& texto) {
        estado = EstadoCorrida::Fallo;
        mensaje = texto;
        icono = Icono::Critico;
    }
};
