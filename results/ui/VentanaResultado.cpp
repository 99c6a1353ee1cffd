#include "results/ui/VentanaResultado.h"
#include "core/Mod_Valtemora.h"
#include "core/Sesion.h"
#include "core/db/Conexion.h"
#include "core/db/ErrorBD.h"
#include "core/db/Recordset.h"
#include "core/printing/ModeloResultado.h"
#include "core/printing/ui/IGrid.h"
#include "core/printing/ui/Mod_ImpValtemora.h"
#include "core/ui/Controles.h"
#include "core/ui/RelojArena.h"
#include "core/ui/Servicios.h"
#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace {

QString U(const char* s) { return QString::fromUtf8(s); }

QString Css(quint32 bgr) {
    return QStringLiteral("#%1%2%3")
        .arg(bgr & 0xFF, 2, 16, QLatin1Char('0'))
        .arg((bgr >> 8) & 0xFF, 2, 16, QLatin1Char('0'))
        .arg((bgr >> 16) & 0xFF, 2, 16, QLatin1Char('0'));
}

std::optional<QString> PideTextoQt(QWidget* padre, const QString& pregunta, const QString& caption,
                                   const QString& actual) {
    bool ok = false;
    const QString t = QInputDialog::getText(padre, caption, pregunta, QLineEdit::Normal, actual, &ok);
    if (!ok) return std::nullopt;
    return t;
}

QString FechaActualizacion() {
    // The main database may be closed (or unreadable) while a result is shown; the
    // label then shows the program's "no date".
    try {
        if (S().Cn_Base && S().Cn_Base->Abierta()) return LeeFechaAct();
    } catch (const ErrorBD&) {
    }
    return QStringLiteral("11/11/1111");
}

}  // namespace

VentanaResultado::VentanaResultado(Conexion& trabajo, const ConsultaResultado& c, Servicios& srv, QWidget* padre)
    : QDialog(padre), motor_(trabajo, c), cn_(trabajo), srv_(srv), pideTexto_(PideTextoQt) {
    setObjectName(motor_.Nombre());
    setWindowTitle(motor_.Caption());
    setModal(true);
    total_ = new ModeloResultado(this);
    niveles_ = new ModeloResultado(this);
    CreaControles();
    Abre();
}

VentanaResultado::~VentanaResultado() {
    // The grids let go of the models before they go.
    G_Gen->PonModelo(nullptr);
    G_Nivel->PonModelo(nullptr);
}

ModeloResultado& VentanaResultado::ModeloTotal() const { return *total_; }
ModeloResultado& VentanaResultado::ModeloNiveles() const { return *niveles_; }

QRect VentanaResultado::Twips(int x, int y, int w, int h) const {
    return QRect(Pixeles(this, x), Pixeles(this, y), Pixeles(this, w), Pixeles(this, h));
}

bool VentanaResultado::Protege(const std::function<void()>& f) {
    try {
        f();
        return true;
    } catch (const ErrorBD& e) {
        srv_.Mensaje(this, e.Mensaje(), QStringLiteral("Error"),
                     Icono::Critico);
        return false;
    } catch (const std::exception& e) {
        srv_.Mensaje(this, QString::fromUtf8(e.what()), QStringLiteral("Error"), Icono::Critico);
        return false;
    }
}

