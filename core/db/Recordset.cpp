#include "core/db/Recordset.h"
#include "core/db/ErrorBD.h"
#include <QAnyStringView>
#include <QUtf8StringView>
#include <algorithm>

namespace {
const QString kRowid = QStringLiteral("__rowid__");
}

Recordset Recordset::Abre(Conexion& cn, const QString& sql, const Parametros& p) {
    Recordset r;
    r.cn_ = &cn;
    r.sql_ = sql;
    r.params_ = p;
    r.Lee();
    return r;
}

Recordset Recordset::AbreTabla(Conexion& cn, const QString& tabla, const QString& donde,
                               const Parametros& p, const QString& orden, const QStringList& omitidas) {
    Recordset r;
    r.cn_ = &cn;
    r.tabla_ = tabla;
    if (!omitidas.isEmpty()) {
        QStringList columnas;
        Sentencia s(cn.Manejador(), QStringLiteral("SELECT name FROM pragma_table_info(?)"));
        s.Liga({tabla});
        while (s.Paso())
            if (!omitidas.contains(s.Texto(0), Qt::CaseInsensitive)) columnas << Valores::Identificador(s.Texto(0));
        r.columnas_ = columnas.join(QStringLiteral(", "));
    }
    r.sql_ = QStringLiteral("SELECT rowid AS %1, %2 FROM %3").arg(kRowid, r.columnas_, Valores::Identificador(tabla));
    if (!donde.isEmpty()) r.sql_ += QStringLiteral(" WHERE ") + donde;
    if (!orden.isEmpty()) r.sql_ += QStringLiteral(" ORDER BY ") + orden;
    r.params_ = p;
    r.Lee();
    return r;
}

void Recordset::Lee() {
    Sentencia s(cn_->Manejador(), sql_);
    s.Liga(params_);
    nombres_.clear();
    tipos_.clear();
    indice_.clear();
    filas_.clear();
    rowids_.clear();
    Cancela();
    const int n = s.Columnas();
    const int desde = tabla_.isEmpty() ? 0 : 1;
    for (int i = desde; i < n; ++i) {
        const QString nombre = s.NombreColumna(i);
        nombres_ << nombre;
        tipos_ << s.TipoDeclarado(i);
        const QString clave = nombre.toLower();
        if (!indice_.contains(clave)) indice_.insert(clave, i - desde);
    }
    // A text equal to the one the column held on the row before shares it: lists
    // repeat most of their codes, units and flags, and a snapshot of many rows then
    // holds each run of them once.
    std::vector<QVariant> anterior(size_t(std::max(n, 0)));
    while (s.Paso()) {
        std::vector<QVariant> fila;
        fila.reserve(n - desde);
        for (int i = desde; i < n; ++i) {
            QVariant& previo = anterior[size_t(i)];
            if (s.ClaseValor(i) == Sentencia::Clase::Texto && previo.typeId() == QMetaType::QString &&
                QAnyStringView::equal(QUtf8StringView(s.TextoUtf8(i)), *static_cast<const QString*>(previo.constData()))) {
                fila.push_back(previo);
                continue;
            }
            previo = s.Valor(i);
            fila.push_back(previo);
        }
        filas_.push_back(std::move(fila));
        if (desde) rowids_.push_back(s.Entero(0));
    }
    if (actual_ < 0 || actual_ >= Filas()) actual_ = filas_.empty() ? -1 : std::min(std::max(actual_, 0), Filas() - 1);
}

int Recordset::IndiceCampo(const QString& nombre) const { return indice_.value(nombre.toLower(), -1); }

int Recordset::Col(const QString& campo) const {
    const int c = IndiceCampo(campo);
    if (c < 0) throw ErrorBD(-1, QStringLiteral("Campo inexistente: ") + campo);
    return c;
}

QVariant Recordset::Valor(const QString& campo) const {
    const int c = Col(campo);
    if (FinDatos()) throw ErrorBD(-1, QStringLiteral("No hay registro actual"));
    if (!marcada_.empty() && marcada_[c]) return editada_[c];
    return filas_[actual_][c];
}

bool Recordset::EsNulo(const QString& campo) const {
    const QVariant v = Valor(campo);
    return !v.isValid() || v.isNull();
}

QString Recordset::Texto(const QString& campo) const {
    const QVariant v = Valor(campo);
    return v.isValid() && !v.isNull() ? v.toString() : QString();
}

double Recordset::Numero(const QString& campo) const {
    const QVariant v = Valor(campo);
    bool ok = false;
    const double d = v.toDouble(&ok);
    return ok ? d : 0.0;
}

qint64 Recordset::Entero(const QString& campo) const { return qint64(Numero(campo)); }

QDate Recordset::Fecha(const QString& campo) const { return Valores::DeISO(Texto(campo)); }

QVariant Recordset::Valor(int fila, int columna) const { return filas_.at(fila).at(columna); }

void Recordset::Pon(const QString& campo, const QVariant& valor) {
    if (tabla_.isEmpty()) throw ErrorBD(-1, QStringLiteral("Consulta de solo lectura"));
    if (FinDatos()) throw ErrorBD(-1, QStringLiteral("No hay registro actual"));
    const int c = Col(campo);
    if (marcada_.empty()) {
        editada_.assign(nombres_.size(), QVariant());
        marcada_.assign(nombres_.size(), 0);
    }
    editada_[c] = valor;
    marcada_[c] = 1;
}

