/*
 * Edits the company settings: name, tax id, data path, version, companies file, logo, and an
 * installer launch. The boxes open with the session's values. Acepta gathers them into
 * Configuracion::Datos, validates them (focusing the box the failure names), and saves them to
 * both connections. Only then does it copy them into the Sesion, rerun PreparaSesionValores, and
 * refresh the main window's caption and logo. rutaEmpresas_ and logo_ hold the last chosen files
 * and are where the file pickers start. A chosen logo is previewed in Image1 and in the main
 * window's background before anything is saved.
 */
#include "core/ui/For_Config.h"
#include "core/ui/SesionPrograma.h"
#include "core/ui/AccionVentana.h"
#include "core/ui/AvisoEspera.h"
#include "core/ui/Controles.h"
#include "core/Configuracion.h"
#include "core/db/ErrorBD.h"
#include "core/ui/For_Logo.h"
#include "core/ui/MDI_Main.h"
#include "core/Mod_Valtemora.h"
#include "core/ui/Servicios.h"
#include "core/Sesion.h"
#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
// A text box that opens with the value it edits.
QLineEdit* CajaCon(QWidget* padre, const QString& nombre, const QString& texto, int maximo = 0) {
    QLineEdit* c = Caja(padre, nombre, maximo);
    c->setText(texto);
    return c;
}
// A label no code looks up by name.
QLabel* Leyenda(QWidget* padre, const QString& texto) { return Etiqueta(padre, QString(), texto); }
}  // namespace

QString For_Config::RutaInstalador(const Sesion& s) { return s.RutaEnCarpeta(QStringLiteral("Firebird_ODBC.Exe")); }

