#pragma once

class QWidget;

// "¿Esta Ud. Seguro de Salir de Valtemora®?" (Valtemora <Salir>): true on Yes.
bool PreguntaSalir(QWidget* padre);

// Leaves the program (asking first when pregunta is 1): closes the main database,
// empties and compacts the work database and ends. Answers false when the person
// answered No and nothing changed.
bool SalirSistema(int pregunta, QWidget* padre = nullptr);

// The main database could not be opened: "Error Archivo: <VALTEMORA.MDB>, Imposible
// Abrir Valtemora®", the work database closed, and the program ends.
void TerminaSinBase(QWidget* padre = nullptr);
