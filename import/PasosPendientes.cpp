// Steps still being written: empty stand-ins that the real definitions replace
// (weak symbols). This file goes once every step has its own.
#include "Importacion.h"

#define PENDIENTE __attribute__((weak))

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
