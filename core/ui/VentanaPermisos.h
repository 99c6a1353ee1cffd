#pragma once
#include "core/ui/Entorno.h"
#include "core/Sesion.h"
#include <QDialog>
#include <memory>

class Conexion;
class IGrid;
class QLabel;
class QPushButton;
class Recordset;

// The one design of the two permission windows: the menu options or the measures of
// the user selected in the user catalogue, as a yes/no list that is toggled, saved
// when leaving through Salir (or Esc) and printed. The window edits its own copy of
// the flags: the logged-in user's tables in the session are never touched.
struct DisenoPermisos {
    const char* nombre;        // the window's name
    const char* caption;
    const char* campo;         // F_Acceso or F_Cifras
    const char* encabezado;    // heading of the first column
    int ancho;                 // its width in pixels
    const char* botonSiNo;     // caption of Bt_SiNo
    const char* titulo1;       // print titles 1 and 2
    const char* titulo2;
    const char* aviso;         // notice label, or nullptr
    void (*carga)(TablaPermisos&, const QString&);
    bool (*graba)(Conexion&, const TablaPermisos&, const QString&);
};

class VentanaPermisos : public QDialog {
    Q_OBJECT
public:
    // Loads the flags of the current row's user of the shared users snapshot.
    VentanaPermisos(const Entorno& e, const DisenoPermisos& diseno, std::shared_ptr<Recordset> usuarios,
                    QWidget* padre);
    ~VentanaPermisos() override;

    // The caption of L_Caption: the selected user's key, set by the user catalogue.
    void PonUsuario(const QString& clave);

    void Bt_SiNo_Click();
    void Bt_Imprime_Click();
    // Saves the flags for the current row's user and closes.
    void Bt_Salir_Click();


protected:
    // Esc presses Salir, the cancel button; the close box saves nothing.
    void keyPressEvent(QKeyEvent* e) override;

private:
    Entorno e_;
    const DisenoPermisos& d_;
    std::shared_ptr<Recordset> Rs_Usuario;
    TablaPermisos tabla_;
    QLabel* L_ClaUsu;
    IGrid* G_Acc;
    QPushButton* Bt_SiNo;
    QPushButton* Bt_Imprime;
    QPushButton* Bt_Salir;
};
