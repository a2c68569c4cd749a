#ifndef CV_ITELEMETRYSERVICE_H
#define CV_ITELEMETRYSERVICE_H

#include <QString>
#include <QVariant>
#include <QVariantMap>

namespace Cv {

// Sends usage events; nothing leaves the program unless
// "application/telemetry/allowed" is true.
class ITelemetryService
{
public:
    virtual ~ITelemetryService() = default;
    virtual void sendEvent(const QString& category, const QString& action, const QString& label = QString(),
                           const QVariant& value = QVariant(), const QVariantMap& customData = QVariantMap()) = 0;
};

}  // namespace Cv

#endif
