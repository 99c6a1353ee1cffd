#pragma once
#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <cstddef>
#include <optional>

// Text of this program to the accounting database's bytes (Windows-1252); a
// character the code page does not have becomes '?'.
QByteArray ACp1252(const QString& texto);

// A typed value bound to a parameter of an accounting statement: Null, a whole
// number, a real number, a text (raw Windows-1252 bytes), a date or a date with time.
// An invalid date and a null QString bind as Null; an empty text is not Null.
class ValorSAE {
public:
    enum class Tipo { Nulo, Entero, Real, Texto, Fecha, FechaHora };

    ValorSAE() = default;
    ValorSAE(std::nullptr_t) {}
    ValorSAE(int v) : tipo_(Tipo::Entero), entero_(v) {}
    ValorSAE(qint64 v) : tipo_(Tipo::Entero), entero_(v) {}
    ValorSAE(double v) : tipo_(Tipo::Real), real_(v) {}
    ValorSAE(const QByteArray& bytes) : tipo_(Tipo::Texto), bytes_(bytes) {}
    ValorSAE(QByteArray&& bytes) : tipo_(Tipo::Texto), bytes_(std::move(bytes)) {}
    ValorSAE(const QString& texto) : tipo_(texto.isNull() ? Tipo::Nulo : Tipo::Texto), bytes_(ACp1252(texto)) {}
    ValorSAE(const char* texto) : ValorSAE(texto ? QString::fromUtf8(texto) : QString()) {}
    ValorSAE(const QDate& f) : tipo_(f.isValid() ? Tipo::Fecha : Tipo::Nulo), fecha_(f) {}
    ValorSAE(const QDateTime& f) : tipo_(f.isValid() ? Tipo::FechaHora : Tipo::Nulo), fechaHora_(f) {}
    template <class T>
    ValorSAE(const std::optional<T>& v) : ValorSAE(v ? ValorSAE(*v) : ValorSAE()) {}

    Tipo TipoValor() const { return tipo_; }
    bool EsNulo() const { return tipo_ == Tipo::Nulo; }
    qint64 Entero() const { return entero_; }
    double Real() const { return real_; }
    const QByteArray& Bytes() const { return bytes_; }
    const QDate& Fecha() const { return fecha_; }
    const QDateTime& FechaHora() const { return fechaHora_; }

private:
    Tipo tipo_ = Tipo::Nulo;
    qint64 entero_ = 0;
    double real_ = 0;
    QByteArray bytes_;
    QDate fecha_;
    QDateTime fechaHora_;
};
