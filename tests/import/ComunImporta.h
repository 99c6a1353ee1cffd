#pragma once
// What the tests of the import steps share: a program folder with its main
// database, a company file of the accounting system with rows made for the case,
// and the engine reading it.
#include "tests/import/ArchivosSAE.h"
#include "tests/fixtures/CarpetaPrueba.h"
#include "core/db/Conexion.h"
#include "tools/GeneradorSAE.h"
#include "import/Importacion.h"
#include "import/ui/For_Importa.h"
#include <QStringList>
#include <memory>
#include <ostream>
#include <vector>

// Texts in failure messages as text.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

// Records what the run shows on the bar and the label.
struct AvanceGrabado : AvanceImportacion {
    std::vector<int> valores;
    QStringList estados;
    void Avance(int v) override { valores.push_back(v); }
    void Estado(const QString& t) override { estados << t; }
};

// Runs the import as its window does: the outcome's message goes to the recording
// services, and the state comes back.
inline Importacion::Estado Corre(Importacion& imp, Servicios& srv) {
    const Importacion::Fin f = imp.Ejecuta();
    if (f.aviso.HayMensaje()) srv.Mensaje(nullptr, f.aviso.mensaje, f.aviso.etiqueta, f.aviso.icono);
    return f.estado;
}

class BancoImporta {
public:
    explicit BancoImporta(int empresa = 1) : empresa_(empresa) {
        carpeta.AbreBases();
        ruta = archivos.Ruta(QStringLiteral("EMPRE%1.FDB").arg(GeneradorSAE::Nombre(QString(), empresa)));
        auto w = EscritorSAE::Crea(ruta);
        w->CreaTablas(empresa);
        w->Cierra();
        carpeta.sesion.V_RutaSAE = ruta;
        imp.op.entorno = EntornoDeSesion(carpeta.sesion);
    }

    // Rows of an accounting table of this company (written before the engine opens the file).
    void Fila(const QString& base, const QStringList& columnas, const std::vector<ValorSAE>& valores) {
        if (!escritor_) escritor_ = EscritorSAE::Abre(ruta);
        escritor_->Inserta(GeneradorSAE::Nombre(base, empresa_), columnas, valores);
    }
    void CierraEscritor() {
        if (escritor_) escritor_->Cierra();
        escritor_.reset();
    }

    // Opens the file for the engine, as the run does before its steps.
    Importacion& Abre() {
        CierraEscritor();
        imp.AbreFireBird(ruta);
        imp.V_NumEmp = GeneradorSAE::Nombre(QString(), empresa_);
        imp.V_Avance = 20;
        return imp;
    }

    Conexion& Base() { return *carpeta.sesion.Cn_Base; }
    // Rows of a statement on the main database, columns joined by '|' (Null as "<N>").
    QStringList Filas(const QString& sql, const Parametros& p = {}) {
        return FilasTexto(Base(), sql, p, QStringLiteral("<N>"));
    }
    QVariant Valor(const QString& sql, const Parametros& p = {}) { return Base().Valor(sql, p); }

    CarpetaPrueba carpeta;
    ArchivosSAE archivos;
    QString ruta;
    AvanceGrabado avance;
    Importacion imp{carpeta.Base(), &avance};

private:
    int empresa_;
    std::unique_ptr<EscritorSAE> escritor_;
};
