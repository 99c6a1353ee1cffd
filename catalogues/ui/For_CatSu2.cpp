/*
 * A dialog that adds, deletes or changes one description in the snapshot it shares with the
 * descriptions window. The caller builds it with a mode, then fills it with PonClase and PonTextos
 * before showing it. Bt_Ok_Click validates the boxes and writes through the SubClasificaciones
 * function for the mode. After a successful write, or after a concurrency refusal, it runs
 * alGrabar and then accepts; other database errors leave the dialog open with what was typed.
 */
#include "catalogues/ui/For_CatSu2.h"
#include "catalogues/SubClasificaciones.h"
#include "catalogues/ui/ComunVentanas.h"
#include "core/Rutinas.h"
#include "core/Sesion.h"
#include "core/db/ErrorBD.h"
#include "core/db/Recordset.h"
#include "core/ui/AccionVentana.h"
#include "core/ui/Controles.h"
#include "core/ui/Servicios.h"
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace VentanasCatalogo;

For_CatSu2::For_CatSu2(const Entorno& e, Modo modo, std::shared_ptr<Recordset> descripciones,
                       std::function<void()> alGrabar, QWidget* padre)
    : QDialog(padre), e_(e), modo_(modo), Rs_SubCls(std::move(descripciones)), alGrabar_(std::move(alGrabar)) {
    setObjectName(QStringLiteral("For_CatSu2"));
    auto* l = new QVBoxLayout(this);
    auto* g = new QGridLayout;
    L_Tipo = Etiqueta(this, QStringLiteral("L_Tipo"), QString());
    L_NumCls = Etiqueta(this, QStringLiteral("L_NumCls"), QString());
    g->addWidget(L_Tipo, 0, 0);
    g->addWidget(L_NumCls, 0, 1);
    T_ClaCls = Caja(this, QStringLiteral("T_ClaCls"), 5);
    T_NomCls = Caja(this, QStringLiteral("T_NomCls"), 35);
    g->addWidget(Etiqueta(this, QStringLiteral("lblLabels_1"), QStringLiteral("Clave:")), 1, 0);
    g->addWidget(T_ClaCls, 1, 1);
    g->addWidget(Etiqueta(this, QStringLiteral("lblLabels_0"), QStringLiteral("Descripción:")), 2, 0);
    g->addWidget(T_NomCls, 2, 1);
    g->setColumnStretch(1, 1);
    l->addLayout(g);
    // Any mode other than Alta or Baja gets the caption "Cambia".
    const QString caption = modo == Modo::Alta ? QStringLiteral("Graba")
                            : modo == Modo::Baja ? QStringLiteral("Borra")
                                                 : QStringLiteral("Cambia");
    const BotonesDialogo b = AgregaBotones(this, l, caption);
    Bt_Ok = b.ok;
    Bt_Salir = b.salir;
    OrdenTabulador({T_ClaCls, T_NomCls, Bt_Ok, Bt_Salir});
    connect(Bt_Ok, &QPushButton::clicked, this, &For_CatSu2::Bt_Ok_Click);
    connect(Bt_Salir, &QPushButton::clicked, this, &For_CatSu2::Bt_Salir_Click);
    resize(380, 140);
}

// An Alta reads the kind and position back from these two labels, so PonClase must be called
// before OK is pressed.
void For_CatSu2::PonClase(const QString& tipo, int num) {
    L_Tipo->setText(tipo);
    L_NumCls->setText(QString::number(num));
}

void For_CatSu2::PonTextos(const QString& clave, const QString& nombre) {
    T_ClaCls->setText(clave);
    T_NomCls->setText(nombre);
}

void For_CatSu2::Bt_Ok_Click() {
    Sesion& s = e_.sesion;
    // Validation runs in every mode, Baja included, so empty boxes also block a deletion.
    if (const auto r = ValidaDescripcion(T_ClaCls->text(), T_NomCls->text())) {
        e_.srv.Error(this, r->mensaje);
        QLineEdit* caja = r->caja == RechazoDescripcion::Caja::Clave ? T_ClaCls : T_NomCls;
        // Focus is moved only when the box is enabled, because a disabled widget cannot take it.
        if (caja->isEnabled()) caja->setFocus();
        return;
    }
    try {
        switch (modo_) {
        case Modo::Alta: {
            const QString tipo = L_Tipo->text();
            // Rutinas::Val turns the label's number back into the position, for example "3"
            // becomes 3.
            const int num = int(Rutinas::Val(L_NumCls->text()));
            if (AltaDescripcion(*s.Cn_Base, *Rs_SubCls, tipo, num, T_ClaCls->text(), T_NomCls->text()) ==
                ResultadoAltaDesc::Existe) {
                // Existe means nothing was written; the dialog stays open with the focus on the
                // code so another one can be typed.
                e_.srv.Mensaje(this, QStringLiteral("CLAVE de Descripción YA EXISTE"), QStringLiteral("Alta"),
                               Icono::Critico);
                T_ClaCls->setFocus();
                return;
            }
            break;
        }
        case Modo::Baja: BajaDescripcion(*Rs_SubCls); break;
        case Modo::Cambia: CambiaDescripcion(*s.Cn_Base, *Rs_SubCls, T_NomCls->text()); break;
        }
    } catch (const ErrorConcurrencia& e) {
        // Changed or deleted at another workstation: nothing written; the list shows the table as it is.
        e_.srv.Error(this, e.Motivo());
        Escrito();
        return;
    } catch (const ErrorBD& e) {
        // Nothing written: the dialog stays with what was typed, to try again.
        MuestraErrorBD(e_.srv, this, e);
        return;
    }
    Escrito();
}

// alGrabar runs first, so the caller's list is refreshed before the dialog closes as Accepted.
void For_CatSu2::Escrito() {
    if (alGrabar_) alGrabar_();
    accept();
}

void For_CatSu2::Bt_Salir_Click() { reject(); }

void For_CatSu2::keyPressEvent(QKeyEvent* e) {
    // Only a plain Escape goes through Bt_Salir, which rejects; Escape with modifiers and all
    // other keys get QDialog's own handling.
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
        Bt_Salir->click();
        return;
    }
    QDialog::keyPressEvent(e);
}
