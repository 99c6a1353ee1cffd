#include "catalogues/ui/VentanaCodigos.h"
#include "catalogues/ui/ComunVentanas.h"
#include "core/Nombres.h"
#include "core/Rutinas.h"
#include "core/Sesion.h"
#include "core/db/ErrorBD.h"
#include "core/db/Recordset.h"
#include "core/ui/AccionVentana.h"
#include "core/ui/Controles.h"
#include "core/ui/For_Ayuda.h"
#include "core/ui/Servicios.h"
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace VentanasCatalogo;

VentanaCodigos::VentanaCodigos(const Entorno& e, Catalogo catalogo, std::shared_ptr<Recordset> filas, QWidget* padre)
    : QDialog(padre), e_(e), f_(Familia(catalogo)), rs_(std::move(filas)) {
    Sesion& s = e_.sesion;
    setObjectName(QLatin1String(f_.edicion));
    setWindowTitle(QString::fromUtf8(f_.captionEdicion));
    auto* l = new QVBoxLayout(this);
    auto* g = new QGridLayout;
    T_Cla = Caja(this, QLatin1String(f_.cajaClave), f_.largoClave);
    L_Nom = Etiqueta(this, QLatin1String(f_.etiquetaNombreEdicion), QString());
    L_Clasif = Etiqueta(this, QStringLiteral("L_Clasif"), QString());
    g->addWidget(Etiqueta(this, QStringLiteral("L_Clave"), QStringLiteral("Clave")), 0, 0);
    g->addWidget(T_Cla, 0, 1, 1, 2);
    g->addWidget(L_Nom, 0, 3);
    g->addWidget(Etiqueta(this, QStringLiteral("L_CapClasif"), QString::fromUtf8(f_.captionClasificacion)), 1, 0);
    g->addWidget(L_Clasif, 1, 1, 1, 3);
    for (int k = 1; k <= 8; ++k) {
        const size_t i = size_t(k - 1);
        L_C[i] = Etiqueta(this, QStringLiteral("L_C_%1").arg(k - 1), QString());
        T_Cls[i] = Caja(this, QStringLiteral("T_Cls%1").arg(k), 5);
        T_Cls[i]->setMaximumWidth(AnchoCodigo(T_Cls[i], 5));
        Bt_A[i] = Boton(this, QStringLiteral("Bt_A%1").arg(k), QStringLiteral("?"));
        Bt_A[i]->setMaximumWidth(Bt_A[i]->fontMetrics().horizontalAdvance(QStringLiteral("??")) + 16);
        L_Cls[i] = Etiqueta(this, QStringLiteral("L_Cls%1").arg(k), QString());
        g->addWidget(L_C[i], 1 + k, 0);
        g->addWidget(T_Cls[i], 1 + k, 1);
        g->addWidget(Bt_A[i], 1 + k, 2);
        g->addWidget(L_Cls[i], 1 + k, 3);
        connect(T_Cls[i], &QLineEdit::textChanged, this, [this, k] { T_Cls_Change(k); });
        connect(Bt_A[i], &QPushButton::clicked, this, [this, k] { Bt_A_Click(k); });
    }
    g->setColumnStretch(3, 1);
    l->addLayout(g);
    const BotonesDialogo b = AgregaBotones(this, l);
    Bt_Ok = b.ok;
    Bt_Salir = b.salir;
    connect(Bt_Ok, &QPushButton::clicked, this, &VentanaCodigos::Bt_Ok_Click);
    connect(Bt_Salir, &QPushButton::clicked, this, &VentanaCodigos::Bt_Salir_Click);

    std::vector<QWidget*> orden{T_Cla};
    orden.insert(orden.end(), T_Cls.begin(), T_Cls.end());
    orden.insert(orden.end(), {Bt_Ok, Bt_Salir});
    orden.insert(orden.end(), Bt_A.begin(), Bt_A.end());
    OrdenTabulador(orden);

    // The row as the list read it (a field without a value is empty text), each code
    // with its description. Descriptions or titles that cannot be read leave the
    // window unopened (the list shows why).
    T_Cla->setText(rs_->Texto(QLatin1String(f_.clave)));
    T_Cla->setEnabled(false);
    L_Nom->setText(rs_->Texto(QLatin1String(f_.nombre)));
    L_Clasif->setText(rs_->Texto(QLatin1String(f_.tercero)));
    for (int k = 1; k <= 8; ++k) {
        const QString codigo = rs_->Texto(CampoCodigo(f_, k));
        const QSignalBlocker bloqueo(T_Cls[size_t(k - 1)]);
        T_Cls[size_t(k - 1)]->setText(codigo);
        L_Cls[size_t(k - 1)]->setText(Descripcion(k, codigo));
    }
    // The codes the layout generates stay as they are: shown, not editable.
    const int conteo = VentanasCatalogo::DisenoDe(s, f_.clase).num;
    for (int k = 1; k <= 8; ++k) {
        const size_t i = size_t(k - 1);
        editable_[i] = !CodigoGenerado(conteo, k);
        T_Cls[i]->setEnabled(editable_[i]);
        Bt_A[i]->setEnabled(editable_[i]);
    }
    ColocaTitulos();
    for (size_t i = 0; i < 8; ++i)
        if (editable_[i]) {
            T_Cls[i]->setFocus();
            break;
        }
    resize(520, 360);
}

