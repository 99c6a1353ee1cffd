#pragma once
#include <QLoggingCategory>
#include <functional>

// Steps whose failure the program skips on purpose (a schema upgrade that an older
// file cannot take, a print that must never stop its window) run through these
// helpers: the failure does not go further, but it is written to the log under the
// category "valtemora.omitidos", with what was being done, so that it is never lost
// without a trace. They are warnings, shown by default;
// QT_LOGGING_RULES="valtemora.omitidos=false" silences them.
Q_DECLARE_LOGGING_CATEGORY(lcOmitidos)

namespace Omision {
// Runs paso; an ErrorBD is logged and dropped, any other error goes on. True when
// paso finished.
bool Intenta(const QString& que, const std::function<void()>& paso);
// Runs paso; any error at all is logged and dropped. True when paso finished.
bool IntentaTodo(const QString& que, const std::function<void()>& paso);
// Runs paso; a constraint the data break (ErrorBD::EsRestriccion) is logged and
// dropped, any other error goes on. True when paso finished.
bool IntentaRestriccion(const QString& que, const std::function<void()>& paso);
}  // namespace Omision
