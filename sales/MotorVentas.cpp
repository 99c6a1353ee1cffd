#include "sales/MotorVentas.h"
#include "core/Esquema.h"
#include "core/Rutinas.h"
#include "core/db/Conexion.h"
#include "core/db/BaseTrabajo.h"
#include "core/db/ErrorBD.h"
#include "core/db/FiltroSql.h"
#include "sales/CamposVentas.h"
#include <QSet>

namespace {

// ---- Fields of the builder as the statement reads them ----------------------------

enum class TipoColumna { Texto, Numero, Fecha };

// The numeric and date columns among the level fields; every other level field is text.
TipoColumna TipoDe(const QString& campo) {
    static const QSet<QString> numeros{
        QStringLiteral("F_LimCre"), QStringLiteral("F_Descto"), QStringLiteral("F_DiaCre"),
        QStringLiteral("F_UniEmp"), QStringLiteral("F_FacCon"), QStringLiteral("F_Peso"),
        QStringLiteral("F_Volume"), QStringLiteral("F_NCon"),   QStringLiteral("F_Precio"),
        QStringLiteral("F_FConv"),  QStringLiteral("F_NumAlm")};
    if (numeros.contains(campo)) return TipoColumna::Numero;
    if (campo == QLatin1String("F_FecApl") || campo == QLatin1String("F_FCad")) return TipoColumna::Fecha;
    return TipoColumna::Texto;
}

// The table that holds a field of the fixed table: the group tells it, except the
// salesperson's classification, which the line's salesperson carries.
QString TablaDe(const CampoVentas& c) {
    if (QLatin1String(c.nombre) == QLatin1String("F_ClaZon")) return QStringLiteral("TB_Vendedor");
    switch (c.grupo) {
    case 'C': return QStringLiteral("TB_Cliente");
    case 'P': return QStringLiteral("TB_Producto");
    default: return QStringLiteral("TB_Factura");
    }
}

// The column of a field of the fixed table, qualified. Only names from the fixed
// table reach here, so the text is the program's own.
QString Columna(const CampoVentas& c) { return TablaDe(c) + QLatin1Char('.') + QLatin1String(c.nombre); }

// The code a level writes: text as stored; a number in its plain form (2, not 2.0);
// a date as dd/MM/yyyy. Null is the empty code, one group like any other.
QString ExpresionCodigo(const CampoVentas& c) {
    const QString col = Columna(c);
    switch (TipoDe(QLatin1String(c.nombre))) {
    case TipoColumna::Numero:
        return QStringLiteral("iif(%1 IS NULL, '', printf('%.15g', %1))").arg(col);
    case TipoColumna::Fecha:
        return QStringLiteral("IFNULL(strftime('%d/%m/%Y', %1), '')").arg(col);
    case TipoColumna::Texto: break;
    }
    return QStringLiteral("IFNULL(%1, '')").arg(col);
}

QString Suma(const char* columna) { return QStringLiteral("Sum(TB_Factura.%1)").arg(QLatin1String(columna)); }

// a over b as a percentage; 0 when b is 0.
QString Razon(const QString& a, const QString& b) {
    return QStringLiteral("iif(%2<>0,(%1 / %2) * 100,0)").arg(a, b);
}

enum class Familia { Ninguna, PorUti, PorCos, UniConv };

Familia FamiliaDe(const QString& cifra) {
    if (cifra == QLatin1String("F_PorUti")) return Familia::PorUti;
    if (cifra == QLatin1String("F_PorCos")) return Familia::PorCos;
    if (cifra == QLatin1String("Uni_Conv")) return Familia::UniConv;
    return Familia::Ninguna;
}

// The grouped expression of a measure. The three ratios guard their zero base; every
// other measure is the sum of the line column of its name.
QString ExpresionCifra(const QString& cifra) {
    switch (FamiliaDe(cifra)) {
    case Familia::PorUti: return Razon(Suma("F_Utilid"), Suma("F_VtaNet"));
    case Familia::PorCos: return Razon(Suma("F_Utilid"), Suma("F_Costo"));
    case Familia::UniConv: return Razon(Suma("F_Unidad"), Suma("F_Costo"));
    case Familia::Ninguna: break;
    }
    const CampoVentas* c = BuscaCampoVentas(cifra);
    return QStringLiteral("Sum(TB_Factura.%1)").arg(QLatin1String(c->nombre));
}

// ---- Filter rows -----------------------------------------------------------------

const QSet<QString>& NumericasFiltro() {
    static const QSet<QString> s{QStringLiteral("F_LimCre"), QStringLiteral("F_Descto"), QStringLiteral("F_Precio"),
                                 QStringLiteral("F_Volume"), QStringLiteral("F_DiaCre"), QStringLiteral("F_Peso"),
                                 QStringLiteral("F_FacCon"), QStringLiteral("F_UniEmp"), QStringLiteral("F_NumAlm")};
    return s;
}

// The measure a HAVING row's expression stands for, as the builder writes it.
QString CifraDeExpresion(const QString& e) {
    if (e == QLatin1String("(Sum(F_Utilid)/Sum(F_VtaNet))*100")) return QStringLiteral("F_PorUti");
    if (e == QLatin1String("(Sum(F_Utilid)/Sum(F_Costo))*100")) return QStringLiteral("F_PorCos");
    if (e.startsWith(QLatin1String("Sum(")) && e.endsWith(QLatin1Char(')'))) {
        const QString c = e.mid(4, e.size() - 5);
        const CampoVentas* f = BuscaCampoVentas(c);
        if (f && f->EsCifra()) return c;
    }
    return {};
}

QString Mirror(const QString& op) {
    if (op == QLatin1String(">")) return QStringLiteral("<");
    if (op == QLatin1String("<")) return QStringLiteral(">");
    if (op == QLatin1String(">=")) return QStringLiteral("<=");
    if (op == QLatin1String("<=")) return QStringLiteral(">=");
    return op;
}

// Every ratio rewritten by the post-processing.
QString R(const QString& a, const QString& b) { return QStringLiteral("iif(%2<>0,(%1 / %2) * 100,0)").arg(a, b); }

// A column of a group's row merged with the same column of a later row of the group
// (`excluded`), as Sum() makes it of both: a Null adds nothing, and the result is
// Null only when both are.
QString Fundida(const QString& col) {
    return QStringLiteral("CASE WHEN excluded.%1 IS NULL THEN %1 WHEN %1 IS NULL THEN excluded.%1 "
                          "ELSE %1 + excluded.%1 END")
        .arg(col);
}

QString Lista(const QString& patron, int desde, int hasta, const QString& sep = QStringLiteral(", ")) {
    QStringList r;
    for (int i = desde; i <= hasta; ++i) r << patron.arg(i);
    return r.join(sep);
}

}  // namespace

