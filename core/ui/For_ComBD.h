#pragma once
#include "core/ui/Entorno.h"
#include <QDialog>

// Compaction of the main database, followed by its keys and relations.
class For_ComBD : public QDialog {
    Q_OBJECT
public:
    explicit For_ComBD(const Entorno& e, QWidget* padre = nullptr);

    void Bt_Ok_Click();
    // Compacts and restores the keys and relations; failures throw ErrorBD.
    static void Pro_Compacta(Sesion& s);

private:
    Entorno e_;
};
