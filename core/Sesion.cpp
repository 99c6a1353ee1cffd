/*
 * Joins a path relative to the program folder onto that folder.
 */
#include "core/Sesion.h"
#include <QDir>

QString Sesion::RutaEnCarpeta(const QString& relativa) const {
    return QDir(carpeta).filePath(relativa);
}
