#pragma once
// A session of its own for print and export tests: recording services, a company
// name, a scratch folder, and grids built as the windows build them.
#include "core/db/Conexion.h"
#include "core/printing/ui/IGrid.h"
#include "tests/fixtures/ServiciosGrabados.h"
#include "core/Sesion.h"
#include "core/ui/Entorno.h"
#include <QDir>
#include <QImage>
#include <QTemporaryDir>

class EntornoImpresion {
public:
    EntornoImpresion() {
        sesion.carpeta = dir.path();
        sesion.V_NomEmpresa = QStringLiteral("EMPRESA DE PRUEBA");
    }

    // What a window hands the printing: this session and the recording services.
    Entorno Ent() { return {sesion, srv}; }

    QString Ruta(const QString& nombre) const { return QDir(dir.path()).filePath(nombre); }

    // A readable 200×100 picture as the company logo.
    void LogoBueno() {
        QImage img(200, 100, QImage::Format_RGB32);
        img.fill(Qt::darkBlue);
        img.save(Ruta(QStringLiteral("logo.png")));
        sesion.V_Logo = Ruta(QStringLiteral("logo.png"));
    }
    // A file that exists but is no picture.
    void LogoIlegible() {
        QFile f(Ruta(QStringLiteral("logo.jpg")));
        f.open(QIODevice::WriteOnly);
        f.write("esto no es una imagen");
        sesion.V_Logo = f.fileName();
    }

    Conexion& Cn() {
        if (!cn) cn = Conexion::Crea(Ruta(QStringLiteral("prueba.db")));
        return *cn;
    }

    QTemporaryDir dir;
    Sesion sesion;
    ServiciosGrabados srv;
    std::unique_ptr<Conexion> cn;
};

// Changes a grid's column (counted from 1) on the model behind it, where a result's
// presentation is set.
template <class Cambio>
void CambiaColumna(IGrid& g, int col, Cambio cambio) {
    auto& m = *static_cast<ModeloResultado*>(g.model());
    ColumnaResultado c = m.Columna(col - 1);
    cambio(c);
    m.PonColumna(col - 1, c);
}

inline QStringList Titulos(std::initializer_list<const char*> t) {
    QStringList r;
    for (const char* s : t) r << QString::fromUtf8(s);
    while (r.size() < 8) r << QString();
    return r;
}
