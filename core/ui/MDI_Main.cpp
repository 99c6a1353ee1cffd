#include "core/ui/MDI_Main.h"
#include "core/Accesos.h"
#include "core/ui/AccionVentana.h"
#include "core/ui/For_Acerca.h"
#include "core/ui/For_CamPas.h"
#include "core/ui/For_Logo.h"
#include "core/Mod_Valtemora.h"
#include "core/ui/Salida.h"
#include <QGuiApplication>
#include <QSessionManager>
#include "core/ui/RelojArena.h"
#include "core/ui/Servicios.h"
#include "core/ui/VentanaDesplazable.h"
#include "core/Sesion.h"
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QImage>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>

MDI_Main::MDI_Main(const Entorno& entorno, QWidget* padre) : QMainWindow(padre), entorno_(entorno) {
    setObjectName(QStringLiteral("MDI_Main"));
    setWindowTitle(QStringLiteral(" Valtemora® "));
    resize(1024, 720);

    area_ = new QMdiArea(this);
    area_->setObjectName(QStringLiteral("Area"));
    area_->setBackground(QColor(0x80, 0x80, 0x80));
    // A working window that closes hands the activation, and with it the focus it
    // kept, back to the window that was active before it: the one in front of the
    // rest, never the one opened first.
    area_->setActivationOrder(QMdiArea::ActivationHistoryOrder);
    setCentralWidget(area_);
    // The status line is there from the start, laid out and shown with the window: a
    // wait for another workstation paints in it at once, while the event loop does
    // not run.
    statusBar();
#if QT_CONFIG(sessionmanager)
    // The desktop session ends (logout, shutdown): as any close of this window. No
    // cancels the logout; otherwise the session manager is released before the
    // program ends.
    connect(qApp, &QGuiApplication::commitDataRequest, this, [this](QSessionManager& m) {
        const bool pregunta = m.allowsInteraction();
        if (!Cierra(pregunta, [&] {
                if (pregunta) m.release();
            }))
            m.cancel();
    });
#endif

    QMenuBar* barra = menuBar();
    QMenu* cat = barra->addMenu(QStringLiteral("&Catalogos"));
    cat->menuAction()->setObjectName(QStringLiteral("M_Catalogos"));
    Entrada(cat, QStringLiteral("M_CatCli"), QStringLiteral("Sub-Clasificaciones de &Clientes"), false);
    Entrada(cat, QStringLiteral("M_CatPrv"), QStringLiteral("Sub-Clasificaciones de Pro&veedores"), false);
    Entrada(cat, QStringLiteral("M_CatPro"), QStringLiteral("Sub-Clasificaciones de &Productos"), false);
    Separador(cat, QStringLiteral("CR1"));
    Entrada(cat, QStringLiteral("M_CatSub"), QStringLiteral("Descripciones de Sub-Clasificaciones"), false);
    Separador(cat, QStringLiteral("CR2"));
    Entrada(cat, QStringLiteral("M_CatUsu"), QStringLiteral("&Usuarios / Seguridad"), false);
    Separador(cat, QStringLiteral("CR3"));
    Entrada(cat, QStringLiteral("M_Salir"), QStringLiteral("&Salir de Valtemora®"), true);

    QMenu* rep = barra->addMenu(QStringLiteral("&Reporteador"));
    rep->menuAction()->setObjectName(QStringLiteral("M_Reporteador"));
    Entrada(rep, QStringLiteral("M_RepVen"), QStringLiteral("Información &Valtemora"), false);
    Separador(rep, QStringLiteral("RR1"));
    Entrada(rep, QStringLiteral("M_RepCxc"), QStringLiteral("Información &CXC/CXP"), false);

    QMenu* pro = barra->addMenu(QStringLiteral("&Procesos"));
    pro->menuAction()->setObjectName(QStringLiteral("M_Procesos"));
    Entrada(pro, QStringLiteral("M_ProImp"), QStringLiteral("&Importación de Información"), false);
    Separador(pro, QStringLiteral("PR1"));
    Entrada(pro, QStringLiteral("M_ProSub"), QStringLiteral("&Generación Sub-Clasificación"), false);
    Separador(pro, QStringLiteral("PR2"));
    Entrada(pro, QStringLiteral("M_ProDep"), QStringLiteral("&Depuración de Información"), false);
    Separador(pro, QStringLiteral("PR3"));
    Entrada(pro, QStringLiteral("M_ComBD"), QStringLiteral("&Compacta Base de Datos"), false);

    QMenu* cfg = barra->addMenu(QStringLiteral("Con&figuración"));
    cfg->menuAction()->setObjectName(QStringLiteral("Mnu_Config"));
    Entrada(cfg, QStringLiteral("M_Config"), QStringLiteral("&Parámetros Generales"), false);
    Separador(cfg, QStringLiteral("PR4"));
    Entrada(cfg, QStringLiteral("M_RutSer"), QStringLiteral("&Base de Datos Valtemora®"), false);
    Separador(cfg, QStringLiteral("PR5"));
    Entrada(cfg, QStringLiteral("M_ProCam"), QStringLiteral("Cambio de Contraseña"), false);

    QAction* acerca = barra->addAction(QStringLiteral("&Acerca de ..."));
    acerca->setObjectName(QStringLiteral("M_AyuAce"));
    menus_.insert(acerca->objectName(), acerca);
    connect(acerca, &QAction::triggered, this, [this] { Activa(QStringLiteral("M_AyuAce")); });

    toolbar_ = addToolBar(QStringLiteral("Toolbar1"));
    toolbar_->setObjectName(QStringLiteral("Toolbar1"));
    toolbar_->setMovable(false);
    toolbar_->setIconSize(QSize(32, 32));
    QStyle* e = style();
    BotonToolbar(QStringLiteral("Salir"), QStringLiteral("Salir de  Valtemora"),
                 e->standardIcon(QStyle::SP_DialogCloseButton), true);
    toolbar_->addSeparator();
    BotonToolbar(QStringLiteral("Ventas"), QStringLiteral("Reporteador Valtemora"),
                 e->standardIcon(QStyle::SP_FileDialogDetailedView), false);
    BotonToolbar(QStringLiteral("Cxc"), QStringLiteral("Información CXC/CXP"),
                 e->standardIcon(QStyle::SP_FileDialogContentsView), false);
    toolbar_->addSeparator();
    BotonToolbar(QStringLiteral("SubCla"), QStringLiteral("Descripción Sub-Clasificaciones"),
                 e->standardIcon(QStyle::SP_FileDialogListView), false);
    BotonToolbar(QStringLiteral("Clientes"), QStringLiteral("Sub-Clasificaciones de Clientes"),
                 e->standardIcon(QStyle::SP_DirHomeIcon), false);
    BotonToolbar(QStringLiteral("Provee"), QStringLiteral("Sub-Clasificaciones de Proveedores"),
                 e->standardIcon(QStyle::SP_DriveNetIcon), false);
    BotonToolbar(QStringLiteral("Productos"), QStringLiteral("Sub-Clasificaciones de Productos"),
                 e->standardIcon(QStyle::SP_DriveHDIcon), false);
    toolbar_->addSeparator();
    BotonToolbar(QStringLiteral("TOLV"), QStringLiteral("Acerca de Valtemora® V1.0"),
                 e->standardIcon(QStyle::SP_MessageBoxInformation), true);

    // The background window with the company logo: painted on the area's viewport
    // beneath the working windows, never one of them, so the area can never activate
    // or raise it over a working window, and clicks on it reach nothing.
    logo_ = new For_Logo(entorno_, area_->viewport());
    logo_->setAttribute(Qt::WA_TransparentForMouseEvents);
    logo_->setGeometry(area_->viewport()->rect());
    logo_->lower();
    logo_->show();
    area_->viewport()->installEventFilter(logo_);
}

