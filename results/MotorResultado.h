#pragma once
#include "results/ConsultaResultado.h"
#include <QColor>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class Conexion;
class ModeloResultado;
class Sentencia;

// What a result window shows of its result table, without the window: the total
// row, the numbering of the groups for the order columns, the leveled rows with
// their shading and colours, the order options and the title lines. Texts, columns
// and options are the description's (ConsultaResultado), as the analysis wrote it;
// the table is read as the analysis left it: the run has written the day numbers of its date
// levels, its one-digit concept codes, its inverted figures and its aging
// percentages (results/AjusteResultado.h), so opening, ordering and reading write
// nothing to it.
//
// Every statement runs on the work database connection given and works on whole
// sets: one per upper level for the numbering (the numbers kept in memory);
// the reading statement computes every row's order columns from those numbers as it
// reads.
class MotorResultado {
public:
    MotorResultado(Conexion& trabajo, const ConsultaResultado& c);

    const ConsultaResultado& Consulta() const { return c_; }
    TipoResultado Tipo() const { return c_.tipo; }
    const QString& Tabla() const { return tabla_; }
    int NumNiveles() const { return numNiveles_; }
    // The rows carry their party (F_RCV) and a row without a level-1 group is not shown.
    bool ConParte() const { return c_.conParte; }

    // Width in pixels of a level's code column (1..4) and whether it is a date level.
    int AnchoNivel(int nivel) const { return ancho_[size_t(nivel - 1)]; }
    bool NivelFecha(int nivel) const { return fecha_[size_t(nivel - 1)]; }
    // The measure fields shown, in column order, and their headings.
    const QStringList& CamposCifra() const { return camposCifra_; }
    const QStringList& TitulosCifra() const { return titulosCifra_; }
    // Width of a measure column of the total grid, in twips.
    int AnchoTotalTwips() const { return c_.tipo == TipoResultado::Comparativa ? 1550 : 1600; }
    // Fields closing a row of the leveled query that the table export leaves out.
    int Sobrante() const { return ConParte() ? 3 : 2; }

    // Fills the model with the total row: the measure fields and F_Nv (hidden).
    // Answers whether the result has a total row.
    bool LeeTotal(ModeloResultado& m);

    // ---- Ordering ----------------------------------------------------------------
    // The field chosen with the order options (empty until the person orders).
    const QString& CampoOrden() const { return campoOrden_; }
    // Numbers the groups of the upper levels (all levels but the deepest, at most
    // three), one statement per level, for the order columns of the statements
    // that read the table. Every reading method numbers first.
    void Numera();
    // The order column j (1..4) as the reading statements compute it: the number of
    // the row's group at level j, the offsets that put subtotals after their groups,
    // the stored column otherwise (day numbers of date levels, the total row).
    QString ColumnaOrden(int j) const;
    // Numbers the upper levels and fills the model with the leveled rows as the grid
    // shows them, shaded and coloured, in one read transaction.
    void VerNiveles(ModeloResultado& m);
    // The order button: the field (empty: the window's default) and the direction;
    // the deepest level then sorts by the field alone; numbers again and refills the
    // model. On a failure the window's order state stays as it was.
    void Ordena(const QString& campo, bool ascendente, ModeloResultado& m);
    // The default field of the order button: that of the option chosen as the window
    // opens (the first option's when none is).
    QString CampoPorOmision() const;

    // The leveled query as shown (parent codes blanked) and as stored (every code:
    // what the table export writes). It reads the numbers of the last Numera.
    // With soloNivel, only the rows of that level.
    QString SqlNiveles(bool blanqueaPadres = true, int soloNivel = 0) const;
    // The rows of one level handed to `lee` through their statement, not yet stepped,
    // so that they can be written as they are read; numbered in the same transaction.
    void RecorreTabla(int nivel, const std::function<void(Sentencia&)>& lee);

    // ---- Order options ---------------------------------------------------------------
    // Op_Orden by index, as the description gives them.
    const std::vector<OpcionOrden>& OpcionesOrden() const { return c_.orden; }
    // Ascending/descending captions of Op_AsDes.
    QStringList TitulosSentido() const;

    // ---- Titles -----------------------------------------------------------------------
    // The eight title lines of prints and exports: the description's, with the
    // person's own title second.
    QStringList Titulos(const QString& tituloUsuario) const;
    // Caption of the window, prompt of the title box.
    QString Caption() const;
    QString PreguntaTitulo() const;
    QString Nombre() const;  // For_ResAnu ... For_ResAnt

    // The shading and text colour of a row (the decoration of the leveled grid).
    // lvl is F_Nv, party F_RCV.
    struct Decoracion {
        QColor frente, fondo;
        int desde = 0;  // first shaded column (0-based)
    };
    Decoracion Decora(int lvl, const QString& parte) const;

private:
    QString Orden(int nivel) const;  // sort list of one level's numbering
    int Numerados() const;           // levels numbered: all but the deepest, at most 3
    void Lee(ModeloResultado& m);   // the leveled rows into the model, decorated
    static QString ExpresionOrden(const QString& campo);
    QString ListaCodigos() const;  // "F_N1, F_N2" ... for the levels in use

    Conexion& cn_;
    ConsultaResultado c_;
    QString tabla_;
    int numNiveles_ = 0;
    std::array<int, 4> ancho_{};
    std::array<bool, 4> fecha_{};
    QStringList camposCifra_, titulosCifra_;
    QString campoOrden_, sentidoOrden_;
    bool limpio_ = false;  // the deepest level's order column counts as 0
};
