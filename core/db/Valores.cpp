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

namespace {
// UTF-16 units the first n characters take.
qsizetype Unidades(const QString& t, qsizetype n) {
    qsizetype i = 0;
    for (qsizetype k = 0; k < n && i < t.size(); ++k)
        i += t[i].isHighSurrogate() && i + 1 < t.size() && t[i + 1].isLowSurrogate() ? 2 : 1;
    return i;
}
}  // namespace

qsizetype Caracteres(const QString& texto) {
    qsizetype n = 0;
    for (qsizetype i = 0; i < texto.size(); ++n)
        i += texto[i].isHighSurrogate() && i + 1 < texto.size() && texto[i + 1].isLowSurrogate() ? 2 : 1;
    return n;
}

QString CortaCaracteres(const QString& texto, qsizetype n) {
    if (n <= 0) return QString();
    return texto.left(Unidades(texto, n));
}

}  // namespace Valores
