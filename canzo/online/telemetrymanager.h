#ifndef CV_TELEMETRYMANAGER_H
#define CV_TELEMETRYMANAGER_H

#include <memory>

#include "itelemetryservice.h"

namespace Cv {

// Hands out the telemetry service, made on first use.
class TelemetryManager
{
public:
    static std::shared_ptr<ITelemetryService> telemetryService();
    // Replaces the service; null brings back the default one.
    static void setTelemetryService(std::shared_ptr<ITelemetryService> service);
};

}  // namespace Cv

#endif
