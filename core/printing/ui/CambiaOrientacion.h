#pragma once

class QPrinter;

// The program's printer: one for the whole run, created on first use on the
// system's default printer (or PDF output when there is none), paper and margins
// as the reports need them.
QPrinter& ImpresoraPrograma();

// The printer orientation component: switches the orientation of the program's
// printer. One instance for the run, created by the first print that needs it.
// The setting outlasts the call and stays until changed again; it does not reach
// other programs.
class CambiaOrientacion {
public:
    static CambiaOrientacion& Instancia();

    // Orientation 2: landscape pages.
    void CambiaHorizontal();
    // Orientation 1: portrait pages.
    void CambiaVertical();

    // The program printer's orientation: 1 portrait, 2 landscape.
    static int Orientacion();

private:
    CambiaOrientacion() = default;
};

// Runs a print under the orientation protocol of the print buttons: a narrow
// report (tipo 1) switches a landscape printer to portrait and leaves it so; a
// wide one switches a portrait printer to landscape for the print and back to
// portrait afterwards. A failed switch leaves the orientation as it was and the
// print goes on.
template <class F>
void ConOrientacion(int tipo, F&& imprime);

void PreparaOrientacion(int tipo, int& recordada);
void RestauraOrientacion(int tipo, int recordada);

template <class F>
void ConOrientacion(int tipo, F&& imprime) {
    int recordada = 0;
    PreparaOrientacion(tipo, recordada);
    struct Restaura {
        int tipo, recordada;
        ~Restaura() { RestauraOrientacion(tipo, recordada); }
    } r{tipo, recordada};
    imprime();
}
