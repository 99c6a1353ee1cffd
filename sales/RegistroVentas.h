#pragma once
#include "core/Accesos.h"
#include "sales/ConsultaVentas.h"
#include "queries/saved/RegistroConsulta.h"
#include <QDate>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

// The sales builder's query as a saved-query row and back. The concept list is
// stored by position: `lista` holds the concept numbers of the builder's list in
// its order, as it stands when saving and when loading.

// The query into the sales fields of the row (F_N1..F_C4, dates, options, kind,
// filter and concepts).
void VentasARegistro(const ConsultaVentas& c, const std::vector<int>& lista, RegistroConsulta& r);

// Whether a stored sales row may be loaded; otherwise the line saying why. Every
// level and measure names a field of the builder's fixed table of its class, the
// filter holds whole rows of nine cells that the engine takes (fields, operators,
// values), the concept text is positions, the dates the mode needs are there, and
// the user may see every measure of the labels and of the filter rows (CifraVisible
// on `cifras`, the user's measure table).
std::optional<QString> RevisaVentas(const RegistroConsulta& r, const TablaPermisos& cifras);

// The dates a load sets by the row's date mode; an unset one keeps the builder's.
struct FechasCarga {
    std::optional<QDate> fi, ff, fic, ffc, mesIni, mesFin;
};
FechasCarga FechasDeModo(const RegistroConsulta& r, const QDate& hoy);

// The query of a row that passed RevisaVentas, as the builder shows it after the
// load: labels with the captions `titulo` gives for their fields (the builder's
// button captions), the check boxes with the concepts their handlers select plus the
// stored positions, and the dates of FechasDeModo (invalid where the builder keeps
// its own).
ConsultaVentas RegistroAVentas(const RegistroConsulta& r, const std::vector<int>& lista, const QDate& hoy,
                               const std::function<QString(const QString&)>& titulo = {});
