#include "telemetrysetup.h"

#include <QtQml>

#include "servicesresolver.h"
#include "telemetrypermissionmodel.h"
#include "telemetryservice.h"

// The resource macro needs to be outside any namespace.
static void initTelemetryResources()
{
    Q_INIT_RESOURCE(telemetry_resources);
}

namespace Cv {

QString TelemetrySetup::moduleName() const
{
    return QStringLiteral("telemetry");
}

void TelemetrySetup::registerExports()
{
    // the factory lives as long as the table that names it
    static ServicesResolver::FunctorBasedFactory<TelemetryService> factory([]() { return new TelemetryService; });
    ServicesResolver::registerService(ITelemetryService::interfaceId(), &factory);
}

void TelemetrySetup::registerResources()
{
    initTelemetryResources();
}

void TelemetrySetup::registerQmlTypes()
{
    qmlRegisterType<TelemetryPermissionModel>("Cantovia.Telemetry", 3, 3, "TelemetryPermissionModel");
}

}  // namespace Cv
