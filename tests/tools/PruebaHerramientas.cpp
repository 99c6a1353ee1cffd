// The tools answer --help with their usage and refuse what they do not know, and in
// both cases make nothing: no folder, no company file, no dump.
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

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

}  // namespace
