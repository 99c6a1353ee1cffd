// A company file that is damaged, cut short or of another version: the import says
// so in Spanish, naming what is wrong, keeps the number and the lines that follow
// it, writes Firebird's own text only to the log, and leaves the main database as it
// was (byte for byte when nothing had been imported, its earlier import otherwise).
#include "import/sae/AperturaSAE.h"
#include "tests/import/ComunImporta.h"
#include "core/db/Conexion.h"
#include <QFile>
#include <QRegularExpression>
#include <QtEndian>
#include <functional>
#include <gtest/gtest.h>

namespace {

QByteArray Bytes(const QString& ruta) {
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Page size of a Firebird file, from its header page.
int TamPagina(const QString& ruta) {
    const QByteArray h = Bytes(ruta).left(18);
    return qFromLittleEndian<quint16>(h.constData() + 16);
}

// Writes `relleno` over every data page of a table (page type 5, whose relation
// number, at byte 20, is the table's).
void SobreDatos(const QString& ruta, const QString& tabla, char relleno) {
    qint64 relacion = -1;
    {
        ConexionSAE cn;
        cn.Abre(ruta);
        CursorSAE c = cn.Consulta(QStringLiteral("SELECT RDB$RELATION_ID FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = ?"),
                                  {ValorSAE(tabla)});
        ASSERT_TRUE(c.Siguiente());
        relacion = *c.Entero(0);
    }
    const int tam = TamPagina(ruta);
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    const QByteArray todo = f.readAll();
    int danadas = 0;
    for (qint64 p = 0; p + tam <= todo.size(); p += tam) {
        if (todo[p] != 5 || qFromLittleEndian<quint16>(todo.constData() + p + 20) != relacion) continue;
        f.seek(p);
        f.write(QByteArray(tam, relleno));
        ++danadas;
    }
    ASSERT_GT(danadas, 0) << tabla.toStdString();
}

void Ejecuta(const QString& ruta, const QString& sql) {
    auto w = EscritorSAE::Abre(ruta);
    w->Ejecuta(sql);
    w->Cierra();
}

// The tables the import writes, each sorted (a step writes its rows again in any order).
QStringList Importado(Conexion& cn) {
    QStringList r;
    for (const char* t : {"TB_Cliente", "TB_Producto", "TB_Vendedor", "TB_Linea", "TB_ConCxc", "TB_ConInv",
                          "TB_Factura", "TB_Cxc"}) {
        QStringList filas = VolcadoTabla(cn, QLatin1String(t));
        filas.sort();
        r << filas;
    }
    return r;
}

// What the log holds under valtemora.sae while a run lasts.
QStringList g_anotados;

TEST(Importacion, UnArchivoQueNoSePuedeLeerSeDiceEnEspanol) {
    ArchivosSAE a;
    GeneradorSAE::Opciones op = ArchivosSAE::Pequenas(a.Ruta(QStringLiteral("SANO.FDB")));
    GeneradorSAE::Genera(op);
    const QString sano = op.ruta;

    // Never imported: a failure before the first write leaves it byte for byte.
    CarpetaMotor primera;
    primera.AbreBases();
    // Imported once from the sound file.
    CarpetaMotor anterior;
    anterior.AbreBases();
    const auto importa = [&](CarpetaMotor& c, const QString& ruta, AvisosGrabados& avisos) {
        Importacion imp(c.Base());
        imp.op.entorno = EntornoDe(c);
        imp.op.entorno.rutaSAE = ruta;
        imp.op.desde = op.desde;
        imp.op.hasta = op.hasta;
        return Corre(imp, avisos);
    };
    {
        AvisosGrabados avisos;
        ASSERT_EQ(importa(anterior, sano, avisos), Importacion::Estado::Terminado);
    }
    const QStringList importado = Importado(anterior.Base());
    const QString fecha = LeeFechaAct(anterior.Base());

    const auto r = [](const QString& x) { return QLatin1Char('<') + x + QLatin1Char('>'); };
    const QString danada = QStringLiteral(
        " de la Base de Datos de SAE® está dañado o incompleto: restáurelo de su respaldo o cópielo de nuevo desde el "
        "sistema SAE®");
    const QString version = QStringLiteral(", que lee la importación: puede ser de otra versión de SAE®");
    const QString abrir = QStringLiteral("\nImposible Abrir Base de Datos de Red");
    const QString copia = abrir + QStringLiteral("\n\nIntente seleccionando 'Crear copia Local'");
    const QString noTermino = QStringLiteral("\n\nEl proceso de Importación de Información NO terminó.");
    const QString trasConceptos = noTermino + QStringLiteral(
        "\nInformación importada: Catálogos.\nConservan la información de la importación anterior: Conceptos, "
        "Movimientos al Inventario, Facturas, Compras.");
    const QString trasFacturas = noTermino + QStringLiteral(
        "\nInformación importada: Catálogos, Conceptos, Movimientos al Inventario.\nConservan la información de la "
        "importación anterior: Facturas, Compras.");
    using E = Importacion::Estado;
    const struct {
        const char* nombre;
        std::function<void(const QString&)> dana;
        bool previa;  // over the earlier import; else over a main database never imported
        E estado;
        std::function<QString(const QString&)> mensaje;
    } casos[] = {
        {"cut after its header", [](const QString& f) { ASSERT_TRUE(QFile::resize(f, TamPagina(f))); }, false,
         E::NoAbierta, [&](const QString& f) { return QStringLiteral("335544344 - El archivo ") + r(f) + danada + copia; }},
        {"zeros over the pages the company probe reads", [](const QString& f) { SobreDatos(f, QStringLiteral("CONC01"), 0); },
         false, E::NoAbierta,
         [&](const QString& f) { return QStringLiteral("335544335 - El archivo ") + r(f) + danada + abrir; }},
        {"garbage over the sales documents' pages",
         [](const QString& f) { SobreDatos(f, QStringLiteral("FACTF01"), static_cast<char>(0xA5)); }, true, E::Fallo,
         [&](const QString& f) { return QStringLiteral("335545043 - El archivo ") + r(f) + danada + trasFacturas; }},
        {"no company table", [](const QString& f) { Ejecuta(f, QStringLiteral("DROP TABLE CONC01")); }, false,
         E::NoAbierta, [](const QString&) { return SAE::MensajeSinEmpresa(); }},
        {"no payables concepts table", [](const QString& f) { Ejecuta(f, QStringLiteral("DROP TABLE CONP01")); }, true,
         E::Fallo,
         [&](const QString& f) {
             return QStringLiteral("335544569 - La Base de Datos de SAE® ") + r(f) + QStringLiteral(" no tiene la tabla CONP01") +
                    version + trasConceptos;
         }},
        {"a column a statement names, through its alias",
         [](const QString& f) { Ejecuta(f, QStringLiteral("ALTER TABLE PAR_FACTF01 DROP CVE_DOC")); }, true, E::Fallo,
         [&](const QString& f) {
             return QStringLiteral("335544569 - La Base de Datos de SAE® ") + r(f) +
                    QStringLiteral(" no tiene la columna CVE_DOC de la tabla PAR_FACTF01") + version + trasFacturas;
         }},
        {"a column a step reads from its rows", [](const QString& f) { Ejecuta(f, QStringLiteral("ALTER TABLE CONM01 DROP CPN")); },
         true, E::Fallo,
         [&](const QString& f) {
             return QStringLiteral("0 - La Base de Datos de SAE® ") + r(f) +
                    QStringLiteral(" no tiene la columna CPN de la tabla CONM01") + version + trasConceptos;
         }},
    };
    int n = 0;
    for (const auto& k : casos) {
        SCOPED_TRACE(k.nombre);
        const QString ruta = a.Ruta(QStringLiteral("DANADO%1.FDB").arg(++n));
        ASSERT_TRUE(QFile::copy(sano, ruta));
        QFile::setPermissions(ruta, QFile::ReadOwner | QFile::WriteOwner);
        k.dana(ruta);
        CarpetaMotor& c = k.previa ? anterior : primera;
        const QByteArray antes = Bytes(c.RutaBase());

        g_anotados.clear();
        const QtMessageHandler previo = qInstallMessageHandler([](QtMsgType, const QMessageLogContext& m, const QString& t) {
            if (QLatin1String(m.category) == QLatin1String("valtemora.sae")) g_anotados << t;
        });
        AvisosGrabados avisos;
        const E estado = importa(c, ruta, avisos);
        qInstallMessageHandler(previo);

        EXPECT_EQ(estado, k.estado);
        ASSERT_EQ(avisos.mensajes.size(), 1u);
        const Resultado& m = avisos.Ultimo();
        EXPECT_EQ(m.mensaje, k.mensaje(ruta));
        EXPECT_EQ(m.icono, Icono::Critico);
        EXPECT_EQ(m.etiqueta, k.estado == E::Fallo ? QStringLiteral("Error") : QStringLiteral("Msg"));
        // Firebird's own text is in the log, and none of its lines in the message
        // (a line that is only the name of the table or column is named on purpose).
        if (m.mensaje != SAE::MensajeSinEmpresa()) {
            EXPECT_EQ(g_anotados.size(), 1) << g_anotados.join(QLatin1Char('|')).toStdString();
            static const QRegularExpression nombre(QStringLiteral("^[A-Z0-9_$.]+$"));
            const QString texto = g_anotados.value(0).section(QStringLiteral(" - error "), 1).section(QLatin1Char(' '), 1);
            for (QString linea : texto.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
                if (linea.startsWith(QLatin1Char('-'))) linea.remove(0, 1);
                if (nombre.match(linea).hasMatch()) continue;
                EXPECT_FALSE(m.mensaje.contains(linea)) << linea.toStdString();
            }
        }
        if (k.previa) {
            EXPECT_EQ(Importado(c.Base()), importado);
            EXPECT_EQ(LeeFechaAct(c.Base()), fecha);
        } else {
            EXPECT_EQ(Bytes(c.RutaBase()), antes);
        }
    }
}

}  // namespace
