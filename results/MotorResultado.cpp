#include "results/MotorResultado.h"
#include "core/db/Conexion.h"
#include "core/db/ErrorBD.h"
#include "core/db/FuncionSql.h"
#include "core/db/Sentencia.h"
#include "core/printing/ColorOle.h"
#include "core/printing/ModeloResultado.h"
#include <QRegularExpression>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>

namespace {

QString U(const char* s) { return QString::fromUtf8(s); }

bool EsCampo(const QString& c) {
    static const QRegularExpression re(QStringLiteral("^F_[A-Za-z0-9]+$"));
    return re.match(c).hasMatch();
}

bool EsTabla(const QString& t) {
    static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return re.match(t).hasMatch();
}

}  // namespace

MotorResultado::MotorResultado(Conexion& trabajo, const ConsultaResultado& c) : cn_(trabajo), c_(c) {
    // Only a table's name reaches the statements; anything else leaves none, and the
    // statements fail.
    if (EsTabla(c_.tabla)) tabla_ = c_.tabla;
    numNiveles_ = c_.numNiveles;

    // Code column widths and date levels, as the analysis described them.
    for (int i = 0; i < 4; ++i) {
        ancho_[size_t(i)] = c_.niveles[size_t(i)].ancho;
        fecha_[size_t(i)] = c_.niveles[size_t(i)].fecha && i < numNiveles_;
    }

    // Measure columns and their headings.
    for (const CifraResultado& k : c_.cifras) {
        camposCifra_ << k.campo;
        titulosCifra_ << k.titulo;
    }
}

bool MotorResultado::LeeTotal(ModeloResultado& m) {
    const QString sql = QStringLiteral("SELECT %1, F_Nv FROM %2 WHERE F_Nv = 9")
                            .arg(camposCifra_.join(QStringLiteral(", ")), tabla_);
    m.EmpiezaLote();
    struct Fin {
        ModeloResultado& m;
        ~Fin() { m.TerminaLote(); }
    } fin{m};
    m.Carga(cn_, sql);
    for (int c = 0; c < m.Columnas(); ++c) {
        ColumnaResultado col = m.Columna(c);
        if (c < camposCifra_.size()) {
            col.encabezado = titulosCifra_.value(c);
            col.ancho = AnchoTotalTwips() / 15;
            col.formato = QStringLiteral("#,###,##0.00");
            col.alineacion = col.alineacionEncabezado = 1;
        } else {
            col.visible = false;
        }
        m.PonColumna(c, col);
    }
    return m.Filas() > 0;
}

// ---- Ordering ------------------------------------------------------------------------

QString MotorResultado::ExpresionOrden(const QString& campo) {
    // Names are read in Spanish order; amounts and codes as they are.
    if (campo == QLatin1String("F_Nm")) return QStringLiteral("ClaveEspanol(F_Nm)");
    return campo;
}

QString MotorResultado::Orden(int nivel) const {
    if (campoOrden_.isEmpty() && NivelFecha(nivel)) return QStringLiteral("F_O%1").arg(nivel);
    if (campoOrden_.isEmpty() && sentidoOrden_.isEmpty()) return ListaCodigos();
    return ExpresionOrden(campoOrden_) + sentidoOrden_;
}

QString MotorResultado::ListaCodigos() const {
    QStringList codigos;
    for (int j = 1; j <= std::max(numNiveles_, 1); ++j) codigos << QStringLiteral("F_N%1").arg(j);
    return codigos.join(QStringLiteral(", "));
}

QString MotorResultado::CampoPorOmision() const {
    for (const OpcionOrden& o : c_.orden)
        if (o.marcada) return o.campo;
    return c_.orden.empty() ? QString() : c_.orden.front().campo;
}

namespace {

// The numbers of the groups of the upper levels, by the group's level, codes and
// party: the numbers of the group itself and of its upper groups (0 where an upper
// group has no row of its own).
class NumerosGrupo {
public:
    using Numeros = std::array<qint64, 3>;

    // The key of a group: its level, its codes down to that level and its party;
    // a Null code differs from an empty one.
    template <typename Codigo>
    static void Clave(std::string& k, int nivel, Codigo codigo, QByteArrayView parte, bool nulaParte) {
        k.clear();
        k.push_back(char('0' + nivel));
        auto agrega = [&](bool nulo, QByteArrayView t) {
            if (nulo) {
                k.push_back('\0');
                return;
            }
            k.push_back('\1');
            const quint32 n = quint32(t.size());
            k.append(reinterpret_cast<const char*>(&n), sizeof n);
            k.append(t.data(), size_t(t.size()));
        };
        for (int j = 1; j <= nivel; ++j) {
            const auto [nulo, texto] = codigo(j);
            agrega(nulo, texto);
        }
        agrega(nulaParte, parte);
    }

