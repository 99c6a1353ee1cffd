#pragma once
#include "core/ui/Entorno.h"
#include <QWidget>

// The splash window shown while the program starts: the company name in L_Empres.
class For_Ley : public QWidget {
    Q_OBJECT
public:
    explicit For_Ley(const Entorno& e, QWidget* padre = nullptr);
    // Shows the window and holds for ms milliseconds, repainting it, without
    // handling any input.
    void MuestraYEspera(int ms);
};
