#include "core/ui/Controles.h"
#include "core/Rutinas.h"
#include "core/db/ModeloRecordset.h"
#include "core/db/Recordset.h"
#include "core/db/Valores.h"
#include <QBoxLayout>
#include <algorithm>
#include <QHeaderView>
#include <QDateEdit>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionFrame>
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

// A date box that takes a whole date typed after a click. The click that gives it
// the focus leaves the first part of the date (the day, or the month of a
// month-and-year box) selected, wherever in the box it landed, so "31/12/2024"
// typed fills day, month and year in turn; a click into a box that already has the
// focus places the cursor where it lands, to change one part alone.
class CajaFecha : public QDateEdit {
public:
    explicit CajaFecha(QWidget* padre) : QDateEdit(padre) { lineEdit()->installEventFilter(this); }

    // Room for the widest date the format shows (with a month by name, every month's:
    // "sept" is wider than the first and last months Qt measures) and a blank before
    // the arrow, so no date fills the box up to it.
    QSize sizeHint() const override {
        QSize r = QDateEdit::sizeHint();
        const QFontMetrics fm(lineEdit()->font());
        int medido = 0;
        for (const QDateTime& d : {minimumDateTime(), maximumDateTime()})
            medido = std::max(medido, fm.horizontalAdvance(textFromDateTime(d)));
        int ancho = medido;
        for (int mes = 1; mes <= 12; ++mes)
            ancho = std::max(ancho, fm.horizontalAdvance(locale().toString(QDate(2000, mes, 28), displayFormat())));
        r.rwidth() += ancho - medido + fm.horizontalAdvance(QLatin1Char(' '));
        return r;
    }
    // A layout never squeezes the box below the room its date takes.
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void focusInEvent(QFocusEvent* e) override {
        QDateEdit::focusInEvent(e);
        clicEnfoca_ = e->reason() == Qt::MouseFocusReason;
    }
    void focusOutEvent(QFocusEvent* e) override {
        clicEnfoca_ = recienPaso_ = enDia_ = false;
        diaTecleado_ = 0;
        mesTecleado_.clear();
        QDateEdit::focusOutEvent(e);
    }
    // A part filled to its last digit passes on to the next part by itself; the
    // separator typed after it (as in "31/12/2024") is then already behind the
    // cursor and is swallowed, instead of skipping the part that follows. A day the
    // month shown does not have (31 while it shows November) is cut to that month's
    // last day as it is typed; the day typed comes back once the month and year
    // typed after it have it.
    void keyPressEvent(QKeyEvent* e) override {
        if (MesEnTexto() && currentSection() == MonthSection && TecleaMes(e->text())) {
            e->accept();
            return;
        }
        mesTecleado_.clear();
        const QString texto = e->text();
        const bool digito = texto.size() == 1 && texto[0].isDigit();
        const bool separador = texto.size() == 1 && !texto[0].isLetterOrNumber() && !texto[0].isSpace() &&
                               texto[0].isPrint() && (displayFormat().contains(texto[0]) || MesEnTexto());
        if (separador && recienPaso_) {
            recienPaso_ = false;
            e->accept();
            return;
        }
        const int antes = currentSectionIndex();
        const Section parte = currentSection();
        QDateEdit::keyPressEvent(e);
        if (digito && parte == DaySection) {
            diaTecleado_ = (enDia_ ? diaTecleado_ * 10 : 0) + texto[0].digitValue();
            enDia_ = currentSection() == DaySection;
        } else if (!digito || parte != currentSection()) {
            enDia_ = false;
        }
        if (!digito && !separador) diaTecleado_ = 0;
        const bool paso = currentSectionIndex() != antes;
        recienPaso_ = digito && paso;
        const bool anoCompleto = currentSection() == YearSection && sectionText(YearSection).size() == 4;
        if (digito && diaTecleado_ > 0 && (paso || anoCompleto) && date().day() != diaTecleado_) {
            const QDate tecleada(date().year(), date().month(), diaTecleado_);
            if (tecleada.isValid() && tecleada >= minimumDate() && tecleada <= maximumDate()) {
                const Section sigue = currentSection();
                setDate(tecleada);
                if (paso) setSelectedSection(sigue);
            }
        }
    }
    // The press that gave the focus reaches the text after the focus: it selects the
    // first part instead of placing the cursor. In a box whose month is a name, a
    // click elsewhere selects the whole part it landed on, the month name or the
    // year, since a cursor inside a name can only spoil it.
    bool eventFilter(QObject* o, QEvent* e) override {
        if (o == lineEdit() && e->type() == QEvent::MouseButtonPress && clicEnfoca_) {
            clicEnfoca_ = false;
            recienPaso_ = enDia_ = false;
            diaTecleado_ = 0;
            mesTecleado_.clear();
            setSelectedSection(sectionAt(0));
            return true;
        }
        if (o == lineEdit() && e->type() == QEvent::MouseButtonRelease && MesEnTexto()) {
            const bool r = QDateEdit::eventFilter(o, e);
            recienPaso_ = false;
            mesTecleado_.clear();
            if (!lineEdit()->hasSelectedText()) setSelectedSection(currentSection());
            return r;
        }
        return QDateEdit::eventFilter(o, e);
    }

private:
    // The format shows the month by its name ("MMM", "MMMM").
    bool MesEnTexto() const { return displayFormat().contains(QLatin1String("MMM")); }

