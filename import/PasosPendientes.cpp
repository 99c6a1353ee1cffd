// Steps still being written: empty stand-ins that the real definitions replace
// (weak symbols). This file goes once every step has its own.
#include "Importacion.h"

#define PENDIENTE __attribute__((weak))

PENDIENTE void Importacion::ImportaClientes() {}
PENDIENTE void Importacion::ImportaProveedores() {}
PENDIENTE void Importacion::ImportaProductos() {}
PENDIENTE void Importacion::ImportaVendedores() {}
PENDIENTE void Importacion::ImportaLineas() {}
PENDIENTE void Importacion::ImportaConInv() {}
PENDIENTE void Importacion::ImportaConCxc() {}
PENDIENTE void Importacion::ImportaConCxp() {}
PENDIENTE void Importacion::CargaUniEmp() {}
PENDIENTE float Importacion::UniEmpProducto(const QString&) const { return 1; }
PENDIENTE int Importacion::SignoCxc(qint64) const { return 0; }
PENDIENTE int Importacion::SignoCxp(qint64) const { return 0; }
PENDIENTE QString Importacion::ConCP(qint64) const { return QStringLiteral("M"); }
PENDIENTE void Importacion::ImportaMovInv() {}
PENDIENTE void Importacion::ImportaMovCli() {}
PENDIENTE void Importacion::ImportaMovPrv() {}
PENDIENTE void Importacion::ImportaFacturas(const QString&) {}
PENDIENTE void Importacion::ImportaCompras(const QString&) {}
PENDIENTE void Importacion::LeeNumSerie(const QString&, const QString&, qint16, std::optional<qint16>, QString& serie) {
    serie = QStringLiteral(" ");
}
PENDIENTE void Importacion::LeeLote(qint32, QString& lote, QDate& caducidad) {
    lote = QStringLiteral(" ");
    caducidad = QDate(1111, 11, 11);
}
PENDIENTE void Importacion::ImportaCxcM() {}
PENDIENTE void Importacion::ImportaCxcDet() {}
PENDIENTE void Importacion::ImportaCxpM() {}
PENDIENTE void Importacion::ImportaCxpDet() {}
PENDIENTE void Importacion::InvierteMovimientosD() {}
PENDIENTE void Importacion::InvierteMovimientosE() {}
PENDIENTE void Importacion::CompletaCatalogos() {}