void VentanaResultado::CreaControles() {
    const TipoResultado tipo = motor_.Tipo();
    const bool anual = tipo == TipoResultado::Anual;
    QFont letra(QStringLiteral("Arial"));
    letra.setPointSizeF(8.25);
    setFont(letra);
    setAutoFillBackground(true);
    QPalette fondo = palette();
    fondo.setColor(QPalette::Window, Qt::white);
    setPalette(fondo);
    setFixedSize(Pixeles(this, 12885), Pixeles(this, 9345));

    auto boton = [&](const char* nombre, const QString& texto, QRect r) {
        auto* b = new QPushButton(texto, this);
        b->setObjectName(QLatin1String(nombre));
        b->setGeometry(r);
        b->setAutoDefault(false);
        return b;
    };
    auto etiqueta = [&](const char* nombre, const QString& texto, QRect r, const QString& estilo) {
        auto* l = new QLabel(texto, this);
        l->setObjectName(QLatin1String(nombre));
        l->setTextFormat(Qt::PlainText);
        l->setGeometry(r);
        l->setAlignment(Qt::AlignCenter);
        l->setStyleSheet(estilo);
        return l;
    };

    const int anchoGen = anual ? 8535 : tipo == TipoResultado::Comparativa ? 6255 : 8415;
    G_Gen = new IGrid(this);
    G_Gen->setObjectName(QStringLiteral("G_Gen"));
    G_Gen->setGeometry(tipo == TipoResultado::Conceptos ? Twips(120, 240, anchoGen, 615) : Twips(120, 120, anchoGen, 735));
    G_Gen->setStyleSheet(QStringLiteral("QTableView { color: %1; }").arg(Css(0x404040)));
    G_Gen->PonModelo(total_);
    G_Gen->setSelectionMode(QAbstractItemView::NoSelection);
    G_Gen->setFocusPolicy(Qt::NoFocus);

    L_FUAct = etiqueta("L_FUAct", QString(), Twips(120, 840, anchoGen, 285),
                       QStringLiteral("QLabel { color: %1; font-weight: bold; font-size: 9pt; border: 1px solid black; }").arg(Css(0x000080)));

    G_Nivel = new IGrid(this);
    G_Nivel->setObjectName(QStringLiteral("G_Nivel"));
    G_Nivel->setGeometry(Twips(120, 1200, 12615, 7215));
    {
        QPalette p = G_Nivel->palette();
        p.setColor(QPalette::Text, QColor(0, 64, 64));        // &H00404000
        p.setColor(QPalette::Highlight, QColor(0, 64, 64));   // &H00404000
        p.setColor(QPalette::HighlightedText, QColor(224, 224, 224));
        G_Nivel->setPalette(p);
    }
    G_Nivel->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    G_Nivel->PonModelo(niveles_);

    L_Msg = etiqueta("L_Msg", QStringLiteral("No Records Found !"), Twips(120, 1200, 12615, 375),
                     QStringLiteral("QLabel { color: %1; font-weight: bold; border: 1px solid black; }").arg(Css(0x000040)));
    L_Msg->hide();

    Bt_Tit = boton("Bt_Tit", QStringLiteral("TIT"), Twips(anual ? 10080 : 8640, 50, 375, 855));
    Bt_Tit->setToolTip(QStringLiteral("Teclear titulo del reporte"));
    if (!anual) Bt_Imp = boton("Bt_Imp", QStringLiteral("Imprimir"), Twips(9120, 50, 1335, 855));
    Bt_Excel = boton("Bt_Excel", QStringLiteral("Exportar"), Twips(10560, 50, 1335, 855));
    Ch_Tab = new QCheckBox(QStringLiteral(" Exp.      tipo Tabla"), this);
    Ch_Tab->setObjectName(QStringLiteral("Ch_Tab"));
    Ch_Tab->setGeometry(Twips(12000, 120, 855, 735));
    Ch_Tab->setStyleSheet(QStringLiteral("QCheckBox { background: white; color: %1; font-weight: bold; }").arg(Css(0x404000)));
    Ch_Tab->setChecked(true);

    if (anual) {
        etiqueta("Label1", QStringLiteral("Cifra "), Twips(8760, 120, 1215, 255),
                 QStringLiteral("QLabel { color: %1; border: 1px solid black; }").arg(Css(0x000040)));
        etiqueta("L_Cifra", motor_.Consulta().cifras[0], Twips(8760, 360, 1215, 375),
                 QStringLiteral("QLabel { background: white; color: %1; font-weight: bold; font-size: 9.75pt; border: 1px solid black; }")
                     .arg(Css(0x400040)));
    } else if (tipo == TipoResultado::Comparativa) {
        const ConsultaResultado& c = motor_.Consulta();
        const QString estilo =
            QStringLiteral("QLabel { background: white; color: %1; font-weight: bold; font-size: 7pt; border: 1px solid black; }").arg(Css(0x800000));
        etiqueta("L_F1", Valores::FechaPantalla(c.fi) + QStringLiteral(" A ") + Valores::FechaPantalla(c.ff),
                 Twips(6720, 120, 1815, 300), estilo);
        etiqueta("L_F2", Valores::FechaPantalla(c.fic) + QStringLiteral(" A ") + Valores::FechaPantalla(c.ffc),
                 Twips(6720, 480, 1815, 300), estilo);
        etiqueta("Label1", QStringLiteral("Vs."), Twips(6430, 300, 255, 255),
                 QStringLiteral("QLabel { background: white; color: %1; font-weight: bold; }").arg(Css(0x400040)));
    }

    // Order options and direction.
    int anchoOrdena = 6495, izqSentido = 6600, anchoSentido = 3015;
    switch (tipo) {
    case TipoResultado::Anual: anchoOrdena = 8295, izqSentido = 8400, anchoSentido = 1455; break;
    case TipoResultado::Conceptos: anchoOrdena = 6255, izqSentido = 6360, anchoSentido = 3255; break;
    case TipoResultado::Antiguedad: anchoOrdena = 6735, izqSentido = 6840, anchoSentido = 2895; break;
    default: break;
    }
    Fr_Ordena = new QGroupBox(QStringLiteral("Ordenar Por:"), this);
    Fr_Ordena->setObjectName(QStringLiteral("Fr_Ordena"));
    Fr_Ordena->setGeometry(Twips(120, 8520, anchoOrdena, 735));
    Fr_Ordena->setStyleSheet(QStringLiteral("QGroupBox { color: %1; font-weight: bold; }").arg(Css(0x000040)));
    auto* lo = new QHBoxLayout(Fr_Ordena);
    lo->setContentsMargins(4, 2, 4, 2);
    lo->setSpacing(4);
    Op_Orden = new QButtonGroup(this);
    const auto opciones = motor_.OpcionesOrden();
    for (int i = 0; i < int(opciones.size()); ++i) {
        auto* o = new QRadioButton(opciones[size_t(i)].titulo, Fr_Ordena);
        o->setObjectName(QStringLiteral("Op_Orden_%1").arg(i));
        o->setStyleSheet(QStringLiteral("QRadioButton { font-weight: normal; color: black; }"));
        o->setEnabled(opciones[size_t(i)].habilitada);
        o->setChecked(opciones[size_t(i)].marcada);
        Op_Orden->addButton(o, i);
        lo->addWidget(o);
        opciones_.push_back(o);
    }
    lo->addStretch();
    connect(Op_Orden, &QButtonGroup::idToggled, this, [this](int i, bool on) {
        if (on) Op_Orden_Click(i);
    });

    Fr_AsDes = new QGroupBox(QStringLiteral("De Manera:"), this);
    Fr_AsDes->setObjectName(QStringLiteral("Fr_AsDes"));
    Fr_AsDes->setGeometry(Twips(izqSentido, 8520, anchoSentido, 735));
    Fr_AsDes->setStyleSheet(QStringLiteral("QGroupBox { background: %1; }").arg(Css(0xE0E0E0)));
    auto* ls = new QHBoxLayout(Fr_AsDes);
    ls->setContentsMargins(4, 2, 4, 2);
    Op_AsDes = new QButtonGroup(this);
    const QStringList sentidos = motor_.TitulosSentido();
    for (int i = 0; i < 2; ++i) {
        auto* o = new QRadioButton(sentidos[i], Fr_AsDes);
        o->setObjectName(QStringLiteral("Op_AsDes_%1").arg(i));
        Op_AsDes->addButton(o, i);
        ls->addWidget(o);
    }
    Op_AsDes->button(1)->setChecked(true);

    Bt_Orden = boton("Bt_Orden", QStringLiteral("Ordenar"), Twips(anual ? 9960 : 9840, 8450, 1342, 855));
    Bt_Salir = boton("Bt_Salir", QStringLiteral("Salir"), Twips(11400, 8450, 1335, 855));

    connect(Bt_Tit, &QPushButton::clicked, this, &VentanaResultado::Bt_Tit_Click);
    if (Bt_Imp) connect(Bt_Imp, &QPushButton::clicked, this, &VentanaResultado::Bt_Imp_Click);
    connect(Bt_Excel, &QPushButton::clicked, this, &VentanaResultado::Bt_Excel_Click);
    connect(Bt_Orden, &QPushButton::clicked, this, &VentanaResultado::Bt_Orden_Click);
    connect(Bt_Salir, &QPushButton::clicked, this, &VentanaResultado::Bt_Salir_Click);
    connect(Ch_Tab, &QCheckBox::clicked, this, &VentanaResultado::Ch_Tab_Click);
}

