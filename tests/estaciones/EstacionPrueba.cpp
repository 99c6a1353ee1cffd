// Another workstation for the tests of a shared main database: a process of its own
// that opens the same files and acts on them as the program does. What it does comes
// from its arguments; where it must keep something until the test says so, it
// waits for a line on its standard input. Every answer is one line on its output.
//
//   analiza MDB ZMR          a sales run (net sales by client, 2013) into the work
//                            file ZMR: "ok <rows of the result>" or "fallo <message>"
//   graba MDB                saves a query, "Compartida": "grabada" or "fallo <message>"
//   quita-relaciones MDB     the import's step that drops the relations: "hecho" or
//                            "fallo <message>"
//   abierta MDB              keeps the file open without a transaction and answers
//                            the lines "cuenta" (lines of TB_Factura) and "escribe"
//                            ("escrita" or "fallo <message>") until "fin"
//   lee MDB                  holds a read transaction ("leyendo") until a line comes
//   retiene ARCHIVO MODO [MS]  holds a lock ("retenida") until a line comes, or for
//                            MS milliseconds: "exclusivo" keeps readers out too,
//                            "escritura" (a write pending) only writers
//   importa-corta MDB [sigue]  the import begins (its lock and mark) and drops the
//                            relations ("sin-relaciones"); the process is killed there;
//                            with "sigue" it waits for a line instead and ends the run
//                            well ("hecho"); "ocupada" when another import runs
//   importa-paso MDB         the import begins and holds a step's write transaction
//                            ("en-paso") until a line comes, then ends well ("hecho")
//   importa MDB SAE CARPETA DESDE HASTA  a whole import of the accounting file SAE
//                            (catalogues, moves, sales, purchases of DESDE..HASTA):
//                            "finalizado" and the milliseconds it took, or
//                            "no-abierta <message>", "fallo <message>"
//   analiza-bucle MDB ZMR MS FI FF  sales runs (net sales by client, FI..FF) one after
//                            another for MS milliseconds: per run "ok <print of the
//                            result>", "mezcla <print>" (with the notice of two imports),
//                            "rechazo <message>" or "fallo <message>"; then "fin" and
//                            the milliseconds of the longest run, waits included
//   graba-bucle MDB MS       saves a query again and again for MS milliseconds: per
//                            save "grabada" or "fallo <message>"; then "fin"

//   genera-corta MDB         a generation of client codes, one row a batch, killed
//                            after its first batch
//
// While a write waits for a lock, it says once on which: "esperando-empezar" before
// its transaction began, "esperando-confirmar" when only the commit waits.
#include "core/db/Conexion.h"
#include "core/db/ErrorBD.h"
#include "catalogues/GeneracionSubCls.h"
#include "core/Relaciones.h"
#include "import/Importacion.h"
#include "tests/sales/DatosVentas.h"
#include "sales/MotorVentas.h"
#include "queries/saved/RegistroConsulta.h"
#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QThread>
#include <algorithm>
#include <csignal>
#include <cstdio>
#include <iostream>
#include <string>

