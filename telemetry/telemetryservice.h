#ifndef CV_TELEMETRYSERVICE_H
#define CV_TELEMETRYSERVICE_H

#include <QSettings>

#include "itelemetryservice.h"

namespace Cv {

class GAnalytics;

// Forwards each call to the process-wide analytics client while the user
// allows telemetry, and drops it otherwise. The permission is read afresh
// at every call.
class TelemetryService : public ITelemetryService
{
public:
    using Interface = ITelemetryService;

    // The tracking id of the program's analytics client.
    static const char* const trackingId;

    bool isTelemetryAllowed() const;

    void sendEvent(const QString& category, const QString& action, const QString& label = QString(),
                   const QVariant& value = QVariant(), const QVariantMap& customData = QVariantMap()) override;
    void sendException(const QString& exceptionDescription, bool exceptionFatal = true,
                       const QVariantMap& customData = QVariantMap()) override;
    void startSession() override;
    void endSession() override;

    // Sets the permission to false and forgets everything the client kept:
    // its queue and the stored client and user ids.
    static void withdrawPermission();

private:
    // The client when telemetry is allowed; else null, and whatever was
    // kept for a withdrawn permission is dropped.
    GAnalytics* allowedClient() const;

    QSettings _settings;
};

}  // namespace Cv

#endif
