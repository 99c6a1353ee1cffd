// The lookup search's two pieces of work done per row instead of per comparison:
// the Spanish sort key orders exactly as the ESPANOL collation (also stored, read by
// SQLite alone), and the LIKE function's road for ASCII texts answers as its general
// Unicode road.
#include "core/db/Conexion.h"
#include "core/db/Funciones.h"
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <cstring>

namespace {

QStringList Textos() {
    QStringList t;
    for (const char* s : {"zorro", "oso", "ñandú", "Ávila", "nube", "Beto", "Avila", "avila", "AVILA", "avena", "Ñu",
                          "ñu", "nu", "NU", "chico", "cima", "czar", "llama", "luz", "lz", "o'brien", "obrien", "O BRIEN",
                          "50% OFF", "5", "50", "500", "", " ", "  a", "a ", "a", "A", "á", "à", "ä", "b", "ß", "ss",
                          "SS", "ı", "i", "I", "İ", "é", "e\u0301", "É", "😀 cara", "😀", "\uFFFD", "\uE000", "-a", "_a",
                          "Ángel", "angel", "ANGEL", "Ñ", "N", "ñ", "n", "o", "ó", "Ö", "z", "Z", "ẞ", "ﬁ", "fi", "½",
                          "\uFF21", "\U0001D400", "x\uFF21", "x\U0001D400"})
        t << QString::fromUtf8(s);
    return t;
}

int Signo(int v) { return v < 0 ? -1 : v > 0 ? 1 : 0; }

// What LIKE answers, worked out here on its own: both texts case folded character by
// character, the pattern turned into an anchored regular expression ('%' any run of
// characters, '_' exactly one, the escape character making the next one literal).
bool CoincideEsperado(const QString& patron, const QString& texto, const QString& escape) {
    const QList<uint> p = patron.toCaseFolded().toUcs4();
    const uint esc = escape.isEmpty() ? 0 : escape.toCaseFolded().toUcs4().value(0);
    auto literal = [](uint c) {
        const char32_t u = char32_t(c);
        return QRegularExpression::escape(QString::fromUcs4(&u, 1));
    };
    QString re;
    for (qsizetype i = 0; i < p.size(); ++i) {
        if (esc && p[i] == esc && i + 1 < p.size()) re += literal(p[++i]);
        else if (p[i] == U'%') re += QStringLiteral(".*");
        else if (p[i] == U'_') re += QLatin1Char('.');
        else re += literal(p[i]);
    }
    const QRegularExpression x(QRegularExpression::anchoredPattern(re), QRegularExpression::DotMatchesEverythingOption);
    return x.match(texto.toCaseFolded()).hasMatch();
}

TEST(OrdenEspanol, LaClaveOrdenaComoLaColacion) {
    // Texts the collator holds equal go by their characters: the fullwidth A (U+FF21)
    // before the mathematical bold A (U+1D400), although its UTF-16 unit is higher.
    EXPECT_EQ(Funciones::ComparaEspanol(QString::fromUtf8("x\uFF21"), QString::fromUtf8("x\U0001D400")), -1);
    EXPECT_EQ(Funciones::ComparaEspanol(QString::fromUtf8("\uFF21"), QStringLiteral("a")), 1);
    const QStringList t = Textos();
    // Compared as SQLite's BINARY compares texts: the bytes of their UTF-8.
    for (const QString& a : t)
        for (const QString& b : t) {
            const QByteArray ka = Funciones::ClaveEspanol(a).toUtf8(), kb = Funciones::ClaveEspanol(b).toUtf8();
            const int n = int(std::min(ka.size(), kb.size()));
            int bytes = std::memcmp(ka.constData(), kb.constData(), static_cast<size_t>(n));
            if (bytes == 0) bytes = int(ka.size() - kb.size());
            EXPECT_EQ(Signo(bytes), Funciones::ComparaEspanol(a, b))
                << a.toStdString() << " / " << b.toStdString();
        }

    // And in a statement, next to the collation, with Nulls and numbers mixed in.
    QTemporaryDir dir;
    auto cn = Conexion::Crea(dir.filePath(QStringLiteral("orden.db")));
    cn->EjecutaScript(QStringLiteral("CREATE TABLE T (F_Nom TEXT(40))"));
    for (const QString& s : t) cn->Ejecuta(QStringLiteral("INSERT INTO T VALUES (?)"), {s});
    cn->EjecutaScript(QStringLiteral("INSERT INTO T VALUES (NULL); INSERT INTO T VALUES (12); INSERT INTO T VALUES (1.5)"));
    const auto columna = [&](const QString& sql) {
        QStringList r;
        Sentencia s = cn->Prepara(sql);
        while (s.Paso()) r << (s.EsNulo(0) ? QStringLiteral("<N>") : s.Texto(0));
        return r;
    };
    const QStringList colacion = columna(QStringLiteral("SELECT F_Nom FROM T ORDER BY F_Nom COLLATE ESPANOL"));
    EXPECT_EQ(columna(QStringLiteral("SELECT F_Nom FROM T ORDER BY ClaveEspanol(F_Nom)")), colacion);
    EXPECT_EQ(colacion.value(0), QStringLiteral("<N>"));

    // The statement's key and prefix are the program's: texts, the key the prefix
    // and then the text, the prefix without NUL characters.
    for (const QString& a : t) {
        const QString p = Funciones::PrefijoEspanol(a);
        EXPECT_EQ(Funciones::ClaveEspanol(a), p + a);
        EXPECT_EQ(cn->Valor(QStringLiteral("SELECT typeof(ClaveEspanol(?1)) || typeof(PrefijoEspanol(?1)) || '|' || "
                                           "(ClaveEspanol(?1) IS ?2 || ?1) || (PrefijoEspanol(?1) IS ?2)"),
                            {a, p})
                      .toString(),
                  QStringLiteral("texttext|11"))
            << a.toStdString();
        EXPECT_FALSE(p.contains(QChar(0)));
    }

    // The prefix stored in a column gives the order to SQLite alone, the standard
    // sqlite3 tool included.
    cn->EjecutaScript(QStringLiteral("ALTER TABLE T ADD COLUMN F_Ord TEXT; UPDATE T SET F_Ord = PrefijoEspanol(F_Nom)"));
    auto solo = Conexion::AbreSinFunciones(cn->Ruta());
    QStringList guardada;
    Sentencia s = solo->Prepara(QStringLiteral("SELECT F_Nom FROM T ORDER BY F_Ord || F_Nom"));
    while (s.Paso()) guardada << (s.EsNulo(0) ? QStringLiteral("<N>") : s.Texto(0));
    EXPECT_EQ(guardada, colacion);
}

TEST(OrdenEspanol, LikeDeTextosAsciiComoElCaminoGeneral) {
    QTemporaryDir dir;
    auto cn = Conexion::Crea(dir.filePath(QStringLiteral("like.db")));
    const QStringList textos{QStringLiteral("kilo"), QStringLiteral("KILO"), QStringLiteral("Kilo 50%"),
                             QStringLiteral("sol"), QStringLiteral("a_b"), QStringLiteral("axb"),
                             QStringLiteral("ñandú"), QStringLiteral("NIÑO"), QStringLiteral("strasse"),
                             QStringLiteral("STRASSE"), QString(), QStringLiteral("x")};
    // Patterns that fold to ASCII from other letters (Kelvin sign, long s), plain
    // ones, wildcards, and patterns that stay outside ASCII.
    const QStringList patrones{QString::fromUtf8("%\u212A%"), QString::fromUtf8("\u017Fol"), QStringLiteral("%IL%"),
                               QStringLiteral("k_lo"), QStringLiteral("a_b"), QStringLiteral("%50!%"),
                               QStringLiteral("ñ%"), QStringLiteral("%ÑO"), QString::fromUtf8("%ß%"),
                               QStringLiteral("%"), QStringLiteral("_"), QStringLiteral("")};
    for (const QString& p : patrones)
        for (const QString& t : textos)
            for (const QString& esc : {QString(), QStringLiteral("!")}) {
                SCOPED_TRACE((t + QStringLiteral(" LIKE ") + p + QStringLiteral(" ESCAPE ") + esc).toStdString());
                const QVariant r = esc.isNull()
                                       ? cn->Valor(QStringLiteral("SELECT ? LIKE ?"), {t, p})
                                       : cn->Valor(QStringLiteral("SELECT ? LIKE ? ESCAPE ?"), {t, p, esc});
                EXPECT_EQ(r.toInt(), CoincideEsperado(p, t, esc) ? 1 : 0);
            }
}

}  // namespace
