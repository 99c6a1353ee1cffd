#include "core/db/Omision.h"
#include "core/db/ErrorBD.h"

Q_LOGGING_CATEGORY(lcOmitidos, "valtemora.omitidos", QtWarningMsg)

namespace Omision {

bool Intenta(const QString& que, const std::function<void()>& paso) {
    try {
        paso();
        return true;
    } catch (const ErrorBD& e) {
        qCWarning(lcOmitidos).noquote() << que << "omitido: error" << e.Codigo() << e.Texto();
    }
    return false;
}

bool IntentaRestriccion(const QString& que, const std::function<void()>& paso) {
    try {
        paso();
        return true;
    } catch (const ErrorBD& e) {
        if (!e.EsRestriccion()) throw;
        qCWarning(lcOmitidos).noquote() << que << "omitido: error" << e.Codigo() << e.Texto();
    }
    return false;
}

bool IntentaTodo(const QString& que, const std::function<void()>& paso) {
    try {
        return Intenta(que, paso);
    } catch (const std::exception& e) {
        qCWarning(lcOmitidos).noquote() << que << "omitido:" << e.what();
    } catch (...) {
        qCWarning(lcOmitidos).noquote() << que << "omitido: error desconocido";
    }
    return false;
}

}  // namespace Omision
