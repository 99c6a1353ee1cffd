#include "core/ui/Controles.h"
#include "core/Rutinas.h"
#include "core/db/ModeloRecordset.h"
#include "core/db/Recordset.h"
#include "core/db/Valores.h"
#include <QBoxLayout>
#include <QHeaderView>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QValidator>

namespace {
// Cuts the box's text at its limit: QLineEdit applies a validator's change to every
// change of the text, typed, pasted or set, and keeps the cursor it answers.
class LimiteCaracteres : public QValidator {
public:
    LimiteCaracteres(int maximo, QObject* padre) : QValidator(padre), maximo_(maximo) {}
    State validate(QString& texto, int& pos) const override {
        if (Valores::Caracteres(texto) > maximo_) {
            texto = Valores::CortaCaracteres(texto, maximo_);
            pos = qMin(pos, int(texto.size()));
        }
        return Acceptable;
    }

private:
    int maximo_;
};
}  // namespace

BotonesDialogo AgregaBotones(QWidget* ventana, QBoxLayout* l, const QString& textoOk, const QString& tipOk,
                             const QString& tipSalir) {
    auto* b = new QHBoxLayout;
    auto* ok = new QPushButton(textoOk, ventana);
    ok->setObjectName(QStringLiteral("Bt_Ok"));
    ok->setDefault(true);
    if (!tipOk.isEmpty()) ok->setToolTip(tipOk);
    auto* salir = new QPushButton(QStringLiteral("Salir"), ventana);
    salir->setObjectName(QStringLiteral("Bt_Salir"));
    salir->setAutoDefault(false);
    if (!tipSalir.isEmpty()) salir->setToolTip(tipSalir);
    b->addStretch(1);
    b->addWidget(ok);
    b->addWidget(salir);
    l->addLayout(b);
    return {ok, salir};
}

void AgregaAvisoOtrasEstaciones(QWidget* ventana, QBoxLayout* l) {
    auto* aviso = new QLabel(
        QStringLiteral("¡¡  NO se deberá estar utilizando Valtemora en ningún otra estación de Trabajo   !!"), ventana);
    aviso->setWordWrap(true);
    aviso->setTextFormat(Qt::PlainText);
    aviso->setStyleSheet(QStringLiteral("color: #C00000; font-weight: bold"));
    l->addWidget(aviso);
}

QLineEdit* CajaPass(QWidget* padre, const QString& nombre, int maximo) {
    auto* c = new QLineEdit(padre);
    c->setObjectName(nombre);
    c->setEchoMode(QLineEdit::Password);
    c->setStyleSheet(QStringLiteral("lineedit-password-character: 42"));
    if (maximo > 0) LimitaCaracteres(c, maximo);
    return c;
}

QPushButton* Boton(QWidget* padre, const QString& nombre, const QString& texto) {
    auto* b = new QPushButton(texto, padre);
    b->setObjectName(nombre);
    b->setAutoDefault(false);
    return b;
}

QLineEdit* Caja(QWidget* padre, const QString& nombre, int maximo) {
    auto* c = new QLineEdit(padre);
    c->setObjectName(nombre);
    if (maximo > 0) LimitaCaracteres(c, maximo);
    return c;
}

QLabel* Etiqueta(QWidget* padre, const QString& nombre, const QString& texto) {
    auto* l = new QLabel(texto, padre);
    l->setObjectName(nombre);
    l->setTextFormat(Qt::PlainText);
    return l;
}

QLabel* TituloRejilla(QWidget* padre, const QString& texto) {
    QLabel* l = Etiqueta(padre, QStringLiteral("G_Aux_Caption"), texto);
    l->setAlignment(Qt::AlignCenter);
    return l;
}

QTableView* Rejilla(QWidget* padre, const QString& nombre, QAbstractItemView::SelectionBehavior seleccion) {
    auto* g = new QTableView(padre);
    g->setObjectName(nombre);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setSelectionBehavior(seleccion);
    g->verticalHeader()->setDefaultSectionSize(g->fontMetrics().height() + 4);
    return g;
}

ModeloRecordset* MuestraRecordset(QTableView* g, std::shared_ptr<Recordset> rs, QObject* dueno) {
    auto* m = new ModeloRecordset(rs, dueno);
    g->setModel(m);
    QObject::connect(g->selectionModel(), &QItemSelectionModel::currentChanged, dueno,
                     [rs](const QModelIndex& i) {
                         if (i.isValid()) rs->MueveA(i.row());
                     });
    return m;
}

void OrdenTabulador(const std::vector<QWidget*>& controles) {
    QWidget* anterior = nullptr;
    for (QWidget* w : controles) {
        if (anterior) QWidget::setTabOrder(anterior, w);
        anterior = w;
    }
}

int Pixeles(const QWidget* w, int twips) { return twips * w->logicalDpiX() / 1440; }

void LimitaCaracteres(QLineEdit* caja, int maximo) { caja->setValidator(new LimiteCaracteres(maximo, caja)); }

QDateEdit* CampoFecha(QWidget* padre, const QString& nombre, const QString& formato) {
    auto* f = new QDateEdit(padre);
    f->setObjectName(nombre);
    f->setCalendarPopup(true);
    f->setDisplayFormat(formato);
    f->setMinimumDate(Rutinas::PrimeraFechaCalendario());
    f->setMaximumDate(Rutinas::UltimaFechaCalendario());
    return f;
}