// ---- Checks ------------------------------------------------------------------------

int MesesAnuales(const QDate& a, const QDate& b) {
    return (b.year() * 12 + b.month()) - (a.year() * 12 + a.month()) + 1;
}

std::optional<RechazoVentas> ValidaCorrida(const ConsultaVentas& c) {
    if (c.niveles[0].Vacio() || c.niveles[0].titulo.trimmed().isEmpty())
        return RechazoVentas{QStringLiteral("Es necesario Seleccionar Nivel 1 Mínimo")};
    if (c.cifras[0].Vacio() || c.cifras[0].titulo.trimmed().isEmpty())
        return RechazoVentas{QStringLiteral("Es necesario Seleccionar Cifra 1 Mínimo")};
    if (c.conceptos.empty())
        return RechazoVentas{QStringLiteral("Seleccione al menos un Concepto de Movimientos al Inventario")};
    return std::nullopt;
}

QString CifraDeFiltro(const QString& expresion) { return CifraDeExpresion(expresion); }

std::optional<RechazoVentas> ValidaFiltros(const std::vector<FilaFiltro>& filas) {
    int r = 0;
    for (const FilaFiltro& f : filas) {
        ++r;
        const QString& op = f.celda[5];
        const QString& valor = f.celda[6];
        const QString& expr = f.celda[7];
        const QString& letra = f.celda[8];
        if (letra != QLatin1String("C") && letra != QLatin1String("V") && letra != QLatin1String("N"))
            return RechazoVentas{FiltroNoValido(r, QStringLiteral("tipo desconocido [%1]").arg(letra)), r};
        if (!OperadorSql(op))
            return RechazoVentas{FiltroNoValido(r, QStringLiteral("operador desconocido [%1]").arg(op)), r};
        if (letra == QLatin1String("N")) {
            if (CifraDeExpresion(expr).isEmpty())
                return RechazoVentas{FiltroNoValido(r, QStringLiteral("cifra desconocida [%1]").arg(expr)), r};
            continue;
        }
        const CampoVentas* campo = BuscaCampoVentas(expr);
        if (!campo || campo->EsCifra() || expr == QLatin1String("F_FecApl") || expr == QLatin1String("F_NCon"))
            return RechazoVentas{FiltroNoValido(r, QStringLiteral("campo desconocido [%1]").arg(expr)), r};
        if (letra == QLatin1String("V")) {
            if (!NumericasFiltro().contains(expr))
                return RechazoVentas{FiltroNoValido(r, QStringLiteral("campo no numérico [%1]").arg(expr)), r};
            continue;
        }
        if (!LeeLiterales(valor, op == QLatin1String("Lista")))
            return RechazoVentas{FiltroNoValido(r, QStringLiteral("valor mal formado [%1]").arg(valor)), r};
    }
    return std::nullopt;
}

// ---- The engine ------------------------------------------------------------------

MotorVentas::MotorVentas(Conexion& base, const QString& rutaTrabajo) : base_(base), rutaTrabajo_(rutaTrabajo) {
    try {
        Adjunta();
    } catch (const ErrorBD&) {
        // Reported by the first run, which tries again.
    }
}

MotorVentas::~MotorVentas() {
    if (!adjunta_ || !base_.Abierta()) return;
    try {
        base_.Ejecuta(QStringLiteral("DETACH DATABASE trabajo"));
    } catch (const ErrorBD&) {
    }
}

// The work database joins the main connection under the name "trabajo". An ATTACH
// creates a missing file, so the file must exist and hold the result tables; a file
// of an older version gets the columns and indexes the run needs.
void MotorVentas::Adjunta() {
    if (adjunta_) return;
    AdjuntaTrabajo(base_, rutaTrabajo_);
    adjunta_ = true;
    if (TablasDeTrabajo(base_, {QStringLiteral("TB_ResPer"), QStringLiteral("TB_ResCom"), QStringLiteral("TB_ResAnu")}) != 3)
        throw ErrorBD(-1, QStringLiteral("La base de trabajo no tiene las tablas de resultados: %1").arg(rutaTrabajo_));
    Esquema::ActualizaTrabajo(base_, QStringLiteral("trabajo"));
}

int MotorVentas::Corre(const QString& sql, const std::vector<QVariant>& valores) {
    sentencias_ << sql;
    return base_.Ejecuta(sql, valores);
}

MotorVentas::Resultado MotorVentas::Ejecuta(const ConsultaVentas& c) {
    Resultado r;
    auto rechaza = [&](const QString& texto) {
        r.estado = Estado::Rechazado;
        r.mensaje = texto;
        r.icono = Icono::Critico;
        return r;
    };
    if (auto v = ValidaCorrida(c)) return rechaza(v->texto);
    // Levels and measures only from the fixed table, each of its class.
    for (int i = 0; i < 4; ++i) {
        const auto& n = c.niveles[i];
        if (n.Vacio()) continue;
        const CampoVentas* f = BuscaCampoVentas(n.campo.trimmed());
        if (!f || f->EsCifra()) return rechaza(QStringLiteral("Nivel %1 no válido: [%2]").arg(i + 1).arg(n.campo));
    }
    for (int i = 0; i < 4; ++i) {
        const auto& m = c.cifras[i];
        if (m.Vacio()) continue;
        const CampoVentas* f = BuscaCampoVentas(m.campo.trimmed());
        if (!f || !f->EsCifra()) return rechaza(QStringLiteral("Cifra %1 no válida: [%2]").arg(i + 1).arg(m.campo));
    }
    if (auto v = ValidaFiltros(c.filtros)) return rechaza(v->texto);
    if (c.tipo == TipoConsulta::Anual) {
        const int meses = MesesAnuales(c.mesIni, c.mesFin);
        if (meses < 1 || meses > 12)
            return rechaza(QStringLiteral("En Consulta Anual el rango permitido es de 12 Meses Máximo"));
    }

    sentencias_.clear();
    inserciones_.clear();
    try {
        Adjunta();
        PreparaNiveles(c);
        SeleccionaOpciones(c);
        // Writes only the work database: the main one is read, never reserved.
        Transaccion t(base_, AlFallar::Deshace, 0, Reserva::AlEscribir);
        BorraTablas();
        for (const QString& s : previas_) Corre(s);
        switch (c.tipo) {
        case TipoConsulta::Periodo: GeneraInsertsPer(c); break;
        case TipoConsulta::Comparativa: GeneraInsertsCom(c); break;
        case TipoConsulta::Anual: GeneraInsertsAnu(c); break;
        }
        GeneraGrupos(c);
        if (c.tipo == TipoConsulta::Comparativa) CalculaPorcenCom();
        CompletaDescripciones(c, TablaResultado(c.tipo));
        t.Confirma();
    } catch (const ErrorBD& e) {
        r.estado = Estado::Fallo;
        r.mensaje = e.Motivo();
        r.icono = Icono::Critico;
    } catch (const std::exception& e) {
        r.estado = Estado::Fallo;
        r.mensaje = QString::fromUtf8(e.what());
        r.icono = Icono::Critico;
    }
    if (!r.Ok()) {
        // The run was rolled back: the previous result would come back, so the tables
        // are emptied on their own, and no result of an earlier query stays to be read
        // as this one's.
        try {
            Transaccion t(base_, AlFallar::Deshace, 0, Reserva::AlEscribir);
            BorraTablas();
            t.Confirma();
        } catch (const std::exception&) {
        }
    }
    return r;
}

