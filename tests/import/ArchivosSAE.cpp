/*
 * Builds small SAE company files in a temporary folder: Pequenas fixes the row counts and dates,
 * and Genera hands them to the generator with a path inside that folder.
 */
#include "tests/import/ArchivosSAE.h"

GeneradorSAE::Opciones ArchivosSAE::Pequenas(const QString& ruta, int empresa, quint64 semilla) {
    GeneradorSAE::Opciones op;
    op.ruta = ruta;
    op.empresa = empresa;
    op.semilla = semilla;
    op.clientes = 12;
    op.proveedores = 6;
    op.productos = 30;
    op.vendedores = 3;
    op.lineas = 4;
    op.documentos = 30;
    op.partidas = 90;
    op.movimientos = 40;
    op.cuentasCobrar = 15;
    op.cuentasPagar = 8;
    op.desde = QDate(2013, 1, 1);
    op.hasta = QDate(2013, 6, 30);
    return op;
}

QString ArchivosSAE::Genera(const QString& nombre, int empresa, quint64 semilla) {
    const QString ruta = Ruta(nombre);
    // The file sits in the QTemporaryDir, so it is removed along with this object.
    GeneradorSAE::Genera(Pequenas(ruta, empresa, semilla));
    return ruta;
}
