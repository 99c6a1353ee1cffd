#pragma once
// What the tests of the import steps share: a program folder with its main
// database, a company file of the accounting system with rows made for the case,
// and the engine reading it.
#include "tests/import/ArchivosSAE.h"
#include "tests/fixtures/CarpetaMotor.h"
#include "core/FechaActualizacion.h"
#include "core/Resultado.h"
#include "core/Mod_Valtemora.h"
#include "core/db/Conexion.h"
#include "tools/GeneradorSAE.h"
#include "import/Importacion.h"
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

// The messages the runs hand back to their window, in order.
struct AvisosGrabados {
    std::vector<Resultado> mensajes;
    const Resultado& Ultimo() const { return mensajes.back(); }
};

// Runs the import as its window does: the outcome's message is kept, and the state
// comes back.
inline Importacion::Estado Corre(Importacion& imp, AvisosGrabados& avisos) {
    const Importacion::Fin f = imp.Ejecuta();
    if (f.aviso.HayMensaje()) avisos.mensajes.push_back(f.aviso);
    return f.estado;
}

// What a run takes from the program's setup for this folder: its company file and
// the program folder; with `guardados`, the sub-classification layouts stored in
// the main database, as start-up reads them. The rest as a fresh session has it.
inline EntornoImportacion EntornoDe(CarpetaMotor& c, bool guardados = false) {
    EntornoImportacion e;
    e.rutaSAE = c.sesion.V_RutaSAE;
    e.carpeta = c.sesion.carpeta;
    if (const auto d = guardados ? LeeSubClasificaciones(c.Base()) : std::nullopt) {
        e.cli = (*d)[0];
        e.prv = (*d)[1];
        e.pro = (*d)[2];
    }
    return e;
}

// A company file and an import engine on it over a program folder: CarpetaMotor for
// the engine's tests, CarpetaPrueba where the import window runs on it.
template <class Carpeta = CarpetaMotor>
class BancoImporta {
public:
    explicit BancoImporta(int empresa = 1) : empresa_(empresa) {
        carpeta.AbreBases();
        ruta = archivos.Ruta(QStringLiteral("EMPRE%1.FDB").arg(GeneradorSAE::Nombre(QString(), empresa)));
        auto w = EscritorSAE::Crea(ruta);
        w->CreaTablas(empresa);
        w->Cierra();
        carpeta.sesion.V_RutaSAE = ruta;
        imp.op.entorno = EntornoDe(carpeta);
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

    Carpeta carpeta;
    ArchivosSAE archivos;
    QString ruta;
    AvanceGrabado avance;
    AvisosGrabados avisos;
    Importacion imp{carpeta.Base(), &avance};

private:
    int empresa_;
    std::unique_ptr<EscritorSAE> escritor_;
};
