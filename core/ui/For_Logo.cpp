/*
 * A background widget showing a fixed title text with, above it, the picture named by the
 * session's V_Logo. It is installed as the event filter of its parent, so it follows that widget's
 * size and stays lowest among its siblings. CargaLogo can be called again to pick up a new V_Logo.
 */
#include "core/ui/For_Logo.h"
#include "core/Mod_Valtemora.h"
#include "core/Sesion.h"
#include <QEvent>
#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>

For_Logo::For_Logo(const Entorno& e, QWidget* padre) : QWidget(padre), e_(e) {
    setObjectName(QStringLiteral("For_Logo"));
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(0xF2, 0xF2, 0xEE));
    setPalette(p);
    auto* l = new QVBoxLayout(this);
    imagen_ = new QLabel(this);
    imagen_->setObjectName(QStringLiteral("Image1"));
    imagen_->setText(QStringLiteral("<span style='font-size:44pt; font-weight:bold; color:#1F3A68'>Valtemora®</span>"
                                    "<br><span style='font-size:14pt; color:#555'>Análisis de información de SAE®</span>"));
    imagen_->setAlignment(Qt::AlignCenter);
    logo_ = new QLabel(this);
    logo_->setObjectName(QStringLiteral("logo"));
    logo_->setAlignment(Qt::AlignCenter);
    l->addStretch(1);
    l->addWidget(logo_);
    l->addWidget(imagen_);
    l->addStretch(1);
    CargaLogo();
}

void For_Logo::CargaLogo() {
    QPixmap px;
    const QString ruta = e_.sesion.V_Logo;
    // The picture is scaled to fit within 420 by 260 and keeps its proportions: an 840 by 260 file
    // becomes 420 by 130.
    if (ExisteArchivo(ruta) && px.load(ruta))
        logo_->setPixmap(px.scaled(420, 260, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    else
        logo_->clear();
}

bool For_Logo::eventFilter(QObject* o, QEvent* e) {
    // Follow the size of the main window's area and stay behind the other windows.
    if (e->type() == QEvent::Resize || e->type() == QEvent::Show) {
        // Only the parent's own events move this widget; any other watched object is ignored.
        if (auto* vista = qobject_cast<QWidget*>(o); vista && vista == parentWidget()) {
            setGeometry(vista->rect());
            lower();
        }
    }
    // The base call returns false, so the event still reaches the watched widget.
    return QWidget::eventFilter(o, e);
}
