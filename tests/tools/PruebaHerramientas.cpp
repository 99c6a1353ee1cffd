// The tools answer --help with their usage and refuse what they do not know, and in
// both cases make nothing: no folder, no company file, no dump.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>
#include <ostream>
#include <unistd.h>
#include <gtest/gtest.h>

// Texts in failure messages as text.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

struct Salida {
    int codigo = -1;
    QString out, err;
};

// Runs a tool in an empty folder of its own; answers what it said and how it ended.
Salida Corre(const QString& programa, const QStringList& argumentos, const QString& carpeta) {
    QProcess p;
    p.setWorkingDirectory(carpeta);
    p.start(programa, argumentos);
    Salida s;
    if (!p.waitForFinished(60000)) {
        p.kill();
        p.waitForFinished();
        return s;
    }
    s.codigo = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    s.out = QString::fromUtf8(p.readAllStandardOutput());
    s.err = QString::fromUtf8(p.readAllStandardError());
    return s;
}

QStringList Contenido(const QString& carpeta) {
    return QDir(carpeta).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

const struct {
    const char* nombre;
    const char* programa;
    const char* posicional;  // a name the tool would make
} kHerramientas[] = {
    {"crea_carpeta", CREA_CARPETA, "carpeta"},
    {"genera_sae", GENERA_SAE, "EMPRE01.FDB"},
    {"vuelca_consultas", VUELCA_CONSULTAS, "volcado.txt"},
};

TEST(Herramientas, AyudaDaElUsoYNoCreaNada) {
    for (const auto& h : kHerramientas) {
        for (const QStringList& args : {QStringList{"--help"}, QStringList{"-h"}, QStringList{h.posicional, "--help"}}) {
            SCOPED_TRACE(std::string(h.nombre) + " " + args.join(' ').toStdString());
            QTemporaryDir d;
            const Salida s = Corre(QString::fromUtf8(h.programa), args, d.path());
            EXPECT_EQ(s.codigo, 0);
            EXPECT_TRUE(s.out.startsWith(QStringLiteral("uso: ") + QLatin1String(h.nombre) + QLatin1Char(' ')))
                << s.out.toStdString();
            EXPECT_TRUE(s.err.isEmpty()) << s.err.toStdString();
            EXPECT_EQ(Contenido(d.path()), QStringList());
        }
    }
}

TEST(Herramientas, UnaOpcionDesconocidaSeRechazaSinCrearNada) {
    for (const auto& h : kHerramientas) {
        const QString nombre = QString::fromLatin1(h.posicional);
        for (const QStringList& args :
             {QStringList{"--ayuda"}, QStringList{nombre, "--nada"}, QStringList{"-x", nombre}, QStringList{nombre, "otro"},
              QStringList{}}) {
            SCOPED_TRACE(std::string(h.nombre) + " " + args.join(' ').toStdString());
            QTemporaryDir d;
            const Salida s = Corre(QString::fromUtf8(h.programa), args, d.path());
            EXPECT_NE(s.codigo, 0);
            EXPECT_TRUE(s.err.contains(QStringLiteral("uso: ") + QLatin1String(h.nombre))) << s.err.toStdString();
            EXPECT_TRUE(s.out.isEmpty()) << s.out.toStdString();
            EXPECT_EQ(Contenido(d.path()), QStringList());
        }
    }
    // The message names what was refused.
    QTemporaryDir d;
    const Salida s = Corre(QStringLiteral(CREA_CARPETA), {"carpeta", "--empresas"}, d.path());
    EXPECT_EQ(s.codigo, 2);
    EXPECT_TRUE(s.err.startsWith(QStringLiteral("crea_carpeta: falta el valor de --empresas\n"))) << s.err.toStdString();
    const Salida t = Corre(QStringLiteral(CREA_CARPETA), {"carpeta", "--nada"}, d.path());
    EXPECT_TRUE(t.err.startsWith(QStringLiteral("crea_carpeta: opción desconocida: --nada\n"))) << t.err.toStdString();
}

// A mistake on the command line, whether the reading or the tool finds it, is said
// in Spanish on one line naming what was refused, followed by the usage, on stderr;
// the tool ends with code 2 having made nothing, and leaves an existing file as it
// was. An option where a value should be is a missing value, never the value.
TEST(Herramientas, UnErrorDeLaLineaDeOrdenesSeDiceConElUso) {
    const struct {
        const char* nombre;
        const char* programa;
        QStringList args;
        const char* existente;  // a file already in the folder, or nullptr
        const char* error;      // the first line of stderr, without the tool's name
    } casos[] = {
        {"crea_carpeta", CREA_CARPETA, {"carpeta", "--empresa", "--help"}, nullptr, "falta el valor de --empresa"},
        {"crea_carpeta", CREA_CARPETA, {"carpeta", "--empresa", "-h"}, nullptr, "falta el valor de --empresa"},
        {"crea_carpeta", CREA_CARPETA, {"carpeta", "--rfc", "--sae", "x"}, nullptr, "falta el valor de --rfc"},
        {"vuelca_consultas", VUELCA_CONSULTAS, {"volcado.txt", "--carpeta", "--exacto"}, nullptr,
         "falta el valor de --carpeta"},
        {"genera_sae", GENERA_SAE, {"EMPRE01.FDB", "--desde", "--hasta", "2013-12-31"}, nullptr,
         "falta el valor de --desde"},
        {"genera_sae", GENERA_SAE, {"EMPRE01.FDB", "--desde", "2014-01-01", "--hasta", "2013-12-31"}, nullptr,
         "el rango de fechas no es válido: --desde 2014-01-01 es posterior a --hasta 2013-12-31"},
        {"genera_sae", GENERA_SAE, {"EMPRE01.FDB", "--empresa", "100"}, nullptr, "valor no válido para --empresa: 100"},
        {"genera_sae", GENERA_SAE, {"EMPRE01.FDB", "--clientes", "muchos"}, nullptr,
         "valor no válido para --clientes: muchos"},
        {"genera_sae", GENERA_SAE, {"EMPRE01.FDB", "--hasta", "2013-02-30"}, nullptr,
         "valor no válido para --hasta: 2013-02-30"},
        {"genera_sae", GENERA_SAE, {"EMPRE01.FDB"}, "EMPRE01.FDB",
         "el archivo ya existe: EMPRE01.FDB (--reemplaza lo reemplaza)"},
        {"genera_sae", GENERA_SAE, {"NOESTA/EMPRE01.FDB"}, nullptr, "no existe la carpeta del archivo: NOESTA"},
        {"genera_sae", GENERA_SAE, {"EMPRE01.FDB/EMPRE02.FDB", "--reemplaza"}, "EMPRE01.FDB",
         "no existe la carpeta del archivo: EMPRE01.FDB"},
        {"crea_carpeta", CREA_CARPETA, {"carpeta", "--version", "abc"}, nullptr,
         "valor no válido para --version: abc (sólo se lee la versión 5)"},
        {"crea_carpeta", CREA_CARPETA, {"carpeta", "--version", "4"}, nullptr,
         "valor no válido para --version: 4 (sólo se lee la versión 5)"},
        {"crea_carpeta", CREA_CARPETA, {"carpeta", "--version", "5.0"}, nullptr,
         "valor no válido para --version: 5.0 (sólo se lee la versión 5)"},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(std::string(k.nombre) + " " + k.args.join(' ').toStdString());
        QTemporaryDir d;
        QStringList antes;
        if (k.existente) {
            QFile f(QDir(d.path()).filePath(QString::fromUtf8(k.existente)));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("no es una base");
            f.close();
            antes << QString::fromUtf8(k.existente);
        }
        const Salida s = Corre(QString::fromUtf8(k.programa), k.args, d.path());
        EXPECT_EQ(s.codigo, 2);
        EXPECT_TRUE(s.err.startsWith(QLatin1String(k.nombre) + QStringLiteral(": ") + QString::fromUtf8(k.error) +
                                     QStringLiteral("\nuso: ") + QLatin1String(k.nombre) + QLatin1Char(' ')))
            << s.err.toStdString();
        EXPECT_TRUE(s.out.isEmpty()) << s.out.toStdString();
        EXPECT_EQ(Contenido(d.path()), antes);
        if (k.existente) {
            QFile f(QDir(d.path()).filePath(QString::fromUtf8(k.existente)));
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            EXPECT_EQ(f.readAll(), QByteArray("no es una base"));
        }
    }
}

// genera_sae where it may not write (a folder without write permission, a target
// that is a folder) says so in Spanish naming the path, ends with code 1 and leaves
// the folder as it was: no file, whole or partial, and a file it would replace intact.
TEST(Herramientas, GeneraSaeDondeNoPuedeEscribirLoDiceSinDejarNada) {
    const bool root = ::geteuid() == 0;  // the system lets root write in any folder
    const struct {
        const char* nombre;
        QStringList args;
        const char* existente;  // a file already in the folder, or nullptr
        bool soloLectura;       // the folder may not be written
        const char* error;      // stderr, after "genera_sae: "
    } casos[] = {
        {"a read-only folder", {"solo/EMPRE01.FDB"}, nullptr, true,
         "no se puede escribir en la carpeta solo: no tiene permiso"},
        {"replacing in a read-only folder", {"solo/EMPRE01.FDB", "--reemplaza"}, "EMPRE01.FDB", true,
         "no se puede escribir en la carpeta solo: no tiene permiso"},
        {"a target that is a folder", {"solo/EMPRE01.FDB", "--reemplaza"}, nullptr, false,
         "no se puede escribir el archivo solo/EMPRE01.FDB: es una carpeta"},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.nombre);
        if (k.soloLectura && root) {
            std::printf("omitido bajo root: %s\n", k.nombre);
            continue;
        }
        QTemporaryDir d;
        const QString solo = QDir(d.path()).filePath(QStringLiteral("solo"));
        ASSERT_TRUE(QDir().mkpath(solo));
        if (!k.soloLectura) ASSERT_TRUE(QDir().mkpath(QDir(solo).filePath(QStringLiteral("EMPRE01.FDB"))));
        if (k.existente) {
            QFile f(QDir(solo).filePath(QString::fromUtf8(k.existente)));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("no es una base");
        }
        const QStringList antes = Contenido(solo);
        if (k.soloLectura)
            QFile::setPermissions(solo, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadUser | QFile::ExeUser);
        const Salida s = Corre(QStringLiteral(GENERA_SAE), k.args, d.path());
        QFile::setPermissions(solo, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        EXPECT_EQ(s.codigo, 1);
        EXPECT_EQ(s.err, QStringLiteral("genera_sae: ") + QString::fromUtf8(k.error) + QLatin1Char('\n'));
        EXPECT_TRUE(s.out.isEmpty()) << s.out.toStdString();
        EXPECT_EQ(Contenido(solo), antes);
        if (k.existente) {
            QFile f(QDir(solo).filePath(QString::fromUtf8(k.existente)));
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            EXPECT_EQ(f.readAll(), QByteArray("no es una base"));
        }
    }
}

}  // namespace
