/*
 * Lists the users in a grid and opens the dialogs that add, delete or change them and set their
 * permissions. The grid's model, the edit dialog, the permission windows and the print all use the
 * one Recordset held by Rs_Usuario, and its current row is the user they act on. LlenaGrid reloads
 * that recordset in place and sets the grid and the buttons by whether there are rows. Each action
 * first makes a row current with AseguraActual, then opens its window modally. The edit dialog
 * calls LlenaGrid through AccionVentana when it closes.
 */
#include "core/ui/For_CatUsu.h"
#include "core/ui/AccionVentana.h"
#include "core/ui/For_Acceso.h"
#include "core/ui/For_CatUs2.h"
#include "core/ui/For_Cifra.h"
#include "core/db/ModeloRecordset.h"
#include "core/db/Omision.h"
#include "core/printing/ui/Mod_ImpValtemora.h"
#include "core/db/Recordset.h"
#include "core/Sesion.h"
#include "core/ui/Controles.h"
#include "core/Usuarios.h"
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

For_CatUsu::For_CatUsu(const Entorno& e, QWidget* padre)
    : QWidget(padre), e_(e), Rs_Usuario(std::make_shared<Recordset>()) {
    setObjectName(QStringLiteral("For_CatUsu"));
    setWindowTitle(QStringLiteral("Catalogo de Usuarios / Seguridad"));

    auto* l = new QHBoxLayout(this);
    auto* izq = new QVBoxLayout;
    L_Caption = TituloRejilla(this, QStringLiteral("Catálogo de Usuarios"));
    G_Aux = Rejilla(this, QStringLiteral("G_Aux"));
    modelo_ = MuestraRecordset(G_Aux, Rs_Usuario, this);
    izq->addWidget(L_Caption);
    izq->addWidget(G_Aux, 1);
    l->addLayout(izq, 1);

    auto* der = new QVBoxLayout;
    Bt_Alta = Boton(this, QStringLiteral("Bt_Alta"), QStringLiteral("Altas"));
    Bt_Baja = Boton(this, QStringLiteral("Bt_Baja"), QStringLiteral("Bajas"));
    Bt_Cambia = Boton(this, QStringLiteral("Bt_Cambia"), QStringLiteral("Modificar"));
    auto* seguridad = new QGroupBox(QStringLiteral("Seguridad"), this);
    seguridad->setObjectName(QStringLiteral("Fr_Seguridad"));
    auto* ls = new QVBoxLayout(seguridad);
    Bt_Acceso = Boton(seguridad, QStringLiteral("Bt_Acceso"), QStringLiteral("Accesos"));
    Bt_Cifra = Boton(seguridad, QStringLiteral("Bt_Cifra"), QStringLiteral("Cifras"));
    ls->addWidget(Bt_Acceso);
    ls->addWidget(Bt_Cifra);
    Bt_Imprime = Boton(this, QStringLiteral("Bt_Imprime"), QStringLiteral("Imprimir"));
    Bt_Salir = Boton(this, QStringLiteral("Bt_Salir"), QStringLiteral("Salir"));
    der->addWidget(Bt_Alta);
    der->addWidget(Bt_Baja);
    der->addWidget(Bt_Cambia);
    der->addWidget(seguridad);
    der->addWidget(Bt_Imprime);
    der->addStretch(1);
    der->addWidget(Bt_Salir);
    l->addLayout(der);
    resize(420, 360);

    connect(Bt_Alta, &QPushButton::clicked, this, &For_CatUsu::Bt_Alta_Click);
    connect(Bt_Baja, &QPushButton::clicked, this, &For_CatUsu::Bt_Baja_Click);
    connect(Bt_Cambia, &QPushButton::clicked, this, &For_CatUsu::Bt_Cambia_Click);
    connect(Bt_Acceso, &QPushButton::clicked, this, &For_CatUsu::Bt_Acceso_Click);
    connect(Bt_Cifra, &QPushButton::clicked, this, &For_CatUsu::Bt_Cifra_Click);
    connect(Bt_Imprime, &QPushButton::clicked, this, &For_CatUsu::Bt_Imprime_Click);
    connect(Bt_Salir, &QPushButton::clicked, this, &For_CatUsu::Bt_Salir_Click);
    // A click on a row turns Baja, Cambia and Acceso back on; Imprime keeps the state LlenaGrid
    // gave it.
    connect(G_Aux, &QTableView::clicked, this, [this] {
        Bt_Baja->setEnabled(true);
        Bt_Cambia->setEnabled(true);
        Bt_Acceso->setEnabled(true);
    });
    // A double click acts as Modificar.
    connect(G_Aux, &QTableView::doubleClicked, this, &For_CatUsu::Bt_Cambia_Click);

    // A list that cannot be read leaves the window unopened (the caller shows why).
    LlenaGrid();
}

For_CatUsu::~For_CatUsu() = default;

