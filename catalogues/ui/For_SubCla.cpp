#include "catalogues/ui/For_SubCla.h"
#include "catalogues/SubClasificaciones.h"
#include "core/ui/SesionPrograma.h"
#include "core/db/Conexion.h"
#include "catalogues/ui/ComunVentanas.h"
#include "core/Mod_Valtemora.h"
#include "core/Nombres.h"
#include "core/Sesion.h"
#include "core/db/ErrorBD.h"
#include "core/ui/Controles.h"
#include "core/ui/RelojArena.h"
#include "core/ui/Servicios.h"
#include <QCheckBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <optional>

using namespace VentanasCatalogo;

namespace {

struct DisenoPanel {
    const char* marca;
    const char* caption;
    const char* etiquetaConteo;
    const char* conteo;
    const char* letra;  // box names: T_C1, T_C1n, T_NC1 ...
    quint32 color;      // &HBBGGRR
};
constexpr DisenoPanel kPaneles[3] = {
    {"Ch_Cli", "Sub-Clasificación CLIENTES", "L_NCC", "T_TC", "C", 0x400000},
    {"Ch_Prv", "Sub-Clasificación PROVEEDORES", "L_NCV", "T_TV", "V", 0x4000},
    {"Ch_Pro", "Sub-Clasificación PRODUCTOS", "L_NCP", "T_TP", "P", 0xC0},
};

}  // namespace

For_SubCla::For_SubCla(const Entorno& e, QWidget* padre) : QDialog(padre), e_(e) {
    Sesion& s = e_.sesion;
    setObjectName(QStringLiteral("For_SubCla"));
    setWindowTitle(QStringLiteral("Generación Sub-Clasificaciones"));
    auto* l = new QVBoxLayout(this);
    QLabel* aviso = Etiqueta(
        this, QStringLiteral("Label1"),
        QStringLiteral("El Proceso Sub-Clasificará el campo [CLASIFICACION] de CLIENTES y PROVEEDORES, así como el "
                       "campo [LINEA] de PRODUCTOS, podrá hacerse las veces que sean necesarias, indicando: Posición "
                       "Inicial dentro del campo, Número de caracteres y Nombre por cada Sub-Clasificación."));
    aviso->setWordWrap(true);
    l->addWidget(aviso);

    Bt_Ok = nullptr;
    auto* filaPaneles = new QHBoxLayout;
    for (size_t i = 0; i < 3; ++i) {
        const DisenoPanel& d = kPaneles[i];
        Panel& p = paneles_[i];
        auto* marco = new QWidget(this);
        marco->setObjectName(QStringLiteral("Fr_%1").arg(QLatin1String(d.letra)));
        PonColorTexto(marco, ColorOle(d.color));
        auto* g = new QGridLayout(marco);
        p.marca = new QCheckBox(QString::fromUtf8(d.caption), marco);
        p.marca->setObjectName(QLatin1String(d.marca));
        g->addWidget(p.marca, 0, 0, 1, 4);
        p.etiquetaConteo = Etiqueta(marco, QLatin1String(d.etiquetaConteo), QStringLiteral("Total Sub-Clasificaciones"));
        p.conteo = Caja(marco, QLatin1String(d.conteo), 0);
        g->addWidget(p.etiquetaConteo, 1, 0, 1, 3);
        g->addWidget(p.conteo, 1, 3);
        g->addWidget(Etiqueta(marco, QString(), QStringLiteral("Pos.  Nº    Nombre")), 2, 1, 1, 3);
        const DisenoSubCls& diseno = DisenoDe(s, kClasesSubCls[i]);
        p.valorConteo = diseno.num;
        p.conteo->setText(QString::number(diseno.num));
        const QString letra = QLatin1String(d.letra);
        for (int k = 1; k <= 5; ++k) {
            g->addWidget(Etiqueta(marco, QString(), QStringLiteral("Sub %1").arg(k)), 2 + k, 0);
            QLineEdit*& ini = p.ini[size_t(k - 1)];
            QLineEdit*& lon = p.lon[size_t(k - 1)];
            QLineEdit*& tit = p.titulo[size_t(k - 1)];
            ini = Caja(marco, QStringLiteral("T_%1%2").arg(letra).arg(k), 1);
            lon = Caja(marco, QStringLiteral("T_%1%2n").arg(letra).arg(k), 1);
            tit = Caja(marco, QStringLiteral("T_N%1%2").arg(letra).arg(k), 10);
            ini->setMaximumWidth(ini->fontMetrics().horizontalAdvance(QStringLiteral("MM")) + 10);
            lon->setMaximumWidth(ini->maximumWidth());
            ini->setText(QString::number(diseno.ini[size_t(k)]));
            lon->setText(QString::number(diseno.lon[size_t(k)]));
            tit->setText(TituloSubCls(*s.Cn_Base, letra, k));
            g->addWidget(ini, 2 + k, 1);
            g->addWidget(lon, 2 + k, 2);
            g->addWidget(tit, 2 + k, 3);
        }
        // The count is not edited here: it is written back as it was read.
        p.etiquetaConteo->hide();
        p.conteo->hide();
        connect(p.marca, &QCheckBox::toggled, this, [this](bool si) { marcadas_ += si ? 1 : -1; });
        filaPaneles->addWidget(marco);
    }
    l->addLayout(filaPaneles);

    Pr_Pro1 = new QProgressBar(this);
    Pr_Pro1->setObjectName(QStringLiteral("Pr_Pro1"));
    Pr_Pro1->setRange(0, 100);
    Pr_Pro1->setFormat(QStringLiteral("%p% Completado"));
    // Its room is kept while it is hidden: shown as the process runs, it takes none
    // from the boxes above it.
    ConservaLugar(Pr_Pro1);
    Pr_Pro1->hide();
    l->addWidget(Pr_Pro1);
    const BotonesDialogo b = AgregaBotones(this, l);
    Bt_Ok = b.ok;
    Bt_Salir = b.salir;
    connect(Bt_Ok, &QPushButton::clicked, this, &For_SubCla::Bt_Ok_Click);
    connect(Bt_Salir, &QPushButton::clicked, this, &For_SubCla::Bt_Salir_Click);

    // Tab order: the buttons, then each panel's check box, starts, lengths and titles.
    QWidget* anterior = Bt_Ok;
    auto sigue = [&](QWidget* w) {
        setTabOrder(anterior, w);
        anterior = w;
    };
    sigue(Bt_Salir);
    for (Panel& p : paneles_) {
        sigue(p.marca);
        sigue(p.conteo);
        for (size_t k = 0; k < 5; ++k) {
            sigue(p.ini[k]);
            sigue(p.lon[k]);
            sigue(p.titulo[k]);
        }
    }
    marcadas_ = 0;
    // The window opens on its first control, the clients' check box, as every working
    // window does: Space ticks it rather than pressing Aceptar, and Enter still presses
    // Aceptar, the default button.
    paneles_[0].marca->setFocus();
}