For_Config::For_Config(const Entorno& e, MDI_Main* principal, QWidget* padre)
    : QDialog(padre ? padre : principal), e_(e), principal_(principal) {
    Sesion& s = e_.sesion;
    setObjectName(QStringLiteral("For_Config"));
    setWindowTitle(QStringLiteral("Configuración"));
    auto* l = new QVBoxLayout(this);

    auto* g = new QGridLayout;
    int f = 0;
    T_Empresa = CajaCon(this, QStringLiteral("T_Empresa"), s.V_NomEmpresa, 60);
    g->addWidget(Leyenda(this, QStringLiteral("Nombre de la Empresa:")), f, 0);
    g->addWidget(T_Empresa, f++, 1, 1, 2);
    g->addWidget(Leyenda(this, QStringLiteral(
                                    "<Ingrese NOMBRE de la empresa EXACTAMENTE como la tiene registrada en SAE® 5>")),
                 f++, 1, 1, 2);
    T_RFC = CajaCon(this, QStringLiteral("T_RFC"), s.V_RFC, 16);
    g->addWidget(Leyenda(this, QStringLiteral("RFC de la Empresa:")), f, 0);
    g->addWidget(T_RFC, f++, 1, 1, 2);
    g->addWidget(Leyenda(this, QStringLiteral(
                                    "<Ingrese RFC de la empresa EXACTAMENTE como la tiene registrada en SAE® 5>")),
                 f++, 1, 1, 2);
    g->addWidget(Leyenda(this, QStringLiteral(
                                    "Coloque aquí la ruta de datos EXACTAMENTE como la tiene especificada en el "
                                    "sistema SAE® 5")),
                 f++, 0, 1, 3);
    T_RutSAE = CajaCon(this, QStringLiteral("T_RutSAE"), s.V_RutaSAE);
    g->addWidget(T_RutSAE, f++, 0, 1, 3);

    g->addWidget(Leyenda(this, QStringLiteral("Seleccione Versión de SAE® ")), f, 0);
    Opt_SAE5 = new QRadioButton(QStringLiteral("Ver. SAE 5.0 FireBird®"), this);
    Opt_SAE5->setObjectName(QStringLiteral("Opt_SAE5"));
    // The button starts checked only when the stored version is 5; otherwise no version is
    // checked.
    Opt_SAE5->setChecked(s.V_VerSAE == 5);
    // The only version there is: once selected it cannot be cleared.
    (new QButtonGroup(this))->addButton(Opt_SAE5);
    g->addWidget(Opt_SAE5, f++, 1, 1, 2);

    g->addWidget(Leyenda(this, QStringLiteral("Seleccione Archivo [ Empresas.XML ] de SAE® 5")), f++, 0, 1, 3);
    rutaEmpresas_ = s.V_RutaEmpresas;
    T_RutEmp = CajaCon(this, QStringLiteral("T_RutEmp"), rutaEmpresas_);
    R_EmpSAE = Boton(this, QStringLiteral("R_EmpSAE"), QStringLiteral("?"));
    g->addWidget(T_RutEmp, f, 0, 1, 2);
    g->addWidget(R_EmpSAE, f++, 2);
    g->addWidget(Leyenda(this, QStringLiteral("<Empresas.XML>")), f++, 0, 1, 3);

    g->addWidget(Leyenda(this, QStringLiteral("Logotipo de la Empresa:")), f++, 0, 1, 3);
    logo_ = s.V_Logo;
    T_Logotipo = CajaCon(this, QStringLiteral("T_Logotipo"), logo_);
    R_Logotipo = Boton(this, QStringLiteral("R_Logotipo"), QStringLiteral("?"));
    g->addWidget(T_Logotipo, f, 0, 1, 2);
    g->addWidget(R_Logotipo, f++, 2);
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    // The preview has a fixed size, and MuestraImagen scales images into it keeping their
    // proportions.
    Image1->setFixedSize(132, 124);
    Image1->setAlignment(Qt::AlignCenter);
    Image1->setFrameShape(QFrame::StyledPanel);
    g->addWidget(Image1, f++, 0, 1, 3, Qt::AlignLeft);
    // A stored logo whose file is missing leaves the preview empty.
    if (ExisteArchivo(s.V_Logo)) MuestraImagen(s.V_Logo);

    g->addWidget(Leyenda(this, QStringLiteral("Driver ODBC")), f, 0);
    Bt_ODBC = Boton(this, QStringLiteral("Bt_ODBC"), QStringLiteral("Instalar"));
    g->addWidget(Bt_ODBC, f++, 1, Qt::AlignLeft);
    l->addLayout(g);

    const auto [ok, salir] = AgregaBotones(this, l);

    connect(ok, &QPushButton::clicked, this, &For_Config::Bt_Ok_Click);
    connect(salir, &QPushButton::clicked, this, &QDialog::reject);
    connect(Bt_ODBC, &QPushButton::clicked, this, &For_Config::Bt_ODBC_Click);
    connect(R_EmpSAE, &QPushButton::clicked, this, &For_Config::R_EmpSAE_Click);
    connect(R_Logotipo, &QPushButton::clicked, this, &For_Config::R_Logotipo_Click);
    T_Empresa->setFocus();
}