void VentanaCodigos::ColocaTitulos() {
    Sesion& s = e_.sesion;
    const QString letra = QLatin1String(f_.letra);
    for (int k = 1; k <= 8; ++k) L_C[size_t(k - 1)]->setText(TituloSubCls(*s.Cn_Base, letra, k));
}

QString VentanaCodigos::Descripcion(int k, const QString& codigo) const {
    if (Rutinas::Recorta(codigo).isEmpty()) return QString();
    return NombreSubCls(*e_.sesion.Cn_Base, QLatin1String(f_.letra), k, codigo);
}

void VentanaCodigos::T_Cls_Change(int k) {
    QString descripcion;
    AccionVentana(e_.srv, this, [&] { descripcion = Descripcion(k, T_Cls[size_t(k - 1)]->text()); });
    L_Cls[size_t(k - 1)]->setText(descripcion);
}

void VentanaCodigos::Bt_A_Click(int k) {
    QLineEdit* caja = T_Cls[size_t(k - 1)];
    if (!caja->isEnabled()) return;
    QString elegida;
    // A lookup that cannot be read has shown why; the box keeps its text.
    AccionVentana(e_.srv, this, [&] { elegida = MuestraAyuda(e_, this, f_.tipoAyuda, k); });
    // A pick replaces the whole text (its description follows); no pick leaves it.
    if (!elegida.isEmpty()) caja->setText(elegida);
    caja->setFocus();
    caja->selectAll();
}

void VentanaCodigos::Bt_Ok_Click() {
    Sesion& s = e_.sesion;
    std::array<QString, 8> textos;
    for (size_t i = 0; i < 8; ++i) textos[i] = T_Cls[i]->text();
    try {
        GrabaCodigos(*rs_, f_, textos, editable_);
    } catch (const ErrorConcurrencia& e) {
        // The list now shows the row as it is stored; editing on is pointless. Who
        // changed it is not known: this workstation's import may have done it too.
        e_.srv.Error(this,
                     QStringLiteral("Los códigos NO fueron grabados") + s.V_Salto + s.V_Salto +
                         (e.Eliminado() ? QStringLiteral("El registro fue eliminado después de leerse la lista.")
                                        : QStringLiteral("Sus códigos fueron cambiados después de leerse la lista.")));
        reject();
        return;
    } catch (const ErrorBD& e) {
        // Nothing written (a lock held elsewhere, a full disk): the window stays, to try again.
        e_.srv.Error(this, QStringLiteral("Los códigos NO fueron grabados") + s.V_Salto + s.V_Salto + e.Mensaje());
        return;
    }
    accept();
}

void VentanaCodigos::Bt_Salir_Click() { reject(); }

void VentanaCodigos::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
        Bt_Salir->click();
        return;
    }
    QDialog::keyPressEvent(e);
}
