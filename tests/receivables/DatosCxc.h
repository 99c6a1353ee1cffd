#pragma once
// A small book of receivables and payables for the engine's tests: catalogues and
// movements written to a fresh main database and kept in memory, and an independent
// recomputation of a query's finished result from those rows (plain C++, no SQL).
#include "receivables/ConsultaCxc.h"
#include "tests/fixtures/CatalogosPrueba.h"
#include <QDate>
#include <QMap>
#include <QString>
#include <array>
#include <functional>
#include <optional>
#include <vector>

class Conexion;

struct ClienteC {
    QString cv, clave, nombre;
    QString clasif = QStringLiteral("A");
    std::array<std::optional<QString>, 8> cc{};
    QString rep;
    double limcre = 0;
};

using VendedorC = VendedorPrueba;

struct MovC {
    QString cvc, cliente, refer, ab = QStringLiteral("A");
    QDate fecapl;
    std::optional<QDate> fecven;
    double import = 0;
    int tipmov = 1;
    QString vende;
    bool vendeVacio = false;  // an empty vende is stored as '' (else as Null)
    double impme() const { return import / 20; }
};

using SubClsC = SubClsPrueba;

struct ConceptoC {
    QString cv;
    int num;
    QString nombre;
};

// One row of a finished TB_ResCxc.
struct FilaCxc {
    int nv = 0;
    std::array<QString, 4> n{};
    std::optional<QString> nm;
    std::vector<double> c;  // F_C1 (by concept) or F_C1..F_C8 (aging)
    std::array<int, 4> o{};
    QString Llave() const;
};

// A movement joined to its catalogues, as the statements' joins see it.
struct MovJ {
    const MovC* m;
    const ClienteC* c;
    const VendedorC* v;  // nullptr: no such salesperson
};

class LibroCxc {
public:
    LibroCxc();  // the standard small book (the worked aging example among it)
    void Escribe(Conexion& base) const;

    std::vector<ClienteC> clientes;
    std::vector<VendedorC> vendedores;
    std::vector<MovC> movs;
    std::vector<SubClsC> subcls;
    std::vector<ConceptoC> conceptos;
};

// What the recomputation needs beside the query: the movement filter and the test
// on a group's sum that stand for the query's filter rows, and the version.
struct Condiciones {
    std::function<bool(const MovJ&)> donde;
    std::function<bool(double)> teniendo;  // empty: none (aging: the settled-balance test)
    int verSAE = 5;
};

std::vector<FilaCxc> Recalcula(const LibroCxc& l, const ConsultaCxc& c, const Condiciones& k = {});

// The rows of TB_ResCxc, read back from the work database.
std::vector<FilaCxc> LeeResultado(Conexion& trabajo, bool antiguedad);

// A query with the given level fields (captions from the field table) and measure.
ConsultaCxc Consulta(TipoCxc tipo, const QStringList& niveles, const QString& cifra = QStringLiteral("F_Import"));

// A filter row as the builder writes it.
FilaFiltroCxc Filtro(const QString& op, const QString& valor, const QString& expr, const QString& letra);

// Compares two results row by row (order of rows ignored).
void ComparaResultados(std::vector<FilaCxc> esperado, std::vector<FilaCxc> obtenido);
