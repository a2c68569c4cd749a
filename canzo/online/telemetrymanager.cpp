/*
 * Keeps one shared telemetry service for the program and fills the slot with a service that drops
 * events whenever it is found empty.
 */
#include "telemetrymanager.h"

namespace Cv {

namespace {

// No measurement service is reached yet: events go nowhere.
class TelemetryService : public ITelemetryService
{
public:
    void sendEvent(const QString&, const QString&, const QString&, const QVariant&, const QVariantMap&) override {}
};

// Returned by reference, so the getter and the setter both work on the same static pointer.
std::shared_ptr<ITelemetryService>& currentTelemetryService()
{
    static std::shared_ptr<ITelemetryService> service;
    return service;
}

}  // namespace

std::shared_ptr<ITelemetryService> TelemetryManager::telemetryService()
{
    std::shared_ptr<ITelemetryService>& service = currentTelemetryService();
    if (!service) {
        service = std::make_shared<TelemetryService>();
    }
    return service;
}

void TelemetryManager::setTelemetryService(std::shared_ptr<ITelemetryService> service)
{
    currentTelemetryService() = std::move(service);
}

}  // namespace Cv
