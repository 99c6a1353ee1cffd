#pragma once
#include <QColor>
#include <QtGlobal>

// A colour written &HBBGGRR, as the session's colour table and the saved layouts keep
// them (blue in the high byte, red in the low one).
inline QColor ColorOle(quint32 bgr) {
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}
