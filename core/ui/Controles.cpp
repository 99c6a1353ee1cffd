#include "core/ui/Controles.h"
#include "core/Rutinas.h"
#include "core/db/ModeloRecordset.h"
#include "core/db/Recordset.h"
#include "core/db/Valores.h"
#include <QApplication>
#include <QBoxLayout>
#include <algorithm>
#include <optional>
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
// Whatever was selected and wherever the cursor stood, the keys typed since are
// read as a whole date once they form one ("15/12/2026", "1/2/2026", "15-12-2026",
// "15122026"): the box shows that date, or, when no such date exists or it lies
// outside the permitted range, goes back to the date it showed before and marks
// the refusal in red until the next key, click or date, or until the focus leaves
// the box (disabling the box or its window takes the focus from it): the red speaks
// of the typing under way, never of the date the box holds.
class CajaFecha : public QDateEdit {
public:
    explicit CajaFecha(QWidget* padre) : QDateEdit(padre) {
        lineEdit()->installEventFilter(this);
        connect(this, &QDateEdit::dateChanged, this, [this] { QuitaRechazo(); });
    }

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
        tecleado_.clear();
    }
    void focusOutEvent(QFocusEvent* e) override {
        clicEnfoca_ = recienPaso_ = enDia_ = false;
        diaTecleado_ = 0;
        mesTecleado_.clear();
        tecleado_.clear();
        QuitaRechazo();
        QDateEdit::focusOutEvent(e);
    }
    // A part filled to its last digit passes on to the next part by itself; the
    // separator typed after it (as in "31/12/2024") is then already behind the
    // cursor and is swallowed, instead of skipping the part that follows. A day the
    // month shown does not have (31 while it shows November) is cut to that month's
    // last day as it is typed; the day typed comes back once the month and year
    // typed after it have it.
    void keyPressEvent(QKeyEvent* e) override {
        const bool tecla = Tecleo(e);
        if (!tecla) {
            // An erasure takes back the last key typed; any other key (a move, a
            // shortcut) places the cursor anew.
            if (e->key() == Qt::Key_Backspace && e->modifiers() == Qt::NoModifier) tecleado_.chop(1);
            else if (!EsModificador(e->key())) tecleado_.clear();
            TeclaEnPartes(e);
            return;
        }
        QuitaRechazo();
        if (tecleado_.isEmpty()) {
            antesDeTeclear_ = date();
            EmpiezaEnUnaParte();
        }
        tecleado_ += e->text();
        TeclaEnPartes(e);
        bool existe = false;
        const std::optional<QDate> fecha = FechaTecleada(tecleado_, &existe);
        if (!fecha) return;
        const QDate tecleada = *fecha;
        if (existe && tecleada >= minimumDate() && tecleada <= maximumDate()) {
            // Written anew also when it is the date held: the text may still show the
            // keys as Qt took them, which it does not rewrite for an unchanged date.
            setDate(tecleada);
            lineEdit()->setCursorPosition(lineEdit()->text().size());
            tecleado_.clear();  // what is typed next is read on its own
        } else {
            setDate(antesDeTeclear_);
            setSelectedSection(sectionAt(0));
            tecleado_.clear();
            MarcaRechazo();
        }
    }

    // A key as the date's parts take it: on a month by name, the month's own rule;
    // otherwise Qt's, with a full part passing on to the next and the day kept as typed.
    // Any sign typed between two parts ("15-12-2026", "15.12.2026") is the format's own
    // sign there, passing on to the next part; on the last part it is nothing (Qt would
    // take a dash in the year for a minus sign).
    void TeclaEnPartes(QKeyEvent* e) {
        if (MesEnTexto() && currentSection() == MonthSection && TecleaMes(e->text())) {
            e->accept();
            return;
        }
        mesTecleado_.clear();
        const QString texto = e->text();
        const bool digito = texto.size() == 1 && texto[0].isDigit();
        const bool separador =
            texto.size() == 1 && !texto[0].isLetterOrNumber() && !texto[0].isSpace() && texto[0].isPrint();
        if (separador && recienPaso_) {
            recienPaso_ = false;
            e->accept();
            return;
        }
        const int antes = currentSectionIndex();
        const Section parte = currentSection();
        if (separador) {
            const QString signo = SignoTras(antes);
            e->accept();
            if (signo.isEmpty()) return;
            if (signo != texto) {
                QKeyEvent propio(e->type(), signo[0].unicode(), e->modifiers(), signo.left(1));
                QDateEdit::keyPressEvent(&propio);
            } else {
                QDateEdit::keyPressEvent(e);
            }
        } else {
            QDateEdit::keyPressEvent(e);
        }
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
        if (o == lineEdit() && e->type() == QEvent::MouseButtonPress) {
            tecleado_.clear();
            QuitaRechazo();
        }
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
    // The sign the format writes after its part `indice` ("/" in "dd/MM/yyyy"), empty
    // after the last part.
    QString SignoTras(int indice) const {
        const QString f = displayFormat();
        int parte = -1;
        QChar letra;
        QString signo;
        for (const QChar c : f) {
            if (c == QLatin1Char('d') || c == QLatin1Char('M') || c == QLatin1Char('y')) {
                if (c != letra && ++parte > indice) return signo.trimmed().isEmpty() ? signo : signo.trimmed();
                letra = c;
            } else {
                letra = QChar();
                if (parte == indice) signo += c;
            }
        }
        return {};
    }

    // The format shows the month by its name ("MMM", "MMMM").
    bool MesEnTexto() const { return displayFormat().contains(QLatin1String("MMM")); }

    // A key that types a character into the box (not a move, an erasure, a shortcut).
    static bool Tecleo(const QKeyEvent* e) {
        if (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
        const QString t = e->text();
        return t.size() == 1 && t[0].isPrint() && !t[0].isSpace();
    }
    static bool EsModificador(int tecla) {
        return tecla == Qt::Key_Shift || tecla == Qt::Key_Control || tecla == Qt::Key_Alt || tecla == Qt::Key_Meta ||
               tecla == Qt::Key_AltGr || tecla == Qt::Key_CapsLock || tecla == Qt::Key_unknown;
    }

    // The first key typed after the cursor was placed goes into a whole part: the
    // first part when more than one is selected (the whole text, as after Ctrl+A),
    // where Qt would refuse it; the part the cursor stands in when it stands before
    // or among the part's digits, where Qt would push them aside, or after a full
    // part, where Qt would carry the key on to the next part. A cursor after a part
    // cut short by an erasure and a selection inside one part are left to Qt.
    void EmpiezaEnUnaParte() {
        const QLineEdit* e = lineEdit();
        const QString t = e->text();
        if (e->hasSelectedText()) {
            for (const QChar c : e->selectedText())
                if (!c.isLetterOrNumber()) {
                    setSelectedSection(sectionAt(0));
                    return;
                }
            return;
        }
        const int p = e->cursorPosition();
        int inicio = p;
        while (inicio > 0 && t[inicio - 1].isDigit()) --inicio;
        const bool alFinal = p > inicio && (p >= t.size() || !t[p].isLetterOrNumber());
        const int completa = currentSection() == YearSection ? 4 : 2;
        if (!alFinal || p - inicio >= completa) setSelectedSection(currentSection());
    }

    // The date the keys typed since the cursor was placed write, read in the order
    // of the format's parts: the parts apart by any one sign ("15/12/2026",
    // "1-2-2026") or all their digits together ("15122026"). Empty while they write
    // no whole date; existe says whether the date they write is one the calendar has.
    std::optional<QDate> FechaTecleada(const QString& t, bool* existe) const {
        QStringList partes;
        bool juntas = true;
        for (const QChar c : t) juntas = juntas && c.isDigit();
        if (juntas) {
            int desde = 0;
            for (int i = 0; i < sectionCount(); ++i) {
                const int ancho = sectionAt(i) == YearSection ? 4 : 2;
                partes << t.mid(desde, ancho);
                desde += ancho;
            }
            if (desde != t.size()) return std::nullopt;
        } else {
            QString parte;
            for (int i = 0; i <= t.size(); ++i) {
                if (i < t.size() && t[i].isDigit()) {
                    parte += t[i];
                    continue;
                }
                if (parte.isEmpty()) return std::nullopt;  // a sign that stands apart from no part
                partes << parte;
                parte.clear();
                if (i < t.size() && t[i].isLetter()) return std::nullopt;
            }
        }
        if (partes.size() != sectionCount()) return std::nullopt;
        int dia = 0, mes = 1, ano = 0;
        for (int i = 0; i < sectionCount(); ++i) {
            const QString& p = partes[i];
            switch (sectionAt(i)) {
            case DaySection:
                if (p.size() > 2) return std::nullopt;
                dia = p.toInt();
                break;
            case MonthSection:
                if (p.size() > 2) return std::nullopt;
                mes = p.toInt();
                break;
            case YearSection:
                if (p.size() != 4) return std::nullopt;
                ano = p.toInt();
                break;
            default:
                return std::nullopt;
            }
        }
        // A format without the day keeps the day shown, within the month typed.
        if (dia == 0 && !displayFormat().contains(QLatin1Char('d')))
            dia = std::min(antesDeTeclear_.day(), QDate(ano, std::clamp(mes, 1, 12), 1).daysInMonth());
        const QDate d(ano, mes, dia);
        *existe = d.isValid();
        return d.isValid() ? d : QDate(ano, 1, 1);
    }

    // A whole date typed and refused: the box in red until the next key, click or
    // date, or until the focus leaves it.
    void MarcaRechazo() {
        QPalette p = lineEdit()->palette();
        p.setColor(QPalette::Base, QColor(0xFF, 0xC8, 0xC8));
        p.setColor(QPalette::Text, QColor(0x90, 0x00, 0x00));
        lineEdit()->setPalette(p);
        rechazada_ = true;
        QApplication::beep();
    }
    void QuitaRechazo() {
        if (!rechazada_) return;
        rechazada_ = false;
        lineEdit()->setPalette(QPalette());
    }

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
    QString tecleado_;         // the characters typed since the cursor was last placed
    QDate antesDeTeclear_;     // the date shown before they were typed
    bool rechazada_ = false;   // the box shows a typed date refused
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

namespace {
// The width of a code of `caracteres` of the widest letters, and a blank after it.
int AnchoLetrasAnchas(const QFontMetrics& fm, int caracteres) {
    return std::max(fm.horizontalAdvance(QString(caracteres, QLatin1Char('W'))),
                    fm.horizontalAdvance(QString(caracteres, QLatin1Char('M')))) +
           fm.horizontalAdvance(QLatin1Char(' '));
}
}  // namespace

int AnchoCodigo(const QLineEdit* caja, int caracteres) {
    const QFontMetrics fm = caja->fontMetrics();
    QStyleOptionFrame op;
    op.initFrom(caja);
    const int marco = 2 * caja->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &op, caja);
    const QMargins m = caja->textMargins();
    // QLineEdit keeps two pixels on each side of its text.
    return AnchoLetrasAnchas(fm, caracteres) + 4 + marco + m.left() + m.right();
}

int AnchoCodigo(const QTableView* rejilla, int columna, int caracteres) {
    // An item view draws a cell's text inside a margin of the focus frame's width
    // plus one on each side.
    const int celda = 2 * (rejilla->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, rejilla) + 1);
    const QHeaderView* h = rejilla->horizontalHeader();
    int encabezado = 0;
    if (rejilla->model()) {
        const QString t = rejilla->model()->headerData(columna, Qt::Horizontal).toString();
        encabezado = h->fontMetrics().horizontalAdvance(t) + 2 * h->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, h);
    }
    return std::max(AnchoLetrasAnchas(rejilla->fontMetrics(), caracteres) + celda, encabezado);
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