QAction* MDI_Main::Entrada(QMenu* menu, const QString& nombre, const QString& texto, bool habilitada) {
    QAction* a = menu->addAction(texto);
    a->setObjectName(nombre);
    a->setEnabled(habilitada);
    menus_.insert(nombre, a);
    connect(a, &QAction::triggered, this, [this, nombre] { Activa(nombre); });
    return a;
}

void MDI_Main::Separador(QMenu* menu, const QString& nombre) {
    QAction* a = menu->addSeparator();
    a->setObjectName(nombre);
}

namespace {
// The icon of a toolbar button with a disabled look that cannot pass for a live
// button: the picture in grey at a third of its strength. The style's own disabled
// form of the program's grey pictures looks almost the same as the live one.
QIcon ConFormaApagada(const QIcon& icono) {
    QIcon r;
    for (int lado : {16, 20, 24, 32, 40, 48, 64}) {
        const QPixmap vivo = icono.pixmap(lado);
        if (vivo.isNull()) continue;
        QImage img = vivo.toImage().convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < img.height(); ++y) {
            auto* fila = reinterpret_cast<QRgb*>(img.scanLine(y));
            for (int x = 0; x < img.width(); ++x) {
                const int gris = 128 + qGray(fila[x]) / 2;
                fila[x] = qRgba(gris, gris, gris, qAlpha(fila[x]) / 3);
            }
        }
        r.addPixmap(vivo, QIcon::Normal);
        r.addPixmap(QPixmap::fromImage(img), QIcon::Disabled);
    }
    return r;
}
}  // namespace

