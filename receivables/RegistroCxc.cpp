#include "receivables/RegistroCxc.h"
#include "core/Rutinas.h"
#include "core/db/Conexion.h"
#include "core/db/Recordset.h"
#include "receivables/CamposCxc.h"
#include "receivables/MotorCxc.h"
#include <algorithm>

namespace {

QDate FechaDe(const QVariant& v) {
    if (v.isNull()) return {};
    if (v.metaType().id() == QMetaType::QDate) return v.toDate();
    return Valores::DeISO(v.toString());
}

// A small whole number of the row: nothing for Null or a text that is no number.
std::optional<int> EnteroDe(const QVariant& v) {
    if (v.isNull()) return std::nullopt;
    bool ok = false;
    const int n = v.toInt(&ok);
    return ok ? std::optional<int>(n) : std::nullopt;
}

}  // namespace

std::vector<int> ConceptosCxc(Conexion& base, const QString& letra) {
    std::vector<int> r;
    Recordset rs = Recordset::Abre(base, QStringLiteral("SELECT F_NumCon FROM TB_ConCxc WHERE F_CVCon = ? ORDER BY F_NumCon"),
                                   {letra});
    for (; !rs.FinDatos(); rs.Siguiente()) r.push_back(int(rs.Numero(QStringLiteral("F_NumCon"))));
    return r;
}

QString TextoFiltros(const std::vector<FilaFiltroCxc>& filas) {
    QString t = QStringLiteral("@");
    for (const FilaFiltroCxc& f : filas)
        for (int k = 1; k <= 5; ++k) t += f.celda[size_t(k)] + QLatin1Char('@');
    return t;
}

std::vector<FilaFiltroCxc> LeeTextoFiltros(const QString& texto) {
    std::vector<FilaFiltroCxc> filas;
    if (texto.trimmed().size() <= 3 || !texto.startsWith(QLatin1Char('@'))) return filas;
    const qsizetype corte = texto.indexOf(QLatin1Char('|'));
    const QString t = corte < 0 ? texto : texto.left(corte);
    filas.emplace_back();
    int columna = 0;
    QString junto;
    for (qsizetype i = 0; i < t.size(); ++i) {
        if (t[i] != QLatin1Char('@')) {
            junto += t[i];
            continue;
        }
        if (columna > 0) {
            filas.back().celda[size_t(columna)] = junto;
            junto.clear();
            if (columna == 5) {
                columna = 0;
                if (i != t.size() - 1) filas.emplace_back();
            }
        }
        ++columna;
    }
    return filas;
}

QString TextoConceptos(const std::vector<int>& posiciones) {
    QString t = QStringLiteral("|");
    for (int p : posiciones) t += QString::number(p) + QLatin1Char('|');
    return t;
}

std::vector<int> LeeTextoConceptos(const QString& texto) {
    std::vector<int> r;
    if (!texto.startsWith(QLatin1Char('|'))) return r;
    QString junto;
    for (qsizetype i = 1; i < texto.size(); ++i) {
        if (texto[i] != QLatin1Char('|')) {
            junto += texto[i];
            continue;
        }
        r.push_back(int(Rutinas::Val(junto)));
        junto.clear();
    }
    return r;
}

QVariantMap RegistroDeConsultaCxc(const ConsultaCxc& c, const std::vector<int>& lista) {
    QVariantMap r;
    for (int i = 0; i < 4; ++i) {
        const CampoNivelCxc& n = c.niveles[size_t(i)];
        r.insert(QStringLiteral("F_N%1").arg(i + 1), n.Vacio() ? QStringLiteral("   ") : n.campo);
    }
    r.insert(QStringLiteral("F_C1"), c.cifra.Vacio() ? QStringLiteral("   ") : c.cifra.campo);
    r.insert(QStringLiteral("F_Mod"), int(c.parte));
    r.insert(QStringLiteral("F_TC"), c.tipo == TipoCxc::Antiguedad ? 3 : 4);
    r.insert(QStringLiteral("F_TP"), int(c.baseFecha));
    r.insert(QStringLiteral("F_CR"), int(c.importes));
    r.insert(QStringLiteral("F_Sel"), c.todos ? 1 : 0);
    r.insert(QStringLiteral("F_FI"), c.fi);
    r.insert(QStringLiteral("F_FF"), c.ff);
    r.insert(QStringLiteral("F_FIC"), c.fc);
    r.insert(QStringLiteral("F_FFC"), c.fr);
    r.insert(QStringLiteral("F_Ano"), DiasPeriodo(c.dias));
    r.insert(QStringLiteral("F_Filtro"), TextoFiltros(c.filtros));
    std::vector<int> posiciones;
    for (int n : c.conceptos) {
        const auto it = std::find(lista.begin(), lista.end(), n);
        if (it != lista.end()) posiciones.push_back(int(it - lista.begin()));
    }
    std::sort(posiciones.begin(), posiciones.end());
    r.insert(QStringLiteral("F_Concep"), TextoConceptos(posiciones));
    return r;
}