    void Pon(const std::string& clave, const Numeros& n) { grupos_.emplace(clave, n); }
    const Numeros* Busca(const std::string& clave) const {
        const auto it = grupos_.find(clave);
        return it == grupos_.end() ? nullptr : &it->second;
    }
    // The answer of the last row asked: the three order columns of a row ask in turn.
    std::string ultima, clave;
    const Numeros* ultimos = nullptr;

private:
    std::unordered_map<std::string, Numeros> grupos_;
};

}  // namespace

int MotorResultado::Numerados() const { return std::clamp(numNiveles_ - 1, 0, 3); }

void MotorResultado::Numera() {
    const int cuenta = Numerados();
    if (cuenta < 1) return;
    // The groups of each upper level L are numbered 1, 2, 3 ... in the order of its
    // own rows (the chosen field and direction, the codes while nothing is ordered, a
    // date level by its day numbers), over all of its groups in the table: one
    // statement per level, each group with the numbers of its upper groups.
    std::array<bool, 4> partes{};
    for (int i = 0; i < 4; ++i) partes[size_t(i)] = ConParte() && c_.niveles[size_t(i)].porParte;
    auto parte = [partes](int nivel) { return partes[size_t(nivel - 1)]; };
    auto numeros = std::make_shared<NumerosGrupo>();
    std::string clave;
    for (int L = 1; L <= cuenta; ++L) {
        QStringList cols;
        for (int j = 1; j <= L; ++j) cols << QStringLiteral("F_N%1").arg(j);
        cols << (parte(L) ? QStringLiteral("F_RCV") : QStringLiteral("''"));
        Sentencia st = cn_.Prepara(QStringLiteral("SELECT %1, row_number() OVER (ORDER BY %2) FROM %3 WHERE F_Nv = %4")
                                       .arg(cols.join(QStringLiteral(", ")), Orden(L), tabla_)
                                       .arg(L));
        while (st.Paso()) {
            auto codigo = [&](int j) { return std::pair{st.EsNulo(j - 1), st.TextoUtf8(j - 1)}; };
            NumerosGrupo::Numeros n{0, 0, 0};
            n[size_t(L - 1)] = st.Entero(L + 1);
            for (int j = 1; j < L; ++j) {
                NumerosGrupo::Clave(clave, j, codigo, parte(j) ? st.TextoUtf8(L) : QByteArrayView(""),
                                    parte(j) && st.EsNulo(L));
                if (const auto* arriba = numeros->Busca(clave)) n[size_t(j - 1)] = (*arriba)[size_t(j - 1)];
            }
            NumerosGrupo::Clave(clave, L, codigo, st.TextoUtf8(L), st.EsNulo(L));
            numeros->Pon(clave, n);
        }
    }
    // NumeroGrupo(F_Nv, F_N1, F_N2, F_N3, F_RCV, j): the number of order column j of
    // the group a row of levels 1 to 4 belongs to (its own group at its level, or its
    // group at the deepest numbered level); Null when the row has none there. The
    // codes match as they are (Null and empty codes are codes like any other), the
    // party where the level groups by party.
    RegistraFuncion(cn_, "NumeroGrupo", 6, [numeros, cuenta, parte](const ArgumentosSql& a, ResultadoSql& r) {
        const qint64 nv = a.Entero(0);
        const int j = int(a.Entero(5));
        const int nivel = int(std::min<qint64>(nv, cuenta));
        if (nv < 1 || nv > 4 || j < 1 || j > nivel) return r.Nulo();
        const bool conParte = parte(nivel);
        NumerosGrupo::Clave(
            numeros->clave, nivel, [&](int i) { return std::pair{a.EsNulo(i), a.Texto(i)}; },
            conParte ? a.Texto(4) : QByteArrayView(""), conParte && a.EsNulo(4));
        if (numeros->ultima.empty() || numeros->clave != numeros->ultima) {
            numeros->ultima = numeros->clave;
            numeros->ultimos = numeros->Busca(numeros->clave);
        }
        const qint64 k = numeros->ultimos ? (*numeros->ultimos)[size_t(j - 1)] : 0;
        if (k == 0) return r.Nulo();
        r.Entero(k);
    });
}

