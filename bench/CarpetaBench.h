#pragma once
#include "core/CarpetaPrograma.h"
#include "core/Sesion.h"
#include "core/db/Conexion.h"
#include <QDir>
#include <QTemporaryDir>

// A fresh program folder with its main database open in the session.
struct Carpeta {
    QTemporaryDir dir;
    Sesion sesion;
    Carpeta() {
        CarpetaPrograma::Crea(dir.path());
        sesion.carpeta = dir.path();
        sesion.V_RutaBase = QDir(dir.path()).filePath(QStringLiteral("DATOS/VALTEMORA.MDB"));
        sesion.Cn_Base = Conexion::Abre(sesion.V_RutaBase);
        PonSesion(&sesion);
    }
    ~Carpeta() {
        PonSesion(nullptr);
        sesion.Cn_Base.reset();
    }
};
