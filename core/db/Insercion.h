#pragma once
#include <QDate>
#include <QString>
#include <QStringList>
#include <array>
#include <vector>

class Conexion;
struct sqlite3_stmt;

// One prepared INSERT of many rows into one table (bulk writes: the import of
// movement lines), bound straight through SQLite's interface, one row per call and
// no statement text per row. A parameter is bound again only when its value differs
// from the row before: most columns of a bulk write hold the same value on every
// row, and SQLite keeps a binding until it is replaced. A text longer than its
// column's declared width is refused (ErrorBD); an empty text stays empty, never
// Null; an invalid date is Null.
class Insercion {
public:
    // The columns in parameter order (1 = the first column); names from the
    // program's own tables only.
    Insercion(Conexion& cn, const QString& tabla, const QStringList& columnas);
    ~Insercion();
    Insercion(const Insercion&) = delete;
    Insercion& operator=(const Insercion&) = delete;

    void Texto(int i, const QString& s);
    void Real(int i, double v);
    void Entero(int i, qint64 v);
    void Fecha(int i, const QDate& d);
    void Nulo(int i);
    // Writes the row bound so far.
    void Inserta();

private:
    [[noreturn]] void Falla(int rc);

    Conexion& cn_;
    QString tabla_;
    QStringList columnas_;
    sqlite3_stmt* st_ = nullptr;
    // By parameter number (1-based): declared width (0 = none) and the value bound
    // now. A bound text is read by SQLite from the copy kept here.
    std::vector<int> anchos_;
    std::vector<char> ligado_;  // 0 nothing bound, 1 the value kept here, 2 Null
    std::vector<QString> textos_;
    std::vector<qint64> numeros_;  // doubles by their bits, whole numbers as they are
    std::vector<QDate> fechas_;
    std::vector<std::array<char, 10>> iso_;
};