void Recordset::Cancela() {
    editada_.clear();
    marcada_.clear();
}

void Recordset::Actualiza(const QStringList& comparadas) {
    if (marcada_.empty()) return;
    QStringList sets, conds;
    Parametros p;
    for (int c = 0; c < Campos(); ++c) {
        if (!marcada_[c]) continue;
        sets << Valores::Identificador(nombres_[c]) + QStringLiteral(" = ?");
        p.push_back(editada_[c]);
    }
    p.push_back(rowids_[actual_]);
    for (int c = 0; c < Campos(); ++c) {
        if (!comparadas.isEmpty() && !comparadas.contains(nombres_[c], Qt::CaseInsensitive)) continue;
        conds << Valores::Identificador(nombres_[c]) + QStringLiteral(" IS ?");
        p.push_back(filas_[actual_][c]);
    }
    const QString sql = QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ? AND %3")
                            .arg(Valores::Identificador(tabla_), sets.join(QStringLiteral(", ")),
                                 conds.isEmpty() ? QStringLiteral("1") : conds.join(QStringLiteral(" AND ")));
    if (cn_->Ejecuta(sql, p) == 0) {
        const bool existe =
            cn_->Valor(QStringLiteral("SELECT count(*) FROM %1 WHERE rowid = ?").arg(Valores::Identificador(tabla_)),
                       {rowids_[actual_]})
                .toInt() > 0;
        throw ErrorConcurrencia(QStringLiteral("El registro fue modificado o eliminado por otro usuario"), !existe);
    }
    // Read the row back as stored.
    Sentencia s(cn_->Manejador(),
                QStringLiteral("SELECT %1 FROM %2 WHERE rowid = ?").arg(columnas_, Valores::Identificador(tabla_)));
    s.Liga({rowids_[actual_]});
    if (s.Paso())
        for (int c = 0; c < Campos() && c < s.Columnas(); ++c) filas_[actual_][c] = s.Valor(c);
    Cancela();
}

void Recordset::Agrega(const QHash<QString, QVariant>& valores) {
    if (tabla_.isEmpty()) throw ErrorBD(-1, QStringLiteral("Consulta de solo lectura"));
    QStringList cols, marcas;
    Parametros p;
    for (auto it = valores.begin(); it != valores.end(); ++it) {
        cols << Valores::Identificador(nombres_.value(Col(it.key())));
        marcas << QStringLiteral("?");
        p.push_back(it.value());
    }
    const QString sql = cols.isEmpty()
                            ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(Valores::Identificador(tabla_))
                            : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                  .arg(Valores::Identificador(tabla_), cols.join(QLatin1Char(',')),
                                       marcas.join(QLatin1Char(',')));
    cn_->Ejecuta(sql, p);
    const qint64 id = cn_->UltimoId();
    Sentencia s(cn_->Manejador(),
                QStringLiteral("SELECT %1 FROM %2 WHERE rowid = ?").arg(columnas_, Valores::Identificador(tabla_)));
    s.Liga({id});
    std::vector<QVariant> fila(nombres_.size());
    if (s.Paso())
        for (int c = 0; c < Campos() && c < s.Columnas(); ++c) fila[c] = s.Valor(c);
    filas_.push_back(std::move(fila));
    rowids_.push_back(id);
    Cancela();
    actual_ = Filas() - 1;
}

void Recordset::Borra() {
    if (tabla_.isEmpty()) throw ErrorBD(-1, QStringLiteral("Consulta de solo lectura"));
    if (FinDatos()) throw ErrorBD(-1, QStringLiteral("No hay registro actual"));
    QStringList conds;
    Parametros p{rowids_[actual_]};
    for (int c = 0; c < Campos(); ++c) {
        conds << Valores::Identificador(nombres_[c]) + QStringLiteral(" IS ?");
        p.push_back(filas_[actual_][c]);
    }
    const QString sql = QStringLiteral("DELETE FROM %1 WHERE rowid = ? AND %2")
                            .arg(Valores::Identificador(tabla_), conds.join(QStringLiteral(" AND ")));
    if (cn_->Ejecuta(sql, p) == 0)
        throw ErrorConcurrencia(QStringLiteral("El registro fue modificado o eliminado por otro usuario"));
    filas_.erase(filas_.begin() + actual_);
    rowids_.erase(rowids_.begin() + actual_);
    Cancela();
    if (actual_ >= Filas()) actual_ = Filas() - 1;
}

bool Recordset::ReleeActual() {
    if (tabla_.isEmpty() || FinDatos()) return false;
    Sentencia s(cn_->Manejador(),
                QStringLiteral("SELECT %1 FROM %2 WHERE rowid = ?").arg(columnas_, Valores::Identificador(tabla_)));
    s.Liga({rowids_[actual_]});
    if (!s.Paso()) return false;
    for (int c = 0; c < Campos() && c < s.Columnas(); ++c) filas_[actual_][c] = s.Valor(c);
    Cancela();
    return true;
}
