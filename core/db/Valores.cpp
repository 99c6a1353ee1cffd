#include "core/db/Valores.h"

namespace Valores {

QString FechaISO(const QDate& f) { return f.toString(QStringLiteral("yyyy-MM-dd")); }

QString FechaHoraISO(const QDateTime& f) {
    return f.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QDate DeISO(const QString& texto) {
    return QDate::fromString(texto.left(10), QStringLiteral("yyyy-MM-dd"));
}

QDateTime FechaHoraDeISO(const QString& texto) {
    if (texto.size() <= 10) return QDateTime(DeISO(texto), QTime(0, 0));
    QDateTime r = QDateTime::fromString(texto.left(19), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!r.isValid()) r = QDateTime::fromString(texto.left(19), QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
    return r;
}

QString FechaPantalla(const QDate& f) { return f.toString(QStringLiteral("dd/MM/yyyy")); }

QString Literal(const QString& texto) {
    QString r = texto;
    r.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + r + QLatin1Char('\'');
}

QString Identificador(const QString& nombre) {
    QString r = nombre;
    r.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + r + QLatin1Char('"');
}

}  // namespace Valores
