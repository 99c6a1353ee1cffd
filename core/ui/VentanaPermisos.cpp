/*
 * Builds a permission dialog from a DisenoPermisos: a user caption, a two-column grid of options
 * and their flags, an optional notice and three buttons. The constructor reads the stored flags of
 * the shared recordset's current user into the window's own tabla_ through the design's carga
 * callback, then fills the grid from it. Bt_SiNo and a double-click flip a flag in tabla_ and show
 * the new value. Bt_Salir and a bare Esc save tabla_ through graba for the same recordset row and
 * close only when the save succeeds.
 */
#include "core/ui/VentanaPermisos.h"
#include "core/ui/AccionVentana.h"
#include "core/printing/ui/IGrid.h"
#include "core/printing/ui/Mod_ImpValtemora.h"
#include "core/db/Recordset.h"
#include "core/db/Omision.h"
#include "core/Usuarios.h"
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Fixed height in pixels given to every grid row as it is added.
constexpr int kAltoFila = 17;

// Key of the user at the recordset's current row, or an empty text when the recordset has no rows.
// A cursor past the last row is moved back to the first; since the recordset is shared, its other
// holders see that move too.
QString ClaveActual(Recordset& rs) {
    if (rs.Vacio()) return {};
    if (rs.FinDatos()) rs.Primero();
    return rs.Texto(QStringLiteral("F_ClaUsu"));
}
}  // namespace

VentanaPermisos::VentanaPermisos(const Entorno& e, const DisenoPermisos& diseno, std::shared_ptr<Recordset> usuarios,
                                 QWidget* padre)
    : QDialog(padre), e_(e), d_(diseno), Rs_Usuario(std::move(usuarios)) {
    setObjectName(QLatin1String(d_.nombre));
    setWindowTitle(QString::fromUtf8(d_.caption));

    auto* l = new QVBoxLayout(this);
    auto* cab = new QHBoxLayout;
    cab->addWidget(new QLabel(QStringLiteral("Usuario:"), this));
    L_ClaUsu = new QLabel(this);
    L_ClaUsu->setObjectName(QStringLiteral("L_ClaUsu"));
    cab->addWidget(L_ClaUsu, 1);
    l->addLayout(cab);

    G_Acc = new IGrid(this);
    G_Acc->setObjectName(QStringLiteral("G_Acc"));
    G_Acc->setEditTriggers(QAbstractItemView::NoEditTriggers);
    G_Acc->setSelectionBehavior(QAbstractItemView::SelectRows);
    G_Acc->setSelectionMode(QAbstractItemView::SingleSelection);
    G_Acc->horizontalHeader()->setSectionsClickable(false);
    QFont letra(QStringLiteral("Arial"));
    letra.setPointSizeF(8.25);
    G_Acc->setFont(letra);
    G_Acc->setStyleSheet(QStringLiteral("QTableView { color: #000040; selection-color: #E0E0E0; "
                                        "selection-background-color: #004040; }"));
    l->addWidget(G_Acc, 1);

    if (d_.aviso) {
        auto* aviso = new QLabel(QString::fromUtf8(d_.aviso), this);
        aviso->setObjectName(QStringLiteral("Label1"));
        aviso->setWordWrap(true);
        l->addWidget(aviso);
    }

    auto* b = new QHBoxLayout;
    Bt_SiNo = new QPushButton(QString::fromUtf8(d_.botonSiNo), this);
    Bt_SiNo->setObjectName(QStringLiteral("Bt_SiNo"));
    // Its caption runs to its last letter ("No"): a blank more on each side keeps it
    // off the frame.
    Bt_SiNo->setMinimumWidth(Bt_SiNo->sizeHint().width() + 2 * Bt_SiNo->fontMetrics().horizontalAdvance(QLatin1Char(' ')));
    Bt_Imprime = new QPushButton(QStringLiteral("Imprimir"), this);
    Bt_Imprime->setObjectName(QStringLiteral("Bt_Imprime"));
    // Only Bt_SiNo keeps QDialog's auto-default behaviour, so Enter toggles a flag instead of
    // printing or saving and closing.
    Bt_Imprime->setAutoDefault(false);
    Bt_Salir = new QPushButton(QStringLiteral("Salir"), this);
    Bt_Salir->setObjectName(QStringLiteral("Bt_Salir"));
    Bt_Salir->setAutoDefault(false);
    b->addWidget(Bt_SiNo);
    b->addStretch(1);
    b->addWidget(Bt_Imprime);
    b->addWidget(Bt_Salir);
    l->addLayout(b);
    // Starting width is the option column's width plus room for the 40-pixel Aut. column and the
    // margins.
    resize(d_.ancho + 140, 420);

    connect(Bt_SiNo, &QPushButton::clicked, this, &VentanaPermisos::Bt_SiNo_Click);
    connect(Bt_Imprime, &QPushButton::clicked, this, &VentanaPermisos::Bt_Imprime_Click);
    connect(Bt_Salir, &QPushButton::clicked, this, &VentanaPermisos::Bt_Salir_Click);
    connect(G_Acc, &QTableView::doubleClicked, this, &VentanaPermisos::Bt_SiNo_Click);

    // Load: the selected user's stored flags into this window's own table. A failure
    // goes to the caller: a window showing flags it could not read would save them.
    if (const auto banderas = LeeBanderas(*e_.sesion.Cn_Base, QLatin1String(d_.campo), ClaveActual(*Rs_Usuario)))
        d_.carga(tabla_, *banderas);
    // Repainting stays off while the grid is cleared and refilled, and is turned back on once
    // every row is in.
    G_Acc->setUpdatesEnabled(false);
    LimpiaIGrid(*G_Acc);
    G_Acc->AddCol(QStringLiteral("Opcion"), QString::fromUtf8(d_.encabezado), d_.ancho);
    G_Acc->AddCol(QStringLiteral("Aut"), QStringLiteral("Aut."), 40);
    // Grid row k shows tabla_.filas[k], and index 0 is never shown. n is capped at the last index
    // of filas so the loop stays in range. For example, Cuenta() 30 with 25 rows gives n = 24, and
    // an empty filas gives -1, so no rows.
    const int n = qMin(tabla_.Cuenta(), int(tabla_.filas.size()) - 1);
    for (int i = 1; i <= n; ++i) {
        // The row number from AddRow is counted from 1, as SetCellText takes it. QTableView's
        // setRowHeight takes the index counted from 0, hence fila - 1.
        const int fila = G_Acc->AddRow();
        G_Acc->setRowHeight(fila - 1, kAltoFila);
        // Column 1 holds element 3 of the row, with one leading blank. Column 2 holds element 2,
        // the flag.
        G_Acc->SetCellText(fila, 1, QLatin1Char(' ') + tabla_.filas[size_t(i)][3]);
        G_Acc->SetCellText(fila, 2, tabla_.filas[size_t(i)][2]);
    }
    G_Acc->setUpdatesEnabled(true);
}

