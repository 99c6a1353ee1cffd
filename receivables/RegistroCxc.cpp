/*
 * Converts between the receivables builder's query and a saved-query row, and checks a stored row
 * before it is loaded. CxcARegistro writes the query's fields and stores the selected concepts as
 * positions in the party's concept list. RevisaCxc returns the first reason a row is unusable: its
 * party, kind, options, levels, measure, filter text, concept text or dates. RegistroACxc then
 * rebuilds the query, taking its dates from the date mode and turning stored positions back into
 * concept numbers. Both the check and the load read the filter text only up to its first "|".
 */
#include "receivables/RegistroCxc.h"
#include "core/Rutinas.h"
#include "core/db/Conexion.h"
#include "core/db/Recordset.h"
#include "receivables/CamposCxc.h"
#include "receivables/MotorCxc.h"
#include <algorithm>

namespace {

// Written into an empty level or measure slot instead of an empty string; RegistroACxc trims it to
// nothing, so it reads back as an empty level.
const QString kEtiquetaVacia = QStringLiteral("   ");

// The stored filter text as far as it is read: up to its first "|".
QString FiltroLeido(const QString& texto) {
    // Text with no "|" is read whole; "a|b" is read as "a".
    const qsizetype corte = texto.indexOf(QLatin1Char('|'));
    return corte < 0 ? texto : texto.left(corte);
}

std::optional<std::vector<FilaFiltroCxc>> Filas(const QString& texto) {
    // Gives nullopt when the text does not parse. RevisaCxc treats that as a malformed filter, and
    // RegistroACxc as no filter rows.
    return LeeFiltros<kFiltroCincoCeldas>(FiltroLeido(texto));
}

// An option passes only when present and within 0..maximo: with maximo 1, the values 0 and 1 pass,
// while 2, -1 and an absent value fail.
bool Opcion(const std::optional<int>& v, int maximo) { return v && *v >= 0 && *v <= maximo; }

}  // namespace

// Keeps only the numbers, in ascending F_NumCon order, which is the order that stored concept
// positions refer to.
std::vector<int> ConceptosCxc(Conexion& base, const QString& letra) {
    std::vector<int> r;
    for (const auto& c : ListaConceptosCxc(base, letra)) r.push_back(c.first);
    return r;
}

std::vector<std::pair<int, QString>> ListaConceptosCxc(Conexion& base, const QString& letra) {
    std::vector<std::pair<int, QString>> r;
    // Reads one party's concepts (F_CVCon equal to the letter), ordered by number, so a position
    // names the same concept for as long as the catalogue is unchanged.
    Recordset rs = Recordset::Abre(
        base, QStringLiteral("SELECT F_NumCon, F_NomCon FROM TB_ConCxc WHERE F_CVCon = ? ORDER BY F_NumCon"), {letra});
    for (; !rs.FinDatos(); rs.Siguiente())
        r.emplace_back(int(rs.Numero(QStringLiteral("F_NumCon"))), rs.Texto(QStringLiteral("F_NomCon")));
    return r;
}

void CxcARegistro(const ConsultaCxc& c, const std::vector<int>& lista, RegistroConsulta& r) {
    // Each level stays in its own slot; nothing is closed up here.
    for (size_t i = 0; i < 4; ++i) r.niveles[i] = c.niveles[i].Vacio() ? kEtiquetaVacia : c.niveles[i].campo;
    r.cifras[0] = c.cifra.Vacio() ? kEtiquetaVacia : c.cifra.campo;
    r.mod = int(c.parte);
    // 3 for aging and 4 for by concept; RevisaCxc accepts only these two codes.
    r.tc = c.tipo == TipoCxc::Antiguedad ? 3 : 4;
    r.tp = int(c.baseFecha);
    r.cr = int(c.importes);
    r.sel = c.todos ? 1 : 0;
    r.fi = c.fi;
    r.ff = c.ff;
    // All four dates are stored whatever the kind; RegistroACxc picks the pair that matches the
    // kind.
    r.fic = c.fc;
    r.ffc = c.fr;
    r.ano = DiasPeriodo(c.dias);

    r.filtro = GuardaFiltros(c.filtros);

    // Stores positions, not numbers. With lista {10, 20, 30} and concepts {30, 10}, the positions
    // are {0, 2}. A selected concept that is not in lista is dropped.
    std::vector<int> posiciones;
    for (size_t i = 0; i < lista.size(); ++i)
        if (std::find(c.conceptos.begin(), c.conceptos.end(), lista[i]) != c.conceptos.end())
            posiciones.push_back(int(i));
    r.conceptos = CodificaConceptos(posiciones);
}