QString MotorVentas::TablaResultado(TipoConsulta t) {
    switch (t) {
    case TipoConsulta::Comparativa: return QStringLiteral("TB_ResCom");
    case TipoConsulta::Anual: return QStringLiteral("TB_ResAnu");
    case TipoConsulta::Periodo: break;
    }
    return QStringLiteral("TB_ResPer");
}

// Levels in use, their code and name expressions and the party flags.
void MotorVentas::PreparaNiveles(const ConsultaVentas& c) {
    numNiveles_ = 0;
    for (int i = 0; i < 4; ++i) {
        campos_[i].clear();
        codigos_[i] = QStringLiteral("''");
        nombres_[i] = QStringLiteral("''");
        nivelCVM_[i] = false;
    }
    for (int i = 0; i < 4; ++i) {
        if (c.niveles[i].Vacio()) continue;
        const CampoVentas* f = BuscaCampoVentas(c.niveles[i].campo.trimmed());
        const QString campo = QLatin1String(f->nombre);
        campos_[i] = campo;
        codigos_[i] = ExpresionCodigo(*f);
        if (campo == QLatin1String("F_ClaCli")) {
            nombres_[i] = QStringLiteral("TB_Cliente.F_NomCli");
            nivelCVM_[i] = true;
        } else if (campo == QLatin1String("F_ClaPro")) {
            nombres_[i] = QStringLiteral("TB_Producto.F_NomPro");
        } else if (campo == QLatin1String("F_Vende")) {
            nombres_[i] = QStringLiteral("TB_Vendedor.F_NomVen");
        } else if (campo.startsWith(QLatin1String("F_CC"))) {
            nivelCVM_[i] = true;
        }
        numNiveles_ = i + 1;
    }
    for (int i = 1; i < 4; ++i)
        if (nivelCVM_[i - 1]) nivelCVM_[i] = true;
}

void MotorVentas::BorraTablas() {
    if (!adjunta_) return;
    for (const char* tabla : {"TB_ResPer", "TB_ResCom", "TB_ResAnu"})
        Corre(QStringLiteral("DELETE FROM trabajo.%1").arg(QLatin1String(tabla)));
}

