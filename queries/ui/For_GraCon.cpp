/*
 * Saves the calling builder's current query under a name in a modal dialog. The constructor builds
 * a 10-character name box, a 50-character comment box and three radio options for the date mode,
 * the first checked; PonPropuesta may prefill all three. Bt_Ok_Click refuses an empty name and
 * then runs Graba, which fills a RegistroConsulta from the boxes and from the builder (lado_),
 * lets the builder veto it, and writes it without overwriting. Only when the name already exists
 * does it ask and write again with overwrite. The dialog is accepted only after a write.
 */
#include "queries/ui/For_GraCon.h"
#include "core/Sesion.h"
#include "core/ui/AccionVentana.h"
#include "core/ui/Controles.h"
#include "core/ui/RelojArena.h"
#include "core/ui/Servicios.h"
#include "queries/saved/RegistroConsulta.h"
#include <QButtonGroup>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

For_GraCon::For_GraCon(const Entorno& e, LadoConsulta& lado, QWidget* padre) : QDialog(padre), e_(e), lado_(lado) {
    setObjectName(QStringLiteral("For_GraCon"));
    setWindowTitle(QStringLiteral("Grabar consulta"));
    setModal(true);

    auto* l = new QVBoxLayout(this);
    auto* datos = new QGridLayout;
    auto* lCla = new QLabel(QStringLiteral("Nombre  [ 10 Pos. ]"), this);
    T_Cla = new QLineEdit(this);
    T_Cla->setObjectName(QStringLiteral("T_Cla"));
    LimitaCaracteres(T_Cla, 10);
    // The filter watches T_Cla so that losing focus uppercases the name.
    T_Cla->installEventFilter(this);
    auto* lObs = new QLabel(QStringLiteral("Observación [  50 Pos. ]"), this);
    T_Obs = new QLineEdit(this);
    T_Obs->setObjectName(QStringLiteral("T_Obs"));
    LimitaCaracteres(T_Obs, 50);
    lCla->setBuddy(T_Cla);
    lObs->setBuddy(T_Obs);
    datos->addWidget(lCla, 0, 0);
    datos->addWidget(T_Cla, 0, 1);
    datos->addWidget(lObs, 1, 0);
    datos->addWidget(T_Obs, 1, 1);
    l->addLayout(datos);

    auto* marco = new QGroupBox(this);
    marco->setObjectName(QStringLiteral("Fr_Tipo"));
    auto* lm = new QVBoxLayout(marco);
    Op_Tipo = new QButtonGroup(this);
    Op_Tipo->setObjectName(QStringLiteral("Op_Tipo"));
    const QString textos[] = {
        QStringLiteral("1.-  Las Fechas serán exactamente como estan en la Consulta"),
        QStringLiteral("2.-  Las Fechas serán las correspondientes al mes en Curso"),
        QStringLiteral("3.-  Las Fechas serán las correspondientes al mes anterior del Mes en Curso"),
    };
    for (int i = 0; i < 3; ++i) {
        auto* o = new QRadioButton(textos[i], marco);
        o->setObjectName(QStringLiteral("Op_Tipo_%1").arg(i));
        // Button ids are 0 to 2; Graba adds 1 to store modes 1 to 3 and PonPropuesta subtracts 1
        // to select one.
        Op_Tipo->addButton(o, i);
        lm->addWidget(o);
    }
    Op_Tipo->button(0)->setChecked(true);
    l->addWidget(marco);

    const BotonesDialogo b = AgregaBotones(this, l);
    Bt_Ok = b.ok;
    Bt_Salir = b.salir;
    connect(Bt_Ok, &QPushButton::clicked, this, &For_GraCon::Bt_Ok_Click);
    connect(Bt_Salir, &QPushButton::clicked, this, &QDialog::reject);
    T_Cla->setFocus();
}

void For_GraCon::PonPropuesta(const QString& nombre, const QString& observacion, int modoFechas) {
    T_Cla->setText(nombre);
    T_Obs->setText(observacion);
    // A mode outside 1 to 3 changes nothing, so the option checked before stays.
    if (modoFechas >= 1 && modoFechas <= 3) Op_Tipo->button(modoFechas - 1)->setChecked(true);
}

void For_GraCon::T_Cla_LostFocus() { T_Cla->setText(T_Cla->text().toUpper()); }

bool For_GraCon::eventFilter(QObject* o, QEvent* e) {
    if (o == T_Cla && e->type() == QEvent::FocusOut) T_Cla_LostFocus();
    // The base filter's answer is returned, so the focus-out still reaches the line edit as usual.
    return QDialog::eventFilter(o, e);
}

void For_GraCon::Bt_Ok_Click() {
    RelojArena reloj;
    Servicios& srv = e_.srv;
    // The empty-name check happens here, before AccionVentana, so the error is shown and focus
    // goes back to the name.
    if (T_Cla->text().isEmpty()) {
        srv.Error(this, QStringLiteral("Es necesario teclear nombre de la consulta"));
        T_Cla->setFocus();
        return;
    }
    AccionVentana(e_.srv, this, [this] { Graba(); });
}

void For_GraCon::Graba() {
    const Sesion& s = e_.sesion;
    Servicios& srv = e_.srv;
    RegistroConsulta r;
    r.nombre = T_Cla->text();
    // A comment of only blanks is stored as "Sin obs."; any other comment is stored as typed,
    // untrimmed.
    r.observacion = T_Obs->text().trimmed().isEmpty() ? QStringLiteral("Sin obs.") : T_Obs->text();
    // checkedId is -1 when no option is checked, which maps to mode 1; the third option (id 2)
    // gives mode 3.
    r.tipoFechas = (Op_Tipo->checkedId() < 0 ? 0 : Op_Tipo->checkedId()) + 1;
    // The dialog's name, comment and mode are set first, then the builder adds its part of the
    // record.
    lado_.LlenaRegistro(r);
    const QDate hoy = srv.Hoy();
    // No saved query may be one that cannot be opened again as it is now.
    if (const auto rechazo = lado_.RevisaGrabacion(r, hoy)) {
        srv.Error(this, QStringLiteral("Imposible Grabar Consulta...") + s.V_Salto + *rechazo);
        return;
    }

    AlmacenConsultas almacen(*s.Cn_Base);
    const FamiliaConsulta familia = lado_.Familia();
    // The first write never overwrites; only an Existe answer leads to the question.
    if (almacen.Graba(r, familia, s.V_Usuario, hoy, false) == AlmacenConsultas::Grabado::Existe) {
        if (!srv.Pregunta(this, QStringLiteral("La consulta ya existe !!!") + s.V_Salto +
                                    QStringLiteral("¿Desea sobrescribirla?"))) {
            // Declining leaves the dialog open with focus on the name so another can be typed.
            T_Cla->setFocus();
            return;
        }
        // The result of the overwriting write is not checked; the dialog is accepted after it.
        almacen.Graba(r, familia, s.V_Usuario, hoy, true);
    }
    accept();
}
