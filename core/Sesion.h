#pragma once
#include "core/Accesos.h"
#include "core/DisenoSubCls.h"
#include "core/db/Conexion.h"
#include <QDate>
#include <QString>
#include <QStringList>
#include <array>
#include <memory>
#include <vector>

// The environment of one run of the program, filled by start-up (app/) and the
// settings windows: the program folder, both connections, the company, the
// permitted dates, the rights of the logged-in user and the program's colours.
// Start-up owns it and hands it, with the services, to the main window, which hands
// both to every window it opens (core/ui/Entorno.h); the engines and the core's
// functions are handed what they need. There is no global session. Values one
// window gives another travel as return values and signals, not through here.
struct Sesion {
    QString carpeta;  // program folder

    QString V_Salto = QStringLiteral("\n");
    QString V_RutaTrabajo, V_RutaSAE, V_RutaBase, V_RutaEmpresas, V_NomEmpresa, V_Logo, V_RFC;
    int V_VerSAE = 5;
    QString V_Usuario;
    QDate V_FechaMin, V_FechaMax;
    // The program's base colours (OLE &H00BBGGRR): 8 clients, 9 products, 10 suppliers,
    // 11 documents; the other entries are unused.
    std::array<quint32, 12> V_Colores{};

    std::unique_ptr<Conexion> Cn_Base;
    std::unique_ptr<Conexion> Cn_Trabajo;

    DisenoSubCls cli, prv, pro;  // V_NumClsCli/V_IniCli/V_LonCli and twins

    // Menu options and measures of the logged-in user.
    TablaPermisos V_Opciones, V_Cifras;


    QString RutaEnCarpeta(const QString& relativa) const;
};

