#include "import/Importacion.h"
#include "import/sae/AperturaSAE.h"
#include "core/db/Conexion.h"
#include "core/db/ErrorBD.h"
#include "core/db/Llaves.h"
#include "core/db/Omision.h"
#include "core/db/Valores.h"
#include "core/FechaActualizacion.h"
#include "core/Relaciones.h"
#include <QRegularExpression>
#include <cmath>
#include <stdexcept>

// ---- LoteEscritura -------------------------------------------------------------

// ---- AjustesPaso ------------------------------------------------------------------

AjustesPaso::AjustesPaso(Conexion& cn, const QStringList& ajustes) : cn_(cn) {
    static const QRegularExpression kAjuste(QStringLiteral("^\\s*PRAGMA\\s+([A-Za-z_.]+)\\s*=\\s*(\\S+)\\s*;?\\s*$"),
                                            QRegularExpression::CaseInsensitiveOption);
    try {
        for (const QString& a : ajustes) {
            const QRegularExpressionMatch m = kAjuste.match(a);
            if (!m.hasMatch()) throw std::invalid_argument("ajuste de importación sin forma PRAGMA nombre = valor");
            const QString nombre = m.captured(1);
            const QVariant antes = cn_.Valor(QStringLiteral("PRAGMA ") + nombre);
            cn_.EjecutaScript(a);
            anteriores_.prepend(QStringLiteral("PRAGMA %1 = %2").arg(nombre, antes.toString()));
        }
    } catch (...) {
        Devuelve();
        throw;
    }
}

void AjustesPaso::Devuelve() {
    // A closed connection has no settings to give back.
    for (const QString& a : anteriores_)
        Omision::Intenta(QStringLiteral("Ajustes de la base tras un paso"), [&] { cn_.EjecutaScript(a); });
    anteriores_.clear();
}

AjustesPaso::~AjustesPaso() { Devuelve(); }

// ---- Importacion ---------------------------------------------------------------

Importacion::Importacion(Conexion& base, AvanceImportacion* avance)
    : ajustesPaso(Conexion::AjustesImportacion(base.Ruta())), base_(base), avance_(avance) {}

Importacion::~Importacion() { CierraFireBird(); }

bool Importacion::NadaMarcado() const { return !(op.base || op.movimientos || op.facturas || op.compras || op.cxc || op.cxp); }

int Importacion::SumaPesos() const {
    return (op.base ? 5 : 0) + (op.movimientos ? 3 : 0) + (op.facturas ? 3 : 0) + (op.compras ? 2 : 0) + (op.cxc ? 2 : 0) +
           (op.cxp ? 2 : 0);
}

int Importacion::AvancePorPaso(int sumaPesos) {
    if (sumaPesos <= 0) return 1;
    // Half to even (12.5 gives 12), as the bar's share has always been rounded.
    const double exacto = 100.0 / sumaPesos;
    const double abajo = std::floor(exacto);
    const double resto = exacto - abajo;
    double r = resto > 0.5 ? abajo + 1 : resto < 0.5 ? abajo : (std::fmod(abajo, 2.0) == 0 ? abajo : abajo + 1);
    return std::max(1, static_cast<int>(r));
}

namespace {
QDate FechaMaxima(const EntornoImportacion& e) {
    return e.fechaMaxima.isValid() ? e.fechaMaxima : QDate(2100, 12, 31);
}
}  // namespace

void Importacion::AjustaFechas() {
    const QDate maxima = FechaMaxima(op.entorno);
    if (op.hasta > maxima) op.hasta = maxima;
    if (op.hastaCxc > maxima) op.hastaCxc = maxima;
}