void VentanaResultado::Abre() {
    L_FUAct->setText(U("Ultima Actualización:  ") + FechaActualizacion());
    bool hayTotal = false;
    const bool ok = Protege([&] {
        RelojArena reloj;
        motor_.Prepara();
        hayTotal = motor_.LeeTotal(*total_);
        if (hayTotal) motor_.VerNiveles(*niveles_);
    });
    if (!ok) {
        // Nothing of the result can be trusted: only "Salir" acts.
        EstadoVacio(false);
        return;
    }
    if (!hayTotal) EstadoVacio(true);
}

void VentanaResultado::EstadoVacio(bool mensaje) {
    vacio_ = true;
    G_Nivel->setVisible(!mensaje);
    L_Msg->setVisible(mensaje);
    for (QPushButton* b : {Bt_Tit, Bt_Imp, Bt_Excel, Bt_Orden})
        if (b) b->setEnabled(false);
    for (QAbstractButton* o : Op_Orden->buttons()) o->setEnabled(false);
    for (QAbstractButton* o : Op_AsDes->buttons()) o->setEnabled(false);
}

void VentanaResultado::Op_Orden_Click(int indice) {
    const auto opciones = motor_.OpcionesOrden();
    if (indice >= 0 && indice < int(opciones.size())) campoOrden_ = opciones[size_t(indice)].campo;
}

