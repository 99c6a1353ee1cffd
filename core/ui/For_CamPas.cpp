/*
 * Changes the password of the user logged into the session, in a modal dialog. The user box shows
 * the session's user and cannot be edited, and three masked boxes take the current, the new and
 * the confirming password. Bt_Ok_Click runs Acepta through AccionVentana. Acepta checks, in order,
 * the current password, a new password that is not blank, and a confirmation equal to the new one,
 * and only then writes with CambiaPass. Each refusal shows its message and returns with the dialog
 * still open, and only a successful change closes it with accept.
 */
#include "core/ui/For_CamPas.h"
#include "core/ui/SesionPrograma.h"
#include "core/ui/AccionVentana.h"
#include "core/ui/Controles.h"
#include "core/Rutinas.h"
#include "core/Seguridad.h"
#include "core/ui/Servicios.h"
#include "core/Sesion.h"
#include "core/db/Conexion.h"
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

// The user box is filled and disabled for display only: Acepta always works with s.V_Usuario and
// never reads this box.
For_CamPas::For_CamPas(const Entorno& e, QWidget* padre) : QDialog(padre), e_(e) {
    setObjectName(QStringLiteral("For_CamPas"));
    setWindowTitle(QStringLiteral(" Cambio de Contraseña"));
    auto* l = new QVBoxLayout(this);
    auto* f = new QFormLayout;
    T_ClaUsu = new QLineEdit(e_.sesion.V_Usuario, this);
    T_ClaUsu->setObjectName(QStringLiteral("T_ClaUsu"));
    T_ClaUsu->setEnabled(false);
    T_PassAct = CajaPass(this, QStringLiteral("T_PassAct"), 10);
    T_PassNew = CajaPass(this, QStringLiteral("T_PassNew"), 10);
    T_PassOk = CajaPass(this, QStringLiteral("T_PassOk"), 10);
    f->addRow(QStringLiteral("Usuario:"), T_ClaUsu);
    f->addRow(QStringLiteral("Contraseña Actual:"), T_PassAct);
    f->addRow(QStringLiteral("Contraseña Nueva:"), T_PassNew);
    f->addRow(QStringLiteral("Nueva Confirmar:"), T_PassOk);
    l->addLayout(f);
    const auto [ok, salir] =
        AgregaBotones(this, l, QStringLiteral("Aceptar"), QStringLiteral("Aceptar"), QStringLiteral("Cancelar"));
    // Tab runs current, new, confirm, then OK, and so skips the disabled user box.
    setTabOrder(T_PassAct, T_PassNew);
    setTabOrder(T_PassNew, T_PassOk);
    setTabOrder(T_PassOk, ok);
    connect(ok, &QPushButton::clicked, this, &For_CamPas::Bt_Ok_Click);
    connect(salir, &QPushButton::clicked, this, &QDialog::reject);
    T_PassAct->setFocus();
}

void For_CamPas::Bt_Ok_Click() {
    // On a failure of the database the window stays as it is, to try again.
    AccionVentana(e_.srv, this, [this] { Acepta(); });
}

void For_CamPas::Acepta() {
    // The check of the current password and the change are one action: their waits
    // for other workstations share one bound.
    PlazoEspera plazo;
    Sesion& s = e_.sesion;
    // The current password is checked by entering the session again with the session's own user. A
    // false answer stops here, before the new password is looked at.
    if (!EntraEnSesion(s, s.V_Usuario, T_PassAct->text())) {
        e_.srv.Mensaje(this, QStringLiteral("La Contraseña ACTUAL No es Valida"), QStringLiteral("Error"),
                       Icono::Critico);
        T_PassAct->setFocus();
        return;
    }
    // A password is compared trimmed of blanks: one made of blanks is no password.
    if (Rutinas::Recorta(T_PassNew->text()).isEmpty()) {
        e_.srv.Mensaje(this, QStringLiteral("Es necesario Teclear la Contraseña NUEVA"), QStringLiteral("Error"),
                       Icono::Critico);
        T_PassNew->setFocus();
        return;
    }
    // This comparison is not trimmed: "abc" and "abc " differ, although both pass the blank check
    // above.
    if (T_PassNew->text() != T_PassOk->text()) {
        e_.srv.Mensaje(this, QStringLiteral("La Contraseña Nueva No es Igual a la de Confirmar!!!"),
                       QStringLiteral("Error"), Icono::Critico);
        T_PassOk->setFocus();
        return;
    }
    // A false answer from CambiaPass is reported as the user no longer existing. The dialog stays
    // open, and no box takes the focus.
    if (!CambiaPass(*s.Cn_Base, s.V_Usuario, T_PassNew->text())) {
        e_.srv.Mensaje(this, QStringLiteral("No se pudo cambiar la Contraseña: el Usuario ya no existe"),
                       QStringLiteral("Error"), Icono::Critico);
        return;
    }
    e_.srv.Mensaje(this, QStringLiteral("La Contraseña se ha Cambiado Correctamente!"), QStringLiteral("Msg"),
                   Icono::Exclamacion);
    // The dialog is accepted only after the success message has been shown.
    accept();
}
