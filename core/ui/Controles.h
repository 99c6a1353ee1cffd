#pragma once
#include <QAbstractItemView>
#include <QString>
#include <memory>
#include <vector>

class ModeloRecordset;
class QBoxLayout;
class QObject;
class Recordset;
class QLabel;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QTableView;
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

// The width of a box for a code of the given characters: the code of its widest
// letters, with a blank to spare.
int AnchoCodigo(const QLineEdit* caja, int caracteres);
// The width of a grid's column of such codes: the code of its widest letters with a
// blank to spare inside the cell's margins, and at least the header's caption.
int AnchoCodigo(const QTableView* rejilla, int columna, int caracteres);

// A password box that shows "*" for every character; maximo 0 = no limit.
QLineEdit* CajaPass(QWidget* padre, const QString& nombre, int maximo);

// A button that Enter does not press unless it is made the default.
QPushButton* Boton(QWidget* padre, const QString& nombre, const QString& texto);
// A text box of at most maximo characters (0: no limit).
QLineEdit* Caja(QWidget* padre, const QString& nombre, int maximo);
// A label that shows its text as it is (never as rich text).
QLabel* Etiqueta(QWidget* padre, const QString& nombre, const QString& texto = {});

// Keeps a control's room in its layout while it is hidden: the controls around it
// keep their places and sizes when it shows (a progress bar shown as a process runs).
void ConservaLugar(QWidget* w);

// The centred caption over the grid of a list, named G_Aux_Caption; hidden, it keeps
// its room.
QLabel* TituloRejilla(QWidget* padre, const QString& texto);

// A read-only grid of a list: one row or cell selected at a time (by whole rows
// unless told), rows as high as the text. Hidden (a list without rows), it keeps its
// room, so the controls around it stay where they are.
QTableView* Rejilla(QWidget* padre, const QString& nombre,
                    QAbstractItemView::SelectionBehavior seleccion = QAbstractItemView::SelectRows);

// Gives a visible column of a list at least the design's width in twips, and more
// when its caption or the texts it shows need it, so none is cut.
void AnchoColumna(QTableView* g, int columna, int twips);

// Shows the snapshot rs in the grid g through a model owned by dueno; the snapshot's
// current row follows the grid's.
ModeloRecordset* MuestraRecordset(QTableView* g, std::shared_ptr<Recordset> rs, QObject* dueno);

// The tab order of a window, in the order given.
void OrdenTabulador(const std::vector<QWidget*>& controles);
// A date picker with its calendar, in the given display format, that takes any date
// from year 100 to 9999. A whole date typed after the click into the box is the date
// set: that click selects the first part of the date, wherever it landed. A month
// shown by its name ("MMM, yyyy") takes the name or the number typed ("mar", "03"),
// and any click on it selects the whole part it lands on, so "mar" or "03/2025"
// typed after any click is the month set.
QDateEdit* CampoFecha(QWidget* padre, const QString& nombre, const QString& formato = QStringLiteral("dd/MM/yyyy"));
