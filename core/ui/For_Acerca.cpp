/*
 * Builds the About dialog as a vertical stack: the product name in large bold styled text, the
 * version label L_Version, a two-line description, and a centred Salir button that accepts the
 * dialog.
 */
#include "core/ui/For_Acerca.h"
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

For_Acerca::For_Acerca(QWidget* padre) : QDialog(padre) {
    setObjectName(QStringLiteral("For_Acerca"));
    setWindowTitle(QStringLiteral(" Acerca de Valtemora"));
    auto* l = new QVBoxLayout(this);
    // QLabel detects the span as rich text, so its style sets the size, weight and colour.
    auto* nombre = new QLabel(QStringLiteral("<span style='font-size:24pt; font-weight:bold; color:#1F3A68'>"
                                             "Valtemora®</span>"),
                              this);
    nombre->setAlignment(Qt::AlignCenter);
    auto* version = new QLabel(QStringLiteral("V2.1"), this);
    version->setObjectName(QStringLiteral("L_Version"));
    version->setAlignment(Qt::AlignCenter);
    auto* texto = new QLabel(QStringLiteral("Análisis de ventas, compras, inventarios,\n"
                                            "cuentas por cobrar y por pagar de SAE®."),
                             this);
    texto->setAlignment(Qt::AlignCenter);
    auto* ok = new QPushButton(QStringLiteral("Salir"), this);
    ok->setObjectName(QStringLiteral("cmdOK"));
    // As the default button, Enter closes the box as well as a click.
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    l->addWidget(nombre);
    l->addWidget(version);
    l->addWidget(texto);
    l->addWidget(ok, 0, Qt::AlignHCenter);
}
