#pragma once
// The client rows the catalogue tests start from: every kind of party, a
// placeholder, Null and empty names and states, keys with blanks, wildcards and an
// apostrophe, codes that differ only in trailing blanks.
#include "core/DisenoSubCls.h"
#include "core/db/Conexion.h"
#include "core/db/Recordset.h"
#include <QString>
#include <QStringList>
#include <QVariant>
#include <array>
#include <gtest/gtest.h>

namespace ClientesCatalogo {

struct Fila {
    const char* cv;
    const char* clave;
    const char* nombre;  // nullptr: Null
    const char* clasif;
    const char* sts;  // nullptr: Null
    std::array<const char*, 8> codigos;
};

inline const Fila kClientes[] = {
    {"C", "012", "Ana", "AB1", "A", {"c1", "c2", "AB", "", "", "", "", ""}},
    {"C", "120", "beto", "BA", "A", {"", "", "AB   ", "", "", "", "", ""}},
    {"C", "300", "O'Brien", "A2", "S", {"", "", "", "", "", "", "", "z8"}},
    {"C", "12", "Muñoz", "ab", "N", {"", "", "AB", "", "", "", "", ""}},  // placeholder
    {"C", "400", "Sin estado", "C", nullptr, {"", "", "", "", "", "", "", ""}},
    {"C", "500", nullptr, "AZ", "A", {"", "", "", "", "", "", "", ""}},
    {"C", "  7", "Álvaro", "a", "A", {"", "", "", "", "", "", "", ""}},
    {"C", "9_9", "Zoe 100%", "Z", "A", {"", "", "", "", "", "", "", ""}},
    {"V", "012", "Proveedor", "AB", "A", {"", "", "AB", "", "", "", "", ""}},
    {"M", "012", "Otro", "AB", "A", {"", "", "AB", "", "", "", "", ""}},
};

inline void Inserta(Conexion& cn, const Fila& f) {
    Parametros p{QString::fromUtf8(f.cv), QString::fromUtf8(f.clave),
                 f.nombre ? QVariant(QString::fromUtf8(f.nombre)) : QVariant(), QString::fromUtf8(f.clasif),
                 f.sts ? QVariant(QString::fromUtf8(f.sts)) : QVariant()};
    for (const char* c : f.codigos) p.push_back(QString::fromUtf8(c));
    cn.Ejecuta("INSERT INTO TB_Cliente (F_CV, F_ClaCli, F_NomCli, F_Clasif, F_StsCli, F_CC1, F_CC2, F_CC3, F_CC4, "
               "F_CC5, F_CC6, F_CC7, F_CC8) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
               p);
}

// A program folder (CarpetaMotor or CarpetaPrueba) whose main database holds the
// client rows above, with no sub-classification layout in the session.
template <class Carpeta>
class ConClientes : public ::testing::Test {
protected:
    void SetUp() override {
        c.AbreBases();
        for (const Fila& f : kClientes) Inserta(cn(), f);
        c.sesion.cli = c.sesion.prv = c.sesion.pro = DisenoSubCls();
    }
    Conexion& cn() { return *c.sesion.Cn_Base; }
    // The client keys of a list, in its order.
    static QStringList Claves(const Recordset& rs) {
        QStringList r;
        const int k = rs.IndiceCampo("F_ClaCli");
        for (int i = 0; i < rs.Filas(); ++i) r << rs.Valor(i, k).toString();
        return r;
    }

    Carpeta c;
};

}  // namespace ClientesCatalogo