std::optional<Importacion::FechasInvertidas> Importacion::RevisaFechas() const {
    const QDate maxima = FechaMaxima(op.entorno);
    const auto invertido = [&](const QDate& desde, const QDate& hasta, bool cxc,
                               const QString& que) -> std::optional<FechasInvertidas> {
        const QDate fin = hasta > maxima ? maxima : hasta;
        if (!desde.isValid() || !fin.isValid() || desde <= fin) return std::nullopt;
        return FechasInvertidas{
            cxc, ::Resultado::Falla(QStringLiteral("La fecha Desde: %1 es posterior a la fecha Hasta: %2 en el Rango de "
                                                   "Fechas de %3.")
                                            .arg(Valores::FechaPantalla(desde), Valores::FechaPantalla(fin), que) +
                                        op.entorno.salto + QStringLiteral("Corrija el Rango de Fechas, por Favor"))};
    };
    if (op.movimientos || op.facturas || op.compras)
        if (auto r = invertido(op.desde, op.hasta, false,
                               QStringLiteral("Movimientos al Inventario, Facturas y Compras")))
            return r;
    if (op.cxc || op.cxp) return invertido(op.desdeCxc, op.hastaCxc, true, QStringLiteral("Cuentas por Cobrar y por Pagar"));
    return std::nullopt;
}

void Importacion::IniciaAvance(qint64 numReg) {
    V_NumReg = numReg;
    V_RegPunto = numReg / std::max(1, V_Avance) + 1;
    V_Contador = 0;
}

void Importacion::CuentaFila() {
    ++V_Contador;
    if (V_Contador % V_RegPunto == 0) PonBarra(Pr_Pro1 + 1);
}

void Importacion::PonBarra(int valor) {
    Pr_Pro1 = valor;
    if (avance_) avance_->Avance(valor);
}

void Importacion::PonEstado(const QString& texto) {
    L_Msg = texto;
    if (avance_) avance_->Estado(texto);
}

namespace {
qint64 Cuenta(CursorSAE c) {
    if (!c.Siguiente()) return 0;
    return c.Entero(0).value_or(0);
}
}  // namespace

qint64 Importacion::CuentaFilas(const QString& desdeDonde) {
    return Cuenta(Cn_FireBird->Consulta(QStringLiteral("SELECT COUNT(*) ") + desdeDonde));
}

qint64 Importacion::CuentaFilas(const QString& desdeDonde, const QDate& desde, const QDate& hasta) {
    return Cuenta(Cn_FireBird->ConsultaRango(QStringLiteral("SELECT COUNT(*) ") + desdeDonde, desde, hasta));
}

void Importacion::AbreFireBird(const QString& ruta) {
    CierraFireBird();
    auto cn = std::make_unique<ConexionSAE>();
    try {
        cn->Abre(ruta);
    } catch (const ErrorSAE& e) {
        // The person reads the cause in Spanish; Firebird's own text goes to the log.
        SAE::AnotaError(QStringLiteral("Apertura de la Base de Datos de SAE®"), e);
        aviso_ = ::Resultado::Falla(SAE::MensajeApertura(e, ruta, op.entorno.salto), QStringLiteral("Msg"));
        return;
    }
    Cn_FireBird = std::move(cn);
    V_BaseAbierta = true;
}

QString Importacion::BuscaNumEmpresa() { return SAE::BuscaNumEmpresa(*Cn_FireBird); }

void Importacion::CierraFireBird() {
    V_Series.reset();
    V_Lotes.reset();
    if (Cn_FireBird) Cn_FireBird->Cierra();
    Cn_FireBird.reset();
}

void Importacion::QuitaRelaciones() { Relaciones::QuitaRelaciones(base_); }

std::optional<ErrorBD> Importacion::CreaRelaciones() {
    const std::optional<ErrorBD> falla = Relaciones::CreaRelaciones(base_);
    // A relation whose commit was refused (another workstation reading, a full disk)
    // can leave its transaction open; the run leaves none behind, or every later
    // write of the program would wait in it.
    base_.DeshaceAbierta();
    return falla;
}

bool Importacion::EmpiezaImportacion() {
    V_EnCurso.reset();
    if (!ProcesosPendientes::EsperaQueTermine(base_, ProcesosPendientes::kImportacion)) return false;
    auto enCurso = std::make_unique<ProcesosPendientes::EnCurso>(base_, ProcesosPendientes::kImportacion);
    // Another workstation took the lock between the wait and this run's mark.
    if (!enCurso->Propio()) return false;
    V_EnCurso = std::move(enCurso);
    return true;
}