// The pieces of the statements that do not depend on the level.
void MotorVentas::SeleccionaOpciones(const ConsultaVentas& c) {
    posPorUti_ = posPorCos_ = 0;
    porUti_.clear();
    porCos_.clear();
    uniConv_.clear();
    const int usadas = c.tipo == TipoConsulta::Periodo ? 4 : 1;
    for (int k = 1; k <= usadas; ++k) {
        if (c.cifras[k - 1].Vacio()) continue;
        switch (FamiliaDe(c.cifras[k - 1].campo.trimmed())) {
        case Familia::PorUti: porUti_.push_back(k); posPorUti_ = k; break;
        case Familia::PorCos: porCos_.push_back(k); posPorCos_ = k; break;
        case Familia::UniConv: uniConv_.push_back(k); posPorCos_ = k; break;
        case Familia::Ninguna: break;
        }
    }
    porcentaje_ = posPorUti_ != 0 || posPorCos_ != 0;

    // Measures.
    const QString c1 = ExpresionCifra(c.cifras[0].campo.trimmed());
    sqlCifras_.clear();
    sqlCifras2_.clear();
    sqlCifraAnu_.clear();
    switch (c.tipo) {
    case TipoConsulta::Periodo:
        for (int k = 0; k < 4; ++k)
            sqlCifras_ += c.cifras[k].Vacio() ? QStringLiteral(", 0 ")
                                              : QStringLiteral(", %1 ").arg(ExpresionCifra(c.cifras[k].campo.trimmed()));
        break;
    case TipoConsulta::Comparativa:
        sqlCifras_ = QStringLiteral(", %1, 0, 0, 0 ").arg(c1);
        sqlCifras2_ = QStringLiteral(", 0, %1, 0, 0 ").arg(c1);
        break;
    case TipoConsulta::Anual: sqlCifraAnu_ = c1; break;
    }

    // Insert head. The kinds with two ranges or with months merge each range's or
    // month's row of a group into the row that an earlier range or month wrote: a
    // unique index on the group's key, made for the run and dropped after the inserts,
    // turns a second row of a group into the sums of both (see Fusion).
    previas_.clear();
    posteriores_.clear();
    sqlConflicto_.clear();
    switch (c.tipo) {
    case TipoConsulta::Periodo:
        sqlInsert_ = QStringLiteral("INSERT INTO trabajo.TB_ResPer(F_Nv, F_N1, F_N2, F_N3, F_N4, F_Nm, "
                                    "F_C1, F_C2, F_C3, F_C4, F_Ut, F_Vt, F_Cs, F_Un, F_O1, F_O2, F_O3, F_O4, F_RCV) ");
        break;
    case TipoConsulta::Comparativa:
        sqlInsert_ = QStringLiteral("INSERT INTO trabajo.TB_ResCom(F_Nv, F_N1, F_N2, F_N3, F_N4, F_Nm, "
                                    "F_C1, F_C2, F_Df, F_Pr, F_Ut, F_VC, F_UtC, F_VCC, F_O1, F_O2, F_O3, F_O4, F_RCV, "
                                    "F_Sw) ");
        Fusion(QStringLiteral("TB_ResCom"), QStringList{QStringLiteral("F_C1"), QStringLiteral("F_C2"), QStringLiteral("F_Ut"),
                                                        QStringLiteral("F_VC"), QStringLiteral("F_UtC"), QStringLiteral("F_VCC")});
        break;
    case TipoConsulta::Anual: {
        sqlInsert_ = QStringLiteral("INSERT INTO trabajo.TB_ResAnu(F_Nv, F_N1, F_N2, F_N3, F_N4, F_Nm, ") +
                     Lista(QStringLiteral("F_M%1"), 1, 12) + QStringLiteral(", ") +
                     Lista(QStringLiteral("F_U%1, F_V%1"), 1, 12) +
                     QStringLiteral(", F_O1, F_O2, F_O3, F_O4, F_RCV, F_M13, F_U13, F_V13, F_Sw) ");
        // The twelve months and pairs are summed; the total of the range is the sum
        // of the twelve merged months (as a percentage, the ratio of the summed pair),
        // in calendar order, whatever the order in which the months came.
        QStringList u, v, m;
        for (int i = 1; i <= 12; ++i) {
            u << QStringLiteral("(%1)").arg(Fundida(QStringLiteral("F_U%1").arg(i)));
            v << QStringLiteral("(%1)").arg(Fundida(QStringLiteral("F_V%1").arg(i)));
            m << QStringLiteral("(%1)").arg(Fundida(QStringLiteral("F_M%1").arg(i)));
        }
        const QString u13 = u.join(QStringLiteral(" + ")), v13 = v.join(QStringLiteral(" + "));
        QStringList sumadas;
        for (int i = 1; i <= 12; ++i) sumadas << QStringLiteral("F_M%1").arg(i);
        for (int i = 1; i <= 12; ++i) sumadas << QStringLiteral("F_U%1").arg(i) << QStringLiteral("F_V%1").arg(i);
        Fusion(QStringLiteral("TB_ResAnu"), sumadas,
               QStringLiteral(", F_U13 = %1, F_V13 = %2, F_M13 = %3")
                   .arg(u13, v13,
                        porcentaje_ ? R(QStringLiteral("(%1)").arg(u13), QStringLiteral("(%1)").arg(v13))
                                    : m.join(QStringLiteral(" + "))));
        break;
    }
    }

    sqlFrom_ = QStringLiteral(
        "FROM TB_Factura INNER JOIN TB_Cliente ON TB_Factura.F_CVM = TB_Cliente.F_CV "
        "AND TB_Factura.F_Cliente = TB_Cliente.F_ClaCli "
        "INNER JOIN TB_Producto ON TB_Factura.F_Produc = TB_Producto.F_ClaPro "
        "LEFT JOIN TB_Vendedor ON TB_Factura.F_Vende = TB_Vendedor.F_ClaVen ");

    // Base options and concepts (the same for every range and month).
    if (c.base == 1) {
        sqlBase_ = QStringLiteral("AND TB_Factura.F_Aux IN ('A','D','E') ");
        if (c.remisiones == 0) sqlBase_ += QStringLiteral("AND TB_Factura.F_IDMod <> 'R' ");
        sqlBase_ += c.kits == 0 ? QStringLiteral("AND TB_Factura.F_TipPro <> 'E' ")
                                : QStringLiteral("AND TB_Factura.F_TipPro NOT IN ('K','G') ");
    } else {
        sqlBase_ = QStringLiteral("AND TB_Factura.F_Aux IN ('A','B','C') ");
    }
    QStringList marcas;
    valConceptos_.clear();
    for (int n : c.conceptos) {
        marcas << QStringLiteral("?");
        valConceptos_.push_back(n);
    }
    sqlConceptos_ = QStringLiteral("AND TB_Factura.F_NCon IN (%1) ").arg(marcas.join(QStringLiteral(", ")));

    const QString fechas = QStringLiteral("WHERE TB_Factura.F_FecApl >= ? AND TB_Factura.F_FecApl <= ? ");
    sqlWhere_ = sqlWhere2_ = fechas + sqlBase_ + sqlConceptos_;
    valWhere_ = {Valores::FechaISO(c.fi), Valores::FechaISO(c.ff)};
    valWhere2_ = {Valores::FechaISO(c.fic), Valores::FechaISO(c.ffc)};
    valWhere_.insert(valWhere_.end(), valConceptos_.begin(), valConceptos_.end());
    valWhere2_.insert(valWhere2_.end(), valConceptos_.begin(), valConceptos_.end());

    // Filter rows: sales-line conditions into the WHERE, conditions on sums into the
    // HAVING of the level-1 statements. Every value is bound.
    QStringList where, having;
    valFiltro_.clear();
    valHaving_.clear();
    for (const FilaFiltro& f : c.filtros) {
        const QString& op = f.celda[5];
        const QString& letra = f.celda[8];
        if (letra == QLatin1String("N")) {
            double v = Rutinas::Val(f.celda[6]);
            QString o = op;
            if (c.invertidas) {
                v = -v;
                o = Mirror(op);
            }
            having << CondicionSql(ExpresionCifra(CifraDeExpresion(f.celda[7])), o, 1);
            if (op == QLatin1String("LIKE") || op == QLatin1String("NOT LIKE"))
                valHaving_.push_back(QString::number(v, 'g', 15));
            else
                valHaving_.push_back(v);
            continue;
        }
        const CampoVentas* campo = BuscaCampoVentas(f.celda[7]);
        const QString col = Columna(*campo);
        if (letra == QLatin1String("V")) {
            const double v = Rutinas::Val(f.celda[6]);
            where << CondicionSql(col, op, 1);
            if (op == QLatin1String("LIKE") || op == QLatin1String("NOT LIKE"))
                valFiltro_.push_back(QString::number(v, 'g', 15));
            else
                valFiltro_.push_back(v);
            continue;
        }
        QStringList valores = *LeeLiterales(f.celda[6], op == QLatin1String("Lista"));
        // A date field compares with its stored ISO form; a value typed as
        // dd/MM/yyyy is read as that date.
        if (TipoDe(f.celda[7]) == TipoColumna::Fecha)
            for (QString& v : valores) {
                const QDate d = QDate::fromString(v.trimmed(), QStringLiteral("dd/MM/yyyy"));
                if (d.isValid()) v = Valores::FechaISO(d);
            }
        where << CondicionSql(col, op, int(valores.size()));
        for (const QString& v : valores) valFiltro_.push_back(v);
    }
    sqlFiltro_ = where.isEmpty() ? QString() : QStringLiteral("AND ") + where.join(QStringLiteral(" AND ")) + QLatin1Char(' ');
    sqlHaving_ = having.isEmpty() ? QString() : QStringLiteral(" HAVING ") + having.join(QStringLiteral(" AND "));
}

