/*
 * Checks the rows of a query's filter grid and turns them into SQL conditions. RevisaFiltros
 * validates each stored row (type letter, operator, field, value) against ReglasFiltro and returns
 * FiltroValido rows with their values already normalized. ArmaCondiciones then binds those values
 * under generated names and builds WHERE fragments for column rows and separate SumaFiltro
 * conditions for sum rows; Donde and CondicionSumas join each set with AND. The other functions
 * serve the filter editor: the checks on a new row, the lookup help to offer, a level's width,
 * color and letter, and the "@"-separated text a grid is saved as.
 */
#include "queries/FiltroConsulta.h"
#include "core/Rutinas.h"
#include "queries/FiltroSql.h"
#include <QDate>

QString LiteralSql(const QString& texto) { return Valores::Literal(texto); }

QString ValorSqlTexto(const QString& operador, const QString& valor) {
    // Only "Lista" splits on commas and quotes each piece: "a,b" gives two literals joined by a
    // comma. Pieces are not trimmed, so "a, b" keeps the space in the second literal.
    if (operador != QLatin1String("Lista")) return LiteralSql(valor);
    QStringList piezas;
    for (const QString& p : valor.split(QLatin1Char(','))) piezas << LiteralSql(p);
    return piezas.join(QLatin1Char(','));
}

// The checks run in order and the first failure wins; nullopt means the row may be added. The
// TrasRechazo value tells the caller what to do after showing the message.
std::optional<RechazoConsulta> RevisaNuevaFila(const CampoFiltro& c, const DescriptorCampo* campo,
                                               const QString& valor, const QString& textoConcepto,
                                               const QString& separadores) {
    const QString error = QStringLiteral("Error");
    if (c.titulo.trimmed().isEmpty())
        return RechazoConsulta(QStringLiteral("Es necesario seleccionar Campo para Filtro"), error, TrasRechazo::Nada);
    if (valor.isEmpty())
        return RechazoConsulta(QStringLiteral("Es necesario teclear Valor del Filtro"), error, TrasRechazo::FocoValor);
    if (campo && campo->EsFechaDelTipo())
        return RechazoConsulta(QStringLiteral("Imposible utilizar Fecha como Filtro") + QLatin1Char('\n') +
                                   QStringLiteral("Use Fechas del Tipo de Consulta"),
                               error, TrasRechazo::VaciaFiltro);
    if (campo && campo->EsConcepto()) return RechazoConsulta(textoConcepto, error, TrasRechazo::VaciaFiltro);
    if (const auto separador = SeparadorEnValor(valor, separadores))
        return RechazoConsulta(*separador, error, TrasRechazo::FocoValor);
    return std::nullopt;
}

// Parte and SubClsParte depend on whether the query is about clients; Ninguna, and any value not
// listed, gives 0, which means no help.
int TipoDeAyuda(AyudaCodigo a, bool clientes) {
    switch (a) {
    case AyudaCodigo::Parte: return clientes ? 1 : 7;
    case AyudaCodigo::SubClsParte: return clientes ? 4 : 8;
    case AyudaCodigo::Producto: return 2;
    case AyudaCodigo::SubClsProducto: return 5;
    case AyudaCodigo::Linea: return 6;
    case AyudaCodigo::Vendedor: return 3;
    case AyudaCodigo::Cliente: return 1;
    case AyudaCodigo::Ninguna: break;
    }
    return 0;
}

