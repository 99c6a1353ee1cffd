#pragma once
#include "core/DisenoSubCls.h"
#include "core/db/Conexion.h"
#include <QDate>
#include <QString>
#include <QStringList>
#include <array>
#include <memory>
#include <vector>

class Servicios;

// A permissions table (menu options or measures): rows 1..count with the control
// or field name, the flag ("S", "N" or empty) and the caption. The count is kept
// as the text the tables have always held ("14", "23"; empty = never loaded).
struct TablaPermisos {
    QString cuenta;
    std::vector<std::array<QString, 4>> filas;  // filas[i][1] name, [2] flag, [3] caption
    int Cuenta() const;
};

// The shared run-time values of one run of the program.
struct Sesion {
    QString carpeta;  // program folder

    QString V_Salto = QStringLiteral("\n");
    QString V_RutaTrabajo, V_RutaSAE, V_RutaBase, V_RutaEmpresas, V_NomEmpresa, V_Logo, V_RFC;
    int V_VerSAE = 5;
    QString V_Usuario;
    QDate V_FechaMin, V_FechaMax;
    std::array<quint32, 12> V_Colores{};

    std::unique_ptr<Conexion> Cn_Base;
    std::unique_ptr<Conexion> Cn_Trabajo;

    DisenoSubCls cli, prv, pro;  // V_NumClsCli/V_IniCli/V_LonCli and twins

    // Menu options and measures of the logged-in user.
    TablaPermisos V_Opciones, V_Cifras;

    // Lookup hand-over: kind 1..8 and field name in, chosen key out.
    int V_TipoAyuda = 0;
    QString V_Ayuda;

    // Values the analyses share with the result windows.
    std::array<int, 5> V_NivelCVM{};
    std::vector<int> V_RangosDias;
    QStringList V_TitRangos;
    QString V_ConsultaSel;
    int V_TipoConsulta = 0;
    int V_CliPrv = 0;

    Servicios* srv = nullptr;

    QString RutaEnCarpeta(const QString& relativa) const;
};

// The session of this run (start-up creates it; every test makes its own).
Sesion& S();
void PonSesion(Sesion* s);
