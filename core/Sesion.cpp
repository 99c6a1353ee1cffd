#include "core/Sesion.h"
#include <QDir>

namespace {
Sesion* g_sesion = nullptr;
}

QString Sesion::RutaEnCarpeta(const QString& relativa) const {
    return QDir(carpeta).filePath(relativa);
}

Sesion& S() {
    static Sesion porOmision;
    return g_sesion ? *g_sesion : porOmision;
}

void PonSesion(Sesion* s) { g_sesion = s; }