// The checks run in order: no field chosen, a concept field, a sum column, then the help kind; a
// null campo falls through to the final refusal.
AyudaFiltro AyudaDeFiltro(const CampoFiltro& c, const DescriptorCampo* campo, bool clientes,
                          const QString& textoConcepto) {
    const QString ayuda = QStringLiteral("Ayuda");
    AyudaFiltro r;
    if (c.titulo.trimmed().isEmpty())
        r.rechazo = RechazoConsulta(QStringLiteral("Es necesario seleccionar Campo del Filtro"), ayuda, TrasRechazo::Nada);
    else if (campo && campo->EsConcepto())
        r.rechazo = RechazoConsulta(textoConcepto, QStringLiteral("Error"), TrasRechazo::VaciaCampo);
    else if (c.cifra)
        r.rechazo = RechazoConsulta(QStringLiteral("No Existe Ayuda para Campo Cifra"), ayuda, TrasRechazo::Nada);
    else if (const int tipo = campo ? TipoDeAyuda(campo->nombres.ayuda, clientes) : 0) {
        // A nonzero r.tipo with no rechazo set means help is offered, using the field's number.
        r.tipo = tipo;
        r.numero = campo->nombres.numero;
    }
    else
        r.rechazo = RechazoConsulta(QStringLiteral("No Existe Ayuda para Campo [") + c.titulo + QLatin1Char(']'), ayuda,
                                    TrasRechazo::FocoValor);
    return r;
}

int AnchoNivel(const DescriptorCampo* campo, bool fecha) {
    // Dates always get 70; a field with width 0, or no descriptor, gets 60.
    if (fecha) return 70;
    return campo && campo->ancho ? campo->ancho : 60;
}

std::uint32_t ColorNivel(const DescriptorCampo* campo, const std::array<std::uint32_t, 12>& colores,
                         bool proveedores) {
    // Group 'C' picks colores[10] for suppliers and colores[8] otherwise; any other group, or no
    // field, gives 0.
    switch (campo ? campo->grupo : 0) {
    case 'C': return colores[proveedores ? 10 : 8];
    case 'P': return colores[9];
    case 'F': return colores[11];
    }
    return 0;
}

QString LetraDeFila(const CampoFiltro& c, const DescriptorCampo* campo) {
    // Sum rows are N; field rows are V only when the descriptor says V, and C otherwise, including
    // when there is no descriptor.
    if (c.cifra) return QStringLiteral("N");
    return campo && campo->fila == 'V' ? QStringLiteral("V") : QStringLiteral("C");
}

QString CodificaFiltro(const std::vector<QStringList>& filas) {
    // A leading "@" is followed by each cell and an "@": rows {"a","b"} give "@a@b@", and no rows
    // give "@".
    QString t = QStringLiteral("@");
    for (const QStringList& fila : filas)
        for (const QString& celda : fila) t += celda + QLatin1Char('@');
    return t;
}

std::optional<std::vector<QStringList>> DecodificaFiltro(const QString& texto, int columnas) {
    std::vector<QStringList> filas;
    // After trimming, an empty text or a lone "@" means no rows, and any other single character is
    // refused; the checks after this one work on the untrimmed text.
    if (texto.trimmed().size() <= 1) {
        if (texto.trimmed().isEmpty() || texto.trimmed() == QLatin1String("@")) return filas;
        return std::nullopt;
    }
    if (columnas < 1 || !texto.startsWith(QLatin1Char('@')) || !texto.endsWith(QLatin1Char('@')))
        return std::nullopt;
    QStringList piezas = texto.split(QLatin1Char('@'));
    // The empty texts before the first and after the last "@".
    piezas.removeFirst();
    piezas.removeLast();
    // The piece count must be a multiple of columnas: "@a@b@c@" gives one row with 3 columns and
    // fails with 2.
    if (piezas.isEmpty() || piezas.size() % columnas != 0) return std::nullopt;
    for (qsizetype i = 0; i < piezas.size(); i += columnas) filas.push_back(piezas.mid(i, columnas));
    return filas;
}

namespace {

// The operator that keeps a comparison true when both sides are negated.
QString Espejo(const QString& op) {
    if (op == QLatin1String(">")) return QStringLiteral("<");
    if (op == QLatin1String("<")) return QStringLiteral(">");
    if (op == QLatin1String(">=")) return QStringLiteral("<=");
    if (op == QLatin1String("<=")) return QStringLiteral(">=");
    // Operators not listed are returned unchanged.
    return op;
}

}  // namespace