// One grouped insert per level, level 1 first, with the measures and the WHERE of a
// range or month.
void MotorVentas::InsertaNiveles(const QString& cifras, const QString& cola, const QString& where,
                                 const std::vector<QVariant>& valWhere) {
    for (int L = 1; L <= numNiveles_; ++L) {
        QStringList sel, grupo;
        for (int j = 0; j < 4; ++j) {
            if (j < L) {
                sel << codigos_[j];
                grupo << codigos_[j];
            } else {
                sel << QStringLiteral("''");
            }
        }
        const QString& nombre = nombres_[L - 1];
        sel << nombre;
        if (nombre != QLatin1String("''")) grupo << nombre;
        const bool cvm = nivelCVM_[L - 1];
        if (cvm) grupo << QStringLiteral("TB_Factura.F_CVM");
        QStringList orden;
        for (int j = 1; j <= 4; ++j) orden << (j <= L ? QStringLiteral("0") : QStringLiteral("99999"));
        orden << (cvm ? QStringLiteral("TB_Factura.F_CVM") : QStringLiteral("'M'"));

        QString sql = sqlInsert_ + QStringLiteral("SELECT %1, ").arg(L) + sel.join(QStringLiteral(", ")) + cifras +
                      QStringLiteral(", ") + orden.join(QStringLiteral(", ")) + cola + QLatin1Char(' ') + sqlFrom_ +
                      where + sqlFiltro_ + QStringLiteral("GROUP BY ") + grupo.join(QStringLiteral(", "));
        std::vector<QVariant> v = valWhere;
        v.insert(v.end(), valFiltro_.begin(), valFiltro_.end());
        if (L == 1 && !sqlHaving_.isEmpty()) {
            sql += sqlHaving_;
            v.insert(v.end(), valHaving_.begin(), valHaving_.end());
        }
        sql += sqlConflicto_;
        inserciones_.push_back({sql, v});
        Corre(sql, v);
    }
}

// Bases of the percentage of a range or a month (comparative and annual kinds, one
// measure): profit over net sales, profit over cost, or, for units over cost, units in
// the profit column of the pair, so the total row and any recomputed level show units
// over cost too. Nothing else reads these columns.
static std::pair<QString, QString> ParBase(int posUti, bool uniConv) {
    if (posUti) return {Suma("F_Utilid"), Suma("F_VtaNet")};
    if (uniConv) return {Suma("F_Unidad"), Suma("F_Costo")};
    return {Suma("F_Utilid"), Suma("F_Costo")};
}

void MotorVentas::GeneraInsertsPer(const ConsultaVentas&) {
    const QString bases = porcentaje_ ? QStringLiteral(", %1, %2, %3, %4 ")
                                            .arg(Suma("F_Utilid"), Suma("F_VtaNet"), Suma("F_Costo"), Suma("F_Unidad"))
                                      : QStringLiteral(", 0 , 0 , 0 , 0 ");
    InsertaNiveles(sqlCifras_ + bases, QString(), sqlWhere_, valWhere_);
}

// The pair of the other range holds profit 0 and base 0 when a percentage is held,
// so summed bases are the real ones; 0 and 1 otherwise (nothing reads them then).
void MotorVentas::GeneraInsertsCom(const ConsultaVentas&) {
    const bool uniConv = !uniConv_.empty() && posPorCos_ == 1;
    const auto [u, b] = ParBase(posPorUti_, uniConv);
    const QString par = porcentaje_ ? QStringLiteral(", %1, %2 ").arg(u, b) : QStringLiteral(", 0 , 1 ");
    const QString vacio = porcentaje_ ? QStringLiteral(", 0, 0 ") : QStringLiteral(", 0, 1 ");
    const QString marca = QStringLiteral(", '*'");
    InsertaNiveles(sqlCifras_ + par + vacio, marca, sqlWhere_, valWhere_);
    InsertaNiveles(sqlCifras2_ + vacio + par, marca, sqlWhere2_, valWhere2_);
}

// One pass of the levels per month of the range; the month is a half-open range of
// dates, so the date index serves it.
void MotorVentas::GeneraInsertsAnu(const ConsultaVentas& c) {
    const bool uniConv = !uniConv_.empty() && posPorCos_ == 1;
    const auto [uMes, bMes] = porcentaje_ ? ParBase(posPorUti_, uniConv)
                                          : std::pair{QStringLiteral("0"), QStringLiteral(".01")};
    const std::pair<QString, QString> vacio{QStringLiteral("0"), porcentaje_ ? QStringLiteral("0") : QStringLiteral(".01")};
    const int n = MesesAnuales(c.mesIni, c.mesFin);
    QDate d(c.mesIni.year(), c.mesIni.month(), 1);
    for (int k = 1; k <= n; ++k, d = d.addMonths(1)) {
        const int m = d.month();
        QStringList cif, pares, u, b;
        for (int i = 1; i <= 12; ++i) {
            cif << (i == m ? sqlCifraAnu_ : QStringLiteral("0"));
            u << (i == m ? uMes : vacio.first);
            b << (i == m ? bMes : vacio.second);
            pares << u.back() + QStringLiteral(", ") + b.back();
        }
        const QString cifras = QStringLiteral(", ") + cif.join(QStringLiteral(", ")) + QStringLiteral(", ") +
                               pares.join(QStringLiteral(", ")) + QLatin1Char(' ');
        // The row of a group's first month is a merged row already: its total of the
        // range is the sum of its twelve months and of its twelve pairs, as for the
        // rows that later months merge (see SeleccionaOpciones).
        const QString mas = QStringLiteral(" + ");
        const QString cola = QStringLiteral(", %1, %2, %3, '*'").arg(cif.join(mas), u.join(mas), b.join(mas));
        const QString where = QStringLiteral("WHERE TB_Factura.F_FecApl >= ? AND TB_Factura.F_FecApl < ? ") +
                              sqlBase_ + sqlConceptos_;
        std::vector<QVariant> v{Valores::FechaISO(d), Valores::FechaISO(d.addMonths(1))};
        v.insert(v.end(), valConceptos_.begin(), valConceptos_.end());
        InsertaNiveles(cifras, cola, where, v);
    }
}