namespace {

void Dice(const QString& linea) {
    std::cout << linea.toStdString() << std::endl;
}

std::string Linea() {
    std::string s;
    std::getline(std::cin, s);
    return s;
}

// The program's wait, with the lock it waits for said once.
void Avisa(Conexion& cn) {
    cn.AlEncontrarOcupada([&cn, dicho = false](int veces) mutable {
        if (!dicho) {
            // Holding the write lock of the main database, only the commit can wait.
            const bool reservada = cn.ReservaEscritura();
            Dice(reservada ? QStringLiteral("esperando-confirmar") : QStringLiteral("esperando-empezar"));
            dicho = true;
        }
        QThread::msleep(20);
        return veces < Conexion::EsperaPrograma() / 20;
    });
}

ConsultaVentas PorCliente() {
    return Consulta(TipoConsulta::Periodo, {QStringLiteral("F_ClaCli")}, {QStringLiteral("F_VtaNet")});
}

int Corre(const QStringList& a) {
    const QString orden = a.value(1);
    auto cn = Conexion::Abre(a.value(2));
    if (orden == QLatin1String("analiza")) {
        MotorVentas m(*cn, a.value(3));
        const auto r = m.Ejecuta(PorCliente(), CifrasDe(QString(50, QLatin1Char('S'))));
        if (!r.Ok()) {
            Dice(QStringLiteral("fallo ") + r.mensaje);
            return 1;
        }
        // The run leaves the work file detached from the main connection.
        Dice(QStringLiteral("ok ") +
             Conexion::Abre(a.value(3))->Valor(QStringLiteral("SELECT count(*) FROM TB_ResPer")).toString());
        return 0;
    }
    if (orden == QLatin1String("graba")) {
        Avisa(*cn);
        RegistroConsulta r;
        r.nombre = a.size() > 3 ? a.value(3) : QStringLiteral("Compartida");
        r.observacion = QStringLiteral("grabada en otra estación");
        AlmacenConsultas(*cn).Graba(r, FamiliaConsulta::Ventas, QStringLiteral("ZMR"), QDate(2013, 6, 1), false);
        Dice(QStringLiteral("grabada"));
        return 0;
    }
    if (orden == QLatin1String("quita-relaciones")) {
        Avisa(*cn);
        Relaciones::QuitaRelaciones(*cn);
        Dice(QStringLiteral("hecho"));
        return 0;
    }
    if (orden == QLatin1String("abierta")) {
        cn->EsperaOcupada(2000);
        for (std::string l = Linea(); std::cin && l != "fin"; l = Linea()) {
            try {
                if (l == "cuenta") Dice(cn->Valor(QStringLiteral("SELECT count(*) FROM TB_Factura")).toString());
                else if (l == "escribe") {
                    cn->Ejecuta(QStringLiteral("UPDATE TB_Parametro SET F_TCC = F_TCC"));
                    Dice(QStringLiteral("escrita"));
                }
            } catch (const ErrorBD& e) {
                Dice(QStringLiteral("fallo ") + e.Mensaje());
            }
        }
        return 0;
    }
    if (orden == QLatin1String("lee")) {
        cn->EjecutaScript(QStringLiteral("BEGIN"));
        cn->Valor(QStringLiteral("SELECT count(*) FROM sqlite_master"));
        Dice(QStringLiteral("leyendo"));
        Linea();
        cn->EjecutaScript(QStringLiteral("COMMIT"));
        return 0;
    }
    if (orden == QLatin1String("retiene")) {
        cn->EjecutaScript(a.value(3) == QLatin1String("escritura")
                              ? QStringLiteral("BEGIN IMMEDIATE; UPDATE TB_Parametro SET F_TCC = F_TCC")
                              : QStringLiteral("BEGIN EXCLUSIVE"));
        Dice(QStringLiteral("retenida"));
        if (a.size() > 4) QThread::msleep(a.value(4).toULong());
        else Linea();
        cn->EjecutaScript(QStringLiteral("ROLLBACK"));
        return 0;
    }
    if (orden == QLatin1String("importa-corta") || orden == QLatin1String("importa-paso")) {
        Importacion imp(*cn);
        if (!imp.EmpiezaImportacion()) {
            Dice(QStringLiteral("ocupada"));
            return 1;
        }
        if (orden == QLatin1String("importa-paso")) {
            Transaccion t(*cn);
            cn->Ejecuta(QStringLiteral("UPDATE TB_Cliente SET F_NomCli = F_NomCli"));
            Dice(QStringLiteral("en-paso"));
            Linea();
            t.Confirma();
            imp.Concluye();
            Dice(QStringLiteral("hecho"));
            return 0;
        }
        imp.QuitaRelaciones();
        Dice(QStringLiteral("sin-relaciones"));
        if (a.value(3) != QLatin1String("sigue")) std::raise(SIGKILL);
        Linea();
        imp.Concluye();
        Dice(QStringLiteral("hecho"));
        return 0;
    }
    if (orden == QLatin1String("importa")) {
        Importacion imp(*cn);
        imp.op.base = imp.op.movimientos = imp.op.facturas = imp.op.compras = true;
        imp.op.cxc = imp.op.cxp = false;
        imp.op.entorno.rutaSAE = a.value(3);
        imp.op.entorno.carpeta = a.value(4);
        imp.op.desde = QDate::fromString(a.value(5), Qt::ISODate);
        imp.op.hasta = QDate::fromString(a.value(6), Qt::ISODate);
        QElapsedTimer reloj;
        reloj.start();
        const Importacion::Fin f = imp.Ejecuta();
        switch (f.estado) {
        case Importacion::Estado::Terminado:
            Dice(QStringLiteral("finalizado"));
            Dice(QString::number(reloj.elapsed()));
            return 0;
        case Importacion::Estado::NoAbierta: Dice(QStringLiteral("no-abierta ") + f.aviso.mensaje); return 1;
        case Importacion::Estado::Fallo: Dice(QStringLiteral("fallo ") + f.aviso.mensaje); return 1;
        }
        return 1;
    }
    if (orden == QLatin1String("analiza-bucle")) {
        QElapsedTimer reloj;
        reloj.start();
        ConsultaVentas c = PorCliente();
        c.fi = QDate::fromString(a.value(5), Qt::ISODate);
        c.ff = QDate::fromString(a.value(6), Qt::ISODate);
        qint64 mayor = 0;
        while (reloj.elapsed() < a.value(4).toLongLong()) {
            MotorVentas m(*cn, a.value(3));
            QElapsedTimer corrida;
            corrida.start();
            const auto r = m.Ejecuta(c, CifrasDe(QString(50, QLatin1Char('S'))));
            mayor = std::max(mayor, corrida.elapsed());
            if (r.estado == EstadoCorrida::Rechazado) Dice(QStringLiteral("rechazo ") + r.mensaje);
            else if (!r.Ok()) Dice(QStringLiteral("fallo ") + r.mensaje);
            else {
                auto trabajo = Conexion::Abre(a.value(3));
                Dice((r.advertencia.isEmpty() ? QStringLiteral("ok ") : QStringLiteral("mezcla ")) +
                     Huella(LeeResultado(*trabajo, TipoConsulta::Periodo)));
            }
        }
        Dice(QStringLiteral("fin"));
        Dice(QString::number(mayor));
        return 0;
    }
    if (orden == QLatin1String("graba-bucle")) {
        QElapsedTimer reloj;
        reloj.start();
        for (int i = 0; reloj.elapsed() < a.value(3).toLongLong(); ++i) {
            RegistroConsulta r;
            r.nombre = QStringLiteral("Bucle %1").arg(i % 5);
            try {
                AlmacenConsultas(*cn).Graba(r, FamiliaConsulta::Ventas, QStringLiteral("ZMR"), QDate(2013, 6, 1), true);
                Dice(QStringLiteral("grabada"));
            } catch (const ErrorBD& e) {
                Dice(QStringLiteral("fallo ") + e.Mensaje());
            }
            QThread::msleep(20);
        }
        Dice(QStringLiteral("fin"));
        return 0;
    }
    if (orden == QLatin1String("genera-corta")) {
        DisenoSubCls d;
        d.num = 1;
        d.ini[1] = 1;
        d.lon[1] = 1;
        ProcesaClasificaciones(*cn, {true, false, false}, {d, DisenoSubCls(), DisenoSubCls()},
                               [](int) { std::raise(SIGKILL); }, 1);
        Dice(QStringLiteral("terminada"));
        return 0;
    }
    Dice(QStringLiteral("orden desconocida"));
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // The test that starts it may make the program's wait shorter.
    if (qEnvironmentVariableIsSet("VALTEMORA_ESPERA_ESTACION"))
        Conexion::FijaEsperaPrograma(qEnvironmentVariableIntValue("VALTEMORA_ESPERA_ESTACION"));
    try {
        return Corre(app.arguments());
    } catch (const ErrorBD& e) {
        Dice(QStringLiteral("fallo ") + e.Mensaje());
    } catch (const std::exception& e) {
        Dice(QStringLiteral("fallo ") + QString::fromUtf8(e.what()));
    }
    return 1;
}
