/*
 * Picks one action word for how the previous session ended and sends it as a telemetry event if a
 * service is available. The tests run by precedence: a first start outranks the rest, and a
 * version change hides whether the end was clean. Only the version change fills the label.
 */
#include "sessionstatusobserver.h"

#include "appglobals.h"
#include "core/cvversion.h"

namespace Cv {

void SessionStatusObserver::prevSessionStatus(bool sessionFileFound, const QString& fullVersion, bool isClean)
{
    QString action;
    QString label;
    if (canzoFirstStart) {
        action = "first-start";
    } else if (sessionFileFound && fullVersion != QLatin1String(CANTOVIA_VERSION)) {
        action = "version-changed";
        label = fullVersion;
    } else if (sessionFileFound) {
        action = isClean ? "clean" : "dirty";
    } else {
        action = "session-file-not-found";
    }
    if (ITelemetryService* telemetry = service()) {
        telemetry->sendEvent("prev-session-status", action, label, QVariant(), QVariantMap());
    }
}

}  // namespace Cv
