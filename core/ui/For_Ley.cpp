/*
 * A frameless splash window, dark blue with white text, showing the program name, a version label
 * and the session's company name. MuestraYEspera centres it on the primary screen and then blocks
 * for the given time, painting it but ignoring input.
 */
#include "core/ui/For_Ley.h"
#include "core/Sesion.h"
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QScreen>
#include <QThread>
#include <QVBoxLayout>

For_Ley::For_Ley(const Entorno& e, QWidget* padre) : QWidget(padre, Qt::SplashScreen | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("For_Ley"));
    setFixedSize(520, 260);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(0x1F, 0x3A, 0x68));
    p.setColor(QPalette::WindowText, Qt::white);
    setPalette(p);
    auto* l = new QVBoxLayout(this);
    auto* nombre = new QLabel(QStringLiteral("<span style='font-size:36pt; font-weight:bold'>Valtemora®</span>"), this);
    nombre->setAlignment(Qt::AlignCenter);
    auto* version = new QLabel(QStringLiteral("V2.1"), this);
    version->setAlignment(Qt::AlignCenter);
    auto* empresa = new QLabel(e.sesion.V_NomEmpresa, this);
    empresa->setObjectName(QStringLiteral("L_Empres"));
    empresa->setAlignment(Qt::AlignCenter);
    // A company name of sixty letters is wider than the window: it goes on two lines.
    empresa->setWordWrap(true);
    QFont f = empresa->font();
    f.setPointSize(14);
    f.setBold(true);
    empresa->setFont(f);
    l->addStretch(1);
    l->addWidget(nombre);
    l->addWidget(version);
    l->addStretch(1);
    l->addWidget(empresa);
    l->addStretch(1);
}

void For_Ley::MuestraYEspera(int ms) {
    // Moves the window's centre onto the centre of the primary screen; with no primary screen the
    // window stays where it is.
    if (QScreen* s = QApplication::primaryScreen()) move(s->geometry().center() - rect().center());
    show();
    raise();
    // Paints at once, so the window appears before the wait begins.
    repaint();
    QElapsedTimer t;
    t.start();
    // The do-while handles events at least once, even when ms is zero or negative. The 20 ms
    // sleeps keep the loop from spinning, and the sleep is skipped once the time is up; ms = 1000
    // gives about fifty passes.
    do {
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        if (t.elapsed() < ms) QThread::msleep(20);
    } while (t.elapsed() < ms);
}