std::optional<QString> RevisaCxc(const RegistroConsulta& r) {
    // The checks run in a fixed order and the first failure is the message; an absent F_Mod prints
    // empty brackets.
    if (!Opcion(r.mod, 1)) return QStringLiteral("Parte desconocida [%1]").arg(r.mod ? QString::number(*r.mod) : QString());
    if (r.tc != 3 && r.tc != 4) return QStringLiteral("Tipo de consulta desconocido [%1]").arg(r.tc);
    if (!Opcion(r.tp, 1) || !Opcion(r.cr, 1)) return QStringLiteral("Opción desconocida");

    const QStringList niveles(r.niveles.begin(), r.niveles.end());
    // The index is zero-based and the message counts levels from 1, so index 0 reads "Nivel 1".
    if (const auto i = FueraDeClase(CamposCxc(), niveles, ClaseCampo::Dimension))
        return QStringLiteral("Nivel %1 desconocido [%2]").arg(*i + 1).arg(niveles[*i].trimmed());
    const QString cifra = r.cifras[0].value_or(QString());
    if (FueraDeClase(CamposCxc(), {cifra}, ClaseCampo::Cifra))
        return QStringLiteral("Cifra desconocida [%1]").arg(cifra.trimmed());

    const auto filas = Filas(r.filtro);
    if (!filas) return QStringLiteral("Filtro mal formado");
    // The rows must parse and must also pass the engine's own filter check, so a loaded query
    // carries only rows that the engine check accepts.
    if (auto v = ValidaFiltrosCxc(*filas)) return v->texto;

    if (!DecodificaConceptos(r.conceptos)) return QStringLiteral("Conceptos mal formados");

    if (auto v = RevisaFechasGuardadas(r)) return v;
    // Dates as saved take the pair of the saved kind.
    if (r.tipoFechas == 1 && !(r.tc == 3 ? r.fic && r.ffc : r.fi && r.ff)) return QStringLiteral("Fechas no válidas");
    return std::nullopt;
}

ConsultaCxc RegistroACxc(const RegistroConsulta& r, const QDate& hoy,
                         const std::function<std::vector<int>(const QString&)>& lista) {
    ConsultaCxc c;
    // The value_or defaults only matter for a row that skipped RevisaCxc, which rejects an absent
    // F_Mod, F_TP or F_CR.
    c.parte = ParteCxc(r.mod.value_or(0));
    c.tipo = r.tc == 3 ? TipoCxc::Antiguedad : TipoCxc::PorConcepto;
    c.baseFecha = BaseFechaCxc(r.tp.value_or(1));
    c.importes = ImportesCxc(r.cr.value_or(0));
    c.todos = r.sel.value_or(0) == 1;
    // An absent F_Ano leaves the days at the query's default.
    if (r.ano) c.dias = QString::number(*r.ano);

    // Each level at its own position; nothing moves up.
    auto campo = [](const QString& guardado) {
        CampoNivelCxc k;
        const QString n = guardado.trimmed();
        // A name not found among the receivables fields leaves the slot empty. The title comes
        // from the field catalogue, not from the row.
        if (const CampoCxc* f = n.isEmpty() ? nullptr : BuscaCampoCxc(n)) k = {n, QString::fromUtf8(f->titulo)};
        return k;
    };
    for (size_t i = 0; i < 4; ++i) c.niveles[i] = campo(r.niveles[i]);
    c.cifra = campo(r.cifras[0].value_or(QString()));

    // Dates by the date mode; only the saved kind's pair.
    const bool antiguedad = c.tipo == TipoCxc::Antiguedad;
    // For example, with hoy 15/03, mode 2 gives 01/03 to 15/03 by concept and 15/03 for both aging
    // dates. Mode 3 takes the previous month's first and last days. Any other mode leaves the
    // dates invalid.
    switch (r.tipoFechas) {
    case 1:
        if (antiguedad) {
            c.fc = r.fic.value_or(QDate());
            c.fr = r.ffc.value_or(QDate());
        } else {
            c.fi = r.fi.value_or(QDate());
            c.ff = r.ff.value_or(QDate());
        }
        break;
    case 2:
        if (antiguedad) c.fc = c.fr = hoy;
        else {
            c.fi = Rutinas::PrimerDiaMes(hoy, 0);
            c.ff = hoy;
        }
        break;
    case 3:
        if (antiguedad) c.fc = c.fr = Rutinas::UltimoDiaMes(hoy, 1);
        else {
            c.fi = Rutinas::PrimerDiaMes(hoy, 1);
            c.ff = Rutinas::UltimoDiaMes(hoy, 1);
        }
        break;
    default: break;
    }

    c.filtros = Filas(r.filtro).value_or(std::vector<FilaFiltroCxc>());

    if (!antiguedad) {
        // Without a lista callback the list is empty, so no concept is selected.
        const std::vector<int> numeros = lista ? lista(c.Letra()) : std::vector<int>{};
        std::vector<bool> marcados(numeros.size(), c.todos);
        for (int p : DecodificaConceptos(r.conceptos).value_or(std::vector<int>()))
            if (p >= 0 && size_t(p) < numeros.size()) marcados[size_t(p)] = true;
        for (size_t i = 0; i < numeros.size(); ++i)
            if (marcados[i]) c.conceptos.push_back(numeros[i]);
    }
    return c;
}
