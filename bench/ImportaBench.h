#pragma once
// The import run of the import benchmarks, set up by hand so that they can time its
// steps one by one: the options are the caller's; this opens the accounting file
// and leaves the run where its own start would.
#include "import/Importacion.h"
#include "import/sae/ConexionSAE.h"
#include <QString>
#include <memory>

inline void AbreCorridaImportacion(Importacion& imp, const QString& fdb) {
    imp.V_Avance = Importacion::AvancePorPaso(imp.SumaPesos());
    imp.Cn_FireBird = std::make_unique<ConexionSAE>();
    imp.Cn_FireBird->Abre(fdb);
    imp.V_BaseAbierta = true;
    imp.V_NumEmp = imp.BuscaNumEmpresa();
}
