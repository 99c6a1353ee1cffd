#include "Rutinas.h"
#include <QLineEdit>

namespace Rutinas {

QString Recorta(const QString& s) {
    qsizetype i = 0, j = s.size();
    while (i < j && s[i] == QLatin1Char(' ')) ++i;
    while (j > i && s[j - 1] == QLatin1Char(' ')) --j;
    return s.mid(i, j - i);
}

}  // namespace Rutinas