void For_CatUsu::LlenaGrid() {
    *Rs_Usuario = AbreUsuarios(*e_.sesion.Cn_Base);
    modelo_->Recargado();
    const bool hay = !Rs_Usuario->Vacio();
    // On an empty list the grid is hidden, and only Alta, Cifra and Salir stay usable.
    G_Aux->setVisible(hay);
    Bt_Baja->setEnabled(hay);
    Bt_Cambia->setEnabled(hay);
    Bt_Imprime->setEnabled(hay);
    Bt_Acceso->setEnabled(hay);

    modelo_->PonTitulo(QStringLiteral("F_ClaUsu"), QStringLiteral("Usuario"));
    modelo_->PonTitulo(QStringLiteral("F_Tipo"), QStringLiteral("Clase"));
    const int cUsu = Rs_Usuario->IndiceCampo(QStringLiteral("F_ClaUsu"));
    const int cTipo = Rs_Usuario->IndiceCampo(QStringLiteral("F_Tipo"));
    // Every column but F_ClaUsu and F_Tipo is hidden.
    for (int c = 0; c < Rs_Usuario->Campos(); ++c) G_Aux->setColumnHidden(c, c != cUsu && c != cTipo);
    G_Aux->setColumnWidth(cUsu, Pixeles(G_Aux, 1500));
    G_Aux->setColumnWidth(cTipo, Pixeles(G_Aux, 800));
    // With rows, the first row's key cell becomes the grid's current cell.
    if (hay) G_Aux->setCurrentIndex(modelo_->index(0, cUsu));
}

bool For_CatUsu::AseguraActual() {
    if (Rs_Usuario->Vacio()) return false;
    // A recordset past its last row is moved to the first, so that Texto reads a real row.
    if (Rs_Usuario->FinDatos()) Rs_Usuario->Primero();
    return true;
}

// Runs the edit dialog modally on the stack. Its close callback reloads the grid through
// AccionVentana. llena copies the current row's key and class into the boxes. Add opens empty with
// both boxes enabled, delete opens filled with both disabled, and change opens filled with only
// the class enabled.
void For_CatUsu::Edita(const QString& titulo, const QString& boton, bool llena, bool claveActiva, bool tipoActivo) {
    // A list that cannot be read again keeps showing the rows it had.
    For_CatUs2 d(
        e_, Rs_Usuario, [this] { AccionVentana(e_.srv, this, [this] { LlenaGrid(); }); }, this);
    d.setWindowTitle(titulo);
    // Relies on the dialog's children carrying these object names; findChild returns null for a
    // name that no child has.
    d.findChild<QPushButton*>(QStringLiteral("Bt_Ok"))->setText(boton);
    auto* clave = d.findChild<QLineEdit*>(QStringLiteral("T_ClaUsu"));
    auto* tipo = d.findChild<QLineEdit*>(QStringLiteral("T_Tipo"));
    if (llena) {
        clave->setText(Rs_Usuario->Texto(QStringLiteral("F_ClaUsu")));
        tipo->setText(Rs_Usuario->Texto(QStringLiteral("F_Tipo")));
    }
    clave->setEnabled(claveActiva);
    tipo->setEnabled(tipoActivo);
    // The dialog's constructor focused the key box; when only the class can be edited, the focus
    // moves to it.
    if (!claveActiva && tipoActivo) tipo->setFocus();
    d.exec();
}

void For_CatUsu::Bt_Alta_Click() {
    // The answer is ignored, so an add also opens on an empty list.
    AseguraActual();
    Edita(QStringLiteral("Alta de Usuarios"), QStringLiteral("Graba"), false, true, true);
}

void For_CatUsu::Bt_Baja_Click() {
    if (!AseguraActual()) return;
    Edita(QStringLiteral("Baja de Usuarios"), QStringLiteral("Borra"), true, false, false);
}

void For_CatUsu::Bt_Cambia_Click() {
    if (!AseguraActual()) return;
    Edita(QStringLiteral("Cambio de Usuario"), QStringLiteral("Cambia"), true, false, true);
}

void For_CatUsu::Bt_Acceso_Click() {
    if (!AseguraActual()) return;
    // Flags that cannot be read leave the permissions window unopened: it would save
    // what it shows over the stored ones.
    AccionVentana(e_.srv, this, [this] {
        // The permissions window gets the shared recordset and the current row's key.
        For_Acceso d(e_, Rs_Usuario, this);
        d.PonUsuario(Rs_Usuario->Texto(QStringLiteral("F_ClaUsu")));
        d.exec();
    });
}

void For_CatUsu::Bt_Cifra_Click() {
    // Never disabled; on an empty list there is nobody to authorise.
    if (!AseguraActual()) return;
    AccionVentana(e_.srv, this, [this] {
        For_Cifra d(e_, Rs_Usuario, this);
        d.PonUsuario(Rs_Usuario->Texto(QStringLiteral("F_ClaUsu")));
        d.exec();
    });
}

void For_CatUsu::Bt_Imprime_Click() {
    // Printing never stops the window.
    Omision::IntentaTodo(QStringLiteral("Impresión del catálogo de usuarios"), [&] {
        // Prints the recordset as the grid shows it, under the catalogue's title.
        ImprimeDataGrid(e_, this, *Rs_Usuario, *G_Aux,
                        {QStringLiteral("Catalogo de Usuarios"), {}, {}, {}, {}, {}, {}, {}}, 1);
    });
    // Runs after the print attempt, whatever its outcome.
    unsetCursor();
}

void For_CatUsu::Bt_Salir_Click() {
    // Inside an MDI area the frame is closed; otherwise the widget closes itself.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) sub->close();
    else close();
}

// A bare Esc clicks Salir; any other key, or Esc with modifiers, goes to QWidget.
void For_CatUsu::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
        Bt_Salir->click();
        return;
    }
    QWidget::keyPressEvent(e);
}