QAction* MDI_Main::BotonToolbar(const QString& key, const QString& tooltip, const QIcon& icono, bool habilitado) {
    QAction* a = toolbar_->addAction(ConFormaApagada(icono), tooltip);
    a->setObjectName(QStringLiteral("Toolbar1_") + key);
    a->setToolTip(tooltip);
    a->setProperty("Key", key);
    a->setEnabled(habilitado);
    botones_.insert(key, a);
    connect(a, &QAction::triggered, this, [this, key] { Toolbar1_ButtonClick(key); });
    return a;
}

void MDI_Main::RegistraVentana(const QString& menu, Fabrica fabrica, bool modal) {
    ventanas_.insert(menu, {std::move(fabrica), modal});
}

void MDI_Main::HabilitaMenus() {
    const TablaPermisos& t = entorno_.sesion.V_Opciones;
    const int n = t.Cuenta();
    for (int i = 1; i <= n && i < int(t.filas.size()); ++i) {
        if (t.filas[i][2] != QStringLiteral("S")) continue;
        const QString nombre = t.filas[i][1].trimmed();
        if (QAction* a = menus_.value(nombre)) a->setEnabled(true);
        const QString key = BotonDeMenu(nombre);
        if (!key.isEmpty())
            if (QAction* b = botones_.value(key)) b->setEnabled(true);
    }
}

namespace {
// The control of a working window that takes the keys when it opens: the one the
// window gave the focus to, else the first of its tab order.
QWidget* ControlInicial(QWidget* w) {
    if (QWidget* f = w->focusWidget(); f && f != w && f->isVisible() && f->isEnabled()) return f;
    for (QWidget* c = w->nextInFocusChain(); c && c != w; c = c->nextInFocusChain())
        if (w->isAncestorOf(c) && c->isVisible() && c->isEnabled() && (c->focusPolicy() & Qt::TabFocus)) return c;
    return nullptr;
}
}  // namespace

QMdiSubWindow* MDI_Main::MuestraHija(const QString& nombre, const std::function<QWidget*()>& crea) {
    for (QMdiSubWindow* s : area_->subWindowList()) {
        if (s->widget() && s->widget()->objectName() == nombre) {
            s->showNormal();
            area_->setActiveSubWindow(s);
            return s;
        }
    }
    QWidget* w = crea();
    if (!w) return nullptr;
    w->setObjectName(nombre);
    w->setAttribute(Qt::WA_DeleteOnClose);
    // A window larger than the area scrolls; it is never squashed below its controls.
    HazDesplazable(w);
    QMdiSubWindow* s = area_->addSubWindow(w);
    s->setAttribute(Qt::WA_DeleteOnClose);
    w->show();
    AjustaAlArea(s, area_);
    area_->setActiveSubWindow(s);
    // The area gives the focus to the sub-window's frame when the window named no
    // control, and the frame passes the keys (Escape among them) to none of them.
    if (QWidget* f = QApplication::focusWidget(); !f || f == w || !w->isAncestorOf(f))
        if (QWidget* c = ControlInicial(w)) c->setFocus(Qt::OtherFocusReason);
    return s;
}

