#pragma once
// A small company for the sales engine's tests: catalogues and sales lines written to
// a fresh main database, kept in memory too, and an independent recomputation of a
// query's finished result from those lines (plain C++, no SQL).
#include "tests/fixtures/CarpetaMotor.h"
#include "tests/fixtures/CatalogosPrueba.h"
#include "sales/ConsultaVentas.h"
#include <QDate>
#include <QMap>
#include <QString>
#include <array>
#include <optional>
#include <vector>

struct ClienteP {
    QString cv, clave, nombre;
    std::array<std::optional<QString>, 8> cc{};  // F_CC1..F_CC8
    QString rep;                                 // F_ClaRep
    std::optional<QString> cl1;                  // F_CL1 (Null for placeholder parties)
};

struct ProductoP {
    QString clave, nombre, linea;
    std::array<std::optional<QString>, 8> cp{};
};

using VendedorP = VendedorPrueba;

struct LineaP {
    QString cvm;
    int ncon = 2;
    QString idmod = QStringLiteral("F");
    QString doc;
    QString cliente;
    QDate fecha;
    QString vende;
    QString produc;
    QString tippro = QStringLiteral("P");
    QString aux = QStringLiteral("A");
    double precio = 0;
    double unidad = 0, vtanet = 0, costo = 0;
    std::optional<double> utilidad;  // as stored; net sales minus cost when not given
    double Utilidad() const { return utilidad ? *utilidad : vtanet - costo; }
};

using SubClsP = SubClsPrueba;

// One row of a finished result: the code columns, name, measures, order and party.
struct FilaResultado {
    int nv = 0;
    std::array<QString, 4> n{};
    std::optional<QString> nm;
    std::vector<double> cifras;  // TB_ResPer F_C1..F_C4; TB_ResCom F_C1, F_C2, F_Df, F_Pr; TB_ResAnu F_M1..F_M13
    std::array<int, 4> o{};
    QString rcv;
    QString Llave() const;
};

class EmpresaVentas {
public:
    EmpresaVentas();  // the standard small company
    void Escribe(Conexion& base) const;
    // The company held by a main database (an imported one): catalogues and lines.
    static EmpresaVentas Lee(Conexion& base);

    std::vector<ClienteP> clientes;
    std::vector<ProductoP> productos;
    std::vector<VendedorP> vendedores;
    std::vector<LineaP> lineas;
    std::vector<SubClsP> subcls;
    QMap<QString, QString> lineasProducto;  // F_ClaLin -> F_NomLin
    QMap<int, QString> conceptos;           // F_ConInv -> F_ConDes
};

// The finished result of a query as the engine must leave it, recomputed from the
// company's lines.
std::vector<FilaResultado> Recalcula(const EmpresaVentas& e, const ConsultaVentas& c);

// The rows of the kind's result table, read back from the work database.
std::vector<FilaResultado> LeeResultado(Conexion& trabajo, TipoConsulta tipo);

// A result as one line of text, for runs compared across processes: its rows in key
// order, the keys and names hashed, then every measure in full (" "-separated).
QString Huella(std::vector<FilaResultado> filas);
// Two such lines are the same result: the same keys and names, the measures equal
// but for floating residues.
bool MismaHuella(const QString& a, const QString& b);

// A query with the given level and measure fields (captions from the field table),
// concepts 2 and 51, base "Módulos", 2013.
ConsultaVentas Consulta(TipoConsulta tipo, const QStringList& niveles, const QStringList& cifras);

// A filter row as the builder writes it.
FilaFiltro Filtro(const QString& campo, const QString& op, const QString& valor, const QString& expr,
                  const QString& letra);