bool EsPatron(const QString& operador) {
    // The operator text is looked up in OperadoresFiltroSql; text that is not in the list is never
    // a pattern.
    const qsizetype i = OperadoresFiltroSql().indexOf(operador);
    return i >= 0 && EsPatron(OperadorFiltro(i));
}

// The day and month may have one or two digits and the year must have four; surrounding spaces are
// ignored.
QDate FechaTecleada(const QString& texto) { return QDate::fromString(texto.trimmed(), QStringLiteral("d/M/yyyy")); }

// operador_ is a position in OperadoresFiltroSql, the same list RevisaFiltros found it in.
QString FiltroValido::TextoOperador() const { return OperadoresFiltroSql().at(int(operador_)); }

// True when any row's field belongs to table t.
bool FiltrosLeen(const std::vector<FiltroValido>& filas, QLatin1StringView t) {
    for (const FiltroValido& f : filas)
        if (QLatin1StringView(f.Campo().tabla) == t) return true;
    return false;
}

// n counts rows from 1 and is used in the message and in the rechazo. Any failure clears r.filas,
// so the result holds either every row or none.
RevisionFiltros RevisaFiltros(const std::vector<FiltroConsulta>& filas, const ReglasFiltro& reglas) {
    RevisionFiltros r;
    int n = 0;
    auto rechazo = [&](const QString& que) {
        r.filas.clear();
        r.rechazo = RechazoConsulta{FiltroNoValido(n, que), QStringLiteral("Error"), TrasRechazo::Nada, n};
        return r;
    };
    for (const FiltroConsulta& f : filas) {
        ++n;
        const QString& letra = f.tipo;
        if (letra != QLatin1String("C") && letra != QLatin1String("V") && letra != QLatin1String("N"))
            return rechazo(QStringLiteral("tipo desconocido [%1]").arg(letra));
        const int op = int(OperadoresFiltroSql().indexOf(f.operador));
        if (op < 0) return rechazo(QStringLiteral("operador desconocido [%1]").arg(f.operador));
        FiltroValido v;
        // letra is known by now to be one of three one-letter texts.
        v.letra_ = letra.at(0).toLatin1();
        v.operador_ = OperadorFiltro(op);
        const bool patron = v.Patron();
        if (v.letra_ == 'N') {
            // A sum row looks up its field in the cifra rules and keeps its number through
            // Rutinas::Val; valores_ is filled only for patterns.
            v.campo_ = reglas.cifra(f.expresion);
            if (!v.campo_) return rechazo(QStringLiteral("cifra desconocida [%1]").arg(f.expresion));
            v.numero_ = Rutinas::Val(f.valor);
            // A pattern against the sum as the grid shows it, as typed.
            if (patron) v.valores_.push_back(f.valor.trimmed());
            r.filas.push_back(v);
            continue;
        }
        const DescriptorCampo* campo = reglas.campo(f.expresion);
        // A field gives rows of its own letter; under loose rules a number field may
        // give a text row too.
        if (!campo || campo->fila == 0 || campo->fila == 'N' || (reglas.letraExacta && campo->fila != v.letra_))
            return rechazo(QStringLiteral("campo desconocido [%1]").arg(f.expresion));
        if (v.letra_ == 'V' && campo->fila != 'V') return rechazo(QStringLiteral("campo no numérico [%1]").arg(f.expresion));
        v.campo_ = campo;
        if (v.letra_ == 'V') {
            // A pattern against the number as the grid shows it ("5000", not "5000.0"),
            // as typed, like a text row's pattern on a number column.
            if (patron) v.valores_.push_back(f.valor.trimmed());
            else v.valores_.push_back(Rutinas::Val(f.valor));
            r.filas.push_back(v);
            continue;
        }
        // LeeLiterales splits the value into a list only for the Lista operator.
        const auto valores = LeeLiterales(f.valor, v.operador_ == OperadorFiltro::Lista);
        if (!valores) return rechazo(QStringLiteral("valor mal formado [%1]").arg(f.valor));
        const bool fecha = campo->tipo == ClaseColumnaFiltro::Fecha;
        // Dates are validated only when fechasValidas is set and the row is not a pattern;
        // otherwise a text that is not a date is kept as typed.
        if (reglas.fechasValidas && fecha && !patron)
            for (const QString& t : *valores)
                if (!FechaTecleada(t).isValid()) return rechazo(QStringLiteral("fecha no válida [%1]").arg(t));
        // A date typed d/m/yyyy: dd/mm/yyyy against the grid's text, ISO against the
        // stored date.
        for (const QString& t : *valores) {
            const QDate d = fecha ? FechaTecleada(t) : QDate();
            if (!d.isValid()) v.valores_.push_back(t);
            else v.valores_.push_back(patron ? Valores::FechaPantalla(d) : Valores::FechaISO(d));
        }
        r.filas.push_back(v);
    }
    return r;
}

