// Valtemora: analysis of the information of an SAE company.
//   valtemora [--carpeta DIR]
// The program folder holds VALTEMORA.ZMR, DATOS/ and TMPVALTEMORA/: the --carpeta
// argument, else VALTEMORA_CARPETA, else the folder of the executable.
#include "app/Arranque.h"
#include "core/ui/For_RutSer.h"
#include "core/ui/MDI_Main.h"
#include "core/Rutinas.h"
#include "core/ui/RuedaConFoco.h"
#include "core/ui/SeleccionTexto.h"
#include "core/ui/Servicios.h"
#include "core/Sesion.h"
#include "app/Ventanas.h"
#include "core/ui/AjusteTitulos.h"
#include "core/Idioma.h"
#include "core/ui/AvisoEspera.h"
#include <QApplication>
#include <QDir>
#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <csignal>

namespace {
// The program's icon: a white V on the program's blue.
QIcon IconoPrograma() {
    QPixmap px(64, 64);
    px.fill(Qt::transparent);
    QPainter p(&px);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(0x1F, 0x3A, 0x68));
    p.setPen(Qt::NoPen);
    p.drawRoundedRect(QRectF(2, 2, 60, 60), 12, 12);
    QFont f = p.font();
    f.setBold(true);
    f.setPixelSize(44);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(px.rect(), Qt::AlignCenter, QStringLiteral("V"));
    return QIcon(px);
}
}  // namespace

int main(int argc, char** argv) {
    // A write past the file-size limit fails like a write to a full disk, and is
    // reported as one, instead of ending the program without a word.
    std::signal(SIGXFSZ, SIG_IGN);
    QApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("Valtemora"));
    PonEspanol(app);
    app.setWindowIcon(IconoPrograma());
    QString carpeta = QString::fromLocal8Bit(qgetenv("VALTEMORA_CARPETA"));
    const QStringList a = app.arguments();
    const int i = a.indexOf(QStringLiteral("--carpeta"));
    if (i >= 0 && i + 1 < a.size()) carpeta = a[i + 1];
    if (carpeta.isEmpty()) carpeta = QCoreApplication::applicationDirPath();

    ServiciosQt srv;
    Sesion sesion;
    sesion.carpeta = QDir(carpeta).absolutePath();
    srv.PonCarpetaPrograma(sesion.carpeta);
    Rutinas::InstalaSeleccionAlEnfocar(app);
    Rutinas::InstalaRuedaConFoco(app);
    InstalaAjusteTitulos(app);
    InstalaAvisoEspera();

    Arranque arranque;
    arranque.registraVentanas = RegistraVentanas;
    arranque.muestraRutSer = [](MDI_Main* m) {
        For_RutSer d(m->Ent(), m);
        d.exec();
        return d.Terminado();
    };
    MDI_Main* principal = Main(Entorno{sesion, srv}, arranque);
    if (!principal) return 1;
    return app.exec();
}
