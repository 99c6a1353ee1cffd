#pragma once
#include <QByteArrayView>
#include <QtGlobal>
#include <functional>

class Conexion;
struct sqlite3_context;
struct sqlite3_value;

// A scalar SQL function of the program's own, registered on one connection. The
// function reads its arguments and writes its answer through the two small classes
// below, which hand SQLite's values over as they are (no copy, no QVariant), so a
// function that runs once per row costs no more than one written against SQLite
// directly.

class ArgumentosSql {
public:
    ArgumentosSql(int cuantos, sqlite3_value** valores) : n_(cuantos), v_(valores) {}
    bool EsNulo(int i) const;
    qint64 Entero(int i) const;
    // The argument as UTF-8 text; valid while the function runs.
    QByteArrayView Texto(int i) const;

private:
    int n_;
    sqlite3_value** v_;
};

class ResultadoSql {
public:
    explicit ResultadoSql(sqlite3_context* c) : c_(c) {}
    void Nulo();
    void Entero(qint64 v);
    // SQLite copies the text before the function returns.
    void Texto(QByteArrayView utf8);

private:
    sqlite3_context* c_;
};

using FuncionSql = std::function<void(const ArgumentosSql& argumentos, ResultadoSql& resultado)>;

// Registers `nombre` with that many arguments as a deterministic function of the
// connection (the same arguments always give the same answer). Throws ErrorBD when
// SQLite refuses it.
void RegistraFuncion(Conexion& cn, const char* nombre, int argumentos, FuncionSql f);
