#pragma once
#include "core/ui/Entorno.h"
#include <QDialog>

class QDateEdit;
class QProgressBar;

// Purge of the movement lines of a date range, followed by a compaction.
class For_Depura : public QDialog {
    Q_OBJECT
public:
    explicit For_Depura(const Entorno& e, QWidget* padre = nullptr);

    void Bt_Ok_Click();
    // Deletes the lines of the range, compacts, and moves the progress bar; false
    // when something failed, whose text Bt_Ok_Click shows.
    bool Pro_Borra();

private:
    Entorno e_;
    void Avanza(int desde, int hasta);

    QDateEdit* T_FecIni;
    QDateEdit* T_FecFin;
    QProgressBar* Pr_Pro1;
    QString fallo_;
};
