#pragma once
#include "core/CarpetaPrograma.h"
#include "core/Mod_Valtemora.h"
#include "core/Sesion.h"
#include "core/db/Conexion.h"
#include <QTemporaryDir>

// A fresh program folder and its session, unless told otherwise with its main
// database open.
struct Carpeta {
    QTemporaryDir dir;
    Sesion sesion;
    explicit Carpeta(bool abreBase = true) {
        CarpetaPrograma::Crea(dir.path());
        sesion.carpeta = dir.path();
        sesion.V_RutaBase = ArchivoBase(dir.path());
        if (abreBase) sesion.Cn_Base = Conexion::Abre(sesion.V_RutaBase);
    }
    ~Carpeta() {
        sesion.Cn_Base.reset();
    }
};