QString MotorResultado::ColumnaOrden(int j) const {
    // Every row of a group, the group's own and every deeper one, takes the group's
    // number; the subtotal rows take offsets that put them after their groups:
    // F_O2 + 50000 on level 1 with two or more numbered levels, F_O3 + 25000 on
    // level 2 with three. The total row keeps its own.
    const int cuenta = Numerados();
    const QString propia = QStringLiteral("F_O%1").arg(j);
    if (limpio_ && j == cuenta + 1) return QStringLiteral("CASE WHEN F_Nv = %1 THEN 0 ELSE %2 END").arg(j).arg(propia);
    if (j > cuenta) return propia;
    const QString numero = QStringLiteral("coalesce(NumeroGrupo(F_Nv, F_N1, F_N2, F_N3, %1, %2), %3)")
                               .arg(ConParte() ? QStringLiteral("F_RCV") : QStringLiteral("''"))
                               .arg(j)
                               .arg(propia);
    switch (j) {
    case 1: return numero;
    case 2: return QStringLiteral("CASE WHEN F_Nv = 1 THEN F_O2 + 50000 ELSE %1 END").arg(numero);
    default: return QStringLiteral("CASE WHEN F_Nv = 2 THEN F_O3 + 25000 WHEN F_Nv = 1 THEN F_O3 ELSE %1 END").arg(numero);
    }
}

QString MotorResultado::SqlNiveles(bool blanqueaPadres, int soloNivel) const {
    const int L = std::max(numNiveles_, 1);
    QStringList cols;
    for (int j = 1; j <= L; ++j)
        cols << (blanqueaPadres
                     ? QStringLiteral("CASE WHEN F_Nv > %1 AND F_Nv <> 9 THEN '' ELSE F_N%1 END AS Codigo%1").arg(j)
                     : QStringLiteral("F_N%1").arg(j));
    cols << QStringLiteral("F_Nm");
    cols += camposCifra_;
    cols << QStringLiteral("F_Nv");
    if (ConParte()) cols << QStringLiteral("F_RCV");
    QString sql = QStringLiteral("SELECT %1 FROM %2 ").arg(cols.join(QStringLiteral(", ")), tabla_);
    // In a table with parties, a row without a numbered level-1 group is not shown.
    QStringList donde;
    if (ConParte() && L >= 2) donde << QStringLiteral("%1 <> 0").arg(ColumnaOrden(1));
    if (soloNivel > 0) donde << QStringLiteral("F_Nv = %1").arg(soloNivel);
    if (!donde.isEmpty()) sql += QStringLiteral("WHERE ") + donde.join(QStringLiteral(" AND ")) + QLatin1Char(' ');
    const QString orden = sentidoOrden_.isEmpty() ? ListaCodigos() : sentidoOrden_;
    QStringList columnas;
    for (int j = 1; j <= 4; ++j) columnas << ColumnaOrden(j);
    sql += QStringLiteral("ORDER BY %1, ").arg(columnas.join(QStringLiteral(", "))) + ExpresionOrden(campoOrden_) + orden;
    return sql;
}

void MotorResultado::RecorreTabla(int nivel, const std::function<void(Sentencia&)>& lee) {
    Transaccion t(cn_);
    Numera();
    Sentencia st = cn_.Prepara(SqlNiveles(false, nivel));
    lee(st);
    t.Confirma();
}

MotorResultado::Decoracion MotorResultado::Decora(int lvl, const QString& parte) const {
    Decoracion d;
    if (lvl == 9) {
        d.frente = QColor(255, 255, 255);
        d.fondo = ColorOle(0x404040);
        return d;
    }
    const int L = numNiveles_;
    d.fondo = lvl == L - 3 ? ColorOle(0x808080)
              : lvl == L - 2 ? ColorOle(0xC0C0C0)
              : lvl == L - 1 ? ColorOle(0xE0E0E0)
                             : ColorOle(0xFFFFFF);
    if (lvl >= 1 && lvl <= 4) {
        const quint32 color = c_.niveles[size_t(lvl - 1)].color;
        quint32 frente = color;
        if (ConParte() && c_.niveles[size_t(lvl - 1)].porParte && color == c_.colorCliente)
            frente = parte == QLatin1String("C")   ? c_.colorCliente
                     : parte == QLatin1String("V") ? c_.colorProveedor
                                                   : c_.colorOtro;
        d.frente = ColorOle(frente);
        d.desde = lvl - 1;
    }
    return d;
}

void MotorResultado::VerNiveles(ModeloResultado& m) {
    if (sentidoOrden_.isEmpty()) sentidoOrden_ = ListaCodigos();
    Transaccion t(cn_);
    Numera();
    Lee(m);
    t.Confirma();
}

