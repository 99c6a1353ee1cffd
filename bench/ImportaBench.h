#pragma once
// The import run of the import benchmarks, set up by hand so that they can time its
// steps one by one: the options are the caller's; this opens the accounting file
// and leaves the run where its own start would.
#include "import/Importacion.h"
#include "import/sae/ConexionSAE.h"
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <memory>

inline void AbreCorridaImportacion(Importacion& imp, const QString& fdb) {
    imp.V_Avance = Importacion::AvancePorPaso(imp.SumaPesos());
    imp.Cn_FireBird = std::make_unique<ConexionSAE>();
    imp.Cn_FireBird->Abre(fdb);
    imp.V_BaseAbierta = true;
    imp.V_NumEmp = imp.BuscaNumEmpresa();
}

// Lock and temporary folders of the embedded Firebird engine of its own, for as long
// as this lives.
struct CarpetasFirebird {
    QTemporaryDir dir;
    CarpetasFirebird() {
        QDir().mkpath(dir.filePath(QStringLiteral("lock")));
        QDir().mkpath(dir.filePath(QStringLiteral("tmp")));
        qputenv("FIREBIRD_LOCK", QFile::encodeName(dir.filePath(QStringLiteral("lock"))));
        qputenv("FIREBIRD_TMP", QFile::encodeName(dir.filePath(QStringLiteral("tmp"))));
    }
};
