/*
 * Only attempts that the check actually judged are counted: a failure reported by AccionVentana
 * leaves Intentos as it was. A valid pair enables the main window's menus, when one was given,
 * sets UsuarioValido and accepts. The third rejected pair shows the denial and closes as Rejected.
 * Cancel, Escape and the close box all reach Bt_Salir_Click through the reject override.
 */
#include "core/ui/For_Login.h"
#include "core/ui/SesionPrograma.h"
#include "core/ui/AccionVentana.h"
#include "core/ui/Controles.h"
#include "core/ui/MDI_Main.h"
#include "core/Seguridad.h"
#include "core/ui/Servicios.h"
#include "core/Sesion.h"
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

For_Login::For_Login(const Entorno& e, MDI_Main* principal, QWidget* padre)
    : QDialog(padre), e_(e), principal_(principal) {
    setObjectName(QStringLiteral("For_Login"));
    setWindowTitle(QStringLiteral(" Acceso a  Valtemora®"));
    auto* l = new QVBoxLayout(this);
    auto* f = new QFormLayout;
    T_ClaUsu = new QLineEdit(this);
    T_ClaUsu->setObjectName(QStringLiteral("T_ClaUsu"));
    T_Pass = CajaPass(this, QStringLiteral("T_Pass"), 0);
    auto* lu = new QLabel(QStringLiteral("Usuari&o:"), this);
    lu->setBuddy(T_ClaUsu);
    auto* lp = new QLabel(QStringLiteral("&Contraseña:"), this);
    lp->setBuddy(T_Pass);
    f->addRow(lu, T_ClaUsu);
    f->addRow(lp, T_Pass);
    l->addLayout(f);
    const auto [ok, salir] =
        AgregaBotones(this, l, QStringLiteral("Aceptar"), QStringLiteral("Aceptar"), QStringLiteral("Cancelar"));
    // Tab moves from the user field to the password field, then to the accept button and then to
    // the cancel button.
    setTabOrder(T_ClaUsu, T_Pass);
    setTabOrder(T_Pass, ok);
    setTabOrder(ok, salir);
    connect(ok, &QPushButton::clicked, this, &For_Login::Bt_Ok_Click);
    connect(salir, &QPushButton::clicked, this, &For_Login::Bt_Salir_Click);
    T_ClaUsu->setFocus();
}

void For_Login::Bt_Ok_Click() {
    // A failure of the database is no wrong password: the attempt does not count.
    bool valido = false;
    // valido changes only when EntraEnSesion returns; after a failure the user field takes the
    // focus and nothing is counted.
    if (!AccionVentana(e_.srv, this, [&] { valido = EntraEnSesion(e_.sesion, T_ClaUsu->text(), T_Pass->text()); })) {
        T_ClaUsu->setFocus();
        return;
    }
    // The count is raised before the outcome is examined, so rejected pairs at counts 1 and 2 ask
    // for a retry and the one at count 3 is denied.
    ++Intentos;
    if (valido) {
        if (principal_) principal_->HabilitaMenus();
        UsuarioValido = true;
        accept();
        return;
    }
    if (Intentos < 3) {
        e_.srv.Mensaje(this, QStringLiteral("Usuario ó Contraseña NO Válida; vuelva a intentarlo"),
                       QStringLiteral("Error"), Icono::Critico);
        T_ClaUsu->setFocus();
        return;
    }
    e_.srv.Mensaje(this, QStringLiteral("¡¡¡ Acceso Denegado !!!"), QStringLiteral("No Autorizado"), Icono::Critico);
    UsuarioValido = false;
    done(QDialog::Rejected);
}

void For_Login::Bt_Salir_Click() {
    UsuarioValido = false;
    done(QDialog::Rejected);
}

// Escape and the window's close box take the same path as Cancel, which clears UsuarioValido
// before rejecting.
void For_Login::reject() { Bt_Salir_Click(); }