void Importacion::Concluye() {
    GrabaFechaAct(base_);
    CompletaCatalogos();
    if (const std::optional<ErrorBD> falla = CreaRelaciones()) throw *falla;
    TerminaImportacion();
}

void Importacion::TerminaImportacion() {
    if (V_EnCurso) V_EnCurso->Termina();
    V_EnCurso.reset();
}

namespace {

// Number and text of a failure, as the messages of the program show them: a failed
// read of the accounting database at ruta by its cause (Firebird's text goes to the
// log, with what was being done).
QString TextoError(const std::exception& e, const QString& ruta, const QString& que) {
    if (auto* f = dynamic_cast<const ErrorSAE*>(&e)) {
        SAE::AnotaError(que, *f);
        return SAE::TextoLectura(*f, ruta);
    }
    if (auto* b = dynamic_cast<const ErrorBD*>(&e)) {
        if (b->DelMotor() || b->EsOcupada() || b->EsDisco()) return b->Motivo();
        return QString::number(b->Codigo()) + QStringLiteral(" - ") + b->Texto();
    }
    return QString::fromStdString(e.what());
}

}  // namespace

Importacion::Fin Importacion::Ejecuta() {
    const EntornoImportacion& ent = op.entorno;
    // The run is one action of the person: its waits for other workstations, however
    // many steps wait, add up to one bound.
    PlazoEspera plazo;
    AjustaFechas();
    // A range that starts after its end would import nothing of its information and
    // still store the import date: refused before anything is copied or written.
    if (const std::optional<FechasInvertidas> f = RevisaFechas()) return {Estado::Rechazado, f->aviso};
    V_Avance = AvancePorPaso(SumaPesos());
    // Another workstation's import under way: this one waits for it, and otherwise
    // copies and opens nothing.
    if (!ProcesosPendientes::EsperaQueTermine(base_, ProcesosPendientes::kImportacion)) return Ocupada();

    // Local copy of the accounting database.
    if (op.copiaLocal) {
        PonEstado(QStringLiteral("Preparando DB de FireBird®... Espere unos segundos por favor... "));
        const SAE::CopiaLocal copia = SAE::HazCopiaLocal(ent.rutaSAE, ent.carpeta);
        V_RutaLocal = copia.ruta;
        if (!copia.ok) {
            PonEstado(QString());
            return {Estado::NoAbierta, ::Resultado::Falla(SAE::MensajeCopia(copia, ent.salto), QStringLiteral("Msg"))};
        }
        V_RutaFB = V_RutaLocal;
    } else {
        V_RutaFB = ent.rutaSAE;
    }

    V_BaseAbierta = false;
    // A server may take up to its wait (ConexionSAE::EsperaServidor) to answer: the
    // window says so and is painted again meanwhile, and the label is cleared again
    // once the server answered, so the steps show what they showed.
    const bool servidor = ConexionSAE::EsRutaServidor(V_RutaFB);
    if (servidor)
        PonEstado(QStringLiteral("Conectando con el servidor de SAE®... Espere por favor... "));
    AbreFireBird(V_RutaFB);
    if (!V_BaseAbierta) {
        PonEstado(QString());
        return {Estado::NoAbierta, aviso_};
    }
    if (servidor) PonEstado(QString());

    try {
        V_NumEmp = BuscaNumEmpresa();
    } catch (const std::exception& e) {
        CierraFireBird();
        PonEstado(QString());
        return {Estado::NoAbierta,
                ::Resultado::Falla(TextoError(e, V_RutaFB, QStringLiteral("Búsqueda de la empresa")) + ent.salto +
                                       QStringLiteral("Imposible Abrir Base de Datos de Red"),
                                   QStringLiteral("Msg"))};
    }
    if (V_NumEmp.isEmpty()) {
        CierraFireBird();
        PonEstado(QString());
        return {Estado::NoAbierta, ::Resultado::Falla(SAE::MensajeSinEmpresa(ent.salto), QStringLiteral("Msg"))};
    }

    try {
        // A failure before the first step (writing the mark) names every step of the
        // run as not reached: whether they keep an earlier import's information is
        // known before the mark, and known again once the mark is this run's (another
        // workstation's import may end while this one waits for it).
        V_PasosImportados.clear();
        V_PasoEnCurso.clear();
        V_HuboAnterior = HuboImportacion(base_);
        if (!EmpiezaImportacion()) {
            CierraFireBird();
            return Ocupada();
        }
        V_HuboAnterior = HuboImportacion(base_);
        EjecutaPasos();
        CierraFireBird();
        Concluye();
    } catch (const std::exception& e) {
        const QString que = V_PasoEnCurso.isEmpty() ? QStringLiteral("Importación")
                                                    : QStringLiteral("Importación de ") + V_PasoEnCurso;
        const QString error = TextoError(e, V_RutaFB, que);
        CierraFireBird();
        // Whatever was imported keeps its keys and relations where its data allows
        // them; the mark stays (the information mixes two imports), and with it the
        // restore of a relation left out at the next start.
        CreaRelaciones();
        V_EnCurso.reset();
        return {Estado::Fallo, ::Resultado::Falla(MensajeFallo(error))};
    }

    PonBarra(100);
    return {Estado::Terminado, ::Resultado::Aviso(QStringLiteral("El proceso de Importación de Información ha finalizado"),
                                                  QStringLiteral("Msg"), Icono::Informacion)};
}