ConsultaRestaurada ConsultaCxcDeRegistro(const QVariantMap& reg, const QDate& hoy,
                                         const std::function<std::vector<int>(const QString&)>& lista) {
    ConsultaRestaurada r;
    ConsultaCxc& c = r.consulta;
    const auto valor = [&](const char* campo) { return reg.value(QLatin1String(campo)); };
    r.nombre = valor("F_NomCon").toString();
    r.observacion = valor("F_ObsCon").toString();
    r.tipoFechas = EnteroDe(valor("F_Tipo")).value_or(0);
    auto rechaza = [&](const QString& texto) {
        r.rechazo = QStringLiteral("La consulta [%1] no se puede abrir: %2").arg(r.nombre.trimmed(), texto);
        return r;
    };

    const auto opcion = [&](const char* campo, int maximo) -> std::optional<int> {
        const auto n = EnteroDe(valor(campo));
        if (!n || *n < 0 || *n > maximo) return std::nullopt;
        return n;
    };
    const auto parte = opcion("F_Mod", 1);
    if (!parte) return rechaza(QStringLiteral("parte desconocida [%1]").arg(valor("F_Mod").toString()));
    c.parte = ParteCxc(*parte);
    const auto tc = EnteroDe(valor("F_TC"));
    if (!tc || (*tc != 3 && *tc != 4)) return rechaza(QStringLiteral("tipo desconocido [%1]").arg(valor("F_TC").toString()));
    c.tipo = *tc == 3 ? TipoCxc::Antiguedad : TipoCxc::PorConcepto;
    const auto tp = opcion("F_TP", 1);
    const auto cr = opcion("F_CR", 1);
    if (!tp || !cr) return rechaza(QStringLiteral("opción desconocida"));
    c.baseFecha = BaseFechaCxc(*tp);
    c.importes = ImportesCxc(*cr);
    c.todos = EnteroDe(valor("F_Sel")).value_or(0) == 1;
    if (const auto ano = EnteroDe(valor("F_Ano"))) c.dias = QString::number(*ano);

    // Levels and the measure: fields of this builder only, each of its class.
    for (int i = 0; i < 4; ++i) {
        const QString campo = valor(QStringLiteral("F_N%1").arg(i + 1).toLatin1().constData()).toString().trimmed();
        if (campo.isEmpty()) continue;
        const CampoCxc* f = BuscaCampoCxc(campo);
        if (!f || f->EsCifra()) return rechaza(QStringLiteral("nivel %1 desconocido [%2]").arg(i + 1).arg(campo));
        c.niveles[size_t(i)] = {campo, QString::fromUtf8(f->titulo)};
    }
    const QString cifra = valor("F_C1").toString().trimmed();
    if (!cifra.isEmpty()) {
        const CampoCxc* f = BuscaCampoCxc(cifra);
        if (!f || !f->EsCifra()) return rechaza(QStringLiteral("cifra desconocida [%1]").arg(cifra));
        c.cifra = {cifra, QString::fromUtf8(f->titulo)};
    }

    // Dates by the date mode; only the saved kind's pair.
    const bool antiguedad = c.tipo == TipoCxc::Antiguedad;
    switch (r.tipoFechas) {
    case 1:
        if (antiguedad) {
            c.fc = FechaDe(valor("F_FIC"));
            c.fr = FechaDe(valor("F_FFC"));
        } else {
            c.fi = FechaDe(valor("F_FI"));
            c.ff = FechaDe(valor("F_FF"));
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

    c.filtros = LeeTextoFiltros(valor("F_Filtro").toString());
    if (auto v = ValidaFiltrosCxc(c.filtros)) return rechaza(*v);

    if (!antiguedad) {
        const std::vector<int> numeros = lista ? lista(c.Letra()) : std::vector<int>{};
        std::vector<bool> marcados(numeros.size(), c.todos);
        for (int p : LeeTextoConceptos(valor("F_Concep").toString()))
            if (p >= 0 && size_t(p) < numeros.size()) marcados[size_t(p)] = true;
        for (size_t i = 0; i < numeros.size(); ++i)
            if (marcados[i]) c.conceptos.push_back(numeros[i]);
    }
    return r;
}
