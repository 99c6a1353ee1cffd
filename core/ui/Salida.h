#pragma once

class QWidget;
class Servicios;
struct Entorno;

// "¿Esta Ud. Seguro de Salir de Valtemora®?" (Valtemora <Salir>): true on Yes.
bool PreguntaSalir(Servicios& srv, QWidget* padre);

// Leaves the program (asking first when pregunta is 1): closes the main database,
// empties and compacts the work database and ends. Answers false when the person
// answered No and nothing changed.
bool SalirSistema(const Entorno& e, int pregunta, QWidget* padre = nullptr);

// The main database could not be opened: "Error Archivo: <VALTEMORA.MDB>, Imposible
// Abrir Valtemora®", the work database closed, and the program ends.
void TerminaSinBase(const Entorno& e, QWidget* padre = nullptr);