Importacion::Fin Importacion::Ocupada() {
    PonEstado(QString());
    return {Estado::NoAbierta, ::Resultado::Aviso(ErrorBD::TextoImportando(), QStringLiteral("Msg"), Icono::Exclamacion)};
}

namespace {

const char* const kPasoCatalogos = "Catálogos";
const char* const kPasoConceptos = "Conceptos";
const char* const kPasoMovimientos = "Movimientos al Inventario";
const char* const kPasoFacturas = "Facturas";
const char* const kPasoCompras = "Compras";
const char* const kPasoCxc = "CXC";
const char* const kPasoCxp = "CXP";

QString NombrePaso(const char* nombre) { return QString::fromUtf8(nombre); }

}  // namespace

QStringList Importacion::PasosDeLaCorrida() const {
    QStringList r;
    if (op.base) r << NombrePaso(kPasoCatalogos);
    r << NombrePaso(kPasoConceptos);
    if (op.movimientos) r << NombrePaso(kPasoMovimientos);
    if (op.facturas) r << NombrePaso(kPasoFacturas);
    if (op.compras) r << NombrePaso(kPasoCompras);
    if (op.cxc) r << NombrePaso(kPasoCxc);
    if (op.cxp) r << NombrePaso(kPasoCxp);
    return r;
}

QString Importacion::MensajeFallo(const QString& error) const {
    const QString& salto = op.entorno.salto;
    QStringList anteriores;
    QString aMedias;
    for (const QString& p : PasosDeLaCorrida()) {
        if (V_PasosImportados.contains(p)) continue;
        // A catalogue step writes by key and keeps what it wrote before the failure.
        if (p == V_PasoEnCurso && p == NombrePaso(kPasoCatalogos)) aMedias = p;
        else anteriores << p;
    }
    QString t = error + salto + salto + QStringLiteral("El proceso de Importación de Información NO terminó.");
    if (!V_PasosImportados.isEmpty())
        t += salto + QStringLiteral("Información importada: ") + V_PasosImportados.join(QStringLiteral(", ")) +
             QLatin1Char('.');
    if (!aMedias.isEmpty())
        t += salto + QStringLiteral("Importada sólo en parte (se conserva lo importado antes del error): ") + aMedias +
             QLatin1Char('.');
    if (!anteriores.isEmpty())
        t += salto +
             (V_HuboAnterior ? QStringLiteral("Conservan la información de la importación anterior: ")
                             : QStringLiteral("Información no importada: ")) +
             anteriores.join(QStringLiteral(", ")) + QLatin1Char('.');
    return t;
}

