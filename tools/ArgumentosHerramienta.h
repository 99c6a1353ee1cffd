#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>
#include <utility>

// The command line of a tool: its positional arguments and the options it knows.
// "--help" (or "-h") prints the usage on stdout; an unknown option, an option
// without its value or another count of positional arguments prints a message and
// the usage on stderr. In both cases the tool ends at once, having done nothing.
// What looks like an option (a "-" followed by anything) is never taken as a
// value: "--empresa --help" is "--empresa" without its value.
namespace ArgumentosHerramienta {

struct Opcion {
    const char* nombre;  // with its dashes: "--empresa"
    bool conValor;       // takes the next argument as its value
};

struct Argumentos {
    QStringList posicionales;
    // The options given, in their order; a value-less option with an empty value.
    QList<std::pair<QString, QString>> opciones;
};

// Reads the arguments after the program's name, before the tool starts anything.
// uso is the whole usage text, beginning "uso: " and ending in a line feed.
// Answers the exit code when the tool must end now (0 after --help, 2 after a
// mistake), nothing when the tool goes on with what was read.
std::optional<int> Lee(int argc, char** argv, const QString& uso, const QList<Opcion>& opciones, int posicionales,
                       Argumentos& leidos);

// A mistake the tool finds in what was read (a value out of range, a file that
// exists): prints "programa: texto" and the usage on stderr, as Lee does, and
// answers the exit code of a mistake (2).
int ErrorDeUso(int argc, char** argv, const QString& texto, const QString& uso);

}  // namespace ArgumentosHerramienta
