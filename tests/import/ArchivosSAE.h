#pragma once
#include "tools/GeneradorSAE.h"
#include <QString>
#include <QTemporaryDir>

// A temporary folder for SAE company files (Firebird) built by the generator.
// The whole test program runs the embedded engine with a lock and temporary
// folder of its own (see EntornoFirebird.cpp).
class ArchivosSAE {
public:
    QString Ruta(const QString& nombre) const { return dir_.filePath(nombre); }
    // Small generator options: a few rows of every kind plus the hand-made cases.
    static GeneradorSAE::Opciones Pequenas(const QString& ruta, int empresa = 1, quint64 semilla = 1);
    // Builds a small company file and answers its path.
    QString Genera(const QString& nombre, int empresa = 1, quint64 semilla = 1);

private:
    QTemporaryDir dir_;
};
