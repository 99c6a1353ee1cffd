#pragma once
#include "core/CarpetaPrograma.h"
#include "core/Sesion.h"
#include "core/db/Conexion.h"
#include <QDir>
#include <QTemporaryDir>

// A fresh program folder and its session, unless told otherwise with its main
// database open.
struct Carpeta {
    QTemporaryDir dir;
    Sesion sesion;
    explicit Carpeta(bool abreBase = true) {
        CarpetaPrograma::Crea(dir.path());
        sesion.carpeta = dir.path();
        sesion.V_RutaBase = QDir(dir.path()).filePath(QStringLiteral("DATOS/VALTEMORA.MDB"));
        if (abreBase) sesion.Cn_Base = Conexion::Abre(sesion.V_RutaBase);
    }
    ~Carpeta() {
        sesion.Cn_Base.reset();
    }
};
