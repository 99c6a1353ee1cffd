#pragma once
// The import run of the import benchmarks, set up by hand so that they can time its
// steps one by one: the options are the caller's; this opens the accounting file
// and leaves the run where its own start would.
#include "import/Importacion.h"
#include "import/sae/ConexionSAE.h"
#include "tools/GeneradorSAE.h"
#include <QDate>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <algorithm>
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

// A company of 2013 of `lineas` document lines (a quarter as many documents) and 1% as
// many inventory moves, `clientes` clients and `productos` products, with the indexes a
// company file in use has and no receivables or payables.
inline GeneradorSAE::Opciones EmpresaBench(const QString& ruta, int lineas, int clientes, int productos) {
    GeneradorSAE::Opciones op;
    op.ruta = ruta;
    op.clientes = clientes;
    op.proveedores = 2000;
    op.productos = productos;
    op.vendedores = 25;
    op.lineas = 8;
    op.documentos = std::max(1, lineas / 4);
    op.partidas = lineas;
    op.movimientos = std::max(1, lineas / 100);
    op.cuentasCobrar = 0;
    op.cuentasPagar = 0;
    op.desde = QDate(2013, 1, 1);
    op.hasta = QDate(2013, 12, 31);
    op.casosBorde = false;
    op.indices = true;
    op.filasPorConfirmacion = 50000;
    return op;
}
