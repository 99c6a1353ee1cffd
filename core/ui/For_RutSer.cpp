/*
 * Lets the user choose the file of the main database. A path that is typed or picked must open as
 * a main database. It is saved through the working connection, and it stays in V_RutaBase only if
 * the save succeeds. When the path differs from the one the dialog opened with, a message is shown
 * and the program is told to end; Terminado then reports true.
 */
#include "core/ui/For_RutSer.h"
#include "core/ui/AccionVentana.h"
#include "core/ui/Controles.h"
#include "core/Configuracion.h"
#include "core/db/ErrorBD.h"
#include "core/ui/MDI_Main.h"
#include "core/Mod_Valtemora.h"
#include "core/ui/Salida.h"
#include "core/Rutinas.h"
#include "core/ui/Servicios.h"
#include "core/Sesion.h"
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

For_RutSer::For_RutSer(const Entorno& e, QWidget* padre) : QDialog(padre), e_(e) {
    Sesion& s = e_.sesion;
    setObjectName(QStringLiteral("For_RutSer"));
    setWindowTitle(QStringLiteral("Base de datos del sistema Valtemora®"));
    // Both start at the session's path: rutaDialogo_ follows each pick, while rutaInicial_ stays
    // fixed for the comparison made in Acepta.
    rutaDialogo_ = rutaInicial_ = s.V_RutaBase;

    auto* l = new QVBoxLayout(this);
    auto* g = new QGridLayout;
    auto* t1 = new QLabel(QStringLiteral("Seleccione BASE de DATOS sistema Valtemora®"), this);
    t1->setTextFormat(Qt::PlainText);
    g->addWidget(t1, 0, 0, 1, 2);
    T_Archivo = new QLineEdit(s.V_RutaBase, this);
    T_Archivo->setObjectName(QStringLiteral("T_Archivo"));
    T_Archivo->setMinimumWidth(420);
    auto* ruta = new QPushButton(QStringLiteral("?"), this);
    ruta->setObjectName(QStringLiteral("Bt_Ruta"));
    // The "?" button does not become the default button when it has the focus, so Enter does not
    // open the file dialog.
    ruta->setAutoDefault(false);
    g->addWidget(T_Archivo, 1, 0);
    g->addWidget(ruta, 1, 1);
    auto* t2 = new QLabel(QStringLiteral("<VALTEMORA.MDB>"), this);
    t2->setTextFormat(Qt::PlainText);
    g->addWidget(t2, 2, 0, 1, 2);
    l->addLayout(g);

    const auto [ok, salir] = AgregaBotones(this, l, QStringLiteral("Aceptar"));

    connect(ok, &QPushButton::clicked, this, &For_RutSer::Bt_Ok_Click);
    connect(salir, &QPushButton::clicked, this, &QDialog::reject);
    connect(ruta, &QPushButton::clicked, this, &For_RutSer::Bt_Ruta_Click);
    T_Archivo->setFocus();
}

void For_RutSer::Bt_Ruta_Click() {
    const QString r =
        e_.srv.ArchivoAbrir(this, QStringLiteral("Archivo de Valtemora® <VALTEMORA.MDB>"),
                            QStringLiteral("Archivo de Valtemora® (VALTEMORA*.MDB VALTEMORA*.mdb)"), rutaDialogo_);
    // A cancelled file dialog returns an empty path, which leaves the field and the dialog's
    // starting point unchanged.
    if (r.isEmpty()) return;
    rutaDialogo_ = r;
    T_Archivo->setText(rutaDialogo_);
}

void For_RutSer::Bt_Ok_Click() {
    // On a failure of the database the window stays as it is, to try again.
    AccionVentana(e_.srv, this, [this] { Acepta(); });
}

void For_RutSer::Acepta() {
    Sesion& s = e_.sesion;
    const QString archivo = T_Archivo->text();
    if (archivo.isEmpty()) {
        e_.srv.Mensaje(this, QStringLiteral("Es necesario teclear localización del archivo <VALTEMORA.MDB>"),
                       QStringLiteral("Error"), Icono::Critico);
        T_Archivo->setFocus();
        return;
    }
    // Only a file that opens as a main database is taken: any other path would
    // stop every later start.
    if (!Configuracion::EsBasePrincipal(archivo)) {
        e_.srv.Mensaje(this, QStringLiteral("Ruta ó archivo no válidos, intente nuevamente por favor..."),
                       QStringLiteral("Error"), Icono::Informacion);
        T_Archivo->setFocus();
        return;
    }
    const QString anterior = s.V_RutaBase;
    // V_RutaBase takes the new path before the save, which reads it from there; anterior restores
    // it if the save throws.
    s.V_RutaBase = archivo;
    try {
        Configuracion::GrabaRutaBD(*s.Cn_Trabajo, s.V_RutaBase);
    } catch (const ErrorBD& e) {
        s.V_RutaBase = anterior;
        e_.srv.Mensaje(
            this,
            QStringLiteral("Imposible grabar la ruta de la BD de Valtemora®") + s.V_Salto + s.V_Salto + e.Motivo(),
            QStringLiteral("Error"), Icono::Critico);
        return;
    }
    // Only a path that differs from rutaInicial_ after Recorta ends the program; saving the same
    // path just closes the dialog.
    if (Rutinas::Recorta(archivo) != Rutinas::Recorta(rutaInicial_)) {
        e_.srv.Mensaje(this,
                       QStringLiteral("Ha cambiado la ruta de la BD de Valtemora®: ") + s.V_Salto +
                           QStringLiteral("Deberá salir y volver a accesar para que tome efecto el cambio") +
                           s.V_Salto + s.V_Salto + QStringLiteral("Presione aceptar para salir"),
                       QStringLiteral("Msg"), Icono::Informacion);
        // The flag is set before SalirSistema runs, so Terminado already reports true while the
        // program is being ended.
        terminado_ = true;
        MDI_Main* principal = nullptr;
        // Climbs the parent chain to the first MDI_Main; when there is none, PonSaliendo is not
        // called.
        for (QObject* o = parent(); o && !principal; o = o->parent()) principal = qobject_cast<MDI_Main*>(o);
        if (principal) principal->PonSaliendo();
        SalirSistema(e_, 0, this);
    }
    // The dialog is accepted in both cases, whether or not the path changed.
    accept();
}
