#include "catalogues/CorteSubCls.h"
#include "core/db/Conexion.h"
#include "core/db/FuncionSql.h"
#include <QVarLengthArray>

std::optional<QStringView> CortaSubCls(std::optional<QStringView> fuente, const DisenoSubCls& d, int k) {
    static constexpr char16_t kBlancos[] = u"     ";
    if (k < 1 || k > 5 || k > d.num || d.ini[size_t(k)] <= 0 || d.lon[size_t(k)] <= 0) return QStringView(kBlancos);
    if (!fuente) return std::nullopt;
    const qsizetype inicio = d.ini[size_t(k)] - 1;
    // Past the end of the source the code is the empty text, never Null.
    if (inicio >= fuente->size()) return QStringView(u"");
    return fuente->sliced(inicio, std::min<qsizetype>(d.lon[size_t(k)], fuente->size() - inicio));
}

namespace {

// The function runs once per row and code in the generation's statements: texts go
// between SQLite's UTF-8 and the cut's UTF-16 through buffers on the stack, copied
// byte by byte when they are ASCII (codes nearly always are) and decoded otherwise.
void CorteSql(const ArgumentosSql& v, ResultadoSql& resultado) {
    DisenoSubCls d;
    const int k = int(v.Entero(1));
    if (k >= 1 && k <= 5) {
        d.num = int(v.Entero(2));
        d.ini[size_t(k)] = int(v.Entero(3));
        d.lon[size_t(k)] = int(v.Entero(4));
    }
    std::optional<QStringView> fuente;
    QVarLengthArray<char16_t, 64> utf16;
    QString decodificado;
    if (!v.EsNulo(0)) {
        const QByteArrayView t = v.Texto(0);
        const qsizetype n = t.size();
        bool ascii = true;
        utf16.resize(n);
        for (qsizetype i = 0; i < n && ascii; ++i) {
            ascii = uchar(t[i]) < 0x80;
            utf16[i] = char16_t(uchar(t[i]));
        }
        if (ascii) {
            fuente = QStringView(utf16.constData(), n);
        } else {
            decodificado = QString::fromUtf8(t);
            fuente = QStringView(decodificado);
        }
    }
    const std::optional<QStringView> r = CortaSubCls(fuente, d, k);
    if (!r) {
        resultado.Nulo();
        return;
    }
    QVarLengthArray<char, 64> utf8(r->size());
    bool ascii = true;
    for (qsizetype i = 0; i < r->size() && ascii; ++i) {
        ascii = r->at(i).unicode() < 0x80;
        utf8[i] = char(r->at(i).unicode());
    }
    if (ascii) resultado.Texto(QByteArrayView(utf8.constData(), utf8.size()));
    else resultado.Texto(r->toUtf8());
}

}  // namespace

void RegistraCorteSubCls(Conexion& cn) { RegistraFuncion(cn, "CortaSubCls", 5, CorteSql); }
