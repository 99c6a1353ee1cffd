#include "core/Sesion.h"
#include <QDir>
#include <cmath>

namespace {
Sesion* g_sesion = nullptr;
}

int TablaPermisos::Cuenta() const {
    bool ok = false;
    const double d = cuenta.trimmed().toDouble(&ok);
    return ok ? int(std::nearbyint(d)) : 0;
}

QString Sesion::RutaEnCarpeta(const QString& relativa) const {
    return QDir(carpeta).filePath(relativa);
}

Sesion& S() {
    static Sesion porOmision;
    return g_sesion ? *g_sesion : porOmision;
}

void PonSesion(Sesion* s) { g_sesion = s; }
