#pragma once
#include <QString>

class QBoxLayout;
class QDateEdit;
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

// Limits a text box to maximo characters (code points: a character outside the
// basic plane counts once and is never cut in half), in place of QLineEdit's own
// limit, which counts UTF-16 units. A longer text, typed, pasted or set by the
// program, keeps its first maximo characters (typing at the end of a full box adds
// nothing).
void LimitaCaracteres(QLineEdit* caja, int maximo);

// A password box that shows "*" for every character; maximo 0 = no limit.
QLineEdit* CajaPass(QWidget* padre, const QString& nombre, int maximo);

// A date picker with its calendar, in the given display format, that takes any date
// from year 100 to 9999.
QDateEdit* CampoFecha(QWidget* padre, const QString& nombre, const QString& formato = QStringLiteral("dd/MM/yyyy"));