template <class F>
void Importacion::Paso(const QString& nombre, bool entero, F&& pasos) {
    V_PasoEnCurso = nombre;
    if (entero) {
        AjustesPaso ajustes(base_, ajustesPaso);
        Transaccion t(base_);
        pasos();
        t.Confirma();
    } else {
        pasos();
    }
    V_PasoEnCurso.clear();
    V_PasosImportados << nombre;
}

void Importacion::EjecutaPasos() {
    Conexion& base = base_;
    V_PasosImportados.clear();
    V_PasoEnCurso.clear();
    // Catalogues are added or updated by key and keep the rows written before a
    // failure; every other step replaces rows and is all or nothing.
    if (op.base) {
        Paso(NombrePaso(kPasoCatalogos), false, [&] {
            PonEstado(QStringLiteral("Importando Información de CLIENTES..."));
            ImportaClientes();
            PonEstado(QStringLiteral("Importando Información de PROVEEDORES..."));
            ImportaProveedores();
            PonEstado(QStringLiteral("Importando Información de  PRODUCTOS..."));
            ImportaProductos();
            PonEstado(QStringLiteral("Importando Información de VENDEDORES..."));
            ImportaVendedores();
            PonEstado(QStringLiteral("Importando Información de LINEAS..."));
            ImportaLineas();
        });
    }

    // The concept keys are made by the first import (a new main database has none),
    // outside the step's transaction, so that they stay whatever its end. Rows an
    // earlier version left twice keep one from being made until the run's end; the
    // steps refuse a repeated number either way.
    for (const Relaciones::Llave& k : Relaciones::TodasLasLlaves())
        if ((k.nombre == QLatin1String("Ind_ConCxc") || k.nombre == QLatin1String("Ind_ConInv")) &&
            !Llaves::ExisteLlave(base, k.nombre))
            Omision::Intenta(QStringLiteral("Llave de los conceptos"),
                             [&] { Llaves::CreaLlave(base, k.nombre, k.tabla, k.columnas); });
    Paso(NombrePaso(kPasoConceptos), true, [&] {
        ImportaConInv();
        ImportaConCxc();
        ImportaConCxp();
    });
    QuitaRelaciones();
    CargaUniEmp();

    if (op.movimientos) {
        Paso(NombrePaso(kPasoMovimientos), true, [&] {
            PonEstado(QStringLiteral("Importando Información de Movimientos al Inventario..."));
            ImportaMovInv();
            ImportaMovCli();
            ImportaMovPrv();
        });
    }
    if (op.facturas) {
        Paso(NombrePaso(kPasoFacturas), true, [&] {
            PonEstado(QStringLiteral("Importando información modulo de Facturas..."));
            base.Ejecuta(QStringLiteral("DELETE FROM TB_Factura WHERE F_FecApl BETWEEN ? AND ? AND F_Aux = 'D'"),
                         {op.desde, op.hasta});
            ImportaFacturas(QStringLiteral("F"));
            ImportaFacturas(QStringLiteral("R"));
            ImportaFacturas(QStringLiteral("D"));
            InvierteMovimientosD();
        });
    }
    if (op.compras) {
        Paso(NombrePaso(kPasoCompras), true, [&] {
            PonEstado(QStringLiteral("Importando información modulo de Compras..."));
            base.Ejecuta(QStringLiteral("DELETE FROM TB_Factura WHERE F_FecApl BETWEEN ? AND ? AND F_Aux = 'E'"),
                         {op.desde, op.hasta});
            ImportaCompras(QStringLiteral("C"));
            ImportaCompras(QStringLiteral("D"));
            InvierteMovimientosE();
        });
    }
    if (op.cxc) {
        Paso(NombrePaso(kPasoCxc), true, [&] {
            PonEstado(QStringLiteral("Importando Información de CXC..."));
            ImportaCxcM();
            ImportaCxcDet();
        });
    }
    if (op.cxp) {
        Paso(NombrePaso(kPasoCxp), true, [&] {
            PonEstado(QStringLiteral("Importando Información de CXP..."));
            ImportaCxpM();
            ImportaCxpDet();
        });
    }
}
