#include "import/sae/AperturaSAE.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace SAE {

CopiaLocal HazCopiaLocal(const QString& rutaSAE, const QString& carpetaPrograma) {
    CopiaLocal c;
    if (ConexionSAE::EsRutaServidor(rutaSAE)) {
        c.error = QStringLiteral("La Base de Datos está en un servidor (%1): no es posible copiarla a esta computadora")
                      .arg(rutaSAE);
        return c;
    }
    const qsizetype corte = std::max(rutaSAE.lastIndexOf(QLatin1Char('/')), rutaSAE.lastIndexOf(QLatin1Char('\\')));
    const QString nombre = rutaSAE.mid(corte + 1);
    if (nombre.isEmpty()) {
        c.error = QStringLiteral("La ruta de la Base de Datos no incluye el nombre del archivo: %1").arg(rutaSAE);
        return c;
    }
    const QString carpeta = QDir(carpetaPrograma).filePath(QStringLiteral("TMPVALTEMORA"));
    if (!QDir().mkpath(carpeta)) {
        c.error = QStringLiteral("No se pudo crear la carpeta %1").arg(QDir::toNativeSeparators(carpeta));
        return c;
    }
    c.ruta = QDir(carpeta).filePath(nombre);

    QFile origen(rutaSAE);
    if (!origen.open(QIODevice::ReadOnly)) {
        c.error = QStringLiteral("No se pudo leer %1: %2").arg(rutaSAE, origen.errorString());
        return c;
    }
    QSaveFile destino(c.ruta);
    if (!destino.open(QIODevice::WriteOnly)) {
        c.error = QStringLiteral("No se pudo escribir %1: %2").arg(c.ruta, destino.errorString());
        return c;
    }
    QByteArray bloque;
    while (!origen.atEnd()) {
        bloque = origen.read(1 << 20);
        if (bloque.isEmpty() && origen.error() != QFileDevice::NoError) {
            c.error = QStringLiteral("No se pudo leer %1: %2").arg(rutaSAE, origen.errorString());
            destino.cancelWriting();
            return c;
        }
        if (destino.write(bloque) != bloque.size()) {
            c.error = QStringLiteral("No se pudo escribir %1: %2").arg(c.ruta, destino.errorString());
            destino.cancelWriting();
            return c;
        }
    }
    if (!destino.commit()) {
        c.error = QStringLiteral("No se pudo escribir %1: %2").arg(c.ruta, destino.errorString());
        return c;
    }
    // The embedded engine writes to the file it opens, even to read it.
    QFile::setPermissions(c.ruta, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
    c.ok = true;
    return c;
}

QString MensajeCopia(const CopiaLocal& c, const QString& salto) {
    return QStringLiteral("No fue posible crear la copia local de la Base de Datos de SAE®") + salto + c.error;
}

QString MensajeApertura(const ErrorSAE& e, const QString& salto) {
    QString m = QString::number(e.Numero()) + QStringLiteral(" - ") + e.Texto() + salto +
                QStringLiteral("Imposible Abrir Base de Datos de Red") + salto + salto;
    if (e.VersionDistinta())
        m += QStringLiteral("El archivo es de otra versión de Firebird (por ejemplo 2.x), que este programa no "
                            "puede abrir directamente: indique en la configuración la ruta a través de su "
                            "servidor (servidor:ruta)");
    else
        m += QStringLiteral("Intente seleccionando 'Crear copia Local'");
    return m;
}

QString NumeroEmpresa(int n) {
    return n < 10 ? QStringLiteral("0%1").arg(n) : QString::number(n);
}

QString BuscaNumEmpresa(ConexionSAE& cn) {
    for (int n = 1; n <= 99; ++n) {
        const QString num = NumeroEmpresa(n);
        try {
            CursorSAE c = cn.Consulta(QStringLiteral("Select * From CONC") + num + QStringLiteral(" "));
            c.Siguiente();
            return num;
        } catch (const ErrorSAE& e) {
            if (!e.TablaDesconocida()) throw;
        }
    }
    return {};
}

QString MensajeSinEmpresa(const QString& salto) {
    return QStringLiteral("No se encontró ninguna empresa en la Base de Datos de SAE®") + salto +
           QStringLiteral("(se buscaron las tablas CONC01 a CONC99)");
}

}  // namespace SAE