void MotorResultado::Lee(ModeloResultado& m) {
    m.EmpiezaLote();
    struct Fin {
        ModeloResultado& m;
        ~Fin() { m.TerminaLote(); }
    } fin{m};
    m.Carga(cn_, SqlNiveles(true));
    const int L = std::max(numNiveles_, 1);
    const int colNivel = L + 1 + int(camposCifra_.size());
    const int colParte = ConParte() ? colNivel + 1 : -1;
    for (int c = 0; c < m.Columnas(); ++c) {
        ColumnaResultado col = m.Columna(c);
        col.alineacion = col.alineacionEncabezado = 0;
        col.formato.clear();
        col.visible = true;
        if (c < L) {
            col.llave = QStringLiteral("F_N%1").arg(c + 1);
            col.encabezado = c_.niveles[size_t(c)].titulo;
            col.ancho = AnchoNivel(c + 1);
        } else if (c == L) {
            col.encabezado = U("Nombre / Descripción");
            col.ancho = 250;
        } else if (c < colNivel) {
            col.encabezado = titulosCifra_.value(c - L - 1);
            col.ancho = c_.tipo == TipoResultado::Anual ? 100 : 80;
            col.alineacion = col.alineacionEncabezado = 1;
            col.formato = QStringLiteral("#,###,##0.00");
        } else {
            col.encabezado = col.llave;
            col.ancho = 0;
            col.visible = false;
        }
        m.PonColumna(c, col);
    }
    // A handful of styles: by level, and by party on the party levels.
    std::map<std::pair<int, QString>, EstiloFila> estilos;
    for (int f = 0; f < m.Filas(); ++f) {
        const int lvl = m.Valor(f, colNivel).toInt();
        QString parte;
        if (colParte >= 0 && lvl >= 1 && lvl <= 4 && c_.niveles[size_t(lvl - 1)].porParte) parte = m.Valor(f, colParte).toString();
        auto it = estilos.find({lvl, parte});
        if (it == estilos.end()) {
            const Decoracion d = Decora(lvl, parte);
            EstiloFila e;
            e.frente = d.frente;
            e.fondo = d.fondo;
            e.desde = d.desde;
            it = estilos.emplace(std::make_pair(lvl, parte), e).first;
        }
        m.PonEstilo(f, it->second);
    }
}

void MotorResultado::Ordena(const QString& campo, bool ascendente, ModeloResultado& m) {
    const QString elegido = campo.isEmpty() ? CampoPorOmision() : campo;
    bool valido = false;
    for (const OpcionOrden& o : OpcionesOrden())
        if (o.habilitada && o.campo == elegido) valido = true;
    // Only the fields of the window's own order options reach the statements.
    if (!valido || !EsCampo(elegido)) throw ErrorBD(-1, QStringLiteral("Campo de orden no válido: %1").arg(elegido));

    const QString campoAntes = campoOrden_, sentidoAntes = sentidoOrden_;
    const bool limpioAntes = limpio_;
    campoOrden_ = elegido;
    sentidoOrden_ = ascendente ? QStringLiteral(" ASC ") : QStringLiteral(" DESC ");
    // The deepest level sorts by the chosen field alone: its order column counts as
    // cleared from now on.
    limpio_ = true;
    try {
        Transaccion t(cn_);
        Numera();
        Lee(m);
        t.Confirma();
    } catch (...) {
        campoOrden_ = campoAntes;
        sentidoOrden_ = sentidoAntes;
        limpio_ = limpioAntes;
        throw;
    }
}

// ---- Order options and titles ----------------------------------------------------------

QStringList MotorResultado::TitulosSentido() const {
    if (c_.tipo == TipoResultado::Anual) return {QStringLiteral("Asc"), QStringLiteral("Des")};
    return {QStringLiteral("Ascendente"), QStringLiteral("Descendente")};
}

QStringList MotorResultado::Titulos(const QString& usuario) const {
    QStringList t = c_.titulos;
    if (t.isEmpty()) t << QString();
    t.insert(1, usuario);
    while (t.size() < 8) t << QString();
    return t;
}

QString MotorResultado::Caption() const {
    switch (c_.tipo) {
    case TipoResultado::Anual: return QStringLiteral("  Resultado de la Consulta ANUAL");
    case TipoResultado::Comparativa: return QStringLiteral("  Resultado de la Consulta COMPARATIVA");
    case TipoResultado::Periodo: return QStringLiteral("  Resultado de la Consulta PERIODO");
    case TipoResultado::Conceptos: return QStringLiteral("  Resultado de la Consulta CONCEPTOS");
    case TipoResultado::Antiguedad: return U("  Resultado de la Consulta ANTIGÜEDAD DE SALDOS");
    }
    return {};
}

QString MotorResultado::PreguntaTitulo() const {
    return c_.tipo == TipoResultado::Anual ? U("Teclee Titulo que desea para la Exportación")
                                           : QStringLiteral("Teclee Titulo que desea para el reporte");
}

QString MotorResultado::Nombre() const {
    switch (c_.tipo) {
    case TipoResultado::Anual: return QStringLiteral("For_ResAnu");
    case TipoResultado::Comparativa: return QStringLiteral("For_ResCom");
    case TipoResultado::Periodo: return QStringLiteral("For_ResPer");
    case TipoResultado::Conceptos: return QStringLiteral("For_ResCon");
    case TipoResultado::Antiguedad: return QStringLiteral("For_ResAnt");
    }
    return {};
}
