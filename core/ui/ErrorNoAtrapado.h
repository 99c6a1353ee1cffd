#pragma once
#include "core/db/ErrorBD.h"

class QWidget;

// A database failure that the window does not handle: its number and description
// are shown and the program ends at once.
void ErrorNoAtrapado(QWidget* padre, const ErrorBD& e);