// The merge of the kinds with two ranges or with months, made by their inserts: the
// key of a group (level, codes, name and party; the order columns follow from the
// level) is a unique index for the run, with a Null name one value apart from the
// empty text, as GROUP BY takes them. A later row of a group adds its measures and
// pairs to the group's row, column by column (`sumadas`); `mas` sets the columns that
// follow from the summed ones. Over a group's rows each summed column holds one value
// besides zeros, or the same placeholder in every row, so the row ends with the very
// sums that a grouped merge of all the rows gives, whatever their order.
void MotorVentas::Fusion(const QString& tabla, const QStringList& sumadas, const QString& mas) {
    const QString indice = QStringLiteral("Idx_%1_Grupo").arg(tabla);
    const QString clave = QStringLiteral("F_Nv, F_N1, F_N2, F_N3, F_N4, IFNULL(F_Nm, ''), F_Nm IS NULL, F_RCV");
    previas_ << QStringLiteral("DROP INDEX IF EXISTS trabajo.%1").arg(indice)
             << QStringLiteral("CREATE UNIQUE INDEX trabajo.%1 ON %2 (%3)").arg(indice, tabla, clave);
    posteriores_ << QStringLiteral("DROP INDEX trabajo.%1").arg(indice);
    QStringList asig;
    for (const QString& c : sumadas) asig << QStringLiteral("%1 = %2").arg(c, Fundida(c));
    sqlConflicto_ = QStringLiteral(" ON CONFLICT (%1) DO UPDATE SET %2%3").arg(clave, asig.join(QStringLiteral(", ")), mas);
}

// After a HAVING filter only the level-1 inserts were filtered: the deeper rows of a
// rejected level-1 group go. A party level 1 matches on the party too, so a client
// and a supplier sharing a key are kept or dropped each on its own. The period rows
// kept are marked; the merged rows of the other kinds carry their mark already.
void MotorVentas::Poda(const QString& t, bool marca) {
    const QString party = nivelCVM_[0] ? QStringLiteral(" AND p.F_RCV = r.F_RCV") : QString();
    const QString nivel1 = QStringLiteral("SELECT 1 FROM %1 AS p WHERE p.F_Nv = 1 AND p.F_N1 = r.F_N1%2").arg(t, party);
    if (marca) {
        Corre(QStringLiteral("UPDATE %1 AS r SET F_Sw = 'S' WHERE EXISTS (%2)").arg(t, nivel1));
        Corre(QStringLiteral("DELETE FROM %1 WHERE F_Sw IS NULL").arg(t));
    } else {
        Corre(QStringLiteral("DELETE FROM %1 AS r WHERE NOT EXISTS (%2)").arg(t, nivel1));
    }
}

void MotorVentas::GeneraGrupos(const ConsultaVentas& c) {
    const QString tabla = TablaResultado(c.tipo);
    const QString t = QStringLiteral("trabajo.") + tabla;
    // The rows are merged by now (see Fusion): the key of the merge goes.
    for (const QString& s : posteriores_) Corre(s);
    if (!sqlHaving_.isEmpty() && numNiveles_ >= 2) Poda(t, c.tipo == TipoConsulta::Periodo);
    // The grouped insert of every level writes each percentage as the ratio of its own
    // group's sums (a party apart from the other), which is what recomputing it from
    // the level below gives, since the children's lines are exactly the parent's. The
    // upper levels are recomputed from their children only where a level-1 row may
    // not cover its children's lines: a HAVING filter in a kind with two ranges or
    // with months, which filters each range's or month's level-1 row on its own.
    rollUp_ = numNiveles_ >= 2 && !sqlHaving_.isEmpty() && c.tipo != TipoConsulta::Periodo;

    const QString cabeza = QStringLiteral("F_Nv, F_N1, F_N2, F_N3, F_N4, F_Nm, ");
    const QString orden = QStringLiteral("F_O1, F_O2, F_O3, F_O4, F_RCV");
    const QString total = QStringLiteral("SELECT 9, '', '', '', '', 'TOTAL CONSULTA', ");
    const QString deNivel1 = QStringLiteral(" FROM %1 WHERE F_Nv = 1 HAVING count(*) > 0").arg(t);

    switch (c.tipo) {
    case TipoConsulta::Periodo: {
        Corre(QStringLiteral("INSERT INTO %1 (%2F_C1, F_C2, F_C3, F_C4, F_Ut, F_Vt, F_Cs, F_Un, %3) ").arg(t, cabeza, orden) +
              total +
              QStringLiteral("Sum(F_C1), Sum(F_C2), Sum(F_C3), Sum(F_C4), Sum(F_Ut), Sum(F_Vt), Sum(F_Cs), Sum(F_Un), "
                             "99999, 99999, 99999, 99999, 'Z'") +
              deNivel1);
        if (porcentaje_) SumaTotalesPer();
        Corre(QStringLiteral("DELETE FROM %1 WHERE F_C1 = 0 AND F_C2 = 0 AND F_C3 = 0 AND F_C4 = 0").arg(t));
        break;
    }
    case TipoConsulta::Comparativa: {
        // The difference and the change are left to CalculaPorcenCom, which writes
        // them on every row.
        const QString cols = QStringLiteral("F_C1, F_C2, F_Df, F_Pr, F_Ut, F_VC, F_UtC, F_VCC, ");
        Corre(QStringLiteral("INSERT INTO %1 (%2%3%4) ").arg(t, cabeza, cols, orden) + total +
              QStringLiteral("Sum(F_C1), Sum(F_C2), Sum(F_Df), Sum(F_Pr), Sum(F_Ut), Sum(F_VC), Sum(F_UtC), Sum(F_VCC), "
                             "99999, 99999, 99999, 99999, 'Z'") +
              deNivel1);
        if (porcentaje_) SumaTotalesCom();
        Corre(QStringLiteral("DELETE FROM %1 WHERE F_C1 = 0 AND F_C2 = 0").arg(t));
        break;
    }
    case TipoConsulta::Anual: {
        const QString meses = Lista(QStringLiteral("F_M%1"), 1, 12);
        const QString pares = Lista(QStringLiteral("F_U%1, F_V%1"), 1, 12);
        const QString sumMeses = Lista(QStringLiteral("Sum(F_M%1)"), 1, 12);
        const QString sumPares = Lista(QStringLiteral("Sum(F_U%1), Sum(F_V%1)"), 1, 12);
        const QString cols = QStringLiteral("%1, %2, F_M13, F_U13, F_V13, ").arg(meses, pares);
        Corre(QStringLiteral("INSERT INTO %1 (%2%3%4) ").arg(t, cabeza, cols, orden) + total +
              QStringLiteral("%1, %2, Sum(F_M13), Sum(F_U13), Sum(F_V13), 99999, 99999, 99999, 99999, 'Z'")
                  .arg(sumMeses, sumPares) +
              deNivel1);
        if (porcentaje_) SumaTotalesAnu(c);
        Corre(QStringLiteral("DELETE FROM %1 WHERE F_M13 = 0").arg(t));
        break;
    }
    }
}

