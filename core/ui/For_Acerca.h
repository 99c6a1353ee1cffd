#pragma once
#include <QDialog>

// The About box.
class For_Acerca : public QDialog {
    Q_OBJECT
public:
    explicit For_Acerca(QWidget* padre = nullptr);
};