VentanaPermisos::~VentanaPermisos() = default;

void VentanaPermisos::PonUsuario(const QString& clave) { L_ClaUsu->setText(clave); }

void VentanaPermisos::Bt_SiNo_Click() {
    int fila = G_Acc->CurRow();
    // A current row of 0 falls back to the first row. With an empty grid, RowCount is 0, so the
    // check below returns.
    if (fila == 0) fila = 1;
    if (fila > G_Acc->RowCount()) return;  // no rows to toggle
    // The flag is flipped in tabla_, which is what graba saves. The grid only shows the returned
    // text.
    const QString bandera = AlternaBandera(tabla_, fila);
    G_Acc->SetCellText(fila, 2, bandera);
    // Keeps the toggled row selected, including the first row when the fallback was taken.
    G_Acc->SetCurRow(fila);
}

void VentanaPermisos::Bt_Imprime_Click() {
    // Printing never stops the window.
    Omision::IntentaTodo(QStringLiteral("Impresión de los permisos"), [&] {
        // The first two print titles come from the design and the third is the user shown in the
        // caption.
        ImprimeIGrid(e_, this, *G_Acc,
                     {QString::fromUtf8(d_.titulo1), QString::fromUtf8(d_.titulo2), L_ClaUsu->text(), {}, {}, {}, {},
                      {}},
                     1);
    });
    // The cursor is unset after the attempt, whether printing succeeded or not.
    unsetCursor();
}

void VentanaPermisos::Bt_Salir_Click() {
    // Not saved: the window stays with its flags, to try again.
    if (!AccionVentana(e_.srv, this, [this] { d_.graba(*e_.sesion.Cn_Base, tabla_, ClaveActual(*Rs_Usuario)); }))
        return;
    accept();
}

void VentanaPermisos::keyPressEvent(QKeyEvent* e) {
    // Only a bare Esc is handled. It goes through Salir and saves, where QDialog's own Esc would
    // close without saving. Every other key keeps QDialog's handling.
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
        Bt_Salir->click();
        return;
    }
    QDialog::keyPressEvent(e);
}
