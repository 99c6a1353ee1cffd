#pragma once
#include "core/CarpetaPrograma.h"
#include "core/Sesion.h"
#include "core/db/Conexion.h"
#include <QDir>
#include <QTemporaryDir>

// A fresh program folder in the session, with the given services and, unless told
// otherwise, its main database open.
struct Carpeta {
    QTemporaryDir dir;
    Sesion sesion;
    explicit Carpeta(Servicios* srv = nullptr, bool abreBase = true) {
        CarpetaPrograma::Crea(dir.path());
        sesion.carpeta = dir.path();
        sesion.srv = srv;
        sesion.V_RutaBase = QDir(dir.path()).filePath(QStringLiteral("DATOS/VALTEMORA.MDB"));
        if (abreBase) sesion.Cn_Base = Conexion::Abre(sesion.V_RutaBase);
        PonSesion(&sesion);
    }
    ~Carpeta() {
        PonSesion(nullptr);
        sesion.Cn_Base.reset();
    }
};
