#pragma once
#include <QImage>
#include <QString>
#include <QStringList>
#include <array>

class FuenteTabla;
struct Entorno;
struct Sesion;
class QPainter;
class QPrinter;

// The company logo named by the session (V_Logo); a null image when there is none
// or it cannot be read, which prints and exports as no logo.
QImage LogoEmpresa(const Sesion& s);

// The report layout every print uses, painted with QPainter on a printer (the
// preview and PDF output alike). Units are twips, relative to the top left of the
// printable area. Sections: report header (page 1 only), page header (every page),
// detail lines (the first always blank), page footer ("Página" / "N de M").
class DtR_Reporte {
public:
    static constexpr int AltoEncabezadoReporte = 1470;
    static constexpr int AltoEncabezadoPagina = 420;
    static constexpr int AltoDetalle = 210;
    static constexpr int AltoPiePagina = 615;
    static constexpr int NumSlots = 15;

    // Slot k (0-based here) of heading Tk+1 and detail box Ck+1.
    struct Slot {
        bool usado = false;  // a visible column fills it
        int columna = -1;    // source column (0-based)
        int izq = 0, ancho = 0, alineacion = 0;
        QString titulo;
    };

    // Reads the company name and logo from the environment's session, the date
    // from its services and the time from the clock.
    DtR_Reporte(const Entorno& e, const FuenteTabla& t, const QStringList& titulos, int tipo);

    bool Angosto() const { return tipo_ == 1; }
    int AnchoReporte() const { return Angosto() ? 11500 : 15200; }
    // The width the page must give: the report's, or the columns' when wider.
    int AnchoNecesario() const;
    bool HayLogo() const { return !logo_.isNull(); }
    int Linea1Izq() const { return HayLogo() ? 1470 : 15; }
    int Linea1Ancho() const;
    const std::array<Slot, NumSlots>& Slots() const { return slots_; }  // kept for tests
    // Detail lines: the blank one plus one per source row.
    int LineasDetalle() const;
    // Detail lines that fit on the first and on the following pages of a printable
    // area this many twips high, and the number of pages.
    int LineasPrimera(double altoTwips) const;
    int LineasSiguientes(double altoTwips) const;
    int Paginas(double altoTwips) const;

    // Paints every page on a printer whose layout is already set. False when the
    // painter could not start (an output file that cannot be written).
    bool Pinta(QPrinter* impresora) const;

private:
    void PintaPagina(QPainter& p, double res, double altoTwips, int pagina, int paginas, int& linea) const;

    const FuenteTabla& t_;
    QStringList titulos_;
    int tipo_;
    QString empresa_, fecha_, hora_;
    QImage logo_;
    std::array<Slot, NumSlots> slots_;
    int finColumnas_ = 0;
};