void MDI_Main::Activa(const QString& menu) {
    // Opening a window reads the databases: a failure is shown, the window is not
    // opened, and the entry can be chosen again.
    AccionVentana(entorno_.srv, this, [&] { AbreVentana(menu); });
}

void MDI_Main::AbreVentana(const QString& menu) {
    Sesion& s = entorno_.sesion;
    if (menu == QLatin1String("M_Salir")) {
        if (SalirSistema(entorno_, 1, this)) PonSaliendo();
        return;
    }
    if (menu == QLatin1String("M_AyuAce")) {
        For_Acerca d(this);
        EjecutaModal(d);
        return;
    }
    if (menu == QLatin1String("M_ProCam")) {
        For_CamPas d(entorno_, this);
        EjecutaModal(d);
        return;
    }
    if (menu == QLatin1String("M_ProImp") && s.V_VerSAE != 5) {
        entorno_.srv.Mensaje(this, QStringLiteral("Debe especificar versión de SAE® en [Configuración / Parámetros Generales]"),
                       QStringLiteral("Msg"), Icono::Critico);
        return;
    }
    auto it = ventanas_.find(menu);
    if (it == ventanas_.end()) return;  // a window this build does not have yet
    const Registro r = *it;
    if (r.modal) {
        std::unique_ptr<QWidget> w(r.fabrica(this));
        if (auto* d = qobject_cast<QDialog*>(w.get())) EjecutaModal(*d);
        return;
    }
    const QString nombre = QStringLiteral("Hija_") + menu;
    if (menu == QLatin1String("M_RepVen") || menu == QLatin1String("M_RepCxc")) {
        RelojArena reloj;
        MuestraHija(nombre, [&] { return r.fabrica(this); });
    } else {
        MuestraHija(nombre, [&] { return r.fabrica(this); });
    }
}

void MDI_Main::EjecutaModal(QDialog& d) {
    d.exec();
    RecobraActivacion();
}

void MDI_Main::RecobraActivacion() {
    // A modal window that closes right after its last message box leaves the window
    // manager nothing active to go back to: the box and then the window vanish while
    // it still hands the focus from one to the other, and the keys (the menus'
    // Alt+letter among them) reach no window until a click. The main window asks to
    // be the active window, and the focus goes back where it was: the control of the
    // active working window that had it, or that window itself.
    raise();
    activateWindow();
    if (QMdiSubWindow* s = area_->activeSubWindow(); s && s->widget()) {
        QWidget* f = s->widget()->focusWidget();
        (f ? f : s->widget())->setFocus(Qt::ActiveWindowFocusReason);
    }
}

void MDI_Main::Toolbar1_ButtonClick(const QString& key) {
    if (key == QLatin1String("Salir")) {
        if (SalirSistema(entorno_, 1, this)) PonSaliendo();
    } else if (key == QLatin1String("TOLV")) {
        Activa(QStringLiteral("M_AyuAce"));
    } else if (const QString menu = MenuDeBoton(key); !menu.isEmpty()) {
        Activa(menu);
    }
}

bool MDI_Main::Cierra(bool pregunta, const std::function<void()>& libera) {
    if (saliendo_) return true;
    if (pregunta && !PreguntaSalir(entorno_.srv, this)) return false;
    if (libera) libera();
    saliendo_ = true;
    SalirSistema(entorno_, 0, this);
    return true;
}

void MDI_Main::closeEvent(QCloseEvent* e) {
    if (Cierra(true)) e->accept();
    else e->ignore();
}