PanelDiseno For_SubCla::Leido(const Panel& p) const {
    PanelDiseno r;
    r.conteo = p.valorConteo;
    for (size_t k = 0; k < 5; ++k) {
        r.cajas[2 * k] = p.ini[k]->text();
        r.cajas[2 * k + 1] = p.lon[k]->text();
        r.titulos[k] = p.titulo[k]->text();
    }
    return r;
}

void For_SubCla::Avanza(int puntos) {
    Pr_Pro1->setValue(std::min(100, Pr_Pro1->value() + puntos));
    // The run does not return to the event loop: paint what it reached.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void For_SubCla::Bt_Ok_Click() {
    Sesion& s = e_.sesion;
    if (marcadas_ <= 0) {
        e_.srv.Error(this, QStringLiteral("Debe Seleccionar al menos una Sub-Clasificación a generar"));
        paneles_[0].marca->setFocus();
        return;
    }
    for (const Panel& p : paneles_) {
        if (!p.marca->isChecked()) continue;
        for (QLineEdit* tit : p.titulo)
            if (const auto separador = SeparadorEnTitulo(tit->text())) {
                e_.srv.Error(this, *separador);
                tit->setFocus();
                tit->selectAll();
                return;
            }
    }
    if (!e_.srv.Pregunta(this, QStringLiteral("¿Esta Ud. Seguro de Iniciar el proceso de Sub-Clasificación?"))) return;

    std::array<PanelDiseno, 3> leidos;
    std::array<const PanelDiseno*, 3> marcados{};
    std::array<bool, 3> marcas{};
    for (size_t i = 0; i < 3; ++i) {
        leidos[i] = Leido(paneles_[i]);
        marcas[i] = paneles_[i].marca->isChecked();
        if (marcas[i]) marcados[i] = &leidos[i];
    }
    {
        std::optional<RelojArena> reloj(std::in_place, this);
        Pr_Pro1->show();
        Pr_Pro1->setValue(1);
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        try {
            // The save of the layout and the generation are one action: an import under
            // way is waited for once, within one bound, and past it neither is made.
            PlazoEspera plazo;
            GrabaConfiguracion(*s.Cn_Base, marcados);
            LeeSubClasificaciones(s);
            ProcesaClasificaciones(*s.Cn_Base, marcas, {s.cli, s.prv, s.pro}, [this](int n) { Avanza(n); },
                                   filasPorLote_);
        } catch (const ErrorBD& e) {
            // The window and the pointer are given back before the person is told;
            // the rows written before the failure keep their new codes.
            reloj.reset();
            e_.srv.Error(this, QStringLiteral("Proceso de Sub-Clasificación NO terminado") + s.V_Salto + s.V_Salto +
                                   e.Mensaje());
            return;
        }
        Pr_Pro1->setValue(100);
    }
    e_.srv.Mensaje(this, QStringLiteral("Proceso de Sub-Clasificación ha terminado Exitosamente!!"),
                   QStringLiteral("Ok"), Icono::Exclamacion);
    accept();
}

void For_SubCla::Bt_Salir_Click() { reject(); }

QString For_SubCla::TextoInterrumpida(const Sesion& s) {
    return QStringLiteral(
               "El último proceso de Sub-Clasificación NO terminó: los códigos de Sub-Clasificación "
               "quedaron mezclados, unos nuevos y otros anteriores.") +
           s.V_Salto + s.V_Salto + QStringLiteral("Ejecute nuevamente el proceso de Sub-Clasificación.");
}

void For_SubCla::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // The first control is a check box, which shows no caret: its focus frame is drawn
    // from the start, as after a key, so the person sees where Space acts and does not
    // take the default button's frame for the focus.
    window()->setAttribute(Qt::WA_KeyboardFocusChange);
    if (avisado_) return;
    avisado_ = true;
    Sesion& s = e_.sesion;
    if (s.Cn_Base && s.Cn_Base->Abierta() && GeneracionInterrumpida(*s.Cn_Base))
        e_.srv.Mensaje(this, TextoInterrumpida(s), QStringLiteral("Msg"), Icono::Exclamacion);
}

void For_SubCla::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
        Bt_Salir->click();
        return;
    }
    QDialog::keyPressEvent(e);
}
