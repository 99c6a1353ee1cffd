#pragma once
#include <QString>

class QBoxLayout;
class QLineEdit;
class QPushButton;
class QWidget;

// The OK button (default: Enter) and the "Salir" button at the bottom right of a
// dialog, named Bt_Ok and Bt_Salir.
struct BotonesDialogo {
    QPushButton* ok;
    QPushButton* salir;
};
BotonesDialogo AgregaBotones(QWidget* ventana, QBoxLayout* l, const QString& textoOk = QStringLiteral("Aceptar"),
                             const QString& tipOk = {}, const QString& tipSalir = {});

// The warning of the maintenance windows that no other workstation may be using
// the program meanwhile.
void AgregaAvisoOtrasEstaciones(QWidget* ventana, QBoxLayout* l);

// A width given in twips (1/1440 inch) as pixels of the widget's screen.
int Pixeles(const QWidget* w, int twips);

// A password box that shows "*" for every character; maximo 0 = no limit.
QLineEdit* CajaPass(QWidget* padre, const QString& nombre, int maximo);
