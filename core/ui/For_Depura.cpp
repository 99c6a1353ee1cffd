/*
 * Deletes the inventory movement, billing and purchase lines of a chosen date range and then
 * compacts the database, moving a progress bar through fixed stages. Bt_Ok_Click asks for
 * confirmation, shows the bar while a RelojArena lives, and calls Pro_Borra. Pro_Borra leaves the
 * text of any failure in fallo_, and Bt_Ok_Click shows it only after the RelojArena is gone.
 * Avanza steps the bar and repaints without letting input through. Success closes the dialog with
 * accept; failure hides the bar and keeps the dialog open for another try.
 */
#include "core/ui/For_Depura.h"
#include "core/ui/SesionPrograma.h"
#include "core/Mod_Valtemora.h"
#include "core/ui/Salida.h"
#include "core/ui/Controles.h"
#include "core/db/Conexion.h"
#include "core/db/ErrorBD.h"
#include "core/Mantenimiento.h"
#include "core/ui/RelojArena.h"
#include "core/ui/Servicios.h"
#include "core/Sesion.h"
#include <QCoreApplication>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Both ends of the range start at the session's today, so a range left untouched covers that one
// day.
QDateEdit* Fecha(QWidget* padre, const QString& nombre, const QDate& hoy) {
    QDateEdit* f = CampoFecha(padre, nombre);
    f->setDate(hoy);
    return f;
}
}  // namespace

For_Depura::For_Depura(const Entorno& e, QWidget* padre) : QDialog(padre), e_(e) {
    setObjectName(QStringLiteral("For_Depura"));
    setWindowTitle(QStringLiteral("Depuración de Información Valtemora®"));
    auto* l = new QVBoxLayout(this);
    auto* marco = new QGroupBox(QStringLiteral("Rango de Fechas"), this);
    auto* fl = new QFormLayout(marco);
    const QDate hoy = e_.srv.Hoy();
    T_FecIni = Fecha(marco, QStringLiteral("T_FecIni"), hoy);
    T_FecFin = Fecha(marco, QStringLiteral("T_FecFin"), hoy);
    fl->addRow(QStringLiteral("Desde:"), T_FecIni);
    fl->addRow(QStringLiteral("Hasta:"), T_FecFin);
    l->addWidget(marco);
    auto* explica = new QLabel(
        QStringLiteral("El proceso eliminará la información de Movimientos al Inventario, Facturación y Compras del "
                       "sistema Valtemora que este contenida en el rango de fechas especificado, se recomienda "
                       "realizar un  RESPALDO  previo a ejecutar esta opción."),
        this);
    explica->setWordWrap(true);
    explica->setTextFormat(Qt::PlainText);
    l->addWidget(explica);
    AgregaAvisoOtrasEstaciones(this, l);
    Pr_Pro1 = new QProgressBar(this);
    Pr_Pro1->setObjectName(QStringLiteral("Pr_Pro1"));
    Pr_Pro1->setRange(0, 100);
    Pr_Pro1->setValue(0);
    // Its room is kept while it is hidden: the bar shown as the purge runs takes none
    // from the dates above it.
    ConservaLugar(Pr_Pro1);
    Pr_Pro1->setVisible(false);
    l->addWidget(Pr_Pro1);
    const auto [ok, salir] = AgregaBotones(this, l, QStringLiteral("Depurar"));
    connect(ok, &QPushButton::clicked, this, &For_Depura::Bt_Ok_Click);
    connect(salir, &QPushButton::clicked, this, &QDialog::reject);
}

void For_Depura::Avanza(int desde, int hasta) {
    // Every value from desde to hasta is set in turn and the bar ends at hasta; Avanza(10, 50),
    // for example, leaves it at 50.
    for (int i = desde; i <= hasta; ++i) Pr_Pro1->setValue(i);
    // Paint the stage reached; the person cannot act meanwhile.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

bool For_Depura::Pro_Borra() {
    Sesion& s = e_.sesion;
    // The deletion and the compaction are one action: their waits share one bound.
    PlazoEspera plazo;
    // Each run starts with no failure text, so no message of an earlier run can be shown for this
    // one.
    fallo_.clear();
    Avanza(1, 10);
    try {
        // The purge ends with a compaction: a database the program may not write is
        // refused before a line is deleted.
        Mantenimiento::VerificaEscritura(e_.sesion);
        Mantenimiento::BorraMovimientos(*e_.sesion.Cn_Base, T_FecIni->date(), T_FecFin->date());
    } catch (const ErrorBD& e) {
        // A failure here comes before any compaction; the reason from the database follows after a
        // blank line, made of two V_Salto.
        fallo_ = QStringLiteral("Imposible DEPURAR la Información de Valtemora") + s.V_Salto + s.V_Salto +
                 e.Motivo();
        return false;
    }
    // The two calls run back to back, with no work between them: the bar goes from 10 to 50 and
    // then to 70 before the compaction.
    Avanza(10, 50);
    Avanza(50, 70);
    try {
        Mantenimiento::CompactaBD(e_.sesion);
    } catch (const ErrorBD& e) {
        // When the compaction left the database closed, the program cannot go on, and
        // TerminaSinBase takes over with the environment and this dialog.
        if (!BaseDatosAbierta(e_.sesion)) {
            TerminaSinBase(e_, this);
            return false;
        }
        // The deleted lines stay deleted; the message says the range was purged and only the
        // compaction failed.
        fallo_ = QStringLiteral("La Información del rango de fechas fue DEPURADA, pero NO se efectuó la "
                                "COMPACTACION de la Base de Datos") +
                 s.V_Salto + s.V_Salto + e.Motivo();
        return false;
    }
    // The bar stops at 99; Bt_Ok_Click sets 100 only after a success has been returned.
    Avanza(70, 99);
    return true;
}

void For_Depura::Bt_Ok_Click() {
    // Answering no leaves the dialog and the database untouched.
    if (!e_.srv.Pregunta(this, QStringLiteral("¿Esta Ud. Seguro de DEPURAR la Información de Valtemora?"))) return;
    bool bien;
    {
        RelojArena reloj(this);
        Pr_Pro1->setVisible(true);
        // The bar restarts at 1 on every run, whatever value an earlier failed run left in it.
        Pr_Pro1->setValue(1);
        bien = Pro_Borra();
        if (bien) Pr_Pro1->setValue(100);
    }
    if (!bien) {
        // The dialog stays open after a failure, so the range can be changed and the purge tried
        // again.
        Pr_Pro1->setVisible(false);
        e_.srv.Mensaje(this, fallo_, QStringLiteral("Error"), Icono::Critico);
        return;
    }
    e_.srv.Mensaje(this, QStringLiteral("Proceso de DEPURACION Efectuado Correctamente!!!"), QStringLiteral("Ok"),
                   Icono::Informacion);
    accept();
}