void VentanaResultado::Bt_Orden_Click() {
    if (vacio_) return;
    RelojArena reloj(this);
    auto* nuevo = new ModeloResultado(this);
    const bool ok = Protege([&] { motor_.Ordena(campoOrden_, Op_AsDes->checkedId() == 0, *nuevo); });
    if (!ok) {
        // The grid keeps the order it had.
        delete nuevo;
        return;
    }
    if (campoOrden_.isEmpty()) campoOrden_ = motor_.CampoOrden();
    ModeloResultado* viejo = niveles_;
    niveles_ = nuevo;
    G_Nivel->PonModelo(niveles_);
    delete viejo;
}

void VentanaResultado::Bt_Tit_Click() {
    const std::optional<QString> t =
        pideTexto_(this, motor_.PreguntaTitulo(), TituloMensaje(QStringLiteral("Titulo")), tituloUsuario_);
    tituloUsuario_ = t ? *t : QString();
}

QStringList VentanaResultado::PonTitulos() const { return motor_.Titulos(tituloUsuario_); }

void VentanaResultado::Bt_Imp_Click() {
    if (vacio_) return;
    // The report preview switches the printer to landscape for the wide layout and
    // back afterwards; it reports its own failures.
    ImprimeIGrid(this, *G_Nivel, PonTitulos(), 2);
}

void VentanaResultado::Bt_Excel_Click() {
    if (vacio_) return;
    const QString archivo = PideArchivoExcel(this);
    if (archivo.isEmpty()) return;
    const QStringList titulos = PonTitulos();
    bool escrito = false;
    if (Ch_Tab->isChecked()) {
        // Only the deepest level's rows, each with all its codes, its name and its
        // stored figures, in the order the grid shows.
        Protege([&] {
            RelojArena reloj;
            Recordset rs = motor_.LeeTabla();
            escrito = ExportaTabla(this, rs, *G_Nivel, titulos, motor_.Sobrante(), std::max(motor_.NumNiveles(), 1),
                                   archivo);
        });
    } else {
        escrito = ExportaIGrid(this, *G_Nivel, titulos, archivo);
    }
    // The routines have shown their own error when the workbook was not written.
    if (escrito) AvisaExportacion(this);
}

void VentanaResultado::Ch_Tab_Click() {
    if (Bt_Excel->isEnabled()) Bt_Excel->setFocus();
}

void VentanaResultado::Bt_Salir_Click() { done(QDialog::Accepted); }
