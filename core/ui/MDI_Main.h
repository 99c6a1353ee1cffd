#pragma once
#include "core/ui/Entorno.h"
#include <QHash>
#include <QMainWindow>
#include <functional>

class QAction;
class QDialog;
class QMdiArea;
class QMdiSubWindow;
class QToolBar;
class For_Logo;

// The program's main window: the menu tree and the toolbar that open every working
// window, the background window with the company logo.
class MDI_Main : public QMainWindow {
    Q_OBJECT
public:
    explicit MDI_Main(const Entorno& entorno, QWidget* padre = nullptr);

    // The environment and services start-up handed over; windows opened from the
    // menu get the same.
    const Entorno& Ent() const { return entorno_; }

    // Builds a working window. Child windows (modal = false) live inside the main
    // window, one instance each; modal dialogs are shown with exec().
    using Fabrica = std::function<QWidget*(MDI_Main*)>;
    void RegistraVentana(const QString& menu, Fabrica fabrica, bool modal);

    QMdiArea* Area() const { return area_; }  // kept for tests
    For_Logo* Logo() const { return logo_; }

    // Enables the permitted menu entries (and their toolbar buttons) from the
    // logged-in user's options; never disables anything.
    void HabilitaMenus();
    // Runs the handler of a menu entry as its click would.
    void Activa(const QString& menu);
    void Toolbar1_ButtonClick(const QString& key);
    // Shows a child window of this type once; asking again brings it to the front.
    QMdiSubWindow* MuestraHija(const QString& nombre, const std::function<QWidget*()>& crea);

    // Set while the program is ending: the close request no longer asks.
    void PonSaliendo() { saliendo_ = true; }

    // A close of the main window, the desktop session's end (logout, shutdown)
    // included: asks "¿Esta Ud. Seguro de Salir...?" when `pregunta` (the session
    // manager may forbid questions); on Yes, or without a question, calls `libera`
    // and then closes the main database, empties the work database and ends. False
    // when the person answered No: nothing changed.
    bool Cierra(bool pregunta, const std::function<void()>& libera = {});

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void AbreVentana(const QString& menu);
    // Shows a modal window opened from the menu and, once it is closed, makes the main
    // window the active one again (RecobraActivacion).
    void EjecutaModal(QDialog& d);
    // Makes the main window the active window, with the focus back in the active
    // working window.
    void RecobraActivacion();
    QAction* Entrada(QMenu* menu, const QString& nombre, const QString& texto, bool habilitada);
    void Separador(QMenu* menu, const QString& nombre);
    QAction* BotonToolbar(const QString& key, const QString& tooltip, const QIcon& icono, bool habilitado);

    Entorno entorno_;
    QMdiArea* area_;
    QToolBar* toolbar_;
    For_Logo* logo_ = nullptr;
    QHash<QString, QAction*> menus_;
    QHash<QString, QAction*> botones_;
    struct Registro {
        Fabrica fabrica;
        bool modal;
    };
    QHash<QString, Registro> ventanas_;
    bool saliendo_ = false;
};
