#pragma once

class QWidget;

// Leaves the program (asking first when pregunta is 1): closes the main database,
// empties and compacts the work database and ends. Answers false when the person
// answered No and nothing changed.
bool SalirSistema(int pregunta, QWidget* padre = nullptr);

// The main database could not be opened: "Error Archivo: <VALTEMORA.MDB>, Imposible
// Abrir Valtemora®", the work database closed, and the program ends.
void TerminaSinBase(QWidget* padre = nullptr);
