#pragma once
#include "core/ui/Entorno.h"
#include <QWidget>

class QLabel;

// The background window inside the main window: a fixed picture and the company
// logo (V_Logo), filling the main window's area behind every other window.
class For_Logo : public QWidget {
    Q_OBJECT
public:
    explicit For_Logo(const Entorno& e, QWidget* padre = nullptr);
    // Loads the logo of V_Logo again (after the configuration changed it). A file
    // that is missing or is not a picture leaves the logo empty.
    void CargaLogo();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    Entorno e_;
    QLabel* imagen_;
    QLabel* logo_;
};
