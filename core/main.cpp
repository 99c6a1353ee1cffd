// Valtemora: analysis of the information of an SAE company.
//   valtemora [--carpeta DIR]
// The program folder holds VALTEMORA.ZMR, DATOS/ and TMPVALTEMORA/: the --carpeta
// argument, else VALTEMORA_CARPETA, else the folder of the executable.
#include "Arranque.h"
#include "For_RutSer.h"
#include "MDI_Main.h"
#include "Rutinas.h"
#include "Servicios.h"
#include "Sesion.h"
#include "Ventanas.h"
#include <QApplication>
#include <QDir>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("Valtemora"));
    QString carpeta = QString::fromLocal8Bit(qgetenv("VALTEMORA_CARPETA"));
    const QStringList a = app.arguments();
    const int i = a.indexOf(QStringLiteral("--carpeta"));
    if (i >= 0 && i + 1 < a.size()) carpeta = a[i + 1];
    if (carpeta.isEmpty()) carpeta = QCoreApplication::applicationDirPath();

    ServiciosQt srv;
    Sesion sesion;
    sesion.carpeta = QDir(carpeta).absolutePath();
    sesion.srv = &srv;
    PonSesion(&sesion);
    Rutinas::InstalaSeleccionAlEnfocar(app);

    Arranque arranque;
    arranque.registraVentanas = RegistraVentanas;
    arranque.muestraRutSer = [](MDI_Main* m) {
        For_RutSer d(m);
        d.exec();
        return d.Terminado();
    };
    MDI_Main* principal = Main(arranque);
    if (!principal) return 1;
    return app.exec();
}
