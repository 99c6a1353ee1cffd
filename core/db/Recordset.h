#pragma once
#include "core/db/Conexion.h"
#include <QHash>
#include <QStringList>
#include <QVariant>
#include <vector>

// A snapshot of a query, fetched whole so no read lock lingers, with a current row.
// A snapshot opened on one table (AbreTabla) also writes its current row back:
// Actualiza() and Borra() carry the row's original values in their WHERE, so a row
// someone else changed meanwhile is not overwritten (ErrorConcurrencia).
class Recordset {
public:
    Recordset() = default;
    static Recordset Abre(Conexion& cn, const QString& sql, const Parametros& p = {});
    // Every column of the table but those named in `omitidas`, which the snapshot
    // neither reads nor writes (columns no window shows: it keeps no copy of them).
    static Recordset AbreTabla(Conexion& cn, const QString& tabla, const QString& donde = {},
                               const Parametros& p = {}, const QString& orden = {},
                               const QStringList& omitidas = {});

    int Campos() const { return int(nombres_.size()); }
    QString NombreCampo(int i) const { return nombres_.value(i); }
    QString TipoCampo(int i) const { return tipos_.value(i); }
    const QStringList& NombresCampos() const { return nombres_; }
    // Field index by name without regard to letter case; -1 when absent.
    int IndiceCampo(const QString& nombre) const;

    int Filas() const { return int(filas_.size()); }
    bool Vacio() const { return filas_.empty(); }
    int Actual() const { return actual_; }
    bool FinDatos() const { return actual_ < 0 || actual_ >= Filas(); }
    void MueveA(int fila) { actual_ = fila; }
    void Primero() { actual_ = filas_.empty() ? -1 : 0; }
    void Siguiente() { ++actual_; }

    // Current row; a missing field throws ErrorBD.
    QVariant Valor(const QString& campo) const;
    bool EsNulo(const QString& campo) const;
    QString Texto(const QString& campo) const;  // Null reads as ""
    double Numero(const QString& campo) const;  // Null or text reads as 0
    qint64 Entero(const QString& campo) const;
    QDate Fecha(const QString& campo) const;
    QVariant Valor(int fila, int columna) const;

    // Editing the current row of a table snapshot.
    void Pon(const QString& campo, const QVariant& valor);
    // Writes the pending values. The WHERE carries the original values of every
    // field, or only of the fields named in `comparadas` (those the caller writes
    // and those that identify the row): a change elsewhere to any other field is no
    // conflict. A refused write raises ErrorConcurrencia, telling a deleted row.
    void Actualiza(const QStringList& comparadas = {});
    void Cancela();
    // Inserts a new row with the given fields; it becomes the current row at the end.
    void Agrega(const QHash<QString, QVariant>& valores);
    void Borra();
    // Reads the current row of a table snapshot again as it is stored now (after a
    // refused write, so the list shows what the database holds); false when the row
    // is no longer there, which leaves it as it was read.
    bool ReleeActual();

private:
    int Col(const QString& campo) const;
    void Lee();

    Conexion* cn_ = nullptr;
    QString sql_;
    Parametros params_;
    QString tabla_;  // set for table snapshots
    QString columnas_ = QStringLiteral("*");  // the table's columns it holds
    QStringList nombres_;
    QStringList tipos_;
    QHash<QString, int> indice_;
    std::vector<std::vector<QVariant>> filas_;
    std::vector<qint64> rowids_;
    std::vector<QVariant> editada_;  // pending values of the current row
    std::vector<char> marcada_;      // which fields have a pending value
    int actual_ = -1;
};