namespace {

// The roll-up of one level: the rows of level d grouped by the codes of the levels
// above (and by the party when the parent level is a party level) rewrite the
// measures of their parent rows in one statement.
QString RollUp(const QString& t, int d, bool party, const QString& agregados, const QString& asignaciones) {
    QStringList codigos, cond;
    for (int j = 1; j < d; ++j) {
        codigos << QStringLiteral("F_N%1").arg(j);
        cond << QStringLiteral("r.F_N%1 = s.F_N%1").arg(j);
    }
    if (party) {
        codigos << QStringLiteral("F_RCV");
        cond << QStringLiteral("r.F_RCV = s.F_RCV");
    }
    return QStringLiteral("UPDATE %1 AS r SET %2 FROM (SELECT %3, %4 FROM %1 WHERE F_Nv = %5 GROUP BY %3) AS s "
                          "WHERE r.F_Nv = %6 AND %7")
        .arg(t, asignaciones, codigos.join(QStringLiteral(", ")), agregados)
        .arg(d)
        .arg(d - 1)
        .arg(cond.join(QStringLiteral(" AND ")));
}

}  // namespace

// Percentage measures of a period result: the total row's percentage columns become
// the ratio of its own summed bases (every position of a family, units over cost from
// the units base). Where the upper levels are recomputed (see GeneraGrupos), plain
// measures are summed from the level below and percentages are the ratio of the
// summed bases.
void MotorVentas::SumaTotalesPer() {
    const QString t = QStringLiteral("trabajo.TB_ResPer");
    auto razon = [&](int k, const QString& ut, const QString& vt, const QString& cs, const QString& un) -> QString {
        auto en = [k](const std::vector<int>& v) { return std::find(v.begin(), v.end(), k) != v.end(); };
        if (en(porUti_)) return R(ut, vt);
        if (en(porCos_)) return R(ut, cs);
        if (en(uniConv_)) return R(un, cs);
        return {};
    };
    if (rollUp_) {
        Corre(QStringLiteral("UPDATE %1 SET F_C1=0, F_C2=0, F_C3=0, F_C4=0 WHERE F_Nv < %2").arg(t).arg(numNiveles_));
        const QString agregados = QStringLiteral("Sum(F_C1) AS c1, Sum(F_C2) AS c2, Sum(F_C3) AS c3, Sum(F_C4) AS c4, "
                                                 "Sum(F_Ut) AS ut, Sum(F_Vt) AS vt, Sum(F_Cs) AS cs, Sum(F_Un) AS un");
        QStringList asig;
        for (int k = 1; k <= 4; ++k) {
            const QString e = razon(k, QStringLiteral("s.ut"), QStringLiteral("s.vt"), QStringLiteral("s.cs"),
                                    QStringLiteral("s.un"));
            asig << QStringLiteral("F_C%1 = %2").arg(k).arg(e.isEmpty() ? QStringLiteral("s.c%1").arg(k) : e);
        }
        for (int d = numNiveles_; d >= 2; --d)
            Corre(RollUp(t, d, nivelCVM_[d - 2], agregados, asig.join(QStringLiteral(", "))));
    }
    QStringList asig;
    for (int k = 1; k <= 4; ++k) {
        const QString e = razon(k, QStringLiteral("F_Ut"), QStringLiteral("F_Vt"), QStringLiteral("F_Cs"),
                                QStringLiteral("F_Un"));
        if (!e.isEmpty()) asig << QStringLiteral("F_C%1 = %2").arg(k).arg(e);
    }
    Corre(QStringLiteral("UPDATE %1 SET %2 WHERE F_Nv = 9").arg(t, asig.join(QStringLiteral(", "))));
}

void MotorVentas::SumaTotalesCom() {
    const QString t = QStringLiteral("trabajo.TB_ResCom");
    if (rollUp_) {
        Corre(QStringLiteral("UPDATE %1 SET F_C1=0, F_C2=0, F_Df=0, F_Pr=0 WHERE F_Nv < %2").arg(t).arg(numNiveles_));
        const QString agregados = QStringLiteral("Sum(F_Df) AS df, Sum(F_Ut) AS ut, Sum(F_VC) AS vc, "
                                                 "Sum(F_UtC) AS utc, Sum(F_VCC) AS vcc");
        const QString asig = QStringLiteral("F_C1 = %1, F_C2 = %2, F_Df = s.df, F_Pr = 0")
                                 .arg(R(QStringLiteral("s.ut"), QStringLiteral("s.vc")),
                                      R(QStringLiteral("s.utc"), QStringLiteral("s.vcc")));
        for (int d = numNiveles_; d >= 2; --d) Corre(RollUp(t, d, nivelCVM_[d - 2], agregados, asig));
    }
    Corre(QStringLiteral("UPDATE %1 SET F_C1 = %2, F_C2 = %3 WHERE F_Nv = 9")
              .arg(t, R(QStringLiteral("F_Ut"), QStringLiteral("F_VC")), R(QStringLiteral("F_UtC"), QStringLiteral("F_VCC"))));
}