    static QString Simple(const QString& t) {
        QString r;
        for (const QChar c : t.normalized(QString::NormalizationForm_D))
            if (c.isLetter()) r += c.toLower();
        return r;
    }

    // The month of the date shown, the day kept inside it.
    void PonMes(int mes) {
        const QDate d = date();
        const QDate primero(d.year(), mes, 1);
        QDate nueva(d.year(), mes, std::min(d.day(), primero.daysInMonth()));
        nueva = std::clamp(nueva, minimumDate(), maximumDate());
        setDate(nueva);
        setSelectedSection(MonthSection);
    }

    // On to the part after the month, selected so that what is typed replaces it.
    void PasaDelMes() {
        mesTecleado_.clear();
        for (int i = 0; i + 1 < sectionCount(); ++i)
            if (sectionAt(i) == MonthSection) {
                setSelectedSection(sectionAt(i + 1));
                return;
            }
    }

    // A key typed on a month shown by its name: letters choose the month whose name
    // begins with them ("mar", "sep", "sept"), digits its number ("03", "3", "12"),
    // a separator or a digit after a name passes on to the year. Answers whether the
    // key was taken.
    bool TecleaMes(const QString& texto) {
        if (texto.size() != 1) return false;
        const QChar c = texto[0];
        const bool numeros = !mesTecleado_.isEmpty() && mesTecleado_[0].isDigit();
        if (c.isLetter()) {
            if (numeros) mesTecleado_.clear();
            const QLocale idioma = locale();
            for (const QString& prueba : {mesTecleado_ + c, QString(c)}) {
                const QString buscado = Simple(prueba);
                for (int m = 1; m <= 12; ++m) {
                    for (const QLocale::FormatType f : {QLocale::ShortFormat, QLocale::LongFormat}) {
                        if (!Simple(idioma.monthName(m, f)).startsWith(buscado) &&
                            !Simple(idioma.standaloneMonthName(m, f)).startsWith(buscado))
                            continue;
                        mesTecleado_ = prueba;
                        PonMes(m);
                        return true;
                    }
                }
            }
            return true;  // no month begins so: nothing changes
        }
        if (c.isDigit()) {
            if (!mesTecleado_.isEmpty() && !numeros) {
                PasaDelMes();
                return false;  // the digit goes to the year
            }
            const QString cifras = mesTecleado_ + c;
            const int mes = cifras.toInt();
            if (mes >= 1 && mes <= 12) PonMes(mes);
            else if (mes > 12) return true;
            mesTecleado_ = cifras;
            if (cifras.size() >= 2 || mes * 10 > 12) {
                PasaDelMes();
                recienPaso_ = true;
            }
            return true;
        }
        if (!c.isLetterOrNumber() && !c.isNull() && c.isPrint()) {
            if (recienPaso_) return false;  // swallowed by the day boxes' own rule
            PasaDelMes();
            return true;
        }
        return false;
    }

