/*
 * Edit dialog for one entry of the user catalogue, whose mode comes from the caption the caller
 * gives Bt_Ok. "Graba" adds a user from the typed key and class. "Borra" and "Cambia" act on the
 * current row of the users recordset that the list window shares. Every way out goes through
 * Salir, which runs the caller's callback before accepting, and Esc is routed there too. A
 * concurrency error closes the dialog, while other database errors keep it open with what was
 * typed.
 */
#include "core/ui/For_CatUs2.h"
#include "core/ui/Controles.h"
#include "core/ui/AccionVentana.h"
#include "core/db/Recordset.h"
#include "core/ui/Servicios.h"
#include "core/Sesion.h"
#include "core/Usuarios.h"
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

For_CatUs2::For_CatUs2(const Entorno& e, std::shared_ptr<Recordset> usuarios, std::function<void()> alSalir,
                       QWidget* padre)
    : QDialog(padre), e_(e), Rs_Usuario(std::move(usuarios)), alSalir_(std::move(alSalir)) {
    setObjectName(QStringLiteral("For_CatUs2"));
    auto* l = new QVBoxLayout(this);
    auto* f = new QFormLayout;
    T_ClaUsu = new QLineEdit(this);
    T_ClaUsu->setObjectName(QStringLiteral("T_ClaUsu"));
    // The key box takes at most 10 characters and the class box 1.
    LimitaCaracteres(T_ClaUsu, 10);
    T_Tipo = new QLineEdit(this);
    T_Tipo->setObjectName(QStringLiteral("T_Tipo"));
    LimitaCaracteres(T_Tipo, 1);
    f->addRow(QStringLiteral("Usuario:"), T_ClaUsu);
    f->addRow(QStringLiteral("Tipo:"), T_Tipo);
    l->addLayout(f);
    const BotonesDialogo botones = AgregaBotones(this, l, QString());
    Bt_Ok = botones.ok;
    Bt_Salir = botones.salir;
    OrdenTabulador({T_ClaUsu, T_Tipo, Bt_Ok, Bt_Salir});
    connect(Bt_Ok, &QPushButton::clicked, this, &For_CatUs2::Bt_Ok_Click);
    connect(Bt_Salir, &QPushButton::clicked, this, &For_CatUs2::Salir);
    T_ClaUsu->setFocus();
}

void For_CatUs2::Bt_Ok_Click() {
    Sesion& s = e_.sesion;
    // The blank-key check and a Vacia answer from AltaUsuario share this lambda, so both give the
    // same message and put the focus on the key box.
    auto faltaClave = [&] {
        e_.srv.Mensaje(this, QStringLiteral("Es necesario Teclear USUARIO"), QStringLiteral("Error"), Icono::Critico);
        T_ClaUsu->setFocus();
    };
    // The key is taken trimmed: a key of blanks is no key.
    if (T_ClaUsu->text().trimmed().isEmpty()) return faltaClave();
    // Only an empty class is refused here; a single blank passes this check.
    if (T_Tipo->text().isEmpty()) {
        e_.srv.Mensaje(this, QStringLiteral("Es necesario Teclear CLASE del Usuario"), QStringLiteral("Error"),
                       Icono::Critico);
        T_Tipo->setFocus();
        return;
    }
    // The mode is read from the button's caption. A caption other than the three below does
    // nothing and leaves the dialog open.
    const QString modo = Bt_Ok->text();
    try {
        if (modo == QLatin1String("Graba")) {
            // AltaUsuario gets the text as typed, not trimmed, and may still answer Vacia, which
            // is reported as a missing key.
            const ResultadoAlta alta = AltaUsuario(*s.Cn_Base, T_ClaUsu->text(), T_Tipo->text());
            if (alta == ResultadoAlta::Vacia) return faltaClave();
            if (alta == ResultadoAlta::Existe) {
                e_.srv.Mensaje(this, QStringLiteral("CLAVE de Usuario YA EXISTE"), QStringLiteral("Alta"),
                               Icono::Critico);
                T_ClaUsu->setFocus();
                return;
            }
            e_.srv.Mensaje(this, QStringLiteral("Usuario dado de ALTA"), QStringLiteral("Ok"), Icono::Informacion);
            Salir();
        } else if (modo == QLatin1String("Borra")) {
            // The delete acts on the shared recordset's current row, not on the typed key. The
            // dialog closes whether the delete was done or refused as Interno.
            if (BajaUsuario(*Rs_Usuario) == ResultadoBaja::Interno)
                e_.srv.Mensaje(this, QStringLiteral("Imposible dar de BAJA a Usuario ZMR"), QStringLiteral("Error"),
                               Icono::Critico);
            else
                e_.srv.Mensaje(this, QStringLiteral("Usuario Dado de BAJA"), QStringLiteral("Ok"), Icono::Informacion);
            Salir();
        } else if (modo == QLatin1String("Cambia")) {
            // The change writes the typed class into the shared recordset's current row.
            CambiaClase(*Rs_Usuario, T_Tipo->text());
            e_.srv.Mensaje(this, QStringLiteral("Usuario ACTUALIZADO"), QStringLiteral("Ok"), Icono::Informacion);
            Salir();
        }
    } catch (const ErrorConcurrencia& e) {
        // Someone else changed or deleted the row: nothing written, the list shows the table as it is.
        e_.srv.Mensaje(this, e.Motivo(), QStringLiteral("Error"), Icono::Critico);
        Salir();
    } catch (const ErrorBD& e) {
        // Nothing written (the statement failed as a whole): the dialog stays with
        // what was typed, to try again.
        MuestraErrorBD(e_.srv, this, e);
    }
}

// The callback runs first, while the dialog still exists, and an empty callback is skipped.
void For_CatUs2::Salir() {
    if (alSalir_) alSalir_();
    accept();
}

// Only a bare Esc is taken. Clicking Bt_Salir routes it through Salir, so the list is refreshed,
// whereas QDialog's own Esc handling would reject without refreshing. Esc with modifiers goes to
// QDialog.
void For_CatUs2::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
        Bt_Salir->click();
        return;
    }
    QDialog::keyPressEvent(e);
}
