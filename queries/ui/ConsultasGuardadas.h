#pragma once
#include "core/ui/Entorno.h"
#include "queries/saved/RegistroConsulta.h"
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <memory>

// The "Abrir" and "Graba" buttons of a query builder: the save dialog with the
// query last opened proposed, the open dialog of the builder's family, and the
// loading of the chosen query. One per builder window (a child of it); the builder
// plugs in through its LadoConsulta; the dialogs get the builder's environment.
class ConsultasGuardadas : public QObject {
    Q_OBJECT
public:
    ConsultasGuardadas(const Entorno& e, std::unique_ptr<LadoConsulta> lado, QWidget* ventana);
    ~ConsultasGuardadas() override;

    // "Abrir": forgets the query last opened, shows the open dialog and loads the
    // chosen query into the emptied builder.
    void Abre();
    // "Graba": checks the query, then shows the save dialog with the name, comment
    // and date mode of the query last opened.
    void Graba();
    // Loads the family's query of that name into the builder: the builder is
    // emptied first; a missing row leaves it empty without a message; a row the
    // builder refuses shows "Imposible Abrir Consulta..." with the reason and leaves
    // it empty. True when the query was loaded.
    bool Coloca(const QString& nombre);

private:
    Entorno e_;
    std::unique_ptr<LadoConsulta> lado_;
    QPointer<QWidget> ventana_;
    // The query last opened (what the save dialog proposes).
    QString nomConsulta_, obsConsulta_;
    int tipoFechas_ = 0;
};

// Plugs the saved queries into a builder window through its side: the window's
// "Abrir" and "Graba" requests go to them.
template <class Ventana>
ConsultasGuardadas* ConectaConsultas(Ventana* ventana, std::unique_ptr<LadoConsulta> lado) {
    auto* c = new ConsultasGuardadas(ventana->Ent(), std::move(lado), ventana);
    QObject::connect(ventana, &Ventana::abrirPedido, c, &ConsultasGuardadas::Abre);
    QObject::connect(ventana, &Ventana::grabarPedido, c, &ConsultasGuardadas::Graba);
    return c;
}

// A builder's side of the saved queries over its window: each builder defines the
// members of LadoDe<its window> over its own query model and its record of a saved
// query (see LadoConsulta).
template <class Ventana>
class LadoDe : public LadoConsulta {
public:
    explicit LadoDe(Ventana* ventana) : w_(ventana) {}

    int TipoConsulta() const override;
    std::optional<QString> PreparaGrabacion() override;
    void LlenaRegistro(RegistroConsulta& r) const override;
    std::optional<QString> RevisaRegistro(const RegistroConsulta& r) const override;
    void ColocaRegistro(const RegistroConsulta& r, const QDate& hoy) override;
    RegistroConsulta Releido(const RegistroConsulta& r, const QDate& hoy) const override;
    void Limpia() override;
    QStringList TitulosFiltro() const override;
    QString SeparadoresFiltro() const override;

private:
    QPointer<Ventana> w_;
};

// Every builder's query keeps its filter rows in `filtros`; a row's caption is named
// by the titles it is made of, as typed in Descripciones.
template <class Ventana>
QStringList LadoDe<Ventana>::TitulosFiltro() const {
    QStringList r;
    for (const FiltroConsulta& f : FilasDe(w_->Consulta().filtros)) r << w_->TitulosDeFila(f);
    return r;
}