void For_Config::MuestraImagen(const QString& ruta) {
    QPixmap px;
    // A file that does not load clears the preview rather than leaving the earlier image.
    if (px.load(ruta))
        Image1->setPixmap(px.scaled(Image1->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    else
        Image1->clear();
}

void For_Config::Bt_Ok_Click() {
    // On a failure of the database the window stays as it is, to try again.
    AccionVentana(e_.srv, this, [this] { Acepta(); });
}

void For_Config::Acepta() {
    Sesion& s = e_.sesion;
    Configuracion::Datos d;
    d.empresa = T_Empresa->text();
    d.rfc = T_RFC->text();
    d.rutaSAE = T_RutSAE->text();
    d.rutaEmpresas = T_RutEmp->text();
    d.logo = T_Logotipo->text();
    // With the button unchecked the stored version is kept: a stored 0 stays 0.
    d.verSAE = Opt_SAE5->isChecked() ? 5 : s.V_VerSAE;

    // The boxes show the stored form once the name has passed its check.
    if (!Configuracion::Normaliza(d.empresa).isEmpty()) {
        T_Empresa->setText(Configuracion::Normaliza(d.empresa));
        T_RFC->setText(Configuracion::Normaliza(d.rfc));
    }
    if (const auto r = Configuracion::Valida(d)) {
        e_.srv.Mensaje(this, r->texto, r->etiqueta, r->icono);
        switch (r->campo) {
        case Configuracion::Campo::Empresa: T_Empresa->setFocus(); break;
        case Configuracion::Campo::RFC: T_RFC->setFocus(); break;
        case Configuracion::Campo::RutaSAE: T_RutSAE->setFocus(); break;
        case Configuracion::Campo::RutaEmpresas: T_RutEmp->setFocus(); break;
        }
        return;
    }

    try {
        // Saved to the base and work connections before the session is touched, so a failure
        // leaves every session value as it was.
        Configuracion::GrabaConfiguracion(*s.Cn_Base, *s.Cn_Trabajo, d);
    } catch (const ErrorBD& e) {
        // Nothing was saved: the background shows the stored logo again.
        if (principal_ && principal_->Logo()) principal_->Logo()->CargaLogo();
        // Any waiting notice is ended before the error box shows.
        TerminaAvisoEspera();
        e_.srv.Mensaje(this, QStringLiteral("Imposible grabar la Configuración") + s.V_Salto + s.V_Salto + e.Motivo(),
                       QStringLiteral("Error"), Icono::Critico);
        return;
    }
    // The name and tax id are kept in normalised form, the same form the boxes were given above.
    s.V_VerSAE = d.verSAE;
    s.V_Logo = d.logo;
    s.V_RutaSAE = d.rutaSAE;
    s.V_RutaEmpresas = d.rutaEmpresas;
    s.V_NomEmpresa = Configuracion::Normaliza(d.empresa);
    s.V_RFC = Configuracion::Normaliza(d.rfc);
    // Called after every field is set, so it works on the new values.
    PreparaSesionValores(s);
    if (principal_) {
        // The caption is rebuilt from the updated session.
        principal_->setWindowTitle(CaptionPrincipal(s));
        if (principal_->Logo()) principal_->Logo()->CargaLogo();
    }
    accept();
}

void For_Config::Bt_ODBC_Click() {
    // Started, not waited for; without the file nothing happens.
    const QString instalador = RutaInstalador(e_.sesion);
    // Only an existing regular file is started, and it is not waited for.
    if (EsArchivoRegular(instalador)) QProcess::startDetached(instalador, {});
}

void For_Config::R_EmpSAE_Click() {
    const QString r =
        e_.srv.ArchivoAbrir(this, QStringLiteral("Archivo de Empresas SAE® 5 <Empresas.XML>"),
                            QStringLiteral("Archivo de Empresas SAE® 5 (Empresas.XML Empresas.xml)"), rutaEmpresas_);
    // A cancelled picker returns an empty path, which leaves the box and rutaEmpresas_ as they
    // were.
    if (r.isEmpty()) return;
    rutaEmpresas_ = r;
    T_RutEmp->setText(rutaEmpresas_);
}

void For_Config::R_Logotipo_Click() {
    Sesion& s = e_.sesion;
    const QString r = e_.srv.ArchivoAbrir(this, QStringLiteral("Logotipo Empresa <.JPG>"),
                                          QStringLiteral("Imágenes (*.JPG *.BMP *.jpg *.bmp)"), logo_);
    if (r.isEmpty()) return;
    // The file is read as an image before it is accepted; a text file named with .jpg, for
    // example, is refused.
    if (QImageReader(r).read().isNull()) {
        e_.srv.Mensaje(this, QStringLiteral("El archivo <") + r + QStringLiteral("> no es una imagen válida"),
                       QStringLiteral("Msg"), Icono::Exclamacion);
        return;
    }
    logo_ = r;
    T_Logotipo->setText(logo_);
    MuestraImagen(logo_);
    // The background window shows the chosen logo at once, before anything is saved.
    if (principal_ && principal_->Logo()) {
        // s.V_Logo is swapped only for the CargaLogo call and then restored, so the session keeps
        // the saved logo until Acepta writes the new one.
        const QString guardado = s.V_Logo;
        s.V_Logo = logo_;
        principal_->Logo()->CargaLogo();
        s.V_Logo = guardado;
    }
}
