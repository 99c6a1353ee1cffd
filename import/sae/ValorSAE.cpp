#include "import/sae/ValorSAE.h"
#include "core/Rutinas.h"
#include <QHash>

QByteArray ACp1252(const QString& texto) {
    // The inverse of the decoder the import uses, so every byte makes the round trip.
    static const QHash<char16_t, char> inversa = [] {
        QHash<char16_t, char> h;
        for (int b = 0; b < 256; ++b) {
            const QString c = Rutinas::DeCp1252(QByteArray(1, static_cast<char>(b)));
            h.insert(c.at(0).unicode(), static_cast<char>(b));
        }
        return h;
    }();
    QByteArray r(texto.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const char16_t c = texto.at(i).unicode();
        if (c < 0x80) r[i] = static_cast<char>(c);
        else r[i] = inversa.value(c, '?');
    }
    return r;
}