    QString mesTecleado_;  // the letters or digits typed on the month so far
    bool clicEnfoca_ = false;
    bool recienPaso_ = false;  // the last digit completed its part and moved on
    bool enDia_ = false;       // the last key was a digit of the day
    int diaTecleado_ = 0;      // the day as typed, 0 when none is being typed
};
}  // namespace

void ConservaLugar(QWidget* w) {
    QSizePolicy p = w->sizePolicy();
    p.setRetainSizeWhenHidden(true);
    w->setSizePolicy(p);
}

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
    ConservaLugar(l);
    return l;
}

QTableView* Rejilla(QWidget* padre, const QString& nombre, QAbstractItemView::SelectionBehavior seleccion) {
    auto* g = new QTableView(padre);
    g->setObjectName(nombre);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setSelectionBehavior(seleccion);
    g->verticalHeader()->setDefaultSectionSize(g->fontMetrics().height() + 4);
    ConservaLugar(g);
    return g;
}

void AnchoColumna(QTableView* g, int columna, int twips) {
    // The widest text of the column's cells as the view measures it (a grid's own
    // measure, reached through the view's public interface).
    const QAbstractItemView* vista = g;
    const int ancho = std::max({Pixeles(g, twips), vista->sizeHintForColumn(columna),
                                g->horizontalHeader()->sectionSizeHint(columna)});
    g->setColumnWidth(columna, ancho);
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

int AnchoCodigo(const QLineEdit* caja, int caracteres) {
    const QFontMetrics fm = caja->fontMetrics();
    const int texto = std::max(fm.horizontalAdvance(QString(caracteres, QLatin1Char('W'))),
                               fm.horizontalAdvance(QString(caracteres, QLatin1Char('M'))));
    QStyleOptionFrame op;
    op.initFrom(caja);
    const int marco = 2 * caja->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &op, caja);
    const QMargins m = caja->textMargins();
    // QLineEdit keeps two pixels on each side of its text.
    return texto + fm.horizontalAdvance(QLatin1Char(' ')) + 4 + marco + m.left() + m.right();
}

int AnchoCodigo(const QTableView* rejilla, int columna, int caracteres) {
    const QFontMetrics fm = rejilla->fontMetrics();
    const int texto = std::max(fm.horizontalAdvance(QString(caracteres, QLatin1Char('W'))),
                               fm.horizontalAdvance(QString(caracteres, QLatin1Char('M'))));
    // An item view draws a cell's text inside a margin of the focus frame's width
    // plus one on each side.
    const int celda = 2 * (rejilla->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, rejilla) + 1);
    const QHeaderView* h = rejilla->horizontalHeader();
    int encabezado = 0;
    if (rejilla->model()) {
        const QString t = rejilla->model()->headerData(columna, Qt::Horizontal).toString();
        encabezado = h->fontMetrics().horizontalAdvance(t) + 2 * h->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, h);
    }
    return std::max(texto + fm.horizontalAdvance(QLatin1Char(' ')) + celda, encabezado);
}

int Pixeles(const QWidget* w, int twips) { return twips * w->logicalDpiX() / 1440; }

void LimitaCaracteres(QLineEdit* caja, int maximo) { caja->setValidator(new LimiteCaracteres(maximo, caja)); }

QDateEdit* CampoFecha(QWidget* padre, const QString& nombre, const QString& formato) {
    auto* f = new CajaFecha(padre);
    f->setObjectName(nombre);
    f->setCalendarPopup(true);
    f->setDisplayFormat(formato);
    f->setMinimumDate(Rutinas::PrimeraFechaCalendario());
    f->setMaximumDate(Rutinas::UltimaFechaCalendario());
    return f;
}
