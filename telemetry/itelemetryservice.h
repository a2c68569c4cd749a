#ifndef CV_ITELEMETRYSERVICE_H
#define CV_ITELEMETRYSERVICE_H

#include <QString>
#include <QUuid>
#include <QVariant>
#include <QVariantMap>

namespace Cv {

// Reports usage events, exceptions and sessions; nothing leaves the program
// unless "application/telemetry/allowed" is true.
class ITelemetryService
{
public:
    virtual ~ITelemetryService() = default;
    // The id the service is registered under.
    static QUuid interfaceId() { return QUuid("{6b1f1b56-8a3c-4d7e-9b0a-3f2c5d9e7a41}"); }

    virtual void sendEvent(const QString& category, const QString& action, const QString& label = QString(),
                           const QVariant& value = QVariant(), const QVariantMap& customData = QVariantMap()) = 0;
    virtual void sendException(const QString& exceptionDescription, bool exceptionFatal = true,
                               const QVariantMap& customData = QVariantMap()) = 0;
    virtual void startSession() = 0;
    virtual void endSession() = 0;
};

}  // namespace Cv

#endif