// Patterns go through CondicionPatronCifra, which takes negada into account; any other operator
// compares the sum against the single bound name.
QString SumaFiltro::Sql(const QString& suma) const {
    if (EsPatron(operador))
        return CondicionPatronCifra(suma, negada, operador, marca);
    return CondicionSql(suma, operador, {marca});
}

QString CondicionSumas(const std::vector<SumaFiltro>& sumas,
                       const std::function<QString(const SumaFiltro& fila, size_t i)>& suma) {
    QStringList r;
    // The callback gives each sum's SQL expression; the results are joined with AND, giving an
    // empty text when there are no sums.
    for (size_t i = 0; i < sumas.size(); ++i) r << sumas[i].Sql(suma(sumas[i], i));
    return r.join(QStringLiteral(" AND "));
}

// Bound names are h<n> for sum rows and f<n>_<k> for each value of a column row, with n the row
// number from 1: a second row with two list values binds f2_1 and f2_2.
CondicionesFiltro ArmaCondiciones(const std::vector<FiltroValido>& filas, const LectorFiltro& lector) {
    CondicionesFiltro c;
    int n = 0;
    for (const FiltroValido& f : filas) {
        ++n;
        const QString op = f.TextoOperador();
        if (f.Letra() == 'N') {
            const QString h = QStringLiteral("h%1").arg(n);
            if (f.Patron()) {
                // A pattern on a sum keeps its operator and passes invertidas as negada instead of
                // negating the value.
                c.sumas.push_back({&f.Campo(), op, c.valores.Pon(h, f.Valores()[0]), lector.invertidas});
                continue;
            }
            double v = f.Numero();
            QString o = op;
            // With inverted sums, both the value and the operator flip: "> 100" becomes "< -100".
            if (lector.invertidas) {
                v = -v;
                o = Espejo(op);
            }
            c.sumas.push_back({&f.Campo(), o, c.valores.Pon(h, v)});
            continue;
        }
        // lector.columna supplies the SQL expression the field is read from.
        const QString columna = lector.columna(f.Campo());
        QStringList marcas;
        for (size_t k = 0; k < f.Valores().size(); ++k)
            marcas << c.valores.Pon(QStringLiteral("f%1_%2").arg(n).arg(k + 1), f.Valores()[k]);
        // A number or date column: a pattern against the text the grid shows, any other
        // operator against the stored value (the row's values are bound as each compares).
        c.donde << CondicionSql(f.Patron() ? TextoDeRejilla(columna, f.Campo().tipo) : columna, op, marcas);
    }
    return c;
}

QString CondicionesFiltro::Donde() const {
    // An empty list gives an empty text; otherwise the result is "AND a AND b ", with a leading
    // AND and a trailing space so it can be appended to an existing WHERE.
    return donde.isEmpty() ? QString() : QStringLiteral("AND ") + donde.join(QStringLiteral(" AND ")) + QLatin1Char(' ');
}
