#pragma once
// What the tests of the movement-line imports share: a program folder with an
// import engine attached to a real Firebird file, the rows of TB_Factura read back,
// and the comparison of those rows with rows recomputed by the test from the
// accounting file itself.
#include "tests/fixtures/CarpetaMotor.h"
#include "core/db/Conexion.h"
#include "import/sae/ConexionSAE.h"
#include "import/Importacion.h"
#include "core/Rutinas.h"
#include "core/Sesion.h"
#include <QMap>
#include <QVariant>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <map>
#include <tuple>
#include <vector>

namespace PruebaDocumentos {

using Fila = QMap<QString, QVariant>;

// A program folder with both databases open and an import engine on the company
// file: company number found, date range set, concepts and pack units loaded, as
// the run leaves them before the movement steps.
struct Montaje {
    CarpetaMotor carpeta;
    Importacion imp{carpeta.Base()};

    Montaje(const QString& fdb, const QDate& desde, const QDate& hasta, int avance = 6) {
        carpeta.AbreBases();
        imp.Cn_FireBird = std::make_unique<ConexionSAE>();
        imp.Cn_FireBird->Abre(fdb);
        imp.V_BaseAbierta = true;
        imp.V_NumEmp = imp.BuscaNumEmpresa();
        imp.op.desde = desde;
        imp.op.hasta = hasta;
        imp.V_Avance = avance;
        imp.ImportaConInv();
        imp.CargaUniEmp();
    }
    Conexion& Base() { return *carpeta.sesion.Cn_Base; }
};

// Rows of TB_Factura (every column by name) that meet the condition.
inline std::vector<Fila> Filas(Conexion& cn, const QString& donde, const Parametros& p = {}) {
    Sentencia s = cn.Prepara(QStringLiteral("SELECT * FROM TB_Factura WHERE ") + donde);
    s.Liga(p);
    std::vector<Fila> r;
    while (s.Paso()) {
        Fila f;
        for (int i = 0; i < s.Columnas(); ++i) f.insert(s.NombreColumna(i), s.Valor(i));
        r.push_back(f);
    }
    return r;
}

inline QString Blancos(int n) { return QString(n, QLatin1Char(' ')); }

// Order of rows for a comparison: document, product, lot, quantity, gross amount.
inline QString Orden(const Fila& f) {
    const auto num = [&](const char* c) { return QString::number(f.value(QLatin1String(c)).toDouble(), 'f', 4); };
    return f.value(QStringLiteral("F_ClaDoc")).toString() + QLatin1Char('|') + f.value(QStringLiteral("F_Produc")).toString() +
           QLatin1Char('|') + f.value(QStringLiteral("F_NLot")).toString() + QLatin1Char('|') + num("F_NCon") +
           QLatin1Char('|') + num("F_Unidad") + QLatin1Char('|') + num("F_VtaBru") + QLatin1Char('|') + num("F_ImpMov");
}

// Every expected row has an imported row with the same values in the columns the
// expectation names (numbers to a millionth of their size); no row more, no row less.
inline void Compara(std::vector<Fila> esperadas, std::vector<Fila> importadas) {
    const auto menor = [](const Fila& a, const Fila& b) { return Orden(a) < Orden(b); };
    std::sort(esperadas.begin(), esperadas.end(), menor);
    std::sort(importadas.begin(), importadas.end(), menor);
    ASSERT_EQ(esperadas.size(), importadas.size());
    for (size_t i = 0; i < esperadas.size(); ++i) {
        const Fila& e = esperadas[i];
        const Fila& m = importadas[i];
        SCOPED_TRACE(Orden(e).toStdString());
        for (auto it = e.begin(); it != e.end(); ++it) {
            const QVariant& v = m.value(it.key());
            if (it.value().isNull()) {
                EXPECT_TRUE(v.isNull()) << it.key().toStdString() << " = " << v.toString().toStdString();
            } else if (it.value().typeId() == QMetaType::Double) {
                const double x = it.value().toDouble(), y = v.toDouble();
                EXPECT_NEAR(y, x, 1e-6 * std::max(1.0, std::fabs(x))) << it.key().toStdString();
            } else if (it.value().typeId() == QMetaType::QDate) {
                EXPECT_EQ(v.toString(), it.value().toDate().toString(Qt::ISODate)) << it.key().toStdString();
            } else if (it.value().typeId() == QMetaType::Int || it.value().typeId() == QMetaType::LongLong) {
                EXPECT_EQ(v.toLongLong(), it.value().toLongLong()) << it.key().toStdString();
            } else {
                EXPECT_EQ(v.toString(), it.value().toString()) << it.key().toStdString();
            }
        }
    }
}

// ---- What the accounting file holds, read independently of the import -----------

// Units per package by product key as the run loads them: the first row of a key,
// UNI_EMP when above 0, else 1.
inline std::map<QString, float> UnidadesEmpaque(ConexionSAE& cn, const QString& emp) {
    std::map<QString, float> r;
    CursorSAE c = cn.Consulta(QStringLiteral("SELECT CVE_ART, UNI_EMP FROM INVE") + emp);
    while (c.Siguiente()) {
        const QString clave = c.TextoCorregido(0).value_or(Blancos(16));
        const double u = c.Real(1).value_or(0);
        r.emplace(clave, u > 0 ? static_cast<float>(u) : 1.0f);
    }
    return r;
}

inline double Empaque(const std::map<QString, float>& m, const QString& clave) {
    auto it = m.find(clave);
    return it == m.end() ? 1.0 : static_cast<double>(it->second);
}

// Serial rows by product, document, move concept and warehouse, as stored.
struct Serie {
    std::optional<QByteArray> numero;
    std::optional<QString> articulo, documento;  // Null equals nothing
    qint64 tipMov = 0;
    std::optional<qint64> almacen;
};

inline std::vector<Serie> Series(ConexionSAE& cn, const QString& emp) {
    std::vector<Serie> r;
    CursorSAE c = cn.Consulta(QStringLiteral("SELECT NUM_SER, CVE_ART, CVE_DOC, TIP_MOV, ALMACEN FROM HNUMSER") + emp);
    while (c.Siguiente())
        r.push_back({c.Bytes(0), c.Texto(1), c.Texto(2), c.Entero(3).value_or(-1),
                     c.Entero(4)});
    return r;
}

// The serial a line gets: among the rows of its product, document, concept and
// warehouse (keys compared as the accounting database compares them: trailing
// blanks aside), the first in byte order with Null before any number.
inline QString SerieEsperada(const std::vector<Serie>& series, const QString& art, const QString& doc, qint64 tipMov,
                             std::optional<qint64> almacen) {
    if (!almacen) return QStringLiteral(" ");
    const auto igual = [](const std::optional<QString>& guardada, QString b) {
        if (!guardada) return false;
        QString a = *guardada;
        while (a.endsWith(QLatin1Char(' '))) a.chop(1);
        while (b.endsWith(QLatin1Char(' '))) b.chop(1);
        return a == b;
    };
    bool nulo = false;
    std::optional<QByteArray> menor;
    for (const Serie& s : series) {
        if (!igual(s.articulo, art) || !igual(s.documento, doc) || s.tipMov != tipMov || s.almacen != almacen) continue;
        if (!s.numero) nulo = true;
        else if (!menor || *s.numero < *menor) menor = s.numero;
    }
    if (nulo || !menor) return QStringLiteral(" ");
    return Rutinas::DeCp1252(*menor);
}

// Batch and expiry of a link: the first batch row of the link; a Null batch keeps
// both markers.
inline std::pair<QString, QDate> LoteEsperado(ConexionSAE& cn, const QString& emp, qint64 enlace) {
    CursorSAE c = cn.Consulta(QStringLiteral("SELECT B.LOTE, B.FCHCADUC FROM ENLACE_LTPD") + emp + QStringLiteral(" A JOIN LTPD") +
                                  emp + QStringLiteral(" B ON A.REG_LTPD = B.REG_LTPD WHERE A.E_LTPD = ?"),
                              {ValorSAE(enlace)});
    std::pair<QString, QDate> r{QStringLiteral(" "), QDate(1111, 11, 11)};
    if (!c.Siguiente() || c.EsNulo(0)) return r;
    r.first = Rutinas::CorrigeTexto(*c.Bytes(0));
    if (std::optional<QDate> f = c.Fecha(1)) r.second = *f;
    return r;
}

}  // namespace PruebaDocumentos