// Annual: every month of the upper levels the ratio of its summed pair, the total of
// the range the ratio of the summed twelve-month pair. The merge made the total
// column of every level row a ratio already, the deepest level's included (not the
// sum of its monthly percentages).
void MotorVentas::SumaTotalesAnu(const ConsultaVentas& c) {
    const QString t = QStringLiteral("trabajo.TB_ResAnu");
    if (rollUp_) {
        Corre(QStringLiteral("UPDATE %1 SET %2, F_M13=0 WHERE F_Nv < %3")
                  .arg(t, Lista(QStringLiteral("F_M%1=0"), 1, 12))
                  .arg(numNiveles_));
        const QString agregados = Lista(QStringLiteral("Sum(F_U%1) AS u%1, Sum(F_V%1) AS v%1"), 1, 13);
        QStringList asig;
        for (int m = 1; m <= 13; ++m)
            asig << QStringLiteral("F_M%1 = %2").arg(m).arg(R(QStringLiteral("s.u%1").arg(m), QStringLiteral("s.v%1").arg(m)));
        for (int d = numNiveles_; d >= 2; --d)
            Corre(RollUp(t, d, nivelCVM_[d - 2], agregados, asig.join(QStringLiteral(", "))));
    }
    QStringList asig{QStringLiteral("F_M13 = %1").arg(R(QStringLiteral("F_U13"), QStringLiteral("F_V13")))};
    QDate d(c.mesIni.year(), c.mesIni.month(), 1);
    for (int k = 1; k <= MesesAnuales(c.mesIni, c.mesFin); ++k, d = d.addMonths(1))
        asig << QStringLiteral("F_M%1 = %2").arg(d.month()).arg(
            R(QStringLiteral("F_U%1").arg(d.month()), QStringLiteral("F_V%1").arg(d.month())));
    Corre(QStringLiteral("UPDATE %1 SET %2 WHERE F_Nv = 9").arg(t, asig.join(QStringLiteral(", "))));
}

// The difference of the two ranges and the change over the first, on every row, in
// one pass.
void MotorVentas::CalculaPorcenCom() {
    Corre(QStringLiteral("UPDATE trabajo.TB_ResCom SET F_Df = F_C1 - F_C2, "
                         "F_Pr = iif(F_C1<>0,(((F_C1 - F_C2)/F_C1)*100),0)"));
}

// Names of the rows still without one, level by level. Catalogue names come from the
// shared lookups, one per distinct code and party of a level (the code as stored,
// apostrophes included); all rows of the level get theirs in one bound UPDATE. Fields
// without a catalogue are named by the level's caption and the code.
void MotorVentas::CompletaDescripciones(const ConsultaVentas& c, const QString& tabla) {
    const QString t = QStringLiteral("trabajo.") + tabla;
    for (int L = 1; L <= numNiveles_; ++L) {
        const QString& campo = campos_[L - 1];
        const bool catalogo = campo == QLatin1String("F_ClaRep") || campo == QLatin1String("F_NCon") ||
                              campo == QLatin1String("F_Consig") || campo.startsWith(QLatin1String("F_CC")) ||
                              campo.startsWith(QLatin1String("F_CP")) || campo == QLatin1String("F_LinPro");
        if (!catalogo) {
            Corre(QStringLiteral("UPDATE %1 SET F_Nm = ? || ' [ ' || F_N%2 || ' ]' WHERE F_Nv = %2 AND F_Nm = ''")
                      .arg(t)
                      .arg(L),
                  {c.niveles[L - 1].titulo});
            continue;
        }
        // The name of each code from its catalogue, in one statement per level: the
        // first catalogue row of the code in table order, its name without outer
        // blanks; the fixed text when there is no row, its name is Null or the key is
        // blank. Codes are compared as stored, bound to nothing but the row's own.
        const QString codigo = QStringLiteral("r.F_N%1").arg(L);
        auto busca = [&](const QString& select, const QString& donde, const char* siNoHay, bool claveVacia) {
            QString e = QStringLiteral("COALESCE((SELECT trim(%1, ' ') FROM %2 ORDER BY rowid LIMIT 1), '%3')")
                            .arg(select, donde, QString::fromUtf8(siNoHay));
            if (claveVacia)
                e = QStringLiteral("CASE WHEN trim(IFNULL(%1, ''), ' ') = '' THEN '%2' ELSE %3 END")
                        .arg(codigo, QString::fromUtf8(siNoHay), e);
            return e;
        };
        QString nombre;
        if (campo == QLatin1String("F_ClaRep")) {
            nombre = busca(QStringLiteral("F_NomVen"), QStringLiteral("TB_Vendedor WHERE F_ClaVen = %1").arg(codigo),
                           "No Registrado!!!", true);
        } else if (campo == QLatin1String("F_NCon")) {
            nombre = QStringLiteral("CASE WHEN CAST(%1 AS INTEGER) = 0 THEN 'No Registrado!!!    ' ELSE %2 END")
                         .arg(codigo, busca(QStringLiteral("F_ConDes"),
                                            QStringLiteral("TB_ConInv WHERE F_ConInv = CAST(%1 AS INTEGER)").arg(codigo),
                                            "No Registrado!!!    ", false));
        } else if (campo == QLatin1String("F_Consig")) {
            nombre = busca(QStringLiteral("F_NomCli"),
                           QStringLiteral("TB_Cliente WHERE F_CV = 'C' AND F_ClaCli = %1").arg(codigo),
                           "No Registrado!!!", true);
        } else if (campo.startsWith(QLatin1String("F_CC")) || campo.startsWith(QLatin1String("F_CP"))) {
            const QString tipo = campo.startsWith(QLatin1String("F_CC")) ? QStringLiteral("r.F_RCV") : QStringLiteral("'P'");
            nombre = busca(QStringLiteral("F_NomCls"),
                           QStringLiteral("TB_SubCls WHERE F_Tipo = %1 AND F_NumCls = %2 AND F_ClaCls = %3")
                               .arg(tipo)
                               .arg(campo.mid(4, 1).toInt())
                               .arg(codigo),
                           "¡¡ Sin Descripción !!", false);
        } else {
            nombre = busca(QStringLiteral("F_NomLin"), QStringLiteral("TB_Linea WHERE F_ClaLin = %1").arg(codigo),
                           "No Registrada!!!", true);
        }
        Corre(QStringLiteral("UPDATE %1 AS r SET F_Nm = %2 WHERE r.F_Nv = %3 AND r.F_Nm = ''").arg(t, nombre).arg(L));
    }
}
