/*
 * Confirms with the user, then compacts the main database through Mantenimiento::Pro_Compacta
 * under a busy cursor. If an ErrorBD is thrown and the database is no longer open, the program
 * ends through TerminaSinBase. If the database is still open, the reason is shown and the dialog
 * stays open. Success shows a message and accepts.
 */
#include "core/ui/For_ComBD.h"
#include "core/ui/SesionPrograma.h"
#include "core/Mod_Valtemora.h"
#include "core/ui/Salida.h"
#include "core/ui/Controles.h"
#include "core/db/ErrorBD.h"
#include "core/Mantenimiento.h"
#include "core/ui/RelojArena.h"
#include "core/ui/Servicios.h"
#include "core/Sesion.h"
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

For_ComBD::For_ComBD(const Entorno& e, QWidget* padre) : QDialog(padre), e_(e) {
    setObjectName(QStringLiteral("For_ComBD"));
    setWindowTitle(QStringLiteral("Compacta Base de Datos"));
    auto* l = new QVBoxLayout(this);
    auto* explica = new QLabel(QStringLiteral("El proceso eliminará los registros dañados, espacios vacios, etc. se "
                                              "Compactará la Base de Datos del sistema Valtemora"),
                               this);
    explica->setWordWrap(true);
    // Plain text, so that nothing in the explanation is taken as markup.
    explica->setTextFormat(Qt::PlainText);
    l->addWidget(explica);
    AgregaAvisoOtrasEstaciones(this, l);
    const auto [ok, salir] = AgregaBotones(this, l, QStringLiteral("Compactar"));
    connect(ok, &QPushButton::clicked, this, &For_ComBD::Bt_Ok_Click);
    connect(salir, &QPushButton::clicked, this, &QDialog::reject);
}

void For_ComBD::Pro_Compacta(Sesion& s) { Mantenimiento::Pro_Compacta(s); }

void For_ComBD::Bt_Ok_Click() {
    Sesion& s = e_.sesion;
    if (!e_.srv.Pregunta(this, QStringLiteral("¿Esta Ud. Seguro de COMPACTAR la Base de Datos de Valtemora?"))) return;
    try {
        // The busy cursor lives only inside the try, so it is gone before any message box appears.
        RelojArena reloj(this);
        Pro_Compacta(e_.sesion);
    } catch (const ErrorBD& e) {
        // The database's state is checked first, because carrying on without it is not possible.
        if (!BaseDatosAbierta(e_.sesion)) return TerminaSinBase(e_, this);
        e_.srv.Mensaje(
            this,
            QStringLiteral("Imposible COMPACTAR la Base de Datos de Valtemora") + s.V_Salto + s.V_Salto + e.Motivo(),
            QStringLiteral("Error"), Icono::Critico);
        return;
    }
    e_.srv.Mensaje(this, QStringLiteral("Proceso de COMPACTACION se ha efectuado correctamente!!!"),
                   QStringLiteral("Ok"), Icono::Informacion);
    accept();
}
