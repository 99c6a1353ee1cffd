// One process per measure of the import, for bench/barre_importacion.py: the generation
// of a company file once, and one whole import run as the import window starts it
// (catalogues, concepts, inventory moves, sales and purchase documents, offsets,
// placeholder catalogue rows, keys and relations), into a new program folder (a first
// import) or into one that already holds the same data (a re-import).
//   bench_importa_proceso genera LINES chico|grande DIR
//       the company file DIR/importa[_grande]_LINES.FDB, unless there already; prints it.
//       LINES document lines (a quarter as many documents) and 1% as many inventory
//       moves; the small catalogue has 10,000 clients and 10,000 products, the large one
//       20,000 and 50,000
//   bench_importa_proceso corre FDB FOLDER [--paso "PRAGMA …; …"]… [--ajuste "PRAGMA …"]…
//                         [--desde YYYY-MM-DD] [--hasta YYYY-MM-DD] [--cxc]
//       one import of FDB into FOLDER's main database, made first when it does not exist,
//       with the sub-classification layouts stored in it, as the import window runs it:
//       catalogues, inventory moves, sales and purchases from --desde to --hasta (2013 by
//       default), with --cxc receivables and payables of the same dates too; each --paso
//       replaces the settings the import's steps give the connection
//       (Conexion::AjustesImportacion; "--paso ''" gives none), each --ajuste runs on the
//       connection after its opening; prints the document lines of the main database
#include "bench/BasesBench.h"
#include "bench/ImportaBench.h"
#include "core/CarpetaPrograma.h"
#include "core/Mod_Valtemora.h"
#include "core/db/Conexion.h"
#include "import/Importacion.h"
#include "tools/GeneradorSAE.h"
#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <cstdio>

namespace {

const QDate kDesde(2013, 1, 1), kHasta(2013, 12, 31);

int Uso() {
    std::fprintf(stderr,
                 "bench_importa_proceso genera LINES chico|grande DIR\n"
                 "bench_importa_proceso corre FDB FOLDER [--paso \"PRAGMA …; …\"]… [--ajuste \"PRAGMA …\"]…\n"
                 "                      [--desde YYYY-MM-DD] [--hasta YYYY-MM-DD] [--cxc]\n");
    return 2;
}

struct SinAvance : AvanceImportacion {
    void Avance(int) override {}
    void Estado(const QString&) override {}
};

int Genera(int lineas, bool grande, const QString& dir) {
    const CatalogoBench cat = CatalogoBench::De(grande);
    QDir().mkpath(dir);
    const QString fdb = QDir(dir).filePath(QStringLiteral("%1_%2.FDB").arg(cat.Prefijo("importa")).arg(lineas));
    if (!QFileInfo::exists(fdb)) {
        try {
            GeneradorSAE::Genera(EmpresaBench(fdb, lineas, cat.clientes, cat.productos));
        } catch (const std::exception& e) {
            QFile::remove(fdb);
            std::fprintf(stderr, "%s\n", e.what());
            return 1;
        }
    }
    std::printf("%s\n", qPrintable(fdb));
    return 0;
}

QStringList Sentencias(const QString& texto) {
    QStringList r;
    for (const QString& s : texto.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        if (!s.trimmed().isEmpty()) r << s.trimmed();
    return r;
}

int Corre(const QString& fdb, const QString& carpeta, const QStringList& args) {
    if (!QFileInfo::exists(ArchivoBase(carpeta))) CarpetaPrograma::Crea(carpeta);
    auto base = Conexion::Abre(ArchivoBase(carpeta));
    SinAvance avance;
    Importacion imp(*base, &avance);
    bool conPaso = false;
    QStringList paso;
    QDate desde = kDesde, hasta = kHasta;
    bool cxc = false;
    for (int i = 0; i < args.size(); i += 2) {
        if (args[i] == QLatin1String("--cxc")) {
            cxc = true;
            --i;
        } else if (i + 1 >= args.size()) {
            return Uso();
        } else if (args[i] == QLatin1String("--desde")) {
            desde = QDate::fromString(args[i + 1], Qt::ISODate);
        } else if (args[i] == QLatin1String("--hasta")) {
            hasta = QDate::fromString(args[i + 1], Qt::ISODate);
        } else if (args[i] == QLatin1String("--paso")) {
            conPaso = true;
            paso << Sentencias(args[i + 1]);
        } else if (args[i] == QLatin1String("--ajuste")) {
            for (const QString& s : Sentencias(args[i + 1])) base->EjecutaScript(s);
        } else {
            return Uso();
        }
    }
    if (conPaso) imp.ajustesPaso = paso;
    imp.op.base = imp.op.movimientos = imp.op.facturas = imp.op.compras = true;
    imp.op.cxc = imp.op.cxp = cxc;
    imp.op.desde = imp.op.desdeCxc = desde;
    imp.op.hasta = imp.op.hastaCxc = hasta;
    imp.op.entorno.rutaSAE = fdb;
    imp.op.entorno.carpeta = carpeta;
    if (const auto d = LeeSubClasificaciones(*base)) {
        imp.op.entorno.cli = (*d)[0];
        imp.op.entorno.prv = (*d)[1];
        imp.op.entorno.pro = (*d)[2];
    }
    const Importacion::Fin fin = imp.Ejecuta();
    if (fin.estado != Importacion::Estado::Terminado) {
        std::fprintf(stderr, "%s\n", qPrintable(fin.aviso.mensaje));
        return 1;
    }
    std::printf("%lld\n", base->Valor(QStringLiteral("SELECT count(*) FROM TB_Factura")).toLongLong());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    QStringList a;
    for (int i = 1; i < argc; ++i) a << QString::fromLocal8Bit(argv[i]);
    // The embedded engine gets lock and temporary folders of its own.
    const CarpetasFirebird firebird;
    if (a.size() == 4 && a[0] == QLatin1String("genera"))
        return Genera(a[1].toInt(), a[2] == QLatin1String("grande"), a[3]);
    if (a.size() >= 3 && a[0] == QLatin1String("corre")) return Corre(a[1], a[2], a.mid(3));
    return Uso();
}
